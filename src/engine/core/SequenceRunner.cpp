/*
 * Owns the coroutine frames of started sequences and resumes each one when the wait of its
 * innermost child is over. Start runs a sequence at once; ResumeFrame and ResumeFixed then walk
 * the same list, each testing its own kinds of wait. A running sequence may start or stop others,
 * so finished entries stay in the list until the outermost resume has ended.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // sums of 1/60 steps land a hair below round deadlines
}

SequenceRunner::~SequenceRunner() {
    for (auto& e : entries_) {
        if (e->root) e->root.destroy();
    }
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = sequence.Release();
    entry->root.promise().runner = this;
    // The entry has its own allocation, so this pointer holds even if the sequence starts others
    // and the vector grows.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    ++depth_;
    Resume(*raw);
    --depth_;
    // Read before Compact, which frees the entry if the sequence has already finished.
    SequenceHandle handle{raw->id};
    if (depth_ == 0) Compact();
    return handle;
}

void SequenceRunner::Resume(Entry& entry) {
    if (entry.stopped || !entry.root) return;
    entry.running = true;
    Sequence::promise_type& leaf = entry.root.promise().Leaf();
    Sequence::Handle::from_promise(leaf).resume();
    entry.running = false;
    // A stop asked for during the run takes effect here, once the coroutine is suspended and may
    // be destroyed.
    if (entry.stopped || entry.root.done()) Finish(entry);
}

void SequenceRunner::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.root) {
        Sequence::Handle root = entry.root;
        // Cleared first, so destructors run by destroy() that call back in find no root to destroy
        // twice.
        entry.root = {};
        root.destroy();
    }
}

void SequenceRunner::Stop(SequenceHandle handle) {
    for (auto& e : entries_) {
        if (e->id != handle.id) continue;
        if (e->running) {
            e->stopped = true;  // ends when it next suspends
        } else {
            Finish(*e);
        }
        return;
    }
}

void SequenceRunner::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->stopped) continue;
        if (e->running) {
            e->stopped = true;
        } else {
            Finish(*e);
        }
    }
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    for (const auto& e : entries_) {
        if (e->id == handle.id) return !e->stopped && e->root;
    }
    return false;
}

std::size_t SequenceRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && e->root; }));
}

bool SequenceRunner::Ready(const Wait& wait, bool fixedPass) const {
    if (fixedPass) {
        return wait.kind == Wait::Kind::FixedStep && time_.fixedStepCount >= wait.targetFixedStep;
    }
    if (wait.kind == Wait::Kind::FixedStep) return false;
    // Even WaitRealtime(0) begun in frame 7 holds until frame 8.
    if (time_.frameCount <= wait.createdFrame) return false;
    switch (wait.kind) {
        case Wait::Kind::Realtime:
            return time_.realTime + kTimeEpsilon >= wait.deadline;
        case Wait::Kind::Scaled:
            return time_.gameTime + kTimeEpsilon >= wait.deadline;
        case Wait::Kind::Frames:
            return time_.frameCount >= wait.targetFrame;
        case Wait::Kind::Until:
            return !wait.until || wait.until();
        default:
            return true;
    }
}

void SequenceRunner::ResumePass(bool fixedPass) {
    ++depth_;
    // Sequences started during the pass are visited too, but their fresh waits are not over yet:
    // the frame or step count must first move on.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->stopped || !e->root || e->running) continue;
        if (Ready(e->root.promise().Leaf().wait, fixedPass)) Resume(*e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void SequenceRunner::ResumeFrame() {
    ResumePass(false);
}
void SequenceRunner::ResumeFixed() {
    ResumePass(true);
}

void SequenceRunner::Compact() {
    std::erase_if(entries_, [](const auto& e) { return !e->root && !e->running; });
}

}  // namespace engine
