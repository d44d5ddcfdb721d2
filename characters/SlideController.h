// A ride: a slide, a swing or a trampoline. A sitter put on the ride's seat starts one ride: its
// sound plays and the animation's trigger "start" runs; the seat follows the point the animation
// moves, the sitter follows the seat, and the animation's last hook, EndAnim, sets the sitter
// down (a character stands up and falls to the floor line). A room left during a ride puts the
// ride's animation back to its start, so its EndAnim never comes: the sitter is set down as
// EndAnim would have done it in the ride's first frame back.
#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class SlideController : public Behaviour {
  CASITA_COMPONENT(SlideController)

 public:
  static constexpr const char* kStartTrigger = "start";

  // ---- fields, in the design's order ----
  Ref<Animator> anim;          // the ride's animation, trigger "start"
  Ref<Transform> chairSlide;   // the transform of the ride's seat
  Ref<Transform> chairAnchor;  // the point the animation moves along the ride
  Ref<Transform> character;    // the last sitter
  bool isCoplumpio = false;    // sounds like a swing (else like a trampoline)
  bool isTobogan = false;      // sounds like a slide (when not a swing)

  // ---- engine hooks ----
  void OnEnable() override;   // listens to the hub's SitOnChair
  void OnDisable() override;  // stops listening; a ride under way is cut short
  void Update() override;     // the seat to the animated point; a ride cut short ends

  // ---- the ride ----
  // `chair` is the ride's seat: note the sitter, play the ride's sound, start the ride.
  void SitChair(Transform* chair, Transform* characterIn);
  // The animation's hook at the end of the ride: the last sitter gets up, if it is still on the
  // ride's seat. One carried off meanwhile (onto another seat, or held by the finger) is left
  // where it is.
  void EndAnim();

  void Reflect(Reflector& r) override;

 private:
  std::uint64_t sitToken_ = 0;
  bool riding_ = false;     // from the start of a ride to its EndAnim
  bool cutShort_ = false;   // disabled mid-ride: its EndAnim is still owed
};

}  // namespace casita
