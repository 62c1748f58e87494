/*
 * Hands the command line to runCli() and returns its exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) {
    return busway::runCli(argc, argv);
}
