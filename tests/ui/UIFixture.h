// Fixture for UI tests: a TestWorld with helpers that build canvases and UI objects in code.
// Rectangles are given in canvas units on the 1920x1080 reference screen, which the fixture's
// screen matches, so canvas units and screen pixels coincide unless a test changes the screen.
#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WorldText.h"
#include "support/TestWorld.h"

namespace casita::test {

class UITest : public TestWorld {
 protected:
  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = Make(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  // A UI object whose rectangle has its lower-left corner at `corner` of the parent's rectangle
  // (anchored at the parent's lower-left corner) and the given size.
  GameObject* MakeUI(const std::string& name, GameObject* parent, Vec2 corner, Vec2 size) {
    GameObject* go = world->CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = corner;
    rt->sizeDelta = size;
    return go;
  }
  Image* MakeImage(const std::string& name, GameObject* parent, Vec2 corner, Vec2 size) {
    return MakeUI(name, parent, corner, size)->AddComponent<Image>();
  }
  template <class Label>
  Label* MakeLabel(const std::string& name, GameObject* parent, Vec2 corner, Vec2 size, const std::string& text,
                   int fontSize = 40) {
    auto* label = MakeUI(name, parent, corner, size)->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
  }
  GameObject* HitAt(Vec2 screen) const { return UISystem::Raycast(*world, screen); }
};

}  // namespace casita::test
