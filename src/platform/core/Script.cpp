/*
 * Passes a script's requests for sequences and delayed calls to the current engine's scheduler,
 * with the script itself as owner.
 */
#include "platform/core/Script.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {

void Script::startSequence(Sequence sequence) {
    Engine::current().scheduler().start(*this, std::move(sequence));
}

void Script::startSequence(std::string_view name) {
    const SequenceInfo* info = typeInfo().sequence(name);
    if (!info) {
        Log::error("startSequence: " + typeName() + " has no sequence \"" + std::string(name) +
                   "\"");
        return;
    }
    startSequence(info->start(*this));
}

void Script::stopAllSequences() {
    Engine::current().scheduler().stopAll(*this);
}

// A rate of 0 makes it a single call. The name is not checked here: an unknown method is logged
// only when the call comes due.
void Script::invoke(std::string_view method, float delay) {
    Engine::current().scheduler().invoke(*this, std::string(method), delay, 0.0);
}

void Script::invokeRepeating(std::string_view method, float delay, float rate) {
    Engine::current().scheduler().invoke(*this, std::string(method), delay, rate);
}

void Script::cancelInvoke(std::string_view method) {
    // The scheduler takes an empty name to mean every call of the script, so an empty name is
    // stopped here and cancels nothing.
    if (!method.empty()) Engine::current().scheduler().cancelInvoke(*this, method);
}

void Script::cancelInvoke() {
    Engine::current().scheduler().cancelInvoke(*this, {});
}

bool Script::isInvoking(std::string_view method) const {
    return Engine::current().scheduler().isInvoking(*this, method);
}

}  // namespace busway
