#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

std::vector<std::string> calls;

// Records every hook it gets, tagged with its object's name.
struct Recorder : Script {
    BUSWAY_COMPONENT(Recorder)
    Ref<SceneObject> activateInFrame;
    bool sequenceOnStart = false;

    std::string me() const { return object().name(); }
    void onCreate() override { calls.push_back(me() + ".create"); }
    void onEnable() override { calls.push_back(me() + ".enable"); }
    void onDisable() override { calls.push_back(me() + ".disable"); }
    void onDestroy() override { calls.push_back(me() + ".destroy"); }
    void onStart() override {
        calls.push_back(me() + ".start");
        if (sequenceOnStart) {
            startSequence(steps());
            invoke("Delayed", 0.0f);
        }
    }
    void onPhysicsStep() override { calls.push_back(me() + ".physics"); }
    void onFrame() override {
        calls.push_back(me() + ".frame");
        if (SceneObject* target = activateInFrame.get()) {
            target->setActive(true);
            activateInFrame = nullptr;
        }
    }
    void onLateFrame() override { calls.push_back(me() + ".late"); }
    void Delayed() { calls.push_back(me() + ".invoke"); }

    Sequence steps() {
        calls.push_back(me() + ".seq0");
        co_await nextFrame();
        calls.push_back(me() + ".seq1");
    }

    static void describe(Describe<Recorder>& d) { d.method("Delayed", &Recorder::Delayed); }
};

struct PhaseRecorder : EngineSystem {
    void inputPhase() override { calls.push_back("input"); }
    void physicsStep(float) override { calls.push_back("world"); }
    void tweenPhase() override { calls.push_back("tweens"); }
    void animatorPhase() override { calls.push_back("animators"); }
    void renderPhase(float) override { calls.push_back("render"); }
};

using Calls = std::vector<std::string>;

TEST(FrameOrder, LifecycleAndPhasesRunInTheDocumentedOrder) {
    calls.clear();
    test::TestEngine t;
    t.engine().addSystem(std::make_unique<PhaseRecorder>());

    // Built first, then activated: A with child B, and an inactive root C.
    auto scene = std::make_unique<Scene>("Test", 0);
    SceneObject& a = scene->createObject("A");
    auto& ra = a.addComponent<Recorder>();
    SceneObject& b = scene->createObject("B", &a.transform());
    b.addComponent<Recorder>().sequenceOnStart = true;
    SceneObject& c = scene->createObject("C");
    c.addComponent<Recorder>();
    c.setActive(false);
    ra.activateInFrame = &c;
    EXPECT_TRUE(calls.empty()) << "no hooks before activation";

    t.engine().replaceActiveScene(std::move(scene));
    EXPECT_EQ(calls, (Calls{"A.create", "A.enable", "B.create", "B.enable"}));

    // One frame of exactly one physics step. C is activated during A's frame tick: it is created
    // and enabled at once, skipped by that phase, and started before its first late tick.
    calls.clear();
    t.frame(0.02);
    EXPECT_EQ(calls,
              (Calls{"A.start", "B.start", "B.seq0", "input", "A.physics", "B.physics", "world",
                     "A.frame", "C.create", "C.enable", "B.frame", "tweens", "B.invoke",
                     "animators", "C.start", "A.late", "B.late", "C.late", "render"}));

    // The sequence's next-frame wait resumes at the next frame's sequence point; a 1/60 s frame
    // after a 0.02 s one has no physics step.
    calls.clear();
    t.frame(1.0 / 60.0);
    EXPECT_EQ(calls, (Calls{"input", "A.frame", "B.frame", "C.frame", "tweens", "B.seq1",
                            "animators", "A.late", "B.late", "C.late", "render"}));

    // destroy() stops the tree at once (this third frame brings the physics clock to a step) and
    // removes it at the end of the frame.
    calls.clear();
    t.engine().destroy(a);
    EXPECT_EQ(calls, (Calls{"A.disable", "B.disable"}));
    EXPECT_EQ(t.engine().find("A"), nullptr);
    calls.clear();
    t.frame(1.0 / 60.0);
    EXPECT_EQ(calls, (Calls{"input", "C.physics", "world", "C.frame", "tweens", "animators",
                            "C.late", "render", "A.destroy", "B.destroy"}));
}

struct SelfDestroyer : Script {
    BUSWAY_COMPONENT(SelfDestroyer)
    void onCreate() override { Engine::current().destroy(object()); }
    void onEnable() override { calls.push_back("enable"); }
    void onStart() override { calls.push_back("start"); }
};

TEST(FrameOrder, AnObjectThatDestroysItselfInOnCreateNeverStarts) {
    calls.clear();
    test::TestEngine t;
    t.create("Second manager").addComponent<SelfDestroyer>();
    t.frames(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(t.engine().findPath("Second manager"), nullptr);
}

TEST(FrameOrder, DisabledScriptIsCreatedButStartsOnlyWhenEnabled) {
    calls.clear();
    test::TestEngine t;
    auto scene = std::make_unique<Scene>("Test", 0);
    auto& r = scene->createObject("D").addComponent<Recorder>();
    r.setEnabled(false);
    t.engine().replaceActiveScene(std::move(scene));
    t.frame();
    EXPECT_EQ(calls, (Calls{"D.create"}));
    calls.clear();
    r.setEnabled(true);
    t.frame();
    EXPECT_EQ(calls, (Calls{"D.enable", "D.start", "D.physics", "D.frame", "D.late"}));
}

// Switching objects without scripts leaves the frame order as it is; scripts switched off with
// their parent drop out of it and come back in their place in the hierarchy.
TEST(FrameOrder, ScriptsSwitchedOffAndOnKeepTheirPlaceInTheHierarchyOrder) {
    calls.clear();
    test::TestEngine t;
    t.create("A").addComponent<Recorder>();
    SceneObject& holder = t.create("Holder");
    t.create("B", &holder).addComponent<Recorder>();
    SceneObject& plain = t.create("Plain");
    t.create("C").addComponent<Recorder>();
    const auto frameTicks = [&] {
        calls.clear();
        t.frame();
        Calls ticks;
        for (const std::string& call : calls)
            if (call.ends_with(".frame")) ticks.push_back(call);
        return ticks;
    };
    EXPECT_EQ(frameTicks(), (Calls{"A.frame", "B.frame", "C.frame"}));
    holder.setActive(false);
    plain.setActive(false);
    // A new script makes the engine take the order afresh, without B.
    t.create("D").addComponent<Recorder>();
    EXPECT_EQ(frameTicks(), (Calls{"A.frame", "C.frame", "D.frame"}));
    plain.setActive(true);
    EXPECT_EQ(frameTicks(), (Calls{"A.frame", "C.frame", "D.frame"}));
    holder.setActive(true);
    EXPECT_EQ(frameTicks(), (Calls{"A.frame", "B.frame", "C.frame", "D.frame"}));
}

}  // namespace
}  // namespace busway
