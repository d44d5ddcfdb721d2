// Point queries over the current world's colliders, in the order the pointer takes them.
#include "platform/scene/Physics2D.h"

#include <algorithm>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/World.h"

namespace casita {

namespace {

// The defaults stand for a collider whose own object has no SpriteRenderer: it competes as layer
// 1, order 0, and only its z and hierarchy place are its own.
struct HitKey {
  int layer = 1, order = 0;
  float z = 0;
  int hierarchy = 0;
  // true when `a` is drawn above `b`
  static bool Above(const HitKey& a, const HitKey& b) {
    // A later field counts only when all earlier ones are equal: layer 2 with order 0 beats layer
    // 1 with order 50, whatever their z.
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;  // nearer the camera
    return a.hierarchy > b.hierarchy;
  }
};

// Topmost first: sorting layer, sorting order of the object's renderer, nearer z, later in the
// hierarchy.
void SortTopmostFirst(World& w, std::vector<Collider2D*>& hits) {
  if (hits.size() < 2) return;
  std::unordered_map<const GameObject*, int> order;
  int i = 0;
  // Numbers every object by its place in AllObjects(), the last tie-break; hits of fewer than two
  // return before paying for this walk.
  for (GameObject* go : w.AllObjects()) order[go] = i++;
  auto key = [&](Collider2D* c) {
    HitKey k;
    if (auto* sr = c->gameObject().GetComponent<SpriteRenderer>()) {
      k.layer = sr->sortingLayerIndex();
      k.order = sr->sortingOrder;
    }
    k.z = c->transform().position().z;
    k.hierarchy = order[&c->gameObject()];
    return k;
  };
  // The sort is stable, so colliders with equal keys, such as two on one object, keep the order in
  // which they were collected.
  std::stable_sort(hits.begin(), hits.end(), [&](Collider2D* a, Collider2D* b) { return HitKey::Above(key(a), key(b)); });
}

template <class Test>
std::vector<Collider2D*> CollidersWhere(int layerMask, Test&& holds) {
  World* w = World::current();
  std::vector<Collider2D*> hits;
  if (!w) return hits;
  // The layer number picks one bit of the mask: layer 3 passes when the mask contains 8. The
  // geometric test comes last, so it runs only for colliders that passed the rest.
  for (Collider2D* c : w->All<Collider2D>())
    if (c && c->isActiveAndEnabled() && ((1 << c->gameObject().layer) & layerMask) && holds(*c)) hits.push_back(c);
  SortTopmostFirst(*w, hits);
  return hits;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  return CollidersWhere(layerMask, [&](const Collider2D& c) { return c.OverlapPoint(point); });
}

std::vector<Collider2D*> Physics2D::TouchPointAll(Vec2 point, int layerMask) {
  // Worked out once for the whole query; without a main camera it is 0.
  const float side = MinTouchWorld(Camera::main());
  return CollidersWhere(layerMask, [&](const Collider2D& c) { return c.TouchContains(point, side); });
}

float Physics2D::MinTouchWorld(const Camera* camera) {
  if (!camera) return 0;
  // orthographicSize is half the visible height, hence the 2: for 5.4, 86 * 10.8 / 1080 = 0.86
  // units.
  return kMinTouchPixels * 2 * camera->orthographicSize / Screen::kReferenceHeight;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto hits = OverlapPointAll(point, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace casita
