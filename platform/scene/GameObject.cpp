// GameObject and Component basics; the lifecycle itself lives in World.cpp.
#include "platform/scene/GameObject.h"
#include "platform/log/Check.h"

#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/World.h"

namespace casita {

// ---- GameObject -----------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string n) : world_(&world), name(std::move(n)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  // Setting the value it already has stops here, so the world hears only of real changes; the flag
  // is stored before the call, so the world finds the new value on the object.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!CASITA_CHECK(component != nullptr, "AddComponent was given no component")) return nullptr;
  // Taken before the move below, which leaves the unique_ptr empty.
  Component* c = component.get();
  // The owner must be set before the world sees the component: world(), transform() and
  // isActiveAndEnabled() all go through gameObject_ without a null check.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  world_->RegisterComponent(*c);
  world_->SyncComponent(*c);
  return c;
}

// ---- Component ------------------------------------------------------------------------------

namespace {
thread_local bool t_notHandled = false;
}

void Component::NotHandled() { t_notHandled = true; }

// Reading clears the flag, so one NotHandled() call is reported once: a second read gives false
// until NotHandled() runs again on the same thread.
bool ConsumeNotHandled() {
  const bool v = t_notHandled;
  t_notHandled = false;
  return v;
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->world().SyncComponent(*this);
}

// An enabled component still answers false while its object or an ancestor is inactive, and from
// Destroy() on, before the flush removes it.
bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !IsPendingDestroy();
}

// ---- Behaviour ------------------------------------------------------------------------------

void Behaviour::MarkBehaviour() { isBehaviour_ = true; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return world().routines().Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartFrameStep(bool (*step)(Component& owner)) { return world().routines().Start(this, step); }

void Behaviour::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle); }

// Routines are matched by this behaviour's id, whereas StopCoroutine ends one by its handle.
void Behaviour::StopAllCoroutines() { world().routines().StopAll(id()); }

}  // namespace casita
