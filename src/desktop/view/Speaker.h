#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace parzella {

class SoundPlayer;

// The game's sound side: a thread of its own that owns the sound player and its audio device.
// The GUI thread only leaves requests in a mailbox and returns: loading SDL and the cues, opening,
// closing and reopening the device all happen on the speaker's thread, so nothing there can hold
// up the game.
//
// - prepare() readies everything in the background, so the first cue sounds at once; only the first
//   call does anything.
// - play(cue) starts a cue; the newest cue cuts off the last, and cues asked for while the thread
//   is busy collapse into the newest one.
// - Without a device every cue is silent. A cue after a failed open or a lost device (a sound
//   server that restarted) tries the device again, at most once every retry interval.
// - After the rest interval without a cue the device is closed (once it has played out); the next
//   cue opens it again. A rest interval of zero keeps it open.
class Speaker {
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        std::chrono::milliseconds restAfter{5000};
        std::chrono::milliseconds retryEvery{2000};
        // Fills the player with its cues on the speaker's thread, before the device first opens.
        std::function<void(SoundPlayer&)> loadCues;
    };
    // What the speaker's thread has done so far.
    struct Report {
        bool prepared = false;  // cues loaded and the device tried once
        bool device = false;    // a device is open
        int opens = 0;          // tries to open the device, successful or not
        int cuesPlayed = 0;     // cues handed to an open device
        int cuesSilent = 0;     // cues that found no device
        int rests = 0;          // times the device was closed for quiet
        std::size_t queued = 0; // bytes the device still had to play after the last cue started
    };

    explicit Speaker(Options options);
    // Ends the thread; the device is closed before the cues go.
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void prepare();
    void play(int cue);

    Report report() const;
    // Waits until the thread has handled every request made so far (for tests and tools); false
    // on timeout.
    bool waitIdle(std::chrono::milliseconds timeout) const;
    // Runs f with the player on the speaker's thread and waits for it (for tests and tools).
    void inspect(const std::function<void(SoundPlayer&)>& f);

private:
    void run();
    void handleCue(SoundPlayer& player, int cue, Clock::time_point now);
    bool ensureDevice(SoundPlayer& player, Clock::time_point now);

    const Options options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable idle_;
    bool stop_ = false;
    bool prepareWanted_ = false;
    int pendingCue_ = 0;
    const std::function<void(SoundPlayer&)>* pendingInspect_ = nullptr;
    bool busy_ = false;
    Report report_;

    // Only the speaker's thread touches these.
    std::unique_ptr<SoundPlayer> player_;
    bool cuesLoaded_ = false;
    bool prepared_ = false;
    bool tried_ = false;
    Clock::time_point lastTry_{};
    Clock::time_point lastCue_{};

    std::thread thread_; // last: it starts when everything above is ready
};

} // namespace parzella
