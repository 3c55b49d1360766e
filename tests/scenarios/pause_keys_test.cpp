// The pause from the keyboard, presses on the UI that are no shots, and a level that starts
// running whatever the last scene left.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "game/level/CheckPause.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/play/TouchBall.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;
using Action = engine::InputScript::Action;

constexpr const char* kBotonPausa = "Level/CanvasPausa/BotonPausa";

game::CheckPause& Pause() {
    return *game::CheckPause::Instance();
}

TEST(PauseKeys, EscPausesAndResumes) {
    HeadlessGame w;
    w.Start("Nivel1.1");
    w.Wait(1.5);
    w.Escape();
    w.Frame();
    EXPECT_TRUE(Pause().juegoPausado);
    EXPECT_EQ(w.world().time().timeScale, 0.0f);
    EXPECT_TRUE(engine::AudioListener::Paused(w.world()));
    EXPECT_TRUE(w.AnyObject("Level/CanvasPausa/BotonPausaResume").activeInHierarchy());
    w.Wait(0.5);
    w.Escape();
    w.Frame();
    EXPECT_FALSE(Pause().juegoPausado);
    EXPECT_EQ(w.world().time().timeScale, 1.0f);
    EXPECT_FALSE(w.AnyObject("Level/CanvasPausa/BotonPausaResume").activeInHierarchy());
    // And again: the pause button was re-armed.
    w.Escape();
    w.Frame();
    EXPECT_TRUE(Pause().juegoPausado);
}

TEST(PauseKeys, APressThatBeginsOnTheUiIsNoShot) {
    // Press the pause button and drag far from it before letting go: no aim, no shot, whether
    // the drag takes frames or a late frame brings all of it at once.
    for (const bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame ? "in one frame" : "over frames");
        HeadlessGame w;
        w.Start("Nivel1.1");
        w.Wait(1.5);
        auto& ball = *w.world().FindObjectOfType<game::Ball>();
        const Vec2 button = w.Centre(kBotonPausa);
        std::vector<HeadlessGame::Pointer> drag{{Action::Down, button}};
        for (int i = 1; i <= 10; ++i)
            drag.push_back({Action::Move, button + Vec2{-20.0f * i, 30.0f * i}});
        const HeadlessGame::Pointer release{Action::Up, button + Vec2{-200, 300}};
        if (oneFrame) {
            drag.push_back(release);
            w.InOneFrame(drag);
        } else {
            for (const HeadlessGame::Pointer& e : drag)
                w.InOneFrame({e});
            EXPECT_FALSE(w.world().FindObjectOfType<game::TouchBall>()->golpear);
            w.InOneFrame({release});
        }
        w.Wait(2.0);
        EXPECT_FALSE(ball.DevuelveTiroRealizado());
        EXPECT_EQ(ball.DevuelveTiros(), ball.DevuelveTirosMax());
    }
}

TEST(PauseKeys, ALevelStartsRunningEvenIfPausedWhileTheLastOneClosed) {
    HeadlessGame w;
    w.Start("Nivel1.1");
    w.Wait(1.5);
    w.world().FindObjectOfType<game::GameControl>()->SiguienteNivel();
    w.Frames(3);
    w.Tap(kBotonPausa);  // paused during the closing fade
    EXPECT_EQ(w.world().time().timeScale, 0.0f);
    ASSERT_TRUE(w.RunUntil([&] { return w.world().activeSceneName() == "Nivel1.2"; }, 3.0));
    EXPECT_EQ(w.world().time().timeScale, 1.0f);
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
    EXPECT_FALSE(Pause().juegoPausado);
}

}  // namespace
