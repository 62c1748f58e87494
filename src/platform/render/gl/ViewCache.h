#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/render/gl/SceneTarget.h"

namespace busway {

class Camera;

// The last pictures of cameras that are redrawn only a few times a second (Camera::refreshRate),
// each kept at its viewport's size and copied onto the screen in every frame in between.
//
// A due picture is redrawn over kParts frames, one band of rows each, all from the camera's pose
// when the redraw began, into a second picture that takes the shown one's place once it is
// whole: no frame pays a whole view, and the shown picture never mixes two poses. A new or
// resized picture has nothing to show yet and is drawn whole at once.
class ViewCache {
  public:
    static constexpr int kParts = 4;
    // A due part waits while the frame already carries other periodic work (`busy`), so the
    // two never make one long frame; never more than this many frames in a row (as many as the
    // renderer's next kept shadow map takes).
    static constexpr int kMostFramesWaited = 6;

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // One frame's share of a redraw, into the picture left bound for drawing.
    struct Part {
        PixelRect band;  // of the picture's pixels: draw only these
        Pose pose;       // the camera's when the redraw began: draw from it
    };

    // The part of the camera's picture to draw this frame, at `now` (real seconds), for a picture
    // of `size` pixels of a camera now at `pose`; none while the kept picture stands.
    std::optional<Part> nextPart(const Camera& camera, glm::ivec2 size, const Pose& pose,
                                 double now, bool busy);
    // Copies the camera's shown picture (the redrawn one, once its last part is drawn) into
    // `into` of `target` with `pass`, leaving `target` bound.
    void present(const Camera& camera, PresentPass& pass, GLuint target, PixelRect into);
    // Forgets the pictures of cameras not presented since the last call.
    void endFrame();

  private:
    struct Entry {
        SceneTarget pictures[2];
        int shown = 0;      // pictures[shown] is presented, the other one redrawn
        bool drawn = false;  // pictures[shown] holds a whole picture
        glm::ivec2 size{0};
        double drawnAt = 0.0;  // when the last redraw began
        int partsDrawn = 0;    // of the redraw under way; 0 when none is
        int parts = kParts;    // the redraw under way is drawn in this many
        bool whole = false;    // the redrawn picture is whole: it is shown from the next present
        Pose pose;
        int framesWaited = 0;
        bool used = true;
    };
    std::unordered_map<const Camera*, std::unique_ptr<Entry>> entries_;
};

// The view-projection whose clip volume holds only rows `rows` (y and height; x and width are
// ignored) of a picture of `height` rows drawn with `viewProjection`: culls what a band of it
// shows.
glm::mat4 bandOfView(const glm::mat4& viewProjection, int height, PixelRect rows);

}  // namespace busway
