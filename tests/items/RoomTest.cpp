// Rooms: entering one, doors and warp buttons, the recycling queue and the authoring pass.
#include <gtest/gtest.h>

#include "items/HouseFixture.h"
#include "items/WarpButton.h"
#include "items/WarpZone.h"
#include "platform/log/Log.h"

namespace casita::test {
namespace {

// Drives rooms through the same calls the game makes and checks the HUD, the music, the recycling
// queue and the items' saved data. The fixture's three rooms start hidden, and their order,
// LivingRoom 0, Kitchen 1, Bathroom 2, is the index that warp ids and zone ids refer to. Showing a
// room makes it the HUD's current one, which a later warp then takes as the room to leave. A warp
// only records the two rooms and starts the fade; the swap happens in ChangeFade, which the tests
// call themselves. The last test loads a separate house from text instead of using these rooms.
class RoomTest : public HouseWorld {
 protected:
  RoomTest() {
    for (const char* name : {"LivingRoom", "Kitchen", "Bathroom"}) house.push_back(MakeRoom(name));
    Step();
  }
  std::vector<Room> house;
};

TEST_F(RoomTest, EnteringARoomMakesItCurrentAndAsksForTheGameMusic) {
  // Another clip has to be playing first, otherwise entering the room would have no music to
  // change.
  audio->PlayMusic(menuMusic, 1);
  house[1].object->SetActive(true);
  // No frame is stepped between showing the room and these checks, so the HUD has to be filled in
  // during SetActive itself.
  EXPECT_EQ(hud->currentRoom.get(), house[1].controller);
  EXPECT_EQ(hud->zonaSpawnInGameCharacters.get(), house[1].characters);
  EXPECT_EQ(hud->zonaSpawnInGameItems.get(), house[1].items);
  EXPECT_EQ(hud->zonaItemHolder.get(), house[1].holders);
  EXPECT_EQ(hud->zonaFloorAnchor.get(), house[1].floor);
  EXPECT_TRUE(audio->changingMusic()) << "the menu music fades out for the game music";
  StepSeconds(0.35f);
  EXPECT_EQ(audio->musicSource()->clip, gameMusic);
  // Room 1 is still shown here, so the room shown last wins even when the one before it was not
  // hidden.
  house[2].object->SetActive(true);
  EXPECT_FALSE(audio->changingMusic()) << "the game music already plays";
  EXPECT_EQ(hud->currentRoom.get(), house[2].controller);
}

TEST_F(RoomTest, ADoorPressedTwiceShowsThenHidesItsButton) {
  house[0].object->SetActive(true);
  GameObject* door = Make("Door", {0, 0}, &house[0].object->transform());
  door->AddComponent<BoxCollider2D>()->size = {2, 3};
  auto* doorSr = door->AddComponent<SpriteRenderer>();
  GameObject* button = Make("WarpButton", {0, 2.5f}, &door->transform());
  button->SetActive(false);
  auto* warp = button->AddComponent<WarpButton>();
  auto open = MakeSprite(), closed = MakeSprite();
  // The sprites are listed open first, so index 0 is the open picture and index 1 the closed one.
  auto* zone = Add<WarpZone>(door, [&](WarpZone& z) {
    z.spriteRenderer = doorSr;
    z.warpButton = warp;
    z.isOpen = false;
    z.sprites = {open, closed};
  });
  Step();
  TapWorld({0, 0});
  EXPECT_TRUE(zone->isOpen);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(doorSr->sprite, open);
  EXPECT_EQ(Playing(closeDoor), 1);
  // The door's box is 2 by 3 around the origin, so y = -1 is still on it, while the button now
  // showing at y = 2.5 is well clear of the tap.
  TapWorld({0, -1});
  EXPECT_FALSE(zone->isOpen);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(doorSr->sprite, closed);
  EXPECT_EQ(Playing(openDoor), 1);
}

TEST_F(RoomTest, AWarpButtonFadesToItsRoomAndOutsideTheListDoesNothing) {
  GameObject* fade = Make("Fade");
  fade->SetActive(false);
  hud->fade = fade;
  house[0].object->SetActive(true);
  GameObject* button = Make("WarpButton", {3, 3}, &house[0].object->transform());
  button->AddComponent<BoxCollider2D>();
  auto* warp = button->AddComponent<WarpButton>();
  // With three rooms the valid ids are 0 to 2. An id of 7 must leave the fade object hidden, which
  // shows that no warp began.
  warp->id = 7;
  PointerDownWorld({3, 3});
  Step();
  EXPECT_FALSE(fade->activeSelf());
  warp->id = 2;
  // The warp starts on the press, so the finger has to be lifted before a second press can count.
  PointerUpWorld({3, 3});
  Step();
  PointerDownWorld({3, 3});
  Step();
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_EQ(hud->from.get(), house[0].object);
  EXPECT_EQ(hud->to.get(), house[2].object);
  // Stands in for the moment in the fade when the rooms are swapped; until then the old room stays
  // shown.
  hud->ChangeFade();
  EXPECT_TRUE(house[2].object->activeSelf());
  EXPECT_FALSE(house[0].object->activeSelf());
  // A negative index is refused as well, and the target of the previous warp stays in place.
  rooms->WarpTo(-1);
  EXPECT_EQ(hud->to.get(), house[2].object);
}

TEST_F(RoomTest, WarpingToTheCurrentRoomFadesBackIntoIt) {
  house[1].object->SetActive(true);
  ItemController* item = MakeItem("Ball", {0, 3}, house[1].items);
  Step(2);
  // Both ends of this warp are the same object. It ends up shown only if the room left is hidden
  // before the room entered is shown; the other order would leave the child with no room.
  rooms->WarpTo(1);
  hud->ChangeFade();
  EXPECT_TRUE(house[1].object->activeSelf());
  EXPECT_EQ(hud->currentRoom.get(), house[1].controller);
  // Leaving the room cut the ball's fall short; showing the room again lets it go on down to
  // the floor line, where it lands and is recorded.
  ASSERT_GT(item->floorAnchor->position().y, kFloorY);
  StepSeconds(1.0f);
  EXPECT_LE(item->floorAnchor->position().y, kFloorY);
  EXPECT_NE(Record(*item), "");
}

TEST_F(RoomTest, QueuedItemsComeBackAtTheirInitialPlaceAfterTheDelayEvenFromAnotherRoom) {
  house[0].object->SetActive(true);
  ItemController* item = MakeItem("Cup", {0, -4}, house[0].items, true);
  // The item is in room 0 but its initial place is in room 1, which stays hidden throughout, so
  // coming back must not depend on the target room being shown.
  item->itemSavedData.intitialZonaId = 1;
  item->itemSavedData.initialSavePoint = {2, -1, 0};
  Step();
  item->gameObject().SetActive(false);
  rooms->recycleTime = 1.0f;
  rooms->itemsToRecycle.emplace_back(item);
  const float queued = Time::time;
  // Every frame before the delay is over it waits; the first frame at or past it brings it back.
  for (;;) {
    Step();
    // The delay is tested before the parent, so the frame that reaches it is free to move the
    // item, and every earlier frame must find it still in room 0.
    if (Time::time - queued >= rooms->recycleTime) break;
    ASSERT_EQ(item->transform().parent(), house[0].items) << Time::time;
  }
  EXPECT_EQ(item->transform().parent(), house[1].items);
  EXPECT_EQ(item->transform().localPosition(), (Vec3{2, -1, 0}));
  // activeSelf is the item's own flag, so it is true even though the room around it is hidden.
  EXPECT_TRUE(item->gameObject().activeSelf());
  EXPECT_TRUE(rooms->itemsToRecycle.empty());
}

TEST_F(RoomTest, ARecycledItemThatWasDestroyedIsDropped) {
  house[0].object->SetActive(true);
  ItemController* item = MakeItem("Cup", {0, -4}, house[0].items, true);
  Step();
  rooms->recycleTime = 0.1f;
  rooms->itemsToRecycle.emplace_back(item);
  // The queue still holds a reference to the item when it is destroyed. Waiting 0.2 s passes the
  // 0.1 s delay, so the entry must be gone and must not be brought back.
  Destroy(&item->gameObject());
  StepSeconds(0.2f);
  EXPECT_TRUE(rooms->itemsToRecycle.empty());
}

// Ids run on through both rooms: A0 to A2 get 0 to 2, the drawer's H0 and H1 get 3 and 4, and B0
// to B2 get 5 to 7.
TEST_F(RoomTest, TheAuthoringPassNumbersRoomByRoomFreeItemsThenEachHolder) {
  // Two rooms of three free items each; the first also has a holder with two items.
  std::vector<ItemController*> first, second, stored;
  for (int i = 0; i < 3; ++i) first.push_back(MakeItem("A" + std::to_string(i), {float(i), 1, 0}, house[0].items));
  Make("NotAnItem", {}, house[0].items);  // skipped without a number
  ItemHolderController* holder = MakeHolder("Drawer", {-1, -1, 2, 2}, false, house[0]);
  // Only the behaviour is destroyed, so its object stays among the holders and the pass has to
  // step over it.
  Destroy(MakeHolder("Broken", {-1, -1, 2, 2}, false, house[0]));  // a holder zone child without its behaviour
  for (int i = 0; i < 2; ++i) stored.push_back(MakeItem("H" + std::to_string(i), {0, float(i), 0}, holder->zonaItems.get()));
  for (int i = 0; i < 3; ++i) second.push_back(MakeItem("B" + std::to_string(i), {0, 0, float(i)}, house[1].items));
  Step();  // the broken holder's behaviour is gone
  rooms->roomControllers.pop_back();  // only the first two rooms
  Log::Clear();
  rooms->InitializeSavedDataOnItems();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i]->itemSavedData.itemId, i);
    EXPECT_EQ(first[i]->itemSavedData.intitialZonaId, 0);
    EXPECT_FALSE(first[i]->itemSavedData.initialIsInItemHolder);
    EXPECT_EQ(first[i]->itemSavedData.initialItemHolder, -1);
    EXPECT_EQ(first[i]->itemSavedData.initialSavePoint, first[i]->transform().localPosition());
    EXPECT_EQ(second[i]->itemSavedData.itemId, 5 + i);
    EXPECT_EQ(second[i]->itemSavedData.intitialZonaId, 1);
  }
  EXPECT_EQ(holder->itemHolderId, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stored[i]->itemSavedData.itemId, 3 + i);
    EXPECT_TRUE(stored[i]->itemSavedData.initialIsInItemHolder);
    EXPECT_EQ(stored[i]->itemSavedData.initialItemHolder, 0);
    // MakeItem was given a world position, while the saved point is local to the holder's item
    // zone, so the zone's position is subtracted.
    EXPECT_EQ(stored[i]->itemSavedData.initialSavePoint, (Vec3{0, float(i), 0}) - holder->zonaItems->position());
  }
  const auto lines = Log::Lines();
  // Each room's name is followed by the children of its item zone, including the one that is not
  // an item. Items in holders are not logged, and Bathroom is absent because it was taken off the
  // list.
  const std::vector<std::string> expected = {"LivingRoom", "A0", "A1", "A2", "NotAnItem", "Kitchen", "B0", "B1", "B2"};
  EXPECT_EQ(lines, expected);
}

// A house file holds each item's id and where the item stands, never its initial place as well:
// the place is read off the house once it loads, whatever the record held.
TEST_F(RoomTest, InitialPlacesAreReadOffTheLoadedHouseAndIdsStayAsAuthored) {
  // Each % stands for the room's name, so one text serves both rooms. Both are inactive, so the
  // places must be read without any room being shown.
  const std::string room = R"("active": false, "components": [{"type": "RoomController",
      "zonaSpawnInGameItems": "House/%/Items", "zonaItemHolder": "House/%/Holders"}])";
  std::string scene = R"({"objects": [
    {"name": "Manager", "components": [{"type": "RoomManager", "roomControllers": ["House/Hall", "House/Attic"]}]},
    {"name": "House", "children": [
      {"name": "Hall", HALL, "children": [{"name": "Items"}, {"name": "Holders"}]},
      {"name": "Attic", ATTIC, "children": [
        {"name": "Items", "children": [
          {"name": "Cup", "position": [1.5, -2], "components": [{"type": "ItemController", "itemSavedData": {"itemId": 7}}]}]},
        {"name": "Holders", "children": [
          {"name": "Drawer", "position": [3, 0],
           "components": [{"type": "ItemHolderController", "itemHolderId": 4, "zonaItems": "House/Attic/Holders/Drawer/In"}],
           "children": [{"name": "In", "position": [0, 1], "children": [
             {"name": "Spoon", "position": [0.5, 0.25], "components": [{"type": "ItemController",
              "itemSavedData": {"itemId": 9, "intitialZonaId": 5, "initialSavePoint": [8, 8, 8], "initialItemHolder": 0}}]}]}]}]}]}]}]})";
  const auto put = [&](const std::string& key, const std::string& name) {
    std::string text = room;
    for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, name);
    // The search is case-sensitive, so it finds the HALL or ATTIC marker and not the room's name
    // beside it.
    scene.replace(scene.find(key), key.size(), text);
  };
  put("HALL", "Hall");
  put("ATTIC", "Attic");
  const LoadResult r = LoadScene(scene);
  for (const std::string& e : r.errors) ADD_FAILURE() << e;
  GameObject* cup = world->Find("House/Attic/Items/Cup");
  GameObject* spoon = world->Find("House/Attic/Holders/Drawer/In/Spoon");
  ASSERT_TRUE(cup && spoon);
  const ItemSavedData& c = cup->GetComponent<ItemController>()->itemSavedData;
  EXPECT_EQ(c.itemId, 7);
  EXPECT_EQ(c.intitialZonaId, 1) << "the second room of the manager's row";
  EXPECT_EQ(c.initialSavePoint, (Vec3{1.5f, -2, 0}));
  EXPECT_FALSE(c.initialIsInItemHolder);
  EXPECT_EQ(c.initialItemHolder, -1);
  const ItemSavedData& s = spoon->GetComponent<ItemController>()->itemSavedData;
  EXPECT_EQ(s.itemId, 9);
  EXPECT_EQ(s.intitialZonaId, 1);
  // The drawer is at (3, 0) and its zone at (0, 1) inside it, so the spoon is at (3.5, 1.25) in
  // the world, yet (0.5, 0.25) is kept. The file's 8, 8, 8 and zone 5 are overwritten.
  EXPECT_EQ(s.initialSavePoint, (Vec3{0.5f, 0.25f, 0})) << "local to the holder's item zone";
  EXPECT_TRUE(s.initialIsInItemHolder);
  EXPECT_EQ(s.initialItemHolder, 4) << "the holder's own id, not its place in the row";
  EXPECT_EQ(world->Find("House/Attic/Holders/Drawer")->GetComponent<ItemHolderController>()->itemHolderId, 4);
}

}  // namespace
}  // namespace casita::test
