// Item holders: the drop test of their shelves, opening and closing by click, and the press and
// drag that a finger landing on furniture hands to the room pan.
#include "items/ItemHolderController.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "household/BGController.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace casita {

CASITA_REGISTER_COMPONENT(ItemHolderController);

Transform* ItemHolderController::TryAttachItem(Vec3 position, int /*itemID*/) {
  if (!isOpen || !zonaBaldas) return nullptr;
  for (Transform* shelf : zonaBaldas->children()) {
    const Collider2D* shelfCol = shelf->gameObject().GetComponent<Collider2D>();
    if (shelfCol && shelfCol->OverlapPoint(position.xy())) return zonaItems.get();
  }
  return nullptr;
}

// ==== pointer ===================================================================================

void ItemHolderController::OnPress() {
  if (BGController* bg = BGController::Instance.get()) bg->OnPress();
}

void ItemHolderController::OnDrag() {
  if (BGController* bg = BGController::Instance.get()) bg->OnDrag();
}

void ItemHolderController::OnClick() {
  if (!isOpenClose) return;  // an open shelf: nothing to open or close, and no sound
  AudioManager* audio = AudioManager::Instance.get();
  AudioList* clips = AudioList::Instance.get();
  if (audio && clips) audio->PlaySound(clips->openCloseCLip, 1.0f, true);
  isOpen = !isOpen;
  ShowState();
}

void ItemHolderController::ShowState() {
  const std::size_t shown = isOpen ? kOpen : kClosed;
  const std::size_t hidden = isOpen ? kClosed : kOpen;
  if (sr && shown < sprites.size()) sr->sprite = sprites[shown];
  if (shown < col.size() && col[shown]) col[shown]->SetEnabled(true);
  if (hidden < col.size() && col[hidden]) col[hidden]->SetEnabled(false);
  // Closing hides the stored items with the shelves; opening shows them again.
  if (zonaItems) zonaItems->gameObject().SetActive(isOpen);
  if (zonaBaldas) zonaBaldas->gameObject().SetActive(isOpen);
}

void ItemHolderController::Reflect(Reflector& r) {
  r.Field("itemHolderId", itemHolderId);
  r.Field("sr", sr);
  r.Field("sprites", sprites);
  r.Field("col", col);
  r.Field("isOpen", isOpen);
  r.Field("zonaBaldas", zonaBaldas);
  r.Field("zonaItems", zonaItems);
  r.Field("isOpenClose", isOpenClose);
}

}  // namespace casita
