/*
 * Checks which clips AudioScript plays and which player `AudioScript::instance` refers to. The
 * tests make a player, call its sound methods and read back what the audio system's recorder
 * noted, so no sound has to be heard. The last test swaps scenes through a small scene source
 * built in memory, which gives each scene a player of its own.
 */
#include "state/AudioScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Four different names, so a record shows which of the clips was played.
void setClips(AudioScript& player) {
    player.clickClip = {"synth/click"};
    player.settingsClickClip = {"synth/settings"};
    player.levelCompleteClip = {"synth/complete"};
    player.levelFailedClip = {"synth/failed"};
}

// Every scene holds one object named after it with a source and a player.
struct PlayerSceneSource : SceneSource {
    std::unique_ptr<ParsedScene> parse(const std::string&, std::string&) override {
        return std::make_unique<ParsedScene>();
    }
    std::unique_ptr<Scene> build(ParsedScene&, const std::string& name, int index,
                                 std::string&) override {
        // The object takes the scene's name, which lets a test tell from
        // `instance->object().name()` which scene's player it has.
        auto scene = std::make_unique<Scene>(name, index);
        SceneObject& object = scene->createObject(name);
        object.addComponent<AudioSource>();
        setClips(object.addComponent<AudioScript>());
        return scene;
    }
};

class AudioScriptTest : public ::testing::Test {
  protected:
    // The pause flag is static and outlives a test, so it is cleared before each one.
    AudioScriptTest() { AudioSystem::setPaused(false); }

    AudioScript& player(const char* name) {
        SceneObject& object = t.create(name);
        // The object stays inactive until its source, script and clips are all in place, so
        // activation never meets a half-built player.
        object.setActive(false);
        object.addComponent<AudioSource>();
        AudioScript& script = object.addComponent<AudioScript>();
        setClips(script);
        object.setActive(true);
        return script;
    }
    const std::vector<AudioPlayRecord>& records() {
        return t.engine().system<AudioSystem>().recorder()->records();
    }

    test::TestEngine t;
};

TEST_F(AudioScriptTest, TwoClicksInOneFramePlayTwiceLayered) {
    AudioScript& sound = player("UiSound");
    t.frame();
    sound.PlayClickSound();
    sound.PlayClickSound();
    ASSERT_EQ(records().size(), 2u);
    for (const AudioPlayRecord& r : records()) {
        EXPECT_EQ(r.clip, "synth/click");
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.objectName, "UiSound");
        // Both records must carry the same frame number, which shows that the second click was not
        // put off to a later frame.
        EXPECT_EQ(r.frame, records().front().frame);
    }
}

TEST_F(AudioScriptTest, EachSoundPlaysItsOwnClipOnce) {
    AudioScript& sound = player("UiSound");
    t.frame();
    sound.PlaySettingsClickSound();
    sound.PlayLevelCompleteSound();
    sound.PlayLevelFailedSound();
    std::vector<std::string> clips;
    for (const AudioPlayRecord& r : records())
        clips.push_back(r.clip);
    // Comparing the whole list also catches a clip played twice or in the wrong order.
    EXPECT_EQ(clips,
              (std::vector<std::string>{"synth/settings", "synth/complete", "synth/failed"}));
}

TEST_F(AudioScriptTest, AClickAskedForBeforeThePlayerStartedStillPlays) {
    // No frame is run between creating the player and the click, unlike in the tests above.
    player("UiSound").PlayClickSound();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].clip, "synth/click");
}

TEST_F(AudioScriptTest, InstanceNamesThePlayerOfTheNewSceneOnceItIsCreated) {
    SceneManager& scenes = t.engine().scenes();
    scenes.setSource(std::make_unique<PlayerSceneSource>());
    scenes.setBuildList({"Menu", "Level1"});
    ASSERT_TRUE(scenes.loadNow("Menu"));
    // Held as a Ref and not a plain pointer, because it is tested again after its object has gone.
    const Ref<AudioScript> menuPlayer = AudioScript::instance;
    ASSERT_TRUE(menuPlayer);
    EXPECT_EQ(menuPlayer->object().name(), "Menu");

    scenes.load("Level1");
    // The switch asked for by `load` is checked after a frame has run, whereas `loadNow` above is
    // checked at once.
    t.frame();
    EXPECT_FALSE(menuPlayer);
    ASSERT_TRUE(AudioScript::instance);
    EXPECT_EQ(AudioScript::instance->object().name(), "Level1");

    AudioScript& second = player("Second");
    EXPECT_EQ(AudioScript::instance, &second) << "the one created last";
}

}  // namespace
}  // namespace busway
