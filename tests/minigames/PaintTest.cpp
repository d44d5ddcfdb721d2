// The painting board, drawn by a real renderer: strokes start only over paint and follow the
// finger, bakes are rationed to one per five seconds on release but happen at once on a colour
// change or when leaving, a bake really puts the strokes into the pixels of the canvas and of the
// room's board, a fresh sheet, the brushes' colouring, the particle menu, the palette buttons,
// the singleton rule and the album address that the opener refuses; the rainbow brush's bands of
// colour along a stroke in any direction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "items/HouseFixture.h"
#include "minigames/BotonColorScript.h"
#include "minigames/OpenMinijuegoPintar.h"
#include "minigames/PaintMiniGameScript.h"
#include "minigames/RainbowTrail.h"
#include "platform/assets/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/particles/ParticleDrawing.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/UrlOpener.h"
#include "support/SharedWindow.h"

namespace casita::test {
namespace {

constexpr int kPaintLayer = 8;
constexpr int kCanvasPx = 400, kCanvasPy = 300;  // 4 x 3 world units at 100 px a unit
constexpr Vec3 kBoardAt{6, 2};
constexpr float kBoardScale = 0.25f;
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kYellow{1, 1, 0, 1};

Rgb TexelAt(const Texture& t, int x, int yFromTop) {
  const uint8_t* p = &t.rgba[(static_cast<std::size_t>(yFromTop) * t.width + x) * 4];
  return {p[0], p[1], p[2]};
}

class PaintTest : public HouseWorld {
 protected:
  PaintTest() {
    renderer = std::make_unique<Renderer>(*world, SharedWindow());
    particleDrawing = std::make_unique<ParticleDrawing>(*world, *renderer);
    room = MakeRoom("Playroom", true);
    board = Make("Board", kBoardAt, room.items)->AddComponent<SpriteRenderer>();
    board->transform().SetLocalScale({kBoardScale, kBoardScale, 1});
    board->sortingOrder = 10;

    root = Make("PaintGame");
    root->SetActive(false);
    GameObject* canvasGo = Make("Canvas", {}, &root->transform());
    canvasGo->layer = kPaintLayer;
    canvasGo->tag = "CarChasis";
    blank = Sprite::Create(Texture::Create(kCanvasPx, kCanvasPy, Color::White()));
    canvas = canvasGo->AddComponent<SpriteRenderer>();
    canvas->sprite = blank;
    canvas->sortingOrder = 310;
    canvasGo->AddComponent<BoxCollider2D>()->size = {4, 3};
    // The right edge of the canvas is covered by a frame that takes no paint.
    GameObject* frame = Make("Frame", {1.75f, 0}, &root->transform());
    frame->layer = kPaintLayer;
    frame->tag = "NotPaintable";
    frame->AddComponent<SpriteRenderer>()->sortingOrder = 311;
    frame->AddComponent<BoxCollider2D>()->size = {0.5f, 3};
    GameObject* targetGo = Make("Strokes", {}, &root->transform());
    targetGo->tag = "PaintTarget";
    target = &targetGo->transform();

    GameObject* camGo = Make("BoardCamera", {0, 0, -10}, &root->transform());
    auto* cam = camGo->AddComponent<Camera>();
    // A target narrower than the reference screen keeps the reference width: 4 units across.
    cam->orthographicSize = 4.0f / 2 / (16.0f / 9.0f);
    cam->cullingMask = 1 << kPaintLayer;
    cam->backgroundColor = Color::White();
    cam->targetTexture = std::make_shared<Texture>();
    cam->targetTexture->width = kCanvasPx;
    cam->targetTexture->height = kCanvasPy;
    cam->targetTexture->renderTarget = true;
    camera->cullingMask = ~0;

    menu = Make("ParticlesMenu", {}, &root->transform());
    menu->SetActive(false);
    GameObject* painterGo = Make("Painter", {}, &root->transform());
    painterGo->SetActive(false);
    painter = painterGo->AddComponent<PaintMiniGameScript>();
    painter->RTexture = cam->targetTexture;
    painter->Drawing_Layers = 1 << kPaintLayer;
    painter->coloresSelector = {kRed, kBlue, kGreen};
    painter->color = kRed;
    painter->initialSprite = blank;
    painter->inGameSpriteRenderer = board;
    painter->menuSelectorDeParticulas = menu;
    for (int b = 0; b < PaintMiniGameScript::kBrushCount; ++b) painter->instTrails.push_back(MakeTrail(b));
    painterGo->SetActive(true);
  }
  ~PaintTest() override {
    particleDrawing.reset();
    renderer.reset();
  }

  // A trail: a world-space emitter that leaves long-lived dots along its path.
  GameObject* MakeTrail(int brush) {
    GameObject* go = world->CreateObject("Trail" + std::to_string(brush), &world->templateRoot());
    go->layer = kPaintLayer;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->rateOverTime = 0;
    ps->rateOverDistance = 60;
    ps->startLifetime = {100, 100};
    ps->startSpeed = {0, 0};
    ps->startSize = {0.3f, 0.3f};
    ps->sortingOrder = 320;
    if (brush == 3) ps->startColor = kYellow;
    if (brush <= 2) {
      GameObject* inner = world->CreateObject("Sparkle", &go->transform());
      inner->layer = kPaintLayer;
      auto* ips = inner->AddComponent<ParticleSystem>();
      ips->rateOverTime = 0;
      ips->rateOverDistance = 5;
      ips->startSize = {0.05f, 0.05f};
    }
    return go;
  }

  void Open() {
    root->SetActive(true);
    Step();
  }
  // Down at the first point, through each point a frame at a time, up at the last.
  void Stroke(std::initializer_list<Vec3> points) {
    const Vec3* p = points.begin();
    PointerDownWorld(*p);
    Step();
    for (++p; p != points.end(); ++p) {
      PointerMoveWorld(*p);
      Step();
    }
    PointerUpWorld(*(points.end() - 1));
    Step();
  }
  // A straight stroke from `a` to `b` in steps of 0.1 units.
  void Line(Vec3 a, Vec3 b) {
    PointerDownWorld(a);
    Step();
    const int n = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.1f));
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      PointerMoveWorld({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
      Step();
    }
    PointerUpWorld(b);
    Step();
  }
  // The canvas picture's pixel under a world point of the canvas (centred at the origin).
  Rgb CanvasAt(Vec2 w) const {
    const Sprite& s = *canvas->sprite;
    return TexelAt(*s.texture, static_cast<int>(200 + 100 * w.x), static_cast<int>(150 - 100 * w.y));
  }
  // The last frame's pixel on the room's board that shows canvas point `w`.
  Rgb BoardAt(Vec2 w) const {
    auto frame = renderer->ReadFrame();
    const float x = kBoardAt.x + kBoardScale * w.x, y = kBoardAt.y + kBoardScale * w.y;
    const int px = static_cast<int>(960 + 100 * x), py = static_cast<int>(540 - 100 * y);
    const uint8_t* p = &frame->rgba[(static_cast<std::size_t>(py) * frame->width + px) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool Reddish(const Rgb& c) { return c.r > 200 && c.g < 90 && c.b < 90; }
  static bool White(const Rgb& c) { return c.r > 245 && c.g > 245 && c.b > 245; }
  // Past the first five seconds, so that the next release bakes.
  void LetTheRationPass() { StepSeconds(PaintMiniGameScript::kCleanSeconds + 0.2f); }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<ParticleDrawing> particleDrawing;
  Room room;
  SpriteRenderer* board = nullptr;
  GameObject* root = nullptr;
  GameObject* menu = nullptr;
  SpriteRenderer* canvas = nullptr;
  Transform* target = nullptr;
  PaintMiniGameScript* painter = nullptr;
  std::shared_ptr<Sprite> blank;
};

// ---- strokes -------------------------------------------------------------------------------------

TEST_F(PaintTest, APressOffThePaintStartsNoStrokeUntilTheFingerMovesOntoIt) {
  Open();
  struct Case {
    const char* name;
    Vec3 pressAt;
  };
  for (const Case c : {Case{"outside every collider", {5, 4}}, Case{"on the frame", {1.75f, 0.5f}}}) {
    SCOPED_TRACE(c.name);
    PointerDownWorld(c.pressAt);
    Step();
    PointerMoveWorld({c.pressAt.x, c.pressAt.y - 0.2f});
    Step();
    EXPECT_EQ(target->childCount(), 0);
    EXPECT_TRUE(painter->firstClickState());
    PointerMoveWorld({0.5f, 0.2f});
    Step();
    ASSERT_EQ(target->childCount(), 1);
    EXPECT_NEAR(target->GetChild(0)->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(target->GetChild(0)->position().y, 0.2f, 1e-3f);
    PointerUpWorld({0.5f, 0.2f});
    Step();
    painter->ResetImage();
    Step();
  }
}

TEST_F(PaintTest, OverTheFrameTheTrailWaitsAndBackOnPaintTheSameTrailGoesOn) {
  Open();
  PointerDownWorld({0.5f, 0});
  Step();
  GameObject* trail = painter->lastTrail.get();
  ASSERT_NE(trail, nullptr);
  PointerMoveWorld({1.8f, 0.6f});  // the frame
  Step();
  EXPECT_NEAR(trail->transform().position().x, 0.5f, 1e-3f);
  PointerMoveWorld({0.9f, 0.6f});
  Step();
  EXPECT_EQ(painter->lastTrail.get(), trail);
  EXPECT_EQ(target->childCount(), 1);
  EXPECT_NEAR(trail->transform().position().x, 0.9f, 1e-3f);
  EXPECT_NEAR(trail->transform().position().y, 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(trail->transform().position().z, 0.0f);
}

// ---- bakes ---------------------------------------------------------------------------------------

TEST_F(PaintTest, ABakePutsTheStrokeIntoTheCanvasAndTheBoardPixels) {
  Open();
  LetTheRationPass();
  ASSERT_TRUE(White(CanvasAt({-0.5f, 0})));
  Line({-1.5f, 0}, {0.5f, 0});
  EXPECT_EQ(painter->bakeCount(), 1);
  Step();
  EXPECT_EQ(target->childCount(), 0) << "the baked trails are gone";
  // The canvas now shows a picture read back from the board's camera...
  ASSERT_NE(canvas->sprite, blank);
  EXPECT_EQ(canvas->sprite->texture, painter->bakeTexture());
  EXPECT_TRUE(Reddish(CanvasAt({-0.5f, 0}))) << CanvasAt({-0.5f, 0});
  EXPECT_TRUE(White(CanvasAt({-0.5f, 1.2f}))) << CanvasAt({-0.5f, 1.2f});
  EXPECT_TRUE(White(CanvasAt({1.2f, 0}))) << CanvasAt({1.2f, 0});
  // ... and the room's board shows the same picture once the game is closed.
  EXPECT_EQ(board->sprite, canvas->sprite);
  root->SetActive(false);
  Step();
  EXPECT_TRUE(Reddish(BoardAt({-0.5f, 0}))) << BoardAt({-0.5f, 0});
  EXPECT_TRUE(White(BoardAt({-0.5f, 1.0f}))) << BoardAt({-0.5f, 1.0f});
  // A second bake paints over the same one texture.
  root->SetActive(true);
  painter->ChangeColor(1);
  Step();
  Line({-1.5f, -1}, {0.5f, -1});
  painter->ChangeColor(2);
  Step(2);
  EXPECT_EQ(canvas->sprite->texture, painter->bakeTexture());
  const Rgb blue = CanvasAt({-0.5f, -1});
  EXPECT_TRUE(blue.b > 200 && blue.r < 90) << blue;
  EXPECT_TRUE(Reddish(CanvasAt({-0.5f, 0}))) << "the first stroke stays";
}

TEST_F(PaintTest, TwoReleasesWithinFiveSecondsBakeOnceAndTheSecondStrokeStaysLive) {
  Open();
  LetTheRationPass();
  Stroke({{-1, 0.5f}, {-0.5f, 0.5f}});
  ASSERT_EQ(painter->bakeCount(), 1);
  const float firstBake = painter->lastCleanTime;
  StepSeconds(1.0f);
  Stroke({{-1, -0.5f}, {-0.5f, -0.5f}});
  Step();
  EXPECT_EQ(painter->bakeCount(), 1);
  EXPECT_EQ(target->childCount(), 1);
  EXPECT_FLOAT_EQ(painter->lastCleanTime, firstBake);
  // Exactly five seconds is not enough; a little more is.
  StepSeconds(firstBake + PaintMiniGameScript::kCleanSeconds - Time::time - 0.15f);
  Stroke({{0, 0}, {0.2f, 0}});  // released just under five seconds after the bake
  EXPECT_EQ(painter->bakeCount(), 1);
  StepSeconds(0.2f);
  Stroke({{0, -1}, {0.2f, -1}});
  EXPECT_EQ(painter->bakeCount(), 2);
  Step();
  EXPECT_EQ(target->childCount(), 0);
}

TEST_F(PaintTest, AColourChangeBakesAtOnceWhateverTheTime) {
  Open();
  LetTheRationPass();
  Stroke({{-1, 0}, {-0.5f, 0}});
  ASSERT_EQ(painter->bakeCount(), 1);
  PointerDownWorld({0, 0});
  Step();
  PointerMoveWorld({0.4f, 0});
  Step();
  painter->ChangeColor(1);
  EXPECT_EQ(painter->color, kBlue);
  Step();
  EXPECT_EQ(painter->bakeCount(), 2);
  // An index outside the palette changes nothing.
  painter->ChangeColor(7);
  Step();
  EXPECT_EQ(painter->color, kBlue);
  EXPECT_EQ(painter->bakeCount(), 2);
  EXPECT_EQ(LogCount("paint: no palette colour 7"), 1);
}

TEST_F(PaintTest, AFreshSheetClearsTheCanvasAndTheBoardFollowsAtTheNextBake) {
  Open();
  LetTheRationPass();
  Line({-1.5f, 0}, {0.5f, 0});
  const auto painted = canvas->sprite;
  ASSERT_TRUE(Reddish(CanvasAt({-0.5f, 0})));
  Stroke({{-1, 1}, {-0.5f, 1}});  // live, within the ration
  ASSERT_EQ(target->childCount(), 1);
  painter->ResetImage();
  Step();
  EXPECT_EQ(target->childCount(), 0);
  EXPECT_EQ(canvas->sprite, blank);
  EXPECT_EQ(board->sprite, painted) << "the board keeps the old picture until the next bake";
  // Leaving bakes: the board shows the fresh sheet.
  GameObject* fade = Make("Fade");
  fade->SetActive(false);
  hud->fade = fade;
  painter->LoadMainMenu();
  Step();
  EXPECT_EQ(board->sprite, canvas->sprite);
  EXPECT_TRUE(White(CanvasAt({-0.5f, 0}))) << CanvasAt({-0.5f, 0});
  // The fade's midpoint closes the board and shows the room.
  EXPECT_TRUE(fade->activeSelf());
  hud->ChangeFade();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(room.object->activeSelf());
  Step();
  EXPECT_TRUE(White(BoardAt({-0.5f, 0}))) << BoardAt({-0.5f, 0});
}

TEST_F(PaintTest, ABoardThatCannotBeReadBackKeepsItsStrokesLive) {
  painter->RTexture = nullptr;
  Open();
  LetTheRationPass();
  Stroke({{-1, 0}, {-0.5f, 0}});
  Step();
  EXPECT_EQ(painter->bakeCount(), 0);
  EXPECT_EQ(target->childCount(), 1);
  EXPECT_EQ(canvas->sprite, blank);
  EXPECT_GE(LogCount("paint: the board could not be read back, the strokes stay live"), 1);
}

// ---- brushes -------------------------------------------------------------------------------------

TEST_F(PaintTest, EachBrushColoursItsTrailItsOwnWay) {
  Open();
  for (int b = 0; b < PaintMiniGameScript::kBrushCount; ++b) {
    SCOPED_TRACE("brush " + std::to_string(b));
    painter->ChangeBrush(b);
    painter->color = kBlue;
    PointerDownWorld({-1, 0});
    Step();
    GameObject* trail = painter->lastTrail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->name.rfind("Trail" + std::to_string(b), 0), 0u) << trail->name;
    auto* ps = trail->GetComponent<ParticleSystem>();
    if (b <= 2) {
      EXPECT_EQ(ps->startColor, kBlue);
      ASSERT_GT(trail->transform().childCount(), 0);
      EXPECT_EQ(trail->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>()->startColor, kBlue);
      EXPECT_TRUE(ps->colorOverLifetime.empty());
    } else if (b == 3) {
      EXPECT_EQ(ps->startColor, kYellow);
      EXPECT_TRUE(ps->colorOverLifetime.empty());
    } else {
      EXPECT_EQ(ps->startColor, Color::White());
      ASSERT_FALSE(ps->colorOverLifetime.empty());
      for (const auto& key : ps->colorOverLifetime) EXPECT_EQ(key.color, kBlue);
    }
    PointerUpWorld({-1, 0});
    Step();
  }
  // The templates themselves are untouched.
  EXPECT_EQ(painter->instTrails[0]->GetComponent<ParticleSystem>()->startColor, Color::White());
}

// The bands of the rainbow brush, by the distance into the stroke: each colour for one band
// length, round again after the last; nonsense lengths and distances give the first colour.
TEST(RainbowTrailTest, EachBandLengthOfStrokeTakesTheNextColour) {
  World w;
  GameObject* go = w.CreateObject("Rainbow");
  auto* rainbow = go->AddComponent<RainbowTrail>();
  rainbow->colours = {kRed, kYellow, kBlue};
  rainbow->bandLength = 0.5f;
  struct Case {
    float distance;
    Color expected;
  };
  for (const Case c : {Case{0, kRed}, Case{0.49f, kRed}, Case{0.5f, kYellow}, Case{1.2f, kBlue}, Case{1.5f, kRed},
                       Case{8.6f, kBlue}, Case{-1, kRed}, Case{std::nanf(""), kRed}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(rainbow->ColourAt(c.distance), c.expected);
  }
  for (const float length : {0.0f, -2.0f, std::nanf("")}) {
    SCOPED_TRACE(length);
    rainbow->bandLength = length;
    EXPECT_EQ(rainbow->ColourAt(3), kRed);
  }
  rainbow->colours.clear();
  EXPECT_EQ(rainbow->ColourAt(1), Color::White());
}

// The shipped rainbow brush, drawn: along the middle of a stroke the board shows the template's
// colours one after the other from the first, whichever way the finger goes (dots laid close
// together must not hide all but one colour).
TEST_F(PaintTest, TheRainbowBrushShowsItsColoursInBandsAlongAStrokeInAnyDirection) {
  GameObject* shipped = SceneLoader::GetTemplate(*world, "PaintTrail3");
  ASSERT_NE(shipped, nullptr);
  const auto* rainbow = shipped->GetComponent<RainbowTrail>();
  ASSERT_NE(rainbow, nullptr);
  const std::vector<Color> colours = rainbow->colours;
  ASSERT_GE(colours.size(), 5u);
  painter->instTrails[3] = shipped;
  painter->ChangeBrush(3);
  Open();
  struct Case {
    const char* name;
    Vec2 from, to;
  };
  const Case cases[] = {
      {"left to right", {-1.8f, 0}, {1.3f, 0}},
      {"top to bottom", {0, 1.35f}, {0, -1.35f}},
      {"up and to the left", {1.2f, -1.3f}, {-1.7f, 1.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line({c.from.x, c.from.y}, {c.to.x, c.to.y});
    ASSERT_EQ(painter->bakeCount(), 0) << "the stroke stays live, drawn by the board's camera";
    Step();
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(renderer->ReadPixels(*painter->RTexture, rgb));
    // The colours met along the middle of the stroke, each once per band (mixed pixels where two
    // bands meet are skipped).
    std::vector<int> bands;
    const float length = std::hypot(c.to.x - c.from.x, c.to.y - c.from.y);
    for (float d = 0.15f; d < length - 0.15f; d += 0.02f) {
      const float x = c.from.x + (c.to.x - c.from.x) * d / length, y = c.from.y + (c.to.y - c.from.y) * d / length;
      const int px = static_cast<int>(200 + 100 * x), py = static_cast<int>(150 - 100 * y);
      const uint8_t* p = &rgb[(static_cast<std::size_t>(py) * kCanvasPx + px) * 3];
      for (std::size_t i = 0; i < colours.size(); ++i) {
        const Color& k = colours[i];
        const int dr = p[0] - static_cast<int>(k.r * 255), dg = p[1] - static_cast<int>(k.g * 255),
                  db = p[2] - static_cast<int>(k.b * 255);
        if (dr * dr + dg * dg + db * db > 30 * 30) continue;
        if (bands.empty() || bands.back() != static_cast<int>(i)) bands.push_back(static_cast<int>(i));
      }
    }
    ASSERT_GE(bands.size(), colours.size() - 1) << "a stroke of " << length << " units shows the rainbow";
    for (std::size_t b = 0; b < bands.size(); ++b)
      EXPECT_EQ(bands[b], static_cast<int>(b % colours.size())) << "band " << b;
    painter->ResetImage();
    Step();
  }
}

TEST_F(PaintTest, WhileTheParticleMenuIsOpenNothingPaintsButLettingGoStillBakes) {
  Open();
  LetTheRationPass();
  PointerDownWorld({-1, 0});
  Step();
  GameObject* trail = painter->lastTrail.get();
  ASSERT_NE(trail, nullptr);
  painter->OpenParticlesMenu();
  EXPECT_TRUE(menu->activeSelf());
  PointerMoveWorld({0, 0.5f});
  Step();
  EXPECT_NEAR(trail->transform().position().x, -1, 1e-3f);
  PointerUpWorld({0, 0.5f});
  Step();
  EXPECT_EQ(painter->bakeCount(), 1);
  Stroke({{0.2f, 0}, {0.5f, 0}});
  EXPECT_EQ(target->childCount(), 0);
  EXPECT_EQ(painter->lastTrail.get(), nullptr);
  painter->CloseParticlesMenu();
  EXPECT_FALSE(menu->activeSelf());
  Stroke({{0.2f, 0}, {0.5f, 0}});
  EXPECT_EQ(target->childCount(), 1);
}

// ---- palette, singleton, opening, album ----------------------------------------------------------

TEST_F(PaintTest, ThePaletteSelectsTheMarkedColourFirstAndOneAtATime) {
  GameObject* palette = Make("Palette", {}, &root->transform());
  std::vector<BotonColorScript*> buttons;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = Make("Slot" + std::to_string(i), {}, &palette->transform());
    GameObject* button = Make("Colour", {}, &slot->transform());
    button->AddComponent<Animator>()->controller = "PaletteButton";
    auto* b = button->AddComponent<BotonColorScript>();
    b->status = i == 1;
    buttons.push_back(b);
  }
  Open();
  Step();
  EXPECT_EQ(painter->color, kBlue);
  EXPECT_EQ(painter->bakeCount(), 1);
  EXPECT_TRUE(buttons[1]->gameObject().GetComponent<Animator>()->GetBool("Selected"));
  buttons[2]->Click();
  Step();
  EXPECT_EQ(painter->color, kGreen);
  EXPECT_EQ(painter->bakeCount(), 2);
  EXPECT_TRUE(buttons[2]->status);
  EXPECT_FALSE(buttons[1]->status);
  EXPECT_FALSE(buttons[0]->status);
  EXPECT_FALSE(buttons[1]->gameObject().GetComponent<Animator>()->GetBool("Selected"));
}

TEST_F(PaintTest, ASecondPaintingBoardRemovesItself) {
  Open();
  GameObject* second = Make("SecondPainter");
  second->AddComponent<PaintMiniGameScript>();
  Ref<GameObject> ref = second;
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(PaintMiniGameScript::Instance.get(), painter);
}

TEST_F(PaintTest, TheEaselOpensTheBoardOverTheRoom) {
  GameObject* easel = Make("Easel", {-5, -1}, room.items);
  easel->AddComponent<BoxCollider2D>()->size = {1, 2};
  easel->AddComponent<OpenMinijuegoPintar>()->pmg = painter;
  TapWorld({-5, -1});
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(room.object->activeSelf());
}

TEST_F(PaintTest, TheAlbumAddressIsRefusedByTheOpenerWithItsLogLine) {
  std::vector<std::string> opened;
  UrlOpener::RecordInto(&opened);
  painter->ButtonOpenLastPaintedPath();
  UrlOpener::RecordInto(nullptr);
  EXPECT_TRUE(opened.empty());
  const std::string path = painter->LastPaintedPath();
  EXPECT_EQ(path.rfind("file:://Album/ZorbiPaintArt", 0), 0u) << path;
  EXPECT_EQ(path.substr(path.size() - 2), "-0");
  EXPECT_TRUE(Log::Contains("open: refused 'file:://Album/ZorbiPaintArt"));
}

}  // namespace
}  // namespace casita::test
