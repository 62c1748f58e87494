/*
 * Checks when the asset registry runs the makers it is given and what it keeps afterwards. A clip
 * maker runs at the first request, and its one result is handed to later callers by pointer, also
 * when several threads ask together. A texture maker runs again for each request, because its
 * pixels are not kept. Assets handed over as finished data are returned as they were given.
 */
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
    // The counter is captured by reference, so it must outlive the last call of the maker. It is
    // atomic because the maker may run on whichever thread asks first.
    return [&made] {
        ++made;
        std::vector<float> samples;
        for (int i = 0; i < kSamples; ++i)
            samples.push_back(static_cast<float>(i % 100) / 100.0f);
        return ClipData::fromFloats(samples, 22050);
    };
}

// Length and last sample together show that the clip was filled to its end. The last index is
// 199999, and 199999 % 100 = 99, so the value made there is 0.99; one step of the stored scale is
// allowed for rounding.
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
    // Pointers are compared, not contents, so a second clip with equal samples would fail.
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
    // Holds the threads back until all have been started, so that their requests overlap as far as
    // possible.
    std::atomic<bool> go = false;
    {
        // Leaving this block joins the threads, which makes it sound to read the results below.
        // The flag has to be set inside the block, or the join would wait forever on spinning
        // threads.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                while (!go)
                    std::this_thread::yield();
                // Each thread writes only its own slot and the vector is never resized, so no lock
                // is needed.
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

// The uploader keeps the GPU's copy; a CPU copy kept here as well would only take memory.
TEST(AssetMakingTest, ATextureIsPaintedOnlyWhenAskedForAndItsPixelsAreNotKept) {
    AssetRegistry registry;
    int painted = 0;
    registry.addProceduralTexture("test/later", TextureMaker([&painted] {
                                      ++painted;
                                      // Two pixels by one, four bytes each, hence eight values.
                                      return TextureData{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
                                  }));
    EXPECT_TRUE(registry.exists(AssetKind::Texture, "test/later"));
    EXPECT_EQ(painted, 0);
    const std::vector<std::uint8_t> pixels{1, 2, 3, 4, 5, 6, 7, 8};
    // The loop variable is also the expected paint count: 1 after the first request, 2 after the
    // second.
    for (int ask = 1; ask <= 2; ++ask) {
        const std::optional<TextureData> texture = registry.proceduralTexture("test/later");
        ASSERT_TRUE(texture.has_value());
        EXPECT_EQ(texture->rgba, pixels) << "the same pixels at ask " << ask;
        EXPECT_EQ(painted, ask) << "painted again for each asker, none kept between";
    }
    EXPECT_FALSE(registry.proceduralTexture("test/unknown").has_value());

    registry.addProceduralTexture("test/given", TextureData{1, 1, {9, 8, 7, 6}});
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(registry.proceduralTexture("test/given")->rgba,
                  (std::vector<std::uint8_t>{9, 8, 7, 6}))
            << "a texture given whole is kept, since it cannot be painted again";
}

TEST(AssetMakingTest, AClipGivenWholeIsThereAsGiven) {
    AssetRegistry registry;
    const ClipData clip = ClipData::fromFloats({0.25f, -0.5f});
    registry.addProceduralClip("test/given", clip);
    const ClipData* got = registry.proceduralClip("test/given");
    ASSERT_NE(got, nullptr);
    // Compared with the converted samples and not with 0.25 and -0.5, since the conversion may
    // round.
    EXPECT_EQ(got->samples, clip.samples);
}

}  // namespace
}  // namespace busway
