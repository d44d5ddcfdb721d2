// The generator's instruments (see Instruments.h).
#include "Instruments.h"

#include <algorithm>

namespace casita::sound {
namespace {

// A struck or plucked sine partial with a two-stage decay (fast "prompt" sound, slower after-ring).
struct Partial {
  // One oscillator serves both stages, so they stay in phase and differ only in amplitude.
  Phasor osc;
  double fast, slow;          // current amplitudes of the two stages
  double fastDecay, slowDecay;  // per-sample multipliers
};

// Decaying noise burst through a low-pass: the felt or mallet touching the string or bar.
void AddStrikeNoise(std::vector<float>& out, double level, double tau, double lowPassHz, Rng& rng) {
  Biquad lp = Biquad::LowPass(lowPassHz, 0.7);
  // After eight tau only 0.03% of the burst is left. Each frame takes one number from rng, so
  // another length shifts what later users of that rng draw.
  const int n = std::min<int>(static_cast<int>(out.size()), Frames(tau * 8));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] += static_cast<float>(lp.Process(rng.Bipolar()) * level * AttackDecay(t, 0.0005, tau));
  }
}

}  // namespace

// ---- piano ----------------------------------------------------------------------------------

std::vector<float> PianoNote(double midi, double velocity, double holdSeconds, double totalSeconds, Rng& rng) {
  constexpr double kStrikePoint = 1.0 / 7.3;      // hammer position along the string
  constexpr double kAttackSeconds = 0.004;        // soft felt: no hard edge
  constexpr double kDamperTau = 0.07;             // seconds, after the key is let go
  constexpr double kDetuneCents[3] = {-0.7, 0.0, 0.8};
  const double f0 = MidiToHz(midi);
  // Stiffness doubles every two octaves: 0.00035 at note 60, 0.0007 at note 84. It stretches the
  // upper partials, so the tenth at middle C is about 1.7% sharp.
  const double inharmonicity = 0.00035 * std::pow(2.0, (midi - 60.0) / 24.0);
  const double brightness = 1800.0 + 2600.0 * velocity;  // harder hits are brighter
  // Middle C rings with a time constant of 2.6 s, the C above it with about 1.6 s.
  const double ring = 2.6 * std::pow(261.63 / f0, 0.7);    // seconds, after-ring of the fundamental

  std::vector<Partial> partials;
  for (int n = 1; n <= 40; ++n) {
    const double fn = n * f0 * std::sqrt(1.0 + inharmonicity * n * n);
    // Stopping is enough, since fn rises with n. Middle C gets 32 partials, which makes 96
    // oscillators.
    if (fn > 10000.0) break;
    // Partials with a node near the hammer are weaker: n = 7 gets a factor of about 0.43, n = 4
    // about 0.99. The 0.35 floor keeps them from vanishing.
    const double shape = (0.35 + 0.65 * std::abs(std::sin(kPi * n * kStrikePoint))) / std::pow(n, 0.8);
    // The division by 3 makes up for the three detuned strings that are summed for each partial.
    const double amp = shape / (1.0 + (fn / brightness) * (fn / brightness)) / 3.0;
    const double slowTau = ring / (1.0 + 0.22 * (n - 1));
    const double fastTau = slowTau / 4.0;
    for (const double cents : kDetuneCents) {
      const double hz = fn * std::pow(2.0, cents / 1200.0);
      // The values follow the field order of Partial. The two stages start at 65% and 35% of the
      // amplitude, so together they begin at amp.
      partials.push_back({Phasor(hz, 0.0), 0.65 * amp, 0.35 * amp, std::exp(-1.0 / (fastTau * kSampleRate)),
                          std::exp(-1.0 / (slowTau * kSampleRate))});
    }
  }

  const int total = Frames(totalSeconds);
  const int hold = Frames(holdSeconds);
  const double damper = std::exp(-1.0 / (kDamperTau * kSampleRate));
  std::vector<float> out(total, 0.0f);
  double release = 1.0;
  for (int i = 0; i < total; ++i) {
    double s = 0;
    for (Partial& p : partials) {
      s += (p.fast + p.slow) * p.osc.Step();
      p.fast *= p.fastDecay;
      p.slow *= p.slowDecay;
    }
    // Release starts from 1 and shrinks step by step, so letting go causes no jump. If the hold is
    // as long as the note, the damper never acts.
    if (i >= hold) release *= damper;
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(s * velocity * release * SmoothStep(t / kAttackSeconds));
  }
  // The noise goes in before the low-pass so that both are softened together. The fade must come
  // last, or the filter's memory would lift the end off zero again.
  AddStrikeNoise(out, 0.012 * velocity, 0.006, 1800.0, rng);
  Filter(out, Biquad::LowPass(9000.0, 0.6));
  FadeEdges(out, 0.0, std::min(0.25, totalSeconds / 4));
  return out;
}

// ---- marimba and bell -----------------------------------------------------------------------

std::vector<float> MarimbaNote(double midi, double velocity, Rng& rng) {
  const double f0 = MidiToHz(midi);
  const double tau = std::clamp(0.55 * std::sqrt(261.63 / f0), 0.18, 0.9);
  // The 2 s cap cuts low notes short: at middle C tau is 0.55 s and about 2.6% is still sounding,
  // which the closing fade takes to zero.
  std::vector<float> out(Frames(std::min(2.0, tau * 6.0)), 0.0f);
  AddMode(out, 0, f0, 1.0, tau);
  // The upper modes die 5 and 14 times faster than the fundamental, so a bright tap turns into a
  // nearly pure tone.
  AddMode(out, 0, f0 * 3.98, 0.22, tau / 5.0);
  AddMode(out, 0, f0 * 9.9, 0.05, tau / 14.0);
  for (std::size_t i = 0; i < out.size(); ++i)  // 1.5 ms mallet contact instead of a hard edge
    out[i] *= static_cast<float>(velocity * SmoothStep(static_cast<double>(i) / Frames(0.0015)));
  // Added after the loop above, so it needs its own velocity factor and keeps its own attack.
  AddStrikeNoise(out, 0.03 * velocity, 0.002, 3000.0, rng);
  FadeEdges(out, 0.0, 0.05);
  return out;
}

std::vector<float> BellNote(double midi, double velocity) {
  const double f0 = MidiToHz(midi);
  const double tau = std::clamp(1.1 * std::pow(523.25 / f0, 0.4), 0.3, 1.6);
  // At C5 tau is 1.1 s, so about 10% of the note remains at the 2.5 s cap. The 0.1 s fade below is
  // what ends it without a click.
  std::vector<float> out(Frames(std::min(2.5, tau * 4.5)), 0.0f);
  AddMode(out, 0, f0, 1.0, tau);
  AddMode(out, 0, f0 * 2.0, 0.10, tau * 0.45);
  AddMode(out, 0, f0 * 3.0, 0.06, tau * 0.3);
  AddMode(out, 0, f0 * 2.76, 0.07, tau * 0.15);  // the bar's shimmer, gone first
  AddMode(out, 0, f0 * 5.40, 0.03, tau * 0.08);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(velocity * SmoothStep(static_cast<double>(i) / Frames(0.001)));
  FadeEdges(out, 0.0, 0.1);
  return out;
}

// ---- bass and pad ---------------------------------------------------------------------------

std::vector<float> BassNote(double midi, double velocity, double holdSeconds) {
  constexpr double kHarmonics[4] = {1.0, 0.35, 0.12, 0.05};
  constexpr double kDrive = 1.6;
  const double f0 = MidiToHz(midi);
  const int hold = Frames(holdSeconds);
  // The extra 0.3 s holds six time constants of the 0.05 s release, leaving about 0.25% for the
  // final fade.
  std::vector<float> out(hold + Frames(0.3), 0.0f);
  std::vector<Phasor> osc;
  for (int h = 0; h < 4; ++h) osc.emplace_back(f0 * (h + 1), 0.0);
  const double releaseStep = std::exp(-1.0 / (0.05 * kSampleRate));
  double release = 1.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0;
    for (int h = 0; h < 4; ++h) s += kHarmonics[h] * osc[h].Step();
    if (static_cast<int>(i) >= hold) release *= releaseStep;
    const double env = SmoothStep(t / 0.006) * (0.6 + 0.4 * std::exp(-t / 0.3)) * release;
    // The envelope sits inside tanh, so the tone is richer at the start and purer as it dies away.
    // Velocity sits outside and changes loudness only. Dividing by tanh(kDrive) maps an input of 1
    // to 1.
    out[i] = static_cast<float>(std::tanh(kDrive * s * env * 0.6) / std::tanh(kDrive) * velocity);
  }
  FadeEdges(out, 0.0, 0.02);
  return out;
}

std::vector<float> PadNote(double midi, double velocity, double holdSeconds) {
  const double f0 = MidiToHz(midi);
  const int hold = Frames(holdSeconds);
  std::vector<float> out(hold + Frames(0.8), 0.0f);
  // Two voices 8 cents apart beat slowly, about twice a second at 440 Hz. The 1.3 phase offset
  // keeps them from starting aligned.
  Phasor a(f0 * std::pow(2.0, 4.0 / 1200.0), 0.0), b(f0 * std::pow(2.0, -4.0 / 1200.0), 1.3), c(f0 * 2.0, 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = SmoothStep(t / 0.35);
    // Reaches zero just as the 0.8 s tail ends, so no FadeEdges is needed. With a hold under 0.35
    // s the attack is still rising when this begins, and the note never gets to full level.
    const double release = static_cast<int>(i) < hold ? 1.0 : 1.0 - SmoothStep((t - holdSeconds) / 0.8);
    out[i] = static_cast<float>((0.5 * a.Step() + 0.5 * b.Step() + 0.12 * c.Step()) * attack * release * velocity);
  }
  return out;
}

// ---- percussion -----------------------------------------------------------------------------

std::vector<float> Woodblock(double hz, double velocity, Rng& rng) {
  // This is over five time constants of the main mode, so about 0.5% is left for the fade.
  std::vector<float> out(Frames(0.15), 0.0f);
  AddMode(out, 0, hz, 1.0, 0.028);
  AddMode(out, 0, hz * 2.71, 0.3, 0.010);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(velocity * SmoothStep(static_cast<double>(i) / Frames(0.0006)));
  AddStrikeNoise(out, 0.08 * velocity, 0.0015, 4000.0, rng);
  FadeEdges(out, 0.0, 0.03);
  return out;
}

std::vector<float> ShakerHit(double velocity, Rng& rng) {
  std::vector<float> out(Frames(0.14), 0.0f);
  Biquad band = Biquad::BandPass(5200.0, 0.9), top = Biquad::LowPass(9500.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The envelope comes after the filters, which therefore run on steady noise and don't smear
    // the 6 ms attack.
    out[i] = static_cast<float>(top.Process(band.Process(rng.Bipolar())) * AttackDecay(t, 0.006, 0.028) * velocity);
  }
  FadeEdges(out, 0.0, 0.03);
  return out;
}

std::vector<float> SoftKick(double velocity) {
  std::vector<float> out(Frames(0.4), 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch falls from 130 Hz towards 55 Hz, and is about 83 Hz after 30 ms. Summing the phase
    // keeps the wave continuous while the frequency moves; sin(kTwoPi * hz * t) would sound the
    // wrong pitch.
    phase += kTwoPi * (55.0 + 75.0 * std::exp(-t / 0.03)) / kSampleRate;
    out[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, 0.11) * velocity);
  }
  FadeEdges(out, 0.0, 0.05);
  return out;
}

}  // namespace casita::sound
