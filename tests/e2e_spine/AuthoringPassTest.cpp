// The authoring pass (casita_init_saved_data) over a copy of the house's content: it finds the
// items of every room file, numbers them over the whole house, writes each number into the file
// that holds the item (and only the id: an item's initial place is where the file puts it),
// leaves files whose numbers are right untouched byte for byte, and its --check mode says which
// files are out of date.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::ReadFile;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

const std::vector<std::string> kRooms = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};

class AuthoringPass : public ::testing::Test {
 protected:
  AuthoringPass() {
    dir_ = fs::temp_directory_path() / ("casita-authoring-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content");
    for (const char* folder : {"scenes", "rooms", "templates", "anim", "texts", "rendertextures"})
      fs::copy(fs::path(CASITA_CONTENT_SOURCE) / folder, dir_ / "content" / folder, fs::copy_options::recursive);
  }
  ~AuthoringPass() override { fs::remove_all(dir_); }

  // Runs the pass on the copy; its exit code. What it printed is in out().
  int Run(bool check) {
    std::vector<std::string> argv = {CASITA_INIT_SAVED_DATA, "--content", (dir_ / "content").string()};
    if (check) argv.emplace_back("--check");
    return casita::test::SpawnGame(argv, dir_ / "run");
  }
  std::string out() const { return ReadFile(dir_ / "run" / "stdout.txt"); }
  std::string err() const { return ReadFile(dir_ / "run" / "stderr.txt"); }

  fs::path Room(const std::string& name) const { return dir_ / "content" / "rooms" / (name + ".json"); }
  json ReadRoom(const std::string& name) const { return json::parse(ReadFile(Room(name))); }
  void WriteRoom(const std::string& name, const json& j) const { std::ofstream(Room(name)) << j.dump(2) << "\n"; }

  static json& Items(json& room) {
    for (json& group : room["children"])
      if (group["name"] == "Items") return group["children"];
    ADD_FAILURE() << "a room without Items";
    static json none = json::array();
    return none;
  }
  // The items each holder of the room starts with, holder after holder.
  static std::vector<json*> HolderItems(json& room) {
    std::vector<json*> out;
    for (json& group : room["children"])
      if (group["name"] == "Holders")
        for (json& holder : group["children"])
          for (json& zone : holder["children"])
            if (zone["name"] == "Items")
              for (json& item : zone["children"]) out.push_back(&item);
    return out;
  }
  static json& SavedData(json& item) {
    for (json& c : item["components"])
      if (c.contains("itemSavedData")) return c["itemSavedData"];  // an item or a specialised item
    ADD_FAILURE() << item.dump() << ": no item record";
    static json none = json::object();
    return none;
  }

  fs::path dir_;
};

TEST_F(AuthoringPass, TheHouseAsCommittedIsUpToDate) {
  EXPECT_EQ(Run(true), 0) << out() << err();
  EXPECT_NE(out().find("numbers up to date"), std::string::npos) << out();
  EXPECT_EQ(err(), "") << "the house loads without an error";
}

TEST_F(AuthoringPass, NumbersEveryRoomFileOverTheHouseAndWritesOnlyWhatChanged) {
  std::map<std::string, std::string> committed;
  for (const std::string& room : kRooms) committed[room] = ReadFile(Room(room));
  const std::string mainScene = ReadFile(dir_ / "content/scenes/Main.json");

  // The kitchen's first item got a wrong number and an initial place written out beside its
  // position; the garden's last item lost its record; the bathroom gained an item (a copy of
  // its first, number included), which moves the numbers of every room after it.
  json kitchen = ReadRoom("Kitchen");
  SavedData(Items(kitchen)[0])["itemId"] = 999;
  SavedData(Items(kitchen)[1])["initialSavePoint"] = {1, 2, 0};
  WriteRoom("Kitchen", kitchen);
  json garden = ReadRoom("Garden");
  SavedData(Items(garden).back()) = json::object();
  WriteRoom("Garden", garden);
  json bathroom = ReadRoom("Bathroom");
  json extra = Items(bathroom)[0];
  extra["name"] = "ExtraSoap";
  Items(bathroom).push_back(extra);
  WriteRoom("Bathroom", bathroom);

  ASSERT_EQ(Run(true), 1) << out() << err();
  for (const std::string& room : kRooms)
    EXPECT_EQ(out().find("rooms/" + room + ".json: numbers out of date") != std::string::npos, room != "LivingRoom")
        << room << "\n" << out();
  EXPECT_EQ(out().find("Main.json: numbers out of date"), std::string::npos) << out();
  EXPECT_EQ(ReadFile(Room("Kitchen")), kitchen.dump(2) + "\n") << "--check writes nothing";

  ASSERT_EQ(Run(false), 0) << out() << err();
  EXPECT_EQ(Run(true), 0) << out() << err();
  EXPECT_EQ(ReadFile(dir_ / "content/scenes/Main.json"), mainScene);
  EXPECT_EQ(ReadFile(Room("LivingRoom")), committed["LivingRoom"]) << "not rewritten";
  EXPECT_EQ(ReadFile(Room("Kitchen")), committed["Kitchen"]) << "mended back to the committed file, layout and all";

  // One id per item over the house, room after room in the house's order (its loose items, then
  // what each holder starts with), nothing but the id.
  int next = 0;
  for (const std::string& name : kRooms) {
    json room = ReadRoom(name);
    std::vector<json*> items;
    for (json& item : Items(room)) items.push_back(&item);
    for (json* item : HolderItems(room)) items.push_back(item);
    for (json* item : items) {
      const json& d = SavedData(*item);
      EXPECT_EQ(d.size(), 1u) << name << " " << (*item)["name"] << ": " << d.dump();
      EXPECT_EQ(d.value("itemId", -1), next++) << name << " " << (*item)["name"];
    }
  }
  EXPECT_GT(next, 90) << "every item of the house was looked at";
  json after = ReadRoom("Bathroom");
  EXPECT_EQ(Items(after).back()["name"], "ExtraSoap") << "the added item stays where it was put";
}

// A room that does not load would shift the numbers of every room after it: nothing is written.
TEST_F(AuthoringPass, AHouseThatDoesNotLoadCleanlyIsNotNumbered) {
  std::ofstream(Room("Bedroom")) << "{ not json";
  json garden = ReadRoom("Garden");
  SavedData(Items(garden)[0])["itemId"] = 999;
  WriteRoom("Garden", garden);
  const std::string gardenBefore = ReadFile(Room("Garden"));
  for (bool check : {true, false}) {
    EXPECT_EQ(Run(check), 2) << out() << err();
    EXPECT_NE(err().find("Bedroom"), std::string::npos) << err();
  }
  EXPECT_EQ(ReadFile(Room("Bedroom")), "{ not json");
  EXPECT_EQ(ReadFile(Room("Garden")), gardenBefore);
}

}  // namespace
