#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

namespace busway {

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip);
    d.field("depth", &Camera::depth);
    d.field("viewport", &Camera::viewport);
    d.field("clearColor", &Camera::clearColor);
}

Camera* Camera::main() {
    for (SceneObject* object : Engine::current().findAllWithTag("MainCamera"))
        for (Camera* camera : object->getAll<Camera>())
            if (camera->enabled()) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::drawOrder() {
    std::vector<Camera*> cameras = Engine::current().findAllOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose; its scale never distorts the view.
    const glm::mat4 unrotate = glm::mat4_cast(glm::conjugate(t.rotation()));
    return unrotate * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix(float screenAspect) const {
    const float width = viewport[2], height = viewport[3];
    const float aspect = height > 0.0f ? screenAspect * width / height : screenAspect;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace busway
