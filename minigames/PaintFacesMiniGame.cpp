// The mirror game: the reflection, the hair and face steps, storing the looks, the arrows.
#include "minigames/PaintFacesMiniGame.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "characters/CharController.h"
#include "characters/CharacterSprites.h"
#include "characters/DressController.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PaintFacesMiniGame);
CASITA_REGISTER_COMPONENT(PaintFaceMiniGameButton);

namespace {

// `pointer` one step on (+1) or back (-1) among `count` numbers, wrapping at both ends. A count
// below one leaves only number 0.
int Wrap(int pointer, int by, int count) {
  if (count < 1) return 0;
  const int next = pointer + by;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return next;
}

// Adults wear adult hair; every other type (young characters and babies) young hair.
CharType HairSetOf(CharType type) { return type == CharType::Adult ? CharType::Adult : CharType::Young; }

std::shared_ptr<Sprite> SpriteOf(const Ref<SpriteRenderer>& sr) { return sr ? sr->sprite : nullptr; }

// The pictures being read ahead (Resources may be called from another thread). Destroyed at exit,
// which waits for a read still running.
std::future<void>& Warming() {
  static std::future<void> reading;
  return reading;
}

}  // namespace

// ==== reading ahead =============================================================================

void PaintFacesMiniGame::WarmPicturesFor(const Chararacter& record) {
  std::future<void>& reading = Warming();
  if (reading.valid() && reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const CharType set = HairSetOf(record.charType);
  const int hairs = std::clamp(set == CharType::Adult ? adultHairCount : childHairCount, 0, kMaxWarmedPerSet);
  const int faces = std::clamp(faceNumber, 0, kMaxWarmedPerSet);
  std::vector<std::string> paths;
  for (int i = 0; i < hairs; ++i) paths.push_back(CharacterSprites::Hair(set, i));
  for (int i = 0; i < faces; ++i) paths.push_back(CharacterSprites::Face(record.bodyType, i));
  reading = std::async(std::launch::async, [paths = std::move(paths)] {
    for (const std::string& path : paths) Resources::LoadSprite(path);
  });
}

void PaintFacesMiniGame::WaitForWarmPictures() {
  if (Warming().valid()) Warming().wait();
}

// ==== opening ===================================================================================

void PaintFacesMiniGame::OnEnable() {
  if (!Instance) Instance = this;
  CharController* cc = charToChange.get();
  if (!cc) {
    Log::Write("mirror: nobody to show, closing");
    gameObject().SetActive(false);
    return;
  }
  if (bodyMirror) bodyMirror->sprite = SpriteOf(cc->spRenderer);
  if (hairMirror) hairMirror->sprite = SpriteOf(cc->spRendererHair);
  // The reflection shows the character's own face from the start, not the face chosen last.
  if (faceMirror) faceMirror->sprite = SpriteOf(cc->spFace);
  if (ropaMirror) {
    const DressController* dress = cc->ds.get();
    ropaMirror->sprite = dress ? SpriteOf(dress->spRenderer) : nullptr;
    PlaceClothesOnTheNeck(*cc);
  }
}

// A garment's picture hangs from the neck and adults and young characters have their necks at
// different heights: the clothes layer goes where this character's neck falls on the reflected
// body, so it covers the body as it does in the room.
void PaintFacesMiniGame::PlaceClothesOnTheNeck(const CharController& cc) {
  if (!bodyMirror || !cc.neckJoint) return;
  const Vec3 neck = cc.transform().InverseTransformPoint(cc.neckJoint->position());
  Vec3 at = bodyMirror->transform().TransformPoint({neck.x, neck.y, 0});
  at.z = ropaMirror->transform().position().z;
  ropaMirror->transform().SetPosition(at);
}

void PaintFacesMiniGame::CloseMiniGame() { gameObject().SetActive(false); }

// ==== steps =====================================================================================

void PaintFacesMiniGame::ButtonHairRight() { StepHair(+1); }
void PaintFacesMiniGame::ButtonHairLeft() { StepHair(-1); }
void PaintFacesMiniGame::ButtonFaceRight() { StepFace(+1); }
void PaintFacesMiniGame::ButtonFaceLeft() { StepFace(-1); }

// The mirror's number is the record's number: it is written into the record and stored after
// every step, either way, so the character keeps its new hair or face after a restart.
void PaintFacesMiniGame::StepHair(int by) {
  CharController* cc = charToChange.get();
  if (!cc) {
    Log::Write("mirror: no character to change");
    return;
  }
  const CharType set = HairSetOf(cc->charInfo.charType);
  hairPointer = Wrap(hairPointer, by, set == CharType::Adult ? adultHairCount : childHairCount);
  std::shared_ptr<Sprite> hair = Resources::LoadSprite(CharacterSprites::Hair(set, hairPointer));
  if (hairMirror) hairMirror->sprite = hair;
  if (cc->spRendererHair) cc->spRendererHair->sprite = hairMirror ? hairMirror->sprite : hair;
  cc->charInfo.hairId = hairPointer;
  cc->SaveCharacterToPP();
}

void PaintFacesMiniGame::StepFace(int by) {
  CharController* cc = charToChange.get();
  if (!cc) {
    Log::Write("mirror: no character to change");
    return;
  }
  facePointer = Wrap(facePointer, by, faceNumber);
  std::shared_ptr<Sprite> face = Resources::LoadSprite(CharacterSprites::Face(cc->charInfo.bodyType, facePointer));
  if (faceMirror) faceMirror->sprite = face;
  if (cc->spFace) cc->spFace->sprite = faceMirror ? faceMirror->sprite : face;
  cc->charInfo.faceType = facePointer;
  cc->SaveCharacterToPP();
}

// ==== the arrows ================================================================================

void PaintFaceMiniGameButton::OnPress() {
  PaintFacesMiniGame* game = PaintFacesMiniGame::Instance.get();
  if (!game) {
    Log::Write("mirror: an arrow pressed with no mirror game");
    return;
  }
  if (isFace)
    isLeft ? game->ButtonFaceLeft() : game->ButtonFaceRight();
  else
    isLeft ? game->ButtonHairLeft() : game->ButtonHairRight();
}

// ==== reflection ================================================================================

void PaintFacesMiniGame::Reflect(Reflector& r) {
  r.Field("charToChange", charToChange);
  r.Field("bodyMirror", bodyMirror);
  r.Field("hairMirror", hairMirror);
  r.Field("faceMirror", faceMirror);
  r.Field("ropaMirror", ropaMirror);
  r.Field("hairPointer", hairPointer);
  r.Field("facePointer", facePointer);
  r.Field("adultHairCount", adultHairCount);
  r.Field("childHairCount", childHairCount);
  r.Field("faceNumber", faceNumber);
  r.Method("ButtonHairRight", &PaintFacesMiniGame::ButtonHairRight);
  r.Method("ButtonHairLeft", &PaintFacesMiniGame::ButtonHairLeft);
  r.Method("ButtonFaceRight", &PaintFacesMiniGame::ButtonFaceRight);
  r.Method("ButtonFaceLeft", &PaintFacesMiniGame::ButtonFaceLeft);
  r.Method("CloseMiniGame", &PaintFacesMiniGame::CloseMiniGame);
}

void PaintFaceMiniGameButton::Reflect(Reflector& r) {
  r.Field("isLeft", isLeft);
  r.Field("isFace", isFace);
}

}  // namespace casita
