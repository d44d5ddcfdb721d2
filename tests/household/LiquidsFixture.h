// Fixture for the liquids and plants tests: one active room whose items zone holds the jar,
// the glasses, the watering can and the seed bags, and whose named zones are the flower pots
// (0) and the taps (1). Vessels are held by the pointer through the world's own press and drag
// events, with their spout at the origin so that a tilt does not move it.
#pragma once

#include <string>

#include "household/FlowerPot.h"
#include "household/FlowerSeeds.h"
#include "household/GlassController.h"
#include "household/JarController.h"
#include "household/LiquidRecipient.h"
#include "household/WaterFiller.h"
#include "items/HouseFixture.h"
#include "platform/particles/ParticleSystem.h"

namespace casita::test {

class LiquidsWorld : public HouseWorld {
 protected:
  LiquidsWorld() {
    watering = MakeClip("regadera", 5.0f);
    seedsSound = MakeClip("semillas", 5.0f);
    clips->regaderaClip = watering;
    clips->semillasClip = seedsSound;
    garden = MakeRoom("Garden");
    pots = &Make("Macetas", {}, &garden.object->transform())->transform();
    taps = &Make("Agua", {}, &garden.object->transform())->transform();
    garden.controller->specificZones = {{"Macetas", pots}, {"Agua", taps}};
    garden.object->SetActive(true);
  }

  // A stream that starts hidden and does not play by itself.
  ParticleSystem* MakeStream(Transform* parent, Vec3 at) {
    GameObject* go = Make("Stream", at, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    return ps;
  }

  // An item of kind T at `position` (floor anchor kFoot below, 1 x 1 collider), built inactive,
  // given its parts by `init`, then activated. Items start in the air above the floor line
  // without falling.
  template <class T, class F>
  T* MakeThing(const std::string& name, Vec3 position, F&& init) {
    GameObject* go = Make(name, {}, garden.items);
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    GameObject* foot = Make("Floor", position - Vec3{0, kFoot, 0}, &go->transform());
    T* item = go->AddComponent<T>();
    item->floorAnchor = &foot->transform();
    item->dontFallOnStart = true;
    item->itemSavedData.itemId = nextItemId++;
    init(*item, *go);
    go->SetActive(true);
    return item;
  }

  // The vessel's spout, level marker, liquid picture and stream.
  template <class T>
  void AddVesselParts(T& v, GameObject& go, Vec3 position) {
    v.activationZone = &Make("Spout", position, &go.transform())->transform();
    Transform* marker = &Make("Marker", position, &go.transform())->transform();
    v.liquidMarker = marker;
    GameObject* liquid = Make("Liquid", position, marker);
    v.liquidAmount = liquid->AddComponent<SpriteRenderer>();
    v.liquidAmount->sprite = MakeSprite();
    v.particles = MakeStream(&go.transform(), position);
  }

  JarController* MakeJar(Vec3 position, float fill = 1, float speed = 1) {
    return MakeThing<JarController>("Jar", position, [&](JarController& j, GameObject& go) {
      AddVesselParts(j, go, position);
      j.fillAmount = fill;
      j.depleteSpeed = speed;
    });
  }

  GlassController* MakeGlass(const std::string& name, Vec3 position) {
    return MakeThing<GlassController>(name, position, [&](GlassController& g, GameObject& go) {
      g.activationZone = &Make("Mouth", position, &go.transform())->transform();
      g.zonaItem = &Make("Content", position, &go.transform())->transform();
      g.zonaItem->SetLocalScale({0, 0, 0});
    });
  }

  LiquidRecipient* MakeCan(Vec3 position, float fill = 1, float speed = 1) {
    return MakeThing<LiquidRecipient>("Can", position, [&](LiquidRecipient& c, GameObject& go) {
      AddVesselParts(c, go, position);
      c.fillAmount = fill;
      c.depleteSpeed = speed;
    });
  }

  FlowerSeeds* MakeBag(const std::string& name, Vec3 position, int seed) {
    return MakeThing<FlowerSeeds>(name, position, [&](FlowerSeeds& b, GameObject& go) {
      b.activationZone = &Make("Spout", position, &go.transform())->transform();
      b.particles = MakeStream(&go.transform(), position);
      b.seedId = seed;
    });
  }

  // A pot under the pots zone: its picture at `order`, its point and flower at its origin.
  FlowerPot* MakePot(const std::string& name, Vec3 position, int order = 40) {
    GameObject* go = Make(name, position, pots);
    go->SetActive(false);
    auto* picture = go->AddComponent<SpriteRenderer>();
    picture->sprite = MakeSprite();
    picture->sortingOrder = order;
    GameObject* node = Make("Flower", position, &go->transform());
    auto* pot = go->AddComponent<FlowerPot>();
    pot->spPot = picture;
    pot->activationZone = &Make("Point", position, &go->transform())->transform();
    pot->zonaItem = &node->transform();
    pot->flowerSprite = node->AddComponent<SpriteRenderer>();
    go->SetActive(true);
    return pot;
  }

  WaterFiller* MakeTap(Vec3 position) {
    GameObject* go = Make("Tap", position, taps);
    go->SetActive(false);
    auto* tap = go->AddComponent<WaterFiller>();
    tap->activationZone = &Make("Under", position, &go->transform())->transform();
    tap->particle = MakeStream(&go->transform(), position);
    go->SetActive(true);
    return tap;
  }

  // Press on the item, then hold its origin (and spout) at `at` from the next frame on.
  void Grab(const ItemController& item) {
    PointerDownWorld(item.transform().position());
    Step();
  }
  void HoldAt(Vec3 at) { PointerMoveWorld(at - Vec3{0, kFoot, 0}); }
  void LetGoAt(Vec3 at) {
    PointerUpWorld(at - Vec3{0, kFoot, 0});
    Step();
  }
  // Frames until `seconds` of game time have passed (whole frames, rounded to the nearest).
  int Frames(float seconds) const { return static_cast<int>(seconds / dt + 0.5f); }

  static bool Emitting(const ParticleSystem* ps) { return ps && ps->gameObject().activeInHierarchy() && ps->isEmitting(); }
  static float ScaleOf(const Transform* t) { return t->localScale().x; }
  static float ZAngle(const ItemController& item) { return item.transform().eulerAngles().z; }

  static constexpr float kFoot = 0.5f;
  Room garden;
  Transform* pots = nullptr;
  Transform* taps = nullptr;
  std::shared_ptr<AudioClip> watering, seedsSound;
};

}  // namespace casita::test
