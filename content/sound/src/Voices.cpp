// Formant synthesis of the voices, the meow and the bark (see Voices.h).
#include "Voices.h"

#include <algorithm>
#include <array>

namespace casita::sound {
namespace {

// ---- types ----------------------------------------------------------------------------------

// Formant frequencies of an adult man's vowels, Hz; other tracts scale them.
struct Vowel {
  std::array<double, 4> hz;
};
constexpr Vowel kAh{{730, 1090, 2440, 3400}};
constexpr Vowel kOh{{570, 840, 2410, 3300}};
constexpr Vowel kOo{{300, 870, 2240, 3300}};
constexpr Vowel kEe{{270, 2290, 3010, 3700}};
constexpr Vowel kEh{{530, 1840, 2480, 3500}};
constexpr Vowel kAe{{660, 1720, 2410, 3400}};
// One width per formant, in the order of `Vowel::hz`. The users scale it by the tract along with
// the formants, which keeps the height of each resonance the same for every voice size.
constexpr std::array<double, 4> kBandwidthHz = {70, 90, 150, 220};

struct VoiceShape {
  double seconds = 0.5;
  Curve pitchHz{{0, 120}};
  Curve voiced{{0, 1}};             // level of the voiced sound, 0..1
  Curve breath{{0, 0}};             // level of the breath noise, 0..1
  // Needs at least one entry, as FormantsAt reads the first unconditionally, and times must
  // ascend.
  std::vector<std::pair<double, Vowel>> vowels;  // vowel targets over time
  double tract = 1.0;               // formant scale: 1 man, about 1.2 woman, 1.3 child
  double vibratoHz = 5.5, vibratoDepth = 0.012, jitter = 0.004;
  double tilt = 1.1;                // source harmonics fall as 1/h^tilt
  double roughness = 0.0;           // amplitude wobble at half the pitch: a growl
  double topHz = 6000.0;            // no harmonics above
};

constexpr int kControlFrames = 32;  // formants and harmonic levels are updated this often
// Enough to reach `topHz` as long as the pitch stays above topHz / 96, which is 62.5 Hz for the
// default 6000.
constexpr int kMaxHarmonics = 96;

// ---- synthesis ------------------------------------------------------------------------------

std::array<double, 4> FormantsAt(const VoiceShape& v, double t) {
  // Slides linearly between the two vowels around `t` and holds the first and last ones outside
  // their times. For the man at 0.27 s, halfway from "oh" at 0.22 to "ah" at 0.32, the first
  // formant is (570 + 730) / 2 = 650 Hz. Two keys at the same time count as a jump to the later
  // one.
  const auto& keys = v.vowels;
  std::array<double, 4> f = keys.front().second.hz;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const double span = keys[i].first - keys[i - 1].first;
      const double x = span <= 0 ? 1.0 : std::clamp((t - keys[i - 1].first) / span, 0.0, 1.0);
      for (int k = 0; k < 4; ++k) f[k] = keys[i - 1].second.hz[k] + (keys[i].second.hz[k] - keys[i - 1].second.hz[k]) * x;
      break;
    }
    f = keys[i].second.hz;
  }
  for (double& hz : f) hz *= v.tract;
  return f;
}

// Magnitude of the cascade of formant resonances at `hz`, 1 at 0 Hz.
double TractGain(const std::array<double, 4>& formants, double tract, double hz) {
  // `formants` arrive already scaled by the tract, so `tract` is applied to the bandwidths only.
  // At its own centre a resonance contributes f / b, for example 730 / 70, about 10.4 for the
  // first formant of "ah".
  double g = 1.0;
  for (int k = 0; k < 4; ++k) {
    const double f = formants[k], b = kBandwidthHz[k] * tract;
    const double d = f * f - hz * hz;
    g *= f * f / std::sqrt(d * d + (b * hz) * (b * hz));
  }
  return g;
}

// Adds up the harmonics of the pitch, each weighted by tilt and tract, and mixes in noise filtered
// by the same formants. Pitch, formants and levels are worked out once per block, while phases,
// level ramps and noise advance every frame. The random draws come in a fixed order (vibrato
// phase, then one per block and one per frame), so adding or moving a draw changes the sound of
// every voice.
std::vector<float> Sing(const VoiceShape& v, Rng& rng) {
  const int total = Frames(v.seconds);
  std::vector<float> out(total, 0.0f);
  std::array<double, kMaxHarmonics + 1> from{}, to{};
  std::array<Biquad, 4> breathFilters;
  Biquad breathHighPass = Biquad::HighPass(400.0);
  double phase = 0, subPhase = 0, wobble = 0;
  const double vibratoPhase0 = rng.Uniform() * kTwoPi;

  for (int block = 0; block < total; block += kControlFrames) {
    const double t = static_cast<double>(block) / kSampleRate;
    const auto formants = FormantsAt(v, t);
    wobble = 0.92 * wobble + 0.08 * rng.Bipolar();  // slow random drift of the pitch
    const double f0 = v.pitchHz.At(t) * (1.0 + v.vibratoDepth * std::sin(vibratoPhase0 + kTwoPi * v.vibratoHz * t)) *
                      (1.0 + v.jitter * wobble * 4.0);
    // Each block ramps from the previous block's levels to the new ones, which avoids steps at
    // block borders. The first block starts from zeros, so the voice fades in from silence.
    from = to;
    const double level = v.voiced.At(t);
    for (int h = 1; h <= kMaxHarmonics; ++h) {
      const double hz = h * f0;
      // A harmonic that crosses the limit gets the target 0 and fades over one block instead of
      // being cut. With `topHz` 5000, harmonic 41 sounds at 121 Hz (4961) and fades out at 122 Hz
      // (5002).
      to[h] = hz > v.topHz ? 0.0 : level * std::pow(h, -v.tilt) * TractGain(formants, v.tract, hz);
    }
    for (int k = 0; k < 4; ++k)
      breathFilters[k].SetFrom(Biquad::Resonator(formants[k], kBandwidthHz[k] * v.tract * 1.5));
    const double breath = v.breath.At(t);

    const int end = std::min(total, block + kControlFrames);
    for (int i = block; i < end; ++i) {
      const double x = static_cast<double>(i - block) / kControlFrames;
      phase += kTwoPi * f0 / kSampleRate;
      // Kept as its own accumulator because halving `phase` would flip the sign of the sine each
      // time `phase` wraps.
      subPhase += kPi * f0 / kSampleRate;
      if (phase > kTwoPi) phase -= kTwoPi;
      if (subPhase > kTwoPi) subPhase -= kTwoPi;
      // sin(h·phase) by the Chebyshev recurrence: one multiply per harmonic.
      const double s1 = std::sin(phase), c2 = 2.0 * std::cos(phase);
      // The recurrence starts from sin(0) = 0 and sin(phase), and restarts every frame, so
      // rounding errors cannot build up along the clip.
      double prev = 0.0, cur = s1, voicedSum = 0.0;
      for (int h = 1; h <= kMaxHarmonics; ++h) {
        const double a = from[h] + (to[h] - from[h]) * x;
        // Stops only where the harmonic is silent at both ends of the block and above the limit;
        // one that is still fading out has a nonzero `from` and must be rendered.
        if (a == 0.0 && from[h] == 0.0 && to[h] == 0.0 && h * f0 > v.topHz) break;
        voicedSum += a * cur;
        const double next = c2 * cur - prev;
        prev = cur;
        cur = next;
      }
      voicedSum *= 1.0 + v.roughness * std::sin(subPhase);
      // The noise runs through the filters even while the breath is 0, so they are already settled
      // when a breath begins.
      double noise = breathHighPass.Process(rng.Bipolar());
      for (Biquad& f : breathFilters) noise = f.Process(noise);
      out[i] = static_cast<float>(0.05 * voicedSum + 0.5 * breath * noise);
    }
  }
  FadeEdges(out, 0.004, 0.03);
  return out;
}

// A sound made of repeated syllables (a giggle, barks): each adds its points to the curves.
struct SyllablePlan {
  double start, pitch, level;
};

// Points are appended in time order, so a syllable's last point must come before the next one
// starts. Into replaces only these four curves and leaves the other settings of the voice alone.
struct SyllableCurves {
  std::vector<std::pair<double, double>> pitch, voiced, breath;
  std::vector<std::pair<double, Vowel>> vowels;
  void Into(VoiceShape& v) const {
    v.pitchHz = Curve(pitch);
    v.voiced = Curve(voiced);
    v.breath = Curve(breath);
    v.vowels = vowels;
  }
};

}  // namespace

// ---- people ---------------------------------------------------------------------------------

std::vector<float> ManVoice(Rng& rng) {
  VoiceShape v;
  v.seconds = 0.75;
  v.pitchHz = Curve{{0, 118}, {0.12, 134}, {0.26, 126}, {0.36, 150}, {0.5, 138}, {0.75, 104}};
  // The voiced level dips to 0.08 between 0.29 and 0.34 s just as the breath peaks at 0.31, which
  // puts an "h" between two syllables. Shift one curve and the other has to follow.
  v.voiced = Curve{{0, 0}, {0.05, 1}, {0.23, 0.9}, {0.29, 0.08}, {0.34, 0.08}, {0.40, 1}, {0.6, 0.75}, {0.75, 0}};
  v.breath = Curve{{0, 0}, {0.26, 0}, {0.31, 0.4}, {0.37, 0.1}, {0.42, 0.0}};
  v.vowels = {{0, kOh}, {0.22, kOh}, {0.32, kAh}, {0.40, kOh}, {0.62, kOo}};
  v.tract = 1.0;
  v.tilt = 1.05;  // brighter than a real "oh", so a tablet's speaker still carries it
  v.topHz = 5000;
  return Sing(v, rng);
}

std::vector<float> WomanVoice(Rng& rng) {
  VoiceShape v;
  v.seconds = 0.65;
  v.pitchHz = Curve{{0, 235}, {0.1, 280}, {0.22, 262}, {0.32, 315}, {0.45, 292}, {0.65, 220}};
  // The same dip and breath as in the man's voice, here around 0.26 s, but the vowel stays on "ah"
  // through both syllables.
  v.voiced = Curve{{0, 0}, {0.04, 1}, {0.19, 0.9}, {0.24, 0.08}, {0.29, 0.08}, {0.34, 1}, {0.5, 0.8}, {0.65, 0}};
  v.breath = Curve{{0, 0}, {0.22, 0}, {0.26, 0.45}, {0.32, 0.1}, {0.36, 0}};
  v.vowels = {{0, kAh}, {0.5, kAh}, {0.65, kAe}};
  v.tract = 1.17;
  v.tilt = 1.0;
  v.topHz = 6500;
  return Sing(v, rng);
}

std::vector<float> BoyVoice(Rng& rng) {
  VoiceShape v;
  v.seconds = 0.55;
  v.pitchHz = Curve{{0, 320}, {0.12, 395}, {0.3, 425}, {0.45, 372}, {0.55, 330}};
  // No dip in the middle: a single syllable, whose pitch peaks at 0.3 s while the vowels move.
  v.voiced = Curve{{0, 0}, {0.03, 0.6}, {0.1, 1}, {0.4, 0.9}, {0.55, 0}};
  v.breath = Curve{{0, 0.05}, {0.55, 0.02}};
  v.vowels = {{0, kEe}, {0.08, kEe}, {0.22, kAe}, {0.38, kEh}, {0.55, kEe}};
  v.tract = 1.3;
  v.vibratoDepth = 0.015;
  v.tilt = 1.1;
  v.topHz = 7000;
  return Sing(v, rng);
}

std::vector<float> GirlVoice(Rng& rng) {
  // Syllables start 0.15 s apart and their curves end 0.145 s in, so they never overlap. Each is
  // lower and no louder than the one before.
  constexpr SyllablePlan kSyllables[4] = {{0.0, 470, 1.0}, {0.15, 450, 0.95}, {0.30, 432, 0.9}, {0.45, 405, 0.8}};
  SyllableCurves c;
  for (const SyllablePlan& s : kSyllables) {  // "h" breath, then a short "ee" sliding to "eh"
    c.pitch.insert(c.pitch.end(), {{s.start, s.pitch * 1.04}, {s.start + 0.12, s.pitch * 0.94}});
    c.voiced.insert(c.voiced.end(), {{s.start, 0}, {s.start + 0.03, 0.1}, {s.start + 0.05, s.level}, {s.start + 0.11, s.level * 0.6}, {s.start + 0.145, 0}});
    c.breath.insert(c.breath.end(), {{s.start, 0}, {s.start + 0.015, 0.5 * s.level}, {s.start + 0.045, 0.08}, {s.start + 0.14, 0}});
    c.vowels.insert(c.vowels.end(), {{s.start, kEe}, {s.start + 0.12, kEh}});
  }
  VoiceShape v;
  c.Into(v);
  v.seconds = 0.68;
  v.tract = 1.33;
  v.vibratoDepth = 0.01;
  v.tilt = 1.05;
  v.topHz = 7500;
  return Sing(v, rng);
}

// ---- pets -----------------------------------------------------------------------------------

std::vector<float> CatMeow(Rng& rng) {
  VoiceShape v;
  v.seconds = 0.78;
  v.pitchHz = Curve{{0, 470}, {0.1, 560}, {0.3, 720}, {0.5, 650}, {0.78, 430}};
  v.voiced = Curve{{0, 0}, {0.07, 0.45}, {0.16, 1}, {0.55, 0.9}, {0.78, 0}};
  v.breath = Curve{{0, 0.02}, {0.78, 0.02}};
  // The mouth opens and closes again: with the tract at 1.75 the first formant goes from 525 Hz on
  // "oo" up to about 1278 on "ah" and back.
  v.vowels = {{0, kOo}, {0.12, kEe}, {0.3, kAe}, {0.48, kAh}, {0.62, kOh}, {0.78, kOo}};
  v.tract = 1.75;
  v.vibratoHz = 6.0;
  v.vibratoDepth = 0.02;
  v.jitter = 0.006;
  v.tilt = 1.0;
  v.topHz = 9000;
  return Sing(v, rng);
}

std::vector<float> DogBark(Rng& rng) {
  constexpr SyllablePlan kBarks[2] = {{0.0, 430, 1.0}, {0.24, 400, 0.85}};
  SyllableCurves c;
  for (const SyllablePlan& b : kBarks) {  // a breathy burst, an open "wa" closing to "oof"
    // The pitch jumps up and then drops: the first bark goes 430, 516, 292 Hz within 0.15 s.
    c.pitch.insert(c.pitch.end(), {{b.start, b.pitch}, {b.start + 0.025, b.pitch * 1.2}, {b.start + 0.15, b.pitch * 0.68}});
    c.voiced.insert(c.voiced.end(), {{b.start, 0}, {b.start + 0.012, b.level}, {b.start + 0.06, b.level * 0.8}, {b.start + 0.16, 0}});
    c.breath.insert(c.breath.end(), {{b.start, 0}, {b.start + 0.006, 0.7 * b.level}, {b.start + 0.03, 0.1}, {b.start + 0.13, 0.15}, {b.start + 0.19, 0}});
    c.vowels.insert(c.vowels.end(), {{b.start, kAe}, {b.start + 0.05, kAh}, {b.start + 0.14, kOo}});
  }
  VoiceShape v;
  c.Into(v);
  v.seconds = 0.48;
  v.tract = 1.15;
  v.vibratoDepth = 0.0;
  v.jitter = 0.03;
  // The level swings between 0.65 and 1.35 over two pitch periods, so neighbouring periods differ
  // in loudness.
  v.roughness = 0.35;
  v.tilt = 0.95;
  v.topHz = 7000;
  return Sing(v, rng);
}

}  // namespace casita::sound
