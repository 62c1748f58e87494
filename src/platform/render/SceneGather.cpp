#include "platform/render/SceneGather.h"

#include <algorithm>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"

namespace busway {
namespace {

// How a subtree's drawn pose differs from its transform: identity, or the shift from a dynamic
// body's latest tick back to the interpolated pose.
struct Shift {
    bool moves = false;
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Bodies moved by code since the last tick (teleports, kinematic ones) are drawn where they are.
bool interpolationShift(const PhysicsBody& body, const Transform& t, float alpha, Shift& shift) {
    if (body.isKinematic()) return false;
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const float sameRotation = std::abs(glm::dot(body.interpolatedRotation(1.0f), rotation));
    if (glm::distance(body.interpolatedPosition(1.0f), position) > 1e-3f || sameRotation < 0.99999f)
        return false;
    const glm::vec3 drawnPosition = body.interpolatedPosition(alpha);
    shift.rotation = body.interpolatedRotation(alpha) * glm::conjugate(rotation);
    shift.matrix = glm::translate(glm::mat4(1.0f), drawnPosition) * glm::mat4_cast(shift.rotation) *
                   glm::translate(glm::mat4(1.0f), -position);
    shift.moves = true;
    return true;
}

// Translation * rotation * scale, made directly: one product per object instead of four.
glm::mat4 localMatrix(const Transform& t) {
    const glm::mat3 turn = glm::mat3_cast(t.localRotation());
    const glm::vec3 scale = t.localScale();
    glm::mat4 local(1.0f);
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = glm::vec4(turn[axis] * scale[axis], 0.0f);
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    return local;
}

// The walk is bound by memory, not by its arithmetic: every object and component is an
// allocation of its own, and cold again after a frame's rasterising has gone through the caches.
// Asking for the children and the components before they are visited lets their cache lines come
// in together rather than one after another.
void fetchAhead(const SceneObject& object) {
    constexpr std::intptr_t kLine = 64;
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        // A transform lies inside its object: the active flags before it, the components after.
        const auto at = reinterpret_cast<std::intptr_t>(&t.child(i));
        for (std::intptr_t offset = -2 * kLine; offset <= 2 * kLine; offset += kLine)
            __builtin_prefetch(reinterpret_cast<const void*>(at + offset));
    }
    for (const auto& component : object.components())
        __builtin_prefetch(component.get());
}

class Gatherer {
  public:
    Gatherer(float alpha, GatheredScene& out) : alpha_(alpha), out_(out) {}

    void visit(const SceneObject& object, const glm::mat4& parentWorld, const Shift& parentShift) {
        if (!object.activeInHierarchy() || object.isBeingDestroyed()) return;
        fetchAhead(object);
        const Transform& t = object.transform();
        const glm::mat4 world = parentWorld * localMatrix(t);
        Shift shift = parentShift;
        if (const PhysicsBody* body = object.get<PhysicsBody>()) {
            Shift own;
            shift = interpolationShift(*body, t, alpha_, own) ? own : Shift{};
        }
        const glm::mat4 drawn = shift.moves ? shift.matrix * world : world;
        for (const auto& component : object.components())
            take(*component, object, drawn, shift);
        for (std::size_t i = 0; i < t.childCount(); ++i)
            visit(t.child(i).object(), world, shift);
    }

  private:
    void take(Component& component, const SceneObject& object, const glm::mat4& drawn,
              const Shift& shift) {
        if (const auto* mesh = SceneObject::as<MeshRenderer>(component)) {
            if (mesh->enabled()) out_.meshes.push_back({mesh, drawn});
        } else if (const auto* camera = SceneObject::as<Camera>(component)) {
            if (!camera->enabled()) return;
            const glm::quat rotation = shift.rotation * object.transform().rotation();
            if (out_.mainView < 0 && object.compareTag("MainCamera"))
                out_.mainView = static_cast<int>(out_.views.size());
            out_.views.push_back({camera, glm::vec3(drawn[3]), rotation});
        } else if (const auto* flare = SceneObject::as<LensFlare>(component)) {
            if (flare->enabled()) out_.flares.push_back({flare, glm::vec3(drawn[3])});
        }
    }

    float alpha_;
    GatheredScene& out_;
};

}  // namespace

glm::mat4 GatheredScene::View::viewMatrix() const {
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

void GatheredScene::clear() {
    meshes.clear();
    views.clear();
    flares.clear();
    mainView = -1;
}

DrawnPose drawnPose(const SceneObject& object, float alpha) {
    const Transform& t = object.transform();
    DrawnPose pose{t.position(), t.rotation()};
    for (const Transform* at = &t; at; at = at->parent()) {
        const PhysicsBody* body = at->object().get<PhysicsBody>();
        if (!body) continue;
        Shift shift;
        if (interpolationShift(*body, *at, alpha, shift)) {
            pose.position = glm::vec3(shift.matrix * glm::vec4(pose.position, 1.0f));
            pose.rotation = shift.rotation * pose.rotation;
        }
        break;  // the nearest body decides, as it does for drawing
    }
    return pose;
}

void gatherScene(Engine& engine, float alpha, GatheredScene& out) {
    out.clear();
    Gatherer gatherer(alpha, out);
    for (const Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            gatherer.visit(scene->root(i), glm::mat4(1.0f), Shift{});
    }
    const Camera* main = out.mainView >= 0 ? out.views[out.mainView].camera : nullptr;
    // Insertion sort: stable, and no scratch buffer for the handful of cameras there are.
    for (std::size_t i = 1; i < out.views.size(); ++i)
        for (std::size_t j = i;
             j > 0 && out.views[j].camera->depth < out.views[j - 1].camera->depth; --j)
            std::swap(out.views[j], out.views[j - 1]);
    out.mainView = out.views.empty() ? -1 : 0;
    for (std::size_t i = 0; i < out.views.size(); ++i)
        if (out.views[i].camera == main) out.mainView = static_cast<int>(i);
}

}  // namespace busway
