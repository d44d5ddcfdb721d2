// A seat: a point in a room where a character can sit (a chair, a bed place, a ride's seat),
// one per child of the room's seat zone. This is the part the character behaviour relies on
// (where to sit, whether the seat is free, the picture whose order the sitter takes); the seat's
// own set-up and sorting, beds and rides join with the seats' work.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class ChairController : public Behaviour {
  CASITA_COMPONENT(ChairController)

 public:
  // A sit anchor closer than this (2D, world units) may take the seat; a dragged sitter that
  // moves this far away leaves it.
  static inline float chairDistanceToSit = 0.25f;

  Ref<Transform> floorAnchor;
  Ref<Transform> sitAnchor;  // the sitter's own sit anchor is put here
  Ref<SpriteRenderer> sr;    // the seat's picture; the sitter takes its sorting order
  bool attachable = true;    // free
  bool showSilla = true;
  bool changeSrRendOrd = true;

  void Reflect(Reflector& r) override;
};

}  // namespace casita
