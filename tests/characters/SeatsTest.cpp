// Seats, beds and rides: the seat search (child order, strict reach, taken and inactive seats),
// the seat's own set-up and sorting, dragging characters over seats, beds laying adults and
// young ones at their heights and hiding them under the mask, rides carrying their sitter and
// setting it down (also when the room is left mid-ride) with a clip of each ride's own, and a
// sitter that is not a character (what pets use).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "characters/BedController.h"
#include "characters/CharacterFixture.h"
#include "characters/SlideController.h"
#include "common/DepthSort.h"

namespace casita::test {
namespace {

// ==== a sitter that is not a character ==========================================================

// The smallest sitter: what a pet needs to offer to lie on a bed and ride a ride.
class TestSitter : public Behaviour {
  CASITA_COMPONENT(TestSitter)

 public:
  Ref<ChairController> seat;
  Ref<SpriteRenderer> sr;
  bool carried = false;
  int unlinked = 0;

  bool SitsOn(const ChairController& s) const { return seat.get() == &s && !carried; }
  void UnlinkFromChair() {
    ++unlinked;
    if (ChairController* s = seat.get()) s->attachable = true;
    seat = nullptr;
  }
  void SetVisibleOutsideOfMask() {
    if (sr) sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  }
  CharType BedSize() const { return CharType::Young; }
};

[[maybe_unused]] const bool kTestSitterSits = SeatSitter::Register<TestSitter>();

// ==== fixture ===================================================================================

class SeatsTest : public CharacterWorld {
 protected:
  SeatsTest() {
    chairs = &Make("Chairs", {}, &room.object->transform())->transform();
    room.controller->zonaChairs = chairs;
    hud->zonaChairs = chairs;  // the room is already shown
    clips->columpioClip = swing = MakeClip("swing", 1.0f);
    clips->camaElasticaClip = boing = MakeClip("boing", 1.0f);
    clips->toboganClip = whee = MakeClip("whee", 1.0f);
    events->SitOnChair.Add([this](Transform* c, Transform* s) { sat.emplace_back(c, s); });
  }

  // A seat under the seat zone with its sit anchor at `sit` and its floor point 0.7 below it.
  ChairController* MakeSeat(const std::string& name, Vec3 sit, bool showSilla = true, Transform* zone = nullptr) {
    GameObject* go = Make(name, sit - Vec3{0, 0.7f, 0}, zone ? zone : chairs);
    go->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = MakeSprite();
    auto* seat = go->AddComponent<ChairController>();
    seat->sr = sr;
    seat->showSilla = showSilla;
    seat->sitAnchor = &Make("Sit", sit, &go->transform())->transform();
    seat->floorAnchor = &Make("Floor", sit - Vec3{0, 0.7f, 0}, &go->transform())->transform();
    go->SetActive(true);
    return seat;
  }

  // Drags `cc` by pressing its chest and moving the finger so that its sit anchor lands on
  // `to`; `release` lets go there.
  void DragSitTo(CharController* cc, Vec3 to, bool release = true) {
    const Vec3 at = Chest(cc);
    const Vec3 by = to - cc->sitAnchor->position();
    PointerDownWorld(at);
    Step();
    PointerMoveWorld(at + Vec3{by.x, by.y, 0});
    Step(2);  // a seat given up in a frame is looked for again in the next
    if (!release) return;
    PointerUpWorld(at + Vec3{by.x, by.y, 0});
    Step();
  }

  float SitDistance(const CharController* cc, const ChairController* seat) const {
    return Vec3::Distance2D(cc->sitAnchor->position(), seat->sitAnchor->position());
  }

  Transform* chairs = nullptr;
  std::shared_ptr<AudioClip> swing, boing, whee;
  std::vector<std::pair<Transform*, Transform*>> sat;
};

// ==== the seat search ===========================================================================

struct SearchCase {
  const char* what;
  std::vector<Vec3> seats;        // sit anchors, in child order
  std::vector<bool> free;         // attachable, per seat
  Vec3 query;
  int expected;                   // index of the seat found, -1 for none
};

TEST_F(SeatsTest, TheSearchTakesTheFirstFreeSeatInChildOrderStrictlyWithinReach) {
  const SearchCase cases[] = {
      {"one in reach", {{1, 0}}, {true}, {1.1f, 0.1f}, 0},
      {"the earlier child wins though the later is nearer", {{1, 0}, {1.3f, 0}}, {true, true}, {1.2f, 0}, 0},
      {"exactly 0.25 is out of reach", {{1, 0}}, {true}, {1.25f, 0}, -1},
      {"just inside 0.25", {{1, 0}}, {true}, {1.2499f, 0}, 0},
      {"0.25 along a diagonal is out", {{0, 0}}, {true}, {0.15f, 0.2f}, -1},
      {"a taken seat is passed over for the next", {{1, 0}, {1.2f, 0}}, {false, true}, {1.1f, 0}, 1},
      {"every seat in reach taken", {{1, 0}, {1.2f, 0}}, {false, false}, {1.1f, 0}, -1},
      {"only x and y count", {{1, 0, 5}}, {true}, {1.1f, 0, -3}, 0},
      {"nothing in reach", {{1, 0}, {-1, 0}}, {true, true}, {0, 0}, -1},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ChairController*> seats;
    for (std::size_t i = 0; i < c.seats.size(); ++i) seats.push_back(MakeSeat("Seat" + std::to_string(i), c.seats[i]));
    Step();  // their first frame frees them
    for (std::size_t i = 0; i < seats.size(); ++i) seats[i]->attachable = c.free[i];
    ChairController* found = hud->CloseEnoughToAChair(c.query);
    EXPECT_EQ(found, c.expected < 0 ? nullptr : seats[c.expected]);
    for (ChairController* s : seats) world->DestroyImmediate(&s->gameObject());
  }
}

TEST_F(SeatsTest, TheSearchSkipsInactiveSeatsAndObjectsThatAreNoSeatAndNeedsAZone) {
  ChairController* hidden = MakeSeat("Hidden", {1, 0});
  hidden->gameObject().SetActive(false);
  Make("Cushion", {1, 0}, chairs);  // no ChairController: skipped, said once
  ChairController* seat = MakeSeat("Seat", {1.1f, 0});
  Step();
  EXPECT_EQ(hud->CloseEnoughToAChair({1, 0}), seat);
  EXPECT_EQ(hud->CloseEnoughToAChair({1, 0}), seat);
  EXPECT_EQ(LogCount("seats: Cushion in the seat zone has no ChairController; skipped"), 1);
  hud->zonaChairs = nullptr;
  EXPECT_EQ(hud->CloseEnoughToAChair({1, 0}), nullptr);
}

// ==== the seat ==================================================================================

TEST_F(SeatsTest, ASeatStartsFreeShowsItsPictureOnlyIfAskedAndSortsByItsFloor) {
  ChairController* chair = MakeSeat("Chair", {-2, -2.5f});
  ChairController* place = MakeSeat("Place", {2, -2.5f}, /*showSilla=*/false);
  chair->attachable = place->attachable = false;  // as a scene might leave them
  Step();
  EXPECT_TRUE(chair->attachable);
  EXPECT_TRUE(place->attachable);
  EXPECT_TRUE(chair->sr->enabled());
  EXPECT_FALSE(place->sr->enabled());
  int expected = 0;
  ASSERT_TRUE(DepthSortOrder(chair->floorAnchor->position(), expected));
  EXPECT_EQ(chair->sr->sortingOrder, expected);
  // A seat that moves sorts again every frame; one told not to keeps its order.
  place->changeSrRendOrd = false;
  const int placeOrder = place->sr->sortingOrder;
  for (ChairController* s : {chair, place}) s->transform().SetPosition(s->transform().position() + Vec3{0, -2, 0});
  Step();
  ASSERT_TRUE(DepthSortOrder(chair->floorAnchor->position(), expected));
  EXPECT_EQ(chair->sr->sortingOrder, expected);
  EXPECT_GT(chair->sr->sortingOrder, placeOrder);
  EXPECT_EQ(place->sr->sortingOrder, placeOrder);
}

// ==== characters on seats =======================================================================

TEST_F(SeatsTest, DraggedOverAFreeSeatTheCharacterSitsAndStandsAgainAQuarterUnitAway) {
  ChairController* chair = MakeSeat("Chair", {3, -2.4f});
  CharController* cc = Spawn(5, {0, kStandY});
  Step();
  DragSitTo(cc, chair->sitAnchor->position() + Vec3{0.1f, 0, 0}, /*release=*/false);
  EXPECT_EQ(cc->closestChair.get(), chair);
  EXPECT_EQ(cc->pointerRepresentation, CharController::kSittingPose);
  EXPECT_EQ(cc->spRenderer->sprite, cc->spriteRepresentation[1]);
  EXPECT_FALSE(cc->cols[0]->enabled());
  EXPECT_TRUE(cc->cols[1]->enabled());
  EXPECT_EQ(cc->spRenderer->sortingOrder, chair->sr->sortingOrder);
  // Held while dragged, the seat is still free for anyone else until the release.
  EXPECT_TRUE(chair->attachable);
  EXPECT_EQ(hud->CloseEnoughToAChair(chair->sitAnchor->position()), chair);
  EXPECT_TRUE(sat.empty());
  // The finger moves on: a quarter unit from the seat it stands again and the seat is let go.
  const Vec3 finger = Chest(cc);
  PointerMoveWorld(finger + Vec3{0.16f, 0, 0});  // sit anchors 0.26 apart
  Step();
  EXPECT_NEAR(SitDistance(cc, chair), 0.26f, 0.005f);
  EXPECT_EQ(cc->closestChair.get(), nullptr);
  EXPECT_EQ(cc->pointerRepresentation, CharController::kStandingPose);
  EXPECT_EQ(cc->spRenderer->sprite, cc->spriteRepresentation[0]);
  EXPECT_TRUE(cc->cols[0]->enabled());
  // Back over it and let go: seated, the seat taken, the hub told.
  PointerMoveWorld(finger);
  Step(2);
  PointerUpWorld(finger);
  Step();
  EXPECT_EQ(cc->closestChair.get(), chair);
  EXPECT_NEAR(SitDistance(cc, chair), 0.0f, 1e-4f);
  EXPECT_FALSE(chair->attachable);
  EXPECT_EQ(hud->CloseEnoughToAChair(chair->sitAnchor->position()), nullptr);
  ASSERT_EQ(sat.size(), 1u);
  EXPECT_EQ(sat[0], std::make_pair(&chair->transform(), &cc->transform()));
}

TEST_F(SeatsTest, ATakenSeatIsPassedOverForTheNextOneInReach) {
  ChairController* left = MakeSeat("SofaLeft", {2.0f, -2.4f});
  ChairController* right = MakeSeat("SofaRight", {2.2f, -2.4f});
  CharController* first = Spawn(0, {-3, kStandY});
  CharController* second = Spawn(6, {-5, kStandY});
  Step();
  DragSitTo(first, {2.1f, -2.4f});
  EXPECT_EQ(first->closestChair.get(), left) << "both in reach: the earlier child";
  DragSitTo(second, {2.1f, -2.4f});
  EXPECT_EQ(second->closestChair.get(), right);
  EXPECT_NEAR(SitDistance(second, right), 0.0f, 1e-4f);
  EXPECT_FALSE(left->attachable);
  EXPECT_FALSE(right->attachable);
}

// ==== beds ======================================================================================

class BedTest : public SeatsTest {
 protected:
  static constexpr float kYoungY = -2.0f;
  static constexpr float kAdultY = -2.3f;

  BedTest() {
    GameObject* go = Make("Bed", {0, kFloorY - 0.3f});
    go->SetActive(false);
    bed = go->AddComponent<BedController>();
    place0 = MakeSeat("BedPlace0", {-1, -1.5f, 0.4f}, false);
    place1 = MakeSeat("BedPlace1", {1, -1.5f, 0.4f}, false);
    bed->chair0 = &place0->transform();
    bed->chair1 = &place1->transform();
    bed->posChaval = &Make("PosChaval", {0, kYoungY}, &go->transform())->transform();
    bed->posAdulto = &Make("PosAdulto", {0, kAdultY}, &go->transform())->transform();
    go->SetActive(true);
  }
  // The world height a place puts its sitter's sit anchor at, given the place's own position.
  float PlaceY(const ChairController* place) const { return place->transform().position().y; }

  BedController* bed = nullptr;
  ChairController* place0 = nullptr;
  ChairController* place1 = nullptr;
};

TEST_F(BedTest, EnabledBothPlacesGoToTheYoungHeightAtDepthZero) {
  for (const ChairController* p : {place0, place1}) {
    EXPECT_FLOAT_EQ(PlaceY(p), kYoungY);
    EXPECT_FLOAT_EQ(p->transform().position().z, 0.0f);
  }
  EXPECT_FLOAT_EQ(place0->transform().position().x, -1.0f);
  EXPECT_FLOAT_EQ(place1->transform().position().x, 1.0f);
}

TEST_F(BedTest, AnAdultLaidOnAPlaceLowersItToTheAdultHeightAndAPressRestoresItAtOnce) {
  CharController* dad = Spawn(0, {-4, kStandY});
  Step();
  DragSitTo(dad, place0->sitAnchor->position());
  EXPECT_EQ(bed->character0.get(), &dad->transform());
  EXPECT_TRUE(bed->chair0Using);
  EXPECT_FALSE(bed->chair1Using);
  EXPECT_FLOAT_EQ(PlaceY(place0), kAdultY);
  EXPECT_FLOAT_EQ(PlaceY(place1), kYoungY);
  Step();
  EXPECT_NEAR(SitDistance(dad, place0), 0.0f, 1e-4f) << "the adult lies where the place went";
  for (SpriteRenderer* sr : {dad->spRenderer.get(), dad->spRendererHair.get(), dad->spFace.get(), dad->ds->spRenderer.get()})
    EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  // The press alone (no drag yet) takes the place back up and shows the whole character again.
  PointerDownWorld(dad->transform().position() + Vec3{0, 0.8f, 0});
  Step();
  EXPECT_FLOAT_EQ(PlaceY(place0), kYoungY);
  EXPECT_FALSE(bed->chair0Using);
  EXPECT_EQ(bed->character0.get(), nullptr);
  EXPECT_EQ(dad->spRenderer->maskInteraction, SpriteMaskInteraction::None);
  PointerUpWorld(dad->transform().position() + Vec3{0, 0.8f, 0});
  Step();
}

TEST_F(BedTest, AYoungOneLiesAtTheYoungHeightAndEachPlaceKeepsItsOwnSleeper) {
  CharController* boy = Spawn(13, {-4, kStandY});
  CharController* mum = Spawn(7, {4, kStandY});
  Step();
  DragSitTo(boy, place1->sitAnchor->position());
  DragSitTo(mum, place0->sitAnchor->position());
  EXPECT_EQ(bed->character1.get(), &boy->transform());
  EXPECT_EQ(bed->character0.get(), &mum->transform());
  EXPECT_FLOAT_EQ(PlaceY(place1), kYoungY);
  EXPECT_FLOAT_EQ(PlaceY(place0), kAdultY);
  EXPECT_EQ(boy->spRenderer->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  // Picking the boy up empties his place only.
  bed->UnlinkTransform(&boy->transform());
  EXPECT_FALSE(bed->chair1Using);
  EXPECT_TRUE(bed->chair0Using);
  EXPECT_FLOAT_EQ(PlaceY(place0), kAdultY);
  // Events about other seats, or about nobody, change nothing.
  bed->SitOnChair(&MakeSeat("Chair", {5, -2})->transform(), &boy->transform());
  bed->UnlinkTransform(nullptr);
  bed->SitOnChair(nullptr, &boy->transform());
  EXPECT_EQ(bed->character0.get(), &mum->transform());
  EXPECT_EQ(bed->character1.get(), nullptr);
}

TEST_F(BedTest, ADisabledBedHearsNothing) {
  bed->SetEnabled(false);
  CharController* dad = Spawn(0, {-4, kStandY});
  Step();
  DragSitTo(dad, place0->sitAnchor->position());
  EXPECT_EQ(dad->closestChair.get(), place0) << "the place is still a seat";
  EXPECT_EQ(bed->character0.get(), nullptr);
  EXPECT_FLOAT_EQ(PlaceY(place0), kYoungY);
  EXPECT_EQ(dad->spRenderer->maskInteraction, SpriteMaskInteraction::None);
  // Enabled again, it listens once, not twice.
  bed->SetEnabled(true);
  bed->SetEnabled(false);
  bed->SetEnabled(true);
  const std::size_t handlers = events->SitOnChair.size();
  bed->SetEnabled(false);
  EXPECT_EQ(events->SitOnChair.size(), handlers - 1);
}

TEST_F(BedTest, APetLiesAtTheYoungHeightUnderTheMaskAndSomethingThatCannotLieLeavesThePlace) {
  GameObject* cat = Make("Cat", {0, 0});
  auto* catSr = cat->AddComponent<SpriteRenderer>();
  auto* sitter = Add<TestSitter>(cat, [&](TestSitter& s) { s.sr = catSr; });
  bed->SitOnChair(&place0->transform(), &cat->transform());
  sitter->seat = place0;
  EXPECT_EQ(bed->character0.get(), &cat->transform());
  EXPECT_FLOAT_EQ(PlaceY(place0), kYoungY);
  EXPECT_EQ(catSr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  // A place that held an adult goes back up for the pet.
  place1->transform().SetPosition({1, kAdultY, 0});
  bed->SitOnChair(&place1->transform(), &cat->transform());
  EXPECT_FLOAT_EQ(PlaceY(place1), kYoungY);
  // A plain object (no sitter behaviour) is noted but the place stays where it is.
  GameObject* box = Make("Box", {0, 0});
  place1->transform().SetPosition({1, -1.0f, 0});
  bed->SitOnChair(&place1->transform(), &box->transform());
  EXPECT_EQ(bed->character1.get(), &box->transform());
  EXPECT_FLOAT_EQ(PlaceY(place1), -1.0f);
}

// ==== rides =====================================================================================

// A ride whose animation takes the anchor from the top (0, 1) to the foot (2, 0.5) of the ride
// in one second, calls EndAnim at the end and goes back to the top.
constexpr const char* kRideJson = R"({
  "parameters": [{"name": "start", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"curves": [{"path": "Anchor", "property": "position", "keys": [[0, [0, 1]]]}]}},
    {"name": "Ride", "clip": {"duration": 1,
      "curves": [{"path": "Anchor", "property": "position", "keys": [[0, [0, 1]], [1, [2, 0.5]]]}],
      "events": [{"time": 1, "function": "EndAnim"}]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Ride", "conditions": [{"param": "start"}]},
    {"from": "Ride", "to": "Idle", "exitTime": 1}
  ]
})";

class RideTest : public SeatsTest {
 protected:
  static constexpr Vec3 kRideAt{2, -3};

  RideTest() {
    GameObject* go = Make("Slide", kRideAt);
    go->SetActive(false);
    Transform* anchor = &Make("Anchor", kRideAt + Vec3{0, 1}, &go->transform())->transform();
    anim = go->AddComponent<Animator>();
    anim->controllerJson = kRideJson;
    // The seat's object goes on the anchor, its sit point 0.7 above.
    seat = MakeSeat("SlideSeat", anchor->position() + Vec3{0, 0.7f}, false);
    seat->changeSrRendOrd = false;
    ride = go->AddComponent<SlideController>();
    ride->anim = anim;
    ride->chairSlide = &seat->transform();
    ride->chairAnchor = anchor;
    go->SetActive(true);
    Step();
  }
  // Where the seat's sit point waits for a sitter.
  Vec3 Top() const { return kRideAt + Vec3{0, 1.7f}; }

  Animator* anim = nullptr;
  ChairController* seat = nullptr;
  SlideController* ride = nullptr;
};

TEST_F(RideTest, ARideCarriesTheSitterAndSetsItDownToFallToTheFloorLine) {
  CharController* girl = Spawn(19, {-3, kStandY});
  Step();
  DragSitTo(girl, Top());
  EXPECT_EQ(ride->character.get(), &girl->transform());
  EXPECT_TRUE(anim->IsInState("Ride"));
  EXPECT_EQ(Playing(boing), 1) << "a slide is not a swing: the trampoline's clip";
  EXPECT_EQ(Playing(swing), 0);
  // Half way: the seat is on the animated point and the girl on the seat, frame after frame.
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_NEAR(Vec3::Distance(seat->transform().position(), ride->chairAnchor->position()), 0.0f, 0.1f);
    EXPECT_NEAR(SitDistance(girl, seat), 0.0f, 0.1f);
  }
  EXPECT_GT(seat->transform().position().x, Top().x + 0.5f);
  EXPECT_EQ(girl->closestChair.get(), seat);
  StepSeconds(0.6f);  // the end of the ride
  EXPECT_EQ(LogCount("UnlinkChar"), 1);
  EXPECT_EQ(girl->closestChair.get(), nullptr);
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(girl->pointerRepresentation, CharController::kStandingPose);
  StepSeconds(0.5f);
  EXPECT_LE(FeetY(girl), kFloorY);
  EXPECT_GT(FeetY(girl), kFloorY - 0.4f) << "stopped at the floor line";
  EXPECT_NEAR(Vec3::Distance(seat->sitAnchor->position(), Top()), 0.0f, 1e-4f) << "the seat is back at the top";
  EXPECT_EQ(Playing(boing), 0);
}

TEST_F(RideTest, ASwingPlaysItsOwnClipOncePerRideAndOtherSeatsStartNothing) {
  ride->isCoplumpio = true;
  ChairController* chair = MakeSeat("Chair", {-4, -2.4f});
  ride->SitChair(&chair->transform(), &chair->transform());
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(Playing(swing), 0);
  EXPECT_EQ(ride->character.get(), nullptr);
  CharController* boy = Spawn(14, {-3, kStandY});
  Step();
  DragSitTo(boy, Top());
  EXPECT_EQ(Playing(swing), 1);
  EXPECT_EQ(Playing(boing), 0);
  StepSeconds(0.5f);
  EXPECT_EQ(Playing(swing), 1) << "one clip for the ride, not one a frame";
}

TEST_F(RideTest, ASitterCarriedToAnotherSeatDuringTheRideStaysThereAtTheEnd) {
  ChairController* chair = MakeSeat("Chair", {-4, -2.4f});
  CharController* girl = Spawn(19, {-3, kStandY});
  Step();
  DragSitTo(girl, Top());
  StepSeconds(0.2f);
  // The child takes her off the moving slide and seats her on a chair.
  DragSitTo(girl, chair->sitAnchor->position());
  ASSERT_EQ(girl->closestChair.get(), chair);
  EXPECT_TRUE(seat->attachable) << "she left the ride's seat";
  StepSeconds(1.0f);  // the ride ends with nobody on it
  EXPECT_EQ(LogCount("UnlinkChar"), 0);
  EXPECT_EQ(LogCount("seats: the ride Slide ended with nobody on it"), 1);
  EXPECT_EQ(girl->closestChair.get(), chair) << "she does not jump off the chair";
  EXPECT_FALSE(chair->attachable);
  EXPECT_EQ(girl->pointerRepresentation, CharController::kSittingPose);
  EXPECT_NEAR(SitDistance(girl, chair), 0.0f, 1e-4f);
}

TEST_F(RideTest, ASitterHeldByTheFingerAtTheEndIsNotDroppedFromTheFinger) {
  auto* sitter = Add<TestSitter>(Make("Dog", Top()), [&](TestSitter& s) { s.seat = seat; });
  seat->attachable = false;
  events->SitOnChair.Raise(&seat->transform(), &sitter->transform());
  Step();
  ASSERT_TRUE(anim->IsInState("Ride"));
  sitter->carried = true;  // pressed during the ride, still over the seat
  StepSeconds(1.1f);
  EXPECT_EQ(sitter->unlinked, 0);
  // Let go on the seat, it rides again and gets off at that ride's end.
  sitter->carried = false;
  events->SitOnChair.Raise(&seat->transform(), &sitter->transform());
  StepSeconds(1.1f);
  EXPECT_EQ(sitter->unlinked, 1);
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(LogCount("UnlinkChar"), 1);
}

TEST_F(RideTest, ARideWithoutAnimationOrSoundsStillTakesItsSitter) {
  ride->anim = nullptr;
  clips->camaElasticaClip = nullptr;
  CharController* girl = Spawn(19, {-3, kStandY});
  Step();
  DragSitTo(girl, Top());
  EXPECT_EQ(ride->character.get(), &girl->transform());
  EXPECT_EQ(LogCount("seats: ride Slide has no animation"), 1);
  // EndAnim before anyone sat: nothing to set down.
  ride->character = nullptr;
  ride->EndAnim();
  EXPECT_EQ(LogCount("UnlinkChar"), 0);
  EXPECT_EQ(girl->closestChair.get(), seat);
}

struct RideSoundCase {
  const char* what;
  bool isCoplumpio, isTobogan;
  int swings, boings, whees;  // clips playing once the ride is under way
};

TEST_F(RideTest, EachKindOfRidePlaysItsOwnClip) {
  const RideSoundCase cases[] = {
      {"a trampoline", false, false, 0, 1, 0},
      {"a slide", false, true, 0, 0, 1},
      {"a swing", true, false, 1, 0, 0},
      {"marked both: the swing wins", true, true, 1, 0, 0},
  };
  CharController* boy = Spawn(14, {-3, kStandY});
  Step();
  for (const RideSoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    ride->isCoplumpio = c.isCoplumpio;
    ride->isTobogan = c.isTobogan;
    DragSitTo(boy, Top());
    ASSERT_EQ(boy->closestChair.get(), seat);
    EXPECT_EQ(Playing(swing), c.swings);
    EXPECT_EQ(Playing(boing), c.boings);
    EXPECT_EQ(Playing(whee), c.whees);
    StepSeconds(1.6f);  // the ride ends, the clip with it, and he falls to the floor line
    ASSERT_EQ(boy->closestChair.get(), nullptr);
  }
}

// The child leaves the room (the room and the ride are hidden) at some moment of a ride and comes
// back later: the ride's animation is back at its start, so its EndAnim will never come.
struct LeaveCase {
  const char* what;
  float rideSeconds;     // from sitting down to leaving the room
  bool carriedToAChair;  // taken off the ride onto a chair before leaving
  int unlinks;           // set-downs by the ride, after coming back
  int cutShort;          // rides cut short
};

class RideLeftTest : public RideTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(RideLeftTest, ComingBackTheRideHasSetDownOnlyTheSitterStillOnIt) {
  const LeaveCase& c = GetParam();
  ChairController* chair = MakeSeat("Chair", {-4, -2.4f});
  CharController* girl = Spawn(19, {-3, kStandY});
  Step();
  DragSitTo(girl, Top());
  ASSERT_TRUE(anim->IsInState("Ride"));
  if (c.carriedToAChair) {
    StepSeconds(0.1f);
    DragSitTo(girl, chair->sitAnchor->position());
    ASSERT_EQ(girl->closestChair.get(), chair);
  }
  StepSeconds(c.rideSeconds);
  const int unlinksBefore = LogCount("UnlinkChar");
  room.object->SetActive(false);
  ride->gameObject().SetActive(false);
  StepSeconds(2);
  ride->gameObject().SetActive(true);
  room.object->SetActive(true);
  Step(2);
  EXPECT_TRUE(anim->IsInState("Idle")) << "the ride is back at its start";
  EXPECT_EQ(LogCount("UnlinkChar") - unlinksBefore, c.unlinks);
  EXPECT_EQ(LogCount("seats: the ride Slide was cut short; its sitter gets off"), c.cutShort);
  EXPECT_TRUE(seat->attachable) << "the ride's seat is free for the next ride";
  if (c.carriedToAChair) {
    EXPECT_EQ(girl->closestChair.get(), chair) << "she does not jump off the chair";
    EXPECT_EQ(girl->pointerRepresentation, CharController::kSittingPose);
  } else {
    EXPECT_EQ(girl->closestChair.get(), nullptr);
    EXPECT_EQ(girl->pointerRepresentation, CharController::kStandingPose);
    StepSeconds(1.5f);
    EXPECT_LE(FeetY(girl), kFloorY) << "she fell to the floor line";
    EXPECT_GT(FeetY(girl), kFloorY - 0.4f);
  }
  // Once, not again: the next ride ends with one set-down of its own.
  const int unlinksBack = LogCount("UnlinkChar");
  DragSitTo(girl, Top());
  ASSERT_EQ(girl->closestChair.get(), seat);
  StepSeconds(1.3f);
  EXPECT_EQ(LogCount("UnlinkChar") - unlinksBack, 1);
  EXPECT_EQ(LogCount("seats: the ride Slide was cut short; its sitter gets off"), c.cutShort);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RideLeftTest,
    testing::Values(LeaveCase{"mid-ride", 0.4f, false, 1, 1}, LeaveCase{"at once", 0.0f, false, 1, 1},
                    LeaveCase{"after the ride ended", 1.3f, false, 0, 0},
                    LeaveCase{"after she was carried to a chair", 0.2f, true, 0, 1}),
    [](const testing::TestParamInfo<LeaveCase>& info) {
      std::string name = info.param.what;
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

}  // namespace
}  // namespace casita::test
