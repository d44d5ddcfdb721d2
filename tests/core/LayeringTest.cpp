// The include layering of the source tree: the engine (platform/) never includes a game header,
// the small shared helpers (common/) include only the engine, the services (audio/, parental/,
// ads/) include only the engine, the helpers and themselves, the play folders include anything
// below them and each other, and the program (app/) sits on top. CONVENTIONS.md states the rule;
// this test holds the tree to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace casita::test {
namespace {

namespace fs = std::filesystem;

// Folders by layer, lowest first. A folder may include its own headers and those of any lower
// layer; folders of one layer may include each other only when that layer is open.
struct Layering {
  std::map<std::string, int> layerOf;
  std::set<int> openLayers;
};

Layering HouseLayers() {
  Layering l;
  const std::vector<std::vector<std::string>> layers = {
      {"platform"},
      {"common"},
      {"audio", "parental", "ads"},
      {"core", "items", "characters", "household", "minigames"},
      {"app"},
  };
  for (std::size_t i = 0; i < layers.size(); ++i)
    for (const std::string& folder : layers[i]) l.layerOf[folder] = static_cast<int>(i);
  l.openLayers = {3};  // the HUD, the rooms and the characters know each other
  return l;
}

// "file:line: includes X" for every quoted include that breaks the layering; a quoted include
// of a top-level folder of the tree that the layering does not know is reported too.
std::vector<std::string> Violations(const fs::path& root, const Layering& layering) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  for (const auto& [folder, layer] : layering.layerOf) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
      std::ifstream in(entry.path());
      std::string text;
      int lineNo = 0;
      while (std::getline(in, text)) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const std::string path = m[1];
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos) continue;
        const std::string target = path.substr(0, slash);
        if (target == folder) continue;
        const auto it = layering.layerOf.find(target);
        bool allowed = false;
        if (it != layering.layerOf.end()) {
          allowed = it->second < layer || (it->second == layer && layering.openLayers.count(layer) > 0);
        } else if (!fs::is_directory(root / target)) {
          allowed = true;  // a library's header written in quotes
        }
        if (!allowed)
          out.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(lineNo) +
                        ": includes " + path);
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LayeringTest, TheSourceTreeIncludesOneWay) {
  const fs::path root = CASITA_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(root / "platform"));
  ASSERT_TRUE(fs::is_directory(root / "core"));
  const std::vector<std::string> found = Violations(root, HouseLayers());
  EXPECT_TRUE(found.empty()) << "includes against the layering (CONVENTIONS.md):\n"
                             << ::testing::PrintToString(found);
}

// A small tree with one breach of each kind, and allowed includes beside them.
class LayeringFixtureTest : public ::testing::Test {
 protected:
  LayeringFixtureTest() {
    root = fs::temp_directory_path() / ("casita_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  ~LayeringFixtureTest() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  fs::path root;
};

TEST_F(LayeringFixtureTest, ReportsEveryIncludeAgainstTheLayering) {
  Write("platform/scene/World.h",
        "#include \"platform/scene/Ref.h\"\n"
        "// #include \"core/GameHudController.h\" mentioned in a comment only\n"
        "#include <vector>\n"
        "  #  include \"core/GameHudController.h\"\n");
  Write("common/NumberText.h", "#include \"platform/log/Log.h\"\n#include \"audio/AudioManager.h\"\n");
  Write("audio/AudioManager.cpp",
        "#include \"audio/AudioManager.h\"\n#include \"common/PrefKeys.h\"\n#include \"core/GameHudController.h\"\n");
  Write("audio/AudioList.cpp", "#include \"parental/TextsParental.h\"\n");
  Write("parental/Gate.cpp", "#include \"nlohmann/json.hpp\"\n#include \"Gate.h\"\n");
  Write("items/ItemController.cpp",
        "#include \"core/GameHudController.h\"\n#include \"characters/CharController.h\"\n"
        "#include \"ads/Ads.h\"\n#include \"garden/Plant.h\"\n#include \"app/Main.h\"\n");
  Write("core/GameHudController.cpp", "#include \"items/RoomController.h\"\n");
  Write("garden/Plant.h", "\n");
  Write("app/main.cpp", "#include \"core/SplashManager.h\"\n#include \"platform/app/App.h\"\n");
  const std::vector<std::string> expected = {
      "audio/AudioList.cpp:1: includes parental/TextsParental.h",     // a closed layer
      "audio/AudioManager.cpp:3: includes core/GameHudController.h",  // upwards
      "common/NumberText.h:2: includes audio/AudioManager.h",
      "items/ItemController.cpp:4: includes garden/Plant.h",          // a folder of no layer
      "items/ItemController.cpp:5: includes app/Main.h",
      "platform/scene/World.h:4: includes core/GameHudController.h",
  };
  EXPECT_EQ(Violations(root, HouseLayers()), expected);
}

}  // namespace
}  // namespace casita::test
