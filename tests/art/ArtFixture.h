/*
 * Gives the art tests a registry filled once for each suite, and two lookups into the game's data.
 * Both throw when a mesh or prefab is absent, so a test can use the result without a null check.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "art/GameArt.h"
#include "platform/core/AssetRegistry.h"

namespace busway::meshtest {

// Registers the game's art once for the tests that look at it.
class GameArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        registerPlaceholderAssets();
        registerGameArt();
    }

    static const MeshData& mesh(const std::string& name) {
        const MeshData* found = AssetRegistry::global().proceduralMesh(name);
        if (!found) throw std::runtime_error("mesh " + name + " is not registered");
        return *found;
    }

    static nlohmann::json prefab(const std::string& name) {
        // The prefabs are found from this header's own path at compile time, so the source tree
        // must still be there when the tests run.
        const auto path = (std::filesystem::path(__FILE__).parent_path() / "../../assets/prefabs" /
                           (name + ".json"))
                              .lexically_normal();
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path.string());
        return nlohmann::json::parse(in);
    }
};

}  // namespace busway::meshtest
