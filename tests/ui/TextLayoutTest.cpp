// Text layout: line breaks, wrapping inside the label's rectangle, alignment, line spacing, and
// the characters of the five parental languages (and German) all drawn by the font.
#include <gtest/gtest.h>

#include "UIFixture.h"

namespace casita::test {
namespace {

class TextLayoutTest : public UITest {
 protected:
  TextLayoutTest() { canvas = MakeCanvas("Canvas"); }

  // Adds a new label on each call and leaves the earlier ones in place. The counter keeps their
  // names apart.
  Text* Label(const std::string& text, Vec2 size = {1000, 400}, TextAnchor align = TextAnchor::UpperLeft) {
    Text* t = MakeLabel<Text>("Label" + std::to_string(++count), canvas, {100, 100}, size, text, 40);
    t->alignment = align;
    return t;
  }
  // The text of line `k`, spaces and line breaks included.
  static std::string LineText(const TextLabel& t, int k) {
    const TextLine& line = t.layout().lines[k];
    std::string out;
    // The cast keeps one byte of the code point, so this helper suits ASCII text.
    for (int i = line.first; i < line.first + line.count; ++i) out += static_cast<char>(t.parsed().chars[i].cp);
    return out;
  }
  // Measures through a separate label whose box is wide enough that the short texts used here stay
  // on one line.
  float Width(const std::string& text) {
    return Label(text, {5000, 100})->preferredSize().x;
  }

  GameObject* canvas = nullptr;
  int count = 0;
};

TEST_F(TextLayoutTest, LineBreaksStartNewLinesAtTheLeft) {
  const struct {
    const char* text;
    // The expected lines keep their line break. A break at the very end opens one more line, which
    // is empty.
    std::vector<std::string> lines;
  } cases[] = {
      {"one two", {"one two"}},
      {"one\ntwo", {"one\n", "two"}},
      {"one\r\ntwo", {"one\n", "two"}},
      {"one\n\ntwo", {"one\n", "\n", "two"}},
      {"one\n", {"one\n", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Text* t = Label(c.text);
    // The loops below index c.lines by line number, so the counts have to agree first.
    ASSERT_EQ(t->lineCount(), static_cast<int>(c.lines.size()));
    for (int k = 0; k < t->lineCount(); ++k) EXPECT_EQ(LineText(*t, k), c.lines[k]);
    const TextLayout& lay = t->layout();
    for (int k = 1; k < t->lineCount(); ++k) {
      // Baselines are measured upwards, so the earlier line has the larger value and the
      // difference is positive.
      EXPECT_FLOAT_EQ(lay.lines[k - 1].baseline - lay.lines[k].baseline, lay.lineHeight);
      // The empty line after a final break has no first character, and its index would lie past
      // the end of chars.
      if (lay.lines[k].count > 0) {
        EXPECT_FLOAT_EQ(lay.chars[lay.lines[k].first].x, 0);
      }
    }
    // One step of lineHeight between neighbouring baselines, plus the extent of a single line. For
    // one line the first term is zero.
    EXPECT_FLOAT_EQ(t->preferredSize().y, (t->lineCount() - 1) * lay.lineHeight + lay.ascent - lay.descent);
  }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesInsideTheBox) {
  const float upToSecondWord = Width("aaa bbb");
  // The 4 units of slack let "aaa bbb" fit but leave no room for "ccc".
  Text* t = Label("aaa bbb ccc", {upToSecondWord + 4, 400});
  ASSERT_EQ(t->lineCount(), 2);
  EXPECT_EQ(LineText(*t, 0), "aaa bbb ");
  EXPECT_EQ(LineText(*t, 1), "ccc");
  EXPECT_LE(t->layout().lines[0].width, upToSecondWord + 4);  // the trailing space does not count

  // With wrapping off the box's width no longer matters, and the three words go back onto one
  // line.
  t->wrap = false;
  EXPECT_EQ(t->lineCount(), 1);
  t->wrap = true;
  t->GetComponent<RectTransform>()->sizeDelta = {upToSecondWord * 3, 400};  // a wider box: one line
  EXPECT_EQ(t->lineCount(), 1);
  t->GetComponent<RectTransform>()->sizeDelta = {Width("aaa") + 4, 400};  // narrower: one word a line
  EXPECT_EQ(t->lineCount(), 3);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
  // Room for about three letters, with 2 units to spare, in a word that has no space to break at.
  const float box = Width("abc") + 2;
  Text* t = Label("abcdefghijkl", {box, 400});
  ASSERT_GE(t->lineCount(), 4);
  int shown = 0;
  for (const TextLine& line : t->layout().lines) {
    // A line that took no character would make no progress through the word.
    EXPECT_GT(line.count, 0);
    EXPECT_LE(line.width, box);
    shown += line.count;
  }
  // The counts add up to the word's length, so no character is lost or repeated where it breaks.
  EXPECT_EQ(shown, 12);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  const Vec2 box{1000, 400};
  const float w = Width("middle");
  const struct {
    TextAnchor align;
    float x;       // first character's pen
    float height;  // where the line sits: 1 at the box's top, 0.5 centred, 0 on its bottom
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 1},
      {TextAnchor::UpperCenter, (box.x - w) / 2, 1},
      {TextAnchor::MiddleRight, box.x - w, 0.5f},
      {TextAnchor::LowerLeft, 0, 0},
  };
  for (const auto& c : cases) {
    Text* t = Label("middle", box, c.align);
    const TextLayout& lay = t->layout();
    // The extent of one line from ascent to descent, which is not the same thing as the layout's
    // own lineHeight, the distance between baselines.
    const float lineHeight = lay.ascent - lay.descent;
    const float top = lay.lines[0].baseline + lay.ascent;
    EXPECT_NEAR(lay.chars[0].x, c.x, 0.5f) << static_cast<int>(c.align);
    // At height 1 the line's top is at 400, the top of the box. At 0 it is one line extent above
    // the bottom, and at 0.5 it is 200 plus half that extent, which centres the line.
    EXPECT_NEAR(top, c.height * box.y + (1 - c.height) * lineHeight, 0.5f) << static_cast<int>(c.align);
  }
}

TEST_F(TextLayoutTest, LineSpacingAndFontSizeScaleTheLines) {
  Text* t = Label("a\nb");
  const float single = t->layout().lines[0].baseline - t->layout().lines[1].baseline;
  t->lineSpacing = 2;
  EXPECT_NEAR(t->layout().lines[0].baseline - t->layout().lines[1].baseline, 2 * single, 0.01f);
  // Put back so that the font size is the one thing that changes in the checks below.
  t->lineSpacing = 1;
  const float width40 = t->preferredSize().x;
  t->fontSize = 80;
  // The tolerance is wider here because glyph advances at size 80 need not be exactly twice those
  // at 40.
  EXPECT_NEAR(t->preferredSize().x, 2 * width40, 2);
  EXPECT_NEAR(t->layout().lines[0].baseline - t->layout().lines[1].baseline, 2 * single, 2);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  Text* t = Label("");
  EXPECT_EQ(t->lineCount(), 0);
  EXPECT_EQ(t->characterCount(), 0);
  EXPECT_EQ(t->preferredSize(), Vec2{});
  // The point is inside the label's box, which spans 100 to 1100 across and 100 to 500 up, so the
  // -1 comes from the missing text and not from a miss.
  EXPECT_EQ(t->FindLinkAt({150, 450}), -1);
}

TEST_F(TextLayoutTest, EveryCharacterOfTheParentalLanguagesIsInTheFont) {
  const char* texts[] = {
      "¿Cuántos años tienes? Introduce tu año de nacimiento",
      "Quel âge as-tu ? Entre ton année de naissance : « ça, où, œ »",
      "Quantos anos você tem? Introduza o seu ano de nascimento: ção, ã, õ",
      "Quanti anni hai? Inserisci il tuo anno di nascita: è, ò, ù",
      "Wie alt bist du? Gib dein Geburtsjahr ein: ä, ö, ü, ß",
  };
  FontFace* normal = Fonts::Get(FontStyle::Normal, 40);
  FontFace* bold = Fonts::Get(FontStyle::Bold, 40);
  // Both pointers are used below, so a missing font has to stop the test here.
  ASSERT_TRUE(normal && bold) << "DejaVu Sans is missing";
  // If both styles came from one file, the bold checks below would repeat the normal ones and
  // prove nothing more.
  EXPECT_NE(Fonts::FileOf(FontStyle::Bold), Fonts::FileOf(FontStyle::Normal));
  for (const char* text : texts) {
    Text* t = Label(text, {700, 400});
    EXPECT_GT(t->lineCount(), 1) << text;  // wraps in 700 units
    for (const StyledChar& c : t->parsed().chars) {
      // Drawn gives the code point that is really drawn, so getting the same one back means the
      // font has that character and no substitute is used.
      EXPECT_EQ(normal->Drawn(c.cp), c.cp) << text << ": U+" << std::hex << static_cast<int>(c.cp);
      EXPECT_EQ(bold->Drawn(c.cp), c.cp);
    }
  }
  EXPECT_EQ(normal->Drawn(U'\u4E2D'), U'?');  // not in the font: drawn as '?', measured too
  EXPECT_EQ(normal->Metrics(U'\u4E2D').advance, normal->Metrics(U'?').advance);
}

TEST_F(TextLayoutTest, KerningMovesTheKernedCharacterNotTheOneAfterIt) {
  FontFace* f = Fonts::Get(FontStyle::Normal, 40);
  ASSERT_TRUE(f);
  const float kAV = static_cast<float>(f->Kerning(U'A', U'V'));
  // A zero here would make the position checks below pass even if kerning were ignored.
  ASSERT_LT(kAV, 0) << "the font's table should pull V towards A";
  const float advA = static_cast<float>(f->Metrics(U'A').advance);
  const float advV = static_cast<float>(f->Metrics(U'V').advance);
  Text* t = Label("AVx");
  const TextLayout& lay = t->layout();
  EXPECT_FLOAT_EQ(lay.chars[1].x, advA + kAV);
  // The pull on V carries over to x once, through V's own position, and the pair V and x adds its
  // own kerning.
  EXPECT_FLOAT_EQ(lay.chars[2].x, advA + kAV + advV + f->Kerning(U'V', U'x'));
  // Kerning never crosses a change of style.
  RichText* r = MakeLabel<RichText>("Styled", canvas, {0, 0}, {3000, 100}, "A<b>V</b>", 40);
  // V is character 1 because the tags take no place, and it starts at A's plain advance with no
  // kerning added.
  EXPECT_FLOAT_EQ(r->layout().chars[1].x, advA);
}

TEST_F(TextLayoutTest, BoldTextIsWiderThanNormal) {
  RichText* r = MakeLabel<RichText>("Rich", canvas, {0, 0}, {3000, 100}, "<b>Bold words</b>", 40);
  // The tags are not shown, so both labels hold the same characters at size 40 and differ in style
  // alone.
  EXPECT_GT(r->preferredSize().x, Width("Bold words"));
}

}  // namespace
}  // namespace casita::test
