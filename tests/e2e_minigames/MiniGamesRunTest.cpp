// The built game walks the mini-games (minigames_walk.txt): a pizza with four toppings is made
// and handed over (a fifth ingredient let go off the base is gone) to the kitchen's pizza item,
// then a C major scale is played on the toy piano's keyboard, and a picture is painted on the
// easel. The state dump shows the finished pizza in the maker and in the kitchen, and the easel's
// board showing the baked picture; the run's sound, rendered by the mixer into a WAV file, holds
// the scale's eight notes in the order they were played and never reaches full scale.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WavFile.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ==== the run =====================================================================================

class MiniGamesRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = casita::test::ScratchFolder("minigames");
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

// ==== notes in the recorded sound =================================================================

// A note's start in the recording: where the sound's level rises, and the keyboard note whose
// pitch rose most across that point.
struct NoteOnset {
  double seconds = 0;
  int note = -1;         // 0..24: C4..C6, the keyboard's notes
  double strength = 0;   // how much that note's pitch rose
};

constexpr double kC4Hz = 261.6256;
constexpr int kKeyboardNotes = 25;

double NoteHz(int note) { return kC4Hz * std::pow(2.0, note / 12.0); }

// Amplitude of one frequency over a Hann window of `length` samples from `from`.
double Goertzel(const std::vector<double>& x, std::size_t from, std::size_t length, double hz, int rate) {
  const double w = 2 * std::cos(2 * std::numbers::pi * hz / rate);
  double s1 = 0, s2 = 0;
  for (std::size_t j = 0; j < length; ++j) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(length));
    const double s0 = x[from + j] * hann + w * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - w * s1 * s2));
}

// Level rises: 10 ms blocks whose energy grew by over a quarter of the run's largest growth in
// 30 ms, at least 150 ms apart; each is named by the keyboard note whose amplitude grew most
// between the 93 ms before and the 93 ms after it (a window long enough to tell neighbouring
// semitones apart).
std::vector<NoteOnset> FindNoteOnsets(const std::vector<double>& x, int rate) {
  const std::size_t block = static_cast<std::size_t>(rate) / 100, window = 4096;
  std::vector<double> energy;
  for (std::size_t at = 0; at + block <= x.size(); at += block) {
    double e = 0;
    for (std::size_t j = 0; j < block; ++j) e += x[at + j] * x[at + j];
    energy.push_back(e);
  }
  constexpr std::size_t kRiseBlocks = 3, kGapBlocks = 15;
  std::vector<double> rise(energy.size(), 0);
  for (std::size_t i = kRiseBlocks; i < energy.size(); ++i) rise[i] = std::max(0.0, energy[i] - energy[i - kRiseBlocks]);
  const double threshold = 0.25 * *std::max_element(rise.begin(), rise.end());
  std::vector<NoteOnset> out;
  for (std::size_t i = 0; i < rise.size();) {
    if (rise[i] <= threshold || threshold <= 0) {
      ++i;
      continue;
    }
    std::size_t peak = i;
    for (std::size_t j = i; j < std::min(i + 5, rise.size()); ++j)
      if (rise[j] > rise[peak]) peak = j;
    const std::size_t at = peak * block;
    if (at >= window && at + window <= x.size()) {
      NoteOnset o{static_cast<double>(at) / rate};
      for (int n = 0; n < kKeyboardNotes; ++n) {
        const double grew = Goertzel(x, at, window, NoteHz(n), rate) - Goertzel(x, at - window, window, NoteHz(n), rate);
        if (grew > o.strength) o = {o.seconds, n, grew};
      }
      out.push_back(o);
    }
    i = peak + kGapBlocks;
  }
  return out;
}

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

TEST_F(MiniGamesRun, TheFinishedPizzaLiesInTheKitchenWithItsFourToppings) {
  constexpr double kKitchenFloorLine = -1.5;
  constexpr double kFallStepAtMost = 20.0 / 60 + 1e-3;  // one frame of the fall, world units
  const json dump = casita::test::ReadJson(dir_ / "dump.json");
  const std::string item = "Rooms/Kitchen/Items/Pizza";
  const json* pizza = casita::test::Object(dump, item);
  ASSERT_NE(pizza, nullptr);
  EXPECT_TRUE(casita::test::Active(dump, item)) << "the kitchen's pizza shows once one is made";
  // It was put at the spawn point above the station and came down to the floor line.
  const json* spawn = casita::test::Object(dump, "Rooms/Kitchen/StaticItems/PizzaSpawn");
  const json* floor = casita::test::Object(dump, item + "/Floor");
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(floor, nullptr);
  EXPECT_NEAR((*pizza)["position"][0].get<double>(), (*spawn)["position"][0].get<double>(), 0.01);
  EXPECT_LT((*floor)["position"][1].get<double>(), (*spawn)["position"][1].get<double>() - 1.0);
  // The fall (20 units a second) ends on the first frame at or below the floor line.
  const double floorY = (*floor)["position"][1].get<double>();
  EXPECT_LE(floorY, kKitchenFloorLine + 1e-3) << "it came down to the kitchen's floor line";
  EXPECT_GE(floorY, kKitchenFloorLine - kFallStepAtMost) << "it stopped at the floor line";
  // The item carries one copy of the maker's base, with the crust and the four toppings on it,
  // each drawn above the copy.
  const auto copies = ObjectsUnder(dump, item + "/Ingredientes");
  ASSERT_EQ(copies.size(), 1u);
  const std::string copy = (*copies[0])["path"];
  const json* copySr = casita::test::Component(*copies[0], "SpriteRenderer");
  ASSERT_NE(copySr, nullptr);
  EXPECT_EQ((*copySr)["sprite"], json("Pizza/Base"));
  int toppings = 0;
  for (const json* o : ObjectsUnder(dump, copy)) {
    const json* ing = casita::test::Component(*o, "PizzaMiniGameDraggableIngredient");
    ASSERT_NE(ing, nullptr) << (*o)["path"];
    EXPECT_TRUE((*ing)["pizzaEnded"].get<bool>()) << (*o)["path"];
    const json* sr = casita::test::Component(*o, "SpriteRenderer");
    if (!sr) continue;  // the crust marker
    ++toppings;
    EXPECT_EQ((*sr)["sortingLayerName"], (*copySr)["sortingLayerName"]) << (*o)["path"];
    EXPECT_EQ((*sr)["sortingOrder"].get<int>(), (*copySr)["sortingOrder"].get<int>() + 1) << (*o)["path"];
  }
  EXPECT_EQ(toppings, 4);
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

// While the child paints, the screen shows the board's picture (the canvas and its live strokes
// come to the screen through the board's render texture): in the screenshot taken while the
// green round brush's stroke is still live, that stroke, the red marker stroke baked into the
// canvas by the change to green, and the white canvas above them.
TEST_F(MiniGamesRun, TheScreenShowsTheStrokesWhileTheyArePainted) {
  SDL_Surface* raw = IMG_Load((dir_ / "minigame_paint.png").c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1280);
  // A point of the 1920x1080 layout, in the 1280x720 screenshot.
  const auto at = [&](int x, int y) {
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + (y * 2 / 3) * shot->pitch + (x * 2 / 3) * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  struct Case {
    const char* what;
    int x, y;
    bool (*looks)(const std::vector<int>&);
  };
  const Case cases[] = {
      {"the red marker stroke, baked", 950, 385, [](const std::vector<int>& c) { return c[0] > 180 && c[1] < 110 && c[2] < 110; }},
      {"the green stroke, live", 975, 525, [](const std::vector<int>& c) { return c[1] > 140 && c[0] < 120 && c[2] < 150; }},
      {"the white canvas", 700, 200, [](const std::vector<int>& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; }},
  };
  for (const Case& c : cases) {
    const std::vector<int> px = at(c.x, c.y);
    EXPECT_TRUE(c.looks(px)) << c.what << " at " << c.x << "," << c.y << ": " << px[0] << " " << px[1] << " " << px[2];
  }
  SDL_FreeSurface(shot);
}

TEST_F(MiniGamesRun, TheRecordedSoundHoldsTheScaleInOrderBelowFullScale) {
  casita::soundtest::WavFile wav;
  std::string error;
  ASSERT_TRUE(casita::soundtest::ReadWav((dir_ / "run.wav").string(), wav, error)) << error;
  EXPECT_GT(wav.Seconds(), 20.0) << "the whole walk is recorded";
  int peak = 0;
  for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32767 * 0.95) << "the limiter keeps everything under full scale";
  // Level rises with hardly any pitch of the keyboard in them (a pop, a click) are not notes.
  std::vector<NoteOnset> onsets = FindNoteOnsets(wav.Mono(), wav.sampleRate);
  double strongest = 0;
  for (const NoteOnset& o : onsets) strongest = std::max(strongest, o.strength);
  std::erase_if(onsets, [&](const NoteOnset& o) { return o.strength < 0.2 * strongest; });
  // The walk slides over C D E F G A B C, 0.4 s a key.
  const std::vector<int> scale = {0, 2, 4, 5, 7, 9, 11, 12};
  std::string heard;
  for (const NoteOnset& o : onsets) heard += std::to_string(o.note) + "@" + std::to_string(o.seconds).substr(0, 5) + " ";
  std::size_t start = onsets.size();
  for (std::size_t i = 0; i + scale.size() <= onsets.size() && start == onsets.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < scale.size() && match; ++k) match = onsets[i + k].note == scale[k];
    if (match) start = i;
  }
  ASSERT_LT(start, onsets.size()) << "no C major scale, one note after the other, in: " << heard;
  for (std::size_t k = 1; k < scale.size(); ++k) {
    const double gap = onsets[start + k].seconds - onsets[start + k - 1].seconds;
    EXPECT_NEAR(gap, 0.4, 0.1) << "between notes " << scale[k - 1] << " and " << scale[k] << " in: " << heard;
  }
}

}  // namespace
