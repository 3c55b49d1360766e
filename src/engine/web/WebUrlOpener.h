#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"

namespace engine::web {

// The https page of a store link ("market://details?id=ID"), which any browser can open;
// nullopt for anything else.
std::optional<std::string> StoreWebPage(std::string_view url);

// Links in the browser: a new tab, without access back to the game's page. Only what the
// desktop opener lets out passes; store links open as their https page, and a page the game
// ships (a file under `contentRoot`) as the same page served beside the game's.
class WebUrlOpener : public UrlOpener {
  public:
    explicit WebUrlOpener(std::filesystem::path contentRoot);
    bool OpenURL(std::string_view url) override;

  private:
    std::string contentPrefix_;  // the file link of the content folder, with its last '/'
};

}  // namespace engine::web
