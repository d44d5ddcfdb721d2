// Plants: a seed bag over a pot tilts, shakes seeds and sows after a second (and sows nothing
// when it leaves the pot or is let go first); a bag of the pot's own kind is skipped, another
// kind sows again; a sown pot grows only while watered and is full after about 3.46 s of
// watering in all, however the watering is split; the flower's picture follows the seed kind.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "household/LiquidsFixture.h"
#include "platform/assets/Resources.h"

namespace casita::test {
namespace {

const float kSqrt3 = std::sqrt(3.0f);

class SeedsTest : public LiquidsWorld {
 protected:
  // Holds the bag's spout `offset` from the pot's point until the seeds fall; answers the
  // frames of the tilt.
  int TipOver(FlowerSeeds* bag, FlowerPot* pot, Vec3 offset = {0.3f, 0, 0}) {
    Grab(*bag);
    HoldAt(pot->activationZone->position() + offset);
    int frames = 0;
    while (!Emitting(bag->particles.get()) && frames < 200) {
      EXPECT_EQ(Playing(seedsSound), 0);
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SeedsTest, ABagOverAPotTiltsSoundsShakesSeedsAndSowsAfterASecond) {
  FlowerPot* pot = MakePot("Pot", {-3, 0}, 38);
  FlowerSeeds* bag = MakeBag("Bag", {3, 2}, 4);
  Step();
  EXPECT_FALSE(bag->particles->gameObject().activeSelf());
  const int tilt = TipOver(bag, pot);
  EXPECT_EQ(LogCount("ENCUENTRA"), 1);
  EXPECT_NEAR(tilt * dt, 0.5f, 2.5f * dt) << "45 degrees at 90 a second";
  EXPECT_FLOAT_EQ(ZAngle(*bag), 45.0f);
  EXPECT_EQ(Playing(seedsSound), 1);
  EXPECT_EQ(bag->sr->sortingOrder, 38) << "the bag takes the pot's order while over it";
  StepSeconds(0.9f);
  EXPECT_FALSE(pot->hasSeed);
  EXPECT_EQ(pot->seedId, -1);
  StepSeconds(0.15f);
  EXPECT_TRUE(pot->hasSeed);
  EXPECT_EQ(pot->seedId, 4);
  EXPECT_FALSE(bag->doMotion);
  EXPECT_EQ(pot->zonaItem->localScale(), Vec3(0, 0, 0)) << "sown, the flower waits for water";
  StepSeconds(1.0f);
  EXPECT_EQ(LogCount("ENCUENTRA"), 1) << "held on, the bag skips the pot it has just sown";
  EXPECT_EQ(Playing(seedsSound), 1);
}

enum class After { MoveTo055, MoveTo065, LetGo };

struct SowCase {
  const char* name;
  After after;
  bool sown;
};

class SowingTest : public SeedsTest, public ::testing::WithParamInterface<SowCase> {};

TEST_P(SowingTest, WhatHappensDuringTheSecondOfSeeds) {
  const SowCase c = GetParam();
  FlowerPot* pot = MakePot("Pot", {-3, 0});
  FlowerSeeds* bag = MakeBag("Bag", {3, 2}, 2);
  Step();
  TipOver(bag, pot);
  StepSeconds(0.3f);
  if (c.after == After::MoveTo055) HoldAt(pot->activationZone->position() + Vec3{0.55f, 0, 0});
  if (c.after == After::MoveTo065) HoldAt(pot->activationZone->position() + Vec3{0, 0.65f, 0});
  if (c.after == After::LetGo) LetGoAt(pot->activationZone->position() + Vec3{0.3f, 0, 0});
  StepSeconds(1.0f);
  EXPECT_EQ(pot->hasSeed, c.sown);
  EXPECT_EQ(pot->seedId, c.sown ? 2 : -1);
  if (!c.sown) {
    EXPECT_EQ(bag->currentPot.get(), nullptr);
    EXPECT_FLOAT_EQ(ZAngle(*bag), 0.0f);
    EXPECT_FALSE(bag->isSowing());
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, SowingTest,
                         ::testing::Values(SowCase{"WithinTheKeptReach", After::MoveTo055, true},
                                           SowCase{"BeyondTheKeptReach", After::MoveTo065, false},
                                           SowCase{"LetGo", After::LetGo, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeedsTest, ABagOfTheSameKindIsSkippedAndAnotherKindSowsAgain) {
  FlowerPot* pot = MakePot("Pot", {-3, 0});
  pot->hasSeed = true;
  pot->seedId = 2;
  FlowerSeeds* same = MakeBag("Same", {3, 2}, 2);
  FlowerSeeds* other = MakeBag("Other", {5, 2}, 5);
  Step();
  Grab(*same);
  HoldAt(pot->activationZone->position());
  StepSeconds(2.0f);
  EXPECT_EQ(LogCount("ENCUENTRA"), 0);
  EXPECT_FLOAT_EQ(ZAngle(*same), 0.0f);
  EXPECT_FALSE(Emitting(same->particles.get()));
  LetGoAt({1, 2});
  StepSeconds(0.5f);
  TipOver(other, pot);
  StepSeconds(1.05f);
  EXPECT_EQ(LogCount("ENCUENTRA"), 1);
  EXPECT_TRUE(pot->hasSeed);
  EXPECT_EQ(pot->seedId, 5);
}

// A bag that left one pot while its seeds were falling and found another starts afresh there:
// the first pot's second does not sow the second pot early.
TEST_F(SeedsTest, ASowingLeftHalfWayDoesNotSowTheNextPotEarly) {
  FlowerPot* first = MakePot("First", {-3, 0});
  FlowerPot* second = MakePot("Second", {1, 0});
  FlowerSeeds* bag = MakeBag("Bag", {5, 2}, 3);
  Step();
  TipOver(bag, first);
  StepSeconds(0.3f);
  HoldAt(second->activationZone->position());
  Step(2);  // a drag event looks for a pot before it moves the bag
  Step();  // the next one lets the first pot go, the one after finds the second
  ASSERT_EQ(bag->currentPot.get(), second);
  StepSeconds(1.2f);  // the first sowing's second would have ended 0.7 s after the move
  EXPECT_FALSE(second->hasSeed);
  StepSeconds(0.4f);  // its own tilt (0.5 s) and second of seeds
  EXPECT_TRUE(second->hasSeed);
  EXPECT_EQ(second->seedId, 3);
  EXPECT_FALSE(first->hasSeed);
}

// ---- growth ------------------------------------------------------------------------------------

class GrowthTest : public LiquidsWorld {
 protected:
  // Holds the can on the pot until it has watered for `seconds` (counted in frames in which the
  // pot was wet), then moves it out of reach; answers the frames watered.
  int WaterFor(FlowerPot* pot, float seconds) {
    HoldAt(pot->activationZone->position());
    int wet = 0, guard = 0;
    while (wet < Frames(seconds) && guard++ < 1000) {
      Step();
      if (pot->isWet) ++wet;
    }
    HoldAt({4, 3});
    do {  // a drag event measures the reach before it moves the can: one more wet frame
      Step();
      if (pot->isWet) ++wet;
    } while (pot->isWet && guard++ < 1000);
    return wet;
  }
  // Each watering's first wet frame only starts the pot's growth routine.
  static float Expected(int wetFrames, int waterings, float frame) {
    return std::min(1.0f, FlowerPot::kGrowUnitsPerSecond * (wetFrames - waterings) * frame / kSqrt3);
  }
};

TEST_F(GrowthTest, ASownPotGrowsOnlyWhileWateredAndIsFullAfterAbout3_46SecondsInAll) {
  FlowerPot* pot = MakePot("Pot", {-3, 0});
  pot->hasSeed = true;
  pot->seedId = 1;
  LiquidRecipient* can = MakeCan({3, 2}, 1, 0.25f);  // four seconds of water
  Step();
  Grab(*can);
  int wet = 0;
  for (int go = 1; go <= 2; ++go) {
    wet += WaterFor(pot, 1.3f);
    const Vec3 reached = pot->zonaItem->localScale();
    EXPECT_NEAR(reached.x, Expected(wet, go, dt), 0.006f) << "after watering " << go;
    EXPECT_EQ(reached.x, reached.y);
    StepSeconds(0.6f);
    EXPECT_EQ(pot->zonaItem->localScale(), reached) << "no growth between waterings";
  }
  // The third watering: full exactly when 2 x sqrt(3) s of growth have passed.
  HoldAt(pot->activationZone->position());
  int growthFrames = wet - 2;
  bool wasWet = false;
  for (int guard = 0; pot->zonaItem->localScale() != Vec3(1, 1, 1) && guard < 200; ++guard) {
    Step();
    if (pot->isWet && wasWet) ++growthFrames;
    wasWet = wasWet || pot->isWet;
    if (pot->zonaItem->localScale() != Vec3(1, 1, 1)) {
      ASSERT_LT(growthFrames * dt, 2 * kSqrt3 + dt) << "not full yet after " << growthFrames * dt << " s";
    }
  }
  EXPECT_EQ(pot->zonaItem->localScale(), Vec3(1, 1, 1));
  EXPECT_NEAR(growthFrames * dt, 2 * kSqrt3, 1.5f * dt);
  StepSeconds(0.5f);
  EXPECT_EQ(pot->zonaItem->localScale(), Vec3(1, 1, 1)) << "full size is where it stops";
}

// Writes one plain picture per listed seed kind under a temporary content root.
class FlowerPictureTest : public LiquidsWorld {
 protected:
  FlowerPictureTest() : root_(std::filesystem::temp_directory_path() / ("casita-flowers-" + std::to_string(::getpid()))) {
    for (int seed : {0, 3, 11}) {
      const auto file = root_ / "sprites/Flowers" / ("PROP_FLOR_" + std::to_string(seed) + ".png");
      std::filesystem::create_directories(file.parent_path());
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
      IMG_SavePNG(s, file.c_str());
      SDL_FreeSurface(s);
    }
    saved_ = Resources::Roots();
    Resources::SetRoots({root_.string()});
  }
  ~FlowerPictureTest() override {
    Resources::SetRoots(saved_);
    Resources::ClearCache();
    std::filesystem::remove_all(root_);
  }
  // Waters a pot sown with `seed` for a few frames, directly through its interface.
  FlowerPot* Watered(int seed, const std::string& name) {
    FlowerPot* pot = MakePot(name, {static_cast<float>(seedCount_++) * 1.5f - 6, 0}, 30);
    pot->hasSeed = true;
    pot->seedId = seed;
    Step();
    pot->isWet = true;
    pot->GrowFlower();
    Step(3);
    return pot;
  }

 private:
  std::filesystem::path root_;
  std::vector<std::string> saved_;
  int seedCount_ = 0;
};

TEST_F(FlowerPictureTest, TheFlowerShowsThePictureOfItsSeedKindOrNoneWhenThereIsNone) {
  struct Case {
    int seed;
    const char* path;
  };
  for (const Case c : {Case{0, "Flowers/PROP_FLOR_0"}, Case{3, "Flowers/PROP_FLOR_3"}, Case{11, "Flowers/PROP_FLOR_11"},
                       Case{7, nullptr}}) {
    FlowerPot* pot = Watered(c.seed, "Pot" + std::to_string(c.seed));
    const auto& sprite = pot->flowerSprite->sprite;
    if (c.path) {
      ASSERT_TRUE(sprite) << "seed " << c.seed;
      EXPECT_EQ(sprite->path, c.path);
    } else {
      EXPECT_FALSE(sprite) << "a kind without a picture leaves the flower without one";
    }
    EXPECT_GT(ScaleOf(pot->zonaItem.get()), 0.0f) << "it grows all the same";
    EXPECT_EQ(pot->flowerSprite->sortingOrder, 31) << "one order above the pot";
  }
}

TEST_F(FlowerPictureTest, ResownWithAnotherKindTheFlowerTakesItsPictureAtTheNextWateringAtItsSize) {
  FlowerPot* pot = Watered(3, "Pot");
  pot->isWet = false;
  Step(2);
  const Vec3 size = pot->zonaItem->localScale();
  pot->seedId = 11;
  Step(5);
  EXPECT_EQ(pot->flowerSprite->sprite->path, "Flowers/PROP_FLOR_3") << "sowing alone changes nothing";
  pot->isWet = true;
  pot->GrowFlower();
  Step(3);
  EXPECT_EQ(pot->flowerSprite->sprite->path, "Flowers/PROP_FLOR_11");
  EXPECT_NEAR(ScaleOf(pot->zonaItem.get()), size.x + 3 * FlowerPot::kGrowUnitsPerSecond * dt / kSqrt3, 1e-4f)
      << "it goes on from the size it had reached";
}

TEST_F(FlowerPictureTest, AGrowthStartedTwiceGrowsAtOnePace) {
  FlowerPot* pot = MakePot("Pot", {0, 0});
  pot->hasSeed = true;
  pot->seedId = 0;
  Step();
  pot->isWet = true;
  pot->GrowFlower();
  pot->GrowFlower();
  Step(30);  // a growth step each frame
  EXPECT_NEAR(ScaleOf(pot->zonaItem.get()), FlowerPot::kGrowUnitsPerSecond * 30 * dt / kSqrt3, 1e-4f);
}

}  // namespace
}  // namespace casita::test
