#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/AssetRegistry.h"

namespace busway {
namespace {

constexpr int kSamples = 200000;

// A clip long enough to take a while, counting how often it is made.
ClipMaker countingMaker(std::atomic<int>& made) {
    return [&made] {
        ++made;
        std::vector<float> samples;
        for (int i = 0; i < kSamples; ++i)
            samples.push_back(static_cast<float>(i % 100) / 100.0f);
        return ClipData::fromFloats(samples, 22050);
    };
}

void expectWhole(const ClipData* clip) {
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->samples.size(), static_cast<std::size_t>(kSamples));
    EXPECT_NEAR(clip->sample(clip->samples.size() - 1), 0.99f, 1.0f / ClipData::kFullScale);
}

TEST(AssetMakingTest, AClipIsKnownAtOnceAndMadeOnlyWhenFirstAskedFor) {
    AssetRegistry registry;
    std::atomic<int> made = 0;
    registry.addProceduralClip("test/later", countingMaker(made));
    EXPECT_TRUE(registry.exists(AssetKind::AudioClip, "test/later"));
    EXPECT_EQ(made, 0) << "registering makes nothing";

    const ClipData* first = registry.proceduralClip("test/later");
    expectWhole(first);
    EXPECT_EQ(registry.proceduralClip("test/later"), first) << "the same clip every time";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(registry.proceduralClip("test/unknown"), nullptr);
}

// The mixer's thread gets a clip only through such a request: every thread asking while it is
// made waits and then sees all of it, never a clip half filled, and it is made once.
TEST(AssetMakingTest, ThreadsAskingAtOnceAllGetTheWholeClipMadeOnce) {
    AssetRegistry registry;
    std::atomic<int> made = 0;
    registry.addProceduralClip("test/shared", countingMaker(made));
    constexpr int kThreads = 6;
    std::vector<const ClipData*> seen(kThreads, nullptr);
    std::atomic<bool> go = false;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                while (!go)
                    std::this_thread::yield();
                seen[t] = registry.proceduralClip("test/shared");
            });
        go = true;
    }
    EXPECT_EQ(made, 1);
    for (const ClipData* clip : seen) {
        EXPECT_EQ(clip, seen.front());
        expectWhole(clip);
    }
}

TEST(AssetMakingTest, ATextureIsPaintedOnlyWhenFirstAskedForAndThenKept) {
    AssetRegistry registry;
    int painted = 0;
    registry.addProceduralTexture("test/later", TextureMaker([&painted] {
                                      ++painted;
                                      return TextureData{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
                                  }));
    EXPECT_TRUE(registry.exists(AssetKind::Texture, "test/later"));
    EXPECT_EQ(painted, 0);
    const TextureData* first = registry.proceduralTexture("test/later");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(registry.proceduralTexture("test/later"), first);
    EXPECT_EQ(painted, 1);
}

TEST(AssetMakingTest, AClipGivenWholeIsThereAsGiven) {
    AssetRegistry registry;
    const ClipData clip = ClipData::fromFloats({0.25f, -0.5f});
    registry.addProceduralClip("test/given", clip);
    const ClipData* got = registry.proceduralClip("test/given");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->samples, clip.samples);
}

}  // namespace
}  // namespace busway
