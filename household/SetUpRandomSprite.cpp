// A random picture at start.
#include "household/SetUpRandomSprite.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace casita {

// Start replaces the renderer's picture once with a random list entry, leaving it alone when the
// list is empty.
CASITA_REGISTER_COMPONENT(SetUpRandomSprite);

void SetUpRandomSprite::Start() {
  SpriteRenderer* sr = GetComponent<SpriteRenderer>();
  if (!sr || sprites.empty()) return;
  // A picture listed twice owns two indices, so repeating an entry raises its share.
  sr->sprite = sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
}

void SetUpRandomSprite::Reflect(Reflector& r) { r.Field("sprites", sprites); }

}  // namespace casita
