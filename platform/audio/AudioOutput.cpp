// The output factory: the sound card when there is one, else the silent null output.
#include "platform/audio/AudioOutput.h"

#include "platform/audio/SdlAudioOutput.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace casita {

void AudioOutput::Attach(World& world) const { world.audioAdvancesByGameTime = advancesByGameTime(); }

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOutputOptions& options) {
  if (options.headless) {
    Log::Write("audio: headless, no sound device, running silent");
    return std::make_unique<NullAudioOutput>();
  }
  std::string why;
  if (auto device = SdlAudioOutput::Open(options.format, options.acceptSilentDrivers, why)) {
    Log::Write("audio: playing through " + device->name());
    return device;
  }
  Log::Write("audio: no sound device (" + why + "), running silent");
  return std::make_unique<NullAudioOutput>();
}

}  // namespace casita
