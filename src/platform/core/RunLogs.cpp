#include "platform/core/RunLogs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "busway-";
constexpr std::string_view kExtension = ".log";

std::string runFileName() {
    return std::string(kPrefix) +
           localTimeToTheMillisecond(std::chrono::system_clock::now(), "%Y%m%d-%H%M%S") + "-" +
           std::to_string(getpid()) + std::string(kExtension);
}

}  // namespace

std::vector<fs::path> RunLogs::list(const fs::path& folder) {
    std::vector<fs::path> logs;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kPrefix) && name.ends_with(kExtension) && it->is_regular_file(ec))
            logs.push_back(it->path());
    }
    // The names start with the time, so their order is the order the runs started in.
    std::sort(logs.begin(), logs.end());
    return logs;
}

bool RunLogs::start(const fs::path& folder, std::string& error, std::size_t keep) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    const fs::path file = folder / runFileName();
    if (!Log::attachFile(file.string())) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::vector<fs::path> logs = list(folder);
    // A clock set back could sort this run's own file first; it stays all the same.
    for (std::size_t i = 0; i + keep < logs.size(); ++i)
        if (logs[i] != file) fs::remove(logs[i], ec);
    return true;
}

}  // namespace busway
