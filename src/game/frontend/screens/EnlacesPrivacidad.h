#pragma once

#include <string_view>

namespace game {

// The privacy pages the consent screen links to: the three ad partners' and the studio's own.
// The desktop build talks to no ad partner, so these are the studio's pages about them.
inline constexpr std::string_view kPrivacidadRedAnuncios = "https://example.org/privacy/ads";
inline constexpr std::string_view kPrivacidadSocio2 = "https://example.org/privacy/partner-2";
inline constexpr std::string_view kPrivacidadMediacion = "https://example.org/privacy/mediation";
inline constexpr std::string_view kPrivacidadPropia = "https://example.org/privacy";

}  // namespace game
