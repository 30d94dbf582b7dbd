// The synthesised sounds: all there, audible, short, unclipped, the same every run, and quick
// to make.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "content/sounds/GameSounds.h"
#include "content/sounds/Synth.h"

namespace hc {
namespace {

TEST(GameSoundsTest, EveryClipIsAudibleShortAndUnclipped) {
    const auto start = std::chrono::steady_clock::now();
    // A fresh synthesis is timed here, since the shared set from Get might already have been made.
    // The time is printed for information and no limit is checked.
    const GameSounds sounds = GameSounds::Synthesise();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("figure sounds_synthesis %.1f ms\n", ms);

    const std::vector<GameSounds::Clip> all = sounds.All();
    ASSERT_EQ(all.size(), 38u);
    std::set<std::string> names;
    for (const GameSounds::Clip& clip : all) {
        // A null clip stops the test here, before its name is read.
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name());
        names.insert(clip->name());
        EXPECT_EQ(clip->channels(), 1);
        // The RMS floor catches a clip that is silent or nearly so, and the peak limit catches
        // samples beyond full scale.
        EXPECT_GT(Synth::Rms(clip->samples()), 0.02f);
        EXPECT_LE(Synth::Peak(clip->samples()), 1.0f);
        // Names that begin with "music_" may last up to 20 seconds; other clips must stay under
        // 2.5.
        const bool music = clip->name().rfind("music_", 0) == 0;
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LT(clip->length(), music ? 20.0f : 2.5f);
    }
    // The set drops duplicates, so equal sizes mean that each clip has its own name and Find is
    // unambiguous.
    EXPECT_EQ(names.size(), all.size());
    EXPECT_EQ(sounds.inCarMusic.size(), 3u);
    EXPECT_EQ(sounds.Find("horn"), sounds.horn);
    EXPECT_EQ(sounds.Find("no such sound"), nullptr);
}

TEST(GameSoundsTest, LoopsJoinWithoutAJumpAndRunsRepeatExactly) {
    const GameSounds& sounds = GameSounds::Get();
    // The step from a loop's last sample to its first is no bigger than steps inside it.
    for (const GameSounds::Clip& loop : {sounds.carEngine, sounds.bikeEngine, sounds.skid, sounds.breathing,
                                         sounds.gameplayMusic, sounds.inCarMusic[0]}) {
        SCOPED_TRACE(loop->name());
        const auto& s = loop->samples();
        float largest = 0;
        // For samples 0, 0.3, 0.1 the largest inner step is 0.3 and the seam step is 0.1, so that
        // loop would pass. A larger seam step would be heard as a click on each repeat.
        for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largest);
    }
    // A second synthesis must match sample for sample, so any noise in a clip has to come from a
    // repeatable sequence.
    const GameSounds again = GameSounds::Synthesise();
    EXPECT_EQ(again.gameplayMusic->samples(), sounds.gameplayMusic->samples());
    EXPECT_EQ(again.crash->samples(), sounds.crash->samples());
}

}  // namespace
}  // namespace hc
