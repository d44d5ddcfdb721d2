// Canvas order and the pointer's hit test over a world's canvases.
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldText.h"

namespace casita {

namespace {

// Sibling indices from the root down: the depth-first order of two objects compares these.
std::vector<int> HierarchyKey(const World& w, const GameObject& go) {
  std::vector<int> key;
  const Transform* t = &go.transform();
  // Climbs from the object to its root, so the indices come out leaf first and are reversed at the
  // end. The third child of the first child of the second root gives {1, 0, 2}. A parent's key is
  // a prefix of its children's keys, so a parent sorts before them.
  for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
  const auto& roots = w.roots();
  key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

bool TakesPointer(const GameObject& go) {
  bool hasGraphic = false;
  for (Graphic* g : go.GetComponents<Graphic>()) {
    hasGraphic = true;
    if (g->raycastTarget && g->enabled()) return true;
  }
  // A graphic that is disabled or not a raycast target still counts as a graphic here, so a Button
  // beside it does not make the object a hit by itself.
  if (hasGraphic) return false;
  for (Button* b : go.GetComponents<Button>())
    if (b->enabled()) return true;
  return false;
}

// Depth-first over a canvas's tree, in drawing order (later = on top), placing as it goes.
void CollectHits(const GameObject& go, const UIPlacement& place, Vec2 screen, bool isRoot,
                 std::vector<GameObject*>& hits) {
  if (!go.activeInHierarchy()) return;
  if (!isRoot)
    if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  // The object goes in before its children, which keeps the hits bottom first. Children are
  // visited even when this object misses the point, so one that sticks out of its parent's
  // rectangle can still be hit.
  if (TakesPointer(go) && PlacementContains(place, screen)) hits.push_back(const_cast<GameObject*>(&go));
  for (const Transform* child : go.transform().children()) {
    UIPlacement inner;
    PlaceChild(child->gameObject(), place, inner);
    CollectHits(child->gameObject(), inner, screen, false, hits);
  }
}

}  // namespace

// ==== order and hit test =======================================================================

std::vector<Canvas*> UISystem::DrawOrder(const World& w) {
  std::vector<Canvas*> out;
  // Nested canvases are left out because CollectHits reaches them through their root; listing them
  // here would test their elements twice.
  for (Canvas* c : w.All<Canvas>())
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
  keyed.reserve(out.size());
  for (Canvas* c : out) keyed.emplace_back(c, HierarchyKey(w, c->gameObject()));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // The hierarchy only breaks ties: order 0 under the last root still draws below order 5 under
    // the first.
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].first;
  return out;
}

std::vector<GameObject*> UISystem::RaycastAll(const World& w, Vec2 screen) {
  std::vector<GameObject*> all;
  const std::vector<Canvas*> order = DrawOrder(w);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::vector<GameObject*> hits;
    UIPlacement root;
    if (!PlaceRootCanvas((*it)->gameObject(), root)) continue;
    CollectHits((*it)->gameObject(), root, screen, true, hits);
    // Hits arrive bottom first, so they are appended backwards: panel, button, label becomes
    // label, button, panel.
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

GameObject* UISystem::Raycast(const World& w, Vec2 screen) {
  const std::vector<GameObject*> hits = RaycastAll(w, screen);
  if (hits.empty()) return nullptr;
  GameObject* hit = hits.front();
  // The climb starts at the hit itself and ends once the root canvas has been checked; a nested
  // canvas does not stop it.
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    for (Button* b : t->gameObject().GetComponents<Button>())
      if (b->enabled()) return &t->gameObject();
    if (t->gameObject().GetComponent<Canvas>() && t->gameObject().GetComponent<Canvas>()->isRootCanvas()) break;
  }
  // With no enabled button on the way up the element itself takes the pointer, so a plain image
  // covers whatever lies beneath it.
  return hit;
}

void UISystem::Install(World& w) {
  // The first hook set stays, which makes repeated calls harmless.
  if (w.uiRaycast) return;
  World* world = &w;
  w.uiRaycast = [world](Vec2 screen) { return UISystem::Raycast(*world, screen); };
}

}  // namespace casita
