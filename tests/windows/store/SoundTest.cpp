// The cues: played from memory, never holding the game up, silent without a device, and a cue the
// system refuses is only dropped.
#include "core/game/Frontend.h"
#include "windows/store/Sound.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <cstring>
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
    if (waveOutGetNumDevs() > 0)
        GTEST_SKIP() << "this system has a wave output device";
    Sound sound(cuesOf(wave));
    EXPECT_FALSE(sound.hasDevice());
    for (int cue : {sndSweep, sndDiscard, sndRefuse, sndPlace, sndGameOver, sndTurn}) {
        sound.play(cue);
        // The system would take an asynchronous cue even without a device; it was never asked.
        EXPECT_FALSE(sound.lastTaken()) << cue;
    }
}

TEST_F(SoundTest, ACueIsHandedToTheSystemAndARefusedOneIsOnlyDropped) {
    if (waveOutGetNumDevs() == 0)
        GTEST_SKIP() << "no wave output device (start the test with a sound server)";
    Sound::Cues cues = cuesOf(wave);
    cues[sndRefuse - 1] = junk;
    cues[sndGameOver - 1] = {};
    Sound sound(cues);
    EXPECT_TRUE(sound.hasDevice());
    sound.play(sndPlace);
    EXPECT_TRUE(sound.lastTaken());
    // Four turns in a row: each start cuts off the one before, none waits for it.
    for (int i = 0; i < 4; ++i) {
        sound.play(sndTurn);
        EXPECT_TRUE(sound.lastTaken());
    }
    sound.play(sndRefuse);
    EXPECT_FALSE(sound.lastTaken());
    sound.play(sndPlace);
    EXPECT_TRUE(sound.lastTaken());
    // Numbers outside the six and an empty cue ask nothing of the system.
    for (int cue : {0, 7, -1, static_cast<int>(sndGameOver)}) {
        sound.play(sndPlace);
        sound.play(cue);
        EXPECT_TRUE(sound.lastTaken()) << cue;
        sound.play(sndRefuse);
        sound.play(cue);
        EXPECT_FALSE(sound.lastTaken()) << cue;
    }
}

} // namespace
} // namespace parzella::win
