// Hand-made content with fields of the wrong type: the sprite manifest and scene or template
// files. Each mistake is a log line naming the file and where in it, the bad entry is skipped,
// and everything else still loads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/assets/SpriteManifest.h"
#include "support/TestWorld.h"

namespace casita {
namespace {

// ==== the sprite manifest =====================================================================

struct ManifestCase {
  const char* name;
  // Has to end in the two braces that close "sprites" and the file, because the test splices
  // another entry in just before them.
  const char* manifest;
  const char* logged;  // a part of the log line, after the file name
};

TEST(SpriteManifestTest, AWronglyTypedFieldSkipsItsEntryWithALogLineNamingFileAndPath) {
  // The last case has a slash inside a key. The logged place is written as a JSON Pointer, where
  // such a slash becomes ~1, so Items~1a is one key and not an "a" nested under "Items".
  const ManifestCase cases[] = {
      {"an entry that is a number", R"({"sprites": {"a": 5}})", "/sprites/a is not an object"},
      {"a ppu of null", R"({"sprites": {"a": {"ppu": null}}})", "/sprites/a/ppu is not a positive number"},
      {"a ppu of zero", R"({"sprites": {"a": {"ppu": 0}}})", "/sprites/a/ppu is not a positive number"},
      {"a pivot of texts", R"({"sprites": {"a": {"pivot": ["x", 1]}}})", "/sprites/a/pivot is not two numbers"},
      {"a pivot of three", R"({"sprites": {"a": {"pivot": [1, 2, 3]}}})", "/sprites/a/pivot is not two numbers"},
      {"anchors in a list", R"({"sprites": {"a": {"anchors": [1]}}})", "/sprites/a/anchors is not an object"},
      {"an anchor that is a text", R"({"sprites": {"a": {"anchors": {"hand": "up"}}}})",
       "/sprites/a/anchors/hand is not a list of numbers"},
      {"an anchor holding a text", R"({"sprites": {"a": {"anchors": {"hand": [1, "2"]}}}})",
       "/sprites/a/anchors/hand is not a list of numbers"},
      {"a slash in the path", R"({"sprites": {"Items/a": 5}})", "/sprites/Items~1a is not an object"},
  };
  for (const ManifestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases expect the same text (a ppu of null and of zero, for example), so a line left
    // from the case before would let this one pass.
    Log::Clear();
    std::string text = c.manifest;
    // Adds a sound entry after the bad one: {"sprites": {"a": 5}} becomes {"sprites": {"a": 5,
    // "good": {...}}}.
    text.insert(text.size() - 2, R"(, "good": {"pivot": [0.25, 0.75], "ppu": 50, "anchors": {"hand": [1, 2]}})");
    const SpriteManifest m = ReadSpriteManifest(text, "hand/manifest.json");
    // The bad entry is keyed "a" or, in the slash case, "Items/a"; neither may be in the result.
    EXPECT_EQ(m.count("a") + m.count("Items/a"), 0u);
    ASSERT_EQ(m.count("good"), 1u) << "the other entries still load";
    EXPECT_EQ(m.at("good").pivot, Vec2(0.25f, 0.75f));
    EXPECT_EQ(m.at("good").ppu, 50.0f);
    EXPECT_EQ(m.at("good").anchors.at("hand"), (std::vector<float>{1, 2}));
    EXPECT_TRUE(Log::Contains(std::string("resources: hand/manifest.json: ") + c.logged)) << Log::Lines().back();
  }
}

TEST(SpriteManifestTest, AWronglyTypedDefaultScaleFallsBackToOneHundred) {
  Log::Clear();
  // "b" has no ppu of its own, so it shows which default was used. A bad default costs no entries,
  // unlike a bad ppu inside an entry.
  const SpriteManifest m = ReadSpriteManifest(R"({"ppu": null, "sprites": {"b": {}}})", "m.json");
  ASSERT_EQ(m.count("b"), 1u);
  EXPECT_EQ(m.at("b").ppu, 100.0f);
  EXPECT_TRUE(Log::Contains("resources: m.json: /ppu is not a positive number; using 100"));
  // A list, a "sprites" of the wrong type, text that does not parse and valid JSON that is a bare
  // string all end alike: an empty manifest and one kind of log line.
  for (const char* broken : {"[1, 2]", "{\"sprites\": 3}", "not json", "\"text\""}) {
    Log::Clear();
    EXPECT_TRUE(ReadSpriteManifest(broken, "m.json").empty()) << broken;
    EXPECT_TRUE(Log::Contains("resources: unreadable sprite manifest m.json")) << broken;
  }
}

void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 200, 40, 255));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// Through the resource loader, as the game reads a hand-made folder: the manifest's bad entries
// cost their own sprite its pivot and scale, not the game.
TEST(SpriteManifestTest, SpritesLoadBesideAManifestWithWronglyTypedEntries) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("casita-manifest-" + std::to_string(::getpid()));
  WritePng(dir / "sprites/Pics/good.png", 40, 40);
  WritePng(dir / "sprites/Pics/bad.png", 40, 40);
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the loader reads it.
  std::ofstream(dir / "sprites/manifest.json")
      << R"({"ppu": null, "sprites": {"Pics/bad": {"pivot": [null, 1], "ppu": "many"}, "Pics/odd": 5,
            "Pics/good": {"pivot": [0, 1], "ppu": 40}}})";
  const std::vector<std::string> saved = Resources::Roots();
  Resources::SetRoots({dir.string()});
  Log::Clear();
  const auto good = Resources::LoadSprite("Pics/good");
  const auto bad = Resources::LoadSprite("Pics/bad");
  // The roots are shared by the whole process. They are put back, and the folder removed, before
  // the first ASSERT, which would leave the test early and skip the cleanup.
  Resources::SetRoots(saved);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(good && bad);
  EXPECT_EQ(good->pivot, Vec2(0, 1));
  EXPECT_EQ(good->pixelsPerUnit, 40.0f);
  // Neither field of the bad entry is used: the pivot falls back to the centre and the scale to
  // 100, since the file's own default ppu is null too.
  EXPECT_EQ(bad->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(bad->pixelsPerUnit, 100.0f);
  EXPECT_TRUE(Log::Contains("resources: " + (dir / "sprites/manifest.json").string() +
                            ": /sprites/Pics~1bad/ppu is not a positive number; the entry is skipped"));
  // There is no picture for Pics/odd and no one asks for it, so its line shows that entries are
  // checked without their sprite being loaded.
  EXPECT_TRUE(Log::Contains("/sprites/Pics~1odd is not an object"));
}

// ==== scene and template files ================================================================

class HandMadeSceneTest : public test::TestWorld {
 protected:
  static std::string ErrorsOf(const LoadResult& r) {
    std::string all;
    for (const auto& e : r.errors) all += e + "\n";
    return all;
  }
};

struct SceneCase {
  const char* name;
  const char* scene;
  const char* error;      // a part of one of the load's errors
  // A path from the root, with names joined by slashes.
  const char* survivor;   // an object that must still be there
};

TEST_F(HandMadeSceneTest, WronglyTypedFieldsAreReportedAndTheRestLoads) {
  // Defined once for all cases; it must outlast the clearing of the roots below, since later cases
  // make instances of it.
  ASSERT_NE(SceneLoader::DefineTemplate(*world, "Shelf", R"({"name": "Shelf", "children": [{"name": "Board"}]})"),
            nullptr);
  // An object whose name cannot be read is called "GameObject", hence the path R/GameObject. A
  // template name of the wrong type is reported as the empty name.
  const SceneCase cases[] = {
      {"a name that is a list", R"({"objects": [{"name": [1]}, {"name": "After"}]})", "GameObject: bad value for 'name'",
       "After"},
      {"a child's name that is an object", R"({"objects": [{"name": "R", "children": [{"name": {"a": 1}}]}]})",
       "R/GameObject: bad value for 'name'", "R/GameObject"},
      {"a template name that is a number", R"({"objects": [{"template": 5}, {"name": "After"}]})",
       ": unknown template ''", "After"},
      {"an instance's name that is a number", R"({"objects": [{"template": "Shelf", "name": 7}]})",
       "Shelf: bad value for 'name'", "Shelf/Board"},
      {"an override that is a number", R"({"objects": [{"template": "Shelf", "overrides": [5]}]})",
       "Shelf: an override must be an object", "Shelf/Board"},
      {"an override path that is a list",
       R"({"objects": [{"template": "Shelf", "overrides": [{"path": ["Board"]}, {"path": "Board", "tag": "Top"}]}]})",
       "Shelf: an override must be an object with a text 'path'", "Shelf/Board"},
      {"a layer beyond 32 bits", R"({"objects": [{"name": "L", "layer": 4294967297}]})", "L: bad value for 'layer'",
       "L"},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Loops over a copy, since destroying a root changes the world's own list. Without this
    // clearing, an "After" or "Shelf/Board" from an earlier case could pass for this one's
    // survivor.
    for (GameObject* root : std::vector<GameObject*>(world->roots()))
      if (root->name != "Main Camera") world->DestroyImmediate(root);
    const LoadResult r = LoadScene(c.scene);
    // For the numeric template the text searched for is "test-scene: : unknown template ''", with
    // nothing between the colons where other errors name the object.
    EXPECT_NE(ErrorsOf(r).find(std::string("test-scene: ") + c.error), std::string::npos) << ErrorsOf(r);
    EXPECT_NE(world->Find(c.survivor), nullptr) << c.survivor;
  }
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give layer 1; 0 shows the value was
  // refused. This reads the world left by the final pass of the loop, so the layer case has to
  // stay last in the table.
  EXPECT_EQ(world->Find("L")->layer, 0) << "the last case: a layer beyond 32 bits is not wrapped into range";
}

TEST_F(HandMadeSceneTest, AnOverrideAfterABadOneStillApplies) {
  ASSERT_NE(SceneLoader::DefineTemplate(*world, "Shelf", R"({"name": "Shelf", "children": [{"name": "Board"}]})"),
            nullptr);
  const LoadResult r =
      LoadScene(R"({"objects": [{"template": "Shelf", "overrides": [{"path": 3}, {"path": "Board", "tag": "Top"}]}]})");
  // Exactly one error: the bad override is reported once and the good one adds none.
  EXPECT_EQ(r.errors.size(), 1u) << ErrorsOf(r);
  ASSERT_NE(world->Find("Shelf/Board"), nullptr);
  // The tag shows that the second override was applied, where the table above only checks that
  // Board exists.
  EXPECT_EQ(world->Find("Shelf/Board")->tag, "Top");
}

}  // namespace
}  // namespace casita
