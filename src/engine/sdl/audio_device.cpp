#include "engine/sdl/audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <thread>

namespace engine {
namespace {

// The output: 16-bit stereo at this rate (SDL converts for the device when it differs).
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr Uint16 kBufferFrames = 1024;

// SDL's audio subsystem is started and stopped by the workers one at a time, so that a
// device closing never overlaps the next one opening.
std::mutex& SdlAudioCalls() {
  static std::mutex calls;
  return calls;
}

void Pull(void* mixer, std::uint8_t* stream, int bytes) {
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * kOutputChannels);
  static_cast<VoiceMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every step of a failed open on stderr (eight lines on a machine without a
// sound card); the game says what matters in one line of its own, so its messages are
// dropped. The library is the one SDL loads, when it is there at all.
void QuietAlsa() {
  using Handler = decltype(&IgnoreAlsaMessage);
  static const bool quieted = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (!setHandler) return false;
    setHandler(IgnoreAlsaMessage);
    return true;
  }();
  (void)quieted;
}

}  // namespace

std::uint32_t AudioDevice::OpenDefaultOutput(VoiceMixer& mixer, std::string& failure) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = Pull;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    failure = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

AudioDevice::AudioDevice(int mixerChannels, Opener open)
    : shared_(std::make_shared<Shared>(mixerChannels)) {
  std::thread([shared = shared_, open = std::move(open)] { OpenOnWorker(shared, open); }).detach();
}

AudioDevice::~AudioDevice() {
  std::uint32_t device = 0;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->abandoned = true;
    device = shared_->device;
  }
  // Still opening: the worker closes what it opens. The mixer stays with the closing
  // worker, for SDL's audio thread pulls it until the device is closed.
  if (device != 0) std::thread([shared = shared_, device] { Close(device); }).detach();
}

std::string AudioDevice::Failure() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->failure;
}

AudioDevice::State AudioDevice::Wait() const {
  std::unique_lock lock(shared_->mutex);
  shared_->settled.wait(lock, [this] { return GetState() != State::kOpening; });
  return GetState();
}

void AudioDevice::OpenOnWorker(const std::shared_ptr<Shared>& shared, const Opener& open) {
  std::string failure;
  std::uint32_t device = 0;
  {
    std::lock_guard calls(SdlAudioCalls());
    device = open(shared->mixer, failure);
  }
  bool abandoned = false;
  {
    std::lock_guard lock(shared->mutex);
    abandoned = shared->abandoned;
    if (!abandoned) shared->device = device;
    shared->failure = failure;
    shared->state = device != 0 ? State::kOpen : State::kMissing;
  }
  shared->settled.notify_all();
  if (abandoned && device != 0) Close(device);
}

void AudioDevice::Close(std::uint32_t device) {
  std::lock_guard calls(SdlAudioCalls());
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
