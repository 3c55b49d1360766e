/*
 * Binds the layout fields to their scene file keys and adds two shorthands, "anchor" and
 * "stretch". Both shorthands write the same anchorMin and anchorMax as the plain keys, so
 * whichever is read last decides.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/Registry.h"

namespace engine {

void RectTransform::Register() {
    Registry::Instance()
        .Type<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        // "anchor": [x, y] pins both anchors; "stretch": true fills the parent.
        .Custom("anchor",
                [](RectTransform& rt, const Json& j, LoadContext& ctx) {
                    Vec2 a;
                    FieldCodec<Vec2>::Read(a, j, ctx);
                    rt.SetAnchor(a);
                })
        .Custom("stretch", [](RectTransform& rt, const Json& j, LoadContext& ctx) {
            bool on = false;
            FieldCodec<bool>::Read(on, j, ctx);
            // False changes nothing, and true sets the anchors only. Unlike Stretch(), it keeps
            // sizeDelta, so a width delta of -20 in a parent 300 wide gives an element 280 wide.
            if (on) {
                rt.anchorMin = {0.0f, 0.0f};
                rt.anchorMax = {1.0f, 1.0f};
            }
        });
}

}  // namespace engine
