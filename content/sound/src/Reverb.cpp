// Stereo room of the sound generator (see Reverb.h).
#include "Reverb.h"

#include <array>

namespace casita::sound {
namespace {

// Mixes the buffer down to one signal, runs it through a separate bank of delay lines for each
// output channel and adds the result onto the dry samples. A bank sums eight parallel combs, which
// make the decaying tail, then sends that sum through four all-passes in series to thicken the
// echoes. The lines carry their contents from frame to frame, so frames must be fed in order.
constexpr std::array<int, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPassFrames = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;  // frames added to the right channel's delays

class Comb {
 public:
  explicit Comb(int frames) : line_(frames, 0.0) {}
  // The low-pass in `store_` sits inside the feedback loop, so highs fade faster than lows. It
  // passes 0 Hz at gain 1, so `feedback` must stay below 1 for the tail to decay.
  double Process(double x, double feedback, double damping) {
    const double y = line_[pos_];
    store_ = y * (1.0 - damping) + store_ * damping;
    line_[pos_] = x + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return y;
  }

 private:
  std::vector<double> line_;
  std::size_t pos_ = 0;
  double store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(int frames) : line_(frames, 0.0) {}
  // A lone 1 comes out as -1 at once, then as 1, 0.5, 0.25 at successive multiples of the delay.
  double Process(double x) {
    const double delayed = line_[pos_];
    line_[pos_] = x + delayed * 0.5;
    pos_ = (pos_ + 1) % line_.size();
    return delayed - x;
  }

 private:
  std::vector<double> line_;
  std::size_t pos_ = 0;
};

struct Channel {
  std::vector<Comb> combs;
  std::vector<AllPass> allPasses;
  explicit Channel(int spread) {
    for (const int f : kCombFrames) combs.emplace_back(f + spread);
    for (const int f : kAllPassFrames) allPasses.emplace_back(f + spread);
  }
  double Process(double x, double feedback, double damping) {
    double y = 0;
    for (Comb& c : combs) y += c.Process(x, feedback, damping);
    for (AllPass& a : allPasses) y = a.Process(y);
    return y;
  }
};

}  // namespace

void AddRoom(Buffer& buffer, const RoomSettings& settings) {
  // Size 0..1 maps to 0.7..0.98; 0.7 gives 0.896.
  const double feedback = 0.7 + 0.28 * settings.size;
  const double damping = 0.4 * settings.damping;
  constexpr double kInputGain = 0.015;  // keeps the sum of eight combs in range
  std::vector<Channel> channels;
  for (int c = 0; c < buffer.channels; ++c) channels.emplace_back(c * kStereoSpread);

  Buffer wet(buffer.channels, buffer.frames);
  const int laps = buffer.wrap ? 2 : 1;
  // The second lap starts with the lines still ringing from the first and overwrites its wet
  // frames. The dry buffer must stay unchanged until both laps are done.
  for (int lap = 0; lap < laps; ++lap)
    for (int i = 0; i < buffer.frames; ++i) {
      // Both channels feed each room a mono sum, as a real room hears the whole band.
      double mono = 0;
      for (int c = 0; c < buffer.channels; ++c) mono += buffer.At(i, c);
      mono *= kInputGain / buffer.channels;
      for (int c = 0; c < buffer.channels; ++c)
        wet.At(i, c) = static_cast<float>(channels[c].Process(mono, feedback, damping));
    }
  for (std::size_t k = 0; k < buffer.samples.size(); ++k)
    buffer.samples[k] += static_cast<float>(wet.samples[k] * settings.wet * 3.0);  // 3: the classic wet scale
}

}  // namespace casita::sound
