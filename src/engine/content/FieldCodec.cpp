/*
 * Turns JSON values into numbers, colours and reference paths, and scene objects back into
 * reference paths. Each reader checks the shape of the value first and reports a mismatch through
 * ctx.Fail; the code after such a check relies on Fail not returning.
 */
#include "engine/content/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

float ReadNumber(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    const double v = j.get<double>();
    // Converting a larger double to float is undefined; no field means such a value.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) ctx.Fail("number out of range");
    return static_cast<float>(v);
}

int ReadInteger(const Json& j, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    // The library keeps non-negative integers from a parsed text as unsigned. Read as signed,
    // 18446744073709551615 would become -1 and pass, so each kind is compared in its own type.
    const bool fits =
        j.is_number_unsigned()
            ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) ctx.Fail("integer out of range");
    return static_cast<int>(j.get<std::int64_t>());
}

void FieldCodec<Color>::Read(Color& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length is tested first, so s[0] is not looked at when the string is empty.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            ctx.Fail("expected \"#rrggbb\" or \"#rrggbbaa\"");
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i])))
                ctx.Fail("bad hex colour \"" + s + "\"");
        }
        auto byte = [&](std::size_t at) {
            return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f;
        };
        // "#ff8000" gives 1.0, 128 / 255 or about 0.502, and 0.0, with alpha 1.0.
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected [r, g, b] or [r, g, b, a]");
    out = {ReadNumber(j[0], ctx), ReadNumber(j[1], ctx), ReadNumber(j[2], ctx),
           j.size() == 4 ? ReadNumber(j[3], ctx) : 1.0f};
}

std::string ReadReferencePath(const Json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string() || j.size() != 1) {
        ctx.Fail("expected a reference {\"ref\": \"Path/To/Object\"}");
    }
    return j["ref"].get<std::string>();
}

Json WriteReference(const GameObject* object) {
    if (!object) return nullptr;
    std::string path = object->name();
    // Walks up to the root, putting each parent in front: C inside B inside A gives "A/B/C".
    for (const GameObject* p = object->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return Json{{"ref", path}};
}

}  // namespace engine
