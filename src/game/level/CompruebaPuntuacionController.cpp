/*
 * Marks a score with sound and a blinking label, and fills a list with the stored scores.
 * IniciarAnimacion turns the score into a child index and starts AnimacionTexto, which plays the
 * main clip, starts the applause as a separate sequence and blinks the child. The second
 * controller works on its own: it reads the scores from DataManager, then labels and shows the
 * list's row for each score that has both a name and a row.
 */
#include "game/level/CompruebaPuntuacionController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/ScoreTable.h"

namespace game {

void CompruebaPuntuacionController::Register() {
    using C = CompruebaPuntuacionController;
    engine::Registry::Instance()
        .Type<C>("CompruebaPuntuacionController")
        .Field("_clipOtros", &C::_clipOtros)
        .Field("_clipAplauso1", &C::_clipAplauso1)
        .Field("_clipAplauso2", &C::_clipAplauso2)
        .Field("_clipAplauso3", &C::_clipAplauso3)
        .Method("IniciarSonidoAplausoUpgrade", &C::IniciarSonidoAplausoUpgrade);
}

void CompruebaPuntuacionController::Start() {
    _sonido = gameObject().GetComponent<engine::AudioSource>();
}

void CompruebaPuntuacionController::IniciarAnimacion(int puntuacion) {
    if (puntuacion < 0) return;
    // Scores above 6 share child 6: a 9 is shown as a 6.
    StartSequence(AnimacionTexto(std::min(puntuacion, 6)));
}

engine::Sequence CompruebaPuntuacionController::AnimacionTexto(int indice) {
    if (_sonido) {
        const bool fuerte = indice == 0 || indice >= 4;
        _sonido->SetVolume(fuerte ? 0.5f : 0.2f);
        _sonido->SetClip(_clipOtros);
        _sonido->Play();
    }
    // Started on its own so that its wait overlaps the blinking, and before the lookup so that it
    // sounds even when the child is missing.
    StartSequence(CrearSonidoAplauso(indice == 1 ? 1 : indice == 2 ? 2 : 3));
    engine::GameObject* nombre = gameObject().child(static_cast<std::size_t>(indice));
    if (!nombre) co_return;
    _textoLevel = nombre->GetComponent<engine::Text>();
    // Both counts are odd, so a child that starts hidden ends up shown: 5 switches take about 0.75
    // s, 11 about 1.65 s.
    const int cambios = indice == 1 || indice == 2 ? 5 : 11;
    for (int i = 0; i < cambios; ++i) {
        nombre->SetActive(!nombre->activeSelf());
        co_await engine::WaitRealtime(0.15);
    }
}

engine::Sequence CompruebaPuntuacionController::CrearSonidoAplauso(int tipo) {
    switch (tipo) {
        case 1:
            co_await engine::WaitRealtime(0.3);
            engine::PlayOneShotObject(world(), _clipAplauso1, 0.25f, 1.0f);
            break;
        case 2:
            co_await engine::WaitRealtime(0.3);
            engine::PlayOneShotObject(world(), _clipAplauso2, 0.15f, 1.0f);
            break;
        case 3:
            co_await engine::WaitRealtime(0.85);
            engine::PlayOneShotObject(world(), _clipAplauso2, 0.15f, 1.0f);
            engine::PlayOneShotObject(world(), _clipAplauso3, 0.05f, 1.2f);
            break;
        default:
            break;
    }
}

void CompruebaPuntuacionController::IniciarSonidoAplausoUpgrade() {
    // The source replays the clip and volume it last had, which AnimacionTexto may have set.
    if (_sonido) _sonido->Play();
    engine::PlayOneShotObject(world(), _clipAplauso2, 0.075f, 1.0f);
    engine::PlayOneShotObject(world(), _clipAplauso3, 0.075f, 1.2f);
}

void CompruebaPuntuacionesController::Register() {
    engine::Registry::Instance()
        .Type<CompruebaPuntuacionesController>("CompruebaPuntuacionesController")
        .Method("AsignarPuntuaciones", &CompruebaPuntuacionesController::AsignarPuntuaciones);
}

void CompruebaPuntuacionesController::Start() {
    AsignarPuntuaciones();
}

void CompruebaPuntuacionesController::AsignarPuntuaciones() {
    DataManager* store = FindObjectOfType<DataManager>();
    if (!store) return;
    _puntuaciones = &store->DevuelvePuntuaciones();
    engine::GameObject* lista = gameObject().child(0);
    if (!lista) return;
    for (std::size_t i = 0; i < _puntuaciones->size(); ++i) {
        auto nombre = NombreDePuntuacion((*_puntuaciones)[i]);
        engine::GameObject* fila = lista->child(i);
        // A score without a name or a row is skipped, and an existing row keeps its state.
        if (!nombre || !fila) continue;
        if (engine::GameObject* label = fila->child(0)) {
            if (auto* text = label->GetComponent<engine::Text>()) {
                text->color = nombre->color;
                text->Show(nombre->clave);
            }
        }
        fila->SetActive(true);
    }
    // Runs on each call that finds the list, so refreshing the scores also puts the list back at
    // this height.
    if (auto* rect = lista->GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = -1000.0f;
}

}  // namespace game
