// A random colour at start.
#include "household/SetUpRandomColorSprite.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

namespace casita {

// Start overwrites the renderer's colour with a random list entry, once; without a renderer or
// colours nothing changes.
CASITA_REGISTER_COMPONENT(SetUpRandomColorSprite);

void SetUpRandomColorSprite::Start() {
  SpriteRenderer* sr = GetComponent<SpriteRenderer>();
  if (!sr || color.empty()) return;
  // The index relies on Range excluding its upper end: three colours give 0 to 2.
  sr->color = color[static_cast<std::size_t>(Random::Range(0, static_cast<int>(color.size())))];
}

void SetUpRandomColorSprite::Reflect(Reflector& r) { r.Field("color", color); }

}  // namespace casita
