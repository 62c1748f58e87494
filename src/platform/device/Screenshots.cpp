/*
 * Queues screenshot names during a frame and hands them over in one batch to whoever draws the
 * frame. An empty folder_ is the sign for no screen, so attachScreen must come before request or
 * taken can succeed.
 */
#include "platform/device/Screenshots.h"

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace busway {

void Screenshots::attachScreen(std::filesystem::path folder) {
    folder_ = std::move(folder);
}

bool Screenshots::isPlainFileName(const std::string& fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of("/\\") == std::string::npos &&
           fileName.find('\0') == std::string::npos;
}

bool Screenshots::taken(const std::string& fileName) const {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ignored;
    return hasScreen() && isPlainFileName(fileName) &&
           std::filesystem::exists(folder_ / fileName, ignored);
}

bool Screenshots::request(std::string fileName, int sizeFactor) {
    if (!hasScreen()) {
        Log::info("No screenshot " + fileName + ": there is no screen to capture");
        return false;
    }
    if (!isPlainFileName(fileName)) {
        Log::error("No screenshot \"" + fileName +
                   "\": a screenshot is named by a file name alone");
        return false;
    }
    requests_.push_back({std::move(fileName), sizeFactor});
    return true;
}

std::vector<Screenshots::Request> Screenshots::takeRequests() {
    // Leaves the queue empty, so each request is handed out once.
    return std::exchange(requests_, {});
}

}  // namespace busway
