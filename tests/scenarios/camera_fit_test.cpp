// The camera fit as a player's device meets it: the class of each screen shape, the size and
// shift per world, the lines in the log, under the regional settings a device may have (a
// decimal comma included), in process and through the program's own report.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/platform/support/EnvGuard.h"
#include "engine/platform/support/TempFolder.h"
#include "game/play/CompruebaDispositivo.h"
#include "scenarios/support/ProgramRun.h"
#include "support/HeadlessGame.h"

namespace {

using game::CompruebaDispositivo;
using nlohmann::json;
using scenario::HeadlessGame;

struct Screen {
    int width, height;
};

struct Expected {
    const char* clase;
    const char* ratio;  // as logged with a decimal point
    float size[4];      // worlds 0 to 3, for sizeCamara 15
    float up[4];        // how far the camera moves up
};

// The screens a fit must tell apart and what each gives per world.
struct FitCase {
    Screen screen;
    Expected expected;
};

const FitCase kCases[] = {
    {{1080, 1920}, {"IPHONE", "1.78", {14, 13, 12, 10}, {0, 0, 1, 2}}},
    {{1536, 2048}, {"IPAD", "1.33", {13, 13, 10, 7}, {0, 0, 1, 2}}},
    {{800, 1280}, {"IPAD", "1.60", {13, 13, 10, 7}, {0, 0, 1, 2}}},
    {{1200, 2000}, {"OTRO", "1.67", {15, 15, 15, 15}, {0, 0, 0, 0}}},
    {{1125, 2436}, {"IPHONE X", "2.17", {15, 15, 15, 15}, {0, 0, 0, 0}}},
};

struct Locale {
    const char* name;  // as a device sets it
    char separator;    // of the ratio's text in the log
};

const Locale kLocales[] = {{"C", '.'}, {"en_US.UTF-8", '.'}, {"es_ES.UTF-8", ','}};

// A level of world `mundo` that holds only a level controller and the camera: nothing for the
// view to grow around, so the size is the class's own.
json Escena(int mundo) {
    return {
        {"objects",
         {{{"name", "GameControl"}, {"components", {{{"type", "GameControl"}, {"world", mundo}}}}},
          {{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"position", {0, 0, -10}},
           {"components",
            {{{"type", "Camera"}, {"orthographicSize", 5}},
             {{"type", "CompruebaDispositivo"}, {"sizeCamara", 15}}}}}}}};
}

// The device's regional settings for one run: the environment a launcher gives the game and,
// where the system has the locale, the C library's numbers too (so that a format that leaned
// on printf would write a comma where the game reads a point).
class Regional {
  public:
    explicit Regional(const char* name) {
        env_.Set("LC_ALL", std::string(name));
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        before_ = before ? before : "C";
        installed_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~Regional() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    bool installed() const { return installed_; }

  private:
    testing_support::EnvGuard env_;
    std::string before_;
    bool installed_ = false;
};

// A new player's game on the given screen, on a scene of the test's own.
HeadlessGame::Setup OnScreen(Screen screen, const std::filesystem::path& scenes) {
    return {.career = HeadlessGame::Career::NewPlayer,
            .screenWidth = screen.width,
            .screenHeight = screen.height,
            .sceneFolder = scenes};
}

class Fit {
  public:
    Fit(Screen screen, int mundo) : game_(OnScreen(screen, scenes_.Path())) {
        std::ofstream(scenes_.Path() / "CameraFit.json") << Escena(mundo).dump();
        game_.Start("CameraFit");
        Frame();
    }
    void Frame() { game_.Frame(); }
    engine::World& world() { return game_.world(); }
    CompruebaDispositivo& fit() { return *world().FindObjectOfType<CompruebaDispositivo>(); }
    engine::Camera& camera() { return *engine::Camera::Main(world()); }
    std::vector<std::string> log() const {
        const auto& lines = engine::Log::Instance().Lines();
        return {lines.begin(), lines.end()};
    }

  private:
    testing_support::TempFolder scenes_;
    HeadlessGame game_;
};

// Read as the C locale reads it whatever the test runs under (std::stof would take "2.17"
// for 2 under Spanish numbers).
float Valor(const std::string& text) {
    float v = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::string ConSeparador(std::string text, char separator) {
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

// Every screen of the table in every world, under every locale: the class, the size, the
// shift and the three lines of the log, in their order.
TEST(CameraFit, ClassSizeAndShiftPerScreenWorldAndLocale) {
    for (const Locale& locale : kLocales) {
        Regional regional(locale.name);
        SCOPED_TRACE(std::string("locale ") + locale.name +
                     (regional.installed() ? "" : " (not installed: environment only)"));
        for (const FitCase& c : kCases) {
            for (int mundo = 0; mundo <= 3; ++mundo) {
                SCOPED_TRACE(std::to_string(c.screen.width) + "x" +
                             std::to_string(c.screen.height) + " world " + std::to_string(mundo));
                Fit fit(c.screen, mundo);
                EXPECT_EQ(fit.fit().claseDispositivo, c.expected.clase);
                EXPECT_FLOAT_EQ(fit.camera().orthographicSize, c.expected.size[mundo]);
                EXPECT_FLOAT_EQ(fit.camera().transform().position().y, c.expected.up[mundo]);
                EXPECT_FLOAT_EQ(fit.camera().transform().position().x, 0.0f);
                // The ratio read back from its text is the two-decimal value in every locale.
                EXPECT_FLOAT_EQ(fit.fit().ratioPantalla, Valor(c.expected.ratio));

                const std::vector<std::string> log = fit.log();
                const std::string ancho = "WIDTH: " + std::to_string(c.screen.width) +
                                          " / HEIGH: " + std::to_string(c.screen.height);
                const auto at = std::find(log.begin(), log.end(), ancho);
                ASSERT_NE(at, log.end());
                ASSERT_GE(log.end() - at, 3);
                EXPECT_EQ(*(at + 1), ConSeparador(c.expected.ratio, locale.separator));
                EXPECT_EQ(*(at + 2), c.expected.clase);
            }
        }
    }
}

// The slide of each class, and the camera reaching its target in steps of 0.01 s of real time,
// also while the game is paused.
TEST(CameraFit, SlideRightByClassRunsOnRealTime) {
    struct Slide {
        Screen screen;
        float distance, step;
    };
    for (const Slide& s : {Slide{{1080, 1920}, 3.0f, 0.07f}, Slide{{1536, 2048}, 2.0f, 0.06f},
                           Slide{{1125, 2436}, 2.0f, 0.06f}}) {
        Fit fit(s.screen, 1);
        EXPECT_FLOAT_EQ(fit.fit().sizeDesplazamientoDer, s.distance);
        EXPECT_FLOAT_EQ(fit.fit().cantidadDesplazamientoDer, s.step);
        fit.world().time().timeScale = 0.0f;
        fit.fit().DesplazarCamDerecha();
        // One step per frame at most: a wait of 0.01 s ends on the next frame of 1/60 s.
        const int pasos = static_cast<int>(std::ceil(s.distance / s.step));
        for (int i = 0; i < pasos + 2; ++i)
            fit.Frame();
        const float x = fit.camera().transform().position().x;
        EXPECT_GE(x, s.distance);
        EXPECT_LT(x, s.distance + s.step + 1e-4f);
    }
}

// A window turned from a phone's shape to a wide desktop one, and back: the class follows the
// new screen, the camera's shift is undone rather than added twice.
TEST(CameraFit, NewScreenSizeRunsTheFitAgain) {
    Fit fit({1080, 1920}, 3);
    EXPECT_EQ(fit.fit().claseDispositivo, "IPHONE");
    EXPECT_FLOAT_EQ(fit.camera().orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(fit.camera().transform().position().y, 2.0f);

    fit.world().screen() = {900, 700};
    fit.Frame();
    EXPECT_EQ(fit.fit().claseDispositivo, "OTRO");
    EXPECT_FLOAT_EQ(fit.camera().orthographicSize, 15.0f);
    EXPECT_FLOAT_EQ(fit.camera().transform().position().y, 0.0f);

    fit.world().screen() = {1536, 2048};
    fit.Frame();
    EXPECT_EQ(fit.fit().claseDispositivo, "IPAD");
    EXPECT_FLOAT_EQ(fit.camera().orthographicSize, 7.0f);
    EXPECT_FLOAT_EQ(fit.camera().transform().position().y, 2.0f);
}

// A scene whose size is smaller than its class's cut still gets a view above zero.
TEST(CameraFit, SizeNeverFallsToZero) {
    testing_support::TempFolder scenes;
    json escena = Escena(3);
    escena["objects"][1]["components"][1]["sizeCamara"] = 2;
    std::ofstream(scenes.Path() / "CameraFit.json") << escena.dump();
    for (Screen screen :
         {Screen{1080, 1920}, Screen{1536, 2048}, Screen{64, 8192}, Screen{8192, 64}}) {
        HeadlessGame game(OnScreen(screen, scenes.Path()));
        game.Start("CameraFit");
        game.Frame();
        const engine::Camera* camera = engine::Camera::Main(game.world());
        ASSERT_NE(camera, nullptr);
        EXPECT_GE(camera->orthographicSize, CompruebaDispositivo::kSizeMinimo)
            << screen.width << "x" << screen.height;
    }
}

// The real first hole through the program's report: the class and size the fit chose for
// the screen given by --screen, under a Spanish device as under an English one.
TEST(CameraFit, HeadlessReportShowsTheFitOfTheRealHole) {
    struct Run {
        Screen screen;
        const char* locale;
        const char* clase;
        const char* ratioLine;
    };
    const Run runs[] = {
        {{1080, 1920}, "es_ES.UTF-8", "IPHONE", "1,78"},
        {{1080, 1920}, "en_US.UTF-8", "IPHONE", "1.78"},
        {{1536, 2048}, "es_ES.UTF-8", "IPAD", "1,33"},
        {{1125, 2436}, "C", "IPHONE X", "2.17"},
    };
    for (const Run& r : runs) {
        testing_support::EnvGuard env;
        env.Set("LC_ALL", std::string(r.locale));
        const std::string size =
            std::to_string(r.screen.width) + "x" + std::to_string(r.screen.height);
        SCOPED_TRACE(size + " " + r.locale);
        scenario::Program program;
        const scenario::ProgramRun run =
            program.Run({"--scene", "Nivel1.1", "--screen", size, "--seconds", "0.1", "--inspect",
                         "CompruebaDispositivo"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const json report = json::parse(run.out);
        const json& fit = report["inspect"]["CompruebaDispositivo"];
        ASSERT_TRUE(fit.is_object()) << run.out;
        EXPECT_EQ(fit["claseDispositivo"], r.clase);
        // The hole's own size shows golfer, ball and cup on these screens: no growth.
        EXPECT_GT(fit["sizeAjustado"].get<float>(), 0.0f);
        std::vector<std::string> log = report["log"];
        const auto at = std::find(log.begin(), log.end(),
                                  "WIDTH: " + std::to_string(r.screen.width) +
                                      " / HEIGH: " + std::to_string(r.screen.height));
        ASSERT_NE(at, log.end());
        ASSERT_GE(log.end() - at, 3);
        EXPECT_EQ(*(at + 1), r.ratioLine);
        EXPECT_EQ(*(at + 2), r.clase);
    }
}

}  // namespace

namespace {

// Screens no device has are refused before anything starts, with the option named; the
// smallest and the most extreme shapes that are allowed still fit a camera.
TEST(CameraFit, BadScreensAreRefused) {
    scenario::Program program;
    for (const char* bad : {"0x0", "1x100000", "-540x960", "540x-960", "540", "x960", "wide"}) {
        const scenario::ProgramRun run =
            program.Run({"--scene", "Nivel1.1", "--screen", bad, "--seconds", "0.1"});
        EXPECT_NE(run.exitCode, 0) << bad;
        EXPECT_NE(run.err.find("--screen"), std::string::npos) << bad << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << bad;
    }
    for (const char* edge : {"64x8192", "8192x64", "64x64"}) {
        const scenario::ProgramRun run =
            program.Run({"--scene", "Nivel1.1", "--screen", edge, "--seconds", "0.1", "--inspect",
                         "CompruebaDispositivo"});
        ASSERT_EQ(run.exitCode, 0) << edge << ": " << run.err;
        const json fit = json::parse(run.out)["inspect"]["CompruebaDispositivo"];
        EXPECT_GT(fit["sizeAjustado"].get<float>(), 0.0f) << edge;
    }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(MINIGOLF_SOURCE_ROOT) / "content" / "scenes";

// The holes of world `desde` and later, in name order.
std::vector<std::string> HoyosDesdeMundo(int desde) {
    std::vector<std::string> hoyos;
    for (const auto& entry : fs::directory_iterator(kScenes)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || !name.starts_with("Nivel")) continue;
        if (std::stoi(name.substr(5)) >= desde) hoyos.push_back(name);
    }
    std::sort(hoyos.begin(), hoyos.end());
    return hoyos;
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float bottom() const { return y + h; }
};

// The screen rects of the golfer's, the ball's and the cup's pictures in a dump of the tree.
std::vector<std::pair<std::string, Rect>> TeeYHoyo(const json& report) {
    std::vector<std::pair<std::string, Rect>> rects;
    for (const json& o : report["objects"]) {
        const std::string path = o["path"];
        if (!o.contains("screenRect")) continue;
        for (const char* name : {"Level/Personaje/Cuerpo", "Level/Ball/Imagen", "Level/Hoyo/Copa",
                                 "Level/Hoyo/Bandera"}) {
            if (path != name) continue;
            const json& r = o["screenRect"];
            rects.push_back({path, {r[0], r[1], r[2], r[3]}});
        }
    }
    return rects;
}

// On a tablet, from world 3 on, every hole opens with the golfer, the ball and the cup in
// view, standing in the lower half of the screen and clear of its bottom edge, and the fit
// never gives up with a cut hole.
TEST(CameraFit, TabletsFrameTheTeeAndTheCupOfEveryHoleFromWorldThree) {
    scenario::Program program;
    for (const Screen screen : {Screen{1536, 2048}, Screen{800, 1280}}) {
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        for (const std::string& hoyo : HoyosDesdeMundo(3)) {
            SCOPED_TRACE(hoyo + " on " + size);
            const scenario::ProgramRun run =
                program.Run({"--scene", hoyo, "--screen", size, "--seconds", "0.1", "--dump-tree"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const json report = json::parse(run.out);
            for (const json& line : report["log"])
                EXPECT_EQ(line.get<std::string>().find("still cut"), std::string::npos) << line;
            const auto rects = TeeYHoyo(report);
            ASSERT_EQ(rects.size(), 4u);
            const float w = static_cast<float>(screen.width);
            const float h = static_cast<float>(screen.height);
            for (const auto& [path, r] : rects) {
                SCOPED_TRACE(path);
                EXPECT_GE(r.x, 0.0f);
                EXPECT_LE(r.x + r.w, w);
                EXPECT_GE(r.y, h * 0.1f);  // below the top bar
                // Their feet in the lower half, with ground under them before the edge.
                EXPECT_GT(r.bottom(), h * 0.5f);
                EXPECT_LT(r.bottom(), h * 0.9f);
            }
        }
    }
}

}  // namespace

namespace {

// A real hole in process, on a screen the test may change between frames.
class HoleFit {
  public:
    HoleFit(const std::string& scene, Screen screen, const json* sceneFile = nullptr)
        : game_(OnScreen(screen, scenes_.Path())) {
        if (sceneFile) std::ofstream(scenes_.Path() / (scene + ".json")) << sceneFile->dump();
        game_.Start(scene);
        Frame();
    }
    void Frame() { game_.Frame(); }
    engine::World& world() { return game_.world(); }
    CompruebaDispositivo& fit() { return *world().FindObjectOfType<CompruebaDispositivo>(); }
    engine::Camera& camera() { return *engine::Camera::Main(world()); }

  private:
    testing_support::TempFolder scenes_;
    HeadlessGame game_;
};

// A window turned from a tablet to a phone and back frames the hole as it first did: the
// tablet's shift of the camera is undone, not added again.
TEST(CameraFit, ATabletFrameIsUndoneAndRedoneWhenTheWindowChanges) {
    HoleFit hole("Nivel5.1", {800, 1280});
    const float size = hole.camera().orthographicSize;
    const auto* follow = hole.world().FindObjectOfType<engine::FollowCamera>();
    ASSERT_NE(follow, nullptr);
    const engine::Vec2 offset = follow->offset;
    EXPECT_GT(size, 2.5f);  // larger than the class's cut

    hole.world().screen() = {1080, 1920};
    hole.Frame();
    EXPECT_EQ(hole.fit().claseDispositivo, "IPHONE");
    EXPECT_FLOAT_EQ(hole.fit().subidaCamara, 2.0f);

    hole.world().screen() = {800, 1280};
    hole.Frame();
    EXPECT_EQ(hole.fit().claseDispositivo, "IPAD");
    // Within what the ball settles on the tee meanwhile; a shift added twice would be units.
    EXPECT_NEAR(hole.camera().orthographicSize, size, 0.01f);
    EXPECT_NEAR(follow->offset.x, offset.x, 0.01f);
    EXPECT_NEAR(follow->offset.y, offset.y, 0.01f);
}

// A scene sets its own tablet frame: the size it names, and the framed middle higher or lower
// in the view as it asks.
TEST(CameraFit, ASceneSetsItsOwnTabletSizeAndHeight) {
    std::ifstream in(fs::path(MINIGOLF_SOURCE_ROOT) / "content" / "scenes" / "Nivel5.1.json");
    json escena = json::parse(in);
    const Screen tablet{800, 1280};
    float yPropio = 0.0f;
    {  // one game at a time
        HoleFit propio("Nivel5.1", tablet);
        yPropio = propio.camera().transform().position().y;
    }

    escena["objects"][0]["overrides"]["Main Camera"]["set"]["CompruebaDispositivo"] = {
        {"sizeTablet", 9.0}, {"alturaTablet", 0.2}};
    HoleFit puesto("TabletPropio", tablet, &escena);
    EXPECT_FLOAT_EQ(puesto.fit().sizeAjustado, 9.0f);
    EXPECT_FLOAT_EQ(puesto.camera().orthographicSize, 9.0f);
    // The frame's middle lower in the view: the camera stands higher over the same course.
    EXPECT_GT(puesto.camera().transform().position().y, yPropio);
}

}  // namespace
