// Fixture for the house's behaviour tests: a TestWorld with the shared services (HUD, audio
// manager, clip list with short in-memory clips, event hub, room manager), a fresh in-memory
// preference store, and helpers that build rooms with their zones, items, characters and
// holders. Used by the core, items and game audio suites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "characters/CharController.h"
#include "core/EventManager.h"
#include "core/GameHudController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomController.h"
#include "items/RoomManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace casita::test {

// A silent clip of the given length.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 8000;
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.0f);
  return clip;
}

// A plain square picture, one world unit a side.
inline std::shared_ptr<Sprite> MakeSprite() {
  return Sprite::Create(Texture::Create(100, 100, Color::White()), {0.5f, 0.5f}, 100);
}

inline constexpr float kHouseFloorY = -3.0f;  // world y of every test room's floor line

struct Room {
  RoomController* controller = nullptr;
  GameObject* object = nullptr;
  Transform* characters = nullptr;
  Transform* items = nullptr;
  Transform* holders = nullptr;
  Transform* floor = nullptr;
};

class HouseWorld : public TestWorld {
 protected:
  static constexpr float kFloorY = kHouseFloorY;

  HouseWorld() {
    PlayerPrefs::OpenInMemory();
    pick = MakeClip("pick", 0.2f);
    drop = MakeClip("drop", 0.2f);
    leave = MakeClip("leave", 0.2f);
    openDoor = MakeClip("openDoor", 0.2f);
    closeDoor = MakeClip("closeDoor", 0.2f);
    menuMusic = MakeClip("menuMusic", 5.0f);
    gameMusic = MakeClip("gameMusic", 5.0f);
    GameObject* services = Make("Services");
    hud = Add<GameHudController>(Make("HUD", {}, &services->transform()),
                                 [](GameHudController& h) { h.chararacters.resize(GameHudController::kCharacterCount); });
    events = Add<EventManager>(Make("Events", {}, &services->transform()));
    audio = Add<AudioManager>(Make("Audio", {}, &services->transform()),
                              [](AudioManager& a) { a.startSilencing = false; });
    clips = Add<AudioList>(Make("Clips", {}, &services->transform()), [this](AudioList& l) {
      l.pickItemClip = pick;
      l.dropItemClip = drop;
      l.leaveItemClip = leave;
      l.openDoorClip = openDoor;
      l.closeDoorClip = closeDoor;
      l.mainMenuMusic = menuMusic;
      l.gameMusicClip = gameMusic;
    });
    roomsRoot = Make("Rooms");
    rooms = Add<RoomManager>(Make("RoomManager", {}, &services->transform()));
  }
  ~HouseWorld() override { PlayerPrefs::OpenInMemory(); }

  // A room under "Rooms" with its zones; the floor line at kFloorY. Inactive unless asked.
  Room MakeRoom(const std::string& name, bool active = false) {
    Room r;
    r.object = Make(name, {}, &roomsRoot->transform());
    r.object->SetActive(false);
    r.characters = &Make("Characters", {}, &r.object->transform())->transform();
    r.items = &Make("Items", {}, &r.object->transform())->transform();
    r.holders = &Make("Holders", {}, &r.object->transform())->transform();
    r.floor = &Make("Floor", {0, kFloorY}, &r.object->transform())->transform();
    r.controller = r.object->AddComponent<RoomController>();
    r.controller->zonaSpawnInGameCharacters = r.characters;
    r.controller->zonaSpawnInGameItems = r.items;
    r.controller->zonaItemHolder = r.holders;
    r.controller->zonaFloorAnchor = r.floor;
    rooms->roomControllers.push_back(r.controller);
    if (active) r.object->SetActive(true);
    return r;
  }

  // An item whose floor anchor sits `footDrop` below its origin and whose grab anchor sits
  // 0.2 above it. Built inactive so that its first frame has not run yet.
  ItemController* MakeItem(const std::string& name, Vec3 position, Transform* parent, bool dontFall = false,
                           float footDrop = 0.5f) {
    GameObject* go = Make(name, {}, parent);
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite();
    go->AddComponent<BoxCollider2D>();
    GameObject* foot = Make("Floor", position - Vec3{0, footDrop, 0}, &go->transform());
    GameObject* grab = Make("Grab", position + Vec3{0, 0.2f, 0}, &go->transform());
    auto* item = go->AddComponent<ItemController>();
    item->floorAnchor = &foot->transform();
    item->grabAnchor = &grab->transform();
    item->dontFallOnStart = dontFall;
    item->itemSavedData.itemId = nextItemId++;
    go->SetActive(true);
    return item;
  }

  // A character under `room`'s characters zone with its hand joint at `hand`.
  CharController* MakeCharacter(const std::string& name, Vec3 position, Vec3 hand, const Room& room,
                                int bodyOrder = 30) {
    GameObject* go = Make(name, position, room.characters);
    auto* body = go->AddComponent<SpriteRenderer>();
    body->sprite = MakeSprite();
    body->sortingOrder = bodyOrder;
    GameObject* joint = Make("Hand", hand, &go->transform());
    auto* cc = go->AddComponent<CharController>();
    cc->spRenderer = body;
    cc->handJoints = {&joint->transform()};
    return cc;
  }

  // A holder under `room`'s holders zone with one shelf covering `shelf` (world rectangle).
  ItemHolderController* MakeHolder(const std::string& name, Rect shelf, bool open, const Room& room, int order = 20,
                                   float itemsZ = 0.5f) {
    GameObject* go = Make(name, {}, room.holders);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sortingOrder = order;
    GameObject* baldas = Make("Baldas", {}, &go->transform());
    GameObject* s = Make("Shelf", {shelf.x + shelf.width / 2, shelf.y + shelf.height / 2}, &baldas->transform());
    s->AddComponent<BoxCollider2D>()->size = {shelf.width, shelf.height};
    GameObject* items = Make("Items", {0, 0, itemsZ}, &go->transform());
    auto* h = go->AddComponent<ItemHolderController>();
    h->isOpen = open;
    h->zonaBaldas = &baldas->transform();
    h->zonaItems = &items->transform();
    return h;
  }

  // How many live effects play `clip`.
  int Playing(const std::shared_ptr<AudioClip>& clip) const {
    int n = 0;
    for (const auto& s : audio->fxSources())
      if (s && s->clip == clip && s->isPlaying()) ++n;
    return n;
  }

  // The stored record of an item, "" when none.
  static std::string Record(const ItemController& item) {
    return PlayerPrefs::GetString(item.itemSavedData.Key(), "");
  }
  // Its '#'-separated fields.
  static std::vector<std::string> Fields(const ItemController& item) {
    const std::string text = Record(item);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('#', start)) != std::string::npos; start = at + 1)
      out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
  }

  GameHudController* hud = nullptr;
  EventManager* events = nullptr;
  AudioManager* audio = nullptr;
  AudioList* clips = nullptr;
  RoomManager* rooms = nullptr;
  GameObject* roomsRoot = nullptr;
  int nextItemId = 0;
  std::shared_ptr<AudioClip> pick, drop, leave, openDoor, closeDoor, menuMusic, gameMusic;
};

}  // namespace casita::test
