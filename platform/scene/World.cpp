// The World: object creation, the lifecycle, the frame, pointer dispatch, copies and destroys.
#include "platform/scene/World.h"
#include "platform/log/Check.h"

#include <algorithm>
#include <cassert>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/Physics2D.h"
#include "platform/time/Time.h"

namespace casita {

// Builds, runs and tears down the object tree of a scene. Creating, copying or activating an
// object ends in Refresh, which carries the active state down the tree and lets SyncComponent turn
// each change into Awake, OnEnable or OnDisable. Step runs one frame in a fixed order; Destroy
// only marks an object and queues its id, and the end of the frame runs the last hooks and frees
// it. Behaviours are kept by slot, and a removed one leaves a null until FlushDestroys closes the
// gaps, so loops over the list keep valid indices while hooks change the scene. No lifecycle hook
// runs from Refresh while the suspend count is above zero.
bool ConsumeNotHandled();  // GameObject.cpp

// ==== construction ============================================================================

World::World() {
  // The world and table that were current are saved so that the destructor can put them back; this
  // lets one world be made while another exists.
  previous_ = current_;
  previousTable_ = ObjectTable::current;
  current_ = this;
  ObjectTable::current = &table_;
  holder_ = new GameObject(*this, "__templates");
  holder_->id_ = table_.Add(holder_);
  // The holder is never put into roots_, so Find and the tag searches do not reach the templates
  // below it.
  holder_->isTemplateHolder_ = true;
  holder_->activeSelf_ = false;
  auto t = std::make_unique<Transform>();
  holder_->transform_ = t.get();
  t->gameObject_ = holder_;
  t->id_ = table_.Add(t.get());
  holder_->components_.push_back(std::move(t));
}

World::~World() {
  tearingDown_ = true;
  routines_.Clear();
  // Everything gets its OnDisable/OnDestroy while the rest still exists, then goes.
  for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyTree(*root);
  // The root list is copied again because hooks of the pass above may have changed it. Freeing
  // starts only after that pass is over, so a hook can still use objects of other trees.
  for (GameObject* root : std::vector<GameObject*>(roots_)) FreeTree(*root);
  roots_.clear();
  FreeTree(*holder_);
  holder_ = nullptr;
  // Only a world that is still current hands the place back. If a newer world has taken over, it
  // stays current.
  if (current_ == this) current_ = previous_;
  if (ObjectTable::current == &table_) ObjectTable::current = previousTable_;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto* go = new GameObject(*this, std::move(name));
  go->id_ = table_.Add(go);
  auto t = std::make_unique<Transform>();
  go->transform_ = t.get();
  t->gameObject_ = go;
  t->id_ = table_.Add(t.get());
  go->components_.push_back(std::move(t));
  if (parent) {
    parent->children_.push_back(go->transform_);
    go->transform_->parent_ = parent;
  } else {
    roots_.push_back(go);
  }
  // The parent link must be in place by now, because Refresh reads it: under an inactive parent
  // the new object starts inactive even though it is active itself.
  Refresh(*go);
  return go;
}

// ==== lifecycle ===============================================================================

void World::RegisterComponent(Component& c) {
  // An id or slot the component already has is kept, so it never gets a second entry in
  // behaviours_. EngineAttach runs on every call.
  if (!c.id_) c.id_ = table_.Add(&c);
  if (c.isBehaviour_ && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&c);
  }
  c.EngineAttach(*this);
}

void World::UnregisterComponent(Component& c) {
  if (c.updateSlot_ >= 0 && c.updateSlot_ < static_cast<int>(behaviours_.size())) {
    // The entry is nulled and not erased, since Step may be walking the list. With A, B, C in
    // slots 0, 1, 2, removing B leaves A, null, C, and C's slot 2 stays right.
    behaviours_[c.updateSlot_] = nullptr;
    behavioursDirty_ = true;
  }
  c.updateSlot_ = -1;
  c.EngineDetach(*this);
}

void World::SyncComponent(Component& c) {
  // A call skipped during suspension is not queued. The Refresh that follows the suspension
  // compares the flags again and catches up.
  if (suspended_ > 0 || c.IsPendingDestroy()) return;
  GameObject& go = *c.gameObject_;
  if (go.activeInHierarchy_) {
    if (!c.awoken_) {
      // The flag is set before the call, so an Awake that leads back here does not run a second
      // time. The enable and disable steps below do the same.
      c.awoken_ = true;
      c.Awake();
      // Awake may have deactivated the object or destroyed this component, and then OnEnable must
      // not follow.
      if (!go.activeInHierarchy_ || c.IsPendingDestroy()) return;
    }
    // enabledCalled_ records that an OnEnable is still owed its OnDisable, which keeps the two
    // paired. A component that disables itself in Awake gets neither.
    if (c.enabled_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      c.OnEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
  } else if (c.enabledCalled_) {
    // enabled_ is left alone here, so the component gets OnEnable again when its object becomes
    // active.
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void World::OnActiveChanged(GameObject& go) { Refresh(go); }

void World::Refresh(GameObject& go) {
  // Works from the top down: a child's state depends on its parent's activeInHierarchy_, which
  // therefore has to be settled before the children are visited.
  const Transform* parent = go.transform_->parent_;
  const bool active = go.activeSelf_ && !go.isTemplateHolder_ &&
                      (parent ? parent->gameObject_->activeInHierarchy_ : true);
  const bool was = go.activeInHierarchy_;
  go.activeInHierarchy_ = active;
  // The flags above are updated even while suspended; only the hooks wait.
  if (suspended_ == 0) {
    // Walked by index with the size read each time, because a hook may add a component and move
    // the vector's storage.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      // The member is read again instead of the local, since a hook of an earlier component may
      // have switched the object back on. Routines stop before OnDisable is called.
      if (was && !go.activeInHierarchy_ && c.isBehaviour_) routines_.StopAll(c.id_);
      SyncComponent(c);
    }
  }
  // A copy is walked because hooks may reparent children. One that has left this parent is skipped
  // by the check below.
  const std::vector<Transform*> kids = go.transform_->children_;
  for (Transform* child : kids)
    if (child->parent_ == go.transform_) Refresh(*child->gameObject_);
}

void World::ResumeLifecycle(GameObject* root) {
  assert(suspended_ > 0);
  // Suspensions nest: going from 2 to 1 does nothing, and only the step from 1 to 0 runs the
  // hooks, for the tree under root. With a null root only the count changes.
  if (--suspended_ == 0 && root) Refresh(*root);
}

// ==== hierarchy ===============================================================================

void World::ReparentRoot(GameObject& go, Transform* newParent) {
  // Only the links change here, for a root or a child alike. activeInHierarchy_ is not recomputed,
  // and the object goes to the end of its new list.
  Transform& t = *go.transform_;
  if (t.parent_) {
    auto& kids = t.parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), &t), kids.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &go), roots_.end());
  }
  t.parent_ = newParent;
  if (newParent) newParent->children_.push_back(&t);
  else roots_.push_back(&go);
}

// The argument is ignored; the answer is the root list for whatever object is passed.
std::vector<GameObject*>& World::SiblingsOf(GameObject&) { return roots_; }

GameObject* World::Find(std::string_view path) const {
  // For "A/B/C" the root must be named "A" and "B/C" is looked up below it. Without a slash,
  // substr takes the whole path as the root's name.
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name != first) continue;
    if (slash == std::string_view::npos) return root;
    // Roots may share a name, so a failed lookup under one goes on to the next.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

namespace {
void Collect(GameObject& go, std::vector<GameObject*>& out) {
  // A parent is listed before its children. FreeTree relies on this order when it deletes from the
  // back.
  out.push_back(&go);
  for (Transform* c : go.transform().children()) Collect(c->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> World::AllObjects(bool includeTemplates) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_) Collect(*r, out);
  if (includeTemplates)
    for (Transform* c : holder_->transform().children()) Collect(c->gameObject(), out);
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* go : AllObjects())
    if (go->activeInHierarchy() && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* go : AllObjects())
    if (go->activeInHierarchy() && go->tag == tag) out.push_back(go);
  return out;
}

std::string World::PathOf(const GameObject& go) const {
  // Built from the leaf upwards: "Leaf" becomes "Child/Leaf", then "Root/Child/Leaf". The walk
  // stops at the template holder, so its name never shows in a path.
  std::string path = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().isTemplateHolder_) break;
    path = t->gameObject().name + "/" + path;
  }
  return path;
}

// ==== the frame ===============================================================================

void World::Step(float dt) {
  // A behaviour or a callback of this frame asking for another frame would run the frame's
  // stages inside themselves, over lists they are walking.
  static thread_local int depth = 0;
  if (!CASITA_CHECK(depth == 0, "a frame was stepped from inside a frame")) return;
  // The destructor lowers the count on every way out, an exception included; otherwise one failed
  // frame would block all later ones.
  struct Depth {
    int& d;
    explicit Depth(int& x) : d(x) { ++d; }
    ~Depth() { --d; }
  } inFrame(depth);
  if (dt < 0) dt = 0;
  if (beforeFrame) beforeFrame();
  // Clocks.
  ++frame_;
  Time::frameCount = frame_;
  Time::unscaledDeltaTime = dt;
  // With dt 0.02 and a time scale of 0.5, deltaTime is 0.01 while unscaledDeltaTime stays 0.02.
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::realtimeSinceStartup = Time::realtimeSource ? Time::realtimeSource() : Time::realtimeSinceStartup + dt;

  // Input and pointer events.
  Input::BeginFrame();
  // This comes before the Start pass, so a behaviour made during the last frame can receive a
  // pointer hook before its Start.
  DispatchPointer();

  // Start, then Update, over a snapshot of the behaviour list.
  const std::size_t n = behaviours_.size();
  // The count is fixed once for all three passes, so behaviours appended by hooks wait for the
  // next frame. Those removed meanwhile read as null.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    // Everything is checked again at each call, because an earlier Update may have changed it. A
    // behaviour enabled after its turn in the Start pass has started_ false and waits a frame.
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->IsPendingDestroy())
      c->Update();
  }
  routines_.ResumeFrame();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->IsPendingDestroy())
      c->LateUpdate();
  }

  RunFrameStages();
  if (render) render();
  routines_.ResumeEndOfFrame();
  // Runs last, so whatever was destroyed during the frame can still be reached by the stages and
  // the drawing.
  FlushDestroys();
}

// ==== frame stages ============================================================================

bool World::AddFrameStage(std::string name, int order, std::function<void()> run) {
  if (!CASITA_CHECK(static_cast<bool>(run), "a frame stage without a step")) return false;
  if (HasFrameStage(name)) return false;
  FrameStage stage{std::move(name), order, std::move(run)};
  // Inserting into stages_ now would invalidate the loop in RunFrameStages, so the stage waits in
  // a second list. HasFrameStage searches both lists, which keeps names unique meanwhile.
  if (runningStages_) {
    stagesAddedWhileRunning_.push_back(std::move(stage));
    return true;
  }
  // upper_bound finds the place after equal orders: adding order 100 to 100, 200 puts the new
  // stage between them.
  const auto at = std::upper_bound(stages_.begin(), stages_.end(), order,
                                   [](int o, const FrameStage& s) { return o < s.order; });
  stages_.insert(at, std::move(stage));
  return true;
}

bool World::HasFrameStage(std::string_view name) const {
  for (const std::vector<FrameStage>* list : {&stages_, &stagesAddedWhileRunning_})
    for (const FrameStage& s : *list)
      if (s.name == name) return true;
  return false;
}

std::vector<std::string> World::FrameStageNames() const {
  std::vector<std::string> out;
  for (const FrameStage& s : stages_) out.push_back(s.name);
  for (const FrameStage& s : stagesAddedWhileRunning_) out.push_back(s.name);
  return out;
}

void World::RunFrameStages() {
  // The list stays put while it runs: a stage that makes the first component of a new kind
  // (and so asks for that kind's stage) gets it from the next frame on.
  runningStages_ = true;
  for (const FrameStage& s : stages_) s.run();
  runningStages_ = false;
  std::vector<FrameStage> added;
  // The waiting list is emptied and runningStages_ cleared before the stages are added again.
  // Otherwise AddFrameStage would find each name already present and refuse it, or send it back to
  // waiting.
  added.swap(stagesAddedWhileRunning_);
  for (FrameStage& s : added) AddFrameStage(std::move(s.name), s.order, std::move(s.run));
}

// RegistrySlot calls this once per type and keeps the number. The counter is shared by all worlds,
// so a type has the same slot in each, and a world's registries_ may hold empty places for kinds
// it has not used.
int detail::NextRegistrySlot() {
  static int next = 0;
  return next++;
}

// ==== pointer events ==========================================================================

GameObject* World::pressedObject() const { return pressed_.get(); }

namespace {
constexpr int kIgnoreRaycastLayer = 2;  // objects on this layer never take the pointer
}  // namespace

GameObject* World::HitTest(Vec2 screen) const {
  if (uiRaycast)
    if (GameObject* ui = uiRaycast(screen)) return ui;
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  const Vec3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The mask ~(1 << 2) has every bit set but bit 2. The loop returns in its first pass, so it
  // takes the front collider of the list, or falls through when the list is empty.
  for (Collider2D* c : Physics2D::TouchPointAll(p.xy(), ~(1 << kIgnoreRaycastLayer))) return &c->gameObject();
  return nullptr;
}

bool World::IsPointerOver(GameObject& go, Vec2 screen) const {
  // Over the pressed UI element or anything drawn inside it (a label on a button).
  if (uiRaycast)
    if (GameObject* hit = uiRaycast(screen); hit && hit->transform().IsChildOf(&go.transform())) return true;
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vec2 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  const float side = Physics2D::MinTouchWorld(cam);
  // Only the object's own colliders are tried, and whether another collider lies on top is not
  // asked. A release can so count as over the object even where HitTest would return a different
  // one.
  for (Collider2D* c : go.GetComponents<Collider2D>())
    if (c->isActiveAndEnabled() && c->TouchContains(p, side)) return true;
  return false;
}

void World::Bubble(GameObject* go, void (Component::*hook)()) {
  // Held by Ref because a hook may destroy the object; cur then reads null and the climb ends.
  for (Ref<GameObject> cur = go; cur;) {
    bool handled = false;
    // The behaviours are gathered as Refs first, since hooks may add or remove components during
    // the loop. One destroyed by an earlier hook is skipped.
    std::vector<Ref<Component>> comps;
    for (const auto& c : cur->components_)
      if (c->isBehaviour_) comps.emplace_back(c.get());
    for (const Ref<Component>& c : comps) {
      if (!c || !c->isActiveAndEnabled()) continue;
      // The result is dropped: this clears a report left from before, so the call after the hook
      // sees only what this hook reported.
      ConsumeNotHandled();
      (c.get()->*hook)();
      // One component that handles the event stops the climb to the parent, but the other
      // components of this object still get the call.
      if (!ConsumeNotHandled()) handled = true;
    }
    if (handled || !cur) return;
    Transform* parent = cur->transform().parent();
    cur = parent ? &parent->gameObject() : nullptr;
  }
}

void World::DispatchPointer() {
  const Vec2 pos = Input::pointerPosition();
  if (Input::pointerDown()) {
    // Assigned even when nothing is hit, so a press on empty space forgets the previous target.
    // The frame of the press sends no OnDrag.
    pressed_ = HitTest(pos);
    if (pressed_) Bubble(pressed_.get(), &Component::OnPress);
  } else if (Input::pointerHeld() && pressed_) {
    Bubble(pressed_.get(), &Component::OnDrag);
  }
  // Not an else branch: when down and up arrive in the same frame, press, release and click all
  // happen in it.
  if (Input::pointerUp()) {
    Ref<GameObject> target = pressed_;
    // Cleared before the hooks, so pressedObject() already reads null inside OnRelease and
    // OnClick.
    pressed_ = nullptr;
    if (target) {
      // Measured before OnRelease, which may move the object away from the pointer.
      const bool over = IsPointerOver(*target, pos);
      Bubble(target.get(), &Component::OnRelease);
      // A release that took the object out of sight (an item put into a closed cupboard) is no
      // click: it would reach whatever holds the object now.
      if (over && target && target->activeInHierarchy()) Bubble(target.get(), &Component::OnClick);
    }
  }
  // Pointer enter/exit of UI elements, while the pointer is over the window.
  GameObject* hover = uiRaycast ? uiRaycast(pos) : nullptr;
  // Acts only on a change. Moving from A to B sends A its exit and then B its enter; moving to
  // nothing sends only the exit.
  if (hover != hovered_.get()) {
    if (hovered_) Bubble(hovered_.get(), &Component::OnPointerExit);
    hovered_ = hover;
    if (hover) Bubble(hover, &Component::OnPointerEnter);
  }
}

// ==== copies ==================================================================================

GameObject* World::CloneTree(const GameObject& src, std::vector<std::pair<ObjectId, ObjectId>>& map) {
  // Only records pairs of old and new ids. Refs cannot be redirected yet, because they may point
  // to a part of the tree that has not been copied.
  auto* go = new GameObject(*this, src.name);
  go->id_ = table_.Add(go);
  go->tag = src.tag;
  go->layer = src.layer;
  // Copied straight into the field, with no Refresh; Instantiate settles the active state once the
  // whole copy is attached.
  go->activeSelf_ = src.activeSelf_;
  map.emplace_back(src.id_, go->id_);
  for (const auto& c : src.components_) {
    if (c->IsPendingDestroy()) continue;
    if (auto* st = dynamic_cast<const Transform*>(c.get())) {
      auto t = std::make_unique<Transform>();
      t->localPosition_ = st->localPosition_;
      t->localEuler_ = st->localEuler_;
      t->localScale_ = st->localScale_;
      t->localDirty_ = true;
      t->gameObject_ = go;
      t->id_ = table_.Add(t.get());
      go->transform_ = t.get();
      map.emplace_back(st->id_, t->id_);
      go->components_.push_back(std::move(t));
      continue;
    }
    std::unique_ptr<Component> copy = c->NewSame();
    CopyFields(*copy, *c);
    copy->enabled_ = c->enabled_;
    copy->gameObject_ = go;
    Component* raw = copy.get();
    go->components_.push_back(std::move(copy));
    // Gives the copy its id, which the map entry below needs. The owner is set by now, so
    // EngineAttach can reach it.
    RegisterComponent(*raw);
    map.emplace_back(c->id_, raw->id_);
  }
  for (Transform* child : src.transform_->children_) {
    if (child->gameObject_->IsPendingDestroy()) continue;
    GameObject* kid = CloneTree(*child->gameObject_, map);
    // Each level links its children, and the top of the copy stays unattached until Instantiate
    // places it.
    kid->transform_->parent_ = go->transform_;
    go->transform_->children_.push_back(kid->transform_);
  }
  return go;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  std::vector<std::pair<ObjectId, ObjectId>> map;
  map.reserve(64);
  // No Awake may run before the Refs are redirected, or it would act on the original's parts.
  SuspendLifecycle();
  GameObject* copy = CloneTree(original, map);
  // Refs into the copied tree now point into the copy.
  std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) {
    return a.first.index1 != b.first.index1 ? a.first.index1 < b.first.index1 : a.first.generation < b.first.generation;
  });
  struct Remap : RefVisitor {
    const std::vector<std::pair<ObjectId, ObjectId>>* map;
    void Visit(RefBase& ref) override {
      const ObjectId id = ref.id();
      if (!id) return;
      // This order must match the sort above, by index and then generation, or the binary search
      // misses entries.
      auto it = std::lower_bound(map->begin(), map->end(), id, [](const auto& e, const ObjectId& k) {
        return e.first.index1 != k.index1 ? e.first.index1 < k.index1 : e.first.generation < k.generation;
      });
      // lower_bound may stop at a neighbour, so the id is compared in full. If the map holds 7 to
      // 12, a Ref to 7 becomes 12, while a Ref to 9, outside the tree, is kept.
      if (it != map->end() && it->first == id) ref.SetId(it->second);
    }
  } remap;
  remap.map = &map;
  std::vector<GameObject*> all;
  Collect(*copy, all);
  for (GameObject* go : all)
    for (const auto& c : go->components_) VisitRefs(*c, remap);
  // Attach with the original's local placement.
  if (parent) {
    parent->children_.push_back(copy->transform_);
    copy->transform_->parent_ = parent;
  } else {
    roots_.push_back(copy);
  }
  copy->transform_->linearDirty_ = false;
  copy->transform_->MarkDirty();
  // The count is lowered directly because ResumeLifecycle would skip Refresh under an outer
  // suspension, and the copy's active flags would stay unset.
  --suspended_;
  Refresh(*copy);  // inside a load only the flags change; the hooks run when it resumes
  return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  World* w = World::current();
  return w ? w->Instantiate(original, parent) : nullptr;
}

// ==== destroying ==============================================================================

void Destroy(Object* obj) {
  if (World* w = World::current()) w->Destroy(obj);
}

void World::Destroy(Object* obj) {
  // An object already marked is not queued twice.
  if (!obj || obj->pendingDestroy_) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Write("scene: a Transform cannot be destroyed; destroy its GameObject");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj); go && go->isTemplateHolder_) return;
  obj->pendingDestroy_ = true;
  // The id is queued, not the pointer: if a parent's removal frees the object first, the id no
  // longer resolves and the entry is passed over.
  pendingDestroy_.push_back(obj->id_);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (dynamic_cast<Transform*>(obj)) return;
  // Marked first, so a Destroy on it from its own hooks does nothing.
  obj->pendingDestroy_ = true;
  DestroyNow(obj);
}

void World::FlushDestroys() {
  // OnDestroy may destroy more objects. They land in the emptied queue and go in the same flush.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch)
      if (Object* o = table_.Resolve(id)) DestroyNow(o);
  }
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    // Slots are renumbered after the gaps close: A, null, C becomes A, C, and C moves from 2 to 1.
    // With a stale slot, UnregisterComponent would clear the wrong entry.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = static_cast<int>(i);
    behavioursDirty_ = false;
  }
}

void World::DestroyTree(GameObject& go) {
  // OnDisable for what was enabled, then OnDestroy for what was awoken, while all of it exists.
  std::vector<GameObject*> all;
  // Two passes over the whole tree: every OnDisable comes before the first OnDestroy.
  Collect(go, all);
  for (GameObject* g : all)
    for (const auto& c : g->components_) {
      if (c->isBehaviour_) routines_.StopAll(c->id_);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  for (GameObject* g : all)
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // A component that was never active has had no Awake and so gets no OnDestroy.
      if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
}

void World::FreeTree(GameObject& go) {
  std::vector<GameObject*> all;
  // The list is made before anything is freed, because the tree links are gone once deletion
  // starts. All ids are freed before the first delete, so none resolves to an object half
  // destroyed.
  Collect(go, all);
  for (GameObject* g : all) {
    for (const auto& c : g->components_) {
      UnregisterComponent(*c);
      table_.Free(c->id_);
    }
    table_.Free(g->id_);
  }
  // Children are deleted through the list; the tree links are dropped with them.
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
}

void World::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyTree(*go);
    if (!table_.Resolve(go->id_)) return;  // an OnDestroy already took it
    Transform& t = go->transform();
    // Unlinked before it is freed, so neither the parent nor the root list keeps a dangling
    // pointer.
    if (t.parent_) {
      auto& kids = t.parent_->children_;
      kids.erase(std::remove(kids.begin(), kids.end(), &t), kids.end());
    } else {
      roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    }
    t.parent_ = nullptr;
    FreeTree(*go);
    return;
  }
  // Whatever is not a GameObject is taken to be a component without a check; callers have already
  // turned Transforms away.
  auto* c = static_cast<Component*>(obj);
  GameObject& owner = *c->gameObject_;
  if (c->isBehaviour_) routines_.StopAll(c->id_);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  UnregisterComponent(*c);
  table_.Free(c->id_);
  auto& comps = owner.components_;
  // Erasing the owning pointer deletes the component, so this must stay the last step that touches
  // it.
  comps.erase(std::remove_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; }), comps.end());
}

}  // namespace casita
