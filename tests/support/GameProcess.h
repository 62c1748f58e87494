#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace busway::test {

struct GameRun {
    int status = -1;
    std::string output;
};

// Runs a shell command line, its output and errors read together.
inline GameRun runCommand(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the real game binary headless on an assets folder, as CI and players run it.
inline GameRun runGame(const std::string& arguments, const std::string& assets) {
    return runCommand(std::string(BUSWAY_BINARY) + " --headless --assets " + assets + " " +
                      arguments);
}

}  // namespace busway::test
