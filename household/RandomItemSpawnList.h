// A spawn point that is never empty (a toy box that always offers a toy): whenever the point
// has no child, a copy of a random template is made there; taking it out makes the next.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace casita {

class RandomItemSpawnList : public Behaviour {
  CASITA_COMPONENT(RandomItemSpawnList)

 public:
  std::vector<Ref<GameObject>> itemList;  // templates
  Ref<Transform> spawnPoint;

  void Update() override;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
