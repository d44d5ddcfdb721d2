// Animation state machines: when event hooks are called, how triggers and bools move between
// states, what curves write, and that a reactivated animator plays again from its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL_image.h>
#include <unistd.h>

#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace casita::test {

namespace {

// Records every hook call with the frame it came in; Disable switches its object off, as the
// fade overlay's and the rating panel's hooks do.
struct HookProbe : Behaviour {
  CASITA_COMPONENT(HookProbe)
  std::vector<std::pair<std::string, int>> calls;
  // Arguments received by Count, in call order.
  std::vector<int> ints;
  void ChangeLayer() { calls.emplace_back("ChangeLayer", Time::frameCount); }
  void Start0() { calls.emplace_back("Start0", Time::frameCount); }
  void Count(int n) {
    calls.emplace_back("Count", Time::frameCount);
    ints.push_back(n);
  }
  // Records the call before switching the object off, so the frame is kept whatever the
  // deactivation sets going.
  void Disable() {
    calls.emplace_back("Disable", Time::frameCount);
    gameObject().SetActive(false);
  }
  int CountOf(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == name; }));
  }
  // Returns absolute frame numbers, with a repeat when the hook was called twice in one frame.
  // Tests that run several rounds subtract a base or look at the last entry.
  std::vector<int> FramesOf(const std::string& name) const {
    std::vector<int> f;
    for (const auto& c : calls)
      if (c.first == name) f.push_back(c.second);
    return f;
  }
  // Clips name their hooks by these strings in "function". A hook added to the probe must be
  // listed here as well, or the animator has no name to find it by.
  void Reflect(Reflector& r) override {
    r.Method("ChangeLayer", &HookProbe::ChangeLayer);
    r.Method("Start0", &HookProbe::Start0);
    r.Method("Count", &HookProbe::Count);
    r.Method("Disable", &HookProbe::Disable);
  }
};

// One state playing a one-second clip with hooks at 0 and at its midpoint.
std::string HookController(bool loop) {
  // The raw string is split around the loop flag, the one part that varies.
  return R"({"states": [{"name": "Play", "loop": )" + std::string(loop ? "true" : "false") + R"(,
    "clip": {"duration": 1, "events": [{"time": 0, "function": "Start0"},
                                        {"time": 0.5, "function": "ChangeLayer"}]}}]})";
}

// A panel: hidden below the screen, brought up by "open", taken away by "open" = false; the
// trigger "close" from any state plays a closing clip whose end calls Disable.
const char* kPanelController = R"({
  "parameters": [{"name": "open", "type": "bool"}, {"name": "close", "type": "trigger"}],
  "defaultState": "Hidden",
  "states": [
    {"name": "Hidden", "clip": {"curves": [{"property": "position", "keys": [[0, [0, -5]]]}]}},
    {"name": "Shown", "clip": {"duration": 0.5, "curves": [{"property": "position", "keys": [[0, [0, -5]], [0.5, [0, 0]]]}]}},
    {"name": "Closing", "clip": {"duration": 0.25,
       "curves": [{"property": "alpha", "keys": [[0, 1], [0.25, 0]]}],
       "events": [{"time": 0.25, "function": "Disable"}]}},
    {"name": "Gone"}],
  "transitions": [
    {"from": "Hidden", "to": "Shown", "conditions": [{"param": "open", "is": true}]},
    {"from": "Shown", "to": "Hidden", "conditions": [{"param": "open", "is": false}]},
    {"from": "any", "to": "Closing", "conditions": [{"param": "close"}]},
    {"from": "Closing", "to": "Gone", "exitTime": 1}]})";

}  // namespace

// Shared by the tests below and by the file-based fixture derived from it. Frame length is set
// through dt, in seconds; most expected values are worked out from dt times the number of steps.
class AnimatorTest : public TestWorld {
 protected:
  // An animated object with a probe for its hooks and a sprite renderer for colour curves.
  Animator* MakeAnimated(const std::string& json, GameObject** out = nullptr) {
    GameObject* go = Make("Animated");
    go->AddComponent<SpriteRenderer>();
    // The probe and the renderer are added before the animator, so the targets of its hooks and
    // colour curves exist by the time it starts.
    probe = go->AddComponent<HookProbe>();
    if (out) *out = go;
    return Add<Animator>(go, [&](Animator& a) { a.controllerJson = json; });
  }
  // The probe of the object made last; it dangles once that object is destroyed, until
  // MakeAnimated is called again.
  HookProbe* probe = nullptr;
};

// ---- event hooks ----------------------------------------------------------------------------

struct HookCase {
  const char* label;
  // Length of each frame in seconds.
  float dt;
  bool loop;
  int frames;
  std::vector<int> midpointFrames;  // frames in which the hook at 0.5 s is called
  std::vector<int> startFrames;     // frames in which the hook at 0 s is called
};

TEST_F(AnimatorTest, HooksAreCalledOnceInTheFrameThePlayheadPassesTheirTime) {
  // Frame n ends at n times dt, and a hook is called in the frame whose end first reaches its
  // time. With 0.2 the ends are 0.2, 0.4 and 0.6, so the midpoint hook comes in frame 3. Looping
  // with 0.3, the end at 1.2 has wrapped round and calls the start hook again in frame 4, and the
  // end at 1.5 calls the midpoint hook in frame 5.
  const HookCase cases[] = {
      // 0.125 lands exactly on 0.5 at frame 4; frame 5 starts there and must not call it again.
      {"lands on the time", 0.125f, false, 16, {4}, {1}},
      {"passes the time", 0.2f, false, 10, {3}, {1}},
      {"one big frame", 0.75f, false, 4, {1}, {1}},
      // Looping: once per loop; a frame ending exactly on a loop boundary starts the next loop.
      {"loops, landing on times", 0.25f, true, 12, {2, 6, 10}, {1, 4, 8, 12}},
      {"loops, passing times", 0.3f, true, 10, {2, 5, 9}, {1, 4, 7, 10}},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.label);
    Time::Reset();
    GameObject* go = nullptr;
    MakeAnimated(HookController(c.loop), &go);
    dt = c.dt;
    Step(c.frames);
    // Makes the first frame of this case number 1, whatever ran before. If ten steps end at frame
    // 27, the base is 17 and a call in frame 20 counts as 3.
    const int base = world->frame() - c.frames;  // frames counted from this case's first
    std::vector<int> mid, start;
    for (int f : probe->FramesOf("ChangeLayer")) mid.push_back(f - base);
    for (int f : probe->FramesOf("Start0")) start.push_back(f - base);
    EXPECT_EQ(mid, c.midpointFrames);
    EXPECT_EQ(start, c.startFrames);
    // Removes the object and steps once so that it cannot play on into the next case.
    Destroy(go);
    Step();
  }
}

TEST_F(AnimatorTest, HookArgumentReachesTheMethodAndAMissingMethodIsLoggedOnce) {
  MakeAnimated(R"({"states": [{"name": "S", "loop": true, "clip": {"duration": 0.5, "events": [
      {"time": 0.1, "function": "Count", "int": 7}, {"time": 0.2, "function": "NoSuchHook"}]}}]})");
  dt = 0.125f;
  // Twelve frames of 0.125 s make 1.5 s, three rounds of a half-second clip. The missing hook's
  // time is therefore passed three times, yet one line is expected.
  Step(12);  // three loops
  EXPECT_EQ(probe->ints, (std::vector<int>{7, 7, 7}));
  int missing = 0;
  for (const std::string& line : LogLines())
    if (line.find("NoSuchHook") != std::string::npos) ++missing;
  EXPECT_EQ(missing, 1);
}

// ---- transitions ----------------------------------------------------------------------------

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  // Both transitions wait for the same trigger, so a trigger that outlived the first one would
  // carry the machine on to C.
  Animator* a = MakeAnimated(R"({
    "parameters": [{"name": "go", "type": "trigger"}],
    "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "go"}]},
                    {"from": "B", "to": "C", "conditions": [{"param": "go"}]}]})");
  Step();
  EXPECT_EQ(a->currentStateName(), "A");
  a->SetTrigger("go");
  Step();
  EXPECT_EQ(a->currentStateName(), "B");  // not on to C: the trigger went with the first transition
  EXPECT_FALSE(a->GetBool("go"));
  // Further frames rule out a second move that is merely late.
  Step(5);
  EXPECT_EQ(a->currentStateName(), "B");
  a->SetTrigger("go");
  Step();
  EXPECT_EQ(a->currentStateName(), "C");
  // Nothing leaves C: the trigger stays set until something consumes or resets it.
  a->SetTrigger("go");
  Step(3);
  // GetBool reads triggers too, which is how the test sees whether one is still set.
  EXPECT_TRUE(a->GetBool("go"));
  a->ResetTrigger("go");
  EXPECT_FALSE(a->GetBool("go"));
}

TEST_F(AnimatorTest, BoolMovesBetweenTwoStatesAndBack) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(kPanelController, &go);
  dt = 0.125f;
  Step();
  EXPECT_EQ(a->currentStateName(), "Hidden");
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, -5);
  a->SetBool("open", true);
  // The frame that takes the transition already plays the new state for its whole length, so two
  // steps put Shown at 0.25 s. Halfway through its 0.5 s the height is halfway from -5 to 0, that
  // is -2.5.
  Step(2);  // 0.25 s into Shown
  EXPECT_EQ(a->currentStateName(), "Shown");
  EXPECT_NEAR(go->transform().localPosition().y, -2.5f, 1e-4f);
  Step(4);  // past the clip's end the last key holds
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 0);
  a->SetBool("open", false);
  // There is no blending: one frame after the bool changes, the single key of Hidden has put the
  // panel back at -5.
  Step();
  EXPECT_EQ(a->currentStateName(), "Hidden");
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, -5);
  a->SetBool("open", true);
  Step();
  EXPECT_EQ(a->currentStateName(), "Shown");
}

// Follows one frame in which several things meet: the closing clip ends, its last key is written,
// its end hook runs and the object goes inactive. The order matters, because a hook run before the
// curve would leave the panel half faded.
TEST_F(AnimatorTest, ClosingTriggerPlaysToItsEndHookWhichSwitchesTheObjectOff) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(kPanelController, &go);
  dt = 0.125f;
  a->SetBool("open", true);
  Step(3);
  // The transition from "any" applies here while Shown is still playing, at 0.375 s of 0.5.
  a->SetTrigger("close");
  Step();  // Closing, 0.125 s in: half faded
  EXPECT_EQ(a->currentStateName(), "Closing");
  EXPECT_NEAR(go->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-4f);
  Step();  // reaches 0.25: fully faded, then Disable
  EXPECT_FLOAT_EQ(go->GetComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(probe->FramesOf("Disable"), (std::vector<int>{world->frame()}));
  EXPECT_FALSE(go->activeSelf());
  // Closing also has an exit transition to Gone at its end, but the deactivation resets the
  // machine, so the default state is what can be seen.
  EXPECT_EQ(a->currentStateName(), "Hidden");  // switched off: back to its default
  // A switched-off animator does not play, so the end hook is not called again.
  Step(4);
  EXPECT_EQ(probe->CountOf("Disable"), 1);
}

// After three frames the slide is at 0.9 s with x at 3.6, and the fourth overshoots to 1.2 s. Rest
// has no clip and writes nothing, so unless the end key is written before leaving, x would stay at
// 3.6 instead of 4.
TEST_F(AnimatorTest, ExitTimeTransitionWritesTheEndPoseFirst) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(R"({"states": [
      {"name": "Slide", "clip": {"duration": 1, "curves": [{"property": "position.x", "keys": [[0, 0], [1, 4]]}]}},
      {"name": "Rest"}],
    "transitions": [{"from": "Slide", "to": "Rest", "exitTime": 1}]})", &go);
  dt = 0.3f;
  Step(3);
  EXPECT_EQ(a->currentStateName(), "Slide");
  Step();  // 1.2 s: past the end
  EXPECT_EQ(a->currentStateName(), "Rest");
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 4);
}

// ---- curves ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, CurvesWritePositionAlphaScaleRotationSpriteAndActive) {
  GameObject* go = Make("Root");
  GameObject* child = Make("Child", {}, &go->transform());
  // Two levels deep, to cover a path with a slash. Paths start below the animator's own object, so
  // this one is "Child/Glow" and not "Root/Child/Glow".
  GameObject* glow = Make("Glow", {}, &child->transform());
  auto* sr = child->AddComponent<SpriteRenderer>();
  auto red = Sprite::Create(Texture::Create(4, 4, Color{1, 0, 0, 1}));
  auto* a = Add<Animator>(go, [](Animator& an) {
    an.controllerJson = R"({"states": [{"name": "S", "clip": {"duration": 1, "curves": [
      {"path": "Child", "property": "position", "keys": [[0, [0, 0]], [1, [4, -2]]]},
      {"path": "Child", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
      {"path": "Child", "property": "scale", "keys": [[0, [1, 1]], [1, [3, 2]]]},
      {"path": "Child", "property": "rotation", "keys": [[0, 0], [1, 90]]},
      {"path": "Child", "property": "sprite", "keys": [[0, null], [0.5, null]]},
      {"path": "Child/Glow", "property": "active", "keys": [[0, false], [0.5, true]]}]}}]})";
  });
  ASSERT_NE(a->runtimeController(), nullptr);
  sr->sprite = red;  // the sprite curve holds null: each frame writes it back
  struct At {
    int frames;  // of 0.125 s, cumulative
    float x, y, alpha, sx, rot;
    bool glowActive;
  };
  // At two frames the time is 0.25 s: x is 4 times 0.25, scale is 1 plus 2 times 0.25, and alpha,
  // which reaches 0 at 0.5 s, is half gone. "active" switches at its key with nothing in between.
  // The last row lies at 1.5 s, beyond a clip that does not loop, so the end values hold.
  const At steps[] = {{2, 1.0f, -0.5f, 0.5f, 1.5f, 22.5f, false},
                      {4, 2.0f, -1.0f, 0.0f, 2.0f, 45.0f, true},
                      {8, 4.0f, -2.0f, 0.0f, 3.0f, 90.0f, true},
                      {12, 4.0f, -2.0f, 0.0f, 3.0f, 90.0f, true}};
  dt = 0.125f;
  int done = 0;
  for (const At& s : steps) {
    // Row counts are cumulative, so this steps the difference: 2, 2, 4 and 4 frames.
    Step(s.frames - done);
    done = s.frames;
    SCOPED_TRACE(s.frames);
    const Transform& t = child->transform();
    EXPECT_NEAR(t.localPosition().x, s.x, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, s.y, 1e-4f);
    EXPECT_NEAR(sr->color.a, s.alpha, 1e-4f);
    EXPECT_NEAR(t.localScale().x, s.sx, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().z, s.rot, 1e-3f);
    EXPECT_EQ(glow->activeSelf(), s.glowActive);
    EXPECT_EQ(sr->sprite, nullptr);
  }
}

// ---- reactivation ---------------------------------------------------------------------------

TEST_F(AnimatorTest, ReactivatedAnimatorRestartsFromItsDefaultState) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(kPanelController, &go);
  dt = 0.125f;
  a->SetBool("open", true);
  Step(3);
  ASSERT_EQ(a->currentStateName(), "Shown");
  // No frame runs between switching off and the checks, so the reset and the first pose have to
  // happen within these two calls.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(a->currentStateName(), "Hidden");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
  EXPECT_FALSE(a->GetBool("open"));                     // parameters back to their defaults
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, -5);  // posed before the first frame is drawn
}

// With frames of 0.25 s the hook at 0.5 s falls in the second frame and the end hook in the
// fourth, hence first + 1 and first + 3. The remaining two of the six steps find the object
// switched off.
TEST_F(AnimatorTest, FadeThatSwitchesItselfOffReplaysItsHooksOnEachActivation) {
  // Cover, a hook at full cover, uncover, a hook at the end that deactivates the overlay.
  GameObject* go = nullptr;
  MakeAnimated(R"({"states": [{"name": "Fade", "clip": {"duration": 1,
      "curves": [{"property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
      "events": [{"time": 0.5, "function": "ChangeLayer"}, {"time": 1, "function": "Disable"}]}}]})", &go);
  dt = 0.25f;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    const int first = world->frame() + 1;
    Step(6);
    EXPECT_FALSE(go->activeSelf());
    // The probe keeps its records across rounds, so the total equals the round number and the
    // newest entry belongs to this one.
    EXPECT_EQ(probe->CountOf("ChangeLayer"), round);
    EXPECT_EQ(probe->FramesOf("ChangeLayer").back(), first + 1);
    EXPECT_EQ(probe->FramesOf("Disable").back(), first + 3);
    EXPECT_FLOAT_EQ(go->GetComponent<SpriteRenderer>()->color.a, 0);
    // Starts the next round; the clip must begin again at 0 for the same offsets to hold.
    go->SetActive(true);
  }
}

// A restart would leave the time at 0.25 after the second frame and call the start hook a second
// time.
TEST_F(AnimatorTest, ActivatingAnActiveObjectDoesNotRestartIt) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(HookController(false), &go);
  dt = 0.25f;
  Step();
  go->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  EXPECT_EQ(probe->CountOf("Start0"), 1);
}

// ---- content --------------------------------------------------------------------------------

class AnimatorFileTest : public AnimatorTest {
 protected:
  // Points resource lookup at a temporary directory named after the process id, so test processes
  // running side by side do not share files. The cache is cleared because a controller loaded
  // earlier could otherwise be returned under the same name.
  AnimatorFileTest() {
    dir = std::filesystem::temp_directory_path() / ("casita-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "anim");
    Resources::SetRoots({dir.string()});
    AnimatorController::ClearCache();
  }
  // Puts the project's own roots back and drops the controllers read from the temporary directory,
  // since tests that follow in this process may load real content.
  ~AnimatorFileTest() override {
    Resources::SetRoots({CASITA_CONTENT_DIR, CASITA_ASSET_DIR});
    AnimatorController::ClearCache();
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so the file is flushed and closed before Write returns and can be
  // read at once.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "anim" / (name + ".json")) << text; }
  std::filesystem::path dir;
};

TEST_F(AnimatorFileTest, ControllerFileIsSharedByCopiesThatPlayIndependently) {
  Write("Panel", kPanelController);
  GameObject* go = Make("Panel");
  auto* a = Add<Animator>(go, [](Animator& an) { an.controller = "Panel"; });
  GameObject* copy = world->Instantiate(*go);
  auto* b = copy->GetComponent<Animator>();
  ASSERT_NE(a->runtimeController(), nullptr);
  // Compares pointers: the copy uses the very same parsed controller, while state and parameters
  // belong to each animator, as the bool set on one of them shows.
  EXPECT_EQ(a->runtimeController(), b->runtimeController());
  b->SetBool("open", true);
  Step();
  EXPECT_EQ(a->currentStateName(), "Hidden");
  EXPECT_EQ(b->currentStateName(), "Shown");
}

TEST_F(AnimatorFileTest, BadContentIsLoggedAndSkipped) {
  struct Bad {
    const char* json;
    const char* logPart;
    bool usable;  // a controller is still made from what is left
  };
  // Broken JSON and an empty state list leave nothing to play. In the other rows the bad entry is
  // reported and a controller is still made: the transition to "Nowhere", for one, does not cost
  // state A.
  const Bad cases[] = {
      {"{not json", "not valid JSON", false},
      {R"({"states": []})", "no states", false},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "exitTime": 1}]})",
       "unknown state", true},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "x"}]}]})",
       "no parameter \"x\"", true},
      {R"({"states": [{"name": "A", "speed": "fast"}]})", "\"speed\" must be a number", true},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "position", "keys": [[0, [1]]]}]}}]})",
       "2 or 3 numbers", true},
      {R"({"states": [{"name": "A", "clip": {"duration": 1, "events": [{"time": 2, "function": "F"}]}}]})",
       "after the clip's end", true},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "enabled", "keys": [[0, 1]]}]}}]})",
       "needs a \"component\"", true},
  };
  int i = 0;
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.json);
    // Makes each case produce its own message instead of matching one left by a case before it.
    Log::Clear();
    // A new name for each case, because controllers are shared by name and a repeated one could
    // bring back an earlier case's controller.
    const std::string name = "Bad" + std::to_string(i++);
    Write(name, c.json);
    auto* a = Add<Animator>(Make(name), [&](Animator& an) { an.controller = name; });
    Step(2);
    EXPECT_TRUE(Log::Contains(c.logPart));
    EXPECT_EQ(a->runtimeController() != nullptr, c.usable);
  }
}

TEST_F(AnimatorFileTest, SpriteKeysSwapSpritesByResourcePath) {
  std::filesystem::create_directories(dir / "sprites");
  for (const char* name : {"One", "Two"}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "sprites" / (std::string(name) + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
  }
  // Clears the resource cache once the images are written, so the lookups below read these files.
  Resources::ClearCache();
  GameObject* go = Make("Swap");
  auto* sr = go->AddComponent<SpriteRenderer>();
  Add<Animator>(go, [](Animator& an) {
    an.controllerJson = R"({"states": [{"name": "S", "loop": true, "clip": {"duration": 1, "curves": [
        {"property": "sprite", "keys": [[0, "One"], [0.5, "Two"]]}]}}]})";
  });
  // Each pair is the number of frames to step and the sprite expected after them. Sprites switch
  // at their keys, and a loaded sprite's path is the plain name, without folder or extension.
  const std::pair<int, const char*> expected[] = {{1, "One"}, {1, "Two"}, {1, "Two"}, {1, "One"}};
  dt = 0.3f;  // 0.3 One, 0.6 Two, 0.9 Two, 1.2 (0.2 of the next loop) One
  for (const auto& [frames, path] : expected) {
    Step(frames);
    ASSERT_NE(sr->sprite, nullptr);
    EXPECT_EQ(sr->sprite->path, path);
  }
}

// Uses the project's RemoteToy controller instead of JSON written in the test. The parameter
// "active", the state "Driving" and the 3 degree peak come from that content, so changing it can
// break this test.
TEST_F(AnimatorTest, SceneFileNamesASharedController) {
  const LoadResult r = LoadScene(R"({"objects": [{"name": "Toy", "components": [
      {"type": "Animator", "controller": "RemoteToy", "speed": 2}]}]})");
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  auto* a = world->Find("Toy")->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  a->SetBool("active", true);
  dt = 0.05f;
  Step();  // 0.1 s into the wobble at double speed: its first peak
  EXPECT_EQ(a->currentStateName(), "Driving");
  EXPECT_NEAR(world->Find("Toy")->transform().localEulerAngles().z, 3, 1e-3f);
}

// Two of the three curves have no valid target: one names an object that does not exist, the other
// a field the component lacks. Both are logged, and the third still reaches x = 2 after two frames
// of 0.5 s.
TEST_F(AnimatorTest, MissingTargetsAndParametersAreLoggedWhileTheRestPlays) {
  GameObject* go = nullptr;
  Animator* a = MakeAnimated(R"({"states": [{"name": "S", "clip": {"duration": 1, "curves": [
      {"path": "Missing", "property": "position", "keys": [[0, [0, 0]], [1, [5, 5]]]},
      {"property": "fillAmount", "component": "SpriteRenderer", "keys": [[0, 0], [1, 1]]},
      {"property": "position.x", "keys": [[0, 0], [1, 2]]}]}}]})", &go);
  a->SetBool("nope", true);
  // Sets the same unknown name again to show that it is reported once and not on every call.
  a->SetBool("nope", true);
  dt = 0.5f;
  Step(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2);
  // The line contains the object's name, which MakeAnimated sets to "Animated"; renaming it there
  // would break this count.
  EXPECT_EQ(LogCount("anim: Animated: set: no parameter \"nope\""), 1);
  EXPECT_TRUE(Log::Contains("no object \"Missing\""));
  EXPECT_TRUE(Log::Contains("no field \"fillAmount\""));
}

}  // namespace casita::test
