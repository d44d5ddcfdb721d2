// The built game dresses up (clothes_walk.txt): in the bedroom the wardrobe's arrows step both
// sides together and wrap, a young garment goes on a boy and an adult one on a dad (each stored),
// a young garment on the dad vanishes, and the dad put to bed wears his garment in the sitting
// pose; in the bathroom the mirror opens for the boy, steps his hair and face both ways and stores
// them, and closes. A second start with the same preference file (clothes_second_run.txt) builds
// both with their new looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Active;
using casita::test::Component;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;

// Object paths as the dumps spell them. A character's name carries its id while its path follows
// the room it stands in, so the boy is kBoy in the bedroom and kBathBoy in the bathroom.
const std::string kWardrobe = "Rooms/Bedroom/StaticItems/Wardrobe";
const std::string kBoy = "Rooms/Bedroom/Characters/Character12";
const std::string kDad = "Rooms/Bedroom/Characters/Character0";
const std::string kBathBoy = "Rooms/Bathroom/Characters/Character12";
const std::string kMirror = "MiniGames/MirrorGame";

// Runs one script with dir as its folder and returns the exit code. The preference file comes from
// the caller, since the second start must read the one the first left behind.
int RunWalk(const fs::path& dir, const std::string& script, const fs::path& prefs) {
  return casita::test::SpawnGame(
      casita::test::ScriptedRun(CASITA_GAME_BINARY, fs::path(CASITA_SPINE_SCRIPTS) / script, prefs), dir);
}

// Hands back a reference, so a caller that keeps the result must hold the dump in a named variable
// for as long.
const json& Comp(const json& dump, const std::string& path, const std::string& type) {
  return casita::test::ComponentAt(dump, path, type);
}

// A missing or null sprite reads as an empty string. The name is copied out, so a temporary dump
// may be passed, as the bed test does.
std::string Sprite(const json& dump, const std::string& path) {
  const json& sr = Comp(dump, path, "SpriteRenderer");
  return sr.contains("sprite") && sr["sprite"].is_string() ? sr["sprite"].get<std::string>() : "";
}

// An absent key gives an empty string, so a find on it ends in npos and the check fails with the
// text printed instead of throwing.
std::string Stored(const json& dump, const std::string& key) {
  return dump.contains("prefs") && dump["prefs"].contains(key) ? dump["prefs"][key].value("value", "") : "";
}

// The garments hanging in one side of the wardrobe (objects directly under the zone).
int GarmentsIn(const json& dump, const std::string& zone) {
  int n = 0;
  for (const json& o : dump["objects"]) {
    const std::string path = o.value("path", "");
    // The rfind at position 0 is a starts-with test. The find begins just after the slash behind
    // the zone, so AdultZone/WardrobeGarment counts, but an object below that garment does not.
    if (path.rfind(zone + "/", 0) == 0 && path.find('/', zone.size() + 1) == std::string::npos &&
        Component(o, "DressController"))
      ++n;
  }
  return n;
}

class ClothesRun : public ::testing::Test {
 protected:
  // Both runs happen once, before the first test, and the tests only read the files left behind.
  // The order matters: the second start has to find the looks stored by the first.
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("clothes");
    const fs::path prefs = dir_ / "prefs.sqlite3";
    firstCode_ = RunWalk(dir_ / "first", "clothes_walk.txt", prefs);
    secondCode_ = RunWalk(dir_ / "second", "clothes_second_run.txt", prefs);
  }
  static void TearDownTestSuite() {
    // Setting the environment variable keeps the dumps and logs of both runs for a look by hand.
    if (!std::getenv("CASITA_KEEP_CLOTHES_RUN")) fs::remove_all(dir_);
  }
  static json First(const std::string& f) { return ReadJson(dir_ / "first" / f); }
  static json Second(const std::string& f) { return ReadJson(dir_ / "second" / f); }

  static inline fs::path dir_;
  // The codes start at -1 so that a run that never took place cannot pass for a clean exit with 0.
  static inline int firstCode_ = -1, secondCode_ = -1;
};

TEST_F(ClothesRun, BothRunsEndCleanly) {
  EXPECT_EQ(firstCode_, 0) << ReadFile(dir_ / "first" / "stderr.txt");
  EXPECT_EQ(secondCode_, 0) << ReadFile(dir_ / "second" / "stderr.txt");
}

TEST_F(ClothesRun, TheArrowsStepBothSidesTogetherAndWrap) {
  struct Case {
    const char* file;
    int number;
  };
  // One number decides everything in a dump: with 2, both pointers are 2 and the sprites are
  // ROPA_ADULTO_2 and ROPA_NINO_2. A count of one garment for each zone shows that the previous
  // garment left when the next was hung.
  for (const Case& c : {Case{"bedroom.json", 0}, Case{"wardrobe_2.json", 2}, Case{"wardrobe_7.json", 7}}) {
    SCOPED_TRACE(c.file);
    const json dump = First(c.file);
    const json& w = Comp(dump, kWardrobe, "WardrobeClothesController");
    EXPECT_EQ(w.value("pointerAdult", -1), c.number);
    EXPECT_EQ(w.value("pointerYoung", -1), c.number);
    EXPECT_EQ(GarmentsIn(dump, kWardrobe + "/AdultZone"), 1);
    EXPECT_EQ(GarmentsIn(dump, kWardrobe + "/ChildZone"), 1);
    const std::string n = std::to_string(c.number);
    EXPECT_EQ(Sprite(dump, kWardrobe + "/AdultZone/WardrobeGarment"), "AdultClothes/ROPA_ADULTO_" + n);
    EXPECT_EQ(Sprite(dump, kWardrobe + "/ChildZone/WardrobeGarment"), "YoungClothes/ROPA_NINO_" + n);
  }
}

TEST_F(ClothesRun, TheBoyAndTheDadWearWhatTheyWereGivenAndItIsStored) {
  const json boy = First("boy_dressed.json");
  // A garment taken from the wardrobe keeps the name WardrobeGarment when it moves under the neck,
  // while the one the character was built with is called Garment. The two names tell the new one
  // from the old.
  const json& boyDress = Comp(boy, kBoy + "/Neck/WardrobeGarment", "DressController");
  EXPECT_EQ(boyDress.value("dressID", -1), 2);
  EXPECT_FALSE(Object(boy, kBoy + "/Neck/Garment")) << "the garment he wore before is gone";
  EXPECT_EQ(Comp(boy, kBoy, "CharController")["charInfo"].value("attachedClothes", -1), 2);
  // The record reads hair#clothes#face, as the exact value in the mirror test shows. With a # on
  // both sides, only the middle field can match.
  EXPECT_NE(Stored(boy, "CharacterPP12").find("#2#"), std::string::npos) << Stored(boy, "CharacterPP12");
  EXPECT_EQ(GarmentsIn(boy, kWardrobe + "/ChildZone"), 1) << "the wardrobe refilled";

  const json dressed = First("dressed.json");
  const json& dadDress = Comp(dressed, kDad + "/Neck/WardrobeGarment", "DressController");
  EXPECT_EQ(dadDress.value("dressID", -1), 7);
  EXPECT_EQ(dadDress.value("characterType", -1), 0);
  EXPECT_FALSE(Object(dressed, kDad + "/Neck/Garment"));
  EXPECT_NE(Stored(dressed, "CharacterPP0").find("#7#"), std::string::npos) << Stored(dressed, "CharacterPP0");
  EXPECT_EQ(Sprite(dressed, kBoy + "/Neck/WardrobeGarment"), "YoungClothes/ROPA_NINO_2");
  // The young garment let go on the dad vanished: nothing loose is left in the room.
  EXPECT_NE(ReadFile(dir_ / "first" / "log.txt").find("UWU"), std::string::npos);
  // Worn garments lie under Characters and hanging ones under StaticItems, so the Items prefix
  // leaves both out and catches only a garment lying loose.
  for (const json& o : dressed["objects"]) {
    const std::string path = o.value("path", "");
    if (path.rfind("Rooms/Bedroom/Items/", 0) == 0) EXPECT_FALSE(Component(o, "DressController")) << path;
  }
}

TEST_F(ClothesRun, TheDressedDadInBedWearsHisGarmentInTheSittingPose) {
  const json bed = First("dad_in_bed.json");
  const json& dad = Comp(bed, kDad, "CharController");
  EXPECT_EQ(dad.value("closestChair", json()), "Rooms/Bedroom/Chairs/BedPlace0:ChairController");
  EXPECT_EQ(dad.value("pointerRepresentation", -1), 1) << "he shows the sitting pose";
  // The sitting picture is the standing one's name with a suffix, so the expected name is built
  // from the earlier dump, whatever body he has. The garment's suffix ends in A, the body's in O.
  EXPECT_EQ(Sprite(bed, kDad), Sprite(First("dressed.json"), kDad) + "_SENTADO");
  EXPECT_EQ(Sprite(bed, kDad + "/Neck/WardrobeGarment"), "AdultClothes/ROPA_ADULTO_7_SENTADA");
  EXPECT_EQ(Comp(bed, kDad + "/Neck/WardrobeGarment", "DressController").value("dressID", -1), 7);
  // The default is true, so a missing field fails here too: a place that is taken must say that it
  // is not attachable.
  EXPECT_FALSE(Comp(bed, "Rooms/Bedroom/Chairs/BedPlace0", "ChairController").value("attachable", true));
}

TEST_F(ClothesRun, TheMirrorOpensForTheBoyAndStoresHisHairAndFaceEachWay) {
  const json open = First("mirror_open.json");
  EXPECT_TRUE(Active(open, kMirror));
  const json& game = Comp(open, kMirror, "PaintFacesMiniGame");
  EXPECT_EQ(game.value("charToChange", json()), kBathBoy + ":CharController");
  EXPECT_EQ(Sprite(open, kMirror + "/Reflection/Clothes"), "YoungClothes/ROPA_NINO_2")
      << "he came out of the selector in his new garment";
  // The reflection is compared with the boy in the same dump, so no body or face number is fixed
  // here.
  EXPECT_EQ(Sprite(open, kMirror + "/Reflection/Body"), Sprite(open, kBathBoy));
  EXPECT_EQ(Sprite(open, kMirror + "/Reflection/Face"), Sprite(open, kBathBoy + "/Face"));

  const json stepped = First("mirror_stepped.json");
  const json& after = Comp(stepped, kMirror, "PaintFacesMiniGame");
  EXPECT_EQ(after.value("hairPointer", -1), 1);
  EXPECT_EQ(after.value("facePointer", -1), 4);
  // Face pictures are grouped by body type: body type 12 with face 4 gives EXPRESION_12/CHAR_12_4.
  const int body = Comp(stepped, kBathBoy, "CharController")["charInfo"].value("bodyType", -1);
  EXPECT_EQ(Sprite(stepped, kBathBoy + "/Hair"), "YoungHair/PELO_1_NINO");
  EXPECT_EQ(Sprite(stepped, kBathBoy + "/Face"),
            "EXPRESION_" + std::to_string(body) + "/CHAR_" + std::to_string(body) + "_4");
  EXPECT_EQ(Sprite(stepped, kMirror + "/Reflection/Hair"), "YoungHair/PELO_1_NINO");
  // The whole record is compared: hair 1 and face 4 are the two pointers above, and the 2 between
  // them is the garment from the bedroom, which the mirror must leave alone.
  EXPECT_EQ(Stored(stepped, "CharacterPP12"), "1#2#4");

  const json closed = First("closed.json");
  EXPECT_FALSE(Active(closed, kMirror));
  EXPECT_TRUE(Active(closed, "Rooms/Bathroom"));
  EXPECT_TRUE(Active(closed, "HUDCanvas/CharactersButton")) << "the HUD is back";
}

TEST_F(ClothesRun, AfterARestartBothComeBackWithTheirNewLooks) {
  // Slot0 serves both characters because each dump shows another group in the panel. The garment
  // is called Garment again, since it was built from the record and not taken from the wardrobe.
  const std::string boyPath = "SelectorPanel/Slots/Slot0/Character12";
  const json boys = Second("boys.json");
  const json& boy = Comp(boys, boyPath, "CharController")["charInfo"];
  EXPECT_EQ(boy.value("hairId", -1), 1);
  EXPECT_EQ(boy.value("attachedClothes", -1), 2);
  EXPECT_EQ(boy.value("faceType", -1), 4);
  EXPECT_EQ(Sprite(boys, boyPath + "/Hair"), "YoungHair/PELO_1_NINO");
  EXPECT_EQ(Sprite(boys, boyPath + "/Neck/Garment"), "YoungClothes/ROPA_NINO_2");

  const std::string dadPath = "SelectorPanel/Slots/Slot0/Character0";
  const json men = Second("men.json");
  EXPECT_EQ(Comp(men, dadPath, "CharController")["charInfo"].value("attachedClothes", -1), 7);
  EXPECT_EQ(Sprite(men, dadPath + "/Neck/Garment"), "AdultClothes/ROPA_ADULTO_7");
}

}  // namespace
