// The watering can: the search for a sown pot and for a tap on each drag event, the watering
// routine (tilt, then drain onto the pot), the refill at a tap each frame and the release.
#include "household/LiquidRecipient.h"

#include <limits>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "common/DepthSort.h"
#include "household/FlowerPot.h"
#include "household/PourMotion.h"
#include "household/WaterFiller.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(LiquidRecipient);

bool LiquidRecipient::isWatering() const { return watering_ && world().routines().IsRunning(watering_); }

void LiquidRecipient::OnEnable() { HideStream(particles.get()); }

float LiquidRecipient::ReachTo(const FlowerPot& pot) const {
  if (!pot.activationZone || !activationZone) return std::numeric_limits<float>::infinity();
  return Vec3::Distance2D(pot.activationZone->position(), activationZone->position());
}

// ==== drag: finding a pot or a tap ===============================================================

void LiquidRecipient::FindPot() {
  const Transform* pots = CurrentRoomZone(zoneIdMacetas, warnedNoPots_, "watering can");
  if (!pots) return;
  for (Transform* child : pots->children()) {
    FlowerPot* pot = child->gameObject().GetComponent<FlowerPot>();
    if (!pot || !pot->hasSeed || fillAmount <= 0) continue;
    if (ReachTo(*pot) > maxActionDistance_) continue;
    Log::Write("ENCUENTRA");
    currentPot = pot;
    doMotion = true;
    if (watering_) StopCoroutine(watering_);
    watering_ = StartCoroutine(Water());
    return;
  }
}

void LiquidRecipient::FindTap() {
  if (fillAmount >= 1) return;
  const Transform* taps = CurrentRoomZone(zoneIdAgua, warnedNoTaps_, "watering can");
  if (!taps) return;
  for (Transform* child : taps->children()) {
    WaterFiller* tap = child->gameObject().GetComponent<WaterFiller>();
    if (!tap || !tap->activationZone) continue;
    // The tap's point is measured to the can itself, where the can is held while it fills.
    if (Vec3::Distance2D(tap->activationZone->position(), transform().position()) > maxActionDistance_) continue;
    Log::Write("ENCUENTRA");
    currentWaterFiller = tap;
    doMotion = true;
    tap->StartWater();
    return;
  }
}

void LiquidRecipient::OnDrag() {
  releasedWhileFilling_ = false;
  if (!doMotion) {
    FindPot();
    FindTap();
  }
  FlowerPot* pot = currentPot.get();
  if ((pot && ReachTo(*pot) > maxActionDistance_) || fillAmount <= 0) {
    if (pot) pot->isWet = false;
    currentPot = nullptr;
    doMotion = false;
    transform().SetEulerAngles({0, 0, 0});
  }
  Base().BaseDrag();
  if (const FlowerPot* p = currentPot.get(); p && p->spPot && sr) sr->sortingOrder = p->spPot->sortingOrder;
  if (liquidAmount && sr) liquidAmount->sortingOrder = sr->sortingOrder - 1;
}

// ==== watering ===================================================================================

Routine LiquidRecipient::Water() {
  co_await NextFrame{};
  while (doMotion) {
    if (TiltStep(transform(), rotation, kJarTiltDegreesPerSecond, Time::deltaTime).z >= rotation.z) {
      AudioManager* audio = AudioManager::Instance.get();
      AudioList* clips = AudioList::Instance.get();
      if (audio && clips) audio->PlaySound(clips->regaderaClip, 1.0f, true);
      break;
    }
    co_await NextFrame{};
  }
  PlayStream(particles.get());
  if (FlowerPot* pot = currentPot.get()) {
    pot->GrowFlower();
  } else {
    StopStream(particles.get());
    doMotion = false;
    co_return;
  }
  // The pot is looked up again at every step: a release or a move out of reach forgets it.
  while (true) {
    FlowerPot* pot = currentPot.get();
    if (!Input::pointerHeld() || fillAmount <= 0 || !pot) break;
    fillAmount -= depleteSpeed * Time::deltaTime;
    ShowLevel(liquidMarker.get(), fillAmount);
    pot->isWet = true;
    co_await NextFrame{};
  }
  StopStream(particles.get());
  doMotion = false;
}

// ==== each frame: the refill =====================================================================

void LiquidRecipient::Update() {
  Base().BaseUpdate();
  if (currentWaterFiller) Refill();
  if (liquidAmount && sr) liquidAmount->sortingOrder = sr->sortingOrder - 1;
}

void LiquidRecipient::Refill() {
  WaterFiller* tap = currentWaterFiller.get();
  fillAmount += depleteSpeed * Time::deltaTime;
  if (tap->activationZone) transform().SetPosition(tap->activationZone->position());
  if (fillAmount > 1) {
    fillAmount = 1;
    tap->EndWater();
    currentWaterFiller = nullptr;
    // A can let go at the tap has waited there: now it drops like any item let go.
    if (releasedWhileFilling_ && !moving) {
      releasedWhileFilling_ = false;
      Base().BaseRelease();
    }
  }
  ShowLevel(liquidMarker.get(), fillAmount);
}

// ==== press and release ====================================================================================

void LiquidRecipient::OnPress() {
  releasedWhileFilling_ = false;  // taken up again at the tap: the child holds it now
  Base().BasePress();
}

void LiquidRecipient::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  if (watering_) StopCoroutine(watering_);
  watering_ = {};
  if (FlowerPot* pot = currentPot.get()) pot->isWet = false;
  currentPot = nullptr;
  transform().SetEulerAngles({0, 0, 0});
  doMotion = false;
  StopStream(particles.get());
  if (currentWaterFiller) {
    // The refill goes on, holding the can at the tap; a drop now would fall or be taken by a
    // hand while the tap still pulls the can back each frame.
    moving = false;
    releasedWhileFilling_ = true;
    return;
  }
  Base().BaseRelease();
}

void LiquidRecipient::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("doMotion", doMotion);
  r.Field("activationZone", activationZone);
  r.Field("rotation", rotation);
  r.Field("particles", particles);
  r.Field("currentPot", currentPot);
  r.Field("currentWaterFiller", currentWaterFiller);
  r.Field("liquidMarker", liquidMarker);
  r.Field("liquidAmount", liquidAmount);
  r.Field("fillAmount", fillAmount);
  r.Field("depleteSpeed", depleteSpeed);
  r.RunTimeState(itemController, zoneIdMacetas, zoneIdAgua, maxActionDistance_, watering_, releasedWhileFilling_,
                 warnedNoPots_, warnedNoTaps_);
}

}  // namespace casita
