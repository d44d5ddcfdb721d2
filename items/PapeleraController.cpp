// The bin: the reach test, swallowing an item into the recycling queue, pushing bodies off.
#include "items/PapeleraController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "common/KeepHouse.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/RoomManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace casita {

CASITA_REGISTER_COMPONENT(PapeleraController);

PapeleraController* PapeleraController::OfCurrentRoom() {
  const GameHudController* hud = GameHudController::Instance.get();
  if (!hud || !hud->zonaPapelera) return nullptr;
  PapeleraController* bin = hud->zonaPapelera->gameObject().GetComponent<PapeleraController>();
  return bin && bin->isActiveAndEnabled() ? bin : nullptr;
}

Vec3 PapeleraController::Center() const { return centerPapelera ? centerPapelera->position() : transform().position(); }

bool PapeleraController::Reaches(Vec3 point) const {
  const Vec3 c = Center();
  return std::hypot(point.x - c.x, point.y - c.y) <= papeleraRange;
}

Vec3 PapeleraController::PushedOff(Vec3 point) const {
  const Vec3 c = Center();
  const float side = point.x < c.x ? -1.f : 1.f;
  return {c.x + side * (papeleraRange + kPushMarginUnits), point.y, point.z};
}

bool PapeleraController::PushOffTheBin(Transform& body, const Transform* feet) {
  const PapeleraController* bin = OfCurrentRoom();
  if (!bin || !feet || !bin->Reaches(feet->position())) return false;
  const Vec3 anchor = feet->position();
  const Vec3 p = body.position();
  body.SetPosition({p.x + bin->PushedOff(anchor).x - anchor.x, p.y, p.z});
  return true;
}

void PapeleraController::ThrowAway(ItemController& item) {
  RoomManager* rooms = RoomManager::Instance.get();
  if (!rooms) {
    Log::Write("bin: no room manager, the item stays");
    return;
  }
  // Queued at once: the wait to come back starts when the item is let go, whatever happens to
  // the animation (a warp hides the room and finishes it).
  rooms->itemsToRecycle.emplace_back(&item);
  // A kept house records the place the item comes back to, so that leaving the game while it
  // waits in the bin still finds it there.
  if (KeepHouseOn()) item.RecordInitialPlace();
  if (AudioManager* audio = AudioManager::Instance.get())
    if (AudioList* clips = AudioList::Instance.get()) audio->PlaySound(clips->papeleraClip, 1.0f, true);
  if (item.sr) {
    const SpriteRenderer* own = GetComponent<SpriteRenderer>();
    item.sr->sortingOrder = own ? own->sortingOrder + 1 : item.sr->sortingOrder;
  }
  swallowing_.push_back({&item, item.transform().position(), item.transform().localScale(), 0});
}

void PapeleraController::Finish(Swallowing& s) {
  ItemController* item = s.item.get();
  if (!item) return;
  item->transform().SetLocalScale(s.scale);
  item->gameObject().SetActive(false);  // until the recycling queue brings it back
}

void PapeleraController::Update() {
  const Vec3 c = Center();
  for (std::size_t i = swallowing_.size(); i-- > 0;) {
    Swallowing& s = swallowing_[i];
    ItemController* item = s.item.get();
    RoomManager* rooms = RoomManager::Instance.get();
    const bool queued = rooms && std::any_of(rooms->itemsToRecycle.begin(), rooms->itemsToRecycle.end(),
                                             [&](const ItemToRecycle& e) { return e.item.get() == item; });
    if (item && (item->moving || !queued)) {
      // Taken out again before it was gone (by the child, or by a tidy-up that emptied the
      // queue): it is the house's again, and no longer queued.
      item->transform().SetLocalScale(s.scale);
      if (rooms) std::erase_if(rooms->itemsToRecycle, [&](const ItemToRecycle& e) { return e.item.get() == item; });
      swallowing_.erase(swallowing_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    s.elapsed += Time::deltaTime;
    const float t = std::clamp(s.elapsed / kSwallowSeconds, 0.f, 1.f);
    if (item && t < 1) {
      const float k = 1 - t;
      item->transform().SetPosition({s.from.x + (c.x - s.from.x) * t, s.from.y + (c.y - s.from.y) * t, s.from.z});
      item->transform().SetLocalScale({s.scale.x * k, s.scale.y * k, s.scale.z});
      continue;
    }
    Finish(s);
    swallowing_.erase(swallowing_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void PapeleraController::OnDisable() {
  // The room is hidden (a warp): what was on its way in is in.
  for (Swallowing& s : swallowing_) Finish(s);
  swallowing_.clear();
}

void PapeleraController::Reflect(Reflector& r) {
  r.Field("centerPapelera", centerPapelera);
  r.Field("papeleraRange", papeleraRange);
  r.RunTimeState(swallowing_);
}

}  // namespace casita
