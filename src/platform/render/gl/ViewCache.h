#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/SceneTarget.h"

namespace busway {

class Camera;

// The last pictures of cameras that are redrawn only a few times a second (Camera::refreshRate),
// each kept at its viewport's size and copied onto the screen in every frame in between.
class ViewCache {
  public:
    // A due picture waits while the frame already carries other periodic work (`busy`), so the
    // two never make one long frame; never more than this many frames in a row.
    static constexpr int kMostFramesWaited = 3;

    // Bound for drawing, when the camera's picture is due at `now` (real seconds) or its size
    // changed; nullptr while the kept picture stands.
    SceneTarget* refreshTarget(const Camera& camera, glm::ivec2 size, double now, bool busy);
    // Copies the camera's kept picture into `into` of `target` with `pass`, leaving `target`
    // bound.
    void present(const Camera& camera, PresentPass& pass, GLuint target, PixelRect into);
    // Forgets the pictures of cameras not presented since the last call.
    void endFrame();

  private:
    struct Entry {
        SceneTarget target;
        glm::ivec2 size{0};
        double drawnAt = 0.0;
        int framesWaited = 0;
        bool used = true;
    };
    std::unordered_map<const Camera*, std::unique_ptr<Entry>> entries_;
};

}  // namespace busway
