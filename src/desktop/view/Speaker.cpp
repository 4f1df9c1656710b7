#include "desktop/view/Speaker.h"

#include "desktop/view/SoundPlayer.h"

namespace parzella {

Speaker::Speaker(Options options)
    : options_(std::move(options)), player_(std::make_unique<SoundPlayer>()), thread_([this] { run(); }) {}

Speaker::~Speaker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Speaker::prepare() {
    {
        std::lock_guard lock(mutex_);
        prepareWanted_ = true;
    }
    wake_.notify_all();
}

void Speaker::play(int cue) {
    {
        std::lock_guard lock(mutex_);
        pendingCue_ = cue;
    }
    wake_.notify_all();
}

Speaker::Report Speaker::report() const {
    std::lock_guard lock(mutex_);
    return report_;
}

bool Speaker::waitIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] {
        return !busy_ && !prepareWanted_ && pendingCue_ == 0 && pendingInspect_ == nullptr;
    });
}

void Speaker::inspect(const std::function<void(SoundPlayer&)>& f) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pendingInspect_ == nullptr; });
    pendingInspect_ = &f;
    wake_.notify_all();
    idle_.wait(lock, [this, &f] { return pendingInspect_ != &f && !busy_; });
}

// Opens the device when there is none or it went away, at most once every retry interval.
bool Speaker::ensureDevice(SoundPlayer& player, Clock::time_point now) {
    if (player.hasDevice() && !player.deviceLost()) return true;
    // A device closed for quiet opens again at once; only failures wait.
    if (!player.resting() && tried_ && now - lastTry_ < options_.retryEvery) return false;
    tried_ = true;
    lastTry_ = now;
    // After a rest the device usually just opens again; when it does not (the sound server changed
    // meanwhile), SDL's audio starts afresh at once.
    bool open = player.resting() && player.open();
    if (!open) open = player.retry();
    std::lock_guard lock(mutex_);
    ++report_.opens;
    report_.device = open;
    return open;
}

void Speaker::handleCue(SoundPlayer& player, int cue, Clock::time_point now) {
    lastCue_ = now;
    if (player.cueBytes(cue) == 0) return; // an empty cue or a number outside 1..6: nothing sounds
    if (!ensureDevice(player, now)) {
        std::lock_guard lock(mutex_);
        ++report_.cuesSilent;
        return;
    }
    player.play(cue);
    const std::size_t queued = player.queuedBytes();
    std::lock_guard lock(mutex_);
    ++report_.cuesPlayed;
    report_.queued = queued;
}

void Speaker::run() {
    SoundPlayer& player = *player_;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_) {
            lock.unlock();
            // The player closes its device before its cues are released, on the thread that
            // opened it; then SDL lets go of what it kept for this thread.
            player_.reset();
            SoundPlayer::endThread();
            return;
        }
        const bool prepare = prepareWanted_;
        const int cue = pendingCue_;
        const std::function<void(SoundPlayer&)>* inspect = pendingInspect_;
        if (prepare || cue != 0 || inspect != nullptr) {
            prepareWanted_ = false;
            pendingCue_ = 0;
            busy_ = true;
            lock.unlock();
            const auto now = Clock::now();
            if ((prepare || cue != 0) && !cuesLoaded_) {
                cuesLoaded_ = true;
                if (options_.loadCues) options_.loadCues(player);
            }
            // Once is enough: later the device rests and opens with the cues.
            if (prepare && !prepared_) {
                prepared_ = true;
                if (!player.hasDevice()) ensureDevice(player, now);
                lastCue_ = now; // a device opened for nothing rests like one after a cue
                std::lock_guard reportLock(mutex_);
                report_.prepared = true;
            }
            if (cue != 0) handleCue(player, cue, now);
            if (inspect != nullptr) (*inspect)(player);
            lock.lock();
            if (inspect != nullptr) pendingInspect_ = nullptr;
            busy_ = false;
            idle_.notify_all();
            continue;
        }
        if (options_.restAfter.count() > 0 && player.hasDevice()) {
            const auto due = lastCue_ + options_.restAfter;
            if (Clock::now() >= due) {
                lock.unlock();
                // A cue still sounding is not cut off: look again a little later.
                const bool rested = player.rest();
                if (!rested) lastCue_ = Clock::now() - options_.restAfter + std::chrono::milliseconds(100);
                lock.lock();
                if (rested) {
                    ++report_.rests;
                    report_.device = false;
                }
                continue;
            }
            wake_.wait_until(lock, due);
        } else {
            wake_.wait(lock);
        }
    }
}

} // namespace parzella
