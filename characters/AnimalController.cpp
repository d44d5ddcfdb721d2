// The pet: its press (meow or bark, adopted, off its seat, masks off), its release (back to the
// carousel or the selector, onto a seat, off the bin, or down to the floor line), its per-frame step (the
// item's, then the seat, then walking in the carousel) and its fall.
#include "characters/AnimalController.h"

#include <cmath>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/AnimalSpawnZoneController.h"
#include "characters/KeptSitters.h"
#include "common/DepthSort.h"
#include "core/EventManager.h"
#include "core/FloorFall.h"
#include "core/GameHudController.h"
#include "items/PapeleraController.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(AnimalController);
[[maybe_unused]] static const bool kAnimalControllerSits = SeatSitter::Register<AnimalController>();

namespace {

GameHudController* Hud() { return GameHudController::Instance.get(); }

void PlayClip(AudioList::Clip AudioList::*slot) {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlaySound((*clips).*slot, 1.0f, true);
}

// Moves `from` towards `to` by at most `step`, never past it (3D).
Vec3 StepTowards(Vec3 from, Vec3 to, float step) {
  const Vec3 d = to - from;
  const float length = d.Length();
  if (length <= step || length == 0.0f) return to;
  return from + d * (step / length);
}

}  // namespace

// ==== press and release =========================================================================

void AnimalController::OnPress() {
  PlayClip(IsCat(animalId) ? &AudioList::catClip : &AudioList::dogClip);
  inScene = true;
  FreeSeat();
  if (sr) sr->maskInteraction = SpriteMaskInteraction::None;
  Base().BasePress();
}

void AnimalController::OnRelease() {
  moving = false;
  if (ReleasedOnTheCarousel()) {
    KeptSitters::ForgetPet(animalId);
    Destroy(&gameObject());
    return;
  }
  if (sr) sr->sortingLayerName = kRoomLayer;
  if (!closestChair) FindSeat();
  if (closestChair) TakeSeat();
  if (ReleasedOnThePanel()) {
    KeptSitters::ForgetPet(animalId);
    Destroy(&gameObject());  // OnDestroy frees the seat it may have just taken
    return;
  }
  if (closestChair) {
    KeptSitters::RecordPet(*this);
    return;
  }
  // Nor is a pet thrown away: off the bin's side, and down from there.
  PapeleraController::PushOffTheBin(transform(), floorAnchor.get());
  DepthSort(sr.get(), floorAnchor.get());
  StopAllCoroutines();
  if (AboveFloorLine(floorAnchor.get())) StartCoroutine(FallToFloorLine());  // its landing records it
  else KeptSitters::RecordPet(*this);
}

bool AnimalController::ReleasedOnTheCarousel() const {
  const AnimalSpawnZoneController* carousel = AnimalSpawnZoneController::Instance.get();
  if (!carousel || !carousel->gameObject().activeInHierarchy() || !carousel->movePointCenter) return false;
  return Vec3::Distance2D(transform().position(), carousel->movePointCenter->position()) < kCarouselReachUnits;
}

bool AnimalController::ReleasedOnThePanel() const {
  const GameHudController* hud = Hud();
  const Camera* cam = Camera::main();
  if (!hud || !hud->cameraStatus || !hud->hudAnchor || !floorAnchor || !cam) return false;
  return cam->WorldToScreenPoint(hud->hudAnchor->position()).y >= cam->WorldToScreenPoint(floorAnchor->position()).y;
}

void AnimalController::OnDestroy() {
  // A seat must not stay taken by a pet that is gone.
  FreeSeat();
}

// ==== each frame ================================================================================

void AnimalController::LoadPictureWhenShown() {
  pictureWhenShown_ = true;
  if (gameObject().activeInHierarchy()) LoadPicture();  // its room shows already
}

void AnimalController::LoadPicture() {
  pictureWhenShown_ = false;
  SpriteRenderer* renderer = sr ? sr.get() : GetComponent<SpriteRenderer>();
  if (renderer)
    renderer->sprite = Resources::LoadSprite(AnimalSpawnZoneController::kPetSpritePrefix + std::to_string(animalId));
}

void AnimalController::OnEnable() {
  if (pictureWhenShown_) LoadPicture();
  Base().BaseEnable();
}

void AnimalController::Update() {
  if (settleAtRestore_) SettleNow();
  Base().BaseUpdate();
  if (closestChair) SitOnSeat();
  Walk();
}

void AnimalController::Walk() {
  if (inScene || !moveTowardsZone) return;
  const Vec3 target = moveTowardsZone->position();
  const Vec3 here = transform().position();
  // The pictures face right: a pet walking left is shown mirrored.
  if (sr && target.x != here.x) sr->flipX = target.x < here.x;
  transform().SetPosition(StepTowards(here, target, speed * Time::deltaTime));
  if (destroyOnArrival && std::abs(transform().position().x - target.x) <= kArrivalUnits) Destroy(&gameObject());
}

void AnimalController::MoveTowardsZone(Transform* target, bool destroyOnArrivalIN) {
  moveTowardsZone = target;
  destroyOnArrival = destroyOnArrivalIN;
}

// ==== the fall ==================================================================================

Routine AnimalController::FallToFloorLine() {
  // The routine belongs to this behaviour and ends with it, so `this` stays valid here.
  while (FloorFallStep(transform(), floorAnchor.get())) co_await NextFrame{};
  PlayClip(&AudioList::dropItemClip);
  DepthSort(sr.get(), floorAnchor.get());
  KeptSitters::RecordPet(*this);
}

// ==== a kept house ==============================================================================

void AnimalController::SettleAtRestore(ChairController* seat) {
  closestChair = seat;
  if (seat) {
    seat->attachable = false;
    SitOnSeat();
  }
  settleAtRestore_ = true;
}

void AnimalController::SettleNow() {
  settleAtRestore_ = false;
  if (ChairController* seat = closestChair.get()) {
    // Taken now that its room shows (the seat's own first frame has just made it free), and
    // announced as a release on it would.
    seat->attachable = false;
    if (EventManager* events = EventManager::Instance.get()) events->SitOnChair.Raise(&seat->transform(), &transform());
    return;
  }
  if (AboveFloorLine(floorAnchor.get())) StartCoroutine(FallToFloorLine());
}

// ==== seats =====================================================================================

void AnimalController::FindSeat() {
  GameHudController* hud = Hud();
  if (!hud || !sitAnchor) return;
  ChairController* seat = hud->CloseEnoughToAChair(sitAnchor->position());
  if (!seat) return;
  closestChair = seat;
  if (sr && seat->sr) sr->sortingOrder = seat->sr->sortingOrder;
}

void AnimalController::SitOnSeat() {
  ChairController* seat = closestChair.get();
  if (!seat) return;
  if (seat->sitAnchor && sitAnchor)
    transform().SetPosition(seat->sitAnchor->position() + transform().position() - sitAnchor->position());
  if (sr && seat->sr) sr->sortingOrder = seat->sr->sortingOrder;
}

void AnimalController::TakeSeat() {
  ChairController* seat = closestChair.get();
  if (!seat) return;
  StopAllCoroutines();  // a fall in progress ends on the seat
  SitOnSeat();
  seat->attachable = false;
  if (EventManager* events = EventManager::Instance.get()) events->SitOnChair.Raise(&seat->transform(), &transform());
}

void AnimalController::FreeSeat() {
  if (ChairController* seat = closestChair.get()) seat->attachable = true;
  closestChair = nullptr;
}

void AnimalController::UnlinkFromChair() {
  FreeSeat();
  KeptSitters::RecordPet(*this);  // off the ride's seat, where the ride set it down
}

void AnimalController::SetVisibleOutsideOfMask() {
  if (sr) sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
}

// ==== reflection ================================================================================

void AnimalController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("moveTowardsZone", moveTowardsZone);
  r.Field("animalId", animalId);
  r.Field("inScene", inScene);
  r.Field("sitAnchor", sitAnchor);
  r.Field("closestChair", closestChair);
  r.Field("speed", speed);
  r.Field("destroyOnArrival", destroyOnArrival);
  r.RunTimeState(itemController, settleAtRestore_, pictureWhenShown_);
  r.Method("UnlinkFromChair", &AnimalController::UnlinkFromChair);
  r.Method("SetVisibleOutsideOfMask", &AnimalController::SetVisibleOutsideOfMask);
}

}  // namespace casita
