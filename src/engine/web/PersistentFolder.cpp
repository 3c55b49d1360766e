/*
 * Keeps one folder of Emscripten's in-memory file system in step with the browser's IndexedDB
 * through IDBFS. Load mounts the folder and reads it in, and the exported loaded function gives
 * the outcome to the waiting callback. After that, Poll compares the folder's signature with the
 * last one sent and starts a copy when they differ, and the exported stored function passes the
 * outcome to Stored. The browser's answers carry no object, so two file-level pointers say whom
 * they are for.
 */
#include "engine/web/PersistentFolder.h"

#include <emscripten.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/StorageFailures.h"

namespace engine::web {

namespace {

std::function<void(const std::string&)>* pendingReady = nullptr;
PersistentFolder* active = nullptr;

// Files that change every few frames and are only for reading afterwards: the log is copied
// with the rest, but is no reason for a copy of its own.
bool CountsAsChange(const std::filesystem::path& name) {
    return !name.filename().string().starts_with("minigolf.log");
}

}  // namespace

}  // namespace engine::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void minigolf_persistent_loaded(int ok) {
    using namespace engine::web;
    // The pointer is cleared before the callback runs, so a Load made from inside it can set a new
    // one without freeing the callback still running.
    auto* ready = std::exchange(pendingReady, nullptr);
    if (!ready) return;
    (*ready)(ok ? "" : "the browser's storage could not be read");
    delete ready;
}

EMSCRIPTEN_KEEPALIVE void minigolf_persistent_stored(int ok) {
    // A copy can finish after its PersistentFolder is gone; the result is then dropped.
    if (engine::web::active) engine::web::active->Stored(ok != 0);
}

}  // extern "C"

// clang-format off
EM_JS(void, minigolf_idb_mount, (const char* path), {
    var dir = UTF8ToString(path);
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.error("minigolf: the data folder could not be mounted: " + e);
        Module._minigolf_persistent_loaded(0);
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.error("minigolf: the data folder could not be read back: " + err);
        Module._minigolf_persistent_loaded(err ? 0 : 1);
    });
});

EM_JS(void, minigolf_idb_store, (), {
    FS.syncfs(false, function(err) {
        if (err) console.error("minigolf: the data folder could not be stored: " + err);
        Module._minigolf_persistent_stored(err ? 0 : 1);
    });
});
// clang-format on

namespace engine::web {

void PersistentFolder::Load(const std::filesystem::path& folder,
                            std::function<void(const std::string& problem)> ready) {
    delete std::exchange(pendingReady,
                         new std::function<void(const std::string&)>(std::move(ready)));
    minigolf_idb_mount(folder.c_str());
}

PersistentFolder::PersistentFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    // What the folder holds now counts as stored, so construct this after Load's callback has run:
    // files read back later would look like a change.
    stored_ = Signature();
    active = this;
}

PersistentFolder::~PersistentFolder() {
    if (active == this) active = nullptr;
}

// Each file's name, size and time of change: what a copy would change in the browser.
std::string PersistentFolder::Signature() const {
    std::string signature;
    std::error_code ec;
    // Only direct entries are listed; a subfolder counts with size 0 and its own time. A missing
    // folder sets ec and gives an empty signature. A 12-byte a.txt changed at tick 500 gives
    // "a.txt:12:500".
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!CountsAsChange(entry.path())) continue;
        std::error_code statError;
        const auto size = entry.is_regular_file(statError) ? entry.file_size(statError) : 0;
        const auto time = std::filesystem::last_write_time(entry.path(), statError);
        signature += entry.path().filename().string();
        signature += ':' + std::to_string(size) + ':' +
                     std::to_string(static_cast<long long>(time.time_since_epoch().count())) + '\n';
    }
    return signature;
}

void PersistentFolder::Poll(StorageFailures* failures) {
    failures_ = failures;
    if (copying_) return;
    std::string now = Signature();
    if (now == stored_) return;
    // The signature is taken before the copy starts, so a write made during the copy still differs
    // from stored_ and the first Poll after Stored sends it.
    stored_ = std::move(now);
    copying_ = true;
    minigolf_idb_store();
}

bool PersistentFolder::Settled() const {
    return !copying_ && !failed_ && Signature() == stored_;
}

// A refusal leaves stored_ as it is, so Poll stays quiet until the folder changes again, while
// failed_ keeps Settled false until a copy succeeds.
void PersistentFolder::Stored(bool ok) {
    copying_ = false;
    if (ok) {
        failed_ = false;
        failureTold_ = false;
        return;
    }
    // The next change tries again, with everything the folder holds by then.
    failed_ = true;
    DebugLog("storage: the browser refused to keep the data folder");
    if (failureTold_ || !failures_) return;
    failureTold_ = true;
    failures_->Report({EIO, "store " + folder_.string() + " in the browser's storage"});
}

}  // namespace engine::web
