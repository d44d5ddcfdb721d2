// The behaviour every draggable item shares, and the base of every specialised item: depth
// order, press / drag / release, the drop into a hand, a holder or down to the floor line with
// a short fall, the pick-up, leave and drop sounds, and putting the item back at a saved place.
// Specialised items call the Base* handlers for the shared part of their own handlers.
#pragma once

#include "core/FloorFall.h"
#include "items/ItemSavedData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class CharController;
class RoomManager;

// What the start of a kept house found in an item's records.
enum class SavedPlace {
  kNone,     // no record: the item stays at its scene place
  kFloor,    // free in its room (on the floor or in the air: it settles as after a release)
  kHolder,   // back in its holder
  kHand,     // was in a hand: on the floor of its room until that character is back
  kSkipped,  // a record that does not fit the house any more (logged): at its scene place
};

class ItemController : public Behaviour {
  CASITA_COMPONENT(ItemController)

 public:
  static constexpr float kFallSpeedUnitsPerSecond = kFloorFallUnitsPerSecond;
  static constexpr int kDraggedSortingOrder = 100;  // above every depth-sorted object
  static constexpr int kHeldOrderAtDrop = 1;        // above the holding character / holder
  static constexpr int kHeldOrderEachFrame = 2;     // above the holding character, from then on

  // ---- fields, in the design's order ----
  ItemSavedData itemSavedData;
  Ref<Transform> floorAnchor;
  Ref<Transform> grabAnchor;
  Ref<Transform> attachedTo;  // hand joint or holder zone; none while free
  Vec3 offsetFromGrab{};
  Ref<SpriteRenderer> sr;
  bool moving = false;
  Ref<CharController> lastCollidedChar;
  bool dontFallOnStart = false;

  // ---- engine hooks: each runs the base handler ----
  void Start() override { BaseStart(); }
  void Update() override { BaseUpdate(); }
  void OnEnable() override { BaseEnable(); }
  void OnPress() override { BasePress(); }
  void OnDrag() override { BaseDrag(); }
  void OnRelease() override { BaseRelease(); }
  // A tap on an item is the item's own: it never reaches the cupboard or shelf around it, even
  // when the release has just put the item there.
  void OnClick() override {}

  // ---- base handlers ----
  void BaseStart();    // before the first frame; at most once
  void BaseUpdate();   // each frame
  void BaseEnable();   // when enabled: a fall cut short by hiding the room goes on
  void BasePress();
  void BaseDrag();
  void BaseRelease();  // the drop resolution: hand, then bin, then holder, then fall

  // ---- operations ----
  Routine FallToAnchorZoneAnchor();  // the caller starts it on this item
  void Initialize(int itemID, bool inScene);
  void ResetToInitalPos();
  void LoadLastSavedPosition();
  // The start of a kept house: puts the item where its records say (see SavedPlace). Runs
  // before the item's first frame; `rooms` is the house's room list.
  SavedPlace RestoreLastSavedPlace(RoomManager& rooms);
  // The character whose hand held the item when the house was left; -1 for none.
  int heldByAtRestore() const { return heldByAtRestore_; }
  // The start of a kept house has brought that character back: the item goes into its hand
  // (hand joint 0) as a drop there would put it, without a new record (the records already
  // say so), and skips its first-frame settle. False when the hand is not free.
  bool TakeIntoHandAtRestore(CharController& character);
  // Records the item at its initial place (the bin, the tidy-up); flushes only when `flush`.
  void RecordInitialPlace(bool flush = true);
  // The tidy-up: a fall or a drag stops, the item shows again and goes back to its initial
  // place, and its record says so (not flushed: the tidy-up flushes once for the house).
  void TidyUp();
  void SetupPosition() {}
  // From the start of a fall until it lands or a press stops it (a fall cut short by hiding the
  // room still counts: it goes on when the room shows again).
  bool isFalling() const { return falling_; }

  void Reflect(Reflector& r) override;

 private:
  // The drop steps of the base release, in its order; each offers the item to one kind of
  // target (core/DropTargets.h) and, when one takes it, places, sorts, records and sounds it.
  bool TryHands();    // the free hand joint of a character of the room, by the item's position
  bool TryBin();      // the room's bin, by the floor anchor (where the finger is); not at start-up
  bool TryHolders();  // an open holder's shelf, by the floor anchor
  void StartFall();
  // One frame of the fall that StartFall runs as a frame step: the same steps as
  // FallToAnchorZoneAnchor, without a coroutine frame per fall.
  static bool FallStep(Component& owner);
  void Land();
  void RestInHolderPlacedByScene();  // at the first frame, an item the scene put in a holder
  // False (logged) when the room or holder is not in the house; the item then stays.
  bool PlaceAt(RoomManager* rooms, int zonaId, bool inHolder, int holderId, Vec3 localPosition);

  Vec3 offset{};
  bool alreadyStarted = false;
  bool settlingAtStart_ = false;  // the first settle of an item the house placed: never into the bin
  bool falling_ = false;  // from the start of a fall until it lands or the item is pressed
  bool restoredAttached_ = false;  // put back in its holder or a hand at start: no settle, it stays there
  int heldByAtRestore_ = -1;
};

}  // namespace casita
