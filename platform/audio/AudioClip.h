// Sound data: float samples in [-1, 1], interleaved by channel.
#pragma once

#include <string>
#include <vector>

namespace casita {

struct AudioClip {
  std::string name;  // resource path
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // frames * channels

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }
};

}  // namespace casita
