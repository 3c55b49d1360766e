/*
 * Works out which folder holds the game's data and makes sure it exists. ResolveDataFolder only
 * computes a path from the override, the environment or the user database and creates nothing.
 * OpenDataFolder starts from that path, creates what is missing and checks that the result really
 * is a folder.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFolderName = "minigolf";

std::optional<std::filesystem::path> EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested. The
    // strings of `entry` live in `buffer`, so the path must be built before this function returns.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir) {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& overrideDir) {
    std::error_code ec;
    if (overrideDir && !overrideDir->empty()) {
        std::filesystem::path absolute = std::filesystem::absolute(*overrideDir, ec);
        if (ec) return *overrideDir;
        absolute = absolute.lexically_normal();
        // "dir/" names the same folder as "dir".
        if (absolute.filename().empty() && absolute.has_relative_path()) {
            // The root "/" has an empty filename too, but no relative part, so it never gets here
            // and stays "/".
            absolute = absolute.parent_path();
        }
        return absolute;
    }
    if (auto xdg = EnvironmentPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return (*xdg / kFolderName).lexically_normal();
    }
    std::optional<std::filesystem::path> home = EnvironmentPath("HOME");
    if (!home) home = AccountHome();
    if (!home) return std::nullopt;
    std::filesystem::path absoluteHome = std::filesystem::absolute(*home, ec);
    if (ec) return std::nullopt;
    return (absoluteHome / ".local" / "share" / kFolderName).lexically_normal();
}

std::optional<std::filesystem::path> OpenDataFolder(
    const std::optional<std::filesystem::path>& overrideDir, std::string* error) {
    std::optional<std::filesystem::path> folder = ResolveDataFolder(overrideDir);
    if (!folder) {
        if (error) *error = "no data folder: neither XDG_DATA_HOME nor a home folder is known";
        return std::nullopt;
    }
    std::error_code ec;
    // The result is false without an error when the folder was already there, which keeps the
    // permissions of an existing folder unchanged below.
    bool created = std::filesystem::create_directories(*folder, ec);
    if (ec) {
        if (error) *error = "cannot create data folder " + folder->string() + ": " + ec.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(*folder, ec)) {
        if (error) *error = "data folder " + folder->string() + " is not a folder";
        return std::nullopt;
    }
    if (created) {
        // Only the last folder becomes owner-only; parents created on the way keep their default
        // permissions.
        std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    return folder;
}

}  // namespace engine
