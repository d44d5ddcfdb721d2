// Liquids: the jar pours into a glass only while the pointer is down, the glass is within reach
// and liquid is left (each condition breaking it alone); the jar's and the glass's levels over
// time; the jar's liquid keeps the jar's order after a release; the watering can drains onto a
// sown pot, refills at a tap up to full and no further, and ignores pots without a seed.
#include <gtest/gtest.h>

#include <cmath>

#include "common/DepthSort.h"
#include "household/LiquidsFixture.h"

namespace casita::test {
namespace {

const float kSqrt3 = std::sqrt(3.0f);

class JarTest : public LiquidsWorld {
 protected:
  // Holds the jar's spout on the glass's point until the stream starts; answers the frames the
  // tilt took.
  int PourInto(JarController* jar, GlassController* glass, bool grab = true) {
    if (grab) Grab(*jar);
    HoldAt(glass->activationZone->position());
    const float before = jar->fillAmount;
    int frames = 0;
    while (!Emitting(jar->particles.get()) && frames < 200) {
      EXPECT_EQ(jar->fillAmount, before) << "nothing pours during the tilt";
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(JarTest, AFullJarTiltsThenDrainsAtItsSpeedAndTheGlassFillsAtItsPace) {
  JarController* jar = MakeJar({3, 2}, 1, 0.5f);
  GlassController* glass = MakeGlass("Glass", {-3, 2});
  const int tilt = PourInto(jar, glass);
  // 45 degrees at 130 degrees a second: about 0.35 s.
  EXPECT_NEAR(tilt * dt, 45.0f / 130.0f, 2.5f * dt);
  EXPECT_FLOAT_EQ(ZAngle(*jar), 45.0f);
  EXPECT_TRUE(jar->doMotion);

  // From the first pour step on: the jar loses 0.5 a second, the glass's content grows 1.5 a
  // second along the diagonal (full after 2/sqrt(3) x ... = 1.15 s).
  const float fill0 = jar->fillAmount;
  const float scale0 = ScaleOf(glass->zonaItem.get());
  for (int i = 1; i <= Frames(0.5f); ++i) {
    Step();
    ASSERT_NEAR(jar->fillAmount, fill0 - 0.5f * dt * i, 1e-4f) << "frame " << i;
    ASSERT_EQ(jar->liquidMarker->localScale().y, jar->fillAmount);
    ASSERT_EQ(jar->liquidMarker->localScale().x, 1.0f);
  }
  EXPECT_NEAR(ScaleOf(glass->zonaItem.get()) - scale0, 1.5f * 0.5f / kSqrt3, 0.01f);
  StepSeconds(0.7f);  // 1.2 s of pouring in all
  EXPECT_EQ(glass->zonaItem->localScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(glass->isFillRunning());

  // The jar runs dry after 2 s of pouring: the last step may leave it just below zero.
  StepSeconds(0.85f);
  EXPECT_LE(jar->fillAmount, 0.0f);
  EXPECT_GT(jar->fillAmount, -0.5f * dt - 1e-5f);
  EXPECT_EQ(jar->liquidMarker->localScale().y, jar->fillAmount);
  EXPECT_FALSE(jar->particles->isEmitting());
  EXPECT_FALSE(jar->isPouring());
  EXPECT_FLOAT_EQ(ZAngle(*jar), 0.0f) << "the next drag event sets a dry jar upright";
  EXPECT_EQ(LogCount("ENCUENTRA"), 0) << "the jar writes nothing to the log";
}

enum class Break { LiftThePointer, MoveOutOfReach, RunDry };

struct BreakCase {
  const char* name;
  Break what;
};

class JarStopTest : public JarTest, public ::testing::WithParamInterface<BreakCase> {};

// Pouring lasts only while all three conditions hold: each one breaking alone stops the stream
// at the next step and the glass keeps what it has.
TEST_P(JarStopTest, TheStreamStopsAtOnceAndTheGlassKeepsItsContent) {
  const Break what = GetParam().what;
  JarController* jar = MakeJar({3, 2}, what == Break::RunDry ? 0.3f : 1.0f);
  GlassController* glass = MakeGlass("Glass", {-3, 2});
  PourInto(jar, glass);
  StepSeconds(0.2f);
  ASSERT_TRUE(jar->particles->isEmitting());
  ASSERT_TRUE(glass->isFilling);

  if (what == Break::LiftThePointer) LetGoAt(glass->activationZone->position());
  if (what == Break::MoveOutOfReach) {
    HoldAt(glass->activationZone->position() + Vec3{0.25f, 0, 0});
    Step();
  }
  if (what == Break::RunDry) StepSeconds(0.12f);  // 0.3 of liquid is 0.3 s of pouring
  Step();
  const float fill = jar->fillAmount;
  const Vec3 content = glass->zonaItem->localScale();
  EXPECT_GT(ScaleOf(glass->zonaItem.get()), 0.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(jar->fillAmount, fill);
  EXPECT_EQ(glass->zonaItem->localScale(), content) << "a glass is never emptied and no longer fills";
  EXPECT_FALSE(jar->particles->isEmitting());
  EXPECT_FALSE(glass->isFilling);
  EXPECT_FALSE(jar->isPouring());
  EXPECT_FALSE(jar->doMotion);
  EXPECT_FLOAT_EQ(ZAngle(*jar), 0.0f);
  if (what == Break::RunDry) {
    EXPECT_LE(jar->fillAmount, 0.0f);
  } else {
    EXPECT_GT(jar->fillAmount, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, JarStopTest,
                         ::testing::Values(BreakCase{"LiftThePointer", Break::LiftThePointer},
                                           BreakCase{"MoveOutOfReach", Break::MoveOutOfReach},
                                           BreakCase{"RunDry", Break::RunDry}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JarTest, BackWithinReachItTiltsAgainAndPoursIntoTheNearestGlassInOrder) {
  JarController* jar = MakeJar({3, 2});
  GlassController* first = MakeGlass("First", {-3, 2});
  GlassController* second = MakeGlass("Second", {-3.1f, 2});  // both within reach of one point
  PourInto(jar, first);
  EXPECT_EQ(jar->glass(), first) << "glasses are searched in child order";
  StepSeconds(0.1f);
  HoldAt({0, 2});  // out of reach of both
  StepSeconds(0.2f);
  EXPECT_EQ(jar->glass(), nullptr);
  const Vec3 kept = first->zonaItem->localScale();
  second->transform().SetAsFirstSibling();
  const int tilt = PourInto(jar, second, false);
  EXPECT_GT(tilt, 15) << "a new pour tilts from upright again";
  EXPECT_EQ(jar->glass(), second);
  StepSeconds(0.2f);
  EXPECT_EQ(first->zonaItem->localScale(), kept);
  EXPECT_NEAR(ScaleOf(second->zonaItem.get()), 1.5f * 0.2f / kSqrt3, 0.02f);
}

TEST_F(JarTest, TheLiquidTakesTheJarsOrderWhileDraggedAndAfterTheReleaseAndTheFall) {
  JarController* jar = MakeJar({3, 2});
  jar->liquidAmount->sortingOrder = 7;
  Step();
  EXPECT_EQ(jar->liquidAmount->sortingOrder, jar->sr->sortingOrder);
  Grab(*jar);
  HoldAt({1, 1});
  Step();
  EXPECT_EQ(jar->sr->sortingOrder, ItemController::kDraggedSortingOrder);
  EXPECT_EQ(jar->liquidAmount->sortingOrder, ItemController::kDraggedSortingOrder);
  LetGoAt({1, 1});  // in the air: it falls to the floor line
  EXPECT_LT(jar->sr->sortingOrder, ItemController::kDraggedSortingOrder);
  EXPECT_EQ(jar->liquidAmount->sortingOrder, jar->sr->sortingOrder) << "drawn over what stands in front of the jar";
  StepSeconds(1.0f);
  ASSERT_NEAR(jar->floorAnchor->position().y, kHouseFloorY, 0.35f);
  int landed = -1;
  ASSERT_TRUE(DepthSortOrder(jar->floorAnchor->position(), landed));
  EXPECT_EQ(jar->sr->sortingOrder, landed);
  EXPECT_EQ(jar->liquidAmount->sortingOrder, landed);
}

// ---- the watering can and the tap ---------------------------------------------------------------

class CanTest : public LiquidsWorld {};

TEST_F(CanTest, OverASownPotItTiltsSoundsOnceAndDrainsWhileThePotIsWet) {
  FlowerPot* pot = MakePot("Pot", {-3, 0}, 44);
  pot->hasSeed = true;
  pot->seedId = 1;
  LiquidRecipient* can = MakeCan({3, 2});
  Step();
  Grab(*can);
  HoldAt(pot->activationZone->position() + Vec3{0.5f, 0.3f, 0});  // 0.58 away: within 0.75
  Step(2);  // a drag event looks for a pot before it moves the can
  EXPECT_EQ(LogCount("ENCUENTRA"), 1);
  EXPECT_EQ(can->currentPot.get(), pot);
  EXPECT_EQ(can->sr->sortingOrder, 44) << "the can takes the pot's order while over it";
  EXPECT_EQ(can->liquidAmount->sortingOrder, 43);
  int tilt = 0;
  while (!Emitting(can->particles.get()) && tilt < 200) {
    ASSERT_EQ(Playing(watering), 0);
    ASSERT_EQ(can->fillAmount, 1.0f);
    Step();
    ++tilt;
  }
  EXPECT_NEAR(tilt * dt, 45.0f / 130.0f, 2.5f * dt);
  EXPECT_EQ(Playing(watering), 1);
  EXPECT_TRUE(pot->isWet);
  const float fill0 = can->fillAmount;
  for (int i = 1; i <= Frames(0.5f); ++i) {
    Step();
    ASSERT_NEAR(can->fillAmount, fill0 - dt * i, 1e-4f);
    ASSERT_EQ(can->liquidMarker->localScale().y, can->fillAmount);
    ASSERT_TRUE(pot->isWet);
  }
  EXPECT_NEAR(ScaleOf(pot->zonaItem.get()), 0.5f * 0.5f / kSqrt3, 0.01f);
  StepSeconds(0.6f);  // 1 s of water in a full can
  EXPECT_LE(can->fillAmount, 0.0f);
  EXPECT_FALSE(pot->isWet) << "the next drag event finds the can dry";
  EXPECT_FALSE(can->particles->isEmitting());
  EXPECT_EQ(can->currentPot.get(), nullptr);
  const Vec3 grown = pot->zonaItem->localScale();
  StepSeconds(0.5f);
  EXPECT_EQ(pot->zonaItem->localScale(), grown);
  EXPECT_EQ(Playing(watering), 1) << "one sound a watering";
  EXPECT_EQ(LogCount("ENCUENTRA"), 1) << "a dry can finds no pot";
}

TEST_F(CanTest, APotWithoutASeedIsIgnoredAndNeverGrows) {
  FlowerPot* pot = MakePot("Pot", {-3, 0});
  LiquidRecipient* can = MakeCan({3, 2});
  Step();
  Grab(*can);
  HoldAt(pot->activationZone->position());
  StepSeconds(2.0f);
  EXPECT_EQ(LogCount("ENCUENTRA"), 0);
  EXPECT_EQ(can->fillAmount, 1.0f);
  EXPECT_FALSE(pot->isWet);
  EXPECT_FALSE(pot->isGrowing());
  EXPECT_EQ(pot->zonaItem->localScale(), Vec3(0, 0, 0));
  EXPECT_FALSE(Emitting(can->particles.get()));
  EXPECT_NEAR(Vec3::Distance2D(can->transform().position(), pot->activationZone->position()), 0, 1e-3f);
}

TEST_F(CanTest, HeldNearATapItIsHeldThereAndRefillsToFullNotBeyond) {
  WaterFiller* tap = MakeTap({-4, 1});
  LiquidRecipient* can = MakeCan({3, 2}, 0.4f);
  Step();
  EXPECT_FALSE(tap->particle->gameObject().activeSelf()) << "a tap's water is hidden until it runs";
  Grab(*can);
  HoldAt(tap->activationZone->position() + Vec3{0.6f, 0.3f, 0});  // 0.67 from the can itself
  Step(2);
  EXPECT_EQ(LogCount("ENCUENTRA"), 1);
  EXPECT_EQ(can->currentWaterFiller.get(), tap);
  EXPECT_EQ(can->transform().position(), tap->activationZone->position()) << "held at the tap, even while dragged";
  EXPECT_TRUE(Emitting(tap->particle.get()));
  EXPECT_EQ(Playing(watering), 1);
  StepSeconds(0.3f);
  EXPECT_NEAR(can->fillAmount, 0.4f + 0.3f + dt, 1.5f * dt);
  EXPECT_EQ(can->liquidMarker->localScale().y, can->fillAmount);
  StepSeconds(0.35f);  // 0.6 s fills it
  EXPECT_EQ(can->fillAmount, 1.0f);
  EXPECT_EQ(can->liquidMarker->localScale().y, 1.0f);
  EXPECT_EQ(can->currentWaterFiller.get(), nullptr);
  EXPECT_FALSE(tap->particle->isEmitting());
  StepSeconds(1.0f);
  EXPECT_EQ(can->fillAmount, 1.0f) << "never beyond full";
  EXPECT_EQ(LogCount("ENCUENTRA"), 1) << "a full can ignores the tap";
  EXPECT_EQ(Playing(watering), 1);
}

TEST_F(CanTest, AFullCanIgnoresTheTapAndFollowsThePointer) {
  WaterFiller* tap = MakeTap({-4, 1});
  LiquidRecipient* can = MakeCan({3, 2});
  Step();
  Grab(*can);
  HoldAt(tap->activationZone->position() + Vec3{0.2f, 0, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(LogCount("ENCUENTRA"), 0);
  EXPECT_EQ(can->currentWaterFiller.get(), nullptr);
  EXPECT_FALSE(Emitting(tap->particle.get()));
  EXPECT_NEAR(can->transform().position().x, tap->activationZone->position().x + 0.2f, 1e-3f);
}

TEST_F(CanTest, LetGoDuringARefillItEndsFullAtTheTapAndThenDrops) {
  WaterFiller* tap = MakeTap({-4, 1});
  LiquidRecipient* can = MakeCan({3, 2}, 0.4f);
  Step();
  Grab(*can);
  HoldAt(tap->activationZone->position());
  StepSeconds(0.2f);
  ASSERT_EQ(can->currentWaterFiller.get(), tap);
  LetGoAt({0, 0});
  EXPECT_EQ(can->transform().position(), tap->activationZone->position());
  const Vec3 tapAt = tap->activationZone->position();
  bool full = false;
  for (int i = 0; i < Frames(1.0f) && !full; ++i) {
    Step();
    full = can->currentWaterFiller.get() == nullptr;
    if (!full) {
      ASSERT_EQ(can->transform().position(), tapAt) << "still held at the tap, frame " << i;
    }
  }
  ASSERT_TRUE(full);
  EXPECT_EQ(can->fillAmount, 1.0f);
  EXPECT_FALSE(tap->particle->isEmitting());
  EXPECT_EQ(Record(*can), "") << "nothing recorded while it hung at the tap";
  StepSeconds(1.0f);
  EXPECT_NEAR(can->floorAnchor->position().y, kHouseFloorY, 0.35f) << "then it falls to the floor line";
  EXPECT_NEAR(can->transform().position().x, tapAt.x, 1e-3f);
  EXPECT_NE(Record(*can), "");
}

TEST_F(CanTest, ARoomWithoutPotsOrTapsIsOneLogLineAndAnOrdinaryDrag) {
  garden.controller->specificZones.clear();
  LiquidRecipient* can = MakeCan({3, 2}, 0.5f);
  FlowerSeeds* bag = MakeBag("Bag", {-3, 2}, 1);
  Step();
  Grab(*can);
  HoldAt({0, 1});
  StepSeconds(0.3f);
  LetGoAt({0, 1});
  Grab(*bag);
  HoldAt({1, 1});
  StepSeconds(0.3f);
  EXPECT_NEAR(can->transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(bag->transform().position().x, 1, 1e-3f);
  EXPECT_EQ(LogCount("watering can: the current room has no zone 0; nothing to pour into there"), 1);
  EXPECT_EQ(LogCount("watering can: the current room has no zone 1; nothing to pour into there"), 1);
  EXPECT_EQ(LogCount("seeds: the current room has no zone 0; nothing to pour into there"), 1);
  EXPECT_EQ(can->fillAmount, 0.5f);
}

}  // namespace
}  // namespace casita::test
