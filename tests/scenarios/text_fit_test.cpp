// Every text fits its box, in English and in Spanish, on a phone and on a tablet: every scene
// with every panel and page of it switched on (as each shows when opened), each text measured
// with the game's fonts as the renderer lays it out. A text that passes its box, shows a key
// the catalogues lack, or shows words without a key fails, naming the scene, the object, the
// language and the text.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/TextMeasure.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalogue.h"
#include "engine/ui/UILayout.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

struct Vista {
    const char* name;
    int idioma;
    int width;
    int height;
};

void PrintTo(const Vista& v, std::ostream* out) {
    *out << v.name;
}

std::vector<std::string> Scenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "content/scenes"))
        names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string PathOf(const engine::GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

int Letters(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }));
}

class EveryText : public ::testing::TestWithParam<Vista> {};

TEST_P(EveryText, FitsItsBoxAndHasItsKey) {
    const Vista& v = GetParam();
    const char* idioma = v.idioma == 0 ? "English" : "Spanish";
    for (const std::string& scene : Scenes()) {
        HeadlessGame::Setup options;
        options.screenWidth = v.width;
        options.screenHeight = v.height;
        options.preferences = {{"idioma", v.idioma}};
        HeadlessGame w(options);
        w.Start(scene);
        w.Frame();
        // Every panel, page and row at once: each text is measured in its own box.
        std::vector<engine::GameObject*> all;
        for (const auto& o : w.world().objects())
            if (!o->destroyed()) all.push_back(o.get());
        for (engine::GameObject* o : all)
            o->SetActive(true);
        auto* measure = w.world().services().Get<engine::TextMeasure>();
        ASSERT_NE(measure, nullptr);
        const auto* catalogue = w.world().services().Get<engine::TextCatalogue>();
        ASSERT_NE(catalogue, nullptr);
        for (const auto& o : w.world().objects()) {
            const auto* text = o->destroyed() ? nullptr : o->GetComponent<engine::Text>();
            if (!text || text->text.empty()) continue;
            const auto frame = engine::ComputeFrame(*o, w.world().screen());
            if (!frame) continue;
            const std::string where =
                scene + ": " + PathOf(*o) + " (" + idioma + "): \"" + text->text + "\"";
            if (!text->key.empty()) {
                EXPECT_TRUE(catalogue->Has(text->key)) << where << ": no text has this key";
            } else {
                EXPECT_LT(Letters(text->text), 2) << where << ": words without a key";
            }
            const engine::TextFit fit = text->Fit(*frame, *measure);
            EXPECT_LE(fit.overflow, 0.0f) << where << ": " << fit.drawn.x << "x" << fit.drawn.y
                                          << " px in a box of " << fit.box.x << "x" << fit.box.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryText,
                         ::testing::Values(Vista{"English_540x960", 0, 540, 960},
                                           Vista{"Spanish_540x960", 1, 540, 960},
                                           Vista{"English_1536x2048", 0, 1536, 2048},
                                           Vista{"Spanish_1536x2048", 1, 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
