// Scripts: every kind of mistake is caught with its line number; points are converted from the
// reference screen; commands drive a real world frame by frame (taps and drags reach objects,
// waits take whole frames, files are written, quit ends the run).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/Script.h"
#include "platform/scene/Collider2D.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace casita {
namespace {

using Op = ScriptCommand::Op;

// ==== reading ======================================================================================

TEST(ScriptParseTest, ReadsCommandsCommentsAndQuotedPaths) {
  std::optional<ScriptError> error;
  const Script s = Script::Parse(
      "# a demo\n"
      "\n"
      "wait 0.5   # settle\n"
      "tap @\"House/Lamp 1\"\n"
      "drag 100 200 @Cup 1.5\n"
      "key 3\n"
      "screenshot out/shot.png\n"
      "quit",
      error);
  ASSERT_FALSE(error) << error->message;
  ASSERT_EQ(s.commands.size(), 6u);
  EXPECT_EQ(s.commands[0].op, Op::Wait);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_FLOAT_EQ(s.commands[0].seconds, 0.5f);
  // The quotes let a path contain a space; neither they nor the @ are part of the stored name.
  EXPECT_EQ(s.commands[1].points[0].object, "House/Lamp 1");
  const auto& drag = s.commands[2];
  EXPECT_EQ(drag.op, Op::Drag);
  // A point is given either as two reference numbers or as an object path. This drag mixes them:
  // "100 200" fills the reference of the first point and leaves its object empty, and "@Cup" names
  // the object of the second.
  EXPECT_TRUE(drag.points[0].object.empty());
  EXPECT_EQ(drag.points[0].reference, Vec2(100, 200));
  EXPECT_EQ(drag.points[1].object, "Cup");
  EXPECT_FLOAT_EQ(drag.seconds, 1.5f);
  EXPECT_EQ(s.commands[3].key, KeyCode::Alpha3);
  EXPECT_EQ(s.commands[4].file, "out/shot.png");
  // The text ends without a newline, and the last command must still be read.
  EXPECT_EQ(s.commands[5].line, 8);
}

TEST(ScriptParseTest, EveryMistakeNamesItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // Each message is only a piece of the expected text. The two upper limits agree at 60 frames a
  // second: 3600 seconds * 60 = 216000 frames.
  const Case cases[] = {
      {"wait 1\njump 3", 2, "unknown command 'jump'"},
      {"# c\n\nwait x", 3, "bad number 'x' for seconds"},
      {"wait nan", 1, "bad number 'nan'"},
      {"wait -1", 1, "must not be negative"},
      {"tap 10", 1, "expected a number for Y"},
      {"tap 10 2a", 1, "bad number '2a' for Y"},
      {"tap 1 2 3", 1, "unexpected '3'"},
      {"press @", 1, "expected an object path"},
      {"frames -2", 1, "bad frame count '-2'"},
      {"frames 1.5", 1, "bad frame count '1.5'"},
      {"drag 0 0 10 10", 1, "expected a number for seconds"},
      {"key f9", 1, "unknown key 'f9'"},
      {"frames 1\nscreenshot", 2, "expected a file name"},
      {"tap @\"House/Lamp 1", 1, "unterminated quote"},
      {"release now", 1, "unexpected 'now'"},
      {"wait 1\nwait 1e30", 2, "at most 3600 seconds"},
      {"wait 3600.5", 1, "at most 3600 seconds"},
      {"drag 0 0 10 10 1e9", 1, "at most 3600 seconds"},
      {"frames 2000000000", 1, "at most 216000 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared inside the loop so that an error left by one case cannot pass for the error of the
    // next.
    std::optional<ScriptError> error;
    Script::Parse(c.text, error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, c.line);
    EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
  }
}

TEST(ScriptParseTest, TheLongestWaitIsAllowedAndAHugeTokenIsNotEchoedWhole) {
  std::optional<ScriptError> error;
  const Script s = Script::Parse("wait 3600\nframes 216000", error);
  ASSERT_FALSE(error) << error->message;
  // The limits are inclusive: 3600 is accepted here, while 3600.5 is refused in the table above.
  EXPECT_FLOAT_EQ(s.commands[0].seconds, 3600.0f);

  // About a million sevens, placed below as a number of seconds, a Y value, a key name, a command
  // name and a surplus word, so each path that quotes a token in its message is tried.
  const std::string huge(1 << 20, '7');
  for (const std::string& text : {"wait 1" + huge + "x", "tap 1 " + huge + "y", "key " + huge, huge + "\nquit",
                                  "quit " + huge}) {
    Script::Parse(text, error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 1);
    // The failure text is cut to 200 characters too, so a failing check does not print a megabyte.
    EXPECT_LT(error->message.size(), 200u) << error->message.substr(0, 200);
    EXPECT_NE(error->message.find("7777"), std::string::npos) << "the start of the token is still shown";
  }
}

TEST(ScriptPointTest, ReferencePixelsScaleToTheDrawableWithYUp) {
  struct Case {
    int w, h;
    Vec2 reference, screen;
  };
  // Reference Y runs down from the top and screen Y runs up from the bottom. At 1920x1080 the
  // point (480, 270) becomes y = 1080 - 270 = 810; at 1280x720 the scale is 2/3, so (960, 540)
  // becomes (640, 720 - 360 = 360).
  const Case cases[] = {
      {1920, 1080, {0, 0}, {0, 1080}},
      {1920, 1080, {1920, 1080}, {1920, 0}},
      {1920, 1080, {480, 270}, {480, 810}},
      {1280, 720, {960, 540}, {640, 360}},
      {1280, 720, {0, 1080}, {0, 0}},
  };
  for (const Case& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    const Vec2 s = ScriptRunner::ReferenceToScreen(c.reference);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  }
  // The screen size is static and outlives this test, so it is put back for the tests that run
  // later in the same process.
  Screen::width = Screen::kReferenceWidth;
  Screen::height = Screen::kReferenceHeight;
}

// ==== running against a world ========================================================================

// A pad that notes every pointer event it gets, with the pointer position and the frame.
class Pad : public Behaviour {
  CASITA_COMPONENT(Pad)
 public:
  struct Event {
    std::string what;
    Vec2 at;
    int frame;
  };
  std::vector<Event> events;
  std::vector<int> keyFrames;  // frames in which key 3 was down

  // Position and frame are read at the moment of the callback, so an event shows what the object
  // itself would have seen.
  void Note(const char* what) { events.push_back({what, Input::pointerPosition(), world().frame()}); }
  void OnPress() override { Note("press"); }
  void OnDrag() override { Note("drag"); }
  void OnRelease() override { Note("release"); }
  void OnClick() override { Note("click"); }
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Alpha3)) keyFrames.push_back(world().frame());
  }
  int Count(const std::string& what) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : events) n += e.what == what;
    return n;
  }
};

// The fixture plays both sides: it is the test world holding the pad, and it is the host handed to
// the runner in Run. That lets a test count the frames the runner asked for and see which
// screenshots it wanted.
class ScriptRunTest : public test::TestWorld, public ScriptHost {
 protected:
  ScriptRunTest() {
    GameObject* pad = Make("Room", {0, 0});
    // The local variable is reused for the child, which gets Room as its parent and so the path
    // Room/Pad used in the scripts. It hides the member of the same name, which is why the
    // component is stored through this->pad below.
    pad = Make("Pad", {-4, 1}, &pad->transform());
    Add<BoxCollider2D>(pad, [](BoxCollider2D& b) { b.size = {2, 2}; });
    this->pad = Add<Pad>(pad);
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Only the name is made here; the folder itself is not created.
    dir_ = std::filesystem::temp_directory_path() / ("casita-script-" + std::to_string(::getpid()));
    PlayerPrefs::OpenInMemory();
  }
  ~ScriptRunTest() override {
    PlayerPrefs::OpenInMemory();
    // With an error code remove_all does not throw, which matters in a destructor, and a folder
    // that was never created is no error.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  bool StepFrame() override {
    // A negative closeAfter never closes. With closeAfter 5, five calls step the world and the
    // sixth returns false without stepping, so framesStepped stays at 5.
    if (closeAfter >= 0 && framesStepped >= closeAfter) return false;
    Step();
    ++framesStepped;
    return true;
  }
  float frameSeconds() const override { return dt; }
  // The method hides the inherited pointer of the same name, so the pointer has to be reached
  // through TestWorld.
  World& world() override { return *TestWorld::world; }
  bool SaveScreenshot(const std::string& file, std::string&) override {
    shots.push_back(file);
    return true;
  }

  // Parse errors and run errors come back the same way, and a script with a parse error runs no
  // command at all. An empty result means success, so ASSERT_FALSE(Run(...)) reads as "ran without
  // error".
  std::optional<ScriptError> Run(const std::string& text) {
    std::optional<ScriptError> error;
    const Script s = Script::Parse(text, error);
    if (error) return error;
    return ScriptRunner(*this).Run(s);
  }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // A file that cannot be opened gives an empty string, so the checks on its content fail rather
  // than this helper.
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  Pad* pad = nullptr;
  // Counts over the whole test, so a test that runs several scripts resets it between them.
  int framesStepped = 0;
  int closeAfter = -1;
  std::vector<std::string> shots;
  std::filesystem::path dir_;
};

TEST_F(ScriptRunTest, TapOnAnObjectPressesAndClicksIt) {
  ASSERT_FALSE(Run("tap @Room/Pad"));
  // One frame for the press and one for the release.
  EXPECT_EQ(framesStepped, 2);
  EXPECT_EQ(pad->Count("press"), 1);
  EXPECT_EQ(pad->Count("click"), 1);
  ASSERT_FALSE(pad->events.empty());
  // Room stands at the origin, so the pad's local position is also its world position.
  const Vec2 expected = ToScreen({-4, 1, 0});
  EXPECT_NEAR(pad->events[0].at.x, expected.x, 0.5f);
  EXPECT_NEAR(pad->events[0].at.y, expected.y, 0.5f);
}

TEST_F(ScriptRunTest, UIElementIsPointedAtWhereItsCanvasDrawsIt) {
  GameObject* canvas = Make("HUD");
  Add<Canvas>(canvas);
  GameObject* box = Make("Home", {}, &canvas->transform());
  Add<RectTransform>(box, [](RectTransform& r) {
    r.anchorMin = r.anchorMax = {1, 0};  // lower-right corner of the screen
    r.anchoredPosition = {-200, 150};
    r.sizeDelta = {100, 60};
  });
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
    SCOPED_TRACE(w);
    Screen::width = w;
    Screen::height = h;
    ASSERT_FALSE(Run("press @HUD/Home\nrelease"));
    // Both sizes are 16:9, so height alone gives the scale. At 1280x720 it is 2/3, which puts the
    // box at x = 1280 - 133.3 = 1146.7 and y = 100. The pointer is still there after the release.
    const float scale = h / 1080.0f;
    EXPECT_NEAR(Input::pointerPosition().x, w - 200 * scale, 0.5f);
    EXPECT_NEAR(Input::pointerPosition().y, 150 * scale, 0.5f);
  }
  Screen::width = Screen::kReferenceWidth;
  Screen::height = Screen::kReferenceHeight;
}

TEST_F(ScriptRunTest, DragMovesAlongTheLineOneStepAFrameForItsSeconds) {
  // From the pad to the reference point (1500, 540) in half a second: 30 moves at 1/60 s.
  ASSERT_FALSE(Run("drag @Room/Pad 1500 540 0.5"));
  // One frame to press, 30 to move and one to release.
  EXPECT_EQ(framesStepped, 1 + 30 + 1);
  EXPECT_EQ(pad->Count("press"), 1);
  EXPECT_EQ(pad->Count("release"), 1);
  std::vector<Vec2> drags;
  for (const auto& e : pad->events)
    if (e.what == "drag") drags.push_back(e.at);
  // At least 30 rather than exactly 30, which leaves room for a drag event in the press or release
  // frame.
  ASSERT_GE(drags.size(), 30u);
  const Vec2 from = ToScreen({-4, 1, 0}), to = ScriptRunner::ReferenceToScreen({1500, 540});
  const Vec2 last = drags.back();
  EXPECT_NEAR(last.x, to.x, 0.5f);
  EXPECT_NEAR(last.y, to.y, 0.5f);
  for (std::size_t i = 1; i < drags.size(); ++i) {
    EXPECT_GE(drags[i].x, drags[i - 1].x);  // never back along the line
    // On the straight line from `from` to `to`.
    const float t = (drags[i].x - from.x) / (to.x - from.x);
    // The fraction of the way is worked out from x, and y must then lie at the same fraction. This
    // needs the two ends to differ in x, as they do here.
    EXPECT_NEAR(drags[i].y, from.y + (to.y - from.y) * t, 0.5f);
  }
}

TEST_F(ScriptRunTest, WaitsTakeWholeFramesOfGameTime) {
  struct Case {
    const char* text;
    int frames;
  };
  // A wait is rounded up to a whole frame, so 0.01 s takes one frame of 1/60 s, but 0 takes none.
  // In the last case the key command takes a frame of its own: 30 + 2 + 1 = 33.
  for (const Case c : {Case{"wait 1", 60}, Case{"wait 0.01", 1}, Case{"wait 0", 0}, Case{"frames 7", 7},
                       Case{"wait 0.5\nframes 2\nkey escape", 33}}) {
    SCOPED_TRACE(c.text);
    framesStepped = 0;
    ASSERT_FALSE(Run(c.text));
    EXPECT_EQ(framesStepped, c.frames);
  }
}

TEST_F(ScriptRunTest, KeyReachesTheGameInTheNextFrame) {
  ASSERT_FALSE(Run("frames 2\nkey 3\nframes 2"));
  // Two frames pass, and the key goes down in the third. The list holds one entry although two
  // more frames follow, so the key must not count as newly pressed again.
  EXPECT_EQ(pad->keyFrames, std::vector<int>{3});
}

TEST_F(ScriptRunTest, MissingObjectStopsAtItsLineAfterTheEarlierLinesRan) {
  const auto error = Run("frames 3\n# next one is wrong\ntap @Room/Nothing\nframes 50");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 3);
  EXPECT_NE(error->message.find("no object 'Room/Nothing'"), std::string::npos);
  // Still 3: neither the failing tap nor the "frames 50" after it stepped the world.
  EXPECT_EQ(framesStepped, 3);
}

TEST_F(ScriptRunTest, QuitAndAClosedWindowEndTheRunWithoutError) {
  ASSERT_FALSE(Run("frames 2\nquit\nframes 100"));
  EXPECT_EQ(framesStepped, 2);
  framesStepped = 0;
  // Compared with framesStepped, so that counter is reset first. The window then closes in the
  // middle of the 100 frames, and the screenshot command after them must not run.
  closeAfter = 5;
  ASSERT_FALSE(Run("frames 100\nscreenshot never.png"));
  EXPECT_EQ(framesStepped, 5);
  EXPECT_TRUE(shots.empty());
}

TEST_F(ScriptRunTest, DumpLogAndScreenshotWriteTheirFiles) {
  PlayerPrefs::SetInt("RateAppeared", 1);
  PlayerPrefs::SetString("AAA3", "1#2#3#4#5#6");
  Log::Write("script test marker");
  ASSERT_FALSE(Run("frames 1\ndump " + File("state/dump.json") + "\nlog " + File("log.txt") +
                   "\nscreenshot shot.png"));
  // The test never creates the "state" folder, so the dump command has to make the missing folders
  // itself.
  const auto dump = nlohmann::json::parse(Read(File("state/dump.json")));
  EXPECT_EQ(dump["prefs"]["RateAppeared"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(dump["prefs"]["AAA3"]["value"], "1#2#3#4#5#6");
  bool padListed = false;
  for (const auto& o : dump["objects"]) padListed = padListed || o["path"] == "Room/Pad";
  EXPECT_TRUE(padListed);
  EXPECT_NE(Read(File("log.txt")).find("script test marker\n"), std::string::npos);
  EXPECT_EQ(shots, std::vector<std::string>{"shot.png"});
}

// Strings that are not UTF-8 (a hand-edited texts table or preference file, an object named from
// one) are written into the dump with U+FFFD in their place; the dump is still valid JSON.
TEST_F(ScriptRunTest, TheDumpWritesTextsThatAreNotUtf8WithAReplacementCharacter) {
  // E9 announces a longer sequence, but '#' follows, so only that one byte is replaced and '#' is
  // kept. In C++ a hex escape runs on through all hex digits, so the character after each one here
  // must not be one.
  PlayerPrefs::SetString("CharacterPP1", "caf\xE9#1#2");
  PlayerPrefs::SetString("bad\xFFkey", "ok");
  // C3 is the first byte of a two-byte character, and the name ends before the second.
  Make("Lamp\xC3", {0, 0});
  ASSERT_FALSE(Run("frames 1\ndump " + File("dump.json")));
  const auto dump = nlohmann::json::parse(Read(File("dump.json")));
  EXPECT_EQ(dump["prefs"]["CharacterPP1"]["value"], "caf\xEF\xBF\xBD#1#2");
  EXPECT_EQ(dump["prefs"]["bad\xEF\xBF\xBDkey"]["value"], "ok");
  bool lampListed = false;
  for (const auto& o : dump["objects"]) lampListed = lampListed || o["path"] == "Lamp\xEF\xBF\xBD";
  EXPECT_TRUE(lampListed);
}

TEST_F(ScriptRunTest, AFileThatCannotBeWrittenIsAnErrorOfItsLine) {
  const std::string blocker = File("blocker");
  // The fixture only names this folder, so it must be created before the blocking file can be put
  // in it.
  std::filesystem::create_directories(dir_);
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // script runs. A path that goes through a plain file cannot be created, whatever the user's
  // rights.
  std::ofstream(blocker) << "a file where a folder is needed";
  const auto error = Run("frames 1\ndump " + blocker + "/dump.json");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 2);
  EXPECT_NE(error->message.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace casita
