#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"

namespace busway {

class Collider;

// Two colliders touching after a step, merged over all their contact points. `a` is the one
// registered first, so a list of touches sorts by (keyA, keyB) without looking at addresses.
struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t keyA = 0, keyB = 0;
    float distance = 0.0f;  // of the deepest point; <= 0 is overlap
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // towards a
};

// One callback to deliver to both sides, `first` then `second` (a trigger before what it meets).
struct ContactEvent {
    enum class Kind : std::uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };
    Kind kind;
    Ref<Collider> first, second;
    std::uint64_t firstKey = 0, secondKey = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // towards first
};

// The pairs that touched at the last step, and the callbacks the next step's touches call for.
// A trigger pair enters on the first step it overlaps, stays on every later one and exits on the
// first it does not. A solid pair calls collision enter once when it starts touching and lasts
// while any contact point remains (so a resting box does not enter again as it settles), and
// while neither side is dynamic, when the world cannot see it (a body switched to kinematic).
class ContactTracker {
  public:
    // Whether the world can currently see a contact between two solid colliders.
    using Detectable = std::function<bool(const Collider&, const Collider&)>;

    // `touches` sorted by (keyA, keyB), one per pair. Events come out as exits, enters, stays,
    // then collision enters, each in key order.
    void update(const std::vector<Touch>& touches, const Detectable& detectable,
                std::vector<ContactEvent>& events);
    // Drops the collider's pairs without any callback (it was disabled or left the world).
    void forget(const Collider& collider);

  private:
    struct Pair {
        std::uint64_t keyA, keyB;
        Collider* a;
        Collider* b;
        bool trigger;
    };

    std::vector<Pair> pairs_;  // sorted by (keyA, keyB)
    std::vector<Pair> next_;
    std::vector<ContactEvent> exits_, enters_, stays_, collisions_;
};

}  // namespace busway
