#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "engine/core/Coroutine.h"

namespace engine {

class SequenceRunner;

// What a suspended sequence waits for before it may go on.
struct Wait {
    enum class Kind { None, Realtime, Scaled, Frames, Until, FixedStep };
    Kind kind = Kind::None;
    double deadline = 0.0;         // Realtime, Scaled
    std::int64_t targetFrame = 0;  // Frames
    std::int64_t targetFixedStep = 0;
    std::int64_t createdFrame = 0;  // a wait never ends in the frame that made it
    std::function<bool()> until;
};

// A timed sequence: a C++20 coroutine started by a behaviour with StartSequence, or awaited
// by another sequence (co_await Child()). It runs up to its first wait at once; afterwards
// the world resumes it between frames. It is owned by its behaviour and dies with it.
class [[nodiscard]] Sequence {
  public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        promise_type* parent = nullptr;         // the sequence awaiting this one
        promise_type* child = nullptr;          // the sequence this one awaits
        coro::coroutine_handle<> continuation;  // resumed when this one ends
        Wait wait;
        bool done = false;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A throwing sequence is a programming error: end the program loudly.
        void unhandled_exception() { std::terminate(); }
        // The innermost sequence of a chain: the one actually waiting.
        promise_type& Leaf();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as part of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The waits. Each one's end is fixed when the sequence starts waiting on it.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Real (unscaled) seconds: these go on while the game is paused.
WaitAwaiter WaitRealtime(double seconds);
// Game seconds: these stand still while the time scale is 0.
WaitAwaiter WaitScaled(double seconds);
WaitAwaiter NextFrame();
WaitAwaiter WaitFrames(int frames);
// Checked once a frame, after the per-frame callbacks.
WaitAwaiter WaitUntil(std::function<bool()> condition);
// Resumes right after the next physics step.
WaitAwaiter WaitFixedStep();

// Runs its action once when the sequence that declares it ends, whichever way it ends: at its
// last line, or stopped early (by its handle, its behaviour or object made inactive or
// destroyed, a scene load, the world's end). A sequence that stores what it did only at its
// end declares one, so that leaving it early still stores. The action must not wait; it may
// find its owner on its way out, but never freed.
class SequenceGuard {
  public:
    explicit SequenceGuard(std::function<void()> action) : action_(std::move(action)) {}
    ~SequenceGuard() {
        if (action_) action_();
    }
    SequenceGuard(const SequenceGuard&) = delete;
    SequenceGuard& operator=(const SequenceGuard&) = delete;

  private:
    std::function<void()> action_;
};

// Identifies a started sequence so that it can be stopped.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
