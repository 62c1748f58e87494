/*
 * Tells which kind of argument a value holds, names the kinds for messages, and converts between
 * integers and floats where nothing is lost to rounding down.
 */
#include "platform/core/Value.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace busway {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::String:
            return "a string";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Object:
            return "a scene object";
    }
    return "?";
}

ArgKind argKindOf(const Value& value) {
    // The variant lists its alternatives in the order of the ArgKind enumerators, so the index is
    // the kind: an int has index 2, which is ArgKind::Int. Reordering one means reordering the
    // other.
    return static_cast<ArgKind>(value.index());
}

bool coerceValue(const Value& in, ArgKind kind, Value& out) {
    const ArgKind have = argKindOf(in);
    if (have == kind) {
        out = in;
        return true;
    }
    if (kind == ArgKind::Float && have == ArgKind::Int) {
        out = static_cast<float>(std::get<int>(in));
        return true;
    }
    if (kind == ArgKind::Int && have == ArgKind::Float) {
        const float f = std::get<float>(in);
        // 3.0 becomes 3, while 3.5 is refused with out left untouched.
        if (std::floor(f) != f) return false;
        out = static_cast<int>(f);
        return true;
    }
    return false;
}

}  // namespace busway
