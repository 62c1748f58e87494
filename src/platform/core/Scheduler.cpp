/*
 * Resumes suspended coroutines and makes delayed method calls, both tied to an owning script. A
 * new sequence runs at once to its first wait, is stamped with the clock and then stored; each
 * sequence point resumes the due ones first and makes the due calls after them. Coroutine handles
 * are raw, so every path that drops a sequence destroys its handle exactly once. During a sequence
 * point entries are only marked dead, and sweep() erases them afterwards, which keeps the loops'
 * indices valid.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

// Waits count from their co_await; the tolerance keeps 60 frames of 1/60 s a whole second.
constexpr double kTimeTolerance = 1e-7;

// Also true for an object that is marked for destruction but still in memory, so its sequences and
// calls stop before it is removed.
bool ownerGone(const Ref<Script>& alive) {
    Script* script = alive.get();
    return !script || script->object().isBeingDestroyed();
}

}  // namespace

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& entry : sequences_)
        if (entry.handle) entry.handle.destroy();
    sequences_.clear();
    calls_.clear();
}

void Scheduler::start(Script& owner, Sequence sequence) {
    if (!sequence.valid()) return;
    SuspendedSequence entry{&owner, Ref<Script>(&owner), sequence.release(), {}, 0.0, 0, 0, false};
    // A sequence that ends without waiting is never stored. One that waits is stamped after its
    // first stretch has run, so the wait counts from there.
    if (resume(entry)) {
        stamp(entry, engine_.clock());
        sequences_.push_back(std::move(entry));
    }
}

bool Scheduler::resume(SuspendedSequence& entry) {
    // A sequence may stop its own script's sequences while it runs; it is not in the list then.
    Script* outerOwner = std::exchange(resumingOwner_, entry.owner);
    const bool outerStopped = std::exchange(resumingStopped_, false);
    entry.handle.resume();
    // Resuming can nest, as when a sequence starts another one. The outer owner and stop flag are
    // put back so that the outer resume() reads its own.
    const bool stopped = std::exchange(resumingStopped_, outerStopped);
    resumingOwner_ = outerOwner;
    auto& promise = entry.handle.promise();
    // An exception was parked in the promise when it left the coroutine. It is thrown again inside
    // guard(), which is given the owning script.
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        engine_.guard(*entry.owner, "a sequence", [&] { std::rethrow_exception(error); });
    }
    // A coroutine must not be destroyed while it runs, so stopAll() only sets a flag for the
    // running one and its frame is freed here, at its next suspension. A finished one also waits
    // here, because final_suspend keeps its frame.
    if (entry.handle.done() || stopped) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    entry.wait = std::move(promise.wait);
    return true;
}

void Scheduler::stamp(SuspendedSequence& entry, const Clock& clock) const {
    entry.startClock =
        entry.wait.kind == WaitSpec::Kind::RealSeconds ? clock.realTime : clock.gameTime;
    entry.stampPoint = clock.sequencePoint;
    entry.stampFrame = clock.frameCount;
}

bool Scheduler::isDue(const SuspendedSequence& entry, const Clock& clock) const {
    // An entry stamped at point 7 is not looked at again before point 8, even when it waits for
    // zero seconds.
    if (clock.sequencePoint <= entry.stampPoint) return false;
    switch (entry.wait.kind) {
        case WaitSpec::Kind::GameSeconds:
            // A one-second wait stamped at game time 5.0 is due once the clock reads 6.0, or less
            // than that by no more than the tolerance.
            return clock.gameTime - entry.startClock + kTimeTolerance >= entry.wait.seconds;
        case WaitSpec::Kind::RealSeconds:
            return clock.realTime - entry.startClock + kTimeTolerance >= entry.wait.seconds;
        case WaitSpec::Kind::NextFrame:
            return clock.frameCount > entry.stampFrame;
        case WaitSpec::Kind::Until:
            return !entry.wait.predicate || entry.wait.predicate();
        case WaitSpec::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::runSequencePoint(const Clock& clock) {
    running_ = true;
    // Entries added while this runs sit past `count` and wait for a later point.
    const std::size_t sequenceCount = sequences_.size();
    for (std::size_t i = 0; i < sequenceCount; ++i) {
        if (sequences_[i].dead || ownerGone(sequences_[i].alive)) {
            sequences_[i].dead = true;
            continue;
        }
        // Stays false if the condition throws before isDue() returns, so the sequence is not
        // resumed on a failed check.
        bool due = false;
        engine_.guard(*sequences_[i].owner, "a sequence's wait condition",
                      [&] { due = isDue(sequences_[i], clock); });
        if (!due) continue;
        // resume() may start new sequences, which can move the vector; work on a copy.
        SuspendedSequence entry = std::move(sequences_[i]);
        // Moving a coroutine handle only copies it. Without this line the slot would still refer
        // to the running frame, and stopAll() or sweep() could destroy it a second time.
        sequences_[i].handle = {};
        sequences_[i].dead = true;
        if (resume(entry)) {
            stamp(entry, clock);
            // The entry was taken before its slot was marked dead, so putting it back also makes
            // the slot live again.
            sequences_[i] = std::move(entry);
        }
    }

    // Counted after the sequences have run, so calls they have just added are included; the
    // stampPoint test below holds those back.
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        DelayedCall& call = calls_[i];
        if (call.dead || ownerGone(call.alive)) {
            calls_[i].dead = true;
            continue;
        }
        if (clock.sequencePoint <= call.stampPoint || clock.gameTime + kTimeTolerance < call.due)
            continue;
        // The called method may invoke() again and move the vector, so nothing may use `call` once
        // it runs.
        Script* owner = call.owner;
        const std::string method = call.method;
        if (call.repeatRate > 0.0) {
            // Counts from the planned time, not the current one, so late frames cause no drift:
            // due 14.0 with a rate of 0.5 gives 14.5, even if the clock already reads 14.1. Each
            // entry is called at most once per point, so a backlog is worked off over later
            // points.
            call.due += call.repeatRate;
        } else {
            call.dead = true;
        }
        const MethodInfo* info = owner->typeInfo().method(method);
        if (info && info->arg == ArgKind::None)
            engine_.guard(*owner, info->name.c_str(), [&] { info->call(*owner, Value{}); });
        else
            Log::error("invoke: " + owner->typeName() + " has no method \"" + method +
                       "\" without arguments");
    }
    running_ = false;
    sweep();
}

void Scheduler::sweep() {
    for (auto& entry : sequences_) {
        if (!entry.dead && !entry.alive.get()) entry.dead = true;
        if (entry.dead && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    // Entries do not free their coroutine when erased, so the handles have to be destroyed before
    // this.
    std::erase_if(sequences_, [](const SuspendedSequence& e) { return e.dead; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.dead || !c.alive.get(); });
}

void Scheduler::stopAll(const Script& owner) {
    if (resumingOwner_ == &owner) resumingStopped_ = true;
    for (auto& entry : sequences_) {
        if (entry.owner != &owner || entry.dead) continue;
        entry.dead = true;
        if (entry.handle) entry.handle.destroy();
        entry.handle = {};
    }
    if (!running_) sweep();
}

void Scheduler::invoke(Script& owner, std::string method, double delay, double repeatRate) {
    const Clock& clock = engine_.clock();
    calls_.push_back({&owner, Ref<Script>(&owner), std::move(method), clock.gameTime + delay,
                      repeatRate, clock.sequencePoint, false});
}

void Scheduler::cancelInvoke(const Script& owner, std::string_view method) {
    // Only marks the calls; a later sweep() removes them. That makes it usable from inside a
    // delayed call, and isInvoking() already ignores marked ones.
    for (auto& call : calls_)
        if (call.owner == &owner && (method.empty() || call.method == method)) call.dead = true;
}

bool Scheduler::isInvoking(const Script& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.dead && c.owner == &owner && (method.empty() || c.method == method);
    });
}

void Scheduler::dropDead() {
    if (!running_) sweep();
}

}  // namespace busway
