// The ride: starts on the hub's SitOnChair for its seat, carries the seat along the animated
// point, and sets the sitter down at the animation's end.
#include "characters/SlideController.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/ChairController.h"
#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(SlideController);

// ==== listening =================================================================================

void SlideController::OnEnable() {
  EventManager* events = EventManager::Instance.get();
  if (!events) {
    Log::Write("seats: no event hub; ride " + gameObject().name + " hears nobody get on");
    return;
  }
  const Ref<SlideController> self = this;
  sitToken_ = events->SitOnChair.Add([self](Transform* chair, Transform* sitter) {
    if (SlideController* ride = self.get()) ride->SitChair(chair, sitter);
  });
}

void SlideController::OnDisable() {
  if (EventManager* events = EventManager::Instance.get()) events->SitOnChair.Remove(sitToken_);
  sitToken_ = 0;
  // The animation goes back to its start while the object is off and will not reach EndAnim.
  if (riding_) cutShort_ = true;
  riding_ = false;
}

// ==== the ride ==================================================================================

void SlideController::SitChair(Transform* chair, Transform* characterIn) {
  if (!chair || chair != chairSlide.get()) return;
  character = characterIn;
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips)
    audio->PlaySound(isCoplumpio ? clips->columpioClip : isTobogan ? clips->toboganClip : clips->camaElasticaClip, 1.0f,
                     true);
  cutShort_ = false;  // a new ride owes the old one's end no more
  if (Animator* a = anim.get()) {
    a->SetTrigger(kStartTrigger);
    riding_ = true;
  } else
    Log::Write("seats: ride " + gameObject().name + " has no animation");
}

void SlideController::Update() {
  if (cutShort_) {
    // Run here, not in OnEnable: the sitter's own object may not be enabled yet when the ride's is.
    cutShort_ = false;
    Log::Write("seats: the ride " + gameObject().name + " was cut short; its sitter gets off");
    EndAnim();
  }
  if (chairSlide && chairAnchor) chairSlide->SetPosition(chairAnchor->position());
}

void SlideController::EndAnim() {
  riding_ = false;
  const SeatSitter sitter = SeatSitter::On(character.get());
  const ChairController* seat = chairSlide ? chairSlide->gameObject().GetComponent<ChairController>() : nullptr;
  // Only the one still on the ride gets up: a sitter carried elsewhere during the ride would
  // otherwise jump off the seat it was put on for no reason.
  if (!sitter || !seat || !sitter.SitsOn(*seat)) {
    Log::Write("seats: the ride " + gameObject().name + " ended with nobody on it");
    return;
  }
  sitter.UnlinkFromChair();
  Log::Write("UnlinkChar");
}

// ==== reflection ================================================================================

void SlideController::Reflect(Reflector& r) {
  r.Field("anim", anim);
  r.Field("chairSlide", chairSlide);
  r.Field("chairAnchor", chairAnchor);
  r.Field("character", character);
  r.Field("isCoplumpio", isCoplumpio);
  r.Field("isTobogan", isTobogan);
  r.RunTimeState(sitToken_, riding_, cutShort_);
  r.Method("EndAnim", &SlideController::EndAnim);
}

}  // namespace casita
