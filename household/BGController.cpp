// The room pan: the background's parent follows the finger horizontally, its centre kept
// within the HUD's limits widened by half the room's width.
#include "household/BGController.h"

#include "core/GameHudController.h"
#include "household/RCController.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

// Pans the room in two steps. OnPress stores the distance from the pointer to the panned
// transform, and OnDrag adds it to the pointer's new place, so the room does not jump to the
// finger. The limits come from the HUD's markers and the room width measured in Awake.
CASITA_REGISTER_COMPONENT(BGController);

namespace {

// False means no main camera and `out` left unset, so callers must test the result before using
// it.
bool PointerWorld(Vec3& out) {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  const Vec2 screen = Input::pointerPosition();
  out = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return true;
}

}  // namespace

const std::vector<BGController*>& BGController::All() {
  // All() returns a reference, so the case without a world needs a list that outlives the call.
  static const std::vector<BGController*> kNone;
  const World* w = World::current();
  return w ? w->All<BGController>() : kNone;
}

void BGController::EngineAttach(World& w) { w.Register(this); }
void BGController::EngineDetach(World& w) { w.Unregister(this); }

void BGController::Awake() {
  if (draggable && boundLeft && boundRight)
    distanceBetweenBounds = Vec3::Distance2D(boundLeft->position(), boundRight->position());
}

// The background enabled last is the one Instance points to.
void BGController::OnEnable() { Instance = this; }

void BGController::OnPress() {
  if (GameHudController* hud = GameHudController::Instance.get()) hud->CloseCamera();
  Vec3 p;
  if (Transform* panned = Panned(); panned && PointerWorld(p)) {
    const Vec3 at = panned->position();
    // Only x and y are differences; z is the transform's own depth.
    offset = {at.x - p.x, at.y - p.y, at.z};
  }
  if (RCController* rc = RCController::Instance.get()) rc->Disable();
}

void BGController::OnDrag() {
  if (!draggable) return;
  const GameHudController* hud = GameHudController::Instance.get();
  Transform* panned = Panned();
  Vec3 p;
  if (!hud || !hud->boundLeft || !hud->boundRight || !panned || !PointerWorld(p)) return;
  const float half = distanceBetweenBounds * 0.5f;
  float x = p.x + offset.x;
  // With a half width of 5 and the right marker at 3, x may reach 8: at 9 the room's left edge
  // would be at 4, past the marker, so x is set back to 8. The left side mirrors this.
  if (x - half > hud->boundRight->position().x)
    x = hud->boundRight->position().x + half;
  else if (x + half < hud->boundLeft->position().x)
    x = hud->boundLeft->position().x - half;
  const Vec3 at = panned->position();
  panned->SetPosition({x, at.y, at.z});  // horizontal only
}

void BGController::Reflect(Reflector& r) {
  r.Field("offset", offset);
  r.Field("draggable", draggable);
  r.Field("boundLeft", boundLeft);
  r.Field("boundRight", boundRight);
  r.Field("distanceBetweenBounds", distanceBetweenBounds);
}

}  // namespace casita
