// An interactive window leaves out frames that would look exactly like the one on screen. Every
// kind of change that alters the picture must draw again, and the picture read back after a
// left-out frame is the one on screen.
#include "RenderFixture.h"

#include "platform/render/Camera.h"

namespace casita::test {
namespace {

// Turns frame skipping on over one red sprite and tells, for each later frame, whether the
// renderer drew it or left it out. SetUp draws the first picture, so a test starts with something
// on screen to compare against. A change is judged by a pair of Drawn() calls: the first must be
// true, the next false once the scene is still again.
class UnchangedFrameTest : public RenderTest {
 protected:
  void SetUp() override {
    renderer->skipUnchangedFrames = true;
    red = AddSprite("Red", {-1, 0}, SolidSprite(kRed, 100, 100));
    DrawFrame();
  }
  // Steps one frame; true when it was drawn, false when it was left out.
  bool Drawn() {
    // framesSkipped() is a running total, so the frame was drawn exactly when the total did not
    // move. Each call steps a frame itself: calling it twice asks about two different frames.
    const int before = renderer->framesSkipped();
    DrawFrame();
    return renderer->framesSkipped() == before;
  }
  SpriteRenderer* red = nullptr;
};

// SetUp's frame is the only one really drawn. The two still frames raise both counters by 2, so
// framesDrawn() alone cannot tell a drawn frame from a skipped one.
TEST_F(UnchangedFrameTest, AStillRoomIsDrawnOnceAndItsPictureStays) {
  const int drawnBefore = renderer->framesDrawn();
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(Drawn());
  EXPECT_EQ(renderer->framesSkipped(), 2);
  EXPECT_EQ(renderer->framesDrawn(), drawnBefore + 2) << "a left-out frame still counts as shown";
  EXPECT_TRUE(Near(At({-1, 0}), Expect(kRed)));
  EXPECT_GT(renderer->stats().items, 0) << "the stats describe what is on screen";
}

struct ChangeCase {
  const char* name;
  void (*change)(UnchangedFrameTest& t, SpriteRenderer& red);
};

// The changes pile up on one sprite and one camera, as nothing is put back between cases. Some
// leave the pixels as they were, such as flipping a solid red sprite or raising the texture's
// version, and must still cause a draw.
const ChangeCase kChanges[] = {
    {"sprite moved", [](UnchangedFrameTest&, SpriteRenderer& r) { r.transform().SetPosition({-0.99f, 0, 0}); }},
    {"colour", [](UnchangedFrameTest&, SpriteRenderer& r) { r.color = Color{1, 1, 1, 0.5f}; }},
    {"sorting order", [](UnchangedFrameTest&, SpriteRenderer& r) { r.sortingOrder = 3; }},
    {"flipped", [](UnchangedFrameTest&, SpriteRenderer& r) { r.flipX = true; }},
    {"texture pixels", [](UnchangedFrameTest&, SpriteRenderer& r) { ++r.sprite->texture->version; }},
    {"camera moved",
     [](UnchangedFrameTest&, SpriteRenderer&) { Camera::main()->transform().SetPosition({0.01f, 0, -10}); }},
    {"camera zoom", [](UnchangedFrameTest&, SpriteRenderer&) { Camera::main()->orthographicSize = 5; }},
    {"camera background",
     [](UnchangedFrameTest&, SpriteRenderer&) { Camera::main()->backgroundColor = Color{0, 0, 0.2f, 1}; }},
    {"hidden (last: the rest change the sprite)",
     [](UnchangedFrameTest&, SpriteRenderer& r) { r.gameObject().SetActive(false); }},
};

TEST_F(UnchangedFrameTest, EveryChangeOfThePictureDrawsAgain) {
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    // Without this still frame, a draw left over from the case before could pass for the effect of
    // this change.
    ASSERT_FALSE(Drawn()) << "settled before the change";
    c.change(*this, *red);
    EXPECT_TRUE(Drawn());
    EXPECT_FALSE(Drawn()) << "and settles again";
  }
}

TEST_F(UnchangedFrameTest, ANewSpriteIsDrawnAndShown) {
  ASSERT_FALSE(Drawn());
  AddSprite("Blue", {1, 0}, SolidSprite(kBlue, 100, 100));
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Near(At({1, 0}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-1, 0}), Expect(kRed)));
}

TEST_F(UnchangedFrameTest, ARenderTextureCameraSeeingAChangeRedrawsTheScreenShowingIt) {
  Camera* tc = AddTextureCamera({0, 0, -10}, 64, 64);
  // Adding the camera costs one drawn frame by itself. Letting that settle first leaves the
  // background colour as the only cause of the last draw.
  EXPECT_TRUE(Drawn());
  EXPECT_FALSE(Drawn());
  tc->backgroundColor = kGreen;
  EXPECT_TRUE(Drawn());
}

TEST_F(UnchangedFrameTest, OffByDefaultEveryFrameIsDrawn) {
  renderer->skipUnchangedFrames = false;
  EXPECT_TRUE(Drawn());
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(renderer->framesSkipped(), 0);
}

}  // namespace
}  // namespace casita::test
