/*
 * Refreshes a countdown text from the saved end of the challenge cycle. Start finds the text and
 * the clock, and Update then reads the store and the time afresh on each frame, so a cycle renewed
 * elsewhere shows without any signal.
 */
#include "game/challenge/CompruebaTiempoDesafioDiario.h"

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/challenge/CicloDesafio.h"
#include "game/state/DataManager.h"

namespace game {

void CompruebaTiempoDesafioDiario::Register() {
    using C = CompruebaTiempoDesafioDiario;
    engine::Registry::Instance()
        .Type<C>("CompruebaTiempoDesafioDiario")
        .Field("desafioDiarioIniciado", &C::desafioDiarioIniciado);
}

void CompruebaTiempoDesafioDiario::Start() {
    _textoTiempoDesafio = gameObject().GetComponent<engine::Text>();
    reloj_ = RelojDelMundo(world());
}

void CompruebaTiempoDesafioDiario::Update() {
    // The store is looked up until it exists, then kept; the frame that finds it copies the flag
    // and leaves the text for the next one.
    if (!_dm) {
        _dm = DataManager::Instance();
        if (_dm) desafioDiarioIniciado = _dm->DevuelveDesafioDiarioIniciado();
        return;
    }
    desafioDiarioIniciado = _dm->DevuelveDesafioDiarioIniciado();
    if (!desafioDiarioIniciado || !_textoTiempoDesafio) return;
    const RelojDesafio reloj = RelojDe(reloj_);
    const LecturaCiclo fin =
        LeerFinCiclo(_dm->DevuelveTiempoDesafioDiario(), reloj.ahora, reloj.formato);
    // In the other states the text keeps what it last showed.
    if (fin.estado == LecturaCiclo::Estado::Corriendo)
        _textoTiempoDesafio->Show(kTextoTiempoRestante, ValoresTiempoRestante(fin.segundos));
}

}  // namespace game
