// The button a door shows: a press takes the player to the room at index `id` of the room list.
#pragma once

#include "platform/scene/Component.h"

namespace casita {

class WarpButton : public Behaviour {
  CASITA_COMPONENT(WarpButton)

 public:
  int id = 0;  // index in RoomManager::roomControllers

  void OnPress() override { Warp(); }
  void Warp();
  void Reflect(Reflector& r) override;
};

}  // namespace casita
