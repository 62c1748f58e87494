#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace busway {

// Screenshots that scripts ask for during a frame. A window attaches the folder they go to and
// takes them once the frame is drawn; headless there is no screen, so nothing is asked for and
// nothing is written.
class Screenshots : public EngineSystem {
  public:
    struct Request {
        std::string fileName;
        int sizeFactor = 1;  // times the screen's pixels
    };

    // The window: the pictures go into `folder` from now on.
    void attachScreen(std::filesystem::path folder);
    bool hasScreen() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // A plain file name, no folders: the only names a request takes.
    static bool isPlainFileName(const std::string& fileName);
    // Whether the folder holds a file of that name already (false without a screen).
    bool taken(const std::string& fileName) const;
    // The frame being made, at `sizeFactor` times the screen's pixels, as `fileName` in the folder.
    // False, with a log line, without a screen or for a name that is not a plain file name.
    bool request(std::string fileName, int sizeFactor);
    // The window, once the frame is drawn: what was asked for since the last time.
    std::vector<Request> takeRequests();

  private:
    std::filesystem::path folder_;
    std::vector<Request> requests_;
};

}  // namespace busway
