#pragma once

#include <optional>
#include <string>
#include <vector>

namespace busway {

// The device services scripts call: links, toasts, quitting. Main thread only.
class Device {
  public:
    static constexpr double kToastSeconds = 2.0;

    struct Toast {
        std::string text;
        double shownAt = 0.0;  // real time
    };

    // Headless (the default, so tests never start a browser), links are only recorded; the
    // window app turns this off.
    static void setHeadless(bool headless);
    static bool headless();

    // Only http:// and https:// links open (in the desktop's opener, without a shell and without
    // waiting for it); anything else gets one log line. False when refused.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();

    static void quit();

    // Shows `text` for kToastSeconds of real time, replacing the one on show.
    static void toast(std::string text);
    static const std::vector<std::string>& toasts();
    // The toast on show now, for the renderer to draw.
    static std::optional<Toast> currentToast();

    // Forgets the recorded links and toasts.
    static void clearRecords();
};

}  // namespace busway
