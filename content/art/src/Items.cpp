// The numbered item pictures "Items/item0" ... : foods (0-17), drinks and tableware (18-22),
// toys (23-35) and things for the bathroom and bedroom (36-47). Every item stands on its
// "floor" anchor and is held by its "grab" anchor.
#include <cmath>
#include <iterator>
#include <tuple>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// One row of kItems. AddItems turns a row into a job that calls draw with a Pen and this same w
// and h, so the size the picture is drawn for and the size the job is given can't drift apart. The
// drawing functions mix offsets from w, h and the centre with fixed pixel numbers, so a changed
// size moves some parts and not others; check the drawing after editing a row.
struct ItemDef {
  const char* name;  // what it is, for the README
  int w, h;
  double grabX, grabY;  // in canvas pixels
  void (*draw)(Pen&, double w, double h);
};

// Items stand on their lowest point, a few pixels above the canvas edge (room for the outline).
constexpr double kFoot = 4;

// Draws a leaf with its base at (x, y) and its tip len pixels away along angle, which is in
// radians. The outline is built along the local x axis and then turned, so Save and Restore keep
// the shift and rotation from reaching whatever the caller draws next. Each side bulges by about
// 0.24 * len: a leaf of 22 is roughly 11 pixels across at its widest.
void Leaf(Pen& p, double x, double y, double len, double angle, Rgb c = Hex(0x5cc25a)) {
  p.Save();
  p.Translate(x, y);
  p.Rotate(angle);
  p.MoveTo(0, 0).CurveTo(len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
  p.CurveTo(len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0).Close();
  p.Shape(c);
  p.Restore();
}

void Stem(Pen& p, double x0, double y0, double x1, double y1) {
  p.Tube({{x0, y0}, {x1, y1}}, 5, Hex(0x7a4a2a));
}

// ---- foods -------------------------------------------------------------------------------------

void Apple(Pen& p, double w, double h) {
  // Here and in the other drawings b is the floor line and y grows downwards, so b - 52 is 52
  // pixels above the floor. For the apple h is 80, which gives b = 76.
  const double b = h - kFoot;
  p.Smooth({{w / 2, b - 52}, {w / 2 + 18, b - 60}, {w - 6, b - 40}, {w - 10, b - 10},
            {w / 2 + 10, b}, {w / 2, b - 4}, {w / 2 - 10, b}, {10, b - 10}, {6, b - 40},
            {w / 2 - 18, b - 60}});
  p.Shape(Hex(0xe8383d));
  p.Gloss(w / 2 - 14, b - 42, 9, 7);
  // The stem starts in the dip of the outline at b - 52, and the leaf is set near its upper end;
  // both come after the body so that they lie over it.
  Stem(p, w / 2, b - 52, w / 2 + 3, b - 66);
  Leaf(p, w / 2 + 3, b - 62, 22, -0.4);
}

void Banana(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.MoveTo(8, b - 30).CurveTo(20, b + 2, w - 30, b + 4, w - 8, b - 36);
  p.CurveTo(w - 24, b - 20, 30, b - 14, 8, b - 30).Close();
  p.Shape(Hex(0xffd93b));
  p.RoundRect(w - 14, b - 46, 9, 14, 3);
  p.Shape(Hex(0x8a6a3a));
  p.MoveTo(20, b - 22).CurveTo(40, b - 10, w - 40, b - 10, w - 20, b - 28);
  p.Stroke(2, WithAlpha(Hex(0xc99a1a), 0.8));
}

// The root points right and the leaves point left. Everything hangs on the centre line cy, 18
// pixels above the floor, so the whole carrot can be raised or lowered by that one number.
void Carrot(Pen& p, double w, double h) {
  const double b = h - kFoot, cy = b - 18;
  p.Smooth({{26, cy - 16}, {w - 10, cy - 2}, {w - 8, cy + 2}, {26, cy + 16}, {18, cy}}, true, 0.8);
  p.Shape(Hex(0xff8a2a));
  // Collects three short marks at x = 38, 54 and 70, each 2 pixels lower than the one before; the
  // single Stroke after the loop draws them together.
  for (int i = 0; i < 3; ++i) {
    const double x = 38 + i * 16;
    p.MoveTo(x, cy - 10 + i * 2).LineTo(x + 6, cy - 8 + i * 2);
  }
  p.Stroke(2.5, Darker(Hex(0xff8a2a), 0.3));
  // Angles of -2.6, pi and 2.6 radians all point left, so the three leaves fan out from nearly the
  // same spot at the carrot's thick end.
  Leaf(p, 22, cy - 2, 22, -2.6);
  Leaf(p, 22, cy, 24, M_PI);
  Leaf(p, 22, cy + 2, 22, 2.6);
}

void Bread(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{8, b}, {6, b - 30}, {w * 0.3, b - 56}, {w * 0.7, b - 56}, {w - 6, b - 30}, {w - 8, b}});
  p.Shape(Hex(0xe0a050));
  // The cuts are centred at 0.3, 0.5 and 0.7 of the width, between the two top points of the loaf.
  // With w = 110 that is x = 33, 55 and 77.
  for (int i = 0; i < 3; ++i) {
    const double x = w * 0.3 + i * w * 0.2;
    p.MoveTo(x - 8, b - 32).LineTo(x + 8, b - 44);
  }
  p.Stroke(4, Hex(0xf5d08a));
  p.Gloss(w * 0.32, b - 44, 14, 6);
}

void Cheese(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{8, b}, {w - 8, b}, {w - 8, b - 30}, {14, b - 52}});
  p.ShapeWith(Hex(0xffd24a), [&] {
    // The first entry alone names std::tuple and so sets the element type for the whole list. Its
    // numbers must be doubles: a plain 30 would make x an int for all five holes. The other lists
    // of this kind follow the same rule.
    for (auto [x, y, r] : {std::tuple{30.0, b - 16, 6.0}, {54.0, b - 24, 5.0}, {66.0, b - 10, 4.0},
                           {20.0, b - 34, 4.0}, {44.0, b - 38, 3.5}}) {
      p.Circle(x, y, r);
    }
    p.Fill(Hex(0xe8b020));
  });
  p.MoveTo(w - 8, b - 30).LineTo(8, b - 30 + 4);
  p.Stroke(2, WithAlpha(kInk, 0.3));
}

void Egg(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{w / 2, b - 58}, {w - 8, b - 26}, {w / 2, b}, {8, b - 26}});
  p.Shape(Hex(0xfff4e0));
  p.Gloss(w / 2 - 8, b - 40, 6, 9);
}

void Fish(Pen& p, double w, double h) {
  const double b = h - kFoot, cy = b - 24;
  // The tail goes first because the body has to cover its root: the tail starts at w - 30 and the
  // body reaches w - 26, a 4 pixel overlap that hides the join.
  p.Poly({{w - 30, cy}, {w - 6, cy - 18}, {w - 12, cy}, {w - 6, cy + 18}});
  p.Shape(Hex(0xff9f43));
  p.Smooth({{8, cy}, {30, cy - 22}, {w - 40, cy - 16}, {w - 26, cy}, {w - 40, cy + 16}, {30, cy + 22}});
  // The stripe box starts at x = 30, just past the eye, which spans 19 to 29, so the head is left
  // out of the pattern.
  p.ShapeWith(Hex(0x4fb3e8), [&] { Stripes(p, Hex(0x7fd0ff), 30, cy - 30, 70, cy + 30, 14, 6, true); });
  p.Circle(24, cy - 4, 5);
  p.Shape(kWhite, Shade::Flat);
  p.Circle(25, cy - 4, 2.5);
  p.Fill(kInk);
}

void Sausage(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Capsule({18, b - 16}, {w - 18, b - 16}, 14);
  p.Shape(Hex(0xd96a5a));
  p.Gloss(36, b - 22, 14, 4);
  // Both end knots are put in one path and painted by one Shape. Their outer edges, x = 4 and w -
  // 4, match those of the capsule, whose end centres lie at 18 and w - 18 with a radius of 14.
  p.Circle(8, b - 16, 4);
  p.Circle(w - 8, b - 16, 4);
  p.Shape(Hex(0xb04a3a), Shade::Flat);
}

void Broccoli(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{w / 2 - 10, b}, {w / 2 + 10, b}, {w / 2 + 8, b - 34}, {w / 2 - 8, b - 34}});
  p.Shape(Hex(0x9bd06a));
  // Each floret gets its own Shape, so later ones overlap earlier ones as separate lumps. Together
  // they hide the top of the stalk, which was drawn before them and ends at b - 34, while the
  // lowest floret reaches down to b - 26.
  for (auto [x, y, r] : {std::tuple{w / 2 - 18, b - 44, 16.0}, {w / 2 + 18, b - 44, 16.0},
                         {w / 2, b - 58, 18.0}, {w / 2 - 6, b - 40, 14.0}}) {
    p.Circle(x, y, r);
    p.Shape(Hex(0x3fa34d));
  }
}

void Tomato(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Ellipse(w / 2, b - 27, w / 2 - 6, 27);
  p.Shape(Hex(0xf04a3a));
  p.Gloss(w / 2 - 14, b - 36, 8, 6);
  p.Star(w / 2, b - 52, 14, 5, 5);
  p.Shape(Hex(0x4fb34a));
}

void Strawberry(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{w / 2, b}, {8, b - 34}, {w / 2 - 14, b - 52}, {w / 2 + 14, b - 52}, {w - 8, b - 34}});
  p.ShapeWith(Hex(0xf0384a), [&] { Dots(p, Hex(0xffe08a), 0, b - 60, w, b, 12, 1.8); });
  p.Star(w / 2, b - 52, 16, 6, 5);
  p.Shape(Hex(0x4fb34a));
}

void Pear(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{w / 2, b - 70}, {w / 2 + 12, b - 58}, {w - 8, b - 22}, {w / 2, b}, {8, b - 22},
            {w / 2 - 12, b - 58}});
  p.Shape(Hex(0xb6d84a));
  p.Gloss(w / 2 - 10, b - 30, 7, 9);
  Stem(p, w / 2, b - 70, w / 2 + 4, b - 80);
}

void Cupcake(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{14, b - 34}, {w - 14, b - 34}, {w - 20, b}, {20, b}});
  p.ShapeWith(Hex(0x6fb8f0), [&] { Stripes(p, Hex(0x4f98d8), 0, 0, w, h, 10, 4, true); });
  // The icing is drawn after the paper cup and ends 2 pixels below the cup's rim (b - 32 against b
  // - 34), so no gap shows between them. The cherry follows for the same reason.
  p.Smooth({{8, b - 32}, {12, b - 50}, {w / 2, b - 66}, {w - 12, b - 50}, {w - 8, b - 32}});
  p.ShapeWith(Hex(0xff9fc8), [&] { Dots(p, Hex(0xffffff), 0, 0, w, h, 11, 1.6); });
  p.Circle(w / 2, b - 68, 8);
  p.Shape(Hex(0xe8203a));
  p.Gloss(w / 2 - 3, b - 71, 3, 2.5);
}

void Drumstick(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The bone is painted before the meat, whose right end at w - 32 covers the start of the bone at
  // w - 34. Swapping the two would lay the bone on top of the meat.
  p.Capsule({w - 34, b - 22}, {w - 12, b - 12}, 6);
  p.Shape(Hex(0xfbf2e0));
  p.Circle(w - 10, b - 16, 6);
  p.Circle(w - 12, b - 6, 6);
  p.Shape(Hex(0xfbf2e0));
  p.Smooth({{10, b - 26}, {24, b - 48}, {54, b - 44}, {w - 32, b - 26}, {50, b - 4}, {20, b - 6}});
  p.Shape(Hex(0xc8783a));
  p.Gloss(28, b - 36, 10, 6);
}

void Pepper(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{w / 2, b - 56}, {w - 8, b - 48}, {w - 10, b - 10}, {w / 2 + 8, b}, {w / 2, b - 6},
            {w / 2 - 8, b}, {10, b - 10}, {8, b - 48}});
  p.Shape(Hex(0xe8383d));
  p.Gloss(w / 2 - 12, b - 38, 6, 10);
  p.Tube({{w / 2, b - 54}, {w / 2 + 2, b - 64}, {w / 2 + 10, b - 68}}, 6, Hex(0x4fb34a));
}

void Corn(Pen& p, double w, double h) {
  const double b = h - kFoot, cy = b - 22;
  // Husk leaves fan out behind the left end of the cob.
  Leaf(p, 34, cy + 2, 30, -2.75, Hex(0x7fcc5a));
  // Angles of -2.75 and 2.75 radians point left, one leaf rising and one falling. With a length of
  // 30 the tips land near x = 6, still inside the canvas.
  Leaf(p, 34, cy + 2, 30, 2.75, Hex(0x6fbf4a));
  p.Smooth({{22, cy}, {34, cy - 17}, {w - 22, cy - 13}, {w - 8, cy}, {w - 22, cy + 13}, {34, cy + 17}});
  p.ShapeWith(Hex(0xffd84a), [&] { Checks(p, Hex(0xf0c030), 0, 0, w, h, 7); });
  // This last leaf is drawn after the cob so that it lies in front, wrapping the end that the
  // other two stand behind.
  Leaf(p, 26, cy + 6, 34, 0.2, Hex(0x8fd86a));
}

void Orange(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Circle(w / 2, b - 30, 30);
  p.ShapeWith(Hex(0xff9a2a), [&] { Dots(p, Hex(0xf08a1a), 0, 0, w, h, 9, 1.2); });
  p.Gloss(w / 2 - 11, b - 41, 8, 6);
  Leaf(p, w / 2, b - 58, 18, -0.6);
}

void Watermelon(Pen& p, double w, double h) {
  const double b = h - kFoot, top = b - 40;
  // A cubic curve whose ends are both at top and whose control points are both at c has its middle
  // at 0.25 * top + 0.75 * c. Setting that equal to b and solving gives c. For h = 50: b = 46, top
  // = 6, c = 59.33, and 1.5 + 44.5 = 46. The control points lie below the canvas, but the curve
  // itself stops at the floor.
  const double c = (b - 0.25 * top) / 0.75;  // the arc's lowest point lands on the floor
  p.MoveTo(8, top).LineTo(w - 8, top).CurveTo(w - 12, c, 12, c, 8, top).Close();
  p.Shape(Hex(0x3fae4a));
  // The same formula aimed 8 pixels higher, so the rind is 8 pixels thick at its lowest point,
  // matching the 8 pixels left at each upper corner. With h = 50 the flesh bottoms out at 38.
  const double c2 = (b - 8 - 0.25 * top) / 0.75;
  p.MoveTo(16, top).LineTo(w - 16, top).CurveTo(w - 20, c2, 20, c2, 16, top).Close();
  p.ShapeWith(Hex(0xff5a6a), [&] {
    // With w = 104 the seeds fall at x = 30, 44, 58 and 72; the next, 86, is past the limit of 84.
    // They gather in one path and the Fill below paints them together.
    for (double x = 30; x < w - 20; x += 14) p.Ellipse(x, top + 12, 2, 3.5);
    p.Fill(kInk);
  }, Shade::Flat);
}

// ---- drinks and tableware ----------------------------------------------------------------------

void Mug(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The handle is two circles in one path, radius 13 outside and 6 inside. It is drawn first so
  // that the mug's body, which ends at x = 54 when w = 80, covers its left part and leaves the
  // hole, from 56 to 68, open.
  p.Circle(w - 18, b - 28, 13);
  p.Circle(w - 18, b - 28, 6);
  // Even-odd filling is what turns the inner circle into a hole; under the winding rule two
  // circles running the same way would fill as one solid disc. The rule is part of the cairo
  // context's state, so it has to be set back afterwards or it would carry over to the shapes that
  // follow.
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  p.Shape(Hex(0x4fa8e8));
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
  p.RoundRect(8, b - 54, w - 34, 54, 10);
  p.ShapeWith(Hex(0x4fa8e8), [&] { Dots(p, kWhite, 0, 0, w, h, 13, 3); });
  p.Ellipse(8 + (w - 34) / 2, b - 52, (w - 34) / 2 - 3, 5);
  p.Shape(Hex(0x8a5230), Shade::Flat);
}

void Bottle(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{w / 2, b - 86}, {w / 2 + 8, b - 76}, {w / 2 + 6, b - 66}, {w / 2 - 6, b - 66}, {w / 2 - 8, b - 76}});
  p.Shape(Hex(0xffc24a));
  p.RoundRect(w / 2 - 14, b - 68, 28, 8, 3);
  p.Shape(Hex(0x8fd0f8));
  p.RoundRect(w / 2 - 16, b - 60, 32, 60, 10);
  p.ShapeWith(WithAlpha(Hex(0xeaf6ff), 1), [&] {
    // The milk's surface is at b - 34. The rectangle runs 6 pixels past the floor and across the
    // full canvas width, relying on ShapeWith to keep it inside the bottle's outline.
    p.Rect(0, b - 34, w, 40);
    p.Fill(Hex(0xfffaf0));
  });
  // Three measuring marks, 12 pixels apart, at b - 50, b - 38 and b - 26. They are stroked after
  // the body so the milk doesn't cover them.
  for (int i = 0; i < 3; ++i) {
    p.MoveTo(w / 2 + 6, b - 50 + i * 12).LineTo(w / 2 + 14, b - 50 + i * 12);
  }
  p.Stroke(2);
}

void Milk(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{8, b - 64}, {w / 2, b - 86}, {w - 8, b - 64}});
  p.Shape(Hex(0x4f98e8));
  p.Rect(8, b - 64, w - 16, 64);
  p.ShapeWith(kWhite, [&] {
    p.Rect(0, b - 30, w, 30);
    p.Fill(Hex(0x4f98e8));
  });
  p.Text("MILK", w / 2, b - 46, 12, Hex(0x4f98e8), false);
}

void JuiceBox(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The straw is drawn before the box, which hides its lower end: the straw starts at b - 62 and
  // the box's top edge is at b - 64.
  p.Tube({{w / 2 + 6, b - 62}, {w / 2 + 8, b - 76}, {w / 2 + 16, b - 78}}, 4, Hex(0xff6aa0));
  p.RoundRect(8, b - 64, w - 16, 64, 6);
  p.Shape(Hex(0xffb43a));
  p.Circle(w / 2, b - 30, 16);
  p.Shape(Hex(0xff8a1a));
  Leaf(p, w / 2, b - 44, 12, -0.6);
}

void Teapot(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Tube({{18, b - 34}, {8, b - 50}, {4, b - 58}}, 9, Hex(0xf48cc0));
  // Same ring method as the mug's handle, including the return to the winding rule. The grab point
  // in kItems, (90, 50), lies within this ring's outer circle, so moving the handle means moving
  // that point too.
  p.Circle(w - 16, b - 32, 14);
  p.Circle(w - 16, b - 32, 7);
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  p.Shape(Hex(0xf48cc0));
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
  p.Ellipse(w / 2, b - 28, w / 2 - 20, 28);
  p.ShapeWith(Hex(0xf48cc0), [&] { Hearts(p, kWhite, 0, 0, w, h, 20, 4); });
  p.Ellipse(w / 2, b - 54, 16, 6);
  p.Shape(Hex(0xe070a8));
  p.Circle(w / 2, b - 62, 5);
  p.Shape(Hex(0xffd34a));
}

// ---- toys --------------------------------------------------------------------------------------

void Teddy(Pen& p, double w, double h) {
  const Rgb fur = Hex(0xc98a4b), light = Hex(0xf0c890);
  const double b = h - kFoot;
  for (int s : {-1, 1}) {
    p.Ellipse(w / 2 + s * 20, b - 10, 14, 10);
    p.Shape(fur);
  }
  p.Ellipse(w / 2, b - 34, 26, 28);
  p.Shape(fur);
  p.Ellipse(w / 2, b - 32, 15, 16);
  p.Shape(light, Shade::Flat);
  for (int s : {-1, 1}) {
    p.Capsule({w / 2 + s * 22, b - 46}, {w / 2 + s * 34, b - 30}, 9);
    p.Shape(fur);
    // The ears must come before the head. Their centres are about 30 pixels from the head's centre
    // while the radii add up to 35, so the head covers the inner edge of each ear and they look
    // attached.
    p.Circle(w / 2 + s * 22, b - 96, 11);
    p.Shape(fur);
    p.Circle(w / 2 + s * 22, b - 96, 5);
    p.Fill(light);
  }
  p.Circle(w / 2, b - 76, 24);
  p.Shape(fur);
  p.Ellipse(w / 2, b - 68, 11, 8);
  p.Shape(light, Shade::Flat);
  p.Ellipse(w / 2, b - 71, 4, 3);
  p.Fill(kInk);
  for (int s : {-1, 1}) {
    p.Circle(w / 2 + s * 9, b - 82, 3.2);
    p.Fill(kInk);
  }
  p.MoveTo(w / 2 - 4, b - 65).CurveTo(w / 2 - 2, b - 62, w / 2 + 2, b - 62, w / 2 + 4, b - 65);
  p.Stroke(2);
  // A red bow tie.
  for (int s : {-1, 1}) {
    // The knot sits at b - 54, where the head, reaching down to b - 52, overlaps the body, which
    // starts at b - 62. The tie therefore covers the neck.
    p.Poly({{w / 2, b - 54}, {w / 2 + s * 12, b - 60}, {w / 2 + s * 12, b - 48}});
    p.Shape(Hex(0xe8383d));
  }
}

void Ball(Pen& p, double w, double h) {
  // The radius leaves 5 pixels on each side, and the centre is then set one radius above the floor
  // so the ball just touches it. For the 84 by 84 canvas: r = 37, centre (42, 43).
  const double b = h - kFoot, r = (w - 10) / 2;
  const double cx = w / 2, cy = b - r;
  const Rgb cols[] = {Hex(0xe8383d), Hex(0xffd34a), Hex(0x3f8fe8), Hex(0x4fc36a)};
  p.Circle(cx, cy, r);
  p.ShapeWith(kWhite, [&] {
    for (int i = 0; i < 4; ++i) {
      // Each coloured wedge is an eighth of a turn and they start a quarter turn apart, so four
      // white wedges of equal size remain between them. The -0.3 only tilts the pattern.
      const double a0 = i * M_PI / 2 - 0.3, a1 = a0 + M_PI / 4;
      // The wedge corners lie at twice the radius so that the straight edge joining them stays
      // outside the ball, at about 1.85 * r from the centre. Corners placed on the circle itself
      // would leave a sliver of white along the rim.
      p.MoveTo(cx, cy).LineTo(cx + r * 2 * std::cos(a0), cy + r * 2 * std::sin(a0));
      p.LineTo(cx + r * 2 * std::cos(a1), cy + r * 2 * std::sin(a1)).Close();
      p.Fill(cols[i]);
    }
  });
  p.Gloss(cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.22);
}

void Duck(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{8, b - 30}, {18, b - 6}, {w - 18, b}, {w - 8, b - 22}, {w - 24, b - 34}, {30, b - 34}});
  p.Shape(Hex(0xffd93b));
  p.Smooth({{16, b - 26}, {30, b - 36}, {46, b - 20}, {28, b - 14}});
  p.Shape(Hex(0xffc62b));
  p.Circle(w - 30, b - 48, 18);
  p.Shape(Hex(0xffd93b));
  p.Smooth({{w - 16, b - 48}, {w - 2, b - 46}, {w - 14, b - 40}});
  p.Shape(Hex(0xff8a2a));
  p.Circle(w - 28, b - 54, 3.5);
  p.Fill(kInk);
}

void Rocket(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  // The fins go under the hull: their inner edges are 12 pixels from the centre, while the hull is
  // 14 to 16 wide on each side and hides them.
  for (int s : {-1, 1}) {
    p.Poly({{cx + s * 12, b - 40}, {cx + s * 26, b - 14}, {cx + s * 24, b}, {cx + s * 12, b - 14}});
    p.Shape(Hex(0xe8383d));
  }
  p.Smooth({{cx, b - 104}, {cx + 16, b - 70}, {cx + 14, b - 8}, {cx - 14, b - 8}, {cx - 16, b - 70}});
  p.Shape(kWhite);
  p.Circle(cx, b - 62, 9);
  p.Shape(Hex(0x7fd0ff));
  // The nose cone repeats the hull's top point, b - 104. Move both together or the tip comes
  // apart.
  p.Smooth({{cx, b - 104}, {cx + 10, b - 86}, {cx - 10, b - 86}});
  p.Shape(Hex(0xe8383d));
}

void Drum(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Rect(10, b - 52, w - 20, 42);
  p.ShapeWith(Hex(0xe8383d), [&] {
    // Each pass adds one V of cord, 18 pixels wide. With w = 96 they start at 10, 28, 46, 64 and
    // 82; the last runs to x = 100, beyond the drum's side at 86, and counts on ShapeWith to cut
    // it off.
    for (double x = 10; x < w; x += 18) {
      p.MoveTo(x, b - 52).LineTo(x + 9, b - 10).LineTo(x + 18, b - 52);
    }
    p.Stroke(3, Hex(0xffd34a));
  });
  // The lower ellipse rounds off the drum's flat bottom edge and covers the lower tips of the
  // cord, so it has to follow the side. The skin is then laid over the top edge in the same way.
  p.Ellipse(w / 2, b - 10, w / 2 - 10, 8);
  p.Shape(Hex(0xe8383d));
  p.Ellipse(w / 2, b - 52, w / 2 - 10, 10);
  p.Shape(Hex(0xfff3e0));
  p.Tube({{w / 2 + 8, b - 58}, {w / 2 + 30, b - 74}}, 4, Hex(0xc98a4b));
}

void Doll(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  p.Poly({{cx - 22, b - 4}, {cx + 22, b - 4}, {cx + 12, b - 50}, {cx - 12, b - 50}});
  p.ShapeWith(Hex(0x8fd0f8), [&] { Dots(p, kWhite, 0, 0, w, h, 10, 2); });
  p.Circle(cx, b - 66, 18);
  p.Shape(Hex(0xfbd9bd));
  // The hair is painted over the head. Its last two points, at b - 76, form the fringe and keep it
  // above the eyes at b - 66.
  p.Smooth({{cx - 20, b - 62}, {cx - 18, b - 80}, {cx, b - 88}, {cx + 18, b - 80}, {cx + 20, b - 62},
            {cx + 12, b - 76}, {cx - 12, b - 76}});
  p.Shape(Hex(0xe8702a));
  for (int s : {-1, 1}) {
    p.Circle(cx + s * 6, b - 66, 2.5);
    p.Fill(kInk);
  }
  p.MoveTo(cx - 5, b - 58).CurveTo(cx - 2, b - 55, cx + 2, b - 55, cx + 5, b - 58);
  p.Stroke(2);
}

// Takes the wheel's centre, not its lowest point. To stand it on the floor the caller passes y = b
// - r, as ToyCar and Truck do with a radius of 12. Call it after the body so that the wheel lies
// in front.
void Wheel(Pen& p, double x, double y, double r) {
  p.Circle(x, y, r);
  p.Shape(Hex(0x3a3a48));
  p.Circle(x, y, r * 0.45);
  p.Shape(Hex(0xc9c9d6), Shade::Flat);
}

void Train(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(w - 46, b - 62, 36, 36, 4);
  p.Shape(Hex(0xe8383d));
  p.RoundRect(w - 40, b - 56, 24, 16, 3);
  p.Shape(Hex(0x7fd0ff), Shade::Flat);
  p.RoundRect(14, b - 40, w - 30, 26, 6);
  p.Shape(Hex(0x3f8fe8));
  p.Rect(28, b - 56, 14, 18);
  p.Shape(Hex(0x3a3a48));
  // The literals need their decimal point: w - 28 is a double, and a braced list in a range-for
  // must have a single type. With w = 124 the wheels are at 30, 58 and 96.
  for (double x : {30.0, 58.0, w - 28}) Wheel(p, x, b - 12, 11);
}

void Robot(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  for (int s : {-1, 1}) {
    // RoundRect takes a left edge while s * 10 gives the centre of a leg, hence the - 7, half of
    // the 14 pixel width. The torso comes next and covers the top 2 pixels of each leg.
    p.RoundRect(cx + s * 10 - 7, b - 20, 14, 20, 4);
    p.Shape(Hex(0x9aa6b8));
  }
  p.RoundRect(cx - 24, b - 56, 48, 38, 8);
  p.Shape(Hex(0xb8c4d6));
  p.Circle(cx, b - 38, 7);
  p.Shape(Hex(0xe8383d));
  for (int s : {-1, 1}) {
    p.Capsule({cx + s * 26, b - 50}, {cx + s * 32, b - 30}, 5);
    p.Shape(Hex(0x9aa6b8));
  }
  // The antenna is drawn before the head, which starts at b - 88 and so hides the antenna's foot
  // at b - 86.
  p.Tube({{cx, b - 86}, {cx, b - 96}}, 3, Hex(0x9aa6b8));
  p.Circle(cx, b - 98, 5);
  p.Shape(Hex(0xffd34a));
  p.RoundRect(cx - 20, b - 88, 40, 32, 8);
  p.Shape(Hex(0xb8c4d6));
  for (int s : {-1, 1}) {
    p.Circle(cx + s * 9, b - 74, 5);
    p.Shape(Hex(0x7fe0ff), Shade::Flat);
  }
  p.RoundRect(cx - 8, b - 66, 16, 4, 2);
  p.Fill(kInk);
}

void Book(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The cover is placed from the top, and its height of b - 8 makes it end exactly on the floor:
  // with h = 96 it runs from 8 to 92.
  p.RoundRect(10, 8, w - 20, b - 8, 5);
  p.Shape(Hex(0x8d5fbf));
  p.Rect(10, 8, 12, b - 8);
  p.Shape(Hex(0x7a4fac), Shade::Flat);
  // The star is centred on the cover to the right of the spine, not on the whole book. The spine
  // takes 12 pixels, so the centre shifts by half of that, 6.
  p.Star(w / 2 + 6, b / 2 + 2, 18, 8, 5);
  p.Shape(Hex(0xffd34a));
}

void ToyCar(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{10, b - 16}, {14, b - 30}, {34, b - 34}, {46, b - 54}, {w - 40, b - 54}, {w - 24, b - 34},
            {w - 10, b - 30}, {w - 8, b - 16}});
  p.Shape(Hex(0xffc62b));
  p.Poly({{52, b - 36}, {58, b - 49}, {w / 2 + 4, b - 49}, {w / 2 + 4, b - 36}});
  p.Shape(Hex(0x7fd0ff), Shade::Flat);
  p.Poly({{w / 2 + 12, b - 36}, {w / 2 + 12, b - 49}, {w - 44, b - 49}, {w - 32, b - 36}});
  p.Shape(Hex(0x7fd0ff), Shade::Flat);
  for (double x : {30.0, w - 30}) Wheel(p, x, b - 12, 12);
}

void Xylophone(Pen& p, double w, double h) {
  const double b = h - kFoot;
  const Rgb c[] = {Hex(0xe8383d), Hex(0xff9a2a), Hex(0xffd34a), Hex(0x4fc36a), Hex(0x3f8fe8),
                   Hex(0x8d5fbf)};
  p.Poly({{8, b - 8}, {w - 8, b - 16}, {w - 8, b - 6}, {8, b}});
  p.Shape(Hex(0xc98a4b));
  for (int i = 0; i < 6; ++i) {
    // The bars share a bottom edge at b - 10 and shrink by 4 pixels each, from 40 down to 20. Six
    // slots divide w - 28, and 3 pixels of each are left as a gap: with w = 116 a slot is 14.67
    // wide and its bar 11.67. The number of bars has to match the colours in c.
    const double x = 14 + i * (w - 28) / 6.0, hh = 40 - i * 4;
    p.RoundRect(x, b - 10 - hh, (w - 28) / 6.0 - 3, hh, 4);
    p.Shape(c[i]);
  }
}

void Dino(Pen& p, double w, double h) {
  const double b = h - kFoot;
  const Rgb g = Hex(0x6fcf5a);
  for (double x : {34.0, 62.0}) {
    p.RoundRect(x - 8, b - 22, 16, 22, 5);
    p.Shape(g);
  }
  p.Smooth({{8, b - 30}, {30, b - 46}, {60, b - 50}, {80, b - 60}, {86, b - 78}, {w - 6, b - 74},
            {w - 10, b - 58}, {84, b - 40}, {66, b - 18}, {30, b - 18}});
  p.Shape(g);
  for (int i = 0; i < 4; ++i) {
    // The spikes stand at x = 30, 44, 58 and 72. Their bases rise by 2 pixels a step and their
    // tips by 3, so they follow the back up towards the neck and grow slightly taller.
    const double x = 30 + i * 14;
    p.Poly({{x - 6, b - 44 - i * 2}, {x, b - 56 - i * 3}, {x + 6, b - 46 - i * 2}});
    p.Shape(Hex(0xff9a2a));
  }
  p.Circle(w - 20, b - 70, 3);
  p.Fill(kInk);
}

void Top(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  p.Tube({{cx, b - 60}, {cx, b - 70}}, 6, Hex(0xc98a4b));
  p.Smooth({{cx, b}, {cx + 30, b - 30}, {cx + 24, b - 50}, {cx - 24, b - 50}, {cx - 30, b - 30}});
  p.ShapeWith(Hex(0xff5c8a), [&] { Stripes(p, Hex(0xffd34a), 0, b - 44, w, b, 12, 5); });
}

// ---- bathroom and bedroom ----------------------------------------------------------------------

void Toothbrush(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Capsule({10, b - 10}, {w - 30, b - 10}, 6);
  p.Shape(Hex(0x3fb8e8));
  p.RoundRect(w - 34, b - 24, 26, 12, 3);
  p.ShapeWith(kWhite, [&] { Stripes(p, Hex(0x8fd0f8), 0, 0, w, h, 5, 2, true); }, Shade::Flat);
}

void Soap(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(8, b - 28, w - 16, 28, 12);
  p.Shape(Hex(0xffa8d0));
  for (auto [x, y, r] : {std::tuple{w - 16, b - 36, 6.0}, {w - 26, b - 40, 4.0}, {20.0, b - 34, 5.0}}) {
    p.Circle(x, y, r);
    p.Shape(WithAlpha(Hex(0xe0f4ff), 0.9), Shade::Flat);
  }
}

void Shampoo(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(w / 2 - 8, b - 84, 16, 14, 3);
  p.Shape(kWhite);
  p.RoundRect(8, b - 72, w - 16, 72, 12);
  p.Shape(Hex(0x4fc3a0));
  // The label spans b - 50 to b - 24, and the heart is placed at its middle, b - 37. Shift them
  // together.
  p.RoundRect(14, b - 50, w - 28, 26, 5);
  p.Shape(kWhite, Shade::Flat);
  p.Heart(w / 2, b - 37, 7);
  p.Shape(Hex(0xff5c8a));
}

void Comb(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.MoveTo(8, b - 30);
  // Traces the comb's lower edge as part of one closed outline, so the order of the points
  // matters: down to a tooth's tip, 4 pixels across, then up to the spine at b - 22. The next
  // tooth starts 7 pixels further on, leaving a 3 pixel gap at the tips that has one slanted side.
  // With w = 96 there are twelve teeth, starting at x = 8 and ending with the one at 85.
  for (double x = 8; x < w - 8; x += 7) p.LineTo(x, b - 8).LineTo(x + 4, b - 8).LineTo(x + 4, b - 22);
  p.LineTo(w - 8, b - 22).LineTo(w - 8, b - 30).Close();
  p.Shape(Hex(0xff8ac0));
}

void Hairdryer(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The handle is drawn first so that the barrel covers its top: the handle starts at b - 44 and
  // the barrel, 18 pixels in radius, reaches down to b - 38.
  p.RoundRect(w - 44, b - 44, 20, 44, 8);
  p.Shape(Hex(0x8d5fbf));
  p.Capsule({26, b - 56}, {w - 22, b - 56}, 18, 18);
  p.Shape(Hex(0xb08ae0));
  p.Ellipse(10, b - 56, 6, 16);
  p.Shape(Hex(0x7a4fac));
}

void Pillow(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Smooth({{14, b - 6}, {w / 2, b - 2}, {w - 14, b - 6}, {w - 8, b - 26}, {w - 14, b - 46},
            {w / 2, b - 50}, {14, b - 46}, {8, b - 26}});
  p.ShapeWith(Hex(0xbfe0ff), [&] { Stars(p, kWhite, 0, 0, w, h, 22, 4); });
}

void Clock(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  for (int s : {-1, 1}) {
    p.Circle(cx + s * 22, b - 70, 10);
    p.Shape(Hex(0xffd34a));
    p.Capsule({cx + s * 20, b - 14}, {cx + s * 26, b}, 4);
    p.Shape(Hex(0x3a3a48));
  }
  p.Circle(cx, b - 40, 32);
  p.Shape(Hex(0xe8383d));
  p.Circle(cx, b - 40, 24);
  p.Shape(kWhite, Shade::Flat);
  // The second MoveTo goes back to the centre without drawing, so the two hands are separate lines
  // in a single stroke.
  p.MoveTo(cx, b - 40).LineTo(cx, b - 56).MoveTo(cx, b - 40).LineTo(cx + 12, b - 36);
  p.Stroke(3.5);
}

void Phone(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(8, 8, w - 16, b - 8, 9);
  p.Shape(Hex(0x3a3a48));
  p.RoundRect(13, 16, w - 26, b - 34, 4);
  p.ShapeWith(Hex(0x7fd0ff), [&] {
    // The buttons use fixed heights measured from the top of the canvas, while the screen's lower
    // edge follows h. A shorter phone would need these rows moved by hand.
    p.Circle(w / 2 - 6, 34, 5);
    p.Circle(w / 2 + 6, 34, 5);
    p.Circle(w / 2 - 6, 48, 5);
    p.Circle(w / 2 + 6, 48, 5);
    p.Fill(Hex(0xffd34a));
  }, Shade::Flat);
  p.Circle(w / 2, b - 9, 4);
  p.Shape(Hex(0x9aa6b8), Shade::Flat);
}

void Umbrella(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  // The shaft is measured partly from the floor and the folded canopy entirely from the top, so a
  // different h changes only how much shaft shows between canopy and hook. The canopy is drawn
  // second and hides the shaft's upper end.
  p.Tube({{cx, 20}, {cx, b - 10}, {cx - 4, b - 2}, {cx - 10, b - 6}}, 4, Hex(0x6b4a35), true);
  p.Smooth({{cx, 8}, {cx + 12, 40}, {cx + 10, 80}, {cx, 86}, {cx - 10, 80}, {cx - 12, 40}});
  p.ShapeWith(Hex(0x3f8fe8), [&] { Dots(p, kWhite, 0, 0, w, h, 14, 3); });
}

void Vase(Pen& p, double w, double h) {
  const double b = h - kFoot, cx = w / 2;
  // The stems start at b - 40, below the rim at b - 50, and the vase is painted last to hide their
  // feet. Each stem ends 4 pixels below the centre of its flower, so a flower and its stem must be
  // moved together.
  Stem(p, cx, b - 40, cx - 8, 24);
  Stem(p, cx, b - 40, cx + 10, 30);
  for (auto [x, y, c] : {std::tuple{cx - 8, 20.0, 0xff5c8a}, {cx + 10, 26.0, 0xffd34a}}) {
    // Five petals of radius 6 sit 8 pixels from the centre, 72 degrees apart. Neighbours are about
    // 9.4 pixels from each other, less than two radii, so they overlap, and one Shape paints them
    // as a single blossom.
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * M_PI / 5;
      p.Circle(x + 8 * std::cos(a), y + 8 * std::sin(a), 6);
    }
    p.Shape(Hex(c));
    p.Circle(x, y, 4);
    p.Shape(Hex(0xff9a2a), Shade::Flat);
  }
  p.Smooth({{cx - 12, b - 50}, {cx + 12, b - 50}, {cx + 22, b - 20}, {cx + 14, b}, {cx - 14, b},
            {cx - 22, b - 20}});
  p.Shape(Hex(0x31b0c9));
}

void Sunglasses(Pen& p, double w, double h) {
  const double b = h - kFoot;
  for (int s : {-1, 1}) {
    // A lens is placed by its left edge, so s can't simply mirror the offset: the right lens
    // covers 4 to 38 from the centre and the left one -38 to -4. The highlight offsets, 14 and
    // -28, are each 10 pixels from their lens's left edge, so both lenses shine on the same side.
    p.RoundRect(w / 2 + (s > 0 ? 4 : -38), b - 26, 34, 24, 10);
    p.Shape(Hex(0x3a3a48));
    p.Gloss(w / 2 + (s > 0 ? 14 : -28), b - 18, 6, 4);
  }
  p.MoveTo(w / 2 - 6, b - 22).CurveTo(w / 2 - 2, b - 28, w / 2 + 2, b - 28, w / 2 + 6, b - 22);
  p.Stroke(4);
}

void Truck(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(10, b - 48, w - 54, 32, 4);
  p.Shape(Hex(0x4fc36a));
  // The cab starts at w - 46, 2 pixels inside the cargo box's right end at w - 44, and is drawn
  // over it to hide the seam.
  p.Smooth({{w - 46, b - 16}, {w - 46, b - 60}, {w - 24, b - 60}, {w - 10, b - 40}, {w - 10, b - 16}});
  p.Shape(Hex(0xe8383d));
  p.Poly({{w - 40, b - 54}, {w - 26, b - 54}, {w - 18, b - 42}, {w - 40, b - 42}});
  p.Shape(Hex(0x7fd0ff), Shade::Flat);
  for (double x : {28.0, w - 30}) Wheel(p, x, b - 12, 12);
}

// A row's position is its number in "Items/item0" and onwards, so inserting, removing or
// reordering rows renames the pictures after that point; adding at the end leaves existing names
// alone. The grab point is set by hand for each drawing and doesn't follow when the drawing
// changes.
const ItemDef kItems[] = {
    {"apple", 70, 80, 35, 45, Apple},
    {"banana", 100, 56, 50, 32, Banana},
    {"carrot", 104, 46, 60, 24, Carrot},
    {"bread", 110, 66, 55, 36, Bread},
    {"cheese", 90, 62, 45, 34, Cheese},
    {"egg", 52, 66, 26, 38, Egg},
    {"fish", 110, 56, 55, 28, Fish},
    {"sausage", 96, 38, 48, 20, Sausage},
    {"broccoli", 76, 84, 38, 46, Broccoli},
    {"tomato", 70, 74, 35, 40, Tomato},
    {"strawberry", 60, 74, 30, 40, Strawberry},
    {"pear", 64, 90, 32, 50, Pear},
    {"cupcake", 72, 90, 36, 50, Cupcake},
    {"drumstick", 96, 58, 48, 32, Drumstick},
    {"pepper", 64, 80, 32, 44, Pepper},
    {"corn", 104, 50, 52, 26, Corn},
    {"orange", 70, 80, 35, 44, Orange},
    {"watermelon", 104, 50, 52, 22, Watermelon},
    {"mug", 80, 64, 62, 34, Mug},
    {"baby bottle", 48, 94, 24, 50, Bottle},
    {"milk carton", 60, 96, 30, 50, Milk},
    {"juice box", 60, 88, 30, 50, JuiceBox},
    {"teapot", 108, 84, 90, 50, Teapot},
    {"teddy bear", 96, 122, 48, 60, Teddy},
    {"ball", 84, 84, 42, 42, Ball},
    {"rubber duck", 84, 76, 40, 38, Duck},
    {"rocket", 60, 112, 30, 56, Rocket},
    {"drum", 96, 84, 48, 44, Drum},
    {"doll", 60, 96, 30, 50, Doll},
    {"train", 124, 72, 62, 40, Train},
    {"robot", 80, 106, 40, 54, Robot},
    {"picture book", 80, 96, 40, 50, Book},
    {"toy car", 120, 64, 60, 34, ToyCar},
    {"xylophone", 116, 60, 58, 36, Xylophone},
    {"toy dinosaur", 116, 86, 58, 46, Dino},
    {"spinning top", 72, 80, 36, 44, Top},
    {"toothbrush", 104, 32, 40, 14, Toothbrush},
    {"soap", 72, 48, 36, 24, Soap},
    {"shampoo", 56, 92, 28, 48, Shampoo},
    {"comb", 96, 36, 48, 22, Comb},
    {"hairdryer", 100, 82, 66, 30, Hairdryer},
    {"pillow", 116, 58, 58, 30, Pillow},
    {"alarm clock", 84, 90, 42, 50, Clock},
    {"toy phone", 52, 92, 26, 48, Phone},
    {"umbrella", 44, 116, 22, 60, Umbrella},
    {"flower vase", 64, 110, 32, 70, Vase},
    {"sunglasses", 92, 36, 46, 20, Sunglasses},
    {"toy truck", 116, 70, 60, 36, Truck},
};

}  // namespace

// Adds one job to jobs for each row of kItems, in table order, and chains both anchors and the
// README note onto it.
void AddItems(JobList& jobs) {
  for (int n = 0; n < static_cast<int>(std::size(kItems)); ++n) {
    const ItemDef d = kItems[n];
    AddJob(jobs, "Items/item" + std::to_string(n), d.w, d.h,
           [d](Pen& p) { d.draw(p, d.w, d.h); })
        .Point("floor", d.w / 2.0, d.h - kFoot)
        .Point("grab", d.grabX, d.grabY)
        .Note(d.name);
  }
}

}  // namespace casita::art
