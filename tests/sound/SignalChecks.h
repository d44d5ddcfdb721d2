// Measurements the sound checks make on decoded samples: peak and gated level, how a loop's
// end meets its start (sample by sample and in short-window level), and pitch estimates.
#pragma once

#include <vector>

#include "WavFile.h"

namespace casita::soundtest {

inline constexpr int kRate = 44100;

double PeakDbfs(const WavFile& wav);

// RMS level in dB over 50 ms blocks, leaving out blocks more than 20 dB under the loudest, so
// that a short effect's quiet tail does not pull its level down.
double GatedRmsDb(const std::vector<double>& signal);

// How the last sample of a looping channel meets the first, next to what the channel does
// everywhere else: the step between neighbouring samples and the bend (second difference).
struct SampleSeam {
  double jump = 0, typicalJump = 0;  // |x[0] - x[n-1]|; 99th percentile of |x[i+1] - x[i]|
  double bend = 0, typicalBend = 0;  // same for the second difference
};
SampleSeam MeasureSampleSeam(const std::vector<double>& channel);

// Short-window (50 ms) level on either side of the loop point, next to the level steps found
// at every other point of the loop (more than a second away from the seam).
struct LevelSeam {
  double step = 0;              // dB between the window before the seam and the one after
  double largestElsewhere = 0;  // dB, largest such step away from the seam
  double before = 0, after = 0; // dB, the two windows at the seam
  double quiet = 0;             // dB, the 5th percentile of window levels over the loop
};
LevelSeam MeasureLevelSeam(const std::vector<double>& signal);

// Frequency of the strongest component within `spanCents` of `expectedHz`, by a windowed
// single-frequency transform stepped in one-cent steps over [fromSeconds, toSeconds).
double StrongestNear(const std::vector<double>& signal, double expectedHz, double spanCents, double fromSeconds,
                     double toSeconds);

// Median pitch (autocorrelation, 40 ms frames) over the voiced frames of a sound, in Hz;
// 0 when nothing in it is clearly periodic.
double MedianPitchHz(const std::vector<double>& signal, double lowHz, double highHz);

}  // namespace casita::soundtest
