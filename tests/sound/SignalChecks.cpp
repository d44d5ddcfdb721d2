// Measurements of the sound checks (see SignalChecks.h).
#include "SignalChecks.h"

#include <algorithm>
#include <cmath>

namespace casita::soundtest {
namespace {

constexpr double kPi = 3.14159265358979323846;
// 2205 samples at 44100 Hz. The gated level uses it as its block and the level seam as its window.
constexpr int kWindow = kRate / 20;  // 50 ms

// Takes the vector by value because nth_element reorders it. The index is rounded down, with no
// interpolation: the median of four values is element 1, the lower of the middle two. An empty
// list gives 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<std::size_t>(std::clamp(p, 0.0, 1.0) * (v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

// The small term keeps the logarithm finite: zero power reads as -120 dB.
double Db(double power) { return 10.0 * std::log10(power + 1e-12); }

}  // namespace

double PeakDbfs(const WavFile& wav) {
  int peak = 0;
  // Widened to int first, since the magnitude of -32768 does not fit in 16 bits. That sample gives
  // 0 dBFS, and a silent file counts as peak 1, about -90.3 dBFS.
  for (const std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

double GatedRmsDb(const std::vector<double>& signal) {
  std::vector<double> power;
  for (std::size_t at = 0; at < signal.size(); at += kWindow) {
    const std::size_t end = std::min(signal.size(), at + kWindow);
    double sum = 0;
    for (std::size_t i = at; i < end; ++i) sum += signal[i] * signal[i];
    // The last block may be short and is divided by its own length, so it is not read as quieter
    // than it is.
    power.push_back(sum / static_cast<double>(end - at));
  }
  const double loudest = power.empty() ? 0 : *std::max_element(power.begin(), power.end());
  double sum = 0;
  int counted = 0;
  // A hundredth of the loudest power is 20 dB down. The kept blocks are averaged as power and
  // converted to decibels only at the end.
  for (const double p : power)
    if (p >= loudest / 100.0) {
      sum += p;
      ++counted;
    }
  return counted == 0 ? -120.0 : Db(sum / counted);
}

SampleSeam MeasureSampleSeam(const std::vector<double>& x) {
  SampleSeam s;
  const std::size_t n = x.size();
  if (n < 3) return s;
  std::vector<double> steps, bends;
  for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
  for (std::size_t i = 2; i < n; ++i) bends.push_back(std::abs(x[i] - 2 * x[i - 1] + x[i - 2]));
  // The loop is read as a circle, with x[0] following x[n-1]. For 0, 1, 2, 3 the usual step is 1
  // and the usual bend 0, but the seam has a jump of 3 and a bend of |0 - 6 + 2| = 4.
  s.jump = std::abs(x[0] - x[n - 1]);
  s.bend = std::abs(x[0] - 2 * x[n - 1] + x[n - 2]);
  s.typicalJump = Percentile(steps, 0.99);
  s.typicalBend = Percentile(bends, 0.99);
  return s;
}

LevelSeam MeasureLevelSeam(const std::vector<double>& x) {
  LevelSeam s;
  const long n = static_cast<long>(x.size());
  // Loops under four windows, 0.2 s, keep the zeros of a fresh result.
  if (n < 4 * kWindow) return s;
  // Running sums over the loop read as a circle: window [i - w, i) and [i, i + w) at every i.
  std::vector<double> cum(static_cast<std::size_t>(n + 2 * kWindow) + 1, 0.0);
  for (long k = 0; k < n + 2 * kWindow; ++k) {
    // cum[k] starts one window before the loop, so k = 0 reads sample n - 2205. Adding n before
    // the second remainder is needed because % of a negative number is negative in C++.
    const double v = x[static_cast<std::size_t>(((k - kWindow) % n + n) % n)];
    cum[k + 1] = cum[k] + v * v;
  }
  // Because of that offset, cum[i + kWindow] - cum[i] covers the samples just before i. At i = 0
  // this is the end of the loop, and windowAfter(0) is its start.
  auto windowBefore = [&](long i) { return Db((cum[i + kWindow] - cum[i]) / kWindow); };
  auto windowAfter = [&](long i) { return Db((cum[i + 2 * kWindow] - cum[i + kWindow]) / kWindow); };
  s.before = windowBefore(0);
  s.after = windowAfter(0);
  s.step = std::abs(s.before - s.after);
  constexpr long kHop = kRate / 200;  // 5 ms
  std::vector<double> levels;
  for (long i = 0; i < n; i += kHop) {
    levels.push_back(windowAfter(i));
    // Levels are collected over the whole loop, but steps within a second of the seam are left out
    // of the comparison. In a loop shorter than two seconds nothing qualifies and largestElsewhere
    // stays 0.
    if (i < kRate || i > n - kRate) continue;
    s.largestElsewhere = std::max(s.largestElsewhere, std::abs(windowBefore(i) - windowAfter(i)));
  }
  s.quiet = Percentile(levels, 0.05);
  return s;
}

double StrongestNear(const std::vector<double>& x, double expectedHz, double spanCents, double fromSeconds,
                     double toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * kRate);
  const auto to = std::min(x.size(), static_cast<std::size_t>(toSeconds * kRate));
  // Also catches a start beyond the end of the signal, which would make the iterator range below
  // invalid.
  if (to <= from + 1) return 0;
  std::vector<double> windowed(x.begin() + static_cast<long>(from), x.begin() + static_cast<long>(to));
  // A Hann window fades both ends of the excerpt, so cutting it out does not smear energy over
  // neighbouring frequencies.
  for (std::size_t i = 0; i < windowed.size(); ++i)
    windowed[i] *= 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(windowed.size()));
  double bestHz = 0, bestPower = -1;
  for (double cents = -spanCents; cents <= spanCents; cents += 1.0) {
    const double hz = expectedHz * std::pow(2.0, cents / 1200.0);
    // e^{-iwn} by rotation rather than a sin and cos per sample.
    const double cw = std::cos(2 * kPi * hz / kRate), sw = std::sin(2 * kPi * hz / kRate);
    // (pr, pi) is a unit vector turned by one sample's angle each round. `r` holds the new pr
    // until pi has been worked out from the old one.
    double pr = 1, pi = 0, re = 0, im = 0;
    for (const double v : windowed) {
      re += v * pr;
      im += v * pi;
      const double r = pr * cw - pi * sw;
      pi = pr * sw + pi * cw;
      pr = r;
    }
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      bestHz = hz;
    }
  }
  return bestHz;
}

double MedianPitchHz(const std::vector<double>& x, double lowHz, double highHz) {
  constexpr int kFrame = kRate / 25;  // 40 ms
  // Lags are periods in samples, so the high frequency sets the short end: 80 to 1200 Hz gives
  // lags 551 down to 36.
  const int minLag = static_cast<int>(kRate / highHz), maxLag = static_cast<int>(kRate / lowHz);
  double loudest = 0;
  for (const double v : x) loudest = std::max(loudest, std::abs(v));
  std::vector<double> pitches;
  // The bound leaves room for the frame shifted by the longest lag. Sounds too short for that
  // yield no frames and a result of 0.
  for (std::size_t at = 0; at + kFrame + maxLag < x.size(); at += kFrame / 2) {
    double energy = 0;
    for (int i = 0; i < kFrame; ++i) energy += x[at + i] * x[at + i];
    if (std::sqrt(energy / kFrame) < 0.05 * loudest) continue;  // too quiet to judge
    // Normalised difference function (as in YIN): the first deep dip is the period.
    std::vector<double> d(maxLag + 1, 0.0);
    double running = 0;
    int lag = 0;
    for (int tau = 1; tau <= maxLag; ++tau) {
      double sum = 0;
      for (int i = 0; i < kFrame; ++i) {
        const double diff = x[at + i] - x[at + i + tau];
        sum += diff * diff;
      }
      running += sum;
      // Dividing by the mean difference so far keeps short lags, where any smooth signal resembles
      // itself, from looking like a period. That is why the sum runs from lag 1, although the
      // search starts at minLag.
      d[tau] = sum * tau / std::max(running, 1e-12);
    }
    // The first dip below 0.2 is followed down to its lowest point. Taking the deepest dip overall
    // could pick two periods and report an octave too low.
    for (int tau = minLag; tau <= maxLag; ++tau)
      if (d[tau] < 0.2) {
        while (tau < maxLag && d[tau + 1] < d[tau]) ++tau;
        lag = tau;
        break;
      }
    // Whole-sample lags limit the precision: 1046.5 Hz has a period of 42.14 samples, and lag 42
    // reads as 1050 Hz. Frames without a dip add nothing to the median.
    if (lag > 0) pitches.push_back(static_cast<double>(kRate) / lag);
  }
  return pitches.empty() ? 0.0 : Percentile(pitches, 0.5);
}

}  // namespace casita::soundtest
