// The cues: played from memory, never holding the game up, silent without a device, and a cue the
// system refuses is only dropped.
#include "windows/store/Sound.h"
#include "core/game/Frontend.h"
#include "windows/Resources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace parzella::win {
namespace {

// A wave file image of 8-bit mono samples, as the game's cues are.
std::vector<std::uint8_t> waveImage(std::uint32_t samples, std::uint32_t rate = 11025) {
    std::vector<std::uint8_t> w(44 + samples, 0x80);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&w[at], &v, 4); };
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&w[at], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    put32(4, 36 + samples);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1);
    put32(24, rate);
    put32(28, rate);
    put16(32, 1);
    put16(34, 8);
    std::memcpy(&w[36], "data", 4);
    put32(40, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        w[44 + i] = static_cast<std::uint8_t>(i % 40 < 20 ? 0x60 : 0xA0);
    return w;
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() : wave(waveImage(1200)), junk(300, 0x55) {}
    Sound::Cues cuesOf(const std::vector<std::uint8_t>& bytes) {
        Sound::Cues cues{};
        for (auto& c : cues)
            c = bytes;
        return cues;
    }
    std::vector<std::uint8_t> wave, junk;
};

TEST_F(SoundTest, WithoutADeviceEveryCueIsSilentAndNothingIsHandedToTheSystem) {
    if (waveOutGetNumDevs() > 0) GTEST_SKIP() << "this system has a wave output device";
    Sound sound(cuesOf(wave));
    EXPECT_FALSE(sound.hasDevice());
    for (int cue : {sndSweep, sndDiscard, sndRefuse, sndPlace, sndGameOver, sndTurn})
        sound.play(cue);
    // The system would take an asynchronous cue even without a device; it was never asked.
    EXPECT_EQ(sound.cuesHanded(), 0u);
}

TEST_F(SoundTest, OnlyWholeWaveImagesAreCues) {
    std::vector<std::uint8_t> claimsMore = wave;
    claimsMore[4] = 0xFF; // a header that claims more bytes than the cue has
    std::vector<std::uint8_t> notWave = wave;
    std::memcpy(&notWave[8], "AVI ", 4);
    EXPECT_TRUE(Sound::isWaveImage(wave));
    EXPECT_FALSE(Sound::isWaveImage(claimsMore));
    EXPECT_FALSE(Sound::isWaveImage(notWave));
    EXPECT_FALSE(Sound::isWaveImage(junk));
    EXPECT_FALSE(Sound::isWaveImage({}));
    EXPECT_FALSE(Sound::isWaveImage(std::span(wave).first(11)));
}

TEST_F(SoundTest, EachCueIsHandedToTheSystemAtOnceAndNothingElseIs) {
    if (waveOutGetNumDevs() == 0)
        GTEST_SKIP() << "no wave output device (start the test with a sound server)";
    std::vector<std::uint8_t> claimsMore = wave;
    claimsMore[5] = 0x7F;
    Sound::Cues cues = cuesOf(wave);
    cues[sndRefuse - 1] = junk;
    cues[sndSweep - 1] = claimsMore;
    cues[sndGameOver - 1] = {};
    Sound sound(cues);
    EXPECT_TRUE(sound.hasDevice());
    // Four turns in a row: each start cuts off the one before, none waits for it.
    for (int i = 0; i < 4; ++i)
        sound.play(sndTurn);
    sound.play(sndPlace);
    EXPECT_EQ(sound.cuesHanded(), 5u);
    // Damaged and empty cues, and numbers outside the six, ask nothing of the system.
    for (int cue :
         {static_cast<int>(sndRefuse), static_cast<int>(sndSweep), static_cast<int>(sndGameOver), 0, 7, -1})
        sound.play(cue);
    EXPECT_EQ(sound.cuesHanded(), 5u);
    sound.play(sndDiscard);
    EXPECT_EQ(sound.cuesHanded(), 6u);
    EXPECT_EQ(sound.cuesRefused(), 0u);
}

// A wave image's length in milliseconds, from its "fmt " and "data" chunks; -1 when it has none.
double lengthMs(std::span<const std::uint8_t> w) {
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(w[at]) | static_cast<std::uint32_t>(w[at + 1]) << 8 |
               static_cast<std::uint32_t>(w[at + 2]) << 16 | static_cast<std::uint32_t>(w[at + 3]) << 24;
    };
    std::uint32_t byteRate = 0, data = 0;
    for (std::size_t at = 12; at + 8 <= w.size(); at += 8 + ((u32(at + 4) + 1) & ~1u)) {
        if (std::memcmp(&w[at], "fmt ", 4) == 0 && at + 16 <= w.size()) byteRate = u32(at + 16);
        if (std::memcmp(&w[at], "data", 4) == 0) data = u32(at + 4);
    }
    return byteRate ? 1000.0 * data / byteRate : -1;
}

TEST(BuiltInCues, AreTheSixRecordingsInTheGamesOrder) {
    // Each cue number plays its own event's sound: the recordings' lengths rank as the game has them,
    // the sweep longest and the turn shortest.
    std::map<double, int> byLength;
    for (int cue = Sound::FirstCue; cue <= Sound::LastCue; ++cue) {
        const auto bytes = resourceFile(Sound::cueFiles()[static_cast<std::size_t>(cue - 1)]);
        SCOPED_TRACE(Sound::cueFiles()[static_cast<std::size_t>(cue - 1)]);
        ASSERT_TRUE(Sound::isWaveImage(bytes));
        byLength[-lengthMs(bytes)] = cue;
    }
    std::vector<int> longestFirst;
    for (const auto& [length, cue] : byLength)
        longestFirst.push_back(cue);
    EXPECT_EQ(longestFirst,
              (std::vector<int>{sndSweep, sndGameOver, sndRefuse, sndDiscard, sndPlace, sndTurn}));
}

} // namespace
} // namespace parzella::win
