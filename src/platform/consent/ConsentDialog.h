#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace busway::consent {

// The per-purpose consent dialog: sections with a toggle each, a list of privacy-policy links,
// and a close button. Closing stores yes ("GDPR_" + id = 2) for each section whose toggle is on
// and no (1) for each that is off, and saves the store. A timed sequence waits for the closing
// with `co_await dialog.waitUntilClosed()`. Copies share one dialog.
class ConsentDialog {
  public:
    ConsentDialog();

    ConsentDialog& addSectionWithToggle(std::string id, std::string title, std::string description,
                                        bool initiallyOn);
    ConsentDialog& addPrivacyPolicies(std::vector<std::string> urls);
    // Puts it on screen ("ConsentOverlay/Consent") and returns at once.
    void show();
    bool isClosed() const;
    WaitAwaitable waitUntilClosed() const;

    static constexpr const char* kName = "Consent";

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace busway::consent
