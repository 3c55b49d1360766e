#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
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
};

// Only plain https pages and store pages pass. The host is dot-separated labels of letters,
// digits and hyphens; the rest is letters, digits, "-._~/?#=+,:@" and %XX escapes, at most
// kMaxUrlLength bytes. Quotes, spaces, control bytes, backslashes and the characters a shell
// or the desktop's launcher scripts act on (; & | $ ` ( ) < > * !) are refused even though no
// shell is involved: a link that needs them can be written with %XX.
UrlKind ClassifyUrl(std::string_view url);
inline constexpr std::size_t kMaxUrlLength = 2048;

// An application identifier as the stores take it: two or more dot-separated segments, each
// a letter followed by letters, digits and underscores.
bool IsApplicationId(std::string_view id);
inline constexpr std::string_view kStoreLinkPrefix = "market://details?id=";
// The store page of an application; nullopt for an identifier that is not one.
std::optional<std::string> StoreLink(std::string_view applicationId);

// The argument vector that opens `url` on the desktop: the opener program and the link as one
// argument, no shell in between. Empty for a refused link.
std::vector<std::string> OpenerArguments(std::string_view url,
                                         std::string_view program = "xdg-open");

// Opening a link in the device's browser or store. Never waits on the page: the call hands
// the link on and returns.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the link was refused or could not be handed on (both logged).
    virtual bool OpenURL(std::string_view url) = 0;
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
    // Collects the openers that have ended, without waiting; once a frame.
    void Poll();
    // Waits until every opener started has ended (tests and tools; the game never does).
    void WaitAll();
    std::size_t running() const { return children_.size(); }

  private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    void Collected(const Child& child, int status);

    std::string program_;
    std::vector<Child> children_;
};

// A run without a desktop (headless): the link is only logged.
class LoggingUrlOpener : public UrlOpener {
  public:
    bool OpenURL(std::string_view url) override;
};

// Keeps what was asked, for tests; refuses what the others refuse.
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
