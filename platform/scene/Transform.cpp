// Transform: cached world matrix, re-parenting and sibling order.
#include "platform/scene/Transform.h"
#include "platform/log/Check.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

// ---- local placement ------------------------------------------------------------------------

void Transform::MarkDirty() {
  // A transform due for a whole rebuild has descendants all due for one (a clean one needs clean
  // ancestors), so the walk stops there; one due only for a new translation may have
  // descendants due for no more than that, so the walk goes on through it.
  if (linearDirty_) return;
  dirty_ = true;
  linearDirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::MarkMoved() {
  // Any dirty transform's descendants are dirty at least this much already.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkMoved();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  // A move keeps the turn and the scale: only the translation column changes, exactly as a
  // rebuilt matrix would have it.
  if (!localDirty_) {
    local_.m[0][3] = p.x;
    local_.m[1][3] = p.y;
    local_.m[2][3] = p.z;
    MarkMoved();
    return;
  }
  MarkDirty();
}

Vec3 Transform::localEulerAngles() const {
  return {NormalizeDegrees(localEuler_.x), NormalizeDegrees(localEuler_.y), NormalizeDegrees(localEuler_.z)};
}

void Transform::SetLocalEulerAngles(Vec3 d) {
  localEuler_ = d;
  localDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  localDirty_ = true;
  MarkDirty();
}

// ---- world placement ------------------------------------------------------------------------

const Affine& Transform::RecomputeWorld() const {
  {
    if (linearDirty_ || localDirty_) {
      if (localDirty_) {
        local_ = Affine::TRS(localPosition_, localEuler_, localScale_);
        localDirty_ = false;
      }
      world_ = parent_ ? parent_->LocalToWorld() * local_ : local_;
      linearDirty_ = false;
    } else if (parent_) {
      // Only moves since the last product, here or above: the turn and scale part of the
      // product is what it was, and its translation column is worked out with the same sums.
      const Affine& p = parent_->LocalToWorld();
      for (int i = 0; i < 3; ++i) {
        float v = p.m[i][0] * local_.m[0][3] + p.m[i][1] * local_.m[1][3] + p.m[i][2] * local_.m[2][3];
        v += p.m[i][3];
        world_.m[i][3] = v;
      }
    } else {
      for (int i = 0; i < 3; ++i) world_.m[i][3] = local_.m[i][3];
    }
    dirty_ = false;
    inverseDirty_ = true;
  }
  return world_;
}

const Affine& Transform::WorldToLocal() const {
  const Affine& world = LocalToWorld();
  if (inverseDirty_) {
    worldInverse_ = world.Inverse();
    inverseDirty_ = false;
  }
  return worldInverse_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().Point(p) : p);
}

Vec3 Transform::eulerAngles() const {
  Vec3 sum{};
  for (const Transform* t = this; t; t = t->parent_) sum += t->localEuler_;
  return {NormalizeDegrees(sum.x), NormalizeDegrees(sum.y), NormalizeDegrees(sum.z)};
}

void Transform::SetEulerAngles(Vec3 d) {
  Vec3 parentSum{};
  for (const Transform* t = parent_; t; t = t->parent_) parentSum += t->localEuler_;
  SetLocalEulerAngles(d - parentSum);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_)
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  return s;
}

// ---- hierarchy ------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A loop would lose the subtree.
  if (parent && !CASITA_CHECK(!parent->IsChildOf(this), "a transform cannot be put under itself or its children")) return;
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();
  gameObject().world().ReparentRoot(gameObject(), parent);
  if (worldPositionStays) {
    Vec3 parentEuler{}, parentScale{1, 1, 1};
    if (parent) {
      parentEuler = parent->eulerAngles();
      parentScale = parent->lossyScale();
    }
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localEuler_ = worldEuler - parentEuler;
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
    localDirty_ = true;
    linearDirty_ = false;  // force the walk below to reach the children
    MarkDirty();
    SetPosition(worldPos);
  } else {
    linearDirty_ = false;
    MarkDirty();
  }
  gameObject().world().OnActiveChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const auto& roots = gameObject().world().roots();
  auto it = std::find(roots.begin(), roots.end(), &gameObject());
  return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

namespace {
template <class V, class T>
void MoveWithin(V& list, T item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_) MoveWithin(parent_->children_, this, index);
  else MoveWithin(gameObject().world().SiblingsOf(gameObject()), &gameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject().name == name) { next = c; break; }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace casita
