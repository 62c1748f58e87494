#include "platform/device/EmptyComposeTable.h"

#include <cstdlib>

namespace busway {
namespace {

constexpr const char* kComposeFile = "XCOMPOSEFILE";

}  // namespace

EmptyComposeTable::EmptyComposeTable() {
    if (std::getenv(kComposeFile)) return;
    set_ = ::setenv(kComposeFile, "/dev/null", 0) == 0;
}

// Unsetting a variable moves only the entries after it, and the one set here was added last.
EmptyComposeTable::~EmptyComposeTable() {
    if (set_) ::unsetenv(kComposeFile);
}

}  // namespace busway
