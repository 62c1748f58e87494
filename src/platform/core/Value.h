#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace busway {

class SceneObject;

// What a registered method may take: nothing, or one string, integer, float, bool or scene object.
enum class ArgKind { None, String, Int, Float, Bool, Object };

using Value = std::variant<std::monostate, std::string, int, float, bool, Ref<SceneObject>>;

const char* argKindName(ArgKind kind);
ArgKind argKindOf(const Value& value);
// Converts between the numeric kinds; false when the value cannot serve as that kind.
bool coerceValue(const Value& in, ArgKind kind, Value& out);

}  // namespace busway
