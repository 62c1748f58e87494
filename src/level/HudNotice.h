#pragma once

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Script.h"
#include "platform/ui/Text.h"

namespace busway {

// A short word on the HUD when a step of the level is done ("Passenger on board", "Checkpoint").
// It shows on its own Text for `seconds` of real time and then hides, so a notice shown just
// before a dialog freezes the game still goes away. An AudioSource beside it plays the sound of a
// notice.
//
// Scene fields: seconds (2).
class HudNotice : public Script {
    BUSWAY_COMPONENT(HudNotice)

  public:
    static void describe(Describe<HudNotice>& d);

    float seconds = 2.0f;

    // Replaces what shows and starts the time again.
    void Show(std::string message);
    // Shows `message` (unless empty) and plays `sound` (unless none) as a one-shot.
    void notify(const std::string& message, const AudioClipRef& sound);
    bool showing() const { return left_ > 0.0f; }

    void onStart() override;
    void onFrame() override;

  private:
    Text& text();
    float left_ = 0.0f;
};

}  // namespace busway
