#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/core/Log.h"

namespace busway::ads {

// Runs one action of the SDK's; a failure is logged as `what` failing, and the caller goes on.
inline void runLogged(const std::function<void()>& action, const char* what) {
    try {
        action();
    } catch (const std::exception& fault) {
        Log::error(std::string("Ads: ") + what + " failed: " + fault.what());
    } catch (...) {
        Log::error(std::string("Ads: ") + what + " failed");
    }
}

}  // namespace busway::ads
