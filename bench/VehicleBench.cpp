// The four garage buses measured on the proving ground (flat ground, from a standing start):
// top speed after a minute at full throttle, 0-50 km/h, the distance to stop from 50 km/h at
// full brake, and the radius of the circle the bus's centre drives at full lock at walking pace.
//
//   bus    tuning                    mass   top speed   0-50 km/h   50-0 km/h   full-lock radius
//   bus_1  midi bus, 8.5 m           7 t    88.8 km/h   6.00 s      12.8 m      6.5 m
//   bus_2  city bus, 12 m            10 t   79.9 km/h   7.62 s      15.0 m      9.8 m
//   bus_3  intercity bus, 12.5 m     12 t   95.7 km/h   8.28 s      15.9 m      10.4 m
//   bus_4  coach, 13.5 m, tag axle   14 t   106.3 km/h  8.94 s      17.1 m      11.0 m
//
// BM_BusTuning/N reprints these as counters; rerun it after retuning assets/prefabs/bus_N.json
// or changing the vehicle physics, and update the table.

#include <benchmark/benchmark.h>

#include <string>

#include "tests/platform/vehicle/BusTrack.h"

namespace busway {
namespace {

void BM_BusTuning(benchmark::State& state) {
    const std::string prefab = "bus_" + std::to_string(state.range(0));
    test::BusFigures f;
    for (auto _ : state) {
        test::BusTrack track;
        f = test::measure(track, track.prefabBus(prefab));
    }
    state.counters["top_kmh"] = f.topSpeed * 3.6f;
    state.counters["to50_s"] = f.to50;
    state.counters["brake50_m"] = f.brakingFrom50;
    state.counters["radius_m"] = f.turningRadius;
}
BENCHMARK(BM_BusTuning)->DenseRange(1, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame with one physics step of a bus driving round in circles: its controller and the
// world around it.
void BM_DrivenBusStep(benchmark::State& state) {
    test::BusTrack track;
    VehicleController& bus = track.prefabBus("bus_2");
    track.run(1.0f);
    bus.setThrottle(0.4f);
    bus.setSteer(1.0f);
    for (auto _ : state)
        track.steps(1);
}
BENCHMARK(BM_DrivenBusStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace busway
