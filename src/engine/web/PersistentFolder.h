#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class StorageFailures;

namespace web {

// The data folder of a browser game: an in-memory folder whose files are kept in the
// browser's IndexedDB between visits. They are read back before the game starts, and the
// folder is copied back after every change, in one transaction, so a reload mid-save finds
// the old or the new file, never neither (the save's own atomic replace happens in memory).
class PersistentFolder {
  public:
    // Mounts `folder` and reads its files back from the browser; `ready` runs once they are
    // there, with a problem in words when the browser could not give them (the game then
    // starts with an empty folder).
    static void Load(const std::filesystem::path& folder,
                     std::function<void(const std::string& problem)> ready);

    explicit PersistentFolder(std::filesystem::path folder);
    ~PersistentFolder();
    PersistentFolder(const PersistentFolder&) = delete;
    PersistentFolder& operator=(const PersistentFolder&) = delete;

    // Once a frame: starts a copy to the browser when a file of the folder changed since
    // the last one (the log alone does not count). A copy the browser refused is reported
    // to `failures`, once for each run of refusals.
    void Poll(StorageFailures* failures);
    // Nothing written is waiting for the browser, and no copy is under way.
    bool Settled() const;

    // For the browser's callbacks.
    void Stored(bool ok);

  private:
    std::string Signature() const;

    std::filesystem::path folder_;
    std::string stored_;  // the signature of what the browser holds (or is being given)
    bool copying_ = false;
    bool failed_ = false;       // the last copy was refused
    bool failureTold_ = false;  // and the player was told
    StorageFailures* failures_ = nullptr;
};

}  // namespace web
}  // namespace engine
