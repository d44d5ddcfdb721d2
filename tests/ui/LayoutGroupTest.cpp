// The vertical layout group: stacking with padding, spacing and alignment, inactive children
// left out, controlled widths and text heights, and a group that is disabled and enabled again
// (as the parental panel does to refresh its links) laying its children out anew.
#include <gtest/gtest.h>

#include "UIFixture.h"

namespace casita::test {
namespace {

class LayoutGroupTest : public UITest {
 protected:
  LayoutGroupTest() {
    canvas = MakeCanvas("Canvas");
    // A 600 x 800 column whose top-left corner is at (100, 1000).
    content = MakeUI("Content", canvas, {100, 200}, {600, 800});
    for (float h : {50.f, 80.f, 30.f}) rows.push_back(MakeUI("Row" + std::to_string(rows.size()), content, {0, 0}, {200, h}));
    group = Add<VerticalLayoutGroup>(content, [](VerticalLayoutGroup& g) {
      g.padding = {15, 5, 20, 10};
      g.spacing = 10;
    });
  }
  // Top edge below the column's top, and left edge from its left, in canvas units.
  float TopOf(GameObject* row) const { return 1000 - RectOf(row).y - RectOf(row).height; }
  float LeftOf(GameObject* row) const { return RectOf(row).x - 100; }
  static Rect RectOf(GameObject* row) { return row->GetComponent<RectTransform>()->ScreenRect(); }
  std::vector<float> Tops() const {
    std::vector<float> out;
    for (GameObject* r : rows) out.push_back(r->activeSelf() ? TopOf(r) : -1);
    return out;
  }

  GameObject* canvas = nullptr;
  GameObject* content = nullptr;
  std::vector<GameObject*> rows;
  VerticalLayoutGroup* group = nullptr;
};

TEST_F(LayoutGroupTest, ChildrenStackFromTheTopWithPaddingAndSpacing) {
  EXPECT_EQ(Tops(), (std::vector<float>{20, 80, 170}));  // 20; 20+50+10; 80+80+10
  for (GameObject* r : rows) {
    EXPECT_FLOAT_EQ(LeftOf(r), 15);
    EXPECT_FLOAT_EQ(RectOf(r).width, 200);  // widths and heights kept
  }
  EXPECT_FLOAT_EQ(RectOf(rows[1]).height, 80);
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 20 + 50 + 10 + 80 + 10 + 30 + 10);
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoRoom) {
  rows[1]->SetActive(false);
  Step();
  EXPECT_EQ(Tops(), (std::vector<float>{20, -1, 80}));
  rows[1]->SetActive(true);
  Step();
  EXPECT_EQ(Tops(), (std::vector<float>{20, 80, 170}));
}

TEST_F(LayoutGroupTest, ADisabledGroupLeavesItsChildrenAndEnablingItLaysThemOutAgain) {
  group->SetEnabled(false);
  rows[0]->SetActive(false);
  group->spacing = 30;
  GameObject* added = MakeUI("Added", content, {300, 300}, {100, 40});
  Step(3);
  EXPECT_EQ(Tops(), (std::vector<float>{-1, 80, 170}));  // untouched while disabled
  EXPECT_FLOAT_EQ(LeftOf(added), 300);

  group->SetEnabled(true);  // at once, before any frame
  EXPECT_EQ(Tops(), (std::vector<float>{-1, 20, 130}));  // 20; 20+80+30
  EXPECT_FLOAT_EQ(TopOf(added), 130 + 30 + 30);
  EXPECT_FLOAT_EQ(LeftOf(added), 15);
}

TEST_F(LayoutGroupTest, TheGroupOnAnInactivePanelLaysOutWhenThePanelShows) {
  content->SetActive(false);
  rows[2]->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  rows.push_back(MakeUI("Late", content, {0, 0}, {200, 60}));
  content->SetActive(true);
  EXPECT_EQ(Tops(), (std::vector<float>{20, 80, 170, 280}));
}

TEST_F(LayoutGroupTest, AlignmentPlacesTheStackAndEachChild) {
  const struct {
    TextAnchor align;
    float firstTop, left;
  } cases[] = {
      {TextAnchor::UpperLeft, 20, 15},
      {TextAnchor::UpperRight, 20, 600 - 5 - 200},
      {TextAnchor::MiddleCenter, 20 + (770 - 180) / 2.0f, 15 + (580 - 200) / 2.0f},
      {TextAnchor::LowerLeft, 800 - 10 - 180, 15},
  };
  for (const auto& c : cases) {
    group->childAlignment = c.align;
    Step();
    EXPECT_FLOAT_EQ(TopOf(rows[0]), c.firstTop) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(LeftOf(rows[0]), c.left) << static_cast<int>(c.align);
  }
}

TEST_F(LayoutGroupTest, ControlledWidthsFillAndTextHeightsFollowTheirWrapping) {
  auto* label = MakeLabel<Text>("Paragraph", content, {0, 0}, {100, 20},
                                "A text long enough to wrap over several lines of the column", 40);
  group->childControlWidth = true;
  group->childControlHeight = true;
  Step();
  const Rect r = label->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.width, 580);
  EXPECT_GT(label->lineCount(), 1);
  EXPECT_FLOAT_EQ(r.height, label->preferredSize().y);
  EXPECT_FLOAT_EQ(RectOf(rows[0]).width, 580);
  // A wider column needs fewer lines, so the label is shorter.
  content->GetComponent<RectTransform>()->sizeDelta = {1600, 800};
  Step();
  EXPECT_LT(label->GetComponent<RectTransform>()->ScreenRect().height, r.height);
}

}  // namespace
}  // namespace casita::test
