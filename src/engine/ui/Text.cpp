/*
 * Turns a catalogue key and its arguments into the string a text shows, measures that string
 * against its box, and reads and writes the component's fields for scene files. The shown string
 * is kept apart from the key and arguments it came from, so it can be formatted again when the
 * language changes, while a literal text has no key and is left alone. Loading goes through the
 * same formatting step as code does. Measuring works on a local style, so shrinking a text to fit
 * leaves the component's own font size as it was.
 */
#include "engine/ui/Text.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::string ReadName(const Json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx);
    return name;
}

// Gives the names the "align" reader below accepts, so a written value reads back as the same
// alignment. Center leaves the switch and takes the final return.
const char* AlignName(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Right:
            return "right";
        case TextAlign::Center:
            break;
    }
    return "center";
}

const char* VAlignName(TextVAlign a) {
    switch (a) {
        case TextVAlign::Top:
            return "top";
        case TextVAlign::Bottom:
            return "bottom";
        case TextVAlign::Middle:
            break;
    }
    return "middle";
}

// A key read from content must be in the catalogue, so a scene cannot show a key.
void LocaliseLoaded(Text& t, LoadContext& ctx) {
    // Runs after "key" and again after "args", so whichever is read second formats with both in
    // place. With args first the key is still empty and nothing happens; with key first the
    // placeholders stay unfilled until args arrive.
    const auto* catalogue = ctx.world().services().Get<TextCatalogue>();
    if (!catalogue || t.key.empty()) return;
    if (!catalogue->Has(t.key)) ctx.Fail("no text in the catalogue has the key \"" + t.key + "\"");
    t.Localise(*catalogue);
}

}  // namespace

void Text::Show(TextKey k, TextArgs values) {
    // Copies the name, since a TextKey only views its characters, and keeps the arguments for
    // later calls of Localise.
    key = std::string(k.name);
    args = std::move(values);
    if (const auto* catalogue = world().services().Get<TextCatalogue>()) {
        Localise(*catalogue);
    } else {
        // With no catalogue the key itself serves as the pattern, so a key "{n} left" with n = 3
        // shows "3 left".
        text = TextCatalogue::Fill(key, args);
    }
}

void Text::ShowLiteral(std::string value) {
    // Clearing the key is what makes Localise skip this text, so a change of language cannot
    // overwrite the literal.
    key.clear();
    args.clear();
    text = std::move(value);
}

void Text::Localise(const TextCatalogue& catalogue) {
    if (!key.empty()) text = catalogue.Format(key, args);
}

TextFit Text::Fit(const UIFrame& frame, TextMeasure& measure) const {
    TextFit fit;
    const float scale = frame.canvasScale;
    // A degenerate layout can have a negative size, so the box is measured by its absolute extent.
    fit.box = {std::abs(frame.size.x) * scale, std::abs(frame.size.y) * scale};
    fit.sizePx = fontSize * scale;
    TextStyle style;
    style.face = font;
    style.sizePx = fit.sizePx;
    style.align = align;
    // Zero stands for no wrapping, so a wrapping text in a collapsed box gets at least one pixel.
    style.wrapWidth = wrap ? std::max(fit.box.x, 1.0f) : 0.0f;
    // Measures at the current style size and stores the block as a side effect, so drawn, sizePx
    // and overflow describe the same size on return. A 230 by 60 block in a 200 by 50 box
    // overflows by max(30, 10) = 30.
    const auto over = [&] {
        fit.drawn = measure.Measure(text, style);
        return std::max({0.0f, fit.drawn.x - fit.box.x, fit.drawn.y - fit.box.y});
    };
    fit.overflow = over();
    // A text that may shrink steps down a pixel at a time, never below its smallest size.
    const float smallest = std::min(minFontSize, fontSize) * scale;
    // The step limit bounds the number of measurements: a 200 pixel text gets no smaller than 72.
    for (int step = 0; fit.overflow > 0.0f && minFontSize > 0.0f && step < 128; ++step) {
        // Rounding first puts later sizes on whole pixels: 40.5 goes to 40, then 39. A step that
        // would pass the limit is dropped, leaving the last measured size and its overflow in the
        // result.
        const float next = std::round(style.sizePx) - 1.0f;
        if (next < smallest || next < 1.0f) break;
        style.sizePx = next;
        fit.sizePx = next;
        fit.overflow = over();
    }
    return fit;
}

void Text::Register() {
    Registry::Instance()
        .Type<Text>("Text")
        .Custom(
            "text",
            [](Text& t, const Json& j, LoadContext& ctx) {
                FieldCodec<std::string>::Read(t.text, j, ctx);
                // A literal text replaces a key read before it, as ShowLiteral does.
                t.key.clear();
                t.args.clear();
            },
            [](const Text& t) { return Json(t.text); })
        .Custom(
            "key",
            [](Text& t, const Json& j, LoadContext& ctx) {
                FieldCodec<std::string>::Read(t.key, j, ctx);
                LocaliseLoaded(t, ctx);
            },
            [](const Text& t) { return Json(t.key); })
        .Custom(
            "args",
            [](Text& t, const Json& j, LoadContext& ctx) {
                if (!j.is_object()) ctx.Fail("expected an object of placeholder to value");
                t.args.clear();
                // Whole numbers are stored as decimal text, so 3 becomes "3"; a fraction, boolean,
                // null or nested value is reported as an error.
                for (const auto& [name, value] : j.items()) {
                    if (value.is_string()) {
                        t.args.emplace_back(name, value.get<std::string>());
                    } else if (value.is_number_integer()) {
                        t.args.emplace_back(name, std::to_string(value.get<long long>()));
                    } else {
                        ctx.Fail("\"" + name + "\": expected a text or a whole number");
                    }
                }
                LocaliseLoaded(t, ctx);
            },
            [](const Text& t) {
                Json out = Json::object();
                // Numbers go out as strings, which the reader above accepts as well.
                for (const auto& [name, value] : t.args)
                    out[name] = value;
                return out;
            })
        .Custom(
            "font",
            [](Text& t, const Json& j, LoadContext& ctx) {
                auto face = ParseFontFace(ReadName(j, ctx));
                if (!face) ctx.Fail("expected \"title\", \"body\" or \"body-bold\"");
                t.font = *face;
            },
            [](const Text& t) { return Json(std::string(FontFaceName(t.font))); })
        .Field("fontSize", &Text::fontSize)
        .Field("minFontSize", &Text::minFontSize)
        .Field("color", &Text::color)
        .Custom(
            "align",
            [](Text& t, const Json& j, LoadContext& ctx) {
                const std::string n = ReadName(j, ctx);
                if (n == "left") {
                    t.align = TextAlign::Left;
                } else if (n == "center") {
                    t.align = TextAlign::Center;
                } else if (n == "right") {
                    t.align = TextAlign::Right;
                } else {
                    ctx.Fail("expected \"left\", \"center\" or \"right\"");
                }
            },
            [](const Text& t) { return Json(AlignName(t.align)); })
        .Custom(
            "verticalAlign",
            [](Text& t, const Json& j, LoadContext& ctx) {
                const std::string n = ReadName(j, ctx);
                if (n == "top") {
                    t.verticalAlign = TextVAlign::Top;
                } else if (n == "middle") {
                    t.verticalAlign = TextVAlign::Middle;
                } else if (n == "bottom") {
                    t.verticalAlign = TextVAlign::Bottom;
                } else {
                    ctx.Fail("expected \"top\", \"middle\" or \"bottom\"");
                }
            },
            [](const Text& t) { return Json(VAlignName(t.verticalAlign)); })
        .Field("wrap", &Text::wrap)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("shadowColor", &Text::shadowColor)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
