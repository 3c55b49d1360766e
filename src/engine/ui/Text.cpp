/*
 * Binds a text component to its JSON form, so that scene content can be read into it and written
 * back out. Plain values go through typed fields, while the font face and the two alignments are
 * stored as words and need a reader and writer of their own. Each reader takes the word through
 * one shared helper and reports an unknown one to the load context. Each writer has to produce a
 * word that its reader accepts, or saved content would not load again.
 */
#include "engine/ui/Text.h"

#include "engine/content/Registry.h"

namespace engine {

namespace {

// Uses the same string codec as the plain string fields, so a value of the wrong JSON type is
// treated here just as it is there.
std::string ReadName(const Json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx);
    return name;
}

// Center leaves the switch and shares the last return, which also gives a result for a value
// outside the enum.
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

}  // namespace

void Text::Register() {
    Registry::Instance()
        .Type<Text>("Text")
        .Field("text", &Text::text)
        .Custom(
            "font",
            [](Text& t, const Json& j, LoadContext& ctx) {
                auto face = ParseFontFace(ReadName(j, ctx));
                // An unknown name gives an empty optional, so the dereference that follows depends
                // on Fail not returning.
                if (!face) ctx.Fail("expected \"title\", \"body\" or \"body-bold\"");
                t.font = *face;
            },
            [](const Text& t) { return Json(std::string(FontFaceName(t.font))); })
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Custom(
            "align",
            [](Text& t, const Json& j, LoadContext& ctx) {
                const std::string n = ReadName(j, ctx);
                // The match is exact and case-sensitive: "Left" reaches Fail. Each word here must
                // also be one that AlignName returns, so a new alignment has to be added in both
                // places.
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
                // The words differ from the horizontal ones: the central value is "middle" here,
                // and "center" is rejected.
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
