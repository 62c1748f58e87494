/*
 * Turns parsed scenario files into game runs and tallies the results. Each file is cut at its
 * launches into segments. For each segment the process forks: the child plays it on a GameSession
 * and sends its text back through a pipe, and the parent prints that text and takes the verdict
 * from the exit status. The launches of one file run in order on one temporary data folder, so a
 * store can carry over between them. A failing segment ends its file, while the other files still
 * run.
 */
#include "app/ScenarioRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/Scenario.h"
#include "app/ScenarioSteps.h"
#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;
using namespace scenario;

// A launch and the commands that run in its process; store seeds written just before the next
// launch belong to that launch.
struct Segment {
    // These pointers look into ScenarioFile::commands, so the file must outlive the segment and
    // its command list must not change meanwhile.
    const ScenarioCommand* launch = nullptr;
    std::vector<const StoreSet*> seeds;
    std::vector<const ScenarioCommand*> commands;
};

// A command goes to the segment of the latest launch, except a store set that leads up to another
// launch. For set A, launch, run, set B, set C, launch, the first launch gets seed A and the run,
// the second gets seeds B and C. A failure is told through `error`.
std::vector<Segment> splitIntoSegments(const ScenarioFile& file, std::string& error) {
    std::vector<Segment> segments;
    std::vector<const StoreSet*> seeds;
    for (std::size_t i = 0; i < file.commands.size(); ++i) {
        const ScenarioCommand& command = file.commands[i];
        if (std::holds_alternative<Launch>(command.action)) {
            segments.push_back({&command, std::move(seeds), {}});
            seeds.clear();
            continue;
        }
        if (const auto* seed = std::get_if<StoreSet>(&command.action)) {
            // A seed when only more seeds stand between it and the next launch.
            std::size_t next = i + 1;
            while (next < file.commands.size() &&
                   std::holds_alternative<StoreSet>(file.commands[next].action))
                ++next;
            // Before the first launch no game is running to take the value, so a store set is kept
            // as a seed whatever follows it.
            if (segments.empty() || (next < file.commands.size() &&
                                     std::holds_alternative<Launch>(file.commands[next].action))) {
                seeds.push_back(seed);
                continue;
            }
        }
        if (segments.empty()) {
            error = command.where(file.path) + ": the scenario must launch the game first";
            return {};
        }
        segments.back().commands.push_back(&command);
    }
    if (segments.empty()) error = file.path + ": the scenario never launches the game";
    return segments;
}

// Runs in the child: starts the game and plays the segment. Returns the process exit status.
int playSegment(const ScenarioFile& file, const Segment& segment, SessionOptions options,
                std::ostream& out) {
    const Launch& launch = std::get<Launch>(segment.launch->action);
    Log::clear();
    Log::setEcho(false);
    if (!launch.keepStore) {
        std::error_code ignored;
        fs::remove(fs::path(options.dataDir) / SettingsStore::kFileName, ignored);
    }
    options.startScene = launch.scene;
    GameSession session(options);
    for (const StoreSet* seed : segment.seeds)
        applyStoreValue(session.store(), seed->key, seed->value);

    ScenarioPlayer player(session, file.path, out);
    // Marks where the log stands, so a failed start quotes only what was logged from here on.
    const std::size_t linesBeforeStart = Log::lines().size();
    if (!session.start()) {
        // The log says why; echo is off, so the scenario's own output must.
        std::string why;
        const std::vector<std::string> lines = Log::lines();
        for (std::size_t i = std::min(linesBeforeStart, lines.size()); i < lines.size(); ++i)
            why += "\n    " + lines[i];
        player.fail(*segment.launch, "the game did not start" + (why.empty() ? "" : ":" + why));
        return 1;
    }
    for (const ScenarioCommand* command : segment.commands)
        if (!player.execute(*command)) return 1;
    return 0;
}

// The child reports through a pipe, so the parent can print into any stream.
bool runSegment(const ScenarioFile& file, const Segment& segment, const SessionOptions& options,
                std::ostream& out) {
    int fds[2];
    // Text still in a buffer would be copied into the child by fork and could come out twice,
    // since the child flushes stdio before it exits.
    out.flush();
    std::fflush(nullptr);
    const pid_t child = pipe(fds) == 0 ? fork() : -1;
    if (child < 0) {
        out << segment.launch->where(file.path) << ": could not start the game process\n";
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        std::ostringstream report;
        const int status = playSegment(file, segment, options, report);
        const std::string text = report.str();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent, hence
        // the explicit flush before it.
        _exit(status);
    }
    // The parent drops its own write end, or read would never report end of file. The pipe is
    // drained before waitpid because a report larger than the pipe holds would block the child in
    // write while the parent waited for its exit.
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        out.write(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        out << segment.launch->where(file.path) << ": the game crashed (signal "
            << WTERMSIG(status) << ")\n";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runFile(const ScenarioFile& file, const SessionOptions& base, std::ostream& out) {
    std::string error;
    const std::vector<Segment> segments = splitIntoSegments(file, error);
    if (!error.empty()) {
        out << error << "\n";
        return false;
    }
    // Each scenario gets a data folder of its own, shared by its launches.
    const fs::path parent =
        base.dataDir.empty() ? fs::temp_directory_path() : fs::path(base.dataDir);
    std::error_code ignored;
    fs::create_directories(parent, ignored);
    // mkdtemp replaces the X's in place, so afterwards the string is the real folder name.
    std::string pattern = (parent / "busway-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        out << file.path << ": cannot make a data folder under " << parent.string() << "\n";
        return false;
    }
    SessionOptions options = base;
    options.dataDir = pattern;
    bool passed = true;
    for (const Segment& segment : segments) {
        if (!runSegment(file, segment, options, out)) {
            passed = false;
            break;
        }
    }
    fs::remove_all(pattern, ignored);
    return passed;
}

}  // namespace

// All files are parsed before one is played, and a file that does not parse stops the whole run:
// with two broken files out of five the last line is `0 passed, 2 failed` and no game is launched.
int runScenarios(const SessionOptions& base, const std::vector<std::string>& files,
                 std::ostream& out) {
    std::vector<ScenarioFile> parsed;
    std::size_t broken = 0;
    for (const std::string& path : files) {
        ScenarioParseResult result = loadScenarioFile(path);
        for (const ScenarioError& error : result.errors)
            out << error.text() << "\n";
        if (!result.ok()) ++broken;
        parsed.push_back(std::move(result.file));
    }
    if (broken > 0) {
        out << "0 passed, " << broken << " failed\n";
        return 1;
    }
    std::size_t passed = 0;
    std::size_t failed = 0;
    for (const ScenarioFile& file : parsed) {
        const bool ok = runFile(file, base, out);
        out << (ok ? "ok   " : "FAIL ") << file.path << "\n";
        (ok ? passed : failed) += 1;
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace busway
