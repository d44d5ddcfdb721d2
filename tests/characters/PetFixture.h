// Fixture for the pet suites: the character world (HUD, rooms, selector panel and its anchor)
// with the house's carousel built like the game's: a panel above the floor line with its
// entry, centre and exit points, a zone for its pets, two arrows and a pet template (sprite,
// collider, floor, grab and sit points), meow and bark clips, and a seat in the living room's
// seat zone.
#pragma once

#include <string>
#include <vector>

#include "characters/AnimalController.h"
#include "characters/AnimalSpawnZoneController.h"
#include "characters/CharacterFixture.h"
#include "characters/OpenZonaAnimals.h"
#include "characters/SelectAnimalButton.h"

namespace casita::test {

inline constexpr float kCarouselY = 1.0f;  // the carousel's walking line, above the floor line
inline constexpr float kSideX = 4.0f;      // its entry and exit points are at -4 and +4

class PetWorld : public CharacterWorld {
 protected:
  PetWorld() {
    clips->catClip = meow = MakeClip("meow", 0.3f);
    clips->dogClip = bark = MakeClip("bark", 0.3f);
    GameObject* templates = Make("PetTemplates");
    templates->SetActive(false);
    petPf = Make("Pet", {}, &templates->transform());
    auto* sr = petPf->AddComponent<SpriteRenderer>();
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    petPf->AddComponent<BoxCollider2D>()->size = {1.8f, 1.5f};
    petPf->GetComponent<BoxCollider2D>()->offset = {0, 0.75f};
    auto* pet = petPf->AddComponent<AnimalController>();
    pet->floorAnchor = &Make("Floor", {}, &petPf->transform())->transform();
    pet->grabAnchor = &Make("Grab", {0, 0.5f}, &petPf->transform())->transform();
    pet->sitAnchor = &Make("Sit", {0, 0.1f}, &petPf->transform())->transform();
    pet->sr = sr;
    pet->itemSavedData.itemId = 7;  // a number an item of the house could have

    carouselGo = Make("Carousel", {0, kCarouselY});
    GameObject* zone = Make("Pets", {0, kCarouselY}, &carouselGo->transform());
    left = &Make("Left", {-kSideX, kCarouselY}, &carouselGo->transform())->transform();
    center = &Make("Center", {0, kCarouselY}, &carouselGo->transform())->transform();
    right = &Make("Right", {kSideX, kCarouselY}, &carouselGo->transform())->transform();
    carousel = Add<AnimalSpawnZoneController>(carouselGo, [&](AnimalSpawnZoneController& c) {
      c.animalBase = petPf;
      c.zonaSpawnAnimals = &zone->transform();
      c.movePointLeft = left;
      c.movePointRight = right;
      c.movePointCenter = center;
    });
    leftArrow = MakeArrow("LeftArrow", -6, true);
    rightArrow = MakeArrow("RightArrow", 6, false);

    chairs = &Make("Chairs", {}, &room.object->transform())->transform();
    room.controller->zonaChairs = chairs;
    hud->zonaChairs = chairs;
    GameObject* seatGo = Make("Seat", {-5, kStandY}, chairs);
    seatGo->AddComponent<SpriteRenderer>()->sortingOrder = 33;
    seat = seatGo->AddComponent<ChairController>();
    seat->sitAnchor = &Make("SitHere", {-5, kStandY + 0.6f}, &seatGo->transform())->transform();
    seat->sr = seatGo->GetComponent<SpriteRenderer>();
    events->SitOnChair.Add([this](Transform* c, Transform* s) { sat.emplace_back(c, s); });
    Step();
  }

  SelectAnimalButton* MakeArrow(const std::string& name, float x, bool isLeft) {
    GameObject* go = Make(name, {x, kCarouselY}, &carouselGo->transform());
    go->AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
    auto* b = go->AddComponent<SelectAnimalButton>();
    b->aC = carousel;
    b->isLeft = isLeft;
    return b;
  }

  void Open() {
    carouselGo->SetActive(true);
    Step();
  }

  // The carousel's pets, in child order.
  std::vector<AnimalController*> CarouselPets() const {
    std::vector<AnimalController*> out;
    for (Transform* t : carousel->zonaSpawnAnimals->children())
      if (auto* p = t->gameObject().GetComponent<AnimalController>(); p && !t->gameObject().IsPendingDestroy())
        out.push_back(p);
    return out;
  }
  AnimalController* Shown() const { return carousel->animalCentro.get(); }

  // Pet `id` adopted into the room, standing on the floor band at `feet`.
  AnimalController* Adopted(int id, Vec3 feet = {0, kStandY}) {
    GameObject* go = world->Instantiate(*petPf, room.items);
    auto* pet = go->GetComponent<AnimalController>();
    pet->animalId = id;
    pet->inScene = true;
    pet->dontFallOnStart = true;
    go->transform().SetPosition(feet);
    return pet;
  }

  // Press on the pet (a point on its body), move the finger to `feet`, let go; one frame each.
  // The feet follow the finger exactly, as an item's do.
  void DragTo(AnimalController* pet, Vec3 feet) {
    PointerDownWorld(pet->transform().position() + Vec3{0, 0.5f, 0});
    Step();
    PointerMoveWorld(feet);
    Step();
    PointerUpWorld(feet);
    Step();
  }

  GameObject* petPf = nullptr;
  GameObject* carouselGo = nullptr;
  AnimalSpawnZoneController* carousel = nullptr;
  Transform *left = nullptr, *center = nullptr, *right = nullptr;
  SelectAnimalButton *leftArrow = nullptr, *rightArrow = nullptr;
  Transform* chairs = nullptr;  // the living room's seat zone
  ChairController* seat = nullptr;
  std::vector<std::pair<Transform*, Transform*>> sat;
  std::shared_ptr<AudioClip> meow, bark;
};

}  // namespace casita::test
