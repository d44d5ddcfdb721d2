// Rich-text labels: what the markup shows, the link under a screen point, and recolouring one
// link's characters (as the parental panel does on hover) and giving them back their colours.
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/ui/UIRenderer.h"

namespace casita::test {
namespace {

// Encodes the parsed code points back into UTF-8, so that the result compares byte for byte with
// the literals in the cases. A code point above 0xFFFF comes out as a question mark, so this
// comparison cannot tell two such characters apart.
std::string Shown(const ParsedText& p) {
  std::string out;
  for (const StyledChar& c : p.chars) {
    const char32_t cp = c.cp;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // Two bytes carry 5 and 6 bits. For ß, U+00DF, the shift gives 3 and the mask 0x1F, so the
      // bytes are C3 9F.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits. The replacement character U+FFFD becomes EF BF BD.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += "?";
    }
  }
  return out;
}

// One row of the markup table. The link positions count shown characters, not bytes or markup: in
// "x yz" the link on "yz" is {"b", 2, 2}, since x is 0 and the space is 1.
struct MarkupCase {
  const char* name;
  const char* text;
  const char* shown;
  std::vector<TextLink> links;
};

// Markup that is not understood has to come through as written. In the bad colour row the opening
// tag stays visible while its closing tag is still dropped.
TEST(TextMarkupTest, WhatTheMarkupShows) {
  const MarkupCase cases[] = {
      {"bold", "<b>Hi</b> there", "Hi there", {}},
      {"a bare less-than stays", "a < b > c", "a < b > c", {}},
      {"unknown tags stay", "<size=3>x</size>", "<size=3>x</size>", {}},
      {"line break tag", "one<br>two", "one\ntwo", {}},
      {"CR LF is one break", "one\r\ntwo\rthree", "one\ntwo\nthree", {}},
      {"colour", "<color=#ff0000>red</color> plain", "red plain", {}},
      {"bad colour stays", "<color=#zz0000>x</color>", "<color=#zz0000>x", {}},
      {"links in order", "<link=a>x</link> <link='b'>yz</link>", "x yz", {{"a", 0, 1}, {"b", 2, 2}}},
      {"quoted address", "<link=\"https://example.org/a?b=c\">site</link>", "site", {{"https://example.org/a?b=c", 0, 4}}},
      {"unclosed link runs to the end", "go <link=\"a\">open", "go open", {{"a", 3, 4}}},
      {"a new link ends the open one", "<link=a>xy<link=b>z</link>", "xyz", {{"a", 0, 2}, {"b", 2, 1}}},
      {"tags in any case", "<B>x</B><LINK=a>y</LINK>", "xy", {{"a", 1, 1}}},
      {"Spanish", "¿Cuántos años tienes?", "¿Cuántos años tienes?", {}},
      {"German", "Größe: <b>Äpfel</b>", "Größe: Äpfel", {}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedText p = ParseText(c.text, true);
    EXPECT_EQ(Shown(p), c.shown);
    // Stops the test on a mismatch, because the loop below indexes both lists by the same i and
    // would read past the shorter one. The order of the links therefore matters too.
    ASSERT_EQ(p.links.size(), c.links.size());
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(p.links[i].id, c.links[i].id);
      EXPECT_EQ(p.links[i].firstCharacter, c.links[i].firstCharacter);
      EXPECT_EQ(p.links[i].characterCount, c.links[i].characterCount);
    }
    for (const StyledChar& ch : p.chars) {
      // A negative value marks a character outside the links. Other values index p.links, so one
      // at or past its size would send a caller out of bounds.
      if (ch.link >= 0) {
        EXPECT_LT(ch.link, static_cast<int>(p.links.size()));
      }
    }
  }
}

// Nested tags: a closing tag has to bring back what was in force before its opening tag, for
// styles and colours alike.
TEST(TextMarkupTest, StylesColoursAndCharactersFollowTheTags) {
  const ParsedText p = ParseText("<b>a<i>b</i></b>c<color=#00ff0080>d<color=blue>e</color>f</color>g", true);
  // The indices 0 to 6 below depend on these seven characters being there, so a wrong parse ends
  // the test here.
  ASSERT_EQ(Shown(p), "abcdefg");
  EXPECT_EQ(p.chars[0].style, FontStyle::Bold);
  EXPECT_EQ(p.chars[1].style, FontStyle::BoldItalic);
  EXPECT_EQ(p.chars[2].style, FontStyle::Normal);
  EXPECT_FALSE(p.chars[2].hasColor);
  ASSERT_TRUE(p.chars[3].hasColor);
  EXPECT_NEAR(p.chars[3].color.g, 1, 1e-6);
  // The last two digits of #00ff0080 are the alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(p.chars[3].color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p.chars[4].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(p.chars[5].color, p.chars[3].color);  // the inner colour ended
  EXPECT_FALSE(p.chars[6].hasColor);
}

TEST(TextMarkupTest, BrokenUtf8ShowsOneReplacementPerBadSequence) {
  const struct {
    std::string bytes;
    // The first number counts the resulting characters with the replacements included: the row
    // with two bad bytes before "ok" gives 4 characters, 2 of them replaced.
    std::size_t chars, replaced;
  } cases[] = {
      {"\xC3", 1, 1},                 // cut short by the end
      {"a\xE2\x82", 2, 1},            // cut short inside a three-byte sequence
      {"\xE2\x82z", 2, 1},            // broken by a plain byte, which is kept
      {"\xC0\xAF", 1, 1},             // an overlong '/'
      {"\xED\xA0\x80", 1, 1},         // a lone surrogate
      {"\xFF\xFE" "ok", 4, 2},
      {"\x80\x80", 2, 2},             // stray continuation bytes
  };
  for (const auto& c : cases) {
    const ParsedText p = ParseText(c.bytes, true);
    std::size_t replaced = 0;
    // The comparison adds 1 for a replacement character and 0 for another one.
    for (const StyledChar& ch : p.chars) replaced += ch.cp == 0xFFFD;
    // PrintToString escapes the bad bytes, which keeps a failure message readable.
    EXPECT_EQ(p.chars.size(), c.chars) << testing::PrintToString(c.bytes);
    EXPECT_EQ(replaced, c.replaced) << testing::PrintToString(c.bytes);
  }
}

// A label with three links on one line, upper-left aligned, on the reference screen.
class RichTextTest : public UITest {
 protected:
  // What is shown before the third link, without its tags, so that its width is the pen position
  // where "visit" starts. Keep it in step with the label text in the constructor.
  static constexpr const char* kPrefix = "Read our policy, rate us or ";
  // Shared by the label and by PenAfter. With two different sizes the measured points would miss
  // the words they are meant for.
  static constexpr int kSize = 40;
  static constexpr Vec2 kCorner{100, 500};
  static constexpr Vec2 kBox{1600, 200};

  RichTextTest() {
    canvas = MakeCanvas("Canvas");
    label = MakeLabel<RichText>("Links", canvas, kCorner, kBox,
                                "Read <link=\"privacy\">our policy</link>, <link=\"store\">rate us</link> or "
                                "<link=\"web\">visit</link> today.",
                                kSize);
  }

  // Pen position after `prefix`, measured by SDL_ttf itself rather than by the label's layout.
  static float PenAfter(const std::string& prefix) {
    Fonts::Get(FontStyle::Normal, kSize);  // starts SDL_ttf
    // Opens a font of its own from the same file and size and closes it again, so the expected
    // positions do not rest on the code under test.
    TTF_Font* f = TTF_OpenFont(Fonts::FileOf(FontStyle::Normal).c_str(), kSize);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, prefix.c_str(), &w, &h);
    TTF_CloseFont(f);
    return static_cast<float>(w);
  }
  // A point on the first line, `dx` pixels right of the pen after `prefix`.
  static Vec2 OnFirstLine(const std::string& prefix, float dx) {
    // The box's top edge is at 500 + 200 = 700, and half the font size below it gives y = 680,
    // which falls inside the first line because the text is aligned to the top.
    return {kCorner.x + PenAfter(prefix) + dx, kCorner.y + kBox.y - kSize / 2.0f};
  }

  // Flattens four corner colours per character into one list. In a list taken from character 0,
  // the colours of character i start at index i * 4.
  std::vector<Color> CornerColorsOf(int from, int count) const {
    std::vector<Color> out;
    for (int i = from; i < from + count; ++i)
      for (const Color& c : label->CharVertexColors(i)) out.push_back(c);
    return out;
  }

  GameObject* canvas = nullptr;
  RichText* label = nullptr;
};

TEST_F(RichTextTest, TheLinkUnderAPoint) {
  ASSERT_EQ(label->linkCount(), 3);
  EXPECT_EQ(label->LinkId(0), "privacy");
  EXPECT_EQ(label->LinkId(1), "store");
  EXPECT_EQ(label->LinkId(2), "web");
  // An index one past the last link gives an empty id instead of failing.
  EXPECT_EQ(label->LinkId(3), "");
  const struct {
    const char* where;
    Vec2 point;
    // The expected index in text order, or -1 where no link should be found.
    int link;
  } cases[] = {
      {"inside the third link", OnFirstLine(kPrefix, 8), 2},
      {"end of the third link", OnFirstLine("Read our policy, rate us or visi", 4), 2},
      {"inside the first link", OnFirstLine("Read our po", 3), 0},
      {"inside the second link", OnFirstLine("Read our policy, ra", 3), 1},
      {"the comma between links", OnFirstLine("Read our policy", 3), -1},
      {"the word between links", OnFirstLine("Read our policy, rate us o", 3), -1},
      {"plain text before them", OnFirstLine("Re", 2), -1},
      {"after the last link", OnFirstLine("Read our policy, rate us or visit to", 3), -1},
      {"above the line", {OnFirstLine(kPrefix, 8).x, kCorner.y + kBox.y + 5}, -1},
      {"inside the box, below the text", {OnFirstLine(kPrefix, 8).x, kCorner.y + 20}, -1},
      {"left of the label", {kCorner.x - 10, kCorner.y + kBox.y - 20}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(label->FindLinkAt(c.point), c.link) << c.where;
}

TEST_F(RichTextTest, ALinkWrappedOntoTwoLinesIsFoundOnBoth) {
  label->text = "<link=\"long\">one two three four five six seven eight</link>";
  // At font size 40 the eight words do not fit in 300 units, which forces the link to wrap.
  label->GetComponent<RectTransform>()->sizeDelta = {300, 300};
  // Has to hold before lines[1] is read below.
  ASSERT_GE(label->lineCount(), 2);
  const TextLayout& lay = label->layout();
  // The line's first is an index into the label's characters, so it can be passed straight to
  // CharScreenCenter.
  const int firstOfLine2 = lay.lines[1].first;
  EXPECT_EQ(label->FindLinkAt(label->CharScreenCenter(0)), 0);
  EXPECT_EQ(label->FindLinkAt(label->CharScreenCenter(firstOfLine2)), 0);
  EXPECT_LT(label->CharScreenCenter(firstOfLine2).y, label->CharScreenCenter(0).y);  // lower on the screen
}

TEST_F(RichTextTest, TheLinkFollowsTheLabelWhenItsCanvasScales) {
  const Vec2 before = OnFirstLine(kPrefix, 8);
  Screen::width = 1280;
  Screen::height = 720;  // the canvas shrinks to 2/3
  // 1280/1920 and 720/1080 are both 2/3, so a point fixed to the label moves by that factor from
  // the screen's lower-left corner: y goes from 680 to about 453.
  const Vec2 scaled{before.x * 2 / 3, before.y * 2 / 3};
  EXPECT_EQ(label->FindLinkAt(scaled), 2);
  EXPECT_EQ(label->FindLinkAt(before), -1);  // the old spot is now past the label's text
}

TEST_F(RichTextTest, RecolouringOneLinkAndRestoringIt) {
  // Set before the colours are recorded, because changing the label's colour resets the colours of
  // its characters.
  label->color = Color{0.1f, 0.1f, 0.1f, 1};
  const int total = label->characterCount();
  const std::vector<Color> before = CornerColorsOf(0, total);
  const TextLink store = label->link(1);
  ASSERT_EQ(store.characterCount, 7);  // "rate us"
  const Color hover{60 / 255.0f, 120 / 255.0f, 1, 1};

  // Returns the colours the link had, one entry per character, in the form RestoreLinkColors takes
  // back.
  const auto saved = label->SetLinkColor(1, hover);
  ASSERT_EQ(saved.size(), 7u);
  for (int i = 0; i < total; ++i) {
    // A half-open range: "rate us" starts at character 17 and has 7 characters, so 17 to 23 are
    // inside and 24 is not.
    const bool inLink = i >= store.firstCharacter && i < store.firstCharacter + store.characterCount;
    // The label has one colour before the change, so the first of a character's four recorded
    // corners stands for them.
    for (const Color& c : label->CharVertexColors(i)) EXPECT_EQ(c, inLink ? hover : before[i * 4]) << "character " << i;
  }
  // What is drawn follows: the link's glyph quads carry the hover colour, the others do not.
  auto drawn = BuildUIDrawList(*world);
  ASSERT_EQ(drawn.size(), 1u);
  const UIDrawCommand& cmd = drawn[0];
  for (int i = 0; i < total; ++i) {
    // A negative entry means that the character has no quad in the command, so there is no vertex
    // to look at.
    if (cmd.charVertex[i] < 0) continue;
    const bool inLink = i >= store.firstCharacter && i < store.firstCharacter + store.characterCount;
    EXPECT_EQ(cmd.vertices[cmd.charVertex[i]].color, inLink ? hover : before[i * 4]) << "character " << i;
  }

  label->RestoreLinkColors(1, saved);
  // Compares the whole label and not just the link, which would also show a change left behind on
  // a neighbour.
  EXPECT_EQ(CornerColorsOf(0, total), before);
  // This assignment replaces the list that cmd refers into, so the loop below reads drawn[0]
  // afresh and cmd must not be used from here on.
  drawn = BuildUIDrawList(*world);
  for (int i = store.firstCharacter; i < store.firstCharacter + store.characterCount; ++i) {
    if (drawn[0].charVertex[i] >= 0) {
      EXPECT_EQ(drawn[0].vertices[drawn[0].charVertex[i]].color, before[i * 4]);
    }
  }
}

TEST_F(RichTextTest, CornerColoursAreKeptPerVertexAndOutOfRangeIsHarmless) {
  // Corner order here is lower-left, upper-left, upper-right, lower-right, which differs from the
  // order of the drawn vertices. Four different colours make a swapped pair visible.
  const TextLabel::CornerColors gradient = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}};
  const int first = label->link(0).firstCharacter;
  label->SetCharVertexColors(first, gradient);
  EXPECT_EQ(label->CharVertexColors(first), gradient);
  const auto drawn = BuildUIDrawList(*world);
  // The index of the first of the character's four consecutive vertices.
  const int v = drawn[0].charVertex[first];
  ASSERT_GE(v, 0);
  // Vertex order of a quad: lower-left, lower-right, upper-right, upper-left.
  EXPECT_EQ(drawn[0].vertices[v + 0].color, gradient[0]);
  // Vertex 1 is the lower-right one, which is corner 3 in the label's order, so it has to be
  // yellow.
  EXPECT_EQ(drawn[0].vertices[v + 1].color, gradient[3]);
  EXPECT_EQ(drawn[0].vertices[v + 2].color, gradient[2]);
  EXPECT_EQ(drawn[0].vertices[v + 3].color, gradient[1]);

  label->SetCharColor(-1, Color::Black());
  label->SetCharColor(10000, Color::Black());
  // There is no link 7, so nothing is recoloured and the list of saved colours is empty.
  EXPECT_TRUE(label->SetLinkColor(7, Color::Black()).empty());
  label->RestoreLinkColors(0, {});  // nothing saved: nothing changes
  EXPECT_EQ(label->CharVertexColors(first), gradient);
}

TEST_F(RichTextTest, ColoursSurviveAResizeAndStartOverWithNewText) {
  const int first = label->link(2).firstCharacter;
  label->SetCharColor(first, Color{0, 0, 1, 1});
  // A new size means a new layout of the same characters, and the colours set on them have to
  // outlive it.
  label->GetComponent<RectTransform>()->sizeDelta = {1700, 260};
  EXPECT_EQ(label->CharVertexColors(first)[0], (Color{0, 0, 1, 1}));
  // New text drops the colours set per character, since an old index may now belong to a different
  // character.
  label->text += "!";
  EXPECT_EQ(label->CharVertexColors(first)[0], label->color);
  // Coloured again because the new text has just reset it. Otherwise the check below would not
  // show that setting the label's colour resets characters as well.
  label->SetCharColor(first, Color{0, 0, 1, 1});
  label->color = Color{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(label->CharVertexColors(first)[0], label->color);
}

TEST_F(RichTextTest, APlainLabelShowsMarkupAsWritten) {
  Text* plain = MakeLabel<Text>("Plain", canvas, {100, 100}, {1600, 100}, "<b>x</b> <link=a>y</link>");
  // The tags count as characters here: 3 + 1 + 4 for the bold part, 1 for the space and 8 + 1 + 7
  // for the link part make 25.
  EXPECT_EQ(plain->characterCount(), 25);
  EXPECT_EQ(plain->linkCount(), 0);
  // Character 12 is the n inside the written link tag, so the point lies on text that looks like a
  // link but is none.
  EXPECT_EQ(plain->FindLinkAt(plain->CharScreenCenter(12)), -1);
}

TEST_F(RichTextTest, AWorldLabelFindsItsLinksThroughTheCamera) {
  GameObject* go = Make("Sign", {2, 1, 0});
  auto* sign = go->AddComponent<WorldText>();
  sign->text = "Tap <link=\"door\">here</link>";
  sign->fontSize = 40;
  // 100 layout units a world unit, the camera 100 pixels a unit: the sign sits around (1160, 640).
  const Vec2 centre = ToScreen({2, 1, 0});
  // Layout units and screen pixels have the same size in this set-up, so half the width added to
  // the centre reaches the text's edge.
  const Vec2 size = sign->preferredSize();
  EXPECT_EQ(sign->FindLinkAt({centre.x + size.x / 2 - 10, centre.y}), 0);
  EXPECT_EQ(sign->FindLinkAt({centre.x - size.x / 2 + 5, centre.y}), -1);
  // "Tap " takes characters 0 to 3, so character 5 is the first e of "here".
  EXPECT_EQ(sign->FindLinkAt(sign->CharScreenCenter(5)), 0);
  camera->transform().SetPosition({2, 1, -10});  // the camera moves: the sign is now mid-screen
  // The sign is now at the screen's centre, (960, 540), and the same offset from it has to hit the
  // link again.
  EXPECT_EQ(sign->FindLinkAt({960 + size.x / 2 - 10, 540}), 0);
}

}  // namespace
}  // namespace casita::test
