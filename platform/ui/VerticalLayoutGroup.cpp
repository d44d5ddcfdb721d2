// Vertical stacking of UI children.
#include "platform/ui/VerticalLayoutGroup.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace casita {

CASITA_REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {

struct Row {
  RectTransform* rt;
  Vec2 size;
};

// An active nested group answers with its whole stack, then a label with its wrapped text height;
// anything else keeps its present height.
float ChildPreferredHeight(RectTransform& rt, float width) {
  GameObject& go = rt.gameObject();
  if (auto* group = go.GetComponent<VerticalLayoutGroup>(); group && group->isActiveAndEnabled())
    return group->PreferredHeight();
  // Measured at the width the child will have: wrapping depends on it.
  if (auto* label = go.GetComponent<TextLabel>()) return label->PreferredSizeForWidth(width).y;
  return rt.rect().height;
}

}  // namespace

void RectOffset::Reflect(Reflector& r) {
  r.Field("left", left);
  r.Field("right", right);
  r.Field("top", top);
  r.Field("bottom", bottom);
}

float VerticalLayoutGroup::PreferredHeight() const {
  auto* self = GetComponent<RectTransform>();
  const float inner = (self ? self->rect().width : 0) - padding.left - padding.right;
  float h = padding.top + padding.bottom;
  int n = 0;
  for (Transform* child : transform().children()) {
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    // Inactive children take neither height nor spacing. The test is activeSelf, so an inactive
    // ancestor does not change the result.
    if (!rt || !child->gameObject().activeSelf()) continue;
    h += childControlHeight ? ChildPreferredHeight(*rt, childControlWidth ? inner : rt->rect().width) : rt->rect().height;
    ++n;
  }
  // Spacing lies only between children: padding 10 and 10, three children of 30 and spacing 5 give
  // 20 + 90 + 10 = 120. Without children only the padding is left.
  return n > 1 ? h + spacing * (n - 1) : h;
}

bool VerticalLayoutGroup::Rebuild() {
  auto* self = GetComponent<RectTransform>();
  UIPlacement placement;
  if (!self || !PlaceInCanvas(gameObject(), placement)) {
    // LateUpdate comes here every frame, so warned_ keeps a misplaced group down to one log line.
    if (!warned_) Log::Write("ui: layout group '" + world().PathOf(gameObject()) + "' is not on a canvas rectangle");
    warned_ = true;
    return false;
  }
  const Rect own = placement.rect;
  const float innerWidth = own.width - padding.left - padding.right;
  // Sizes are collected before any child moves, because middle and lower alignment need the height
  // of the whole stack to place the first row.
  std::vector<Row> rows;
  for (Transform* child : transform().children()) {
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    if (!rt || !child->gameObject().activeSelf()) continue;
    const Rect r = rt->rect();
    const float w = childControlWidth ? innerWidth : r.width;
    const float h = childControlHeight ? ChildPreferredHeight(*rt, w) : r.height;
    rows.push_back({rt, {w, h}});
  }
  float stack = 0;
  for (const Row& row : rows) stack += row.size.y;
  if (rows.size() > 1) stack += spacing * static_cast<float>(rows.size() - 1);

  // The enum value is read as band * 3 + column, so this depends on the order of TextAnchor: 5
  // gives column 2 (right) and band 1 (middle).
  const int col = static_cast<int>(childAlignment) % 3, band = static_cast<int>(childAlignment) / 3;
  const float innerHeight = own.height - padding.top - padding.bottom;
  // y runs down from the top edge. With height 200, padding 10 and 10 and a stack of 100, middle
  // starts at 10 + (180 - 100) / 2 = 50 and lower at 90. A stack taller than the inner height
  // makes the offset negative for both, so it runs out past the top padding.
  float y = padding.top + (band == 1 ? (innerHeight - stack) / 2 : band == 2 ? innerHeight - stack : 0);
  for (const Row& row : rows) {
    const float x = padding.left + (col == 1 ? (innerWidth - row.size.x) / 2 : col == 2 ? innerWidth - row.size.x : 0);
    RectTransform& rt = *row.rt;
    rt.anchorMin = rt.anchorMax = {0, 1};  // from the parent's top-left corner
    rt.sizeDelta = row.size;
    // The position is that of the child's pivot, with y up, hence the minus sign. At y = 50 a
    // child 30 high with pivot.y 0.5 gets -65, and with pivot.y 1 it gets -50.
    rt.anchoredPosition = {x + rt.pivot.x * row.size.x, -(y + (1 - rt.pivot.y) * row.size.y)};
    y += row.size.y + spacing;
  }
  return true;
}

void VerticalLayoutGroup::OnEnable() { Rebuild(); }
void VerticalLayoutGroup::LateUpdate() { Rebuild(); }

void VerticalLayoutGroup::Reflect(Reflector& r) {
  r.Field("padding", padding);
  r.Field("spacing", spacing);
  r.Field("childAlignment", childAlignment);
  r.Field("childControlWidth", childControlWidth);
  r.Field("childControlHeight", childControlHeight);
  r.RunTimeState(warned_);
}

}  // namespace casita
