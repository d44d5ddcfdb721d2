// Big pictures are loaded with their size only and decoded when first needed (drawn, a collider
// fitted to them, a mask made of them), or ahead of need on threads of their own; small ones
// are decoded at once. A file that no longer decodes gives no pixels, with a log line.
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

TEST_F(DecodeLaterTest, BigPicturesWaitSmallOnesAreDecodedAtOnce) {
  struct Case {
    const char* path;
    int w, h;
    bool later;
  } cases[] = {{"Pics/wall", 900, 600, true}, {"Pics/tall", 40, 700, true}, {"Pics/cup", 512, 64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto sprite = Resources::LoadSprite(c.path);
    ASSERT_TRUE(sprite && sprite->texture);
    Texture& t = *sprite->texture;
    EXPECT_EQ(t.width, c.w);
    EXPECT_EQ(t.height, c.h);
    EXPECT_EQ(sprite->width, c.w) << "the sprite has its size before its pixels";
    EXPECT_EQ(t.rgba.empty(), c.later);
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

}  // namespace
}  // namespace casita
