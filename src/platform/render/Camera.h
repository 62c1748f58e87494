#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Describe.h"

namespace busway {

// A view into the scene from its object's pose. A renderer draws the live cameras in depth order
// (lowest first), each into its viewport: a rectangle of the screen in 0..1 (x, y from the
// bottom-left, width, height), so a minimap camera can draw into a corner over the main view.
//
// Scene fields: fieldOfView (60, vertical, degrees), nearClip (0.3), farClip (1000), depth (0),
// viewport ([0, 0, 1, 1]), clearColor ([0.2, 0.3, 0.45, 1]), cullingMask (1: the bits of the
// mesh renderer layers it draws; layer 0 alone by default, so a layer a level adds for one camera
// stays out of every other), refreshRate (0).
//
// A camera with a refreshRate above 0 (pictures a second) is redrawn only that often, at the
// screen's full resolution, and shown from its last picture in between, over the cameras drawn
// every frame: a minimap costs a fraction of a whole 3D pass. A redraw is spread over a few
// frames, a band of the picture's rows each, so no single frame pays it whole.
class Camera final : public Behaviour {
    BUSWAY_COMPONENT(Camera)

  public:
    static void describe(Describe<Camera>& d);
    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Color clearColor{0.2f, 0.3f, 0.45f, 1.0f};
    int cullingMask = 1;
    // Set at run time by whatever aims the camera at a subject (the driving camera at its bus):
    // how far ahead along its view the subject is. The renderer leaves out small props standing
    // in that stretch of view. 0: none.
    float subjectDistance = 0.0f;
    float refreshRate = 0.0f;

    // The first enabled camera, in hierarchy order, on an active object tagged "MainCamera";
    // nullptr when there is none. Both look through the live cameras alone, not the scene.
    static Camera* main();
    // The enabled cameras on active objects, lowest depth first (hierarchy order among equals).
    static std::vector<Camera*> drawOrder();

    // World to camera space: left-handed, Y up, the camera looking along +Z.
    glm::mat4 viewMatrix() const;
    // Camera to clip space (depth -1..1) for a screen of the given width / height; the
    // viewport's own shape is taken into account. The far plane is farClip, or `farLimit` when
    // nearer (a renderer's draw distance).
    glm::mat4 projectionMatrix(float screenAspect, float farLimit = 1e30f) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace busway
