/*
 * Replaces, reads and moves aside files so that a crash or a second process does not leave a
 * half-written target behind. A write goes to a fresh temporary file in the target's own folder
 * and then through sync, close, rename and a sync of the folder, in that order. The temporary's
 * name carries the writer's PID, which the clean-up parses back to tell dead writers from live
 * ones. Both readers share one size-limited loop, and keeping a damaged file aside tries numbered
 * names without replacing one. Only the write path goes through FileSystemCalls; the rest calls
 * the system directly.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Used both to build temporary names and to recognise them, so a change leaves files written under
// the old suffix unrecognised.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kMaxTemporaryNameTries = 100;
constexpr int kMaxKeepAsideNames = 10000;

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// Overwrites the message, while RemoveTemporary appends to it, so this has to run first. `err` is
// passed in because building the text may itself change errno.
void SetError(std::string* error, std::string_view what, const std::filesystem::path& path,
              int err) {
    if (error) *error = std::string(what) + " " + path.string() + ": " + ErrnoText(err);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    // A bare "save.json" has an empty parent, and opening "" would fail, so the current folder is
    // named explicitly.
    std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// For "save.json" this gives ".save.json.", the start that NextTemporaryPath writes and
// TemporaryOwner looks for.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

std::filesystem::path NextTemporaryPath(const std::filesystem::path& target) {
    // Unique per process and per call, so two writers never share a temporary file.
    static std::atomic<unsigned long> counter{0};
    // In process 812 the first call for "save.json" gives ".save.json.812-0.tmp" and the next
    // call, for whichever target, gets serial 1. The file sits in the target's folder because a
    // rename cannot cross file systems.
    std::string name = TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
    return FolderOf(target) / name;
}

// Parses the PID of a temporary file name of `target`; nullopt when it is not one.
std::optional<long> TemporaryOwner(const std::filesystem::path& target, std::string_view name) {
    std::string prefix = TemporaryPrefix(target);
    // Keeps prefix and suffix from overlapping and leaves at least one character between them, so
    // the subtraction below cannot wrap around.
    if (name.size() <= prefix.size() + kTemporarySuffix.size()) return std::nullopt;
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return std::nullopt;
    std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - kTemporarySuffix.size());
    std::size_t dash = middle.find('-');
    // Both numbers must be present: "812-" and "-0" are refused.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) {
        return std::nullopt;
    }
    long pid = 0;
    auto [pidEnd, pidErr] = std::from_chars(middle.data(), middle.data() + dash, pid);
    // from_chars stops at the first non-digit, so the end is checked too: "81x-0" is not ours. For
    // target "save", the file ".save.json.812-0.tmp" has the right prefix but fails here on
    // "json.812". Zero is refused because kill would take it as the caller's process group.
    if (pidErr != std::errc() || pidEnd != middle.data() + dash || pid <= 0) return std::nullopt;
    unsigned long serial = 0;
    auto [serialEnd, serialErr] =
        std::from_chars(middle.data() + dash + 1, middle.data() + middle.size(), serial);
    // The serial's value is not used, but it must be a whole number that fits, so that a user's
    // file with a similar name is not taken for a temporary.
    if (serialErr != std::errc() || serialEnd != middle.data() + middle.size()) return std::nullopt;
    return pid;
}

// Write may accept fewer bytes than asked, so the loop goes on from where it stopped: if 4096 of
// 10000 bytes are taken, the next call offers the other 5904. An empty span makes no call and
// succeeds, which gives an empty target.
bool WriteAll(const FileSystemCalls& calls, int fd, std::span<const std::uint8_t> bytes, int* err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = calls.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // An interrupted call that returns -1 wrote nothing, so `done` stands and the same
            // range is offered again.
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        if (n == 0) {  // no progress and no reason: treat as a full disk rather than spin
            *err = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is a change to the folder, which syncing the file does not cover; without this step a
// power cut could bring the old entry back.
bool SyncFolder(const FileSystemCalls& calls, const std::filesystem::path& folder,
                std::string* error) {
    int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, "open folder", folder, errno);
        return false;
    }
    bool ok = true;
    if (calls.Fsync(fd) != 0) {
        SetError(error, "sync folder", folder, errno);
        ok = false;
    }
    // The folder is closed even after a failed sync, but then the sync's message is kept.
    if (calls.Close(fd) != 0 && ok) {
        SetError(error, "close folder", folder, errno);
        ok = false;
    }
    return ok;
}

void RemoveTemporary(const FileSystemCalls& calls, const std::filesystem::path& temporary,
                     std::string* error) {
    // A temporary that is already gone counts as removed. Other failures are added after the first
    // message, so the original cause still leads.
    if (calls.Unlink(temporary.c_str()) != 0 && errno != ENOENT && error) {
        *error += "; and remove " + temporary.string() + ": " + ErrnoText(errno);
    }
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    return WriteFileAtomically(target, bytes, FileSystemCalls::Posix(), error);
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         const FileSystemCalls& calls, std::string* error, int* errorNumber) {
    // A path such as "saves/" has no last component to rename over, so it is refused before the
    // disk is touched.
    if (target.filename().empty()) {
        if (error) *error = "no file name in " + target.string();
        if (errorNumber) *errorNumber = EINVAL;
        return false;
    }
    // errno as the failed step left it, before any clean-up call changes it.
    auto failed = [&](int err) {
        if (errorNumber) *errorNumber = err;
        return false;
    };

    std::filesystem::path temporary;
    int fd = -1;
    // Only a taken name is worth another try, with a new serial each time; it can be left from a
    // dead process that had the same PID. Errors such as a missing folder would come back for each
    // name, so they end the loop.
    for (int attempt = 0; attempt < kMaxTemporaryNameTries && fd < 0; ++attempt) {
        temporary = NextTemporaryPath(target);
        // O_EXCL refuses an existing file or link instead of writing into it. The mode, reduced by
        // the umask, is what the target ends up with after the rename.
        fd = calls.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int createErr = errno;
        SetError(error, "create", temporary, createErr);
        return failed(createErr);
    }

    int err = 0;
    if (!WriteAll(calls, fd, bytes, &err)) {
        SetError(error, "write", temporary, err);
        calls.Close(fd);
        RemoveTemporary(calls, temporary, error);
        return failed(err);
    }
    // Must come before the rename: otherwise a crash could leave the target's name on a file whose
    // bytes never reached the disk.
    if (calls.Fsync(fd) != 0) {
        err = errno;
        SetError(error, "sync", temporary, err);
        calls.Close(fd);
        RemoveTemporary(calls, temporary, error);
        return failed(err);
    }
    // Some file systems report deferred write errors only here.
    if (calls.Close(fd) != 0) {
        err = errno;
        SetError(error, "close", temporary, err);
        RemoveTemporary(calls, temporary, error);
        return failed(err);
    }
    // Up to here the target has not been touched. The rename swaps the name in one step, so a
    // reader that opens the target gets the old file or the new one.
    if (calls.Rename(temporary.c_str(), target.c_str()) != 0) {
        err = errno;
        if (error) {
            *error =
                "rename " + temporary.string() + " to " + target.string() + ": " + ErrnoText(err);
        }
        RemoveTemporary(calls, temporary, error);
        return failed(err);
    }
    if (!SyncFolder(calls, FolderOf(target), error)) return failed(errno);
    return true;
}

bool IsTemporaryFileOf(const std::filesystem::path& target, const std::string& fileName) {
    return TemporaryOwner(target, fileName).has_value();
}

// An unreadable folder counts as nothing to remove. Signal 0 only asks whether the process exists:
// ESRCH means it is gone, while a refusal for lack of permission means it is alive under another
// user, so its file stays.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& target) {
    std::size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(target), ec);
    if (ec) return 0;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        std::optional<long> owner = TemporaryOwner(target, name);
        // Files of this process are skipped because another thread may be writing one right now.
        if (!owner || *owner == static_cast<long>(::getpid())) continue;
        // A process that no longer exists cannot be writing it any more.
        if (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno != ESRCH) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {

// Reads a regular file; a larger one than `maxBytes` fails when `whole`, else gives its start.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes, bool whole,
                                                         FileReadError* error) {
    auto fail = [&](FileReadError::Kind kind, std::string message) {
        if (error) *error = FileReadError{kind, std::move(message)};
        return std::nullopt;
    };
    // Non-blocking so that a FIFO put in the file's place cannot hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        // Only ENOENT counts as Missing, so a caller can tell a file not made yet from one that is
        // there but cannot be opened.
        return fail(err == ENOENT ? FileReadError::Kind::Missing : FileReadError::Kind::Failed,
                    "open " + path.string() + ": " + ErrnoText(err));
    }
    // Closes the descriptor on every return below, after the return value, and so the errno text
    // in it, has been built.
    struct FdGuard {
        int fd;
        ~FdGuard() { ::close(fd); }
    } guard{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fail(FileReadError::Kind::Failed, "stat " + path.string() + ": " + ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(FileReadError::Kind::Failed, path.string() + " is not a regular file");
    }
    // Refuses by the reported size before reading anything; the loop below still counts the bytes
    // that really arrive.
    if (whole && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fail(FileReadError::Kind::TooLarge,
                    path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }

    std::vector<std::uint8_t> data;
    // Capped by the limit, so reading the start of a huge file does not reserve memory for all of
    // it.
    data.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes));
    std::uint8_t chunk[4096];
    for (;;) {
        // One byte beyond the limit tells a larger file from one of exactly maxBytes.
        const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - data.size());
        // With a limit of 10, the first read asks for 11 bytes. A 10-byte file returns 10, and the
        // next read, for 1 byte, returns 0 and ends the loop; an 11-byte file returns 11 and is
        // over the limit.
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileReadError::Kind::Failed,
                        "read " + path.string() + ": " + ErrnoText(errno));
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
        if (data.size() > maxBytes) {
            // The file may have grown since fstat.
            if (whole) {
                return fail(FileReadError::Kind::TooLarge, path.string() + " is larger than " +
                                                               std::to_string(maxBytes) + " bytes");
            }
            // Drops the extra byte that was read only to detect a longer file.
            data.resize(maxBytes);
            break;
        }
    }
    return data;
}

// rename(2) that fails with EEXIST rather than replace `to`; where the C library has no
// renameat2 (the browser's), it fails with ENOSYS and the caller takes another way.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    // One of the two errno values that make MoveUnlessTaken go on to a hard link instead of giving
    // up.
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes, FileReadError* error) {
    return ReadRegularFile(path, maxBytes, true, error);
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::filesystem::path& path,
                                                       std::size_t maxBytes, FileReadError* error) {
    return ReadRegularFile(path, maxBytes, false, error);
}

namespace {

// NameTaken leaves the damaged file in place and sets no message, so the caller can go on to
// another name; Failed means that trying more names is pointless.
enum class Move { Done, NameTaken, Failed };

// Renames `damaged` to `candidate` unless that name exists.
Move MoveUnlessTaken(const std::filesystem::path& damaged, const std::filesystem::path& candidate,
                     std::string* error) {
    if (RenameNoReplace(damaged, candidate) == 0) return Move::Done;
    int err = errno;
    if (err == EEXIST) return Move::NameTaken;
    // These two say that the no-replace rename is unsupported here. Other errors, such as a
    // missing source or a read-only folder, concern more than this one name.
    if (err != EINVAL && err != ENOSYS) {
        SetError(error, "keep aside", damaged, err);
        return Move::Failed;
    }
    // The file system cannot rename without replacing: a hard link fails rather than
    // replace an existing name.
    if (::link(damaged.c_str(), candidate.c_str()) == 0) {
        // After the link both names lead to the same file, and removing the old one completes the
        // move. If that fails, the new name is taken away again, so the file does not stay under
        // two names.
        if (::unlink(damaged.c_str()) != 0) {
            SetError(error, "keep aside (unlink)", damaged, errno);
            ::unlink(candidate.c_str());
            return Move::Failed;
        }
        return Move::Done;
    }
    err = errno;
    if (err == EEXIST) return Move::NameTaken;
    // No hard links either: check, then rename. Only a concurrent writer of the very
    // same name could slip between the two.
    std::error_code ec;
    // symlink_status does not follow links, so even a link that leads nowhere counts as a taken
    // name.
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
        return Move::NameTaken;
    if (std::rename(damaged.c_str(), candidate.c_str()) == 0) return Move::Done;
    SetError(error, "keep aside", damaged, errno);
    return Move::Failed;
}

std::filesystem::path KeptAsideName(const std::filesystem::path& damaged, int n) {
    std::filesystem::path name = damaged;
    name += ".damaged-" + std::to_string(n);
    return name;
}

// The kept copy last changed longest ago (the lowest number of those as old); empty when
// none of the names is a regular file.
std::filesystem::path OldestKeptCopy(const std::filesystem::path& damaged) {
    std::filesystem::path oldest;
    struct timespec oldestTime {};
    for (int n = 1; n <= kMaxKeepAsideNames; ++n) {
        std::filesystem::path name = KeptAsideName(damaged, n);
        struct stat info {};
        // lstat looks at the entry itself, so links and folders under these names are passed over
        // and never chosen for removal. Gaps in the numbering are skipped as well.
        if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Nanoseconds decide only when the seconds are equal, and the strict comparison keeps the
        // earlier number on a tie.
        const bool older =
            oldest.empty() || info.st_mtim.tv_sec < oldestTime.tv_sec ||
            (info.st_mtim.tv_sec == oldestTime.tv_sec && info.st_mtim.tv_nsec < oldestTime.tv_nsec);
        if (older) {
            oldest = name;
            oldestTime = info.st_mtim;
        }
    }
    return oldest;
}

}  // namespace

// Takes the lowest free number: with copies 1 and 3 present, the file becomes number 2. Each try
// is itself the move, so there is no separate check that another process could outdate.
std::filesystem::path KeepAside(const std::filesystem::path& damaged, std::string* error) {
    for (int n = 1; n <= kMaxKeepAsideNames; ++n) {
        std::filesystem::path candidate = KeptAsideName(damaged, n);
        switch (MoveUnlessTaken(damaged, candidate, error)) {
            case Move::Done:
                return candidate;
            case Move::Failed:
                return {};
            case Move::NameTaken:
                break;
        }
    }
    // Every name is taken: the newest damage matters more than the oldest copy kept.
    std::filesystem::path oldest = OldestKeptCopy(damaged);
    // Happens when the names are held by things other than regular files, which are not removed.
    if (oldest.empty()) {
        if (error) *error = "keep aside " + damaged.string() + ": no unused name left";
        return {};
    }
    if (::unlink(oldest.c_str()) != 0) {
        SetError(error, "keep aside (make room)", oldest, errno);
        return {};
    }
    DebugLog("Kept-aside copy " + oldest.string() + " removed to make room: all " +
             std::to_string(kMaxKeepAsideNames) + " names were taken");
    // Goes through the no-replace move again, because another process may have taken the freed
    // name since the unlink.
    if (MoveUnlessTaken(damaged, oldest, error) == Move::Done) return oldest;
    if (error && error->empty())
        *error = "keep aside " + damaged.string() + ": no unused name left";
    return {};
}

}  // namespace engine
