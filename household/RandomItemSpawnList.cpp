// The spawn point that always holds a new random object.
#include "household/RandomItemSpawnList.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace casita {

CASITA_REGISTER_COMPONENT(RandomItemSpawnList);

void RandomItemSpawnList::Update() {
  if (!spawnPoint || spawnPoint->childCount() > 0 || itemList.empty()) return;
  const int pick = Random::Range(0, static_cast<int>(itemList.size()));
  const GameObject* original = itemList[static_cast<std::size_t>(pick)].get();
  if (!original) return;  // a template that did not load: try again next frame
  GameObject* copy = world().Instantiate(*original, spawnPoint.get());
  if (!copy) return;
  copy->transform().SetLocalPosition({0, 0, 0});
  // Drawn only outside masks, so the box's front can hide the part of the toy inside it.
  if (auto* renderer = copy->GetComponent<SpriteRenderer>())
    renderer->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
}

void RandomItemSpawnList::Reflect(Reflector& r) {
  r.Field("itemList", itemList);
  r.Field("spawnPoint", spawnPoint);
}

}  // namespace casita
