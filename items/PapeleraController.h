// A room's bin. An item a child lets go over it (its floor anchor, where the finger is, within
// `papeleraRange` of the bin's centre) plays the bin clip, shrinks into the opening and goes
// into the room manager's recycling queue, which puts it back at its initial place after
// `recycleTime`. Characters (and pets) are never thrown away: the bin pushes them off to the
// side and they fall from there.
//
//   if (PapeleraController* bin = PapeleraController::OfCurrentRoom(); bin && bin->Reaches(p))
//     bin->ThrowAway(item);
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class ItemController;

class PapeleraController : public Behaviour {
  CASITA_COMPONENT(PapeleraController)

 public:
  static constexpr float kDefaultRange = 0.25f;        // world units
  static constexpr float kSwallowSeconds = 0.3f;       // the shrink into the opening
  static constexpr float kPushMarginUnits = 0.3f;      // how far past the reach a character lands

  Ref<Transform> centerPapelera;
  float papeleraRange = kDefaultRange;

  // The bin of the room being played (the HUD's `zonaPapelera`), or none.
  static PapeleraController* OfCurrentRoom();
  // True when the world point is within reach of the bin's centre (x and y; the edge counts).
  bool Reaches(Vec3 point) const;
  // Takes the item: the bin clip, the shrink, then hidden and queued for recycling.
  void ThrowAway(ItemController& item);
  // Where a body let go at `point` over the bin lands instead: moved sideways, away from the
  // centre, to just past the reach (same y and z).
  Vec3 PushedOff(Vec3 point) const;
  // A body (a character or a pet) let go with its floor anchor `feet` over the room's bin is
  // moved sideways off it (`body` keeps its offset to `feet`); answers whether it was.
  static bool PushOffTheBin(Transform& body, const Transform* feet);

  void Update() override;
  void OnDisable() override;
  void Reflect(Reflector& r) override;

 private:
  struct Swallowing {
    Ref<ItemController> item;
    Vec3 from{}, scale{1, 1, 1};
    float elapsed = 0;
  };
  void Finish(Swallowing& s);
  Vec3 Center() const;

  std::vector<Swallowing> swallowing_;
};

}  // namespace casita
