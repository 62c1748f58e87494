#pragma once

#include <string>

namespace busway {
class SettingsStore;
}

namespace busway::consent {

// The kit's answers, kept in the settings store under its own integer keys.
enum class ConsentState { NotAnswered = 0, No = 1, Yes = 2 };

inline constexpr const char* kTermsKey = "GDPR_Terms";
inline constexpr int kTermsAccepted = 2;

// "GDPR_" + the section id.
std::string sectionKey(const std::string& sectionId);
// What the store says of a section; a value the kit never writes counts as not answered.
ConsentState storedConsent(const SettingsStore& store, const std::string& sectionId);
bool termsAccepted(const SettingsStore& store);

}  // namespace busway::consent
