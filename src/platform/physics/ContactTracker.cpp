/*
 * Compares the pairs remembered from the last step with this step's touches and turns the
 * differences into events. Both lists are sorted by key, so update() walks them side by side once
 * and sorts each pair into lost, found or kept. The survivors are gathered in key order and become
 * the remembered pairs, which the next walk relies on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace busway {
namespace {

bool keyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

ContactEvent eventFor(ContactEvent::Kind kind, Collider* a, Collider* b, std::uint64_t keyA,
                      std::uint64_t keyB, const glm::vec3& point, const glm::vec3& normalTowardsA) {
    // A trigger hears of a pair before what it met; two of a kind go in key order.
    const bool swap = kind != ContactEvent::Kind::CollisionEnter && !a->isTrigger();
    // The normal turns round with the sides, so it still points towards `first`.
    if (swap) return {kind, b, a, keyB, keyA, point, -normalTowardsA};
    return {kind, a, b, keyA, keyB, point, normalTowardsA};
}

}  // namespace

void ContactTracker::update(const std::vector<Touch>& touches, const Detectable& detectable,
                            std::vector<ContactEvent>& events) {
    using Kind = ContactEvent::Kind;
    next_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    collisions_.clear();

    // A solid pair the world cannot see now is remembered, so it does not enter again once it is
    // visible.
    auto lost = [&](const Pair& p) {
        if (p.trigger)
            exits_.push_back(eventFor(Kind::TriggerExit, p.a, p.b, p.keyA, p.keyB, {}, {}));
        else if (!detectable(*p.a, *p.b))
            next_.push_back(p);
    };
    auto found = [&](const Touch& t) {
        // A new pair needs real overlap: at distance 0.01 nothing starts. A solid pair already
        // touching is kept at 0.01, while a trigger pair exits.
        if (t.distance > 0.0f) return;
        const bool trigger = t.a->isTrigger() || t.b->isTrigger();
        next_.push_back({t.keyA, t.keyB, t.a, t.b, trigger});
        auto& list = trigger ? enters_ : collisions_;
        list.push_back(eventFor(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, t.a, t.b,
                                t.keyA, t.keyB, t.point, t.normal));
    };
    auto kept = [&](const Pair& p, const Touch& t) {
        if (!p.trigger) {
            next_.push_back(p);
        } else if (t.distance <= 0.0f) {
            next_.push_back(p);
            stays_.push_back(eventFor(Kind::TriggerStay, p.a, p.b, p.keyA, p.keyB, {}, {}));
        } else {
            exits_.push_back(eventFor(Kind::TriggerExit, p.a, p.b, p.keyA, p.keyB, {}, {}));
        }
    };

    std::size_t i = 0, j = 0;
    // With pairs (1,2), (1,4) and touches (1,2), (1,3), the walk keeps (1,2), finds (1,3) and
    // loses (1,4).
    while (i < pairs_.size() || j < touches.size()) {
        if (j == touches.size() ||
            (i < pairs_.size() &&
             keyLess(pairs_[i].keyA, pairs_[i].keyB, touches[j].keyA, touches[j].keyB))) {
            lost(pairs_[i++]);
        } else if (i == pairs_.size() ||
                   keyLess(touches[j].keyA, touches[j].keyB, pairs_[i].keyA, pairs_[i].keyB)) {
            found(touches[j++]);
        } else {
            kept(pairs_[i++], touches[j++]);
        }
    }
    pairs_.swap(next_);

    events.clear();
    for (auto* list : {&exits_, &enters_, &stays_, &collisions_})
        events.insert(events.end(), list->begin(), list->end());
}

// Pairs hold plain pointers that update() follows, so this must run before the collider is
// destroyed. Erasing leaves the rest in order.
void ContactTracker::forget(const Collider& collider) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

}  // namespace busway
