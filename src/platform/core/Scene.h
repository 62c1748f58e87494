#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace busway {

// The root objects of one loaded scene, in file order. A scene is built first and goes live at
// activation; only then do its objects get hooks.
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLive() const { return live_; }

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_[index]; }
    SceneObject* findRoot(std::string_view name) const;

    // A new object at the end of the roots, or of `parent`'s children. It gets its hooks at once
    // when the scene is live and it is active.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    // Takes ownership of a built tree (the scene loader and instantiate use this).
    SceneObject& adopt(std::unique_ptr<SceneObject> object, Transform* parent = nullptr);

  private:
    friend class Transform;
    friend class Engine;
    friend class SceneObject;

    void attachRoot(std::unique_ptr<SceneObject> object, std::size_t index);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& object);
    void setSceneRecursive(SceneObject& object);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace busway
