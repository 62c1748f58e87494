/*
 * Lets strftime write the calendar part, then appends the milliseconds, which strftime cannot
 * print, where that text ended.
 */
#include "platform/core/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace busway {

std::string localTimeToTheMillisecond(std::chrono::system_clock::time_point when,
                                      const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static one, so threads can format
    // times at once.
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

}  // namespace busway
