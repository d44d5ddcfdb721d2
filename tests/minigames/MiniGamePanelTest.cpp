// A mini-game panel that covers the screen: while it is open the main camera draws only the
// panel's own layers, so the room under it (still active) is not drawn; closing gives the camera
// back the layers it drew, and a panel without layers of its own leaves the camera alone.
#include <gtest/gtest.h>

#include <memory>

#include "items/HouseFixture.h"
#include "minigames/MiniGamePanel.h"
#include "platform/render/Renderer.h"
#include "support/SharedWindow.h"

namespace casita::test {
namespace {

constexpr int kPanelLayer = 9;
constexpr Color kRoomRed{1, 0, 0, 1}, kPanelBlue{0, 0, 1, 1};

class MiniGamePanelTest : public HouseWorld {
 protected:
  MiniGamePanelTest() {
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    camera->backgroundColor = Color::White();
    room = MakeRoom("Playroom", true);
    // The room: a red square at the middle of the screen.
    auto* roomSprite = Make("Rug", {0, 0}, room.items)->AddComponent<SpriteRenderer>();
    roomSprite->sprite = Sprite::Create(Texture::Create(200, 200, kRoomRed));
    // The panel: a blue square on its own layer, left of the room's (it covers little, so that
    // what the camera leaves out shows).
    panel = Make("Game");
    panel->SetActive(false);
    GameObject* picture = Make("Picture", {-4, 0}, &panel->transform());
    picture->layer = kPanelLayer;
    auto* sr = picture->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture::Create(200, 200, kPanelBlue));
    sr->sortingOrder = 300;
    script = panel->AddComponent<MiniGamePanel>();
  }
  ~MiniGamePanelTest() override { renderer.reset(); }

  // The drawn frame's pixel at a world point of the main camera.
  Rgb ScreenAt(Vec2 w) {
    auto frame = renderer->ReadFrame();
    const Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
    const int px = static_cast<int>(s.x), py = frame->height - 1 - static_cast<int>(s.y);
    const uint8_t* p = &frame->rgba[(static_cast<std::size_t>(py) * frame->width + px) * 4];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Renderer> renderer;
  Room room;
  GameObject* panel = nullptr;
  MiniGamePanel* script = nullptr;
};

constexpr Rgb kRoomShown{255, 0, 0}, kPanelShown{0, 0, 255}, kNothingShown{255, 255, 255};

TEST_F(MiniGamePanelTest, WhileOpenTheCameraDrawsOnlyThePanelsLayersAndClosingGivesBackWhatItDrew) {
  struct Case {
    const char* name;
    int before;
  };
  const Case cases[] = {{"every layer", ~0}, {"all but the painting board's", ~(1 << 8)}, {"the default layer and two", 0b101}};
  script->screenLayers = 1 << kPanelLayer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->cullingMask = c.before | (1 << kPanelLayer);
    Step();
    ASSERT_EQ(ScreenAt({0, 0}), kRoomShown) << "the room is drawn before the panel opens";
    panel->SetActive(true);
    Step();
    EXPECT_EQ(camera->cullingMask, 1 << kPanelLayer);
    EXPECT_EQ(ScreenAt({0, 0}), kNothingShown) << "the room under the panel is not drawn";
    EXPECT_EQ(ScreenAt({-4, 0}), kPanelShown) << "the panel's own picture is";
    EXPECT_TRUE(room.object->activeInHierarchy()) << "the room stays active";
    panel->SetActive(false);
    Step();
    EXPECT_EQ(camera->cullingMask, c.before | (1 << kPanelLayer));
    EXPECT_EQ(ScreenAt({0, 0}), kRoomShown) << "the room is drawn again";
  }
}

TEST_F(MiniGamePanelTest, APanelWithoutLayersOfItsOwnLeavesTheCameraAlone) {
  camera->cullingMask = ~0;
  panel->SetActive(true);
  Step();
  EXPECT_EQ(camera->cullingMask, ~0);
  EXPECT_EQ(ScreenAt({0, 0}), kRoomShown);
  EXPECT_EQ(ScreenAt({-4, 0}), kPanelShown);
  panel->SetActive(false);
  EXPECT_EQ(camera->cullingMask, ~0);
}

TEST_F(MiniGamePanelTest, AMaskSetWhileOpenIsKeptAndACameraGoneMeanwhileIsNoTrouble) {
  script->screenLayers = 1 << kPanelLayer;
  camera->cullingMask = ~0;
  panel->SetActive(true);
  camera->cullingMask = 0b11;  // someone else's choice while the panel is open
  panel->SetActive(false);
  EXPECT_EQ(camera->cullingMask, 0b11);

  panel->SetActive(true);
  GameObject* cameraObject = &camera->gameObject();
  camera = nullptr;
  world->DestroyImmediate(cameraObject);
  panel->SetActive(false);  // nothing to give back to
  Step();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace casita::test
