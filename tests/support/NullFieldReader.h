#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/TypeRegistry.h"

namespace busway::test {

// A field reader for codec tests: resolves nothing, accepts every asset and scene name, and
// ignores faults and paths. Tests override what they watch.
struct NullFieldReader : FieldReader {
    void error(const std::string&) override {}
    void pushIndex(std::size_t) override {}
    void pushKey(std::string_view) override {}
    void pop() override {}
    SceneObject* resolveObject(const std::string&) override { return nullptr; }
    Component* resolveComponent(const std::string&, const std::function<bool(const Component&)>&,
                                std::string_view) override {
        return nullptr;
    }
    SceneObject* resolvePrefab(const std::string&) override { return nullptr; }
    bool assetExists(AssetKind, const std::string&) override { return true; }
    bool sceneInBuild(const std::string&) override { return true; }
};

}  // namespace busway::test
