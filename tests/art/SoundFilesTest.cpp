// The six committed cues: the exact format the player loads (8-bit unsigned mono PCM in a 44-byte
// RIFF header), the rate and length of each, and a level that is heard without clipping or clicking.

#include "ArtChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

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

// How a cue sounds, measured on its samples (-1..1): the RMS over its active part (the 10 ms windows
// within 20 dB of its loudest one), how much of its energy lies in a band, and where its spectrum
// peaks. Together they tell whether the cues are about as loud as each other and where they sit.
struct Loudness {
    double peakDb = -200;   // the largest sample, dB of full scale
    double activeDb = -200; // RMS over the active windows
    double tailDb = -200;   // RMS over the cue's last quarter, against its loudest window
};

std::vector<double> signal(const std::vector<std::uint8_t>& samples) {
    std::vector<double> s;
    s.reserve(samples.size());
    for (auto v : samples)
        s.push_back((static_cast<double>(v) - 128.0) / 128.0);
    return s;
}

double db(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}

Loudness loudness(const std::vector<double>& s, std::uint32_t rate) {
    Loudness l;
    const std::size_t w = rate / 100;
    std::vector<double> power; // mean square of each window
    for (std::size_t at = 0; at + w <= s.size(); at += w) {
        double sum = 0;
        for (std::size_t i = at; i < at + w; ++i)
            sum += s[i] * s[i];
        power.push_back(sum / static_cast<double>(w));
    }
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    l.peakDb = db(peak);
    if (power.empty()) return l;
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    std::size_t count = 0;
    for (double p : power)
        if (p >= loudest / 100) {
            sum += p;
            ++count;
        }
    l.activeDb = 10 * std::log10(sum / static_cast<double>(count));
    double tail = 0;
    const std::size_t from = power.size() - (power.size() + 3) / 4;
    for (std::size_t i = from; i < power.size(); ++i)
        tail += power[i];
    l.tailDb = 10 * std::log10(std::max(tail / static_cast<double>(power.size() - from), 1e-20) / loudest);
    return l;
}

// The energy at f, from a plain Fourier sum over the whole cue.
double energyAt(const std::vector<double>& s, std::uint32_t rate, double f) {
    double re = 0;
    double im = 0;
    const double step = 2 * std::numbers::pi * f / rate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(step * static_cast<double>(i));
        im += s[i] * std::sin(step * static_cast<double>(i));
    }
    return re * re + im * im;
}

struct Spectrum {
    double dominant = 0; // Hz
    double share = 0;    // of the energy between 50 Hz and half the rate, the part in [low, high]
};

Spectrum spectrum(const std::vector<double>& s, std::uint32_t rate, double low, double high) {
    Spectrum out;
    double best = -1;
    double total = 0;
    double inside = 0;
    for (double f = 50; f < rate / 2.0; f += 10) {
        const double e = energyAt(s, rate, f);
        total += e;
        if (f >= low && f <= high) inside += e;
        if (e > best) {
            best = e;
            out.dominant = f;
        }
    }
    out.share = total > 0 ? inside / total : 0;
    return out;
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
        // A data chunk of odd length is followed by its pad byte, as RIFF requires.
        EXPECT_EQ(static_cast<qint64>(file.size()), 44 + static_cast<qint64>(w->dataSize + w->dataSize % 2))
            << c.name;
        if (w->dataSize % 2 == 1) {
            EXPECT_EQ(file.back(), '\0') << c.name << ": pad byte";
        }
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

// The cues are about as loud as each other, measured over the part that sounds: a loud cue would
// startle and a quiet one go unheard. The refusal, the most frequent mistake, is no louder than the
// rest and dies away instead of buzzing on; placing and discarding carry their energy in the band
// small speakers play.
TEST(SoundFiles, AreBalancedInLoudnessAndCarryOnSmallSpeakers) {
    double loudest = -200;
    double quietest = 0;
    for (const Cue& c : Cues) {
        const auto w = load(c);
        ASSERT_TRUE(w.has_value()) << c.name;
        const auto s = signal(w->samples);
        const Loudness l = loudness(s, w->rate);
        const Spectrum sp = spectrum(s, w->rate, 300, 1200);
        std::printf("%-9s peak %6.1f dBFS, active RMS %6.1f dBFS, tail %6.1f dB, dominant %5.0f Hz, "
                    "%3.0f%% in 300-1200 Hz\n",
                    c.name, l.peakDb, l.activeDb, l.tailDb, sp.dominant, 100 * sp.share);
        loudest = std::max(loudest, l.activeDb);
        quietest = std::min(quietest, l.activeDb);
        const std::string name = c.name;
        if (name == "refuse") {
            // The first buzz held -7.0 dBFS for 0.4 s; this one is at least 8 dB below that.
            EXPECT_LE(l.activeDb, -15.0) << "refuse is as loud as a buzz";
            EXPECT_LE(l.tailDb, -15.0) << "refuse does not die away";
        }
        if (name == "place" || name == "discard") {
            EXPECT_GE(sp.share, 0.5) << c.name << ": too little in 300-1200 Hz";
        }
    }
    EXPECT_LE(loudest - quietest, 6.0) << "the loudest cue is more than 6 dB above the quietest";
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
