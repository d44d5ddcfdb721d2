// Tap toys and variety: the picture swapper's cycle with its matching colliders, the animated
// toy's trigger, the particle toggle, the spawn point that is never empty, and random pictures
// and colours drawn from their lists.
#include <gtest/gtest.h>

#include <set>

#include "household/AnimatorActivator.h"
#include "household/ParicleActivator.h"
#include "household/RandomItemSpawnList.h"
#include "household/SetUpRandomColorSprite.h"
#include "household/SetUpRandomSprite.h"
#include "household/SpriteSwapperActivator.h"
#include "items/FurnitureFixture.h"
#include "platform/anim/Animator.h"

namespace casita::test {
namespace {

// Taps toys in a room and checks what each changes: a picture and its collider, an animation, a
// particle system, the item offered at a spawn point, or a randomly drawn picture or colour.
// MakeToy supplies a plain drawn object among the room's fixed items, and each test adds the
// component it is about. Where a component needs its fields before it wakes, the object is
// switched off first, filled in and then enabled. SpawnTest builds on the same room with three
// item templates and a box that offers copies of them.
class TapToyTest : public FurnitureWorld {
 protected:
  TapToyTest() { room = MakeWideRoom("LivingRoom"); }

  // A tap toy in the room's fixed objects, one unit square at `at`, drawn above the background.
  GameObject* MakeToy(const std::string& name, Vec3 at) {
    GameObject* go = Make(name, at, room.controller->zonaStaticItems.get());
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite();
    sr->sortingOrder = 30;
    return go;
  }

  Room room;
};

TEST_F(TapToyTest, TheSwapperStepsOneTwoZeroOneAndOnlyTheMatchingColliderTakesTheFinger) {
  GameObject* lamp = MakeToy("Lamp", {2, 0});
  // Switched off until the pictures and colliders are filled in, so the swapper first wakes with
  // complete lists.
  lamp->SetActive(false);
  const std::vector<std::shared_ptr<Sprite>> pictures = {MakeSprite(), MakeSprite(), MakeSprite()};
  auto* swapper = lamp->AddComponent<SpriteSwapperActivator>();
  swapper->sprites = pictures;
  for (int i = 0; i < 3; ++i) {
    auto* col = lamp->AddComponent<BoxCollider2D>();
    // The widths are 1, 1.5 and 2, all centred on the toy, so a tap off the middle tells which
    // collider is on. Only the first starts enabled, to match picture 0.
    col->size = {1.0f + 0.5f * static_cast<float>(i), 1};  // the pictures differ in width
    col->SetEnabled(i == 0);
    swapper->cols.push_back(col);
  }
  lamp->GetComponent<SpriteRenderer>()->sprite = pictures[0];
  lamp->SetActive(true);
  Step();
  // The swapper starts at picture 0, so the first tap shows 1; the third wraps from 2 to 0. The
  // fourth leaves it at 1 for the taps to the side below.
  for (int expected : {1, 2, 0, 1}) {
    TapWorld({2, 0});
    SCOPED_TRACE(expected);
    EXPECT_EQ(swapper->shownPicture(), expected);
    EXPECT_EQ(lamp->GetComponent<SpriteRenderer>()->sprite, pictures[static_cast<std::size_t>(expected)]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(swapper->cols[static_cast<std::size_t>(i)]->enabled(), i == expected) << i;
  }
  // Picture 1 is 1.5 wide: a tap 0.9 right of its middle misses it, and nothing changes.
  TapWorld({2.9f, 0});
  // Half of 1.5 is 0.75, less than 0.9. Had the widest collider stayed enabled, this tap would
  // have advanced the picture.
  EXPECT_EQ(swapper->shownPicture(), 1);
  // Picture 2 is 2 wide: once it shows, the same tap to the side hits.
  TapWorld({2, 0});
  TapWorld({2.9f, 0});
  // Half of 2 is 1, so 0.9 is inside; the hit moves the cycle from 2 round to 0.
  EXPECT_EQ(swapper->shownPicture(), 0);
}

TEST_F(TapToyTest, ASwapperWithoutPicturesStaysAsItIs) {
  GameObject* toy = MakeToy("Curtain", {0, 0});
  toy->AddComponent<BoxCollider2D>();
  // The picture list is left empty: a tap has no next picture to step to, so the index stays 0 and
  // the renderer keeps its sprite.
  auto* swapper = toy->AddComponent<SpriteSwapperActivator>();
  const auto before = toy->GetComponent<SpriteRenderer>()->sprite;
  TapWorld({0, 0});
  EXPECT_EQ(swapper->shownPicture(), 0);
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sprite, before);
}

TEST_F(TapToyTest, ATapStartsTheAnimationOfAnAnimatedToy) {
  GameObject* radio = MakeToy("Radio", {-2, 1});
  radio->AddComponent<BoxCollider2D>();
  Add<Animator>(radio, [](Animator& a) { a.controller = "TapBounce"; });
  radio->AddComponent<AnimatorActivator>();
  Step(3);
  auto* anim = radio->GetComponent<Animator>();
  // An ASSERT, because the checks below mean something only if the toy is at rest before the
  // press.
  ASSERT_TRUE(anim->IsInState("Idle"));
  PointerDownWorld({-2, 1});
  Step();
  EXPECT_TRUE(anim->IsInState("Idle")) << "a press alone does not start it";
  PointerUpWorld({-2, 1});
  Step(2);
  EXPECT_TRUE(anim->IsInState("Bounce"));
}

TEST_F(TapToyTest, EachPressTogglesTheParticlesWhichStartOffWheneverEnabled) {
  GameObject* bath = MakeToy("Bath", {0, -1});
  bath->SetActive(false);
  bath->AddComponent<BoxCollider2D>();
  GameObject* bubbles = Make("Bubbles", {0, 0}, &bath->transform());
  auto* ps = bubbles->AddComponent<ParticleSystem>();
  // Set so that the particles would start by themselves; that they are off below is therefore the
  // activator's doing.
  ps->playOnAwake = true;
  bath->AddComponent<ParicleActivator>()->particle = ps;
  bath->SetActive(true);
  EXPECT_FALSE(bubbles->activeSelf()) << "off when the room shows";
  TapWorld({0, -1});
  EXPECT_TRUE(bubbles->activeSelf());
  EXPECT_TRUE(ps->isEmitting());
  // Gives the system time to emit, as particleCount need not rise in the frame it is turned on.
  StepSeconds(0.5f);
  EXPECT_GT(ps->particleCount(), 0);
  // The second press is checked through isEmitting alone; particles already in the air may live
  // on.
  TapWorld({0, -1});
  EXPECT_FALSE(ps->isEmitting());
  TapWorld({0, -1});
  EXPECT_TRUE(ps->isEmitting());
  // Leaving and entering the room turns them off again.
  room.object->SetActive(false);
  // The last tap left the particles on, so finding them off without a frame in between shows that
  // enabling itself resets them.
  room.object->SetActive(true);
  EXPECT_FALSE(bubbles->activeSelf());
}

// ---- the spawn point ---------------------------------------------------------------------------

class SpawnTest : public TapToyTest {
 protected:
  SpawnTest() {
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Toy" + std::to_string(i);
      // The raw string is closed and reopened to splice in the name and the id, giving Toy0 to
      // Toy2 with ids 900 to 902. dontFallOnStart keeps an offered copy from dropping off the
      // spawn point.
      templates.push_back(SceneLoader::DefineTemplate(*world, name, R"({
        "name": ")" + name + R"(",
        "components": [
          {"type": "SpriteRenderer", "sortingOrder": 40},
          {"type": "BoxCollider2D"},
          {"type": "ItemController", "floorAnchor": "Floor", "grabAnchor": "", "dontFallOnStart": true,
           "itemSavedData": {"itemId": )" + std::to_string(900 + i) + R"(}}
        ],
        "children": [ {"name": "Floor", "position": [0, -0.5]} ] })"));
    }
    box = Make("ToyBox", {-4, 0}, room.controller->zonaStaticItems.get());
    // The box stays off until the templates and the spawn point are set, so the spawner never
    // wakes without them.
    box->SetActive(false);
    point = Make("SpawnPoint", {-4, 0.5f}, &box->transform());
    spawner = box->AddComponent<RandomItemSpawnList>();
    for (GameObject* t : templates) spawner->itemList.push_back(t);
    spawner->spawnPoint = &point->transform();
    box->SetActive(true);
  }
  // Gives the name of the one item on offer, or an empty string when there are none or several, so
  // a single check for empty covers both failures.
  std::string Offered() const {
    return point->transform().childCount() == 1 ? point->transform().children().front()->gameObject().name : "";
  }

  std::vector<GameObject*> templates;
  GameObject* box = nullptr;
  GameObject* point = nullptr;
  RandomItemSpawnList* spawner = nullptr;
};

TEST_F(SpawnTest, ThePointAlwaysOffersOneCopyOfARandomTemplate) {
  Step();
  ASSERT_EQ(point->transform().childCount(), 1);
  GameObject* first = &point->transform().children().front()->gameObject();
  EXPECT_EQ(first->transform().localPosition(), (Vec3{0, 0, 0}));
  // The template sets no mask interaction, so this value is given to the copy when it is offered.
  EXPECT_EQ(first->GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  Step(5);
  EXPECT_EQ(point->transform().childCount(), 1) << "one at a time";

  // Taken out with the finger, the next frame offers another; the one taken is a free item.
  DragAndRelease(first->GetComponent<ItemController>(), {2, -4});
  EXPECT_EQ(first->transform().parent(), room.items);
  // Refilled during the frames DragAndRelease itself runs; no extra Step is needed here.
  EXPECT_EQ(point->transform().childCount(), 1);
  EXPECT_NE(&point->transform().children().front()->gameObject(), first);

  // Over many offers, every template comes up.
  std::set<std::string> seen;
  // If the draws are even, one template is missed 60 times with a chance of (2/3)^60, about 3 in
  // 100 billion, so the check below does not fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    const std::string offered = Offered();
    ASSERT_FALSE(offered.empty());
    // Only the first four characters are compared, so whatever follows the template's name in the
    // copy's name does not matter.
    seen.insert(offered.substr(0, 4));
    world->Destroy(&point->transform().children().front()->gameObject());
    // Two frames, so that the destroyed copy can go and the emptied point be refilled before the
    // next pass reads it.
    Step();
    Step();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Toy0", "Toy1", "Toy2"}));
}

TEST_F(SpawnTest, AnEmptyListOffersNothing) {
  // Cleared after the box was enabled but before its first frame, so a count of 0 also shows that
  // enabling alone makes no copy.
  spawner->itemList.clear();
  Step(3);
  EXPECT_EQ(point->transform().childCount(), 0);
}

// ---- random pictures and colours ---------------------------------------------------------------

TEST_F(TapToyTest, RandomPicturesAndColoursComeFromTheirListsAndEveryEntryComesUp) {
  const std::vector<std::shared_ptr<Sprite>> pictures = {MakeSprite(), MakeSprite(), MakeSprite()};
  const std::vector<Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  std::vector<SpriteRenderer*> pictured, coloured;
  // With three entries and even draws, 40 tries miss a given one with a chance of (2/3)^40, about
  // 1 in 10 million. Fewer toys would make the test fail now and then.
  for (int i = 0; i < 40; ++i) {
    GameObject* a = MakeToy("Cushion", {0, 0});
    pictured.push_back(a->GetComponent<SpriteRenderer>());
    Add<SetUpRandomSprite>(a, [&](SetUpRandomSprite& s) { s.sprites = pictures; });
    GameObject* b = MakeToy("Towel", {0, 0});
    coloured.push_back(b->GetComponent<SpriteRenderer>());
    Add<SetUpRandomColorSprite>(b, [&](SetUpRandomColorSprite& s) { s.color = colours; });
  }
  Step();
  std::set<const Sprite*> seenPictures;
  int coloursSeen[3] = {0, 0, 0};
  for (SpriteRenderer* sr : pictured) seenPictures.insert(sr->sprite.get());
  for (SpriteRenderer* sr : coloured)
    for (int k = 0; k < 3; ++k)
      if (sr->color == colours[static_cast<std::size_t>(k)]) ++coloursSeen[k];
  // Comparing whole sets checks two things at once: every picture came up, and none came from
  // outside the list.
  EXPECT_EQ(seenPictures, (std::set<const Sprite*>{pictures[0].get(), pictures[1].get(), pictures[2].get()}));
  // The three colours differ, so a renderer is counted at most once; a total of 40 means that none
  // kept another colour.
  EXPECT_EQ(coloursSeen[0] + coloursSeen[1] + coloursSeen[2], 40) << "every colour is one of the list";
  for (int k = 0; k < 3; ++k) EXPECT_GT(coloursSeen[k], 0) << k;
}

TEST_F(TapToyTest, EmptyListsLeaveThePictureAndColourAsTheyAre) {
  GameObject* a = MakeToy("Plain", {0, 0});
  SpriteRenderer* sr = a->GetComponent<SpriteRenderer>();
  const auto picture = sr->sprite;
  // Grey and not white, so a component that reset the colour to plain white would be noticed.
  sr->color = {0.5f, 0.5f, 0.5f, 1};
  a->AddComponent<SetUpRandomSprite>();
  a->AddComponent<SetUpRandomColorSprite>();
  Step(2);
  EXPECT_EQ(sr->sprite, picture);
  EXPECT_EQ(sr->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace casita::test
