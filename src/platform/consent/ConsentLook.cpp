/*
 * Builds the parts both consent dialogs are made of. dialogWindow() puts a dimmed panel filling
 * the screen on one shared overlay canvas and returns the titled window inside it; callers fill
 * that window and later hand the same object to closeDialog(), which relies on this nesting.
 */
#include "platform/consent/ConsentLook.h"

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/UiBuild.h"

namespace busway::consent {

using namespace uibuild;

const Color kAcceptColour{0.2f, 0.6f, 0.3f, 1.0f};

namespace {

const Color kDim{0.0f, 0.0f, 0.0f, 0.7f};
const Color kWindow{0.12f, 0.16f, 0.24f, 0.98f};
const Color kLink{0.2f, 0.45f, 0.8f, 1.0f};

SceneObject& overlay() {
    Engine& engine = Engine::current();
    // Found by name, so a second dialog joins the canvas the first one made.
    if (SceneObject* existing = engine.persistentScene().findRoot(kOverlayName)) return *existing;
    return canvas(engine.persistentScene(), kOverlayName, kSortOrder);
}

}  // namespace

SceneObject& dialogWindow(const std::string& name, const std::string& title, float height) {
    SceneObject& screen = panel(overlay(), name, filling(), kDim);
    SceneObject& window = panel(screen, "Window", centred({900.0f, height}), kWindow);
    label(window, "Title",
          {glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
           glm::vec2(0.0f, -20.0f), glm::vec2(840.0f, 56.0f)},
          title, 40);
    return window;
}

SceneObject& linkButton(SceneObject& parent, const std::string& name, const std::string& caption,
                        const std::string& url, float x, float y, float width) {
    // The handler keeps its own copy of the url, since the press comes after the caller's string
    // may be gone.
    return button(parent, name, centred({width, 48.0f}, {x, y}), caption, kLink,
                  [url] { Device::openUrl(url); });
}

void closeDialog(SceneObject& window) {
    Transform* screen = window.transform().parent();
    // Destroying the parent takes the dimming away with the window; the overlay canvas stays for
    // the next dialog.
    Engine::current().destroy(screen ? screen->object() : window);
}

}  // namespace busway::consent
