/*
 * Plays animation clips through a stepped test engine and checks the pose, clip time and number of
 * end events that result. The fixture turns clip JSON into an AnimClips through the codec and
 * hangs it on an object that also carries a counting script, so an end event travels from the JSON
 * name to a method on that script. Tests then set a bool parameter, the speed or the enabled flag
 * and advance time by whole runs or single frames. The codec tests need no engine: they read JSON
 * directly and look at the recorded faults or at the fields of the clip.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "tests/support/NullFieldReader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// Collects a codec's faults with the path they were reported at ("[1].keys[0].t").
class RecordingReader : public test::NullFieldReader {
  public:
    std::vector<std::string> errors;

    // The path is joined at the moment of the fault, because the segments are popped again as the
    // codec leaves each element. A fault at the root has an empty path, so its line starts with ":
    // ".
    void error(const std::string& message) override { errors.push_back(path() + ": " + message); }
    // Each segment brings its own punctuation, so path() can join them without separators: index
    // 0, key "keys", index 1 gives "[0].keys[1]".
    void pushIndex(std::size_t index) override {
        path_.push_back("[" + std::to_string(index) + "]");
    }
    void pushKey(std::string_view key) override { path_.push_back("." + std::string(key)); }
    // Needs a matching push before it, since pop_back() on an empty vector is undefined.
    void pop() override { path_.pop_back(); }

  private:
    std::string path() const {
        std::string p;
        for (const std::string& part : path_)
            p += part;
        return p;
    }
    std::vector<std::string> path_;
};

// For JSON that is meant to be valid. It uses EXPECT because gtest's ASSERT macros can't be used
// in a function that returns a value, so a fault fails the test but the clips read so far are
// still returned.
AnimClips readClips(const char* json) {
    RecordingReader reader;
    AnimClips clips;
    FieldCodec<AnimClips>::read(clips, nlohmann::json::parse(json), reader);
    EXPECT_EQ(reader.errors, std::vector<std::string>{}) << json;
    return clips;
}

struct EndCounter : Script {
    BUSWAY_COMPONENT(EndCounter)
    int ends = 0;
    void Ended() { ++ends; }
    // The string registered here is what a clip's "endEvent" has to spell; the C++ method name
    // alone does not link the two.
    static void describe(Describe<EndCounter>& d) { d.method("Ended", &EndCounter::Ended); }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // The position is set before the Animator is added and the clips are assigned before a frame
    // runs, so playback starts with both in place. The object belongs to the engine, so the
    // returned reference is valid while t keeps it.
    Animator& animator(const char* clipsJson, glm::vec3 restPosition = glm::vec3(0.0f)) {
        SceneObject& object = t.create("Walker");
        object.transform().setLocalPosition(restPosition);
        counter = &object.addComponent<EndCounter>();
        auto& a = object.addComponent<Animator>();
        a.clips = readClips(clipsJson);
        return a;
    }
    glm::vec3 position(const Animator& a) { return a.object().transform().localPosition(); }

    test::TestEngine t;
    // Points at the script of the latest animator() call and is null until then, so a test that
    // builds its own object must not read it.
    EndCounter* counter = nullptr;
};

// Idle has no "when" and is therefore the default clip; it moves the scale alone and lasts 1 s
// although its last key is at 0.5. Walk gives no duration, so it takes the time of its last key, 1
// s. It covers 4 units of z in that second, which makes z four times the clip time in the tests
// below.
constexpr const char* kIdleAndWalk = R"([
    { "name": "idle", "loop": true, "duration": 1,
      "keys": [ { "t": 0, "scale": [1, 1, 1] }, { "t": 0.5, "scale": [1, 2, 1] } ] },
    { "name": "walk", "when": "walk", "loop": true, "endEvent": "Ended",
      "keys": [ { "t": 0, "position": [0, 0, 0] }, { "t": 1, "position": [0, 0, 4] } ] } ])";

TEST_F(AnimatorTest, TheBoolParameterSwitchesFromTheDefaultClipAndBack) {
    Animator& a = animator(kIdleAndWalk, glm::vec3(5, 0, 0));
    t.frame();
    ASSERT_NE(a.currentClip(), nullptr);
    EXPECT_EQ(a.currentClip()->name, "idle");

    a.setBool("walk", true);
    EXPECT_TRUE(a.getBool("walk"));
    EXPECT_FALSE(a.getBool("run"));
    // Half of walk's 1 s gives an offset of z = 2, added to the rest position (5, 0, 0), so x has
    // to stay at 5.
    t.run(0.5);
    EXPECT_EQ(a.currentClip()->name, "walk");
    EXPECT_NEAR(a.clipTime(), 0.5f, 1e-4f);
    const glm::vec3 p = position(a);
    EXPECT_NEAR(p.x, 5.0f, 1e-5f) << "keys are offsets from the rest pose";
    EXPECT_NEAR(p.z, 2.0f, 1e-3f);

    a.setBool("walk", false);
    t.frame();
    EXPECT_EQ(a.currentClip()->name, "idle");
    // The frame that switches clips already advances the new one, so the time is one frame and not
    // zero.
    EXPECT_NEAR(a.clipTime(), test::TestEngine::kFrame, 1e-5f) << "a newly chosen clip starts over";
    EXPECT_EQ(position(a), p) << "idle does not animate the position";
}

TEST_F(AnimatorTest, ALoopingClipCallsItsEndEventAtEachWrap) {
    Animator& a = animator(kIdleAndWalk);
    a.setBool("walk", true);
    // With a 1 s clip, 2.5 s passes the end at 1 and at 2, and the remaining 0.5 s puts z at 2.
    t.run(2.5);
    EXPECT_EQ(counter->ends, 2);
    EXPECT_NEAR(position(a).z, 2.0f, 0.01f);
    // A single step of 2 s takes the clip time from 0.5 to 2.5, past two more ends, so the count
    // goes from 2 to 4.
    t.frame(2.0);
    EXPECT_EQ(counter->ends, 4) << "one call per wrap, even within one long frame";
}

TEST_F(AnimatorTest, AClipThatEndsHoldsItsLastPoseAndCallsItsEventOnce) {
    // The duration of 2 outlasts the last key at 1, so there is a stretch in which the pose is
    // held at 90 degrees before the clip ends. At 0.5 s the rotation is halfway, 45 degrees.
    Animator& a = animator(R"([{ "name": "intro", "endEvent": "Ended", "duration": 2,
        "keys": [ { "t": 0, "rotation": [0, 0, 0] }, { "t": 1, "rotation": [0, 90, 0] } ] }])");
    t.run(0.5);
    EXPECT_NEAR(glm::degrees(glm::angle(a.object().transform().localRotation())), 45.0f, 0.5f)
        << "rotation keys blend by slerp";
    // Brings the total to 3.5 s, well past the end at 2; without "loop" the event must not come
    // again.
    t.run(3.0);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_NEAR(a.object().transform().localEulerAngles().y, 90.0f, 1e-3f);

    a.object().transform().setLocalPosition(glm::vec3(1, 2, 3));
    t.frame();
    EXPECT_EQ(position(a), glm::vec3(1, 2, 3)) << "a finished clip no longer drives the object";
}

TEST_F(AnimatorTest, SpeedScalesTheClipsTime) {
    Animator& a = animator(kIdleAndWalk);
    a.setBool("walk", true);
    a.speed = 0.25f;
    // 1 s at speed 0.25 is 0.25 s of clip time, and a quarter of 4 units is z = 1.
    t.run(1.0);
    EXPECT_NEAR(a.clipTime(), 0.25f, 1e-3f);
    EXPECT_NEAR(position(a).z, 1.0f, 0.01f);
    // Speed zero freezes the clip where it is; it neither starts over nor reaches an end event.
    a.speed = 0.0f;
    t.run(1.0);
    EXPECT_NEAR(a.clipTime(), 0.25f, 1e-3f);
    EXPECT_EQ(counter->ends, 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndRestartsWhenEnabled) {
    Animator& a = animator(kIdleAndWalk);
    a.setBool("walk", true);
    t.run(0.5);
    a.setEnabled(false);
    const glm::vec3 held = position(a);
    t.run(0.5);
    EXPECT_EQ(position(a), held);
    a.setEnabled(true);
    // Had the clip resumed, its time would be half a second plus one frame; a restart leaves just
    // the one frame.
    t.frame();
    EXPECT_NEAR(a.clipTime(), test::TestEngine::kFrame, 1e-5f);
}

TEST_F(AnimatorTest, AnEndEventNoScriptHasIsReportedOnce) {
    SceneObject& object = t.create("Prop");
    auto& a = object.addComponent<Animator>();
    // The clip is 0.1 s long and loops, so it wraps about ten times in the second below, while the
    // object carries no script with a "Missing" method. One logged error shows that the report is
    // not repeated at later wraps.
    a.clips = readClips(R"([{ "name": "spin", "loop": true, "endEvent": "Missing",
        "keys": [ { "t": 0, "rotation": [0, 0, 0] }, { "t": 0.1, "rotation": [0, 10, 0] } ] }])");
    t.run(1.0);
    EXPECT_EQ(Log::errorCount(), 1u);
}

// Each row holds one fault, and the reader must record exactly one line for it, so a codec change
// that adds a follow-on error to the same input fails here too.
TEST(AnimClipsCodecTest, FaultsAreReportedWhereTheyAre) {
    struct Case {
        const char* json;
        // The beginning of the recorded line, path first. It may stop before the message does.
        const char* error;
    };
    for (
        const Case& c : {
            Case{R"({"name": "a"})", ": expected array of animation clips, found an object"},
            Case{R"([{"keys": [{"t": 0, "scale": [1,1,1]}], "duration": 1}])",
                 "[0]: an animation clip needs a \"name\""},
            Case{R"([{"name": "a", "speed": 2, "keys": [{"t": 1, "scale": [1,1,1]}]}])",
                 "[0].speed: unknown animation clip field \"speed\""},
            Case{R"([{"name": "a", "keys": []}])", "[0]: animation clip \"a\" needs an array"},
            Case{
                R"([{"name": "a", "keys": [{"t": 1, "scale": [1,1,1]}, {"t": 0.5, "scale": [1,1,1]}]}])",
                "[0].keys[1]: keys must be in time order: t = 0.5 comes after t = 1"},
            Case{R"([{"name": "a", "duration": 1, "keys": [{"t": 2, "scale": [1,1,1]}]}])",
                 "[0].duration: a key at t = 2 lies past the duration"},
            Case{R"([{"name": "a", "keys": [{"t": 0, "scale": [1,1,1]}]}])",
                 "[0]: animation clip \"a\" has no length"},
            Case{R"([{"name": "a", "keys": [{"t": 1}]}])", "[0].keys[0]: an animation key sets"},
            Case{R"([{"name": "a", "duration": 1, "keys": [{"scale": [1,1,1]}]}])",
                 "[0].keys[0]: an animation key needs its time"},
            Case{R"([{"name": "a", "keys": [{"t": 1, "position": [1,1]}]}])",
                 "[0].keys[0].position: expected array of 3 numbers"},
            Case{R"([{"name": "a", "keys": [{"t": 1, "scale": [1,1,1]}]},
                      {"name": "b", "keys": [{"t": 1, "scale": [1,1,1]}]}])",
                 "[1]: clips \"a\" and \"b\" both leave out \"when\""},
        }) {
        // A new reader for each row keeps the count of one from including faults of earlier rows.
        RecordingReader reader;
        AnimClips clips;
        FieldCodec<AnimClips>::read(clips, nlohmann::json::parse(c.json), reader);
        // Must be an ASSERT, because errors[0] is read next. It leaves the whole test, so rows
        // after a failing one are not tried.
        ASSERT_EQ(reader.errors.size(), 1u) << c.json;
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        EXPECT_EQ(reader.errors[0].rfind(c.error, 0), 0u) << reader.errors[0];
    }
}

TEST(AnimClipsCodecTest, AGoodClipReadsItsChannelsAndDefaultsItsDuration) {
    const AnimClips clips = readClips(R"([{ "name": "bob", "when": "walk", "loop": true,
        "keys": [ { "t": 0, "position": [0, 0, 0], "scale": [1, 1, 1] },
                  { "t": 0.5, "position": [0, 1, 0] }, { "t": 0.75, "rotation": [0, 30, 0] } ] }])");
    ASSERT_EQ(clips.clips.size(), 1u);
    const AnimClip& clip = clips.clips[0];
    EXPECT_EQ(clip.when, "walk");
    EXPECT_TRUE(clip.loop);
    // The JSON gives no duration, so the last key's time, 0.75, is used even though that key sets
    // nothing but rotation.
    EXPECT_FLOAT_EQ(clip.duration, 0.75f);
    // A channel gets an entry just from the keys that name it: of the three keys, two set a
    // position, one a rotation and one a scale.
    EXPECT_EQ(clip.position.size(), 2u);
    EXPECT_EQ(clip.rotation.size(), 1u);
    EXPECT_EQ(clip.scale.size(), 1u);
}

}  // namespace
}  // namespace busway
