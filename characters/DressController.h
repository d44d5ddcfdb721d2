// A garment: worn on a character's neck joint (drawn over the body in the character's pose) or
// loose in a room or a wardrobe. A loose garment is pressed, dragged and let go over a
// character of its own age, who then wears it (and stores its looks); let go anywhere else it
// vanishes. A worn garment cannot be pressed. The template is the HUD's `clothePf`; the
// wardrobe (characters/WardrobeClothesController.h) makes its own copies.
#pragma once

#include <memory>
#include <vector>

#include "characters/Chararacter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class CharController;

class DressController : public Behaviour {
  CASITA_COMPONENT(DressController)

 public:
  static constexpr int kPoseCount = 2;           // 0 standing, 1 sitting
  static constexpr float kWornLocalZ = -1.0f;    // one unit towards the camera from the neck

  // ---- fields, in the design's order ----
  int dressID = 0;
  std::vector<std::shared_ptr<Sprite>> spriteDressRepresentation;  // entry 0 standing, 1 sitting
  Ref<Transform> floorAnchor;
  Ref<Transform> grabAnchor;  // the point brought to a neck joint
  Ref<Transform> attachedTo;  // the neck joint it hangs on; none while loose
  Vec3 offsetFromGrab{};      // own position minus the grab anchor's, measured when created
  Vec3 offset{};
  Ref<SpriteRenderer> spRenderer;
  bool moving = false;
  Ref<CharController> lastCollidedChar;  // who wears it
  Ref<Collider2D> col;                   // fitted to the picture by Initialize
  bool isInWardobe = false;
  CharType characterType = CharType::Adult;  // who may wear it

  // Shows `sprite`, keeps both poses and fits a collider to the picture (one collider, fitted
  // again when set up again).
  void Initialize(int dressIdIn, std::shared_ptr<Sprite> sprite, std::shared_ptr<Sprite> spriteSit, bool isInWardobeIn);

  void Awake() override;
  void Update() override;
  // Picked up: out of the wardrobe or the room into the room's items zone, under the finger;
  // a garment of the wardrobe asks it for a fresh copy (the hub's CreateClothInWardobe).
  void OnPress() override;
  // Follows the finger, depth-sorted by its floor anchor.
  void OnDrag() override;
  // Let go over itself: the first character of the room, in child order, whose neck takes it
  // wears it; nobody takes it: it is destroyed. A release elsewhere leaves it loose.
  void OnClick() override;
  void Reflect(Reflector& r) override;

 private:
  void WornBy(CharController& wearer, Transform& neck);
};

}  // namespace casita
