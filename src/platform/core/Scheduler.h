#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace busway {

class Script;
class Engine;

// Suspended sequences and delayed calls, resumed at the frame's sequence point. Entries belong
// to a script and end with its object.
class Scheduler {
  public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();

    void start(Script& owner, Sequence sequence);
    void stopAll(const Script& owner);

    void invoke(Script& owner, std::string method, double delay, double repeatRate);
    void cancelInvoke(const Script& owner, std::string_view method);  // empty: all of them
    bool isInvoking(const Script& owner, std::string_view method) const;

    // Runs everything that is due; entries added while it runs wait for a later point.
    void runSequencePoint(const Clock& clock);
    // Drops the entries of scripts whose objects are gone (called after removals).
    void dropDead();
    void clear();

    std::size_t sequenceCount() const { return sequences_.size(); }

  private:
    struct SuspendedSequence {
        Script* owner;
        Ref<Script> alive;
        Sequence::Handle handle;
        WaitSpec wait;
        double startClock = 0.0;
        std::uint64_t stampPoint = 0;
        std::int64_t stampFrame = 0;
        bool dead = false;
    };
    struct DelayedCall {
        Script* owner;
        Ref<Script> alive;
        std::string method;
        double due;
        double repeatRate;  // <= 0: once
        std::uint64_t stampPoint;
        bool dead = false;
    };

    // Runs the coroutine until its next wait; false when it finished or failed.
    bool resume(SuspendedSequence& entry);
    void stamp(SuspendedSequence& entry, const Clock& clock) const;
    bool isDue(const SuspendedSequence& entry, const Clock& clock) const;
    void sweep();

    Engine& engine_;
    std::vector<SuspendedSequence> sequences_;
    std::vector<DelayedCall> calls_;
    bool running_ = false;
    Script* resumingOwner_ = nullptr;
    bool resumingStopped_ = false;
};

}  // namespace busway
