/*
 * Checks how the global asset registry names and sorts files found in a folder, and what the
 * built-in placeholder assets contain. The fixture lays out a small asset tree in a temporary
 * folder; a test scans it and asks the registry by kind and name. Because the registry and the log
 * are shared by the whole process, the fixture clears the log before each test and the file
 * entries after it. Placeholders come from code, so that test scans nothing.
 */
#include "platform/core/AssetRegistry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

class AssetRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("busway-assets-" + std::to_string(::getpid()));
        // Each file holds just "x", so a correct result can come from folder and file name alone.
        // The tree includes an extension in capitals, a text file among the sounds, and JSON both
        // inside and outside asset folders.
        for (const char* file :
             {"audio/horn.wav", "audio/ui/click.OGG", "audio/notes.txt", "sprites/arrow.png",
              "textures/road.png", "materials/asphalt.json", "meshes/bus.obj", "meshes/ramp.json",
              "fonts/main.ttf", "scenes/Level1.json", "build.json"}) {
            fs::create_directories((dir / file).parent_path());
            std::ofstream(dir / file) << "x";
        }
        Log::clear();
    }
    void TearDown() override {
        // Entries left in the global registry would point into a folder that is about to be
        // removed and would be seen by the next test.
        AssetRegistry::global().clearFiles();
        fs::remove_all(dir);
    }

    fs::path dir;
};

TEST_F(AssetRegistryTest, FilesAreNamedByPathWithoutExtensionAndKindByFolder) {
    AssetRegistry& registry = AssetRegistry::global();
    registry.scanFolder(dir.string());
    struct Case {
        AssetKind kind;
        const char* name;
        bool exists;
    };
    for (const Case& c : {
             // The false rows show the rules: notes.txt is no sound, a name given with its
             // extension is unknown, a texture is not also a sprite, and JSON outside the asset
             // folders is not a material. The .OGG row shows that the case of an extension doesn't
             // matter.
             Case{AssetKind::AudioClip, "audio/horn", true},
             Case{AssetKind::AudioClip, "audio/ui/click", true},
             Case{AssetKind::AudioClip, "audio/notes", false},
             Case{AssetKind::AudioClip, "audio/horn.wav", false},
             Case{AssetKind::Sprite, "sprites/arrow", true},
             Case{AssetKind::Texture, "textures/road", true},
             Case{AssetKind::Sprite, "textures/road", false},
             Case{AssetKind::Material, "materials/asphalt", true},
             Case{AssetKind::Mesh, "meshes/bus", true},
             Case{AssetKind::Mesh, "meshes/ramp", true},
             Case{AssetKind::Font, "fonts/main", true},
             Case{AssetKind::Material, "scenes/Level1", false},
             Case{AssetKind::Material, "build", false},
         })
        EXPECT_EQ(registry.exists(c.kind, c.name), c.exists) << c.name;
    EXPECT_EQ(registry.filePath(AssetKind::AudioClip, "audio/horn"),
              (dir / "audio/horn.wav").string());
    EXPECT_EQ(Log::errorCount(), 0u);

    registry.clearFiles();
    EXPECT_FALSE(registry.exists(AssetKind::AudioClip, "audio/horn"));
}

TEST_F(AssetRegistryTest, TwoFilesForOneNameKeepTheFirstAndSaySo) {
    // This file is written after horn.wav and still wins, so "first" does not mean oldest; ".ogg"
    // sorts before ".wav".
    std::ofstream(dir / "audio/horn.ogg") << "x";
    AssetRegistry::global().scanFolder(dir.string());
    EXPECT_EQ(AssetRegistry::global().filePath(AssetKind::AudioClip, "audio/horn"),
              (dir / "audio/horn.ogg").string());
    // The clash costs one error line, and the name still resolves to a file.
    ASSERT_EQ(Log::errorCount(), 1u);
    EXPECT_NE(Log::lines().back().find("audio/horn"), std::string::npos);
}

TEST_F(AssetRegistryTest, AMissingFolderIsOneErrorLine) {
    AssetRegistry::global().scanFolder((dir / "nope").string());
    EXPECT_EQ(Log::errorCount(), 1u);
}

TEST_F(AssetRegistryTest, PlaceholdersExistWithTheirData) {
    registerPlaceholderAssets();
    const AssetRegistry& registry = AssetRegistry::global();
    EXPECT_TRUE(registry.exists(AssetKind::Mesh, "mesh/box"));
    EXPECT_TRUE(registry.exists(AssetKind::Material, "material/plain"));
    EXPECT_TRUE(registry.exists(AssetKind::AudioClip, "synth/click"));
    // Names are looked up per kind, so a sound's name finds no mesh.
    EXPECT_FALSE(registry.exists(AssetKind::Mesh, "synth/click"));

    const MeshData& box = *registry.proceduralMesh("mesh/box");
    // Four corners for each of six faces, 24 in all, since corners shared between faces could not
    // carry a separate normal and uv for each. Two triangles per face give 6 * 2 * 3 = 36 indices.
    ASSERT_EQ(box.positions.size(), 24u);
    ASSERT_EQ(box.normals.size(), 24u);
    ASSERT_EQ(box.uvs.size(), 24u);
    ASSERT_EQ(box.indices.size(), 36u);
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        const glm::vec3 a = box.positions[box.indices[i]];
        const glm::vec3 b = box.positions[box.indices[i + 1]];
        const glm::vec3 c = box.positions[box.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. The box
        // is centred on the origin, so the triangle's middle is also its outward direction, and a
        // positive dot product means it faces out. On the +X face the middle has x = 0.5, so
        // facing needs a positive x.
        const glm::vec3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f), 0.0f)
            << "triangle " << i / 3 << " winds inwards";
        EXPECT_GT(glm::dot(facing, box.normals[box.indices[i]]), 0.0f);
        // A corner whose largest absolute coordinate is 0.5 lies on the surface of a box with
        // sides of 1.
        for (const glm::vec3& p : {a, b, c})
            EXPECT_FLOAT_EQ(glm::max(glm::abs(p).x, glm::max(glm::abs(p).y, glm::abs(p).z)), 0.5f);
    }

    EXPECT_EQ(registry.proceduralMaterial("material/plain")->colour, glm::vec4(1.0f));
    const ClipData& click = *registry.proceduralClip("synth/click");
    EXPECT_NEAR(click.duration(), 0.04f, 1e-4f);
    // The loudest sample is the yardstick for the ending: with a peak of 0.5 the last sample must
    // be below 0.025. A clip cut off while still loud would end in an audible pop.
    float peak = 0.0f;
    for (std::size_t i = 0; i < click.samples.size(); ++i)
        peak = std::max(peak, std::abs(click.sample(i)));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(click.sample(click.samples.size() - 1)), 0.05f * peak)
        << "the click dies away";
}

}  // namespace
}  // namespace busway
