#pragma once

#include <string_view>

namespace game {

// The game's own identifier in the app stores, whose page the rate prompt opens. The one
// place to change when the studio publishes under its own identifier.
inline constexpr std::string_view kIdAplicacion = "org.example.minigolf";

}  // namespace game
