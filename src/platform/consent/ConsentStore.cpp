/*
 * Defines the settings keys for consent answers and reads the answers back, with 0 as the
 * fallback, so a key that was not written counts as unanswered or not accepted.
 */
#include "platform/consent/ConsentStore.h"

#include "platform/core/SettingsStore.h"

namespace busway::consent {

// A section must not have the id "Terms": its key would equal kTermsKey.
std::string sectionKey(const std::string& sectionId) {
    return "GDPR_" + sectionId;
}

ConsentState storedConsent(const SettingsStore& store, const std::string& sectionId) {
    switch (store.getInt(sectionKey(sectionId), 0)) {
        case 1:
            return ConsentState::No;
        case 2:
            return ConsentState::Yes;
        default:
            return ConsentState::NotAnswered;
    }
}

bool termsAccepted(const SettingsStore& store) {
    return store.getInt(kTermsKey, 0) == kTermsAccepted;
}

}  // namespace busway::consent
