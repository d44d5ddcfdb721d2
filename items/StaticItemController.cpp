// Depth order of fixed scenery.
#include "items/StaticItemController.h"

#include "common/DepthSort.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita {

// Hands the sprite and floor anchor to DepthSort at Start and on each Update, keeping no result
// between calls, so a moved anchor counts from the next update.
CASITA_REGISTER_COMPONENT(StaticItemController);

void StaticItemController::Start() { DepthSort(sp.get(), floorAnchor.get()); }
void StaticItemController::Update() { DepthSort(sp.get(), floorAnchor.get()); }

void StaticItemController::Reflect(Reflector& r) {
  r.Field("sp", sp);
  r.Field("floorAnchor", floorAnchor);
}

}  // namespace casita
