// Last steps of every clip: loudness measurement, normalisation to a common level and a
// look-ahead peak limiter that keeps every sample below full scale. Looping clips are treated
// as circles, so the limiter's gain is as continuous across the loop point as anywhere else.
#pragma once

#include "Dsp.h"

namespace casita::sound {

inline constexpr double kEffectLoudnessDb = -18.0;  // K-weighted gated level of every effect
inline constexpr double kMusicLoudnessDb = -21.0;   // music sits a little under the effects
inline constexpr double kCeilingDb = -1.5;          // highest sample peak of any clip, dBFS

// Loudness of a clip in dB: K-weighting (the broadcast loudness pre-filter, so hiss does not
// win over mid tones), 50 ms blocks, blocks more than 20 dB under the loudest one left out so
// that a short sound's silent tail does not count.
double LoudnessDb(const Buffer& buffer);
double PeakDb(const Buffer& buffer);

// Scales the clip to `targetDb` loudness and limits its peaks to the ceiling.
void Master(Buffer& buffer, double targetDb);

}  // namespace casita::sound
