/*
 * Holds kFramesLate sets of elapsed-time queries, one query per pass in each, and reads a query
 * just before it is issued again. PassTiming brackets a pass by its own lifetime and writes both
 * times to the stats when it ends. endFrame has to follow a frame's last pass, since it moves
 * every slot on to the next set.
 */
#include "platform/render/gl/GpuPassTimers.h"

namespace busway {

GpuPassTimers::GpuPassTimers(std::size_t passes)
    : passes_(passes),
      queries_(passes * kFramesLate),
      issued_(queries_.size(), false),
      milliseconds_(passes, 0.0) {
    glGenQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

GpuPassTimers::~GpuPassTimers() {
    glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

void GpuPassTimers::begin(std::size_t pass) {
    const std::size_t at = slot(pass);
    // This slot's query is kFramesLate frames old: read it before it is used again.
    if (issued_[at]) {
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries_[at], GL_QUERY_RESULT, &nanoseconds);
        milliseconds_[pass] = static_cast<double>(nanoseconds) * 1e-6;
    }
    glBeginQuery(GL_TIME_ELAPSED, queries_[at]);
    issued_[at] = true;
}

void GpuPassTimers::end() {
    glEndQuery(GL_TIME_ELAPSED);
}

void GpuPassTimers::endFrame() {
    frame_ = (frame_ + 1) % kFramesLate;
}

PassTiming::PassTiming(RenderStats& stats, RenderStats::PassIndex pass, GpuPassTimers* gpu)
    : pass_(stats.passes[pass]), index_(pass), gpu_(gpu), start_(std::chrono::steady_clock::now()) {
    if (gpu_) gpu_->begin(index_);
}

PassTiming::~PassTiming() {
    if (gpu_) gpu_->end();
    pass_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    // The GPU figure is the one begin read back, so it belongs to an earlier frame than the CPU
    // time beside it.
    pass_.gpuMilliseconds = gpu_ ? gpu_->milliseconds(index_) : 0.0;
}

}  // namespace busway
