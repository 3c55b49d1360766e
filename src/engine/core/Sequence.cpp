/*
 * Links awaited sequences into a parent and child chain and turns each requested wait into a fixed
 * end point. The factories store a relative amount; suspending adds the current clock to it and
 * hands the wait to the sequence's promise.
 */
#include "engine/core/Sequence.h"

#include "engine/core/SequenceRunner.h"

namespace engine {

coro::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    // Unlinked before the parent resumes, so that Leaf() ends at the parent again.
    if (p.parent) p.parent->child = nullptr;
    // Returning the handle resumes the parent without nesting another resume on the stack; a root
    // has no continuation and gives control back to its resumer.
    if (p.continuation) return p.continuation;
    return coro::noop_coroutine();
}

Sequence::promise_type& Sequence::promise_type::Leaf() {
    promise_type* p = this;
    while (p->child)
        p = p->child;
    return *p;
}

coro::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    promise_type& pp = parent.promise();
    // Set before the child starts, because its first wait reads the clock through the runner.
    cp.runner = pp.runner;
    cp.parent = &pp;
    cp.continuation = parent;
    pp.child = &cp;
    pp.wait = Wait{};
    return child;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    Sequence::promise_type& p = h.promise();
    const Time& t = p.runner->time();
    wait.createdFrame = t.frameCount;
    switch (wait.kind) {
        case Wait::Kind::Realtime:
            // From a duration to a point in time: 2 seconds asked for at 10.5 end at 12.5.
            wait.deadline += t.realTime;
            break;
        case Wait::Kind::Scaled:
            wait.deadline += t.gameTime;
            break;
        case Wait::Kind::Frames:
            wait.targetFrame += t.frameCount;
            break;
        case Wait::Kind::FixedStep:
            wait.targetFixedStep = t.fixedStepCount + 1;
            break;
        default:
            break;
    }
    p.wait = std::move(wait);
}

WaitAwaiter WaitRealtime(double seconds) {
    Wait w;
    w.kind = Wait::Kind::Realtime;
    w.deadline = seconds;
    return {std::move(w)};
}

WaitAwaiter WaitScaled(double seconds) {
    Wait w;
    w.kind = Wait::Kind::Scaled;
    w.deadline = seconds;
    return {std::move(w)};
}

WaitAwaiter NextFrame() {
    return WaitFrames(1);
}

WaitAwaiter WaitFrames(int frames) {
    Wait w;
    w.kind = Wait::Kind::Frames;
    // At least one frame, so WaitFrames(0) in frame 7 targets frame 8.
    w.targetFrame = frames < 1 ? 1 : frames;
    return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    Wait w;
    w.kind = Wait::Kind::Until;
    w.until = std::move(condition);
    return {std::move(w)};
}

WaitAwaiter WaitFixedStep() {
    Wait w;
    w.kind = Wait::Kind::FixedStep;
    return {std::move(w)};
}

}  // namespace engine
