// Components: the parts of a GameObject. `Component` is the base of everything attached to an
// object (Transform, renderers, colliders, behaviours); `Behaviour` is the base of the game's
// scripts and adds stepped routines. Every concrete component type opens its class body with
// CASITA_COMPONENT(Type) and is registered for loading by CASITA_REGISTER_COMPONENT(Type) in
// its .cpp file. Lifecycle hooks and their order: see World.h.
#pragma once

#include <memory>

#include "platform/scene/Object.h"

namespace casita {

class GameObject;
class Transform;
class Reflector;
class Routine;
struct RoutineHandle;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  // Enabling calls OnEnable at once (and Awake first if it never ran) when the object is
  // active; disabling calls OnDisable at once.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  virtual const char* TypeName() const = 0;
  // A default-constructed component of the same type; Instantiate copies the reflected fields.
  virtual std::unique_ptr<Component> NewSame() const = 0;
  // Lists the fields and callable methods (see platform/reflect/Reflect.h).
  virtual void Reflect(Reflector&) {}

  // ---- lifecycle hooks (World.h has the order) ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- pointer hooks ----
  // An event goes to the nearest object, from the one hit up through its parents, on which
  // some enabled behaviour overrides the hook. The defaults tell the dispatcher "not mine".
  virtual void OnPress() { NotHandled(); }
  virtual void OnDrag() { NotHandled(); }
  virtual void OnRelease() { NotHandled(); }
  virtual void OnClick() { NotHandled(); }
  virtual void OnPointerEnter() { NotHandled(); }
  virtual void OnPointerExit() { NotHandled(); }

  // Engine components keep registries in the World (renderers, colliders, cameras, sources).
  virtual void EngineAttach(World&) {}
  virtual void EngineDetach(World&) {}

 protected:
  static void NotHandled();

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool isBehaviour_ = false;
  int updateSlot_ = -1;  // index in the world's behaviour list
};

// Base of the game's scripts: a component that gets per-frame calls and can run routines.
class Behaviour : public Component {
 public:
  Behaviour() { MarkBehaviour(); }

  // Runs `routine` at once up to its first co_await; it is then resumed by the world. It
  // belongs to this behaviour: it ends when the behaviour is destroyed or its object is
  // deactivated. Starting on an inactive object logs a line and returns a null handle.
  RoutineHandle StartCoroutine(Routine routine);
  // Runs `step` at once and then once a frame until it answers false (see FrameStep in
  // platform/routine/Routine.h); stopped and ended as a routine of this behaviour is.
  RoutineHandle StartFrameStep(bool (*step)(Component& owner));
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 private:
  void MarkBehaviour();
};

#define CASITA_COMPONENT(Type)                                                        \
 public:                                                                              \
  static constexpr const char* kTypeName = #Type;                                     \
  const char* TypeName() const override { return kTypeName; }                         \
  std::unique_ptr<::casita::Component> NewSame() const override {                     \
    return std::make_unique<Type>();                                                  \
  }

}  // namespace casita
