// The wardrobe's two garments and its arrows.
#include "characters/WardrobeClothesController.h"

#include "characters/CharacterSprites.h"
#include "characters/DressController.h"
#include "core/EventManager.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

// Keeps a garment hanging in each of two zones and steps both sides through their garment numbers.
// The two pointers are the shared state: the arrows move them and then have both sides rebuilt,
// while a refill leaves them alone and fills only a zone without children. Both paths build their
// garments in MakeCloth. Refills come through the hub's event, which is subscribed to while the
// wardrobe is enabled.
CASITA_REGISTER_COMPONENT(WardrobeClothesController);
CASITA_REGISTER_COMPONENT(WardobeButton);

namespace {

// `pointer` one step on (+1) or back (-1) among `count` numbers, wrapping at both ends. A count
// below one leaves only number 0.
int Step(int pointer, int by, int count) {
  // Among 8 numbers, 7 stepped on gives 8 and so 0, and 0 stepped back gives -1 and so 7.
  if (count < 1) return 0;
  const int next = pointer + by;
  if (next >= count) return 0;
  if (next < 0) return count - 1;
  return next;
}

// An empty path gives a null sprite without asking Resources.
std::shared_ptr<Sprite> LoadIfNamed(const std::string& path) {
  return path.empty() ? nullptr : Resources::LoadSprite(path);
}

}  // namespace

// ==== lifecycle =================================================================================

void WardrobeClothesController::OnEnable() {
  if (EventManager* events = EventManager::Instance.get()) {
    // The handler holds a Ref and tests it at each call, so a raise that finds no wardrobe behind
    // it does nothing.
    Ref<WardrobeClothesController> self = this;
    subscription_ = events->CreateClothInWardobe.Add([self] {
      if (WardrobeClothesController* w = self.get()) w->CreateNewCloth();
    });
  }
  // Refill events raised while the wardrobe was off were not heard, so empty zones are filled
  // here.
  CreateNewCloth();
}

void WardrobeClothesController::OnDisable() {
  // Event tokens start at 1, so 0 can stand for "not subscribed".
  if (EventManager* events = EventManager::Instance.get(); events && subscription_)
    events->CreateClothInWardobe.Remove(subscription_);
  subscription_ = 0;
}

// ==== the garments ==============================================================================

GameObject* WardrobeClothesController::MakeCloth(Transform* zone, CharType type, int number) {
  if (!clothsPf || !zone) {
    Log::Write("clothes: the wardrobe has no garment template or no zone");
    return nullptr;
  }
  GameObject* cloth = world().Instantiate(*clothsPf, zone);
  if (!cloth) return nullptr;
  cloth->transform().SetLocalPosition({0, 0, 0});
  DressController* dress = cloth->GetComponent<DressController>();
  if (!dress) {
    Log::Write("clothes: the wardrobe's garment template has no DressController");
    // Without this the useless copy would stay in the zone, and CreateNewCloth would take the zone
    // for filled.
    Destroy(cloth);
    return nullptr;
  }
  dress->Initialize(number, LoadIfNamed(CharacterSprites::Garment(type, number)),
                    LoadIfNamed(CharacterSprites::GarmentSitting(type, number)), true);
  dress->characterType = type;
  return cloth;
}

void WardrobeClothesController::CreateNewCloth() {
  // Raising an event walks a copy of its handlers, so this can still be called just after
  // OnDisable removed the handler.
  if (!gameObject().activeInHierarchy()) return;
  // Emptiness is judged by the zone's children, not by childCloths, which may still refer to a
  // garment that was carried away.
  if (childZone && childZone->childCount() == 0)
    childCloths = MakeCloth(childZone.get(), CharType::Young, pointerYoung);
  if (adultZone && adultZone->childCount() == 0)
    adultCloths = MakeCloth(adultZone.get(), CharType::Adult, pointerAdult);
}

void WardrobeClothesController::MoveNext() {
  // Each side wraps at its own count, so unequal counts let the numbers drift apart: with 6 young
  // and 8 adult garments, 5 and 5 become 0 and 6.
  pointerYoung = Step(pointerYoung, +1, numYoungCloths);
  pointerAdult = Step(pointerAdult, +1, numAdultCloths);
  ReplaceBoth();
}

void WardrobeClothesController::MovePrev() {
  pointerYoung = Step(pointerYoung, -1, numYoungCloths);
  pointerAdult = Step(pointerAdult, -1, numAdultCloths);
  ReplaceBoth();
}

// The garment shown is hidden at once (its destruction waits for the end of the frame), so the
// two are never drawn together. A garment that has left its zone (worn, or in a finger) stays.
void WardrobeClothesController::ReplaceBoth() {
  auto replace = [this](Ref<GameObject>& shown, Transform* zone, CharType type, int number) {
    if (GameObject* old = shown.get(); old && zone && old->transform().parent() == zone) {
      old->SetActive(false);
      Destroy(old);
    }
    // The reference moves on even when the old garment was left alone, and becomes null if none
    // could be made.
    shown = MakeCloth(zone, type, number);
  };
  replace(childCloths, childZone.get(), CharType::Young, pointerYoung);
  replace(adultCloths, adultZone.get(), CharType::Adult, pointerAdult);
}

// ==== the arrows ================================================================================

void WardobeButton::OnClick() {
  WardrobeClothesController* w = wardobe.get();
  if (!w) {
    Log::Write("clothes: a wardrobe arrow without its wardrobe");
    return;
  }
  if (isNext)
    w->MoveNext();
  else
    w->MovePrev();
}

// ==== reflection ================================================================================

void WardrobeClothesController::Reflect(Reflector& r) {
  r.Field("clothsPf", clothsPf);
  r.Field("childZone", childZone);
  r.Field("childCloths", childCloths);
  r.Field("adultZone", adultZone);
  r.Field("adultCloths", adultCloths);
  r.Field("numAdultCloths", numAdultCloths);
  r.Field("pointerAdult", pointerAdult);
  r.Field("numYoungCloths", numYoungCloths);
  r.Field("pointerYoung", pointerYoung);
  r.RunTimeState(subscription_);
  r.Method("CreateNewCloth", &WardrobeClothesController::CreateNewCloth);
  r.Method("MoveNext", &WardrobeClothesController::MoveNext);
  r.Method("MovePrev", &WardrobeClothesController::MovePrev);
}

void WardobeButton::Reflect(Reflector& r) {
  r.Field("wardobe", wardobe);
  r.Field("isNext", isNext);
}

}  // namespace casita
