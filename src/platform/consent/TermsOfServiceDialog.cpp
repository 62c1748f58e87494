/*
 * Shows the terms window with its two links and an Accept button, whose handler records the
 * acceptance and then tells the caller. The links are copied into their buttons by show(), so both
 * setters must be called before it. The handler uses nothing of this object, which may be gone by
 * the time of the press.
 */
#include "platform/consent/TermsOfServiceDialog.h"

#include "platform/consent/ConsentLook.h"
#include "platform/consent/ConsentStore.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/UiBuild.h"

namespace busway::consent {

using namespace uibuild;

TermsOfServiceDialog& TermsOfServiceDialog::setTermsOfServiceLink(std::string url) {
    termsLink_ = std::move(url);
    return *this;
}

TermsOfServiceDialog& TermsOfServiceDialog::setPrivacyPolicyLink(std::string url) {
    privacyLink_ = std::move(url);
    return *this;
}

void TermsOfServiceDialog::show(std::function<void()> onClosed) {
    SceneObject& window = dialogWindow(kName, "Terms of Service", 460.0f);
    label(window, "Message", centred({820.0f, 150.0f}, {0.0f, 70.0f}),
          "Before you start, please read our Terms of Service and our Privacy Policy. By "
          "pressing Accept you agree to the terms.",
          28);
    // Two buttons 380 wide, centred 210 either side of the middle, leave a gap of 40 between them.
    linkButton(window, "TermsLink", "Terms of Service", termsLink_, -210.0f, -40.0f, 380.0f);
    linkButton(window, "PrivacyLink", "Privacy Policy", privacyLink_, 210.0f, -40.0f, 380.0f);
    Ref<SceneObject> dialog(&window);
    button(window, "Accept", centred({300.0f, 70.0f}, {0.0f, -150.0f}), "Accept", kAcceptColour,
           [dialog, onClosed = std::move(onClosed)]() {
               // Once: a second press in the frame before the dialog goes finds it closing.
               if (!dialog || dialog->isBeingDestroyed()) return;
               SettingsStore& store = Engine::current().store();
               store.setInt(kTermsKey, kTermsAccepted);
               // Saved before the callback runs, so code started from it already finds the terms
               // accepted.
               store.flush();
               closeDialog(*dialog);
               // An empty callback is allowed; calling an empty std::function would throw.
               if (onClosed) onClosed();
           });
}

}  // namespace busway::consent
