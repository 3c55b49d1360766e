#pragma once

#include <optional>
#include <string>

namespace game {

// The worlds as the main menu counts them: index 0 is world 1 ("Nivel1.1"), index 9 world 10,
// and index 10 the coming-soon slot that has no scenes.
inline constexpr int kPrimerMundo = 0;
inline constexpr int kMundoComingSoon = 10;

// The first hole of the world at `indice`; nullopt for the coming-soon slot and anything that
// is not a world.
std::optional<std::string> EscenaPrimerHoyo(int indice);

// The main camera's half-height that fits the menu backdrop of `mundo`; nullopt where the
// camera is left as it is.
std::optional<float> ZoomFondoMenu(int mundo);

}  // namespace game
