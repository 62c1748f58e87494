#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"

namespace busway::test {

// An engine with a memory-only store and an empty live scene, driven frame by frame.
class TestEngine {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestEngine() : engine_(store_) { Log::clear(); }

    Engine& engine() { return engine_; }
    SettingsStore& store() { return store_; }
    Scene& scene() { return *engine_.activeScene(); }

    SceneObject& create(std::string name, SceneObject* parent = nullptr) {
        return scene().createObject(std::move(name), parent ? &parent->transform() : nullptr);
    }

    void frame(double delta = kFrame) { engine_.frame(delta); }
    void frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i)
            engine_.frame(delta);
    }
    // Whole frames covering `seconds` of real time.
    void run(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

  private:
    SettingsStore store_;
    Engine engine_;
};

}  // namespace busway::test
