// A flower pot: a fixed object that a seed bag sows and the watering can waters. A sown pot
// grows its flower only while it is watered, from nothing to full size; the picture is chosen
// by the kind of seed. Nothing of a pot is saved.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class FlowerPot : public Behaviour {
  CASITA_COMPONENT(FlowerPot)

 public:
  static constexpr float kGrowUnitsPerSecond = 0.5f;  // the flower's scale vector, per second of watering
  static constexpr const char* kFlowerSpritePrefix = "Flowers/PROP_FLOR_";

  Ref<SpriteRenderer> spPot;        // the pot's picture; the flower is drawn one order above it
  Ref<Transform> activationZone;    // the point a bag's or can's spout must come near
  Ref<Transform> zonaItem;          // the flower's growth node, scale 0 to (1, 1, 1)
  bool isWet = false;               // set by the can on every watering step
  bool hasSeed = false;             // sown
  Ref<SpriteRenderer> flowerSprite; // the flower's picture
  int seedId = -1;                  // kind of seed sown; -1 = none

  // Starts the growth routine (replacing a running one: a flower grows at one pace).
  void GrowFlower();
  bool isGrowing() const;

  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  Routine Grow();
  RoutineHandle growing_;
};

}  // namespace casita
