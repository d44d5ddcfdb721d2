// The depth-sort rule: screen height to sorting order, unclamped, halves to even.
#include <gtest/gtest.h>

#include "common/DepthSort.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace casita::test {
namespace {

TEST(DepthSortRule, ScreenHeightToOrder) {
  // Heights chosen so that 80 * (1 - y / 1080) is exact in binary where it matters.
  const std::pair<float, int> cases[] = {
      {0, 80},        {540, 40},      {1080, 0},      {-54, 84},      {-540, 120},    {1134, -4},
      {1620, -40},    {1046.25f, 2},  {978.75f, 8},   {573.75f, 38},  {506.25f, 42},  {911.25f, 12},
      {877.5f, 15},   {27, 78},       {13.5f, 79},
  };
  for (const auto& [y, order] : cases) EXPECT_EQ(DepthSortOrderForScreenY(y, 1080), order) << "screen y " << y;
}

class DepthSortWorld : public TestWorld {};

TEST_F(DepthSortWorld, AnchorsOnTheEdgesAndBeyondTheScreen) {
  // The main camera frames y in -5.4..5.4.
  const std::pair<float, int> cases[] = {{-5.4f, 80}, {0, 40}, {5.4f, 0}, {-6.0f, 84}, {6.0f, -4}, {-4.5f, 73}};
  for (const auto& [worldY, order] : cases) {
    int got = -1000;
    ASSERT_TRUE(DepthSortOrder({3, worldY, 0}, got));
    EXPECT_EQ(got, order) << "world y " << worldY;
  }
}

TEST_F(DepthSortWorld, SortsARendererAndLeavesItAloneWithoutACamera) {
  GameObject* go = Make("Cup", {0, 0});
  auto* sr = go->AddComponent<SpriteRenderer>();
  GameObject* anchor = Make("Foot", {0, -5.4f}, &go->transform());
  DepthSort(sr, &anchor->transform());
  EXPECT_EQ(sr->sortingOrder, 80);
  camera->gameObject().SetActive(false);
  sr->sortingOrder = 5;
  DepthSort(sr, &anchor->transform());
  EXPECT_EQ(sr->sortingOrder, 5);
  DepthSort(nullptr, &anchor->transform());  // nothing to sort: no crash
  DepthSort(sr, nullptr);
}

// The sort asks the main camera of the moment: whatever changes which camera that is, or what it
// frames, changes the orders from then on, exactly as the camera's full screen point says.
TEST_F(DepthSortWorld, FollowsTheMainCameraOfTheMoment) {
  Camera* other = Make("Other Camera", {0, 0})->AddComponent<Camera>();
  other->transform().SetPosition({0, 2.5f, -10});
  other->orthographicSize = 3;
  const auto expectFromMain = [](const char* what) {
    SCOPED_TRACE(what);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    for (const float y : {-6.0f, -5.4f, -1.3f, 0.0f, 0.7f, 2.5f, 5.4f}) {
      int got = -1000;
      ASSERT_TRUE(DepthSortOrder({1, y, 0}, got));
      const float screenY = cam->WorldToScreenPoint({1, y, 0}).y;
      EXPECT_EQ(cam->WorldToScreenY(y), screenY) << "world y " << y;
      EXPECT_EQ(got, DepthSortOrderForScreenY(screenY, static_cast<float>(Screen::height))) << "world y " << y;
    }
  };
  ASSERT_EQ(Camera::main(), camera);
  expectFromMain("the tagged camera");
  camera->transform().SetPosition({0, -1.5f, -10});
  expectFromMain("the main camera moved");
  camera->orthographicSize = 4.2f;
  expectFromMain("the main camera zoomed");
  Screen::height = 1440;
  expectFromMain("a taller screen");
  Screen::height = Screen::kReferenceHeight;
  camera->gameObject().tag = "Untagged";
  other->gameObject().tag = "MainCamera";
  ASSERT_EQ(Camera::main(), other);
  expectFromMain("the tag moved to the other camera");
  other->SetEnabled(false);
  ASSERT_EQ(Camera::main(), camera);
  expectFromMain("the tagged camera switched off: the first camera");
  other->SetEnabled(true);
  Destroy(&other->gameObject());
  Step();
  ASSERT_EQ(Camera::main(), camera);
  expectFromMain("the tagged camera destroyed");
  int order = 0;
  camera->gameObject().SetActive(false);
  EXPECT_FALSE(DepthSortOrder({0, 0, 0}, order));
}

}  // namespace
}  // namespace casita::test
