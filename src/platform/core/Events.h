#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"

namespace busway {

class SceneObject;
class Component;

// One call bound in a scene file: a method of a component on the target object, with an
// optional argument. The method "setActive" (one bool) is the target object's own.
struct EventBinding {
    Ref<SceneObject> target;
    std::string componentType;  // empty: the first component that registered the method
    int componentIndex = 0;     // ":Type#1" is the second component of that type
    std::string method;
    Value arg;
};

// A list of bound calls plus listeners added by code, run in that order.
class EventList {
  public:
    std::vector<EventBinding> bindings;

    void invoke() const;
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

// The component of `target` whose method a binding calls (nullptr when there is none).
Component* findMethodOwner(SceneObject& target, const std::string& componentType,
                           int componentIndex, const std::string& method);

// Runs one binding now; false (with a log line) when its target or method is gone.
bool invokeBinding(const EventBinding& binding);

}  // namespace busway
