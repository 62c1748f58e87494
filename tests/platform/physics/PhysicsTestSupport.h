/*
 * Gives the physics tests their common tools: a script that writes down the contact callbacks it
 * gets, and a fixture that builds bodies and colliders in code. A test puts a probe on an object
 * before running frames, then compares the record with what the object should have heard.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestEngine.h"

namespace busway::test {

// Records the contact callbacks its object hears: E(nter), S(tay), X (exit), C(ollision).
struct ContactProbe : Script {
    BUSWAY_COMPONENT(ContactProbe)

    struct Heard {
        char kind;
        // A plain pointer, not an owner: compare it, but do not follow it once the collider may be
        // destroyed.
        const Collider* other;
    };
    std::vector<Heard> heard;
    // Holds the data of the 'C' entries alone, so its indices differ from those of `heard` when
    // trigger calls are mixed in.
    std::vector<Collision> collisions;
    std::function<void(Collider&)> whenEntered;

    void onTriggerEnter(Collider& other) override {
        heard.push_back({'E', &other});
        // The entry is already recorded when the hook runs, so a hook that switches a collider off
        // still leaves its own enter counted.
        if (whenEntered) whenEntered(other);
    }
    void onTriggerStay(Collider& other) override { heard.push_back({'S', &other}); }
    void onTriggerExit(Collider& other) override { heard.push_back({'X', &other}); }
    void onCollisionEnter(Collision& collision) override {
        heard.push_back({'C', collision.collider});
        collisions.push_back(collision);
    }

    std::string kinds() const {
        std::string out;
        for (const Heard& h : heard)
            out += h.kind;
        return out;
    }
    int count(char kind) const {
        int n = 0;
        for (const Heard& h : heard)
            n += h.kind == kind;
        return n;
    }
};

// An engine with helpers to build bodies and colliders in code.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsWorld& world() { return t.engine().system<PhysicsWorld>(); }

    // At `position` in its parent's space (the world's for a root).
    SceneObject& object(std::string name, const glm::vec3& position,
                        SceneObject* parent = nullptr) {
        SceneObject& o = t.create(std::move(name), parent);
        o.transform().setLocalPosition(position);
        return o;
    }
    static BoxCollider& box(SceneObject& o, const glm::vec3& size, bool trigger = false) {
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    static PhysicsBody& body(SceneObject& o, float mass, bool kinematic = false) {
        auto& b = o.addComponent<PhysicsBody>();
        b.setMass(mass);
        b.setKinematic(kinematic);
        return b;
    }
    static ContactProbe& probe(SceneObject& o) { return o.addComponent<ContactProbe>(); }
    // A static slab whose top is at y = 0.
    SceneObject& ground() {
        // One metre thick and centred at -0.5, which puts the top at 0. Having no PhysicsBody is
        // what makes it static.
        SceneObject& g = object("Ground", {0, -0.5f, 0});
        box(g, {200, 1, 200});
        return g;
    }

    // GoogleTest builds a new fixture, and so a new engine, for each test. Derived fixtures can
    // call object() in member initialisers because this base is built first.
    TestEngine t;
};

}  // namespace busway::test
