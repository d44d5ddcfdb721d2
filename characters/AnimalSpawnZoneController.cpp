// The pet carousel: opening, the two arrows, the skipping of pets already in the room, and
// making the pet that walks in.
#include "characters/AnimalSpawnZoneController.h"

#include <string>

#include "core/GameHudController.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(AnimalSpawnZoneController);

namespace {
constexpr const char* kLoopComplete = "LOOPCOMPLETO";
}  // namespace

// ==== opening ===================================================================================

void AnimalSpawnZoneController::Awake() {
  Instance = this;
  gameObject().SetActive(false);  // the carousel starts closed
}

void AnimalSpawnZoneController::OnEnable() {
  if (AnimalController* shown = animalCentro.get(); shown && shown->transform().parent() == zonaSpawnAnimals.get())
    Destroy(&shown->gameObject());
  animalCentro = nullptr;
  if (numebrOfAnimals <= 0) {
    Log::Write("pets: the carousel has no pets (" + std::to_string(numebrOfAnimals) + ")");
    return;
  }
  if (pointer < 0 || pointer >= numebrOfAnimals) {
    Log::Write("pets: pet " + std::to_string(pointer) + " is not in the carousel; it starts at 0");
    pointer = 0;
  }
  lastTouchTime = Time::time;
  const int start = pointer;
  while (IsInRoom(pointer)) {
    pointer = Backwards(pointer);
    if (pointer == start) {
      Log::Write(kLoopComplete);
      return;
    }
  }
  MakeAnimal(movePointRight.get());
}

// ==== the arrows ================================================================================

void AnimalSpawnZoneController::MoveRight() { Step(false); }
void AnimalSpawnZoneController::MoveLeft() { Step(true); }

// The right arrow steps backwards and the shown pet leaves to the left, the new one entering
// from the right; the left arrow is its mirror image.
void AnimalSpawnZoneController::Step(bool forwards) {
  if (Time::time - lastTouchTime < timeBetweenTouches) return;
  if (numebrOfAnimals <= 0) return;
  lastTouchTime = Time::time;
  auto next = [&](int n) { return forwards ? Forwards(n) : Backwards(n); };
  pointer = next(pointer);
  const int first = pointer;
  if (AnimalController* shown = animalCentro.get())
    shown->MoveTowardsZone(forwards ? movePointRight.get() : movePointLeft.get(), true);
  while (IsInRoom(pointer)) {
    pointer = next(pointer);
    if (pointer == first) {
      Log::Write(kLoopComplete);
      return;
    }
  }
  MakeAnimal(forwards ? movePointLeft.get() : movePointRight.get());
}

// ==== pets ======================================================================================

bool AnimalSpawnZoneController::IsInRoom(int animalId) const {
  const GameHudController* hud = GameHudController::Instance.get();
  const Transform* items = hud ? hud->zonaSpawnInGameItems.get() : nullptr;
  if (!items) return false;
  for (const Transform* child : items->children()) {
    const AnimalController* pet = child->gameObject().GetComponent<AnimalController>();
    if (pet && pet->animalId == animalId && !child->gameObject().IsPendingDestroy()) return true;
  }
  return false;
}

void AnimalSpawnZoneController::MakeAnimal(Transform* entry) {
  if (!animalBase || !zonaSpawnAnimals) {
    Log::Write("pets: the carousel has no pet template or no place for its pets");
    return;
  }
  GameObject* go = world().Instantiate(*animalBase, zonaSpawnAnimals.get());
  AnimalController* pet = go ? go->GetComponent<AnimalController>() : nullptr;
  if (!pet) {
    Log::Write("pets: the pet template has no AnimalController");
    if (go) Destroy(go);
    return;
  }
  if (entry) go->transform().SetPosition(entry->position());
  go->name = "Pet" + std::to_string(pointer);  // scripts and dumps tell the pets apart
  animalCentro = pet;
  pet->animalId = pointer;
  // A new pet walks from its entry point to the centre undisturbed: the item start-up does not
  // let it go (which would drop it to the floor line).
  pet->dontFallOnStart = true;
  pet->MoveTowardsZone(movePointCenter.get(), false);
  SpriteRenderer* sr = pet->sr ? pet->sr.get() : go->GetComponent<SpriteRenderer>();
  if (sr) {
    sr->sprite = Resources::LoadSprite(kPetSpritePrefix + std::to_string(pointer));
    sr->sortingLayerName = AnimalController::kCarouselLayer;
  }
}

void AnimalSpawnZoneController::Reflect(Reflector& r) {
  r.Field("animalBase", animalBase);
  r.Field("numebrOfAnimals", numebrOfAnimals);
  r.Field("animalCentro", animalCentro);
  r.Field("zonaSpawnAnimals", zonaSpawnAnimals);
  r.Field("movePointLeft", movePointLeft);
  r.Field("movePointRight", movePointRight);
  r.Field("movePointCenter", movePointCenter);
  r.Field("lastTouchTime", lastTouchTime);
  r.Field("timeBetweenTouches", timeBetweenTouches);
  r.Field("pointer", pointer);
  r.Field("activeSpawnZone", activeSpawnZone);
  r.Method("MoveRight", &AnimalSpawnZoneController::MoveRight);
  r.Method("MoveLeft", &AnimalSpawnZoneController::MoveLeft);
}

}  // namespace casita
