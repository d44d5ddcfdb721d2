// The pot's growth routine and the flower's order.
#include "household/FlowerPot.h"

#include <string>

#include "household/PourMotion.h"
#include "platform/assets/Resources.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Start shrinks the growth node to nothing, and the Grow coroutine scales it up while isWet holds.
// Once isWet is false the routine ends but the scale stays, so another GrowFlower call continues
// from the size already reached.
CASITA_REGISTER_COMPONENT(FlowerPot);

void FlowerPot::Start() {
  if (zonaItem) zonaItem->SetLocalScale({0, 0, 0});
}

void FlowerPot::Update() {
  if (flowerSprite && spPot) flowerSprite->sortingOrder = spPot->sortingOrder + 1;
}

void FlowerPot::GrowFlower() {
  if (growing_) StopCoroutine(growing_);
  growing_ = StartCoroutine(Grow());
}

bool FlowerPot::isGrowing() const { return growing_ && world().routines().IsRunning(growing_); }

Routine FlowerPot::Grow() {
  // The seed kind and isWet are read a frame after GrowFlower, so values set later in the calling
  // frame still count.
  co_await NextFrame{};
  // A seed kind without a picture leaves the flower without one (the loader logs the path).
  if (SpriteRenderer* flower = flowerSprite.get())
    flower->sprite = Resources::LoadSprite(kFlowerSpritePrefix + std::to_string(seedId));
  while (isWet) {
    if (Transform* node = zonaItem.get())
      node->SetLocalScale(MoveTowards(node->localScale(), {1, 1, 1}, kGrowUnitsPerSecond * Time::deltaTime));
    co_await NextFrame{};
  }
}

void FlowerPot::Reflect(Reflector& r) {
  r.Field("spPot", spPot);
  r.Field("activationZone", activationZone);
  r.Field("zonaItem", zonaItem);
  r.Field("isWet", isWet);
  r.Field("hasSeed", hasSeed);
  r.Field("flowerSprite", flowerSprite);
  r.Field("seedId", seedId);
  r.RunTimeState(growing_);
}

}  // namespace casita
