// The texture atlas: pictures sharing a page do not bleed into each other when scaled up,
// pictures that change size or show only part of their texture still look right, and pages whose
// pictures are all gone are used again.
#include "RenderFixture.h"

#include <SDL.h>

#include "platform/render/TextureAtlas.h"

namespace casita::test {
namespace {

class AtlasTest : public RenderTest {};

TEST_F(AtlasTest, NeighboursOnAPageDoNotBleedWhenScaledUp) {
  // Two 10x10 pictures packed side by side; the red one drawn 20 times its size.
  SpriteRenderer* red = AddSprite("Red", {0, 0}, SolidSprite(kRed, 10, 10));
  AddSprite("Green", {5, 3}, SolidSprite(kGreen, 10, 10));
  red->transform().SetLocalScale({20, 20, 1});  // 2 x 2 units, x -1..1
  DrawFrame();
  for (Vec2 edge : {Vec2{0.995f, 0}, Vec2{-0.995f, 0}, Vec2{0, 0.995f}, Vec2{0, -0.995f}}) {
    SCOPED_TRACE(::testing::Message() << edge.x << ", " << edge.y);
    EXPECT_TRUE(Near(At(edge), Expect(kRed), 2));
  }
}

TEST_F(AtlasTest, APictureThatChangesSizeIsDrawnAtItsNewSize) {
  SpriteRenderer* sr = AddSprite("Label", {0, 0}, SolidSprite(kRed, 100, 100));
  DrawFrame();
  Texture& t = *sr->sprite->texture;
  const auto wider = Texture::Create(300, 100, kBlue);
  t.width = 300;
  t.rgba = wider->rgba;
  ++t.version;
  *sr->sprite = *Sprite::Create(sr->sprite->texture);
  DrawFrame();
  EXPECT_TRUE(Near(At({1.4f, 0}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({-1.4f, 0}), Expect(kBlue)));
  EXPECT_TRUE(Near(At({1.6f, 0}), Expect(kBackground)));
}

TEST_F(AtlasTest, PartOfAPictureShowsOnlyThatPart) {
  // Green | yellow, with a sprite of the yellow half only; a neighbour shares the page.
  auto tex = SplitSprite(kGreen, kYellow, 20, 10)->texture;
  AddSprite("Neighbour", {5, 3}, SolidSprite(kRed, 8, 8));
  auto right = Sprite::Create(tex, {0.5f, 0.5f}, 10);  // 10 pixels a unit: 1 x 1 units
  right->x = 10;
  right->width = 10;
  AddSprite("Right", {0, 0}, right);
  // Texture coordinates beyond the picture are refused with a log line, not drawn wrongly.
  const Color w = Color::White();
  const DrawVertex quad[4] = {{{2, -0.5f}, {0, 1}, w}, {{4, -0.5f}, {2, 1}, w}, {{4, 0.5f}, {2, 0}, w},
                              {{2, 0.5f}, {0, 0}, w}};
  const int tri[6] = {0, 1, 2, 0, 2, 3};
  renderer->AddCollector([&](Renderer& r) { r.Submit({.texture = tex, .vertices = quad, .indices = tri}); });
  DrawFrame();
  for (Vec2 p : {Vec2{0, 0}, Vec2{-0.4f, 0.4f}, Vec2{0.4f, -0.4f}}) EXPECT_TRUE(Near(At(p), Expect(kYellow), 2));
  EXPECT_TRUE(Near(At({-0.55f, 0}), Expect(kBackground)));
  EXPECT_TRUE(Near(At({3, 0}), Expect(kBackground)));
  EXPECT_EQ(LogCount("render: a draw item has texture coordinates outside 0..1, skipped"), 1);
}

TEST_F(AtlasTest, PagesAreReusedOnceTheirPicturesAreGone) {
  SDL_Renderer* sdl = window().sdlRenderer();
  ASSERT_NE(sdl, nullptr);
  auto owner = std::make_shared<int>(0);
  TextureAtlas atlas(sdl, owner);
  // 500-pixel pictures: four to a row and four rows to a page.
  std::vector<TextureAtlas::Slot> held;
  for (int i = 0; i < 16 * TextureAtlas::kMaxPages; ++i) {
    held.push_back(atlas.Place(500, 500));
    ASSERT_TRUE(held.back().page) << "picture " << i;
  }
  EXPECT_EQ(atlas.pageCount(), TextureAtlas::kMaxPages);
  EXPECT_FALSE(atlas.Place(500, 500).page);                  // full
  EXPECT_FALSE(atlas.Place(TextureAtlas::kMaxSide + 1, 4).page);  // too big for any page
  // Letting go of the pictures of one page makes room there.
  const auto* firstPage = held.front().page.get();
  std::erase_if(held, [&](const TextureAtlas::Slot& s) { return s.page.get() == firstPage; });
  const TextureAtlas::Slot again = atlas.Place(500, 500);
  ASSERT_TRUE(again.page);
  EXPECT_EQ(again.page.get(), firstPage);
  EXPECT_EQ(again.x, TextureAtlas::kPadding);
  EXPECT_EQ(again.y, TextureAtlas::kPadding);
  EXPECT_EQ(atlas.pageCount(), TextureAtlas::kMaxPages);
  held.clear();
}

}  // namespace
}  // namespace casita::test
