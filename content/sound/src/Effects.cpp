// The game's short sound effects (see Effects.h).
#include "Effects.h"

#include <algorithm>

#include "Instruments.h"

namespace casita::sound {
namespace {

// ---- building blocks ------------------------------------------------------------------------

std::vector<float> Silence(double seconds) { return std::vector<float>(Frames(seconds), 0.0f); }

void AddAt(std::vector<float>& out, const std::vector<float>& part, double atSeconds, double gain) {
  const int start = Frames(atSeconds);
  for (std::size_t i = 0; i < part.size() && start + i < out.size(); ++i) out[start + i] += static_cast<float>(part[i] * gain);
}

// A tone whose pitch follows `hz` over time, with a few harmonics, shaped by `level`.
std::vector<float> Glide(double seconds, const Curve& hz, const Curve& level, std::initializer_list<double> harmonics) {
  std::vector<float> out = Silence(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = hz.At(t);
    phase += kTwoPi * f / kSampleRate;
    double s = 0;
    int h = 1;
    for (const double a : harmonics) {
      if (h * f < 0.45 * kSampleRate) s += a * std::sin(h * phase);
      ++h;
    }
    out[i] = static_cast<float>(s * level.At(t));
  }
  return out;
}

// Noise through a band-pass whose centre follows `hz`, shaped by `level`.
std::vector<float> NoiseSweep(double seconds, const Curve& hz, double q, const Curve& level, Rng& rng) {
  std::vector<float> out = Silence(seconds);
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 32 == 0) band.SetFrom(Biquad::BandPass(hz.At(t), q));
    out[i] = static_cast<float>(band.Process(rng.Bipolar()) * level.At(t));
  }
  return out;
}

// A small knock: a few decaying modes of a wooden or plastic body and a touch of contact noise.
std::vector<float> Knock(std::initializer_list<std::pair<double, double>> modes, double tau, double noise, Rng& rng) {
  std::vector<float> out = Silence(tau * 7);
  int k = 0;
  for (const auto& [hz, amp] : modes) AddMode(out, 0, hz, amp, tau / (1.0 + 0.5 * k++));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(SmoothStep(static_cast<double>(i) / Frames(0.0008)));
  Biquad lp = Biquad::LowPass(2500.0);
  for (std::size_t i = 0; i < std::min<std::size_t>(out.size(), Frames(0.02)); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] += static_cast<float>(lp.Process(rng.Bipolar()) * noise * AttackDecay(t, 0.0004, 0.003));
  }
  FadeEdges(out, 0.0, 0.02);
  return out;
}

// A crisp but not sharp click: a ringing band of noise a few milliseconds long.
std::vector<float> Click(double hz, double seconds, Rng& rng) {
  std::vector<float> out = Silence(seconds + 0.02);
  Biquad band = Biquad::BandPass(hz, 3.0), lp = Biquad::LowPass(7000.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(lp.Process(band.Process(rng.Bipolar())) * AttackDecay(t, 0.0005, seconds / 3));
  }
  FadeEdges(out, 0.0, 0.01);
  return out;
}

}  // namespace

// ---- items ----------------------------------------------------------------------------------

std::vector<float> PickUp(Rng&) {
  auto out = Glide(0.2, Curve{{0, 380}, {0.11, 820}, {0.2, 900}}, Curve{{0, 0}, {0.006, 1}, {0.06, 0.7}, {0.2, 0}},
                   {1.0, 0.22, 0.06});
  FadeEdges(out, 0.0, 0.03);
  return out;
}

std::vector<float> Drop(Rng& rng) {
  std::vector<float> out = Silence(0.45);
  const double bounces[3][3] = {{0.0, 1.0, 1.0}, {0.13, 0.38, 1.15}, {0.22, 0.16, 1.3}};  // time, level, pitch
  for (const auto& b : bounces) {
    const double p = b[2];
    auto thump = Glide(0.16, Curve{{0, 230 * p}, {0.08, 110 * p}, {0.16, 95 * p}}, Curve{{0, 0}, {0.003, 1}, {0.05, 0.35}, {0.16, 0}},
                       {1.0, 0.35, 0.12});
    AddAt(out, thump, b[0], b[1]);
    AddAt(out, Knock({{420 * p, 0.5}, {780 * p, 0.25}}, 0.025, 0.3, rng), b[0], 0.5 * b[1]);
  }
  FadeEdges(out, 0.0, 0.04);
  return out;
}

std::vector<float> Leave(Rng& rng) {
  std::vector<float> out = Silence(0.55);
  AddAt(out, Woodblock(1250.0, 1.0, rng), 0.0, 0.45);
  AddAt(out, BellNote(79, 1.0), 0.015, 0.55);  // G5
  AddAt(out, BellNote(84, 1.0), 0.085, 0.6);   // C6
  FadeEdges(out, 0.0, 0.12);
  return out;
}

// ---- doors and holders ----------------------------------------------------------------------

std::vector<float> DoorOpen(Rng& rng) {
  std::vector<float> out = Silence(0.75);
  AddAt(out, Click(2300.0, 0.012, rng), 0.0, 0.7);
  AddAt(out, Click(1900.0, 0.010, rng), 0.045, 0.5);
  // A gentle hinge squeak: a soft, wavering tone rather than a scrape.
  auto squeak = Glide(0.38, Curve{{0, 520}, {0.12, 760}, {0.25, 700}, {0.38, 880}}, Curve{{0, 0}, {0.05, 0.35}, {0.3, 0.3}, {0.38, 0}},
                      {1.0, 0.3, 0.12, 0.05});
  Filter(squeak, Biquad::BandPass(1400.0, 0.8));
  AddAt(out, squeak, 0.1, 0.7);  // a hint only: doors open all day long
  AddAt(out, NoiseSweep(0.5, Curve{{0, 400}, {0.5, 1200}}, 1.2, Curve{{0, 0}, {0.2, 0.5}, {0.5, 0}}, rng), 0.12, 0.8);
  FadeEdges(out, 0.0, 0.05);
  return out;
}

std::vector<float> DoorClose(Rng& rng) {
  std::vector<float> out = Silence(0.7);
  AddAt(out, NoiseSweep(0.3, Curve{{0, 1200}, {0.3, 420}}, 1.2, Curve{{0, 0}, {0.18, 0.5}, {0.3, 0.1}}, rng), 0.0, 0.8);
  // Pitched well above the floor of small speakers, so a tablet still plays the bump.
  AddAt(out, Knock({{150, 0.8}, {265, 1.0}, {470, 0.45}, {760, 0.15}}, 0.08, 0.5, rng), 0.28, 1.0);
  AddAt(out, Click(2100.0, 0.010, rng), 0.305, 0.4);
  FadeEdges(out, 0.0, 0.05);
  return out;
}

std::vector<float> HolderOpenClose(Rng& rng) {
  std::vector<float> out = Silence(0.42);
  // The slide: rough noise in the wood's middle band, fluttering as it runs.
  auto slide = NoiseSweep(0.2, Curve{{0, 900}, {0.2, 1300}}, 1.5, Curve{{0, 0}, {0.04, 0.5}, {0.15, 0.45}, {0.2, 0}}, rng);
  for (std::size_t i = 0; i < slide.size(); ++i)
    slide[i] *= static_cast<float>(0.75 + 0.25 * std::sin(kTwoPi * 38.0 * static_cast<double>(i) / kSampleRate));
  AddAt(out, slide, 0.0, 1.0);
  AddAt(out, Knock({{560, 1.0}, {1240, 0.35}, {2050, 0.12}}, 0.03, 0.4, rng), 0.19, 0.7);
  FadeEdges(out, 0.0, 0.04);
  return out;
}

// ---- garden and kitchen ---------------------------------------------------------------------

std::vector<float> Seeds(Rng& rng) {
  std::vector<float> out = Silence(0.95);
  constexpr int kGrains = 90;
  for (int k = 0; k < kGrains; ++k) {
    // Most seeds come out at once, the last few trickle.
    const double t = 0.75 * std::pow(rng.Uniform(), 1.8);
    const double hz = rng.Range(2200.0, 5200.0);
    const double amp = rng.Range(0.2, 1.0) * (1.0 - 0.6 * t / 0.75);
    std::vector<float> grain = Silence(0.02);
    AddMode(grain, 0, hz, amp, rng.Range(0.0015, 0.004), rng.Uniform() * kTwoPi);
    for (std::size_t i = 0; i < grain.size(); ++i)
      grain[i] *= static_cast<float>(SmoothStep(static_cast<double>(i) / Frames(0.0004)));
    AddAt(out, grain, t + 0.01, 1.0);
  }
  // The paper bag's rustle under the patter.
  AddAt(out, NoiseSweep(0.8, Curve{{0, 2500}, {0.8, 1800}}, 0.8, Curve{{0, 0}, {0.05, 0.12}, {0.5, 0.06}, {0.8, 0}}, rng), 0.0, 1.0);
  Filter(out, Biquad::LowPass(7500.0));
  FadeEdges(out, 0.002, 0.1);
  return out;
}

std::vector<float> Watering(Rng& rng) {
  constexpr double kSeconds = 1.3;
  std::vector<float> out = Silence(kSeconds);
  // The stream: band-limited noise whose level flutters like falling water.
  Biquad band = Biquad::BandPass(1300.0, 0.6), lp = Biquad::LowPass(5000.0);
  double flutter = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % 64 == 0) flutter = 0.9 * flutter + 0.1 * rng.Bipolar();
    out[i] = static_cast<float>(lp.Process(band.Process(rng.Bipolar())) * 0.5 * (1.0 + 2.5 * flutter));
  }
  // Bubbles and drops: short sines whose pitch rises as they close.
  constexpr int kBubbles = 45;
  for (int k = 0; k < kBubbles; ++k) {
    const double at = rng.Range(0.02, kSeconds - 0.25);
    const double hz = rng.Range(600.0, 1900.0);
    const double tau = rng.Range(0.008, 0.02);
    auto bubble = Glide(tau * 5, Curve{{0, hz}, {tau * 5, hz * 1.6}}, Curve{{0, 0}, {0.002, 1}, {tau, 0.37}, {tau * 5, 0}}, {1.0});
    AddAt(out, bubble, at, rng.Range(0.15, 0.45));
  }
  FadeEdges(out, 0.08, 0.3);
  return out;
}

std::vector<float> Sizzle(Rng& rng) {
  constexpr double kSeconds = 1.35;
  std::vector<float> out = Silence(kSeconds);
  Biquad hp = Biquad::HighPass(1800.0), lp = Biquad::LowPass(5500.0), soft = Biquad::LowPass(8000.0);
  double crackle = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Fat popping: random short bursts over a steady hiss.
    if (rng.Uniform() < 0.0009) crackle = rng.Range(0.6, 1.6);
    crackle *= 0.996;
    const double s = lp.Process(hp.Process(rng.Bipolar())) * (0.35 + crackle);
    out[i] = static_cast<float>(soft.Process(s));
  }
  FadeEdges(out, 0.06, 0.4);
  return out;
}

// ---- rides ----------------------------------------------------------------------------------

std::vector<float> Swing(Rng& rng) {
  std::vector<float> out = Silence(1.4);
  for (const double at : {0.0, 0.68}) {
    AddAt(out, NoiseSweep(0.62, Curve{{0, 450}, {0.31, 1100}, {0.62, 450}}, 1.4, Curve{{0, 0}, {0.31, 0.7}, {0.62, 0}}, rng), at, 1.0);
    // The rope creaks softly as the swing turns back.
    auto creak = Glide(0.1, Curve{{0, 640}, {0.1, 560}}, Curve{{0, 0}, {0.02, 0.18}, {0.1, 0}}, {1.0, 0.5, 0.3, 0.2});
    AddAt(out, creak, at + 0.56, 1.0);
  }
  Filter(out, Biquad::LowPass(6000.0));  // air, not hiss
  FadeEdges(out, 0.0, 0.06);
  return out;
}

std::vector<float> Trampoline(Rng& rng) {
  constexpr double kSeconds = 0.85;
  std::vector<float> out = Silence(kSeconds);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pitch springs up, wobbling as the spring settles.
    const double wobble = 1.0 + 0.09 * std::exp(-t / 0.2) * std::sin(kTwoPi * 13.0 * t);
    const double hz = (170.0 + 230.0 * (1.0 - std::exp(-t / 0.06))) * wobble;
    phase += kTwoPi * hz / kSampleRate;
    const double s = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
    out[i] = static_cast<float>(s * AttackDecay(t, 0.004, 0.26));
  }
  AddAt(out, Knock({{110, 1.0}, {240, 0.4}}, 0.05, 0.3, rng), 0.0, 0.6);  // the mat
  FadeEdges(out, 0.0, 0.1);
  return out;
}

std::vector<float> SlideDown(Rng& rng) {
  constexpr double kSeconds = 1.2;
  std::vector<float> out = Silence(kSeconds);
  // A soft "wheee": a whistle that rises a little as the ride starts, then glides down to the
  // foot of the slide.
  auto whee = Glide(1.1, Curve{{0, 700}, {0.18, 820}, {1.1, 330}}, Curve{{0, 0}, {0.08, 0.5}, {0.8, 0.4}, {1.1, 0}},
                    {1.0, 0.25, 0.08});
  AddAt(out, whee, 0.02, 1.0);
  // The rush of the ride under it, falling with it.
  AddAt(out, NoiseSweep(1.1, Curve{{0, 1500}, {1.1, 600}}, 1.2, Curve{{0, 0}, {0.15, 0.35}, {0.9, 0.25}, {1.1, 0}}, rng),
        0.02, 1.0);
  Filter(out, Biquad::LowPass(6500.0));
  FadeEdges(out, 0.0, 0.08);
  return out;
}

// ---- bin and toys ---------------------------------------------------------------------------

std::vector<float> Bin(Rng& rng) {
  std::vector<float> out = Silence(0.6);
  // A hollow plastic bonk, then the lid flapping twice.
  AddAt(out, Knock({{185, 1.0}, {410, 0.6}, {735, 0.35}, {1150, 0.2}}, 0.14, 0.4, rng), 0.0, 1.0);
  AddAt(out, Knock({{620, 1.0}, {1480, 0.4}}, 0.03, 0.5, rng), 0.14, 0.45);
  AddAt(out, Knock({{640, 1.0}, {1520, 0.4}}, 0.025, 0.5, rng), 0.24, 0.25);
  FadeEdges(out, 0.0, 0.06);
  return out;
}

std::vector<float> Squeak(Rng&) {
  auto out = Glide(0.32, Curve{{0, 880}, {0.09, 1320}, {0.22, 1180}, {0.32, 820}}, Curve{{0, 0}, {0.02, 1}, {0.25, 0.8}, {0.32, 0}},
                   {1.0, 0.45, 0.2, 0.1});
  Filter(out, Biquad::Peak(2600.0, 1.2, 4.0));
  Filter(out, Biquad::LowPass(6000.0));
  FadeEdges(out, 0.0, 0.03);
  return out;
}

std::vector<float> SwitchClick(Rng& rng) {
  std::vector<float> out = Silence(0.12);
  AddAt(out, Click(2600.0, 0.008, rng), 0.0, 1.0);
  AddAt(out, Knock({{900, 1.0}, {2100, 0.3}}, 0.012, 0.3, rng), 0.004, 0.6);
  AddAt(out, Click(3100.0, 0.006, rng), 0.035, 0.5);
  return out;
}

std::vector<float> ToyHorn(Rng&) {
  std::vector<float> out = Silence(0.42);
  for (const double at : {0.0, 0.2}) {
    auto beep = Glide(0.15, Curve{{0, 640}, {0.15, 640}}, Curve{{0, 0}, {0.01, 1}, {0.13, 0.85}, {0.15, 0}},
                      {1.0, 0.0, 0.3, 0.0, 0.12, 0.0, 0.05});
    Filter(beep, Biquad::LowPass(3500.0));
    AddAt(out, beep, at, 1.0);
  }
  return out;
}

}  // namespace casita::sound
