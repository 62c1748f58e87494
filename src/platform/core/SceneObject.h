#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace busway {

class Scene;

// A named thing in a scene: tag, active flag, transform and an ordered list of components.
class SceneObject : public Object {
  public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Marked by destroy(): no hooks but onDisable/onDestroy, no finds, removed at the frame's end.
    bool isBeingDestroyed() const { return beingDestroyed_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* typed = as<T>(*c)) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = as<T>(*c)) found.push_back(typed);
        return found;
    }
    // Depth first, the object itself first; inactive children only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* own = get<T>()) return own;
        for (std::size_t i = 0; i < transform_.childCount(); ++i)
            if (T* found = transform_.child(i).object().getInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(std::make_unique<T>()));
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // The component as a T, or nullptr. A final type is matched by its exact type, far cheaper
    // than a cast that searches bases (the UI's hit tests ask every object for its rect and
    // canvas; the renderer looks at every component of the scene each frame).
    template <class T>
    static T* as(Component& component) {
        if constexpr (std::is_final_v<T>)
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }

  private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Lifecycle;

    void refreshActiveInHierarchy();
    // Recomputes the flag for a tree that is being attached, without lifecycle calls.
    void refreshActiveInHierarchyQuietly();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool beingDestroyed_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// "Hud/Pause": the names from the object's root down to it, for messages and tools.
std::string pathOf(const SceneObject& object);

}  // namespace busway
