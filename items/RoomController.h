// One room of the house: the zones under which its characters, items, holders, seats and fixed
// appliances live, its floor line and its named extra zones. Entering the room (enabling it)
// makes it the HUD's current room and asks for the game music.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class Reflector;

// A named extra zone of a room (the flower pots, the water taps...), addressed by index.
struct SpecificZones {
  std::string name;
  Ref<Transform> zone;
  void Reflect(Reflector& r);
};

class RoomController : public Behaviour {
  CASITA_COMPONENT(RoomController)

 public:
  Ref<Transform> zonaSpawnInGameCharacters;
  Ref<Transform> zonaSpawnInGameItems;
  Ref<Transform> zonaItemHolder;
  Ref<Transform> zonaChairs;
  Ref<Transform> zonaFloorAnchor;
  Ref<Transform> zonaStaticItems;
  Ref<Transform> zonaPapelera;
  std::vector<SpecificZones> specificZones;

  void OnEnable() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
