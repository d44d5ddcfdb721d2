// The generator's instruments. Each renders one note as a mono signal that starts at its attack
// and ends in silence; the music and the effects place these notes on a timeline.
#pragma once

#include <vector>

#include "Dsp.h"

namespace casita::sound {

// Piano: additive string partials with inharmonicity, three slightly detuned strings per note
// (the slow beating and two-stage decay of a real piano), a felt-soft hammer attack. The key is
// held for `holdSeconds`, then the damper stops it; the note lasts `totalSeconds` in all.
std::vector<float> PianoNote(double midi, double velocity, double holdSeconds, double totalSeconds, Rng& rng);

// Marimba: the tuned bar's modes (1 : 4 : 10) and a soft mallet.
std::vector<float> MarimbaNote(double midi, double velocity, Rng& rng);

// Celesta-like bell: a round fundamental, a few quiet harmonics and a glockenspiel's
// inharmonic shimmer that fades first.
std::vector<float> BellNote(double midi, double velocity);

// Soft round bass, a little warmth from gentle saturation.
std::vector<float> BassNote(double midi, double velocity, double holdSeconds);

// Slow-breathing chord pad tone (two detuned sines).
std::vector<float> PadNote(double midi, double velocity, double holdSeconds);

// Percussion.
std::vector<float> Woodblock(double hz, double velocity, Rng& rng);
std::vector<float> ShakerHit(double velocity, Rng& rng);
std::vector<float> SoftKick(double velocity);

}  // namespace casita::sound
