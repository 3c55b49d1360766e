/*
 * Maps a menu world index to its first scene and its backdrop zoom. The ranges differ: the
 * coming-soon slot has a zoom but no scene.
 */
#include "game/frontend/screens/menu/MundosMenu.h"

#include <array>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, kMundoComingSoon> kPrimerosHoyos = {
    "Nivel1.1", "Nivel2.1", "Nivel3.1", "Nivel4.1", "Nivel5.1",
    "Nivel6.1", "Nivel7.1", "Nivel8.1", "Nivel9.1", "Nivel10.1",
};

}  // namespace

std::optional<std::string> EscenaPrimerHoyo(int indice) {
    if (indice < kPrimerMundo || indice >= kMundoComingSoon) return std::nullopt;
    // Index 3 gives "Nivel4.1". The range check above keeps this unchecked array access within
    // bounds.
    return std::string(kPrimerosHoyos[static_cast<std::size_t>(indice)]);
}

std::optional<float> ZoomFondoMenu(int mundo) {
    // The later worlds are wider and need more of them in view.
    if (mundo >= 0 && mundo <= 5) return 15.0f;
    if (mundo == 6) return 20.0f;
    if (mundo >= 7 && mundo <= kMundoComingSoon) return 25.0f;
    return std::nullopt;
}

}  // namespace game
