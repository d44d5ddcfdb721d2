// The watering can: an item that, dragged with its spout near a sown flower pot, tilts over it
// by itself and waters it while the pointer stays down, the pot stays within reach and water is
// left; held at a tap, it is refilled up to full. Its level is shown by the marker's scale.
#pragma once

#include "items/ItemController.h"
#include "platform/particles/ParticleSystem.h"

namespace casita {

class FlowerPot;
class WaterFiller;

class LiquidRecipient : public ItemController {
  CASITA_COMPONENT(LiquidRecipient)

 public:
  bool doMotion = false;                 // while watering or refilling
  Ref<Transform> activationZone;         // the spout
  Vec3 rotation{0, 0, 45};               // the watering tilt, Euler degrees
  Ref<ParticleSystem> particles;         // the water stream
  Ref<FlowerPot> currentPot;             // the pot being watered
  Ref<WaterFiller> currentWaterFiller;   // the tap refilling the can
  Ref<Transform> liquidMarker;           // local scale (1, fillAmount, 1)
  Ref<SpriteRenderer> liquidAmount;      // the water's picture, one order below the can
  float fillAmount = 1;                  // water left, 1 = full
  float depleteSpeed = 1;                // poured, and refilled, per second

  float maxActionDistance() const { return maxActionDistance_; }
  bool isWatering() const;

  void Awake() override { itemController = this; }
  void OnEnable() override;
  void Update() override;
  void OnPress() override;
  void OnDrag() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  Routine Water();
  void FindPot();
  void FindTap();
  void Refill();
  float ReachTo(const FlowerPot& pot) const;
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
  int zoneIdMacetas = 0;               // the current room's zone of flower pots
  int zoneIdAgua = 1;                  // the current room's zone of taps
  float maxActionDistance_ = 0.75f;    // reach, world units
  RoutineHandle watering_;
  bool releasedWhileFilling_ = false;  // let go at the tap: drops once it is full
  bool warnedNoPots_ = false, warnedNoTaps_ = false;
};

}  // namespace casita
