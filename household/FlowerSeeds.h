// A seed bag: an item that, dragged with its spout near a flower pot, tips over it by itself,
// shakes seeds out and, after a second, sows its kind of seed into the pot.
#pragma once

#include "items/ItemController.h"
#include "platform/particles/ParticleSystem.h"

namespace casita {

class FlowerPot;

class FlowerSeeds : public ItemController {
  CASITA_COMPONENT(FlowerSeeds)

 public:
  static constexpr float kKeepReachUnits = 0.1f;   // a found pot is kept this far beyond the reach
  static constexpr float kSowingSeconds = 1.0f;    // seeds fall this long before the pot is sown

  int seedId = 0;                   // the kind of seed this bag sows
  bool doMotion = false;            // true while sowing
  float maxActionDistance = 0.5f;   // reach, world units (2D, spout to the pot's point)
  Ref<Transform> activationZone;    // the spout
  Vec3 rotation{0, 0, 45};          // the sowing tilt, Euler degrees
  Ref<ParticleSystem> particles;    // the falling seeds
  Ref<FlowerPot> currentPot;        // the pot being sown

  bool isSowing() const;

  void Awake() override { itemController = this; }
  void OnEnable() override;
  void OnPress() override { Base().BasePress(); }
  void OnDrag() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  Routine Sow();
  float ReachTo(const FlowerPot& pot) const;
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
  int zoneId = 0;                      // the current room's zone of flower pots
  RoutineHandle sowing_;
  bool warnedNoZone_ = false;
};

}  // namespace casita
