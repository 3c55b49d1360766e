/*
 * Binds the image's fields to their scene file keys. Most are plain fields, but the fill method is
 * an enum stored as a word, so two helpers translate it, one for reading and one for writing. Both
 * must know the same words, or a written scene would not read back.
 */
#include "engine/ui/Image.h"

#include "engine/content/Registry.h"

namespace engine {

namespace {

// Compares the whole word with case, so "Horizontal" is not taken for "horizontal" and ends in the
// failure call.
Image::FillMethod ParseFillMethod(const Json& j, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx);
    if (name == "none") return Image::FillMethod::None;
    if (name == "horizontal") return Image::FillMethod::Horizontal;
    if (name == "vertical") return Image::FillMethod::Vertical;
    ctx.Fail("expected \"none\", \"horizontal\" or \"vertical\"");
}

const char* FillMethodName(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::Horizontal:
            return "horizontal";
        case Image::FillMethod::Vertical:
            return "vertical";
        // None leaves the switch for the shared return, which also gives a value outside the enum
        // a word that the reader accepts.
        case Image::FillMethod::None:
            break;
    }
    return "none";
}

}  // namespace

void Image::Register() {
    Registry::Instance()
        .Type<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("borderWidth", &Image::borderWidth)
        .Field("borderColor", &Image::borderColor)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget)
        .Custom(
            "fillMethod",
            [](Image& img, const Json& j, LoadContext& ctx) {
                // Read into the enum through the helper, so a bad word is reported against the
                // load context of this field.
                img.fillMethod = ParseFillMethod(j, ctx);
            },
            [](const Image& img) { return Json(FillMethodName(img.fillMethod)); })
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

}  // namespace engine
