#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace busway {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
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
        if (level == Log::Level::Error) ++s.errors;
        if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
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
    return state().lines;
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

void Log::attachFile(const std::string& path) {
    std::lock_guard lock(state().mutex);
    LogState& s = state();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::setListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    state().listener = std::move(listener);
}

}  // namespace busway
