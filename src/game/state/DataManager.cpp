#include "game/state/DataManager.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderService.h"
#include "game/state/DamagedSaveNotice.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileNotice.h"

namespace game {

using engine::Json;

DataManager::DataManager() {
    // Gives reads made before Awake the same value as a hole without a score.
    _puntuaciones.fill(-2);
}

void DataManager::Register() {
    using D = DataManager;
    auto type = engine::Registry::Instance().Type<D>("DataManager");
#define GAME_SAVED_MEMBER(file, store, type_, initial, range) \
    type.Field(#store, static_cast<type_ D::*>(&D::store));
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
    // Then what is not saved.
    type.Field("nivelPlayerMax", &D::nivelPlayerMax)
        .Field("bolasAlquiladas", &D::bolasAlquiladas)
        .Field("intentos", &D::intentos)
        .Field("holesInOne", &D::holesInOne)
        .Field("botonBolaExtraUtilizado", &D::botonBolaExtraUtilizado)
        .Field("botonNuevaOportunidadUtilizado", &D::botonNuevaOportunidadUtilizado)
        .Field("desafioDiarioPractica", &D::desafioDiarioPractica)
        .Field("textoInicioDesafioDiarioMostrado", &D::textoInicioDesafioDiarioMostrado)
        .Field("textoInicioDesafioDiarioPracticaMostrado",
               &D::textoInicioDesafioDiarioPracticaMostrado)
        .Field("anuncioTamrelMostrado", &D::anuncioTamrelMostrado)
        .Field("partidaIniciada", &D::partidaIniciada)
        .Custom(
            "_puntuaciones",
            [](D&, const Json&, engine::LoadContext& ctx) {
                ctx.Fail("the per-hole scores are made by the store, not preset");
            },
            [](const D& d) { return Json(d._puntuaciones); });
}

void DataManager::Awake() {
    // A later copy brought by a scene goes: the first store and its values stay.
    if (!ClaimInstance()) return;
    storageFailures_ = world().services().Get<engine::StorageFailures>();
    CargarDatos();
    // Made after the file is read and never taken from it.
    _puntuaciones.fill(-2);
}

void DataManager::OnDestroy() {
    ReleaseInstance();
}

void DataManager::Update() {
    if (!storageFailures_ || !storageFailures_->HasPending()) return;
    for (const engine::StorageFailures::Failure& f : storageFailures_->Take())
        SaveFileNotice::Report(gameObject(), {f.cause, f.message});
}

void DataManager::CargarDatos() {
    auto* data = world().services().Get<engine::DataFolderService>();
    if (!data) return;  // a world without a data folder keeps its values in memory
    SaveFile file(data->folder);
    SaveFile::LoadResult result = file.Load();
    switch (result.status) {
        case SaveFile::Status::Loaded:
            FromGameData(result.data);
            break;
        case SaveFile::Status::Missing:
            GuardarDatos();
            break;
        case SaveFile::Status::Damaged:
            // The damaged file is kept aside; a new career starts and is written at once, and
            // the player is told why.
            FromGameData(GameData{});
            DamagedSaveNotice::Report(gameObject(), result.keptAsideAs);
            GuardarDatos();
            break;
    }
}

void DataManager::GuardarDatos() {
    auto* data = world().services().Get<engine::DataFolderService>();
    if (!data) return;
    // The game goes on with the values in memory; the player is told once per cause.
    SaveFile::SaveFailure failure;
    // The whole set of values is written each time; a failed save leaves the members as they are.
    if (!SaveFile(data->folder, data->Calls()).Save(ToGameData(), &failure))
        SaveFileNotice::Report(gameObject(), failure);
}

void DataManager::EliminarArchivoGuardado() {
    // Only the file goes: the members keep their values, and the next GuardarDatos writes them out
    // again.
    if (auto* data = world().services().Get<engine::DataFolderService>())
        SaveFile(data->folder).Remove();
}

void DataManager::AsignarPuntuacion(int hoyo, int puntuacion) {
    // Holes count from 1 and slots from 0, so hole 1 is slot 0. Without this test a hole of 0
    // would give -1, which the cast turns into a huge index.
    if (hoyo < 1 || hoyo > kHoles) return;
    _puntuaciones[static_cast<std::size_t>(hoyo - 1)] = puntuacion;
}

int DataManager::DevuelvePuntuacion(int hoyo) const {
    // The same value that fills holes without a score, so a caller cannot tell the two cases
    // apart.
    if (hoyo < 1 || hoyo > kHoles) return -2;
    return _puntuaciones[static_cast<std::size_t>(hoyo - 1)];
}

GameData DataManager::ToGameData() const {
    GameData d;
#define GAME_SAVED_MEMBER(file, store, type, initial, range) d.file = store;
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
    return d;
}

void DataManager::FromGameData(const GameData& d) {
#define GAME_SAVED_MEMBER(file, store, type, initial, range) store = d.file;
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
}

}  // namespace game
