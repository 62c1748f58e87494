/*
 * Checks that pressing F asks for the next numbered picture while a screen is attached, and that
 * without one nothing is asked for or counted. The fixture holds one engine and a temporary
 * folder. makeKey puts the last used number in the store and creates the script, pressF plays key
 * events through frames, and takeRequests shows what was asked for. Only the first test attaches a
 * screen, and that is the difference between the two.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/ScreenShotScript.h"
#include "platform/core/Log.h"
#include "platform/device/Input.h"
#include "platform/device/Screenshots.h"
#include "state/StoreKeys.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

class ScreenShotScriptTest : public ::testing::Test {
  protected:
    // The process id in the folder's name keeps test processes running side by side from deleting
    // each other's files. The headless test never creates the folder, and remove_all accepts a
    // missing one.
    ~ScreenShotScriptTest() override { fs::remove_all(folder); }

    ScreenShotScript& makeKey(int stored) {
        // The number has to be stored before the component exists, because the script takes it
        // over into imageName by the end of the frame below.
        t.store().setInt(keys::ImageName, stored);
        ScreenShotScript& key = t.create("ScreenShot").addComponent<ScreenShotScript>();
        t.frame();
        return key;
    }
    // Down and up get a frame each, so a second call counts as a new press and not as a key still
    // held.
    void pressF() {
        t.engine().system<Input>().pushKeyDown(Key::F);
        t.frame();
        t.engine().system<Input>().pushKeyUp(Key::F);
        t.frame();
    }
    Screenshots& screenshots() { return t.engine().system<Screenshots>(); }

    test::TestEngine t;
    const fs::path folder =
        fs::temp_directory_path() / ("busway-shots-" + std::to_string(::getpid()));
};

TEST_F(ScreenShotScriptTest, EachFAsksForTheNextNumberedPictureAndStoresTheNumber) {
    struct Case {
        int stored;
        std::vector<int> filesThere;  // numbers whose files are in the folder already
        std::vector<std::string> asked;
        int storedAfter;
    };
    // In the last row the count starts at 0 and files 1, 2 and 4 exist: the first press passes
    // over 1 and 2 and takes 3, the second passes over 4 and takes 5, and 5 is stored.
    const Case cases[] = {
        {0, {}, {"Image1.png", "Image2.png"}, 2},
        {41, {}, {"Image42.png", "Image43.png"}, 43},
        // After a reset store, files of earlier runs are passed over, never written over.
        {0, {1, 2, 4}, {"Image3.png", "Image5.png"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Files left from the row before would shift the numbers of this one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int number : c.filesThere)
            std::ofstream{folder / ScreenShotScript::fileNameFor(number)} << "earlier";
        screenshots().attachScreen(folder);
        Log::clear();
        ScreenShotScript& key = makeKey(c.stored);
        EXPECT_EQ(key.imageName, c.stored);
        pressF();
        pressF();
        std::vector<std::string> asked;
        // Taking the requests also empties the queue, otherwise the next row would find this row's
        // names in front of its own.
        for (const Screenshots::Request& r : screenshots().takeRequests()) {
            asked.push_back(r.fileName);
            EXPECT_EQ(r.sizeFactor, 2);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(t.store().getInt(keys::ImageName, 0), c.storedAfter);
        const std::vector<std::string> lines = Log::lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "meknvlkefnvldknv"), 2);
        // The engine is shared by the rows, so a script left alive would answer the next row's key
        // presses as well.
        t.engine().destroy(key.object());
        t.frame();
    }
}

TEST_F(ScreenShotScriptTest, HeadlessThereIsNoScreenSoFTakesNoNumberAndAsksForNothing) {
    ScreenShotScript& key = makeKey(7);
    pressF();
    EXPECT_EQ(key.imageName, 7);
    EXPECT_EQ(t.store().getInt(keys::ImageName, 0), 7);
    EXPECT_FALSE(Log::contains("meknvlkefnvldknv"));
    EXPECT_TRUE(screenshots().takeRequests().empty());
    EXPECT_FALSE(screenshots().request("Image8.png", 2)) << "refused, not queued for nobody";
    EXPECT_TRUE(screenshots().takeRequests().empty());
}

}  // namespace
}  // namespace busway
