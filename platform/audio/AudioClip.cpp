// Clips whose samples come when first played.
#include "platform/audio/AudioClip.h"

namespace casita {
namespace {

SampleLoader& ClipLoader() {
  static SampleLoader loader = nullptr;
  return loader;
}

}  // namespace

void SetSampleLoader(SampleLoader loader) { ClipLoader() = loader; }

bool EnsureSamples(AudioClip& clip) {
  if (clip.hasSamples()) return true;
  if (clip.frames() <= 0 || !ClipLoader() || !ClipLoader()(clip)) return false;
  return clip.hasSamples();
}

}  // namespace casita
