// The house as authored in the main scene: six rooms in their fixed order with their zones and
// floor lines, doors that lead to the neighbours (and from the living room everywhere), loose
// items on the floor band or in the air, item numbers as the authoring pass gives them, and a
// first walk from the title menu into the living room and through a door.
#include <gtest/gtest.h>

#include <set>

#include "audio/AudioList.h"
#include "core/FadeAnimationFunctions.h"
#include "core/SplashManager.h"
#include "items/HouseFixture.h"
#include "items/WarpButton.h"
#include "items/WarpZone.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"

namespace casita::test {
namespace {

// Expected rooms in order. A room's index here doubles as its number in the tests below: it is
// compared with the manager's list index, the sibling index and the ids on the warp buttons, so
// LivingRoom is 0 and Garden is 5. Moving or adding a room changes what all of these expect.
const std::vector<std::string> kRooms = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};

class HouseSceneTest : public TestWorld {
 protected:
  // The preference store is replaced before the scene loads, so no record left by an earlier test
  // can influence what the scene reads.
  HouseSceneTest() {
    PlayerPrefs::OpenInMemory();
    result = SceneLoader::LoadScene(*world, "Main", LoadMode::Single);
    manager = world->FindObjectOfType<RoomManager>(true);
  }
  // Opening a new in-memory store drops whatever records this test caused, for example by landing
  // items during the walk.
  ~HouseSceneTest() override { PlayerPrefs::OpenInMemory(); }

  // Looks only at the direct children of the items zone. An item parented to a hand or to a
  // holder's own zone is not in the result.
  std::vector<ItemController*> ItemsOf(const RoomController& room) const {
    std::vector<ItemController*> out;
    for (Transform* t : room.zonaSpawnInGameItems->children())
      if (auto* item = t->gameObject().GetComponent<ItemController>()) out.push_back(item);
    return out;
  }
  // Collects room numbers in a set, so two doors to the same room count once, and a door without a
  // button is skipped. The rooms are still inactive when this runs, hence the true that lets the
  // search include inactive objects.
  std::set<int> DoorTargets(const RoomController& room) const {
    std::set<int> out;
    for (WarpZone* door : room.gameObject().GetComponentsInChildren<WarpZone>(true))
      if (door->warpButton) out.insert(door->warpButton->id);
    return out;
  }

  LoadResult result;
  RoomManager* manager = nullptr;
};

TEST_F(HouseSceneTest, LoadsWithoutErrors) {
  // Each load error becomes its own non-fatal failure, so one run lists them all before the
  // manager is checked.
  for (const std::string& e : result.errors) ADD_FAILURE() << e;
  ASSERT_NE(manager, nullptr);
}

TEST_F(HouseSceneTest, SixRoomsInOrderWhoseSiblingIndexIsTheirListIndex) {
  ASSERT_EQ(manager->roomControllers.size(), kRooms.size());
  // The first room's parent is the reference for the rest; the size check above makes this index
  // valid.
  Transform* parent = manager->roomControllers[0]->transform().parent();
  for (std::size_t i = 0; i < kRooms.size(); ++i) {
    RoomController* room = manager->roomControllers[i].get();
    ASSERT_NE(room, nullptr) << i;
    EXPECT_EQ(room->gameObject().name, kRooms[i]);
    EXPECT_EQ(room->transform().parent(), parent);
    EXPECT_EQ(room->transform().GetSiblingIndex(), static_cast<int>(i));
    EXPECT_FALSE(room->gameObject().activeSelf()) << "the title menu is what shows first";
  }
  // The loop proves that the six rooms hold sibling indexes 0 to 5. An extra object after Garden
  // would still get past it, and only this count catches that.
  EXPECT_EQ(parent->childCount(), static_cast<int>(kRooms.size())) << "nothing else among the rooms";
}

TEST_F(HouseSceneTest, EveryRoomHasItsZonesFloorLineAndBackground) {
  for (const auto& ref : manager->roomControllers) {
    const RoomController& room = *ref;
    const std::string name = room.gameObject().name;
    // The list holds pointers to the reference fields themselves, so a zone that was never
    // assigned shows up as an empty reference and stops the test before it is dereferenced.
    for (const Ref<Transform>* zone : {&room.zonaSpawnInGameCharacters, &room.zonaSpawnInGameItems, &room.zonaItemHolder,
                                       &room.zonaChairs, &room.zonaFloorAnchor, &room.zonaStaticItems, &room.zonaPapelera}) {
      ASSERT_TRUE(*zone) << name;
      EXPECT_TRUE((*zone)->IsChildOf(&room.transform())) << name;
    }
    // The authored floor line is at world y -1.5, not at the -3 of the fixture's rooms. The walk
    // test at the end relies on the same height.
    EXPECT_NEAR(room.zonaFloorAnchor->position().y, -1.5f, 1e-4f) << name;
    Transform* bg = room.transform().Find("Background");
    ASSERT_TRUE(bg) << name;
    const auto* sr = bg->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite) << name;
    EXPECT_EQ(sr->sprite->path, "Rooms/" + name);
  }
}

TEST_F(HouseSceneTest, DoorsLeadToTheNeighboursAndTheLivingRoomLeadsEverywhere) {
  for (std::size_t i = 0; i < kRooms.size(); ++i) {
    const RoomController& room = *manager->roomControllers[i];
    const std::set<int> targets = DoorTargets(room);
    // The set must match exactly, so the living room may have no door back to itself (0).
    const bool everywhere = targets == std::set<int>{1, 2, 3, 4, 5};
    // A missing neighbour counts as satisfied. Kitchen (1) needs doors to 0 and 2, while Garden
    // (5) needs only 4.
    const bool left = i == 0 || targets.contains(static_cast<int>(i) - 1);
    const bool right = i + 1 == kRooms.size() || targets.contains(static_cast<int>(i) + 1);
    // Constrains the living room alone; for every other index the first half is already true.
    EXPECT_TRUE(i != 0 || everywhere);
    EXPECT_TRUE(left && right) << kRooms[i];
    for (WarpZone* door : room.gameObject().GetComponentsInChildren<WarpZone>(true)) {
      EXPECT_FALSE(door->isOpen);
      EXPECT_FALSE(door->warpButton->gameObject().activeSelf()) << "buttons show when the door is pressed";
      // Fatal on purpose, because both entries are indexed right after. Entry 1 is the closed
      // picture.
      ASSERT_EQ(door->sprites.size(), 2u);
      EXPECT_TRUE(door->sprites[0] && door->sprites[1]);
      EXPECT_EQ(door->spriteRenderer->sprite, door->sprites[1]) << "shown closed";
    }
  }
}

TEST_F(HouseSceneTest, LooseItemsLieOnTheFloorBandOrInTheAirAndSomeStayUp) {
  int stayUp = 0;
  for (const auto& ref : manager->roomControllers) {
    ref->gameObject().SetActive(true);  // colliders are fitted when their room first shows
    const auto items = ItemsOf(*ref);
    EXPECT_GE(items.size(), 8u) << ref->gameObject().name;
    for (ItemController* item : items) {
      ASSERT_TRUE(item->floorAnchor && item->grabAnchor) << item->gameObject().name;
      ASSERT_NE(item->GetComponent<SpriteRenderer>(), nullptr);
      // Pressable where its own picture is (the outline is fitted to this item's sprite).
      const auto* col = item->GetComponent<PolygonCollider2D>();
      ASSERT_TRUE(col && !col->points.empty()) << item->gameObject().name;
      // A collider outside the scene, fitted from the same sprite, gives the reference outline.
      // The points are compared exactly because both come from the same fitting, so an outline
      // belonging to another picture fails.
      PolygonCollider2D fresh;
      fresh.FitToSprite(*item->GetComponent<SpriteRenderer>()->sprite);
      EXPECT_EQ(col->points, fresh.points) << item->gameObject().name;
      // Not below the bottom edge of the screen, where nobody could reach it.
      EXPECT_GT(item->floorAnchor->position().y, -5.4f) << item->gameObject().name;
      // The flag adds 0 or 1, which makes this a count of items that do not fall at start.
      stayUp += item->dontFallOnStart;
    }
  }
  // The egg on the jar shelf and the sunglasses on the bedroom's windowsill; nothing hangs in
  // the air for no reason any more.
  EXPECT_GE(stayUp, 2);
}

TEST_F(HouseSceneTest, ItemNumbersAreWhatTheAuthoringPassGives) {
  // The saved data is copied by value, since the numbering pass below writes into the items
  // themselves. With a reference, each item would be compared with itself.
  std::vector<std::pair<ItemController*, ItemSavedData>> stored;
  for (const auto& ref : manager->roomControllers)
    for (ItemController* item : ItemsOf(*ref)) stored.emplace_back(item, item->itemSavedData);
  // Runs the numbering again on the loaded scene. The stored numbers are up to date only if this
  // changes nothing.
  manager->InitializeSavedDataOnItems();
  std::set<int> ids;
  for (const auto& [item, before] : stored) {
    const ItemSavedData& now = item->itemSavedData;
    EXPECT_EQ(before.itemId, now.itemId) << item->gameObject().name << ": run casita_init_saved_data";
    EXPECT_EQ(before.intitialZonaId, now.intitialZonaId) << item->gameObject().name;
    EXPECT_EQ(before.initialSavePoint, now.initialSavePoint) << item->gameObject().name;
    EXPECT_EQ(before.initialIsInItemHolder, now.initialIsInItemHolder);
    EXPECT_EQ(before.initialItemHolder, now.initialItemHolder);
    ids.insert(now.itemId);
  }
  // The set drops duplicates, so a repeated id makes it smaller than the list of items.
  EXPECT_EQ(ids.size(), stored.size()) << "ids are unique over the house";
}

TEST_F(HouseSceneTest, ServicesAreWired) {
  auto* hud = world->FindObjectOfType<GameHudController>(true);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->chararacters.size(), 24u);
  ASSERT_TRUE(hud->splashManager && hud->fade);
  EXPECT_FALSE(hud->fade->activeSelf());
  EXPECT_NE(hud->fade->GetComponent<FadeAnimationFunctions>(), nullptr);
  EXPECT_NE(hud->fade->GetComponent<Animator>(), nullptr);
  auto* clips = world->FindObjectOfType<AudioList>(true);
  ASSERT_NE(clips, nullptr);
  Reflector r;
  clips->Reflect(r);
  // The cast takes each reflected field of the clip list to be a shared clip pointer. Reflecting a
  // field of another type there would make this loop misread it.
  for (const FieldInfo& f : r.fields)
    EXPECT_TRUE(*static_cast<std::shared_ptr<AudioClip>*>(f.ptr)) << "clip slot " << f.name;
  EXPECT_NE(world->FindObjectOfType<EventManager>(true), nullptr);
  EXPECT_NE(world->FindObjectOfType<AudioManager>(true), nullptr);
}

TEST_F(HouseSceneTest, PlayEntersTheLivingRoomAndADoorLeadsToTheKitchen) {
  Step();
  auto* hud = GameHudController::Instance.get();
  ASSERT_NE(hud, nullptr);
  hud->splashManager->PlayGame();
  StepSeconds(1.0f);
  RoomController* living = manager->roomControllers[0].get();
  ASSERT_EQ(hud->currentRoom.get(), living);
  EXPECT_FALSE(hud->splashManager->gameObject().activeSelf());
  StepSeconds(1.0f);  // the items that start in the air land
  for (ItemController* item : ItemsOf(*living)) {
    // Items told to stay up may rest above the floor line, so the landing check does not apply to
    // them.
    if (item->dontFallOnStart) continue;
    EXPECT_LE(item->floorAnchor->position().y, -1.5f) << item->gameObject().name;
  }

  // The button's position serves both taps. At the first one the button is still inactive and the
  // door beneath takes the press, so the button has to lie over the door's pressable area.
  Transform* button = living->transform().Find("Doors/DoorToKitchen/WarpButton");
  ASSERT_NE(button, nullptr);
  TapWorld(button->position());  // the door opens and shows its button
  ASSERT_TRUE(button->gameObject().activeSelf());
  StepSeconds(0.6f);
  TapWorld(button->position());  // the button warps
  StepSeconds(1.0f);
  // Index 1 is Kitchen. The old room must also be switched off, otherwise both would show
  // together.
  EXPECT_EQ(hud->currentRoom.get(), manager->roomControllers[1].get());
  EXPECT_FALSE(living->gameObject().activeSelf());
}

}  // namespace
}  // namespace casita::test
