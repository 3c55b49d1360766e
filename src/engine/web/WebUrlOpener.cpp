#include "engine/web/WebUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, minigolf_open_tab, (const char* url), {
    // A relative link is a page served beside the game's. "noopener" would make every
    // open look blocked (it returns null), so the new page's handle back is cut by hand.
    var link = new URL(UTF8ToString(url), document.baseURI).href;
    var opened = window.open(link, "_blank");
    if (!opened) return 0;
    opened.opener = null;
    return 1;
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

WebUrlOpener::WebUrlOpener(std::filesystem::path contentRoot)
    : contentPrefix_(FileUrl(contentRoot / "content").value_or("") + "/") {}

bool WebUrlOpener::OpenURL(std::string_view url) {
    const UrlKind kind = Classify(url);
    // The logging opener says why in the words (and escapes) of the desktop's.
    if (kind == UrlKind::Refused) return LoggingUrlOpener().OpenURL(url);
    std::string page(url);
    if (kind == UrlKind::Store) page = *StoreWebPage(url);
    if (kind == UrlKind::Local) {
        // The page's folder holds the shipped pages under the same names (pages/...).
        if (!url.starts_with(contentPrefix_)) return LoggingUrlOpener().OpenURL(url);
        page = std::string(url.substr(contentPrefix_.size()));
    }
    // The page is a plain https link by now: the classifier let no quote or space through.
    if (!minigolf_open_tab(page.c_str())) {
        DebugLog("Link not opened (the browser blocked the new tab): " + page);
        return false;
    }
    DebugLog("Opening link: " + page);
    return true;
}

}  // namespace engine::web
