// The cues: played from memory on a thread of their own, never holding the game up, the device asked
// for once and again only when its answer may have changed, silent without a device, and a cue the
// system refuses is only dropped.
#include "windows/store/Sound.h"
#include "core/game/Frontend.h"
#include "windows/Resources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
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

// The sound system as the sound thread sees it: a device count that can change, and every cue it was
// handed; a cue can be held to show that the GUI thread never waits for the system.
struct FakeSystem {
    std::mutex m;
    std::condition_variable cv;
    unsigned devices = 1;
    int questions = 0;
    std::vector<const std::uint8_t*> played;
    bool refuse = false;
    bool hold = false;
    bool holding = false;

    Sound::Options options(std::chrono::milliseconds retry) {
        Sound::Options o;
        o.retryEvery = retry;
        o.system.deviceCount = [this] {
            std::lock_guard lock(m);
            ++questions;
            return devices;
        };
        o.system.playFromMemory = [this](const std::uint8_t* bytes) {
            std::unique_lock lock(m);
            played.push_back(bytes);
            holding = true;
            cv.notify_all();
            cv.wait(lock, [this] { return !hold; });
            holding = false;
            return !refuse;
        };
        o.system.stop = [] {};
        return o;
    }
    void set(unsigned d) {
        std::lock_guard lock(m);
        devices = d;
    }
};

constexpr auto Idle = std::chrono::seconds(5);

TEST_F(SoundTest, NothingAsksForTheDeviceUntilPreparedOrACueComes) {
    FakeSystem sys;
    {
        Sound sound(cuesOf(wave), sys.options(std::chrono::hours(1)));
        EXPECT_TRUE(sound.waitIdle(Idle));
        EXPECT_FALSE(sound.report().asked);
        sound.prepare();
        ASSERT_TRUE(sound.waitIdle(Idle));
        EXPECT_TRUE(sound.report().asked);
        EXPECT_TRUE(sound.report().device);
    }
    EXPECT_EQ(sys.questions, 1);
    EXPECT_TRUE(sys.played.empty());
}

TEST_F(SoundTest, TheDeviceIsAskedForOnceAndEachCueIsHandedToTheSystem) {
    FakeSystem sys;
    std::vector<std::uint8_t> claimsMore = wave;
    claimsMore[5] = 0x7F;
    Sound::Cues cues = cuesOf(wave);
    cues[sndRefuse - 1] = junk;
    cues[sndSweep - 1] = claimsMore;
    cues[sndGameOver - 1] = {};
    Sound sound(cues, sys.options(std::chrono::hours(1)));
    sound.prepare();
    for (int i = 0; i < 4; ++i) {
        sound.play(sndTurn);
        ASSERT_TRUE(sound.waitIdle(Idle));
    }
    // Damaged and empty cues, and numbers outside the six, ask nothing of the system.
    for (int cue :
         {static_cast<int>(sndRefuse), static_cast<int>(sndSweep), static_cast<int>(sndGameOver), 0, 7, -1})
        sound.play(cue);
    sound.play(sndPlace);
    ASSERT_TRUE(sound.waitIdle(Idle));
    const Sound::Report r = sound.report();
    EXPECT_EQ(r.handed, 5u);
    EXPECT_EQ(r.refused, 0u);
    EXPECT_EQ(sys.questions, 1) << "the device was asked for again at a cue";
    ASSERT_EQ(sys.played.size(), 5u);
    EXPECT_EQ(sys.played.back(), wave.data());
}

TEST_F(SoundTest, WithoutADeviceCuesAreSilentAndTheDeviceIsAskedForAgainOnlyAfterTheRetryInterval) {
    FakeSystem sys;
    sys.set(0);
    Sound sound(cuesOf(wave), sys.options(std::chrono::milliseconds(300)));
    for (int i = 0; i < 5; ++i) {
        sound.play(sndTurn);
        ASSERT_TRUE(sound.waitIdle(Idle));
    }
    EXPECT_EQ(sys.questions, 1);
    EXPECT_EQ(sound.report().silent, 5u);
    EXPECT_TRUE(sys.played.empty());
    // A device plugged in later is the player's to use, from the first cue after the interval.
    sys.set(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    sound.play(sndTurn);
    ASSERT_TRUE(sound.waitIdle(Idle));
    EXPECT_EQ(sys.questions, 2);
    EXPECT_EQ(sys.played.size(), 1u);
}

TEST_F(SoundTest, ARefusedCueOrADeviceChangeHasTheNextCueAskAgain) {
    const struct {
        const char* what;
        bool refuse;
        bool change;
    } cases[] = {{"a refused cue", true, false}, {"a device change", false, true}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem sys;
        sys.refuse = c.refuse;
        Sound sound(cuesOf(wave), sys.options(std::chrono::milliseconds(0)));
        sound.play(sndPlace);
        ASSERT_TRUE(sound.waitIdle(Idle));
        if (c.change) sound.devicesChanged();
        sound.play(sndPlace);
        ASSERT_TRUE(sound.waitIdle(Idle));
        EXPECT_EQ(sys.questions, c.refuse || c.change ? 2 : 1);
        EXPECT_EQ(sound.report().handed, 2u) << "a refusal must not stop the next cue";
        EXPECT_EQ(sound.report().refused, c.refuse ? 2u : 0u);
    }
}

TEST_F(SoundTest, ACueReturnsAtOnceWhileTheSystemIsBusyAndWaitingCuesCollapseIntoTheNewest) {
    FakeSystem sys;
    sys.hold = true;
    std::vector<std::uint8_t> other = waveImage(600);
    Sound::Cues cues = cuesOf(wave);
    cues[sndTurn - 1] = other;
    Sound sound(cues, sys.options(std::chrono::hours(1)));
    sound.play(sndPlace);
    {
        std::unique_lock lock(sys.m);
        ASSERT_TRUE(sys.cv.wait_for(lock, Idle, [&] { return sys.holding; }));
    }
    // The system holds the first cue: these return without it.
    sound.play(sndPlace);
    sound.play(sndDiscard);
    sound.play(sndTurn);
    EXPECT_FALSE(sound.waitIdle(std::chrono::milliseconds(50)));
    {
        std::lock_guard lock(sys.m);
        sys.hold = false;
    }
    sys.cv.notify_all();
    ASSERT_TRUE(sound.waitIdle(Idle));
    ASSERT_EQ(sys.played.size(), 2u);
    EXPECT_EQ(sys.played[1], other.data());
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

TEST_F(SoundTest, WindowsOwnSoundTakesTheCuesOrStaysSilentWithoutADevice) {
    const bool device = waveOutGetNumDevs() > 0;
    Sound sound(cuesOf(wave));
    for (int cue : {sndSweep, sndDiscard, sndRefuse, sndPlace, sndGameOver, sndTurn}) {
        sound.play(cue);
        ASSERT_TRUE(sound.waitIdle(Idle));
    }
    const Sound::Report r = sound.report();
    EXPECT_EQ(r.device, device);
    EXPECT_EQ(r.questions, 1);
    // The system would take an asynchronous cue even without a device; it was never asked then.
    EXPECT_EQ(r.handed, device ? 6u : 0u);
    EXPECT_EQ(r.refused, 0u);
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
