/*
 * Runs the asset validator over two fixture folders, one without faults and one with a known set,
 * and compares both the returned count and the full text written to the stream. The probe types
 * are registered before the tests run, since the bad folder's scenes and the field descriptions
 * refer to them. The last test pins the text that describes a type's fields and methods.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Describe.h"
#include "platform/scenefile/Validator.h"
#include "tests/platform/scenefile/LoaderTestSupport.h"

namespace busway::test {
namespace {

const std::string kFixtures = std::string(BUSWAY_TEST_FIXTURES) + "/scenefile/";

class ValidatorTest : public ::testing::Test {
  protected:
    // Once for the suite is enough, as the types stay registered from one test to the next.
    static void SetUpTestSuite() { registerLoaderTypes(); }
};

TEST_F(ValidatorTest, CleanFolderHasNoFaults) {
    std::ostringstream out;
    EXPECT_EQ(validateAssets(kFixtures + "good", out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ValidatorTest, ReportsEveryFaultOnceAsFileLineColumn) {
    std::ostringstream out;
    // The result counts faults, one per output line: two in the build list, one in crate, four in
    // Startup and one in broken.
    EXPECT_EQ(validateAssets(kFixtures + "bad", out), 8);
    // The whole text is compared, so the order counts too: the build list's duplicate, then the
    // listed scenes in turn, then the leftover prefabs. Paths start at the checked folder's own
    // name, not at the fixture root.
    EXPECT_EQ(out.str(),
              "bad/build.json:1:36: scenes[2]: \"Startup\" is listed twice (first as scenes[0])\n"
              // The prefab's fault comes with the first scene using it, once for both instances.
              "bad/prefabs/crate.json:3:52: \"crate\" > LoaderProbe.count: expected integer, "
              "found a number\n"
              "bad/scenes/Startup.json:5:42: objects[0] \"Logo\" > LoaderProbe.next: scene "
              "\"Credits\" is not in the build list\n"
              "bad/scenes/Startup.json:5:63: objects[0] \"Logo\" > LoaderProbe.target: unresolved "
              "reference \"@Camera/Lens\": no object \"Lens\" under \"Camera\" (its children: "
              "none)\n"
              "bad/scenes/Startup.json:6:19: objects[0] \"Logo\" > components[1]: unknown "
              "component type \"LoaderSpinner\"\n"
              "bad/scenes/Startup.json:9:86: objects[3] \"Crate2\" > "
              "overrides[\":LoaderProbe\"].speed: expected number, found a string\n"
              "bad/build.json:1:25: scene \"Missing\" has no file bad/scenes/Missing.json\n"
              // Prefabs no scene uses are checked too.
              // A syntax error is placed where the parser gave up: the end of the token.
              "bad/prefabs/broken.json:3:14: syntax error while parsing object - unexpected string "
              "literal; expected '}'\n");
}

TEST_F(ValidatorTest, DescribesFieldsWithTheirKindsAndMethods) {
    // A reference to a certain type names that type, as mark and peer do, while target takes an
    // object.
    EXPECT_EQ(describeFields(typeOf<LoaderProbe>()),
              "LoaderProbe (script)\n"
              "  fields:\n"
              "    enabled: bool\n"
              "    count: integer\n"
              "    speed: number\n"
              "    label: string\n"
              "    offset: array of 3 numbers\n"
              "    target: object reference\n"
              "    list: array of object reference\n"
              "    mark: LoaderMark reference\n"
              "    peer: LoaderProbe reference\n"
              "    onHit: event list\n"
              "    spawn: prefab (\"prefab:name\")\n"
              "    next: scene name\n"
              "    clip: audio clip asset\n"
              "  methods:\n"
              "    Hit()\n"
              "    Say(a string)\n");
    // With no methods to list, the methods heading is left out.
    EXPECT_EQ(describeFields(typeOf<LoaderMark>()),
              "LoaderMark (component)\n  fields:\n    id: integer\n");
}

}  // namespace
}  // namespace busway::test
