// The jar: the search for a glass on each drag event, the pour routine (tilt, then drain) and
// the release that stops it and sets the jar upright.
#include "household/JarController.h"

#include <limits>
#include <vector>

#include "common/DepthSort.h"
#include "core/GameHudController.h"
#include "household/GlassController.h"
#include "household/PourMotion.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Looks for a glass near the spout while the jar is dragged, then tilts the jar and drains it into
// that glass. OnDrag stores the glass, starts Pour and sets doMotion, which blocks further
// searches until the pour ends. Losing reach or letting go does not stop the routine directly: the
// handlers clear glassController and doMotion, and Pour notices at its next step and ends itself.
CASITA_REGISTER_COMPONENT(JarController);

namespace {

float Reach(const Transform* a, const Transform* b) {
  // A missing point counts as infinitely far, so a jar or glass without one never passes the reach
  // test.
  if (!a || !b) return std::numeric_limits<float>::infinity();
  return Vec3::Distance2D(a->position(), b->position());
}

}  // namespace

bool JarController::isPouring() const { return pouring_ && world().routines().IsRunning(pouring_); }

void JarController::FollowJarOrder() {
  if (liquidAmount && sr) liquidAmount->sortingOrder = sr->sortingOrder;
}

void JarController::Update() { FollowJarOrder(); }

void JarController::OnDrag() {
  if (!doMotion) {
    const GameHudController* hud = GameHudController::Instance.get();
    const Transform* zone = hud ? hud->zonaSpawnInGameItems.get() : nullptr;
    for (Transform* child : zone ? zone->children() : std::vector<Transform*>{}) {
      GlassController* g = child->gameObject().GetComponent<GlassController>();
      if (!g) continue;
      if (Reach(g->activationZone.get(), activationZone.get()) > maxActionDistance || fillAmount <= 0) continue;
      glassController = g;
      if (pouring_) StopCoroutine(pouring_);
      pouring_ = StartCoroutine(Pour());
      g->FillGlass();
      doMotion = true;
      break;
    }
  }
  // This also runs in the event that found the glass, and an empty jar is set upright here even
  // when it has no glass.
  if (GlassController* g = glassController.get();
      (g && Reach(g->activationZone.get(), activationZone.get()) > maxActionDistance) || fillAmount <= 0) {
    if (g) g->isFilling = false;
    glassController = nullptr;
    doMotion = false;
    transform().SetEulerAngles({0, 0, 0});
  }
  Base().BaseDrag();
  FollowJarOrder();
}

Routine JarController::Pour() {
  co_await NextFrame{};
  while (doMotion) {
    // The exact comparison relies on the step landing on rotation.z; clearing doMotion is the
    // other way out of the tilt.
    if (TiltStep(transform(), rotation, kJarTiltDegreesPerSecond, Time::deltaTime).z == rotation.z) break;
    co_await NextFrame{};
  }
  PlayStream(particles.get());
  if (GlassController* g = glassController.get()) {
    // The fill routine started in OnDrag ends if it finds isFilling still down during the tilt, so
    // it is started again just before the loop below raises the flag.
    g->FillGlass();
  } else {
    StopStream(particles.get());
    doMotion = false;
    co_return;
  }
  // The glass is looked up again at every step: a release or a move out of reach forgets it.
  while (true) {
    GlassController* g = glassController.get();
    // The pointer is polled here because a pointer held still need not produce drag events.
    if (!Input::pointerHeld() || fillAmount <= 0 || !g) break;
    // The last step can overshoot: 0.01 left minus 0.02 gives -0.01, which is why the emptiness
    // tests use <= 0.
    fillAmount -= depleteSpeed * Time::deltaTime;
    ShowLevel(liquidMarker.get(), fillAmount);
    g->isFilling = true;
    co_await NextFrame{};
  }
  StopStream(particles.get());
  doMotion = false;
}

void JarController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  // Lower the flag before forgetting the glass; afterwards the jar has no way to reach it, and its
  // fill routine would keep growing the content.
  if (GlassController* g = glassController.get()) g->isFilling = false;
  glassController = nullptr;
  transform().SetEulerAngles({0, 0, 0});
  doMotion = false;
  StopStream(particles.get());
  Base().BaseRelease();
  FollowJarOrder();
}

void JarController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("doMotion", doMotion);
  r.Field("maxActionDistance", maxActionDistance);
  r.Field("activationZone", activationZone);
  r.Field("rotation", rotation);
  r.Field("particles", particles);
  r.Field("liquidMarker", liquidMarker);
  r.Field("liquidAmount", liquidAmount);
  r.Field("fillAmount", fillAmount);
  r.Field("depleteSpeed", depleteSpeed);
  r.RunTimeState(itemController, glassController, pouring_);
}

}  // namespace casita
