// The bin: what its reach takes, the swallow into the recycling queue, the way back to the
// initial place after the queue's wait (in whatever room the child is), and the friends it
// refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "items/HouseFixture.h"
#include "characters/AnimalController.h"
#include "items/PapeleraController.h"

namespace casita::test {
namespace {

constexpr Vec3 kBinCenter{4, -2.5f, 0};
constexpr float kReach = 0.6f;

class BinTest : public HouseWorld {
 protected:
  BinTest() {
    binClip = MakeClip("bin", 0.2f);
    clips->papeleraClip = binClip;
    room = MakeRoom("Kitchen");
    GameObject* binObject = Make("Papelera", {4, -3.2f}, &room.object->transform());
    GameObject* center = Make("Center", kBinCenter, &binObject->transform());
    bin = Add<PapeleraController>(binObject, [&](PapeleraController& b) {
      b.centerPapelera = &center->transform();
      b.papeleraRange = kReach;
    });
    room.controller->zonaPapelera = &binObject->transform();
    other = MakeRoom("Garden");
    room.object->SetActive(true);
  }

  // Press on the item, drag its floor anchor to `anchor`, let go (three frames).
  void DragAndRelease(ItemController* item, Vec3 anchor) {
    PointerDownWorld(item->transform().position());
    Step();
    PointerMoveWorld(anchor);
    Step();
    PointerUpWorld(anchor);
    Step();
  }
  bool Queued(const ItemController* item) const {
    for (const ItemToRecycle& e : rooms->itemsToRecycle)
      if (e.item.get() == item) return true;
    return false;
  }
  void Warp(Room& from, Room& to) {
    from.object->SetActive(false);
    to.object->SetActive(true);
  }

  std::shared_ptr<AudioClip> binClip;
  Room room, other;
  PapeleraController* bin = nullptr;
};

struct ReachCase {
  const char* name;
  Vec3 letGo;  // where the floor anchor (the finger) is let go
  bool thrown;
};

const ReachCase kReaches[] = {
    {"on the centre", kBinCenter, true},
    {"just inside the edge, sideways", kBinCenter + Vec3{kReach - 0.01f, 0, 0}, true},
    {"just inside the edge, diagonally", kBinCenter + Vec3{0.42f, 0.42f, 0}, true},  // 0.594
    {"just outside the edge, sideways", kBinCenter + Vec3{kReach + 0.02f, 0, 0}, false},
    {"just outside the edge, diagonally", kBinCenter + Vec3{0.44f, 0.44f, 0}, false},  // 0.622
    {"far away", {-3, -2.5f, 0}, false},
};

TEST_F(BinTest, TakesWhatIsLetGoWithinItsReachAndNothingElse) {
  for (const ReachCase& c : kReaches) {
    SCOPED_TRACE(c.name);
    ItemController* item = MakeItem(c.name, {-3, -2.5f}, room.items);
    Step();
    const Vec3 scale = item->transform().localScale();
    DragAndRelease(item, c.letGo);
    EXPECT_EQ(Queued(item), c.thrown);
    StepSeconds(PapeleraController::kSwallowSeconds + 0.05f);
    EXPECT_EQ(item->gameObject().activeSelf(), !c.thrown);
    EXPECT_EQ(item->transform().localScale(), scale) << "the shrink leaves no trace";
    if (!c.thrown) EXPECT_LE(item->floorAnchor->position().y, kFloorY + 0.5f) << "it lies in the room";
  }
}

TEST_F(BinTest, AThrownItemPlaysTheBinClipAndShrinksIntoTheOpening) {
  ItemController* item = MakeItem("Cup", {-3, -2.5f}, room.items);
  Step();
  const float w0 = item->transform().localScale().x;
  DragAndRelease(item, kBinCenter + Vec3{0.3f, 0, 0});
  EXPECT_EQ(Playing(binClip), 1);
  Step(3);
  EXPECT_LT(item->transform().localScale().x, w0);
  EXPECT_LT(std::abs(item->transform().position().x - kBinCenter.x), 0.3f) << "on its way to the centre";
  EXPECT_TRUE(item->gameObject().activeSelf()) << "still to be seen going in";
}

TEST_F(BinTest, ComesBackAtItsInitialPlaceAfterTheWaitEvenFromAnotherRoom) {
  ItemController* item = MakeItem("Cup", {-3, -2.5f}, room.items);
  rooms->FillInitialPlaces();
  Step();
  const Vec3 initial = item->itemSavedData.initialSavePoint;
  DragAndRelease(item, kBinCenter);
  Warp(room, other);  // mid-swallow: the child leaves the room
  EXPECT_FALSE(item->gameObject().activeSelf()) << "the warp finishes the swallow";
  EXPECT_EQ(item->transform().localScale(), (Vec3{1, 1, 1}));
  StepSeconds(rooms->recycleTime - 0.2f);
  EXPECT_FALSE(item->gameObject().activeSelf()) << "not before the wait is over";
  StepSeconds(0.3f);
  EXPECT_TRUE(item->gameObject().activeSelf());
  EXPECT_EQ(item->transform().parent(), room.items);
  EXPECT_NEAR(item->transform().localPosition().x, initial.x, 1e-4f);
  EXPECT_NEAR(item->transform().localPosition().y, initial.y, 1e-4f);
  EXPECT_FALSE(Queued(item));
}

TEST_F(BinTest, TakenOutAgainBeforeItIsGoneItIsNoLongerQueued) {
  ItemController* item = MakeItem("Cup", {-3, -2.5f}, room.items);
  Step();
  DragAndRelease(item, kBinCenter);
  ASSERT_TRUE(Queued(item));
  PointerDownWorld(item->transform().position());
  Step();
  EXPECT_FALSE(Queued(item));
  EXPECT_EQ(item->transform().localScale(), (Vec3{1, 1, 1}));
  PointerMoveWorld({-2, -2.5f});
  Step();
  PointerUpWorld({-2, -2.5f});
  StepSeconds(rooms->recycleTime + 1);
  EXPECT_TRUE(item->gameObject().activeSelf());
  EXPECT_NEAR(item->floorAnchor->position().x, -2, 1e-3f) << "where the child put it, not back at its start";
}

TEST_F(BinTest, AnItemTheHousePutsInReachIsNotThrownAwayAtStart) {
  ItemController* item = MakeItem("Lid", kBinCenter + Vec3{0, 0.5f, 0}, room.items);
  StepSeconds(1);
  EXPECT_FALSE(Queued(item));
  EXPECT_TRUE(item->gameObject().activeSelf());
}

// A friend a child may let go over the bin: its body, its feet (floor anchor), the item it is
// (a pet is one; a character is not), and whether its feet follow the finger exactly (a pet's,
// as an item's) or keep their offset to where it was pressed (a character's).
struct Friend {
  Transform* body = nullptr;
  Transform* feet = nullptr;
  const ItemController* item = nullptr;
  bool feetFollowFinger = false;
};

class BinFriendTest : public BinTest {
 public:  // the table of cases below names the makers
  Friend Character() {
    CharController* cc = MakeCharacter("Kid", {-3, 0}, {-2.6f, 0}, room);
    GameObject* foot = Make("Feet", {-3, -1.0f}, &cc->transform());
    cc->floorAnchor = &foot->transform();
    auto* body = cc->gameObject().AddComponent<BoxCollider2D>();
    body->size = {1, 2};
    cc->cols = {body};
    return {&cc->transform(), &foot->transform(), nullptr, false};
  }
  // A dog already adopted into the room, standing above the floor line like the character.
  Friend Pet() {
    GameObject* go = Make("Dog", {-3, 0}, room.items);
    go->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite();
    auto* body = go->AddComponent<BoxCollider2D>();
    body->size = {1.8f, 1.5f};
    body->offset = {0, 0.75f};
    auto* pet = go->AddComponent<AnimalController>();
    pet->floorAnchor = &Make("Feet", {-3, -1.0f}, &go->transform())->transform();
    pet->grabAnchor = &Make("Grab", {-3, 0.5f}, &go->transform())->transform();
    pet->sitAnchor = &Make("Sit", {-3, -0.9f}, &go->transform())->transform();
    pet->sr = sr;
    pet->animalId = 1;
    pet->inScene = true;
    pet->dontFallOnStart = true;
    pet->itemSavedData.itemId = nextItemId++;
    go->SetActive(true);
    return {&go->transform(), pet->floorAnchor.get(), pet, true};
  }
};

struct FriendCase {
  const char* name;
  Friend (BinFriendTest::*make)();
};

TEST_F(BinFriendTest, AFriendLetGoOverTheBinIsPushedOffAndFalls) {
  const FriendCase friends[] = {
      {"a character", &BinFriendTest::Character},
      {"a pet", &BinFriendTest::Pet},
  };
  for (const FriendCase& c : friends) {
    SCOPED_TRACE(c.name);
    const Friend f = (this->*c.make)();
    Step();
    const Vec3 grab = f.body->position() + Vec3{0, 0.5f, 0};
    PointerDownWorld(grab);
    Step();
    // The finger goes where the friend's feet come over the bin's centre.
    const Vec3 to = f.feetFollowFinger ? kBinCenter : grab + (kBinCenter - f.feet->position());
    PointerMoveWorld(to);
    Step();
    ASSERT_LT(std::abs(f.feet->position().x - kBinCenter.x), 0.05f) << "the feet are over the bin when let go";
    PointerUpWorld(to);
    StepSeconds(2);
    EXPECT_TRUE(f.body->gameObject().activeSelf());
    EXPECT_FALSE(f.body->gameObject().IsPendingDestroy());
    if (f.item) {
      EXPECT_FALSE(Queued(f.item)) << "not in the recycling queue";
    }
    EXPECT_EQ(Playing(binClip), 0) << "nor played the bin's clip";
    EXPECT_GT(std::abs(f.feet->position().x - kBinCenter.x), kReach) << "moved off to the side";
    EXPECT_FALSE(bin->Reaches(f.feet->position())) << "off the bin";
    EXPECT_LE(f.feet->position().y, kFloorY + 1e-3f) << "and on the floor";
    Destroy(&f.body->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace casita::test
