#include "engine/web/WebUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, minigolf_open_tab, (const char* url), {
    // noopener: the new page gets no handle on this one. A blocked pop-up gives null.
    return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") === null ? 0 : 1;
});
// clang-format on

namespace engine::web {

namespace {
constexpr std::string_view kStoreWebPrefix = "https://play.google.com/store/apps/details?id=";
}

std::optional<std::string> StoreWebPage(std::string_view url) {
    if (ClassifyUrl(url) != UrlKind::Store) return std::nullopt;
    return std::string(kStoreWebPrefix) + std::string(url.substr(kStoreLinkPrefix.size()));
}

bool WebUrlOpener::OpenURL(std::string_view url) {
    const UrlKind kind = ClassifyUrl(url);
    // The logging opener says why in the words (and escapes) of the desktop's.
    if (kind == UrlKind::Refused) return LoggingUrlOpener().OpenURL(url);
    const std::string page = kind == UrlKind::Store ? *StoreWebPage(url) : std::string(url);
    // The page is a plain https link by now: the classifier let no quote or space through.
    if (!minigolf_open_tab(page.c_str())) {
        DebugLog("Link not opened (the browser blocked the new tab): " + page);
        return false;
    }
    DebugLog("Opening link: " + page);
    return true;
}

}  // namespace engine::web
