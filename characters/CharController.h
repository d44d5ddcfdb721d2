// A character on screen, made from a template (one for adults, one for young characters):
// body, hair, face and the garment it wears; a standing and a sitting collider; floor and sit
// anchors; hand joints and a neck joint. A press picks it up, the finger drags it, and letting
// go makes it fall to the room's floor line, sit on the seat it was brought to, or, dropped on
// the selector panel, go back to a slot.
//
// Hooks the seats, clothes and mirror build on:
//   UnlinkFromChair()         gets up from any seat and falls (the end of a ride)
//   TryAttachDress(...)       takes a garment at the neck (the wardrobe, a loose garment)
//   SetVisibleOutsideOfMask() hides the layers under sprite masks (a bed's blanket)
//   SitsOn(seat), BedSize()   what beds and rides ask of a sitter (it is a SeatSitter)
//   pointerRepresentation     0 standing, 1 sitting: the pose the body and garment show
//   SaveCharacterToPP()       stores the looks after a change
#pragma once

#include <memory>
#include <vector>

#include "audio/AudioList.h"
#include "characters/ChairController.h"
#include "characters/Chararacter.h"
#include "core/FloorFall.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class DressController;

// The voice of a press by id group: 0-5 a man, 6-11 a woman, 12-17 a boy, 18-23 a girl; any
// other id has none (nullptr).
AudioList::Clip AudioList::*VoiceClipFor(int charId);

class CharController : public Behaviour {
  CASITA_COMPONENT(CharController)

 public:
  static constexpr float kDefaultJointSnapDistance = 1.5f;  // world units, hand and neck reach
  static constexpr float kFallSpeedUnitsPerSecond = kFloorFallUnitsPerSecond;
  static constexpr int kStandingPose = 0;
  static constexpr int kSittingPose = 1;

  // ---- fields, in the design's order ----
  Ref<Transform> attachedTo;  // read by no operation
  // The character's record: a copy of the HUD's record of its id, taken by Initialize. Changes
  // of looks reach the HUD's list through SaveCharacterToPP.
  Chararacter charInfo;
  Vec3 offset{};  // drag offset: own position minus the pointer's (x, y), minus the parent's z
  Ref<SpriteRenderer> spRenderer;      // body layer
  Ref<SpriteRenderer> spRendererHair;  // hair layer
  Ref<SpriteRenderer> spFace;          // face layer
  std::vector<std::shared_ptr<Sprite>> spriteRepresentation;  // body poses: 0 standing, 1 sitting
  // 0 standing, 1 sitting; exactly one enabled. Left empty, the object's own two colliders.
  std::vector<Ref<Collider2D>> cols;
  Ref<Transform> floorAnchor;          // the feet: depth order and falling
  Ref<Transform> sitAnchor;            // put on a seat's sit anchor when seated
  std::vector<Ref<Transform>> handJoints;  // only entry 0 takes items
  Ref<Transform> neckJoint;            // where the garment hangs
  Ref<ChairController> closestChair;   // the seat sat on or dragged over
  int pointerRepresentation = kStandingPose;
  Ref<DressController> ds;             // the garment worn now
  float jointSnapDistance = kDefaultJointSnapDistance;
  bool moving = false;
  bool fristSpawn = true;  // not yet let go once

  // ---- building ----
  // Builds the character from its record, the standing body `sp2`, the hair `spHair` and a
  // garment number (every caller passes the record's attachedClothes).
  void Initialize(const Chararacter& characterInfo, std::shared_ptr<Sprite> sp2, std::shared_ptr<Sprite> spHair,
                  int dressId);

  // ---- engine hooks ----
  void Awake() override;
  void OnPress() override;
  void OnEnable() override;
  void OnRelease() override;
  void Update() override;

  // ---- drop targets ----
  // An item dropped at `posToAttach` (x and y count): hand joint 0 when it is free and nearer
  // than jointSnapDistance, else nullptr. On success the record notes the item as held.
  Transform* TryAttachItem(Vec3 posToAttach, int itemId);
  // A garment whose grab point is at `posToAttach`: the neck joint when the garment is for this
  // character's type and within reach; the worn garment is then destroyed and the record notes
  // the new one. The caller hangs the new garment on the joint and makes it `ds`.
  Transform* TryAttachDress(Vec3 posToAttach, int clothesId, CharType charType);

  // ---- seats ----
  // Gets up: frees any seat (log "A"), stands, and falls to the floor line.
  void UnlinkFromChair();
  // The four layers show only outside sprite masks (log "a1").
  void SetVisibleOutsideOfMask();
  // Holds `seat` and is not being dragged.
  bool SitsOn(const ChairController& seat) const;
  // The record's type: a bed lays adults and young characters at their own heights.
  CharType BedSize() const { return charInfo.charType; }
  // Announces that the character leaves its seat (the hub's UnlinkFromChair) and makes the
  // four layers ignore masks again.
  void SetMaskInteractionNone();

  // ---- a kept house ----
  // The start of a kept house has made the character from its template into its room, with
  // `record` as its record: its pictures and garment are built (Initialize, as the selector
  // does) when its room first shows, so that the start loads none of them.
  void BuildWhenShown(const Chararacter& record);
  // Then: on `seat` (taken, sitting; it is announced on the character's first frame, when the
  // room shows), or, with none, standing where it was, falling to the floor line when its room
  // shows.
  void SettleAtRestore(ChairController* seat);

  // ---- looks ----
  // Stores hair, garment and face under "CharacterPP" + id, flushes, and copies them into the
  // HUD's record of this id.
  void SaveCharacterToPP();

  // ---- falling ----
  // Moves the character down at kFallSpeedUnitsPerSecond until its feet are at or below the
  // room's floor line (the house's one fall, core/FloorFall.h); the first test runs when the
  // routine starts.
  Routine FallToAnchorZoneAnchor();

  void Reflect(Reflector& r) override;

 private:
  void TakeOwnColliders();
  void BuildNow();
  void StartFall();
  void StopFall();
  bool ReleasedOnThePanel() const;
  void PushedOffTheBin();
  void SitOnSeat();
  void ShowPose(int pose);
  void TrackSeat();
  void SetLayersMaskInteraction(SpriteMaskInteraction mode);
  Vec3 PointerWorld() const;

  RoutineHandle fall_{};
  bool falling_ = false;  // a fall runs, or ran until hiding the room cut it short
  bool seatAtRestore_ = false;  // put on its seat by a kept house's start: take it at the first frame
  bool buildWhenShown_ = false;  // made by a kept house's start: Initialize when first enabled
};

}  // namespace casita
