#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/device/Input.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiLayout.h"

namespace busway {

class Canvas;
class KeyPointer;
class SceneObject;

// Routes pointers to widgets at the frame's input phase, after the device state is applied.
// A press goes to the topmost raycast graphic under it (highest canvas sortOrder, then later in
// the hierarchy) and from there to the nearest ancestor-or-self with a receiver; with none, the
// press is blocked (a dialog's full-screen panel). Drags and the up follow the receiver that took
// the down, for as long as it stays active.
class UiSystem : public EngineSystem {
  public:
    // Fingers and the mouse keep their ids below this; keyboard-held widgets use ids from here.
    static constexpr int kVirtualPointerIdBase = 1 << 24;

    void inputPhase() override;
    void sceneUnloading() override;

    // The object's rect in reference pixels; none when it is not under a canvas.
    static std::optional<ScreenRect> screenRect(const SceneObject& object);
    // What a press at `position` would reach: its receiver, or the object that blocks it;
    // nullptr when no raycast graphic is there.
    SceneObject* receiverAt(glm::vec2 position) const;
    // "" when a click at the widget's centre would reach it, else why not ("inactive",
    // "not interactable", "covered by Hud/Dialog", ...).
    std::string clickProblem(SceneObject& widget) const;
    // Whether some pointer (finger or key) holds this receiver down now.
    bool isHeld(const SceneObject& receiver) const;

    // The live canvases, lowest sortOrder first, in hierarchy order among equals: the order
    // they are drawn in, the reverse of the order presses look through them.
    std::vector<Canvas*> canvasesInDrawOrder() const;

    // Called by the components as they go live and stop being live.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addKeyPointer(KeyPointer& keyPointer);
    void removeKeyPointer(KeyPointer& keyPointer);
    // Lets go of the widget the key pointer holds, if any: an up, never a click.
    void releaseKeyPointer(KeyPointer& keyPointer) { letGo(keyPointer, false); }

  private:
    struct Hit {
        SceneObject* graphic = nullptr;   // the topmost raycast graphic's object
        SceneObject* receiver = nullptr;  // where the press goes; nullptr when blocked
    };
    struct Capture {
        Ref<SceneObject> receiver;
        glm::vec2 pressPosition{0.0f};
        double pressRealTime = 0.0;
        glm::vec2 lastPosition{0.0f};
    };
    using Handler = void (PointerReceiver::*)(const PointerEvent&);

    Hit hitAt(glm::vec2 position) const;
    std::vector<Canvas*> canvasesTopFirst() const;
    void handle(const InputEvent& event);
    void handleKey(Key key, bool down);
    void press(int pointerId, glm::vec2 position, SceneObject& receiver);
    void drag(int pointerId, glm::vec2 position);
    void release(int pointerId, glm::vec2 position, bool mayClick = true);
    void pressKeyPointer(KeyPointer& keyPointer);
    void letGo(KeyPointer& keyPointer, bool mayClick);
    static void deliver(SceneObject& receiver, const PointerEvent& event, Handler handler,
                        const char* hook, bool evenIfHidden = false);
    void cancelHiddenHolds();

    std::vector<Canvas*> canvases_;
    std::vector<KeyPointer*> keyPointers_;
    std::map<int, Capture> captures_;
    int nextVirtualPointerId_ = kVirtualPointerIdBase;
};

// The nearest ancestor-or-self with a live pointer receiver component, or nullptr.
SceneObject* pointerReceiverOf(SceneObject& object);

}  // namespace busway
