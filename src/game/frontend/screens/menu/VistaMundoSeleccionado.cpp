/*
 * Keeps the card's picture and caption matched to the selected world by polling. Start gathers the
 * picture objects in index order; Update compares the selector's index with the last one shown and
 * calls Mostrar only on a change. mostrado_ starts at -1, which is no world's index, so the first
 * Update that finds a valid selection fills the card.
 */
#include "game/frontend/screens/menu/VistaMundoSeleccionado.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/frontend/widgets/Panels.h"
#include "game/state/WorldTable.h"

namespace game {

void VistaMundoSeleccionado::Register() {
    engine::Registry::Instance().Type<VistaMundoSeleccionado>("VistaMundoSeleccionado");
}

void VistaMundoSeleccionado::Start() {
    selector_ = FindObjectOfType<SeleccionMundoController>();
    imagenes_ = gameObject().child(0);
    engine::GameObject* numero = gameObject().child(1);
    texto_ = numero ? numero->GetComponent<engine::Text>() : nullptr;
    const WorldTable& mundos = WorldsOf(world());
    // Runs until the table has no scenery for an index, so the table alone sets the number of
    // cards. Without a picture holder the list stays empty.
    for (int indice = 0; imagenes_ && mundos.Scenery(indice); ++indice) {
        const std::string& nombre = mundos.Scenery(indice)->card;
        engine::GameObject* tarjeta = imagenes_->FindChild(nombre);
        if (!tarjeta)
            engine::DebugLog("No card picture \"" + nombre + "\" for world " +
                             std::to_string(indice + 1));
        // A missing picture is stored as null too; skipping it would move every later world's
        // picture down one index.
        tarjetas_.push_back(tarjeta);
    }
}

void VistaMundoSeleccionado::Update() {
    if (!selector_) return;
    const int indice = selector_->DevuelveMundoSeleccionado();
    if (indice != mostrado_) Mostrar(indice);
}

void VistaMundoSeleccionado::Mostrar(int indice) {
    mostrado_ = indice;
    if (imagenes_) {
        // Everything goes off first, so an index outside the list or a null entry leaves no
        // picture rather than the previous one.
        ActivarHijos(imagenes_, 0, static_cast<int>(imagenes_->childCount()) - 1, false);
        if (indice >= 0 && static_cast<std::size_t>(indice) < tarjetas_.size() &&
            tarjetas_[static_cast<std::size_t>(indice)])
            tarjetas_[static_cast<std::size_t>(indice)]->SetActive(true);
    }
    if (!texto_) return;
    if (indice >= WorldsOf(world()).ComingSoonIndex()) {
        texto_->Show(engine::TextKey{"coming_soon_world"});
    } else {
        // Indices count from 0 and captions from 1: index 0 is shown as world 1.
        texto_->Show(engine::TextKey{"world_number"}, {{"world", std::to_string(indice + 1)}});
    }
}

}  // namespace game
