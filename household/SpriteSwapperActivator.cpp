// Picture stepping of tap toys.
#include "household/SpriteSwapperActivator.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

// Each click advances one index that selects both the picture and the enabled collider, so the two
// lists must run in the same order.
CASITA_REGISTER_COMPONENT(SpriteSwapperActivator);

void SpriteSwapperActivator::OnClick() {
  if (sprites.empty()) return;
  // Three pictures go 0, 1, 2, 0; the first click shows entry 1.
  pointer = pointer + 1 >= static_cast<int>(sprites.size()) ? 0 : pointer + 1;
  if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) sr->sprite = sprites[static_cast<std::size_t>(pointer)];
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (cols[i]) cols[i]->SetEnabled(static_cast<int>(i) == pointer);
}

void SpriteSwapperActivator::Reflect(Reflector& r) {
  r.Field("sprites", sprites);
  r.Field("cols", cols);
  r.RunTimeState(pointer);
}

}  // namespace casita
