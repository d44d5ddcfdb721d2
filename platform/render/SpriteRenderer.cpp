// Sprite renderer data: bounds, registration and the world's visibility stage.
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace casita {

CASITA_REGISTER_COMPONENT(SpriteRenderer);

int SpriteRenderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  Rect l = sprite->LocalBounds();
  // Flips mirror the picture about the pivot, as the renderer draws it.
  if (flipX) l.x = -(l.x + l.width);
  if (flipY) l.y = -(l.y + l.height);
  const Affine& m = transform().LocalToWorld();
  const Vec3 corners[4] = {m.Point({l.x, l.y, 0}), m.Point({l.x + l.width, l.y, 0}),
                           m.Point({l.x, l.y + l.height, 0}), m.Point({l.x + l.width, l.y + l.height, 0})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec3& c : corners) {
    minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Reflect(Reflector& r) {
  r.Field("sprite", sprite);
  r.Field("extendEdges", extendEdges);
  r.Field("color", color);
  r.Field("flipX", flipX);
  r.Field("flipY", flipY);
  r.Field("sortingLayerName", sortingLayerName);
  r.Field("sortingOrder", sortingOrder);
  r.Field("maskInteraction", maskInteraction);
  r.RunTimeState(visible_);  // worked out again by the visibility stage
}

// The world's visibility stage: a sprite is visible while its bounds meet the view of an
// enabled camera (render texture cameras too).
void SpriteRenderer::UpdateVisibility(World& w) {
  std::vector<Rect> views;
  for (Camera* cam : w.All<Camera>())
    if (cam && cam->isActiveAndEnabled()) views.push_back(cam->ViewRect());
  for (SpriteRenderer* sr : w.All<SpriteRenderer>()) {
    if (!sr) continue;
    bool visible = false;
    if (sr->isActiveAndEnabled() && sr->sprite) {
      const Rect b = sr->WorldBounds();
      for (const Rect& v : views)
        if (v.Overlaps(b)) { visible = true; break; }
    }
    sr->visible_ = visible;
  }
}

void SpriteRenderer::EngineAttach(World& w) {
  w.Register(this);
  w.AddFrameStage("visibility", World::kVisibilityStageOrder, [&w] { UpdateVisibility(w); });
}

void SpriteRenderer::EngineDetach(World& w) { w.Unregister(this); }

}  // namespace casita
