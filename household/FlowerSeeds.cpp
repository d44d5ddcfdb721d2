// The seed bag: the search for a pot on each drag event, the sowing routine (tilt, seeds for a
// second, then the pot is sown) and the release that stops it.
#include "household/FlowerSeeds.h"

#include <limits>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "common/DepthSort.h"
#include "household/FlowerPot.h"
#include "household/PourMotion.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Drag events and the Sow coroutine work together through doMotion and currentPot. A drag that
// finds a pot sets both and starts Sow, which tilts the bag, lets seeds fall and then marks the
// pot. Dragging away or releasing clears both, so an interrupted sowing leaves the pot as it was.
CASITA_REGISTER_COMPONENT(FlowerSeeds);

bool FlowerSeeds::isSowing() const { return sowing_ && world().routines().IsRunning(sowing_); }

void FlowerSeeds::OnEnable() { HideStream(particles.get()); }

float FlowerSeeds::ReachTo(const FlowerPot& pot) const {
  // Infinity fails every reach test, so a pot or bag without its point is never chosen.
  if (!pot.activationZone || !activationZone) return std::numeric_limits<float>::infinity();
  return Vec3::Distance2D(pot.activationZone->position(), activationZone->position());
}

void FlowerSeeds::OnDrag() {
  // The search is closed while a sowing runs; otherwise each drag event would find the pot again
  // and restart the routine.
  if (!doMotion) {
    if (const Transform* pots = CurrentRoomZone(zoneId, warnedNoZone_, "seeds")) {
      for (Transform* child : pots->children()) {
        FlowerPot* pot = child->gameObject().GetComponent<FlowerPot>();
        if (!pot || pot->seedId == seedId) continue;  // a pot of another kind can be sown again
        if (ReachTo(*pot) > maxActionDistance) continue;
        Log::Write("ENCUENTRA");
        currentPot = pot;
        doMotion = true;
        // A sowing still under way from an earlier pot must not sow this one early.
        if (sowing_) StopCoroutine(sowing_);
        sowing_ = StartCoroutine(Sow());
        break;
      }
    }
  }
  // A pot is taken within 0.5 units but dropped only beyond 0.6 with the default reach, so a
  // finger trembling at the edge does not start and stop the tilt.
  if (const FlowerPot* pot = currentPot.get(); pot && ReachTo(*pot) > maxActionDistance + kKeepReachUnits) {
    currentPot = nullptr;
    doMotion = false;
    transform().SetEulerAngles({0, 0, 0});
  }
  Base().BaseDrag();
  if (const FlowerPot* pot = currentPot.get(); pot && pot->spPot && sr) sr->sortingOrder = pot->spPot->sortingOrder;
}

Routine FlowerSeeds::Sow() {
  co_await NextFrame{};
  while (doMotion) {
    // The tilt counts as finished only when the returned z equals the target exactly.
    if (TiltStep(transform(), rotation, kSeedTiltDegreesPerSecond, Time::deltaTime).z == rotation.z) {
      AudioManager* audio = AudioManager::Instance.get();
      AudioList* clips = AudioList::Instance.get();
      if (audio && clips) audio->PlaySound(clips->semillasClip, 1.0f, true);
      break;
    }
    co_await NextFrame{};
  }
  PlayStream(particles.get());
  co_await WaitForSeconds{kSowingSeconds};
  // The drag may have cleared currentPot during the wait; then nothing is sown.
  if (FlowerPot* pot = currentPot.get()) {
    pot->hasSeed = true;
    pot->seedId = seedId;
  }
  // Reopens the search, so the same drag can go on to another pot.
  doMotion = false;
}

void FlowerSeeds::OnRelease() {
  // Letting go before the second is up cancels the sowing, as the pot is written only at the
  // routine's end.
  if (sowing_) StopCoroutine(sowing_);
  sowing_ = {};
  currentPot = nullptr;
  transform().SetEulerAngles({0, 0, 0});
  doMotion = false;
  DepthSort(sr.get(), floorAnchor.get());
  Base().BaseRelease();
}

void FlowerSeeds::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("seedId", seedId);
  r.Field("doMotion", doMotion);
  r.Field("maxActionDistance", maxActionDistance);
  r.Field("activationZone", activationZone);
  r.Field("rotation", rotation);
  r.Field("particles", particles);
  r.Field("currentPot", currentPot);
  r.RunTimeState(itemController, zoneId, sowing_, warnedNoZone_);
}

}  // namespace casita
