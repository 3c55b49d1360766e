#pragma once

#include <string_view>

namespace game {

// The studio's profile on its social network: in the network's app (an app-scheme link that
// ends in the account name) and on the web. A desktop has no such app; its opener refuses
// the app link and the web page follows.
inline constexpr std::string_view kPerfilApp = "socialapp://user?screen_name=LittleHillGames";
inline constexpr std::string_view kPerfilWeb = "https://social.example.org/LittleHillGames";

}  // namespace game
