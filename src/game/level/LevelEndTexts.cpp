/*
 * Fills the small texts of the end panels, each from the current level or from the stored
 * progress. Every Escribir looks up its source anew, so a repeated call shows the values of that
 * moment. If the source or the Text component is missing, nothing is written and the text stays as
 * it was.
 */
#include "game/level/LevelEndTexts.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/ui/Text.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

engine::Text* OwnText(engine::Behaviour& b) {
    return b.gameObject().GetComponent<engine::Text>();
}

// The two overloads differ in what they show: this one puts the string up as it is, the other
// passes a text key with its named values.
void Write(engine::Text* text, const std::string& value) {
    if (text) text->ShowLiteral(value);
}

void Write(engine::Text* text, engine::TextKey key, engine::TextArgs values) {
    if (text) text->Show(key, std::move(values));
}

}  // namespace

void TextoLevelLevelComplete::Register() {
    engine::Registry::Instance().Type<TextoLevelLevelComplete>("TextoLevelLevelComplete");
}

void TextoLevelLevelComplete::Escribir() {
    // The component is looked up only while the field is empty, so a text assigned beforehand is
    // kept.
    if (!_textoLevel) _textoLevel = OwnText(*this);
    if (auto* level = FindObjectOfType<GameControl>())
        Write(_textoLevel, engine::TextKey{"world_number"},
              {{"world", std::to_string(level->world)}});
}

void IntentosLevelComplete::Register() {
    engine::Registry::Instance().Type<IntentosLevelComplete>("IntentosLevelComplete");
}

void IntentosLevelComplete::Escribir() {
    if (!_textoIntentos) _textoIntentos = OwnText(*this);
    if (DataManager* store = DataManager::Instance())
        Write(_textoIntentos, "x" + std::to_string(store->DevuelveIntentos()));
}

void TextoHolesInOneController::Register() {
    engine::Registry::Instance().Type<TextoHolesInOneController>("TextoHolesInOneController");
}

void TextoHolesInOneController::Escribir() {
    if (DataManager* store = DataManager::Instance())
        Write(OwnText(*this), engine::TextKey{"holes_in_one"},
              {{"count", std::to_string(store->DevuelveHolesInOne())}});
}

void TextoLevelGameOverController::Register() {
    engine::Registry::Instance().Type<TextoLevelGameOverController>("TextoLevelGameOverController");
}

void TextoLevelGameOverController::Escribir() {
    if (!_text) _text = OwnText(*this);
    // Part 3 of 9 reads "3/9"; it is a literal, so no text key is involved.
    if (auto* level = FindObjectOfType<GameControl>())
        Write(_text, std::to_string(level->parte) + "/" + std::to_string(level->numeroPartes));
}

}  // namespace game
