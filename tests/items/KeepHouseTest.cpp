// "Keep the house": the start of a house whose records say where things were left (on the floor,
// in the air, in a holder, in a hand, or records that no longer fit), the same start with the
// setting off, and the records a kept house writes that the plain house does not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "items/HouseFixture.h"
#include "items/PapeleraController.h"
#include "platform/log/Log.h"

namespace casita::test {
namespace {

constexpr int kFridgeId = 7;
constexpr Vec3 kScenePlace{0, -2.5f, 0};  // every test item starts here, its foot on the floor line
// A fall stops on the first frame that reaches the floor line: up to one frame's fall below it.
constexpr float kLandedWithin = ItemController::kFallSpeedUnitsPerSecond / 60.0f + 0.01f;

class KeepHouseTest : public HouseWorld {
 protected:
  KeepHouseTest() {
    kitchen = MakeRoom("Kitchen");
    garden = MakeRoom("Garden");
    fridge = MakeHolder("Fridge", {2, -1, 2, 2}, true, kitchen);
    fridge->itemHolderId = kFridgeId;
  }

  // A room manager made now, as the game's is when the main scene loads: its Awake reads the
  // initial places and, with the setting on, puts the house back. The fixture's own manager,
  // made before the rooms, is retired.
  void StartHouse() {
    Log::Clear();
    rooms->gameObject().SetActive(false);
    std::vector<Ref<RoomController>> list = rooms->roomControllers;
    rooms = Add<RoomManager>(Make("StartedHouse"), [&](RoomManager& m) { m.roomControllers = list; });
    kitchen.object->SetActive(true);
    Step(60);  // the first frames: whatever was put in the air falls
  }

  float FootY(const ItemController* item) const { return item->floorAnchor->position().y; }

  Room kitchen, garden;
  ItemHolderController* fridge = nullptr;
};

// Where an item must be after the start of a kept house.
enum class Expect { kScenePlace, kKitchenFloorAt, kGardenAt, kFridgeAt };

struct RecordCase {
  const char* name;
  const char* record;  // under "AAA" + id; nullptr: none
  const char* held;    // under "CasitaHeld" + id; nullptr: none
  Expect where;
  Vec3 local;          // the expected local position (x always; y only where no fall follows)
  bool falls;          // y ends on the floor line (a fall from the air or out of a hand)
  const char* logPart; // a line of the log must contain it; nullptr: none asked
};

const RecordCase kRecords[] = {
    {"no record", nullptr, nullptr, Expect::kScenePlace, kScenePlace, false, nullptr},
    {"free on the floor of another room", "1.5#-2.5#0#0#-1#1", nullptr, Expect::kGardenAt, {1.5f, -2.5f, 0}, false,
     nullptr},
    {"in the air", "-2#1#0#0#-1#0", nullptr, Expect::kKitchenFloorAt, {-2, 0, 0}, true, nullptr},
    {"in a holder", "2.5#-0.5#0.5#1#7#0", nullptr, Expect::kFridgeAt, {2.5f, -0.5f, 0.5f}, false, nullptr},
    {"in a hand whose character is not back", "0#0.3#0#0#-1#1", "5#-1#0.5#0", Expect::kGardenAt, {-1, 0, 0}, true,
     nullptr},
    {"in a room that no longer exists", "1#-2.5#0#0#-1#9", nullptr, Expect::kScenePlace, kScenePlace, false,
     "room 9 of item"},
    {"in a holder that no longer exists", "1#1#0#1#42#0", nullptr, Expect::kScenePlace, kScenePlace, false,
     "holder 42 of item"},
    {"a damaged number", "abc#-2.5#0#0#-1#0", nullptr, Expect::kScenePlace, kScenePlace, false, "unreadable record"},
    {"too few fields", "1#-2.5#0", nullptr, Expect::kScenePlace, kScenePlace, false, "unreadable record"},
    {"a place that is not a number", "nan#-2.5#0#0#-1#0", nullptr, Expect::kScenePlace, kScenePlace, false,
     "unreadable record"},
    {"a damaged hand record", "0#0.3#0#0#-1#1", "five#1#2", Expect::kScenePlace, kScenePlace, false,
     "unreadable hand record"},
};

TEST_F(KeepHouseTest, EachRecordGivesItsPlaceAtStart) {
  std::vector<ItemController*> items;
  for (const RecordCase& c : kRecords) {
    ItemController* item = MakeItem(c.name, kScenePlace, kitchen.items);
    const ItemSavedData& d = item->itemSavedData;
    if (c.record) PlayerPrefs::SetString(d.Key(), c.record);
    if (c.held) PlayerPrefs::SetString(d.HeldKey(), c.held);
    items.push_back(item);
  }
  PlayerPrefs::SetString(PrefKeys::kItemRecordPrefix + "99", "1#1#0#0#-1#0");  // no item has id 99
  SetKeepHouse(true);
  StartHouse();

  for (std::size_t i = 0; i < items.size(); ++i) {
    const RecordCase& c = kRecords[i];
    SCOPED_TRACE(c.name);
    ItemController* item = items[i];
    const Transform* parent = item->transform().parent();
    const Vec3 local = item->transform().localPosition();
    switch (c.where) {
      case Expect::kScenePlace:
        EXPECT_EQ(parent, kitchen.items);
        EXPECT_NEAR(local.x, kScenePlace.x, 1e-4f);
        EXPECT_NEAR(local.y, kScenePlace.y, 1e-4f);
        break;
      case Expect::kKitchenFloorAt:
      case Expect::kGardenAt:
        EXPECT_EQ(parent, c.where == Expect::kGardenAt ? garden.items : kitchen.items);
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        if (!c.falls) {
          EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        }
        break;
      case Expect::kFridgeAt:
        EXPECT_EQ(parent, fridge->zonaItems.get());
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        EXPECT_EQ(item->attachedTo.get(), fridge->zonaItems.get());
        break;
    }
    // Only the kitchen's items have had frames; the garden's fall when the garden is shown.
    if (c.falls && parent == kitchen.items) {
      EXPECT_NEAR(FootY(item), kFloorY, kLandedWithin);
    }
    if (c.logPart) {
      EXPECT_TRUE(Log::Contains(c.logPart));
    }
  }
  EXPECT_EQ(items[4]->heldByAtRestore(), 5);
  EXPECT_EQ(items[1]->heldByAtRestore(), -1);
  EXPECT_TRUE(Log::Contains("record AAA99 names no item of the house"));

  // The garden's items settle when the child goes there: the one from the hand falls down.
  kitchen.object->SetActive(false);
  garden.object->SetActive(true);
  Step(60);
  EXPECT_NEAR(FootY(items[4]), kFloorY, kLandedWithin);
  EXPECT_NEAR(items[1]->transform().localPosition().y, -2.5f, 1e-4f);
}

TEST_F(KeepHouseTest, WithTheSettingOffNothingMovesAtStart) {
  ItemController* item = MakeItem("Cup", kScenePlace, kitchen.items);
  PlayerPrefs::SetString(item->itemSavedData.Key(), "1.5#-2.5#0#0#-1#1");
  StartHouse();
  EXPECT_EQ(item->transform().parent(), kitchen.items);
  EXPECT_NEAR(item->transform().localPosition().x, kScenePlace.x, 1e-4f);
  // The record is left as it was: a later turn of the setting still finds it.
  EXPECT_EQ(Record(*item), "1.5#-2.5#0#0#-1#1");
  EXPECT_FALSE(Log::Contains("kept house"));
}

TEST_F(KeepHouseTest, ALetGoOnTheFloorBandIsRecordedOnlyInAKeptHouse) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    SetKeepHouse(on);
    ItemController* item = MakeItem(on ? "On" : "Off", kScenePlace, kitchen.items);
    kitchen.object->SetActive(true);
    Step();
    PlayerPrefs::DeleteKey(item->itemSavedData.Key());
    const Vec3 to{1.25f, -3.5f, 0};  // the foot is let go below the floor line: no fall
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(to);
    Step();
    PointerUpWorld(to);
    Step();
    if (!on) {
      EXPECT_EQ(Record(*item), "");
      continue;
    }
    const auto f = Fields(*item);
    ASSERT_EQ(f.size(), 6u);
    const Vec3 local = item->transform().localPosition();
    EXPECT_NEAR(std::stof(f[0]), local.x, 1e-3f);
    EXPECT_NEAR(std::stof(f[1]), local.y, 1e-3f);
    EXPECT_EQ(f[3], "0");
    EXPECT_EQ(f[5], "0");
  }
}

TEST_F(KeepHouseTest, AHandRecordFollowsTheItemInAndOutOfTheHand) {
  SetKeepHouse(true);
  kitchen.object->SetActive(true);
  CharController* ana = MakeCharacter("Ana", {0, -4}, {-2, -1}, kitchen);
  ana->charInfo.charId = 14;
  ItemController* item = MakeItem("Cup", {3, -2.5f}, kitchen.items);
  Step();
  const std::string heldKey = item->itemSavedData.HeldKey();
  auto dragTo = [&](Vec3 to) {
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(to);
    Step();
    PointerUpWorld(to);
    Step(60);
  };
  dragTo({-2, -1});
  ASSERT_EQ(item->transform().parent(), ana->handJoints[0].get());
  const std::string held = PlayerPrefs::GetString(heldKey, "");
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.substr(0, 3), "14#");
  dragTo({3, -2.5f});
  EXPECT_EQ(item->transform().parent(), kitchen.items);
  EXPECT_FALSE(PlayerPrefs::HasKey(heldKey));
}

TEST_F(KeepHouseTest, AnItemInTheBinIsRecordedAtTheInitialPlaceItComesBackTo) {
  SetKeepHouse(true);
  GameObject* binObject = Make("Papelera", {4, -3.2f}, &kitchen.object->transform());
  GameObject* center = Make("Center", {4, -2.5f, 0}, &binObject->transform());
  Add<PapeleraController>(binObject, [&](PapeleraController& b) {
    b.centerPapelera = &center->transform();
    b.papeleraRange = 0.6f;
  });
  kitchen.controller->zonaPapelera = &binObject->transform();
  ItemController* item = MakeItem("Cup", {-3, -2.5f}, kitchen.items);
  rooms->FillInitialPlaces();
  kitchen.object->SetActive(true);
  Step();
  PlayerPrefs::SetString(item->itemSavedData.Key(), "9#9#0#0#-1#1");
  PointerDownWorld(item->transform().position());
  Step();
  PointerMoveWorld({4, -2.5f, 0});
  Step();
  PointerUpWorld({4, -2.5f, 0});
  Step();
  const auto f = Fields(*item);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0], "-3");
  EXPECT_EQ(f[1], "-2.5");
  EXPECT_EQ(f[5], "0");
}

}  // namespace
}  // namespace casita::test
