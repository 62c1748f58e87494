#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace busway {

class Camera;
class Engine;
class LensFlare;
class MeshRenderer;
class SceneObject;

// What one frame draws, at the poses it draws them: objects under a dynamic body follow that
// body's pose interpolated between the last two physics ticks.
struct GatheredScene {
    struct Mesh {
        const MeshRenderer* renderer;
        glm::mat4 model;
    };
    struct View {
        const Camera* camera;
        glm::vec3 position;
        glm::quat rotation;
        glm::mat4 viewMatrix() const;
    };
    struct Flare {
        const LensFlare* flare;
        glm::vec3 position;
    };

    std::vector<Mesh> meshes;
    std::vector<View> views;  // in drawing order: lowest depth first
    std::vector<Flare> flares;
    int mainView = -1;  // index into views: the main camera, else the first one; -1 when none

    void clear();
};

// Where `object` is drawn this frame, as gatherScene places it: under a dynamic body, at that
// body's pose interpolated by `alpha` between the last two physics ticks; else at its transform.
struct DrawnPose {
    glm::vec3 position;
    glm::quat rotation;
};
DrawnPose drawnPose(const SceneObject& object, float alpha);

// Collects the enabled mesh renderers, cameras and lens flares on active objects of every
// loaded scene, in hierarchy order. Keeps `out`'s storage, so a steady scene allocates nothing.
void gatherScene(Engine& engine, float alpha, GatheredScene& out);

}  // namespace busway
