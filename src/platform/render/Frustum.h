#pragma once

#include <array>
#include <glm/glm.hpp>

namespace busway {

struct Sphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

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
