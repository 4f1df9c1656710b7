#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

namespace parzella::win {

// The game's six cues (sndSweep .. sndTurn), each a whole WAVE file image played from memory through
// PlaySoundW: asynchronous, and the newest cutting off the last. Everything that touches the sound
// system runs on a thread of its own, so no cue holds up a click's drawing: the GUI thread only leaves
// the cue's number and returns, and cues asked for while the thread is busy collapse into the newest.
//
// The sound thread asks for a wave output device once (the first question loads the whole audio
// stack), and again only after a refused cue, after devicesChanged(), or, while there is none, at a
// cue once the retry interval has passed since the last question. Without a device every cue is
// silent; a cue the system refuses is dropped and the game goes on.
class Sound {
public:
    static constexpr int FirstCue = 1;
    static constexpr int LastCue = 6;
    // Cue k's file image at index k - 1; an empty or damaged one stays silent. The bytes must outlive
    // the Sound.
    using Cues = std::array<std::span<const std::uint8_t>, LastCue>;
    struct System {
        std::function<unsigned()> deviceCount;                   // waveOutGetNumDevs
        std::function<bool(const std::uint8_t*)> playFromMemory; // PlaySoundW; false when refused
        std::function<void()> stop;                              // PlaySoundW(nullptr)
    };
    struct Options {
        std::chrono::milliseconds retryEvery{2000};
        System system; // empty: Windows' own
    };
    // What the sound thread has done so far.
    struct Report {
        bool asked = false;      // the device count was asked at least once
        bool device = false;     // a device at the last question
        int questions = 0;       // times the device count was asked
        std::size_t handed = 0;  // cues handed to the system
        std::size_t refused = 0; // of those, refused
        std::size_t silent = 0;  // cues that found no device
    };

    // The cues built into the exe (resources/sounds/).
    Sound();
    explicit Sound(const Cues& cues);
    Sound(const Cues& cues, Options options);
    // Stops a cue that still sounds, before its bytes could go, and ends the thread.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the sound thread and has it ask for the device, so the first cue sounds at once; the
    // window calls it after its first show, as the question costs the start tens of milliseconds.
    void prepare();
    // Leaves the cue for the sound thread and returns at once; a number outside 1..6, an empty cue or
    // no device does nothing. Never throws.
    void play(int cue) noexcept;
    // A device came or went (WM_DEVICECHANGE): the next cue asks again.
    void devicesChanged() noexcept;

    Report report() const;
    // Waits until the sound thread has handled every request made so far (for tests); false on
    // timeout.
    bool waitIdle(std::chrono::milliseconds timeout) const;

    // Whether bytes are a whole RIFF WAVE image: the system reads as far as the image's header says,
    // so a header that claims more than there is would have it read past the cue.
    static bool isWaveImage(std::span<const std::uint8_t> bytes);

    // The six cues' files under resources/.
    static const std::array<const char*, LastCue>& cueFiles();

private:
    using Clock = std::chrono::steady_clock;
    void start(); // with mutex_ held
    void run();
    void handleCue(int cue);
    bool ensureDevice(Clock::time_point now);

    Cues cues_{};
    const std::chrono::milliseconds retryEvery_;
    System system_;

    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable idle_;
    bool stop_ = false;
    bool prepareWanted_ = false;
    bool changed_ = false;
    int pendingCue_ = 0;
    bool busy_ = false;
    Report report_;

    // Only the sound thread touches these.
    bool known_ = false; // the device count was asked and still holds
    bool device_ = false;
    Clock::time_point lastQuestion_{};

    std::thread thread_; // started at the first prepare or cue
};

} // namespace parzella::win
