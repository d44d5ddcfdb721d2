// Checks of the generated sprites and their manifest: the paths the game loads exist, pictures
// and manifest agree, anchors are where templates need them, the character rigs line up across
// bodies, hair, faces and garments, nothing is cut off, and two runs give the same bytes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PngInfo.h"

// POSIX leaves it to the program to declare this variable; RunArtgen passes it on so the child
// gets the same environment.
extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace casita {
namespace {

// ---- fixture: the built manifest -----------------------------------------------------------------

class ArtTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the fixture; the tests then share the parsed manifest and
  // only read it.
  static void SetUpTestSuite() {
    std::ifstream f(fs::path(CASITA_SPRITE_DIR) / "manifest.json");
    ASSERT_TRUE(f) << "no manifest in " << CASITA_SPRITE_DIR;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // which the next line reports.
    manifest_ = json::parse(f, nullptr, false);
    ASSERT_FALSE(manifest_.is_discarded());
  }
  static const json& Sprites() { return manifest_["sprites"]; }
  static bool Has(const std::string& path) { return Sprites().contains(path); }

  // An anchor in canvas pixels from the bottom-left corner, so sprites with different pivots
  // (garments hang from the neck) can be compared.
  static std::pair<double, double> CanvasPoint(const json& e, const std::string& anchor) {
    // The pivot is a fraction of the canvas, and anchors are offsets from it in units of 100
    // pixels. With a width of 200, a pivot x of 0.5 and an anchor x of 0.3 the result is 100 + 30
    // = 130. The anchor must exist, because looking up a missing key in const JSON is not allowed.
    const double w = e["size"][0], h = e["size"][1];
    const auto& a = e["anchors"][anchor];
    return {e["pivot"][0].get<double>() * w + a[0].get<double>() * 100,
            e["pivot"][1].get<double>() * h + a[1].get<double>() * 100};
  }

  static json manifest_;
};
json ArtTest::manifest_;

std::string N(int n) { return std::to_string(n); }

// Every resource path the game's behaviours build, and the objects the rooms are made of.
std::vector<std::string> RequiredPaths() {
  std::vector<std::string> p;
  // Numbers 0 to 11 are adults and 12 to 23 are young, in one running count, so the first young
  // body is NINO_12. Each number stands for seven pictures: standing, seated and five faces.
  for (int b = 0; b < 24; ++b) {
    const std::string body = b < 12 ? "AdultChars/ADULTO_" + N(b) : "YoungChars/NINO_" + N(b);
    p.push_back(body);
    p.push_back(body + "_SENTADO");
    for (int f = 0; f < 5; ++f) p.push_back("EXPRESION_" + N(b) + "/CHAR_" + N(b) + "_" + N(f));
  }
  // The bound is inclusive: eleven styles for each age, the 11 in the count that the rig test
  // expects.
  for (int h = 0; h <= 10; ++h) {
    p.push_back("AdultHair/PELO_" + N(h) + "_ADULTO");
    p.push_back("YoungHair/PELO_" + N(h) + "_NINO");
  }
  // The seated suffix differs by age, _SENTADA for adult garments and _SENTADO for young ones, and
  // must be spelled exactly so.
  for (int c = 0; c < 8; ++c) {
    p.push_back("AdultClothes/ROPA_ADULTO_" + N(c));
    p.push_back("AdultClothes/ROPA_ADULTO_" + N(c) + "_SENTADA");
    p.push_back("YoungClothes/ROPA_NINO_" + N(c));
    p.push_back("YoungClothes/ROPA_NINO_" + N(c) + "_SENTADO");
  }
  for (int m = 0; m <= 8; ++m) p.push_back("MASCOTAS/MASCOTA_" + N(m));
  for (int s = 0; s <= 5; ++s) {
    p.push_back("Flowers/PROP_FLOR_" + N(s));
    p.push_back("Garden/SeedBag_" + N(s));
  }
  for (int i = 0; i < 40; ++i) p.push_back("Items/item" + N(i));
  // Each room name is used four times: background, open door, closed door and warp button. A new
  // room therefore needs all four pictures.
  for (const char* room : {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"}) {
    p.push_back(std::string("Rooms/") + room);
    p.push_back(std::string("Doors/") + room + "_Open");
    p.push_back(std::string("Doors/") + room + "_Closed");
    p.push_back(std::string("UI/Warp_") + room);
  }
  // Things that open need a picture for both states, under the same name with a different ending.
  for (const char* holder : {"Furniture/Drawers", "Kitchen/Cupboard", "Kitchen/Fridge",
                             "Bathroom/Cabinet", "Playroom/ToyChest", "Kitchen/Oven"}) {
    p.push_back(std::string(holder) + "_Closed");
    p.push_back(std::string(holder) + "_Open");
  }
  for (int t = 0; t < 8; ++t) p.push_back("Pizza/Topping_" + N(t));
  for (int d = 0; d <= 9; ++d) p.push_back("UI/Num_" + N(d));
  for (int b = 0; b < 6; ++b) p.push_back("UI/Brush_" + N(b));
  for (int k = 0; k < 7; ++k) p.push_back("MiniGames/KeyWhite_" + N(k));
  // Pictures that stand alone or come in small sets. For some numbered sets, such as
  // Bathroom/Towel_0 and UI/Color_0, only the first is asked for here.
  for (const char* s : {
           "Furniture/Bookshelf", "Furniture/Chair", "Furniture/Sofa", "Furniture/Armchair",
           "Bedroom/Bed", "Bedroom/BedMask", "Playroom/Slide", "Garden/SwingFrame",
           "Garden/SwingSeat", "Playroom/Trampoline", "Furniture/Wardrobe", "Bathroom/Mirror",
           "Playroom/Easel", "MiniGames/PaintCanvas", "Playroom/Piano", "MiniGames/KeyBlack",
           "Kitchen/PizzaStation", "Pizza/Base", "Kitchen/Cooker", "Kitchen/Flame", "Kitchen/Hob",
           "Kitchen/Pan", "Kitchen/Pot", "Kitchen/Plate", "Kitchen/Tray", "Kitchen/Basket",
           "Kitchen/Jar", "Kitchen/JarLiquid", "Kitchen/Glass", "Kitchen/GlassLiquid",
           "Garden/FlowerPot", "Garden/WateringCan", "Garden/WateringCanWater", "Garden/Tap",
           "Bathroom/Towel_0", "Bathroom/TowelRail", "Bathroom/Hook", "Playroom/RCCar",
           "UI/RCPanel", "UI/RCArrow_Up", "UI/RCArrow_Down", "UI/RCArrow_Left", "UI/RCArrow_Right",
           "Playroom/Block_0", "Playroom/Block_1", "Furniture/Lamp_Off", "Furniture/Lamp_On",
           "Playroom/JackInBox_0", "Playroom/JackInBox_1", "Furniture/Bin", "UI/Title", "UI/Logo",
           "UI/Splash", "UI/ButtonPlay", "UI/SoundOn", "UI/SoundOff", "UI/ButtonHome",
           "UI/Group_Men", "UI/Group_Women", "UI/Group_Boys", "UI/Group_Girls", "UI/ArrowLeft",
           "UI/ArrowRight", "UI/ButtonClose", "UI/ButtonParental", "UI/NumPadPanel",
           "UI/RatePrompt", "UI/Color_0", "UI/ButtonPets"}) {
    p.push_back(s);
  }
  return p;
}

TEST_F(ArtTest, EveryRequiredSpriteHasAPictureAndAnEntry) {
  // The checks inside do not stop the test, so one run reports all missing sprites together.
  for (const std::string& path : RequiredPaths()) {
    EXPECT_TRUE(Has(path)) << path << " has no manifest entry";
    EXPECT_TRUE(fs::exists(fs::path(CASITA_SPRITE_DIR) / (path + ".png"))) << path << ".png missing";
  }
}

// ---- pictures and manifest agree ---------------------------------------------------------------

TEST_F(ArtTest, EveryPictureHasItsEntryAndEveryEntryItsPicture) {
  const fs::path dir(CASITA_SPRITE_DIR);
  std::set<std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir)) {
    if (f.is_regular_file() && f.path().extension() == ".png") {
      // Made relative and written with forward slashes, so that it can be compared with the
      // manifest's file names.
      files.insert(fs::relative(f.path(), dir).generic_string());
    }
  }
  std::set<std::string> listed;
  for (auto& [key, e] : Sprites().items()) {
    const std::string file = e["file"];
    EXPECT_EQ(file, key + ".png");
    listed.insert(file);
    // The size describes the picture the game will load: a hand-made one if present.
    const bool hand = e.value("source", "") == "content";
    // Only the size is taken from the hand-made folder. The generated picture of the same name
    // must still be in the sprite folder, because the two sets are compared whole at the end.
    const fs::path loaded = hand ? fs::path(CASITA_HAND_SPRITE_DIR) / file : dir / file;
    int w = 0, h = 0;
    // Stops the test if a picture cannot be read, since its width and height would mean nothing in
    // the checks below.
    ASSERT_TRUE(art::ReadPngSize(loaded.string(), w, h)) << loaded;
    EXPECT_EQ(e["size"][0].get<int>(), w) << key;
    EXPECT_EQ(e["size"][1].get<int>(), h) << key;
  }
  // Comparing whole sets catches both faults at once: a picture without an entry and an entry
  // without a picture.
  EXPECT_EQ(files, listed);
}

TEST_F(ArtTest, EntriesAreWellFormed) {
  EXPECT_EQ(manifest_["version"], 1);
  EXPECT_EQ(manifest_["ppu"], 100);
  for (auto& [key, e] : Sprites().items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(e["ppu"], 100);
    ASSERT_EQ(e["pivot"].size(), 2u);
    // As a fraction of the canvas the pivot has to stay between 0 and 1, or it would lie outside
    // the picture.
    for (double v : e["pivot"]) {
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.0);
    }
    for (auto& [name, a] : e["anchors"].items()) {
      // An anchor is either two numbers, a position, or four. CanvasPoint and PixelOf use only the
      // first two; when there are four, the last two have to be positive.
      EXPECT_TRUE(a.size() == 2 || a.size() == 4) << name;
      for (double v : a) EXPECT_TRUE(std::isfinite(v)) << name;
      if (a.size() == 4) {
        EXPECT_GT(a[2].get<double>(), 0) << name;
        EXPECT_GT(a[3].get<double>(), 0) << name;
      }
    }
  }
}

// Which anchors each kind of object must carry, so templates can place their joints from it.
TEST_F(ArtTest, ObjectsCarryTheAnchorsTheirTemplatesUse) {
  // One list for bodies, hair and faces, since all of them are drawn on the same joints.
  const std::vector<std::string> rig = {"floor", "sit", "hand", "neck", "head"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
      {"Items/", {"floor", "grab"}},
      {"AdultChars/", rig},
      {"YoungChars/", rig},
      {"AdultHair/", rig},
      {"YoungHair/", rig},
      {"EXPRESION_", rig},
      {"AdultClothes/", {"floor", "grab", "neck"}},
      {"YoungClothes/", {"floor", "grab", "neck"}},
      {"MASCOTAS/", {"floor", "grab", "sit"}},
      {"Rooms/", {"floorLine"}},
      {"Garden/SeedBag_", {"floor", "grab", "spout"}},
      {"Garden/WateringCan", {"floor", "grab", "spout", "liquid"}},
      {"Garden/FlowerPot", {"floor", "flower", "activation"}},
      {"Garden/Tap", {"activation", "water"}},
      {"Kitchen/Jar", {"floor", "grab", "spout", "liquid"}},
      {"Kitchen/Glass", {"floor", "grab", "activation", "liquid"}},
      {"Kitchen/Plate", {"floor", "grab", "snap"}},
      {"Kitchen/Bowl", {"floor", "grab", "snap"}},
      {"Kitchen/Pan", {"floor", "grab", "snap"}},
      {"Kitchen/Pot", {"floor", "grab", "snap"}},
      {"Kitchen/Tray", {"floor", "grab", "slot0", "slot3"}},
      {"Kitchen/Basket", {"floor", "grab", "slot0", "slot2"}},
      {"Kitchen/Cooker", {"floor", "snap"}},
      {"Kitchen/Hob", {"floor", "snap"}},
      {"Kitchen/Oven_", {"floor", "snap", "shelf0"}},
      {"Kitchen/Fridge_", {"floor", "shelf0", "shelf2"}},
      {"Kitchen/Cupboard_", {"floor", "shelf0"}},
      {"Furniture/Drawers_", {"floor", "shelf0", "shelf1"}},
      {"Furniture/Bookshelf", {"floor", "shelf0"}},
      {"Bathroom/Cabinet_", {"floor", "shelf0"}},
      {"Playroom/ToyChest_", {"floor", "shelf0"}},
      {"Furniture/Chair", {"floor", "sit"}},
      {"Furniture/Sofa", {"floor", "sit0", "sit1", "sit2"}},
      {"Furniture/Armchair", {"floor", "sit"}},
      {"Bedroom/Bed", {"floor", "place0", "place1", "posAdulto", "posChaval"}},
      {"Playroom/Slide", {"floor", "sit"}},
      {"Garden/SwingFrame", {"floor", "hook"}},
      {"Garden/SwingSeat", {"sit"}},
      {"Playroom/Trampoline", {"floor", "sit"}},
      {"Furniture/Wardrobe", {"floor", "adultZone", "childZone"}},
      {"Playroom/Easel", {"floor", "board"}},
      {"Playroom/Block_", {"floor", "grab", "snap"}},
      {"Playroom/RCCar", {"floor", "grab"}},
      {"Bathroom/Towel_", {"floor", "grab"}},
      {"Bathroom/TowelRail", {"snap"}},
      {"Bathroom/Hook", {"snap"}},
      {"Furniture/Bin", {"floor", "center"}},
  };
  // "Kitchen/Plate" names the plate and its variants ("Kitchen/Plate_Pink"), not its parts
  // ("Kitchen/JarLiquid" is not a jar); a name ending in '/' or '_' names a whole family.
  auto matches = [](const std::string& key, const std::string& name) {
    // A rfind that may only match at position 0 is a "starts with" test. "Bedroom/Bed" therefore
    // matches itself and anything beginning with "Bedroom/Bed_", but not "Bedroom/BedMask". The
    // name must not be empty, because its last character is read.
    const char last = name.back();
    if (last == '/' || last == '_') return key.rfind(name, 0) == 0;
    return key == name || key.rfind(name + "_", 0) == 0;
  };
  for (const auto& [prefix, anchors] : table) {
    int matched = 0;
    // The whole manifest is searched for each row, so a sprite that fits several rows must carry
    // the anchors of all of them.
    for (auto& [key, e] : Sprites().items()) {
      if (!matches(key, prefix)) continue;
      ++matched;
      for (const std::string& a : anchors) EXPECT_TRUE(e["anchors"].contains(a)) << key << " lacks " << a;
    }
    // Without this count a family that was renamed or dropped would match nothing and pass
    // unnoticed.
    EXPECT_GT(matched, 0) << "nothing under " << prefix;
  }
}

// ---- the character rigs ------------------------------------------------------------------------

// Bodies, hair, faces and garments of one age share canvas and joints, standing and sitting, so
// any of them drawn at the body's position (a garment at its neck) fits any body.
TEST_F(ArtTest, EveryCharacterLayerOfAnAgeSharesTheRig) {
  struct Age {
    const char* name;
    std::vector<std::string> prefixes;
  };
  std::vector<std::string> adultFaces, youngFaces;
  // The slash at the end matters: without it "EXPRESION_1" would also match the faces of 10 to 19
  // and mix the two ages.
  for (int b = 0; b < 24; ++b) (b < 12 ? adultFaces : youngFaces).push_back("EXPRESION_" + N(b) + "/");
  std::vector<Age> ages = {{"adult", {"AdultChars/", "AdultHair/", "AdultClothes/"}},
                           {"young", {"YoungChars/", "YoungHair/", "YoungClothes/"}}};
  // The faces lie in one folder per character number rather than one per age, so their prefixes
  // are added to the age here.
  ages[0].prefixes.insert(ages[0].prefixes.end(), adultFaces.begin(), adultFaces.end());
  ages[1].prefixes.insert(ages[1].prefixes.end(), youngFaces.begin(), youngFaces.end());
  for (const Age& age : ages) {
    SCOPED_TRACE(age.name);
    // The first matching entry becomes the reference and all others are compared with it. The
    // pointer stays valid because the manifest is not changed after loading.
    const json* first = nullptr;
    std::string firstKey;
    int count = 0;
    for (auto& [key, e] : Sprites().items()) {
      bool ours = false;
      for (const std::string& p : age.prefixes) ours = ours || key.rfind(p, 0) == 0;
      if (!ours) continue;
      ++count;
      if (!first) {
        first = &e;
        firstKey = key;
        continue;
      }
      // The size has to match as well as the joints, since the points below are measured from the
      // corner of the canvas.
      EXPECT_EQ(e["size"], (*first)["size"]) << key << " vs " << firstKey;
      for (const char* joint : {"floor", "sit", "hand", "hand1", "neck", "head"}) {
        // Compared in canvas pixels and not as stored, because garments have their pivot at the
        // neck and their raw anchor values differ from those of a body.
        const auto a = CanvasPoint(e, joint), b = CanvasPoint(*first, joint);
        // A twentieth of a pixel allows for rounding in the stored fractions but not for a shifted
        // joint.
        EXPECT_NEAR(a.first, b.first, 0.05) << key << " " << joint;
        EXPECT_NEAR(a.second, b.second, 0.05) << key << " " << joint;
      }
    }
    // For each age: 12 bodies in 2 poses, 11 hair styles, 8 garments in 2 poses and 12 characters
    // with 5 faces, 111 in all. Adding a style or garment means changing this sum.
    EXPECT_EQ(count, 2 * 12 + 11 + 16 + 5 * 12);
  }
}

TEST_F(ArtTest, BodiesOfAnAgeHaveIdenticalAnchors) {
  for (const char* prefix : {"AdultChars/", "YoungChars/"}) {
    const json* first = nullptr;
    for (auto& [key, e] : Sprites().items()) {
      if (key.rfind(prefix, 0) != 0) continue;
      if (!first) {
        first = &e;
        continue;
      }
      // Stricter than the rig test: bodies have to agree in the stored values themselves, with no
      // tolerance and for all their anchors, not just the joints listed there.
      EXPECT_EQ(e["anchors"], (*first)["anchors"]) << key;
      EXPECT_EQ(e["pivot"], (*first)["pivot"]) << key;
    }
  }
}

TEST_F(ArtTest, GarmentsHangFromTheNeck) {
  for (auto& [key, e] : Sprites().items()) {
    // Matches the adult and the young folder alike.
    if (key.find("Clothes/") == std::string::npos) continue;
    for (const char* a : {"grab", "neck"}) {
      // Anchors are measured from the pivot, so zero means that the pivot itself is the neck.
      // Placing the garment's position on a body's neck is then enough to dress it.
      EXPECT_DOUBLE_EQ(e["anchors"][a][0].get<double>(), 0.0) << key;
      EXPECT_DOUBLE_EQ(e["anchors"][a][1].get<double>(), 0.0) << key;
    }
  }
}

// ---- pixels ------------------------------------------------------------------------------------

class Picture {
 public:
  // Cairo returns a surface object even when the file is missing or broken and records the failure
  // in its status. Callers must therefore check ok() before they read pixels.
  explicit Picture(const fs::path& file)
      : s_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(s_); }
  // A copy would hold the same surface, and it would be destroyed twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
  int w() const { return cairo_image_surface_get_width(s_); }
  int h() const { return cairo_image_surface_get_height(s_); }
  int Alpha(int x, int y) const {
    // Outside the canvas counts as transparent, so callers may ask for a pixel computed from an
    // anchor without checking its range.
    if (x < 0 || y < 0 || x >= w() || y >= h()) return 0;
    // Rows are reached through the stride because cairo may pad them beyond the width.
    const unsigned char* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
    // Any other format is taken to be opaque; cairo loads a PNG without transparency in a format
    // that has no alpha.
    if (cairo_image_surface_get_format(s_) != CAIRO_FORMAT_ARGB32) return 255;
    // An ARGB32 pixel is one 32-bit number in the machine's byte order with alpha in the top eight
    // bits, so a shift works on any machine where reading single bytes would not.
    return static_cast<int>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  }

 private:
  cairo_surface_t* s_;
};

// Pixel of an anchor, y down from the top.
std::pair<int, int> PixelOf(const json& e, const std::string& anchor, double dx = 0, double dy = 0) {
  const double w = e["size"][0], h = e["size"][1];
  const auto& a = e["anchors"][anchor];
  // The offsets dx and dy are in anchor units, so 0.16 moves the point by 16 pixels. A positive dy
  // moves it up, which makes the resulting y smaller.
  const double x = e["pivot"][0].get<double>() * w + (a[0].get<double>() + dx) * 100;
  // Anchors count up from the bottom and picture rows count down from the top. With a height of
  // 400, a pivot y of 0 and an anchor y of 3, the row is 400 - 300 = 100.
  const double y = h - (e["pivot"][1].get<double>() * h + (a[1].get<double>() + dy) * 100);
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// A picture that touches its canvas edge has been cut off, unless it fills the whole canvas
// (backgrounds, screens).
TEST_F(ArtTest, NoPictureIsEmptyOrCutOff) {
  for (auto& [key, e] : Sprites().items()) {
    // The picture in this folder is not the one the game loads for such an entry, so it is left
    // out.
    if (e.value("source", "") == "content") continue;
    Picture pic(fs::path(CASITA_SPRITE_DIR) / (key + ".png"));
    ASSERT_TRUE(pic.ok()) << key;
    const int w = pic.w(), h = pic.h();
    // Four opaque corners are taken as the sign of a picture that fills its canvas.
    const bool fullBleed = pic.Alpha(0, 0) == 255 && pic.Alpha(w - 1, 0) == 255 &&
                           pic.Alpha(0, h - 1) == 255 && pic.Alpha(w - 1, h - 1) == 255;
    bool any = false;
    int edge = 0, ex = 0, ey = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int a = pic.Alpha(x, y);
        any = any || a > 0;
        // Alpha up to 8 is tolerated at the border. The increment comes last in the condition, so
        // it runs just for visible border pixels; the comparison is true for the first of them
        // alone, which is the position kept for the message.
        if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && a > 8 && edge++ == 0) ex = x, ey = y;
      }
    }
    EXPECT_TRUE(any) << key << " is empty";
    if (!fullBleed) {
      EXPECT_EQ(edge, 0) << key << " touches its canvas edge, first at " << ex << "," << ey;
    }
  }
}

// Faces are features on the head: nothing of them hangs below the neck or off the head's sides.
TEST_F(ArtTest, FacesStayOnTheHead) {
  for (auto& [key, e] : Sprites().items()) {
    if (key.rfind("EXPRESION_", 0) != 0) continue;
    Picture pic(fs::path(CASITA_SPRITE_DIR) / (key + ".png"));
    ASSERT_TRUE(pic.ok()) << key;
    // PixelOf counts rows downward, so "below the neck" means a larger y than the neck's.
    const auto neck = PixelOf(e, "neck"), head = PixelOf(e, "head");
    for (int y = 0; y < pic.h(); ++y) {
      for (int x = 0; x < pic.w(); ++x) {
        if (pic.Alpha(x, y) == 0) continue;
        // ASSERT ends the test at the first bad pixel; a misplaced face could otherwise print
        // thousands of failures.
        ASSERT_LE(y, neck.second) << key << " reaches below the neck at " << x << "," << y;
        // 70 pixels to either side of the head joint, which is 0.7 in anchor units.
        ASSERT_LE(std::abs(x - head.first), 70) << key << " reaches off the head at " << x << "," << y;
      }
    }
  }
}

// Hair frames the face: the eyes and the middle of the face stay clear in every style.
TEST_F(ArtTest, HairLeavesTheFaceClear) {
  for (auto& [key, e] : Sprites().items()) {
    if (key.find("Hair/") == std::string::npos) continue;
    Picture pic(fs::path(CASITA_SPRITE_DIR) / (key + ".png"));
    ASSERT_TRUE(pic.ok()) << key;
    // Three points at the height of the head joint: the middle and 16 pixels to each side. Each of
    // them has to be fully transparent.
    for (double dx : {-0.16, 0.0, 0.16}) {
      const auto p = PixelOf(e, "head", dx, 0);
      EXPECT_EQ(pic.Alpha(p.first, p.second), 0) << key << " covers the face at dx " << dx;
    }
  }
}

// Garments cover the body from the collar down and never reach the face.
TEST_F(ArtTest, GarmentsStayBelowTheChin) {
  for (auto& [key, e] : Sprites().items()) {
    if (key.find("Clothes/") == std::string::npos) continue;
    Picture pic(fs::path(CASITA_SPRITE_DIR) / (key + ".png"));
    ASSERT_TRUE(pic.ok()) << key;
    // The chin is taken as 42 pixels below the head joint. Every row above it has to be empty over
    // the full width, so sleeves and collars are covered too.
    const auto chin = PixelOf(e, "head", 0, -0.42);
    for (int y = 0; y < chin.second; ++y) {
      for (int x = 0; x < pic.w(); ++x) ASSERT_EQ(pic.Alpha(x, y), 0) << key << " at " << x << "," << y;
    }
    // 30 pixels below the neck. The garment must be fully opaque there, so that no skin shows
    // through.
    const auto chest = PixelOf(e, "neck", 0, -0.3);
    EXPECT_EQ(pic.Alpha(chest.first, chest.second), 255) << key << " leaves the chest bare";
  }
}

// ---- generation --------------------------------------------------------------------------------

int RunArtgen(const std::vector<std::string>& args) {
  // The pointers refer to the strings in args, which outlive the call. The cast is needed because
  // posix_spawn takes non-const pointers. The first argument has to be the program's path, since
  // posix_spawn does not search PATH.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument list has to end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // Returns the exit code, or -1 if the program could not be started or was ended by a signal.
  // Callers expect 0 or 2, so neither case can pass for a result they want.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Maps each file's path relative to the folder to its full content, so two trees in different
// places can be compared directly.
std::map<std::string, std::string> ReadTree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir)) {
    if (!f.is_regular_file()) continue;
    // Binary mode keeps the bytes as they are on disk.
    std::ifstream in(f.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(f.path(), dir).generic_string()] = bytes.str();
  }
  return files;
}

// Two runs with different numbers of threads write the same files, byte for byte.
TEST(ArtGeneration, IsDeterministic) {
  const fs::path root = fs::temp_directory_path() / ("casita_art_" + std::to_string(getpid()));
  const fs::path a = root / "a", b = root / "b";
  ASSERT_EQ(RunArtgen({CASITA_ARTGEN, "--out", a.string(), "--threads", "2", "--content", CASITA_HAND_SPRITE_DIR}), 0);
  ASSERT_EQ(RunArtgen({CASITA_ARTGEN, "--out", b.string(), "--threads", "7", "--content", CASITA_HAND_SPRITE_DIR}), 0);
  const auto first = ReadTree(a), second = ReadTree(b);
  // Both trees are in memory by now. The folders go before the checks because a failing ASSERT
  // leaves the test at once.
  fs::remove_all(root);
  // Guards against two empty or nearly empty outputs being found equal.
  ASSERT_GT(first.size(), 400u);
  // With equal counts, finding each name of the first run in the second is enough to show that
  // both wrote the same set of files.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    auto it = second.find(name);
    ASSERT_NE(it, second.end()) << name;
    // Compared inside EXPECT_TRUE so that a difference prints the file name and not the raw bytes
    // of two pictures.
    EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
  }
}

// A hand-made picture replaces the generated one at load time, so the manifest describes it; a
// file that is not a PNG is ignored and the generated size stays.
TEST(ArtGeneration, HandMadePicturesSetTheirEntrysSize) {
  const fs::path root = fs::temp_directory_path() / ("casita_hand_" + std::to_string(getpid()));
  const fs::path content = root / "content", out = root / "out";
  fs::create_directories(content / "Items");
  {
    // An uneven size that a generated item is unlikely to have, so finding it in the manifest
    // shows that it came from this file.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 57, 43);
    ASSERT_EQ(cairo_surface_write_to_png(s, (content / "Items/item3.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    // The stream is closed at the end of the statement, so the text is on disk before the
    // generator starts.
    std::ofstream(content / "Items/item4.png") << "not a picture";
  }
  ASSERT_EQ(RunArtgen({CASITA_ARTGEN, "--out", out.string(), "--content", content.string()}), 0);
  std::ifstream f(out / "manifest.json");
  const json m = json::parse(f, nullptr, false);
  fs::remove_all(root);
  ASSERT_FALSE(m.is_discarded());
  const json& hand = m["sprites"]["Items/item3"];
  EXPECT_EQ(hand["size"], json::array({57, 43}));
  EXPECT_EQ(hand["source"], "content");
  // The hand-made picture changes the size, but the entry must keep its grab anchor.
  EXPECT_TRUE(hand["anchors"].contains("grab"));
  const json& broken = m["sprites"]["Items/item4"];
  EXPECT_FALSE(broken.contains("source"));
  // The generated item is wider than the hand-made one above, so this also shows that the size of
  // item3 was not applied to its neighbour.
  EXPECT_GT(broken["size"][0].get<int>(), 57);
}

TEST(ArtGeneration, RejectsBadArguments) {
  // Exit code 2 means that the arguments were refused: no output folder, an option without its
  // value, an unknown option, and icons without a name. A program that failed to start would give
  // -1 instead.
  EXPECT_EQ(RunArtgen({CASITA_ARTGEN}), 2);
  EXPECT_EQ(RunArtgen({CASITA_ARTGEN, "--out"}), 2);
  EXPECT_EQ(RunArtgen({CASITA_ARTGEN, "--bogus", "x"}), 2);
  EXPECT_EQ(RunArtgen({CASITA_ARTGEN, "--icons", "x"}), 2) << "the icons need their name";
}

// The README is what scene authors read: it must list exactly the sprites that exist.
TEST_F(ArtTest, ReadmeListsEverySprite) {
  std::ifstream f(CASITA_ART_README);
  ASSERT_TRUE(f);
  std::set<std::string> listed;
  std::string line;
  while (std::getline(f, line)) {
    // Only table rows that open with a name in backquotes count; headings, rulers and plain text
    // are skipped.
    if (line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    // The name starts at index 3, after the bar, the space and the backquote. In a row starting
    // with Items/item0 the closing backquote is at index 14, so 11 characters are taken.
    if (end != std::string::npos) listed.insert(line.substr(3, end - 3));
  }
  std::set<std::string> sprites;
  for (auto& [key, e] : Sprites().items()) sprites.insert(key);
  // The sets have to be equal, so a sprite missing from the README fails, and so does a row for a
  // sprite that is gone.
  EXPECT_EQ(listed, sprites) << "README.md is out of date: build the art_readme target";
}

}  // namespace
}  // namespace casita
