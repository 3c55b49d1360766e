#pragma once

#include <string_view>

namespace game {

// The privacy page the consent screen's four links open: the game's own, shipped with its
// content (content/pages/privacy.html) and opened from that file. The desktop build talks to
// no ad partner (its videos are simulated on this machine), so the page says what the game
// keeps and about the partners too; no link leaves for a page of someone else's.
inline constexpr std::string_view kPaginaPrivacidad = "privacy";

}  // namespace game
