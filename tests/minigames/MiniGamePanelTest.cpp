// A mini-game panel that covers the screen: while it is open the main camera draws only the
// panel's own layers, so the room under it (still active) is not drawn; closing gives the camera
// back the layers it drew, and a panel without layers of its own leaves the camera alone. The
// shipped panels that cover the screen look the same as over the drawn room.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "characters/CharController.h"
#include "items/HouseFixture.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/PaintFacesMiniGame.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRenderer.h"
#include "support/SharedWindow.h"

namespace casita::test {
namespace {

constexpr int kPanelLayer = 9;
constexpr Color kRoomRed{1, 0, 0, 1}, kPanelBlue{0, 0, 1, 1};

class MiniGamePanelTest : public HouseWorld {
 protected:
  MiniGamePanelTest() {
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    ui = std::make_unique<UIRenderer>(*world, *renderer);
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
  ~MiniGamePanelTest() override {
    ui.reset();
    renderer.reset();
  }

  // The drawn frame's pixel at a world point of the main camera.
  Rgb ScreenAt(Vec2 w) {
    auto frame = renderer->ReadFrame();
    const Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
    const int px = static_cast<int>(s.x), py = frame->height - 1 - static_cast<int>(s.y);
    const uint8_t* p = &frame->rgba[(static_cast<std::size_t>(py) * frame->width + px) * 4];
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UIRenderer> ui;  // the keyboard is all canvas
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

// The shipped panels that cover the screen, opened over a room full of pictures as the house
// opens them (the main camera leaving out the painting board's layer): while open the camera
// draws only the panel's layers, so no picture of the room is drawn, and the frame is byte for
// byte the frame with the room drawn under the panel; closing draws the room again.
TEST_F(MiniGamePanelTest, EachCoveringPanelLeavesTheRoomUndrawnAndLooksAsOverTheRoom) {
  constexpr int kHouseMask = ~(1 << 8);
  for (float x = -10; x <= 10; x += 2.5f)
    for (float y = -6; y <= 6; y += 2) {
      auto* sr = Make("Toy", {x, y}, room.items)->AddComponent<SpriteRenderer>();
      sr->sprite = Sprite::Create(Texture::Create(100, 100, kRoomRed));
      sr->sortingOrder = 10;
    }
  GameObject* someone = Make("Someone");
  someone->SetActive(false);  // a stand-in for the mirror to show: its own start never runs
  CharController* who = someone->AddComponent<CharController>();
  const char* panels[] = {"PizzaGame", "MirrorGame", "MusicGame"};
  for (const char* name : panels) {
    SCOPED_TRACE(name);
    camera->cullingMask = kHouseMask;
    Step();
    const int roomItems = renderer->stats().items;
    ASSERT_EQ(ScreenAt({0, 0}), kRoomShown);
    GameObject* proto = SceneLoader::GetTemplate(*world, name);
    ASSERT_NE(proto, nullptr);
    GameObject* game = world->Instantiate(*proto);
    game->SetActive(false);
    if (auto* mirror = game->GetComponent<PaintFacesMiniGame>()) mirror->charToChange = who;
    game->SetActive(true);
    Step(2);
    ASSERT_TRUE(game->activeSelf());
    const int layers = game->GetComponent<MiniGamePanel>()->screenLayers;
    ASSERT_NE(layers, 0);
    EXPECT_EQ(camera->cullingMask, layers);
    EXPECT_TRUE(room.object->activeInHierarchy()) << "the room stays active";
    const int panelItems = renderer->stats().items;
    const auto open = renderer->ReadFrame();
    room.object->SetActive(false);
    Step();
    EXPECT_EQ(renderer->stats().items, panelItems) << "no picture of the room is drawn";
    room.object->SetActive(true);
    camera->cullingMask = kHouseMask;  // the room drawn under the panel, as before
    Step();
    EXPECT_GE(renderer->stats().items, panelItems + roomItems);
    const auto over = renderer->ReadFrame();
    ASSERT_EQ(open->rgba.size(), over->rgba.size());
    int differ = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < open->rgba.size(); i += 4)
      if (std::memcmp(&open->rgba[i], &over->rgba[i], 3) != 0 && differ++ == 0) {
        firstX = static_cast<int>((i / 4) % open->width);
        firstY = static_cast<int>((i / 4) / open->width);
      }
    EXPECT_EQ(differ, 0) << "the panel covers the room wherever the room would show; first at " << firstX << ", " << firstY;
    camera->cullingMask = layers;
    game->SetActive(false);
    Step();
    EXPECT_EQ(camera->cullingMask, kHouseMask);
    EXPECT_EQ(ScreenAt({0, 0}), kRoomShown) << "the room is drawn again";
    world->DestroyImmediate(game);
  }
}

}  // namespace
}  // namespace casita::test
