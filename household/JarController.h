// The jar: an item that, dragged with its spout near a glass, tilts over it by itself and pours
// while the pointer stays down, the glass stays within reach and liquid is left. Its level is
// shown by the marker's vertical scale; a jar is never refilled.
#pragma once

#include "items/ItemController.h"
#include "platform/particles/ParticleSystem.h"

namespace casita {

class GlassController;

class JarController : public ItemController {
  CASITA_COMPONENT(JarController)

 public:
  bool doMotion = false;                // from the start of a pour until it stops
  float maxActionDistance = 0.2f;       // reach, world units (2D, spout to the glass's point)
  Ref<Transform> activationZone;        // the spout
  Vec3 rotation{0, 0, 45};              // the pouring tilt, Euler degrees
  Ref<ParticleSystem> particles;        // the stream
  Ref<Transform> liquidMarker;          // local scale (1, fillAmount, 1)
  Ref<SpriteRenderer> liquidAmount;     // the liquid's picture, drawn at the jar's order
  float fillAmount = 1;                 // liquid left, 1 = full
  float depleteSpeed = 1;               // poured per second

  GlassController* glass() const { return glassController.get(); }
  bool isPouring() const;

  void Awake() override { itemController = this; }
  // The jar keeps the order its release gave it; its liquid always takes that order, so the
  // liquid is never drawn over what stands in front of the jar.
  void Update() override;
  void OnPress() override { Base().BasePress(); }
  void OnDrag() override;
  void OnRelease() override;
  void Reflect(Reflector& r) override;

 private:
  Routine Pour();
  void FollowJarOrder();
  ItemController& Base() { return itemController ? *itemController : *this; }
  Ref<ItemController> itemController;  // the item itself, through which the base handlers run
  Ref<GlassController> glassController;  // the glass being poured into
  RoutineHandle pouring_;
};

}  // namespace casita
