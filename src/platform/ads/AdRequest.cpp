/*
 * Keeps the extras in the order they were added, one per name, and searches them linearly. The
 * builder fills its own request, and `build` hands out a copy of it.
 */
#include "platform/ads/AdRequest.h"

namespace busway::ads {

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    for (auto& [name, existing] : request_.extras_) {
        if (name == key) {
            // Replaced in place, so the extra keeps its position.
            existing = std::move(value);
            return *this;
        }
    }
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string deviceId) {
    request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

std::string AdRequest::extra(const std::string& key) const {
    for (const auto& [name, value] : extras_)
        if (name == key) return value;
    return {};
}

}  // namespace busway::ads
