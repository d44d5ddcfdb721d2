// The built game plays the bin (bin_tidy.txt): the ball thrown into the living room's bin is
// gone, and after the bin's ten seconds it is back at the place the house gave it, although the
// child was in the kitchen meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Object;
using casita::test::ReadJson;
namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBall = "Rooms/LivingRoom/Items/Ball";

TEST(BinRun, TheBallThrownAwayComesBackWhereTheHousePutIt) {
  const fs::path dir = casita::test::ScratchFolder("bin");
  const fs::path script = fs::path(CASITA_E2E_SCRIPTS) / "bin_tidy.txt";
  const auto run = casita::test::RunGame({CASITA_GAME_BINARY, "--headless", "--size", "960x540", "--prefs",
                                          (dir / "prefs.sqlite3").string(), "--script", script.string()},
                                         dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json before = ReadJson(dir / "before.json");
  const json thrown = ReadJson(dir / "thrown.json");
  const json back = ReadJson(dir / "back.json");
  const json* b0 = Object(before, kBall);
  const json* b1 = Object(thrown, kBall);
  const json* b2 = Object(back, kBall);
  ASSERT_TRUE(b0 && b1 && b2);
  EXPECT_TRUE((*b0)["active"].get<bool>());
  EXPECT_FALSE((*b1)["active"].get<bool>()) << "in the bin";
  EXPECT_TRUE((*b2)["active"].get<bool>()) << "out of the bin after its ten seconds";
  for (int k = 0; k < 2; ++k)
    EXPECT_NEAR((*b2)["position"][k].get<double>(), (*b0)["position"][k].get<double>(), 0.01) << "axis " << k;
  EXPECT_TRUE(fs::exists(dir / "bin_swallow.png"));
  if (!std::getenv("CASITA_KEEP_BIN_RUN")) fs::remove_all(dir);
}

}  // namespace
