#include "desktop/view/SoundPlayer.h"

#include "desktop/view/SoundLibrary.h"
#include <QByteArray>
#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace parzella {

namespace {

// 22050 Hz is the rate of most cues, so they need no resampling. A buffer of 512 frames (23 ms)
// lets a cue start at once.
constexpr int WantedRate = 22050;
constexpr SDL_AudioFormat WantedFormat = AUDIO_S16SYS;
constexpr int WantedChannels = 1;
constexpr int BufferFrames = 512;

// The SDL functions the player calls.
#define PARZELLA_SDL_FUNCTIONS(F)                                                                            \
    F(SetHint)                                                                                               \
    F(GetError)                                                                                              \
    F(InitSubSystem)                                                                                         \
    F(QuitSubSystem)                                                                                         \
    F(OpenAudioDevice)                                                                                       \
    F(CloseAudioDevice)                                                                                      \
    F(PauseAudioDevice)                                                                                      \
    F(GetAudioDeviceStatus)                                                                                  \
    F(LockAudioDevice)                                                                                       \
    F(UnlockAudioDevice)                                                                                     \
    F(QueueAudio)                                                                                            \
    F(ClearQueuedAudio)                                                                                      \
    F(GetQueuedAudioSize)                                                                                    \
    F(BuildAudioCVT)                                                                                         \
    F(ConvertAudio)

struct Sdl {
#define PARZELLA_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    PARZELLA_SDL_FUNCTIONS(PARZELLA_SDL_POINTER)
#undef PARZELLA_SDL_POINTER
    // Only from SDL 2.0.16 on; older ones keep a thread's error text until the end.
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
};

// Whether SDL was asked for, so that ending a thread never loads it.
std::atomic<bool> sdlAskedFor{false};

// Loads SDL once for the whole program; null when it is missing or lacks one of the functions.
const Sdl* loadSdl() {
    void* library = soundlib::openSdl();
    if (library == nullptr) return nullptr;
    static Sdl sdl;
    bool complete = true;
#define PARZELLA_SDL_RESOLVE(name)                                                                           \
    sdl.name = reinterpret_cast<decltype(sdl.name)>(soundlib::symbol(library, "SDL_" #name));                \
    complete = complete && sdl.name != nullptr;
    PARZELLA_SDL_FUNCTIONS(PARZELLA_SDL_RESOLVE)
#undef PARZELLA_SDL_RESOLVE
    sdl.TLSCleanup = reinterpret_cast<decltype(sdl.TLSCleanup)>(soundlib::symbol(library, "SDL_TLSCleanup"));
    return complete ? &sdl : nullptr;
}

#undef PARZELLA_SDL_FUNCTIONS

// Loaded on the first call, which only SoundPlayer::open makes.
const Sdl* sdl() {
    sdlAskedFor = true;
    static const Sdl* const loaded = loadSdl();
    return loaded;
}

// The one line a machine without sound gets on the terminal, once a run.
void sayNoDevice(const char* why) {
    static std::once_flag said;
    std::call_once(said, [why] {
        std::fprintf(stderr, "parzella: no sound device, the cues stay silent (%s)\n",
                     why != nullptr && *why != '\0' ? why : "unknown reason");
    });
}

// Samples in a WAVE image: where they are and their format.
struct Wave {
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t bytes = 0;
};

std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool isTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// The sample format of a "fmt " chunk's first 16 bytes, or 0 for one SDL cannot convert.
SDL_AudioFormat sampleFormat(const std::uint8_t* fmt) {
    constexpr std::uint16_t Pcm = 1;
    constexpr std::uint16_t Float = 3;
    const std::uint16_t tag = get16(fmt);
    const std::uint16_t bits = get16(fmt + 14);
    if (tag == Pcm && bits == 8) return AUDIO_U8;
    if (tag == Pcm && bits == 16) return AUDIO_S16LSB;
    if (tag == Pcm && bits == 32) return AUDIO_S32LSB;
    if (tag == Float && bits == 32) return AUDIO_F32LSB;
    return 0;
}

// Rates outside this range are damage, not sound; they would also make resampling blow a cue up
// a thousandfold.
constexpr std::uint32_t MinRate = 1000;
constexpr std::uint32_t MaxRate = 384000;

// Reads a RIFF/WAVE image: the first "fmt " chunk and the "data" chunk after it. Other chunks are
// skipped, the RIFF size is not trusted, and a data chunk that claims more than the image holds
// keeps the whole frames that are there. Anything else wrong, or no samples, gives nothing.
std::optional<Wave> readWave(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 12 || !isTag(data, "RIFF") || !isTag(data + 8, "WAVE")) return std::nullopt;
    std::optional<Wave> wave;
    std::size_t frameBytes = 0;
    for (std::size_t at = 12; size - at >= 8;) {
        const std::uint8_t* body = data + at + 8;
        const std::size_t left = size - at - 8;
        const std::uint32_t length = get32(data + at + 4);
        if (isTag(data + at, "fmt ")) {
            if (length < 16 || left < 16) return std::nullopt;
            const int channels = get16(body + 2);
            const std::uint32_t rate = get32(body + 4);
            const SDL_AudioFormat format = sampleFormat(body);
            frameBytes = static_cast<std::size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
            if (format == 0 || channels < 1 || channels > 8 || rate < MinRate || rate > MaxRate ||
                get16(body + 12) != frameBytes)
                return std::nullopt;
            wave = Wave{format, channels, static_cast<int>(rate), nullptr, 0};
        } else if (isTag(data + at, "data")) {
            if (!wave) return std::nullopt;
            std::size_t bytes = std::min<std::size_t>(length, left);
            bytes -= bytes % frameBytes;
            if (bytes == 0) return std::nullopt;
            wave->samples = body;
            wave->bytes = bytes;
            return wave;
        }
        // A chunk of odd length is followed by a pad byte.
        const std::uint64_t step = 8 + static_cast<std::uint64_t>(length) + (length & 1);
        if (step > size - at) break;
        at += static_cast<std::size_t>(step);
    }
    return std::nullopt;
}

} // namespace

SoundPlayer::SoundPlayer()
    : format_(WantedFormat), rate_(WantedRate), channels_(WantedChannels),
      bytesPerFrame_(SDL_AUDIO_BITSIZE(WantedFormat) / 8 * WantedChannels) {}

SoundPlayer::~SoundPlayer() {
    // The device goes first, so nothing plays from the cues while they are released.
    if (device_ != 0) sdl()->CloseAudioDevice(device_);
    if (audioInitialised_) sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::open() {
    if (resting_) {
        resting_ = false;
        return openDevice();
    }
    if (openTried_) return device_ != 0;
    openTried_ = true;
    return startAudio() && openDevice();
}

bool SoundPlayer::startAudio() {
    const Sdl* api = sdl();
    if (api == nullptr) {
        sayNoDevice("the SDL 2 library is missing or incomplete");
        return false;
    }
    // SDL would take over SIGINT and SIGTERM; the game must still end when it is asked to.
    api->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    soundlib::quietSystemAudio();
    if (api->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoDevice(api->GetError());
        return false;
    }
    // Kept to the end even without a device: quitting joins SDL's device watcher, which can sleep
    // for 100 ms.
    audioInitialised_ = true;
    return true;
}

bool SoundPlayer::deviceLost() const {
    return device_ != 0 && sdl()->GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

bool SoundPlayer::retry() {
    if (device_ != 0 && !deviceLost()) return true;
    openTried_ = true;
    resting_ = false;
    const Sdl* api = sdl();
    if (api == nullptr) return false;
    if (device_ != 0) {
        api->CloseAudioDevice(device_);
        device_ = 0;
    }
    // A sound server that went away leaves SDL's connection to it broken; only starting SDL's audio
    // afresh connects to the new one.
    if (audioInitialised_) {
        api->QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
    }
    return startAudio() && openDevice();
}

void SoundPlayer::endThread() {
    if (!sdlAskedFor) return;
    const Sdl* api = sdl();
    if (api != nullptr && api->TLSCleanup != nullptr) api->TLSCleanup();
}

bool SoundPlayer::rest() {
    if (device_ == 0) return false;
    const Sdl* api = sdl();
    // A device whose server went away plays nothing more: its queue would never run out.
    if (api->GetQueuedAudioSize(device_) > 0 && !deviceLost()) return false;
    api->CloseAudioDevice(device_);
    device_ = 0;
    resting_ = true;
    return true;
}

bool SoundPlayer::openDevice() {
    const Sdl* api = sdl();
    SDL_AudioSpec wanted{};
    wanted.freq = WantedRate;
    wanted.format = WantedFormat;
    wanted.channels = WantedChannels;
    wanted.samples = BufferFrames;
    wanted.callback = nullptr; // cues are pushed with SDL_QueueAudio
    SDL_AudioSpec obtained{};
    // Whatever the device prefers is fine: cues are converted to it once, here or when they load.
    const SDL_AudioDeviceID device = api->OpenAudioDevice(
        nullptr, 0, &wanted, &obtained,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        sayNoDevice(api->GetError());
        return false;
    }
    device_ = device;
    format_ = obtained.format;
    rate_ = obtained.freq;
    channels_ = obtained.channels;
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(obtained.format) / 8 * obtained.channels;
    for (Cue& cue : cues_)
        convertForDevice(cue);
    api->PauseAudioDevice(device_, 0);
    return true;
}

// SDL_AudioCVT rather than SDL_AudioStream: in SDL 2.26 a flushed stream that resamples drops about
// the last 1024 frames, which would cut off the end of every cue not recorded at the device's rate.
void SoundPlayer::convertForDevice(Cue& cue) const {
    if (cue.samples.empty()) return;
    const Sdl* api = sdl();
    SDL_AudioCVT cvt;
    const int needed = api->BuildAudioCVT(&cvt, cue.format, static_cast<Uint8>(cue.channels), cue.rate,
                                          format_, static_cast<Uint8>(channels_), rate_);
    const std::size_t size = cue.samples.size();
    cue.format = format_;
    cue.channels = channels_;
    cue.rate = rate_;
    if (needed < 0 || size > static_cast<std::size_t>(INT_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        cue.samples = {};
        return;
    }
    if (needed > 0) {
        cue.samples.resize(size * static_cast<std::size_t>(cvt.len_mult));
        cvt.buf = cue.samples.data();
        cvt.len = static_cast<int>(size);
        if (api->ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
            cue.samples = {};
            return;
        }
        cue.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    // A cue is played whole frames at a time; a ragged tail would shift every later sample.
    cue.samples.resize(cue.samples.size() - cue.samples.size() % static_cast<std::size_t>(bytesPerFrame_));
    cue.samples.shrink_to_fit();
}

bool SoundPlayer::load(int cue, const std::uint8_t* data, std::size_t size) {
    if (!validCue(cue)) return false;
    Cue& slot = cues_[static_cast<std::size_t>(cue - 1)];
    slot = Cue{};
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    const std::optional<Wave> wave = readWave(data, size);
    if (!wave) return false;
    slot.format = wave->format;
    slot.channels = wave->channels;
    slot.rate = wave->rate;
    slot.samples.assign(wave->samples, wave->samples + wave->bytes);
    if (device_ != 0) convertForDevice(slot);
    return !slot.samples.empty();
}

bool SoundPlayer::loadResource(int cue, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (validCue(cue)) cues_[static_cast<std::size_t>(cue - 1)] = Cue{};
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
    // An empty cue does not open the device: nothing would sound.
    if (!validCue(cue) || cues_[static_cast<std::size_t>(cue - 1)].samples.empty() || !open()) return;
    const auto& samples = cues_[static_cast<std::size_t>(cue - 1)].samples;
    if (samples.empty()) return; // it did not convert to the device's format
    // Under the lock the audio thread sees the old cue vanish and the new one appear in one step.
    // The queue keeps its own copy, so play never waits for the sound.
    const Sdl* api = sdl();
    api->LockAudioDevice(device_);
    api->ClearQueuedAudio(device_);
    api->QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
    api->UnlockAudioDevice(device_);
}

std::size_t SoundPlayer::queuedBytes() const {
    return device_ == 0 ? 0 : sdl()->GetQueuedAudioSize(device_);
}

const std::vector<std::uint8_t>& SoundPlayer::cueData(int cue) const {
    static const std::vector<std::uint8_t> none;
    return validCue(cue) ? cues_[static_cast<std::size_t>(cue - 1)].samples : none;
}

} // namespace parzella
