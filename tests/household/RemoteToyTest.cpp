// The remote-controlled toy: putting it down shows the arrow panel, a held arrow drives it at
// its speed up to the limit and turns it, a press on the background or a warp hides the panel
// and drops the toy through its release; a toy in a hand stays in the hand.
#include <gtest/gtest.h>

#include "household/ControlledItem.h"
#include "household/RCButton.h"
#include "household/RCController.h"
#include "items/FurnitureFixture.h"
#include "items/WarpButton.h"
#include "platform/anim/Animator.h"

namespace casita::test {
namespace {

// The toy's driving limits: highest and lowest y, lowest and highest x.
constexpr float kTop = -1.0f, kBottom = -5.0f, kLeft = -6.0f, kRight = 6.0f;

// Drives a toy with on-screen arrows and checks the panel that offers them. A tap on the toy puts
// it down and shows the panel; a held RCButton then moves the toy within the four limit transforms
// held by RCController; a background press or a warp closes the panel and parks the toy. The tests
// call PutTheToyDown or release the toy themselves before they expect the panel, and watch the
// outcome through the "active" flags of two animators, the toy's position and its flipX.
class RemoteToyTest : public FurnitureWorld {
 protected:
  RemoteToyTest() {
    room = MakeWideRoom("Playroom");
    GameObject* panel = Make("RcPanel");
    // The panel and the toy are built switched off and enabled only once the limits, animators and
    // the link to the toy are set, so neither wakes half wired.
    panel->SetActive(false);
    panelAnim = panel->AddComponent<Animator>();
    panelAnim->controller = "RcPanel";
    rc = panel->AddComponent<RCController>();
    rc->rcTop = &Make("Top", {0, kTop}, &room.object->transform())->transform();
    rc->rcBot = &Make("Bottom", {0, kBottom}, &room.object->transform())->transform();
    rc->rcleft = &Make("Left", {kLeft, 0}, &room.object->transform())->transform();
    rc->rcRight = &Make("Right", {kRight, 0}, &room.object->transform())->transform();
    rc->anim = panelAnim;

    GameObject* car = Make("Car", {}, room.items);
    car->SetActive(false);
    car->transform().SetPosition({0, -4});
    car->AddComponent<SpriteRenderer>()->sprite = MakeSprite();
    car->AddComponent<BoxCollider2D>();
    // The anchors sit 0.3 below and 0.2 above the toy's origin, so floor checks read floorAnchor
    // rather than the toy's position.
    GameObject* foot = Make("Floor", {0, -4.3f}, &car->transform());
    GameObject* grab = Make("Grab", {0, -3.8f}, &car->transform());
    carAnim = car->AddComponent<Animator>();
    carAnim->controller = "RemoteToy";
    toy = car->AddComponent<ControlledItem>();
    toy->floorAnchor = &foot->transform();
    toy->grabAnchor = &grab->transform();
    toy->dontFallOnStart = true;
    toy->itemSavedData.itemId = 40;
    toy->animator = carAnim;
    rc->cItem = toy;
    panel->SetActive(true);
    car->SetActive(true);

    for (Dir d : {Dir::UP, Dir::DOWN, Dir::LEFT, Dir::RIGHT}) {
      const int i = static_cast<int>(d);
      GameObject* arrow = Make("Arrow" + std::to_string(i), ArrowAt(d));
      auto* sr = arrow->AddComponent<SpriteRenderer>();
      sr->sprite = MakeSprite();
      sr->sortingOrder = 200;
      arrow->AddComponent<BoxCollider2D>();
      arrow->AddComponent<RCButton>()->dir = d;
    }
    Step();
  }

  // Spreads the arrows along y 4 by their enum value: value 0 is at x 4, value 1 at 5.2. The
  // arrows and the pointer helpers share this formula, so a press meets its arrow wherever the row
  // is moved.
  static Vec3 ArrowAt(Dir d) { return {4.0f + 1.2f * static_cast<float>(d), 4.0f}; }
  // Both animators name their flag "active": on the panel it means shown, on the toy it means
  // being driven.
  bool PanelShown() const { return panelAnim->GetBool("active"); }
  bool Driving() const { return carAnim->GetBool("active"); }
  Vec3 CarAt() const { return toy->transform().position(); }
  bool FacesLeft() const { return toy->GetComponent<SpriteRenderer>()->flipX; }

  // A failed ASSERT here leaves only this helper, not the calling test, which then runs on without
  // a panel.
  void PutTheToyDown() {
    TapWorld(CarAt());
    ASSERT_TRUE(PanelShown());
  }
  // Leaves the finger down, so the toy goes on driving in later frames until LetGo. Call LetGo
  // with the same arrow before pressing anything else.
  void Hold(Dir d, int frames) {
    PointerDownWorld(ArrowAt(d));
    Step(frames);
  }
  void LetGo(Dir d) {
    PointerUpWorld(ArrowAt(d));
    Step();
  }

  Room room;
  Animator* panelAnim = nullptr;
  Animator* carAnim = nullptr;
  RCController* rc = nullptr;
  ControlledItem* toy = nullptr;
};

TEST_F(RemoteToyTest, ThePanelIsHiddenUntilTheToyIsPutDown) {
  EXPECT_EQ(RCController::Instance.get(), rc);
  EXPECT_FALSE(PanelShown());
  TapWorld(CarAt());
  EXPECT_TRUE(PanelShown());
  // Showing the panel does not start the toy; its flag goes up only once an arrow drives it.
  EXPECT_FALSE(Driving());
  EXPECT_NEAR(CarAt().y, -4.0f, 1e-3f) << "on the floor band it stays where it was put";
}

TEST_F(RemoteToyTest, TheLeftArrowDrivesTenUnitsASecondToTheLimitFacingLeft) {
  PutTheToyDown();
  const float x0 = CarAt().x;
  Hold(Dir::LEFT, 30);  // the press frame drives too
  // With frames of 1/60 s this is 5 units: from x 0 the toy reaches -5, one unit short of the
  // limit. The ten frames further on would take it to -6.67, so it has to be stopped at -6.
  EXPECT_NEAR(CarAt().x, x0 - 10.0f * 30 * dt, 1e-3f);
  EXPECT_NEAR(CarAt().y, -4.0f, 1e-5f);
  EXPECT_TRUE(FacesLeft());
  EXPECT_TRUE(Driving());
  Step(10);  // a further 1.67 units would pass the limit
  EXPECT_FLOAT_EQ(CarAt().x, kLeft);
  LetGo(Dir::LEFT);
  Step(5);
  EXPECT_FLOAT_EQ(CarAt().x, kLeft);
  EXPECT_TRUE(Driving()) << "only closing the panel parks the toy";
}

struct DriveCase {
  Dir dir;
  float limit;       // the coordinate it stops at
  bool horizontal;
  int facesLeft;     // 1 left, 0 right, -1 unchanged
};

class DriveToEachLimit : public RemoteToyTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveToEachLimit, ItStopsExactlyThereAndTheOtherCoordinateStays) {
  const DriveCase& c = GetParam();
  PutTheToyDown();
  // Starts the toy facing left, so the right arrow has to turn it and up and down have something
  // to keep.
  toy->GetComponent<SpriteRenderer>()->flipX = true;
  const Vec3 start = CarAt();
  // 90 frames at 10 units a second allow 15 units, while the farthest limit is 6 away, so every
  // case ends held at its limit.
  Hold(c.dir, 90);  // 1.5 s: far enough for every limit
  const Vec3 end = CarAt();
  EXPECT_FLOAT_EQ(c.horizontal ? end.x : end.y, c.limit);
  EXPECT_FLOAT_EQ(c.horizontal ? end.y : end.x, c.horizontal ? start.y : start.x);
  EXPECT_FLOAT_EQ(end.z, start.z);
  if (c.facesLeft >= 0) {
    EXPECT_EQ(FacesLeft(), c.facesLeft == 1);
  } else {
    EXPECT_TRUE(FacesLeft()) << "up and down keep the way it faces";
  }
}

// The test names use the direction's number, which is unique for each case and keeps to the
// characters googletest accepts in a name.
INSTANTIATE_TEST_SUITE_P(RemoteToy, DriveToEachLimit,
                         ::testing::Values(DriveCase{Dir::UP, kTop, false, -1},
                                           DriveCase{Dir::DOWN, kBottom, false, -1},
                                           DriveCase{Dir::LEFT, kLeft, true, 1},
                                           DriveCase{Dir::RIGHT, kRight, true, 0}),
                         [](const auto& info) { return "dir" + std::to_string(static_cast<int>(info.param.dir)); });

TEST_F(RemoteToyTest, PressingTheBackgroundHidesThePanelAndDropsTheToy) {
  PutTheToyDown();
  // Driving right first makes the toy face right, so facing left at the end can only come from
  // parking. The drive up allows 10 units but needs 3, from -4 to the limit at -1.
  Hold(Dir::RIGHT, 20);
  LetGo(Dir::RIGHT);
  Hold(Dir::UP, 60);  // up to the top limit, above the floor line
  LetGo(Dir::UP);
  ASSERT_GT(toy->floorAnchor->position().y, kFloorY);
  ASSERT_FALSE(FacesLeft());
  // A point clear of the arrows, which start at x 4, and of the toy, now near x 3.3 and y -1.
  TapWorld({-3, 3});  // the background
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Driving());
  EXPECT_TRUE(FacesLeft()) << "parked facing left";
  // Waits for the item's record as the sign that the fall has ended; the cap of 60 frames keeps a
  // toy that never lands from hanging the test.
  for (int i = 0; i < 60 && Record(*toy).empty(); ++i) Step();
  EXPECT_LE(toy->floorAnchor->position().y, kFloorY) << "dropped through its release, it fell";
  EXPECT_EQ(Fields(*toy)[4], "-1");
}

TEST_F(RemoteToyTest, AWarpHidesThePanel) {
  PutTheToyDown();
  GameObject* button = Make("WarpButton");
  button->AddComponent<WarpButton>()->id = 0;
  // Warp is called directly, without a tap, so no background press can be what closes the panel.
  button->GetComponent<WarpButton>()->Warp();
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Driving());
}

TEST_F(RemoteToyTest, AToyInAHandStaysInTheHandWhenThePanelCloses) {
  CharController* ana = MakeCharacter("Ana", {3, -4}, {3, -1}, room);
  Step();
  DragAndRelease(toy, {3, -1.3f});  // its origin lands on the hand
  ASSERT_EQ(toy->lastCollidedChar.get(), ana);
  ASSERT_TRUE(PanelShown());
  // Kept from before the panel closes: an equal record afterwards shows that closing did not
  // release the toy a second time into another place.
  const std::string record = Record(*toy);
  TapWorld({-3, 3});
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(toy->transform().parent(), ana->handJoints[0].get());
  EXPECT_EQ(toy->lastCollidedChar.get(), ana);
  EXPECT_TRUE(toy->attachedTo);
  EXPECT_EQ(Record(*toy), record);
  // Moving the character shows that the toy is still carried, beyond the parent and link checks
  // above.
  ana->transform().SetPosition({1, -4});
  Step(2);
  EXPECT_NEAR(toy->grabAnchor->position().x, 1.0f, 1e-3f) << "it still follows the hand";
}

}  // namespace
}  // namespace casita::test
