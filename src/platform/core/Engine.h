#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Script.h"
#include "platform/core/Time.h"

namespace busway {

class SceneManager;
class SceneSource;
class SettingsStore;
class EngineSystem;

// Owns the loaded scenes and runs the frame. One engine exists at a time; scripts reach it
// through Engine::current().
class Engine {
  public:
    explicit Engine(SettingsStore& store);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of `unscaledDelta` real seconds, in the documented phase order.
    void frame(double unscaledDelta);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    // How far the present lies between the last two physics ticks (0 = the previous one), so a
    // renderer draws moving bodies smoothly.
    float interpolationAlpha() const;
    Scheduler& scheduler() { return scheduler_; }
    SettingsStore& store() { return store_; }
    SceneManager& scenes() { return *scenes_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Systems, created on first use and driven in creation order.
    template <class S>
    S& system() {
        for (auto& s : systems_)
            if (auto* typed = dynamic_cast<S*>(s.get())) return *typed;
        auto created = std::make_unique<S>();
        S& ref = *created;
        systems_.push_back(std::move(created));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        for (auto& s : systems_)
            if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
        return nullptr;
    }
    void addSystem(std::unique_ptr<EngineSystem> system);

    // The scene that loads replace, then the objects kept across loads.
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;

    // Finds see only objects active in the hierarchy, in hierarchy order. A name with '/' is a
    // path from a root.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findOfType() const {
        T* found = nullptr;
        visitActive([&](SceneObject& o) {
            found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        std::vector<T*> found;
        visitActive([&](SceneObject& o) {
            for (T* c : o.getAll<T>())
                found.push_back(c);
            return true;
        });
        return found;
    }
    // A path of names from a root, inactive objects included (scenarios and tools use this).
    SceneObject* findPath(std::string_view path) const;

    // Calls the named method on every script of the object that registered it.
    void sendMessage(SceneObject& target, std::string_view method, const Value& arg = {});

    // Deferred to the end of the frame; marks the object (and its children) at once.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Deep copy of the tree with references inside it pointing at the copies.
    SceneObject& instantiate(const SceneObject& original, const glm::vec3& position,
                             const glm::quat& rotation, Transform* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
    // The copy alone, not yet in a scene (prefab instances are built this way).
    static std::unique_ptr<SceneObject> copyTree(const SceneObject& original);
    void keepAcrossLoads(SceneObject& root);

    // Runs a hook and turns a script fault into one log line; the call is abandoned.
    template <class F>
    bool guard(Component& component, const char* hook, F&& call) {
        try {
            call();
            return true;
        } catch (const EmptyRefError& fault) {
            reportEmptyRef(component, hook, fault);
        } catch (const std::exception& fault) {
            reportFault(component, hook, fault.what());
        }
        return false;
    }
    void callTriggerHook(SceneObject& object, unsigned hookBit, Collider& other);
    void callCollisionHook(SceneObject& object, Collision& collision);

    // Scene loading hands over here at the end of a frame.
    void replaceActiveScene(std::unique_ptr<Scene> next);
    // Gives a built scene's active objects their creation hooks.
    void activateScene(Scene& scene);

    // Lifecycle bookkeeping, called by objects and components when their state changes.
    void objectActivationChanged(SceneObject& object);
    void componentEnabledChanged(Component& component);
    void componentAdded(Component& component);
    void objectAdded(SceneObject& object);
    void hierarchyChanged() { orderDirty_ = true; }

  private:
    template <class F>
    void visitActive(F&& visit) const {
        for (Scene* scene : loadedScenes())
            for (std::size_t i = 0; i < scene->rootCount(); ++i)
                if (!visitActiveTree(scene->root(i), visit)) return;
    }
    template <class F>
    static bool visitActiveTree(SceneObject& object, F& visit) {
        if (!object.activeInHierarchy() || object.isBeingDestroyed()) return true;
        if (!visit(object)) return false;
        for (std::size_t i = 0; i < object.transform().childCount(); ++i)
            if (!visitActiveTree(object.transform().child(i).object(), visit)) return false;
        return true;
    }

    static std::unique_ptr<SceneObject> cloneTree(
        const SceneObject& original, std::map<const SceneObject*, SceneObject*>& objects,
        std::vector<std::pair<const Component*, Component*>>& components);
    void refresh(Component& component);
    void refreshTree(SceneObject& object);
    void runPendingStarts();
    void runPhase(unsigned hookBit);
    void rebuildOrder();
    void removeDestroyed();
    void removeTree(std::unique_ptr<SceneObject> object);
    void unloadTree(SceneObject& object);
    void markDestroyed(SceneObject& object);
    void reportEmptyRef(Component& component, const char* hook, const EmptyRefError& fault);
    void reportFault(Component& component, const char* hook, const char* what);

    SettingsStore& store_;
    Clock clock_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Script*> pendingStarts_;
    std::vector<Ref<SceneObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    bool orderDirty_ = true;
    std::vector<Script*> physicsOrder_, frameOrder_, lateOrder_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool inPhysicsStep_ = false;

    friend class Time;
};

}  // namespace busway
