#pragma once

#include <memory>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Keeps every running sequence of a world and resumes the ones whose wait has ended.
class SequenceRunner {
  public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence up to its first wait and keeps it if it did not finish.
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t Count() const;

    // Resumes sequences waiting on time, frames or conditions.
    void ResumeFrame();
    // Resumes sequences waiting for the physics step that just ran.
    void ResumeFixed();

    const Time& time() const { return time_; }

  private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Sequence::Handle root;
        bool running = false;
        bool stopped = false;
    };
    bool Ready(const Wait& wait, bool fixedPass) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    void ResumePass(bool fixedPass);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // nested resumes: entries are only compacted at the outermost level
};

}  // namespace engine
