// Fixture for the character suites: the house's services (HouseWorld) with character and
// garment templates built like the game's (body, face and hair layers, a standing and a sitting
// collider, floor, sit, hand and neck points on the adult and young rigs), the selector's six
// slots below the room with its anchor, a selector animation with "open", the 24 records, and
// helpers that build a character into the current room or drag one.
#pragma once

#include <string>
#include <vector>

#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "characters/CharacterSprites.h"
#include "characters/DressController.h"
#include "items/HouseFixture.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"

namespace casita::test {

// The floor line is at kHouseFloorY (-3); the slots stand lower on the screen, below the anchor.
inline constexpr float kPanelY = -4.8f;      // world y of the slots' origins
inline constexpr float kHudAnchorY = -3.8f;  // released with the feet at or below: back to a slot
inline constexpr float kStandY = -3.3f;      // feet of a character standing in the room

class CharacterWorld : public HouseWorld {
 protected:
  struct Rig {
    Vec3 floor, sit, hand, neck;
    Vec2 standSize, sitSize;
  };
  static constexpr Rig kAdultRig{{0, 0.04f}, {0, 1.0f}, {0.57f, 1.1f}, {0, 1.88f}, {2.2f, 3.6f}, {2.2f, 2.6f}};
  static constexpr Rig kYoungRig{{0, 0.05f}, {0, 0.58f}, {0.44f, 0.68f}, {0, 1.2f}, {1.8f, 2.7f}, {1.8f, 1.9f}};

  CharacterWorld() {
    clips->manClip = man = MakeClip("man", 0.2f);
    clips->womanClip = woman = MakeClip("woman", 0.2f);
    clips->boyClip = boy = MakeClip("boy", 0.2f);
    clips->girlClip = girl = MakeClip("girl", 0.2f);
    GameObject* templates = Make("Templates");
    templates->SetActive(false);
    adultPf = MakeCharacterTemplate("AdultTemplate", kAdultRig, &templates->transform());
    youngPf = MakeCharacterTemplate("YoungTemplate", kYoungRig, &templates->transform());
    garmentPf = Make("Garment", {}, &templates->transform());
    garmentPf->AddComponent<SpriteRenderer>();
    Make("Grab", {}, &garmentPf->transform());
    auto* dress = garmentPf->AddComponent<DressController>();
    dress->grabAnchor = &garmentPf->transform().GetChild(0)->gameObject().transform();
    dress->spriteDressRepresentation.resize(2);
    hud->characterPfs = {adultPf, youngPf};
    hud->clothePf = garmentPf;
    // The records as a scene gives them (ids and types already right).
    for (int i = 0; i < GameHudController::kCharacterCount; ++i)
      hud->chararacters[i] = Chararacter(i, i, i % 11, i % 8, i % 5, i <= 11 ? CharType::Adult : CharType::Young);
    panel = Make("Panel", {0, kPanelY});
    for (int i = 0; i < kSlots; ++i) Make("Slot" + std::to_string(i), {-7.5f + 3.0f * i, kPanelY}, &panel->transform());
    hud->zonaSpawnCharacters = &panel->transform();
    hud->hudAnchor = &Make("HudAnchor", {0, kHudAnchorY})->transform();
    GameObject* cam = &camera->gameObject();
    selectorAnim = Add<Animator>(cam, [](Animator& a) {
      a.controllerJson = R"({"parameters": [{"name": "open", "type": "bool"}], "states": [{"name": "Idle"}]})";
    });
    hud->cameraAnim = selectorAnim;
    room = MakeRoom("LivingRoom", true);
    kitchen = MakeRoom("Kitchen");
    Step();
  }

  static constexpr int kSlots = 6;

  GameObject* MakeCharacterTemplate(const std::string& name, const Rig& rig, Transform* parent) {
    GameObject* go = Make(name, {}, parent);
    auto* body = go->AddComponent<SpriteRenderer>();
    auto* stand = go->AddComponent<BoxCollider2D>();
    stand->offset = {0, rig.standSize.y / 2};
    stand->size = rig.standSize;
    auto* sit = go->AddComponent<BoxCollider2D>();
    sit->offset = {0, rig.sitSize.y / 2};
    sit->size = rig.sitSize;
    sit->SetEnabled(false);
    auto* face = Make("Face", {}, &go->transform())->AddComponent<SpriteRenderer>();
    auto* hair = Make("Hair", {}, &go->transform())->AddComponent<SpriteRenderer>();
    Transform* floor = &Make("Floor", rig.floor, &go->transform())->transform();
    Transform* sitAnchor = &Make("Sit", rig.sit, &go->transform())->transform();
    Transform* hand = &Make("Hand", rig.hand, &go->transform())->transform();
    Transform* hand1 = &Make("Hand1", {-rig.hand.x, rig.hand.y}, &go->transform())->transform();
    Transform* neck = &Make("Neck", rig.neck, &go->transform())->transform();
    auto* cc = go->AddComponent<CharController>();
    cc->spRenderer = body;
    cc->spRendererHair = hair;
    cc->spFace = face;
    cc->cols = {stand, sit};
    cc->floorAnchor = floor;
    cc->sitAnchor = sitAnchor;
    cc->handJoints = {hand, hand1};
    cc->neckJoint = neck;
    return go;
  }

  // Character `id` built as the selector builds it, then put into the room's characters zone with
  // its feet at `feet` (as if dragged there and settled).
  CharController* Spawn(int id, Vec3 feet, Transform* zone = nullptr) {
    const Chararacter& record = hud->chararacters[id];
    GameObject* pf = record.charType == CharType::Adult ? adultPf : youngPf;
    GameObject* go = world->Instantiate(*pf, zone ? zone : room.characters);
    auto* cc = go->GetComponent<CharController>();
    cc->Initialize(record, Resources::LoadSprite(CharacterSprites::Body(record.charType, record.bodyType)),
                   Resources::LoadSprite(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
    go->transform().SetPosition(feet - cc->floorAnchor->localPosition());
    return cc;
  }

  Transform* Slot(int i) const { return panel->transform().GetChild(i); }
  CharController* InSlot(int i) const {
    Transform* s = Slot(i);
    return s->childCount() ? s->GetChild(0)->gameObject().GetComponent<CharController>() : nullptr;
  }
  float FeetY(const CharController* cc) const { return cc->floorAnchor->position().y; }
  // A point on the character's standing body (its chest), where a finger would press it.
  Vec3 Chest(const CharController* cc) const { return cc->transform().position() + Vec3{0, 1.2f, 0}; }

  // Press on the character, move the finger by `by`, let go; one frame each.
  void DragBy(CharController* cc, Vec3 by) {
    const Vec3 at = Chest(cc);
    PointerDownWorld(at);
    Step();
    PointerMoveWorld(at + by);
    Step();
    PointerUpWorld(at + by);
    Step();
  }

  GameObject* adultPf = nullptr;
  GameObject* youngPf = nullptr;
  GameObject* garmentPf = nullptr;
  GameObject* panel = nullptr;
  Animator* selectorAnim = nullptr;
  Room room, kitchen;
  std::shared_ptr<AudioClip> man, woman, boy, girl;
};

}  // namespace casita::test
