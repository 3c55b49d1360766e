/*
 * Shows a character's level and power in an upgrade panel and animates a rise of one level. Start
 * finds the widgets by their place in the hierarchy and fills them from the DataManager;
 * IniciarSubirNivel then runs SubirNivel as a sequence over several frames. The animation works on
 * this object's own copies of level and power and reads nothing again from the store.
 */
#include "game/career/BarraPowerUpgradeCharacter.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"
#include "game/state/DataManager.h"

namespace game {

void BarraPowerUpgradeCharacter::Register() {
    using C = BarraPowerUpgradeCharacter;
    engine::Registry::Instance()
        .Type<C>("BarraPowerUpgradeCharacter")
        .Field("slider", &C::slider)
        .Field("nivel", &C::nivel)
        .Field("nivelMaximo", &C::nivelMaximo)
        .Field("powerPlayer", &C::powerPlayer)
        .Field("powerPlayerMax", &C::powerPlayerMax);
}

void BarraPowerUpgradeCharacter::Start() {
    if (!slider) slider = gameObject().GetComponent<engine::Slider>();
    _sonido = gameObject().GetComponent<engine::AudioSource>();
    engine::GameObject* parent = gameObject().parent();
    // The lookups go by position: the parent holds the level text, its child 1 the power group
    // (number at 0, glow at 1) and its child 2 the maximum sign. Reordering those children breaks
    // them; a missing one leaves a null that later code skips.
    textoNivel_ = parent ? parent->GetComponent<engine::Text>() : nullptr;
    engine::GameObject* power = parent ? parent->child(1) : nullptr;
    engine::GameObject* numero = power ? power->child(0) : nullptr;
    textoPower_ = numero ? numero->GetComponent<engine::Text>() : nullptr;
    brillo_ = power ? power->child(1) : nullptr;
    maximo_ = parent ? parent->child(2) : nullptr;

    DataManager* store = DataManager::Instance();
    // Without a store the values set by content stay, and no text or bar is refreshed.
    if (!store) return;
    nivel = store->DevuelveNivelPlayer();
    EscribirNivel();
    powerPlayer = static_cast<float>(store->DevuelvePowerPlayer());
    SetMaxPowerPlayer(static_cast<float>(store->DevuelvePowerPlayerMax()));
    SetPowerPlayer(powerPlayer);
    nivelMaximo = store->DevuelveNivelPlayerMax();
    EscribirPower();
    if (nivel >= nivelMaximo && maximo_) maximo_->SetActive(true);
}

void BarraPowerUpgradeCharacter::EscribirNivel() {
    if (textoNivel_)
        textoNivel_->Show(engine::TextKey{"level_number"}, {{"level", std::to_string(nivel)}});
}

void BarraPowerUpgradeCharacter::EscribirPower() {
    if (textoPower_) textoPower_->ShowLiteral(std::to_string(static_cast<long long>(powerPlayer)));
}

void BarraPowerUpgradeCharacter::SetMaxPowerPlayer(float valor) {
    powerPlayerMax = valor;
    if (!slider) return;
    slider->minValue = 0.0f;
    slider->maxValue = valor;
    // Writing the limits does not touch the value, so it is passed through SetValue again under
    // the new range.
    slider->SetValue(slider->value());
}

void BarraPowerUpgradeCharacter::SetPowerPlayer(float valor) {
    powerPlayer = valor;
    if (slider) slider->SetValue(valor);
}

void BarraPowerUpgradeCharacter::IniciarSubirNivel() {
    StartSequence(SubirNivel());
}

engine::Sequence BarraPowerUpgradeCharacter::SubirNivel() {
    nivel += 1;
    EscribirNivel();
    co_await engine::WaitRealtime(0.35);
    if (brillo_) brillo_->SetActive(true);
    co_await engine::WaitRealtime(0.5);
    // The target is fixed before counting. With a step of 3, a power of 41.7 aims at 44 and passes
    // 42.7, 43.7 and 44.7, shown as 42, 43 and 44: three steps, and the fraction is kept.
    const float totalPower = std::floor(powerPlayer) + static_cast<float>(career::kPowerPorNivel);
    while (powerPlayer < totalPower) {
        powerPlayer += 1.0f;
        EscribirPower();
        if (_sonido) _sonido->Play();
        co_await engine::WaitRealtime(0.15);
    }
    // The loop changes only the number; the bar moves here, in one go, once the count is done.
    SetMaxPowerPlayer(powerPlayerMax);
    SetPowerPlayer(powerPlayer);
    co_await engine::WaitRealtime(0.5);
    if (brillo_) brillo_->SetActive(false);
    // Nothing to store: the upgrade button stored the level and power when it was paid.
    if (nivel >= nivelMaximo && maximo_) maximo_->SetActive(true);
    co_await engine::NextFrame();
}

}  // namespace game
