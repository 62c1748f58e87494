/*
 * Checks the chain of checkpoint groups: passing the gate of the shown group shows the next one,
 * then hides the passed group and takes it out of "checkpoints". CheckpointChain builds the bus
 * and three groups, pass() drives the bus into a gate, and remaining() lists the groups still
 * under the parent.
 */
#include "level/CheckPointScript.h"

#include <gtest/gtest.h>

#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

// The bus with its checkpoint script, and groups A, B, C under "checkpoints", A shown.
struct CheckpointChain {
    // The engine has to stay the first member, since the initializers below create their objects
    // in it.
    test::TestEngine t;
    SceneObject& bus = t.create("Bus");
    CheckPointScript& script = bus.addComponent<CheckPointScript>();
    SceneObject& groups = t.create("checkpoints");
    std::vector<SceneObject*> group;
    std::vector<BoxCollider*> trigger;

    CheckpointChain() {
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& g = t.create(name, &groups);
            BoxCollider& gate =
                test::taggedCollider(t, std::string(name) + "Gate", "checkpoint", &g);
            gate.setTrigger(true);
            // The group is added to the list only after this line, so the list is empty for A
            // alone and only A starts active.
            g.setActive(group.empty());
            group.push_back(&g);
            trigger.push_back(&gate);
        }
        t.frame();
    }

    // The script sits on the bus, so the bus receives the event and the gate is the collider that
    // enters.
    void pass(int index) { test::enterTrigger(t, bus, *trigger[index]); }
    std::vector<std::string> remaining() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < groups.transform().childCount(); ++i)
            names.push_back(groups.transform().child(i).object().name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(CheckPointScriptTest, EachPassShowsTheNextGroupAndRemovesThePassedOne) {
    CheckpointChain c;
    c.pass(0);
    EXPECT_TRUE(c.group[1]->activeSelf());
    EXPECT_FALSE(c.group[2]->activeSelf());
    EXPECT_FALSE(c.group[0]->activeSelf());
    EXPECT_EQ(c.group[0]->transform().parent(), nullptr);
    EXPECT_EQ(c.remaining(), (Names{"B", "C"}));
    // The count stays 0 because the passed group leaves the parent and the next one moves up to
    // child 0.
    EXPECT_EQ(c.script.checkpointcount, 0);

    c.pass(1);
    EXPECT_TRUE(c.group[2]->activeSelf());
    EXPECT_FALSE(c.group[1]->activeSelf());
    EXPECT_EQ(c.remaining(), (Names{"C"}));
    EXPECT_EQ(c.script.checkpointcount, 0);
}

TEST(CheckPointScriptTest, PassingTheLastHidesAndRemovesItAndNothingElse) {
    CheckpointChain c;
    c.pass(0);
    c.pass(1);
    // There is no next group to show here, and the script must cope with that without logging an
    // error.
    c.pass(2);
    EXPECT_FALSE(c.group[2]->activeSelf());
    EXPECT_EQ(c.group[2]->transform().parent(), nullptr);
    EXPECT_EQ(c.remaining(), Names{});
    EXPECT_EQ(c.script.checkpointcount, 0);
    for (SceneObject* g : c.group)
        EXPECT_FALSE(g->activeSelf()) << g->name();
    EXPECT_EQ(Log::errorCount(), 0u);
}

TEST(CheckPointScriptTest, IgnoresTriggersThatAreNotCheckpoints) {
    CheckpointChain c;
    // This collider sits in the shown group just like the real gate, so only its tag can make the
    // script ignore it.
    BoxCollider& other = test::taggedCollider(c.t, "Gate", "Player", c.group[0]);
    test::enterTrigger(c.t, c.bus, other);
    EXPECT_TRUE(c.group[0]->activeSelf());
    EXPECT_FALSE(c.group[1]->activeSelf());
    EXPECT_EQ(c.remaining(), (Names{"A", "B", "C"}));
}

}  // namespace
}  // namespace busway
