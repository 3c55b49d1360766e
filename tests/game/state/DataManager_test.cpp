/*
 * Runs the game's DataManager store against real save files in temporary folders and checks what
 * stays in memory, what reaches the disk and what survives a restart. GameRun plays one start of
 * the application: it offers the folder as a world service, builds small JSON scenes and hands
 * back the store found in them. Destroying a GameRun ends its world and clears the static
 * DataManager::_instantiate, so two runs in one test must follow each other, not overlap. The
 * fixture supplies the folder and reads save.dat directly, so the file is checked independently of
 * the store that wrote it. Tables of accessor calls separate the setters that save at once from
 * those whose change waits for the next save.
 */
#include "game/state/DataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolderService.h"
#include "engine/platform/support/TempFolder.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"
#include "support/Careers.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::DataManager;
using game::GameData;
using testing_support::Bytes;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

using testing_support::kNewCareer;

// Wraps a list of objects in the "objects" key, giving the JSON shape that GameRun passes to
// BuildSceneJson.
Json SceneWith(Json objects) {
    return Json{{"objects", std::move(objects)}};
}

// One start of the application on a data folder: a world with the folder as its service
// and scenes given as JSON by name, each holding a store as the real scenes do.
class GameRun {
  public:
    // The members are set up in declaration order: service, scenes, files_, world. The body then
    // fills the scenes and connects the world, but loads nothing, so a test can still prepare the
    // disk or create its own store first.
    explicit GameRun(const fs::path& folder)
        : service(std::make_shared<engine::DataFolderService>(engine::DataFolderService{folder})),
          files_(folder) {
        // This store has no preset members, so a first start shows the store's own initial values,
        // or those of the save file.
        scenes["MenuPrincipal"] =
            SceneWith({{{"name", "DataManager"}, {"components", {{{"type", "DataManager"}}}}}});
        // A later scene with its own copy of the store, preset to other values.
        scenes["Nivel1.1"] = SceneWith(
            {{{"name", "DataManager"},
              {"components", {{{"type", "DataManager"}, {"monedas", 999}, {"nivelPlayer", 9}}}}},
             {{"name", "Hoyo"}}});
        // The store reads its save while it wakes, so the folder service has to be in place before
        // a scene loads or a store is added.
        world.services().Set(service);
        // The loader captures this, so a GameRun must stay where it was built. The scene is looked
        // up by name at each load, and a name not in the map makes at() throw.
        world.SetSceneLoader([this](engine::World& w, const std::string& name) {
            files_.BuildSceneJson(w, scenes.at(name), name);
        });
    }

    // Loads the first scene and returns its store (null when there is none).
    DataManager* Start(const std::string& scene = "MenuPrincipal") {
        // Loads at once, without a frame, so the store has already woken and read or written its
        // file when this returns.
        world.LoadSceneNow(scene);
        return world.FindObjectOfType<DataManager>();
    }
    // A scene change as the game asks for it: at the end of a frame.
    void ChangeScene(const std::string& scene) {
        // LoadScene only records the request. The step and the end of the frame carry it out, so
        // the new scene is active when this helper returns.
        world.LoadScene(scene);
        world.Step(engine::Time::kHeadlessFrameStep);
        world.EndFrame();
    }

    std::shared_ptr<engine::DataFolderService> service;
    std::map<std::string, Json> scenes;

  private:
    // Used by the loader held in the world, so it is declared above the world and destroyed after
    // it.
    engine::SceneFiles files_;

  public:
    engine::World world;  // last: it ends first, while the service still exists
};

// GoogleTest builds a new fixture object for each test, so each test gets its own folder. GameRun
// objects are locals of the test body and are gone before the folder is.
class DataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scenes name the component by the string "DataManager", which has to be registered
        // before one of them is built.
        DataManager::Register();
        // The log is one instance for the whole process. Without clearing it, a line left by an
        // earlier test could satisfy a check in this one.
        engine::Log::Instance().Clear();
        // Every run of a test ends its world, and with it the single instance.
        ASSERT_EQ(DataManager::_instantiate, nullptr);
    }

    fs::path SavePath() const { return folder_ / "save.dat"; }
    // The file as it is on disk now, read without moving anything.
    std::optional<GameData> OnDisk() const {
        // Decodes the bytes directly instead of going through SaveFile. If decoding gives no data
        // the optional is empty: it then compares unequal to any GameData, but must not be
        // dereferenced, which is why tests assert OnDisk() before using its members.
        std::vector<std::uint8_t> bytes = ReadBytes(SavePath());
        game::GameDataReadResult read = game::ReadGameDataStream(bytes);
        return read.data;
    }
    bool LogHas(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. Text after the prefix, such as a path or a reason, does not matter.
        for (const std::string& line : engine::Log::Instance().Lines())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    TempFolder folder_;
};

// Checks the members that GameData does not carry, which therefore start from the same values in
// every run. Attempts start at 1, because the first attempt is already under way, and a score of
// -2 marks a hole not yet played.
void ExpectFreshRunState(const DataManager& s) {
    EXPECT_EQ(s.nivelPlayerMax, 40);
    EXPECT_EQ(s.bolasAlquiladas, 0);
    EXPECT_EQ(s.intentos, 1);
    EXPECT_EQ(s.holesInOne, 0);
    EXPECT_FALSE(s.botonBolaExtraUtilizado);
    EXPECT_FALSE(s.botonNuevaOportunidadUtilizado);
    EXPECT_FALSE(s.desafioDiarioPractica);
    EXPECT_FALSE(s.textoInicioDesafioDiarioMostrado);
    EXPECT_FALSE(s.textoInicioDesafioDiarioPracticaMostrado);
    EXPECT_FALSE(s.anuncioTamrelMostrado);
    EXPECT_FALSE(s.partidaIniciada);
    for (int hoyo = 1; hoyo <= DataManager::kHoles; ++hoyo)
        EXPECT_EQ(s.DevuelvePuntuacion(hoyo), -2) << hoyo;
}

// With an empty folder the store has to create the career and save it while waking, as no setter
// is called before the file is checked.
TEST_F(DataManagerTest, ANewInstallationStartsANewCareerAndWritesIt) {
    GameRun run(folder_.Path());
    DataManager* store = run.Start();
    ASSERT_NE(store, nullptr);
    // The static points to the game object that carries the store, not to the component, hence the
    // comparison with gameObject().
    EXPECT_EQ(DataManager::_instantiate, &store->gameObject());

    // Compares the whole career in one go. The getters below are then checked one by one, so a
    // getter that returns the wrong member is noticed even when the saved data is right.
    EXPECT_EQ(store->ToGameData(), kNewCareer);
    EXPECT_EQ(store->DevuelveNivelPlayer(), 1);
    EXPECT_EQ(store->DevuelveNivelExperiencia(), 0.0f);
    EXPECT_EQ(store->DevuelveNivelExperienciaMax(), 100.0f);
    EXPECT_EQ(store->DevuelvePowerPlayer(), 20);
    EXPECT_EQ(store->DevuelvePowerPlayerMax(), 100);
    EXPECT_EQ(store->DevuelveMonedas(), 0);
    EXPECT_EQ(store->DevuelveRango(), 0);
    EXPECT_EQ(store->DevuelveMundo(), 0);
    EXPECT_EQ(store->DevuelveTiros(), 2);
    EXPECT_EQ(store->DevuelveBolasCompradas(), 1);
    ExpectFreshRunState(*store);

    EXPECT_TRUE(engine::Log::Instance().Contains("File not found"));
    EXPECT_EQ(OnDisk(), kNewCareer);
    // The exact set of names also shows that the save left no temporary file and set nothing
    // aside.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});
}

TEST_F(DataManagerTest, ARestartKeepsTheCareerAndResetsTheRestOfTheRun) {
    // Every saved member gets a value of its own, so a swap of two members shows.
    const GameData career{._nivelPlayer = 7,
                          ._nivelExperiencia = 12.5f,
                          ._nivelExperienciaMax = 340.0f,
                          ._powerPlayer = 31,
                          ._powerPlayerMax = 90,
                          ._world = 4,
                          ._tiros = 5,
                          ._bolasCompradas = 2,
                          ._rateMostrado = true,
                          ._primerNivelCompletado = true,
                          ._tutorial1Mostrado = true,
                          ._tutorialSeleccionBolasMostrado = false,
                          ._tutorialDesafioDiarioMostrado = true,
                          ._monedas = 1234,
                          ._rango = 3,
                          ._estrellasRango = 2,
                          ._estrellasTotales = 17,
                          ._desafioDiarioIniciado = true,
                          ._desafioDiarioJugado = false,
                          ._tiempoDesafioDiario = "3/8/2026 9:05:03 PM"};
    {
        // The first run lives in its own block so that its world, and the single instance with it,
        // is gone before the second run starts on the same folder.
        GameRun run(folder_.Path());
        DataManager* s = run.Start();
        ASSERT_NE(s, nullptr);
        s->AsignarTiros(5);  // not saved by itself: the next save carries it
        // From here to AsignarTiempoDesafioDiario each call saves the whole career, so the last
        // one leaves a complete file that also holds the five shots set above.
        s->AsignarNivelPlayer(7);
        s->AsignarNivelExperiencia(12.5f);
        s->AsignarNivelExperienciaMax(340.0f);
        s->AsignarPowerPlayer(31);
        s->AsignarPowerPlayerMax(90);
        s->AsignarMundo(4);
        // Adds to the starting count instead of replacing it: 1 + 1 gives the 2 expected in the
        // career.
        s->SumarBolasCompradas(1);
        s->AsignarRateMostrado(true);
        s->AsignarPrimerNivelCompletado(true);
        s->AsignarTutorial1Mostrado(true);
        s->AsignarTutorialDesafioDiarioMostrado(true);
        s->AsignarMonedas(1234);
        s->AsignarRango(3);
        s->AsignarEstrellasRango(2);
        s->AsignarEstrellasTotales(17);
        s->AsignarDesafioDiarioIniciado(true);
        s->AsignarTiempoDesafioDiario("3/8/2026 9:05:03 PM");
        // The state of the world being played, which no restart keeps.
        s->nivelPlayerMax = 50;
        s->SumarBolasAlquiladas(3);
        s->SumarIntentos(2);
        s->SumarHolesInOne(2);
        s->AsignarBotonBolaExtra(true);
        s->AsignarBotonNuevaOportunidad(true);
        s->AsignarDesafioDiarioPractica(true);
        s->AsignarTextoInicioDesafioDiarioMostrado(true);
        s->AsignarTextoInicioDesafioDiarioPracticaMostrado(true);
        s->AsignarPartidaIniciada(true);
        s->AsignarAnuncioTamrelMostrado(true);
        // The formula gives values from -1 to 5: hole 1 gets 0, hole 6 gets 5, hole 7 gets -1,
        // hole 18 gets 3. None is -2, so a score that survived the restart could not pass for an
        // unplayed hole.
        for (int hoyo = 1; hoyo <= DataManager::kHoles; ++hoyo)
            s->AsignarPuntuacion(hoyo, hoyo % 7 - 1);
        // Confirms that the calls above built the expected career in memory. A mismatch after the
        // restart then points to saving or loading, not to the setters.
        EXPECT_EQ(s->ToGameData(), career);
    }
    EXPECT_EQ(DataManager::_instantiate, nullptr);

    // A new world on the same folder. The career can reach this store only through save.dat.
    GameRun restart(folder_.Path());
    DataManager* s = restart.Start();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ToGameData(), career);
    EXPECT_EQ(s->DevuelveMundo(), 4);
    EXPECT_EQ(s->DevuelveTiempoDesafioDiario(), "3/8/2026 9:05:03 PM");
    // The counters, flags and scores changed in the first run must all be back at their start
    // values, nivelPlayerMax included: 40 again, not 50.
    ExpectFreshRunState(*s);
}

// Follows one sum through memory and file: 120 assigned, 50 added, 170 in both, with no frame
// stepped and no explicit save in between.
TEST_F(DataManagerTest, AddedCoinsAreInTheFileAtOnce) {
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    s->AsignarMonedas(120);
    s->SumarMonedas(50);
    EXPECT_EQ(s->DevuelveMonedas(), 170);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->_monedas, 170);
    // Reads the file a second time through SaveFile::Load, the counterpart of the Save used
    // elsewhere in these tests, so both ways of reading agree on the amount.
    EXPECT_EQ(game::SaveFile(folder_.Path()).Load().data._monedas, 170);
}

// The file calls this member _world and the store calls it mundo. The test covers both directions:
// 6 goes from file to store, then 7 from store to file.
TEST_F(DataManagerTest, TheFilesWorldIsTheStoresMundo) {
    GameData career = kNewCareer;
    career._world = 6;
    // The file must exist before Start, because the store loads its values while waking and would
    // otherwise begin a new career.
    ASSERT_TRUE(game::SaveFile(folder_.Path()).Save(career));

    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mundo, 6);
    EXPECT_EQ(s->DevuelveMundo(), 6);
    s->AsignarMundo(7);
    EXPECT_EQ(OnDisk()->_world, 7);
}

TEST_F(DataManagerTest, RunCountersResetToTheirOwnStartValues) {
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    // Adds to a counter that starts at 1, so 1 + 3 gives 4.
    s->SumarIntentos(3);
    EXPECT_EQ(s->DevuelveIntentos(), 4);
    s->ReiniciarIntentos();
    EXPECT_EQ(s->DevuelveIntentos(), 1);  // the first attempt, not none

    s->SumarHolesInOne(2);
    s->ReiniciarHolesInOne();
    EXPECT_EQ(s->DevuelveHolesInOne(), 0);
    s->SumarBolasAlquiladas(2);
    s->ReiniciarBolasAlquiladas();
    EXPECT_EQ(s->DevuelveBolasAlquiladas(), 0);
    s->AsignarBotonBolaExtra(true);
    s->AsignarBotonNuevaOportunidad(true);
    // One call clears both flags, so both are set first to give it something to undo.
    s->ReiniciarBotonesBolaOportunidad();
    EXPECT_FALSE(s->DevuelveBotonBolaExtraUtilizado());
    EXPECT_FALSE(s->DevuelveBotonNuevaOportunidadUtilizado());
}

// Holes are numbered from 1 and slots from 0, so hole 1 writes slot 0 and hole 18 writes slot 17.
// Numbers outside that range must change nothing. INT_MIN matters because subtracting 1 from it
// before the range check would overflow a signed int.
TEST_F(DataManagerTest, OnlyHolesOneToEighteenTakeAScore) {
    struct Case {
        int hoyo;
        int slot;  // -1: no slot changes
    };
    const Case cases[] = {{1, 0},   {18, 17},      {0, -1},      {19, -1},
                          {-1, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        // Clears the array for each case, so a score written by one case cannot hide or cause a
        // mismatch in the next.
        s->ReiniciarPuntuaciones();
        DataManager::Puntuaciones expected;
        expected.fill(-2);
        if (c.slot >= 0) expected[static_cast<std::size_t>(c.slot)] = 3;
        s->AsignarPuntuacion(c.hoyo, 3);
        // Comparing the full array catches a score that lands in a wrong slot, not just one that
        // is missing from the right slot.
        EXPECT_EQ(s->DevuelvePuntuaciones(), expected) << c.hoyo;
    }
}

// Fills all the slots with played values first, then reads inside and outside the range. Both
// neighbours, 0 and 19, and the extremes of int must give -2 without touching the array.
TEST_F(DataManagerTest, ScoresReadBackByHoleAndOutsideHolesReadAsUnplayed) {
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    for (int hoyo = 1; hoyo <= DataManager::kHoles; ++hoyo)
        s->AsignarPuntuacion(hoyo, hoyo % 7 - 1);
    for (int hoyo = 1; hoyo <= DataManager::kHoles; ++hoyo)
        EXPECT_EQ(s->DevuelvePuntuacion(hoyo), hoyo % 7 - 1) << hoyo;
    // Every slot is played, so a read next to the array would not give -2.
    for (int hoyo : {0, -1, 19, 20, 1000, INT_MIN, INT_MAX})
        EXPECT_EQ(s->DevuelvePuntuacion(hoyo), -2) << hoyo;
}

// DevuelvePuntuaciones hands out a reference to the store's own array, so a caller may keep it and
// both sides see each other's writes. Returning a copy, or swapping in a new array on reset, would
// break this.
TEST_F(DataManagerTest, ThePerHoleScoresAreOneSharedArray) {
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    DataManager::Puntuaciones& kept = s->DevuelvePuntuaciones();
    EXPECT_EQ(&kept, &s->DevuelvePuntuaciones());
    s->AsignarPuntuacion(3, 2);
    // The setter takes hole 3, which is slot 2. The write below goes the other way: slot 4 is read
    // back as hole 5.
    EXPECT_EQ(kept[2], 2);
    kept[4] = -1;  // a panel writing through its reference
    EXPECT_EQ(s->DevuelvePuntuacion(5), -1);

    // Still the same array after a scene change, as the store outlives it.
    run.ChangeScene("Nivel1.1");
    DataManager* after = run.world.FindObjectOfType<DataManager>();
    // Fatal on purpose: the kept reference points into the first store, so it may be used further
    // only if that same store is still alive.
    ASSERT_EQ(after, s);
    // The reset has to write -2 into the existing array, as the loop below reads through the
    // reference taken before the scene change.
    after->ReiniciarPuntuaciones();
    for (int v : kept)
        EXPECT_EQ(v, -2);
}

// Each scene brings its own DataManager object. The first store must outlive its scene and remain
// the single instance, while every later copy has to go without passing on its presets of 999
// coins and level 9.
TEST_F(DataManagerTest, ALaterSceneWithItsOwnStoreKeepsTheFirstStoresValues) {
    GameRun run(folder_.Path());
    DataManager* first = run.Start();
    ASSERT_NE(first, nullptr);
    first->SumarMonedas(30);
    first->SumarHolesInOne(1);
    // Taken after the coins were added and saved, so the file already holds 30. The bytes are
    // compared again after all the scene changes.
    const std::vector<std::uint8_t> before = ReadBytes(SavePath());

    // Goes through a copy with presets, a copy without them, and the preset one again, so
    // returning to a scene seen before is covered too.
    for (const char* scene : {"Nivel1.1", "MenuPrincipal", "Nivel1.1"}) {
        run.ChangeScene(scene);
        ASSERT_EQ(run.world.activeSceneName(), scene);
        auto stores = run.world.FindObjectsOfType<DataManager>();
        // The copy has already woken by now, so finding a single store shows that it no longer
        // counts as live, even if its object has yet to be removed.
        ASSERT_EQ(stores.size(), 1u) << scene;
        EXPECT_EQ(stores[0], first);
        EXPECT_EQ(DataManager::_instantiate, &first->gameObject());
        // The copy's preset values and its own reading of the file never reach the store.
        EXPECT_EQ(first->DevuelveMonedas(), 30);
        EXPECT_EQ(first->DevuelveNivelPlayer(), 1);
        EXPECT_EQ(first->DevuelveHolesInOne(), 1);
    }
    // The copy's removal must not take the rest of its scene with it: the other object of Nivel1.1
    // is still there.
    EXPECT_NE(run.world.Find("Hoyo"), nullptr);
    // The copy went with the end of the frame after it woke.
    run.world.Step(engine::Time::kHeadlessFrameStep);
    run.world.EndFrame();
    // Counts by object name over the world's own list instead of searching for components, so a
    // leftover object that had merely lost its store would still be counted.
    int named = 0;
    for (const auto& o : run.world.objects())
        named += o->name() == "DataManager" ? 1 : 0;
    EXPECT_EQ(named, 1);
    // Identical bytes show that no copy left its values in the file while waking or being removed.
    EXPECT_EQ(ReadBytes(SavePath()), before);
}

// One row of an accessor table: a label for failure messages, the call to make, and a test that
// the call had its effect. The rows share one store and run in order, so a row may build on the
// one before.
struct AccessorCase {
    const char* name;
    std::function<void(DataManager&)> call;
    std::function<bool(const DataManager&)> changed;
};

// Order matters in this table: SumarMonedas expects 170 because AsignarMonedas has just set 120,
// and SumarBolasCompradas expects 2 because a new career starts with 1.
TEST_F(DataManagerTest, SavingAccessorsWriteTheFileBeforeTheyReturn) {
    // Each sets a value different from the one before, so the file must change.
    const AccessorCase cases[] = {
        {"AsignarNivelPlayer", [](DataManager& s) { s.AsignarNivelPlayer(2); },
         [](const DataManager& s) { return s.nivelPlayer == 2; }},
        {"AsignarNivelExperiencia", [](DataManager& s) { s.AsignarNivelExperiencia(3.5f); },
         [](const DataManager& s) { return s.nivelExperiencia == 3.5f; }},
        {"AsignarNivelExperienciaMax", [](DataManager& s) { s.AsignarNivelExperienciaMax(150.0f); },
         [](const DataManager& s) { return s.nivelExperienciaMax == 150.0f; }},
        {"AsignarPowerPlayer", [](DataManager& s) { s.AsignarPowerPlayer(22); },
         [](const DataManager& s) { return s.powerPlayer == 22; }},
        {"AsignarPowerPlayerMax", [](DataManager& s) { s.AsignarPowerPlayerMax(120); },
         [](const DataManager& s) { return s.powerPlayerMax == 120; }},
        {"AsignarMundo", [](DataManager& s) { s.AsignarMundo(1); },
         [](const DataManager& s) { return s.mundo == 1; }},
        {"SumarBolasCompradas", [](DataManager& s) { s.SumarBolasCompradas(1); },
         [](const DataManager& s) { return s.bolasCompradas == 2; }},
        {"AsignarMonedas", [](DataManager& s) { s.AsignarMonedas(120); },
         [](const DataManager& s) { return s.monedas == 120; }},
        {"SumarMonedas", [](DataManager& s) { s.SumarMonedas(50); },
         [](const DataManager& s) { return s.monedas == 170; }},
        {"AsignarRango", [](DataManager& s) { s.AsignarRango(1); },
         [](const DataManager& s) { return s.rango == 1; }},
        {"AsignarEstrellasRango", [](DataManager& s) { s.AsignarEstrellasRango(2); },
         [](const DataManager& s) { return s.estrellasRango == 2; }},
        {"AsignarEstrellasTotales", [](DataManager& s) { s.AsignarEstrellasTotales(5); },
         [](const DataManager& s) { return s.estrellasTotales == 5; }},
        {"AsignarDesafioDiarioIniciado",
         [](DataManager& s) { s.AsignarDesafioDiarioIniciado(true); },
         [](const DataManager& s) { return s.desafioDiarioIniciado; }},
        {"AsignarDesafioDiarioJugado", [](DataManager& s) { s.AsignarDesafioDiarioJugado(true); },
         [](const DataManager& s) { return s.desafioDiarioJugado; }},
        {"AsignarTiempoDesafioDiario",
         [](DataManager& s) { s.AsignarTiempoDesafioDiario("3/8/2026 9:05:03 PM"); },
         [](const DataManager& s) { return s.tiempoDesafioDiario == "3/8/2026 9:05:03 PM"; }},
        {"AsignarTutorial1Mostrado", [](DataManager& s) { s.AsignarTutorial1Mostrado(true); },
         [](const DataManager& s) { return s.tutorial1Mostrado; }},
        {"AsignarTutorialSeleccionBolasMostrado",
         [](DataManager& s) { s.AsignarTutorialSeleccionBolasMostrado(true); },
         [](const DataManager& s) { return s.tutorialSeleccionBolasMostrado; }},
        {"AsignarTutorialDesafioDiarioMostrado",
         [](DataManager& s) { s.AsignarTutorialDesafioDiarioMostrado(true); },
         [](const DataManager& s) { return s.tutorialDesafioDiarioMostrado; }},
        {"AsignarPrimerNivelCompletado",
         [](DataManager& s) { s.AsignarPrimerNivelCompletado(true); },
         [](const DataManager& s) { return s.primerNivelCompletado; }},
        {"AsignarRateMostrado", [](DataManager& s) { s.AsignarRateMostrado(true); },
         [](const DataManager& s) { return s.rateMostrado; }},
    };
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    for (const AccessorCase& c : cases) {
        // A new snapshot for each row, since the row before has rewritten the file.
        const std::vector<std::uint8_t> before = ReadBytes(SavePath());
        c.call(*s);
        EXPECT_TRUE(c.changed(*s)) << c.name;
        // The changed bytes show that this call wrote the file, with no frame or later save to
        // help. The next check then requires the entire career on disk to equal the one in memory.
        EXPECT_NE(ReadBytes(SavePath()), before) << c.name;
        EXPECT_EQ(OnDisk(), s->ToGameData()) << c.name;
    }
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});
}

// Most resets come right after the call that changes their value, so they have something to undo:
// attempts go from 1 to 2 and back to 1, the score of hole 1 from -1 to -2.
// ReiniciarBolasCompradas works on the starting 1 instead and leaves 0, not 1.
TEST_F(DataManagerTest, OtherAccessorsLeaveTheFileAlone) {
    const AccessorCase cases[] = {
        {"AsignarTiros", [](DataManager& s) { s.AsignarTiros(6); },
         [](const DataManager& s) { return s.tiros == 6; }},
        {"ReiniciarBolasCompradas", [](DataManager& s) { s.ReiniciarBolasCompradas(); },
         [](const DataManager& s) { return s.bolasCompradas == 0; }},
        {"SumarBolasAlquiladas", [](DataManager& s) { s.SumarBolasAlquiladas(2); },
         [](const DataManager& s) { return s.bolasAlquiladas == 2; }},
        {"ReiniciarBolasAlquiladas", [](DataManager& s) { s.ReiniciarBolasAlquiladas(); },
         [](const DataManager& s) { return s.bolasAlquiladas == 0; }},
        {"SumarIntentos", [](DataManager& s) { s.SumarIntentos(1); },
         [](const DataManager& s) { return s.intentos == 2; }},
        {"ReiniciarIntentos", [](DataManager& s) { s.ReiniciarIntentos(); },
         [](const DataManager& s) { return s.intentos == 1; }},
        {"SumarHolesInOne", [](DataManager& s) { s.SumarHolesInOne(1); },
         [](const DataManager& s) { return s.holesInOne == 1; }},
        {"ReiniciarHolesInOne", [](DataManager& s) { s.ReiniciarHolesInOne(); },
         [](const DataManager& s) { return s.holesInOne == 0; }},
        {"AsignarPuntuacion", [](DataManager& s) { s.AsignarPuntuacion(1, -1); },
         [](const DataManager& s) { return s.DevuelvePuntuacion(1) == -1; }},
        {"ReiniciarPuntuaciones", [](DataManager& s) { s.ReiniciarPuntuaciones(); },
         [](const DataManager& s) { return s.DevuelvePuntuacion(1) == -2; }},
        {"AsignarBotonBolaExtra", [](DataManager& s) { s.AsignarBotonBolaExtra(true); },
         [](const DataManager& s) { return s.botonBolaExtraUtilizado; }},
        {"AsignarBotonNuevaOportunidad",
         [](DataManager& s) { s.AsignarBotonNuevaOportunidad(true); },
         [](const DataManager& s) { return s.botonNuevaOportunidadUtilizado; }},
        {"ReiniciarBotonesBolaOportunidad",
         [](DataManager& s) { s.ReiniciarBotonesBolaOportunidad(); },
         [](const DataManager& s) {
             return !s.botonBolaExtraUtilizado && !s.botonNuevaOportunidadUtilizado;
         }},
        {"AsignarDesafioDiarioPractica",
         [](DataManager& s) { s.AsignarDesafioDiarioPractica(true); },
         [](const DataManager& s) { return s.desafioDiarioPractica; }},
        {"AsignarTextoInicioDesafioDiarioMostrado",
         [](DataManager& s) { s.AsignarTextoInicioDesafioDiarioMostrado(true); },
         [](const DataManager& s) { return s.textoInicioDesafioDiarioMostrado; }},
        {"AsignarTextoInicioDesafioDiarioPracticaMostrado",
         [](DataManager& s) { s.AsignarTextoInicioDesafioDiarioPracticaMostrado(true); },
         [](const DataManager& s) { return s.textoInicioDesafioDiarioPracticaMostrado; }},
        {"AsignarPartidaIniciada", [](DataManager& s) { s.AsignarPartidaIniciada(true); },
         [](const DataManager& s) { return s.partidaIniciada; }},
        {"AsignarAnuncioTamrelMostrado",
         [](DataManager& s) { s.AsignarAnuncioTamrelMostrado(true); },
         [](const DataManager& s) { return s.anuncioTamrelMostrado; }},
    };
    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    // One snapshot serves the whole table, because none of these calls may touch the file.
    const std::vector<std::uint8_t> before = ReadBytes(SavePath());
    for (const AccessorCase& c : cases) {
        c.call(*s);
        EXPECT_TRUE(c.changed(*s)) << c.name;
        EXPECT_EQ(ReadBytes(SavePath()), before) << c.name;
    }
    // The saved members changed without saving go out with the next save.
    s->AsignarMonedas(1);
    ASSERT_TRUE(OnDisk());
    // Shots and bought balls belong to the saved career although their calls above do not save.
    // The save made by AsignarMonedas writes the whole career and so includes them.
    EXPECT_EQ(OnDisk()->_tiros, 6);
    EXPECT_EQ(OnDisk()->_bolasCompradas, 0);
}

// A file that exists but cannot be used is renamed, not overwritten, and play starts from a new
// career. An empty file counts as damaged too, unlike a missing one, which is logged as "File not
// found".
TEST_F(DataManagerTest, ADamagedFileIsKeptAsideAndANewCareerWritten) {
    // A valid stream to cut from, so the "cut short" case has a correct beginning and fails only
    // because its end is missing. It has to be at least 60 bytes long for that slice. The "far too
    // large" case is one byte over the limit.
    std::vector<std::uint8_t> valid = game::WriteGameDataStream(kNewCareer);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"foreign text", Bytes("not a save file at all")},
        {"cut short", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 60)},
        {"empty", {}},
        {"far too large", std::vector<std::uint8_t>(game::SaveFile::kMaxStreamBytes + 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder instead of the fixture's, so the file set aside is
        // numbered 1 every time and the list of names stays exact.
        TempFolder folder;
        WriteBytes(folder / "save.dat", c.bytes);
        // Needed for each case, or the "Save file damaged" line of the previous one would satisfy
        // the check below.
        engine::Log::Instance().Clear();

        GameRun run(folder.Path());
        DataManager* s = run.Start();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ToGameData(), kNewCareer);
        ExpectFreshRunState(*s);
        EXPECT_TRUE(engine::Log::Instance().Contains("Save file damaged"));

        EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.dat", "save.dat.damaged-1"}));
        // The file set aside must hold the original bytes unchanged, including the empty and the
        // oversized content.
        EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-1"), c.bytes);
        game::GameDataReadResult fresh = game::ReadGameDataStream(ReadBytes(folder / "save.dat"));
        EXPECT_EQ(fresh.data, kNewCareer);

        // The new career goes on being saved over the fresh file, never over the old one.
        s->SumarMonedas(5);
        EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-1"), c.bytes);
        // The new career starts with 0 coins, so the 5 just added are the whole amount.
        EXPECT_EQ(game::ReadGameDataStream(ReadBytes(folder / "save.dat")).data->_monedas, 5);
    }
}

TEST_F(DataManagerTest, AFailedWriteKeepsTheValuesInMemory) {
    GameData career = kNewCareer;
    career._monedas = 120;
    ASSERT_TRUE(game::SaveFile(folder_.Path()).Save(career));

    GameRun run(folder_.Path());
    DataManager* s = run.Start();
    ASSERT_NE(s, nullptr);
    // Makes sure the career was loaded before the file is taken away, as the sums below start from
    // these 120 coins.
    ASSERT_EQ(s->DevuelveMonedas(), 120);

    // Something now sits where the file goes, so no save can replace it.
    fs::remove(SavePath());
    // A directory with a file inside can neither be replaced by renaming a file onto it nor be
    // deleted by a plain remove, so each save attempt fails until the test clears it.
    fs::create_directory(SavePath());
    WriteBytes(SavePath() / "keep", Bytes("x"));
    s->SumarMonedas(50);
    s->AsignarNivelPlayer(3);
    // The failure is logged, not thrown, and the value is not rolled back: 120 + 50 stays 170 in
    // memory.
    EXPECT_EQ(s->DevuelveMonedas(), 170);
    EXPECT_EQ(s->DevuelveNivelPlayer(), 3);
    EXPECT_TRUE(LogHas("Save file not written"));
    EXPECT_TRUE(fs::is_regular_file(SavePath() / "keep"));
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});  // no temporary left

    // Once the way is clear, the next save carries everything gathered meanwhile.
    fs::remove_all(SavePath());
    // This call changes only the rank, but a save writes the whole career, so the coins and the
    // level from the two failed saves reach the disk with it.
    s->AsignarRango(1);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->_monedas, 170);
    EXPECT_EQ(OnDisk()->_nivelPlayer, 3);
    EXPECT_EQ(OnDisk()->_rango, 1);
}

// Covers the worst first start: nothing to read and nowhere to write. The store must still be
// usable with the values of a new career.
TEST_F(DataManagerTest, AFirstStartThatCannotWriteStillPlaysFromInitialValues) {
    // A store made at run time on a data folder that is not there.
    const fs::path missing = folder_ / "gone";
    GameRun run(missing);
    engine::GameObject& object = run.world.CreateObject("DataManager");
    // No scene is loaded here. Adding the component wakes the store at once, so the instance, the
    // values and both log lines can be checked without running a frame.
    DataManager& s = object.AddComponent<DataManager>();
    EXPECT_EQ(DataManager::_instantiate, &object);
    EXPECT_EQ(s.ToGameData(), kNewCareer);
    ExpectFreshRunState(s);
    EXPECT_TRUE(engine::Log::Instance().Contains("File not found"));
    EXPECT_TRUE(LogHas("Save file not written"));

    s.SumarMonedas(50);
    EXPECT_EQ(s.DevuelveMonedas(), 50);
    // Neither the start nor the later save creates the missing folder. The test makes it below,
    // and the next save then succeeds.
    EXPECT_FALSE(fs::exists(missing));

    fs::create_directory(missing);
    s.AsignarMundo(1);
    game::GameDataReadResult read = game::ReadGameDataStream(ReadBytes(missing / "save.dat"));
    // Stops the test if the stream could not be decoded, because the lines below dereference its
    // data.
    ASSERT_TRUE(read);
    // These coins were added while no file could be written. The save triggered by AsignarMundo
    // carries them along with the new world.
    EXPECT_EQ(read.data->_monedas, 50);
    EXPECT_EQ(read.data->_world, 1);
}

}  // namespace
