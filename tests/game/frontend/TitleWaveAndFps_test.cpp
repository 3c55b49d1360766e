// The title wave read as heights of its letters over time, on a fixture title and on the
// menu's own title; the frame-rate counter's reading and its switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/widgets/LetrasAnimacionOla.h"
#include "game/frontend/widgets/ShowFps.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

// The heights of every letter of a title, frame by frame.
struct Heights {
    std::vector<float> base;             // per letter, when the title woke
    std::vector<std::vector<float>> at;  // [frame][letter]
};

std::vector<engine::RectTransform*> Letters(HeadlessGame& w, const std::string& title) {
    std::vector<engine::RectTransform*> letters;
    for (engine::GameObject* c : w.AnyObject(title).children())
        letters.push_back(c->GetComponent<engine::RectTransform>());
    return letters;
}

Heights Record(HeadlessGame& w, const std::string& title, int frames) {
    Heights h;
    const auto letters = Letters(w, title);
    for (const auto* l : letters)
        h.base.push_back(l->anchoredPosition.y);
    for (int f = 0; f < frames; ++f) {
        w.Frame();
        std::vector<float> row;
        for (const auto* l : letters)
            row.push_back(l->anchoredPosition.y);
        h.at.push_back(row);
    }
    return h;
}

// Frames at which a letter goes up, and how long it stays up each time.
struct Hops {
    std::vector<int> rise;
    std::vector<int> upFor;
};

Hops HopsOf(const Heights& h, std::size_t letter, float altura) {
    Hops hops;
    bool up = false;
    for (std::size_t f = 0; f < h.at.size(); ++f) {
        const float y = h.at[f][letter];
        const bool nowUp = y == h.base[letter] + altura;
        EXPECT_TRUE(nowUp || y == h.base[letter])
            << "letter " << letter << " at " << y << " in frame " << f;
        if (nowUp && !up) hops.rise.push_back(static_cast<int>(f));
        if (!nowUp && up) hops.upFor.push_back(static_cast<int>(f) - hops.rise.back());
        up = nowUp;
    }
    return hops;
}

// With the defaults, over three waves: every letter hops once a wave, 5 units up for twice
// 0.075 s; each rises 0.075 s after the one before it; the first wave starts 0.5 s in and a
// wave lasts 0.5 s + 4 x 0.075 s + 1.5 s. Waits end on whole frames of 1/60 s, so each may end
// up to one frame late.
TEST(TitleWave, LettersHopInChildOrderEndlessly) {
    HeadlessGame w;
    w.Start("TituloOlaFixture");
    const auto& ola = w.Component<game::LetrasAnimacionOla>("Canvas/Titulo");
    ASSERT_EQ(ola.posicionesLetras.size(), 4u);
    const int waves = 3;
    const double period = 0.5 + 4 * 0.075 + 1.5;
    const Heights h = Record(w, "Canvas/Titulo", static_cast<int>(waves * period * 60) + 20);
    std::vector<Hops> hops;
    for (std::size_t i = 0; i < 4; ++i)
        hops.push_back(HopsOf(h, i, ola.altura));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        ASSERT_GE(hops[i].rise.size(), static_cast<std::size_t>(waves));
        for (int up : hops[i].upFor) {
            EXPECT_GE(up, 9);  // 0.15 s
            EXPECT_LE(up, 11);
        }
        for (std::size_t k = 1; k < hops[i].rise.size(); ++k) {
            const int gap = hops[i].rise[k] - hops[i].rise[k - 1];
            EXPECT_GE(gap, static_cast<int>(period * 60));
            EXPECT_LE(gap, static_cast<int>(period * 60) + 7);
        }
        if (i == 0) {
            EXPECT_GE(hops[0].rise[0], 29);  // 0.5 s after waking
            EXPECT_LE(hops[0].rise[0], 31);
        } else {
            for (int k = 0; k < waves; ++k) {
                const int after = hops[i].rise[k] - hops[i - 1].rise[k];
                EXPECT_GE(after, 4);  // 0.075 s
                EXPECT_LE(after, 6);
            }
        }
    }
    // Neighbours overlap: when a letter rises the one before it is still up.
    for (int k = 0; k < waves; ++k) {
        const int f = hops[1].rise[k];
        EXPECT_EQ(h.at[f][0], h.base[0] + ola.altura);
    }
}

// Stopping right after waking puts the letters back once and stops nothing else: the wave of
// waking goes on. Starting twice leaves one held wave: no letter ever stands two hops high.
TEST(TitleWave, StopAndRestart) {
    HeadlessGame w;
    w.Start("TituloOlaFixture");
    auto& ola = w.Component<game::LetrasAnimacionOla>("Canvas/Titulo");
    w.Frames(32);  // the first letter is up
    const auto letters = Letters(w, "Canvas/Titulo");
    ASSERT_EQ(letters[0]->anchoredPosition.y, ola.posicionesLetras[0].y + ola.altura);
    ola.PararAnimacionOla();
    for (std::size_t i = 0; i < letters.size(); ++i)
        EXPECT_EQ(letters[i]->anchoredPosition.y, ola.posicionesLetras[i].y);
    const Heights later = Record(w, "Canvas/Titulo", 30);
    bool hopped = false;
    for (const auto& row : later.at)
        hopped = hopped || row[3] == later.base[3] + ola.altura;
    EXPECT_TRUE(hopped) << "the wave of waking stopped";

    // Out of phase with the wave of waking, so only a doubled held wave could lift a letter
    // twice.
    w.Frames(30);
    ola.ComenzarAnimacionOla();
    ola.ComenzarAnimacionOla();
    const Heights h = Record(w, "Canvas/Titulo", 60 * 6);
    int hops = 0;
    for (std::size_t f = 0; f < h.at.size(); ++f) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_LE(h.at[f][i], ola.posicionesLetras[i].y + ola.altura) << "frame " << f;
            if (i == 0 && f > 0 && h.at[f][0] > h.at[f - 1][0]) ++hops;
        }
    }
    // Two waves a cycle: the one of waking and the held one.
    EXPECT_GE(hops, 4);
    EXPECT_LE(hops, 6);
}

// A title without letters waits its waves out and moves nothing; the menu's own title is a
// wave of one letter per child.
TEST(TitleWave, EmptyTitleAndTheMenuTitle) {
    {
        HeadlessGame w;
        w.Start("TituloOlaFixture");
        w.Frames(60 * 5);
        EXPECT_TRUE(
            w.Component<game::LetrasAnimacionOla>("Canvas/TituloVacio").posicionesLetras.empty());
    }
    HeadlessGame menu;
    menu.Start("MenuPrincipal");
    const std::string title = "CanvasMenu/Titulo/Texto";
    auto& ola = menu.Component<game::LetrasAnimacionOla>(title);
    const auto letters = Letters(menu, title);
    ASSERT_EQ(letters.size(), 8u);  // "MINI GOLF" without its space
    std::string word;
    for (engine::GameObject* c : menu.AnyObject(title).children())
        word += c->GetComponent<engine::Text>()->text;
    EXPECT_EQ(word, "MINIGOLF");
    const Heights h = Record(menu, title, 120);
    std::vector<int> firstRise(letters.size(), -1);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        for (std::size_t f = 0; f < h.at.size(); ++f) {
            if (h.at[f][i] == h.base[i] + ola.altura) {
                firstRise[i] = static_cast<int>(f);
                break;
            }
        }
        ASSERT_GE(firstRise[i], 0) << "letter " << i;
        if (i > 0) {
            EXPECT_GT(firstRise[i], firstRise[i - 1]);
        }
    }
}

// The smoothed reading: very high at first, 60 within two seconds and for good at 60 frames a
// second, growing while paused; the switch flips only a fully shown or fully hidden text.
TEST(FrameRateCounter, ReadingAndSwitch) {
    HeadlessGame w;
    w.Start("TituloOlaFixture");
    auto& fps = w.Component<game::ShowFps>("Canvas/Contador");
    auto& text = w.Component<engine::Text>("Canvas/Contador");
    w.Frame();
    const int first = std::stoi(text.text);
    EXPECT_GT(first, 300);
    w.Frames(120);
    EXPECT_EQ(text.text, "60 fps");
    w.Frames(600);
    EXPECT_EQ(text.text, "60 fps");
    EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-4f);
    w.world().time().timeScale = 0.0f;
    w.Frames(10);
    EXPECT_GT(std::stoi(text.text), 120);
    w.Frames(600);
    EXPECT_EQ(std::stoi(text.text), game::ShowFps::kMayorLectura);

    fps.VisibleInvisible();
    EXPECT_EQ(text.color.a, 0.0f);
    fps.VisibleInvisible();
    EXPECT_EQ(text.color.a, 1.0f);
    text.color.a = 0.5f;
    fps.VisibleInvisible();
    EXPECT_EQ(text.color.a, 0.5f);
}

}  // namespace
