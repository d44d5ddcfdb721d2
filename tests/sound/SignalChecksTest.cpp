// The seam and pitch measurements on made-up signals whose answer is known, so that a loop
// check which passes on the game's music is known to be able to fail.
#include <gtest/gtest.h>

#include <cmath>

#include "SignalChecks.h"

namespace casita::soundtest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A tone with a few harmonics and a gentle tremolo, `seconds` long.
std::vector<double> Tone(double hz, double seconds) {
  std::vector<double> x(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    x[i] = (0.3 * std::sin(2 * kPi * hz * t) + 0.1 * std::sin(4 * kPi * hz * t) + 0.05 * std::sin(6 * kPi * hz * t)) *
           (0.8 + 0.2 * std::sin(2 * kPi * 2.0 * t));
  }
  return x;
}

TEST(SoundSeamCheck, WholePeriodsJoinAndACutOrFadeDoesNot) {
  // 220 Hz and 2 Hz both fit 4 s exactly: a true loop.
  const std::vector<double> loop = Tone(220.0, 4.0);
  const SampleSeam good = MeasureSampleSeam(loop);
  EXPECT_LE(good.jump, good.typicalJump);
  EXPECT_LE(good.bend, good.typicalBend);

  // The same tone stopped a quarter period early: its end no longer meets its start.
  std::vector<double> cut = loop;
  cut.resize(cut.size() - kRate / 220 / 4);
  const SampleSeam bad = MeasureSampleSeam(cut);
  EXPECT_GT(bad.jump, bad.typicalJump);

  // A fade-out over the last half second: the level drops at the seam as nowhere else.
  std::vector<double> faded = loop;
  const std::size_t fade = kRate / 2;
  for (std::size_t i = 0; i < fade; ++i) faded[faded.size() - 1 - i] *= static_cast<double>(i) / fade;
  const LevelSeam level = MeasureLevelSeam(faded);
  EXPECT_GT(level.step, level.largestElsewhere);
  EXPECT_LE(MeasureLevelSeam(loop).step, MeasureLevelSeam(loop).largestElsewhere + 1.0);
}

TEST(SoundPitchCheck, FindsTheFundamentalOfKnownTones) {
  struct Case {
    double hz;
  };
  for (const Case c : {Case{130.0}, Case{261.63}, Case{440.0}, Case{1046.5}}) {
    const std::vector<double> tone = Tone(c.hz, 0.6);
    EXPECT_NEAR(MedianPitchHz(tone, 80.0, 1200.0), c.hz, c.hz * 0.03) << c.hz;
    // Looking for the semitone above finds nothing there: the strongest point is pulled to the
    // edge of the search, towards the real tone, far outside any tuning tolerance.
    const double searched = c.hz * std::pow(2.0, 1.0 / 12);
    EXPECT_LT(1200.0 * std::log2(StrongestNear(tone, searched, 60.0, 0.05, 0.5) / searched), -50.0) << c.hz;
    EXPECT_NEAR(1200.0 * std::log2(StrongestNear(tone, c.hz, 60.0, 0.05, 0.5) / c.hz), 0.0, 1.0) << c.hz;
  }
}

}  // namespace
}  // namespace casita::soundtest
