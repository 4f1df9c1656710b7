// The six committed cues: the exact format the player loads (8-bit unsigned mono PCM in a 44-byte
// RIFF header), the rate and length of each, and a level that is heard without clipping or clicking.

#include "ArtChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Cue {
    const char* name;
    std::uint32_t rate;
    std::uint32_t samples;
};

constexpr Cue Cues[]{{"sweep", 11111, 20797}, {"discard", 11025, 2856},   {"refuse", 22050, 8865},
                     {"place", 22050, 2394},  {"gameover", 22050, 32768}, {"turn", 22050, 1459}};

// Loud enough: peaks reach at least about half of the 8-bit range. Not clipped: they stay clear of
// its ends.
constexpr int LeastPeak = 60;
constexpr int Lowest = 12;
constexpr int Highest = 243;

std::optional<art::Wave> load(const Cue& c) {
    return art::parseWave(art::readFile(art::resourcesDir() + "/sounds/" + c.name + ".wav"));
}

TEST(SoundFiles, HaveThe44ByteHeaderOf8BitMonoPcm) {
    for (const Cue& c : Cues) {
        const QByteArray file = art::readFile(art::resourcesDir() + "/sounds/" + c.name + ".wav");
        const auto w = art::parseWave(file);
        ASSERT_TRUE(w.has_value()) << c.name;
        EXPECT_EQ(w->fmtSize, 16u) << c.name;
        EXPECT_EQ(w->format, 1u) << c.name << ": PCM";
        EXPECT_EQ(w->channels, 1u) << c.name;
        EXPECT_EQ(w->bits, 8u) << c.name;
        EXPECT_EQ(w->blockAlign, 1u) << c.name;
        EXPECT_EQ(w->byteRate, w->rate) << c.name;
        EXPECT_EQ(w->riffSize, static_cast<std::uint32_t>(file.size() - 8)) << c.name;
        EXPECT_EQ(static_cast<qint64>(file.size()), 44 + static_cast<qint64>(w->dataSize)) << c.name;
    }
}

TEST(SoundFiles, HaveTheRateAndLengthOfTheirCue) {
    for (const Cue& c : Cues) {
        const auto w = load(c);
        ASSERT_TRUE(w.has_value()) << c.name;
        EXPECT_EQ(w->rate, c.rate) << c.name;
        EXPECT_EQ(w->dataSize, c.samples) << c.name;
        EXPECT_EQ(w->samples.size(), c.samples) << c.name;
    }
}

TEST(SoundFiles, AreHeardWithoutClipping) {
    for (const Cue& c : Cues) {
        const auto w = load(c);
        ASSERT_TRUE(w.has_value()) << c.name;
        EXPECT_GE(art::peakDeviation(w->samples), LeastPeak) << c.name;
        const auto [lo, hi] = std::minmax_element(w->samples.begin(), w->samples.end());
        EXPECT_GE(*lo, Lowest) << c.name;
        EXPECT_LE(*hi, Highest) << c.name;
    }
}

TEST(SoundFiles, StartAndEndWithoutAClick) {
    for (const Cue& c : Cues) {
        const auto w = load(c);
        ASSERT_TRUE(w.has_value()) << c.name;
        ASSERT_FALSE(w->samples.empty()) << c.name;
        EXPECT_TRUE(art::startsAndEndsQuietly(w->samples))
            << c.name << ": first " << int(w->samples.front()) << ", last " << int(w->samples.back())
            << ", largest step at start " << art::largestStepAtStart(w->samples, 8) << ", at end "
            << art::largestStepAtEnd(w->samples, 8);
    }
}

// The click measure on cues whose answer is known: a tone that fades in and out passes, one that is
// switched on at full height, or cut off in the middle of a wave, does not.
TEST(SoundFiles, ClickMeasureTellsAFadeFromACut) {
    const auto tone = [](std::size_t n, std::size_t fadeIn, std::size_t fadeOut, std::size_t cutAt) {
        std::vector<std::uint8_t> s(n);
        for (std::size_t i = 0; i < n; ++i) {
            double g = 1.0;
            if (i < fadeIn) g = static_cast<double>(i) / fadeIn;
            if (n - 1 - i < fadeOut) g = std::min(g, static_cast<double>(n - 1 - i) / fadeOut);
            const double v =
                i < cutAt ? g * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 22050) : 0;
            s[i] = static_cast<std::uint8_t>(std::lround(128 + 100 * v));
        }
        return s;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> samples;
        bool clean;
    };
    const Case cases[]{{"faded", tone(2000, 100, 100, 2000), true},
                       {"switched on", tone(2000, 0, 100, 2000), false},
                       {"cut off mid-wave", tone(2000, 100, 0, 1995), false}};
    for (const Case& c : cases)
        EXPECT_EQ(art::startsAndEndsQuietly(c.samples), c.clean) << c.name;
}

} // namespace
