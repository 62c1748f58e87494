#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "art/GameArt.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/vehicle/VehicleController.h"
// Relative, so the vehicle benchmark can share this file.
#include "../../support/TestEngine.h"

namespace busway::test {

// A proving ground: flat ground (its top at y = 0) on which buses, kerbs and obstacles are placed,
// run one physics step (0.02 s) per frame. The ground is a strip of 100 m tiles, 600 m wide and
// 3.3 km long along +Z (ray tests against one huge box lose precision). Shared by the vehicle
// tests and the vehicle benchmark, which measures the tunings on it.
class BusTrack {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr float kKmh = 1.0f / 3.6f;  // m/s per km/h
    static constexpr float kTile = 100.0f;

    BusTrack() {
        // The bus prefabs carry their models too.
        registerPlatformTypes();
        static const bool artRegistered = (registerGameArt(), true);
        (void)artRegistered;
        for (float x = -250.0f; x < 300.0f; x += kTile)
            for (float z = -250.0f; z < 3000.0f; z += kTile)
                addBox("Ground", glm::vec3(x, -1.0f, z), glm::vec3(kTile, 2.0f, kTile));
    }

    TestEngine& engine() { return t_; }

    // A static box, `size` across, turned `yawDegrees` about Y.
    SceneObject& addBox(std::string name, const glm::vec3& center, const glm::vec3& size,
                        float yawDegrees = 0.0f) {
        SceneObject& box = t_.create(std::move(name));
        box.transform().setPosition(center);
        box.transform().setEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
        box.addComponent<BoxCollider>().setSize(size);
        return box;
    }

    // A plain 10 t, 12 m two-axle bus on the controller's default tuning: four wheels, rear-wheel
    // drive, origin at road level in the middle of the wheelbase. Built inactive and then
    // switched on, like a scene's bus.
    VehicleController& codeBus(const glm::vec3& position = glm::vec3(0.0f),
                               float yawDegrees = 0.0f) {
        SceneObject& bus = t_.create("CodeBus");
        bus.setActive(false);
        bus.transform().setPosition(position);
        bus.transform().setEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
        PhysicsBody& body = bus.addComponent<PhysicsBody>();
        body.setMass(10000.0f);
        body.setCenterOfMass(glm::vec3(0.0f, 0.8f, 0.0f));
        SceneObject& hull = t_.create("body", &bus);
        BoxCollider& box = hull.addComponent<BoxCollider>();
        box.setSize(glm::vec3(2.5f, 2.6f, 12.0f));
        box.setCenter(glm::vec3(0.0f, 1.75f, 0.0f));

        VehicleController& controller = bus.addComponent<VehicleController>();
        for (float z : {3.0f, -3.0f}) {
            for (float x : {-1.0f, 1.0f}) {
                VehicleWheel w;
                w.visual = &t_.create("Wheel", &bus);
                w.position = glm::vec3(x, 0.73f, z);
                w.steered = z > 0.0f;
                w.driven = z < 0.0f;
                w.handbraked = z < 0.0f;
                controller.wheels.push_back(w);
            }
        }
        bus.setActive(true);
        return controller;
    }

    // An instance of assets/prefabs/<name>.json.
    VehicleController& prefabBus(const std::string& name,
                                 const glm::vec3& position = glm::vec3(0.0f),
                                 float yawDegrees = 0.0f) {
        if (!source_)
            source_ = std::make_unique<SceneFileSource>(assetsDir(), std::vector<std::string>{});
        std::string error;
        SceneObject* prefab = source_->prefab(name, error);
        if (!prefab) throw std::runtime_error("prefab " + name + ": " + error);
        SceneObject& bus = t_.engine().instantiate(
            *prefab, position, Transform::fromEuler(glm::vec3(0.0f, yawDegrees, 0.0f)));
        VehicleController* controller = bus.get<VehicleController>();
        if (!controller) throw std::runtime_error("prefab " + name + " has no VehicleController");
        return *controller;
    }

    void steps(int count) { t_.frames(count, kStep); }
    void run(float seconds) { steps(static_cast<int>(seconds / kStep + 0.5f)); }
    // Steps until `done` holds or `limit` seconds have passed; the seconds it took, or -1.
    template <class F>
    float runUntil(F&& done, float limit) {
        for (int i = 1; i * kStep <= limit; ++i) {
            steps(1);
            if (done()) return i * kStep;
        }
        return -1.0f;
    }

    static std::string assetsDir() {
        return (std::filesystem::path(__FILE__).parent_path() / "../../../assets")
            .lexically_normal();
    }

  private:
    TestEngine t_;
    std::unique_ptr<SceneFileSource> source_;
};

// The figures a tuning is judged by, measured on the proving ground from a standing start.
struct BusFigures {
    float topSpeed = 0.0f;       // m/s after a minute at full throttle
    float to50 = -1.0f;          // s from 0 to 50 km/h
    float brakingFrom50 = 0.0f;  // m from 50 km/h to a standstill at full brake
    float turningRadius = 0.0f;  // m, of the circle the bus drives at full lock at walking pace
};

inline float upness(const VehicleController& bus) {
    return bus.transform().up().y;
}

// Drives `bus` (standing, on the track) through the measurements.
inline BusFigures measure(BusTrack& track, VehicleController& bus) {
    BusFigures f;
    track.run(2.0f);  // settle on the springs
    bus.setThrottle(1.0f);
    f.to50 = track.runUntil([&] { return bus.speed() >= 50.0f * BusTrack::kKmh; }, 60.0f);
    track.run(60.0f);
    f.topSpeed = bus.speed();

    // Back to 50 km/h, then brake.
    bus.setThrottle(0.0f);
    bus.setBrake(0.3f);
    track.runUntil([&] { return bus.speed() <= 50.0f * BusTrack::kKmh; }, 60.0f);
    const glm::vec3 start = bus.transform().position();
    bus.setBrake(1.0f);
    track.runUntil([&] { return bus.speed() < 0.01f; }, 30.0f);
    f.brakingFrom50 = glm::length(bus.transform().position() - start);

    // Full lock at walking pace: the circle's diameter is the widest the bus gets from where it
    // set off, across its heading.
    bus.setBrake(0.0f);
    bus.setSteer(1.0f);
    const glm::vec3 origin = bus.transform().position();
    const glm::vec3 across = bus.transform().right();
    float widest = 0.0f;
    for (int i = 0; i < 60 / BusTrack::kStep; ++i) {
        bus.setThrottle(bus.speed() < 2.0f ? 0.3f : 0.0f);
        track.steps(1);
        widest = std::max(widest, glm::dot(bus.transform().position() - origin, across));
    }
    f.turningRadius = widest / 2.0f;
    bus.setThrottle(0.0f);
    bus.setSteer(0.0f);
    return f;
}

}  // namespace busway::test
