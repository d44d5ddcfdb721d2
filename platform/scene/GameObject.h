// A node of the scene: name, tag, layer, active flag, a Transform and a list of components.
// activeInHierarchy is true when it and all its ancestors are active. Objects are made by the
// World (CreateObject, Instantiate, the scene loader) and removed with Destroy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace casita {

class GameObject final : public Object {
  // First, next to the object's id: what every frame reads of every object (whether it is
  // active, where its transform is) shares a cache line with it.
  World* world_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplateHolder_ = false;

 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating calls Awake (first time) and OnEnable of its components at once; deactivating
  // calls OnDisable at once and ends the routines of its behaviours.
  void SetActive(bool active);

  // ---- components ----
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  // First component that is a T (derived types count: a FoodController is an ItemController).
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Itself first, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool CompareTag(std::string_view t) const { return tag == t; }

 private:
  friend class World;
  GameObject(World& world, std::string name);

  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

// The component as a T, or nullptr: what dynamic_cast<T*> answers, remembered per dynamic type.
// A dynamic_cast that fails walks the class tree comparing type names, and a drop asks every
// child of a zone for several kinds of target, so most casts are repeats of one already made.
// The answer for one dynamic type is always the same (is it a T, and where its T part lies), so
// a small table per T and per thread, keyed by the dynamic type's type_info, keeps it; a slot
// that two types share just holds the latest.
template <class T>
T* ComponentCast(Component* c) {
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from the Component part to the T part
    bool is = false;
  };
  constexpr std::size_t kSlots = 32;
  thread_local Slot slots[kSlots];
  const std::type_info* type = &typeid(*c);
  Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
  if (slot.type != type) {
    T* t = dynamic_cast<T*>(c);
    slot.is = t != nullptr;
    slot.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
    slot.type = type;
    return t;
  }
  return slot.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsPendingDestroy())
      if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsPendingDestroy())
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace casita
