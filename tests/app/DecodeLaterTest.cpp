// Pictures are loaded with their size only and decoded when first needed (drawn, a collider
// fitted to them, a mask made of them), or ahead of need on threads of their own; small ones
// are read once on load for their outline, so colliders are fitted without their pixels. Once
// let go, a loaded picture's pixels are decoded again as they were. A file that no longer
// decodes gives no pixels, with a log line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Resources.h"
#include "platform/render/PixelSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace casita {
namespace {

// A picture whose left half is opaque red and right half transparent.
void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  const SDL_Rect left{0, 0, w / 2, h};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

class DecodeLaterTest : public test::TestWorld {
 protected:
  DecodeLaterTest() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("casita-decodelater-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    WritePng(dir_ / "sprites/Pics/wall.png", 900, 600);
    WritePng(dir_ / "sprites/Pics/tall.png", 40, 700);
    WritePng(dir_ / "sprites/Pics/cup.png", 512, 64);
    oldRoots_ = Resources::Roots();
    Resources::SetRoots({dir_.string()});
    Resources::ClearCache();
  }
  ~DecodeLaterTest() override {
    Resources::WaitForDecodesAhead();
    Resources::ClearCache();
    Resources::SetRoots(oldRoots_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The pixel at (x, y from the top) of a decoded texture, as r, alpha.
  static std::pair<int, int> RedAlpha(const Texture& t, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
    return {t.rgba[i], t.rgba[i + 3]};
  }

  std::filesystem::path dir_;
  std::vector<std::string> oldRoots_;
};

TEST_F(DecodeLaterTest, PicturesWaitForTheirPixelsSmallOnesKnowTheirOutline) {
  struct Case {
    const char* path;
    int w, h;
    bool outline;  // read on load
  } cases[] = {{"Pics/wall", 900, 600, false}, {"Pics/tall", 40, 700, false}, {"Pics/cup", 512, 64, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto sprite = Resources::LoadSprite(c.path);
    ASSERT_TRUE(sprite && sprite->texture);
    Texture& t = *sprite->texture;
    EXPECT_EQ(t.width, c.w);
    EXPECT_EQ(t.height, c.h);
    EXPECT_EQ(sprite->width, c.w) << "the sprite has its size before its pixels";
    EXPECT_TRUE(t.rgba.empty());
    EXPECT_EQ(sprite->outline != nullptr, c.outline);
    ASSERT_TRUE(EnsurePixels(t));
    ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(c.w) * c.h * 4);
    EXPECT_EQ(RedAlpha(t, 0, c.h - 1), (std::pair{200, 255}));
    EXPECT_EQ(RedAlpha(t, c.w - 1, 0).second, 0);
    EXPECT_TRUE(EnsurePixels(t)) << "a second call finds them there";
  }
}

TEST_F(DecodeLaterTest, AColliderFittedToABigPictureDecodesIt) {
  GameObject* go = Make("Wall");
  go->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("Pics/wall");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->FitToSprite(*Resources::LoadSprite("Pics/wall"));
  // The opaque left half: 4.5 x 6 units at 100 pixels a unit, around the centre pivot.
  Rect bounds;
  ASSERT_TRUE(poly->LocalBounds(bounds));
  EXPECT_NEAR(bounds.x, -4.5f, 0.01f);
  EXPECT_NEAR(bounds.width, 4.5f, 0.01f);
  EXPECT_NEAR(bounds.height, 6.f, 0.01f);
}

TEST_F(DecodeLaterTest, DecodingAheadFillsWhatAHierarchyShowsEvenWhileHidden) {
  GameObject* room = Make("Room");
  GameObject* bg = Make("Background", {}, &room->transform());
  bg->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite("Pics/wall");
  GameObject* panel = Make("Panel", {}, &room->transform());
  panel->AddComponent<Image>()->sprite = Resources::LoadSprite("Pics/tall");
  room->SetActive(false);
  Resources::DecodeAhead(*room);
  Resources::WaitForDecodesAhead();
  // Decoded already: the files are no longer needed.
  std::filesystem::remove_all(dir_ / "sprites");
  for (const char* path : {"Pics/wall", "Pics/tall"}) {
    SCOPED_TRACE(path);
    Texture& t = *Resources::LoadSprite(path)->texture;
    ASSERT_TRUE(EnsurePixels(t));
    EXPECT_EQ(RedAlpha(t, 0, 0), (std::pair{200, 255}));
  }
}

TEST_F(DecodeLaterTest, AFileBrokenSinceItsHeaderWasReadGivesNoPixels) {
  auto sprite = Resources::LoadSprite("Pics/wall");
  ASSERT_TRUE(sprite);
  // Its header stays; what follows is cut off.
  const auto file = dir_ / "sprites/Pics/wall.png";
  std::filesystem::resize_file(file, 40);
  EXPECT_FALSE(EnsurePixels(*sprite->texture));
  EXPECT_TRUE(sprite->texture->rgba.empty());
  bool logged = false;
  for (const std::string& line : LogLines()) logged |= line.rfind("resources: cannot decode image " + file.string(), 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_FALSE(EnsurePixels(*sprite->texture)) << "and still none, without a crash";
}

// Small pictures of several shapes: (x, y from the top) -> alpha, colour from the place.
void WriteShapePng(const std::filesystem::path& file, int w, int h, uint8_t (*alpha)(int x, int y, int w, int h)) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5), p[2] = 90, p[3] = alpha(x, y, w, h);
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

struct ShapeCase {
  const char* name;
  int w, h;
  uint8_t (*alpha)(int x, int y, int w, int h);
  bool points;  // a collider outline comes out
};

const ShapeCase kShapes[] = {
    {"Disc", 90, 70,
     [](int x, int y, int w, int h) -> uint8_t {
       const float dx = (x + 0.5f - w / 2.f) / (w / 2.f), dy = (y + 0.5f - h / 2.f) / (h / 2.f);
       const float d = dx * dx + dy * dy;
       return d > 1 ? 0 : static_cast<uint8_t>(255 * (1 - d));  // soft edge through the threshold
     },
     true},
    {"Triangle", 64, 100, [](int x, int y, int, int h) -> uint8_t { return x * h < y * 64 ? 255 : 0; }, true},
    {"AtTheThreshold", 40, 40,  // 16 is not opaque, 17 is
     [](int x, int y, int, int) -> uint8_t { return y < 20 ? 16 : x < 10 ? 17 : 0; }, true},
    {"AllFaint", 30, 30, [](int, int, int, int) -> uint8_t { return 12; }, false},
};

TEST_F(DecodeLaterTest, CollidersFitToTheOutlineReadOnLoadAsToThePixels) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.name);
    const auto file = dir_ / "sprites/Shapes" / (std::string(c.name) + ".png");
    WriteShapePng(file, c.w, c.h, c.alpha);
    auto loaded = Resources::LoadSprite(std::string("Shapes/") + c.name);
    ASSERT_TRUE(loaded && loaded->outline);
    // The same picture made from its pixels, with the same pivot and scale, has no outline.
    auto fromPixels = Sprite::Create(Resources::LoadTextureFile(file.string()), loaded->pivot, loaded->pixelsPerUnit);
    ASSERT_FALSE(fromPixels->outline);

    PolygonCollider2D byOutline, byPixels;
    byOutline.FitToSprite(*loaded);
    byPixels.FitToSprite(*fromPixels);
    EXPECT_EQ(byOutline.points, byPixels.points);
    EXPECT_EQ(byOutline.points.size() >= 3, c.points);
    EXPECT_TRUE(loaded->texture->rgba.empty()) << "fitted without decoding the picture";

    // A sprite showing part of the picture is fitted from the pixels of that part.
    Sprite part = *loaded;
    part.x = 5, part.width = c.w - 5;
    Sprite partFromPixels = *fromPixels;
    partFromPixels.x = 5, partFromPixels.width = c.w - 5;
    PolygonCollider2D partByOutline, partByPixels;
    partByOutline.FitToSprite(part);
    partByPixels.FitToSprite(partFromPixels);
    EXPECT_EQ(partByOutline.points, partByPixels.points);
    EXPECT_TRUE(loaded->texture->rgba.empty()) << "decoded for the fit and let go again";
  }
}

TEST_F(DecodeLaterTest, LetGoPixelsComeBackAsTheyWereChangedOnesStay) {
  for (const char* path : {"Pics/cup", "Pics/wall"}) {
    SCOPED_TRACE(path);
    const auto sprite = Resources::LoadSprite(path);
    Texture& t = *sprite->texture;
    ASSERT_TRUE(EnsurePixels(t));
    const std::vector<uint8_t> first = t.rgba;
    EXPECT_TRUE(ReleasePixels(t));
    EXPECT_TRUE(t.rgba.empty());
    EXPECT_EQ(t.rgba.capacity(), 0u) << "the memory itself goes";
    ASSERT_TRUE(EnsurePixels(t));
    EXPECT_EQ(t.rgba, first);

    // Pixels the game changed are not the file's: they stay, now and later.
    t.rgba[3] = 77;
    ++t.version;
    EXPECT_FALSE(ReleasePixels(t));
    ASSERT_EQ(t.rgba.size(), first.size());
    EXPECT_EQ(t.rgba[3], 77);
    EXPECT_FALSE(ReleasePixels(t));
    EXPECT_EQ(t.rgba[3], 77);
  }
  // Textures made by the game, or decoded by hand, are never let go.
  auto made = Texture::Create(4, 4, Color{1, 0, 0, 1});
  EXPECT_FALSE(ReleasePixels(*made));
  EXPECT_EQ(made->rgba.size(), 64u);
  auto byHand = Resources::LoadTextureFile((dir_ / "sprites/Pics/cup.png").string());
  ASSERT_TRUE(byHand);
  EXPECT_FALSE(ReleasePixels(*byHand)) << "decoded by hand, not known to the loader";
  EXPECT_FALSE(byHand->rgba.empty());
}

TEST_F(DecodeLaterTest, DecodingAheadTakesManySmallPicturesAtOnce) {
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 12; ++i) {
    WritePng(dir_ / ("sprites/Many/p" + std::to_string(i) + ".png"), 20 + i, 30);
    textures.push_back(Resources::LoadSprite("Many/p" + std::to_string(i))->texture);
  }
  Resources::DecodeAhead(textures);
  Resources::WaitForDecodesAhead();
  std::filesystem::remove_all(dir_ / "sprites/Many");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    Texture& t = *textures[i];
    ASSERT_TRUE(EnsurePixels(t));
    EXPECT_EQ(RedAlpha(t, 0, 0), (std::pair{200, 255}));
    EXPECT_EQ(RedAlpha(t, t.width - 1, 29).second, 0);
  }
}

}  // namespace
}  // namespace casita
