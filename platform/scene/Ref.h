// Generational handles. Every GameObject and Component lives in one slot of the world's object
// table; a Ref<T> is {slot index + 1, generation}. Zero is null; a Ref to something destroyed
// reads as null, so behaviours may keep Refs across frames and co_await without dangling.
// Generations come from one process-wide counter, so a Ref kept from an earlier World (a static
// `Instance` between tests) can never resolve in a later one.
//
//   Ref<Transform> anchor = obj->transform();   if (anchor) anchor->SetPosition(...);
//   T* p = ref.get();   // nullptr when stale; never store p past the current call
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace casita {

class Object;

struct ObjectId {
  uint32_t index1 = 0;      // slot index + 1; 0 = null
  uint32_t generation = 0;  // must match the slot's generation
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index1 != 0; }
};

// The table behind every handle. One per World; the current one resolves handles.
class ObjectTable {
 public:
  ObjectId Add(Object* obj);
  void Free(ObjectId id);  // the slot reads null from now on and goes to the free list

  Object* Resolve(ObjectId id) const {
    if (id.index1 == 0 || id.index1 > slots_.size()) return nullptr;
    const Slot& s = slots_[id.index1 - 1];
    if (s.generation != id.generation) return nullptr;
    return s.object;
  }
  std::size_t LiveCount() const { return slots_.size() - free_.size(); }

  static ObjectTable* current;

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

inline Object* ResolveObject(ObjectId id) {
  const ObjectTable* t = ObjectTable::current;
  return t ? t->Resolve(id) : nullptr;
}

// Untyped part of a handle, so that reflection can visit and remap every Ref field.
class RefBase {
 public:
  constexpr RefBase() = default;
  constexpr explicit RefBase(ObjectId id) : id_(id) {}
  ObjectId id() const { return id_; }
  void SetId(ObjectId id) { id_ = id; }
  Object* object() const { return ResolveObject(id_); }
  explicit operator bool() const { return object() != nullptr; }

 protected:
  ObjectId id_{};
};

template <class T>
class Ref : public RefBase {
 public:
  using Target = T;
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* p);  // defined in Object.h, which knows how to read an object's id
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : RefBase(other.id()) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
};

}  // namespace casita
