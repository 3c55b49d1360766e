/*
 * Counts earned experience into a slider step by step, raising level and power on the way, and
 * writes the result to DataManager. Start must run first: it finds the texts and loads the stored
 * state. CompruebaSumarExperiencia then either goes straight to Terminar or starts
 * ContarExperiencia, which awaits SubirNivel for each full bar and SumarExperiencia for the
 * remainder. The outcome is worked out before the first step, so a guard can store it if the count
 * is cut short. Terminar hands over to the subclass's PasoFinal.
 */
#include "game/level/BarraNivel.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/content/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"
#include "game/level/GameControl.h"
#include "game/state/DataManager.h"
#include "game/state/RunReset.h"

namespace game {

namespace {

template <typename T>
void RegisterBar(const std::string& typeName) {
    engine::Registry::Instance()
        .Type<T>(typeName)
        .template Field<engine::Slider*>("slider", &T::slider)
        .template Field<int>("nivel", &T::nivel)
        .template Field<int>("nivelMaximo", &T::nivelMaximo)
        .template Field<int>("powerPlayer", &T::powerPlayer)
        .template Field<float>("experiencia", &T::experiencia)
        .template Field<float>("experienciaMaxima", &T::experienciaMaxima);
}

engine::Text* TextOf(engine::GameObject* o) {
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void BarraNivelLevelComplete::Register() {
    RegisterBar<BarraNivelLevelComplete>("BarraNivelLevelComplete");
}

void BarraNivelGameOver::Register() {
    RegisterBar<BarraNivelGameOver>("BarraNivelGameOver");
}

void BarraNivel::Start() {
    if (!slider) slider = gameObject().GetComponent<engine::Slider>();
    engine::GameObject* linea = gameObject().parent();
    textoNivel_ = TextOf(linea);
    // Any link of this chain may be missing; the power text and its highlight then stay null, and
    // later steps skip them.
    engine::GameObject* power = linea && linea->parent() ? linea->parent()->child(1) : nullptr;
    textoPower_ = TextOf(power);
    brilloPower_ = power ? power->child(0) : nullptr;

    DataManager* store = DataManager::Instance();
    if (!store) return;
    nivel = store->DevuelveNivelPlayer();
    EscribirNivel();
    experiencia = store->DevuelveNivelExperiencia();
    experienciaMaxima = store->DevuelveNivelExperienciaMax();
    // A damaged save may hold no usable maximum: a bar of 0 could never fill nor count.
    if (!(experienciaMaxima > 0.0f) || !std::isfinite(experienciaMaxima))
        experienciaMaxima = career::ExperienciaMaximaDeNivel(nivel);
    if (!std::isfinite(experiencia)) experiencia = 0.0f;
    SetMaxExperiencia(experienciaMaxima);
    if (slider) slider->SetValue(experiencia);
    nivelMaximo = store->DevuelveNivelPlayerMax();
    powerPlayer = store->DevuelvePowerPlayer();
    EscribirPower();
    if (nivel >= nivelMaximo) MostrarMaximo();
}

void BarraNivel::EscribirNivel() {
    if (textoNivel_)
        textoNivel_->Show(engine::TextKey{"level_number"}, {{"level", std::to_string(nivel)}});
}

void BarraNivel::EscribirPower() {
    if (textoPower_)
        textoPower_->Show(engine::TextKey{"power_number"},
                          {{"power", std::to_string(powerPlayer)}});
}

void BarraNivel::MostrarMaximo() {
    if (engine::GameObject* marker = gameObject().child(2)) marker->SetActive(true);
    // The top level has no next bar to count into: it shows full, not empty, beside "MAX".
    if (slider) slider->SetValue(slider->maxValue);
}

void BarraNivel::SetMaxExperiencia(float valor) {
    experienciaMaxima = valor;
    if (!slider) return;
    slider->minValue = 0.0f;
    slider->maxValue = valor;
    slider->SetValue(slider->value());
}

void BarraNivel::SetExperiencia(float valor) {
    experiencia = valor;
    if (slider) slider->SetValue(valor);
}

float BarraNivel::AsignarExperienciaMaxima() {
    // SubirNivel calls this after raising nivel, so the step added is the new level's.
    SetMaxExperiencia(experienciaMaxima + career::PasoExperienciaMaxima(nivel));
    return experienciaMaxima;
}

float BarraNivel::CantidadSuma() const {
    // A maximum of 500 gives steps of 10, so an empty bar takes 50 steps, at least 0.75 s at 0.015
    // s each.
    return experienciaMaxima * 2.0f / 100.0f;
}

void BarraNivel::CompruebaSumarExperiencia(float valor) {
    if (nivel >= nivelMaximo) {
        Terminar();
    } else {
        StartSequence(ContarExperiencia(valor));
    }
}

engine::Sequence BarraNivel::ContarExperiencia(float valor) {
    // The panel's buttons come while the bar still counts: leaving then (or the scene going
    // any other way) must not lose XP, so what the count ends at is stored however it ends.
    const career::EstadoNivel alFinal = career::SumarExperiencia(
        {nivel, experiencia, experienciaMaxima, powerPlayer}, nivelMaximo, valor);
    // alFinal is captured by value because the fields change while the count runs. After Terminar
    // the guard writes nothing: the steps have stored their own results.
    engine::SequenceGuard guardar([this, alFinal] {
        DataManager* store = DataManager::Instance();
        if (terminado_ || !store) return;
        store->AsignarNivelPlayer(alFinal.nivel);
        store->AsignarNivelExperiencia(alFinal.experiencia);
        store->AsignarNivelExperienciaMax(alFinal.maxima);
        store->AsignarPowerPlayer(alFinal.power);
    });
    // An exact fill also raises the level. With 80 of 100 and valor 50, SubirNivel uses 20 and
    // leaves 30; if the next maximum is 150, the loop ends and the 30 go to SumarExperiencia.
    while (nivel < nivelMaximo && experienciaMaxima <= experiencia + valor)
        co_await SubirNivel(valor);
    if (nivel < nivelMaximo) {
        co_await SumarExperiencia(valor);
    } else {
        // Whatever is left of valor at the top level is dropped, and the bar that SubirNivel
        // emptied is shown full.
        MostrarMaximo();
    }
    Terminar();
    co_await engine::NextFrame();
}

engine::Sequence BarraNivel::SumarExperiencia(float valor) {
    experiencia += valor;
    const float paso = CantidadSuma();
    while (slider && paso > 0.0f && slider->value() < experiencia) {
        slider->SetValue(slider->value() + paso);
        co_await engine::WaitRealtime(0.015);
    }
    // The last step can overshoot: with a maximum of 100, 13 steps of 2 take an empty bar to 26
    // for 25 XP, so the exact amount is set here.
    SetExperiencia(experiencia);
    if (DataManager* store = DataManager::Instance()) store->AsignarNivelExperiencia(experiencia);
}

engine::Sequence BarraNivel::SubirNivel(float& valor) {
    const float paso = CantidadSuma();
    while (slider && paso > 0.0f && slider->value() < experienciaMaxima) {
        slider->SetValue(slider->value() + paso);
        co_await engine::WaitRealtime(0.015);
    }
    if (slider) slider->SetValue(0.0f);
    // Only the missing part of the bar is paid from valor, so this must be worked out before
    // experiencia is cleared.
    valor -= experienciaMaxima - experiencia;
    experiencia = 0.0f;
    nivel += 1;
    EscribirNivel();
    co_await engine::WaitRealtime(0.35);

    if (brilloPower_) brilloPower_->SetActive(true);
    co_await engine::WaitRealtime(0.5);
    // Saturating: a damaged save's power near the end of the int range must not wrap.
    const int totalPower = career::PowerDelNivelSiguiente(powerPlayer);
    while (powerPlayer < totalPower) {
        powerPlayer += 1;
        EscribirPower();
        co_await engine::WaitRealtime(0.15);
    }
    co_await engine::WaitRealtime(0.5);
    if (brilloPower_) brilloPower_->SetActive(false);

    if (DataManager* store = DataManager::Instance()) {
        store->AsignarNivelPlayer(nivel);
        store->AsignarNivelExperiencia(experiencia);
        // The inner call also moves the bar's own range on, which is why the branch without a
        // store makes it too.
        store->AsignarNivelExperienciaMax(AsignarExperienciaMaxima());
        store->AsignarPowerPlayer(powerPlayer);
    } else {
        AsignarExperienciaMaxima();
    }
}

void BarraNivel::Terminar() {
    // Set before PasoFinal, so a guard that runs as a result of the final step finds the count
    // already finished.
    terminado_ = true;
    PasoFinal();
}

engine::Sequence BarraNivelGameOver::VolverMenu() {
    co_await engine::WaitRealtime(0.75);
    // The run is reset even when no GameControl is found to open the menu.
    ReinicioPartida(world());
    if (auto* level = FindObjectOfType<GameControl>()) level->VolverMenu();
}

}  // namespace game
