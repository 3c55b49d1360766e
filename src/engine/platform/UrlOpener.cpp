/*
 * Decides which links may leave the program and hands the accepted ones to the desktop's opener
 * program, a log or a test record. A link is sorted by its prefix and then checked character by
 * character; a file link must also match a page added earlier. The desktop opener starts one child
 * process per accepted link and shares an outcome with the caller, which stays Pending until Poll
 * or WaitAll collects the exit. Poll therefore has to run regularly, and installing the desktop
 * opener adds a system that calls it as each frame ends.
 */
#include "engine/platform/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/ChildProcess.h"

namespace engine {

namespace {

// Compares ASCII ranges directly, so the answer does not depend on the locale and bytes above 0x7f
// are never letters.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Letters, digits and hyphens, not starting or ending with a hyphen.
bool IsHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    for (char c : label) {
        if (!IsLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    return true;
}

bool IsHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        // For the last label dot is npos, and the huge count is cut at the end of the host. In
        // "a..b" or "a.b." one label comes out empty, which IsHostLabel rejects.
        if (!IsHostLabel(host.substr(start, dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// Path, query and fragment: a closed set of characters, and % only as an escape.
bool IsTail(std::string_view tail) {
    constexpr std::string_view kMarks = "-._~/?#=+,:@";
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (IsLetter(c) || IsDigit(c) || kMarks.find(c) != std::string_view::npos) continue;
        // Both hex digits must lie inside the tail: "%41" passes with i = 0 and size 3, while "%4"
        // fails. The loop's own increment steps past the third character.
        if (c == '%' && i + 2 < tail.size() && IsHex(tail[i + 1]) && IsHex(tail[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

bool IsWebUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme)) return false;
    std::string_view rest = url.substr(kScheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    const std::string_view tail = end == std::string_view::npos ? "" : rest.substr(end);
    const std::size_t colon = authority.find(':');
    // Only the first colon splits, so a second one lands in the port and is refused there. User
    // names are refused too, since '@' fits neither a host label nor a port.
    if (colon != std::string_view::npos) {
        if (!IsPort(authority.substr(colon + 1))) return false;
        authority = authority.substr(0, colon);
    }
    return IsHost(authority) && IsTail(tail);
}

// A link as the log shows it: bytes outside printable ASCII as \xNN, so a refused link can
// neither break the line nor hide what it was.
std::string Shown(std::string_view url) {
    std::string out;
    // Unsigned, so that a byte such as 0xe9 prints as \xe9 instead of being sign-extended to a
    // longer number.
    for (unsigned char c : url) {
        // The backslash is escaped as well (\x5c), so an escape in the log cannot be confused with
        // the same characters typed in the link.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

bool IsLocalUrl(std::string_view url, std::span<const std::string> localPages) {
    constexpr std::string_view kScheme = "file:///";
    // One less than the prefix length keeps the path's leading slash in the part that is checked.
    if (!url.starts_with(kScheme) || !IsTail(url.substr(kScheme.size() - 1))) return false;
    for (const std::string& page : localPages) {
        if (page == url) return true;
    }
    return false;
}

bool Refused(std::string_view url, std::span<const std::string> localPages) {
    if (ClassifyUrl(url, localPages) != UrlKind::Refused) return false;
    DebugLog("Link refused: " + Shown(url));
    return true;
}

// The words a link is logged under when it did not open.
std::string NotOpened(std::string_view url) {
    return url.starts_with(kStoreLinkPrefix) ? "Store link not opened on this desktop: "
                                             : "Link not opened on this desktop: ";
}

// Shares ownership of the opener, so its children are still collected if another opener takes over
// the service.
class OpenerPoll : public WorldSystem {
  public:
    explicit OpenerPoll(std::shared_ptr<DesktopUrlOpener> opener) : opener_(std::move(opener)) {}
    void EndFrame() override { opener_->Poll(); }

  private:
    std::shared_ptr<DesktopUrlOpener> opener_;
};

}  // namespace

UrlKind ClassifyUrl(std::string_view url, std::span<const std::string> localPages) {
    // Checked first, so that an overlong link is turned away before any scan of its characters.
    if (url.size() > kMaxUrlLength) return UrlKind::Refused;
    // The store prefix settles the matter: a bad identifier is refused here and not tried as
    // another kind.
    if (url.starts_with(kStoreLinkPrefix))
        return IsApplicationId(url.substr(kStoreLinkPrefix.size())) ? UrlKind::Store
                                                                    : UrlKind::Refused;
    if (IsLocalUrl(url, localPages)) return UrlKind::Local;
    return IsWebUrl(url) ? UrlKind::Web : UrlKind::Refused;
}

std::optional<std::string> FileUrl(const std::filesystem::path& file) {
    if (!file.is_absolute()) return std::nullopt;
    std::string url = "file://";
    // Works byte by byte, so a space becomes %20 and a two-byte UTF-8 character two escapes. What
    // it writes stays within the characters IsTail accepts, so the link can later pass
    // ClassifyUrl.
    for (unsigned char c : file.generic_string()) {
        if (IsLetter(static_cast<char>(c)) || IsDigit(static_cast<char>(c)) || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            // Exactly the percent sign, two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

void UrlOpener::AddLocalPage(const std::string& name, const std::filesystem::path& file) {
    std::error_code error;
    // Resolves symbolic links and dot segments, so the stored link names the real file; it sets
    // the error when the file does not exist.
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    const std::optional<std::string> url = error ? std::nullopt : FileUrl(real);
    if (!url || !std::filesystem::is_regular_file(real, error)) {
        DebugLog("Local page " + name + " not found: " + Shown(file.string()));
        return;
    }
    localPages_[name] = *url;
    // Rebuilt from the map so that re-adding a name drops its former link. This invalidates spans
    // obtained from localUrls() before the call.
    localUrls_.clear();
    for (const auto& [pageName, pageUrl] : localPages_)
        localUrls_.push_back(pageUrl);
}

std::optional<std::string> UrlOpener::LocalPage(std::string_view name) const {
    const auto found = localPages_.find(name);
    if (found == localPages_.end()) return std::nullopt;
    return found->second;
}

bool IsApplicationId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int segments = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = id.find('.', start);
        const std::string_view segment = id.substr(start, dot - start);
        if (segment.empty() || !IsLetter(segment.front())) return false;
        for (char c : segment) {
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
        }
        ++segments;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "com.example" has two segments and passes; "example" alone has one and does not.
    return segments >= 2;
}

std::optional<std::string> StoreLink(std::string_view applicationId) {
    if (!IsApplicationId(applicationId)) return std::nullopt;
    return std::string(kStoreLinkPrefix) + std::string(applicationId);
}

std::vector<std::string> OpenerArguments(std::string_view url, std::string_view program,
                                         std::span<const std::string> localPages) {
    // An accepted link begins with one of three fixed schemes, so the opener program cannot
    // mistake it for an option starting with a hyphen.
    if (ClassifyUrl(url, localPages) == UrlKind::Refused) return {};
    return {std::string(program), std::string(url)};
}

std::shared_ptr<const UrlOutcome> UrlOpener::OpenURLFollowed(std::string_view url) {
    // Calls the virtual OpenURL, so a subclass that overrides only that gets an outcome settled at
    // once.
    return std::make_shared<const UrlOutcome>(OpenURL(url) ? UrlOutcome::Opened
                                                           : UrlOutcome::NotOpened);
}

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    // One last pass without blocking, so programs that have already ended still get their outcome
    // and log line.
    Poll();
}

bool DesktopUrlOpener::OpenURL(std::string_view url) {
    return Start(url) != nullptr;
}

std::shared_ptr<const UrlOutcome> DesktopUrlOpener::OpenURLFollowed(std::string_view url) {
    if (std::shared_ptr<UrlOutcome> outcome = Start(url)) return outcome;
    return std::make_shared<const UrlOutcome>(UrlOutcome::NotOpened);
}

std::shared_ptr<UrlOutcome> DesktopUrlOpener::Start(std::string_view url) {
    if (Refused(url, localUrls())) return nullptr;
    // The opener's chatter stays out of our standard output (the headless report's channel).
    const StartedProgram child =
        StartProgram(OpenerArguments(url, program_, localUrls()),
                     {.in = "/dev/null", .out = "/dev/null"}, ProgramLookup::SearchPath);
    if (child.error != 0) {
        DebugLog(NotOpened(url) + Shown(url) + " (" + program_ + ": " + std::strerror(child.error) +
                 ")");
        return nullptr;
    }
    DebugLog("Opening link: " + Shown(url));
    auto outcome = std::make_shared<UrlOutcome>(UrlOutcome::Pending);
    // The child entry and the caller share one outcome object; writing it when the exit is
    // collected is how the caller learns the result.
    children_.push_back({child.pid, std::string(url), outcome});
    return outcome;
}

void DesktopUrlOpener::Poll() {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        // Asks for this one process rather than any child, so the exits of programs started
        // elsewhere are left to their owners. 0 means it is still running.
        const pid_t done = ::waitpid(children_[i].pid, &status, WNOHANG);
        if (done == 0 || (done == -1 && errno == EINTR)) {
            ++i;
            continue;
        }
        if (done == children_[i].pid) {
            Collected(children_[i], status);
        } else {
            // Someone else collected it (-1): nothing is left to wait for.
            Lost(children_[i]);
        }
        // The next child moves into slot i, so the index must not advance here.
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DesktopUrlOpener::WaitAll() {
    for (const Child& child : children_) {
        // Blocks on each child in turn; an empty result means the exit status could not be had.
        if (const auto status = WaitForProgram(child.pid)) {
            Collected(child, *status);
        } else {
            Lost(child);
        }
    }
    children_.clear();
}

void DesktopUrlOpener::Collected(const Child& child, int status) {
    // The exit code is meaningful only after a normal exit, so WIFEXITED has to be tested first.
    const bool opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    *child.outcome = opened ? UrlOutcome::Opened : UrlOutcome::NotOpened;
    if (opened) return;
    std::string why;
    // 127 is the customary exit status for a command that could not be found, so it gets its own
    // wording.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        why = program_ + " not found";
    } else if (WIFEXITED(status)) {
        why = program_ + " exited with " + std::to_string(WEXITSTATUS(status));
    } else {
        why = program_ + " ended by signal " + std::to_string(WTERMSIG(status));
    }
    DebugLog(NotOpened(child.url) + Shown(child.url) + " (" + why + ")");
}

void DesktopUrlOpener::Lost(const Child& child) {
    // Whether the page opened cannot be told; the caller may offer the link again.
    *child.outcome = UrlOutcome::NotOpened;
    DebugLog(NotOpened(child.url) + Shown(child.url) + " (" + program_ +
             "'s exit could not be read)");
}

bool LoggingUrlOpener::OpenURL(std::string_view url) {
    if (Refused(url, localUrls())) return false;
    DebugLog("Link not opened (no desktop): " + Shown(url));
    return true;
}

std::shared_ptr<const UrlOutcome> LoggingUrlOpener::OpenURLFollowed(std::string_view url) {
    // The result is ignored: the call is there for its log line, and the outcome is NotOpened
    // whether the link was refused or only logged.
    OpenURL(url);
    return std::make_shared<const UrlOutcome>(UrlOutcome::NotOpened);
}

bool RecordingUrlOpener::OpenURL(std::string_view url) {
    // Uses the same classification as the other openers, local pages included, so a test must add
    // its pages before opening their file links.
    if (Classify(url) == UrlKind::Refused) {
        refused.emplace_back(url);
        return false;
    }
    opened.emplace_back(url);
    return true;
}

void InstallUrlOpener(World& world, bool headless) {
    if (headless) {
        world.services().Set<UrlOpener>(std::make_shared<LoggingUrlOpener>());
        return;
    }
    auto desktop = std::make_shared<DesktopUrlOpener>();
    // The service and the polling system hold the same opener. A new opener knows no local pages,
    // so file links are refused until AddLocalPage or CopyLocalPages supplies them.
    world.services().Set<UrlOpener>(desktop);
    world.AddSystem(std::make_unique<OpenerPoll>(desktop));
}

}  // namespace engine
