#include "platform/render/gl/DrawBatches.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace busway {
namespace {

// A level sheet (the ground, a road tile, a marking) hides only what lies under it, so it is
// drawn after everything that stands up: the bus over the road would otherwise shade the road
// under it first.
bool liesLevel(const Drawable& d) {
    return d.mesh->flat && std::abs(glm::normalize(glm::vec3(d.instance.model[1])).y) > 0.9f;
}

// The least view depth (along `forward` from `eye`) any point of the drawable can have. A flat
// sheet is a disc in its own plane, which a view looking along its normal sees all at one depth:
// a camera above the town sees the ground plane no nearer than its height.
float nearestDepth(const Drawable& d, const glm::vec3& eye, const glm::vec3& forward) {
    float extent = d.bounds.radius;
    if (d.mesh->flat) {
        const glm::vec3 normal = glm::normalize(glm::vec3(d.instance.model[1]));
        const float along = glm::dot(forward, normal);
        extent *= std::sqrt(std::max(1.0f - along * along, 0.0f));
    }
    return glm::dot(d.bounds.centre - eye, forward) - extent;
}

}  // namespace

bool drawOrderLess(const Drawable& a, const Drawable& b) {
    return std::tie(a.transparent, a.mesh, a.material, a.mirrored) <
           std::tie(b.transparent, b.mesh, b.material, b.mirrored);
}

bool DetailMemory::drawsFar(const void* source, float coverage, float switchAt) {
    bool far = coverage < switchAt;
    if (!far && coverage < switchAt * kBand) {
        const auto last = last_.find(source);
        far = last != last_.end() && last->second;
    }
    next_.insert_or_assign(source, far);
    return far;
}

void DetailMemory::beginView() {
    last_.swap(next_);
    next_.clear();
}

BatchList::BatchList() {
    glGenBuffers(1, &buffer_);
}

BatchList::~BatchList() {
    glDeleteBuffers(1, &buffer_);
}

void BatchList::build(const std::vector<Drawable>& sorted, const Frustum& frustum,
                      const glm::vec3& eye, float propReach, BatchPass pass, std::uint32_t layers,
                      const SightLine& clearOf, const ViewDetail& detail) {
    instances_.clear();
    batches_.clear();
    if (detail.memory) detail.memory->beginView();
    const bool castersOnly = pass != BatchPass::View;
    const Drawable* run = nullptr;  // the first of the drawables drawn alike so far
    for (const Drawable& d : sorted) {
        if (!(d.layerBit & layers)) continue;
        if (castersOnly && (!d.castShadows || d.kept != (pass == BatchPass::KeptCasters))) continue;
        const float distance = glm::distance(eye, d.bounds.centre);
        if (d.bounds.radius < kPropRadius &&
            (distance > propReach || blocksSight(d.bounds, clearOf)))
            continue;
        if (!frustum.intersects(d.bounds)) continue;
        const GpuMesh* mesh = d.mesh;
        if (castersOnly) {
            if (d.mesh->far) mesh = d.mesh->far;
        } else if (detail.viewScale > 0.0f && distance > d.bounds.radius) {
            const float coverage = d.bounds.radius / distance * detail.viewScale;
            if (coverage < kSmallest) continue;
            const bool far =
                d.mesh->far &&
                (detail.memory ? detail.memory->drawsFar(d.source, coverage, d.mesh->farCoverage)
                               : coverage < d.mesh->farCoverage);
            if (far) mesh = d.mesh->far;
        }
        if (run && !(castersOnly ? run->mesh == d.mesh : run->drawsLike(d))) closeRun();
        run = &d;
        // Beyond the shadow depth a shadow has faded out: the lookup would be paid for nothing.
        // A batch wholly beyond it goes without; one that is not pays for all its instances, as
        // one more draw would cost more than the far ones' few pixels.
        const bool shadowed = !castersOnly && detail.shadowDepth > 0.0f &&
                              nearestDepth(d, eye, detail.forward) < detail.shadowDepth;
        Group& group = groups_[mesh != d.mesh];
        if (group.instances.empty()) group.batch = {&d, mesh, 0, 0, distance, false};
        group.batch.nearest = std::min(group.batch.nearest, distance);
        group.batch.shadowed = group.batch.shadowed || shadowed;
        group.instances.emplace_back(distance, d.instance);
    }
    closeRun();
    if (instances_.empty()) return;
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        const bool aBlends = a.first->transparent, bBlends = b.first->transparent;
        if (aBlends != bBlends) return bBlends;
        if (aBlends) return a.nearest > b.nearest;
        const bool aLevel = liesLevel(*a.first), bLevel = liesLevel(*b.first);
        if (aLevel != bLevel) return bLevel;
        return a.nearest < b.nearest;
    });
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each pass, so the driver need not wait for the last pass's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
}

void BatchList::closeRun() {
    for (Group& group : groups_) {
        if (group.instances.empty()) continue;
        group.batch.firstInstance = instances_.size();
        group.batch.count = group.instances.size();
        // Nearest first, as the batches: a row of like houses along a street hides its farther
        // ones before they are shaded. Blended ones go farthest first.
        const bool blends = group.batch.first->transparent;
        std::sort(group.instances.begin(), group.instances.end(),
                  [blends](const auto& a, const auto& b) {
                      return blends ? a.first > b.first : a.first < b.first;
                  });
        for (const auto& [distance, instance] : group.instances)
            instances_.push_back(instance);
        batches_.push_back(group.batch);
        group.instances.clear();
    }
}

void BatchList::draw(const Batch& batch) const {
    const GpuMesh& mesh = *batch.mesh;
    glBindVertexArray(mesh.vertexArray);
    mesh.bindInstances(buffer_, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
}

}  // namespace busway
