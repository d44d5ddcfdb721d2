// The garment: creation, set-up and the worn garment's per-frame step.
#include "characters/DressController.h"

#include "characters/CharController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(DressController);

void DressController::Awake() {
  if (grabAnchor) offsetFromGrab = transform().position() - grabAnchor->position();
  spRenderer = GetComponent<SpriteRenderer>();
}

void DressController::Initialize(int dressIdIn, std::shared_ptr<Sprite> sprite, std::shared_ptr<Sprite> spriteSit,
                                 bool isInWardobeIn) {
  dressID = dressIdIn;
  if (!spRenderer) spRenderer = GetComponent<SpriteRenderer>();
  if (spRenderer) spRenderer->sprite = sprite;
  if (spriteDressRepresentation.size() < kPoseCount) spriteDressRepresentation.resize(kPoseCount);
  spriteDressRepresentation[0] = sprite;
  spriteDressRepresentation[1] = std::move(spriteSit);
  // A garment set up again (the wardrobe does) keeps one collider, fitted to the new picture.
  PolygonCollider2D* polygon = col ? dynamic_cast<PolygonCollider2D*>(col.get()) : nullptr;
  if (!polygon) {
    polygon = gameObject().AddComponent<PolygonCollider2D>();
    col = polygon;
  }
  if (sprite) polygon->FitToSprite(*sprite);
  isInWardobe = isInWardobeIn;
}

void DressController::Update() {
  // A worn garment cannot be pressed: the character under it takes the touch.
  if (col) col->SetEnabled(!attachedTo);
  if (!attachedTo) return;
  const CharController* wearer = lastCollidedChar.get();
  if (!wearer) return;
  if (spRenderer) {
    if (wearer->spRenderer) spRenderer->sortingOrder = wearer->spRenderer->sortingOrder;
    const int pose = wearer->pointerRepresentation;
    if (pose >= 0 && pose < static_cast<int>(spriteDressRepresentation.size()))
      spRenderer->sprite = spriteDressRepresentation[pose];
  }
  transform().SetLocalPosition({0, 0, kWornLocalZ});
}

void DressController::Reflect(Reflector& r) {
  r.Field("dressID", dressID);
  r.Field("spriteDressRepresentation", spriteDressRepresentation);
  r.Field("floorAnchor", floorAnchor);
  r.Field("grabAnchor", grabAnchor);
  r.Field("attachedTo", attachedTo);
  r.Field("offsetFromGrab", offsetFromGrab);
  r.Field("offset", offset);
  r.Field("spRenderer", spRenderer);
  r.Field("moving", moving);
  r.Field("lastCollidedChar", lastCollidedChar);
  r.Field("col", col);
  r.Field("isInWardobe", isInWardobe);
  r.Field("characterType", characterType);
}

}  // namespace casita
