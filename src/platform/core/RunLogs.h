#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace busway {

// Each run of the game writes its own log file into a folder, named by the time it started
// ("busway-20260504-130207.250-4242.log", the process id last so runs of one millisecond differ);
// only the newest few are kept.
struct RunLogs {
    static constexpr std::size_t kKept = 5;

    // Makes the folder, attaches this run's file to the log and removes the oldest files beyond
    // `keep`. False, with the reason in `error`, when the folder or the file cannot be written.
    static bool start(const std::filesystem::path& folder, std::string& error,
                      std::size_t keep = kKept);

    // The run logs in the folder, oldest first.
    static std::vector<std::filesystem::path> list(const std::filesystem::path& folder);
};

}  // namespace busway
