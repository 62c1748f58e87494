#pragma once

#include <array>
#include <glm/glm.hpp>

namespace busway {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// A straight line of sight from `from` to `to`; an empty one (the same two points) meets nothing.
struct SightLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

// Whether the sphere reaches the line of sight.
bool blocksSight(const Sphere& sphere, const SightLine& sight);

// The six planes of a view-projection matrix (clip depth -1..1), for culling bounding spheres.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True unless the sphere lies wholly outside one of the planes.
    bool intersects(const Sphere& sphere) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

// The world-space sphere around `local` under a model matrix (scale included).
Sphere transformSphere(const glm::mat4& model, const Sphere& local);

}  // namespace busway
