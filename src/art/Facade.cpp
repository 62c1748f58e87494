/*
 * Paints flat rectangles onto building walls, turning wall coordinates into positions through each
 * wall's base, right and out vectors. Windows are layered from such rectangles, and boxFacades
 * supplies the four walls to paint on.
 */
#include "art/Facade.h"

namespace busway::art {
namespace {

constexpr float kCoat = 0.012f;  // one layer of paint off the wall, clear of depth fighting

}  // namespace

void Facade::rect(MeshBuilder& b, float u0, float u1, float y0, float y1, float lift) const {
    const glm::vec3 centre =
        base + right * ((u0 + u1) * 0.5f) + glm::vec3(0.0f, (y0 + y1) * 0.5f, 0.0f) + out * lift;
    b.addRect(centre, right * ((u1 - u0) * 0.5f), glm::vec3(0.0f, (y1 - y0) * 0.5f, 0.0f), out);
}

void Facade::window(MeshBuilder& b, float u, float y, float width, float height,
                    const glm::vec3& frame, const glm::vec3& glass) const {
    const float w = width * 0.5f, h = height * 0.5f, border = 0.08f;
    if (!framed) {
        // One pane over the whole window in the colour frame and glass make together.
        const float glassShare =
            (width - 2.0f * border) * (height - 2.0f * border) / (width * height);
        // Weighting by area keeps the framed window's average colour: a 1 m square one is 0.84 *
        // 0.84, about 0.71 glass.
        b.setColor(glm::mix(frame, glass, glassShare));
        rect(b, u - w, u + w, y - h, y + h, kCoat);
        return;
    }
    b.setColor(frame);
    rect(b, u - w, u + w, y - h, y + h, kCoat);
    b.setColor(glass);
    // The frame runs on behind the glass, so the glass needs the larger lift to stay in front.
    rect(b, u - w + border, u + w - border, y - h + border, y + h - border, 2.0f * kCoat);
}

std::array<Facade, 4> boxFacades(glm::vec2 half, bool framed) {
    // Each right is up cross out, so u grows rightwards for a viewer outside.
    return {Facade{{0, 0, half.y}, {1, 0, 0}, {0, 0, 1}, half.x, framed},
            Facade{{0, 0, -half.y}, {-1, 0, 0}, {0, 0, -1}, half.x, framed},
            Facade{{half.x, 0, 0}, {0, 0, -1}, {1, 0, 0}, half.y, framed},
            Facade{{-half.x, 0, 0}, {0, 0, 1}, {-1, 0, 0}, half.y, framed}};
}

}  // namespace busway::art
