// The glass's release and its fill routine.
#include "household/GlassController.h"

#include "common/DepthSort.h"
#include "household/PourMotion.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace casita {

// Drops the glass on release and grows its content through a single restartable routine, which
// runs on only while the jar keeps isFilling raised.
CASITA_REGISTER_COMPONENT(GlassController);

void GlassController::OnRelease() {
  DepthSort(sr.get(), floorAnchor.get());
  moving = false;
  Base().BaseRelease();
}

void GlassController::FillGlass() {
  if (filling_) StopCoroutine(filling_);
  filling_ = StartCoroutine(Fill());
}

bool GlassController::isFillRunning() const { return filling_ && world().routines().IsRunning(filling_); }

Routine GlassController::Fill() {
  // The jar calls FillGlass before its pour step raises isFilling; without this wait the loop
  // could find the flag down and end at once.
  co_await NextFrame{};
  while (isFilling) {
    // Content at scale (1, 0, 1) is 1 away from full, so at 1.5 per second it takes about 0.67 s.
    if (Transform* content = zonaItem.get())
      content->SetLocalScale(MoveTowards(content->localScale(), {1, 1, 1}, kFillUnitsPerSecond * Time::deltaTime));
    co_await NextFrame{};
  }
}

void GlassController::Reflect(Reflector& r) {
  ItemController::Reflect(r);
  r.Field("activationZone", activationZone);
  r.Field("isFilling", isFilling);
  r.Field("zonaItem", zonaItem);
  r.RunTimeState(itemController, filling_);
}

}  // namespace casita
