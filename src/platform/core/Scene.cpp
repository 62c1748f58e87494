/*
 * Owns the root objects of a scene and keeps the links between objects, parents and scene in step.
 * New and built trees both enter through adopt, which hands them to a parent or to the root list,
 * points the whole tree at this scene, and then tells the engine if the scene is live. Detaching
 * and attaching a root move ownership out and back in.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace busway {

// Destroys the last root first, one at a time, while the earlier ones are still in the list.
Scene::~Scene() {
    while (!roots_.empty())
        roots_.pop_back();
}

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> object, Transform* parent) {
    // Taken before the move below, which leaves the pointer empty.
    SceneObject& adopted = *object;
    if (parent) {
        adopted.transform_.parent_ = parent;
        parent->children_.push_back(std::move(object));
        setSceneRecursive(adopted);
    } else {
        attachRoot(std::move(object), roots_.size());
    }
    // The active state depends on the parent chain, so it is worked out after linking and before
    // the engine hears of the object.
    adopted.refreshActiveInHierarchyQuietly();
    if (live_ && Engine::exists()) Engine::current().objectAdded(adopted);
    return adopted;
}

void Scene::attachRoot(std::unique_ptr<SceneObject> object, std::size_t index) {
    object->transform_.parent_ = nullptr;
    SceneObject& attached = *object;
    // An index past the end appends instead of inserting out of bounds.
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())),
                  std::move(object));
    setSceneRecursive(attached);
}

// Passes ownership to the caller, or returns null if the object is not a root here. The tree's
// scene pointers stay as they were until it is attached again.
std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> detached = std::move(*it);
    roots_.erase(it);
    return detached;
}

void Scene::setSceneRecursive(SceneObject& object) {
    object.scene_ = this;
    for (const auto& child : object.transform_.children_)
        setSceneRecursive(*child);
}

}  // namespace busway
