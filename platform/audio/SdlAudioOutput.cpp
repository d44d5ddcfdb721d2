// Opening SDL's audio device in float format with a pull callback into the mixer.
#include "platform/audio/SdlAudioOutput.h"

#include <string_view>

namespace casita {
namespace {

constexpr int kDeviceBufferFrames = 1024;  // ~21 ms at 48 kHz: short enough for effects

// SDL's stand-ins for a sound card; they play nothing, so game time drives the sources instead.
bool IsSilentDriver(std::string_view driver) { return driver == "dummy" || driver == "disk"; }

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioFormat wanted, bool acceptSilentDrivers, std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || (IsSilentDriver(driver) && !acceptSilentDrivers)) {
    why = std::string("driver '") + (driver ? driver : "") + "' has no sound card";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  out->driver_ = driver;
  SDL_AudioSpec want{}, have{};
  want.freq = wanted.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(wanted.channels);
  want.samples = kDeviceBufferFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = out.get();
  // The mixer resamples to whatever rate the card runs at; SDL converts channels for us.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (out->device_ == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->mixer_ = std::make_unique<Mixer>(AudioFormat{have.freq, have.channels});
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so the mixer outlives every call into it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  const int channels = out->mixer_ ? out->mixer_->format().channels : 0;
  if (channels <= 0) {
    SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  const int frames = bytes / static_cast<int>(sizeof(float) * channels);
  out->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace casita
