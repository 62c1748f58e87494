#include "platform/render/gl/DrawBatches.h"

#include <algorithm>
#include <tuple>

namespace busway {
namespace {

void grow(Batch& batch, float distance, float reach) {
    ++batch.count;
    batch.nearest = std::min(batch.nearest, distance);
    batch.reach = std::min(batch.reach, reach);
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
    bool nearOpen = false;          // the run has a batch of near versions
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
        if (run && !(castersOnly ? run->mesh == d.mesh : run->drawsLike(d))) {
            closeRun();
            nearOpen = false;
        }
        run = &d;
        const float reach = std::max(distance - d.bounds.radius, 0.0f);
        if (mesh != d.mesh) {
            if (farBatch_.count == 0) farBatch_ = {&d, mesh, 0, 0, distance, reach};
            grow(farBatch_, distance, reach);
            farInstances_.push_back(d.instance);
        } else if (nearOpen) {
            grow(batches_.back(), distance, reach);
            instances_.push_back(d.instance);
        } else {
            batches_.push_back({&d, mesh, instances_.size(), 0, distance, reach});
            grow(batches_.back(), distance, reach);
            instances_.push_back(d.instance);
            nearOpen = true;
        }
    }
    closeRun();
    if (instances_.empty()) return;
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        const bool aBlends = a.first->transparent, bBlends = b.first->transparent;
        if (aBlends != bBlends) return bBlends;
        return aBlends ? a.nearest > b.nearest : a.nearest < b.nearest;
    });
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each pass, so the driver need not wait for the last pass's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
}

void BatchList::closeRun() {
    if (farBatch_.count == 0) return;
    farBatch_.firstInstance = instances_.size();
    instances_.insert(instances_.end(), farInstances_.begin(), farInstances_.end());
    batches_.push_back(farBatch_);
    farBatch_.count = 0;
    farInstances_.clear();
}

void BatchList::draw(const Batch& batch) const {
    const GpuMesh& mesh = *batch.mesh;
    glBindVertexArray(mesh.vertexArray);
    mesh.bindInstances(buffer_, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
}

}  // namespace busway
