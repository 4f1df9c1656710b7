// The six cues, synthesised: 8-bit unsigned mono PCM at the rates and lengths the game plays them.
// Each starts and ends on the midpoint with a short fade, so no cue clicks when it starts or is cut
// off by the next one. Each is scaled to the same loudness over the part that sounds (not to the
// same peak: a steady sound at the peak of a short knock is far louder), and kept inside the 8-bit
// range.

#include "Art.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace artgen {

const char* const SoundNames[6] = {"sweep", "discard", "refuse", "place", "gameover", "turn"};

namespace {

constexpr double Pi = std::numbers::pi;
using Signal = std::vector<double>;

// A fixed-seed generator of white noise in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double operator()() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    std::uint64_t state_;
};

// A state-variable filter in its trapezoidal form: stable at any cut-off below Nyquist, so the
// cut-off may glide from sample to sample.
class Filter {
public:
    struct Out {
        double low;
        double band;
    };
    Out step(double in, double cutoff, double rate, double q) {
        const double g = std::tan(Pi * std::min(cutoff, 0.45 * rate) / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1};
    }

private:
    double ic1_ = 0;
    double ic2_ = 0;
};

// Raised-cosine fades over the first and last samples; the very first and last sample become zero.
void fade(Signal& s, int in, int out) {
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < in && i < n; ++i)
        s[static_cast<std::size_t>(i)] *= 0.5 - 0.5 * std::cos(Pi * i / in);
    for (int i = 0; i < out && i < n; ++i)
        s[static_cast<std::size_t>(n - 1 - i)] *= 0.5 - 0.5 * std::cos(Pi * i / out);
}

// Scales a cue to an RMS of `db` dB of full scale over its active part (the 10 ms windows within
// 20 dB of its loudest), but never past a peak of 0.85.
void level(Signal& s, int rate, double db) {
    const std::size_t w = static_cast<std::size_t>(rate / 100);
    std::vector<double> power;
    for (std::size_t at = 0; at + w <= s.size(); at += w) {
        double sum = 0;
        for (std::size_t i = at; i < at + w; ++i)
            sum += s[i] * s[i];
        power.push_back(sum / static_cast<double>(w));
    }
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    if (power.empty() || peak == 0) return;
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    int count = 0;
    for (double p : power)
        if (p >= loudest / 100) {
            sum += p;
            ++count;
        }
    const double rms = std::sqrt(sum / count);
    const double gain = std::min(std::pow(10.0, db / 20) / rms, 0.85 / peak);
    for (double& v : s)
        v *= gain;
}

// The loudness every cue is scaled to, in dB of full scale over its active part.
constexpr double CueLevel = -15.0;

QByteArray wave(const Signal& s, int rate) {
    const auto n = static_cast<quint32>(s.size());
    QByteArray out(44, '\0');
    char* h = out.data();
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, h + at); };
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, h + at); };
    std::copy_n("RIFF", 4, h);
    put32(4, 36 + n + n % 2); // the pad byte of an odd data chunk counts too
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // one channel
    put32(24, static_cast<quint32>(rate));
    put32(28, static_cast<quint32>(rate)); // bytes per second
    put16(32, 1);                          // bytes per frame
    put16(34, 8);                          // bits per sample
    std::copy_n("data", 4, h + 36);
    put32(40, n);
    out.reserve(44 + static_cast<int>(n) + 1);
    for (double v : s)
        out.append(static_cast<char>(
            static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * std::clamp(v, -1.0, 1.0)))));
    // RIFF chunks start on even offsets: a data chunk of odd length is followed by a zero pad byte,
    // which its length leaves out.
    if (n % 2 == 1) out.append('\0');
    return out;
}

// A rush of air over the board: noise through a resonant band that falls from high to low.
Signal sweep(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    Noise noise(0x5EE9);
    Filter band;
    Filter body;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double centre = 2600.0 * std::pow(150.0 / 2600.0, t);
        const double x = noise();
        const double b = band.step(x, centre, rate, 2.5).band;
        const double l = body.step(x, centre * 0.6, rate, 0.7).low;
        const double env = std::min(1.0, t / 0.12) * (t < 0.55 ? 1.0 : std::pow((1.0 - t) / 0.45, 1.5));
        s[static_cast<std::size_t>(i)] = env * (b + 0.35 * l);
    }
    fade(s, rate / 100, rate / 50);
    level(s, rate, CueLevel);
    return s;
}

// A short blast: a burst of noise that darkens as it dies away, over a thump that falls from
// 520 to 300 Hz, pitched where small speakers still carry it.
Signal discard(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    Noise noise(0xB1A5);
    Filter dark;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double centre = 450.0 + 900.0 * std::exp(-t / 0.04);
        const double burst = dark.step(noise(), centre, rate, 1.2).band * std::exp(-t / 0.06);
        phase += 2 * Pi * (300.0 + 220.0 * std::exp(-t / 0.03)) / rate;
        const double thump = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * std::exp(-t / 0.07);
        s[static_cast<std::size_t>(i)] = burst * 1.4 + thump;
    }
    fade(s, rate / 400, rate / 40);
    level(s, rate, CueLevel);
    return s;
}

// "Uh-uh": two short hums, the second a fourth lower, each dying away at once. Round tones (a
// fundamental and two soft overtones) instead of a buzz: it still says no, without grating on the
// most frequent mistake.
Signal refuse(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    struct Hum {
        double start, f, amp;
    };
    constexpr Hum Hums[]{{0.0, 330.0, 1.0}, {0.15, 247.0, 0.9}};
    for (const Hum& h : Hums) {
        double phase = 0;
        for (int i = static_cast<int>(h.start * rate); i < n; ++i) {
            const double t = static_cast<double>(i) / rate - h.start;
            phase += 2 * Pi * h.f / rate;
            const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
            const double env = std::min(1.0, t / 0.008) * std::exp(-t / 0.045);
            s[static_cast<std::size_t>(i)] += h.amp * tone * env;
        }
    }
    fade(s, rate / 100, rate / 25);
    level(s, rate, CueLevel - 1.0);
    return s;
}

// A knock on wood: a few damped partials from 430 Hz up, where small speakers carry them, a little
// body below, and a breath of noise.
Signal place(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    Noise noise(0x0C0C);
    Filter dull;
    struct Partial {
        double f, amp, tau;
    };
    constexpr Partial Partials[]{
        {430.0, 1.0, 0.028}, {690.0, 0.6, 0.018}, {1040.0, 0.35, 0.010}, {180.0, 0.3, 0.030}};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        for (const Partial& p : Partials)
            v += p.amp * std::sin(2 * Pi * p.f * t) * std::exp(-t / p.tau);
        v += 0.4 * dull.step(noise(), 1800.0, rate, 0.7).low * std::exp(-t / 0.004);
        s[static_cast<std::size_t>(i)] = v;
    }
    fade(s, rate / 700, rate / 50);
    level(s, rate, CueLevel);
    return s;
}

// A short falling tune: four notes down a minor scale, the last held with a slow vibrato and
// sinking a little as it fades.
Signal gameOver(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    struct Note {
        double start, length, f;
    };
    constexpr Note Notes[]{
        {0.00, 0.24, 523.25}, {0.22, 0.24, 466.16}, {0.44, 0.24, 392.00}, {0.66, 0.83, 311.13}};
    const double total = static_cast<double>(n) / rate;
    for (const Note& note : Notes) {
        const bool last = &note == &Notes[3];
        const double length = last ? total - note.start : note.length;
        double phase = 0;
        const int first = static_cast<int>(note.start * rate);
        const int count = static_cast<int>(length * rate);
        for (int i = 0; i < count && first + i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            double f = note.f;
            if (last)
                f *= (1.0 + 0.012 * std::sin(2 * Pi * 5.0 * t) * std::min(1.0, t / 0.2)) * (1.0 - 0.03 * t);
            phase += 2 * Pi * f / rate;
            const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
            const double attack = std::min(1.0, t / 0.012);
            const double release = std::min(1.0, (length - t) / 0.03);
            const double decay = last ? std::exp(-t / 0.45) : std::exp(-t / 0.3);
            s[static_cast<std::size_t>(first + i)] += tone * attack * release * decay;
        }
    }
    fade(s, rate / 400, rate / 20);
    level(s, rate, CueLevel);
    return s;
}

// A light tick: a high, quickly damped ping.
Signal turn(int rate, int n) {
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        s[static_cast<std::size_t>(i)] = std::sin(2 * Pi * 2350.0 * t) * std::exp(-t / 0.008) +
                                         0.6 * std::sin(2 * Pi * 3720.0 * t) * std::exp(-t / 0.004) +
                                         0.4 * std::sin(2 * Pi * 1180.0 * t) * std::exp(-t / 0.012);
    }
    fade(s, rate / 1000, rate / 100);
    level(s, rate, CueLevel);
    return s;
}

} // namespace

QByteArray sound(const QString& name) {
    if (name == "sweep") return wave(sweep(11111, 20797), 11111);
    if (name == "discard") return wave(discard(11025, 2856), 11025);
    if (name == "refuse") return wave(refuse(22050, 8865), 22050);
    if (name == "place") return wave(place(22050, 2394), 22050);
    if (name == "gameover") return wave(gameOver(22050, 32768), 22050);
    if (name == "turn") return wave(turn(22050, 1459), 22050);
    return {};
}

} // namespace artgen
