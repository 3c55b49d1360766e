/*
 * Keeps progress in plain fields of two kinds: those generated from GAME_SAVED_MEMBERS, which
 * travel to the save file, and those declared by hand in DataManager, which live in memory only.
 * Awake claims the single instance and loads the file through FromGameData, so saved values set
 * before it can be overwritten. After that a typical setter changes its field and calls
 * GuardarDatos, which copies the saved members into a GameData for SaveFile. A failed write leaves
 * the values in memory and ends in a notice.
 */
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/platform/StorageFailures.h"
#include "game/state/GameData.h"

namespace game {

// The store's saved members, named as the game names them, with the values of a new career.
struct SavedCareer {
#define GAME_SAVED_MEMBER(file, store, type, initial, range) type store = initial;
    // GameData expands the same list under the file's names, and Register, ToGameData and
    // FromGameData expand it again, so one new entry there adds the field, its file counterpart
    // and both copies.
    GAME_SAVED_MEMBERS(GAME_SAVED_MEMBER)
#undef GAME_SAVED_MEMBER
};

// The game state store: the career and the state of the world being played. One instance
// lives from the first scene until the application closes; later copies remove themselves.
// Accessors that change a saved member write the save file before they return.
class DataManager : public engine::SingleInstance<DataManager>, public SavedCareer {
  public:
    static constexpr int kHoles = 18;
    using Puntuaciones = std::array<int, kHoles>;

    // Saved members are registered from the list, the others by name, so a new memory-only field
    // needs its own line there. _puntuaciones can be read out, but a preset for it is refused.
    static void Register();

    // What is not saved (the saved career is SavedCareer's).
    int nivelPlayerMax = 40;
    int bolasAlquiladas = 0;
    int intentos = 1;
    int holesInOne = 0;
    bool botonBolaExtraUtilizado = false;
    bool botonNuevaOportunidadUtilizado = false;
    bool desafioDiarioPractica = false;
    bool textoInicioDesafioDiarioMostrado = false;
    bool textoInicioDesafioDiarioPracticaMostrado = false;
    bool anuncioTamrelMostrado = false;
    bool partidaIniciada = false;
    // Slot hoyo - 1 holds the score of hole hoyo: hole 1 is in slot 0, hole 18 in slot 17. The
    // constructor fills it with -2, the unplayed mark, since a bare array of int would start with
    // indeterminate values.
    Puntuaciones _puntuaciones;

    DataManager();
    // A copy that cannot claim the instance returns before it reads the file. For the first store,
    // a missing file is written at once with the current values, and a damaged one gives way to a
    // new career.
    void Awake() override;
    void OnDestroy() override;
    // Failures to keep the data folder that surface later (the browser's storage) are told
    // as a failed save is.
    void Update() override;

    // Persistence.
    void CargarDatos();
    // Writes the whole career each time, so a row of setters writes the file once per setter.
    // Without a data folder it returns and the values stay in memory.
    void GuardarDatos();
    // Removes only the file; the fields keep their values, and the next GuardarDatos writes them
    // out again.
    void EliminarArchivoGuardado();

    void AsignarNivelPlayer(int valor) {
        nivelPlayer = valor;
        GuardarDatos();
    }
    int DevuelveNivelPlayer() const { return nivelPlayer; }
    int DevuelveNivelPlayerMax() const { return nivelPlayerMax; }
    void AsignarNivelExperiencia(float valor) {
        nivelExperiencia = valor;
        GuardarDatos();
    }
    void AsignarNivelExperienciaMax(float valor) {
        nivelExperienciaMax = valor;
        GuardarDatos();
    }
    float DevuelveNivelExperiencia() const { return nivelExperiencia; }
    float DevuelveNivelExperienciaMax() const { return nivelExperienciaMax; }
    void AsignarPowerPlayer(int valor) {
        powerPlayer = valor;
        GuardarDatos();
    }
    void AsignarPowerPlayerMax(int valor) {
        powerPlayerMax = valor;
        GuardarDatos();
    }
    int DevuelvePowerPlayer() const { return powerPlayer; }
    int DevuelvePowerPlayerMax() const { return powerPlayerMax; }
    void AsignarMundo(int valor) {
        mundo = valor;
        GuardarDatos();
    }
    int DevuelveMundo() const { return mundo; }
    // Changes memory only: the number reaches the file when a later call runs GuardarDatos.
    void AsignarTiros(int valor) { tiros = valor; }
    int DevuelveTiros() const { return tiros; }
    void SumarBolasCompradas(int valor) {
        bolasCompradas += valor;
        GuardarDatos();
    }
    int DevuelveBolasCompradas() const { return bolasCompradas; }
    void ReiniciarBolasCompradas() { bolasCompradas = 0; }
    void SumarBolasAlquiladas(int valor) { bolasAlquiladas += valor; }
    int DevuelveBolasAlquiladas() const { return bolasAlquiladas; }
    void ReiniciarBolasAlquiladas() { bolasAlquiladas = 0; }
    void AsignarMonedas(int valor) {
        monedas = valor;
        GuardarDatos();
    }
    void SumarMonedas(int valor) {
        // A purse near the top of the range stays full instead of wrapping to a debt.
        const long long suma = static_cast<long long>(monedas) + valor;
        // The sum is made in long long because adding in int would overflow before the clamp could
        // act: 2147483600 plus 100 gives 2147483700 and is stored as 2147483647. A negative valor
        // subtracts, with no floor at zero: 30 plus -50 stores -20.
        monedas = static_cast<int>(std::clamp<long long>(suma, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
        GuardarDatos();
    }
    int DevuelveMonedas() const { return monedas; }
    void AsignarRango(int valor) {
        rango = valor;
        GuardarDatos();
    }
    void AsignarEstrellasRango(int valor) {
        estrellasRango = valor;
        GuardarDatos();
    }
    void AsignarEstrellasTotales(int valor) {
        estrellasTotales = valor;
        GuardarDatos();
    }
    int DevuelveRango() const { return rango; }
    int DevuelveEstrellasRango() const { return estrellasRango; }
    int DevuelveEstrellasTotales() const { return estrellasTotales; }
    void AsignarDesafioDiarioIniciado(bool valor) {
        desafioDiarioIniciado = valor;
        GuardarDatos();
    }
    void AsignarDesafioDiarioJugado(bool valor) {
        desafioDiarioJugado = valor;
        GuardarDatos();
    }
    bool DevuelveDesafioDiarioIniciado() const { return desafioDiarioIniciado; }
    bool DevuelveDesafioDiarioJugado() const { return desafioDiarioJugado; }
    void AsignarTiempoDesafioDiario(const std::string& tiempo) {
        tiempoDesafioDiario = tiempo;
        GuardarDatos();
    }
    const std::string& DevuelveTiempoDesafioDiario() const { return tiempoDesafioDiario; }
    void AsignarDesafioDiarioPractica(bool valor) { desafioDiarioPractica = valor; }
    bool DevuelveDesafioDiarioPractica() const { return desafioDiarioPractica; }
    // Not a saved flag: it holds across scenes as the store does, and is false again the next time
    // the application starts.
    void AsignarTextoInicioDesafioDiarioMostrado(bool valor) {
        textoInicioDesafioDiarioMostrado = valor;
    }
    void AsignarTextoInicioDesafioDiarioPracticaMostrado(bool valor) {
        textoInicioDesafioDiarioPracticaMostrado = valor;
    }
    bool DevuelveTextoInicioDesafioDiarioMostrado() const {
        return textoInicioDesafioDiarioMostrado;
    }
    bool DevuelveTextoInicioDesafioDiarioPracticaMostrado() const {
        return textoInicioDesafioDiarioPracticaMostrado;
    }
    void AsignarTutorial1Mostrado(bool valor) {
        tutorial1Mostrado = valor;
        GuardarDatos();
    }
    void AsignarTutorialSeleccionBolasMostrado(bool valor) {
        tutorialSeleccionBolasMostrado = valor;
        GuardarDatos();
    }
    void AsignarTutorialDesafioDiarioMostrado(bool valor) {
        tutorialDesafioDiarioMostrado = valor;
        GuardarDatos();
    }
    void AsignarPrimerNivelCompletado(bool valor) {
        primerNivelCompletado = valor;
        GuardarDatos();
    }
    bool DevuelveTutorial1Mostrado() const { return tutorial1Mostrado; }
    bool DevuelveTutorialSeleccionBolasMostrado() const { return tutorialSeleccionBolasMostrado; }
    bool DevuelveTutorialDesafioDiarioMostrado() const { return tutorialDesafioDiarioMostrado; }
    bool DevuelvePrimerNivelCompletado() const { return primerNivelCompletado; }
    void SumarIntentos(int valor) { intentos += valor; }
    int DevuelveIntentos() const { return intentos; }
    void ReiniciarIntentos() { intentos = 1; }
    void SumarHolesInOne(int valor) { holesInOne += valor; }
    int DevuelveHolesInOne() const { return holesInOne; }
    void ReiniciarHolesInOne() { holesInOne = 0; }
    // Hole numbers outside 1 to 18 change nothing.
    void AsignarPuntuacion(int hoyo, int puntuacion);
    // The score of hole 1 to 18; any other hole number reads as unplayed (-2).
    int DevuelvePuntuacion(int hoyo) const;
    // The array itself, shared: later changes show through it.
    Puntuaciones& DevuelvePuntuaciones() { return _puntuaciones; }
    // Fills the array in place, so a reference taken earlier from DevuelvePuntuaciones sees every
    // hole turn to -2.
    void ReiniciarPuntuaciones() { _puntuaciones.fill(-2); }
    void AsignarBotonBolaExtra(bool valor) { botonBolaExtraUtilizado = valor; }
    void AsignarBotonNuevaOportunidad(bool valor) { botonNuevaOportunidadUtilizado = valor; }
    bool DevuelveBotonBolaExtraUtilizado() const { return botonBolaExtraUtilizado; }
    bool DevuelveBotonNuevaOportunidadUtilizado() const { return botonNuevaOportunidadUtilizado; }
    void ReiniciarBotonesBolaOportunidad() {
        botonBolaExtraUtilizado = false;
        botonNuevaOportunidadUtilizado = false;
    }
    void AsignarRateMostrado(bool valor) {
        rateMostrado = valor;
        GuardarDatos();
    }
    bool DevuelveRateMostrado() const { return rateMostrado; }
    void AsignarPartidaIniciada(bool valor) { partidaIniciada = valor; }
    // Sets this run's flag only; the device preference of the same name is a separate value and
    // stays as it was.
    void AsignarAnuncioTamrelMostrado(bool valor) { anuncioTamrelMostrado = valor; }
    bool DevuelvePartidaIniciada() const { return partidaIniciada; }
    bool DevuelveAnuncioTamrelMostrado() const { return anuncioTamrelMostrado; }

    // The saved members as the file carries them, and back.
    GameData ToGameData() const;
    // Leaves the memory-only fields alone and does not write the file, so CargarDatos calls
    // GuardarDatos itself after starting a new career.
    void FromGameData(const GameData& data);

  private:
    // Null when the world offers no such service or this copy did not claim the instance; Update
    // then does nothing.
    engine::StorageFailures* storageFailures_ = nullptr;
};

}  // namespace game
