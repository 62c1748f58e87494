#pragma once

#include <epoxy/gl.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/render/RenderStats.h"

namespace busway {

// The GPU time of each pass of a frame, from timer queries read back kFramesLate frames later,
// by when the GPU has long finished them, so asking never stalls the CPU.
class GpuPassTimers {
  public:
    static constexpr std::size_t kFramesLate = 3;

    explicit GpuPassTimers(std::size_t passes);
    ~GpuPassTimers();
    GpuPassTimers(const GpuPassTimers&) = delete;
    GpuPassTimers& operator=(const GpuPassTimers&) = delete;

    // Around one pass's GL calls; passes do not nest.
    void begin(std::size_t pass);
    void end();
    void endFrame();

    // The pass's milliseconds as last read back (0 until then).
    double milliseconds(std::size_t pass) const { return milliseconds_[pass]; }

  private:
    std::size_t slot(std::size_t pass) const { return frame_ * passes_ + pass; }

    std::size_t passes_;
    std::size_t frame_ = 0;
    std::vector<GLuint> queries_;
    std::vector<bool> issued_;
    std::vector<double> milliseconds_;
};

// Times one pass for the stats, on the CPU, and on the GPU when there are timers.
class PassTiming {
  public:
    PassTiming(RenderStats& stats, RenderStats::PassIndex pass, GpuPassTimers* gpu);
    ~PassTiming();
    PassTiming(const PassTiming&) = delete;
    PassTiming& operator=(const PassTiming&) = delete;

  private:
    RenderStats::Pass& pass_;
    RenderStats::PassIndex index_;
    GpuPassTimers* gpu_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace busway
