// The mini-games' panels as shipped, on screens from 4:3 to 21:9: every button and key of the
// painting board and the keyboard lies on the screen, nothing a child presses covers the
// painting canvas, and on the 1920x1080 reference screen each is at least 86 x 86 pixels; the
// panels that cover the screen (painting board, pizza maker, mirror, keyboard) do so with opaque
// pictures of their own that the main camera still draws while it draws nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharController.h"
#include "minigames/BotonColorScript.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/PaintFacesMiniGame.h"
#include "minigames/PizzaMiniGameManager.h"
#include "minigames/TeclaMusicalScript.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

// The panels that cover the whole screen while they are open. The main camera then draws only
// the panel's own layers (the room under it is left out), so its opaque pictures, on those layers
// or on its canvas, must cover the whole screen, and every picture of the panel the camera shows
// must lie on them. The painting board's canvas and strokes (layer 8) are seen through its render
// texture instead.
constexpr const char* kCoveringPanels[] = {"PaintGame", "PizzaGame", "MirrorGame", "MusicGame"};

void CollectRenderers(const GameObject& go, std::vector<const SpriteRenderer*>& sprites, std::vector<const Image*>& images) {
  if (!go.activeSelf()) return;
  if (const auto* sr = go.GetComponent<SpriteRenderer>(); sr && sr->enabled()) sprites.push_back(sr);
  if (const auto* im = go.GetComponent<Image>(); im && im->enabled()) images.push_back(im);
  for (const Transform* c : go.transform().children()) CollectRenderers(c->gameObject(), sprites, images);
}

// Opens a covering panel as the house does; the mirror needs someone to show.
GameObject* OpenCovering(World& world, const std::string& name) {
  GameObject* proto = SceneLoader::GetTemplate(world, name);
  if (!proto) return nullptr;
  GameObject* go = world.Instantiate(*proto, nullptr);
  if (auto* mirror = go->GetComponent<PaintFacesMiniGame>()) {
    go->SetActive(false);
    GameObject* who = world.CreateObject("Someone");
    who->SetActive(false);  // a stand-in: its own start never runs
    mirror->charToChange = who->AddComponent<CharController>();
    go->SetActive(true);
  }
  world.Step(1.0f / 60);
  // What the panel makes while it is open is shown on its layers too.
  if (Transform* board = go->transform().Find("Board"))
    if (auto* pizza = board->gameObject().GetComponent<PizzaMiniGameManager>()) pizza->CreateDraggable(0);
  return go;
}

TEST_P(MiniGameLayoutTest, WhileACoveringPanelIsOpenItsOwnOpaquePicturesCoverTheWholeScreen) {
  for (const char* name : kCoveringPanels) {
    SCOPED_TRACE(name);
    Camera::main()->cullingMask = ~(1 << kPaintBoardLayer);  // the house's main camera
    GameObject* game = OpenCovering(world_, name);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->activeSelf());
    const auto* panel = game->GetComponent<MiniGamePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->screenLayers, 0) << "the panel leaves the room under it undrawn";
    EXPECT_EQ(Camera::main()->cullingMask, panel->screenLayers);
    std::vector<Rect> opaque;  // screen pixels
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const Image*> images;
    CollectRenderers(*game, sprites, images);
    for (const SpriteRenderer* sr : sprites) {
      const GameObject& go = sr->gameObject();
      if (go.layer == kPaintBoardLayer) continue;  // seen through the board's render texture
      EXPECT_TRUE((panel->screenLayers >> go.layer) & 1) << PathOf(go) << " would vanish from the screen";
      if (!sr->sprite || !sr->sprite->texture || sr->color.a < 1 || sr->sprite->texture->renderTarget ||
          !AllOpaque(*sr->sprite))
        continue;
      const Rect b = sr->sprite->LocalBounds();
      const Vec3 p = sr->transform().position(), s = sr->transform().lossyScale();
      const Vec3 lo = Camera::main()->WorldToScreenPoint({p.x + b.x * s.x, p.y + b.y * s.y, 0});
      const Vec3 hi = Camera::main()->WorldToScreenPoint({p.x + (b.x + b.width) * s.x, p.y + (b.y + b.height) * s.y, 0});
      opaque.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    // A canvas is drawn whatever the camera's layers; its plain or opaque stretched pictures cover.
    for (const Image* im : images) {
      if (im->color.a < 1 || im->preserveAspect) continue;
      if (im->sprite && (!im->sprite->texture || im->sprite->texture->renderTarget || !AllOpaque(*im->sprite))) continue;
      if (const auto* rt = im->GetComponent<RectTransform>()) opaque.push_back(rt->ScreenRect());
    }
    // The screen cut along every edge of those pictures: each cell is covered by one of them
    // or by none, so its middle tells (cells thinner than a quarter pixel are rounding).
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    std::vector<float> xs{0, w}, ys{0, h};
    for (const Rect& r : opaque) {
      for (float x : {r.x, r.x + r.width}) xs.push_back(std::clamp(x, 0.0f, w));
      for (float y : {r.y, r.y + r.height}) ys.push_back(std::clamp(y, 0.0f, h));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    int uncovered = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        if (xs[i + 1] - xs[i] < 0.25f || ys[j + 1] - ys[j] < 0.25f) continue;
        const float x = (xs[i] + xs[i + 1]) / 2, y = (ys[j] + ys[j + 1]) / 2;
        const bool covered = std::any_of(opaque.begin(), opaque.end(), [&](const Rect& r) {
          return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
        });
        if (!covered && uncovered++ < 5)
          ADD_FAILURE() << "the room would show in x " << xs[i] << ".." << xs[i + 1] << ", y " << ys[j] << ".." << ys[j + 1];
      }
    EXPECT_EQ(uncovered, 0);
    game->SetActive(false);
    EXPECT_EQ(Camera::main()->cullingMask, ~(1 << kPaintBoardLayer)) << "closing gives the camera back what it drew";
    world_.DestroyImmediate(game);
  }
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
