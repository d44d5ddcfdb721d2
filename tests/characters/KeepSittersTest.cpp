// "Keep the house" for characters and pets: the start of a house whose records say where each
// one was left (on the floor, in the air, on a seat, on a seat that is taken or gone, in a room
// that is gone, damaged), the items given back to their hands, the records written when they
// settle and removed when they go home, and the tidy-up that sends them all home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/KeptSitters.h"
#include "characters/PetFixture.h"
#include "common/KeepHouse.h"
#include "common/PrefKeys.h"
#include "core/HouseSettings.h"
#include "platform/log/Log.h"

namespace casita::test {
namespace {

// A fall stops on the first frame that reaches the floor line: up to one frame's fall below it.
constexpr float kLandedWithin = ItemController::kFallSpeedUnitsPerSecond / 60.0f + 0.01f;

class KeepSittersTest : public PetWorld {
 protected:
  KeepSittersTest() {
    // The adults' template lists no colliders, as the house's templates: the object's own two.
    adultPf->GetComponent<CharController>()->cols.clear();
    // A second seat in the living room (child 1 of its seat zone), for a pet.
    GameObject* seatGo = Make("Seat2", {5, kStandY}, chairs);
    seatGo->AddComponent<SpriteRenderer>()->sortingOrder = 34;
    seat2 = seatGo->AddComponent<ChairController>();
    seat2->sitAnchor = &Make("SitHere", {5, kStandY + 0.6f}, &seatGo->transform())->transform();
    seat2->sr = seatGo->GetComponent<SpriteRenderer>();
    Step();
  }

  // The house as the main scene holds it before play: every room hidden.
  void HideRooms() {
    room.object->SetActive(false);
    kitchen.object->SetActive(false);
  }

  // A room manager made now, as the game's is when the main scene loads: its Awake puts the
  // items back and its Start the characters and pets, all before any room shows; then the
  // living room shows and has a second of frames. The fixture's own manager is retired.
  void StartHouse() {
    Log::Clear();
    HideRooms();
    rooms->gameObject().SetActive(false);
    std::vector<Ref<RoomController>> list = rooms->roomControllers;
    rooms = Add<RoomManager>(Make("StartedHouse"), [&](RoomManager& m) { m.roomControllers = list; });
    Step();
    room.object->SetActive(true);
    Step(60);
  }

  // The character or pet object of that name in `zone`, or nullptr.
  static GameObject* Named(const Transform* zone, const std::string& name) {
    for (Transform* child : zone->children())
      if (child->gameObject().name == name && !child->gameObject().IsPendingDestroy()) return &child->gameObject();
    return nullptr;
  }
  static std::string Record(const std::string& key) { return PlayerPrefs::GetString(key, ""); }
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('#', start)) != std::string::npos; start = at + 1)
      out.push_back(text.substr(start, at - start));
    out.push_back(text.substr(start));
    return out;
  }
  // The record under `key` names room `room`, the local point (x, y) and `seat`.
  static void ExpectRecord(const std::string& key, int room, Vec3 local, int seat) {
    const auto f = Split(Record(key));
    ASSERT_EQ(f.size(), 5u) << key << " = \"" << Record(key) << "\"";
    EXPECT_EQ(f[0], std::to_string(room));
    EXPECT_NEAR(std::stof(f[1]), local.x, 1e-3f);
    EXPECT_NEAR(std::stof(f[2]), local.y, 1e-3f);
    EXPECT_EQ(f[4], std::to_string(seat));
  }

  ChairController* seat2 = nullptr;
};

// ==== the start =================================================================================

enum class Who { kCharacter, kPet };
enum class Lands {
  kNowhere,  // not made at all
  kStands,   // at the recorded point exactly (on the floor band, or not yet shown)
  kFalls,    // at the recorded x, the feet on the floor line
  kSeat0,    // on the living room's first seat
  kSeat1,    // on its second seat
};

struct SitterCase {
  const char* name;
  Who who;
  int id;
  const char* record;
  Lands lands;
  int room;            // where it is made: 0 the living room, 1 the kitchen
  Vec3 local;          // x always; y where it stands
  const char* logPart; // a log line must contain it; nullptr: none asked
};

// An adult seated on the first seat stands at (-5, -3.7); a pet seated there at (-5, -2.8).
const SitterCase kSitters[] = {
    {"a character on the floor", Who::kCharacter, 3, "0#2#-3.34#0#-1", Lands::kStands, 0, {2, -3.34f}, nullptr},
    {"a young character in the air", Who::kCharacter, 14, "0#-1#0.5#0#-1", Lands::kFalls, 0, {-1, 0}, nullptr},
    {"a character in another room", Who::kCharacter, 5, "1#1.5#-3.34#0#-1", Lands::kStands, 1, {1.5f, -3.34f},
     nullptr},
    {"a character on a seat", Who::kCharacter, 7, "0#-5#-3.7#0#0", Lands::kSeat0, 0, {-5, -3.7f}, nullptr},
    {"a character on the seat another took first", Who::kCharacter, 8, "0#-5#-3.7#0#0", Lands::kStands, 0,
     {-5, -3.7f}, "seat 0 of record CasitaChar8 is taken"},
    {"a character on a seat that is gone", Who::kCharacter, 9, "0#-6#-3.34#0#4", Lands::kStands, 0, {-6, -3.34f},
     "seat 4 of record CasitaChar9 is not in its room"},
    {"a character in a room that is gone", Who::kCharacter, 10, "6#0#-3.34#0#-1", Lands::kNowhere, 0, {},
     "record CasitaChar10 names room 6"},
    {"a damaged number", Who::kCharacter, 11, "0#abc#-3.34#0#-1", Lands::kNowhere, 0, {},
     "unreadable record CasitaChar11"},
    {"too few fields", Who::kCharacter, 12, "0#1#-3.34", Lands::kNowhere, 0, {}, "unreadable record CasitaChar12"},
    {"a place that is not a number", Who::kCharacter, 13, "0#nan#-3.34#0#-1", Lands::kNowhere, 0, {},
     "unreadable record CasitaChar13"},
    {"a seat below none", Who::kCharacter, 15, "0#1#-3.34#0#-2", Lands::kNowhere, 0, {},
     "unreadable record CasitaChar15"},
    {"no such character", Who::kCharacter, 30, "0#1#-3.34#0#-1", Lands::kNowhere, 0, {},
     "record CasitaChar30 names no character"},
    {"a pet on the floor", Who::kPet, 2, "0#3#-3.3#0#-1", Lands::kStands, 0, {3, -3.3f}, nullptr},
    {"a pet in the air", Who::kPet, 4, "0#4#1#0#-1", Lands::kFalls, 0, {4, 0}, nullptr},
    {"a pet on a seat", Who::kPet, 3, "0#5#-2.8#0#1", Lands::kSeat1, 0, {5, -2.8f}, nullptr},
    {"a pet on the seat a character took", Who::kPet, 6, "0#-4.5#-2.8#0#0", Lands::kFalls, 0, {-4.5f, 0},
     "seat 0 of record CasitaPet6 is taken"},
    {"a pet in another room", Who::kPet, 1, "1#0#-3.3#0#-1", Lands::kStands, 1, {0, -3.3f}, nullptr},
    {"no such pet", Who::kPet, 9, "0#0#-3.3#0#-1", Lands::kNowhere, 0, {}, "record CasitaPet9 names no pet"},
    {"a damaged pet record", Who::kPet, 5, "0#0#-3.3#0", Lands::kNowhere, 0, {}, "unreadable record CasitaPet5"},
};

TEST_F(KeepSittersTest, EachRecordBringsItsCharacterOrPetBackAtStart) {
  for (const SitterCase& c : kSitters)
    PlayerPrefs::SetString((c.who == Who::kCharacter ? KeptSitters::CharacterKey(c.id) : KeptSitters::PetKey(c.id)),
                           c.record);
  PlayerPrefs::SetString(PrefKeys::kCharacterPlacePrefix + "X", "0#1#-3.34#0#-1");
  SetKeepHouse(true);
  StartHouse();

  for (const SitterCase& c : kSitters) {
    SCOPED_TRACE(c.name);
    const bool isCharacter = c.who == Who::kCharacter;
    const std::string name = (isCharacter ? "Character" : "Pet") + std::to_string(c.id);
    const Room& where = c.room == 0 ? room : kitchen;
    Transform* zone = isCharacter ? where.characters : where.items;
    GameObject* go = Named(zone, name);
    if (c.logPart) {
      EXPECT_TRUE(Log::Contains(c.logPart));
    }
    if (c.lands == Lands::kNowhere) {
      EXPECT_FALSE(Named(room.characters, name) || Named(room.items, name) || Named(kitchen.characters, name) ||
                   Named(kitchen.items, name));
      // A record that does not fit is left in the store: nothing stored is lost.
      EXPECT_EQ(Record(isCharacter ? KeptSitters::CharacterKey(c.id) : KeptSitters::PetKey(c.id)), c.record);
      continue;
    }
    ASSERT_NE(go, nullptr);
    CharController* cc = go->GetComponent<CharController>();
    AnimalController* pet = go->GetComponent<AnimalController>();
    ASSERT_TRUE(isCharacter ? cc != nullptr : pet != nullptr);
    if (isCharacter) {
      EXPECT_EQ(cc->charInfo.charId, c.id);
      EXPECT_FALSE(cc->fristSpawn);
      // Built (pictures, garment) once its room has shown, and not before.
      const bool shown = c.room == 0;
      EXPECT_EQ(cc->spriteRepresentation.size(), shown ? 2u : 0u);
      EXPECT_EQ(static_cast<bool>(cc->ds), shown);
    } else {
      EXPECT_EQ(pet->animalId, c.id);
      EXPECT_TRUE(pet->inScene);
      EXPECT_EQ(pet->sr->sortingLayerName, AnimalController::kRoomLayer);
      EXPECT_EQ(pet->sr->maskInteraction, SpriteMaskInteraction::None);
    }
    const Vec3 local = go->transform().localPosition();
    const Transform* feet = isCharacter ? cc->floorAnchor.get() : pet->floorAnchor.get();
    ChairController* held = isCharacter ? cc->closestChair.get() : pet->closestChair.get();
    switch (c.lands) {
      case Lands::kStands:
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        EXPECT_EQ(held, nullptr);
        if (isCharacter) {
          EXPECT_EQ(cc->pointerRepresentation, CharController::kStandingPose);
        }
        break;
      case Lands::kFalls:
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(feet->position().y, kFloorY, kLandedWithin);
        EXPECT_LE(feet->position().y, kFloorY);
        EXPECT_EQ(held, nullptr);
        break;
      case Lands::kSeat0:
      case Lands::kSeat1: {
        ChairController* s = c.lands == Lands::kSeat0 ? seat : seat2;
        EXPECT_EQ(held, s);
        // Taken, although the seat's own first frame came after the restore.
        EXPECT_FALSE(s->attachable);
        const Transform* sit = isCharacter ? cc->sitAnchor.get() : pet->sitAnchor.get();
        EXPECT_NEAR(Vec3::Distance2D(sit->position(), s->sitAnchor->position()), 0.0f, 1e-4f);
        if (isCharacter) {
          EXPECT_EQ(cc->pointerRepresentation, CharController::kSittingPose);
          ASSERT_EQ(cc->cols.size(), 2u);
          EXPECT_FALSE(cc->cols[0]->enabled()) << "the standing collider";
          EXPECT_TRUE(cc->cols[1]->enabled()) << "the sitting collider";
        }
        bool announced = false;
        for (const auto& [chair, sitter] : sat) announced |= chair == &s->transform() && sitter == &go->transform();
        EXPECT_TRUE(announced) << "SitOnChair was not raised for it";
        break;
      }
      case Lands::kNowhere:
        break;
    }
  }
  EXPECT_TRUE(Log::Contains("record CasitaCharX names no character or pet"));
  EXPECT_TRUE(Log::Contains("house: kept house: 6 characters and 5 pets back"));
  // The selector does not offer again a character that is back in the room shown now.
  hud->SelectChar(CharType::Adult, {3, 4});
  ASSERT_NE(InSlot(0), nullptr);
  EXPECT_EQ(InSlot(0)->charInfo.charId, 4);
  EXPECT_EQ(InSlot(1), nullptr);
}

TEST_F(KeepSittersTest, WithTheSettingOffNobodyComesBack) {
  PlayerPrefs::SetString(KeptSitters::CharacterKey(3), "0#2#-3.34#0#-1");
  PlayerPrefs::SetString(KeptSitters::PetKey(2), "0#3#-3.3#0#-1");
  StartHouse();
  EXPECT_EQ(room.characters->childCount(), 0);
  EXPECT_EQ(Named(room.items, "Pet2"), nullptr);
  EXPECT_EQ(Record(KeptSitters::CharacterKey(3)), "0#2#-3.34#0#-1");
  EXPECT_FALSE(Log::Contains("kept house"));
}

TEST_F(KeepSittersTest, ARestoredCharacterGetsBackTheItemItsHandHeld) {
  HideRooms();
  // Character 3 was left standing at (2, -3.34): its hand at (2.57, -2.24). Two items name its
  // hand (a stale second one), a third names character 20, who is not back.
  ItemController* cup = MakeItem("Cup", {-6, -2.5f}, room.items);
  ItemController* spoon = MakeItem("Spoon", {-7, -2.5f}, room.items);
  ItemController* ball = MakeItem("Ball", {-8, -2.5f}, room.items);
  PlayerPrefs::SetString(KeptSitters::CharacterKey(3), "0#2#-3.34#0#-1");
  for (ItemController* item : {cup, spoon}) {
    PlayerPrefs::SetString(item->itemSavedData.Key(), "0#0#0#0#-1#0");
    PlayerPrefs::SetString(item->itemSavedData.HeldKey(), "3#2.57#-2.44#0");
  }
  PlayerPrefs::SetString(ball->itemSavedData.Key(), "0#0#0#0#-1#0");
  PlayerPrefs::SetString(ball->itemSavedData.HeldKey(), "20#1#-1#0");
  SetKeepHouse(true);
  StartHouse();

  GameObject* go = Named(room.characters, "Character3");
  ASSERT_NE(go, nullptr);
  CharController* cc = go->GetComponent<CharController>();
  Transform* hand = cc->handJoints[0].get();
  EXPECT_EQ(cup->transform().parent(), hand);
  EXPECT_EQ(cup->attachedTo.get(), hand);
  EXPECT_EQ(cc->charInfo.attachedItemLeftHandId, cup->itemSavedData.itemId);
  EXPECT_NEAR(Vec3::Distance2D(cup->grabAnchor->position(), hand->position()), 0.0f, 1e-3f)
      << "held by its grab point";
  EXPECT_TRUE(Log::Contains("1 items back in a hand"));
  // The second one found the hand taken; the third's character is not back: both fell.
  for (ItemController* item : {spoon, ball}) {
    EXPECT_EQ(item->transform().parent(), room.items);
    EXPECT_NEAR(item->floorAnchor->position().y, kFloorY, kLandedWithin);
  }
  // The cup goes where the character goes.
  const float cupX = cup->transform().position().x;
  DragBy(cc, {1.5f, 0, 0});
  Step(30);
  EXPECT_NEAR(cup->transform().position().x, cupX + 1.5f, 1e-3f);
  EXPECT_EQ(cup->transform().parent(), hand);
}

// ==== the records ===============================================================================

TEST_F(KeepSittersTest, ACharacterIsRecordedWhereItSettlesAndForgottenInTheSelector) {
  SetKeepHouse(true);
  CharController* cc = Spawn(2, {-2, kStandY});
  Step();
  const std::string key = KeptSitters::CharacterKey(2);
  // Let go on the floor band: recorded where it stands.
  DragBy(cc, {1, -0.2f, 0});
  ExpectRecord(key, 0, cc->transform().localPosition(), -1);
  EXPECT_NEAR(cc->floorAnchor->position().y, kStandY - 0.2f, 1e-4f);
  // Let go in the air: recorded where it lands, not where it was let go.
  DragBy(cc, {0, 2, 0});
  ASSERT_NE(Record(key), "");
  StepSeconds(0.5f);
  ExpectRecord(key, 0, cc->transform().localPosition(), -1);
  EXPECT_LE(cc->floorAnchor->position().y, kFloorY);
  // Onto the first seat: its sit point meets the seat's.
  const Vec3 toSeat = seat->sitAnchor->position() - cc->sitAnchor->position();
  DragBy(cc, toSeat);
  ASSERT_EQ(cc->closestChair.get(), seat);
  ExpectRecord(key, 0, cc->transform().localPosition(), 0);
  // Onto the selector panel in view: back in a slot, and no longer in the house's records.
  hud->cameraStatus = true;
  DragBy(cc, {4, kHudAnchorY - 0.1f - cc->floorAnchor->position().y, 0});
  ASSERT_TRUE(cc->transform().IsChildOf(&panel->transform()));
  StepSeconds(0.2f);
  EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

TEST_F(KeepSittersTest, WithTheSettingOffNothingOfOurOwnIsWritten) {
  CharController* cc = Spawn(2, {-2, kStandY});
  AnimalController* pet = Adopted(4, {3, kStandY});
  Step();
  DragBy(cc, {0, 2, 0});
  DragTo(pet, {3, 0});
  StepSeconds(0.5f);
  DragTo(pet, seat2->sitAnchor->position() - (pet->sitAnchor->position() - pet->floorAnchor->position()));
  for (const PrefEntry& e : PlayerPrefs::Entries()) {
    EXPECT_FALSE(e.key.starts_with(PrefKeys::kCharacterPlacePrefix)) << e.key;
    EXPECT_FALSE(e.key.starts_with(PrefKeys::kPetPlacePrefix)) << e.key;
  }
}

TEST_F(KeepSittersTest, APetIsRecordedWhereItSettlesAndForgottenInTheCarousel) {
  SetKeepHouse(true);
  AnimalController* pet = Adopted(4, {3, kStandY});
  Step();
  const std::string key = KeptSitters::PetKey(4);
  // The feet follow the finger: the sit point is that far above them.
  const Vec3 sitAboveFeet = pet->sitAnchor->position() - pet->floorAnchor->position();
  DragTo(pet, {2, kStandY - 0.1f});
  ExpectRecord(key, 0, {2, kStandY - 0.1f}, -1);
  DragTo(pet, {1, 1});
  StepSeconds(0.5f);
  ExpectRecord(key, 0, pet->transform().localPosition(), -1);
  EXPECT_LE(pet->floorAnchor->position().y, kFloorY);
  DragTo(pet, seat2->sitAnchor->position() - sitAboveFeet);
  ASSERT_EQ(pet->closestChair.get(), seat2);
  ExpectRecord(key, 0, pet->transform().localPosition(), 1);
  // The same pet number left in the kitchen too: sending this one back keeps the kitchen's.
  PlayerPrefs::SetString(KeptSitters::PetKey(5), "1#0#-3.3#0#-1");
  AnimalController* other = Adopted(5, {-2, kStandY});
  Step();
  Open();
  const Ref<AnimalController> gone = pet;
  DragTo(pet, center->position());
  Step();
  EXPECT_FALSE(gone);
  EXPECT_FALSE(PlayerPrefs::HasKey(key));
  DragTo(other, center->position());
  EXPECT_EQ(Record(KeptSitters::PetKey(5)), "1#0#-3.3#0#-1") << "the kitchen's pet 5 is still there";
}

// ==== the tidy-up ===============================================================================

TEST_F(KeepSittersTest, TheTidyUpSendsEveryCharacterAndPetHomeAndRemovesTheirRecords) {
  UsePrefsFile();
  SetKeepHouse(true);
  HideRooms();
  ItemController* cup = MakeItem("Cup", {-6, -2.5f}, room.items);
  rooms->FillInitialPlaces();
  room.object->SetActive(true);
  Step();
  const Vec3 cupHome = cup->transform().localPosition();
  // Character 7 on the first seat holding the cup, 14 in the kitchen; pet 3 on the second seat,
  // pet 1 on the living room floor; the carousel open on pet 2, which nobody adopted.
  CharController* seated = Spawn(7, {-2, kStandY});
  Step();
  DragBy(seated, seat->sitAnchor->position() - seated->sitAnchor->position());
  ASSERT_EQ(seated->closestChair.get(), seat);
  PointerDownWorld(cup->transform().position());
  Step();
  PointerMoveWorld(seated->handJoints[0]->position());
  Step();
  PointerUpWorld(seated->handJoints[0]->position());
  Step();
  ASSERT_EQ(cup->transform().parent(), seated->handJoints[0].get());
  AnimalController* onSeat = Adopted(3, {8, kStandY});
  AnimalController* onFloor = Adopted(1, {1, kStandY});
  Step();
  DragTo(onSeat, seat2->sitAnchor->position() - (onSeat->sitAnchor->position() - onSeat->floorAnchor->position()));
  DragTo(onFloor, {1.5f, kStandY});
  ASSERT_EQ(onSeat->closestChair.get(), seat2);
  kitchen.object->SetActive(true);
  room.object->SetActive(false);
  CharController* inKitchen = Spawn(14, {0, kStandY}, kitchen.characters);
  Step();
  DragBy(inKitchen, {1, 0, 0});
  kitchen.object->SetActive(false);
  room.object->SetActive(true);
  Open();
  ASSERT_NE(Shown(), nullptr);
  const int shownId = Shown()->animalId;
  ASSERT_TRUE(PlayerPrefs::HasKey(KeptSitters::CharacterKey(7)));
  ASSERT_TRUE(PlayerPrefs::HasKey(KeptSitters::CharacterKey(14)));
  ASSERT_TRUE(PlayerPrefs::HasKey(KeptSitters::PetKey(3)));
  ASSERT_TRUE(PlayerPrefs::HasKey(KeptSitters::PetKey(1)));
  PlayerPrefs::SetString(KeptSitters::PetKey(8), "1#0#-3.3#0#-1");  // a pet left in a room, never made again
  PlayerPrefs::Save();
  const Ref<CharController> refs[] = {seated, inKitchen};
  const Ref<AnimalController> pets[] = {onSeat, onFloor};

  HouseSettings::TidyHouse();
  // Gone from the rooms at once, destroyed at the frame's end.
  EXPECT_EQ(room.characters->childCount(), 0);
  EXPECT_EQ(kitchen.characters->childCount(), 0);
  Step();
  for (const auto& r : refs) EXPECT_FALSE(r);
  for (const auto& p : pets) EXPECT_FALSE(p);
  EXPECT_TRUE(seat->attachable);
  EXPECT_TRUE(seat2->attachable);
  // The cup went back to its own place first, not away with the hand that held it.
  EXPECT_EQ(cup->transform().parent(), room.items);
  EXPECT_NEAR(cup->transform().localPosition().x, cupHome.x, 1e-4f);
  // The carousel's own pet is still there, and the ones sent home can be chosen again.
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->animalId, shownId);
  EXPECT_FALSE(carousel->IsInRoom(3));
  hud->SelectChar(CharType::Adult, {7});
  ASSERT_NE(InSlot(0), nullptr);
  EXPECT_EQ(InSlot(0)->charInfo.charId, 7);
  // Every record of ours is gone, and durably: the store read again from its file.
  ReopenPrefs();
  for (const PrefEntry& e : PlayerPrefs::Entries()) {
    EXPECT_FALSE(e.key.starts_with(PrefKeys::kCharacterPlacePrefix)) << e.key;
    EXPECT_FALSE(e.key.starts_with(PrefKeys::kPetPlacePrefix)) << e.key;
  }
  EXPECT_TRUE(PlayerPrefs::HasKey(cup->itemSavedData.Key()));
  EXPECT_FALSE(PlayerPrefs::HasKey(cup->itemSavedData.HeldKey()));
}

}  // namespace
}  // namespace casita::test
