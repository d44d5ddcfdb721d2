// A small stereo room (Schroeder–Moorer: parallel damped combs, then all-passes) that gives the
// music and the jingles some air. On a looping buffer it runs two laps so the room's tail at
// the end of the loop is already ringing at its start.
#pragma once

#include "Dsp.h"

namespace casita::sound {

struct RoomSettings {
  double size = 0.75;    // 0..1, longer tail when larger
  double damping = 0.35; // 0..1, darker tail when larger
  double wet = 0.18;     // level of the room added to the dry signal
};

// Adds the room to a stereo (or mono) buffer in place.
void AddRoom(Buffer& buffer, const RoomSettings& settings);

}  // namespace casita::sound
