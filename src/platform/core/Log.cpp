/*
 * Sends each diagnostic line to several places under one lock: a bounded in-memory list, stderr
 * while echo is on, and the attached file with a time stamp. Info and error lines share one write
 * path, which calls the listener last. The query and setup methods take the same mutex, so they
 * never see a half-written line.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/core/LocalTime.h"

namespace busway {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::size_t errors = 0;
    bool echo = true;
    std::FILE* file = nullptr;
    Log::Listener listener;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(Log::Level level, std::string_view line) {
    LogState& s = state();
    Log::Listener listener;
    {
        std::lock_guard lock(s.mutex);
        s.lines.emplace_back(line);
        // One line goes in per call, so dropping one from the front is enough to hold the limit.
        if (s.lines.size() > Log::kKeptLines) s.lines.pop_front();
        if (level == Log::Level::Error) ++s.errors;
        if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (s.file) {
            const std::string stamp =
                localTimeToTheMillisecond(std::chrono::system_clock::now(), "%Y-%m-%d %H:%M:%S");
            std::fprintf(s.file, "%s %.*s\n", stamp.c_str(), static_cast<int>(line.size()),
                         line.data());
            // Flushed line by line, so what was logged before a crash is already in the file.
            std::fflush(s.file);
        }
        // Copied under the lock but called after it: the mutex is not recursive, so a listener
        // that logs or replaces itself would otherwise deadlock.
        listener = s.listener;
    }
    if (listener) listener(level, std::string(line));
}

}  // namespace

void Log::info(std::string_view line) {
    write(Level::Info, line);
}
void Log::error(std::string_view line) {
    write(Level::Error, line);
}

std::vector<std::string> Log::lines() {
    std::lock_guard lock(state().mutex);
    return {state().lines.begin(), state().lines.end()};
}

std::size_t Log::errorCount() {
    std::lock_guard lock(state().mutex);
    return state().errors;
}

bool Log::contains(std::string_view line) {
    std::lock_guard lock(state().mutex);
    const auto& all = state().lines;
    return std::find(all.begin(), all.end(), line) != all.end();
}

void Log::clear() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
    state().errors = 0;
}

void Log::setEcho(bool echoToStderr) {
    std::lock_guard lock(state().mutex);
    state().echo = echoToStderr;
}

bool Log::attachFile(const std::string& path) {
    std::lock_guard lock(state().mutex);
    LogState& s = state();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    return path.empty() || s.file;
}

void Log::setListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    state().listener = std::move(listener);
}

}  // namespace busway
