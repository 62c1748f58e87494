// One physics tick of a town-sized scene: a driven bus-sized body, three parked ones, 40 traffic
// cars on looping waypoint paths (kinematic), 500 static colliders (the ground and a grid of
// buildings) and 100 trigger volumes at the street crossings, some of which the traffic and
// the bus drive through. Each iteration is one engine frame of exactly one fixed step, so it
// includes the movers' advance, syncing them into the world, the step and the callbacks.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/anim/WaypointMover.h"
#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace busway {
namespace {

// Drives round a circle of 16 m at 8 m/s, pushing against the ground's friction.
struct CircleDriver : Script {
    BUSWAY_COMPONENT(CircleDriver)
    void onPhysicsStep() override {
        auto& body = *object().get<PhysicsBody>();
        const glm::vec3 forward = transform().forward();
        const float speed = glm::dot(body.velocity(), forward);
        body.addForce(forward * (6.0f + 2.0f * (8.0f - speed)), ForceMode::Acceleration);
        body.setAngularVelocity({0, 0.5f, 0});
    }
};

// Counts what triggers report, so the callbacks cost what a script's would.
struct TriggerCounter : Script {
    BUSWAY_COMPONENT(TriggerCounter)
    int calls = 0;
    void onTriggerEnter(Collider&) override { ++calls; }
    void onTriggerStay(Collider&) override { ++calls; }
    void onTriggerExit(Collider&) override { ++calls; }
};

class Town {
  public:
    Town() : engine_(store_), scene_(*engine_.activeScene()) {
        solid("Ground", {0, -0.5f, 0}, {420, 1, 420});
        int buildings = 0;
        for (int gx = -12; gx <= 12 && buildings < 499; ++gx)
            for (int gz = -12; gz <= 12 && buildings < 499; ++gz)
                if (std::abs(gx) > 2 || std::abs(gz) > 2) {
                    solid("Building", cell(gx, gz, 0) + glm::vec3(0, 4, 0), {8, 8, 8});
                    ++buildings;
                }
        // Triggers at street crossings, ten rows of ten, spread over the whole town.
        for (int i = 0; i < 100; ++i) {
            SceneObject& zone =
                at("Zone", cell(i % 10 * 2 - 9, i / 10 * 2 - 9, 8) + glm::vec3(0, 2, 0));
            auto& c = zone.addComponent<BoxCollider>();
            c.setSize({6, 4, 6});
            c.setTrigger(true);
            triggers_.push_back(&zone.addComponent<TriggerCounter>());
        }
        for (int i = 0; i < 40; ++i)
            trafficCar(i);
        for (int i = 0; i < 3; ++i)
            bus("Parked", {-12.0f + 12.0f * i, 1.5f, 30});
        bus("Driven", {0, 1.5f, -15}).addComponent<CircleDriver>();
        engine_.frame(Time::kFixedDelta);
    }

    void tick() { engine_.frame(Time::kFixedDelta); }
    int triggerCalls() const {
        int n = 0;
        for (const TriggerCounter* t : triggers_)
            n += t->calls;
        return n;
    }

  private:
    static glm::vec3 cell(int gx, int gz, float offset) {
        return {gx * 16.0f + offset, 0, gz * 16.0f + offset};
    }
    SceneObject& at(const char* name, const glm::vec3& position) {
        SceneObject& o = scene_.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    void solid(const char* name, const glm::vec3& position, const glm::vec3& size) {
        at(name, position).addComponent<BoxCollider>().setSize(size);
    }
    SceneObject& bus(const char* name, const glm::vec3& position) {
        SceneObject& o = at(name, position);
        auto& body = o.addComponent<PhysicsBody>();
        body.setMass(10000.0f);
        body.setCenterOfMass({0, -0.8f, 0});
        o.addComponent<BoxCollider>().setSize({2.5f, 3, 12});
        return o;
    }
    // A car driving up and down one street, through the crossings' triggers.
    void trafficCar(int i) {
        const float street = (i % 20 - 10) * 16.0f + 8.0f;
        const float side = i < 20 ? -180.0f : 180.0f;
        SceneObject& a = at("From", {side, 0.75f, street});
        SceneObject& b = at("To", {-side, 0.75f, street});
        SceneObject& car = at("Car", a.transform().position());
        car.addComponent<PhysicsBody>().setKinematic(true);
        car.addComponent<BoxCollider>().setSize({1.8f, 1.5f, 4});
        auto& mover = car.addComponent<WaypointMover>();
        mover.setEnabled(false);
        mover.waypoints = {&a, &b};
        mover.speed = 12.0f;
        mover.loop = true;
        mover.setEnabled(true);
    }

    SettingsStore store_;
    Engine engine_;
    Scene& scene_;
    std::vector<TriggerCounter*> triggers_;
};

void BM_PhysicsTick(benchmark::State& state) {
    Town town;
    for (auto _ : state)
        town.tick();
    state.counters["trigger_calls_per_tick"] =
        benchmark::Counter(town.triggerCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace busway
