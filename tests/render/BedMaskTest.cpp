// A bed in a drawn frame: a character laid on a place is cut where the bed's sprite mask (the
// blanket) covers it, so the bed shows there and the head shows above it; picked up again it is
// drawn whole. An adult lies lower than a young one, so more of it is under the blanket.
#include "RenderFixture.h"

#include "characters/BedController.h"
#include "characters/ChairController.h"
#include "characters/CharController.h"
#include "core/EventManager.h"
#include "platform/render/SpriteMask.h"

namespace casita::test {
namespace {

class BedMaskTest : public RenderTest {
 protected:
  static constexpr float kYoungY = -0.2f;  // place heights
  static constexpr float kAdultY = -0.6f;

  BedMaskTest() {
    events = Add<EventManager>(Make("Events"));
    // The bed: blue, 4 x 2 units from y -2 to 0; its mask covers it up to the blanket's top.
    AddSprite("Bed", {0, -1}, SolidSprite(kBlue, 400, 200), 10);
    GameObject* maskObject = Make("BedMask", {0, -2});
    maskObject->AddComponent<SpriteMask>()->sprite = SolidSprite(kGreen, 400, 150, {0.5f, 0});
    GameObject* bedObject = Make("BedControl");
    bedObject->SetActive(false);
    bed = bedObject->AddComponent<BedController>();
    GameObject* placeObject = Make("Place0", {-1, 0});
    place = placeObject->AddComponent<ChairController>();
    place->sitAnchor = &placeObject->transform();
    place->sr = placeObject->AddComponent<SpriteRenderer>();
    place->showSilla = false;
    place->sr->sortingOrder = 10;  // the bed's order: the sleeper takes it and is drawn after
    bed->chair0 = &placeObject->transform();
    bed->posChaval = &Make("PosChaval", {0, kYoungY})->transform();
    bed->posAdulto = &Make("PosAdulto", {0, kAdultY})->transform();
    bedObject->SetActive(true);
    // The sleeper: red, 1 x 2 units above its origin, its sit point 1 up.
    GameObject* go = Make("Sleeper", {4, 0});
    go->SetActive(false);
    sleeper = go->AddComponent<CharController>();
    sleeper->spRenderer = go->AddComponent<SpriteRenderer>();
    sleeper->spRenderer->sprite = SolidSprite(kRed, 100, 200, {0.5f, 0});
    sleeper->sitAnchor = &Make("Sit", {4, 1.0f}, &go->transform())->transform();
    sleeper->charInfo.charType = CharType::Young;
    go->SetActive(true);
  }

  // What the release onto the place does: sit, take the place, tell the hub.
  void LayDown() {
    sleeper->closestChair = place;
    place->attachable = false;
    events->SitOnChair.Raise(&place->transform(), &sleeper->transform());
  }

  EventManager* events = nullptr;
  BedController* bed = nullptr;
  ChairController* place = nullptr;
  CharController* sleeper = nullptr;
};

TEST_F(BedMaskTest, TheBlanketHidesTheCoveredPartOfTheSleeperAndAPressShowsItWhole) {
  LayDown();
  DrawFrame();
  // The young sleeper's sit point is on the place at -0.2: its body runs from -1.2 to 0.8.
  EXPECT_TRUE(Near(At({-1, 0.5f}), Expect(kRed))) << "the head above the blanket";
  EXPECT_TRUE(Near(At({-1, -0.4f}), Expect(kRed))) << "just above the blanket's top";
  EXPECT_TRUE(Near(At({-1, -0.8f}), Expect(kBlue))) << "under the blanket the bed shows";
  EXPECT_TRUE(Near(At({1, -0.8f}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-1, 0.9f}), Expect(kBackground)));
  // Picked up (the press announces it), the whole body is drawn again, over the bed.
  sleeper->SetMaskInteractionNone();
  DrawFrame();
  EXPECT_TRUE(Near(At({-1, -0.8f}), Expect(kRed)));
  EXPECT_FLOAT_EQ(place->transform().position().y, kYoungY);
}

TEST_F(BedMaskTest, AnAdultLiesLowerSoTheBlanketCoversMoreOfIt) {
  sleeper->charInfo.charType = CharType::Adult;
  LayDown();
  DrawFrame();
  // Sit point at -0.6: the body runs from -1.6 to 0.4, the blanket up to -0.5.
  EXPECT_TRUE(Near(At({-1, 0.3f}), Expect(kRed)));
  EXPECT_TRUE(Near(At({-1, -0.4f}), Expect(kRed)));
  EXPECT_TRUE(Near(At({-1, -0.7f}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-1, 0.6f}), Expect(kBackground))) << "the head lower than a young one's";
}

}  // namespace
}  // namespace casita::test
