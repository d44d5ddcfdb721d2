// A decoration's order follows its parent's.
#include "household/SetSortingoOrderAsSrParent.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Start finds both renderers once and Update copies the parent's order each frame, so changes to
// it carry over.
CASITA_REGISTER_COMPONENT(SetSortingoOrderAsSrParent);

void SetSortingoOrderAsSrParent::Reflect(Reflector& r) { r.RunTimeState(sr, parentSr); }

void SetSortingoOrderAsSrParent::Start() {
  sr = GetComponent<SpriteRenderer>();
  // A later change of parent is not noticed: the order still comes from the renderer found here.
  if (Transform* parent = transform().parent()) parentSr = parent->gameObject().GetComponent<SpriteRenderer>();
}

void SetSortingoOrderAsSrParent::Update() {
  if (sr && parentSr) sr->sortingOrder = parentSr->sortingOrder;
}

}  // namespace casita
