#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

namespace busway {
namespace {

// The cameras live now, in no particular order: main() runs on every physics step of some
// scripts, and walking the scene for it each time showed up in whole-game profiles.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Compares as a walk of the engine's scenes reaches cameras: the scene's place among the
// loaded ones, the sibling index of each object from the root down, then the camera's place
// among its object's components. Empty for a camera outside the engine's scenes.
std::vector<std::size_t> hierarchyKey(const Engine& engine, const Camera& camera) {
    const SceneObject& object = camera.object();
    const std::vector<Scene*> scenes = engine.loadedScenes();
    const auto scene = std::find(scenes.begin(), scenes.end(), object.scene());
    if (scene == scenes.end()) return {};
    const auto& components = object.components();
    const auto own = std::find_if(components.begin(), components.end(),
                                  [&](const auto& c) { return c.get() == &camera; });
    std::vector<std::size_t> key{static_cast<std::size_t>(own - components.begin())};
    for (const Transform* at = &object.transform(); at; at = at->parent())
        key.push_back(at->siblingIndex());
    key.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

struct Ranked {
    std::vector<std::size_t> key;
    Camera* camera;
};

// The live, enabled cameras of the current engine in hierarchy order; `tag` empty for any.
std::vector<Ranked> rankedCameras(std::string_view tag) {
    const Engine& engine = Engine::current();
    std::vector<Ranked> ranked;
    for (Camera* camera : liveCameras()) {
        if (!camera->enabled() || (!tag.empty() && !camera->object().compareTag(tag))) continue;
        std::vector<std::size_t> key = hierarchyKey(engine, *camera);
        if (!key.empty()) ranked.push_back({std::move(key), camera});
    }
    std::sort(ranked.begin(), ranked.end(),
              [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    return ranked;
}

}  // namespace

Camera::~Camera() {
    std::erase(liveCameras(), this);
}

void Camera::onEnable() {
    liveCameras().push_back(this);
}

void Camera::onDisable() {
    std::erase(liveCameras(), this);
}

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView);
    d.field("nearClip", &Camera::nearClip);
    d.field("farClip", &Camera::farClip);
    d.field("depth", &Camera::depth);
    d.field("viewport", &Camera::viewport);
    d.field("clearColor", &Camera::clearColor);
    d.field("cullingMask", &Camera::cullingMask);
    d.field("refreshRate", &Camera::refreshRate);
}

Camera* Camera::main() {
    const std::vector<Ranked> ranked = rankedCameras("MainCamera");
    return ranked.empty() ? nullptr : ranked.front().camera;
}

std::vector<Camera*> Camera::drawOrder() {
    std::vector<Camera*> cameras;
    for (const Ranked& r : rankedCameras({}))
        cameras.push_back(r.camera);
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

glm::mat4 Camera::projectionMatrix(float screenAspect, float farLimit) const {
    const float width = viewport[2], height = viewport[3];
    const float aspect = height > 0.0f ? screenAspect * width / height : screenAspect;
    const float farPlane = std::max(std::min(farClip, farLimit), nearClip * 2.0f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farPlane);
}

}  // namespace busway
