/*
 * Checks how the engine sound follows the bus: pitch from speed, volume from throttle, and silence
 * while the game is frozen. The fixture hangs the sound on a child of the bus, and driveAt sets a
 * speed and runs one frame before the source is read. The last test covers objects that lack a bus
 * or a source.
 */
#include "level/EngineSound.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "tests/level/DrivingTestSupport.h"

namespace busway {
namespace {

// A bus with its engine sound on a child, as the level prefabs carry it.
class EngineSoundTest : public ::testing::Test {
  protected:
    EngineSoundTest() {
        // The pause is static state that an earlier test may have left on.
        AudioSystem::setPaused(false);
        bus.controller.topSpeed = 20.0f;
        source.setClip({"synth/engine"});
        source.setLoop(true);
        holder.addComponent<EngineSound>();
    }

    void driveAt(float speed) {
        bus.body.setVelocity({0.0f, 0.0f, speed});  // the bus faces +z
        t.frame();
    }

    test::TestEngine t;
    test::TestBus bus = test::makeBus(t, "Bus");
    SceneObject& holder = t.create("EngineSound", &bus.root);
    AudioSource& source = holder.addComponent<AudioSource>();
};

TEST_F(EngineSoundTest, PitchRisesWithSpeedEitherWayAndStopsAtTheTop) {
    struct Row {
        float speed, pitch;
    };
    // The pitch runs from 0.8 to 2.0 over the top speed of 20. At 5 it is 0.8 + 1.2 * 5 / 20 =
    // 1.1, the same in reverse, and 32 stays at 2.0.
    for (const Row row : {Row{0.0f, 0.8f}, Row{5.0f, 1.1f}, Row{10.0f, 1.4f}, Row{-5.0f, 1.1f},
                          Row{20.0f, 2.0f}, Row{32.0f, 2.0f}}) {
        driveAt(row.speed);
        EXPECT_NEAR(source.pitch(), row.pitch, 1e-4f) << row.speed << " m/s";
    }

    // The bus's own 20 would give 1.4 at this speed, so 2.0 shows that the script's value wins.
    holder.get<EngineSound>()->topSpeed = 10.0f;
    driveAt(10.0f);
    EXPECT_NEAR(source.pitch(), 2.0f, 1e-4f) << "its own top speed over the bus's";
}

TEST_F(EngineSoundTest, VolumeRisesALittleWithTheThrottle) {
    struct Row {
        float throttle, volume;
    };
    // The volume is 0.55 plus 0.25 times the size of the throttle, so -0.5 gives 0.675.
    for (const Row row : {Row{0.0f, 0.55f}, Row{1.0f, 0.8f}, Row{-0.5f, 0.675f}}) {
        bus.controller.setThrottle(row.throttle);
        driveAt(3.0f);
        EXPECT_NEAR(source.volume(), row.volume, 1e-4f) << "throttle " << row.throttle;
    }
}

TEST_F(EngineSoundTest, IsSilentWhileTheGameIsFrozen) {
    Time::setScale(0.0f);
    driveAt(3.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    Time::setScale(1.0f);
    driveAt(3.0f);
    EXPECT_NEAR(source.volume(), 0.55f, 1e-4f);
}

TEST(EngineSoundFaultTest, NoBusOrNoSourceIsOneFaultLineEach) {
    test::TestEngine t;
    SceneObject& stray = t.create("Stray");
    stray.addComponent<AudioSource>();
    stray.addComponent<EngineSound>();
    test::TestBus bus = test::makeBus(t, "Bus");
    t.create("Silent", &bus.root).addComponent<EngineSound>();
    // Three frames but only one line for each object, so the fault must not be logged again every
    // frame.
    t.frames(3);

    ASSERT_EQ(Log::errorCount(), 2u);
    int named = 0;
    for (const std::string& line : Log::lines())
        named += (line.find("\"Stray\" has no VehicleController") != std::string::npos) +
                 (line.find("\"Bus/Silent\" has no AudioSource") != std::string::npos);
    EXPECT_EQ(named, 2);
}

}  // namespace
}  // namespace busway
