/*
 * Culls bounding spheres against a camera's view and tests whether one stands in a line of sight.
 * The planes are taken from the matrix once, on construction, and each later test costs at most
 * six dot products. Spheres must be in the space the matrix maps from, which transformSphere
 * provides for a model's local sphere.
 */
#include "platform/render/Frustum.h"

#include <algorithm>

namespace busway {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is in view when -w <= x <= w, and likewise for y and z, so each sum or difference of
    // rows is positive on the inner side.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Normalised, so a plane's dot with a centre is a distance in metres.
    for (glm::vec4& plane : planes_)
        plane /= glm::length(glm::vec3(plane));
}

// With radius 2, a centre 1.5 outside a plane is kept and one 2.5 outside is rejected. A sphere
// near a corner may pass though it is out of view.
bool Frustum::intersects(const Sphere& sphere) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    return true;
}

// The largest axis scale is used so the sphere still encloses the model: scale (2, 1, 1) turns
// radius 1.5 into 3.
Sphere transformSphere(const glm::mat4& model, const Sphere& local) {
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(local.centre, 1.0f)), local.radius * scale};
}

bool blocksSight(const Sphere& sphere, const SightLine& sight) {
    const glm::vec3 along = sight.to - sight.from;
    const float length2 = glm::dot(along, along);
    // Also keeps the division below away from zero.
    if (length2 < 1e-8f) return false;
    const float t = std::clamp(glm::dot(sphere.centre - sight.from, along) / length2, 0.0f, 1.0f);
    const glm::vec3 nearest = sight.from + along * t;
    return glm::dot(sphere.centre - nearest, sphere.centre - nearest) <
           sphere.radius * sphere.radius;
}

}  // namespace busway
