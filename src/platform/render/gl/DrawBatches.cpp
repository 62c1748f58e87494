#include "platform/render/gl/DrawBatches.h"

#include <algorithm>
#include <tuple>

namespace busway {

bool drawOrderLess(const Drawable& a, const Drawable& b) {
    return std::tie(a.transparent, a.mesh, a.material, a.mirrored) <
           std::tie(b.transparent, b.mesh, b.material, b.mirrored);
}

BatchList::BatchList() {
    glGenBuffers(1, &buffer_);
}

BatchList::~BatchList() {
    glDeleteBuffers(1, &buffer_);
}

void BatchList::build(const std::vector<Drawable>& sorted, const Frustum& frustum,
                      const glm::vec3& eye, float propReach, BatchPass pass,
                      std::uint32_t layers, const SightLine& clearOf) {
    instances_.clear();
    batches_.clear();
    const bool castersOnly = pass != BatchPass::View;
    for (const Drawable& d : sorted) {
        if (!(d.layerBit & layers)) continue;
        if (castersOnly && (!d.castShadows || d.kept != (pass == BatchPass::KeptCasters)))
            continue;
        const float distance = glm::distance(eye, d.bounds.centre);
        if (d.bounds.radius < kPropRadius &&
            (distance > propReach || blocksSight(d.bounds, clearOf)))
            continue;
        if (!frustum.intersects(d.bounds)) continue;
        const bool joins = !batches_.empty() && (castersOnly ? batches_.back().first->mesh == d.mesh
                                                             : batches_.back().first->drawsLike(d));
        const float reach = std::max(distance - d.bounds.radius, 0.0f);
        if (joins) {
            Batch& batch = batches_.back();
            ++batch.count;
            batch.nearest = std::min(batch.nearest, distance);
            batch.reach = std::min(batch.reach, reach);
        } else {
            batches_.push_back({&d, instances_.size(), 1, distance, reach});
        }
        instances_.push_back(d.instance);
    }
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

void BatchList::draw(const Batch& batch) const {
    const GpuMesh& mesh = *batch.first->mesh;
    glBindVertexArray(mesh.vertexArray);
    mesh.bindInstances(buffer_, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
}

}  // namespace busway
