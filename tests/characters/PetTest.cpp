// Pets: the carousel (opening, stepping with wrap-around, skipping pets in the room,
// "LOOPCOMPLETO", the guard between presses, walking in and out), the arrows and the opening
// button, and the pet itself (meow or bark, adoption, the drops that send it back, the fall,
// seats held and freed).
#include <gtest/gtest.h>

#include "characters/PetFixture.h"
#include "characters/SlideController.h"
#include "common/DepthSort.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::test {
namespace {

// Drives the carousel, its pets, the seats and the opening button through pointer presses and
// stepped frames, then reads back their state. A test sets carousel->pointer before Open(),
// because enabling the carousel makes the pet with that number; the arrows then move the pointer
// on and make the next pet. A press moves the shown pet out of the carousel and under room.items,
// where the search for the next pet passes it over. The derived suites share this world: one waits
// out the guard after opening, one links a pet to a seat, one adds a button. Time moves only
// through the step and tap helpers, so waits must cover walks, falls, clips and the guard.
class PetTest : public PetWorld {};

// ==== numbers ===================================================================================

TEST_F(PetTest, StepsWrapAroundBothWays) {
  struct Case {
    int count, from, forwards, backwards;
  };
  // Pets are numbered from 0 to count - 1. With nine, 8 goes forwards to 0 and 0 goes backwards to
  // 8. A single pet is its own neighbour both ways, and with two pets both directions from 1 lead
  // to 0.
  const Case cases[] = {{9, 0, 1, 8}, {9, 8, 0, 7}, {9, 4, 5, 3}, {1, 0, 0, 0}, {2, 1, 0, 0}};
  for (const Case& c : cases) {
    carousel->numebrOfAnimals = c.count;
    EXPECT_EQ(carousel->Forwards(c.from), c.forwards) << c.count << " pets, from " << c.from;
    EXPECT_EQ(carousel->Backwards(c.from), c.backwards) << c.count << " pets, from " << c.from;
  }
}

TEST(PetKind, NumbersTwoToSixAreCatsAndTheOthersDogs) {
  // The range runs one past each end of the real numbers 0 to 8, so an out-of-range number must
  // count as a dog too. The edges that matter are 1 and 7, dogs, beside 2 and 6, cats.
  for (int id = -1; id <= 9; ++id) EXPECT_EQ(AnimalController::IsCat(id), id >= 2 && id <= 6) << id;
}

// ==== opening ===================================================================================

TEST_F(PetTest, TheCarouselPublishesItselfAndStartsClosed) {
  // Instance has to be set while the object is inactive, so a closed carousel can still be
  // reached. No pet exists until it is opened.
  EXPECT_EQ(AnimalSpawnZoneController::Instance.get(), carousel);
  EXPECT_FALSE(carouselGo->activeSelf());
  EXPECT_TRUE(CarouselPets().empty());
}

TEST_F(PetTest, OpeningMakesThePetShownWhichWalksInFromTheRightWithoutFalling) {
  carousel->pointer = 4;
  Open();
  ASSERT_EQ(CarouselPets().size(), 1u);
  AnimalController* pet = Shown();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->animalId, 4);
  EXPECT_EQ(pet->sr->sprite, Resources::LoadSprite("MASCOTAS/MASCOTA_4"));
  EXPECT_EQ(pet->sr->sortingLayerName, AnimalController::kCarouselLayer);
  EXPECT_EQ(pet->moveTowardsZone.get(), center);
  EXPECT_FALSE(pet->destroyOnArrival);
  // It made its first step in the frame it was made in or the next; ten units a second from +4.
  const float x0 = pet->transform().position().x;
  // Only an upper bound is possible here, as the pet may already have taken one step from +4. The
  // speed is therefore measured from x0 and not from the entry point.
  EXPECT_LE(x0, kSideX);
  Step(6);
  EXPECT_NEAR(pet->transform().position().x, x0 - 10.0f * 6 * dt, 1e-4f);
  // The carousel stands above the floor line: a new pet is not let go by its start-up.
  EXPECT_FLOAT_EQ(pet->transform().position().y, kCarouselY);
  // The walk from +4 to the centre takes 0.4 s at ten units a second, so a whole second would show
  // a pet that overshoots or keeps walking.
  StepSeconds(1);
  EXPECT_EQ(pet->transform().position(), center->position()) << "it stops at the centre, not past it";
  EXPECT_FLOAT_EQ(pet->transform().position().y, kCarouselY);
  // A fall would end with the drop clip, so silence together with the unchanged height shows the
  // pet was never let go.
  EXPECT_EQ(Playing(drop), 0);
  EXPECT_EQ(Shown(), pet);
}

TEST_F(PetTest, ReopeningReplacesTheShownPetButNotOneThatWasAdopted) {
  Open();
  // A Ref turns false once its object is destroyed, so it can be tested after the reopening, where
  // a raw pointer would dangle.
  const Ref<AnimalController> first = Shown();
  carouselGo->SetActive(false);
  Open();
  EXPECT_FALSE(first) << "the pet left in the carousel went";
  ASSERT_EQ(CarouselPets().size(), 1u);
  const Ref<AnimalController> second = Shown();
  EXPECT_EQ(second->animalId, 0);
  // Adopt it, close and open: the adopted pet stays and the next one back is shown.
  StepSeconds(1);
  DragTo(second.get(), {2, kStandY});
  ASSERT_EQ(second->transform().parent(), room.items);
  carouselGo->SetActive(false);
  Open();
  EXPECT_TRUE(second);
  EXPECT_EQ(second->transform().parent(), room.items);
  ASSERT_NE(Shown(), nullptr);
  // The pointer still says 0, but that pet is in the room now. Opening searches backwards, and one
  // step back from 0 wraps to 8.
  EXPECT_EQ(Shown()->animalId, 8);
  EXPECT_EQ(carousel->pointer, 8);
}

// ==== stepping ==================================================================================

class PetStepTest : public PetTest {
 protected:
  // Opens the carousel on `shown` with the pets `inRoom` adopted, and lets the guard pass.
  void OpenOn(int shown, const std::vector<int>& inRoom) {
    // The pets are adopted before the carousel opens so that the opening search already sees them
    // as out. They stand one unit apart, from x = -6 for number 0 to x = 2 for number 8.
    for (int id : inRoom) Adopted(id, {-6.0f + id, kStandY});
    carousel->pointer = shown;
    Open();
    // Half a second covers both the guard and the 0.4 s walk, so a test starts with the shown pet
    // standing at the centre.
    StepSeconds(0.5f);
  }
};

TEST_F(PetStepTest, ArrowsStepAndSkipPetsInTheRoom) {
  struct Case {
    int shown;
    std::vector<int> inRoom;
    bool left;
    int then;
  };
  // The left arrow steps forwards and the right one backwards, passing over pets that are out.
  // From 8 with 0 and 1 out, forwards tries 0, then 1, and stops at 2. The last case passes seven
  // pets in a row to reach 8.
  const Case cases[] = {
      {2, {3, 4}, true, 5},  {2, {}, true, 3},    {2, {}, false, 1},     {8, {}, true, 0},
      {0, {}, false, 8},     {8, {0, 1}, true, 2}, {1, {0, 8}, false, 7}, {0, {1, 2, 3, 4, 5, 6, 7}, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shown " << c.shown << (c.left ? ", left arrow" : ", right arrow"));
    // Destroy only marks the objects; the Step() below removes them. Without that frame, pets
    // adopted for the previous case could still count as being in the room.
    for (Transform* t : room.items->children()) world->Destroy(&t->gameObject());
    carouselGo->SetActive(false);
    Step();
    OpenOn(c.shown, c.inRoom);
    ASSERT_EQ(Shown()->animalId, c.shown);
    if (c.left) carousel->MoveLeft();
    else carousel->MoveRight();
    EXPECT_EQ(carousel->pointer, c.then);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->animalId, c.then);
    // No frame has run since the press, so the new pet is still exactly on its entry point.
    // Opening always brings a pet in from the right, while an arrow brings it in from its own
    // side.
    EXPECT_EQ(Shown()->transform().position().x, c.left ? -kSideX : kSideX) << "enters from the arrow's side";
  }
}

TEST_F(PetStepTest, OpeningOnAPetInTheRoomShowsTheNextOneBack) {
  // Number 5 is out and so is 4, the next one back, so the search ends at 3. Going forwards would
  // have given 6.
  OpenOn(5, {5, 4});
  EXPECT_EQ(carousel->pointer, 3);
  EXPECT_EQ(Shown()->animalId, 3);
}

TEST_F(PetStepTest, TheShownPetLeavesToTheOtherSideAndGoesOnArrival) {
  OpenOn(2, {});
  const Ref<AnimalController> old = Shown();
  ASSERT_EQ(old->transform().position(), center->position());
  carousel->MoveRight();
  // The new pet enters at the right point, so the old one is sent to the left point and both move
  // the same way.
  EXPECT_EQ(old->moveTowardsZone.get(), left);
  EXPECT_TRUE(old->destroyOnArrival);
  Step(3);
  EXPECT_TRUE(old);
  EXPECT_LT(old->transform().position().x, 0.0f);
  // After three frames the old pet is between the centre and -4. The whole way takes 0.4 s, so
  // this wait brings it to the point where it is destroyed and the new pet to the centre.
  StepSeconds(0.5f);
  EXPECT_FALSE(old) << "removed at the left point";
  ASSERT_EQ(CarouselPets().size(), 1u);
  EXPECT_EQ(CarouselPets()[0], Shown());
  EXPECT_EQ(Shown()->transform().position(), center->position());
}

TEST_F(PetStepTest, AnAdoptedCentrePetIsSentOffButStays) {
  OpenOn(2, {});
  const Ref<AnimalController> dog = Shown();
  DragTo(dog.get(), {3, kStandY});
  StepSeconds(0.5f);
  const Vec3 at = dog->transform().position();
  // The carousel still holds the adopted pet as its centre pet, so this step tries to send it off
  // as well. A pet in the scene must neither walk nor be destroyed by that.
  carousel->MoveLeft();
  StepSeconds(1);
  EXPECT_TRUE(dog);
  EXPECT_EQ(dog->transform().position(), at);
  EXPECT_EQ(Shown()->animalId, 3) << "the next one forwards comes in";
}

TEST_F(PetStepTest, EveryPetInTheRoomGivesLoopCompleteAndNoNewPet) {
  OpenOn(4, {0, 1, 2, 3, 5, 6, 7, 8});
  AnimalController* four = Shown();
  DragTo(four, {-2, kStandY});  // now all nine are out
  StepSeconds(0.5f);
  // The log is compared with a count taken beforehand, so each of the three fruitless searches
  // below must add exactly one line.
  const int before = LogCount("LOOPCOMPLETO");
  carousel->MoveLeft();
  EXPECT_EQ(LogCount("LOOPCOMPLETO"), before + 1);
  EXPECT_TRUE(CarouselPets().empty());
  EXPECT_EQ(Shown(), four) << "nothing new was made";
  // Without this wait the next press would fall inside the guard and be ignored, and no second
  // line would be logged.
  StepSeconds(0.5f);
  carousel->MoveRight();
  EXPECT_EQ(LogCount("LOOPCOMPLETO"), before + 2);
  EXPECT_TRUE(CarouselPets().empty());
  // Opening again finds nothing either, and says so.
  carouselGo->SetActive(false);
  Open();
  EXPECT_EQ(LogCount("LOOPCOMPLETO"), before + 3);
  EXPECT_TRUE(CarouselPets().empty());
  EXPECT_EQ(room.items->childCount(), 9);
}

TEST_F(PetStepTest, APetLeftInTheCarouselStillComesBackWhenTheOthersAreOut) {
  OpenOn(4, {0, 1, 2, 3, 5, 6, 7, 8});
  AnimalController* old = Shown();
  // Number 4 is still in the carousel and not in the room, so it counts as available. The search
  // goes 5, 6, 7, 8, 0, 1, 2, 3 and comes round to 4, which makes a second pet 4 while the old one
  // walks out.
  carousel->MoveLeft();
  EXPECT_EQ(LogCount("LOOPCOMPLETO"), 0);
  ASSERT_NE(Shown(), old);
  EXPECT_EQ(Shown()->animalId, 4);
  EXPECT_TRUE(old->destroyOnArrival);
}

TEST_F(PetStepTest, PressesCloserThanTheGuardAreIgnored) {
  OpenOn(2, {});
  struct Case {
    float gap;
    bool secondActs;
  };
  // A gap of exactly 0.25 s already acts. Both 100 and 100.25 are exact as floats, so rounding
  // cannot tip that case to either side.
  for (const Case c : {Case{0.2f, false}, Case{0.25f, true}, Case{0.1f, false}, Case{0.4f, true}}) {
    SCOPED_TRACE(c.gap);
    Time::time = 100.0f;
    // Each case winds the clock back to 100. The second case leaves the last touch at 100.25,
    // which would lie in the future for the third and block its first press, so the touch time is
    // cleared.
    carousel->lastTouchTime = 0;
    const int start = carousel->pointer;
    carousel->MoveLeft();
    EXPECT_EQ(carousel->pointer, carousel->Forwards(start));
    EXPECT_FLOAT_EQ(carousel->lastTouchTime, 100.0f);
    Time::time = 100.0f + c.gap;
    carousel->MoveLeft();
    // The pointer carries over between cases. The first starts at 2 and stops at 3 because its
    // second press is ignored; the next starts at 3 and goes through 4 to 5.
    EXPECT_EQ(carousel->pointer, c.secondActs ? carousel->Forwards(carousel->Forwards(start)) : carousel->Forwards(start));
    // If ignored presses restarted the guard, steady fast tapping would block the arrows for as
    // long as it lasted.
    EXPECT_FLOAT_EQ(carousel->lastTouchTime, c.secondActs ? 100.0f + c.gap : 100.0f) << "an ignored press moves no clock";
  }
}

TEST_F(PetTest, APressRightAfterOpeningIsIgnored) {
  carousel->pointer = 3;
  Open();
  // Just one frame has passed since the opening, so the pet is still walking in and the press
  // falls within the guard.
  carousel->MoveLeft();
  EXPECT_EQ(carousel->pointer, 3);
  EXPECT_EQ(CarouselPets().size(), 1u);
}

TEST_F(PetTest, ThePointersArrowsStepTheCarouselTheirWay) {
  carousel->pointer = 5;
  Open();
  StepSeconds(0.5f);
  TapWorld(leftArrow->transform().position());
  EXPECT_EQ(carousel->pointer, 6) << "left arrow: forwards";
  StepSeconds(0.5f);
  TapWorld(rightArrow->transform().position());
  // Had this tap counted, the pointer would end at 4 and not at 5.
  TapWorld(rightArrow->transform().position());  // within the guard: ignored
  EXPECT_EQ(carousel->pointer, 5) << "right arrow: backwards";
}

TEST_F(PetTest, BadCountsAndPointersAreLoggedNotFollowed) {
  // With nine pets the valid pointers are 0 to 8, so 12 falls back to 0 and is not wrapped round
  // to 3.
  carousel->pointer = 12;
  Open();
  EXPECT_EQ(carousel->pointer, 0);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->animalId, 0);
  carouselGo->SetActive(false);
  carousel->numebrOfAnimals = 0;
  Open();
  EXPECT_TRUE(CarouselPets().empty());
  // The guard has to pass first, so that it is the count of zero that stops the arrows and not the
  // time since opening.
  StepSeconds(0.5f);
  carousel->MoveLeft();
  carousel->MoveRight();
  EXPECT_TRUE(CarouselPets().empty());
  // A template without a pet behaviour makes nothing.
  carouselGo->SetActive(false);
  carousel->numebrOfAnimals = 9;
  // The count is back to nine, so the search does find a number and gets as far as the template,
  // which is what fails here.
  carousel->animalBase = Make("NotAPet");
  Open();
  EXPECT_TRUE(CarouselPets().empty());
  EXPECT_TRUE(Log::Contains("pets: the pet template has no AnimalController"));
}

// ==== the pet ===================================================================================

TEST_F(PetTest, CatsMeowAndDogsBarkWhenPressed) {
  for (int id = 0; id < 9; ++id) {
    SCOPED_TRACE(id);
    // The pets stand 1.4 apart from -6 to 5.2 while their colliders are 1.8 wide. Neighbours
    // overlap at the edges, but each press lands on a pet's middle, 0.5 clear of the next
    // collider.
    AnimalController* pet = Adopted(id, {-6.0f + 1.4f * id, kStandY});
    Step();
    DragTo(pet, pet->transform().position());
    const bool cat = id >= 2 && id <= 6;
    EXPECT_EQ(Playing(meow), cat ? 1 : 0);
    EXPECT_EQ(Playing(bark), cat ? 0 : 1);
    // The clips last 0.3 s. The next pass counts playing clips, so this one's must have ended.
    StepSeconds(0.4f);  // the clips end
  }
}

TEST_F(PetTest, APressAdoptsThePetIntoTheRoomAndTakesItsMaskOff) {
  carousel->pointer = 7;
  Open();
  StepSeconds(0.5f);
  AnimalController* dog = Shown();
  EXPECT_EQ(dog->sr->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
  // The collider reaches from the feet to 1.5 above them, so a point 0.5 up is on the body. The
  // press alone adopts the pet, before any drag.
  PointerDownWorld(dog->transform().position() + Vec3{0, 0.5f, 0});
  Step();
  EXPECT_TRUE(dog->inScene);
  EXPECT_TRUE(dog->moving);
  EXPECT_EQ(dog->transform().parent(), room.items);
  EXPECT_EQ(dog->sr->maskInteraction, SpriteMaskInteraction::None);
  EXPECT_EQ(Playing(pick), 1);
  EXPECT_EQ(Playing(bark), 1);
  PointerMoveWorld({-3, -1, 0});
  Step();
  EXPECT_EQ(dog->sr->sortingOrder, ItemController::kDraggedSortingOrder);
  EXPECT_EQ(dog->sr->sortingLayerName, AnimalController::kCarouselLayer) << "drawn over the carousel while dragged";
  PointerUpWorld({-3, -1, 0});
  Step();
  // The layer changes at the release and not at the adoption, since until then the pet has to be
  // drawn in front of the carousel it came from.
  EXPECT_EQ(dog->sr->sortingLayerName, AnimalController::kRoomLayer);
  EXPECT_FALSE(dog->moving);
  // Adopted pets walk no more.
  const Vec3 at = dog->transform().position();
  StepSeconds(1);
  EXPECT_EQ(dog->transform().position().x, at.x);
}

TEST_F(PetTest, LetGoNearerThanReachOfTheOpenCarouselsCentreItGoesBack) {
  struct Case {
    float dx;
    bool open;
    bool removed;
  };
  // The reach is strict: 0.69 from the centre takes the pet back and 0.7 does not. With the
  // carousel closed, even a release right on the centre leaves the pet in the room.
  for (const Case c : {Case{0.69f, true, true}, Case{0.7f, true, false}, Case{0, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.dx << (c.open ? " open" : " closed"));
    const Ref<AnimalController> pet = Adopted(3, {6, kStandY});
    Step();
    carouselGo->SetActive(c.open);
    Step();
    // The handlers are called directly so that the pet's position can be set to the exact distance
    // between press and release.
    pet->OnPress();
    pet->transform().SetPosition(center->position() + Vec3{c.dx, 0, 0});
    pet->OnRelease();
    Step();
    EXPECT_EQ(!pet, c.removed);
    if (c.removed) continue;
    StepSeconds(0.5f);
    EXPECT_LE(pet->floorAnchor->position().y, kFloorY) << "not taken back: it falls to the floor line";
    // The fall ends in the first frame at or below the line, so the feet may pass it by less than
    // one frame's travel, which is 20 * dt.
    EXPECT_GT(pet->floorAnchor->position().y, kFloorY - 20 * dt - 1e-4f);
    world->Destroy(&pet->gameObject());
    Step();
  }
}

TEST_F(PetTest, LetGoOnTheSelectorPanelInViewItGoesBack) {
  const Ref<AnimalController> pet = Adopted(0, {0, kStandY});
  Step();
  // Panel out of view: it stays where it was let go on the floor band.
  DragTo(pet.get(), {0, kHudAnchorY - 0.2f});
  EXPECT_TRUE(pet);
  // The same drop counts as being on the panel only while the panel is in view. The releases that
  // must keep the pet come first, because the last one destroys it.
  hud->cameraStatus = true;
  DragTo(pet.get(), {0, kHudAnchorY + 0.1f});
  EXPECT_TRUE(pet) << "above the panel's top edge";
  DragTo(pet.get(), {0, kHudAnchorY});
  EXPECT_FALSE(pet) << "at the top edge";
}

TEST_F(PetTest, LetGoInTheAirItFallsAtTheItemsSpeedAndStoresNothing) {
  AnimalController* pet = Adopted(8, {0, kStandY});
  Step();
  DragTo(pet, {1, kFloorY + 3});
  const float y0 = pet->floorAnchor->position().y;
  EXPECT_LT(y0, kFloorY + 3);  // the first step ran with the release
  Step(5);
  // The fall has constant speed, without acceleration: five frames take the feet down by 100 * dt.
  EXPECT_NEAR(pet->floorAnchor->position().y, y0 - 20 * 5 * dt, 1e-4f);
  StepSeconds(0.1f);  // lands within it; the drop clip lasts 0.2 s
  EXPECT_LE(pet->floorAnchor->position().y, kFloorY);
  EXPECT_EQ(Playing(drop), 1);
  int order = 0;
  ASSERT_TRUE(DepthSortOrder(pet->floorAnchor->position(), order));
  EXPECT_EQ(pet->sr->sortingOrder, order);
  // The template carries item number 7, so a pet that saved itself would write over the entry of
  // the item with that number.
  EXPECT_EQ(PlayerPrefs::GetString(pet->itemSavedData.Key(), ""), "") << "pets are not stored";
  // Let go on the floor band: it stays, silent.
  StepSeconds(0.3f);
  ASSERT_EQ(Playing(drop), 0);
  DragTo(pet, {2, kStandY});
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(pet->floorAnchor->position().y, kStandY);
  EXPECT_EQ(Playing(drop), 0);
}

TEST_F(PetTest, APressStopsAFall) {
  AnimalController* pet = Adopted(1, {0, kStandY});
  Step();
  DragTo(pet, {0, kFloorY + 3});
  Step(4);
  PointerDownWorld(pet->transform().position() + Vec3{0, 0.5f, 0});
  // The press takes effect in one frame and the feet go to the finger by the next, so the height
  // is read only after both.
  Step(2);  // pressed, and its feet taken to the finger
  const float held = pet->floorAnchor->position().y;
  Step(5);
  EXPECT_FLOAT_EQ(pet->floorAnchor->position().y, held);
  PointerUpWorld(pet->transform().position() + Vec3{0, 0.5f, 0});
  Step();
}

// ==== seats =====================================================================================

class PetSeatTest : public PetTest {
 protected:
  // The pet sat on the living room's seat, as a release there leaves it.
  AnimalController* Seated(int id) {
    AnimalController* pet = Adopted(id, {-5, kStandY});
    Step();
    // Both halves of the link are set by hand, the pet's chair and the seat's taken flag, so no
    // SitOnChair event is raised. The Step() after them moves the pet onto the seat.
    pet->closestChair = seat;
    seat->attachable = false;
    Step();
    return pet;
  }
};

TEST_F(PetSeatTest, LetGoWithinReachOfAFreeSeatItSitsThereUntilPickedUp) {
  AnimalController* cat = Adopted(4, {2, kStandY});
  Step();
  const Vec3 sit = seat->sitAnchor->position();
  const Vec3 ownSit = cat->sitAnchor->localPosition();
  // Exactly at the reach it is out of it: it stays where it was let go.
  DragTo(cat, sit + Vec3{ChairController::chairDistanceToSit, 0, 0} - ownSit);
  EXPECT_EQ(cat->closestChair.get(), nullptr);
  EXPECT_TRUE(seat->attachable);
  EXPECT_TRUE(sat.empty());
  DragTo(cat, sit + Vec3{0.2f, 0, 0} - ownSit);
  EXPECT_EQ(cat->closestChair.get(), seat);
  EXPECT_FALSE(seat->attachable);
  ASSERT_EQ(sat.size(), 1u);
  EXPECT_EQ(sat[0].first, &seat->transform());
  EXPECT_EQ(sat[0].second, &cat->transform());
  EXPECT_NEAR(Vec3::Distance2D(cat->sitAnchor->position(), sit), 0, 1e-5f) << "snapped onto the seat";
  EXPECT_EQ(cat->sr->sortingOrder, seat->sr->sortingOrder);
  EXPECT_EQ(hud->CloseEnoughToAChair(sit), nullptr) << "not offered to characters while the pet sits";
  StepSeconds(0.3f);
  EXPECT_NEAR(Vec3::Distance2D(cat->sitAnchor->position(), sit), 0, 1e-5f) << "a seated pet does not fall";
  DragTo(cat, {2, kStandY});
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(hud->CloseEnoughToAChair(sit), seat);
}

TEST_F(PetSeatTest, ARideCarriesAPetAndSetsItDownAtItsEnd) {
  // A ride whose point goes from (-2, -1) down to (0, -3.4), on the floor band, in one second.
  GameObject* rideSeatGo = Make("RideSeat", {-2, -1}, chairs);
  auto* rideSeat = rideSeatGo->AddComponent<ChairController>();
  rideSeat->sitAnchor = &rideSeatGo->transform();
  rideSeat->sr = rideSeatGo->AddComponent<SpriteRenderer>();
  GameObject* slide = Make("Slide", {0, 0}, &room.object->transform());
  Transform* point = &Make("Anchor", {-2, -1}, &slide->transform())->transform();
  Add<Animator>(slide, [](Animator& a) {
    // Idle keeps the point at the top. The start trigger runs Ride, whose event at one second
    // calls EndAnim, and the exit time then returns the animation to Idle.
    a.controllerJson = R"({"parameters": [{"name": "start", "type": "trigger"}],
      "states": [{"name": "Idle", "clip": {"curves": [{"path": "Anchor", "property": "position", "keys": [[0, [-2, -1]]]}]}},
                 {"name": "Ride", "clip": {"duration": 1,
                   "curves": [{"path": "Anchor", "property": "position", "keys": [[0, [-2, -1]], [1, [0, -3.4]]]}],
                   "events": [{"time": 1, "function": "EndAnim"}]}}],
      "transitions": [{"from": "Idle", "to": "Ride", "conditions": [{"param": "start"}]},
                      {"from": "Ride", "to": "Idle", "exitTime": 1}]})";
  });
  Add<SlideController>(slide, [&](SlideController& r) {
    r.anim = slide->GetComponent<Animator>();
    r.chairSlide = &rideSeatGo->transform();
    r.chairAnchor = point;
  });
  AnimalController* dog = Adopted(7, {4, kStandY});
  Step();
  DragTo(dog, Vec3{-2, -1, 0} - dog->sitAnchor->localPosition());
  ASSERT_EQ(dog->closestChair.get(), rideSeat);
  StepSeconds(0.5f);
  EXPECT_LT(dog->sitAnchor->position().y, -1.0f) << "carried down the ride";
  EXPECT_NEAR(Vec3::Distance2D(dog->sitAnchor->position(), rideSeat->sitAnchor->position()), 0, 1e-4f);
  // Together with the half second before, this passes the one-second mark where EndAnim sets the
  // pet down.
  StepSeconds(0.7f);
  EXPECT_EQ(dog->closestChair.get(), nullptr) << "set down at the end";
  EXPECT_TRUE(rideSeat->attachable);
  EXPECT_EQ(LogCount("UnlinkChar"), 1);
  const Vec3 down = dog->transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(dog->transform().position(), down) << "it stays where the ride left it";
  EXPECT_NEAR(dog->sitAnchor->position().y, -3.4f, 0.1f);
}

TEST_F(PetSeatTest, ASeatedPetFollowsItsSeatAndTakesItsOrder) {
  AnimalController* pet = Seated(2);
  EXPECT_NEAR(Vec3::Distance2D(pet->sitAnchor->position(), seat->sitAnchor->position()), 0, 1e-5f);
  EXPECT_EQ(pet->sr->sortingOrder, seat->sr->sortingOrder);
  // A ride moves its seat: the pet goes along.
  for (int i = 0; i < 5; ++i) {
    seat->transform().SetPosition(seat->transform().position() + Vec3{0.3f, 0.2f, 0});
    Step();
    EXPECT_NEAR(Vec3::Distance2D(pet->sitAnchor->position(), seat->sitAnchor->position()), 0, 1e-5f) << i;
  }
}

TEST_F(PetSeatTest, PressedItFreesItsSeat) {
  AnimalController* pet = Seated(7);
  DragTo(pet, {2, kStandY});
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(pet->closestChair.get(), nullptr);
  const Vec3 seatAt = seat->sitAnchor->position();
  seat->transform().SetPosition(seat->transform().position() + Vec3{1, 0, 0});
  Step();
  // The seat moved by one unit, so a pet still linked would be exactly 1 from the old place. This
  // one stands at x = 2, seven units away.
  EXPECT_GT(Vec3::Distance2D(pet->sitAnchor->position(), seatAt), 1.0f) << "no longer carried";
}

TEST_F(PetSeatTest, UnlinkFromChairFreesTheSeatAndThePetStaysPut) {
  AnimalController* pet = Seated(3);
  seat->transform().SetPosition(seat->transform().position() + Vec3{0, 2, 0});  // the top of a slide
  Step();
  const Vec3 at = pet->transform().position();
  // With the seat raised by two the pet hangs in the air. Unlike a release by the finger, being
  // unlinked must not start a fall.
  pet->UnlinkFromChair();
  EXPECT_TRUE(seat->attachable);
  EXPECT_EQ(pet->closestChair.get(), nullptr);
  StepSeconds(0.5f);
  EXPECT_EQ(pet->transform().position(), at) << "the pet does not fall";
  pet->UnlinkFromChair();  // twice is harmless
  EXPECT_TRUE(seat->attachable);
}

TEST_F(PetSeatTest, APetThatGoesAwayLeavesItsSeatFree) {
  AnimalController* pet = Seated(5);
  world->Destroy(&pet->gameObject());
  Step();
  // The pet is the one that has to give the seat back as it goes; otherwise the seat would stay
  // taken with nobody on it.
  EXPECT_TRUE(seat->attachable);
}

TEST_F(PetSeatTest, ABedCanHideASeatedPetUnderItsBlanketUntilItIsPressed) {
  AnimalController* pet = Seated(0);
  pet->SetVisibleOutsideOfMask();
  EXPECT_EQ(pet->sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  DragTo(pet, {0, kStandY});
  EXPECT_EQ(pet->sr->maskInteraction, SpriteMaskInteraction::None);
}

// ==== the opening button =====================================================================

class OpenButtonTest : public PetTest {
 protected:
  OpenButtonTest() {
    arrows = Make("Arrows", {}, &room.object->transform());
    buttonGo = Make("PetButton", {7, 3}, &room.object->transform());
    // The object stays inactive while its parts are added, so the button's start-up runs only once
    // the animator, the arrows and the flag are set.
    buttonGo->SetActive(false);
    buttonGo->AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
    anim = buttonGo->AddComponent<Animator>();
    anim->controllerJson = R"({"parameters": [{"name": "open", "type": "trigger"}, {"name": "close", "type": "trigger"}],
      "states": [{"name": "Closed"}, {"name": "Open"}],
      "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"param": "open"}]},
                      {"from": "Open", "to": "Closed", "conditions": [{"param": "close"}]}]})";
    button = buttonGo->AddComponent<OpenZonaAnimals>();
    button->animator = anim;
    button->botones = arrows;
    // It starts out wrongly open on purpose: the start-up has to reset the flag and hide the
    // arrows.
    button->isOpen = true;
    buttonGo->SetActive(true);
    Step();
  }
  GameObject* arrows = nullptr;
  GameObject* buttonGo = nullptr;
  Animator* anim = nullptr;
  OpenZonaAnimals* button = nullptr;
};

TEST_F(OpenButtonTest, AClickOpensAndTheNextClosesWithTheAnimation) {
  EXPECT_FALSE(button->isOpen);
  EXPECT_FALSE(arrows->activeSelf());
  EXPECT_FALSE(carouselGo->activeSelf());
  carousel->pointer = 6;
  TapWorld(buttonGo->transform().position());
  Step();
  EXPECT_TRUE(button->isOpen);
  EXPECT_TRUE(carouselGo->activeSelf()) << "the house's carousel, found without being named";
  EXPECT_TRUE(arrows->activeSelf());
  EXPECT_TRUE(anim->IsInState("Open"));
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->animalId, 6);
  TapWorld(buttonGo->transform().position());
  Step();
  EXPECT_FALSE(button->isOpen);
  EXPECT_FALSE(carouselGo->activeSelf());
  EXPECT_FALSE(arrows->activeSelf());
  EXPECT_TRUE(anim->IsInState("Closed"));
}

TEST_F(OpenButtonTest, LeavingTheRoomClosesTheCarousel) {
  TapWorld(buttonGo->transform().position());
  ASSERT_TRUE(carouselGo->activeSelf());
  // The button is a child of the room but the carousel is not, so hiding the room does not hide
  // the carousel by itself. It closes because its button goes.
  room.object->SetActive(false);
  kitchen.object->SetActive(true);
  Step();
  EXPECT_FALSE(carouselGo->activeSelf());
  EXPECT_FALSE(button->isOpen);
  // A closed carousel stays closed when another room's button goes.
  carouselGo->SetActive(false);
  room.object->SetActive(true);
  Step();
  EXPECT_FALSE(carouselGo->activeSelf());
}

}  // namespace
}  // namespace casita::test
