// Placement of a GameObject: local position, rotation (Euler degrees, read back in 0..360) and
// scale relative to the parent, the parent itself and the ordered children. World values are
// derived from the parent chain and cached until something above changes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace casita {

class Transform final : public Component {
  CASITA_COMPONENT(Transform)

 public:
  // ---- local placement ----
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // ---- world placement ----
  Vec3 position() const { return LocalToWorld().Translation(); }
  void SetPosition(Vec3 p);
  // World rotation as the sum of the chain's Euler angles (exact for turns in the picture plane,
  // which is all the house uses), each in 0..360.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;
  const Affine& LocalToWorld() const { return dirty_ ? RecomputeWorld() : world_; }
  // The inverse of LocalToWorld, cached with it: children placed by world position (every fall
  // step, every drag) reuse their parent's inverse until something above it changes.
  const Affine& WorldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Point(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Point(world); }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept,
  // otherwise the local values are. nullptr makes the object a root of the world.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Child by name path ("Shelf/Items"); nullptr when absent.
  Transform* Find(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;
  // A turn, scale or re-parenting here: every world matrix from here down is rebuilt.
  void MarkDirty();
  // A move here: the world matrices from here down keep their turn and scale and get a new
  // translation only.
  void MarkMoved();
  const Affine& RecomputeWorld() const;

  // The flags, the parent and the world matrix first, side by side: reading a world position
  // (every item, every frame) touches them and little else.
  mutable bool dirty_ = true;       // world_ needs recomputing
  mutable bool linearDirty_ = true;  // ...and not only its translation: something up the chain
                                     // (or here) turned, scaled or changed parent since
  mutable bool localDirty_ = true;  // local_ needs recomputing (a new position alone does not:
                                    // it is written into local_'s translation at once)
  mutable bool inverseDirty_ = true;  // worldInverse_ is not the inverse of world_
  Transform* parent_ = nullptr;
  mutable Affine world_{};
  mutable Affine local_{};
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
  mutable Affine worldInverse_{};
};

}  // namespace casita
