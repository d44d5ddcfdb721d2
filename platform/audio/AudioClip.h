// Sound data: float samples in [-1, 1], interleaved by channel. A clip loaded from a file knows
// its length from the file's header and gets its samples when it is first played (see
// EnsureSamples), so sounds nobody plays take no memory.
#pragma once

#include <string>
#include <vector>

namespace casita {

struct AudioClip {
  std::string name;  // resource path
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // frames * channels; empty while a loaded clip waits to be played
  int fileFrames = 0;          // frames of a loaded clip whose samples are not decoded yet

  int frames() const {
    if (channels <= 0) return 0;
    return samples.empty() ? fileFrames : static_cast<int>(samples.size()) / channels;
  }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
  // True when every frame's samples are there to be mixed.
  bool hasSamples() const {
    return channels > 0 && !samples.empty() && samples.size() == static_cast<std::size_t>(frames()) * channels;
  }
};

// True when clip.samples holds every frame, decoding them first for a clip that was loaded with
// its length only; false when there are none to be had (the loader logs why). Game thread only.
bool EnsureSamples(AudioClip& clip);

// What decodes clips that wait for their samples (Resources installs it); it returns false for
// a clip it knows nothing of.
using SampleLoader = bool (*)(AudioClip& clip);
void SetSampleLoader(SampleLoader loader);

}  // namespace casita
