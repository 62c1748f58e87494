/*
 * Builds small folder layouts on disk and checks which assets folder and window icon
 * findGameFolders picks for a given program folder. A marker file beside the program points it to
 * a source tree; without one it looks in the share folder given relative to the program. When
 * nothing is found, tried names the places searched.
 */
#include "app/GameFolders.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// An installed copy (prefix/bin/busway, prefix/share/busway) beside a build tree's program folder.
struct Layouts : ::testing::Test {
    // Declared first because the paths below are built from it.
    test::TempFolder top;
    fs::path prefix = top.path() / "prefix";
    fs::path source = top.path() / "source";
    fs::path buildProgramDir = top.path() / "source/build/src";

    void install() const { top.write("prefix/share/busway/build.json", "{}"); }
    void markBuildTree() const {
        top.write("source/assets/build.json", "{}");
        // The marker holds the source path and a newline, which must not end up in the resulting
        // path.
        top.write(fs::path("source/build/src") / kSourceMarker, source.string() + "\n");
    }
};

TEST_F(Layouts, AnInstalledProgramFindsItsDataBesideItsOwnFolder) {
    install();
    // ../share counts from prefix/bin, giving prefix/share/busway; bin itself is never created
    // here.
    const GameFoldersSearch search = findGameFolders(prefix / "bin", "../share");
    ASSERT_TRUE(search.found) << search.tried;
    EXPECT_EQ(search.found->assets, prefix / "share/busway");
    EXPECT_EQ(search.found->windowIcon, prefix / "share/icons/hicolor/64x64/apps/busway.png");
}

TEST_F(Layouts, ABuildTreePlaysItsSourceFolderEvenWhereAnInstalledCopyWouldBeFound) {
    markBuildTree();
    // A decoy at the place ../share leads to from build/src; the marker must win.
    top.write("source/build/share/busway/build.json", "{}");
    const GameFoldersSearch search = findGameFolders(buildProgramDir, "../share");
    ASSERT_TRUE(search.found) << search.tried;
    EXPECT_EQ(search.found->assets, source / "assets");
    EXPECT_EQ(search.found->windowIcon, source / "dist/icons/hicolor/64x64/apps/busway.png");
}

TEST_F(Layouts, ABuildTreeWhoseSourceIsGoneFindsNothingAndSaysWhere) {
    markBuildTree();
    // With the marker still there, the search must fail rather than fall back to the decoy.
    fs::remove_all(source / "assets");
    top.write("source/build/share/busway/build.json", "{}");
    const GameFoldersSearch search = findGameFolders(buildProgramDir, "../share");
    EXPECT_FALSE(search.found);
    EXPECT_NE(search.tried.find((source / "assets").string()), std::string::npos) << search.tried;
}

TEST_F(Layouts, AProgramWithoutDataSaysWhereItLooked) {
    const GameFoldersSearch search = findGameFolders(prefix / "bin", "../share");
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.tried, (prefix / "share/busway").string());
}

}  // namespace
}  // namespace busway
