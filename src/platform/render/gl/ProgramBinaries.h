#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace busway::programBinaries {

// Linked programs kept in the folder keepShaderBinariesIn() names, as the driver's own binaries.
// A binary the driver refuses (a damaged file, another driver version) is compiled again and
// replaced. Nothing is read or written while no folder is set.

// The folder keepShaderBinariesIn() set; empty for none.
std::string& folder();
// True when `program` is now linked from the binary kept for these sources.
bool load(GLuint program, std::string_view sources);
// Before linking: asks the driver to keep the binary retrievable.
void prepare(GLuint program);
// After a successful link: keeps the binary for these sources (replacing a refused one whole).
void save(GLuint program, std::string_view sources);

}  // namespace busway::programBinaries
