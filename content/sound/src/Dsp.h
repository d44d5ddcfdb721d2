// Small signal-processing kit of the sound generator: seeded noise, filters, curves, envelopes
// and the sample buffer that instruments and effects draw into. Everything is deterministic:
// the same seed gives the same samples on every run and with any number of threads.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace casita::sound {

// ---- constants ------------------------------------------------------------------------------

inline constexpr int kSampleRate = 44100;  // Hz, every generated clip
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return 20.0 * std::log10(gain > 1e-12 ? gain : 1e-12); }
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// ---- noise ----------------------------------------------------------------------------------

// SplitMix64: tiny, fast and the same everywhere. Each clip seeds its own from its path.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  static Rng FromName(std::string_view name);

  std::uint64_t Next();
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }

 private:
  std::uint64_t state_;
};

// ---- buffer ---------------------------------------------------------------------------------

// Interleaved float samples. A looping buffer wraps writes past its end to its start, so a note
// that rings over the loop point carries on at the beginning, as it would when the loop plays.
struct Buffer {
  int channels = 1;
  int frames = 0;
  bool wrap = false;
  std::vector<float> samples;

  Buffer() = default;
  Buffer(int channelsIn, int framesIn, bool wrapIn = false)
      : channels(channelsIn), frames(framesIn), wrap(wrapIn),
        samples(static_cast<std::size_t>(channelsIn) * framesIn, 0.0f) {}

  float& At(int frame, int channel) { return samples[static_cast<std::size_t>(frame) * channels + channel]; }
  float At(int frame, int channel) const { return samples[static_cast<std::size_t>(frame) * channels + channel]; }

  // Adds a mono signal starting at `startFrame`, placed by constant-power pan (-1 left .. +1 right).
  void AddMono(const std::vector<float>& mono, int startFrame, double gain, double pan = 0.0);
  // Where frame `frame` lands: wrapped round a loop, or -1 outside a plain buffer.
  int Place(long frame) const;
};

// ---- filters --------------------------------------------------------------------------------

// Direct-form-I biquad; the factories follow the audio-EQ cookbook.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  static Biquad LowPass(double hz, double q = 0.7071);
  static Biquad HighPass(double hz, double q = 0.7071);
  static Biquad BandPass(double hz, double q);  // 0 dB peak gain
  static Biquad Peak(double hz, double q, double db);
  // Two-pole resonance with unit gain at 0 Hz, as one formant of a vocal tract.
  static Biquad Resonator(double hz, double bandwidthHz);

  void SetFrom(const Biquad& coefficients) {
    b0 = coefficients.b0; b1 = coefficients.b1; b2 = coefficients.b2;
    a1 = coefficients.a1; a2 = coefficients.a2;
  }
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

// Runs a filter over a whole mono signal in place.
void Filter(std::vector<float>& signal, Biquad filter);

// ---- curves and envelopes -------------------------------------------------------------------

// Piecewise-linear curve over time (seconds); holds its end values outside its points.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
  explicit Curve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}
  double At(double t) const;

 private:
  std::vector<std::pair<double, double>> points_;
};

// Raised-cosine ramp from 0 to 1 as x goes 0..1 (clamped); smooth ends avoid clicks.
double SmoothStep(double x);
// Attack (raised cosine) then exponential decay with time constant `tau`, in seconds.
double AttackDecay(double t, double attack, double tau);
// Multiplies the last `seconds` of a signal by a raised-cosine fade to exactly zero, and the
// first `inSeconds` by a fade from zero.
void FadeEdges(std::vector<float>& signal, double inSeconds, double outSeconds);

// ---- oscillators ----------------------------------------------------------------------------

// A sine of fixed frequency by complex rotation: one multiply-add per sample instead of sin().
struct Phasor {
  double re = 0, im = 0, cr = 1, ci = 0;
  Phasor(double hz, double phase);
  double Step() {
    const double r = re * cr - im * ci;
    im = re * ci + im * cr;
    re = r;
    return im;
  }
};

// Adds an exponentially decaying sine (a struck mode) to `out`, from `startFrame` on.
void AddMode(std::vector<float>& out, int startFrame, double hz, double amplitude, double tau,
             double phase = 0.0);

}  // namespace casita::sound
