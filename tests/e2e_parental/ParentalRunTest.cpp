// The built game, played by its scripts: a parent passes the year-of-birth gate from the title
// menu and reads the information panel in Spanish (--lang ES); and, with the simulated ads
// switched on (--ads), a warp after the first minute shows the interstitial, whose close button
// brings the room back, while ordinary play shows none; and the rating card, whose "rate now"
// meets the same gate before anything asks the store (rate_gate.txt). The pictures stay in the run folder when CASITA_KEEP_PARENTAL_RUN is set.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using casita::test::Active;
using casita::test::Object;
using casita::test::ReadFile;
using casita::test::ReadJson;

// ==== running the game ==========================================================================

struct GameRun {
  int code = -1;
  fs::path dir;
};

using casita::test::SpawnGame;

// The game headless with a script and extra options.
GameRun RunGame(const fs::path& dir, const std::string& script, const std::vector<std::string>& options) {
  // The preference file is passed by its full path, but log.txt is a bare name that the tests look
  // for inside dir, so this relies on SpawnGame running the game in that folder. The script comes
  // from the source tree named by CASITA_PARENTAL_SCRIPTS.
  std::vector<std::string> argv = {CASITA_GAME_BINARY, "--headless", "--size", "1280x720", "--prefs",
                                   (dir / "prefs.sqlite3").string(), "--log", "log.txt",
                                   "--script", std::string(CASITA_PARENTAL_SCRIPTS) + "/" + script};
  // Extra options follow the fixed ones; an empty list leaves the command line as built above.
  argv.insert(argv.end(), options.begin(), options.end());
  return {SpawnGame(argv, dir), dir};
}

// Finds an object by the last part of its path, wherever it hangs in the tree. The slash put
// before the name keeps matches whole: "AdBanner" matches "Ads/AdBanner" but not
// "Ads/BigAdBanner". An object absent from the dump counts as not active, just like one that is
// switched off.
bool AnyActiveNamed(const json& dump, const std::string& name) {
  for (const json& o : dump.value("objects", json::array())) {
    const std::string path = o.value("path", std::string());
    if ((path == name || path.ends_with("/" + name)) && o.value("active", false)) return true;
  }
  return false;
}
// The text of the first label component (Text or RichText) on the object at `path`.
std::string LabelText(const json& dump, const std::string& path) {
  // A missing object or label comes back as a bracketed message instead of a null pointer, so a
  // failed comparison prints which path was wrong and the test goes on.
  const json* o = Object(dump, path);
  if (!o) return "<no object " + path + ">";
  for (const json& c : o->value("components", json::array())) {
    const std::string type = c.value("type", std::string());
    if (type == "Text" || type == "RichText") return c.value("text", std::string());
  }
  return "<no label on " + path + ">";
}

// Whether the game's command line has `option` (its --help lists it).
bool GameHasOption(const std::string& option) {
  // The help text is searched for the option followed by a space, so "--ads" is not found in a
  // longer option such as "--ads-test". The help line must therefore keep a space right after the
  // option's name.
  const fs::path dir = fs::temp_directory_path() / ("casita-parental-help-" + std::to_string(::getpid()));
  SpawnGame({CASITA_GAME_BINARY, "--help"}, dir);
  const bool has = ReadFile(dir / "stdout.txt").find(option + " ") != std::string::npos;
  fs::remove_all(dir);
  return has;
}

// The process id keeps test programs running side by side apart, and the name gives each run its
// own preference file, so nothing saved by one test reaches the next.
fs::path RunDir(const std::string& name) {
  return fs::temp_directory_path() / ("casita-parental-" + std::to_string(::getpid())) / name;
}

class ParentalRun : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    // Only the variable's presence is tested, so even an empty value keeps the folders.
    if (!std::getenv("CASITA_KEEP_PARENTAL_RUN")) fs::remove_all(RunDir(""));
  }
};

// ==== the parental area in Spanish ==============================================================

TEST_F(ParentalRun, APassingYearOpensTheInformationPanelInSpanish) {
  const GameRun run = RunGame(RunDir("spanish"), "parental_spanish.txt", {"--lang", "ES"});
  // Stops the test here on a failed run, since the dumps read below are written while the script
  // plays.
  ASSERT_EQ(run.code, 0) << ReadFile(run.dir / "stderr.txt");
  const std::string panel = "Title/Parental";

  // This dump catches the gate with three digits typed, "198": the keypad is still up and the
  // fourth digit has yet to decide.
  const json typing = ReadJson(run.dir / "three_digits.json");
  EXPECT_TRUE(Active(typing, panel)) << "the title menu's padlock opens the parental panel";
  EXPECT_TRUE(Active(typing, panel + "/Numeros"));
  EXPECT_FALSE(Active(typing, panel + "/Info")) << "three digits decide nothing";
  EXPECT_EQ(LabelText(typing, panel + "/Numeros/Display/Solution"), "198");
  EXPECT_EQ(LabelText(typing, panel + "/Numeros/Title"), "Solo para adultos");

  const json info = ReadJson(run.dir / "info_es.json");
  EXPECT_TRUE(Active(info, panel + "/Info"));
  EXPECT_EQ(LabelText(info, panel + "/Info/Title"), "Zona de padres");
  EXPECT_EQ(LabelText(info, panel + "/Info/ContentArea/Content/Store/Rate/Label"), "Valorar Casita");
  EXPECT_EQ(LabelText(info, panel + "/Info/ContentArea/Content/House/Keep/Label"), "Mantener la casa");
  EXPECT_EQ(LabelText(info, panel + "/Info/ContentArea/Content/House/Tidy/Label"), "Ordenar la casa");
  EXPECT_FALSE(Active(info, panel + "/TidyConfirm")) << "the tidy-up asks only when its button is pressed";
  // Only a phrase is looked for, so the rest of the links text can change without breaking the
  // test.
  EXPECT_NE(LabelText(info, panel + "/Info/ContentArea/Content/Links").find("política de privacidad"),
            std::string::npos);
  // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
  // of the test.
  const json& prefs = info.value("prefs", json::object());
  EXPECT_FALSE(prefs.contains("idioma")) << "the language choice is never stored";

  const fs::path shot = run.dir / "info_es.png";
  // Must come before file_size, which throws when the file is missing.
  ASSERT_TRUE(fs::exists(shot));
  // A lower bound only: a 1280x720 picture of one flat colour compresses to far less than this.
  EXPECT_GT(fs::file_size(shot), 20000u);
}

// ==== an interstitial on a warp =================================================================

TEST_F(ParentalRun, AWarpAfterTheFirstMinuteShowsTheInterstitialAndItsCloseButtonReturnsToTheRoom) {
  // Asked before the run so that a game without the switch skips the test instead of failing it.
  if (!GameHasOption("--ads"))
    GTEST_SKIP() << "the game's command line has no --ads switch yet (it sets ServiceSettings::adsOn)";
  const GameRun run = RunGame(RunDir("ads"), "ads_warp.txt", {"--ads"});
  ASSERT_EQ(run.code, 0) << ReadFile(run.dir / "stderr.txt");
  const std::string log = ReadFile(run.dir / "log.txt");
  // The newline in the searched text pins the end of the log line, so a longer message with the
  // same beginning does not match.
  EXPECT_NE(log.find("No Rate show inter\n"), std::string::npos) << "the warp went to the interstitial branch";
  EXPECT_NE(log.find("HandleAdLoaded Interstitial event received\n"), std::string::npos);

  const json shown = ReadJson(run.dir / "interstitial.json");
  EXPECT_TRUE(AnyActiveNamed(shown, "AdInterstitial")) << "the card covers the screen";
  EXPECT_TRUE(AnyActiveNamed(shown, "AdBanner")) << "the banner strip shows too";
  EXPECT_NE(log.find("HandleAdOpened event received\n"), std::string::npos);

  // The log covers the whole run and cannot say when the card went away; the separate dumps do,
  // one for the tap and one for the room afterwards.
  const json closed = ReadJson(run.dir / "closed.json");
  EXPECT_FALSE(AnyActiveNamed(closed, "AdInterstitial")) << "gone in the frame of the tap";
  const json after = ReadJson(run.dir / "room_after.json");
  EXPECT_TRUE(Active(after, "Rooms/Kitchen"));
  EXPECT_FALSE(Active(after, "Rooms/LivingRoom"));
  EXPECT_NE(log.find("HandleAdClosed event received\n"), std::string::npos);

  for (const char* shot : {"interstitial.png", "room_after.png"}) {
    ASSERT_TRUE(fs::exists(run.dir / shot)) << shot;
    EXPECT_GT(fs::file_size(run.dir / shot), 20000u) << shot;
  }
}

TEST_F(ParentalRun, OrdinaryPlayShowsNoAds) {
  const GameRun run = RunGame(RunDir("no_ads"), "no_ads_warp.txt", {});
  ASSERT_EQ(run.code, 0) << ReadFile(run.dir / "stderr.txt");
  const json shown = ReadJson(run.dir / "interstitial.json");
  EXPECT_FALSE(AnyActiveNamed(shown, "AdInterstitial"));
  EXPECT_FALSE(AnyActiveNamed(shown, "AdBanner"));
  const std::string log = ReadFile(run.dir / "log.txt");
  // The warp still has to reach the interstitial branch; otherwise the missing ads would prove
  // nothing about the switch.
  EXPECT_NE(log.find("No Rate show inter\n"), std::string::npos);
  // The spelling has to match the game's log text letter for letter: with any other spelling this
  // check would pass whatever was logged.
  EXPECT_EQ(log.find("ResquestIntersticial"), std::string::npos) << "nothing is even loaded";
  EXPECT_TRUE(Active(ReadJson(run.dir / "room_after.json"), "Rooms/Kitchen"));
}

// ==== the rating prompt behind the gate =========================================================

TEST_F(ParentalRun, RateNowMeetsTheGateAndOnlyARightYearAsksTheStore) {
  // With a fixed step of 0.05 s, game time depends on the number of frames and not on the
  // machine's speed: six minutes are 360 / 0.05 = 7200 frames.
  const GameRun run = RunGame(RunDir("rate"), "rate_gate.txt", {"--fixed-dt", "0.05"});
  ASSERT_EQ(run.code, 0) << ReadFile(run.dir / "stderr.txt");
  const std::string asked = "rate: asking the store for a review";
  const std::string prompt = "RatePanel/Prompt", gate = "RatePanel/Gate";

  const json card = ReadJson(run.dir / "card.json");
  EXPECT_TRUE(Active(card, prompt)) << "the first warp after six minutes shows the card";
  EXPECT_FALSE(Active(card, gate));
  // Each missing level falls back to an empty object and then to 0, so an unsaved entry fails the
  // comparison below instead of throwing.
  const json& rated = card.value("prefs", json::object()).value("RateAppeared", json::object());
  EXPECT_EQ(rated.value("value", 0), 1) << "shown once in the device's lifetime";

  const json atGate = ReadJson(run.dir / "gate.json");
  EXPECT_TRUE(Active(atGate, gate)) << "rate now opens the year-of-birth gate";
  EXPECT_TRUE(Active(atGate, gate + "/Numeros"));
  EXPECT_FALSE(Active(atGate, gate + "/Info")) << "the gate leads to the store, not to the parents' area";

  const json wrong = ReadJson(run.dir / "wrong.json");
  EXPECT_FALSE(Active(wrong, gate)) << "a wrong year closes the gate";
  EXPECT_TRUE(Active(wrong, prompt)) << "and the card is still there";
  // The same text must be absent from this log and present in log_rate.txt below, which ties the
  // request to the right year and not to the wrong one.
  EXPECT_EQ(ReadFile(run.dir / "log_wrong.txt").find(asked), std::string::npos) << "nothing asked the store";

  const json passed = ReadJson(run.dir / "passed.json");
  EXPECT_FALSE(Active(passed, gate));
  EXPECT_FALSE(Active(passed, prompt)) << "a right year closes the card too";
  const std::string log = ReadFile(run.dir / "log_rate.txt");
  EXPECT_NE(log.find(asked), std::string::npos) << log;
  EXPECT_GT(fs::file_size(run.dir / "rate_card.png"), 20000u);
}

}  // namespace
