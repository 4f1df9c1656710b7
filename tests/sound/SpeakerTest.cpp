// The sound side's thread: what the game's thread never waits for, when the device is tried again,
// when it rests. SDL's dummy driver stands in for a device; a driver that does not exist for none.
#include "desktop/view/Speaker.h"
#include "desktop/view/SoundPlayer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

using parzella::SoundPlayer;
using parzella::Speaker;
using namespace std::chrono_literals;

namespace {

// An 8-bit mono WAVE image of a tone, FRAMES long at 22050 Hz.
std::vector<std::uint8_t> toneWav(std::uint32_t frames) {
    std::vector<std::uint8_t> w(44 + frames + frames % 2);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            w[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const std::size_t at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            w[at[i] + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(tags[i][k]);
    put(4, static_cast<std::uint32_t>(w.size() - 8), 4);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 22050, 4);
    put(28, 22050, 4);
    put(32, 1, 2);
    put(34, 8, 2);
    put(40, frames, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        w[44 + i] =
            static_cast<std::uint8_t>(128 + std::lround(60 * std::sin(2 * std::numbers::pi * i / 25.0)));
    return w;
}

// Cues 1 (two seconds) and 6 (a tenth of a second).
void loadTwoCues(SoundPlayer& p) {
    const auto longCue = toneWav(44100);
    const auto shortCue = toneWav(2205);
    p.load(1, longCue.data(), longCue.size());
    p.load(6, shortCue.data(), shortCue.size());
}

// Holds the speaker's thread inside its cue loading until released (or ten seconds pass, so a
// broken speaker fails the test instead of hanging it).
class Gate {
public:
    void wait() {
        std::unique_lock lock(m_);
        entered_ = true;
        cv_.notify_all();
        cv_.wait_for(lock, 10s, [this] { return open_; });
    }
    bool waitEntered() {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, 10s, [this] { return entered_; });
    }
    void release() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool entered_ = false;
    bool open_ = false;
};

Speaker::Options options(std::chrono::milliseconds restAfter = 0ms,
                         std::chrono::milliseconds retryEvery = 2000ms) {
    Speaker::Options o;
    o.restAfter = restAfter;
    o.retryEvery = retryEvery;
    o.loadCues = loadTwoCues;
    return o;
}

std::size_t cueBytes(Speaker& s, int cue) {
    std::size_t bytes = 0;
    s.inspect([&](SoundPlayer& p) { bytes = p.cueBytes(cue); });
    return bytes;
}

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The game's thread hands cues over and goes on while the speaker's thread is stuck in slow work
// (loading, opening a device); the cues asked for meanwhile collapse into the newest.
TEST_F(SpeakerTest, PlayAndPrepareNeverWaitForTheSoundThread) {
    Gate gate;
    Speaker::Options o = options();
    o.loadCues = [&gate](SoundPlayer& p) {
        gate.wait();
        loadTwoCues(p);
    };
    Speaker speaker(o);
    std::atomic<bool> returned{false};
    speaker.prepare();
    ASSERT_TRUE(gate.waitEntered());
    std::thread game([&] {
        speaker.play(1);
        speaker.play(3); // a cue with no sound
        speaker.play(6);
        speaker.prepare();
        returned = true;
    });
    game.join(); // returns although the sound thread has not let go yet
    EXPECT_TRUE(returned);
    EXPECT_FALSE(speaker.report().prepared);
    gate.release();
    ASSERT_TRUE(speaker.waitIdle(20s));
    const Speaker::Report r = speaker.report();
    EXPECT_TRUE(r.prepared);
    EXPECT_TRUE(r.device);
    EXPECT_EQ(r.opens, 1);
    EXPECT_EQ(r.cuesPlayed, 1); // only the newest of the three
    EXPECT_GT(r.queued, 0u);
    EXPECT_LE(r.queued, cueBytes(speaker, 6));
}

// The first cue finds the device the background preparation opened.
TEST_F(SpeakerTest, PrepareOpensTheDeviceBeforeTheFirstCue) {
    Speaker speaker(options());
    speaker.prepare();
    ASSERT_TRUE(speaker.waitIdle(20s));
    EXPECT_TRUE(speaker.report().device);
    EXPECT_EQ(speaker.report().opens, 1);
    speaker.play(1);
    ASSERT_TRUE(speaker.waitIdle(20s));
    EXPECT_EQ(speaker.report().opens, 1);
    EXPECT_EQ(speaker.report().cuesPlayed, 1);
    EXPECT_GT(speaker.report().queued, cueBytes(speaker, 1) / 2); // two seconds: most still queued
}

// Without a device cues are silent; a later cue tries again, but not more than once per interval,
// and once a device is there the cue sounds.
TEST_F(SpeakerTest, ACueAfterAFailedOpenTriesAgainAtMostOncePerInterval) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    Speaker speaker(options(0ms, 1500ms));
    speaker.play(6);
    ASSERT_TRUE(speaker.waitIdle(20s));
    EXPECT_FALSE(speaker.report().device);
    EXPECT_EQ(speaker.report().opens, 1);
    EXPECT_EQ(speaker.report().cuesSilent, 1);

    setenv("SDL_AUDIODRIVER", "dummy", 1); // the device is back
    const auto start = std::chrono::steady_clock::now();
    int silent = 1;
    while (!speaker.report().device && std::chrono::steady_clock::now() - start < 20s) {
        const auto asked = std::chrono::steady_clock::now();
        speaker.play(6);
        ASSERT_TRUE(speaker.waitIdle(20s));
        const Speaker::Report r = speaker.report();
        if (r.device) break;
        ++silent;
        // Still silent: only allowed while the interval since the first try has not passed.
        EXPECT_LT(asked - start, 1500ms) << "a cue after the interval did not try again";
        EXPECT_EQ(r.opens, 1) << "tried again within the interval";
        std::this_thread::sleep_for(100ms);
    }
    const Speaker::Report r = speaker.report();
    EXPECT_TRUE(r.device);
    EXPECT_EQ(r.opens, 2);
    EXPECT_EQ(r.cuesPlayed, 1);
    EXPECT_EQ(r.cuesSilent, silent);
    EXPECT_GT(silent, 1); // the cues right after the failure really were held back
}

// After the quiet interval the device is closed, but not while a cue still sounds; the next cue
// opens it again and sounds.
TEST_F(SpeakerTest, TheDeviceRestsAfterQuietAndTheNextCueOpensItAgain) {
    Speaker speaker(options(300ms));
    speaker.play(1); // two seconds of sound: longer than the quiet interval
    ASSERT_TRUE(speaker.waitIdle(20s));
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(speaker.report().device) << "closed while the cue still sounded";
    EXPECT_EQ(speaker.report().rests, 0);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (speaker.report().rests == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(speaker.report().rests, 1);
    EXPECT_FALSE(speaker.report().device);
    bool open = true;
    speaker.inspect([&](SoundPlayer& p) { open = p.hasDevice(); });
    EXPECT_FALSE(open);

    speaker.play(6);
    ASSERT_TRUE(speaker.waitIdle(20s));
    EXPECT_TRUE(speaker.report().device);
    EXPECT_EQ(speaker.report().opens, 2);
    EXPECT_EQ(speaker.report().cuesPlayed, 2);
    EXPECT_GT(speaker.report().queued, 0u);
}

// A speaker ended while busy or while a cue sounds ends cleanly (AddressSanitizer watches the cues
// being released after the device).
TEST_F(SpeakerTest, EndsCleanlyWhileACueSoundsOrWorkIsPending) {
    {
        Speaker speaker(options());
        speaker.play(1);
        ASSERT_TRUE(speaker.waitIdle(20s));
    }
    {
        Speaker speaker(options());
        speaker.prepare();
        speaker.play(1);
    }
    Speaker last(options());
    last.play(6);
    ASSERT_TRUE(last.waitIdle(20s));
    EXPECT_EQ(last.report().cuesPlayed, 1);
}

} // namespace
