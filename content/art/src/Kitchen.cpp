// The kitchen: fridge and cupboard (closed and open), the cooker with its flame, oven, hob, pans,
// dishes and containers with their snap points and slots, the jar and glasses with their
// liquids, the pizza station and everything of the pizza game.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Draws the kitchen sprites and the pizza pieces and registers each as a job with named points and
// areas. AddKitchen, at the bottom, wraps the draw functions in callbacks that receive a Pen; each
// builds a path, and Shape, Fill or Stroke uses it up before the next one starts. Parts are
// painted back to front, so later calls cover earlier ones. Standing objects measure up from b = h
// - kFoot, the height where AddKitchen puts the floor point. Many anchors repeat a drawing's
// numbers by hand, so shape and anchor have to change together.
constexpr double kFoot = 4;
const Rgb kSteelDark = Hex(0x9aa6b8), kJuice = Hex(0xffa62b), kWoodTop = Hex(0xd49a5a);

void Knob(Pen& p, double x, double y, double r = 7, Rgb c = Hex(0xffd34a)) {
  p.Circle(x, y, r);
  p.Shape(c);
}

// ---- holders -----------------------------------------------------------------------------------

void Fridge(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot;
  p.RoundRect(10, 8, w - 20, b - 8, 22);
  p.Shape(Hex(0x8fd0f8));
  // The closed picture ends inside this branch: an upper door from 16 to 112, a gap of 8, then the
  // lower door from 120 to b - 8. Nothing of the interior is drawn.
  if (!open) {
    p.RoundRect(18, 16, w - 36, 96, 14);
    p.Shape(Hex(0xa8dcff));
    p.RoundRect(18, 120, w - 36, b - 128, 14);
    p.Shape(Hex(0xa8dcff));
    for (double y : {40.0, 146.0}) {
      p.RoundRect(w - 42, y, 12, 44, 6);
      p.Shape(kWhite);
    }
    // Fridge magnets.
    p.Heart(60, 190, 12);
    p.Shape(Hex(0xff5c8a));
    p.Star(92, 240, 13, 6, 5);
    p.Shape(Hex(0xffd34a));
    return;
  }
  p.RoundRect(20, 18, w - 40, b - 30, 12);
  p.Fill(Hex(0xf4fbff));
  // The boards lie at y = 100, 180 and 260. The shelf areas in AddKitchen start at 30 + i * 80 and
  // are 74 high, so shelf0 ends at 104, halfway down its board (100 to 108). Both use the same
  // step of 80.
  for (int i = 0; i < 3; ++i) {
    const double y = 100 + i * 80;
    p.RoundRect(22, y, w - 44, 8, 3);
    p.Shape(Hex(0xbfe0ff), Shade::Flat);
  }
  p.Gloss(w / 2, 40, 40, 14, 0.9);
}

// Both states share the body and the worktop. Closed adds two doors and returns; open adds a dark
// cavity and one board.
void Cupboard(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot;
  p.RoundRect(8, 30, w - 16, b - 30, 10);
  p.Shape(Hex(0x6fcf9a));
  p.RoundRect(2, 14, w - 4, 24, 8);
  p.Shape(Hex(0xf4f4f8));
  if (!open) {
    // s mirrors the doors about the middle: at w = 240 the left one spans 16 to 117 and the right
    // one 123 to 224, with knobs at 104 and 136, close to the gap.
    for (int s : {0, 1}) {
      p.RoundRect(s ? w / 2 + 3 : 16, 46, w / 2 - 19, b - 56, 8);
      p.Shape(Hex(0x8fe0b0));
      Knob(p, s ? w / 2 + 16 : w / 2 - 16, 46 + (b - 56) / 2);
    }
    return;
  }
  p.Rect(16, 46, w - 32, b - 56);
  p.Fill(Darker(Hex(0x6fcf9a), 0.45));
  // The board is centred in the cavity: at h = 170 the cavity is 110 high and the board runs from
  // 97 to 105. The area shelf0 ends at 97, on top of it, and shelf1 ends at 156, the cavity's
  // bottom.
  p.Rect(16, 46 + (b - 56) / 2 - 4, w - 32, 8);
  p.Shape(Hex(0x8fe0b0), Shade::Flat);
}

// ---- appliances --------------------------------------------------------------------------------

void Cooker(Pen& p, double w, double h) {
  // A little barbecue grill: food goes straight on the bars, flames dance underneath.
  const double b = h - kFoot;
  // The legs spread: each foot lands 10 further out than its top, at 20 and 160 when w = 180.
  for (double x : {30.0, w - 30}) {
    p.Tube({{x, 80}, {x + (x < w / 2 ? -10 : 10), b}}, 8, Hex(0x3a3a48));
  }
  p.MoveTo(14, 46).LineTo(w - 14, 46).CurveTo(w - 20, 110, 20, 110, 14, 46).Close();
  p.Shape(Hex(0xe8383d));
  p.RoundRect(8, 38, w - 16, 14, 6);
  p.Shape(Hex(0x3a3a48));
  // At w = 180 this gives nine bars, from x = 22 to 150. Each MoveTo opens a new piece of the same
  // path, so the one Stroke after the loop paints them all.
  for (double x = 22; x < w - 16; x += 16) {
    p.MoveTo(x, 40).LineTo(x, 50);
  }
  p.Stroke(3, kSteelDark);
  p.Circle(w / 2, 84, 8);
  p.Shape(Hex(0xffd34a));
}

void Flame(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The same five-point drop is drawn twice, the inner one 8 in from the sides and 14 below the
  // tip. The inner drop uses Fill, not Shape, so no ink line separates the two colours.
  p.Smooth({{w / 2, 4}, {w - 6, b - 22}, {w / 2 + 10, b}, {w / 2 - 10, b}, {6, b - 22}});
  p.Shape(Hex(0xff7a2a));
  p.Smooth({{w / 2, 18}, {w - 14, b - 16}, {w / 2 + 6, b - 4}, {w / 2 - 6, b - 4}, {14, b - 16}});
  p.Fill(Hex(0xffd34a));
}

// The open body is a frame with a real hole, so the two states are drawn apart and the control
// panel is written out in both branches. A change to the panel or the knobs has to be made twice.
void Oven(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot;
  if (!open) {
    p.RoundRect(8, 8, w - 16, b - 8, 14);
    p.Shape(Hex(0xf4f4f8));
    p.RoundRect(16, 16, w - 32, 30, 8);
    p.Shape(Hex(0x3a3a48));
    for (int i = 0; i < 3; ++i) Knob(p, 36 + i * 24, 31, 7, Hex(0xe8383d));
    p.RoundRect(w - 60, 22, 36, 18, 5);
    p.Shape(Hex(0x7fe0ff), Shade::Flat);
    p.RoundRect(18, 56, w - 36, b - 68, 12);
    p.Shape(Hex(0xe6e6ee));
    p.RoundRect(34, 80, w - 68, b - 112, 10);
    p.Shape(Hex(0x4a3a48));
    p.Gloss(64, 96, 22, 10, 0.35);
    p.RoundRect(40, 64, w - 80, 10, 5);
    p.Shape(kSteelDark);
    return;
  }
  // Door down: the cavity is see-through, so what is inside (drawn between the oven and its
  // inside picture, Kitchen/OvenInside) shows; the closed door covers it.
  p.RoundRect(8, 8, w - 16, b - 8, 14);
  p.RoundRect(18, 56, w - 36, b - 96, 10);
  // The path now holds two nested rectangles. Even-odd counts the inner one as outside and leaves
  // it unpainted; under the winding rule both run the same way round and the hole would be filled.
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  p.Shape(Hex(0xf4f4f8));
  // The fill rule stays set on the cairo context, so it has to go back before the next shape.
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
  p.RoundRect(16, 16, w - 32, 30, 8);
  p.Shape(Hex(0x3a3a48));
  for (int i = 0; i < 3; ++i) Knob(p, 36 + i * 24, 31, 7, Hex(0xe8383d));
  p.RoundRect(w - 60, 22, 36, 18, 5);
  p.Shape(Hex(0xffb060), Shade::Flat);
  // The lowered door runs from 154 to 192 at h = 200 and overlaps the hole, which ends at 156, so
  // no slit shows between them.
  p.RoundRect(8, b - 42, w - 16, 38, 10);
  p.Shape(Hex(0xe6e6ee));
  p.RoundRect(40, b - 30, w - 80, 10, 5);
  p.Shape(kSteelDark);
}

void OvenInside(Pen& p, double w, double h) {
  // The warm back wall and the rack, seen through the open door.
  const double b = h - kFoot;
  // This wall reaches 2 units beyond the hole in Oven on every side, for example 16 against 18 at
  // the left and 158 against 156 at the bottom, so its edge stays hidden behind the frame.
  p.RoundRect(16, 54, w - 32, b - 92, 10);
  // The glowing band is a plain rectangle over the full width; the clip set by ShapeWith trims it
  // to the rounded corners.
  p.ShapeWith(Hex(0x6a3a3a), [&] {
    p.Rect(0, 54, w, 30);
    p.Fill(Hex(0xffb060));
  }, Shade::Flat);
  // At h = 200 this line is centred on y = 126 and 5 thick, so its top is at 123.5. The oven's
  // snap point at 124 puts food right on it.
  p.MoveTo(24, b - 70).LineTo(w - 24, b - 70);
  p.Stroke(5, kSteelDark);
  for (double x = 40; x < w - 30; x += 30) {
    p.MoveTo(x, b - 76).LineTo(x, b - 64);
  }
  p.Stroke(3, kSteelDark);
}

void Hob(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(6, 20, w - 12, b - 20, 10);
  p.Shape(Hex(0xf4b860));
  p.RoundRect(6, 8, w - 12, 28, 10);
  p.Shape(Hex(0x3a3a48));
  // The hot plate is centred on (w / 2, 22), which is (120, 22) at w = 240, the same spot as the
  // hob's snap point.
  p.Ellipse(w / 2, 22, w / 2 - 40, 9);
  p.Shape(Hex(0xe8383d), Shade::Flat);
  p.Ellipse(w / 2, 22, w / 2 - 60, 5);
  p.Fill(Hex(0xff8a6a));
  for (int s : {0, 1}) {
    p.RoundRect(s ? w / 2 + 6 : 20, 46, w / 2 - 26, b - 56, 8);
    p.Shape(Hex(0xffcc80));
    Knob(p, s ? w / 2 + 20 : w / 2 - 20, 46 + (b - 56) / 2, 6);
  }
}

// The handle takes the right end of the picture, so the pan's own centre is (w - 56) / 2, or 57 at
// w = 170, and not 85. The snap point uses that 57, while grab at x = 150 lies on the handle.
void Pan(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(w - 62, b - 30, 58, 14, 7);
  p.Shape(Hex(0x3a3a48));
  p.MoveTo(8, b - 30).LineTo(w - 64, b - 30).CurveTo(w - 70, b, 14, b, 8, b - 30).Close();
  p.Shape(Hex(0x4a4a5a));
  p.Ellipse((w - 56) / 2, b - 30, (w - 72) / 2, 7);
  p.Shape(Hex(0x2e2e38), Shade::Flat);
}

void Pot(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // At 140 by 90 the right handle covers x 120 to 140 and y 24 to 34, which is where the grab
  // point (130, 30) lies.
  for (double x : {10.0, w - 10}) {
    p.RoundRect(x - 10, b - 62, 20, 10, 5);
    p.Shape(Hex(0x3a3a48));
  }
  p.RoundRect(18, b - 70, w - 36, 70, 14);
  p.Shape(Hex(0xe8383d));
  p.Ellipse(w / 2, b - 70, w / 2 - 20, 8);
  p.Shape(Hex(0x8a2a2a), Shade::Flat);
  p.Gloss(40, b - 44, 10, 16, 0.4);
}

// The outer ellipse is centred 13 above b and is 13 high each way, so it just touches the floor
// line. The white middle is shifted up by 2: at h = 34 there are 3 units of rim behind it and 7 in
// front, which gives the view from above. The colour of the rim is the only difference between the
// two plates.
void Plate(Pen& p, double w, double h, Rgb rim) {
  const double b = h - kFoot;
  p.Ellipse(w / 2, b - 13, w / 2 - 6, 13);
  p.Shape(rim);
  p.Ellipse(w / 2, b - 15, w / 2 - 22, 8);
  p.Shape(kWhite, Shade::Flat);
}

void Bowl(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.MoveTo(6, b - 40).LineTo(w - 6, b - 40).CurveTo(w - 10, b + 2, 10, b + 2, 6, b - 40).Close();
  // The dots are laid over the whole picture and clipped to the bowl; the opening painted next
  // hides those just below the rim.
  p.ShapeWith(Hex(0xffd34a), [&] { Dots(p, kWhite, 0, 0, w, h, 14, 3); });
  p.Ellipse(w / 2, b - 40, w / 2 - 6, 7);
  p.Shape(Hex(0xf0b020), Shade::Flat);
}

void Tray(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(6, b - 30, w - 12, 30, 10);
  p.Shape(Hex(0x4fa8e8));
  for (int i = 0; i < 4; ++i) {
    // At w = 200 the hollows sit at about x = 30, 76.7, 123.3 and 170, and at y = 16. The slot
    // points in AddKitchen repeat this formula and have to follow any change.
    const double cx = 30 + i * (w - 60) / 3.0;
    p.Ellipse(cx, b - 22, 22, 7);
    p.Shape(Hex(0x3f8fd8), Shade::Flat);
  }
}

void Basket(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The wide stroke comes first and the narrow one on top, leaving an edge of kOutline on both
  // sides. The curve is built again in between because Stroke uses up the path. The body is
  // painted later, over the round ends of the handle.
  p.MoveTo(24, 40).CurveTo(30, 0, w - 30, 0, w - 24, 40);
  p.Stroke(8 + 2 * kOutline);
  p.MoveTo(24, 40).CurveTo(30, 0, w - 30, 0, w - 24, 40);
  p.Stroke(8, Hex(0xc98a4b));
  p.Poly({{6, 40}, {w - 6, 40}, {w - 20, b}, {20, b}});
  p.ShapeWith(Hex(0xd9a05b), [&] {
    // Checks takes the far corner, not a size: w and b are the right and bottom limits.
    Checks(p, Hex(0xc48a48), 0, 40, w, b, 10);
  });
}

void LunchBox(Pen& p, double w, double h) {
  // An open lunch box: three little compartments, the lid standing up behind.
  const double b = h - kFoot;
  // The lid goes first, so the box, which starts at 38, covers its lower 8 units.
  p.RoundRect(14, 6, w - 28, 40, 12);
  p.ShapeWith(Hex(0x7fd0ff), [&] { Dots(p, kWhite, 0, 0, w, 50, 16, 3); });
  p.RoundRect(6, 38, w - 12, b - 38, 14);
  p.Shape(Hex(0xff8ab8));
  p.RoundRect(14, 46, w - 28, 18, 8);
  p.Fill(Darker(Hex(0xff8ab8), 0.25));
  for (int i = 1; i < 3; ++i) {
    // The dividers cut the inner width, w - 28 = 142, into thirds, at about 61.3 and 108.7. The
    // slot points use half steps of the same thirds, about 37.7, 85 and 132.3, so each is in the
    // middle of a compartment.
    const double x = 14 + i * (w - 28) / 3.0;
    p.MoveTo(x, 46).LineTo(x, 62);
  }
  p.Stroke(4, Hex(0xffc8de));
  p.RoundRect(w / 2 - 16, b - 20, 32, 10, 5);
  p.Shape(Hex(0xffd34a));
}

void FruitBowl(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.MoveTo(6, 30).LineTo(w - 6, 30).CurveTo(w - 12, b - 10, 12, b - 10, 6, 30).Close();
  p.ShapeWith(Hex(0x4fc36a), [&] { Stripes(p, Hex(0x43ad5c), 0, 0, w, h, 14, 4); });
  // The opening spans y 21 to 39, and the three slot points at y = 36 lie inside it.
  p.Ellipse(w / 2, 30, w / 2 - 6, 9);
  p.Shape(Hex(0x2f8a4a), Shade::Flat);
  p.RoundRect(w / 2 - 26, b - 14, 52, 14, 6);
  p.Shape(Hex(0x43ad5c));
}

void Table(Pen& p, double w, double h) {
  // A low table for the floor: dishes let go on its top stay there.
  const double b = h - kFoot;
  // The legs start at 40 while the board reaches down to 46, so the board painted after them hides
  // their tops. The area named top covers the board's full height, 10 to 46.
  for (double x : {34.0, w - 34}) {
    p.RoundRect(x - 10, 40, 20, b - 40, 6);
    p.Shape(Darker(kWoodTop, 0.2));
  }
  p.RoundRect(6, 10, w - 12, 36, 14);
  p.ShapeWith(kWoodTop, [&] { Stripes(p, Darker(kWoodTop, 0.08), 0, 10, w, 46, 22, 4); });
  p.Gloss(w / 2 - 60, 22, 40, 6, 0.4);
}

void Jar(Pen& p, double w, double h) {
  // Glass, so the juice behind shows; the spout points left, the side it tips to.
  const double b = h - kFoot;
  p.Tube({{w - 24, 40}, {w - 6, 50}, {w - 8, 84}, {w - 26, 92}}, 8, Hex(0xdff2ff), true);
  p.Smooth({{22, 24}, {8, 16}, {16, 34}, {20, 60}, {18, b - 10}, {w / 2, b}, {w - 22, b - 10},
            {w - 22, 60}, {w - 24, 24}});
  // An alpha of 0.35 lets most of what is behind the glass show. Shade::Flat keeps the tint even,
  // and the callback adds the brighter streak inside the clip.
  p.ShapeWith(WithAlpha(Hex(0xdff2ff), 0.35), [&] {
    p.Poly({{24, 40}, {34, 40}, {30, b - 20}, {22, b - 20}});
    p.Fill(WithAlpha(kWhite, 0.7));
  }, Shade::Flat);
}

void JarLiquid(Pen& p, double w, double h) {
  // The base is h - 2 here, not h - kFoot: changing kFoot moves the jug's liquid point but not the
  // bottom of this drawing.
  const double b = h - 2;
  p.Smooth({{4, 6}, {w - 4, 6}, {w - 4, b - 12}, {w / 2, b}, {4, b - 12}});
  p.Fill(WithAlpha(kJuice, 0.92));
  p.Ellipse(w / 2, 7, w / 2 - 4, 4);
  p.Fill(WithAlpha(Lighter(kJuice, 0.4), 0.95));
}

void Glass(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The glass narrows by 6 on each side from rim to base. GlassLiquid has a similar slope, 4 on
  // each side, so a change of taper concerns both.
  p.Poly({{8, 8}, {w - 8, 8}, {w - 14, b}, {14, b}});
  p.ShapeWith(WithAlpha(Hex(0xdff2ff), 0.3), [&] {
    p.Poly({{14, 16}, {22, 16}, {24, b - 10}, {19, b - 10}});
    p.Fill(WithAlpha(kWhite, 0.7));
  }, Shade::Flat);
}

void GlassLiquid(Pen& p, double w, double h) {
  p.Poly({{2, 4}, {w - 2, 4}, {w - 6, h - 2}, {6, h - 2}});
  p.Fill(WithAlpha(kJuice, 0.92));
  p.Ellipse(w / 2, 5, w / 2 - 2, 3);
  p.Fill(WithAlpha(Lighter(kJuice, 0.4), 0.95));
}

void PizzaStation(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(8, 70, w - 16, b - 70, 10);
  // The board covers 60 to 80 and the checks start at 90, so a plain red band of 10 remains under
  // the board.
  p.ShapeWith(Hex(0xe8383d), [&] { Checks(p, kWhite, 8, 90, w - 8, b, 18); });
  p.RoundRect(2, 60, w - 4, 20, 8);
  p.Shape(kWoodTop);
  // The sign: a big slice.
  p.Poly({{w / 2 - 40, 14}, {w / 2 + 40, 14}, {w / 2, 62}});
  p.Shape(Hex(0xffcf5a));
  // The crust lies over the slice's straight edge at y = 14 and hides it.
  p.RoundRect(w / 2 - 44, 6, 88, 14, 7);
  p.Shape(Hex(0xd9904a));
  // The first entry alone fixes the element type of the list, so it is spelled std::pair and uses
  // 26.0 to make both members double.
  for (auto [x, y] : {std::pair{w / 2 - 16, 26.0}, {w / 2 + 14, 28.0}, {w / 2, 44.0}}) {
    p.Circle(x, y, 6);
    p.Shape(Hex(0xd6334a));
  }
}

// ---- pizza game --------------------------------------------------------------------------------

void PizzaBase(Pen& p, double w, double h) {
  // Everything is a share of r, 312 in the 640 picture and 67 in the 150 one, so both sizes show
  // the same layout.
  const double cx = w / 2, cy = h / 2, r = w / 2 - 8;
  p.Circle(cx, cy, r);
  p.Shape(Hex(0xe8a85a));
  p.Circle(cx, cy, r * 0.86);
  p.Shape(Hex(0xe8452e), Shade::Soft);
  // The fixed seed gives the same spots on every run and in both sizes. The angle is drawn before
  // the distance; swapping the two draws would change the pattern.
  Rand rnd(7);
  for (int i = 0; i < 22; ++i) {
    // The square root spreads the spots evenly over the area; without it they would crowd at the
    // centre. Centres stay within 0.7 r and spots add up to 0.09 r, so they end before the sauce's
    // edge at 0.86 r.
    const double a = rnd.Uniform(0, 2 * M_PI), d = std::sqrt(rnd.Uniform(0, 1)) * r * 0.7;
    p.Ellipse(cx + d * std::cos(a), cy + d * std::sin(a), r * 0.09, r * 0.06);
  }
  // All spots are in one path and filled once, so where they overlap the translucent colour is not
  // laid on twice.
  p.Fill(WithAlpha(Hex(0xffe08a), 0.85));
}

// n follows the order of kToppings. The onion ring is the default, so it serves 9 and also any
// number without a case. At 96 wide r is 40, which leaves a margin of 8 for the outline.
void Topping(Pen& p, int n, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w / 2 - 8;
  switch (n) {
    case 0:  // tomato slice
      p.Circle(cx, cy, r);
      p.Shape(Hex(0xf04a3a));
      for (int i = 0; i < 5; ++i) {
        // Five seeds, 72 degrees apart, halfway out from the centre. Only their places turn; the
        // ellipses themselves all lie flat.
        const double a = i * 2 * M_PI / 5;
        p.Ellipse(cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.18, r * 0.12);
      }
      p.Fill(Hex(0xffc8a0));
      break;
    case 1:  // pepperoni
      p.Circle(cx, cy, r);
      p.ShapeWith(Hex(0xc83a3a), [&] { Dots(p, Hex(0xf08a8a), 0, 0, w, h, 14, 3); });
      break;
    case 2:  // mushroom
      // The stem starts at cy and the cap reaches down to cy + 6, so the cap painted second hides
      // the stem's top.
      p.RoundRect(cx - r * 0.28, cy, r * 0.56, r * 0.9, 8);
      p.Shape(Hex(0xf6e6cc));
      p.MoveTo(cx - r, cy + 6).CurveTo(cx - r, cy - r, cx + r, cy - r, cx + r, cy + 6).Close();
      p.Shape(Hex(0xc98a4b));
      break;
    case 3:  // olive
      p.Circle(cx, cy, r * 0.8);
      p.Circle(cx, cy, r * 0.32);
      // Even-odd turns the inner circle into a hole that shows the pizza beneath. Shape also
      // strokes both circles, so the hole gets its own outline. The rule is put back afterwards
      // for the next drawing.
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
      p.Shape(Hex(0x3a3a48));
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
      break;
    case 4:  // green pepper ring
      p.Smooth({{cx, cy - r}, {cx + r, cy - r * 0.3}, {cx + r * 0.7, cy + r * 0.9}, {cx - r * 0.7, cy + r * 0.9},
                {cx - r, cy - r * 0.3}});
      // The hole repeats the outer five corners closer to the centre, in the same order, so
      // even-odd is needed here too.
      p.Smooth({{cx, cy - r * 0.62}, {cx + r * 0.62, cy - r * 0.2}, {cx + r * 0.42, cy + r * 0.55},
                {cx - r * 0.42, cy + r * 0.55}, {cx - r * 0.62, cy - r * 0.2}});
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
      p.Shape(Hex(0x4fc36a));
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
      break;
    case 5:  // cheese
      p.Smooth({{cx - r, cy - r * 0.5}, {cx + r * 0.3, cy - r}, {cx + r, cy - r * 0.2}, {cx + r * 0.6, cy + r},
                {cx - r * 0.2, cy + r * 0.6}, {cx - r * 0.9, cy + r * 0.5}});
      p.Shape(Hex(0xffe070));
      break;
    case 6:  // ham
      p.RoundRect(cx - r, cy - r * 0.7, 2 * r, 1.4 * r, r * 0.4);
      p.ShapeWith(Hex(0xff9aa8), [&] {
        // With r = 40 the ham is 80 by 56 and this lighter patch 56 by 32, which leaves an even
        // border of 12.
        p.RoundRect(cx - r * 0.7, cy - r * 0.4, r * 1.4, r * 0.8, r * 0.3);
        p.Fill(Hex(0xffb8c4));
      });
      break;
    case 7:  // pineapple
      p.Poly({{cx - r, cy + r * 0.7}, {cx, cy - r}, {cx + r, cy + r * 0.7}});
      p.ShapeWith(Hex(0xffd34a), [&] { Stripes(p, Hex(0xf0b820), 0, 0, w, h, 12, 3); });
      break;
    case 8:  // basil leaf
      p.MoveTo(cx - r, cy + r * 0.6).CurveTo(cx - r * 0.6, cy - r, cx + r * 0.8, cy - r, cx + r, cy - r * 0.8);
      // This curve goes on from the end of the first one, so the two form a single closed leaf.
      p.CurveTo(cx + r * 0.8, cy + r * 0.4, cx - r * 0.2, cy + r, cx - r, cy + r * 0.6).Close();
      p.Shape(Hex(0x3fae4a));
      p.MoveTo(cx - r * 0.8, cy + r * 0.5).LineTo(cx + r * 0.7, cy - r * 0.6);
      p.Stroke(2.5, Hex(0x2f8a3a));
      break;
    default:  // onion ring
      p.Ellipse(cx, cy, r, r * 0.8);
      // The inner radii are chosen so the ring is equally thick all round: with r = 40, 40 - 28.8
      // and 32 - 20.8 both give 11.2.
      p.Ellipse(cx, cy, r * 0.72, r * 0.52);
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
      p.Shape(Hex(0xd9a8e8));
      cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
      break;
  }
}

// Indexed by the same n as the switch in Topping and read for the notes. A new topping needs a
// case there, a name here and a higher limit in AddKitchen's last loop, which would otherwise skip
// it.
const char* kToppings[] = {"tomato", "pepperoni", "mushroom", "olive", "green pepper",
                           "cheese", "ham",       "pineapple", "basil", "onion"};

}  // namespace

// Each picture's size is written twice, in AddJob and in the callback, and the two have to agree,
// or the drawing no longer fits its canvas and anchors.
void AddKitchen(JobList& jobs) {
  // Puts the floor point at the bottom middle, for example (100, 336) on a 200 by 340 picture, and
  // returns the job so that more points can be chained on.
  auto stand = [](SpriteJob& j) -> SpriteJob& { return j.Point("floor", j.width / 2.0, j.height - kFoot); };
  for (bool open : {false, true}) {
    const std::string s = open ? "_Open" : "_Closed";
    // open is captured by value, because the loop variable is gone once its pass ends while the
    // callback may run later.
    SpriteJob& f = stand(AddJob(jobs, "Kitchen/Fridge" + s, 200, 340, [open](Pen& p) { Fridge(p, 200, 340, open); }));
    for (int i = 0; i < 3; ++i) f.Area("shelf" + std::to_string(i), 22, 30 + i * 80, 156, 74);
    f.Note(open ? "fridge, open, three shelves" : "fridge, closed");
    SpriteJob& c = stand(AddJob(jobs, "Kitchen/Cupboard" + s, 240, 170, [open](Pen& p) { Cupboard(p, 240, 170, open); }));
    c.Area("shelf0", 16, 46, 208, 51).Area("shelf1", 16, 101, 208, 55);
    c.Note(open ? "kitchen cupboard, open" : "kitchen cupboard, closed");
    SpriteJob& o = stand(AddJob(jobs, "Kitchen/Oven" + s, 200, 200, [open](Pen& p) { Oven(p, 200, 200, open); }));
    // The same anchors go on both oven states, so snap, shelf0 and door do not move when the door
    // opens.
    o.Point("snap", 100, 200 - kFoot - 72).Area("shelf0", 24, 60, 152, 72).Area("door", 8, 150, 184, 42);
    o.Note(open ? "oven, door open: a food dropped in shelf0 goes in, onto snap" : "oven, door closed");
  }
  stand(AddJob(jobs, "Kitchen/Table", 380, 130, [](Pen& p) { Table(p, 380, 130); }))
      .Area("top", 10, 10, 360, 36)
      .Note("low kitchen table standing on the floor band");
  stand(AddJob(jobs, "Kitchen/OvenInside", 200, 200, [](Pen& p) { OvenInside(p, 200, 200); }))
      .Note("inside of the oven, drawn behind what is in it and behind the oven's picture");
  {
    SpriteJob& l = stand(AddJob(jobs, "Kitchen/LunchBox", 170, 96, [](Pen& p) { LunchBox(p, 170, 96); }));
    l.Point("grab", 85, 60);
    for (int i = 0; i < 3; ++i) l.Point("slot" + std::to_string(i), 14 + (i + 0.5) * (170 - 28) / 3.0, 60);
    l.Note("lunch box, a container with three slots");
  }
  {
    SpriteJob& f = stand(AddJob(jobs, "Kitchen/FruitBowl", 170, 86, [](Pen& p) { FruitBowl(p, 170, 86); }));
    f.Point("grab", 85, 50);
    for (int i = 0; i < 3; ++i) f.Point("slot" + std::to_string(i), 45 + i * 40, 36);
    f.Note("fruit bowl, a container with three slots");
  }
  stand(AddJob(jobs, "Kitchen/Cooker", 180, 170, [](Pen& p) { Cooker(p, 180, 170); }))
      .Point("snap", 90, 40)
      .Point("flame", 90, 70)
      .Note("barbecue cooker; food sits on snap, flames rise from flame");
  stand(AddJob(jobs, "Kitchen/Flame", 44, 64, [](Pen& p) { Flame(p, 44, 64); }))
      .Note("flame particle");
  stand(AddJob(jobs, "Kitchen/Hob", 240, 130, [](Pen& p) { Hob(p, 240, 130); }))
      .Point("snap", 120, 22)
      .Note("counter with a hob; a pan's floor goes on snap");
  stand(AddJob(jobs, "Kitchen/Pan", 170, 50, [](Pen& p) { Pan(p, 170, 50); }))
      .Point("grab", 150, 23)
      .Point("snap", 57, 24)
      .Note("frying pan; food on snap, held by the handle");
  stand(AddJob(jobs, "Kitchen/Pot", 140, 90, [](Pen& p) { Pot(p, 140, 90); }))
      .Point("grab", 130, 30)
      .Point("snap", 70, 20)
      .Note("cooking pot");
  stand(AddJob(jobs, "Kitchen/Plate", 120, 34, [](Pen& p) { Plate(p, 120, 34, Hex(0x8fd0f8)); }))
      .Point("grab", 60, 17)
      .Point("snap", 60, 16)
      .Note("plate (a dish)");
  stand(AddJob(jobs, "Kitchen/Plate_Pink", 120, 34, [](Pen& p) { Plate(p, 120, 34, Hex(0xffa8d0)); }))
      .Point("grab", 60, 17)
      .Point("snap", 60, 16)
      .Note("pink plate (a dish)");
  stand(AddJob(jobs, "Kitchen/Bowl", 100, 56, [](Pen& p) { Bowl(p, 100, 56); }))
      .Point("grab", 50, 30)
      .Point("snap", 50, 20)
      .Note("bowl (a dish)");
  {
    SpriteJob& t = stand(AddJob(jobs, "Kitchen/Tray", 200, 42, [](Pen& p) { Tray(p, 200, 42); }));
    t.Point("grab", 100, 24);
    for (int i = 0; i < 4; ++i) t.Point("slot" + std::to_string(i), 30 + i * (200 - 60) / 3.0, 42 - kFoot - 22);
    t.Note("tray, a container with four slots");
  }
  {
    SpriteJob& t = stand(AddJob(jobs, "Kitchen/Basket", 160, 110, [](Pen& p) { Basket(p, 160, 110); }));
    t.Point("grab", 80, 14);
    // The slots are at x = 44, 80 and 116, symmetric about the basket's middle, 80.
    for (int i = 0; i < 3; ++i) t.Point("slot" + std::to_string(i), 44 + i * 36, 50);
    t.Note("basket, a container with three slots");
  }
  // A tipping vessel turns about its pivot: at the spout, the spout stays over the glass.
  stand(AddJob(jobs, "Kitchen/Jar", 100, 140, [](Pen& p) { Jar(p, 100, 140); }, 10.0 / 100, (140 - 18) / 140.0))
      .Point("grab", 80, 64)
      .Point("spout", 10, 18)
      .Point("liquid", 52, 140 - kFoot - 4)
      .Note("glass jug, spout on the left (it tips to the left, about its pivot at the spout); its liquid's pivot goes on liquid");
  stand(AddJob(jobs, "Kitchen/JarLiquid", 58, 96, [](Pen& p) { JarLiquid(p, 58, 96); }))
      .Note("juice in the jug: pivot at the bottom, scale y = how full");
  stand(AddJob(jobs, "Kitchen/Glass", 64, 90, [](Pen& p) { Glass(p, 64, 90); }))
      .Point("grab", 32, 46)
      .Point("activation", 32, 8)
      .Point("liquid", 32, 90 - kFoot - 2)
      .Note("glass; the jug pours near activation, the liquid's pivot goes on liquid");
  stand(AddJob(jobs, "Kitchen/GlassLiquid", 44, 74, [](Pen& p) { GlassLiquid(p, 44, 74); }))
      .Note("juice in a glass: pivot at the bottom, grows from scale 0 to 1");
  stand(AddJob(jobs, "Kitchen/PizzaStation", 220, 190, [](Pen& p) { PizzaStation(p, 220, 190); }))
      .Note("pizza station, opens the pizza game");
  AddJob(jobs, "Pizza/Base", 640, 640, [](Pen& p) { PizzaBase(p, 640, 640); }, 0.5, 0.5)
      .Note("pizza base of the pizza game; toppings dropped on it stay");
  // The pizza pieces skip stand and have their pivot in the middle. This one sets its own floor
  // point at 140, near the disc's lower edge at 142; stand would put it at 146.
  AddJob(jobs, "Pizza/BaseSmall", 150, 150, [](Pen& p) { PizzaBase(p, 150, 150); }, 0.5, 0.5)
      .Point("floor", 75, 150 - 10)
      .Point("grab", 75, 75)
      .Note("the house's pizza item base");
  for (int n = 0; n < 10; ++n) {
    AddJob(jobs, "Pizza/Topping_" + std::to_string(n), 96, 96, [n](Pen& p) { Topping(p, n, 96, 96); }, 0.5, 0.5)
        .Note(std::string("topping: ") + kToppings[n]);
  }
}

}  // namespace casita::art
