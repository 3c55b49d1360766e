/*
 * Plays the star count of a completed challenge and writes the result to the DataManager. Start
 * copies the stored rank and star counts into the fields, and the sequence works from those
 * copies. The outcome is settled by career::SumarEstrella before anything moves; the sequence then
 * lights a star, promotes or raises a total, with waits between the visual steps. The caller's
 * completion is kept in alContar_ until the count ends.
 */
#include "game/level/CompruebaRangoController.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "game/career/CareerRules.h"
#include "game/career/RankDisplay.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

void Sonar(engine::GameObject* o) {
    if (auto* sound = o ? o->GetComponent<engine::AudioSource>() : nullptr) sound->Play();
}

void Activar(engine::GameObject* o) {
    if (o) o->SetActive(true);
}

}  // namespace

void CompruebaRangoController::Register() {
    using C = CompruebaRangoController;
    engine::Registry::Instance()
        .Type<C>("CompruebaRangoController")
        .Field("rango", &C::rango)
        .Field("estrellasRango", &C::estrellasRango)
        .Field("estrellasTotales", &C::estrellasTotales);
}

void CompruebaRangoController::Start() {
    if (DataManager* store = DataManager::Instance()) {
        rango = store->DevuelveRango();
        estrellasRango = store->DevuelveEstrellasRango();
        estrellasTotales = store->DevuelveEstrellasTotales();
    }
}

void CompruebaRangoController::IniciarRangoDesafioCompleto(engine::Completion alContar) {
    alContar_ = std::move(alContar);
    StartSequence(CargarRangoDesafioCompleto());
}

engine::Sequence CompruebaRangoController::CargarRangoDesafioCompleto() {
    // The fields are read only after this wait, so a Start that runs within it still supplies the
    // rank and stars to count from.
    co_await engine::WaitRealtime(0.1);
    engine::GameObject* emblema = Emblema(&gameObject(), rango);
    const career::EstrellaGanada ganada =
        career::SumarEstrella({rango, estrellasRango, estrellasTotales});
    DataManager* store = DataManager::Instance();
    if (rango <= career::kUltimoRangoConEstrellas) {
        Activar(emblema);
        TintarEstrellas(emblema, estrellasRango);
        co_await engine::WaitRealtime(1.0);
        // The count before the award is also the index of the star to light: with one star held,
        // index 1 is asked for.
        engine::GameObject* estrella = Estrella(emblema, estrellasRango);
        engine::GameObject* luz = estrella ? estrella->child(0) : nullptr;
        Activar(luz);
        co_await engine::WaitRealtime(0.15);
        Sonar(luz);
        if (!ganada.ascenso) {
            estrellasRango = ganada.despues.estrellasRango;
            estrellasTotales = ganada.despues.estrellasTotales;
            if (store) {
                store->AsignarEstrellasRango(estrellasRango);
                store->AsignarEstrellasTotales(estrellasTotales);
            }
            co_await engine::WaitRealtime(0.5);
        } else {
            co_await engine::WaitRealtime(1.0);
            if (auto* anim = emblema ? emblema->GetComponent<engine::Animator>() : nullptr)
                anim->SetBool("Quitar", true);
            // Emblema picks by rango, so the old emblem is told to leave before the field changes;
            // the lookup after the next wait then gets the emblem of the new rank.
            rango = ganada.despues.rango;
            estrellasRango = 0;
            estrellasTotales = ganada.despues.estrellasTotales;
            co_await engine::WaitRealtime(1.0);
            engine::GameObject* nuevo = Emblema(&gameObject(), rango);
            Activar(nuevo);
            Activar(nuevo ? nuevo->child(2) : nullptr);
            Activar(nuevo ? nuevo->child(3) : nullptr);
            Sonar(nuevo);
            if (store) {
                store->AsignarRango(rango);
                store->AsignarEstrellasRango(0);
                store->AsignarEstrellasTotales(estrellasTotales);
            }
            co_await engine::WaitRealtime(0.5);
        }
    } else {
        // The old total is written before the emblem shows, so the change a second later can be
        // seen.
        EscribirTotal(emblema, estrellasTotales);
        Activar(emblema);
        co_await engine::WaitRealtime(1.0);
        estrellasTotales = ganada.despues.estrellasTotales;
        EscribirTotal(emblema, estrellasTotales);
        Sonar(TextoTotal(emblema));
        if (store) store->AsignarEstrellasTotales(estrellasTotales);
        co_await engine::WaitRealtime(0.5);
    }
    // All three paths end here: after about 1.75 seconds for a plain star, 3.75 for a promotion
    // and 1.6 for a total.
    alContar_.Complete();
}

}  // namespace game
