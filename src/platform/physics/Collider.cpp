/*
 * Stores what a collider is set to and tells the physics world when that changes. `state_->world`
 * decides the path: while it is set, a setter writes its field first and then has the world
 * rebuild the collider from it; otherwise the value is only kept. Enabling adds the collider to
 * the world, and disabling or destroying it takes it out.
 */
#include "platform/physics/Collider.h"

#include "platform/core/AssetRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/WorldState.h"

namespace busway {

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
    // Members outlive the destructor's body, so `state_` can still be used here.
    if (state_->world) state_->world->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (state_->world) state_->world->rebuildCollider(*this, true);
}

void Collider::setCenter(const glm::vec3& local) {
    center_ = local;
    shapeChanged();
}

PhysicsBody* Collider::attachedBody() const {
    // In the world the recorded body is the answer, even when null; the walk up the parents serves
    // only a collider outside it, and the nearest body wins.
    if (state_->world) return state_->body ? &state_->body->owner : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->object().get<PhysicsBody>()) return body;
    return nullptr;
}

void Collider::onEnable() {
    Engine::current().system<PhysicsWorld>().state().addCollider(*this);
}

void Collider::onDisable() {
    if (state_->world) state_->world->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (state_->world) state_->world->rebuildCollider(*this, false);
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCollider(d);
    d.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    describeCollider(d);
    d.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describeCollider(d);
    d.field("radius", &CapsuleCollider::radius_);
    d.field("height", &CapsuleCollider::height_);
    d.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

void MeshCollider::describe(Describe<MeshCollider>& d) {
    describeCollider(d);
    d.field("mesh", &MeshCollider::mesh_);
}

void MeshCollider::setMesh(const MeshRef& mesh) {
    mesh_ = mesh;
    // meshData() prefers code-made data, which would otherwise go on hiding the newly named asset.
    data_.reset();
    shapeChanged();
}

// Passing null drops the code-made mesh, so the named asset counts again.
void MeshCollider::setMeshData(std::shared_ptr<const MeshData> data) {
    data_ = std::move(data);
    shapeChanged();
}

const MeshData* MeshCollider::meshData() const {
    if (data_) return data_.get();
    return AssetRegistry::global().proceduralMesh(mesh_.name);
}

}  // namespace busway
