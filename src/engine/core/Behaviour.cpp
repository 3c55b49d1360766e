/*
 * Passes a behaviour's timed work on to two services of its world, the running sequences and the
 * schedule of delayed calls. Whatever is started goes in with `this` as its owner, so
 * StopAllSequences and the plain CancelInvoke need no handle or name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"

namespace engine {

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    // The two flags are separate, so both are tested. On refusal the sequence is dropped unrun and
    // the caller gets a default handle.
    if (!gameObject().activeInHierarchy() || gameObject().destroyed()) {
        DebugLog("Sequence not started: object \"" + gameObject().name() + "\" is inactive");
        return {};
    }
    return world().sequences().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle handle) {
    world().sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
    world().sequences().StopAll(this);
}

bool Behaviour::IsSequenceRunning(SequenceHandle handle) const {
    return world().sequences().IsRunning(handle);
}

void Behaviour::Invoke(std::string name, std::function<void()> call, double delay) {
    world().schedule().Invoke(this, std::move(name), std::move(call), delay);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, double delay,
                                double rate) {
    world().schedule().InvokeRepeating(this, std::move(name), std::move(call), delay, rate);
}

void Behaviour::CancelInvoke() {
    world().schedule().Cancel(this);
}

void Behaviour::CancelInvoke(const std::string& name) {
    world().schedule().Cancel(this, name);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return world().schedule().IsInvoking(this, name);
}

}  // namespace engine
