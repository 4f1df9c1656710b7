#include "desktop/view/SoundPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <SDL.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

using parzella::SoundPlayer;

namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xff);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putTag(Bytes& b, std::size_t at, const char* tag) {
    std::memcpy(&b[at], tag, 4);
}

constexpr std::size_t HeaderBytes = 44;

struct Chunk {
    const char* tag;
    Bytes body;
};

// A RIFF/WAVE image of these chunks, each of odd length followed by its pad byte.
Bytes riffWave(const std::vector<Chunk>& chunks) {
    Bytes w(12);
    putTag(w, 0, "RIFF");
    putTag(w, 8, "WAVE");
    for (const auto& c : chunks) {
        const std::size_t at = w.size();
        w.resize(at + 8 + c.body.size() + c.body.size() % 2);
        putTag(w, at, c.tag);
        put32(w, at + 4, static_cast<std::uint32_t>(c.body.size()));
        std::copy(c.body.begin(), c.body.end(), w.begin() + static_cast<std::ptrdiff_t>(at + 8));
    }
    put32(w, 4, static_cast<std::uint32_t>(w.size() - 8));
    return w;
}

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t FloatTag = 3;

// A "fmt " chunk's body; extra bytes make the longer form some tools write.
Bytes fmtBody(std::uint16_t tag, int channels, int rate, int bits, std::size_t extra = 0) {
    Bytes f(16 + extra);
    const int frameBytes = channels * bits / 8;
    put16(f, 0, tag);
    put16(f, 2, static_cast<std::uint16_t>(channels));
    put32(f, 4, static_cast<std::uint32_t>(rate));
    put32(f, 8, static_cast<std::uint32_t>(rate * frameBytes)); // bytes per second
    put16(f, 12, static_cast<std::uint16_t>(frameBytes));
    put16(f, 14, static_cast<std::uint16_t>(bits));
    return f;
}

// A complete 8-bit unsigned mono PCM WAVE image, as the game's cues are stored: the format at
// byte 20, the data chunk's header at 36 and the samples from 44 on.
Bytes makeWav(int rate, const Bytes& samples) {
    return riffWave({{"fmt ", fmtBody(PcmTag, 1, rate, 8)}, {"data", samples}});
}

// A sine of +-64 around the 8-bit midpoint 128, 25 frames a period. (A square wave would ring when
// resampled and overshoot its height.)
Bytes tone(std::size_t frames) {
    Bytes s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = static_cast<std::uint8_t>(
            std::lround(128 + 64 * std::sin(2 * std::numbers::pi * static_cast<double>(i) / 25)));
    return s;
}

Bytes toneWav(int rate, std::size_t frames) {
    return makeWav(rate, tone(frames));
}

std::vector<std::int16_t> asS16(const Bytes& b) {
    std::vector<std::int16_t> s(b.size() / 2);
    std::memcpy(s.data(), b.data(), s.size() * 2);
    return s;
}

bool load(SoundPlayer& p, int cue, const Bytes& wav) {
    return p.load(cue, wav.data(), wav.size());
}

// Holds the audio thread off the queue, so what play leaves there can be read exactly.
class DeviceLock {
public:
    explicit DeviceLock(const SoundPlayer& p) : id_(p.deviceId()) { SDL_LockAudioDevice(id_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

// SDL's dummy driver: a real device with a real audio thread that plays into nothing.
class DummyDevice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        player = std::make_unique<SoundPlayer>();
        ASSERT_TRUE(player->open()) << SDL_GetError();
        ASSERT_TRUE(player->hasDevice());
    }
    std::unique_ptr<SoundPlayer> player;
};

TEST_F(DummyDevice, OpensTheFormatItAsksForAndPlaysTheQueueOut) {
    EXPECT_EQ(player->outputRate(), 22050);
    EXPECT_EQ(player->outputChannels(), 1);
    EXPECT_EQ(player->outputBytesPerFrame(), 2);

    // The device was unpaused: its audio thread drains a queued cue without anyone asking.
    ASSERT_TRUE(load(*player, 6, toneWav(22050, 1459)));
    {
        // 66 ms drain in real time: a busy machine could play it all out before the check.
        DeviceLock lock(*player);
        player->play(6);
        EXPECT_EQ(player->queuedBytes(), player->cueBytes(6));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player->queuedBytes() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(player->queuedBytes(), 0u);
}

// The lengths and rates of the game's six cues, and a few short ones where rounding shows.
struct LengthCase {
    int rate;
    std::size_t frames;
};

TEST_F(DummyDevice, ConvertsEachCueToItsWholeLengthAtTheDeviceRate) {
    const LengthCase cases[] = {{11111, 20797}, {11025, 2856}, {22050, 8865}, {22050, 2394}, {22050, 32768},
                                {22050, 1459},  {11025, 1},    {11111, 3},    {44100, 1000}, {8000, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
        ASSERT_TRUE(load(*player, 1, toneWav(c.rate, c.frames)));
        const double expected = static_cast<double>(c.frames) * player->outputRate() / c.rate;
        const auto bytes = player->cueBytes(1);
        EXPECT_EQ(bytes % static_cast<std::size_t>(player->outputBytesPerFrame()), 0u);
        EXPECT_NEAR(static_cast<double>(bytes / static_cast<std::size_t>(player->outputBytesPerFrame())),
                    expected, 1.0);
    }
}

// The game loads its cues at start and opens the device when the first one sounds. (The dummy
// driver has one device, so this player is the only one.)
TEST(FirstCue, CuesLoadedBeforeTheFirstOneSoundsAreConvertedWhenItDoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Bytes wavs[] = {toneWav(11111, 20797), toneWav(11025, 2856), toneWav(22050, 1459)};
    SoundPlayer lazy;
    for (int cue = 1; cue <= 3; ++cue)
        ASSERT_TRUE(load(lazy, cue, wavs[cue - 1]));
    EXPECT_EQ(lazy.cueBytes(1), 20797u); // as the file holds it: a byte a frame
    EXPECT_EQ(lazy.outputRate(), 22050);

    lazy.play(5); // an empty cue opens nothing
    lazy.play(0);
    EXPECT_FALSE(lazy.hasDevice());
    EXPECT_EQ(lazy.deviceId(), 0u);
    EXPECT_EQ(lazy.queuedBytes(), 0u);

    lazy.play(1); // 1.9 s of sound: most of it is still queued when play returns
    ASSERT_TRUE(lazy.hasDevice());
    EXPECT_GT(lazy.queuedBytes(), lazy.cueBytes(1) / 2);
    const auto device = lazy.deviceId();
    EXPECT_TRUE(lazy.open()); // already open: the same device
    EXPECT_EQ(lazy.deviceId(), device);
    // Converted when the device opened, each cue is what the same file loaded afterwards is.
    for (int cue = 1; cue <= 3; ++cue) {
        SCOPED_TRACE(cue);
        ASSERT_TRUE(load(lazy, cue + 3, wavs[cue - 1]));
        EXPECT_GT(lazy.cueBytes(cue), wavs[cue - 1].size()); // 16-bit samples now
        EXPECT_EQ(lazy.cueData(cue), lazy.cueData(cue + 3));
    }
}

TEST_F(DummyDevice, ConvertsUnsignedEightBitSamplesAroundZero) {
    // Same rate: every sample maps exactly, 128 to 0 and 192 to 64 * 256.
    ASSERT_TRUE(load(*player, 2, toneWav(22050, 40)));
    const auto same = asS16(player->cueData(2));
    const auto src = tone(40);
    ASSERT_EQ(same.size(), src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        EXPECT_EQ(same[i], (src[i] - 128) * 256) << "sample " << i;

    // Resampled: silence stays silent and the tone keeps its height, with no offset.
    for (int rate : {11025, 11111}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(load(*player, 3, makeWav(rate, Bytes(500, 128))));
        for (auto s : asS16(player->cueData(3)))
            ASSERT_EQ(s, 0);

        ASSERT_TRUE(load(*player, 3, toneWav(rate, 500)));
        const auto up = asS16(player->cueData(3));
        long long sum = 0;
        int peak = 0;
        for (auto s : up) {
            sum += s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_NEAR(peak, 64 * 256, 64 * 256 * 0.2);
        EXPECT_LT(std::llabs(sum / static_cast<long long>(up.size())), 64 * 256 / 20);
    }
}

TEST_F(DummyDevice, PlayQueuesTheWholeCueAndTheNewestCueCutsOffTheOneSounding) {
    ASSERT_TRUE(load(*player, 1, toneWav(11111, 20797)));
    ASSERT_TRUE(load(*player, 2, toneWav(11025, 2856)));
    ASSERT_TRUE(load(*player, 6, toneWav(22050, 1459)));

    DeviceLock lock(*player);
    player->play(1);
    EXPECT_EQ(player->queuedBytes(), player->cueBytes(1));
    player->play(2); // the sweep cuts off the discard at a level end, and the other way round
    EXPECT_EQ(player->queuedBytes(), player->cueBytes(2));
    for (int turn = 0; turn < 4; ++turn) { // four quick turns: each tick starts afresh
        player->play(6);
        EXPECT_EQ(player->queuedBytes(), player->cueBytes(6));
    }
}

TEST_F(DummyDevice, CueNumbersOutsideOneToSixNeitherLoadNorPlayNorCutOff) {
    ASSERT_TRUE(load(*player, 4, toneWav(22050, 2394)));
    const Bytes wav = toneWav(22050, 100);
    DeviceLock lock(*player);
    player->play(4);
    for (int cue : {0, 7, -1, 8, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(cue);
        EXPECT_FALSE(load(*player, cue, wav));
        EXPECT_EQ(player->cueBytes(cue), 0u);
        player->play(cue);
        EXPECT_EQ(player->queuedBytes(), player->cueBytes(4));
    }
}

TEST_F(DummyDevice, AnEmptyCueIsSilentAndLeavesTheSoundingCuePlaying) {
    ASSERT_TRUE(load(*player, 4, toneWav(22050, 2394)));
    DeviceLock lock(*player);
    player->play(5); // never loaded
    EXPECT_EQ(player->queuedBytes(), 0u);
    player->play(4);
    player->play(5);
    EXPECT_EQ(player->queuedBytes(), player->cueBytes(4));
}

struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
};

TEST_F(DummyDevice, DamagedWaveDataLoadsAsASilentCue) {
    const Damage damages[] = {
        {"no bytes at all", [](Bytes& w) { w.clear(); }},
        {"only the RIFF header", [](Bytes& w) { w.resize(12); }},
        {"wrong RIFF magic", [](Bytes& w) { putTag(w, 0, "RIFX"); }},
        {"wrong form type", [](Bytes& w) { putTag(w, 8, "AVI "); }},
        {"no format chunk", [](Bytes& w) { putTag(w, 12, "junk"); }},
        {"no data chunk", [](Bytes& w) { putTag(w, 36, "junk"); }},
        {"no samples", [](Bytes& w) { w = makeWav(22050, {}); }},
        {"zero channels", [](Bytes& w) { put16(w, 22, 0); }},
        {"zero sample rate", [](Bytes& w) { put32(w, 24, 0); }},
        {"7 bits per sample", [](Bytes& w) { put16(w, 34, 7); }},
        {"frame size that does not fit the format", [](Bytes& w) { put16(w, 32, 2); }},
        {"compressed format tag", [](Bytes& w) { put16(w, 20, 0x55); }},
        {"format chunk too short", [](Bytes& w) { put32(w, 16, 4); }},
        {"random bytes",
         [](Bytes& w) {
             std::mt19937 rng(7);
             for (auto& b : w)
                 b = static_cast<std::uint8_t>(rng());
         }},
        {"random bytes behind RIFF/WAVE",
         [](Bytes& w) {
             std::mt19937 rng(11);
             for (std::size_t i = 12; i < w.size(); ++i)
                 w[i] = static_cast<std::uint8_t>(rng());
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        Bytes wav = toneWav(22050, 300);
        d.apply(wav);
        ASSERT_TRUE(load(*player, 3, toneWav(22050, 300))); // bad data must also empty a loaded cue
        EXPECT_FALSE(player->load(3, wav.empty() ? nullptr : wav.data(), wav.size()));
        EXPECT_EQ(player->cueBytes(3), 0u);
        DeviceLock lock(*player);
        player->play(3);
        EXPECT_EQ(player->queuedBytes(), 0u);
    }
    EXPECT_FALSE(player->load(3, nullptr, 0));
    const Bytes good = toneWav(22050, 10);
    EXPECT_FALSE(player->load(3, good.data(), 0));
}

TEST_F(DummyDevice, AFileCutShortLoadsOnlyWhatItHolds) {
    const Bytes wav = toneWav(22050, 300);
    for (std::size_t cut = 1; cut <= HeaderBytes; ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        EXPECT_FALSE(player->load(5, wav.data(), cut));
        EXPECT_EQ(player->cueBytes(5), 0u);
    }
    // A cut inside the samples keeps the samples before it, as a shorter sound.
    for (std::size_t kept : {1u, 99u, 299u}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(player->load(5, wav.data(), HeaderBytes + kept));
        EXPECT_EQ(player->cueBytes(5), kept * 2);
    }
    // So does a data chunk that claims far more than the file holds.
    Bytes claims = wav;
    put32(claims, 40, 0x10000000);
    ASSERT_TRUE(load(*player, 5, claims));
    EXPECT_EQ(player->cueBytes(5), 300u * 2);
}

// Cues as other tools write them: other sample formats, a longer format chunk, chunks of their
// own (one of odd length, so its pad byte must be skipped). Each holds 200 frames at the device's
// rate of one level, so after conversion every sample must be that level.
TEST_F(DummyDevice, ReadsTheWaveLayoutsOtherToolsWrite) {
    constexpr std::size_t Frames = 200;
    auto repeated = [](const Bytes& frame) {
        Bytes b;
        for (std::size_t i = 0; i < Frames; ++i)
            b.insert(b.end(), frame.begin(), frame.end());
        return b;
    };
    auto bytesOf = [](auto value) {
        Bytes b(sizeof value);
        std::memcpy(b.data(), &value, sizeof value);
        return b;
    };
    const Bytes half16 = bytesOf(std::int16_t{16384});
    Bytes stereo = half16;
    stereo.insert(stereo.end(), {0, 0}); // left at half, right silent: a quarter in mono
    struct Layout {
        const char* what;
        Bytes wav;
        std::size_t frameBytes; // in the file, which the cue holds until the device opens
        int level;              // every converted sample, give or take 2
    };
    const Layout layouts[] = {
        {"16-bit PCM", riffWave({{"fmt ", fmtBody(PcmTag, 1, 22050, 16)}, {"data", repeated(half16)}}), 2,
         16384},
        {"16-bit PCM stereo", riffWave({{"fmt ", fmtBody(PcmTag, 2, 22050, 16)}, {"data", repeated(stereo)}}),
         4, 8192},
        {"32-bit PCM",
         riffWave(
             {{"fmt ", fmtBody(PcmTag, 1, 22050, 32)}, {"data", repeated(bytesOf(std::int32_t{-1} << 30))}}),
         4, -16384},
        {"32-bit float",
         riffWave({{"fmt ", fmtBody(FloatTag, 1, 22050, 32)}, {"data", repeated(bytesOf(0.25f))}}), 4, 8192},
        {"18-byte format chunk, odd LIST chunk and a fact chunk before the data",
         riffWave({{"fmt ", fmtBody(PcmTag, 1, 22050, 8, 2)},
                   {"LIST", Bytes(7, 'x')},
                   {"fact", Bytes(4, 0)},
                   {"data", Bytes(Frames, 192)}}),
         1, 64 * 256},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.what);
        SoundPlayer fresh;
        ASSERT_TRUE(load(fresh, 1, l.wav));
        EXPECT_EQ(fresh.cueBytes(1), Frames * l.frameBytes);
        ASSERT_TRUE(load(*player, 1, l.wav));
        const auto samples = asS16(player->cueData(1));
        ASSERT_EQ(samples.size(), Frames);
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_NEAR(samples[i], l.level, 2) << "sample " << i;
    }
}

// Damaged copies of valid cues: whatever loads is whole frames and plays whole; nothing crashes.
// Size fields get values up to twice the image: SDL allocates whatever a data chunk claims, and
// gigabytes a round would make the run crawl under AddressSanitizer (one such claim is in the
// cut-short test).
TEST_F(DummyDevice, FuzzedWaveImagesNeverCrashAndPlayWhatTheyLoad) {
    const unsigned seed = 20250;
    std::mt19937 rng(seed);
    const int rates[] = {11025, 11111, 22050};
    const std::size_t sizeFields[] = {4, 16, 40};
    const std::size_t frameBytes = static_cast<std::size_t>(player->outputBytesPerFrame());
    int loaded = 0;
    for (int round = 0; round < 2000; ++round) {
        Bytes wav = toneWav(rates[rng() % 3], rng() % 400);
        const int mutations = 1 + static_cast<int>(rng() % 4);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t field = sizeFields[rng() % 3];
            switch (rng() % 4) {
            case 0: { // any header byte but the high half of the data size
                const std::size_t at = rng() % (HeaderBytes - 2);
                if (at < wav.size()) wav[at] = static_cast<std::uint8_t>(rng());
                break;
            }
            case 1:
                if (field + 4 <= wav.size())
                    put32(wav, field, static_cast<std::uint32_t>(rng() % (2 * wav.size() + 64)));
                break;
            case 2: // the sample rate
                if (28 <= wav.size()) put32(wav, 24, static_cast<std::uint32_t>(rng()));
                break;
            default:
                wav.resize(rng() % (wav.size() + 1));
            }
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const bool ok = player->load(2, wav.data(), wav.size());
        ASSERT_EQ(ok, player->cueBytes(2) > 0);
        ASSERT_EQ(player->cueBytes(2) % frameBytes, 0u);
        DeviceLock lock(*player);
        player->play(2);
        ASSERT_EQ(player->queuedBytes(), player->cueBytes(2));
        SDL_ClearQueuedAudio(player->deviceId());
        loaded += ok ? 1 : 0;
    }
    // Both sides were reached: the damage neither always nor never broke the image.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 2000);
}

TEST_F(DummyDevice, LoadsCuesFromFilesAndResources) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("place.wav"));
    const Bytes wav = toneWav(22050, 2394);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(reinterpret_cast<const char*>(wav.data()), static_cast<qint64>(wav.size())),
                  static_cast<qint64>(wav.size()));
    }
    EXPECT_TRUE(player->loadResource(4, path));
    EXPECT_EQ(player->cueBytes(4), 2394u * 2);
    EXPECT_FALSE(player->loadResource(4, dir.filePath(QStringLiteral("missing.wav"))));
    EXPECT_EQ(player->cueBytes(4), 0u);

    // The game's own cues: each one that is built in must load; a missing one stays silent.
    const char* files[] = {":/sounds/sweep.wav", ":/sounds/discard.wav",  ":/sounds/refuse.wav",
                           ":/sounds/place.wav", ":/sounds/gameover.wav", ":/sounds/turn.wav"};
    const int count = player->loadDefaultCues();
    int present = 0;
    for (int cue = 1; cue <= 6; ++cue) {
        const bool exists = QFile::exists(QString::fromLatin1(files[cue - 1]));
        present += exists ? 1 : 0;
        EXPECT_EQ(player->cueBytes(cue) > 0, exists) << files[cue - 1];
    }
    EXPECT_EQ(count, present);
}

// An open device keeps its audio thread running through silence, so the game closes it between cues.
TEST_F(DummyDevice, RestClosesTheDeviceOnlyWhenSilentAndTheNextCueOpensItAgain) {
    ASSERT_TRUE(load(*player, 1, toneWav(11111, 20797)));
    ASSERT_TRUE(load(*player, 6, toneWav(22050, 1459)));
    const Bytes turn = player->cueData(6);
    player->play(1);
    ASSERT_GT(player->queuedBytes(), 0u);
    EXPECT_FALSE(player->rest()); // a cue is sounding: it is not cut off
    EXPECT_TRUE(player->hasDevice());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player->queuedBytes() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(player->queuedBytes(), 0u);

    EXPECT_TRUE(player->rest());
    EXPECT_TRUE(player->resting());
    EXPECT_FALSE(player->hasDevice());
    EXPECT_EQ(player->deviceId(), 0u);
    EXPECT_FALSE(player->rest()); // nothing left to close

    // The long cue, so that it is still queued when play returns on a busy machine.
    player->play(1);
    EXPECT_TRUE(player->hasDevice());
    EXPECT_FALSE(player->resting());
    EXPECT_GT(player->queuedBytes(), 0u);
    EXPECT_LE(player->queuedBytes(), player->cueBytes(1));
    EXPECT_EQ(player->cueData(6), turn); // the cues are kept as they were converted
}

TEST(SoundPlayerRest, APlayerThatNeverSoundedHasNothingToRestAndStaysClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundPlayer player;
    EXPECT_FALSE(player.rest());
    EXPECT_FALSE(player.resting());
    EXPECT_FALSE(player.hasDevice());
}

TEST(SoundPlayerLifetime, APlayerMadeAfterAnotherOpensItsOwnDeviceAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const Bytes wav = toneWav(11111, 20797);
    {
        SoundPlayer first;
        ASSERT_TRUE(first.open());
        ASSERT_TRUE(load(first, 1, wav));
        first.play(1); // destroyed while the cue sounds
    }
    SoundPlayer second;
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(load(second, 1, wav));
    DeviceLock lock(second);
    second.play(1);
    EXPECT_EQ(second.queuedBytes(), second.cueBytes(1));
}

// A driver that does not exist: no device, and the game goes on the same.
TEST(NoDevice, EveryCueIsSilentAndThePlayerTriesOnlyOnce) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    SoundPlayer player;
    // Cues still load, so a bad file is told from a missing device.
    EXPECT_TRUE(load(player, 1, toneWav(11025, 2856)));
    EXPECT_FALSE(load(player, 2, Bytes(20, 0x41)));
    player.loadDefaultCues();
    player.play(1);
    EXPECT_FALSE(player.hasDevice());
    EXPECT_EQ(player.deviceId(), 0u);
    EXPECT_FALSE(player.open());
    EXPECT_EQ(player.outputRate(), 22050);
    EXPECT_EQ(player.outputBytesPerFrame(), 2);

    // A driver that works now is not tried: a game without sound does not try again at every cue.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int cue = -1; cue <= 8; ++cue) {
        player.play(cue);
        EXPECT_EQ(player.queuedBytes(), 0u);
    }
    EXPECT_FALSE(player.open());
    EXPECT_FALSE(player.hasDevice());
    EXPECT_TRUE(load(player, 1, toneWav(11025, 2856)));
    EXPECT_EQ(player.cueBytes(1), 2856u); // kept as the file holds it, for no device

    // The failed try left SDL fit for the next player.
    SoundPlayer next;
    EXPECT_TRUE(next.open()) << SDL_GetError();
}

} // namespace
