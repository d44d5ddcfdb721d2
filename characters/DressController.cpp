// The garment: creation, set-up, the worn garment's per-frame step, and a loose garment's
// press, drag and drop onto a character.
#include "characters/DressController.h"

#include "characters/CharController.h"
#include "common/DepthSort.h"
#include "core/DropTargets.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

CASITA_REGISTER_COMPONENT(DressController);

namespace {

// Without a main camera the screen coordinates stand in for world ones. The callers use only x and
// y; depth is worked out separately through ParentZ.
Vec3 PointerInWorld() {
  const Camera* cam = Camera::main();
  const Vec2 screen = Input::pointerPosition();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
}

// A garment without a parent counts as lying at depth 0. OnPress subtracts this value and OnDrag
// adds it back: at world z 3 in a zone at z 5 the offset is -2, and each drag gives 5 - 2 = 3
// again.
float ParentZ(const Transform& t) { return t.parent() ? t.parent()->position().z : 0.0f; }

}  // namespace

void DressController::Awake() {
  if (grabAnchor) offsetFromGrab = transform().position() - grabAnchor->position();
  spRenderer = GetComponent<SpriteRenderer>();
}

void DressController::Initialize(int dressIdIn, std::shared_ptr<Sprite> sprite, std::shared_ptr<Sprite> spriteSit,
                                 bool isInWardobeIn) {
  dressID = dressIdIn;
  // Looked up here as well, so the set-up does not depend on Awake having found the renderer.
  if (!spRenderer) spRenderer = GetComponent<SpriteRenderer>();
  if (spRenderer) spRenderer->sprite = sprite;
  // The list only grows, so entries 0 and 1 exist below and any further poses are kept.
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
  // OnPress clears attachedTo but leaves this reference, so attachedTo alone tells worn from loose
  // and has to be tested first.
  const CharController* wearer = lastCollidedChar.get();
  if (!wearer) return;
  if (spRenderer) {
    if (wearer->spRenderer) spRenderer->sortingOrder = wearer->spRenderer->sortingOrder;
    const int pose = wearer->pointerRepresentation;
    // A pose outside the list leaves the picture as it is. The cast keeps the comparison signed.
    if (pose >= 0 && pose < static_cast<int>(spriteDressRepresentation.size()))
      spRenderer->sprite = spriteDressRepresentation[pose];
  }
  // Set again each frame relative to the neck joint, so it replaces the world position WornBy gave
  // the garment.
  transform().SetLocalPosition({0, 0, kWornLocalZ});
}

// ==== a loose garment ===========================================================================

void DressController::OnPress() {
  moving = true;
  // From here Update stops pinning the garment to a neck and keeps its collider enabled.
  attachedTo = nullptr;
  GameHudController* hud = GameHudController::Instance.get();
  if (hud && hud->zonaSpawnInGameItems) {
    transform().SetParent(hud->zonaSpawnInGameItems.get(), true);
    transform().SetLocalScale({1, 1, 1});
  } else {
    Log::Write("clothes: no items zone to carry the garment in");
  }
  const Vec3 p = PointerInWorld();
  const Vec3 here = transform().position();
  // z is kept relative to the new parent, so dragging never moves the garment in depth.
  offset = {here.x - p.x, here.y - p.y, here.z - ParentZ(transform())};
  // The garment has left its wardrobe zone already, so the wardrobe refills exactly that zone.
  if (isInWardobe)
    if (EventManager* events = EventManager::Instance.get()) events->CreateClothInWardobe.Raise();
}

void DressController::OnDrag() {
  if (!moving) return;
  const Vec3 p = PointerInWorld();
  // The offset keeps the garment from jumping to the finger: at x 4, pressed at x 3, it holds 1,
  // so a finger at x 10 puts it at x 11.
  transform().SetPosition({p.x + offset.x, p.y + offset.y, ParentZ(transform()) + offset.z});
  DepthSort(spRenderer.get(), floorAnchor.get());
}

void DressController::OnClick() {
  if (!moving) return;
  moving = false;
  const GameHudController* hud = GameHudController::Instance.get();
  const Vec3 grab = grabAnchor ? grabAnchor->position() : transform().position();
  // The character decides inside TryAttachDress, from the grab point, the garment's id and the age
  // it is for; the search ends at the first one that accepts.
  const auto taken = FirstAcceptingTarget<CharController>(
      hud ? hud->zonaSpawnInGameCharacters.get() : nullptr,
      [&](CharController& c) { return c.TryAttachDress(grab, dressID, characterType); });
  if (taken) {
    WornBy(*taken.target, *taken.attachTo);
    return;
  }
  Log::Write("UWU");
  Destroy(&gameObject());
}

void DressController::WornBy(CharController& wearer, Transform& neck) {
  Log::Write("a");
  attachedTo = &neck;
  lastCollidedChar = &wearer;
  wearer.ds = this;
  // A garment that never went through Initialize has no poses yet; the picture it shows becomes
  // the standing one.
  if (spriteDressRepresentation.empty()) spriteDressRepresentation.resize(kPoseCount);
  if (spRenderer) spriteDressRepresentation[0] = spRenderer->sprite;
  // Brings the grab anchor onto the neck: with the anchor at y 6 and the garment at y 5 the offset
  // is -1, so a neck at y 4 puts the garment at y 3.
  transform().SetPosition(neck.position() + offsetFromGrab);
  transform().SetParent(&neck, true);
  transform().SetLocalScale({1, 1, 1});
  if (spRenderer && wearer.spRenderer) spRenderer->sortingOrder = wearer.spRenderer->sortingOrder + 1;
  // Saved last, once garment and wearer refer to each other.
  wearer.SaveCharacterToPP();
}

// ==== reflection ================================================================================

void DressController::Reflect(Reflector& r) {
  // Scenes set the fields by these strings, so their spelling has to stay as it is, "isInWardobe"
  // included.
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
