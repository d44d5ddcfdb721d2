// The mirror game: the mirror picks the character nearest to it (ties: the earlier in the
// zone; nobody: nothing opens), the reflection copies the character's four layers, the hair and
// face steps wrap at both ends on the mirror's shared numbers, change the character in the room
// at once and store its looks after every step in either direction, and the arrows call the
// step they stand for.
#include <gtest/gtest.h>

#include "characters/CharacterFixture.h"
#include "characters/CharacterLooks.h"
#include "minigames/OpenMinijuegoEspejo.h"
#include "minigames/PaintFacesMiniGame.h"
#include "platform/storage/PlayerPrefs.h"

namespace casita::test {
namespace {

// The mirror's collider is 2 by 2.6 around this point, so it covers x -1 to 1 and y -0.8 to 1.8. A
// tap meant for something else has to land outside that box.
constexpr Vec3 kMirrorAt{0, 0.5f};
constexpr int kFaces = 5;
constexpr Vec3 kReflectionAt{0, -3.3f};

// Builds a room with a mirror in it and, beside the room, the hidden panel with the reflection.
// Tests write a character's record into the HUD first, then spawn and press through OpenFor, then
// step the game and compare three places: the reflection, the character in the room and the stored
// looks.
class MirrorTest : public CharacterWorld {
 protected:
  MirrorTest() {
    // The instance pointer is static and outlives a test, so it is cleared on both sides of each
    // one.
    PaintFacesMiniGame::Instance = nullptr;
    panel = Make("MirrorGame");
    // The panel is hidden before the game component and its layers are attached, because showing
    // it without a character makes it close itself.
    panel->SetActive(false);
    // The reflection is drawn twice the room's size, its feet at kReflectionAt.
    Transform* reflection = &Make("Reflection", kReflectionAt, &panel->transform())->transform();
    // The doubling also applies to the neck offsets: an adult neck 1.88 above the feet is expected
    // at -3.3 + 3.76 = 0.46, a young one 1.2 above at -3.3 + 2.4 = -0.9.
    reflection->SetLocalScale({2, 2, 1});
    auto layer = [&](const char* name, int order) {
      auto* sr = Make(name, kReflectionAt, reflection)->AddComponent<SpriteRenderer>();
      sr->sortingOrder = order;
      return sr;
    };
    SpriteRenderer* body = layer("Body", 301);
    SpriteRenderer* face = layer("Face", 302);
    SpriteRenderer* hair = layer("Hair", 303);
    SpriteRenderer* clothes = layer("Clothes", 304);
    game = panel->AddComponent<PaintFacesMiniGame>();
    game->bodyMirror = body;
    game->faceMirror = face;
    game->hairMirror = hair;
    game->ropaMirror = clothes;
    game->faceNumber = kFaces;
    GameObject* m = Make("Mirror", kMirrorAt, &room.object->transform());
    m->AddComponent<BoxCollider2D>()->size = {2, 2.6f};
    mirror = Add<OpenMinijuegoEspejo>(m, [&](OpenMinijuegoEspejo& o) { o.pfmg = game; });
  }
  ~MirrorTest() override {
    // This runs before the base class tears its world down, so the wait ends while that world
    // still exists.
    PaintFacesMiniGame::WaitForWarmPictures();
    PaintFacesMiniGame::Instance = nullptr;
  }

  // A press on the mirror, and the frame it happens in (no fade overlay here: the switch is
  // at once).
  void PressMirror() { TapWorld(kMirrorAt); }
  // Character `id` opened in the mirror, standing under it.
  CharController* OpenFor(int id) {
    // The character shares the mirror's x, but the nearest one still wins: a test that opens for a
    // second character must first move the earlier one away.
    CharController* cc = Spawn(id, {kMirrorAt.x, kStandY});
    Step();
    PressMirror();
    return cc;
  }
  // The format is hair#clothes#face, and an empty string means nothing was stored for that id.
  std::string Stored(int id) const { return PlayerPrefs::GetString(CharacterLooks::Key(id), ""); }

  GameObject* panel = nullptr;
  PaintFacesMiniGame* game = nullptr;
  OpenMinijuegoEspejo* mirror = nullptr;
};

// ---- opening -----------------------------------------------------------------------------------

TEST_F(MirrorTest, ThePressPicksTheNearestCharacterAndOnATieTheEarlierOne) {
  struct Placed {
    int id;
    Vec3 at;  // the character's own position
  };
  struct Case {
    const char* what;
    std::vector<Placed> placed;
    int expected;
  };
  const Vec3 m = kMirrorAt;
  // Distances are measured from the mirror. In the second row 4 loses to about 1.41. In the last
  // row the depth of 3 makes the first character about 3.16 away against 2; without depth it would
  // win with 1.
  const Case cases[] = {
      {"one character far away", {{2, m + Vec3{8, -3, 0}}}, 2},
      {"the nearer one comes later in the zone", {{2, m + Vec3{-4, 0, 0}}, {14, m + Vec3{1, -1, 0}}}, 14},
      {"the nearer one comes first", {{2, m + Vec3{0.5f, 0, 0}}, {14, m + Vec3{3, 0, 0}}}, 2},
      {"exactly the same distance: the earlier", {{5, m + Vec3{-2, 0, 0}}, {16, m + Vec3{2, 0, 0}}}, 5},
      {"the same distance, the other way round", {{16, m + Vec3{2, 0, 0}}, {5, m + Vec3{-2, 0, 0}}}, 16},
      {"depth counts too", {{3, m + Vec3{1, 0, 3}}, {4, m + Vec3{2, 0, 0}}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The characters of the previous row must be gone before the next is placed, or one of them
    // could be the nearest. The Step lets the removal finish.
    for (Transform* t : room.characters->children()) Destroy(&t->gameObject());
    Step();
    for (const Placed& p : c.placed) {
      CharController* cc = Spawn(p.id, {0, kStandY});
      // The table's position replaces the spawn point, and no frame runs before the question is
      // asked, so the distances are exactly those of the table and the ties stay ties.
      cc->transform().SetPosition(p.at);
    }
    const auto* nearest = OpenMinijuegoEspejo::NearestCharacter(room.characters, mirror->transform().position());
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->charInfo.charId, c.expected);
  }
}

TEST_F(MirrorTest, OpeningShowsTheCharactersOwnLayersOverTheRoom) {
  // After the two ids come hair 4, clothes 2 and face 3; the sprite names expected below carry
  // these numbers.
  hud->chararacters[6] = Chararacter(6, 6, 4, 2, 3, CharType::Adult);
  CharController* cc = OpenFor(6);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(game->charToChange.get(), cc);
  EXPECT_EQ(PaintFacesMiniGame::Instance.get(), game);
  EXPECT_TRUE(room.object->activeSelf()) << "the room stays behind the mirror";
  EXPECT_EQ(game->bodyMirror->sprite, Resources::LoadSprite("AdultChars/ADULTO_6"));
  EXPECT_EQ(game->hairMirror->sprite, Resources::LoadSprite("AdultHair/PELO_4_ADULTO"));
  EXPECT_EQ(game->ropaMirror->sprite, Resources::LoadSprite("AdultClothes/ROPA_ADULTO_2"));
  EXPECT_EQ(game->faceMirror->sprite, Resources::LoadSprite("EXPRESION_6/CHAR_6_3"))
      << "the reflection starts with the character's own face";
  // The clothes hang from the reflected neck (the adult rig's, 1.88 above the feet, doubled).
  EXPECT_NEAR(Vec3::Distance2D(game->ropaMirror->transform().position(), kReflectionAt + Vec3{0, 2 * 1.88f, 0}),
              0.0f, 1e-3f);
  // Closed and opened again for another character, it shows that one.
  game->CloseMiniGame();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(room.object->activeSelf());
  // Moved 6 units aside so that the next press finds the kid nearer.
  cc->transform().SetPosition(kMirrorAt + Vec3{6, 0, 0});
  // No record is written for 19 here, so the face expected below is the default one, 19 % 5 = 4.
  CharController* kid = Spawn(19, {kMirrorAt.x, kStandY});
  Step();
  PressMirror();
  EXPECT_EQ(game->charToChange.get(), kid);
  EXPECT_EQ(game->bodyMirror->sprite, Resources::LoadSprite("YoungChars/NINO_19"));
  EXPECT_EQ(game->faceMirror->sprite, Resources::LoadSprite("EXPRESION_19/CHAR_19_" + std::to_string(19 % 5)));
  EXPECT_NEAR(Vec3::Distance2D(game->ropaMirror->transform().position(), kReflectionAt + Vec3{0, 2 * 1.2f, 0}),
              0.0f, 1e-3f)
      << "a young neck sits lower";
}

TEST_F(MirrorTest, AnEmptyRoomOpensNothingAndMakesNobody) {
  PressMirror();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(game->charToChange);
  EXPECT_EQ(room.characters->childCount(), 0);
  EXPECT_TRUE(Log::Contains("mirror: nobody in the room"));
}

TEST_F(MirrorTest, ShownWithoutACharacterOrWithOneThatIsGoneItClosesAtOnce) {
  // The panel closes within this call: no Step runs before the check.
  panel->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
  CharController* cc = OpenFor(1);
  game->CloseMiniGame();
  // Now the game holds a reference to a destroyed character, a different case from the one above,
  // where none had been picked yet.
  Destroy(&cc->gameObject());
  Step();
  panel->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
  // The arrows of a mirror whose character has gone do nothing.
  game->ButtonHairRight();
  game->ButtonFaceLeft();
  // Both numbers were 0 before the presses. A hair step forwards would have left 1 and a face step
  // backwards 4.
  EXPECT_EQ(game->hairPointer, 0);
  EXPECT_EQ(game->facePointer, 0);
}

// ---- steps -------------------------------------------------------------------------------------

TEST_F(MirrorTest, HairStepsWrapAtBothEndsChangeTheCharacterAndAreStoredEachWay) {
  hud->chararacters[2] = Chararacter(2, 2, 0, 5, 1, CharType::Adult);
  CharController* cc = OpenFor(2);
  struct Case {
    bool forwards;
    int hair;
  };
  // The adult hair runs from 0 to 10, so a step back from 0 gives 10 and a step forwards from 10
  // gives 0. The list crosses that seam in both directions, twice backwards.
  const Case steps[] = {{false, 10}, {false, 9}, {true, 10}, {true, 0}, {true, 1}, {false, 0}, {false, 10}};
  for (const Case& c : steps) {
    SCOPED_TRACE(c.hair);
    c.forwards ? game->ButtonHairRight() : game->ButtonHairLeft();
    EXPECT_EQ(game->hairPointer, c.hair);
    const auto sprite = Resources::LoadSprite("AdultHair/PELO_" + std::to_string(c.hair) + "_ADULTO");
    // Without this check a missing picture would make the comparisons below pass as null against
    // null.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(game->hairMirror->sprite, sprite);
    EXPECT_EQ(cc->spRendererHair->sprite, sprite) << "the character in the room changes at once";
    // A hair step rewrites the hair part alone; clothes 5 and face 1 come from the record.
    EXPECT_EQ(Stored(2), std::to_string(c.hair) + "#5#1");
    EXPECT_EQ(hud->chararacters[2].hairId, c.hair);
  }
}

TEST_F(MirrorTest, FaceStepsWrapAtTheFaceCountAndAreStoredEachWay) {
  hud->chararacters[20] = Chararacter(20, 20, 7, 3, 2, CharType::Young);
  CharController* cc = OpenFor(20);
  struct Case {
    bool forwards;
    int face;
  };
  // The first step gives 1 although the character's own face is 2: the mirror counts from its own
  // number, which starts at 0, not from the character's looks.
  const Case steps[] = {{true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 0}, {false, 4}, {false, 3}};
  for (const Case& c : steps) {
    SCOPED_TRACE(c.face);
    c.forwards ? game->ButtonFaceRight() : game->ButtonFaceLeft();
    EXPECT_EQ(game->facePointer, c.face);
    const auto sprite = Resources::LoadSprite("EXPRESION_20/CHAR_20_" + std::to_string(c.face));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(game->faceMirror->sprite, sprite);
    EXPECT_EQ(cc->spFace->sprite, sprite);
    // Hair stays 7 even though the mirror's hair number is 0, so a face step must not write the
    // mirror's hair into the character.
    EXPECT_EQ(Stored(20), "7#3#" + std::to_string(c.face));
  }
}

TEST_F(MirrorTest, TheMirrorsNumbersAreSharedAcrossCharactersAndAges) {
  CharController* adult = OpenFor(0);
  // Five steps from 0 leave the shared number at 5. Closing the panel keeps it, so the kid's first
  // step gives 6 and not 1.
  for (int i = 0; i < 5; ++i) game->ButtonHairRight();
  EXPECT_EQ(adult->spRendererHair->sprite, Resources::LoadSprite("AdultHair/PELO_5_ADULTO"));
  game->CloseMiniGame();
  adult->transform().SetPosition(kMirrorAt + Vec3{7, 0, 0});
  CharController* kid = Spawn(13, {kMirrorAt.x, kStandY});
  Step();
  PressMirror();
  ASSERT_EQ(game->charToChange.get(), kid);
  game->ButtonHairRight();
  EXPECT_EQ(kid->spRendererHair->sprite, Resources::LoadSprite("YoungHair/PELO_6_NINO"));
  EXPECT_EQ(adult->spRendererHair->sprite, Resources::LoadSprite("AdultHair/PELO_5_ADULTO"))
      << "the first character keeps what it was given";
}

TEST_F(MirrorTest, ABabyStepsThroughTheYoungHairWithTheChildCount) {
  hud->chararacters[22] = Chararacter(22, 22, 1, 0, 0, CharType::Baby);
  // The two counts differ on purpose: a step back from 0 gives 2 with the child count and would
  // give 10 with the adult one.
  game->childHairCount = 3;
  game->adultHairCount = 11;
  CharController* baby = OpenFor(22);
  ASSERT_EQ(game->charToChange.get(), baby);
  game->ButtonHairLeft();
  EXPECT_EQ(game->hairPointer, 2);
  EXPECT_EQ(baby->spRendererHair->sprite, Resources::LoadSprite("YoungHair/PELO_2_NINO"));
  game->ButtonHairRight();
  EXPECT_EQ(game->hairPointer, 0);
}

TEST_F(MirrorTest, EachArrowCallsItsOwnStep) {
  CharController* cc = OpenFor(8);
  (void)cc;
  struct Case {
    bool isLeft, isFace;
    int hair, face;  // the mirror's numbers after the press
  };
  // The rows depend on their order, since the mirror's numbers carry over: each backwards row
  // undoes the forwards row before it.
  const Case cases[] = {
      {false, false, 1, 0},  // hair forwards
      {true, false, 0, 0},   // hair backwards
      {false, true, 0, 1},   // face forwards
      {true, true, 0, 0},    // face backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isFace ? "face " : "hair ") + (c.isLeft ? "left" : "right"));
    // The arrow sits well outside the mirror's collider, so the tap reaches the arrow alone.
    GameObject* go = Make("Arrow", {-7, 3}, &panel->transform());
    go->AddComponent<CircleCollider2D>()->radius = 0.6f;
    Add<PaintFaceMiniGameButton>(go, [&](PaintFaceMiniGameButton& b) {
      b.isLeft = c.isLeft;
      b.isFace = c.isFace;
    });
    TapWorld({-7, 3});
    EXPECT_EQ(game->hairPointer, c.hair);
    EXPECT_EQ(game->facePointer, c.face);
    // The next row puts its arrow on the same spot, so this one has to be gone before that tap.
    Destroy(go);
    Step();
  }
}

TEST_F(MirrorTest, TheLooksChosenInTheMirrorComeBackAfterARestart) {
  // Storage is switched to a file before any step is taken, so that ReopenPrefs has something to
  // read back.
  UsePrefsFile();
  hud->chararacters[9] = Chararacter(9, 9, 2, 6, 0, CharType::Adult);
  OpenFor(9);
  game->ButtonHairLeft();   // 10
  game->ButtonHairLeft();   // 9
  game->ButtonFaceLeft();   // 4
  game->ButtonFaceRight();  // 0
  game->ButtonFaceRight();  // 1
  ReopenPrefs();
  // The fresh record has all looks at 0, so the 9, 6 and 1 found below can come from storage
  // alone. Clothes 6 was never touched in the mirror: each step stores the whole set.
  Chararacter record(9, 9, 0, 0, 0, CharType::Adult);
  EXPECT_EQ(CharacterLooks::Restore(record), CharacterLooks::Restored::Applied);
  EXPECT_EQ(CharacterLooks::Of(record), (CharacterLooks{9, 6, 1}));
}

}  // namespace
}  // namespace casita::test
