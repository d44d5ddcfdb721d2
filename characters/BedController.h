// A bed: two places, each a seat of the room's seat zone. Whoever is laid on a place is hidden
// where the bed's sprite mask (the blanket and the bed's front) covers it, and the place moves to
// the height that fits its size: young characters and pets lie higher, adults lower, so both show
// their head on the pillow. Pressing the character takes the place back to the young height.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class BedController : public Behaviour {
  CASITA_COMPONENT(BedController)

 public:
  // ---- fields, in the design's order ----
  Ref<Transform> chair0;      // the transform of the seat of place 0
  Ref<Transform> chair1;      // and of place 1
  Ref<Transform> character0;  // who lies on place 0
  Ref<Transform> character1;  // who lies on place 1
  Ref<Transform> posAdulto;   // its y: the height of a place that holds an adult
  Ref<Transform> posBebe;     // read by no operation
  Ref<Transform> posChaval;   // its y: the height of a place that holds a young one, or nobody
  bool chair0Using = false;
  bool chair1Using = false;

  // ---- engine hooks ----
  void OnEnable() override;   // listens to the hub; both places to the young height
  void OnDisable() override;  // stops listening

  // ---- the hub's events ----
  // `chair` is one of the two places: note the sitter, hide it under the mask and move the place
  // to its height. Any other seat is ignored.
  void SitOnChair(Transform* chair, Transform* character);
  // `character` lay on a place: the place is empty again, back at the young height.
  void UnlinkTransform(Transform* character);

  void Reflect(Reflector& r) override;

 private:
  void LayOn(Ref<Transform>& place, Ref<Transform>& lying, bool& taken, Transform* chair, Transform* character);
  void Empty(Ref<Transform>& place, Ref<Transform>& lying, bool& taken, Transform* character);
  void MoveTo(Transform* place, const Transform* height);

  std::uint64_t sitToken_ = 0;
  std::uint64_t unlinkToken_ = 0;
};

}  // namespace casita
