#include "view/SoundPlayer.h"

#include <QByteArray>
#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <climits>

namespace parzella {

namespace {

// 22050 Hz is the rate of most cues, so they need no resampling. A buffer of 512 frames (23 ms)
// lets a cue start at once.
constexpr int WantedRate = 22050;
constexpr SDL_AudioFormat WantedFormat = AUDIO_S16SYS;
constexpr int WantedChannels = 1;
constexpr int BufferFrames = 512;

struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// SDL_AudioCVT rather than SDL_AudioStream: in SDL 2.26 a flushed stream that resamples drops about
// the last 1024 frames, which would cut off the end of every cue not recorded at the device's rate.
std::vector<std::uint8_t> convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 size,
                                  SDL_AudioFormat format, int channels, int rate) {
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, format,
                                         static_cast<Uint8>(channels), rate);
    if (needed < 0 || size > static_cast<Uint32>(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) return {};
    if (needed == 0) return {data, data + size};

    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(data, data + size, out.begin());
    cvt.buf = out.data();
    cvt.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) return {};
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    out.shrink_to_fit();
    return out;
}

} // namespace

SoundPlayer::SoundPlayer()
    : format_(WantedFormat), rate_(WantedRate), channels_(WantedChannels),
      bytesPerFrame_(SDL_AUDIO_BITSIZE(WantedFormat) / 8 * WantedChannels) {
    // SDL would take over SIGINT and SIGTERM; the game must still end when it is asked to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioInitialised_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = WantedRate;
    wanted.format = WantedFormat;
    wanted.channels = WantedChannels;
    wanted.samples = BufferFrames;
    wanted.callback = nullptr; // cues are pushed with SDL_QueueAudio
    SDL_AudioSpec obtained{};
    // Whatever the device prefers is fine: cues are converted to it once, at load time.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) return;
    device_ = device;
    format_ = obtained.format;
    rate_ = obtained.freq;
    channels_ = obtained.channels;
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(obtained.format) / 8 * obtained.channels;
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    // The device goes first, so nothing plays from the cues while they are released.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::load(int cue, const std::uint8_t* data, std::size_t size) {
    if (!validCue(cue)) return false;
    auto& slot = cues_[static_cast<std::size_t>(cue - 1)];
    slot.clear();
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;

    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) return false;
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length) == nullptr || wav.data == nullptr || length == 0)
        return false;

    slot = convert(spec, wav.data, length, format_, channels_, rate_);
    // A cue is played whole frames at a time; a ragged tail would shift every later sample.
    slot.resize(slot.size() - slot.size() % static_cast<std::size_t>(bytesPerFrame_));
    return !slot.empty();
}

bool SoundPlayer::loadResource(int cue, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (validCue(cue)) cues_[static_cast<std::size_t>(cue - 1)].clear();
        return false;
    }
    const QByteArray bytes = file.readAll();
    return load(cue, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size()));
}

int SoundPlayer::loadDefaultCues() {
    static const char* const files[LastCue] = {
        ":/sounds/sweep.wav", ":/sounds/discard.wav",  ":/sounds/refuse.wav",
        ":/sounds/place.wav", ":/sounds/gameover.wav", ":/sounds/turn.wav",
    };
    int loaded = 0;
    for (int cue = FirstCue; cue <= LastCue; ++cue)
        loaded += loadResource(cue, QString::fromLatin1(files[cue - 1])) ? 1 : 0;
    return loaded;
}

void SoundPlayer::play(int cue) {
    if (device_ == 0 || !validCue(cue)) return;
    const auto& samples = cues_[static_cast<std::size_t>(cue - 1)];
    if (samples.empty()) return;
    // Under the lock the audio thread sees the old cue vanish and the new one appear in one step.
    // The queue keeps its own copy, so play never waits for the sound.
    SDL_LockAudioDevice(device_);
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
    SDL_UnlockAudioDevice(device_);
}

std::size_t SoundPlayer::queuedBytes() const {
    return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_);
}

const std::vector<std::uint8_t>& SoundPlayer::cueData(int cue) const {
    static const std::vector<std::uint8_t> none;
    return validCue(cue) ? cues_[static_cast<std::size_t>(cue - 1)] : none;
}

} // namespace parzella
