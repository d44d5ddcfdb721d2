// The item core: depth order, press / drag / release, the drop resolution, the fall to the
// floor line and the operations that put an item back at a saved place.
#include "items/ItemController.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/CharController.h"
#include "common/DepthSort.h"
#include "common/KeepHouse.h"
#include "core/DropTargets.h"
#include "core/FloorFall.h"
#include "core/GameHudController.h"
#include "core/RoomReach.h"
#include "items/ItemHolderController.h"
#include "items/PapeleraController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

CASITA_REGISTER_COMPONENT(ItemController);

namespace {

constexpr const char* kItemSpritePrefix = "Items/item";

// Plays one clip of the clip list as a full-volume effect of this scene.
void PlayItemSound(AudioList::Clip AudioList::*slot) {
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlaySound((*clips).*slot, 1.0f, true);
}

GameHudController* Hud() { return GameHudController::Instance.get(); }

}  // namespace

// ==== before the first frame and each frame ======================================================

void ItemController::BaseStart() {
  if (alreadyStarted) return;
  sr = GetComponent<SpriteRenderer>();
  DepthSort(sr.get(), floorAnchor.get());
  RestInHolderPlacedByScene();
  if (grabAnchor) offsetFromGrab = transform().position() - grabAnchor->position();
  alreadyStarted = true;
  // An item placed in reach of a hand, on an open shelf or in the air settles as if let go.
  if (gameObject().activeInHierarchy() && !dontFallOnStart && !restoredAttached_) {
    settlingAtStart_ = true;
    BaseRelease();
    settlingAtStart_ = false;
  }
}

// An item the scene puts on a holder's shelf rests there as if it had been let go on it: drawn
// just in front of the holder and no longer depth-sorted. Sorted by its own floor anchor, an
// item high on a shelf would be drawn, and hit, behind the holder's picture.
void ItemController::RestInHolderPlacedByScene() {
  Transform* zone = transform().parent();
  const ItemHolderController* holder = zone ? zone->gameObject().GetComponentInParent<ItemHolderController>() : nullptr;
  if (!holder || holder->zonaItems.get() != zone) return;
  attachedTo = zone;
  if (const SpriteRenderer* holderSr = holder->GetComponent<SpriteRenderer>(); sr && holderSr)
    sr->sortingOrder = holderSr->sortingOrder + kHeldOrderAtDrop;
}

void ItemController::BaseUpdate() {
  // Each handle is looked up once: this runs for every item in every frame.
  SpriteRenderer* renderer = sr.get();
  Transform* holder = attachedTo.get();
  if (holder) {
    if (CharController* cc = lastCollidedChar.get()) {
      transform().SetPosition(holder->position() + offsetFromGrab);
      if (SpriteRenderer* body = cc->spRenderer.get(); renderer && body)
        renderer->sortingOrder = body->sortingOrder + kHeldOrderEachFrame;
    }
  }
  // Only free items that can be seen are re-sorted; the rest keep their order.
  if (renderer && renderer->isVisible() && !holder && !moving) DepthSort(renderer, floorAnchor.get());
}

// ==== press and drag ============================================================================

void ItemController::BasePress() {
  PlayItemSound(&AudioList::pickItemClip);
  StopAllCoroutines();  // a fall in progress stops where it is
  falling_ = false;
  moving = true;
  attachedTo = nullptr;
  lastCollidedChar = nullptr;
  if (floorAnchor) offset = transform().position() - floorAnchor->position();
  if (GameHudController* hud = Hud(); hud && hud->zonaSpawnInGameItems)
    transform().SetParent(hud->zonaSpawnInGameItems.get(), true);
}

void ItemController::BaseDrag() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec2 screen = Input::pointerPosition();
  const Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  transform().SetPosition({p.x + offset.x, p.y + offset.y, offset.z});
  if (sr) sr->sortingOrder = kDraggedSortingOrder;
}

// ==== release: the drop resolution ==============================================================

void ItemController::BaseRelease() {
  const bool letGoByFinger = moving;
  moving = false;
  // Let go off the screen or below the room: back inside, where the drop is resolved.
  BringIntoReach(transform(), floorAnchor.get());
  DepthSort(sr.get(), floorAnchor.get());
  attachedTo = nullptr;
  if (TryHands() || (!settlingAtStart_ && TryBin()) || TryHolders()) return;
  if (AboveFloorLine(floorAnchor.get())) StartFall();
  // Let go on the floor band: no fall, so no landing records it; a kept house records it here.
  else if (letGoByFinger && KeepHouseOn()) itemSavedData.SaveData(transform().localPosition(), false, -1);
}

void ItemController::StartFall() {
  falling_ = true;
  StartFrameStep(&ItemController::FallStep);
}

void ItemController::BaseEnable() {
  // A fall that hiding the room cut short goes on when the room shows again.
  if (falling_ && alreadyStarted && !moving && gameObject().activeInHierarchy()) StartFall();
}

bool ItemController::TryHands() {
  const GameHudController* hud = Hud();
  if (!hud) return false;
  const auto hand = FirstAcceptingTarget<CharController>(hud->zonaSpawnInGameCharacters.get(), [&](CharController& cc) {
    return cc.TryAttachItem(transform().position(), itemSavedData.itemId);
  });
  if (!hand) return false;
  CharController* cc = hand.target;
  attachedTo = hand.attachTo;
  transform().SetParent(hand.attachTo, true);
  lastCollidedChar = cc;
  transform().SetPosition(hand.attachTo->position() + offsetFromGrab);
  if (sr && cc->spRenderer) sr->sortingOrder = cc->spRenderer->sortingOrder + kHeldOrderAtDrop;
  itemSavedData.heldByCharId = cc->charInfo.charId;
  const Transform* roomItems = hud->zonaSpawnInGameItems.get();
  itemSavedData.heldRoomPoint =
      roomItems ? roomItems->InverseTransformPoint(transform().position()) : transform().position();
  itemSavedData.SaveData(transform().localPosition(), false, -1);
  PlayItemSound(&AudioList::leaveItemClip);
  return true;
}

bool ItemController::TryBin() {
  PapeleraController* bin = PapeleraController::OfCurrentRoom();
  if (!bin || !floorAnchor || !bin->Reaches(floorAnchor->position())) return false;
  bin->ThrowAway(*this);
  return true;
}

bool ItemController::TryHolders() {
  const GameHudController* hud = Hud();
  if (!hud || !floorAnchor) return false;
  const auto shelf = FirstAcceptingTarget<ItemHolderController>(hud->zonaItemHolder.get(), [&](ItemHolderController& h) {
    return h.TryAttachItem(floorAnchor->position(), itemSavedData.itemId);
  });
  if (!shelf) return false;
  ItemHolderController* holder = shelf.target;
  attachedTo = shelf.attachTo;
  transform().SetParent(shelf.attachTo, true);
  if (const SpriteRenderer* holderSr = holder->GetComponent<SpriteRenderer>(); sr && holderSr)
    sr->sortingOrder = holderSr->sortingOrder + kHeldOrderAtDrop;
  const Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, shelf.attachTo->position().z});
  itemSavedData.SaveData(transform().localPosition(), true, holder->itemHolderId);
  PlayItemSound(&AudioList::leaveItemClip);
  return true;
}

// ==== the fall ==================================================================================

Routine ItemController::FallToAnchorZoneAnchor() {
  // The routine belongs to this behaviour and ends with it, so `this` stays valid here.
  while (FloorFallStep(transform(), floorAnchor.get())) co_await NextFrame{};
  Land();
}

bool ItemController::FallStep(Component& owner) {
  // Only an item's StartFall starts this step, on the item itself.
  auto& item = static_cast<ItemController&>(owner);
  if (FloorFallStep(item.transform(), item.floorAnchor.get())) return true;
  item.Land();
  return false;
}

void ItemController::Land() {
  falling_ = false;
  PlayItemSound(&AudioList::dropItemClip);
  BaseRelease();
  // A hand or holder found at the landing place has sorted and recorded the item already;
  // recording it again as lying free would lose the holder from the record.
  if (attachedTo) return;
  DepthSort(sr.get(), floorAnchor.get());
  itemSavedData.SaveData(transform().localPosition(), false, -1);
}

// ==== operations ================================================================================

void ItemController::Initialize(int itemID, bool inScene) {
  if (itemID == -1) {
    Destroy(&gameObject());
    return;
  }
  SpriteRenderer* renderer = sr ? sr.get() : GetComponent<SpriteRenderer>();
  if (renderer) renderer->sprite = Resources::LoadSprite(kItemSpritePrefix + std::to_string(itemID));
  if (!inScene) Destroy(this);  // the picture stays as plain decoration
}

void ItemController::ResetToInitalPos() {
  const ItemSavedData& d = itemSavedData;
  PlaceAt(RoomManager::Instance.get(), d.intitialZonaId, d.initialIsInItemHolder, d.initialItemHolder, d.initialSavePoint);
}

void ItemController::LoadLastSavedPosition() {
  if (!itemSavedData.LoadData()) return;
  const ItemSavedData& d = itemSavedData;
  PlaceAt(RoomManager::Instance.get(), d.currentZonaId, d.currentIsInItemHolder, d.currentItemHolder,
          d.currentSavePoint);
}

SavedPlace ItemController::RestoreLastSavedPlace(RoomManager& rooms) {
  heldByAtRestore_ = -1;
  ItemSavedData& d = itemSavedData;
  if (!PlayerPrefs::HasKey(d.Key())) return SavedPlace::kNone;
  // A record that does not fit leaves the item at its scene place, and its fields as the scene
  // set them, so that nothing of it is carried into the next record.
  const auto skip = [&] {
    d.currentZonaId = d.intitialZonaId;
    d.currentSavePoint = d.initialSavePoint;
    d.currentIsInItemHolder = d.initialIsInItemHolder;
    d.currentItemHolder = d.initialItemHolder;
    return SavedPlace::kSkipped;
  };
  if (!d.LoadData()) return skip();  // logged by the record
  if (d.currentIsInItemHolder) {
    if (!PlaceAt(&rooms, d.currentZonaId, true, d.currentItemHolder, d.currentSavePoint)) return skip();
    restoredAttached_ = true;
    return SavedPlace::kHolder;
  }
  int charId = -1;
  Vec3 roomPoint;
  switch (d.LoadHeld(charId, roomPoint)) {
    case ItemSavedData::Held::kDamaged:
      return skip();
    case ItemSavedData::Held::kRead:
      if (!PlaceAt(&rooms, d.currentZonaId, false, -1, roomPoint)) return skip();
      d.currentSavePoint = roomPoint;
      heldByAtRestore_ = charId;
      return SavedPlace::kHand;
    case ItemSavedData::Held::kNone:
      break;
  }
  if (!PlaceAt(&rooms, d.currentZonaId, false, -1, d.currentSavePoint)) return skip();
  return SavedPlace::kFloor;
}

bool ItemController::TakeIntoHandAtRestore(CharController& character) {
  Transform* hand = character.handJoints.empty() ? nullptr : character.handJoints[0].get();
  if (!hand || hand->childCount() > 0) return false;
  StopAllCoroutines();
  falling_ = false;
  moving = false;
  // The offset the first frame would measure; taken now, since the item is placed by it here.
  if (grabAnchor) offsetFromGrab = transform().position() - grabAnchor->position();
  attachedTo = hand;
  lastCollidedChar = &character;
  transform().SetParent(hand, true);
  transform().SetPosition(hand->position() + offsetFromGrab);
  character.charInfo.attachedItemLeftHandId = itemSavedData.itemId;
  if (sr && character.spRenderer) sr->sortingOrder = character.spRenderer->sortingOrder + kHeldOrderAtDrop;
  restoredAttached_ = true;
  heldByAtRestore_ = -1;
  return true;
}

void ItemController::TidyUp() {
  StopAllCoroutines();
  falling_ = false;
  moving = false;
  gameObject().SetActive(true);
  ResetToInitalPos();
  if (!attachedTo) DepthSort(sr.get(), floorAnchor.get());  // in a holder it keeps its order
  RecordInitialPlace(false);
}

void ItemController::RecordInitialPlace(bool flush) {
  ItemSavedData& d = itemSavedData;
  d.SaveDataAt(d.intitialZonaId, d.initialSavePoint, d.initialIsInItemHolder, d.initialItemHolder, flush);
}

bool ItemController::PlaceAt(RoomManager* rooms, int zonaId, bool inHolder, int holderId, Vec3 localPosition) {
  RoomController* room = rooms && zonaId >= 0 && zonaId < static_cast<int>(rooms->roomControllers.size())
                             ? rooms->roomControllers[zonaId].get()
                             : nullptr;
  if (!room) {
    Log::Write("items: room " + std::to_string(zonaId) + " of item " + std::to_string(itemSavedData.itemId) +
               " is not in the room list; it stays where it is");
    return false;
  }
  Transform* parent = nullptr;
  if (!inHolder) {
    parent = room->zonaSpawnInGameItems.get();
  } else if (room->zonaItemHolder) {
    for (Transform* child : room->zonaItemHolder->children()) {
      const ItemHolderController* holder = child->gameObject().GetComponent<ItemHolderController>();
      if (holder && holder->itemHolderId == holderId) {
        parent = holder->zonaItems.get();
        break;
      }
    }
  }
  if (!parent) {
    Log::Write("items: " + (inHolder ? "holder " + std::to_string(holderId) : std::string("the item zone")) +
               " of item " + std::to_string(itemSavedData.itemId) + " is not in room " + std::to_string(zonaId) +
               "; it stays where it is");
    return false;
  }
  transform().SetParent(parent, true);
  transform().SetLocalPosition(localPosition);
  // The item is no longer in the hand that held it: keep it from being pulled back there.
  lastCollidedChar = nullptr;
  attachedTo = inHolder ? Ref<Transform>(parent) : Ref<Transform>();
  return true;
}

void ItemController::Reflect(Reflector& r) {
  r.Field("itemSavedData", itemSavedData);
  r.Field("floorAnchor", floorAnchor);
  r.Field("grabAnchor", grabAnchor);
  r.Field("attachedTo", attachedTo);
  r.Field("offsetFromGrab", offsetFromGrab);
  r.Field("sr", sr);
  r.Field("moving", moving);
  r.Field("lastCollidedChar", lastCollidedChar);
  r.Field("dontFallOnStart", dontFallOnStart);
  r.RunTimeState(offset, alreadyStarted, settlingAtStart_, falling_, restoredAttached_, heldByAtRestore_);
  r.Method("ResetToInitalPos", &ItemController::ResetToInitalPos);
  r.Method("LoadLastSavedPosition", &ItemController::LoadLastSavedPosition);
}

}  // namespace casita
