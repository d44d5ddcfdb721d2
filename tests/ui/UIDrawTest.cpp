// UI on real headless frames: images in canvas order, sprites stretched or kept in shape, glyphs
// drawn where the layout puts them, a link recoloured and given back its colour on screen, world
// labels sorted among sprites; and a picture of a parental-style panel for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UIFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/Window.h"
#include "support/SharedWindow.h"

namespace casita::test {
namespace {

Rgb Of(Color c) {
  auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

::testing::AssertionResult Near(const Rgb& a, const Rgb& e, int tolerance = 6) { return PixelsNear(a, e, tolerance); }

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1}, kBlack{0, 0, 0, 1};
constexpr char kBlock[] = "\xE2\x96\x88";  // U+2588, a glyph that fills its cell: easy to sample

class UIDrawTest : public UITest {
 protected:
  UIDrawTest() {
    camera->backgroundColor = kBlack;
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    ui = std::make_unique<UIRenderer>(*world, *renderer);
  }
  ~UIDrawTest() override {
    ui.reset();
    renderer.reset();
  }
  void SetUp() override {
    if (!renderer->drawing()) GTEST_SKIP() << "no headless renderer on this machine";
  }
  void Draw() {
    Step();
    frame = renderer->ReadFrame();
    ASSERT_TRUE(frame);
  }
  // The frame's colour at a screen point (y up from the bottom, as the UI counts).
  Rgb At(Vec2 p) const {
    const int x = static_cast<int>(p.x), y = frame->height - 1 - static_cast<int>(p.y);
    if (!frame || x < 0 || y < 0 || x >= frame->width || y >= frame->height) return {-1, -1, -1};
    const uint8_t* px = &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4];
    return {px[0], px[1], px[2]};
  }
  // Pixels inside a screen rectangle that differ from `background`.
  int InkIn(Rect r, Rgb background) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        n += !Near(At({static_cast<float>(x), static_cast<float>(y)}), background, 30);
    return n;
  }
  static std::shared_ptr<Sprite> TwoTone(Color left, Color right) {
    auto t = Texture::Create(2, 1, left);
    const auto r = Texture::Create(1, 1, right);
    std::copy_n(r->rgba.data(), 4, &t->rgba[4]);
    return Sprite::Create(t);
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UIRenderer> ui;
  std::shared_ptr<Texture> frame;
};

TEST_F(UIDrawTest, ImagesDrawInCanvasOrderOverTheWorld) {
  auto* sprite = Make("Wall")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(Texture::Create(400, 400, kYellow));
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 1);
  MakeImage("Red", high, {800, 400}, {200, 200})->color = kRed;
  MakeImage("Blue", low, {900, 450}, {200, 200})->color = kBlue;
  Draw();
  EXPECT_TRUE(Near(At({850, 500}), Of(kRed)));
  EXPECT_TRUE(Near(At({950, 500}), Of(kRed)));   // the overlap: the higher canvas
  EXPECT_TRUE(Near(At({1050, 500}), Of(kBlue)));
  EXPECT_TRUE(Near(At({960, 700}), Of(kYellow)));  // the world shows around the UI
  EXPECT_TRUE(Near(At({300, 300}), Of(kBlack)));
  high->GetComponent<Canvas>()->sortingOrder = -1;
  Draw();
  EXPECT_TRUE(Near(At({950, 500}), Of(kBlue)));
}

TEST_F(UIDrawTest, SpritesStretchOrKeepTheirShape) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* img = MakeImage("Picture", canvas, {600, 300}, {400, 200});
  img->sprite = TwoTone(kGreen, kYellow);
  Draw();
  EXPECT_TRUE(Near(At({650, 400}), Of(kGreen)));
  EXPECT_TRUE(Near(At({950, 400}), Of(kYellow)));
  img->GetComponent<RectTransform>()->sizeDelta = {400, 400};  // square rectangle, 2:1 picture
  img->preserveAspect = true;  // pivot at the lower-left: the picture sits at the bottom
  Draw();
  EXPECT_TRUE(Near(At({650, 350}), Of(kGreen)));
  EXPECT_TRUE(Near(At({950, 350}), Of(kYellow)));
  EXPECT_TRUE(Near(At({800, 600}), Of(kBlack)));
  img->color = Color{1, 1, 1, 0};  // fully transparent: nothing drawn
  Draw();
  EXPECT_TRUE(Near(At({650, 350}), Of(kBlack)));
}

TEST_F(UIDrawTest, GlyphsLandWhereTheLayoutPutsThemAndALinkRecoloursOnScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  const std::string blocks = std::string(kBlock) + kBlock + kBlock;
  RichText* label = MakeLabel<RichText>("Label", canvas, {200, 300}, {1400, 300},
                                        "<link=\"a\">" + blocks + "</link> " + blocks, 80);
  Draw();
  for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(Near(At(label->CharScreenCenter(i)), Of(Color::White()))) << i;
  EXPECT_TRUE(Near(At(label->CharScreenCenter(3)), Of(kBlack)));  // the space
  EXPECT_GT(label->CharScreenCenter(0).y, 300 + 300 - 80);         // on the top line of the box

  const auto saved = label->SetLinkColor(0, kBlue);
  Draw();
  for (int i : {0, 1, 2}) EXPECT_TRUE(Near(At(label->CharScreenCenter(i)), Of(kBlue))) << i;
  for (int i : {4, 5, 6}) EXPECT_TRUE(Near(At(label->CharScreenCenter(i)), Of(Color::White()))) << i;
  label->RestoreLinkColors(0, saved);
  Draw();
  for (int i : {0, 1, 2}) EXPECT_TRUE(Near(At(label->CharScreenCenter(i)), Of(Color::White()))) << i;
}

TEST_F(UIDrawTest, WorldLabelsSortAmongSprites) {
  auto* wall = Make("Wall")->AddComponent<SpriteRenderer>();
  wall->sprite = Sprite::Create(Texture::Create(600, 300, kRed));
  auto* sign = Make("Sign", {0, 0, 0})->AddComponent<WorldText>();
  sign->text = std::string(kBlock) + kBlock;
  sign->fontSize = 100;
  sign->color = kGreen;
  sign->sortingOrder = 1;
  Draw();
  const Vec2 glyph = sign->CharScreenCenter(0);
  EXPECT_TRUE(Near(At(glyph), Of(kGreen)));
  sign->sortingOrder = -1;
  Draw();
  EXPECT_TRUE(Near(At(glyph), Of(kRed)));
}

// A panel like the parental area's: title, a paragraph in each language, links and a button.
// The picture goes to the build folder (or $CASITA_UI_SHOT) for people to look at; the test checks
// that every label put ink in its own rectangle and nothing spilled outside the panel.
TEST_F(UIDrawTest, AParentalStylePanel) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* panel = MakeImage("Panel", canvas, {260, 90}, {1400, 900});
  panel->color = Color{0.98f, 0.95f, 0.86f, 1};
  GameObject* content = MakeUI("Content", &panel->gameObject(), {0, 0}, {1400, 900});
  Add<VerticalLayoutGroup>(content, [](VerticalLayoutGroup& g) {
    g.padding = {60, 60, 40, 40};
    g.spacing = 18;
    g.childControlWidth = true;
    g.childControlHeight = true;
  });
  const Color ink{0.15f, 0.15f, 0.25f, 1};
  std::vector<TextLabel*> labels;
  auto add = [&](TextLabel* t, TextAnchor align = TextAnchor::UpperLeft) {
    t->color = ink;
    t->alignment = align;
    labels.push_back(t);
  };
  add(MakeLabel<RichText>("Title", content, {}, {100, 10}, "<b>¿Cuántos años tienes?</b>", 64), TextAnchor::UpperCenter);
  add(MakeLabel<Text>("EN", content, {}, {100, 10}, "EN: Ask an adult to type their year of birth.", 40));
  add(MakeLabel<Text>("FR", content, {}, {100, 10}, "FR: Demande à un adulte de saisir son année de naissance.", 40));
  add(MakeLabel<Text>("PT", content, {}, {100, 10}, "PT: Peça a um adulto a introdução do ano de nascimento.", 40));
  add(MakeLabel<Text>("IT", content, {}, {100, 10}, "IT: Chiedi a un adulto di inserire l'anno di nascita.", 40));
  add(MakeLabel<Text>("DE", content, {}, {100, 10}, "DE: Größe, Äpfel, Übung — schön!", 40));
  RichText* links = MakeLabel<RichText>(
      "Links", content, {}, {100, 10},
      "Read our <link=\"privacy\"><color=#3c78ff>privacy policy</color></link>, <link=\"store\"><b>rate us</b></link> "
      "or <link=\"web\"><i>visit our web site</i></link>.<br>Second line after a break.",
      40);
  add(links);
  Image* button = MakeImage("Button", content, {}, {100, 110});
  button->color = Color{0.36f, 0.7f, 0.36f, 1};
  auto* caption = MakeLabel<Text>("Caption", &button->gameObject(), {}, {}, "OK", 56);
  auto* crt = caption->GetComponent<RectTransform>();
  crt->anchorMin = {0, 0};
  crt->anchorMax = {1, 1};
  crt->sizeDelta = {};
  caption->alignment = TextAnchor::MiddleCenter;
  caption->color = Color::White();
  labels.push_back(caption);
  links->SetLinkColor(1, Color{60 / 255.0f, 120 / 255.0f, 1, 1});  // as if the pointer were over "rate us"
  Step();  // the layout settles after the first frame's updates
  Draw();

  const char* env = std::getenv("CASITA_UI_SHOT");
  const std::string shot = env ? env : (std::filesystem::current_path() / "ui_panel.png").string();
  EXPECT_TRUE(renderer->SaveScreenshot(shot)) << shot;
  const Rgb paper = Of(panel->color);
  for (TextLabel* t : labels) {
    const Rect r = t->GetComponent<RectTransform>()->ScreenRect();
    const Rgb under = t == caption ? Of(button->color) : paper;
    EXPECT_GT(InkIn(r, under), 200) << t->gameObject().name;
  }
  EXPECT_EQ(InkIn({0, 0, 250, 1080}, Of(kBlack)), 0);  // left of the panel
  EXPECT_EQ(InkIn({1670, 0, 250, 1080}, Of(kBlack)), 0);
}

}  // namespace
}  // namespace casita::test
