#pragma once

#include <string>

namespace busway {

// The shortest text that reads back as the same float. Whole values up to 15 digits print without
// decimals or exponent ("3", "-2", "10000000"), since players see them as counts and cash; larger
// ones and tiny fractions may use an exponent ("1e+20", "1e-05"). -0 prints "0"; NaN and the
// infinities print "NaN", "Infinity" and "-Infinity".
std::string formatFloat(float value);

}  // namespace busway
