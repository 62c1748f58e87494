#include "app/Cli.h"
#include "platform/core/FreedMemory.h"

int main(int argc, char** argv) {
    busway::returnLargeBlocksAtOnce();
    return busway::runCli(argc, argv);
}
