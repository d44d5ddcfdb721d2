// Furniture that holds things: a closed holder refuses items, a click opens it and its shelves
// take them, a second click hides them; an open shelf that does not open and close ignores
// clicks; a finger on furniture pans the room and still toggles it; the record names the holder.
#include <gtest/gtest.h>

#include "items/BaldaController.h"
#include "items/FurnitureFixture.h"
#include "items/StaticItemController.h"

namespace casita::test {
namespace {

class HolderTest : public FurnitureWorld {
 protected:
  HolderTest() { room = MakeWideRoom("Kitchen"); }

  // A cupboard standing on the floor line with a shelf in its middle, above the line.
  ItemHolderController* Cupboard(bool open, bool openClose = true) {
    return MakeCupboard("Cupboard", {-1, -3, 2, 4}, {-0.9f, -1, 1.8f, 0.6f}, open, room, openClose);
  }
  static bool Shows(const ItemHolderController& h, const std::shared_ptr<Sprite>& picture) {
    return h.sr->sprite == picture;
  }

  Room room;
};

TEST_F(HolderTest, ClosedRefusesAClickOpensItsShelvesAndASecondClickHidesWhatItHolds) {
  ItemHolderController* cupboard = Cupboard(/*open=*/false);
  cupboard->itemHolderId = 4;
  ItemController* cup = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  const Vec3 onShelf{0.2f, -0.7f};

  DropWithAnchorAt(cup, onShelf);
  EXPECT_EQ(cup->transform().parent(), room.items) << "a closed cupboard takes nothing";
  StepSeconds(1.0f);
  EXPECT_LE(cup->floorAnchor->position().y, kFloorY) << "refused, it fell";

  TapWorld({0.8f, 0.5f});  // on the cupboard's door, away from the shelf
  EXPECT_TRUE(cupboard->isOpen);
  EXPECT_TRUE(Shows(*cupboard, openPicture));
  EXPECT_FALSE(cupboard->col[0]->enabled());
  EXPECT_TRUE(cupboard->col[1]->enabled());
  EXPECT_TRUE(cupboard->zonaItems->gameObject().activeInHierarchy());
  EXPECT_TRUE(cupboard->zonaBaldas->gameObject().activeInHierarchy());
  EXPECT_EQ(Playing(openClose), 1);

  DropWithAnchorAt(cup, onShelf);
  ASSERT_EQ(cup->transform().parent(), cupboard->zonaItems.get());
  const auto fields = Fields(*cup);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[3], "1");
  EXPECT_EQ(fields[4], "4") << "the record names the holder";
  const Vec3 stored = cup->transform().localPosition();

  TapWorld({1.8f, 1.5f});  // the open cupboard's wider outline, clear of the cup
  EXPECT_FALSE(cupboard->isOpen);
  EXPECT_TRUE(Shows(*cupboard, closedPicture));
  EXPECT_TRUE(cupboard->col[0]->enabled());
  EXPECT_FALSE(cupboard->col[1]->enabled());
  EXPECT_FALSE(cup->gameObject().activeInHierarchy()) << "closing hides what it holds";
  EXPECT_FALSE(cupboard->zonaBaldas->gameObject().activeInHierarchy());
  Step(30);

  TapWorld({0.8f, 0.5f});
  EXPECT_TRUE(cupboard->isOpen);
  EXPECT_TRUE(cup->gameObject().activeInHierarchy());
  EXPECT_EQ(cup->transform().parent(), cupboard->zonaItems.get());
  EXPECT_EQ(cup->transform().localPosition(), stored) << "back where it was put";
}

TEST_F(HolderTest, AShelfThatDoesNotOpenAndCloseIgnoresClicksSilentlyAndStillTakesItems) {
  ItemHolderController* shelf = Cupboard(/*open=*/true, /*openClose=*/false);
  ItemController* book = MakeItem("Book", {5, -4}, room.items, true);
  Step();
  TapWorld({0.8f, 0.5f});
  TapWorld({0.8f, 0.5f});
  TapWorld({0.8f, 0.5f});
  EXPECT_TRUE(shelf->isOpen);
  EXPECT_TRUE(Shows(*shelf, openPicture));
  EXPECT_TRUE(shelf->col[1]->enabled());
  EXPECT_EQ(Playing(openClose), 0);
  DropWithAnchorAt(book, {0, -0.7f});
  EXPECT_EQ(book->transform().parent(), shelf->zonaItems.get());
}

TEST_F(HolderTest, AFingerOnFurniturePansTheRoomAndTheReleaseStillToggles) {
  ItemHolderController* cupboard = Cupboard(/*open=*/false);
  PointerDownWorld({0.5f, 0});
  Step();
  PointerMoveWorld({2.5f, 0.4f});
  Step();
  EXPECT_NEAR(room.object->transform().position().x, 2.0f, 1e-3f) << "the room follows the finger";
  EXPECT_FLOAT_EQ(room.object->transform().position().y, 0.0f);
  PointerUpWorld({2.5f, 0.4f});
  Step();
  EXPECT_TRUE(cupboard->isOpen) << "the cupboard moved with the room, so the release is a click";
}

TEST_F(HolderTest, APressOnAShelfPansTheRoom) {
  ItemHolderController* open = Cupboard(/*open=*/true);
  // The shelf is drawn above the cupboard so that the finger lands on it.
  Transform* shelf = open->zonaBaldas->children().front();
  shelf->gameObject().AddComponent<BaldaController>();
  shelf->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = open->sr->sortingOrder + 5;
  PointerDownWorld({0, -0.7f});
  Step();
  PointerMoveWorld({-1.5f, -0.7f});
  Step();
  PointerUpWorld({-1.5f, -0.7f});
  Step();
  EXPECT_NEAR(room.object->transform().position().x, -1.5f, 1e-3f);
  EXPECT_TRUE(open->isOpen) << "a tap on a shelf leaves the cupboard open";
}

TEST_F(HolderTest, TappingAnItemOnAShelfLeavesTheCupboardOpen) {
  ItemHolderController* cupboard = Cupboard(/*open=*/true);
  ItemController* cup = MakeItem("Cup", {5, -4}, room.items, true);
  Step();
  DropWithAnchorAt(cup, {0.2f, -0.7f});
  ASSERT_EQ(cup->transform().parent(), cupboard->zonaItems.get());
  EXPECT_TRUE(cupboard->isOpen) << "putting it there is no tap on the cupboard";
  TapWorld(cup->transform().position());
  EXPECT_TRUE(cupboard->isOpen);
  EXPECT_EQ(cup->transform().parent(), cupboard->zonaItems.get()) << "tapped in place, it stays on the shelf";
}

TEST_F(HolderTest, AnItemPutBackInAClosedHolderWaitsThereHidden) {
  ItemHolderController* cupboard = Cupboard(/*open=*/false);
  cupboard->itemHolderId = 2;
  ItemController* cup = MakeItem("Cup", {5, -4}, room.items, true);
  cup->itemSavedData.intitialZonaId = 0;
  cup->itemSavedData.initialIsInItemHolder = true;
  cup->itemSavedData.initialItemHolder = 2;
  cup->itemSavedData.initialSavePoint = {0.1f, 0.2f, 0};
  Step();
  cup->ResetToInitalPos();
  EXPECT_EQ(cup->transform().parent(), cupboard->zonaItems.get());
  EXPECT_FALSE(cup->gameObject().activeInHierarchy());
  TapWorld({0.8f, 0.5f});
  EXPECT_TRUE(cup->gameObject().activeInHierarchy());
  EXPECT_EQ(cup->transform().localPosition(), (Vec3{0.1f, 0.2f, 0}));
}

// The scene puts things on shelves: high on a shelf, an item's own depth order would draw it
// behind the cupboard's picture, where a finger could not reach it either.
TEST_F(HolderTest, AnItemTheScenePutsOnAShelfIsDrawnAndPressedInFrontOfTheCupboard) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open at start" : "opened later");
    ItemHolderController* cupboard = Cupboard(open);
    cupboard->sr->sortingOrder = 60;  // in front of the jar's own depth order (45)
    ItemController* jar = MakeItem("Jar", {0.2f, -0.2f}, cupboard->zonaItems.get(), true);
    Step();
    if (!open) TapWorld({0.8f, 0.5f});
    ASSERT_TRUE(jar->gameObject().activeInHierarchy());
    StepSeconds(0.5f);
    EXPECT_EQ(jar->sr->sortingOrder, 61) << "just in front of the cupboard, as if let go on the shelf";
    EXPECT_EQ(jar->attachedTo.get(), cupboard->zonaItems.get());
    PointerDownWorld(jar->transform().position());
    Step();
    EXPECT_TRUE(jar->moving) << "the finger takes the jar, not the cupboard behind it";
    EXPECT_EQ(jar->transform().parent(), room.items);
    PointerUpWorld(jar->transform().position());
    Step();
    EXPECT_TRUE(cupboard->isOpen);
    Destroy(&cupboard->gameObject());
    Step();
  }
}

TEST_F(HolderTest, StaticSceneryIsDepthSortedByItsFootEveryFrame) {
  GameObject* sofa = Make("Sofa", {0, -4}, room.controller->zonaStaticItems.get());
  sofa->SetActive(false);
  auto* sp = sofa->AddComponent<SpriteRenderer>();
  sp->sprite = MakeSprite();
  GameObject* foot = Make("Floor", {0, -4.5f}, &sofa->transform());
  auto* fixed = sofa->AddComponent<StaticItemController>();
  fixed->sp = sp;
  fixed->floorAnchor = &foot->transform();
  sofa->SetActive(true);
  Step();
  EXPECT_EQ(sp->sortingOrder, 73);  // foot at screen y 90 of 1080: 80 * (1 - 1/12)
  sofa->transform().SetPosition({0, 1});  // foot at 0.5: screen y 590
  Step();
  EXPECT_EQ(sp->sortingOrder, 36);  // 80 * (1 - 590/1080) = 36.3
}

}  // namespace
}  // namespace casita::test
