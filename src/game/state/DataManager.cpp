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
    _puntuaciones.fill(-2);
}

void DataManager::Register() {
    using D = DataManager;
    engine::Registry::Instance()
        .Type<D>("DataManager")
        .Field("nivelPlayer", &D::nivelPlayer)
        .Field("nivelExperiencia", &D::nivelExperiencia)
        .Field("nivelExperienciaMax", &D::nivelExperienciaMax)
        .Field("nivelPlayerMax", &D::nivelPlayerMax)
        .Field("powerPlayer", &D::powerPlayer)
        .Field("powerPlayerMax", &D::powerPlayerMax)
        .Field("mundo", &D::mundo)
        .Field("tiros", &D::tiros)
        .Field("bolasCompradas", &D::bolasCompradas)
        .Field("bolasAlquiladas", &D::bolasAlquiladas)
        .Field("intentos", &D::intentos)
        .Field("holesInOne", &D::holesInOne)
        .Field("monedas", &D::monedas)
        .Field("botonBolaExtraUtilizado", &D::botonBolaExtraUtilizado)
        .Field("botonNuevaOportunidadUtilizado", &D::botonNuevaOportunidadUtilizado)
        .Field("tutorial1Mostrado", &D::tutorial1Mostrado)
        .Field("tutorialSeleccionBolasMostrado", &D::tutorialSeleccionBolasMostrado)
        .Field("tutorialDesafioDiarioMostrado", &D::tutorialDesafioDiarioMostrado)
        .Field("primerNivelCompletado", &D::primerNivelCompletado)
        .Field("rateMostrado", &D::rateMostrado)
        .Field("desafioDiarioPractica", &D::desafioDiarioPractica)
        .Field("rango", &D::rango)
        .Field("estrellasRango", &D::estrellasRango)
        .Field("estrellasTotales", &D::estrellasTotales)
        .Field("desafioDiarioIniciado", &D::desafioDiarioIniciado)
        .Field("desafioDiarioJugado", &D::desafioDiarioJugado)
        .Field("tiempoDesafioDiario", &D::tiempoDesafioDiario)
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
    if (!SaveFile(data->folder, data->Calls()).Save(ToGameData(), &failure))
        SaveFileNotice::Report(gameObject(), failure);
}

void DataManager::EliminarArchivoGuardado() {
    if (auto* data = world().services().Get<engine::DataFolderService>())
        SaveFile(data->folder).Remove();
}

void DataManager::AsignarPuntuacion(int hoyo, int puntuacion) {
    if (hoyo < 1 || hoyo > kHoles) return;
    _puntuaciones[static_cast<std::size_t>(hoyo - 1)] = puntuacion;
}

int DataManager::DevuelvePuntuacion(int hoyo) const {
    if (hoyo < 1 || hoyo > kHoles) return -2;
    return _puntuaciones[static_cast<std::size_t>(hoyo - 1)];
}

GameData DataManager::ToGameData() const {
    return GameData(nivelPlayer, nivelExperiencia, nivelExperienciaMax, powerPlayer, powerPlayerMax,
                    mundo, tiros, bolasCompradas, rateMostrado, primerNivelCompletado,
                    tutorial1Mostrado, tutorialSeleccionBolasMostrado,
                    tutorialDesafioDiarioMostrado, monedas, rango, estrellasRango, estrellasTotales,
                    desafioDiarioIniciado, desafioDiarioJugado, tiempoDesafioDiario);
}

void DataManager::FromGameData(const GameData& d) {
    nivelPlayer = d._nivelPlayer;
    nivelExperiencia = d._nivelExperiencia;
    nivelExperienciaMax = d._nivelExperienciaMax;
    powerPlayer = d._powerPlayer;
    powerPlayerMax = d._powerPlayerMax;
    mundo = d._world;
    tiros = d._tiros;
    bolasCompradas = d._bolasCompradas;
    rateMostrado = d._rateMostrado;
    primerNivelCompletado = d._primerNivelCompletado;
    tutorial1Mostrado = d._tutorial1Mostrado;
    tutorialSeleccionBolasMostrado = d._tutorialSeleccionBolasMostrado;
    tutorialDesafioDiarioMostrado = d._tutorialDesafioDiarioMostrado;
    monedas = d._monedas;
    rango = d._rango;
    estrellasRango = d._estrellasRango;
    estrellasTotales = d._estrellasTotales;
    desafioDiarioIniciado = d._desafioDiarioIniciado;
    desafioDiarioJugado = d._desafioDiarioJugado;
    tiempoDesafioDiario = d._tiempoDesafioDiario;
}

}  // namespace game
