// Where a thing let go may come to rest: inside its room's reach, the part of the room that every
// screen shape shows (the 16:9 reference frame around the room's centre, wider screens show more
// around it, taller ones more above and below), widened sideways to where the room pans. A
// release outside it (off an edge of the window, over the character panel below the room) is
// brought back inside before the drop is resolved, so it falls to the floor line there.
#pragma once

#include "platform/scene/Math.h"

namespace casita {

class Transform;

// How far inside the edges of the reach a floor anchor is put back: half the smallest touch
// target, so that the whole target stays on the screen.
inline constexpr float kReachInsetUnits = 0.43f;

// The reach of the room that holds `body` (its nearest RoomController above, else the HUD's
// current room), in world units; false when there is no room or no main camera.
bool RoomReach(const Transform& body, Rect& out);

// Moves `body` so that `anchor` (its floor anchor, or the body itself without one) lies at least
// kReachInsetUnits inside the reach of its room; x and y are moved independently, z is kept.
// True when it moved it. Does nothing without a room or a camera.
bool BringIntoReach(Transform& body, const Transform* anchor);

}  // namespace casita
