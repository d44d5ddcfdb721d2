// Filling the selector's slots and taking characters back into them.
#include "characters/CharacterSelector.h"

#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "characters/CharacterSprites.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace casita {

namespace {

constexpr const char* kOpenParameter = "open";
// A character's object is named after its id ("Character18"), so scripts and the state dump
// can tell the characters of a room apart.
constexpr const char* kObjectNamePrefix = "Character";

bool Contains(const std::vector<int>& ids, int id) {
  for (int x : ids)
    if (x == id) return true;
  return false;
}

// The room shown now holds a character of this type and id.
bool InTheRoom(const GameHudController& hud, CharType charType, int charId) {
  if (!hud.zonaSpawnInGameCharacters) return false;
  for (Transform* child : hud.zonaSpawnInGameCharacters->children()) {
    const CharController* cc = child->gameObject().GetComponent<CharController>();
    if (cc && cc->charInfo.charType == charType && cc->charInfo.charId == charId) return true;
  }
  return false;
}

// The character waiting in a slot leaves it at once (so the slot can be filled again in this
// frame) and is destroyed at the end of the frame. What it holds is not destroyed with it: each
// item goes back to its initial place, so nothing a child put in a hand is lost.
void EmptySlot(const GameHudController& hud, Transform& slot) {
  if (slot.childCount() == 0) return;
  GameObject& waiting = slot.GetChild(0)->gameObject();
  for (ItemController* held : waiting.GetComponentsInChildren<ItemController>(true)) {
    held->ResetToInitalPos();
    if (!held->transform().IsChildOf(&waiting.transform()) || !hud.zonaSpawnInGameItems) continue;
    // No initial place to go to: it lies free in the room shown now.
    held->transform().SetParent(hud.zonaSpawnInGameItems.get(), true);
    held->attachedTo = nullptr;
    held->lastCollidedChar = nullptr;
  }
  waiting.SetActive(false);
  waiting.transform().SetParent(nullptr, false);
  Destroy(&waiting);
}

std::shared_ptr<Sprite> Load(const std::string& path) { return path.empty() ? nullptr : Resources::LoadSprite(path); }

}  // namespace

void SelectChar(GameHudController& hud, CharType charType, const std::vector<int>& charIds) {
  Transform* slots = hud.zonaSpawnCharacters.get();
  if (slots)
    for (Transform* slot : slots->children()) EmptySlot(hud, *slot);
  else
    Log::Write("characters: the selector has no slots");
  const int slotCount = slots ? slots->childCount() : 0;
  int n = 0;
  bool reportedFull = false;
  for (const Chararacter& record : hud.chararacters) {
    if (record.charType != charType || !Contains(charIds, record.charId)) continue;
    if (InTheRoom(hud, charType, record.charId)) continue;
    if (n >= slotCount) {
      if (!reportedFull) Log::Write("characters: the group is larger than the selector's slots; the rest wait");
      reportedFull = true;
      continue;
    }
    const int type = static_cast<int>(record.charType);
    GameObject* pf = type < static_cast<int>(hud.characterPfs.size()) ? hud.characterPfs[type].get() : nullptr;
    if (!pf) {
      Log::Write("characters: no template for character " + std::to_string(record.charId) + "'s type");
      continue;
    }
    GameObject* copy = pf->world().Instantiate(*pf, slots->GetChild(n));
    copy->name = kObjectNamePrefix + std::to_string(record.charId);
    copy->transform().SetLocalScale({1, 1, 1});
    if (CharController* cc = copy->GetComponent<CharController>()) {
      cc->Initialize(record, Load(CharacterSprites::Body(record.charType, record.bodyType)),
                     Load(CharacterSprites::Hair(record.charType, record.hairId)), record.attachedClothes);
    } else {
      Log::Write("characters: the template of character " + std::to_string(record.charId) + " has no CharController");
    }
    ++n;
  }
  if (Animator* anim = hud.cameraAnim.get()) anim->SetBool(kOpenParameter, true);
  hud.cameraStatus = true;
}

void Respawn(GameHudController& hud, Transform* character) {
  if (!character || !hud.zonaSpawnCharacters) return;
  for (Transform* slot : hud.zonaSpawnCharacters->children()) {
    if (slot->childCount() > 0) continue;
    character->SetParent(slot, true);
    character->SetLocalScale({1, 1, 1});
    character->SetLocalPosition({0, 0, 0});
    return;
  }
}

ChairController* CloseEnoughToAChair(const GameHudController& hud, Vec3 position) {
  return FirstFreeSeatInReach(hud.zonaChairs.get(), position);
}

}  // namespace casita
