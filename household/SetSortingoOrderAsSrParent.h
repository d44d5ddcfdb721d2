// A decoration on an item: drawn at its parent's sorting order, whatever order the parent has.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace casita {

class SetSortingoOrderAsSrParent : public Behaviour {
  CASITA_COMPONENT(SetSortingoOrderAsSrParent)

 public:
  void Start() override;
  void Update() override;
  void Reflect(Reflector& r) override;

 private:
  Ref<SpriteRenderer> sr;        // its own
  Ref<SpriteRenderer> parentSr;  // its parent's
};

}  // namespace casita
