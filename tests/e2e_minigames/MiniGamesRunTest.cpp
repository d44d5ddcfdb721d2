// The built game walks the mini-games (minigames_walk.txt): a pizza with four toppings is made
// and handed over (a fifth ingredient let go off the base is gone), then a C major scale is
// played on the toy piano's keyboard, and a picture is painted on the easel. The state dump shows
// the finished pizza and the easel's board showing the baked picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ==== the run =====================================================================================

class MiniGamesRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("casita-minigames-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path script = fs::path(CASITA_MINIGAME_SCRIPTS) / "minigames_walk.txt";
    code_ = casita::test::SpawnGame({CASITA_GAME_BINARY, "--headless", "--size", "1280x720", "--prefs",
                                     (dir_ / "prefs.sqlite3").string(), "--script", script.string(), "--log",
                                     "log.txt", "--dump", "dump.json", "--record-audio", "run.wav"},
                                    dir_);
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_MINIGAMES_RUN")) fs::remove_all(dir_);
  }

  static std::vector<const json*> ObjectsUnder(const json& dump, const std::string& parent) {
    std::vector<const json*> out;
    const std::string prefix = parent + "/";
    for (const json& o : dump["objects"]) {
      const std::string path = o.value("path", "");
      if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) out.push_back(&o);
    }
    return out;
  }

  static inline fs::path dir_;
  static inline int code_ = -1;
};

// ==== the checks ==================================================================================

TEST_F(MiniGamesRun, TheWalkEndsCleanly) {
  EXPECT_EQ(code_, 0) << casita::test::ReadFile(dir_ / "stderr.txt");
}

TEST_F(MiniGamesRun, ThePizzaKeepsTheFourToppingsLetGoOnItsBase) {
  const json dump = casita::test::ReadJson(dir_ / "dump.json");
  EXPECT_FALSE(casita::test::Active(dump, "MiniGames/PizzaGame")) << "finishing closes the maker";
  const auto onBase = ObjectsUnder(dump, "MiniGames/PizzaGame/Board/Base");
  int toppings = 0;
  for (const json* o : onBase) {
    const json* ing = casita::test::Component(*o, "PizzaMiniGameDraggableIngredient");
    ASSERT_NE(ing, nullptr) << (*o)["path"];
    EXPECT_TRUE((*ing)["pizzaEnded"].get<bool>()) << (*o)["path"];
    EXPECT_EQ(casita::test::Component(*o, "CircleCollider2D"), nullptr) << "a finished topping cannot be picked up";
    if ((*o)["path"] != "MiniGames/PizzaGame/Board/Base/Crust") ++toppings;
  }
  EXPECT_EQ(toppings, 4);
  // The maker fitted its board to the 16:9 window once, when it opened.
  const std::string log = casita::test::ReadFile(dir_ / "log.txt");
  EXPECT_NE(log.find("\na 0.881"), std::string::npos);
}

TEST_F(MiniGamesRun, TheEaselsBoardShowsThePictureOnceThePaintingIsClosed) {
  const json dump = casita::test::ReadJson(dir_ / "dump.json");
  EXPECT_FALSE(casita::test::Active(dump, "MiniGames/PaintGame"));
  EXPECT_TRUE(casita::test::Active(dump, "Rooms/Playroom"));
  const json* board = casita::test::Object(dump, "Rooms/Playroom/StaticItems/Easel/Board");
  const json* canvas = casita::test::Object(dump, "MiniGames/PaintGame/Canvas");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(canvas, nullptr);
  const json boardSprite = (*casita::test::Component(*board, "SpriteRenderer"))["sprite"];
  const json canvasSprite = (*casita::test::Component(*canvas, "SpriteRenderer"))["sprite"];
  // Baked pictures are made at run time; the blank canvas is the generated picture.
  EXPECT_NE(boardSprite, json("MiniGames/PaintCanvas")) << boardSprite;
  EXPECT_FALSE(boardSprite.is_null());
  EXPECT_EQ(boardSprite, canvasSprite);
  const std::string log = casita::test::ReadFile(dir_ / "log.txt");
  EXPECT_EQ(log.find("paint: the board could not be read back"), std::string::npos);
}

}  // namespace
