/*
 * Runs the calls an event holds. Bindings go first, and a component's method is looked up by name
 * on the target at the moment of the call, so the components it has then decide. A binding that
 * can't run leaves a log line and the next one still gets its turn.
 */
#include "platform/core/Events.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace busway {

// With a type given and index 1, the first component of that type sees `seen` at 0 and is skipped;
// the second sees 1 and matches.
Component* findMethodOwner(SceneObject& target, const std::string& componentType,
                           int componentIndex, const std::string& method) {
    int seen = 0;
    for (const auto& component : target.components()) {
        const TypeInfo& type = component->typeInfo();
        if (!componentType.empty()) {
            if (type.name != componentType || seen++ != componentIndex) continue;
            // The indexed component decides alone: without the method the answer is null, and
            // later ones aren't tried.
            return type.method(method) ? component.get() : nullptr;
        }
        if (type.method(method)) return component.get();
    }
    return nullptr;
}

bool invokeBinding(const EventBinding& binding) {
    SceneObject* target = binding.target.get();
    if (!target) {
        Log::error("Event call " + binding.method + ": its target object is gone");
        return false;
    }
    if (binding.method == "setActive") {
        // Only a bool true activates; an argument of another type deactivates, and the type test
        // keeps std::get from throwing.
        target->setActive(std::holds_alternative<bool>(binding.arg) && std::get<bool>(binding.arg));
        return true;
    }
    Component* owner =
        findMethodOwner(*target, binding.componentType, binding.componentIndex, binding.method);
    if (!owner) {
        Log::error("Event call: \"" + target->name() + "\" has no method \"" + binding.method +
                   "\"");
        return false;
    }
    const MethodInfo* info = owner->typeInfo().method(binding.method);
    return Engine::current().guard(*owner, info->name.c_str(),
                                   [&] { info->call(*owner, binding.arg); });
}

void EventList::invoke() const {
    // Copies, so a call that changes this list (a panel rebinding its buttons) can't disturb the
    // loop.
    const std::vector<EventBinding> calls = bindings;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const EventBinding& binding : calls)
        invokeBinding(binding);
    for (const auto& listener : listeners)
        listener();
}

}  // namespace busway
