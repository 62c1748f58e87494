#pragma once

#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace busway {

class SceneObject;

// Puts the device's toast on screen: a dark pill with its text near the bottom, above
// everything, for as long as the toast lasts ("ToastOverlay", kept across scene loads). It takes
// no presses.
class ToastOverlay : public EngineSystem {
  public:
    static constexpr int kSortOrder = 2000;
    static constexpr const char* kRootName = "ToastOverlay";

    void tweenPhase() override;

  private:
    Ref<SceneObject> root_;
    Ref<SceneObject> pill_;
    std::string shown_;
    double shownAt_ = -1.0;
};

}  // namespace busway
