/*
 * Runs the game loop and the life of scenes, objects and components. frame() takes input, physics,
 * script hooks, sequences, animators and rendering in a fixed order, then frees what was destroyed
 * and lets the scene manager end the frame. Enabling, activating and adding all lead to refresh(),
 * which compares what a component should be with its live_ flag, calls the matching hook and
 * queues onStart. Destroying has two halves: destroy() stops the parts at once, removeDestroyed()
 * frees them after rendering. The script lists for each phase are caches, rebuilt when orderDirty_
 * is set.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SettingsStore.h"

namespace busway {
namespace {

// A script by its registered type rather than a cast through the component's bases: trigger and
// collision hooks ask this of every component on every contact.
Script* asScript(Component* component) {
    // The static_cast is only valid because isScript is checked first; a null component gives
    // null.
    return component && component->typeInfo().isScript ? static_cast<Script*>(component) : nullptr;
}

// Set in the constructor and cleared as the destructor's last step, which holds the program to one
// Engine at a time.
Engine* currentEngine = nullptr;

// "Bus/Door" gives "Bus" and "Door"; an empty path gives no parts and a trailing slash adds none.
// The parts are views into `path`, so its characters must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

Engine::Engine(SettingsStore& store) : store_(store), scheduler_(*this) {
    if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
    // Set before the scene manager and the scenes are made, so Engine::current() already works in
    // their constructors. The scheduler is built earlier, in the initialiser list, and cannot use
    // it.
    currentEngine = this;
    scenes_ = std::make_unique<SceneManager>(*this);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // refresh() ignores components in a scene that is not live, so both scenes are marked here for
    // objects added later to get their hooks.
    persistent_->live_ = true;
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
}

Engine::~Engine() {
    scheduler_.clear();
    for (auto& system : systems_)
        system->sceneUnloading();
    // The hooks run over both scenes before either is freed, so an onDestroy in one can still
    // reach objects in the other.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            unloadTree(scene->root(i));
    }
    active_.reset();
    persistent_.reset();
    // Cleared again because the hooks above may have started new sequences. currentEngine is reset
    // last, so code run by these destructors can still find the engine.
    scheduler_.clear();
    systems_.clear();
    scenes_.reset();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no Engine exists");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

// The active scene comes first, so findPath prefers it when both scenes hold the same path.
std::vector<Scene*> Engine::loadedScenes() const {
    return {active_.get(), persistent_.get()};
}

// Advances everything by one frame of `unscaledDelta` real seconds. At scale 0 game time stands
// still and no physics step falls due, while frame hooks, sequences and rendering carry on.
void Engine::frame(double unscaledDelta) {
    clock_.frameCount += 1;
    // Taken once a frame: a script that changes the requested scale halfway through affects the
    // next frame, not the rest of this one.
    clock_.frameScale = clock_.requestedScale;
    clock_.unscaledDelta = static_cast<float>(unscaledDelta);
    clock_.delta = static_cast<float>(unscaledDelta * clock_.frameScale);
    clock_.gameTime += clock_.delta;
    clock_.realTime += unscaledDelta;

    // Repeated before each script phase, so a script enabled since the last one gets its onStart
    // ahead of its first physics or frame hook.
    runPendingStarts();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->inputPhase();

    // Small tolerance so 60 Hz frames land on the 50 Hz grid the same way every run.
    constexpr double kTolerance = 1e-9;
    // Frames of 1/60 s against steps of 0.02 s: the first frame stores 0.0167 and takes no step,
    // the second reaches 0.0333, takes one and keeps 0.0133. By the sixth frame the sum is 0.02
    // again, where rounding could miss the step without the tolerance; that makes five steps in
    // six frames.
    physicsAccumulator_ += clock_.delta;
    int steps = 0;
    while (physicsAccumulator_ + kTolerance >= Time::kFixedDelta &&
           steps < Time::kMaxStepsPerFrame) {
        runPendingStarts();
        inPhysicsStep_ = true;
        // Scripts go before the systems, so what they change in onPhysicsStep counts in this same
        // step.
        runPhase(kHookPhysicsStep);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->physicsStep(Time::kFixedDelta);
        inPhysicsStep_ = false;
        physicsAccumulator_ -= Time::kFixedDelta;
        ++steps;
    }
    // After a long frame the backlog is dropped rather than chased.
    if (physicsAccumulator_ >= Time::kFixedDelta) physicsAccumulator_ = 0.0;

    runPendingStarts();
    runPhase(kHookFrame);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->tweenPhase();

    // Sequences resume after onFrame and the tweens but before the animators and onLateFrame, so
    // late hooks see what the sequences changed this frame.
    clock_.sequencePoint += 1;
    scheduler_.runSequencePoint(clock_);

    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->animatorPhase();
    runPendingStarts();
    runPhase(kHookLateFrame);

    const float alpha = interpolationAlpha();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->renderPhase(alpha);

    // Freed after the last phase, when no loop is walking the script lists. The scene manager
    // follows, so it finds the destroyed objects already gone.
    removeDestroyed();
    scenes_->endOfFrame();
}

// How far this frame stands between two physics steps: 0.0133 s left of a 0.02 s step gives about
// 0.67. The clamp matters because the tolerance in frame() can leave the accumulator slightly
// below zero.
float Engine::interpolationAlpha() const {
    return static_cast<float>(std::clamp(physicsAccumulator_ / Time::kFixedDelta, 0.0, 1.0));
}

void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Script*> batch;
        // Swapped out because an onStart may enable more scripts; those join the emptied queue and
        // run in the next round, until no start is left.
        batch.swap(pendingStarts_);
        for (Script* script : batch) {
            // Cleared before the test below, so that refresh() can queue a skipped script again.
            script->startPending_ = false;
            // One that was disabled again waits until it is next enabled.
            if (script->started_ || !script->live_) continue;
            // Set before the call, so an onStart that switches its own script off and on does not
            // queue a second start.
            script->started_ = true;
            orderDirty_ = true;
            guard(*script, "onStart", [&] { script->onStart(); });
        }
    }
}

// Files each live script under every per-frame hook it has, in the order visitActive meets them;
// one with onFrame and onLateFrame lands in two lists.
void Engine::rebuildOrder() {
    physicsOrder_.clear();
    frameOrder_.clear();
    lateOrder_.clear();
    visitActive([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            auto* script = asScript(component.get());
            if (!script || !script->live_) continue;
            const unsigned hooks = script->typeInfo().hooks;
            if (hooks & kHookPhysicsStep) physicsOrder_.push_back(script);
            if (hooks & kHookFrame) frameOrder_.push_back(script);
            if (hooks & kHookLateFrame) lateOrder_.push_back(script);
        }
        return true;
    });
    orderDirty_ = false;
}

void Engine::runPhase(unsigned hookBit) {
    if (orderDirty_) rebuildOrder();
    // Scripts enabled during the phase are not in this snapshot; they start first.
    const std::vector<Script*>& order = hookBit == kHookPhysicsStep ? physicsOrder_
                                        : hookBit == kHookFrame     ? frameOrder_
                                                                    : lateOrder_;
    const char* hookName = hookBit == kHookPhysicsStep ? "onPhysicsStep"
                           : hookBit == kHookFrame     ? "onFrame"
                                                       : "onLateFrame";
    // Hooks only set orderDirty_; the lists are rewritten at the top of the next phase, so `order`
    // and `count` hold for the whole loop.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* script = order[i];
        // Asked again for each script, because an earlier hook in this phase may have disabled or
        // destroyed it.
        if (!script->live_ || !script->started_) continue;
        guard(*script, hookName, [&] {
            if (hookBit == kHookPhysicsStep)
                script->onPhysicsStep();
            else if (hookBit == kHookFrame)
                script->onFrame();
            else
                script->onLateFrame();
        });
    }
}

// Brings a component in line with its object and flags; calling it with nothing changed does
// nothing. A script goes through onCreate, onEnable and, later from the queue, onStart. onCreate
// needs only an active object, so a disabled component gets it too, without onEnable.
void Engine::refresh(Component& component) {
    SceneObject& object = component.object();
    // Trees still under construction are left alone; activateScene visits a whole scene once it is
    // ready.
    if (!object.scene() || !object.scene()->isLive()) return;
    // A lambda, because onCreate may deactivate or destroy the object and the answer has to be
    // fresh afterwards.
    auto objectLive = [&] { return object.activeInHierarchy() && !object.isBeingDestroyed(); };
    if (objectLive() && !component.created_) {
        // Set before the hook, since an onCreate that changes its own object re-enters refresh()
        // and must not be called again.
        component.created_ = true;
        guard(component, "onCreate", [&] { component.onCreate(); });
    }
    const bool wantLive =
        component.created_ && objectLive() && component.enabled() && !component.destroyPending_;
    if (wantLive == component.live_) return;
    // Updated before the hook, so a refresh() nested in onEnable or onDisable compares with the
    // new state.
    component.live_ = wantLive;
    // Only scripts with per-frame hooks are in the frame orders; lights, renderers and UI pieces
    // switched on and off every few frames leave them as they are.
    if (component.typeInfo().hooks & (kHookPhysicsStep | kHookFrame | kHookLateFrame))
        orderDirty_ = true;
    if (wantLive) {
        guard(component, "onEnable", [&] { component.onEnable(); });
        auto* script = asScript(&component);
        // onEnable may have switched the script off again, hence the second look at live_.
        // startPending_ keeps a script toggled off and on before its start from being queued
        // twice.
        if (script && script->live_ && !script->started_ && !script->startPending_) {
            script->startPending_ = true;
            pendingStarts_.push_back(script);
        }
    } else {
        guard(component, "onDisable", [&] { component.onDisable(); });
    }
}

void Engine::refreshTree(SceneObject& object) {
    // Indices, not iterators: hooks may add components or children as we go.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        refresh(*object.components_[i]);
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        refreshTree(object.transform().child(i).object());
}

void Engine::objectActivationChanged(SceneObject& object) {
    refreshTree(object);
}

void Engine::componentEnabledChanged(Component& component) {
    refresh(component);
}
void Engine::componentAdded(Component& component) {
    refresh(component);
}

void Engine::objectAdded(SceneObject& object) {
    orderDirty_ = true;
    refreshTree(object);
}

// Components of a scene get no hooks while it is being built. They run here root by root, an
// object's own components before its children's.
void Engine::activateScene(Scene& scene) {
    scene.live_ = true;
    orderDirty_ = true;
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        refreshTree(scene.root(i));
}

SceneObject* Engine::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        SceneObject* found = findPath(name);
        // findPath also returns inactive and dying objects, so they are filtered here. Checking
        // the ancestors covers a child attached after its parent was marked.
        for (SceneObject* o = found; o;
             o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
            if (o->isBeingDestroyed()) return nullptr;
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    SceneObject* found = nullptr;
    visitActive([&](SceneObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    visitActive([&](SceneObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    visitActive([&](SceneObject& o) {
        if (o.tag() == tag) found.push_back(&o);
        return true;
    });
    return found;
}

SceneObject* Engine::findPath(std::string_view path) const {
    const auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    for (Scene* scene : loadedScenes()) {
        for (std::size_t r = 0; r < scene->rootCount(); ++r) {
            SceneObject* object = &scene->root(r);
            // Roots may share a name: if one lacks the rest of the path, the search goes on with
            // the next root, then the next scene.
            if (object->name() != parts[0]) continue;
            for (std::size_t i = 1; object && i < parts.size(); ++i) {
                Transform* child = object->transform().findChild(parts[i]);
                object = child ? &child->object() : nullptr;
            }
            if (object) return object;
        }
    }
    return nullptr;
}

// Calls the named method on each script of the target that has it. Unlike the hooks, this asks for
// neither live_ nor started_, so a disabled script is called too. An argument of the wrong kind is
// logged and skips only that script; a method without a parameter ignores `arg`.
void Engine::sendMessage(SceneObject& target, std::string_view method, const Value& arg) {
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component& component = *target.components_[i];
        const MethodInfo* info = component.typeInfo().method(method);
        if (!info || !component.typeInfo().isScript) continue;
        Value converted;
        if (info->arg != ArgKind::None && !coerceValue(arg, info->arg, converted)) {
            Log::error("sendMessage: " + component.typeName() + "." + std::string(method) +
                       " on \"" + pathOf(target) + "\" takes " + argKindName(info->arg) +
                       ", was sent " + argKindName(argKindOf(arg)));
            continue;
        }
        guard(component, info->name.c_str(), [&] { info->call(component, converted); });
    }
}

// `hookBit` is a single trigger bit. Scripts hear of contacts only once started, so no trigger
// hook comes before onStart. The index loop allows a hook to add components to the object.
void Engine::callTriggerHook(SceneObject& object, unsigned hookBit, Collider& other) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* script = asScript(object.components_[i].get());
        if (!script || !script->live_ || !script->started_ || !(script->typeInfo().hooks & hookBit))
            continue;
        if (hookBit == kHookTriggerEnter)
            guard(*script, "onTriggerEnter", [&] { script->onTriggerEnter(other); });
        else if (hookBit == kHookTriggerStay)
            guard(*script, "onTriggerStay", [&] { script->onTriggerStay(other); });
        else if (hookBit == kHookTriggerExit)
            guard(*script, "onTriggerExit", [&] { script->onTriggerExit(other); });
    }
}

void Engine::callCollisionHook(SceneObject& object, Collision& collision) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* script = asScript(object.components_[i].get());
        if (!script || !script->live_ || !script->started_ ||
            !(script->typeInfo().hooks & kHookCollisionEnter))
            continue;
        guard(*script, "onCollisionEnter", [&] { script->onCollisionEnter(collision); });
    }
}

void Engine::markDestroyed(SceneObject& object) {
    // The whole subtree is flagged before destroy() runs any onDisable, so those hooks see every
    // part of it as going.
    object.beingDestroyed_ = true;
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        markDestroyed(object.transform().child(i).object());
}

void Engine::destroy(SceneObject& object) {
    if (object.isBeingDestroyed()) return;
    markDestroyed(object);
    orderDirty_ = true;
    // Only the top object is queued, since its descendants are freed with it. The early return
    // above keeps it from being queued twice.
    pendingDestroys_.emplace_back(&object);
    // Live parts stop now, so no system or phase sees them again this frame.
    refreshTree(object);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponentDestroys_.emplace_back(&component);
    // With destroyPending_ set, refresh() calls onDisable now if the component was live; onDestroy
    // waits for removeDestroyed().
    refresh(component);
}

// Runs the closing hooks without freeing anything, parents before children. Clearing each flag
// before its hook keeps a hook from running twice, and a component that never had onCreate gets no
// onDestroy.
void Engine::unloadTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.live_) {
            component.live_ = false;
            guard(component, "onDisable", [&] { component.onDisable(); });
        }
        if (component.created_) {
            component.created_ = false;
            guard(component, "onDestroy", [&] { component.onDestroy(); });
        }
        if (auto* script = asScript(&component); script && script->startPending_) {
            // The queue holds plain pointers, so the script has to leave it before its memory
            // goes.
            std::erase(pendingStarts_, script);
            script->startPending_ = false;
        }
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        unloadTree(object.transform().child(i).object());
}

void Engine::removeTree(std::unique_ptr<SceneObject> object) {
    if (!object) return;
    // The hooks run while the tree is still whole; only then is it freed.
    unloadTree(*object);
    object.reset();
}

void Engine::removeDestroyed() {
    // An onDestroy may destroy more things, so this repeats until both queues stay empty. Swapping
    // them into locals lets such calls append while a batch is being walked.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroys_);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.get();
            if (!component) continue;
            SceneObject& owner = component->object();
            if (component->created_) {
                component->created_ = false;
                guard(*component, "onDestroy", [&] { component->onDestroy(); });
            }
            if (auto* script = asScript(component); script && script->startPending_)
                std::erase(pendingStarts_, script);
            std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
        }

        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroys_);
        for (const Ref<SceneObject>& ref : objects) {
            SceneObject* object = ref.get();
            if (!object) continue;  // went with an ancestor
            std::unique_ptr<SceneObject> owned;
            if (Transform* parent = object->transform().parent()) {
                auto& siblings = parent->children_;
                auto it = std::find_if(siblings.begin(), siblings.end(),
                                       [&](const auto& c) { return c.get() == object; });
                // Taken out of the parent before its hooks run, so a hook that walks the parent's
                // children no longer meets it.
                owned = std::move(*it);
                siblings.erase(it);
            } else if (object->scene()) {
                owned = object->scene()->detachRoot(*object);
            }
            removeTree(std::move(owned));
        }
        orderDirty_ = true;
    }
    scheduler_.dropDead();
}

void Engine::keepAcrossLoads(SceneObject& root) {
    if (root.transform().parent()) {
        Log::error("keepAcrossLoads: \"" + pathOf(root) + "\" is not a root object");
        return;
    }
    // Already persistent, so a repeated call leaves its place among the roots unchanged.
    if (root.scene() == persistent_.get()) return;
    std::unique_ptr<SceneObject> moved = root.scene()->detachRoot(root);
    persistent_->attachRoot(std::move(moved), persistent_->rootCount());
    orderDirty_ = true;
}

// The systems are told first, then the old scene's hooks run while all its objects exist, then it
// is freed and the new one goes live. Objects in the persistent scene are not unloaded.
void Engine::replaceActiveScene(std::unique_ptr<Scene> next) {
    for (auto& system : systems_)
        system->sceneUnloading();
    for (std::size_t i = 0; i < active_->rootCount(); ++i)
        unloadTree(active_->root(i));
    pendingDestroys_.clear();
    pendingComponentDestroys_.clear();
    active_.reset();
    scheduler_.dropDead();
    active_ = std::move(next);
    orderDirty_ = true;
    // Placed after the old scene's hooks and before the new scene's, so settings stored in an
    // outgoing onDisable or onDestroy are flushed first.
    store_.flush();
    activateScene(*active_);
}

// First pass of copyTree: makes the objects and bare components and records which copy belongs to
// which original. Field values wait, because a reference may point to a part not copied yet.
std::unique_ptr<SceneObject> Engine::cloneTree(
    const SceneObject& original, std::map<const SceneObject*, SceneObject*>& objects,
    std::vector<std::pair<const Component*, Component*>>& components) {
    auto copy = std::make_unique<SceneObject>(original.name());
    copy->setTag(original.tag());
    copy->activeSelf_ = original.activeSelf();
    const Transform& from = original.transform();
    copy->transform().setLocalPosition(from.localPosition());
    copy->transform().setLocalRotation(from.localRotation());
    copy->transform().setLocalScale(from.localScale());
    objects[&original] = copy.get();
    for (const auto& component : original.components()) {
        const TypeInfo& type = component->typeInfo();
        if (!type.create)
            throw std::runtime_error("cannot copy a " + type.name +
                                     " (it has no default constructor)");
        Component& made = copy->addComponent(type.create());
        // The enabled flag is private to Behaviour, so it goes through the setter here.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&made))
            behaviour->setEnabled(component->enabled());
        components.emplace_back(component.get(), &made);
    }
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        std::unique_ptr<SceneObject> child = cloneTree(from.child(i).object(), objects, components);
        child->transform_.parent_ = &copy->transform();
        copy->transform_.children_.push_back(std::move(child));
    }
    return copy;
}

std::unique_ptr<SceneObject> Engine::copyTree(const SceneObject& original) {
    std::map<const SceneObject*, SceneObject*> objects;
    std::vector<std::pair<const Component*, Component*>> components;
    std::unique_ptr<SceneObject> copy = cloneTree(original, objects, components);
    std::map<const Component*, Component*> componentMap(components.begin(), components.end());
    // References inside the tree move to the copies and others stay: if A and its child B are
    // copied, A's reference to B becomes the new B, while one to an outside C still means C. An
    // empty reference is not in the map and stays empty.
    CopyContext context{[&](SceneObject* o) {
                            auto it = objects.find(o);
                            return it == objects.end() ? o : it->second;
                        },
                        [&](Component* c) {
                            auto it = componentMap.find(c);
                            return it == componentMap.end() ? c : it->second;
                        }};
    for (const auto& [from, to] : components)
        for (const FieldInfo& field : from->typeInfo().fields)
            field.copy(*to, *from, context);
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& original, Transform* parent) {
    Scene* scene = parent && parent->object().scene() ? parent->object().scene() : active_.get();
    // The fields are filled in before adopt(), so hooks that run from there see the copied values.
    return scene->adopt(copyTree(original), parent);
}

SceneObject& Engine::instantiate(const SceneObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent) {
    std::unique_ptr<SceneObject> copy = copyTree(original);
    // Placed before it goes live, so its onCreate sees where it stands.
    Transform& t = copy->transform();
    // `position` and `rotation` are in world space and are converted for the parent: under an
    // unrotated, unscaled parent at x = 10, a position of x = 12 becomes a local x of 2.
    t.setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    t.setLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
    Scene* scene = parent && parent->object().scene() ? parent->object().scene() : active_.get();
    return scene->adopt(std::move(copy), parent);
}

void Engine::reportEmptyRef(Component& component, const char* hook, const EmptyRefError& fault) {
    std::string field;
    // Finds the field by address: each one is asked whether the faulting handle lies inside it,
    // and the first name returned wins. A handle outside the described fields is reported without
    // a name.
    for (const FieldInfo& info : component.typeInfo().fields) {
        field = info.nameHandle(component, fault.handleAddress);
        if (!field.empty()) break;
    }
    const std::string what =
        field.empty() ? "an empty reference" : "the empty reference \"" + field + "\"";
    Log::error("Script fault: " + component.typeName() + " on \"" + pathOf(component.object()) +
               "\" used " + what + " in " + hook + "; the call was abandoned");
}

void Engine::reportFault(Component& component, const char* hook, const char* what) {
    Log::error("Script fault: " + component.typeName() + " on \"" + pathOf(component.object()) +
               "\" failed in " + hook + ": " + what + "; the call was abandoned");
}

}  // namespace busway
