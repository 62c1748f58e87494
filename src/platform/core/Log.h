#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace busway {

// Plain diagnostic lines. The last kKeptLines are kept in memory (tests and scenarios read them
// back), every line is written to stderr and, once a file is attached, to the log file of the data
// folder with the local time in front. Safe to call from any thread.
class Log {
  public:
    enum class Level { Info, Error };
    // Enough for any scenario's launch; a long session in a window forgets its oldest lines.
    static constexpr std::size_t kKeptLines = 10000;

    static void info(std::string_view line);
    // An error line is also counted, so a scenario run can fail on script faults.
    static void error(std::string_view line);

    static std::vector<std::string> lines();
    static std::size_t errorCount();
    static bool contains(std::string_view line);
    // Forgets the kept lines (a scenario's `launch` does this).
    static void clear();

    static void setEcho(bool echoToStderr);
    // Appends every later line to the file; an empty path detaches it. False when the file
    // cannot be opened for writing (errno says why); then no file is attached.
    static bool attachFile(const std::string& path);

    using Listener = std::function<void(Level, const std::string&)>;
    // One listener at a time; tests use it to watch lines as they are written.
    static void setListener(Listener listener);
};

}  // namespace busway
