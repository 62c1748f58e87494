/*
 * Checks the stunt counters, which write their progress as "count /total" and hide the game
 * buttons once the total is reached. Rings, baskets and barriers are counted by scripts on the
 * bus, which react to the tag of what it enters; a wall and a kinematic barrier carry their own
 * script and react to the bus's "Player" tag. Removing a tag is what makes an object count once,
 * so the tests enter the same trigger twice to tell single counts from repeated ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/BasketScript.h"
#include "missions/BreakBarriersScript.h"
#include "missions/JumpThroughWallScript.h"
#include "missions/KinameticHandler.h"
#include "missions/RingsScript.h"
#include "missions/StuntFinalPosition.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/TriggerTestSupport.h"

namespace busway {
namespace {

const MaterialRef kLit{"material/marker"};

// The running level with the bus (its collider tagged "Player") and a counter text.
class StuntCountingTest : public test::LevelTest {
  protected:
    void SetUp() override {
        load();
        bus = &t.create("Bus");
        // The collider is a child with its own tag. Walls and barriers that look for "Player" see
        // this object, not its parent.
        busBody = &test::taggedCollider(t, "BusBody", "Player", bus);
        count = &t.create("Count").addComponent<Text>();
        startDriving();
        t.frame();
    }
    // One button stands for the whole set, which the controller shows and hides together.
    bool buttonsShown() const { return level.buttons[3]->activeSelf(); }

    // The bus's counters, started, showing on `count`.
    RingsScript& ringCounter(int total) {
        auto& rings = bus->addComponent<RingsScript>();
        rings.ringCount = count;
        rings.basketcheck = kLit;
        rings.totalringcount = total;
        // The fields are set before this frame, so the counter starts with its text and total in
        // place.
        t.frame();
        return rings;
    }
    BasketScript& basketCounter(int total) {
        auto& baskets = bus->addComponent<BasketScript>();
        baskets.basketCount = count;
        baskets.basketcheck = kLit;
        baskets.totalbasketcount = total;
        t.frame();
        return baskets;
    }
    BreakBarriersScript& barrierCounter(int total) {
        auto& barriers = bus->addComponent<BreakBarriersScript>();
        barriers.barriersCount = count;
        barriers.totalbarrierscount = total;
        t.frame();
        return barriers;
    }

    // A ring: a trigger tagged "basket" with a hidden renderer.
    BoxCollider& ring(int number) {
        BoxCollider& trigger = test::taggedCollider(t, "Ring" + std::to_string(number), "basket");
        // The renderer starts disabled so that the test can see the ring being lit.
        trigger.object().addComponent<MeshRenderer>().setEnabled(false);
        return trigger;
    }
    // A basket: a holder whose child 0 is the marker and child 1 the trigger tagged "basket".
    BoxCollider& basket(int number) {
        SceneObject& holder = t.create("Basket" + std::to_string(number));
        // The marker must be created before the trigger, because the basket script finds it as
        // child 0 of the trigger's parent.
        t.create("Marker", &holder).addComponent<MeshRenderer>();
        return test::taggedCollider(t, "Inside", "basket", &holder);
    }
    // A barrier tagged "barrier" with two loose parts on kinematic bodies.
    SceneObject& barrier(int number, const std::string& tag = "barrier") {
        // The tag can be replaced because a barrier with its own handler is found through the
        // bus's tag, not through that of the gate.
        SceneObject& gate = t.create("Barrier" + std::to_string(number));
        gate.setTag(tag);
        gate.addComponent<BoxCollider>().setTrigger(true);
        for (const char* name : {"Left", "Right"}) {
            auto& part = t.create(name, &gate).addComponent<PhysicsBody>();
            // The parts start kinematic, so a part that is no longer so was released by a script.
            part.setKinematic(true);
        }
        return gate;
    }
    // Needs a gate made by barrier(), where children 0 and 1 are the two parts and each has a body
    // to dereference.
    static PhysicsBody& part(SceneObject& gate, int i) {
        return *gate.transform().child(static_cast<std::size_t>(i)).object().get<PhysicsBody>();
    }

    SceneObject* bus = nullptr;
    BoxCollider* busBody = nullptr;
    Text* count = nullptr;
};

TEST_F(StuntCountingTest, ThreeRingsCountUpAndTheThirdTakesTheButtonsAway) {
    RingsScript& rings = ringCounter(3);

    test::enterTrigger(t, *bus, ring(1));
    EXPECT_EQ(count->text(), "1 /3");
    test::enterTrigger(t, *bus, ring(2));
    EXPECT_EQ(count->text(), "2 /3");
    EXPECT_TRUE(buttonsShown());
    test::enterTrigger(t, *bus, ring(3));
    EXPECT_EQ(count->text(), "3 /3");
    EXPECT_FALSE(buttonsShown());

    // A fourth ring only takes the buttons away again.
    controller().ShowGameButtons();
    test::enterTrigger(t, *bus, ring(4));
    EXPECT_EQ(count->text(), "3 /3");
    EXPECT_EQ(rings.totalRings, 3);
    EXPECT_FALSE(buttonsShown());
}

TEST_F(StuntCountingTest, ARingLightsUpAndCountsOnce) {
    RingsScript& rings = ringCounter(3);
    BoxCollider& first = ring(1);

    test::enterTrigger(t, *bus, first);
    const auto* renderer = first.object().get<MeshRenderer>();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->material.name, kLit.name);
    EXPECT_EQ(first.object().tag(), "Untagged");

    // The first entry changed the tag to "Untagged", so this one finds nothing to count and the
    // text stays at "1 /3".
    test::enterTrigger(t, *bus, first);
    EXPECT_EQ(rings.totalRings, 1);
    EXPECT_EQ(count->text(), "1 /3");
}

TEST_F(StuntCountingTest, ABasketMarksItsMarkerAndCountsOnce) {
    BasketScript& baskets = basketCounter(2);
    BoxCollider& inside = basket(1);

    test::enterTrigger(t, *bus, inside);
    // With a total of 2, a repeated count would read "2 /2", so the expected "1 /2" shows that the
    // second entry was ignored.
    test::enterTrigger(t, *bus, inside);
    const SceneObject& marker = inside.object().transform().parent()->child(0).object();
    EXPECT_EQ(marker.get<MeshRenderer>()->material.name, kLit.name);
    EXPECT_EQ(inside.object().tag(), "Untagged");
    EXPECT_EQ(baskets.totalbasket, 1);
    EXPECT_EQ(count->text(), "1 /2");
}

TEST_F(StuntCountingTest, RingsAndBasketsIgnoreWhatIsNotTaggedBasket) {
    RingsScript& rings = ringCounter(3);
    BasketScript& baskets = basketCounter(3);
    test::enterTrigger(t, *bus, test::taggedCollider(t, "Checkpoint", "checkpoint"));
    // Both scripts write to the same text here, so the checks read the counts kept by the scripts
    // instead.
    EXPECT_EQ(rings.totalRings, 0);
    EXPECT_EQ(baskets.totalbasket, 0);
}

TEST_F(StuntCountingTest, AWallCountsEveryPassAndTheSecondTakesTheButtonsAway) {
    SceneObject& wall = t.create("Wall");
    auto& walls = wall.addComponent<JumpThroughWallScript>();
    walls.totalwallstext = count;
    walls.totalwallcount = 2;
    t.frame();

    // On a wall the roles are reversed: the wall receives the hook and judges the visitor, so an
    // untagged one leaves the count at zero.
    test::enterTrigger(t, wall, test::taggedCollider(t, "Traffic", "Untagged"));
    EXPECT_EQ(walls.totalwalls, 0);
    test::enterTrigger(t, wall, *busBody);
    EXPECT_EQ(count->text(), "1 /2");
    EXPECT_EQ(busBody->object().tag(), "Player");
    EXPECT_TRUE(buttonsShown());
    // The bus has kept its tag, so the same collider counts again. This is the opposite of rings
    // and barriers, where a second entry is ignored.
    test::enterTrigger(t, wall, *busBody);
    EXPECT_EQ(count->text(), "2 /2");
    EXPECT_FALSE(buttonsShown());
}

TEST_F(StuntCountingTest, ABrokenBarrierLetsItsPartsGoTurnedAndCountsOnce) {
    BreakBarriersScript& barriers = barrierCounter(10);
    SceneObject& gate = barrier(1);
    BoxCollider& trigger = *gate.get<BoxCollider>();

    test::enterTrigger(t, *bus, trigger);
    for (int i : {0, 1}) {
        EXPECT_FALSE(part(gate, i).isKinematic());
        // The rotations are compared by where they turn the forward axis, since a quaternion and
        // its negative describe the same rotation but differ in their numbers.
        const glm::vec3 turned = part(gate, i).transform().localRotation() * glm::vec3(0, 0, 1);
        const glm::vec3 expected = Transform::fromEuler({330.0f, 80.0f, 0.0f}) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(turned, expected), 0.0f, 1e-4f);
    }
    EXPECT_EQ(gate.tag(), "Untagged");
    EXPECT_EQ(count->text(), "1 /10");

    // The gate has lost its tag by now, so the bus passing through the wreck again adds nothing.
    test::enterTrigger(t, *bus, trigger);
    EXPECT_EQ(barriers.totalBarriers, 1);
}

TEST_F(StuntCountingTest, TheTenthBarrierFinishesTheCount) {
    barrierCounter(10);
    // A new gate is needed for each count because a broken one is spent. Nine of ten must leave
    // the buttons in place, so that hiding them is tied to the tenth.
    for (int n = 1; n <= 9; ++n)
        test::enterTrigger(t, *bus, *barrier(n).get<BoxCollider>());
    EXPECT_EQ(count->text(), "9 /10");
    EXPECT_TRUE(buttonsShown());
    test::enterTrigger(t, *bus, *barrier(10).get<BoxCollider>());
    EXPECT_EQ(count->text(), "10 /10");
    EXPECT_FALSE(buttonsShown());
}

TEST_F(StuntCountingTest, AKinematicBarrierTakesThePlayerTagOffWhatHitIt) {
    // The gate is untagged and carries the handler itself. What stops it from counting twice is
    // the tag taken from the bus.
    SceneObject& gate = barrier(1, "Untagged");
    auto& handler = gate.addComponent<KinameticHandler>();
    handler.barriersCount = count;
    handler.totalbarrierscount = 1;
    SceneObject& finish = t.create("Finish");
    // The finish is present from the start, but it is entered only after the barrier, since the
    // order decides whether the bus still carries its tag.
    finish.addComponent<StuntFinalPosition>();
    t.frame();

    test::enterTrigger(t, gate, *busBody);
    EXPECT_FALSE(part(gate, 0).isKinematic());
    EXPECT_FALSE(part(gate, 1).isKinematic());
    EXPECT_EQ(busBody->object().tag(), "Untagged");
    EXPECT_EQ(count->text(), "1 /1");

    // The finish waits for "Player", which the bus no longer carries; nor does the barrier count
    // it again.
    test::enterTrigger(t, finish, *busBody);
    EXPECT_FALSE(controller().isGameComplete);
    // With a total of 1 already reached, a second count would show as 2 in the handler.
    test::enterTrigger(t, gate, *busBody);
    EXPECT_EQ(handler.totalBarriers, 1);
}

}  // namespace
}  // namespace busway
