// The sound card through SDL's audio callback: SDL's audio thread pulls mixed frames from the
// mixer; the main thread syncs the mixer with the world once a frame.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace casita {

class SdlAudioOutput final : public AudioOutput {
 public:
  // The open device, or nullptr with the reason in `why`. SDL's "dummy" and "disk" drivers
  // count as no sound card unless `acceptSilentDrivers`.
  static std::unique_ptr<SdlAudioOutput> Open(AudioFormat wanted, bool acceptSilentDrivers, std::string& why);
  ~SdlAudioOutput() override;

  std::string name() const override { return "sdl:" + driver_; }
  bool advancesByGameTime() const override { return false; }
  void Frame(World& world) override { mixer_->Sync(world); }

  const Mixer& mixer() const { return *mixer_; }

 private:
  SdlAudioOutput() = default;
  static void Callback(void* self, Uint8* stream, int bytes);

  std::unique_ptr<Mixer> mixer_;
  SDL_AudioDeviceID device_ = 0;
  std::string driver_;
};

}  // namespace casita
