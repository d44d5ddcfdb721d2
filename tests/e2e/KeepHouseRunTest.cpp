// The built game keeps the house from one start to the next (keep_house_first.txt, then
// keep_house_second.txt on the same preference file): a parent turns "Keep the house" on, the
// child moves the teapot, throws the ball into the bin, seats a dad on the sofa with the mug in
// his hand, lets a mum fall, adopts a cat and puts the bread into the kitchen's cupboard; the
// game is left, and the next start shows all of it as it was left, the ball back at its own
// place. And the same when the first game is killed with SIGKILL right after a drop
// (keep_house_kill.txt): the teapot's drop and the dad on the sofa are there.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

using casita::test::Object;
using casita::test::ReadJson;
namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

const std::string kTeapot = "Rooms/LivingRoom/Items/Teapot";
const std::string kBall = "Rooms/LivingRoom/Items/Ball";
const std::string kDad = "Rooms/LivingRoom/Characters/Character0";
const std::string kMum = "Rooms/LivingRoom/Characters/Character6";
const std::string kMugInHand = kDad + "/Hand/Mug";
const std::string kSofaSeat = "Rooms/LivingRoom/Chairs/SofaSeat0";
const std::string kCat = "Rooms/LivingRoom/Items/Pet2";
const std::string kBreadStored = "Rooms/Kitchen/Holders/Cupboard/Items/Bread";
constexpr std::chrono::seconds kDropTimeout(150);  // a loaded machine with sanitizers

fs::path RunRoot() { return fs::temp_directory_path() / ("casita-keep-" + std::to_string(::getpid())); }

std::vector<std::string> GameArgs(const fs::path& prefs, const std::string& script) {
  return {CASITA_GAME_BINARY, "--headless", "--size", "960x540", "--prefs", prefs.string(),
          "--log",            "log.txt",    "--script", (fs::path(CASITA_E2E_SCRIPTS) / script).string()};
}

double Axis(const json& dump, const std::string& path, int k) {
  const json* o = Object(dump, path);
  return o ? (*o)["position"][k].get<double>() : 1e9;
}

// In its parent: a panned room moves what it holds on screen, not in the room.
double LocalAxis(const json& dump, const std::string& path, int k) {
  const json* o = Object(dump, path);
  return o ? (*o)["localPosition"][k].get<double>() : 1e9;
}

// A field of the first component of that type on the object; null when either is missing.
json ComponentField(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
  const json* o = Object(dump, path);
  const json* c = o ? casita::test::Component(*o, type) : nullptr;
  return c && c->contains(field) ? (*c)[field] : json();
}

// The dad sits on the sofa's first seat.
void ExpectDadOnTheSofa(const json& dump) {
  ASSERT_TRUE(Object(dump, kDad)) << "no dad in the living room";
  EXPECT_EQ(ComponentField(dump, kDad, "CharController", "closestChair"), kSofaSeat + ":ChairController");
  EXPECT_EQ(ComponentField(dump, kDad, "CharController", "pointerRepresentation"), 1);
  EXPECT_EQ(ComponentField(dump, kSofaSeat, "ChairController", "attachable"), false);
}

class KeepHouseRun : public ::testing::Test {
 protected:
  // Both days, once for the suite.
  static void SetUpTestSuite() {
    fs::remove_all(RunRoot());
    const fs::path prefs = RunRoot() / "prefs.sqlite3";
    first_ = casita::test::RunGame(GameArgs(prefs, "keep_house_first.txt"), RunRoot() / "first");
    second_ = casita::test::RunGame(GameArgs(prefs, "keep_house_second.txt"), RunRoot() / "second");
  }
  static void TearDownTestSuite() {
    if (!std::getenv("CASITA_KEEP_HOUSE_RUN")) fs::remove_all(RunRoot());
  }
  static inline casita::test::GameRun first_, second_;
};

TEST_F(KeepHouseRun, TheNextStartShowsTheHouseAsItWasLeft) {
  ASSERT_EQ(first_.exitCode, 0) << first_.err;
  ASSERT_EQ(second_.exitCode, 0) << second_.err;
  const json first = ReadJson(RunRoot() / "first" / "first.json");
  const json second = ReadJson(RunRoot() / "second" / "second.json");
  // The teapot was moved: the next day it is where it was left, not where the house put it.
  const double sceneX = 1.9;
  ASSERT_GT(std::abs(Axis(first, kTeapot, 0) - sceneX), 1.0) << "the first day's drag did not move the teapot";
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(Axis(second, kTeapot, k), Axis(first, kTeapot, k), 0.02) << "axis " << k;
  // The ball went into the bin: the next day it is out again, at its own place.
  // Looked at right after the throw: by the end of the first day it is out again.
  const json binned = ReadJson(RunRoot() / "first" / "binned.json");
  const json* ballFirst = Object(binned, kBall);
  const json* ballSecond = Object(second, kBall);
  ASSERT_TRUE(ballFirst && ballSecond);
  EXPECT_FALSE((*ballFirst)["active"].get<bool>()) << "the ball did not go into the bin";
  EXPECT_TRUE((*ballSecond)["active"].get<bool>());
  EXPECT_NEAR(Axis(second, kBall, 0), -0.9, 0.02);
  EXPECT_NE(casita::test::ReadFile(RunRoot() / "second" / "log.txt").find("house: kept house:"), std::string::npos);
}

TEST_F(KeepHouseRun, TheCharactersThePetAndWhatTheyHoldAreBackTheNextStart) {
  ASSERT_EQ(first_.exitCode, 0) << first_.err;
  ASSERT_EQ(second_.exitCode, 0) << second_.err;
  const json first = ReadJson(RunRoot() / "first" / "first.json");
  const json second = ReadJson(RunRoot() / "second" / "second.json");
  // What the first day did.
  {
    SCOPED_TRACE("the first day");
    ExpectDadOnTheSofa(first);
    ASSERT_TRUE(Object(first, kMugInHand)) << "the mug is not in the dad's hand";
    ASSERT_TRUE(Object(first, kMum) && Object(first, kCat) && Object(first, kBreadStored));
  }
  // The next day: the same.
  SCOPED_TRACE("the next day");
  ExpectDadOnTheSofa(second);
  EXPECT_TRUE(Object(second, kMugInHand)) << "the mug is not back in the dad's hand";
  for (const std::string& path : {kDad, kMum, kCat, kBreadStored}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Object(second, path));
    for (int k = 0; k < 2; ++k)
      EXPECT_NEAR(LocalAxis(second, path, k), LocalAxis(first, path, k), 0.02) << "axis " << k;
  }
  EXPECT_EQ(ComponentField(second, kCat, "AnimalController", "inScene"), true);
  const std::string log = casita::test::ReadFile(RunRoot() / "second" / "log.txt");
  EXPECT_NE(log.find("house: kept house: 2 characters and 1 pets back, 1 items back in a hand, 0 records skipped"),
            std::string::npos)
      << log;
}

TEST_F(KeepHouseRun, ADropJustBeforeASigkillIsThereTheNextStart) {
  const fs::path root = RunRoot() / "kill";
  const fs::path prefs = root / "prefs.sqlite3";
  const fs::path dropped = root / "first" / "dropped.json";
  const pid_t pid = casita::test::StartGame(GameArgs(prefs, "keep_house_kill.txt"), root / "first");
  ASSERT_GT(pid, 0);
  // The dump is written after the drop's record: kill as soon as it is there.
  const auto deadline = Clock::now() + kDropTimeout;
  while (!fs::exists(dropped) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the dump's file is whole
  ::kill(pid, SIGKILL);
  EXPECT_EQ(casita::test::WaitGame(pid), 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(dropped)) << "the drop never happened";
  const auto next = casita::test::RunGame(GameArgs(prefs, "keep_house_second.txt"), root / "second");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const json before = ReadJson(dropped);
  const json after = ReadJson(root / "second" / "second.json");
  ASSERT_GT(std::abs(Axis(before, kTeapot, 0) - 1.9), 1.0) << "the drag did not move the teapot";
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(Axis(after, kTeapot, k), Axis(before, kTeapot, k), 0.02) << "axis " << k;
  {
    SCOPED_TRACE("before the kill");
    ExpectDadOnTheSofa(before);
  }
  SCOPED_TRACE("after the kill");
  ExpectDadOnTheSofa(after);
}

}  // namespace
