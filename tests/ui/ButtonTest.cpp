// Buttons: a tap calls the bound methods through reflection with their argument; a button that
// is not interactable, or a release away from it, calls nothing; a press on the button's label
// with the release on its edge is still a tap of the button; bindings load from scene files.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/ComponentRegistry.h"

namespace casita::test {

// What the panel's methods were called with, in order.
struct Keypad : Behaviour {
  CASITA_COMPONENT(Keypad)
  std::vector<std::string> calls;
  // Each method records its name and the argument it received as one string, so a test can check
  // the choice of method, the argument and the order of calls with a single vector comparison.
  void PutChar(int i) { calls.push_back("PutChar " + std::to_string(i)); }
  void SetSound(bool on) { calls.push_back(std::string("SetSound ") + (on ? "on" : "off")); }
  // The cast drops the fraction after scaling, so 0.25 is recorded as 25.
  void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(static_cast<int>(v * 100))); }
  void Open(const std::string& what) { calls.push_back("Open " + what); }
  void Close() { calls.push_back("Close"); }
  // These strings are what ButtonCall::method is matched against. Renaming one breaks the bindings
  // that use it, both in the tests and in the scene text, even though the C++ still compiles.
  void Reflect(Reflector& r) override {
    r.Method("PutChar", &Keypad::PutChar);
    r.Method("SetSound", &Keypad::SetSound);
    r.Method("SetVolume", &Keypad::SetVolume);
    r.Method("Open", &Keypad::Open);
    r.Method("Close", &Keypad::Close);
  }
};
// Registration lets the scene text below create this component from its type name "Keypad". Hider
// is added from code alone and does without it.
CASITA_REGISTER_COMPONENT(Keypad);

// Hides an object, as a panel's close button does.
struct Hider : Behaviour {
  CASITA_COMPONENT(Hider)
  Ref<GameObject> what;
  void Hide() {
    if (what) what->SetActive(false);
  }
  void Reflect(Reflector& r) override { r.Method("Hide", &Hider::Hide); }
};

namespace {

class ButtonTest : public UITest {
 protected:
  // The button covers x 800 to 1100 and y 400 to 520. The label's position counts from the
  // button's corner, so it covers x 850 to 1050 and y 430 to 490. kCentre therefore lies on both
  // and kEdge on the button alone; moving either rectangle means checking both points again.
  ButtonTest() {
    canvas = MakeCanvas("Canvas");
    keypad = Make("Keypad")->AddComponent<Keypad>();
    image = MakeImage("Button", canvas, {800, 400}, {300, 120});
    button = image->gameObject().AddComponent<Button>();
    label = MakeLabel<Text>("Label", &image->gameObject(), {50, 30}, {200, 60}, "Seven");
  }
  // The target is the keypad's object, not the component itself. The argument fields keep their
  // defaults until a test sets them.
  ButtonCall Call(const std::string& method) {
    ButtonCall c;
    c.target = &keypad->gameObject();
    c.method = method;
    return c;
  }
  // Pointer events are only queued, so each needs a frame to be handled. The frame in between also
  // makes press and release arrive separately, and different points for the two describe a drag on
  // or off the button.
  void Tap(Vec2 down, Vec2 up) {
    PointerDownScreen(down);
    Step();
    PointerUpScreen(up);
    Step();
  }
  void Tap(Vec2 at) { Tap(at, at); }

  static constexpr Vec2 kCentre{950, 460};
  static constexpr Vec2 kEdge{810, 410};  // on the button, outside its label
  GameObject* canvas = nullptr;
  Keypad* keypad = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
};

TEST_F(ButtonTest, ATapCallsTheBoundMethodWithItsArgument) {
  const struct {
    const char* method;
    int intArg;
    bool boolArg;
    float floatArg;
    const char* stringArg;
    const char* expected;
  } cases[] = {
      {"PutChar", 7, false, 0, "", "PutChar 7"},
      {"PutChar", 0, true, 0.5f, "x", "PutChar 0"},  // each method gets the argument of its own type
      {"SetSound", 3, true, 0, "", "SetSound on"},
      {"SetSound", 1, false, 0, "", "SetSound off"},
      {"SetVolume", 0, false, 0.25f, "", "SetVolume 25"},
      {"Open", 0, false, 0, "store", "Open store"},
      {"Close", 9, true, 1, "ignored", "Close"},
  };
  for (const auto& c : cases) {
    ButtonCall call = Call(c.method);
    call.intArg = c.intArg;
    call.boolArg = c.boolArg;
    call.floatArg = c.floatArg;
    call.stringArg = c.stringArg;
    // The assignment replaces the whole list, so the binding of the previous case cannot fire
    // again. With the record cleared as well, the one-element comparison below also fails if a
    // method is called twice.
    button->onClick = {call};
    keypad->calls.clear();
    Tap(kCentre);
    EXPECT_EQ(keypad->calls, std::vector<std::string>{c.expected}) << c.method;
  }
}

TEST_F(ButtonTest, SeveralCallsRunInOrderAndABadOneIsSkippedWithALogLine) {
  ButtonCall noTarget = Call("PutChar");
  noTarget.target = nullptr;
  ButtonCall first = Call("PutChar");
  first.intArg = 1;
  ButtonCall second = Call("PutChar");
  second.intArg = 2;
  // Both bad calls sit between the good ones, so "PutChar 2" in the result shows that neither a
  // missing target nor an unknown method ends the list.
  button->onClick = {first, noTarget, Call("NoSuchMethod"), second};
  Tap(kCentre);
  EXPECT_EQ(keypad->calls, (std::vector<std::string>{"PutChar 1", "PutChar 2"}));
  EXPECT_EQ(LogCount("ui: button 'Canvas/Button': call 'PutChar' has no target"), 1);
  EXPECT_EQ(LogCount("ui: button 'Canvas/Button': no method 'NoSuchMethod' on its target"), 1);
}

TEST_F(ButtonTest, OnlyATapOfAnInteractableButtonCalls) {
  button->onClick = {Call("Close")};
  const struct {
    const char* what;
    Vec2 down, up;
    bool interactable;
    int calls;
  } cases[] = {
      {"tap on the label", kCentre, kCentre, true, 1},
      {"press on the label, release on the edge", kCentre, kEdge, true, 1},
      {"press on the edge, release on the label", kEdge, kCentre, true, 1},
      {"released away from the button", kCentre, {100, 100}, true, 0},
      {"pressed elsewhere, released on it", {100, 100}, kCentre, true, 0},
      {"not interactable", kCentre, kCentre, false, 0},
  };
  for (const auto& c : cases) {
    // Set for each case, because the flag stays on the button from one tap to the next.
    button->interactable = c.interactable;
    keypad->calls.clear();
    Tap(c.down, c.up);
    EXPECT_EQ(static_cast<int>(keypad->calls.size()), c.calls) << c.what;
  }
}

TEST_F(ButtonTest, PressedAndDisabledLooksTintTheImage) {
  // The pointer is held down across a frame here, since the pressed colour only shows between
  // press and release; Tap() would already have released it.
  PointerDownScreen(kCentre);
  Step();
  EXPECT_EQ(image->tint, button->pressedColor);
  PointerUpScreen(kCentre);
  Step();
  EXPECT_EQ(image->tint, Color::White());
  button->interactable = false;
  Step();
  EXPECT_EQ(image->tint, button->disabledColor);
  // Disabling the component gives the image its plain colour back at once: no frame runs before
  // the check, unlike the changes above.
  button->SetEnabled(false);
  EXPECT_EQ(image->tint, Color::White());

  // A button set up before its image still tints it.
  GameObject* late = MakeUI("Late", canvas, {100, 100}, {100, 100});
  // The button is added while its object has no image, so an image looked up only at that moment
  // would be missed. The press at (150, 150) is the middle of this 100 by 100 square and far from
  // the first button.
  late->AddComponent<Button>();
  Image* lateImage = late->AddComponent<Image>();
  PointerDownScreen({150, 150});
  Step();
  EXPECT_EQ(lateImage->tint, button->pressedColor);
}

TEST_F(ButtonTest, ACallThatHidesTheButtonEndsTheTapCleanly) {
  auto* hider = Make("Hider")->AddComponent<Hider>();
  hider->what = &image->gameObject();
  ButtonCall hide;
  hide.target = &hider->gameObject();
  hide.method = "Hide";
  // Hide comes first, so the button's own object is already inactive while the rest of its list is
  // still being run.
  button->onClick = {hide, Call("Close")};
  Tap(kCentre);
  EXPECT_FALSE(image->gameObject().activeSelf());
  EXPECT_EQ(keypad->calls, std::vector<std::string>{"Close"});  // the later call still runs
  Tap(kCentre);
  EXPECT_EQ(keypad->calls.size(), 1u);  // hidden: nothing takes the tap
}

TEST_F(ButtonTest, BindingsLoadFromASceneFile) {
  // With anchors and pivot at the lower-left corner, the digit covers 100 to 300 on both axes, and
  // (200, 200) is its middle. The label is stretched over the whole digit, so the tap lands on the
  // label and still has to reach the button. Targets are written as object names and resolved to
  // objects while loading.
  const LoadResult r = LoadScene(R"({"objects": [
    {"name": "Panel", "components": [{"type": "Keypad"}]},
    {"name": "Menu", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
      {"name": "Digit", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [100, 100], "sizeDelta": [200, 200]},
        {"type": "Image", "color": "#ff8800"},
        {"type": "Button", "onClick": [{"target": "Panel", "method": "PutChar", "intArg": 4},
                                       {"target": "Panel", "method": "SetSound", "boolArg": true}]}],
       "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "RichText", "text": "<b>4</b>", "fontSize": 60, "alignment": 4, "color": [0, 0, 0, 1]}]}]}]}]})");
  // A failed load stops the test here, before the lookups below use objects that may not exist.
  // The message reads the first error only if there is one.
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  auto* panel = world->Find("Panel")->GetComponent<Keypad>();
  Tap({200, 200});
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"PutChar 4", "SetSound on"}));
  // Copies keep their bindings, pointing at the same panel.
  GameObject* copy = world->Instantiate(*world->Find("Menu/Digit"), &world->Find("Menu")->transform());
  // The copy now covers x 600 to 800, clear of the original, which ends at x 300. The tap at (700,
  // 200) can thus only be the copy's.
  copy->GetComponent<RectTransform>()->anchoredPosition = {600, 100};
  panel->calls.clear();
  Tap({700, 200});
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"PutChar 4", "SetSound on"}));
}

}  // namespace
}  // namespace casita::test
