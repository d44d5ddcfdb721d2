// The bed: its two places follow the hub's SitOnChair (lay the sitter, hide it under the
// blanket, the place to the sitter's height) and UnlinkFromChair (the place empty and young
// height again).
#include "characters/BedController.h"

#include "characters/ChairController.h"
#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

CASITA_REGISTER_COMPONENT(BedController);

// ==== listening =================================================================================

void BedController::OnEnable() {
  if (EventManager* events = EventManager::Instance.get()) {
    // The handlers hold a handle: a bed destroyed while an event is raised is skipped.
    const Ref<BedController> self = this;
    sitToken_ = events->SitOnChair.Add([self](Transform* chair, Transform* character) {
      if (BedController* bed = self.get()) bed->SitOnChair(chair, character);
    });
    unlinkToken_ = events->UnlinkFromChair.Add([self](Transform* character) {
      if (BedController* bed = self.get()) bed->UnlinkTransform(character);
    });
  } else {
    Log::Write("seats: no event hub; bed " + gameObject().name + " hears nobody lie down");
  }
  MoveTo(chair0.get(), posChaval.get());
  MoveTo(chair1.get(), posChaval.get());
}

void BedController::OnDisable() {
  if (EventManager* events = EventManager::Instance.get()) {
    events->SitOnChair.Remove(sitToken_);
    events->UnlinkFromChair.Remove(unlinkToken_);
  }
  sitToken_ = unlinkToken_ = 0;
}

// ==== places ====================================================================================

void BedController::SitOnChair(Transform* chair, Transform* character) {
  if (!chair) return;
  LayOn(chair0, character0, chair0Using, chair, character);
  LayOn(chair1, character1, chair1Using, chair, character);
}

void BedController::LayOn(Ref<Transform>& place, Ref<Transform>& lying, bool& taken, Transform* chair,
                          Transform* character) {
  if (place.get() != chair) return;
  lying = character;
  taken = true;
  const SeatSitter sitter = SeatSitter::On(character);
  if (!sitter) return;  // nothing that can lie down: the place stays as it is
  sitter.SetVisibleOutsideOfMask();
  switch (sitter.BedSize()) {
    case CharType::Young: MoveTo(chair, posChaval.get()); break;
    case CharType::Adult: MoveTo(chair, posAdulto.get()); break;
    default: break;  // another size keeps the place where it is
  }
}

void BedController::UnlinkTransform(Transform* character) {
  if (!character) return;
  Empty(chair0, character0, chair0Using, character);
  Empty(chair1, character1, chair1Using, character);
}

void BedController::Empty(Ref<Transform>& place, Ref<Transform>& lying, bool& taken, Transform* character) {
  if (lying.get() != character) return;
  taken = false;
  MoveTo(place.get(), posChaval.get());
  lying = nullptr;
}

void BedController::MoveTo(Transform* place, const Transform* height) {
  if (!place || !height) return;
  place->SetPosition({place->position().x, height->position().y, 0});
}

// ==== reflection ================================================================================

void BedController::Reflect(Reflector& r) {
  r.Field("chair0", chair0);
  r.Field("chair1", chair1);
  r.Field("character0", character0);
  r.Field("character1", character1);
  r.Field("posAdulto", posAdulto);
  r.Field("posBebe", posBebe);
  r.Field("posChaval", posChaval);
  r.Field("chair0Using", chair0Using);
  r.Field("chair1Using", chair1Using);
  r.RunTimeState(sitToken_);
  r.RunTimeState(unlinkToken_);
}

}  // namespace casita
