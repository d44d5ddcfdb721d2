// Scene files: what loads, and how each kind of mistake is reported (file and object path)
// without stopping the rest of the load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"
#include "tests/scene/Recorder.h"

namespace casita::test {

// Scenes are loaded from inline JSON and from template files written to a temporary folder, then
// the built objects, their Recorder fields and the returned errors are checked. Errors are matched
// by fragments, since a message joins the scene name, the object path and the cause. Template
// lookup depends on the resource roots, which are shared state: a test that changes them must put
// them back. The last tests go the other way, writing a world out as JSON and calling bound
// methods by name.
class SceneFileTest : public TestWorld {
 protected:
  // Starts with an empty journal, because the first test compares its whole content.
  SceneFileTest() { Journal().clear(); }
  // Both fragments must be in the same message, so the path of one error cannot be paired with the
  // cause of another.
  static bool AnyErrorHas(const LoadResult& r, const std::string& a, const std::string& b) {
    for (const auto& e : r.errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferencesBeforeAnyAwake) {
  // Kitchen refers to Hall, which comes later in the text, and Hall refers back to Kitchen, so
  // references can be resolved only once both objects exist. Kitchen is inactive and must still be
  // found as a target.
  auto r = LoadScene(R"({"objects": [
    {"name": "House", "children": [
      {"name": "Kitchen", "active": false, "position": [19.2, 0],
       "components": [{"type": "Recorder", "label": "k", "number": 3,
                       "target": "House/Hall", "anchor": "House/Hall/Floor",
                       "list": ["House/Hall", null]}]},
      {"name": "Hall", "rotation": 450, "scale": 2, "tag": "Room", "layer": 5,
       "components": [{"type": "Recorder", "label": "h", "target": "House/Kitchen"}],
       "children": [{"name": "Floor", "position": [0, -3]}]}]}]})");
  // The message is evaluated only when the check fails, so front() is not called on the empty list
  // of a good load.
  ASSERT_TRUE(r.ok()) << r.errors.front();
  GameObject* kitchen = world->Find("House/Kitchen");
  GameObject* hall = world->Find("House/Hall");
  ASSERT_TRUE(kitchen && hall);
  auto* k = kitchen->GetComponent<Recorder>();
  EXPECT_EQ(k->number, 3);
  EXPECT_EQ(k->target.get(), hall);
  EXPECT_EQ(k->anchor.get(), hall->transform().Find("Floor"));
  // The null entry keeps its place in the list instead of being dropped.
  EXPECT_EQ(k->list.size(), 2u);
  // A single number turns about z, and 450 reads back as 450 - 360 = 90.
  EXPECT_EQ(hall->transform().localEulerAngles().z, 90);
  EXPECT_EQ(hall->tag, "Room");
  EXPECT_EQ(hall->layer, 5);
  EXPECT_FALSE(kitchen->activeInHierarchy());
  // Only the active room woke, and only after every reference was in place.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
  EXPECT_EQ(hall->GetComponent<Recorder>()->target.get(), kitchen);
}

// Each faulty object has one mistake of its own kind, and the sound one stands last, so it is
// reached only if the load carries on past all the others.
TEST_F(SceneFileTest, EachMistakeNamesTheFileAndTheObjectPathAndTheRestStillLoads) {
  auto r = LoadScene(R"({"objects": [
    {"name": "Room", "children": [
      {"name": "Ghost", "components": [{"type": "NoSuchBehaviour"}]},
      {"name": "Typed", "components": [{"type": "Recorder", "number": "three"}]},
      {"name": "Dangling", "components": [{"type": "Recorder", "target": "Room/Nowhere"}]},
      {"name": "Unknown", "components": [{"type": "Recorder", "colour": 1}]},
      {"name": "Pictured", "components": [{"type": "SpriteRenderer", "sprite": "Nope/none"}]},
      {"name": "Fine", "components": [{"type": "Recorder", "number": 9}]}]}]})");
  EXPECT_TRUE(AnyErrorHas(r, "test-scene: Room/Ghost", "unknown component 'NoSuchBehaviour'"));
  EXPECT_TRUE(AnyErrorHas(r, "test-scene: Room/Typed", "bad value for field 'number'"));
  EXPECT_TRUE(AnyErrorHas(r, "test-scene: Room/Dangling", "dangling reference 'Room/Nowhere'"));
  EXPECT_TRUE(AnyErrorHas(r, "test-scene: Room/Unknown", "unknown field 'colour'"));
  EXPECT_TRUE(AnyErrorHas(r, "test-scene: Room/Pictured", "missing sprite 'Nope/none'"));
  // Exactly one error for each of the five faulty objects: none is reported twice and the sound
  // object adds none.
  EXPECT_EQ(r.errors.size(), 5u);
  ASSERT_NE(world->Find("Room/Fine"), nullptr);
  EXPECT_EQ(world->Find("Room/Fine")->GetComponent<Recorder>()->number, 9);
  // Errors also go to the log, with "scene: " in front of the text returned in the result.
  EXPECT_TRUE(Log::Contains("scene: test-scene: Room/Ghost"));
}

TEST_F(SceneFileTest, BrokenJsonAndMissingTemplatesAreReportedNotFatal) {
  EXPECT_FALSE(LoadScene("{ not json").ok());
  // This is well-formed JSON, but "objects" is a number and not a list, so it must fail after
  // parsing.
  EXPECT_FALSE(LoadScene(R"({"objects": 3})").ok());
  auto r = LoadScene(R"({"objects": [{"template": "NoSuchTemplate"}, {"name": "After"}]})");
  EXPECT_TRUE(AnyErrorHas(r, "NoSuchTemplate", "unknown template"));
  EXPECT_NE(world->Find("After"), nullptr);
}

// The rooms of a house live in rooms/, one template each, instanced by the scene; references
// inside a room file start at the room's root, so the file does not name where it is instanced.
TEST_F(SceneFileTest, RoomFilesAreTemplatesLookedUpAfterTheSharedOnes) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("casita-rooms-" + std::to_string(::getpid()));
  // Makes the subfolder first, as a stream does not create one. The temporary stream is closed at
  // the end of its statement, so the file is complete before a load reads it.
  const auto write = [&](const std::string& file, const std::string& text) {
    std::filesystem::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  };
  // The same name is written in both folders with different labels, so the label on a built object
  // tells which file was used.
  write("templates/Shelf.json", R"({"name": "Shelf", "components": [{"type": "Recorder", "label": "shared"}]})");
  write("rooms/Shelf.json", R"({"name": "Shelf", "components": [{"type": "Recorder", "label": "room"}]})");
  write("rooms/Attic.json", R"({"name": "Attic", "active": false,
      "components": [{"type": "Recorder", "target": "Items", "anchor": "Items/Box", "list": ["", "Items/Box"]}],
      "children": [{"name": "Items", "children": [{"template": "Shelf", "name": "Box", "position": [1, 2]}]}]})");
  write("rooms/Loop.json", R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})");
  // Kept so that the roots can be put back after the loads and lookups below.
  const std::vector<std::string> oldRoots = Resources::Roots();
  Resources::SetRoots({dir.string()});

  // The target lies inside an instanced room, so it can be resolved only after the template is
  // built. The second instance gives its own name, which replaces the one in the file.
  auto r = LoadScene(R"({"objects": [{"name": "House",
      "components": [{"type": "Recorder", "target": "House/Attic/Items/Box"}],
      "children": [{"template": "Attic"}, {"template": "Attic", "name": "Loft"}]}]})");
  auto loop = LoadScene(R"({"objects": [{"name": "Outside", "children": [{"template": "Loop"}]}]})");
  // Asked for while the temporary roots are still set; the answers are checked after they are
  // gone.
  const std::vector<std::string> names = SceneLoader::TemplateNames();
  const auto atticFile = SceneLoader::FindTemplateFile("Attic");
  const auto shelfFile = SceneLoader::FindTemplateFile("Shelf");
  // Roots and folder are tidied up before the first ASSERT, because a failing one returns from the
  // test at once and would skip this.
  Resources::SetRoots(oldRoots);
  // With an error code passed in, a failed removal is not thrown as an exception and does not end
  // the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  for (const std::string& e : r.errors) ADD_FAILURE() << e;
  GameObject* attic = world->Find("House/Attic");
  GameObject* loft = world->Find("House/Loft");
  ASSERT_TRUE(attic && loft);
  EXPECT_FALSE(attic->activeSelf());
  for (GameObject* room : {attic, loft}) {
    auto* rec = room->GetComponent<Recorder>();
    GameObject* box = world->Find("House/" + room->name + "/Items/Box");
    ASSERT_TRUE(rec && box) << room->name;
    // The parent of Box is Items in the same copy, so Loft's target must be Loft's Items and not
    // the one in Attic.
    EXPECT_EQ(rec->target.get(), &box->transform().parent()->gameObject()) << "each copy points into itself";
    EXPECT_EQ(rec->anchor.get(), &box->transform());
    ASSERT_EQ(rec->list.size(), 2u);
    EXPECT_EQ(rec->list[0].get(), room) << "\"\" is the room's root";
    EXPECT_EQ(rec->list[1].get(), box);
    EXPECT_EQ(box->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(box->GetComponent<Recorder>()->label, "shared") << "a shared template wins over a room of that name";
  }
  // A reference in the scene itself gives the full path from the scene's top, unlike those inside
  // the room file.
  EXPECT_EQ(world->Find("House")->GetComponent<Recorder>()->target.get(), world->Find("House/Attic/Items/Box"));
  // Built in place: no prototype of a room is kept, as one of a shared template is.
  EXPECT_EQ(world->templateRoot().Find("Attic"), nullptr);
  EXPECT_NE(world->templateRoot().Find("Shelf"), nullptr);
  // A room that holds itself is refused where it would repeat, and the rest stands.
  EXPECT_TRUE(AnyErrorHas(loop, "Loop/Inner/Loop", "room 'Loop' is inside itself")) << ::testing::PrintToString(loop.errors);
  // The first Loop and its Inner are built; only the second Loop, inside Inner, is left out.
  EXPECT_NE(world->Find("Outside/Loop/Inner"), nullptr);
  // Shelf exists in both folders but is listed once.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Shelf"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Attic"), 1);
  ASSERT_TRUE(atticFile && shelfFile);
  EXPECT_EQ(std::filesystem::path(*atticFile).parent_path().filename(), "rooms");
  EXPECT_EQ(std::filesystem::path(*shelfFile).parent_path().filename(), "templates");
}

TEST_F(SceneFileTest, DumpListsObjectsWithTheirFields) {
  ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "A", "position": [1, 2, 3],
      "components": [{"type": "Recorder", "label": "x", "target": "A"}]}]})").ok());
  nlohmann::json dump = DumpWorld(*world);
  // Points into `dump`, which therefore has to stay alive and unchanged while the fields are
  // checked.
  const nlohmann::json* a = nullptr;
  for (const auto& o : dump["objects"])
    if (o["path"] == "A") a = &o;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ((*a)["position"], nlohmann::json({1.0, 2.0, 3.0}));
  ASSERT_EQ((*a)["components"].size(), 1u);
  EXPECT_EQ((*a)["components"][0]["type"], "Recorder");
  EXPECT_EQ((*a)["components"][0]["label"], "x");
  // A reference is written out as the path of its object, the same form the scene file used.
  EXPECT_EQ((*a)["components"][0]["target"], "A");
}

TEST_F(SceneFileTest, BoundMethodsAreCalledByName) {
  auto* rec = Make("m")->AddComponent<Recorder>();
  EXPECT_TRUE(InvokeMethod(*rec, "Bump"));
  // Sets 41 over whatever the first Bump left, so the final 42 shows that the argument arrived and
  // that the second Bump ran after it.
  EXPECT_TRUE(InvokeMethod(*rec, "SetNumber", 41));
  EXPECT_TRUE(InvokeMethod(*rec, "Bump"));
  EXPECT_FALSE(InvokeMethod(*rec, "Nope"));
  EXPECT_EQ(rec->number, 42);
  // The result counts the components that took the message, here the one Recorder.
  EXPECT_EQ(SendMessage(rec->gameObject(), "Bump"), 1);
}

}  // namespace casita::test
