#pragma once

namespace busway {

// The command line: the window game, --headless runs and scenarios, and `validate`.
int runCli(int argc, char** argv);

}  // namespace busway
