// An --input file on any bytes: refused with a ContentError, or played frame by frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        engine::InputScript script = engine::InputScript::Parse(text, "fuzz.json");
        engine::Input input;
        // Targets whose name is short are there, the others not.
        auto resolve = [](const std::string& target) -> std::optional<engine::Vec2> {
            if (target.size() > 8) return std::nullopt;
            return engine::Vec2{100.0f, 200.0f};
        };
        const double last = script.events().empty() ? 0.0 : script.events().back().t;
        double t = 0.0;
        for (int frame = 0; frame < 600 && t <= last; ++frame) {
            input.BeginFrame();
            script.Feed(input, t, t + 1.0 / 60.0, resolve);
            t += 1.0 / 60.0;
        }
    } catch (const engine::ContentError&) {
    }
    engine::Log::Instance().Clear();
    return 0;
}
