#include "platform/render/StillTracker.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <vector>

namespace busway {
namespace {

constexpr int kStill = StillTracker::kStillFrames;
const glm::mat4 kHere(1.0f);
const glm::mat4 kThere = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0));

// Two things, `a` and `b`, seen over `frames` frames at the given poses; the last frame's news.
struct Pair {
    StillTracker tracker;
    int a = 0, b = 0;
    StillTracker::Seen seenA{}, seenB{};
    void frames(int count, const glm::mat4& poseA = kHere, const glm::mat4& poseB = kHere,
                bool withB = true) {
        for (int i = 0; i < count; ++i) {
            tracker.beginFrame();
            seenA = tracker.observe(&a, 1, poseA);
            if (withB) seenB = tracker.observe(&b, 1, poseB);
        }
    }
};

TEST(StillTracker, AThingIsStillAfterItsFramesUnmovedAndKeptOnlyOnceKept) {
    Pair p;
    p.frames(kStill);
    EXPECT_FALSE(p.seenA.still);
    p.frames(1);
    EXPECT_TRUE(p.seenA.still);
    EXPECT_FALSE(p.seenA.kept);
    p.tracker.keepStillOnes();
    p.frames(1);
    EXPECT_TRUE(p.seenA.kept);
    EXPECT_TRUE(p.tracker.keptUnchanged());
}

struct ChangeCase {
    const char* name;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
    void (*frame)(StillTracker& tracker, const int& a, const int& b);
};

class KeptThings : public ::testing::TestWithParam<ChangeCase> {};

// Once both are kept, any change to one of them calls for the picture to be redrawn, and the
// changed one is no longer still.
TEST_P(KeptThings, ThatChangeCallForARedraw) {
    Pair p;
    p.frames(kStill + 1);
    p.tracker.keepStillOnes();
    p.tracker.beginFrame();
    GetParam().frame(p.tracker, p.a, p.b);
    EXPECT_FALSE(p.tracker.keptUnchanged());
    p.tracker.keepStillOnes();
    p.tracker.beginFrame();
    EXPECT_FALSE(p.tracker.observe(&p.a, 1, kHere).kept) << "kept again before it stood still";
}

INSTANTIATE_TEST_SUITE_P(
    StillTracker, KeptThings,
    ::testing::Values(ChangeCase{"Moved",
                                 [](StillTracker& t, const int& a, const int& b) {
                                     t.observe(&a, 1, kThere);
                                     t.observe(&b, 1, kHere);
                                 }},
                      ChangeCase{"LookChanged",
                                 [](StillTracker& t, const int& a, const int& b) {
                                     t.observe(&a, 2, kHere);
                                     t.observe(&b, 1, kHere);
                                 }},
                      ChangeCase{"Gone", [](StillTracker& t, const int&, const int& b) {
                                     t.observe(&b, 1, kHere);
                                 }}));

TEST(StillTracker, ThingsThatWereNeverKeptMayMoveFreely) {
    Pair p;
    p.frames(kStill + 1);
    p.tracker.keepStillOnes();
    p.frames(5, kHere, kThere);
    p.frames(5, kHere, kHere);
    EXPECT_FALSE(p.tracker.keptUnchanged()) << "b was kept and moved";

    Pair q;
    q.frames(kStill + 1, kHere, kHere, false);
    q.tracker.keepStillOnes();
    q.frames(3, kHere, kThere);
    q.frames(3, kHere, kHere);
    EXPECT_TRUE(q.tracker.keptUnchanged()) << "b came later and was never kept";
    EXPECT_FALSE(q.seenB.kept);
}

struct OrderCase {
    const char* name;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
    std::vector<int> order;    // of things 0..5 seen so far, and a new one 6
    std::size_t lookedUp;      // in the first frame in this order
    std::size_t lookedUpNext;  // in the next frame in the same order
};

class ThingsInANewOrder : public ::testing::TestWithParam<OrderCase> {};

// Things are found where the last frame's order puts them; a new order is learnt in a frame,
// one with things left out needs no new order, and none of it changes what is still.
TEST_P(ThingsInANewOrder, AreFoundInItAfterAFrameAndStayStill) {
    StillTracker tracker;
    int things[7] = {};
    const auto frame = [&](const std::vector<int>& order) {
        tracker.beginFrame();
        std::vector<bool> still;
        for (const int i : order)
            still.push_back(tracker.observe(&things[i], 1, kHere).still);
        return still;
    };
    for (int i = 0; i < kStill + 1; ++i)
        frame({0, 1, 2, 3, 4, 5});
    frame(GetParam().order);
    EXPECT_EQ(tracker.lookedUp(), 0u) << "the steady frames";
    frame(GetParam().order);
    EXPECT_EQ(tracker.lookedUp(), GetParam().lookedUp);
    const std::vector<bool> still = frame(GetParam().order);
    EXPECT_EQ(tracker.lookedUp(), GetParam().lookedUpNext);
    for (std::size_t at = 0; at < still.size(); ++at)
        EXPECT_EQ(still[at], GetParam().order[at] != 6) << "thing " << GetParam().order[at];
}

INSTANTIATE_TEST_SUITE_P(StillTracker, ThingsInANewOrder,
                         ::testing::Values(OrderCase{"Same", {0, 1, 2, 3, 4, 5}, 0, 0},
                                           OrderCase{"OneAdded", {0, 1, 2, 6, 3, 4, 5}, 2, 0},
                                           OrderCase{"TwoSwapped", {0, 4, 2, 3, 1, 5}, 4, 0},
                                           OrderCase{"Reversed", {5, 4, 3, 2, 1, 0}, 6, 0},
                                           OrderCase{"OneLeftOut", {0, 1, 3, 4, 5}, 1, 1}));

}  // namespace
}  // namespace busway
