// The scenery that moves by itself, on a fixture scene of the real mover prefabs: a pause
// holds every mover still while their real-time waits run on, a bird flies off once the ball
// comes near, and the chances of appearing follow the seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/play/movers/EstrellaFugazController.h"
#include "game/play/movers/MueveCocheMundo5.h"
#include "game/play/movers/PajaroController.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;
using scenario::HeadlessGame;

// A scene's scenery with the career past the first tutorial, as the seed draws it.
class Scenery {
  public:
    explicit Scenery(const std::string& scene, std::uint64_t seed = 1,
                     bool primerNivelCompletado = false)
        : game_(Setup(seed, primerNivelCompletado)) {
        game_.Start(scene);
    }
    void Frames(int n) { game_.Frames(n); }
    engine::World& world() { return game_.world(); }
    engine::GameObject* Find(const std::string& path) { return world().Find(path); }
    Vec3 At(const std::string& path) {
        engine::GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position() : Vec3{};
    }
    void Pause(bool on) { world().time().timeScale = on ? 0.0f : 1.0f; }

  private:
    static HeadlessGame::Setup Setup(std::uint64_t seed, bool primerNivelCompletado) {
        return {.prepareData =
                    [primerNivelCompletado](const fs::path& folder) {
                        game::GameData career;
                        career._tutorial1Mostrado = true;
                        career._primerNivelCompletado = primerNivelCompletado;
                        game::SaveFile(folder).Save(career);
                    },
                .seed = seed};
    }

    HeadlessGame game_;
};

// Everything in the fixture that moves.
const std::vector<std::string> kMovers = {
    "Pajaro",
    "Nave",
    "CocheMundo5/Coche",
    "EstrellaFugaz/Estrella",
    "NubesScroll/Tira1",
    "NubesScroll/Tira2",
    "NubesScroll/Tira3",
};

std::map<std::string, Vec3> Positions(Scenery& s) {
    std::map<std::string, Vec3> at;
    for (const std::string& m : kMovers)
        at[m] = s.At(m);
    return at;
}

void ExpectSame(const std::map<std::string, Vec3>& a, const std::map<std::string, Vec3>& b,
                const std::string& when) {
    for (const auto& [name, p] : a) {
        const Vec3 q = b.at(name);
        EXPECT_TRUE(p.x == q.x && p.y == q.y) << name << " moved " << when;
    }
}

// Running, every mover moves; paused, 60 frames leave every one exactly where it was; resumed,
// they go on.
TEST(Movers, PauseFreezesEveryMover) {
    Scenery s("MoversFixture");
    s.Frames(1);
    // The ball comes near the bird so that it flies, too.
    s.Find("Bola")->transform().SetPosition({3.0f, 0.0f, 0.0f});
    s.Frames(90);
    const auto moving = Positions(s);
    s.Frames(1);
    const auto next = Positions(s);
    for (const std::string& m : kMovers) {
        const Vec3 a = moving.at(m), b = next.at(m);
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << m << " stands still while the game runs";
    }

    s.Pause(true);
    s.Frames(1);
    const auto paused = Positions(s);
    for (int i = 0; i < 60; ++i) {
        s.Frames(1);
        ExpectSame(paused, Positions(s), "in paused frame " + std::to_string(i + 1));
    }
    s.Pause(false);
    s.Frames(2);
    const auto resumed = Positions(s);
    for (const std::string& m : kMovers) {
        const Vec3 a = paused.at(m), b = resumed.at(m);
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << m << " did not go on after the pause";
    }
}

// Paused from the first frame: the car's and the star's waits (0.5 s of real time) run out
// under the pause, and they start their run the moment the game resumes.
TEST(Movers, RealTimeWaitsRunOnWhilePaused) {
    Scenery s("MoversFixture");
    s.Pause(true);
    s.Frames(1);
    auto* coche = s.Find("CocheMundo5/Coche")->GetComponent<game::MueveCocheMundo5>();
    auto* estrella =
        s.Find("EstrellaFugaz/Estrella")->GetComponent<game::EstrellaFugazController>();
    ASSERT_NE(coche, nullptr);
    ASSERT_NE(estrella, nullptr);
    EXPECT_TRUE(coche->destinoAlcanzado);
    EXPECT_TRUE(estrella->destinoAlcanzado);
    const Vec3 cocheAntes = s.At("CocheMundo5/Coche");
    const Vec3 estrellaAntes = s.At("EstrellaFugaz/Estrella");
    s.Frames(60);
    EXPECT_FALSE(coche->destinoAlcanzado);
    EXPECT_FALSE(estrella->destinoAlcanzado);
    EXPECT_EQ(s.At("CocheMundo5/Coche").x, cocheAntes.x);
    EXPECT_EQ(s.At("EstrellaFugaz/Estrella").x, estrellaAntes.x);
    s.Pause(false);
    s.Frames(1);
    EXPECT_GT(s.At("CocheMundo5/Coche").x, cocheAntes.x);
    EXPECT_LT(s.At("EstrellaFugaz/Estrella").x, estrellaAntes.x);
}

// The bird sits still however long the ball stays outside its area; once the ball is inside,
// it takes off once: the take-off plays through, then it flies away up in its direction.
TEST(Movers, BirdFliesOffWhenTheBallComesNear) {
    Scenery s("MoversFixture");
    s.Frames(1);
    auto* pajaro = s.Find("Pajaro")->GetComponent<game::PajaroController>();
    ASSERT_NE(pajaro, nullptr);
    const Vec3 posado = s.At("Pajaro");
    // Just outside the trigger's 1.6 units (the ball's radius is 0.2).
    s.Find("Bola")->transform().SetPosition({3.0f - 1.85f, 0.0f, 0.0f});
    s.Frames(120);
    EXPECT_FALSE(pajaro->salirVolando);
    EXPECT_EQ(s.At("Pajaro").x, posado.x);
    EXPECT_EQ(s.At("Pajaro").y, posado.y);

    s.Find("Bola")->transform().SetPosition({3.0f - 1.5f, 0.0f, 0.0f});
    s.Frames(3);
    EXPECT_TRUE(pajaro->salirVolando);
    ASSERT_NE(pajaro->anim, nullptr);
    EXPECT_TRUE(pajaro->anim->IsInState("Pajaro_iniciaVuelo"));
    s.Frames(60);
    EXPECT_TRUE(pajaro->anim->IsInState("Pajaro_volando"));
    const Vec3 volando = s.At("Pajaro");
    EXPECT_GT(volando.x, posado.x + 1.0f);
    EXPECT_GT(volando.y, posado.y + 0.5f);
    // Away from the ball, it does not land again nor turn back.
    s.Find("Bola")->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    s.Frames(30);
    EXPECT_GT(s.At("Pajaro").x, volando.x);
}

// numProbabilidad 0 removes a bird, 4 keeps it; the birds and ships left to a chance of one in
// two, the birds' looks and the star's lane are the same for the same seed.
TEST(Movers, ChancesFollowTheSeed) {
    auto draw = [](std::uint64_t seed) {
        Scenery s("MoversFixture", seed);
        s.Frames(2);
        EXPECT_NE(s.Find("Pajaro"), nullptr);
        EXPECT_EQ(s.Find("PajaroNunca"), nullptr);
        std::string seen;
        for (int i = 1; i <= 8; ++i) {
            engine::GameObject* p = s.Find("PajaroAzar" + std::to_string(i));
            seen +=
                p ? std::to_string(p->GetComponent<game::PajaroController>()->tipoAnimacion) : "-";
        }
        for (int i = 1; i <= 4; ++i)
            seen += s.Find("NaveAzar" + std::to_string(i)) ? "N" : "-";
        seen += " " + std::to_string(s.At("EstrellaFugaz/Estrella").y);
        return seen;
    };
    const std::string first = draw(1);
    EXPECT_EQ(draw(1), first);
    // Twelve draws of one in two and the looks: another seed gives another scenery.
    bool differs = false;
    for (std::uint64_t seed : {2u, 3u, 4u})
        differs = differs || draw(seed) != first;
    EXPECT_TRUE(differs) << first;
    // One in two is neither none nor all over the seeds.
    EXPECT_NE(first.substr(0, 8), "--------");
}

// "Level1.1" always shows its bird to a player who has not completed a level yet, whatever
// its chance; afterwards the chance decides.
TEST(Movers, FirstHoleAlwaysHasItsBirdUntilALevelIsCompleted) {
    // The real first hole of the level list: its bird is never there by chance.
    {
        Scenery s("Level1.1", 1, false);
        s.Frames(2);
        EXPECT_NE(s.Find("Pajaro"), nullptr);
    }
    {
        Scenery s("Level1.1", 1, true);
        s.Frames(2);
        EXPECT_EQ(s.Find("Pajaro"), nullptr);
    }
}

}  // namespace
