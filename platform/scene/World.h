// The World: every object of the running game, the frame and the lifecycle.
//
// Lifecycle of a component (written once, here):
//   created  -> Awake      the first time its object is active in the hierarchy (at once if it
//                          is when the component is added or the file/copy is built)
//   enabled  -> OnEnable   at once whenever it becomes enabled on an active object
//   before its first frame -> Start   once, in the first frame's start step after it was enabled
//   each frame             -> Update, then LateUpdate
//   disabled -> OnDisable  at once when it or its object is deactivated (routines of the object's
//                          behaviours end when the object is deactivated)
//   destroyed -> OnDisable (if enabled), then OnDestroy (if awoken), at the end of the frame in
//                which Destroy was called; until then it stays where it is; after it, every Ref
//                to it reads null and it gets no more calls.
//
// One frame, in this order (Step):
//   advance the clocks -> take input and dispatch pointer events (press, drag, release, click;
//   pointer enter/exit) -> Start -> Update -> resume routines whose wait is over -> LateUpdate ->
//   frame stages of the media layers, by order (sounds advance, then visibility) -> render (the
//   media layer's drawing) -> routines waiting for the end of the frame -> carry out pending
//   destroys.
// Per-frame dispatch walks a snapshot of the behaviour list and skips what was destroyed or
// disabled mid-frame; objects made during a frame get their Start in the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

namespace casita {

namespace detail {
// One small number per registered kind, the same in every file of the program.
int NextRegistrySlot();
template <class T>
int RegistrySlot() {
  static const int slot = NextRegistrySlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that handles resolve in (the last one made and not yet destroyed).
  static World* current() { return current_; }

  // ---- objects ----
  // A new active object, a root unless a parent is given (local placement zero).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Deep copy of `original` and its children and components under `parent`, keeping the
  // original's local placement. Refs that point inside the copied tree point into the copy;
  // others are kept. The copy's Awake/OnEnable run before this returns.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  template <class T>
  T* Instantiate(const T& original, Transform* parent = nullptr);
  // Marks `obj` (a GameObject with its children, or one component) for removal at the end of
  // this frame. Destroying a Transform is refused.
  void Destroy(Object* obj);
  void DestroyImmediate(Object* obj);

  // ---- queries ----
  const std::vector<GameObject*>& roots() const { return roots_; }
  GameObject* Find(std::string_view path) const;  // "Root/Child/Leaf"; active or not
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  std::string PathOf(const GameObject& go) const;
  // Depth-first order of every object in the scene (for sorting ties).
  std::vector<GameObject*> AllObjects(bool includeTemplates = false) const;

  // Holder of loaded templates: inactive, never updated, not part of the scene.
  Transform& templateRoot() const { return holder_->transform(); }

  // ---- the frame ----
  void Step(float dt);
  int frame() const { return frame_; }

  // Loading builds whole trees before any Awake: while suspended, no lifecycle hook runs;
  // Resume runs them for what became active.
  void SuspendLifecycle() { ++suspended_; }
  void ResumeLifecycle(GameObject* root);

  RoutineScheduler& routines() { return routines_; }

  // ---- hooks of the media layer ----
  // The UI element under a screen point (topmost), or nullptr.
  std::function<GameObject*(Vec2 screen)> uiRaycast;
  // Draws the frame (after the frame stages).
  std::function<void()> render;
  // Advances audio sources by game time when no device plays them (read by the audio stage).
  bool audioAdvancesByGameTime = true;
  // Runs first in every Step, before the clocks and outside any dispatch: the safe point for
  // work that replaces whole trees (a scene load activated in single mode).
  std::function<void()> beforeFrame;

  // ---- frame stages ----
  // Named steps the media layers add to the frame, run after LateUpdate and before `render`,
  // lowest `order` first (equal orders in the order they were added). A name already added is
  // kept as it is and the call returns false, so every component of a kind may ask for its
  // layer's stage. A stage added while the stages run first runs in the next frame.
  bool AddFrameStage(std::string name, int order, std::function<void()> run);
  bool HasFrameStage(std::string_view name) const;
  // The stages' names in the order they run.
  std::vector<std::string> FrameStageNames() const;
  // The engine's own stages: sounds advance by game time, then sprites learn whether a camera
  // sees them.
  static constexpr int kAudioStageOrder = 100;
  static constexpr int kVisibilityStageOrder = 200;

  // ---- registries ----
  // The components of one kind in this world (cameras, sprites, colliders, sources, masks,
  // particle systems, canvases...), in the order they joined. An engine component joins when it
  // is added to an object or built by a load or a copy (enabled or not, active or not) and
  // leaves when it is destroyed; readers skip what is disabled. A kind is registered under the
  // type its EngineAttach names (every collider shape as Collider2D).
  template <class T>
  void Register(T* component);
  template <class T>
  void Unregister(T* component);
  template <class T>
  const std::vector<T*>& All() const;

  // The object under the pointer since its press (nullptr when none).
  GameObject* pressedObject() const;
  // Topmost object under a screen point: UI first, then 2D colliders.
  GameObject* HitTest(Vec2 screen) const;

  // ---- internal, used by GameObject and Component ----
  void OnActiveChanged(GameObject& go);
  void SyncComponent(Component& c);
  void RegisterComponent(Component& c);
  void ReparentRoot(GameObject& go, Transform* newParent);
  std::vector<GameObject*>& SiblingsOf(GameObject& go);  // the root list (roots only)

 private:
  void Refresh(GameObject& go);
  void DispatchPointer();
  void Bubble(GameObject* go, void (Component::*hook)());
  bool IsPointerOver(GameObject& go, Vec2 screen) const;
  void FlushDestroys();
  void DestroyNow(Object* obj);
  void DestroyTree(GameObject& go);
  void FreeTree(GameObject& go);
  void UnregisterComponent(Component& c);
  GameObject* CloneTree(const GameObject& src, std::vector<std::pair<ObjectId, ObjectId>>& map);
  void RunFrameStages();

  struct RegistryBase {
    virtual ~RegistryBase() = default;
  };
  template <class T>
  struct Registry final : RegistryBase {
    std::vector<T*> items;
  };
  struct FrameStage {
    std::string name;
    int order = 0;
    std::function<void()> run;
  };

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;
  ObjectTable* previousTable_ = nullptr;
  ObjectTable table_;
  std::vector<GameObject*> roots_;
  GameObject* holder_ = nullptr;
  std::vector<Component*> behaviours_;
  bool behavioursDirty_ = false;
  std::vector<ObjectId> pendingDestroy_;
  RoutineScheduler routines_;
  int suspended_ = 0;
  int frame_ = 0;
  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<RegistryBase>> registries_;  // by detail::RegistrySlot<T>()
  std::vector<FrameStage> stages_;                           // in running order
  std::vector<FrameStage> stagesAddedWhileRunning_;
  bool runningStages_ = false;

  friend class GameObject;
  friend class Component;
};

// Shorthands on the current world, for behaviours.
void Destroy(Object* obj);
inline void Destroy(Object& obj) { Destroy(&obj); }
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

// ---- templates ------------------------------------------------------------------------------

template <class T>
T* World::Instantiate(const T& original, Transform* parent) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Instantiate(static_cast<const GameObject&>(original), parent);
  } else {
    // The copy's component in the same place as `original` among its object's components.
    const GameObject& src = original.gameObject();
    const auto& comps = src.components();
    std::size_t index = 0;
    for (; index < comps.size(); ++index)
      if (comps[index].get() == &original) break;
    GameObject* copy = Instantiate(src, parent);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
  }
}

template <class T>
void World::Register(T* component) {
  static_assert(std::is_base_of_v<Component, T>, "only components join a world's registries");
  const auto slot = static_cast<std::size_t>(detail::RegistrySlot<T>());
  if (registries_.size() <= slot) registries_.resize(slot + 1);
  if (!registries_[slot]) registries_[slot] = std::make_unique<Registry<T>>();
  static_cast<Registry<T>&>(*registries_[slot]).items.push_back(component);
}

template <class T>
void World::Unregister(T* component) {
  const auto slot = static_cast<std::size_t>(detail::RegistrySlot<T>());
  if (slot >= registries_.size() || !registries_[slot]) return;
  std::erase(static_cast<Registry<T>&>(*registries_[slot]).items, component);
}

template <class T>
const std::vector<T*>& World::All() const {
  static const std::vector<T*> kNone;
  const auto slot = static_cast<std::size_t>(detail::RegistrySlot<T>());
  if (slot >= registries_.size() || !registries_[slot]) return kNone;
  return static_cast<const Registry<T>&>(*registries_[slot]).items;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (GameObject* go : AllObjects())
    if (includeInactive || go->activeInHierarchy())
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* go : AllObjects())
    if (includeInactive || go->activeInHierarchy())
      for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace casita
