#include "app/Cli.h"

namespace busway {

int runCli(int, char**) {
    return 0;
}

}  // namespace busway
