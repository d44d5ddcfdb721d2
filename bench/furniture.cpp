// Cost of a furnished room's frame step without drawing: six open holders holding 60 items, a
// stack of ten blocks and the remote-controlled car driving back and forth (goal <= 0.2 ms a
// frame).
#include <benchmark/benchmark.h>

#include <string>

#include "core/GameHudController.h"
#include "household/BGController.h"
#include "household/ControlledItem.h"
#include "household/RCButton.h"
#include "household/RCController.h"
#include "items/ItemController.h"
#include "items/ItemHolderController.h"
#include "items/RoomController.h"
#include "items/StackableItemController.h"
#include "items/StaticItemController.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace casita;

namespace {

// Fixed step of 1/60 s, used both for the warm-up steps and the timed ones, so the simulated
// motion does not depend on how fast the machine runs.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kHolders = 6, kItemsPerHolder = 10, kStack = 10;
// World x of the car's two limits. The remote's side anchors and Steer both read them, so the car
// is turned at the same places the remote is given.
constexpr float kCarLeft = -8.0f, kCarRight = 8.0f;

// One picture serves every body: 100 px at 100 px a unit makes a 1 x 1 unit square. The pivot
// (0.5, 0) is the middle of its bottom edge, so a body's position is the point it stands on. Being
// static, it is made once and kept for later rooms.
std::shared_ptr<Sprite> Square() {
  static auto sprite = Sprite::Create(Texture::Create(100, 100, Color::White()), {0.5f, 0.0f}, 100);
  return sprite;
}

// The position is set after parenting and in world units, so callers give room coordinates however
// deep the parent lies.
GameObject* Make(World& w, const std::string& name, Vec3 at, Transform* parent) {
  GameObject* go = w.CreateObject(name, parent);
  go->transform().SetPosition(at);
  return go;
}

// Something drawn with a collider, built inactive so that its fields are set before it wakes.
GameObject* Body(World& w, const std::string& name, Vec3 at, Transform* parent) {
  // The object is handed back still inactive; the caller adds and wires its own components, then
  // must activate it.
  GameObject* go = Make(w, name, at, parent);
  go->SetActive(false);
  go->AddComponent<SpriteRenderer>()->sprite = Square();
  go->AddComponent<BoxCollider2D>();
  return go;
}

// Call this before the object is activated. The floor anchor sits at the item's own foot and the
// grab anchor 0.4 units above it; dontFallOnStart has to be set by then for the item to start in
// the place it was given.
template <class T>
T* AddItem(World& w, GameObject* go, Vec3 at) {
  auto* item = go->AddComponent<T>();
  item->floorAnchor = &Make(w, "Floor", at, &go->transform())->transform();
  item->grabAnchor = &Make(w, "Grab", at + Vec3{0, 0.4f, 0}, &go->transform())->transform();
  item->dontFallOnStart = true;
  return item;
}

// The constructor builds the whole scene and steps it past its first frames; after that the caller
// alternates Steer and world.Step. The three pointers refer to components living in the world
// member, so they are good only as long as this struct.
struct FurnishedRoom {
  World world;
  ControlledItem* car = nullptr;
  RCButton* left = nullptr;
  RCButton* right = nullptr;

  FurnishedRoom() {
    // The clock and the store are global, so they are reset before any object exists; a room built
    // by an earlier run then leaves nothing behind for this one.
    Time::Reset();
    PlayerPrefs::OpenInMemory();
    GameObject* cam = Make(world, "Main Camera", {0, 0, -10}, nullptr);
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    Make(world, "HUD", {}, nullptr)->AddComponent<GameHudController>()->chararacters.resize(GameHudController::kCharacterCount);

    GameObject* room = Make(world, "Playroom", {}, nullptr);
    // The room stays off until its zones and contents are in place, and is switched on at the end
    // of the constructor.
    room->SetActive(false);
    auto* rc = room->AddComponent<RoomController>();
    rc->zonaSpawnInGameCharacters = &Make(world, "Characters", {}, &room->transform())->transform();
    rc->zonaSpawnInGameItems = &Make(world, "Items", {}, &room->transform())->transform();
    rc->zonaItemHolder = &Make(world, "Holders", {}, &room->transform())->transform();
    rc->zonaStaticItems = &Make(world, "StaticItems", {}, &room->transform())->transform();
    rc->zonaFloorAnchor = &Make(world, "FloorAnchor", {0, -1.5f}, &room->transform())->transform();
    GameObject* bg = Body(world, "Background", {}, &room->transform());
    bg->AddComponent<BGController>();
    bg->SetActive(true);

    // Six open cupboards in a row, ten items on each one's shelf.
    for (int h = 0; h < kHolders; ++h) {
      // Holders stand 3 units apart: x = -7.5, -4.5, -1.5, 1.5, 4.5, 7.5.
      const float x = -7.5f + 3.0f * static_cast<float>(h);
      GameObject* go = Body(world, "Cupboard" + std::to_string(h), {x, -1.5f}, rc->zonaItemHolder.get());
      auto* holder = go->AddComponent<ItemHolderController>();
      holder->sr = go->GetComponent<SpriteRenderer>();
      holder->isOpen = true;
      holder->zonaBaldas = &Make(world, "Baldas", {x, -1.0f}, &go->transform())->transform();
      Make(world, "Shelf", {x, -1.0f}, holder->zonaBaldas.get())->AddComponent<BoxCollider2D>()->size = {2.5f, 1};
      holder->zonaItems = &Make(world, "Items", {x, -1.5f}, &go->transform())->transform();
      auto* fixed = go->AddComponent<StaticItemController>();
      fixed->sp = holder->sr;
      fixed->floorAnchor = &go->transform();
      go->SetActive(true);
      for (int i = 0; i < kItemsPerHolder; ++i) {
        // Ten items 0.2 apart run from x - 1.0 to x + 0.8, inside the 2.5 unit width of the shelf.
        // In the first cupboard that is -8.5 to -6.7.
        const Vec3 at{x - 1.0f + 0.2f * static_cast<float>(i), -1.2f};
        GameObject* it = Body(world, "Item", at, holder->zonaItems.get());
        // The item is both parented to the holder's zone and marked as attached to it, so it
        // begins as held content without having been dropped there.
        AddItem<ItemController>(world, it, at)->attachedTo = holder->zonaItems;
        it->SetActive(true);
      }
    }

    // A stack of ten blocks on the floor band, each a child of the snap point below it.
    Transform* parent = rc->zonaSpawnInGameItems.get();
    StackableItemController* bottom = nullptr;
    for (int i = 0; i < kStack; ++i) {
      // The 0.8 spacing equals the snap point's height above its block, so each block lies exactly
      // on the snap point below: block 0 at y = -4.5, its snap point and block 1 at -3.7, block 9
      // at 2.7. Change both numbers together.
      const Vec3 at{-3.0f, -4.5f + 0.8f * static_cast<float>(i)};
      GameObject* go = Body(world, "Block" + std::to_string(i), at, parent);
      auto* block = AddItem<StackableItemController>(world, go, at);
      block->snapPoint = &Make(world, "Snap", at + Vec3{0, 0.8f, 0}, &go->transform())->transform();
      if (bottom) {
        // Every upper block names the bottom one as its stackableItem, not its direct neighbour;
        // the neighbour is reached through attachedTo, the snap point it hangs from.
        block->stackableItem = bottom;
        block->attachedTo = parent;
      } else {
        bottom = block;
      }
      go->SetActive(true);
      // The next block becomes a child of this snap point, so the hierarchy deepens with every
      // block and moving the bottom one carries the rest.
      parent = block->snapPoint.get();
    }

    // The car with its panel, driven by a held arrow.
    GameObject* carGo = Body(world, "Car", {0, -4.0f}, rc->zonaSpawnInGameItems.get());
    car = AddItem<ControlledItem>(world, carGo, {0, -4.0f});
    carGo->SetActive(true);
    GameObject* panel = Make(world, "RcPanel", {}, nullptr);
    panel->SetActive(false);
    auto* remote = panel->AddComponent<RCController>();
    remote->cItem = car;
    // These limit anchors share the names Left and Right with the buttons below; only the parent,
    // room or panel, tells them apart.
    remote->rcleft = &Make(world, "Left", {kCarLeft, 0}, &room->transform())->transform();
    remote->rcRight = &Make(world, "Right", {kCarRight, 0}, &room->transform())->transform();
    remote->rcTop = &Make(world, "Top", {0, -2.0f}, &room->transform())->transform();
    remote->rcBot = &Make(world, "Bottom", {0, -5.0f}, &room->transform())->transform();
    left = Make(world, "Left", {}, &panel->transform())->AddComponent<RCButton>();
    left->dir = Dir::LEFT;
    right = Make(world, "Right", {}, &panel->transform())->AddComponent<RCButton>();
    right->dir = Dir::RIGHT;
    panel->SetActive(true);
    // The drive starts to the right. Steer acts only when an arrow is already held, so one must be
    // set here.
    right->isHeldDown = true;

    room->SetActive(true);
    // The first frames, with the components' start-up work, are spent here and stay out of the
    // timing.
    for (int i = 0; i < 3; ++i) world.Step(kDt);
  }

  // Turns the car round at each limit, as a child holding the other arrow would.
  void Steer() {
    const float x = car->transform().position().x;
    // The held arrow is tested along with the position, so a car still at x >= 8 on the next
    // frame, now with the left arrow held, is not flipped back. The comparison includes equality
    // so that stopping exactly on the limit also turns it.
    if (right->isHeldDown && x >= kCarRight) std::swap(left->isHeldDown, right->isHeldDown);
    else if (left->isHeldDown && x <= kCarLeft) std::swap(left->isHeldDown, right->isHeldDown);
  }
};

void BM_FurnishedRoomFrame(benchmark::State& state) {
  FurnishedRoom room;
  // Read after the warm-up, so the check below concerns movement during the timed frames.
  const float start = room.car->transform().position().x;
  for (auto _ : state) {
    // Steering comes before the step, so a swapped arrow already counts in the same frame.
    room.Steer();
    room.world.Step(kDt);
  }
  // A parked car would make the frame look cheaper than it should, so the run is reported as an
  // error.
  if (room.car->transform().position().x == start) state.SkipWithError("the car did not drive");
  // Worked out from the constants, 6 * 11 + 10 + 4 = 80, not counted in the world; adding
  // furniture to the room does not change it by itself.
  state.counters["behaviours"] = static_cast<double>(kHolders * (kItemsPerHolder + 1) + kStack + 4);
}
// In this unit the goal of 0.2 ms reads as 200.
BENCHMARK(BM_FurnishedRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
