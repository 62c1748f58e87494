/*
 * Follows a trigger step from a tagged collider to the word on the HUD. The fixture puts Text,
 * AudioSource and HudNotice on one object and TriggerFeedback on another, and sets no link between
 * them; entering the gate must still change the text and record the sound.
 */
#include "level/HudNotice.h"

#include <gtest/gtest.h>

#include "level/TriggerFeedback.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Time.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

class HudNoticeTest : public ::testing::Test {
  protected:
    HudNoticeTest() {
        // Gives the first frame something to clear, so the empty text expected later proves a
        // change.
        words.addComponent<Text>().setText("left over");
        sound = &words.addComponent<AudioSource>();
        notice = &words.addComponent<HudNotice>();
        gate.reactsTo = "checkpoint";
        gate.message = "Checkpoint";
        gate.sound = {"synth/chime"};
        t.frame();
    }
    const std::string& shownText() { return words.get<Text>()->text(); }

    // Declared first because the initialisers of words and gate create their objects through it.
    test::TestEngine t;
    SceneObject& words = t.create("Notice");
    AudioSource* sound = nullptr;
    HudNotice* notice = nullptr;
    TriggerFeedback& gate = t.create("Gate").addComponent<TriggerFeedback>();
};

TEST_F(HudNoticeTest, AMatchingColliderShowsTheWordForItsSecondsOfRealTime) {
    EXPECT_EQ(shownText(), "") << "nothing shows until a step counts";
    BoxCollider& bus = test::taggedCollider(t, "BusBody", "checkpoint");
    test::enterTrigger(t, gate.object(), bus);
    EXPECT_EQ(shownText(), "Checkpoint");
    Time::setScale(0.0f);  // a dialog freezes the game: the word still goes
    // The two runs bracket the end: the word must still show at 1.9 s and be gone by 2.1 s.
    t.run(1.9);
    EXPECT_EQ(shownText(), "Checkpoint");
    t.run(0.2);
    EXPECT_EQ(shownText(), "");
    Time::setScale(1.0f);
}

TEST_F(HudNoticeTest, OtherTagsGiveNoFeedbackAndAnEmptyMessageOnlyPlaysTheSound) {
    BoxCollider& other = test::taggedCollider(t, "Passer", "Untagged");
    test::enterTrigger(t, gate.object(), other);
    EXPECT_EQ(shownText(), "");
    EXPECT_TRUE(t.engine().system<AudioSystem>().recorder()->records().empty());

    // The recorder was empty up to here, so the single record below comes from this second entry.
    gate.message.clear();
    BoxCollider& bus = test::taggedCollider(t, "BusBody", "checkpoint");
    test::enterTrigger(t, gate.object(), bus);
    EXPECT_EQ(shownText(), "");
    ASSERT_EQ(t.engine().system<AudioSystem>().recorder()->records().size(), 1u);
    EXPECT_EQ(t.engine().system<AudioSystem>().recorder()->records()[0].clip, "synth/chime");
}

}  // namespace
}  // namespace busway
