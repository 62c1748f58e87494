#pragma once

#include <string>
#include <utility>
#include <vector>

namespace busway::ads {

// What one load asks for: named string extras (such as the non-personalised switch "npa") and
// the devices that get test ads. Made with AdRequestBuilder.
class AdRequest {
  public:
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    // The value of an extra; empty when the request has none of that name.
    std::string extra(const std::string& key) const;

  private:
    friend class AdRequestBuilder;
    std::vector<std::pair<std::string, std::string>> extras_;
    std::vector<std::string> testDevices_;
};

class AdRequestBuilder {
  public:
    // A second extra of the same name replaces the first.
    AdRequestBuilder& addExtra(std::string key, std::string value);
    AdRequestBuilder& addTestDevice(std::string deviceId);
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

// Settings that apply to every later request.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
};

}  // namespace busway::ads
