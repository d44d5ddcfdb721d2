// Loudness normalisation and peak limiting of the sound generator (see Mastering.h).
#include "Mastering.h"

#include <algorithm>

namespace casita::sound {
namespace {

constexpr double kBlockSeconds = 0.05;
constexpr double kGateDb = 20.0;             // blocks this far under the loudest are ignored
constexpr int kLookaheadFrames = 96;         // ~2 ms: the limiter ramps down before a peak
constexpr double kReleaseSeconds = 0.08;

// The two stages of the K-weighting pre-filter, computed for our sample rate.
Biquad KShelf() {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2.0 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

Biquad KHighPass() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  Biquad f;
  f.b0 = 1.0; f.b1 = -2.0; f.b2 = 1.0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / q + k * k) / a0;
  return f;
}

double FramePeak(const Buffer& b, int frame) {
  double p = 0;
  for (int c = 0; c < b.channels; ++c) p = std::max(p, std::abs(static_cast<double>(b.At(frame, c))));
  return p;
}

void Scale(Buffer& b, double gain) {
  for (float& s : b.samples) s = static_cast<float>(s * gain);
}

// Gain per frame that brings every peak down to `ceiling`: a look-ahead minimum, smoothed by a
// box of the same length (so the gain has reached its floor when the peak arrives), then a
// slow release. For a loop the indices run round the circle and the release runs two laps.
std::vector<double> LimiterGain(const Buffer& b, double ceiling) {
  const int n = b.frames;
  auto index = [&](long i) -> long {
    if (b.wrap) return ((i % n) + n) % n;
    return i;
  };
  std::vector<double> needs(n);
  for (int i = 0; i < n; ++i) {
    const double p = FramePeak(b, i);
    needs[i] = p > ceiling ? ceiling / p : 1.0;
  }
  auto needAt = [&](long i) { const long j = index(i); return (j < 0 || j >= n) ? 1.0 : needs[j]; };

  std::vector<double> lookMin(n);
  for (int i = 0; i < n; ++i) {
    double m = 1.0;
    for (int k = 0; k <= kLookaheadFrames; ++k) m = std::min(m, needAt(static_cast<long>(i) + k));
    lookMin[i] = m;
  }
  auto lookMinAt = [&](long i) { const long j = index(i); return (j < 0 || j >= n) ? 1.0 : lookMin[j]; };
  std::vector<double> smooth(n);
  double sum = 0;
  for (int k = 0; k <= kLookaheadFrames; ++k) sum += lookMinAt(-k);
  for (int i = 0; i < n; ++i) {
    if (i > 0) sum += lookMinAt(i) - lookMinAt(static_cast<long>(i) - kLookaheadFrames - 1);
    smooth[i] = sum / (kLookaheadFrames + 1);
  }

  const double release = 1.0 - std::exp(-1.0 / (kReleaseSeconds * kSampleRate));
  std::vector<double> gain(n, 1.0);
  double g = 1.0;
  for (int lap = 0; lap < (b.wrap ? 2 : 1); ++lap)
    for (int i = 0; i < n; ++i) {
      g = std::min(smooth[i], g + (1.0 - g) * release);
      gain[i] = g;
    }
  return gain;
}

void Limit(Buffer& b, double ceiling) {
  bool over = false;
  for (int i = 0; i < b.frames && !over; ++i) over = FramePeak(b, i) > ceiling;
  if (!over) return;
  const std::vector<double> gain = LimiterGain(b, ceiling);
  for (int i = 0; i < b.frames; ++i)
    for (int c = 0; c < b.channels; ++c) b.At(i, c) = static_cast<float>(b.At(i, c) * gain[i]);
}

}  // namespace

double LoudnessDb(const Buffer& buffer) {
  const int block = Frames(kBlockSeconds);
  std::vector<double> blockPower((buffer.frames + block - 1) / block, 0.0);
  for (int c = 0; c < buffer.channels; ++c) {
    Biquad shelf = KShelf(), highPass = KHighPass();
    for (int i = 0; i < buffer.frames; ++i) {
      const double y = highPass.Process(shelf.Process(buffer.At(i, c)));
      blockPower[i / block] += y * y;
    }
  }
  double loudest = 0;
  for (std::size_t k = 0; k < blockPower.size(); ++k) {
    const int length = std::min(block, buffer.frames - static_cast<int>(k) * block);
    blockPower[k] /= std::max(1, length);
    loudest = std::max(loudest, blockPower[k]);
  }
  const double gate = loudest * std::pow(10.0, -kGateDb / 10.0);
  double sum = 0;
  int counted = 0;
  for (const double p : blockPower)
    if (p >= gate && p > 0) {
      sum += p;
      ++counted;
    }
  return counted == 0 ? -120.0 : 10.0 * std::log10(sum / counted);
}

double PeakDb(const Buffer& buffer) {
  double p = 0;
  for (const float s : buffer.samples) p = std::max(p, std::abs(static_cast<double>(s)));
  return GainToDb(p);
}

void Master(Buffer& buffer, double targetDb) {
  const double ceiling = DbToGain(kCeilingDb);
  // Limiting takes a little level away; a second pass puts it back and limits again.
  for (int pass = 0; pass < 2; ++pass) {
    const double level = LoudnessDb(buffer);
    if (level <= -119.0) return;  // silence stays silence
    Scale(buffer, DbToGain(targetDb - level));
    Limit(buffer, ceiling);
  }
  // The second limit may leave the level a hair low, never the peak high; a last safety scale
  // catches rounding of the gain curve.
  const double peak = DbToGain(PeakDb(buffer));
  if (peak > ceiling) Scale(buffer, ceiling / peak);
}

}  // namespace casita::sound
