// The parents' house controls: the keep switch and the tidy-up with its question.
#include "core/HouseSettings.h"

#include "characters/KeptSitters.h"
#include "common/KeepHouse.h"
#include "items/ItemController.h"
#include "items/RoomManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita {

// Handles the parents' keep switch and tidy-up through methods registered by name in Reflect. The
// mark is redrawn from KeepHouseOn() on enable and after each toggle, so no copy of the setting is
// kept here. AskTidy only shows the question; ConfirmTidy does the work and hides it, CancelTidy
// just hides it.
CASITA_REGISTER_COMPONENT(HouseSettings);

void HouseSettings::OnEnable() {
  if (tidyConfirm) tidyConfirm->SetActive(false);
  ShowState();
}

void HouseSettings::ShowState() {
  if (keepMark) keepMark->SetActive(KeepHouseOn());
}

void HouseSettings::ToggleKeepHouse() {
  // The log line and ShowState both read the setting again, so they report what was stored and not
  // what was asked for.
  SetKeepHouse(!KeepHouseOn());
  Log::Write(std::string("house: keep the house ") + (KeepHouseOn() ? "on" : "off"));
  ShowState();
}

void HouseSettings::AskTidy() {
  if (tidyConfirm) tidyConfirm->SetActive(true);
}

void HouseSettings::CancelTidy() {
  if (tidyConfirm) tidyConfirm->SetActive(false);
}

void HouseSettings::ConfirmTidy() {
  // TidyHouse returns early without a room manager; the question is closed all the same.
  TidyHouse();
  if (tidyConfirm) tidyConfirm->SetActive(false);
}

void HouseSettings::TidyHouse() {
  RoomManager* rooms = RoomManager::Instance.get();
  if (!rooms) {
    Log::Write("house: no room manager, nothing to tidy");
    return;
  }
  rooms->itemsToRecycle.clear();  // what waits in the bin comes back now
  // Live items are gathered first, so the loop does not depend on houseItems() staying unchanged
  // while TidyUp runs.
  std::vector<ItemController*> all;
  for (const Ref<ItemController>& ref : rooms->houseItems())
    if (ItemController* item = ref.get()) all.push_back(item);
  for (ItemController* item : all) item->TidyUp();
  // The items first: none of the house's is then in a hand that goes home.
  const int home = KeptSitters::SendHome(*rooms);
  // One save after both steps covers the items' and the characters' records together.
  PlayerPrefs::Save();
  Log::Write("house: tidied, " + std::to_string(all.size()) + " items back in place, " + std::to_string(home) +
             " characters and pets back home");
}

void HouseSettings::Reflect(Reflector& r) {
  r.Field("keepMark", keepMark);
  r.Field("tidyConfirm", tidyConfirm);
  r.Method("ToggleKeepHouse", &HouseSettings::ToggleKeepHouse);
  r.Method("AskTidy", &HouseSettings::AskTidy);
  r.Method("ConfirmTidy", &HouseSettings::ConfirmTidy);
  r.Method("CancelTidy", &HouseSettings::CancelTidy);
}

}  // namespace casita
