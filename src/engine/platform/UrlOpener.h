#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// What a link is, as far as the game lets it out of the program.
enum class UrlKind {
    Refused,
    Web,    // https://host[:port][/path][?query][#fragment]
    Store,  // market://details?id= and an application identifier
    Local,  // file:///path of a page the game ships, one its opener was given by name
};

// Only plain https pages and store pages pass. The host is dot-separated labels of letters,
// digits and hyphens; the rest is letters, digits, "-._~/?#=+,:@" and %XX escapes, at most
// kMaxUrlLength bytes. Quotes, spaces, control bytes, backslashes and the characters a shell
// or the desktop's launcher scripts act on (; & | $ ` ( ) < > * !) are refused even though no
// shell is involved: a link that needs them can be written with %XX.
// A file link passes only when it is, byte for byte, one of `localPages` (the file links of
// pages the game ships) and keeps to the same closed set of characters: no other file of the
// machine can be opened through the game.
UrlKind ClassifyUrl(std::string_view url, std::span<const std::string> localPages = {});
inline constexpr std::size_t kMaxUrlLength = 2048;

// The file link of an absolute path: "file://" and the path with every byte but letters,
// digits and "-._~/" written as %XX. Nullopt for a relative path.
std::optional<std::string> FileUrl(const std::filesystem::path& file);

// An application identifier as the stores take it: two or more dot-separated segments, each
// a letter followed by letters, digits and underscores.
bool IsApplicationId(std::string_view id);
inline constexpr std::string_view kStoreLinkPrefix = "market://details?id=";
// The store page of an application; nullopt for an identifier that is not one.
std::optional<std::string> StoreLink(std::string_view applicationId);

// The argument vector that opens `url` on the desktop: the opener program and the link as one
// argument, no shell in between. Empty for a refused link.
std::vector<std::string> OpenerArguments(std::string_view url,
                                         std::string_view program = "xdg-open",
                                         std::span<const std::string> localPages = {});

// What became of a link handed on. The desktop's opener program tells only when it ends, so
// until then it is Pending.
enum class UrlOutcome { Pending, Opened, NotOpened };

// Opening a link in the device's browser or store. Never waits on the page: the call hands
// the link on and returns.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the link was refused or could not be handed on (both logged).
    virtual bool OpenURL(std::string_view url) = 0;
    // The same, for a caller that acts on whether the link opened: the outcome is settled on
    // the main thread, once, and stays readable after the caller is gone. Unless an opener
    // says otherwise, a link handed on counts as opened.
    virtual std::shared_ptr<const UrlOutcome> OpenURLFollowed(std::string_view url);

    // A page shipped with the game, by name: its file link is let through from now on. A
    // missing file or a relative path is logged and not added.
    void AddLocalPage(const std::string& name, const std::filesystem::path& file);
    // The file link of a page added by that name; nullopt when there is none.
    std::optional<std::string> LocalPage(std::string_view name) const;
    // The pages another opener was given, for one that takes its place.
    void CopyLocalPages(const UrlOpener& from) {
        localPages_ = from.localPages_;
        localUrls_ = from.localUrls_;
    }

  protected:
    UrlKind Classify(std::string_view url) const { return ClassifyUrl(url, localUrls_); }
    std::span<const std::string> localUrls() const { return localUrls_; }

  private:
    std::map<std::string, std::string, std::less<>> localPages_;
    std::vector<std::string> localUrls_;
};

// The desktop: runs the opener program (xdg-open) with the link as its one argument, by
// posix_spawnp. Its exit is collected by Poll without waiting; a link the desktop could not
// open (program missing, or it failed) is logged and the game goes on.
class DesktopUrlOpener : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    // Children still running are left to finish on their own.
    ~DesktopUrlOpener() override;
    bool OpenURL(std::string_view url) override;
    // Opened once the program exits with 0; NotOpened when it could not start or failed.
    std::shared_ptr<const UrlOutcome> OpenURLFollowed(std::string_view url) override;
    // Collects the openers that have ended, without waiting; once a frame.
    void Poll();
    // Waits until every opener started has ended (tests and tools; the game never does).
    void WaitAll();
    std::size_t running() const { return children_.size(); }

  private:
    struct Child {
        pid_t pid;
        std::string url;
        std::shared_ptr<UrlOutcome> outcome;
    };
    // Null when the link was refused or the program could not start (logged).
    std::shared_ptr<UrlOutcome> Start(std::string_view url);
    void Collected(const Child& child, int status);
    void Lost(const Child& child);

    std::string program_;
    std::vector<Child> children_;
};

// A run without a desktop (headless): the link is only logged, and so never opened.
class LoggingUrlOpener : public UrlOpener {
  public:
    bool OpenURL(std::string_view url) override;
    std::shared_ptr<const UrlOutcome> OpenURLFollowed(std::string_view url) override;
};

// Keeps what was asked, for tests; refuses what the others refuse. What it keeps counts as
// opened at once.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool OpenURL(std::string_view url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

// Gives the world its opener: the logging one when headless, else the desktop one, collected
// once a frame.
void InstallUrlOpener(World& world, bool headless);

}  // namespace engine
