#pragma once

#include <functional>
#include <string>

namespace busway::consent {

// The terms-of-service dialog: the app's terms and privacy policy as links, and an accept
// button. Accepting stores "GDPR_Terms" = 2, saves the store, closes the dialog and then calls
// the closed callback once, on the main thread. There is no other way out of it.
class TermsOfServiceDialog {
  public:
    TermsOfServiceDialog& setTermsOfServiceLink(std::string url);
    TermsOfServiceDialog& setPrivacyPolicyLink(std::string url);
    // Puts the dialog on screen ("ConsentOverlay/TermsOfService") and returns at once.
    void show(std::function<void()> onClosed);

    static constexpr const char* kName = "TermsOfService";

  private:
    std::string termsLink_;
    std::string privacyLink_;
};

}  // namespace busway::consent
