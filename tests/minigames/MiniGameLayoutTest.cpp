// The mini-games' panels as shipped, on screens from 4:3 to 21:9: every button and key of the
// painting board and the keyboard lies on the screen, nothing a child presses covers the
// painting canvas, and on the 1920x1080 reference screen each is at least 86 x 86 pixels; the
// painting board covers the whole screen with opaque pictures on the layers the main camera
// still draws while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/BotonColorScript.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/TeclaMusicalScript.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace casita {
namespace {

constexpr float kMinPressPixels = 86;  // a child's fingertip on the reference screen

struct ScreenShape {
  const char* name;
  int width, height;
};
constexpr ScreenShape kShapes[] = {
    {"4:3", 1440, 1080}, {"3:2", 1620, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080},
    {"4:3 small", 1024, 768}, {"21:9 large", 3440, 1440},
};

struct Pressable {
  std::string path;
  Rect rect;  // screen pixels
  bool overlay;  // part of a menu that suspends painting while it is open
};

std::string PathOf(const GameObject& go) {
  std::string p = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
  return p;
}

constexpr int kPaintBoardLayer = 8;  // the painting board's canvas and strokes

void CollectSprites(const GameObject& go, std::vector<const SpriteRenderer*>& out) {
  if (!go.activeSelf()) return;
  if (const auto* sr = go.GetComponent<SpriteRenderer>(); sr && sr->enabled() && sr->sprite && sr->sprite->texture)
    out.push_back(sr);
  for (const Transform* c : go.transform().children()) CollectSprites(c->gameObject(), out);
}

// Whether every pixel of the sprite's region is fully opaque.
bool AllOpaque(const Sprite& s) {
  Texture& t = *s.texture;
  if (!EnsurePixels(t)) return false;
  for (int y = s.y; y < s.y + s.height; ++y)
    for (int x = s.x; x < s.x + s.width; ++x)
      if (t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3] != 255) return false;
  return true;
}

class MiniGameLayoutTest : public ::testing::TestWithParam<ScreenShape> {
 protected:
  void SetUp() override {
    savedW_ = Screen::width;
    savedH_ = Screen::height;
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
    GameObject* cam = world_.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
  }
  void TearDown() override {
    Screen::width = savedW_;
    Screen::height = savedH_;
  }

  GameObject* Open(const std::string& name) {
    GameObject* proto = SceneLoader::GetTemplate(world_, name);
    if (!proto) return nullptr;
    GameObject* go = world_.Instantiate(*proto, nullptr);
    world_.Step(1.0f / 60);
    return go;
  }

  // Everything a finger presses in the panel's UI: buttons, palette colours, keys.
  static void Collect(const GameObject& go, bool overlay, std::vector<Pressable>& out) {
    overlay = overlay || go.name == "ParticlesMenu";
    const bool presses = go.GetComponent<Button>() || go.GetComponent<BotonColorScript>() ||
                         go.GetComponent<TeclaMusicalScript>();
    if (const RectTransform* rt = go.GetComponent<RectTransform>(); rt && presses && go.name != "Shade")
      out.push_back({PathOf(go), rt->ScreenRect(), overlay});
    for (const Transform* c : go.transform().children()) Collect(c->gameObject(), overlay, out);
  }

  // The painting canvas on the screen, from its collider (the area that takes paint).
  static Rect CanvasOnScreen(const GameObject& canvas) {
    const auto* box = canvas.GetComponent<BoxCollider2D>();
    const Vec3 c = canvas.transform().position();
    const Vec3 s = canvas.transform().lossyScale();
    const Vec2 half{box->size.x * s.x / 2, box->size.y * s.y / 2};
    const Vec3 lo = Camera::main()->WorldToScreenPoint({c.x + box->offset.x - half.x, c.y + box->offset.y - half.y, 0});
    const Vec3 hi = Camera::main()->WorldToScreenPoint({c.x + box->offset.x + half.x, c.y + box->offset.y + half.y, 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  void ExpectOnScreenAndBigEnough(const std::vector<Pressable>& all) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // Sizes scale with the screen; on the reference screen they are what a finger meets.
    const float toReference = 1080.0f / h;
    for (const Pressable& p : all) {
      EXPECT_GE(p.rect.x, -0.5f) << p.path;
      EXPECT_GE(p.rect.y, -0.5f) << p.path;
      EXPECT_LE(p.rect.x + p.rect.width, w + 0.5f) << p.path;
      EXPECT_LE(p.rect.y + p.rect.height, h + 0.5f) << p.path;
      if (GetParam().width == 1920 && GetParam().height == 1080) {
        EXPECT_GE(p.rect.width * toReference, kMinPressPixels) << p.path;
        EXPECT_GE(p.rect.height * toReference, kMinPressPixels) << p.path;
      }
    }
  }

  World world_;
  int savedW_ = 0, savedH_ = 0;
};

TEST_P(MiniGameLayoutTest, PaintingButtonsLieBesideTheCanvas) {
  GameObject* game = Open("PaintGame");
  ASSERT_NE(game, nullptr);
  Transform* ui = game->transform().Find("UI");
  Transform* canvas = game->transform().Find("Canvas");
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(canvas, nullptr);
  std::vector<Pressable> all;
  Collect(ui->gameObject(), false, all);
  ASSERT_GE(all.size(), 12u + 6u + 3u) << "12 colours, 6 brushes, back, fresh sheet, particle menu";
  ExpectOnScreenAndBigEnough(all);
  const Rect paint = CanvasOnScreen(canvas->gameObject());
  EXPECT_GT(paint.x, 0) << "the canvas fits across the screen";
  EXPECT_LT(paint.x + paint.width, static_cast<float>(Screen::width));
  for (const Pressable& p : all)
    if (!p.overlay) EXPECT_FALSE(p.rect.Overlaps(paint)) << p.path << " covers the canvas";
}

TEST_P(MiniGameLayoutTest, EveryKeyOfTheKeyboardIsOnTheScreen) {
  GameObject* game = Open("MusicGame");
  ASSERT_NE(game, nullptr);
  std::vector<Pressable> all;
  Collect(*game, false, all);
  int keys = 0;
  for (const Pressable& p : all) keys += p.path.find("/Keys/") != std::string::npos;
  EXPECT_EQ(keys, 25);
  ExpectOnScreenAndBigEnough(all);
}

// While the painting board is open the main camera draws only the board's own layers (the room
// under it is left out), so those layers must cover the whole screen with opaque pictures, and
// every picture of the panel the screen shows must lie on them.
TEST_P(MiniGameLayoutTest, WhileThePaintingBoardIsOpenItsOwnOpaquePicturesCoverTheWholeScreen) {
  GameObject* game = Open("PaintGame");
  ASSERT_NE(game, nullptr);
  const auto* panel = game->GetComponent<MiniGamePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->screenLayers, 0) << "the board leaves the room under it undrawn";
  EXPECT_EQ(Camera::main()->cullingMask, panel->screenLayers);
  std::vector<Rect> opaque;
  std::vector<const SpriteRenderer*> all;
  CollectSprites(*game, all);
  for (const SpriteRenderer* sr : all) {
    const GameObject& go = sr->gameObject();
    if (go.layer == kPaintBoardLayer) continue;  // seen through the board's render texture
    EXPECT_TRUE((panel->screenLayers >> go.layer) & 1) << PathOf(go) << " would vanish from the screen";
    if (sr->color.a < 1 || sr->sprite->texture->renderTarget || !AllOpaque(*sr->sprite)) continue;
    const Rect b = sr->sprite->LocalBounds();
    const Vec3 p = sr->transform().position(), s = sr->transform().lossyScale();
    opaque.push_back({p.x + b.x * s.x, p.y + b.y * s.y, b.width * s.x, b.height * s.y});
  }
  // Points across the view, its edges and corners included.
  const Rect view = Camera::main()->ViewRect();
  constexpr int kSteps = 64;
  int uncovered = 0;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const float x = view.x + view.width * i / kSteps, y = view.y + view.height * j / kSteps;
      const bool covered = std::any_of(opaque.begin(), opaque.end(), [&](const Rect& r) {
        return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
      });
      if (!covered && uncovered++ < 5) ADD_FAILURE() << "the room would show at (" << x << ", " << y << ")";
    }
  EXPECT_EQ(uncovered, 0);
  game->SetActive(false);
  EXPECT_EQ(Camera::main()->cullingMask, ~0) << "closing gives the camera back what it drew";
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniGameLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ':' || c == '.' || c == ' ') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace casita
