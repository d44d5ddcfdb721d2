// A pet (a cat or a dog): an item that walks in the carousel until a child picks it up, then
// lives in the room like an item that meows or barks when pressed, falls to the floor line and
// sits on seats. Let go on the carousel's centre, or on the selector panel while that is in
// view, it goes away.
#pragma once

#include "characters/ChairController.h"
#include "items/ItemController.h"
#include "platform/scene/Transform.h"

namespace casita {

class AnimalController : public ItemController {
  CASITA_COMPONENT(AnimalController)

 public:
  static constexpr float kDefaultSpeedUnitsPerSecond = 10.0f;
  // Let go nearer than this (2D, world units) to the carousel's centre, a pet goes back.
  static constexpr float kCarouselReachUnits = 0.7f;
  // A pet sent off is removed once its x is this close to the side point (world units).
  static constexpr float kArrivalUnits = 0.05f;
  static constexpr int kFirstCat = 2;  // pets 2..6 are cats, every other number a dog
  static constexpr int kLastCat = 6;
  // A pet in the carousel, and under the finger on its way out, is drawn in front of the room
  // (the carousel is); once let go it is drawn among the room's things.
  static constexpr const char* kCarouselLayer = "Foreground";
  static constexpr const char* kRoomLayer = "Default";

  // ---- fields, in the design's order ----
  Ref<Transform> moveTowardsZone;  // where the pet walks while in the carousel
  int animalId = 0;                // picture "MASCOTAS/MASCOTA_" + number
  bool inScene = false;            // pressed at least once: adopted, it walks no more
  Ref<Transform> sitAnchor;        // put on a seat's sit anchor
  Ref<ChairController> closestChair;  // the seat it sits on
  float speed = kDefaultSpeedUnitsPerSecond;
  bool destroyOnArrival = false;

  static bool IsCat(int animalId) { return animalId >= kFirstCat && animalId <= kLastCat; }

  // ---- engine hooks ----
  void Awake() override { itemController = this; }
  void Start() override { Base().BaseStart(); }
  void Update() override;
  void OnEnable() override;
  void OnPress() override;
  void OnDrag() override { Base().BaseDrag(); }
  void OnRelease() override;
  void OnDestroy() override;

  // ---- operations ----
  // Walk to `target` (straight, at `speed`), and go away on arriving when `destroyOnArrivalIN`.
  void MoveTowardsZone(Transform* target, bool destroyOnArrivalIN);
  // Frees the seat, if any; the pet stays where it is (the end of a ride).
  void UnlinkFromChair();
  // The pet shows only outside sprite masks (a bed's blanket covers it); a press undoes it.
  void SetVisibleOutsideOfMask();
  // What beds and rides ask of a sitter (a pet is a SeatSitter): it holds `seat` and is not
  // being dragged; a bed lays it at the young height.
  bool SitsOn(const ChairController& seat) const { return closestChair.get() == &seat && !moving; }
  CharType BedSize() const { return CharType::Young; }
  // The pet's own fall to the floor line (core/FloorFall.h): the drop sound on landing, and no
  // item record (a kept house writes the pet's own record).
  Routine FallToFloorLine();
  // The start of a kept house has made the pet into its room: on `seat` (taken; announced on the
  // pet's first frame, when the room shows), or, with none, where it was, falling to the floor
  // line at its first frame if it was left in the air.
  void SettleAtRestore(ChairController* seat);
  // Its picture ("MASCOTAS/MASCOTA_" + animalId) is loaded when it is first enabled.
  void LoadPictureWhenShown();

  void Reflect(Reflector& r) override;

 private:
  ItemController& Base() { return itemController ? *itemController : *this; }
  bool ReleasedOnTheCarousel() const;
  bool ReleasedOnThePanel() const;
  void Walk();
  // The seat calls, all in one place.
  void FindSeat();
  void SitOnSeat();
  void TakeSeat();
  void FreeSeat();
  void SettleNow();
  void LoadPicture();

  Ref<ItemController> itemController;  // the pet itself, through which the item steps run
  bool settleAtRestore_ = false;  // made by a kept house's start: settle at the first frame
  bool pictureWhenShown_ = false;
};

}  // namespace casita
