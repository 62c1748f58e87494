#include <benchmark/benchmark.h>

#include "platform/ads/AdsSystem.h"
#include "platform/ads/FullScreenAd.h"
#include "tests/support/TestEngine.h"

namespace busway {
namespace {

// What the ads SDK adds to a frame with nothing to report: the queue drain and the due check.
void BM_AdsIdleFrame(benchmark::State& state) {
    test::TestEngine t;
    ads::AdsSystem& sdk = ads::AdsSystem::current();
    ads::InterstitialAd pending("unit/i");
    sdk.config().latency = 1e9;
    pending.loadAd({});
    for (auto _ : state)
        sdk.inputPhase();
}
BENCHMARK(BM_AdsIdleFrame);

// One report handed to the reporting thread and back (the lockstep round trip), its listener
// queueing an action that the next drain runs.
void BM_AdsReportRoundTrip(benchmark::State& state) {
    test::TestEngine t;
    ads::AdsSystem& sdk = ads::AdsSystem::current();
    sdk.config().latency = 0.0;
    ads::InterstitialAd ad("unit/i");
    int handled = 0;
    ad.onAdLoaded().subscribe(
        [&](const ads::NoData&) { sdk.mainThread().enqueue([&] { ++handled; }); });
    for (auto _ : state) {
        ad.loadAd({});
        sdk.inputPhase();
    }
    sdk.inputPhase();
    benchmark::DoNotOptimize(handled);
    if (handled != static_cast<int>(state.iterations())) state.SkipWithError("a report was lost");
}
BENCHMARK(BM_AdsReportRoundTrip)->UseRealTime();

}  // namespace
}  // namespace busway
