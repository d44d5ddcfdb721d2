// The character behaviour: building from a record, press / per-frame / release, seats, the
// fall to the floor line, the hand and neck as drop targets, and storing the looks.
#include "characters/CharController.h"

#include "items/PapeleraController.h"

#include "audio/AudioManager.h"
#include "characters/ChairController.h"
#include "characters/CharacterLooks.h"
#include "characters/CharacterSprites.h"
#include "characters/DressController.h"
#include "characters/KeptSitters.h"
#include "common/DepthSort.h"
#include "core/EventManager.h"
#include "core/FloorFall.h"
#include "core/GameHudController.h"
#include "core/RoomReach.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

CASITA_REGISTER_COMPONENT(CharController);
[[maybe_unused]] static const bool kCharControllerSits = SeatSitter::Register<CharController>();

namespace {

constexpr int kIdsPerVoice = 6;

GameHudController* Hud() { return GameHudController::Instance.get(); }

std::shared_ptr<Sprite> LoadIfNamed(const std::string& path) {
  return path.empty() ? nullptr : Resources::LoadSprite(path);
}

void Enable(const std::vector<Ref<Collider2D>>& cols, std::size_t index, bool on) {
  if (index < cols.size() && cols[index]) cols[index]->SetEnabled(on);
}

}  // namespace

AudioList::Clip AudioList::*VoiceClipFor(int charId) {
  if (charId < 0) return nullptr;
  switch (charId / kIdsPerVoice) {
    case 0: return &AudioList::manClip;
    case 1: return &AudioList::womanClip;
    case 2: return &AudioList::boyClip;
    case 3: return &AudioList::girlClip;
    default: return nullptr;
  }
}

// ==== building ==================================================================================

void CharController::Awake() { TakeOwnColliders(); }

void CharController::TakeOwnColliders() {
  // A template cannot name the second collider of the same kind on one object: without two
  // distinct colliders listed, the object's own two are taken, standing first.
  if (cols.size() >= 2 && cols[0] && cols[1] && cols[0] != cols[1]) return;
  const std::vector<Collider2D*> own = gameObject().GetComponents<Collider2D>();
  if (own.size() < 2) return;
  cols = {own[0], own[1]};
}

void CharController::Initialize(const Chararacter& characterInfo, std::shared_ptr<Sprite> sp2,
                                std::shared_ptr<Sprite> spHair, int dressId) {
  transform().SetLocalPosition({0, 0, 0});
  // Entry 0 is the standing pose and entry 1 the sitting one: a template that was set up
  // before starts over, so the indices keep their meaning.
  spriteRepresentation.clear();
  if (spRenderer) spRenderer->sprite = sp2;
  spriteRepresentation.push_back(sp2);
  if (spRendererHair) spRendererHair->sprite = std::move(spHair);
  if (spFace) spFace->sprite = LoadIfNamed(CharacterSprites::Face(characterInfo.bodyType, characterInfo.faceType));
  charInfo = characterInfo;

  GameHudController* hud = Hud();
  if (!hud || !hud->clothePf) {
    Log::Write("characters: no garment template; character " + std::to_string(charInfo.charId) + " wears nothing");
    moving = false;
    return;
  }
  GameObject* garment = world().Instantiate(*hud->clothePf, hud->zonaSpawnInGameItems.get());
  DressController* dress = garment ? garment->GetComponent<DressController>() : nullptr;
  if (!dress) {
    Log::Write("characters: the garment template has no DressController");
    if (garment) Destroy(garment);
    moving = false;
    return;
  }
  ds = dress;
  dress->dressID = dressId;
  const CharType type = charInfo.charType;
  if (type == CharType::Adult || type == CharType::Young) {
    dress->Initialize(charInfo.attachedClothes, LoadIfNamed(CharacterSprites::Garment(type, dress->dressID)),
                      LoadIfNamed(CharacterSprites::GarmentSitting(type, dress->dressID)), false);
    spriteRepresentation.push_back(LoadIfNamed(CharacterSprites::BodySitting(type, charInfo.bodyType)));
  }
  // Hang the garment on the neck.
  if (neckJoint) {
    dress->attachedTo = neckJoint;
    dress->lastCollidedChar = this;
    garment->transform().SetPosition(neckJoint->position() + dress->offsetFromGrab);
    garment->transform().SetParent(neckJoint.get(), true);
    garment->transform().SetLocalScale({1, 1, 1});
  }
  moving = false;
}

// ==== press =====================================================================================

void CharController::OnPress() {
  SetMaskInteractionNone();
  StopFall();  // a fall in progress stops where it is, as an item's does
  GameHudController* hud = Hud();
  if (hud && hud->zonaSpawnInGameCharacters && transform().parent() != hud->zonaSpawnInGameCharacters.get()) {
    transform().SetParent(hud->zonaSpawnInGameCharacters.get(), true);  // taken out of a slot
    transform().SetLocalScale({1, 1, 1});
  }
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (AudioList::Clip AudioList::*voice = VoiceClipFor(charInfo.charId); voice && audio && clips)
    audio->PlaySound((*clips).*voice, 1.0f, true);
  const Vec3 p = PointerWorld();
  const Vec3 here = transform().position();
  const float parentZ = transform().parent() ? transform().parent()->position().z : 0.0f;
  offset = {here.x - p.x, here.y - p.y, here.z - parentZ};
  moving = true;
}

// ==== each frame ================================================================================

void CharController::Update() {
  // A seat given back by a kept house's start is taken now that its room shows (the seat's own
  // first frame has just made it free) and announced, as a release on it would.
  if (seatAtRestore_) {
    seatAtRestore_ = false;
    if (ChairController* seat = closestChair.get()) {
      seat->attachable = false;
      if (EventManager* events = EventManager::Instance.get())
        events->SitOnChair.Raise(&seat->transform(), &transform());
    }
  }
  // 1-2. Depth order, or the seat's; hair and face follow the body.
  if (closestChair) {
    SitOnSeat();
  } else if (spRenderer) {
    DepthSort(spRenderer.get(), floorAnchor.get());
  }
  if (spRenderer) {
    if (spRendererHair) spRendererHair->sortingOrder = spRenderer->sortingOrder;
    if (spFace) spFace->sortingOrder = spRenderer->sortingOrder;
  }
  if (!moving) return;
  // 4. Follow the finger.
  const Vec3 p = PointerWorld();
  const float parentZ = transform().parent() ? transform().parent()->position().z : 0.0f;
  transform().SetPosition({p.x + offset.x, p.y + offset.y, parentZ + offset.z});
  // 5. A release that the release handler did not see.
  if (Input::pointerUp()) {
    moving = false;
    if (fristSpawn) {
      StartFall();
      fristSpawn = false;
    }
    if (ReleasedOnThePanel()) {
      if (GameHudController* hud = Hud()) hud->Respawn(&transform());
      KeptSitters::RecordCharacter(*this);  // back in a slot: its record goes
    }
  }
  // 6. Seat tracking, in this frame too when step 5 has just let go.
  TrackSeat();
}

void CharController::TrackSeat() {
  GameHudController* hud = Hud();
  ChairController* seat = closestChair.get();
  if (!seat) {
    ChairController* found = sitAnchor && hud ? hud->CloseEnoughToAChair(sitAnchor->position()) : nullptr;
    if (found) {
      closestChair = found;
      ShowPose(kSittingPose);
      Enable(cols, 0, false);
      Enable(cols, 1, true);
      if (spRenderer && found->sr) spRenderer->sortingOrder = found->sr->sortingOrder;
    } else {
      Enable(cols, 0, true);
      Enable(cols, 1, false);
      ShowPose(kStandingPose);
    }
    return;
  }
  if (spRenderer && seat->sr) spRenderer->sortingOrder = seat->sr->sortingOrder;
  if (!seat->sitAnchor || !sitAnchor) return;
  if (Vec3::Distance2D(seat->sitAnchor->position(), sitAnchor->position()) >= ChairController::chairDistanceToSit) {
    Enable(cols, 0, true);
    Enable(cols, 1, false);
    seat->attachable = true;
    closestChair = nullptr;
    ShowPose(kStandingPose);
  }
}

// ==== release ===================================================================================

void CharController::OnRelease() {
  moving = false;
  ChairController* seat = closestChair.get();
  if (seat) {
    SitOnSeat();
    seat->attachable = false;
    if (EventManager* events = EventManager::Instance.get()) events->SitOnChair.Raise(&seat->transform(), &transform());
  }
  if (ReleasedOnThePanel()) {
    if (GameHudController* hud = Hud()) hud->Respawn(&transform());
  } else if (!seat) {
    // Let go off the screen: back inside the room, and down to the floor line there.
    BringIntoReach(transform(), floorAnchor.get());
  }
  if (!seat) {
    PushedOffTheBin();
    StartFall();  // its landing records the place
  } else {
    KeptSitters::RecordCharacter(*this);
  }
}

// The bin is no place for a friend: let go over it, a character is moved off to its side and
// falls from there.
void CharController::PushedOffTheBin() { PapeleraController::PushOffTheBin(transform(), floorAnchor.get()); }

bool CharController::ReleasedOnThePanel() const {
  const GameHudController* hud = Hud();
  const Camera* cam = Camera::main();
  if (!hud || !hud->cameraStatus || !hud->hudAnchor || !floorAnchor || !cam) return false;
  return cam->WorldToScreenPoint(hud->hudAnchor->position()).y >= cam->WorldToScreenPoint(floorAnchor->position()).y;
}

// ==== seats =====================================================================================

void CharController::SitOnSeat() {
  ChairController* seat = closestChair.get();
  if (!seat) return;
  if (seat->sitAnchor && sitAnchor)
    transform().SetPosition(seat->sitAnchor->position() + transform().position() - sitAnchor->position());
  if (spRenderer && seat->sr) spRenderer->sortingOrder = seat->sr->sortingOrder;
}

void CharController::UnlinkFromChair() {
  if (ChairController* seat = closestChair.get()) {
    Log::Write("A");
    seat->attachable = true;
    closestChair = nullptr;
  }
  StartFall();
  Enable(cols, 0, true);
  Enable(cols, 1, false);
  ShowPose(kStandingPose);
}

bool CharController::SitsOn(const ChairController& seat) const { return closestChair.get() == &seat && !moving; }

void CharController::ShowPose(int pose) {
  pointerRepresentation = pose;
  if (spRenderer && pose >= 0 && pose < static_cast<int>(spriteRepresentation.size()))
    spRenderer->sprite = spriteRepresentation[pose];
}

void CharController::SetVisibleOutsideOfMask() {
  Log::Write("a1");
  SetLayersMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
}

void CharController::SetMaskInteractionNone() {
  if (EventManager* events = EventManager::Instance.get()) events->UnlinkFromChair.Raise(&transform());
  SetLayersMaskInteraction(SpriteMaskInteraction::None);
}

void CharController::SetLayersMaskInteraction(SpriteMaskInteraction mode) {
  for (SpriteRenderer* layer : {spRenderer.get(), spRendererHair.get(), spFace.get()})
    if (layer) layer->maskInteraction = mode;
  if (DressController* dress = ds.get(); dress && dress->spRenderer) dress->spRenderer->maskInteraction = mode;
}

// ==== drop targets ==============================================================================

Transform* CharController::TryAttachItem(Vec3 posToAttach, int itemId) {
  if (handJoints.empty()) return nullptr;
  Transform* joint = handJoints[0].get();
  if (!joint) return nullptr;
  if (!(Vec3::Distance2D(posToAttach, joint->position()) < jointSnapDistance)) return nullptr;
  if (joint->childCount() > 0) return nullptr;  // the hand already holds something
  charInfo.attachedItemLeftHandId = itemId;
  return joint;
}

Transform* CharController::TryAttachDress(Vec3 posToAttach, int clothesId, CharType charType) {
  if (charType != charInfo.charType) return nullptr;
  Transform* neck = neckJoint.get();
  if (!neck) return nullptr;
  if (!(Vec3::Distance2D(posToAttach, neck->position()) < jointSnapDistance)) return nullptr;
  if (DressController* worn = ds.get()) Destroy(&worn->gameObject());
  charInfo.attachedClothes = clothesId;
  return neck;
}

// ==== looks =====================================================================================

void CharController::SaveCharacterToPP() {
  CharacterLooks::Store(charInfo);
  GameHudController* hud = Hud();
  if (!hud) return;
  if (charInfo.charId < 0 || charInfo.charId >= static_cast<int>(hud->chararacters.size())) {
    Log::Write("characters: no HUD record " + std::to_string(charInfo.charId) + " to copy the looks into");
    return;
  }
  CharacterLooks::Of(charInfo).ApplyTo(hud->chararacters[charInfo.charId]);
}

// ==== a kept house ==============================================================================

void CharController::BuildWhenShown(const Chararacter& record) {
  charInfo = record;
  buildWhenShown_ = true;
  if (gameObject().activeInHierarchy()) BuildNow();  // its room shows already
}

void CharController::BuildNow() {
  buildWhenShown_ = false;
  const Chararacter record = charInfo;
  const Vec3 local = transform().localPosition();  // Initialize puts it at its parent's origin
  Initialize(record, LoadIfNamed(CharacterSprites::Body(record.charType, record.bodyType)),
             LoadIfNamed(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
  transform().SetLocalPosition(local);
  ShowPose(pointerRepresentation);
  SitOnSeat();
}

void CharController::SettleAtRestore(ChairController* seat) {
  fristSpawn = false;  // it was let go before the house was left
  moving = false;
  TakeOwnColliders();  // its room is hidden: Awake comes later, and the pose needs them now
  if (seat) {
    closestChair = seat;
    seat->attachable = false;
    seatAtRestore_ = true;
    ShowPose(kSittingPose);
    Enable(cols, 0, false);
    Enable(cols, 1, true);
    SitOnSeat();
    return;
  }
  ShowPose(kStandingPose);
  Enable(cols, 0, true);
  Enable(cols, 1, false);
  if (gameObject().activeInHierarchy()) StartFall();
  else falling_ = true;  // OnEnable starts it when the room shows
}

// ==== falling ===================================================================================

Routine CharController::FallToAnchorZoneAnchor() {
  // The routine belongs to this behaviour and ends with it, so `this` stays valid here.
  while (FloorFallStep(transform(), floorAnchor.get())) co_await NextFrame{};
  falling_ = false;
  KeptSitters::RecordCharacter(*this);
}

void CharController::OnEnable() {
  if (buildWhenShown_) BuildNow();
  // A fall that hiding the room cut short goes on when the room shows again.
  if (falling_ && !moving) StartFall();
}

// One fall at a time: a second one would add its speed to the first.
void CharController::StartFall() {
  StopFall();
  if (!gameObject().activeInHierarchy()) return;
  falling_ = true;
  fall_ = StartCoroutine(FallToAnchorZoneAnchor());
}

void CharController::StopFall() {
  if (fall_) StopCoroutine(fall_);
  fall_ = {};
  falling_ = false;
}

Vec3 CharController::PointerWorld() const {
  const Camera* cam = Camera::main();
  const Vec2 screen = Input::pointerPosition();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
}

// ==== reflection ================================================================================

void CharController::Reflect(Reflector& r) {
  r.Field("attachedTo", attachedTo);
  r.Field("charInfo", charInfo);
  r.Field("offset", offset);
  r.Field("spRenderer", spRenderer);
  r.Field("spRendererHair", spRendererHair);
  r.Field("spFace", spFace);
  r.Field("spriteRepresentation", spriteRepresentation);
  r.Field("cols", cols);
  r.Field("floorAnchor", floorAnchor);
  r.Field("sitAnchor", sitAnchor);
  r.Field("handJoints", handJoints);
  r.Field("neckJoint", neckJoint);
  r.Field("closestChair", closestChair);
  r.Field("pointerRepresentation", pointerRepresentation);
  r.Field("ds", ds);
  r.Field("jointSnapDistance", jointSnapDistance);
  r.Field("moving", moving);
  r.Field("fristSpawn", fristSpawn);
  r.RunTimeState(fall_, falling_, seatAtRestore_, buildWhenShown_);
  r.Method("UnlinkFromChair", &CharController::UnlinkFromChair);
  r.Method("SetVisibleOutsideOfMask", &CharController::SetVisibleOutsideOfMask);
  r.Method("SetMaskInteractionNone", &CharController::SetMaskInteractionNone);
  r.Method("SaveCharacterToPP", &CharController::SaveCharacterToPP);
}

}  // namespace casita
