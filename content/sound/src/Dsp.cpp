// Small signal-processing kit of the sound generator (see Dsp.h).
#include "Dsp.h"

#include <algorithm>

namespace casita::sound {

// ---- noise ----------------------------------------------------------------------------------

Rng Rng::FromName(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, so each clip has its own stream
  for (const char c : name) {
    // Plain char may be signed, so without the cast a byte above 127 would sign-extend, flip the
    // high bits of the hash and give another stream on some platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return Rng(h);
}

std::uint64_t Rng::Next() {
  // The state only steps by an odd constant, so it visits all 2^64 values before repeating. The
  // mixing below works on the copy z, and unsigned overflow wraps by definition.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// ---- buffer ---------------------------------------------------------------------------------

int Buffer::Place(long frame) const {
  // The remainder keeps the sign of its left side, hence the second round: with 100 frames, -1
  // gives -1, then 99. A wrapping buffer must have at least one frame.
  if (wrap) return static_cast<int>(((frame % frames) + frames) % frames);
  return frame < 0 || frame >= frames ? -1 : static_cast<int>(frame);
}

void Buffer::AddMono(const std::vector<float>& mono, int startFrame, double gain, double pan) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  // Centre gives cos(pi/4) * sqrt(2) = 1 on both sides, and hard left gives 1.41 and 0, so the
  // squares sum to 2 at each position. A mono buffer ignores pan.
  const double gains[2] = {channels == 1 ? 1.0 : std::cos(angle) * std::sqrt(2.0),
                           std::sin(angle) * std::sqrt(2.0)};
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const int frame = Place(static_cast<long>(startFrame) + static_cast<long>(i));
    // Skips rather than stops, since a signal with a negative start can still run into the buffer.
    if (frame < 0) continue;
    for (int c = 0; c < channels; ++c) At(frame, c) += static_cast<float>(mono[i] * gain * gains[c]);
  }
}

// ---- filters --------------------------------------------------------------------------------

namespace {

// Dividing by a0 here lets Process leave it out. The delay line of the result stays at zero.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = b0 / a0; f.b1 = b1 / a0; f.b2 = b2 / a0;
  f.a1 = a1 / a0; f.a2 = a2 / a0;
  return f;
}

// Keeps filter corners below Nyquist whatever a caller's sweep asks for.
double SafeHz(double hz) { return std::clamp(hz, 10.0, 0.45 * kSampleRate); }

}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
  const double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
  const double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q) {
  const double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::Peak(double hz, double q, double db) {
  // Divides by 40, not 20, because the gain at the centre is a squared: for 4 dB, a = 1.259 and a
  // * a = 1.585.
  const double a = std::pow(10.0, db / 40.0);
  const double w = kTwoPi * SafeHz(hz) / kSampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

Biquad Biquad::Resonator(double hz, double bandwidthHz) {
  // Pole radius: a wider band gives a smaller r and a shorter ring. The bandwidth must be positive
  // to keep r below 1 and the filter stable.
  const double r = std::exp(-kPi * bandwidthHz / kSampleRate);
  Biquad f;
  f.a1 = -2 * r * std::cos(kTwoPi * SafeHz(hz) / kSampleRate);
  f.a2 = r * r;
  // At 0 Hz the gain is b0 / (1 + a1 + a2), so this makes it exactly 1.
  f.b0 = 1 + f.a1 + f.a2;
  f.b1 = 0;
  f.b2 = 0;
  return f;
}

// The filter is a copy, so the caller's own keeps its delay line and can start another signal
// afresh.
void Filter(std::vector<float>& signal, Biquad filter) {
  for (float& s : signal) s = static_cast<float>(filter.Process(s));
}

// ---- curves and envelopes -------------------------------------------------------------------

double Curve::At(double t) const {
  if (points_.empty()) return 0.0;
  // Points must be in rising time order, as the first one at or after t ends the search. Between
  // {0, 380} and {0.11, 820}, t = 0.055 gives 600.
  if (t <= points_.front().first) return points_.front().second;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (t <= t1) {
      const auto& [t0, v0] = points_[i - 1];
      const double span = t1 - t0;
      return span <= 0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
    }
  }
  return points_.back().second;
}

double SmoothStep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

double AttackDecay(double t, double attack, double tau) {
  if (t < 0) return 0.0;
  // Both branches give 1 at t = attack, so the curve has no step there. A zero attack never
  // reaches this division.
  if (t < attack) return SmoothStep(t / attack);
  return std::exp(-(t - attack) / tau);
}

void FadeEdges(std::vector<float>& signal, double inSeconds, double outSeconds) {
  const int n = static_cast<int>(signal.size());
  // A fade is cut to the signal's length, and a zero-length one skips its loop and so its
  // division. In a short signal the two may overlap and multiply.
  const int fadeIn = std::min(n, Frames(inSeconds));
  const int fadeOut = std::min(n, Frames(outSeconds));
  for (int i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(SmoothStep(static_cast<double>(i) / fadeIn));
  for (int i = 0; i < fadeOut; ++i)
    signal[n - 1 - i] *= static_cast<float>(SmoothStep(static_cast<double>(i) / fadeOut));
}

// ---- oscillators ----------------------------------------------------------------------------

Phasor::Phasor(double hz, double phase) {
  re = std::cos(phase);
  im = std::sin(phase);
  const double w = kTwoPi * hz / kSampleRate;
  // Step turns the vector by this angle before it returns, so the first sample is sin(phase + w),
  // not sin(phase).
  cr = std::cos(w);
  ci = std::sin(w);
}

void AddMode(std::vector<float>& out, int startFrame, double hz, double amplitude, double tau,
             double phase) {
  if (hz >= 0.48 * kSampleRate || amplitude == 0.0) return;  // above Nyquist: would alias
  Phasor osc(hz, phase);
  const double decay = std::exp(-1.0 / (tau * kSampleRate));
  double a = amplitude;
  // A negative start is moved to frame 0, where the mode begins at full amplitude instead of part
  // way through its decay.
  for (std::size_t i = static_cast<std::size_t>(std::max(0, startFrame)); i < out.size(); ++i) {
    out[i] += static_cast<float>(a * osc.Step());
    a *= decay;
    // Stops 120 dB down, after about 13.8 tau, where the rest is inaudible.
    if (a < 1e-6 * amplitude) break;
  }
}

}  // namespace casita::sound
