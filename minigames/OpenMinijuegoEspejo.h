// The mirror in the room: a press opens the mirror game over the room, through the HUD's fade,
// for the character of the room standing nearest to the mirror. A room without characters has
// nobody to look in the mirror: the press does nothing.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class CharController;
class PaintFacesMiniGame;
class Transform;

class OpenMinijuegoEspejo : public Behaviour {
  CASITA_COMPONENT(OpenMinijuegoEspejo)

 public:
  Ref<PaintFacesMiniGame> pfmg;

  // The character under `zone` nearest to `at` (3D distance of the objects' positions); on equal
  // distances the one earlier in child order. Null when the zone holds no character.
  static CharController* NearestCharacter(const Transform* zone, Vec3 at);

  void OnPress() override;
  void Reflect(Reflector& r) override;
};

}  // namespace casita
