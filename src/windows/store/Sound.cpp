#include "Sound.h"

#include "windows/Resources.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstring>

namespace parzella::win {

const std::array<const char*, Sound::LastCue>& Sound::cueFiles() {
    static const std::array<const char*, LastCue> files = {"sounds/sweep.wav",    "sounds/discard.wav",
                                                           "sounds/refuse.wav",   "sounds/place.wav",
                                                           "sounds/gameover.wav", "sounds/turn.wav"};
    return files;
}

namespace {

Sound::Cues builtInCues() {
    Sound::Cues cues{};
    for (std::size_t i = 0; i < cues.size(); ++i)
        cues[i] = resourceFile(Sound::cueFiles()[i]);
    return cues;
}

Sound::System windowsSound(Sound::System s) {
    if (!s.deviceCount) s.deviceCount = [] { return static_cast<unsigned>(waveOutGetNumDevs()); };
    // A new sound stops the one that plays; no system sound stands in for a refused one.
    if (!s.playFromMemory)
        s.playFromMemory = [](const std::uint8_t* bytes) {
            return PlaySoundW(reinterpret_cast<LPCWSTR>(bytes), nullptr,
                              SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
        };
    if (!s.stop) s.stop = [] { PlaySoundW(nullptr, nullptr, 0); };
    return s;
}

} // namespace

Sound::Sound() : Sound(builtInCues()) {}

bool Sound::isWaveImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    const std::uint32_t riffSize =
        static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
        static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    return riffSize >= 4 && riffSize <= bytes.size() - 8;
}

Sound::Sound(const Cues& cues) : Sound(cues, Options{}) {}

Sound::Sound(const Cues& cues, Options options)
    : retryEvery_(options.retryEvery), system_(windowsSound(std::move(options.system))) {
    for (std::size_t i = 0; i < cues.size(); ++i)
        if (isWaveImage(cues[i])) cues_[i] = cues[i];
}

Sound::~Sound() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Sound::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void Sound::prepare() {
    {
        std::lock_guard lock(mutex_);
        prepareWanted_ = true;
        start();
    }
    wake_.notify_all();
}

void Sound::play(int cue) noexcept {
    // Checked here, so a cue that cannot sound starts nothing.
    if (cue < FirstCue || cue > LastCue || cues_[static_cast<std::size_t>(cue - 1)].empty()) return;
    try {
        std::lock_guard lock(mutex_);
        pendingCue_ = cue;
        start();
    } catch (...) {
        return; // no thread: the cue stays silent, the game goes on
    }
    wake_.notify_all();
}

void Sound::devicesChanged() noexcept {
    {
        std::lock_guard lock(mutex_);
        changed_ = true;
    }
}

Sound::Report Sound::report() const {
    std::lock_guard lock(mutex_);
    return report_;
}

bool Sound::waitIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] {
        return !thread_.joinable() || (!busy_ && !prepareWanted_ && pendingCue_ == 0);
    });
}

// Asks for the device when its answer no longer holds or was "none", at most once every retry
// interval (the question costs milliseconds, without a device the most).
bool Sound::ensureDevice(Clock::time_point now) {
    const bool asked = report_.questions > 0; // only this thread writes it
    if (known_ && device_) return true;
    if (asked && now - lastQuestion_ < retryEvery_) return device_;
    lastQuestion_ = now;
    device_ = system_.deviceCount() > 0;
    known_ = true;
    std::lock_guard lock(mutex_);
    report_.asked = true;
    report_.device = device_;
    ++report_.questions;
    return device_;
}

void Sound::handleCue(int cue) {
    if (!ensureDevice(Clock::now())) {
        std::lock_guard lock(mutex_);
        ++report_.silent;
        return;
    }
    const bool played = system_.playFromMemory(cues_[static_cast<std::size_t>(cue - 1)].data());
    // A refusal is only counted: the next cue asks for the device again.
    if (!played) known_ = false;
    std::lock_guard lock(mutex_);
    ++report_.handed;
    if (!played) ++report_.refused;
}

void Sound::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_) {
            lock.unlock();
            // The system plays from our bytes: it lets go of them before they can go.
            if (report_.handed > 0) system_.stop();
            return;
        }
        const bool prepare = prepareWanted_;
        const int cue = pendingCue_;
        if (!prepare && cue == 0) {
            wake_.wait(lock);
            continue;
        }
        prepareWanted_ = false;
        pendingCue_ = 0;
        if (changed_) known_ = false;
        changed_ = false;
        busy_ = true;
        lock.unlock();
        if (prepare && report_.questions == 0) ensureDevice(Clock::now());
        if (cue != 0) handleCue(cue);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace parzella::win
