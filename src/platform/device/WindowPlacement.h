#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace busway {

// A rectangle of the desktop in points: top-left origin, y down, as displays report them.
struct DesktopBox {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    glm::ivec2 end() const { return origin + size; }
    int overlapArea(const DesktopBox& other) const;
    friend bool operator==(const DesktopBox&, const DesktopBox&) = default;
};

// Where the window is, in windowed mode, and whether it is full screen over that.
struct WindowPlacement {
    DesktopBox box;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The smallest window the HUD is laid out for (its controls would crowd below it).
inline constexpr glm::ivec2 kMinimumWindowSize{640, 360};
// A new window takes this share of the usable desktop.
inline constexpr float kDesktopShare = 0.8f;

// A first window's size on a display whose usable area (desktop minus panels) is `usable`: the
// share of it, 16:9 where that fits, never smaller than the minimum nor larger than the area.
glm::ivec2 fittedWindowSize(glm::ivec2 usable);

// Where the window opens. `usable` holds the displays' usable areas, the primary first. The
// saved placement is kept where it is still on a display (shrunk to fit it, and moved fully onto
// it); otherwise, or without one, the window opens centred on the primary at its fitted size.
WindowPlacement chooseWindowPlacement(const std::optional<WindowPlacement>& saved,
                                      const std::vector<DesktopBox>& usable);

}  // namespace busway
