/*
 * Turns the frame's input events into down, drag, up and click calls on pointer receivers. A press
 * hit-tests the canvases from the top and records a capture under its pointer id; later moves and
 * the up go by that capture, not by what lies under the pointer. Bound keys take the same path
 * with pointer ids of their own, pressing at the widget's centre. Handlers may disable or destroy
 * objects while events are being delivered, so captures and target lists hold Ref handles that are
 * checked again before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyPointer.h"
#include "platform/ui/Selectable.h"

namespace busway {
namespace {

bool isReachable(const SceneObject& object) {
    return object.activeInHierarchy() && !object.isBeingDestroyed();
}

bool hasRaycastGraphic(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->isLive() && graphic->raycastTarget()) return true;
    }
    return false;
}

// Draw order is depth first with children after their parent, so the topmost hit is found by
// walking it backwards. Nested canvases are layers of their own and are skipped here.
SceneObject* topmostGraphicIn(SceneObject& object, const UiPlacement& placement, glm::vec2 point) {
    // An unreachable object rules out its whole branch, not just itself.
    if (!isReachable(object)) return nullptr;
    const Transform& t = object.transform();
    // The index is tested before it is decremented, so three children are visited as 2, 1, 0 and
    // an object with none skips the loop without wrapping the unsigned index.
    for (std::size_t i = t.childCount(); i-- > 0;) {
        SceneObject& child = t.child(i).object();
        if (child.get<Canvas>()) continue;
        // A child is searched even when the point is outside its parent's rect, so parts that
        // stick out can still be hit.
        if (SceneObject* hit = topmostGraphicIn(child, placement.child(child), point)) return hit;
    }
    return hasRaycastGraphic(object) && placement.onScreen().contains(point) ? &object : nullptr;
}

// Sibling indices from the scene down, so canvases compare in hierarchy order.
std::vector<std::size_t> hierarchyKey(const SceneObject& object) {
    std::vector<std::size_t> key;
    // Built from the object up with the scene's index last, then reversed. In the first loaded
    // scene, sibling indices 2 and then 1 on the way down give {0, 2, 1}. A key that is the start
    // of another compares lower, so a nested canvas comes after the one holding it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        key.push_back(t->siblingIndex());
    const std::vector<Scene*> scenes = Engine::current().loadedScenes();
    // A scene that is not in the list gets the list's size as its index and so sorts after the
    // loaded ones.
    key.push_back(static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), object.scene()) -
                                           scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

PointerReceiver* liveReceiver(Component& component) {
    return component.isLive() ? dynamic_cast<PointerReceiver*>(&component) : nullptr;
}

}  // namespace

SceneObject* pointerReceiverOf(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->object().components())
            if (liveReceiver(*component)) return &t->object();
    return nullptr;
}

void UiSystem::inputPhase() {
    Input& input = Engine::current().system<Input>();
    input.update();
    // Has to come before the events: release() drops the capture of an unreachable receiver
    // without an up, so a finger lifted in this same frame would leave the hidden widget pressed.
    cancelHiddenHolds();
    for (const InputEvent& event : input.frameEvents())
        handle(event);
}

// A widget hidden while a finger holds it (the driving buttons when a mission takes control)
// gets its up at once, so a held pedal lets go instead of pressing on unseen.
void UiSystem::cancelHiddenHolds() {
    // Captures are taken out first and the ups delivered afterwards, because a handler may change
    // captures_ and upset the iteration.
    std::vector<std::pair<int, Capture>> cancelled;
    for (auto it = captures_.begin(); it != captures_.end();) {
        SceneObject* receiver = it->second.receiver.get();
        if (receiver && isReachable(*receiver)) {
            ++it;
            continue;
        }
        // A receiver that no longer exists has nobody to tell; its capture is just erased.
        if (receiver) cancelled.emplace_back(it->first, it->second);
        it = captures_.erase(it);
    }
    for (const auto& [pointerId, capture] : cancelled) {
        SceneObject* receiver = capture.receiver.get();
        // The up delivered for an earlier entry may have destroyed this receiver.
        if (!receiver) continue;
        const PointerEvent event{pointerId, capture.lastPosition, glm::vec2(0.0f),
                                 capture.pressPosition, capture.pressRealTime};
        // The last argument lets the up through to components that are no longer live, which the
        // usual filter would leave out.
        deliver(*receiver, event, &PointerReceiver::onPointerUp, "onPointerUp", true);
    }
}

void UiSystem::sceneUnloading() {
    // Holds on objects about to go are dropped without an up; their receivers are leaving.
    captures_.clear();
}

std::optional<ScreenRect> UiSystem::screenRect(const SceneObject& object) {
    if (!rootCanvasOf(object)) return std::nullopt;
    return placementOf(object).onScreen();
}

SceneObject* UiSystem::receiverAt(glm::vec2 position) const {
    const Hit hit = hitAt(position);
    return hit.receiver ? hit.receiver : hit.graphic;
}

// Runs the checks a real press depends on, from the widget's own state to what covers it, and
// returns the first that fails.
std::string UiSystem::clickProblem(SceneObject& widget) const {
    if (!isReachable(widget)) return "inactive";
    const std::optional<ScreenRect> rect = screenRect(widget);
    if (!rect) return "not under a canvas";
    // Looked at on the widget itself, before the search for a receiver can move on to an ancestor
    // and hide the reason.
    for (const Selectable* selectable : widget.getAll<Selectable>())
        if (!selectable->enabled()) return "disabled";
    SceneObject* receiver = pointerReceiverOf(widget);
    if (!receiver) return "takes no pointer (no button, toggle, slider or pointer events)";
    for (const Selectable* selectable : receiver->getAll<Selectable>())
        if (selectable->isLive() && !selectable->interactable()) return "not interactable";
    const Hit hit = hitAt(rect->center());
    // Compares receivers, not widgets: a label inside a button counts as clickable when the press
    // ends up at that button.
    if (hit.receiver == receiver) return "";
    if (!hit.graphic) return "nothing under its centre takes the pointer (no raycast graphic)";
    return "covered by " + pathOf(hit.receiver ? *hit.receiver : *hit.graphic);
}

bool UiSystem::isHeld(const SceneObject& receiver) const {
    // Several pointers may hold one receiver; it counts as held until the last of them lets go.
    return std::any_of(captures_.begin(), captures_.end(),
                       [&](const auto& entry) { return entry.second.receiver == &receiver; });
}

void UiSystem::addCanvas(Canvas& canvas) {
    canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::addKeyPointer(KeyPointer& keyPointer) {
    // A new id on each registration keeps this key pointer's capture apart from those of fingers
    // and of other key pointers.
    keyPointer.pointerId_ = nextVirtualPointerId_++;
    keyPointers_.push_back(&keyPointer);
}

void UiSystem::removeKeyPointer(KeyPointer& keyPointer) {
    // Must run while pointerId_ is still set, since the capture is looked up by it.
    releaseKeyPointer(keyPointer);
    std::erase(keyPointers_, &keyPointer);
    keyPointer.pointerId_ = -1;
}

void UiSystem::letGo(KeyPointer& keyPointer, bool mayClick) {
    if (!captures_.contains(keyPointer.pointerId_)) return;
    const std::optional<ScreenRect> rect = screenRect(keyPointer.object());
    // A widget that has left its canvas has no centre, so the release is reported at (-1, -1).
    release(keyPointer.pointerId_, rect ? rect->center() : glm::vec2(-1.0f), mayClick);
}

UiSystem::Hit UiSystem::hitAt(glm::vec2 position) const {
    for (Canvas* canvas : canvasesTopFirst()) {
        SceneObject& root = canvas->object();
        // The first canvas with a raycast graphic under the point settles the search, even if that
        // graphic has no receiver. The null receiver in the result is how a panel blocks what lies
        // below it.
        if (SceneObject* graphic = topmostGraphicIn(root, placementOf(root), position))
            return {graphic, pointerReceiverOf(*graphic)};
    }
    return {};
}

std::vector<Canvas*> UiSystem::canvasesTopFirst() const {
    struct Entry {
        Canvas* canvas;
        std::vector<std::size_t> key;
    };
    // Keys are built once per canvas up front, as the sort compares the same canvas repeatedly and
    // a key takes a walk up the hierarchy.
    std::vector<Entry> entries;
    for (Canvas* canvas : canvases_)
        entries.push_back({canvas, hierarchyKey(canvas->object())});
    // Both comparisons are descending. Sort orders 0, 5, 0 with keys {0, 1}, {0, 0}, {0, 2} come
    // out as the 5 first, then {0, 2}, then {0, 1}.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder() != b.canvas->sortOrder())
            return a.canvas->sortOrder() > b.canvas->sortOrder();
        return a.key > b.key;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(entries.size());
    for (const Entry& e : entries)
        ordered.push_back(e.canvas);
    return ordered;
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> ordered = canvasesTopFirst();
    std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

void UiSystem::handle(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            // A press that reaches no receiver records no capture, so the later moves and up of
            // that pointer are ignored.
            if (SceneObject* receiver = hitAt(event.position).receiver)
                press(event.pointerId, event.position, *receiver);
            break;
        case InputEvent::Type::PointerMove:
            drag(event.pointerId, event.position);
            break;
        case InputEvent::Type::PointerUp:
            release(event.pointerId, event.position);
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            handleKey(event.key, event.type == InputEvent::Type::KeyDown);
            break;
        case InputEvent::Type::Tilt:
            break;
    }
}

void UiSystem::handleKey(Key key, bool down) {
    // Handlers may enable or disable key pointers as we go.
    std::vector<Ref<KeyPointer>> bound;
    for (KeyPointer* keyPointer : keyPointers_)
        if (keyPointer->key() == key) bound.emplace_back(keyPointer);
    for (const Ref<KeyPointer>& keyPointer : bound) {
        if (!keyPointer || !keyPointer->isLive()) continue;
        if (down)
            pressKeyPointer(*keyPointer);
        else
            letGo(*keyPointer, true);
    }
}

void UiSystem::pressKeyPointer(KeyPointer& keyPointer) {
    SceneObject& widget = keyPointer.object();
    SceneObject* receiver = pointerReceiverOf(widget);
    const std::optional<ScreenRect> rect = screenRect(widget);
    if (!receiver || !rect) return;
    // As a finger would: a widget under a dialog is not pressed.
    if (hitAt(rect->center()).receiver != receiver) return;
    // The position is the centre of the key pointer's own widget, although the receiver may be one
    // of its ancestors.
    press(keyPointer.pointerId_, rect->center(), *receiver);
}

void UiSystem::press(int pointerId, glm::vec2 position, SceneObject& receiver) {
    const double now = Engine::current().clock().realTime;
    // Recorded before the handlers run, so inside onPointerDown isHeld() is already true and a
    // release of this pointer finds its capture.
    captures_[pointerId] = {&receiver, position, now, position};
    deliver(receiver, {pointerId, position, glm::vec2(0.0f), position, now},
            &PointerReceiver::onPointerDown, "onPointerDown");
}

void UiSystem::drag(int pointerId, glm::vec2 position) {
    auto found = captures_.find(pointerId);
    // Moves of a pointer that holds nothing, such as a hovering mouse, end here.
    if (found == captures_.end()) return;
    Capture& capture = found->second;
    const glm::vec2 delta = position - capture.lastPosition;
    // Updated even if no drag is delivered, so the next delta starts from the latest position.
    capture.lastPosition = position;
    SceneObject* receiver = capture.receiver.get();
    if (delta == glm::vec2(0.0f) || !receiver || !isReachable(*receiver)) return;
    deliver(*receiver, {pointerId, position, delta, capture.pressPosition, capture.pressRealTime},
            &PointerReceiver::onDrag, "onDrag");
}

void UiSystem::release(int pointerId, glm::vec2 position, bool mayClick) {
    auto found = captures_.find(pointerId);
    if (found == captures_.end()) return;
    // Copied and erased before any handler runs: a handler that lets go of the same pointer again
    // finds no capture, and no second up is sent.
    const Capture capture = found->second;
    captures_.erase(found);
    SceneObject* receiver = capture.receiver.get();
    if (!receiver || !isReachable(*receiver)) return;
    const PointerEvent event{pointerId, position, position - capture.lastPosition,
                             capture.pressPosition, capture.pressRealTime};
    deliver(*receiver, event, &PointerReceiver::onPointerUp, "onPointerUp");
    // The up handler may have hidden or destroyed the receiver, so the handle is tested before the
    // raw pointer is used again. A click also needs the pointer to be still over the same
    // receiver; sliding off before lifting gives an up alone.
    if (mayClick && capture.receiver && isReachable(*receiver) &&
        hitAt(position).receiver == receiver)
        deliver(*receiver, event, &PointerReceiver::onPointerClick, "onPointerClick");
}

void UiSystem::deliver(SceneObject& receiver, const PointerEvent& event, Handler handler,
                       const char* hook, bool evenIfHidden) {
    auto receiverOf = [evenIfHidden](Component& component) -> PointerReceiver* {
        return evenIfHidden ? dynamic_cast<PointerReceiver*>(&component) : liveReceiver(component);
    };
    // Handles: a handler may disable or destroy the others on the object.
    std::vector<Ref<Component>> targets;
    for (const auto& component : receiver.components())
        if (receiverOf(*component)) targets.emplace_back(component.get());
    for (const Ref<Component>& target : targets) {
        Component* component = target.get();
        // Asked again for each target, because an earlier handler in this loop may have disabled
        // or destroyed it since the list was made.
        PointerReceiver* handlerOwner = component ? receiverOf(*component) : nullptr;
        if (!handlerOwner) continue;
        Engine::current().guard(*component, hook, [&] { (handlerOwner->*handler)(event); });
    }
}

}  // namespace busway
