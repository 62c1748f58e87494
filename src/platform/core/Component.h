#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace busway {

class SceneObject;
class Transform;
class TypeInfo;
class Engine;

// Something attached to one scene object. Built-in parts (bodies, widgets, audio sources) and
// scripts are all components; the engine calls the hooks below on every one of them.
class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    virtual const TypeInfo& typeInfo() const = 0;
    const std::string& typeName() const;

    // Enabled and on an object active in the hierarchy (and not being destroyed).
    bool isLive() const { return live_; }

    // Components without their own flag are always enabled.
    virtual bool enabled() const { return true; }

  protected:
    // Once, the first time the object is active in the hierarchy.
    virtual void onCreate() {}
    // Each time the component becomes live / stops being live.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // When the object is removed (or the scene unloaded).
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool live_ = false;
    bool destroyPending_ = false;
};

// A component with an enabled flag.
class Behaviour : public Component {
  public:
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled);

  private:
    bool enabled_ = true;
};

}  // namespace busway
