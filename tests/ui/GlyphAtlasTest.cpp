// The glyph atlas: glyph coverage lands where the atlas says, the texture grows without moving
// what it holds, and a full atlas starts over at the next frame with a log line.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/GlyphAtlas.h"

namespace casita::test {
namespace {

uint8_t AlphaAt(const Texture& t, int x, int y) { return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3]; }

TEST(GlyphAtlasTest, GlyphsGrowTheAtlasWithoutMovingAndAFullAtlasStartsOver) {
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  const auto& tex = atlas.texture();
  const AtlasGlyph* bar = atlas.Glyph(FontStyle::Normal, 120, U'I');
  ASSERT_TRUE(bar && bar->ink) << "no font";
  const AtlasGlyph first = *bar;
  // 'I' is a solid upright bar: full coverage down the middle of its box, none in the padding.
  EXPECT_EQ(AlphaAt(*tex, first.x + first.width / 2, first.y + first.height / 2), 255);
  EXPECT_EQ(AlphaAt(*tex, first.x + first.width + GlyphAtlas::kPadding - 1, first.y + first.height / 2), 0);
  EXPECT_EQ(atlas.Glyph(FontStyle::Normal, 120, U' ')->ink, false);

  const int height = tex->height;
  const uint64_t version = tex->version;
  int placed = 0;
  const AtlasGlyph* g = nullptr;
  for (int size = 200; size <= Fonts::kMaxPixelSize && tex->height == height; size += 4, ++placed)
    g = atlas.Glyph(FontStyle::Bold, size, U'W');
  ASSERT_TRUE(g);
  EXPECT_GT(tex->height, height);
  EXPECT_GT(tex->version, version);
  const AtlasGlyph* again = atlas.Glyph(FontStyle::Normal, 120, U'I');
  EXPECT_EQ(again->x, first.x);
  EXPECT_EQ(again->y, first.y);
  EXPECT_EQ(AlphaAt(*tex, first.x + first.width / 2, first.y + first.height / 2), 255);

  // Fill it: every size and style of a wide glyph, until one does not fit.
  Log::Clear();
  bool full = false;
  for (int style = 0; style < 4 && !full; ++style)
    for (int size = 100; size <= Fonts::kMaxPixelSize && !full; ++size)
      full = atlas.Glyph(static_cast<FontStyle>(style), size, U'M') == nullptr;
  ASSERT_TRUE(full);
  EXPECT_EQ(tex->height, GlyphAtlas::kMaxHeight);
  EXPECT_EQ(Log::Count("text: glyph atlas full, starting it over"), 0);  // not in the middle of a frame
  atlas.BeginFrame();
  EXPECT_EQ(Log::Count("text: glyph atlas full, starting it over"), 1);
  EXPECT_EQ(atlas.glyphCount(), 0);
  const AtlasGlyph* fresh = atlas.Glyph(FontStyle::Normal, 120, U'I');
  ASSERT_TRUE(fresh);
  EXPECT_EQ(AlphaAt(*tex, fresh->x + fresh->width / 2, fresh->y + fresh->height / 2), 255);
  atlas.BeginFrame();
  EXPECT_EQ(Log::Count("text: glyph atlas full, starting it over"), 1);  // once per start-over
}

}  // namespace
}  // namespace casita::test
