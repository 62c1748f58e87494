#pragma once

#include <string>

#include "platform/core/FieldCodecs.h"

namespace busway {
class SceneObject;
}

namespace busway::consent {

// What the kit's two dialogs share: a dimmed screen over everything but ads ("ConsentOverlay"),
// a window with a title, and link buttons that open through the device's URL opener.
inline constexpr int kSortOrder = 900;
inline constexpr const char* kOverlayName = "ConsentOverlay";

// The window of a new dialog named `name`, on the overlay.
SceneObject& dialogWindow(const std::string& name, const std::string& title, float height);
// A button in `parent` at the vertical offset `y` (from the window's centre) opening `url`.
SceneObject& linkButton(SceneObject& parent, const std::string& name, const std::string& caption,
                        const std::string& url, float x, float y, float width);
// Takes the dialog (the window's parent) off the screen.
void closeDialog(SceneObject& window);

extern const Color kAcceptColour;

}  // namespace busway::consent
