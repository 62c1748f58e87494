#pragma once

#include <chrono>
#include <string>

namespace busway {

// The local time in strftime's `format`, then "." and the milliseconds
// ("%Y-%m-%d %H:%M:%S" gives "2026-05-04 13:02:07.250").
std::string localTimeToTheMillisecond(std::chrono::system_clock::time_point when,
                                      const char* format);

}  // namespace busway
