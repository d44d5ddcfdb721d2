// Base of everything a Ref can point at: GameObjects and Components. Holds the object's own id
// in the world's table; destruction and lifetime are the World's business (World.h).
#pragma once

#include "platform/scene/Ref.h"

namespace casita {

class World;

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectId id() const { return id_; }
  // True from Destroy() until the end-of-frame flush removes the object.
  bool IsPendingDestroy() const { return pendingDestroy_; }

 private:
  friend class World;
  friend class GameObject;
  ObjectId id_{};
  bool pendingDestroy_ = false;
};

template <class T>
Ref<T>::Ref(T* p) : RefBase(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}

}  // namespace casita
