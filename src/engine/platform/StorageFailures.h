#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Failures to keep the data folder that surface after the write that caused them: in the
// browser the folder lives in memory and is copied to the browser's storage afterwards,
// which may refuse (private browsing, a full quota). A service; whoever tells the player
// about failed saves takes them once a frame.
class StorageFailures {
  public:
    struct Failure {
        int cause = 0;        // an errno value: the kind of trouble, told to the player once
        std::string message;  // what failed, for the log and the report
    };

    void Report(Failure failure) { pending_.push_back(std::move(failure)); }
    bool HasPending() const { return !pending_.empty(); }
    std::vector<Failure> Take() { return std::exchange(pending_, {}); }

  private:
    std::vector<Failure> pending_;
};

}  // namespace engine
