// The fall to the floor line, shared by everything that is let go in the air: items, characters
// and pets drop straight down at 20 world units per second while their floor anchor is above the
// current room's floor line (the world y of the HUD's `zonaFloorAnchor`). Each faller moves its
// own body and tests its own anchor; the line is read again at every step.
//
//   Routine ItemController::FallToAnchorZoneAnchor() {   // a fall with a landing of its own
//     while (FloorFallStep(transform(), floorAnchor.get())) co_await NextFrame{};
//     Land();
//   }
//   StartCoroutine(FallToFloorLine(transform(), floorAnchor));  // a fall with nothing after it
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace casita {

class Transform;

inline constexpr float kFloorFallUnitsPerSecond = 20.0f;

// True when `anchor` is strictly above the current floor line; false without an anchor, a HUD
// or a floor line (nothing falls then).
bool AboveFloorLine(const Transform* anchor);

// One frame of a fall, the test first: when `anchor` is above the floor line, moves `body` down
// by kFloorFallUnitsPerSecond * Time::deltaTime (x and z unchanged) and answers true (still
// falling); otherwise moves nothing and answers false (at or below the line: landed).
bool FloorFallStep(Transform& body, const Transform* anchor);

// The whole fall as a stepped routine: one FloorFallStep per frame, the first when the routine
// starts, until the step answers false or `body` is gone. Start it on the faller's behaviour.
Routine FallToFloorLine(Ref<Transform> body, Ref<Transform> anchor);

}  // namespace casita
