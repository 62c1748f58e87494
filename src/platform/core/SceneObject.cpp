/*
 * Keeps the effective active flag and component list of scene objects current, and tells the
 * engine about changes. A flag change starts at one object and runs down its tree, each child
 * reading its parent's fresh result. Notices go out only while the scene is live and an engine
 * exists; otherwise just the data changes.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace busway {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children go first, then components in reverse order of addition.
    transform_.children_.clear();
    // A vector does not promise the order in which it destroys its elements, so they are popped
    // one by one: A, B, C go as C, B, A.
    while (!components_.empty())
        components_.pop_back();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void SceneObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->object().activeInHierarchy());
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // Children are refreshed and reported first, so an object's whole subtree has its new flags
    // when the engine hears about the object itself.
    for (const auto& child : transform_.children_)
        child->refreshActiveInHierarchy();
    if (changed && scene_ && scene_->isLive() && Engine::exists())
        Engine::current().objectActivationChanged(*this);
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // Refers to the component, not its slot in the vector, so it stays valid if componentAdded()
    // leads to more components.
    Component& added = *components_.back();
    if (scene_ && scene_->isLive() && Engine::exists()) Engine::current().componentAdded(added);
    return added;
}

std::string pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path.insert(0, t->object().name() + "/");
    return path;
}

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::typeName() const {
    return typeInfo().name;
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object().scene() && object().scene()->isLive() && Engine::exists())
        Engine::current().componentEnabledChanged(*this);
}

}  // namespace busway

namespace busway {

void SceneObject::refreshActiveInHierarchyQuietly() {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->object().activeInHierarchy());
    for (const auto& child : transform_.children_)
        child->refreshActiveInHierarchyQuietly();
}

}  // namespace busway
