/*
 * Finds component types by registered name, and a type's fields, methods and sequences by theirs.
 * The registry keeps bare pointers to the TypeInfo objects it is given, so each must outlive its
 * use there; a miss gives nullptr.
 */
#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace busway {
namespace {

template <class List>
auto findNamed(const List& list, std::string_view name) -> decltype(&list.front()) {
    for (const auto& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    return findNamed(fields, fieldName);
}
const MethodInfo* TypeInfo::method(std::string_view methodName) const {
    return findNamed(methods, methodName);
}
const SequenceInfo* TypeInfo::sequence(std::string_view sequenceName) const {
    return findNamed(sequences, sequenceName);
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& type) {
    // emplace leaves an existing entry alone: adding the same object twice changes nothing, while
    // a different object under a taken name throws and the first stays registered.
    auto [it, inserted] = types_.emplace(type.name, &type);
    if (!inserted && it->second != &type)
        throw std::logic_error("two component types are registered as \"" + type.name + "\"");
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> list;
    for (const auto& [name, type] : types_)
        list.push_back(type);
    return list;
}

}  // namespace busway
