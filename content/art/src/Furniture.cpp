// Furniture of the living room, bedroom, bathroom and playroom: seats and beds (with the sit
// heights the character rigs need), holders with closed and open pictures and their shelf
// areas, the wardrobe, rides, toys that change picture, lamps and the bin.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Painters take their floor line as b = h - kFoot, and AddFurniture sets the "floor" anchor at the
// same height, so changing this moves both. Points and areas written there as plain numbers, such
// as a block's snap at y 6, do not follow it.
constexpr double kFoot = 4;               // lowest drawn point above the canvas edge
// Measured up from the floor line, while y grows downwards. A canvas 180 high has its floor at 176
// and its seat at 176 - 66 = 110. Painters and the sit anchors both start from this value, so a
// character stays on the seat if it changes.
constexpr double kSeatHeight = 66;        // seat top above the floor, pixels: adults' feet rest
                                          // on the floor, young characters' feet dangle
const Rgb kWood = Hex(0xd49a5a), kWoodDark = Hex(0xb07a40);

// Draws two equal legs. x0 and x1 are the centre lines of the legs, not their outer edges, so a
// leg of width 14 at x 18 covers 11 to 25. bottom must lie below top, since their difference is
// the height.
void Legs(Pen& p, double x0, double x1, double top, double bottom, double w, Rgb c) {
  for (double x : {x0, x1}) {
    p.RoundRect(x - w / 2, top, w, bottom - top, w / 3);
    p.Shape(c);
  }
}

void Knob(Pen& p, double x, double y, double r = 6) {
  p.Circle(x, y, r);
  p.Shape(Hex(0xffd34a));
}

// ---- seats -------------------------------------------------------------------------------------

void Chair(Pen& p, double w, double h, Rgb seat, Rgb frame) {
  // At 180 high this gives b = 176 and sy = 110, the same y that sitAt gives the "sit" anchor.
  // Pieces are painted from back to front: back legs, back, front legs, seat.
  const double b = h - kFoot, sy = b - kSeatHeight;
  Legs(p, 30, w - 30, sy, b - 10, 11, Darker(frame, 0.15));  // back legs, behind
  // The back is wide, so it shows on both sides of whoever sits on the chair.
  p.RoundRect(14, sy - 96, w - 28, 100, 22);
  p.ShapeWith(seat, [&] { Stripes(p, Lighter(seat, 0.2), 0, 0, w, h, 26, 9, true); });
  Legs(p, 18, w - 18, sy + 6, b, 14, frame);
  // The cushion starts 10 above sy and is 24 thick, so at 180 high it covers y 100 to 124 and
  // hides the tops of the front legs, which start at sy + 6. The sit anchor at 110 falls inside
  // the cushion, not on its upper edge.
  p.RoundRect(6, sy - 10, w - 12, 24, 10);
  p.Shape(Lighter(seat, 0.1));
}

void Sofa(Pen& p, double w, double h) {
  // The seat line is 4 lower than a chair's. At 200 high, sy = 196 - 66 + 4 = 134, and the "sit0"
  // to "sit2" anchors repeat the same + 4, so change both together.
  const double b = h - kFoot, sy = b - kSeatHeight + 4;
  const Rgb c = Hex(0x4fa8e8);
  Legs(p, 40, w - 40, b - 16, b, 14, kWoodDark);
  // The height is sy - 4 from y 20, so the back ends at sy + 16, behind the seat front that starts
  // at sy - 12. The overlap keeps a gap from showing between them.
  p.RoundRect(30, 20, w - 60, sy - 4, 26);
  p.Shape(c);
  // Three back cushions share the width w - 80. At 420 wide the step is 113.3 and each cushion is
  // 6 narrower, which leaves the gaps between them.
  for (int i = 0; i < 3; ++i) {
    p.RoundRect(40 + i * (w - 80) / 3.0, 34, (w - 80) / 3.0 - 6, sy - 40, 18);
    p.Shape(Lighter(c, 0.12));
  }
  p.RoundRect(22, sy - 12, w - 44, b - 14 - (sy - 12), 16);
  p.Shape(Darker(c, 0.06));
  // The armrests come after the back and the seat front so that they cover the ends of both. At
  // 420 wide they span 8 to 50 and 370 to 412.
  for (int s : {0, 1}) {
    p.RoundRect(s ? w - 50 : 8, sy - 44, 42, b - 12 - (sy - 44), 18);
    p.Shape(c);
  }
  // Two seams split the seat into thirds of w - 44. At 420 wide they fall at about 147 and 273,
  // and the three sit anchors lie midway between seams and ends, at about 85, 210 and 335. The
  // loop only collects the lines; the one Stroke after it draws both.
  for (int i = 1; i < 3; ++i) {
    const double x = 22 + i * (w - 44) / 3.0;
    p.MoveTo(x, sy - 6).LineTo(x, sy + 12);
  }
  p.Stroke(3, WithAlpha(kInk, 0.5));
}

void Armchair(Pen& p, double w, double h) {
  // Uses the same lowered seat line as the sofa: 134 at 200 high. The armchair's "sit" anchor
  // spells out the same + 4 instead of using sitAt.
  const double b = h - kFoot, sy = b - kSeatHeight + 4;
  const Rgb c = Hex(0xf28a5a);
  Legs(p, 36, w - 36, b - 16, b, 12, kWoodDark);
  // The back's height is sy, from y 16, so it runs on to sy + 16 and its lower end is covered by
  // the seat front painted next, which begins at sy - 10.
  p.RoundRect(30, 16, w - 60, sy, 30);
  p.ShapeWith(c, [&] { Dots(p, Lighter(c, 0.25), 0, 0, w, h, 20, 4); });
  p.RoundRect(24, sy - 10, w - 48, b - 14 - (sy - 10), 16);
  p.Shape(Darker(c, 0.05));
  for (int s : {0, 1}) {
    p.RoundRect(s ? w - 46 : 6, sy - 40, 40, b - 12 - (sy - 40), 18);
    p.Shape(c);
  }
}

void Stool(Pen& p, double w, double h) {
  // At 90 high, b = 86 and sy = 20. The round seat is centred 4 below sy with a half height of 14,
  // so it spans 10 to 38 and covers the leg tops that start at 20.
  const double b = h - kFoot, sy = b - kSeatHeight;
  Legs(p, 24, w - 24, sy, b, 11, kWoodDark);
  p.Ellipse(w / 2, sy + 4, w / 2 - 8, 14);
  p.Shape(Hex(0xe8383d));
}

void Toilet(Pen& p, double w, double h) {
  // The seat line is 10 lower than a chair's: at 190 high, 186 - 66 + 10 = 130. The "sit" anchor
  // in AddFurniture adds the same 10.
  const double b = h - kFoot, sy = b - kSeatHeight + 10;
  p.RoundRect(24, 10, w - 48, sy - 16, 12);
  p.Shape(kWhite);
  p.RoundRect(w / 2 + 10, 22, 18, 8, 4);
  p.Shape(Hex(0xc9d6e6), Shade::Flat);
  p.Smooth({{28, sy + 8}, {w - 28, sy + 8}, {w - 36, b - 8}, {w / 2 + 20, b}, {w / 2 - 20, b},
            {36, b - 8}});
  p.Shape(kWhite);
  // Painted after the bowl because it must cover the bowl's top edge: the ellipse reaches down to
  // sy + 16 and the bowl begins at sy + 8.
  p.Ellipse(w / 2, sy, w / 2 - 12, 16);
  p.Shape(Hex(0x8fd0f8));
}

void Bench(Pen& p, double w, double h) {
  // At 150 high the seat line is 146 - 66 = 80, which matches the y that sitAt gives "sit0" and
  // "sit1".
  const double b = h - kFoot, sy = b - kSeatHeight;
  Legs(p, 36, w - 36, sy, b, 16, Hex(0x5a5f73));
  for (int i = 0; i < 2; ++i) {
    p.RoundRect(14, 20 + i * 26, w - 28, 18, 7);
    p.Shape(kWood);
  }
  // These uprights hold the back slats and run from the top slat to the seat line. Painted after
  // the slats, they cross in front of them, and the seat plank drawn next hides their lower ends.
  Legs(p, 30, w - 30, 20, sy, 10, Hex(0x5a5f73));
  p.RoundRect(8, sy - 8, w - 16, 20, 8);
  p.Shape(kWood);
}

// ---- beds --------------------------------------------------------------------------------------

// The blanket: the part of the bed in front of a sitter. The mask sprite is the same shape.
void BlanketPath(Pen& p, double w, double b, double top) {
  // Only builds the path and leaves painting to the caller: Bed fills it plain white for the mask
  // and shades it with stars for the picture. b is the lower limit, and the blanket ends 10 above
  // it.
  p.MoveTo(14, top + 10);
  const int waves = 6;
  // Each wave starts and ends at top + 10 with both control points at top - 6, so its crest
  // reaches top - 2 halfway. With top 168 the edge swings between 166 and 178. At 460 wide a wave
  // is 432 / 6 = 72 wide; w is a double, so the division by waves keeps its fraction.
  for (int i = 0; i < waves; ++i) {
    const double x0 = 14 + (w - 28) * i / waves, x1 = 14 + (w - 28) * (i + 1) / waves;
    p.CurveTo(x0 + (x1 - x0) * 0.3, top - 6, x0 + (x1 - x0) * 0.7, top - 6, x1, top + 10);
  }
  // Goes down the right side and along the hem with rounded corners. Close then joins the left
  // side at x 10 back up to the start at x 14.
  p.LineTo(w - 10, b - 24).CurveTo(w - 10, b - 14, w - 14, b - 10, w - 24, b - 10);
  p.LineTo(24, b - 10).CurveTo(14, b - 10, 10, b - 14, 10, b - 24).Close();
}

// Paints either the bed or its mask on a canvas of the same size, so the two line up when laid
// over each other. The mask branch returns before cover, frame and pillows are used, so callers
// may pass empty colours there. pillows draws something for 1 or 2 and nothing for other values.
void Bed(Pen& p, double w, double h, bool mask, double blanketTop, Rgb cover, Rgb frame, int pillows = 2) {
  const double b = h - kFoot;
  if (mask) {
    // Everything in front of the sitter: the blanket and the bed's front, down to the floor.
    BlanketPath(p, w, b, blanketTop);
    p.Fill(kWhite);
    // Widens the mask to the full bed front, x 8 to w - 8, and takes it down to the floor line b,
    // so the legs are covered too. The blanket shape alone would stop 10 above b and leave a
    // sitter's lower part showing.
    p.RoundRect(8, blanketTop + 20, w - 16, b - blanketTop - 20, 10);
    p.Fill(kWhite);
    return;
  }
  // The headboard runs from y 16 to blanketTop + 56, well behind the blanket. It is painted first
  // so that pillows, frame and blanket cover its lower part.
  p.RoundRect(16, 16, w - 32, blanketTop + 40, 40);
  p.ShapeWith(frame, [&] {
    p.Heart(w / 2, 54, 18);
    p.Fill(Lighter(frame, 0.3));
  });
  // A single pillow is 128 wide and centred: 86 to 214 on the 300 wide child's bed.
  if (pillows == 1) {
    p.RoundRect(w / 2 - 64, blanketTop - 34, 128, 36, 16);
    p.Shape(kWhite);
  }
  // The pillows check sits in the loop condition, so the loop does not run at all for one pillow.
  // At 460 wide the two pillows are 166 wide, 44 to 210 and 250 to 416, with 40 between them.
  for (int s = 0; pillows == 2 && s < 2; ++s) {
    p.RoundRect(s ? w / 2 + 20 : 44, blanketTop - 34, w / 2 - 64, 36, 16);
    p.Shape(kWhite);
  }
  Legs(p, 24, w - 24, b - 30, b, 16, Darker(frame, 0.1));
  p.RoundRect(8, blanketTop + 30, w - 16, b - 16 - (blanketTop + 30), 10);
  p.Shape(frame);
  // The picture's blanket gets b - 14 as its limit, so its hem is at b - 24 and a strip of the
  // frame and the legs stay visible below. The mask passes b itself and reaches lower.
  BlanketPath(p, w, b - 14, blanketTop);
  // The stars start at blanketTop + 30, below the fold line drawn at blanketTop + 24, which leaves
  // the turned-over edge of the blanket plain.
  p.ShapeWith(cover, [&] { Stars(p, Lighter(cover, 0.35), 0, blanketTop + 30, w, b, 34, 7); });
  p.MoveTo(16, blanketTop + 24).LineTo(w - 16, blanketTop + 24);
  p.Stroke(3, WithAlpha(kInk, 0.35));
}

void Bathtub(Pen& p, double w, double h, bool mask) {
  // At 200 high, b = 196 and the rim is at 100. AddFurniture works out the same 96 again for the
  // bathtub's anchors, so the two must change together.
  const double b = h - kFoot, rim = b - 96;
  if (mask) {
    // The mask starts 8 above the rim and goes down to the floor line. At 200 high it covers 92 to
    // 196, so the bubbles that rise higher than 92 are not part of it and stay behind a bather.
    p.RoundRect(10, rim - 8, w - 20, b - rim + 8, 24);
    p.Fill(kWhite);
    return;
  }
  Legs(p, 40, w - 40, b - 20, b, 16, Hex(0xffd34a));
  p.RoundRect(10, rim, w - 20, b - 12 - rim, 40);
  p.Shape(kWhite);
  // Nine bubbles are spread evenly, 43 apart at 400 wide. The remainders vary them without random
  // numbers: the height alternates between rim - 2 and rim + 4, and the radius runs 16, 20, 24.
  // The circles gather in one path, so the single Shape after the loop paints the foam in one go.
  for (int i = 0; i < 9; ++i) {
    p.Circle(28 + i * (w - 56) / 8.0, rim - 2 + (i % 2) * 6, 16 + (i % 3) * 4);
  }
  p.Shape(WithAlpha(Hex(0xe6f6ff), 1.0), Shade::Soft);
  p.Tube({{w - 40, rim}, {w - 40, rim - 60}, {w - 70, rim - 64}}, 8, Hex(0xc9d6e6));
}

// ---- holders -----------------------------------------------------------------------------------

void Drawers(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot, top = 20;
  // At 210 high a drawer row is (206 - 16 - 20) / 3, about 56.7. AddFurniture repeats this sum as
  // drow to place the shelf areas, so a change here needs the same change there.
  const double dh = (b - 16 - top) / 3;
  Legs(p, 26, w - 26, b - 20, b, 14, kWoodDark);
  p.RoundRect(10, top, w - 20, b - 14 - top, 10);
  p.Shape(kWood);
  // Rows are painted from top to bottom, and that order matters when open: the second drawer's
  // dark inside starts 22 above its row, at about 62.7, and must cover the lower end of the first
  // drawer's front, which ends at about 72.7.
  for (int i = 0; i < 3; ++i) {
    const double y = top + 8 + i * dh;
    // The bottom drawer stays shut even in the open picture, which is why the chest offers only
    // two shelf areas.
    if (open && i < 2) {
      // Pulled out: the inside shows above the front.
      p.RoundRect(14, y - 22 + i * 0, w - 28, 26, 5);
      p.Shape(Darker(kWood, 0.35), Shade::Flat);
      // A pulled-out front is w - 12 wide against w - 36 for a closed one, so it looks nearer. It
      // begins at y + 2 and overlaps the last 2 pixels of the dark inside.
      p.RoundRect(6, y + 2, w - 12, dh - 14, 8);
      p.Shape(Hex(0xf28a5a));
      Knob(p, w / 2, y + 2 + (dh - 14) / 2);
    } else {
      p.RoundRect(18, y, w - 36, dh - 10, 8);
      p.Shape(Hex(0xf28a5a));
      Knob(p, w / 2, y + (dh - 10) / 2);
    }
  }
}

void Bookshelf(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.RoundRect(8, 8, w - 16, b - 8, 10);
  p.Shape(kWood);
  // At 300 high this is (296 - 8 - 24) / 3 = 88 per shelf, of which 12 is the board and 76 the
  // open space. AddFurniture repeats the sum for its shelf areas.
  const double inner = (b - 8 - 24) / 3;
  for (int i = 0; i < 3; ++i) {
    const double y = 18 + i * inner;
    p.Rect(20, y, w - 40, inner - 12);
    p.Fill(Darker(kWood, 0.3));
    // A few books leaning at the left of each shelf; the rest is room for the child's things.
    const Rgb books[] = {Hex(0xe8383d), Hex(0x3f8fe8), Hex(0x4fc36a), Hex(0xffd34a)};
    for (int k = 0; k < 3; ++k) {
      // Books get 6 shorter one after another: 66, 60 and 54 at 300 high. Subtracting bh from the
      // bottom of the recess in the next line makes all three stand on the shelf.
      const double bh = inner - 22 - k * 6;
      p.RoundRect(24 + k * 14, y + inner - 12 - bh, 12, bh, 3);
      // Adding the shelf number starts each shelf one colour later, so red, blue, green is
      // followed by blue, green, yellow. The remainder keeps the index inside the four colours.
      p.Shape(books[(i + k) % 4]);
    }
  }
}

void Cabinet(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot;
  p.RoundRect(8, 8, w - 16, b - 8, 12);
  p.Shape(Hex(0xbfe0ff));
  if (open) {
    p.Rect(20, 20, w - 40, b - 32);
    p.Fill(Hex(0xeaf6ff));
    // The middle board lies at half the inner height. At 220 high that is 20 + 92 - 4 = 108, down
    // to 116, exactly the gap between the "shelf0" area, which ends at 108, and "shelf1", which
    // starts at 116.
    p.Rect(20, 20 + (b - 32) / 2 - 4, w - 40, 8);
    p.Shape(Hex(0x9ac4ea), Shade::Flat);
    p.RoundRect(w - 26, 14, 18, b - 20, 6);
    p.Shape(Hex(0xd8ecff));
  } else {
    p.RoundRect(18, 18, w - 36, b - 28, 10);
    p.Shape(Hex(0xd8ecff));
    p.Gloss(w / 2 - 20, 50, 20, 30, 0.7);
    Knob(p, w - 30, b / 2);
  }
}

void ToyChest(Pen& p, double w, double h, bool open) {
  const double b = h - kFoot, top = 70;
  // The raised lid and the dark inside must be painted before the body, which covers everything of
  // them below y 70. The "shelf0" area, y 50 to 90, straddles that front edge.
  if (open) {
    p.RoundRect(14, 6, w - 28, top - 4, 14);
    p.Shape(Hex(0x4fa8e8));
    p.Rect(20, top - 12, w - 40, 24);
    p.Fill(Darker(Hex(0x4fa8e8), 0.4));
  }
  p.RoundRect(10, top, w - 20, b - top, 14);
  p.ShapeWith(Hex(0xff8a3d), [&] { Stars(p, Hex(0xffd34a), 0, top, w, b, 40, 8); });
  if (!open) {
    p.RoundRect(6, top - 24, w - 12, 34, 14);
    p.Shape(Hex(0x4fa8e8));
  }
  // Painted last in both states: at y 84 with radius 8 it reaches up to 76, and the closed lid
  // comes down to 80.
  Knob(p, w / 2, top + 14, 8);
}

// The wardrobe: an adult garment hangs on the left rail, a young one on the right. A garment's
// pivot is its neck, so it goes straight onto the hanger.
constexpr double kWardrobeRailY = 64;

// Paints two bays side by side above one wide drawer, each bay with its own rail and empty hanger.
// The split at 244 is written again in AddFurniture, where the hanging points are worked out, and
// the two values must agree.
void Wardrobe(Pen& p, double w, double h) {
  const double b = h - kFoot, split = 244;
  p.RoundRect(8, 8, w - 16, b - 16, 14);
  p.Shape(Hex(0xf4b860));
  Legs(p, 30, w - 30, b - 16, b, 16, kWoodDark);
  // At 400 wide the bays run from 22 to 238 and from 250 to 378, so the hangers are centred at 130
  // and 314. Those are also the x values of adultZone and childZone.
  for (auto [x0, x1] : {std::pair{22.0, split - 6}, {split + 6, w - 22.0}}) {
    p.Rect(x0, 22, x1 - x0, b - 100);
    p.Fill(Hex(0x8a5a3a));
    p.Rect(x0, 22, x1 - x0, 14);
    p.Fill(WithAlpha(kInk, 0.25));
    // The rail is stroked twice along the same line: a wide ink stroke first, then a grey one 8
    // wide on top, so that kOutline of ink remains on either side. In the other order the ink
    // would hide the grey.
    p.MoveTo(x0 + 6, kWardrobeRailY).LineTo(x1 - 6, kWardrobeRailY);
    p.Stroke(8 + 2 * kOutline, kInk);
    p.MoveTo(x0 + 6, kWardrobeRailY).LineTo(x1 - 6, kWardrobeRailY);
    p.Stroke(8, Hex(0xc9c9d6));
    const double cx = (x0 + x1) / 2;
    p.MoveTo(cx, kWardrobeRailY).CurveTo(cx + 8, kWardrobeRailY - 10, cx + 10, kWardrobeRailY + 6,
                                         cx, kWardrobeRailY + 10);
    // The hanger's arms meet at the rail + 10 and drop to the rail + 26. The hanging points sit at
    // the rail + 22, so a garment's neck lies just below the middle of the hanger. The hook and
    // the arms share the one Stroke that follows.
    p.MoveTo(cx - 34, kWardrobeRailY + 26).LineTo(cx, kWardrobeRailY + 10).LineTo(cx + 34, kWardrobeRailY + 26);
    p.Stroke(4, Hex(0x6b4a35));
  }
  p.RoundRect(22, b - 74, w - 44, 50, 8);
  p.Shape(Hex(0xf28a5a));
  Knob(p, w / 2, b - 49);
}

// ---- rides -------------------------------------------------------------------------------------

void Slide(Pen& p, double w, double h) {
  // Much of this drawing uses fixed coordinates, as do the "sit" and "ride" points in
  // AddFurniture, so reshaping the chute means moving those points by hand.
  const double b = h - kFoot;
  // Ladder on the left, the platform on top, the chute down to the right.
  for (double x : {30.0, 92.0}) {
    p.RoundRect(x - 6, 60, 12, b - 60, 5);
    p.Shape(Hex(0x3f8fe8));
  }
  // Rungs are 36 apart and stop before they reach the last 10 pixels above the floor. At 330 high
  // they start at 90 and end at 306, seven in all.
  for (double y = 90; y < b - 10; y += 36) {
    p.RoundRect(30, y, 62, 8, 4);
    p.Shape(Hex(0x6fb8f0));
  }
  p.RoundRect(20, 50, 100, 20, 8);
  p.Shape(Hex(0xffd34a));
  // The chute is one closed outline: down its upper edge, round the lip at the bottom, then back
  // up the underside to x 110. At 330 high the upper edge ends at (380, 296), close to "ride3" at
  // (380, 300).
  p.MoveTo(110, 52).CurveTo(170, 60, 220, b - 100, w - 40, b - 30);
  p.LineTo(w - 10, b - 30).LineTo(w - 12, b - 6).LineTo(w - 50, b - 6);
  p.CurveTo(210, b - 70, 160, 90, 110, 76).Close();
  p.Shape(Hex(0xe8383d));
  p.MoveTo(118, 58).CurveTo(170, 66, 216, b - 94, w - 40, b - 22);
  p.Stroke(4, WithAlpha(kWhite, 0.6));
}

void SwingFrame(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // s mirrors one leg about the middle. At 340 wide the feet stand at x 16 and 324 and lean in to
  // 60 and 280 at the top, where the crossbar painted afterwards covers the joints.
  for (int s : {-1, 1}) {
    p.Tube({{w / 2 + s * (w / 2 - 16), b - 9}, {w / 2 + s * (w / 2 - 60), 24}}, 14, Hex(0x4fc36a));
  }
  p.Tube({{34, 22}, {w - 34, 22}}, 16, Hex(0x3fae4a));
}

void SwingSeat(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The ropes start 6 either side of the middle at the top and spread out to the seat. The
  // sprite's pivot is at the top middle, so they stay gathered at the point it swings about.
  for (int s : {-1, 1}) p.Tube({{w / 2 + s * 6, 4}, {w / 2 + s * (w / 2 - 16), b - 16}}, 4, Hex(0xc98a4b));
  // The seat's upper edge is at b - 22, which is 274 at 300 high and is where the "sit" anchor
  // goes.
  p.RoundRect(8, b - 22, w - 16, 20, 8);
  p.Shape(Hex(0xe8383d));
}

void Trampoline(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The legs are painted first and start at b - 50, inside the blue ring's ellipse, so the ring
  // hides their tops.
  for (double x : {40.0, w / 2, w - 40}) {
    p.RoundRect(x - 7, b - 50, 14, 50, 5);
    p.Shape(Hex(0x3a3a48));
  }
  p.Ellipse(w / 2, b - 56, w / 2 - 8, 30);
  p.Shape(Hex(0x3f8fe8));
  // The mat is centred at b - 58, which is 68 at 130 high. The "sit" anchor uses the same 58, so a
  // character starts at the middle of the mat.
  p.Ellipse(w / 2, b - 58, w / 2 - 28, 20);
  p.Shape(Hex(0x3a3a48), Shade::Flat);
  p.Gloss(w / 2 - 50, b - 64, 40, 6, 0.3);
}

// ---- toys and things that change picture --------------------------------------------------------

void Easel(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The rear leg goes first so that the front legs and the board cover it.
  p.Tube({{w / 2, 30}, {w / 2 + 4, b - 30}}, 10, kWoodDark);
  p.Tube({{w / 2 - 10, 40}, {24, b - 8}}, 12, kWood);
  p.Tube({{w / 2 + 10, 40}, {w - 24, b - 8}}, 12, kWood);
  p.RoundRect(16, 22, w - 32, 176, 8);
  p.Shape(kWood);
  // At 220 wide the sheet is 168 by 156 from (26, 32), exactly the "board" area where a painting
  // shows. Resize both together.
  p.Rect(26, 32, w - 52, 156);
  p.Shape(kWhite, Shade::Flat);
  p.RoundRect(20, 200, w - 40, 14, 5);
  p.Shape(kWoodDark);
  const Rgb c[] = {Hex(0xe8383d), Hex(0xffd34a), Hex(0x3f8fe8)};
  for (int i = 0; i < 3; ++i) {
    p.Circle(44 + i * 22, 196, 6);
    p.Shape(c[i]);
  }
}

void Piano(Pen& p, double w, double h) {
  const double b = h - kFoot;
  Legs(p, 34, w - 34, 120, b, 14, Hex(0xc4366a));
  p.RoundRect(10, 20, w - 20, 110, 18);
  p.Shape(Hex(0xf06aa8));
  p.RoundRect(24, 80, w - 48, 36, 5);
  p.Shape(kWhite, Shade::Flat);
  // Nine lines divide the keyboard into ten white keys, each 21.2 wide at 260 wide. The loop only
  // adds to the path, and one Stroke draws them together.
  for (int i = 1; i < 10; ++i) {
    const double x = 24 + i * (w - 48) / 10.0;
    p.MoveTo(x, 80).LineTo(x, 116);
  }
  p.Stroke(2);
  for (int i : {1, 2, 4, 5, 6, 8, 9}) {
    const double x = 24 + i * (w - 48) / 10.0;
    p.Rect(x - 5, 80, 10, 20);
  }
  p.Fill(kInk);
  for (int i = 0; i < 3; ++i) {
    p.Ellipse(60 + i * 50, 48, 7, 5);
    p.Fill(kInk);
    p.MoveTo(66 + i * 50, 48).LineTo(66 + i * 50, 30);
    p.Stroke(3);
  }
}

void Block(Pen& p, double w, double h, Rgb c, const char* label) {
  const double b = h - kFoot;
  // The body runs from y 6 to the floor line, 74 at 78 high. The "snap" point is at that same 6,
  // so each block placed on top rises by 68 and its base meets this upper edge.
  p.RoundRect(6, 6, w - 12, b - 6, 10);
  p.Shape(c);
  p.RoundRect(14, 14, w - 28, b - 22, 6);
  p.Shape(Lighter(c, 0.45), Shade::Flat);
  p.Text(label, w / 2, b / 2 + 3, 36, c, true, 3);
}

void RCCar(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Tube({{34, 30}, {30, 6}}, 3, Hex(0x3a3a48));
  p.Circle(30, 6, 4);
  p.Shape(Hex(0xe8383d));
  p.Smooth({{10, b - 22}, {14, b - 40}, {40, b - 46}, {56, b - 64}, {w - 44, b - 64}, {w - 28, b - 44},
            {w - 14, b - 38}, {w - 12, b - 22}});
  p.Shape(Hex(0x3f8fe8));
  p.Smooth({{62, b - 46}, {66, b - 58}, {w - 48, b - 58}, {w - 36, b - 46}});
  p.Shape(Hex(0x7fd0ff), Shade::Flat);
  p.Star(40, b - 30, 8, 4, 5);
  p.Shape(Hex(0xffd34a));
  // The wheels have radius 16 and are centred 16 above b, so they just touch the floor line. They
  // are painted after the body to sit in front of it.
  for (double x : {32.0, w - 32}) {
    p.Circle(x, b - 16, 16);
    p.Shape(Hex(0x3a3a48));
    p.Circle(x, b - 16, 7);
    p.Shape(Hex(0xffd34a), Shade::Flat);
  }
}

void JackInBox(Pen& p, double w, double h, bool open) {
  // The box keeps the same place in both states, with its upper edge at 112 on a canvas 200 high.
  // The closed picture leaves the room above it empty, so swapping pictures does not make the box
  // jump.
  const double b = h - kFoot, top = b - 84;
  if (open) {
    // The clown on its spring.
    for (int i = 0; i < 4; ++i) {
      // Four flattened rings, 14 apart, make the spring: at 200 high they lie at y 104, 90, 76 and
      // 62. The head painted next reaches down to 66 and covers the top one.
      p.Ellipse(w / 2, top - 8 - i * 14, 14, 6);
    }
    p.Stroke(4, Hex(0x9aa6b8));
    p.Circle(w / 2, 40, 26);
    p.Shape(Hex(0xfbd9bd));
    p.Poly({{w / 2 - 20, 22}, {w / 2, -0.0 + 6}, {w / 2 + 20, 22}});
    p.Shape(Hex(0xe8383d));
    p.Circle(w / 2, 46, 6);
    p.Shape(Hex(0xe8383d));
    for (int s : {-1, 1}) {
      p.Circle(w / 2 + s * 9, 36, 3);
      p.Fill(kInk);
      p.Circle(w / 2 + s * 26, 44, 9);
      p.Shape(Hex(0x4fc36a));
    }
    p.MoveTo(w / 2 - 10, 54).CurveTo(w / 2 - 4, 60, w / 2 + 4, 60, w / 2 + 10, 54);
    p.Stroke(2.5);
    p.RoundRect(8, top - 30, w - 16, 12, 5);
    p.Shape(Hex(0x3f8fe8));
  }
  p.RoundRect(10, top, w - 20, b - top, 8);
  p.ShapeWith(Hex(0xffd34a), [&] { Checks(p, Hex(0xff8a3d), 10, top, w - 10, b, 20); });
  if (!open) {
    p.RoundRect(6, top - 10, w - 12, 16, 6);
    p.Shape(Hex(0x3f8fe8));
  }
  p.Tube({{w - 14, top + 40}, {w - 8, top + 40}}, 5, Hex(0x9aa6b8));
}

void FloorLamp(Pen& p, double w, double h, bool on) {
  const double b = h - kFoot;
  if (on) {
    // The glow is painted before the lamp, so the lamp stands in front of it. Its outer radius is
    // half the canvas width, where the colour has faded to fully transparent, so the light is not
    // cut off at the sides. Beyond that radius cairo goes on with the last, transparent colour.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, 70, 10, w / 2, 70, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(p.cr(), glow);
    cairo_paint(p.cr());
    // The drawing context holds its own reference to the pattern after cairo_set_source, so the
    // one from the create call must be released here or it would leak.
    cairo_pattern_destroy(glow);
  }
  p.Ellipse(w / 2, b - 8, 36, 8);
  p.Shape(Hex(0x5a5f73));
  p.Tube({{w / 2, 100}, {w / 2, b - 10}}, 7, Hex(0x9aa6b8));
  p.Poly({{w / 2 - 26, 36}, {w / 2 + 26, 36}, {w / 2 + 44, 104}, {w / 2 - 44, 104}});
  p.Shape(on ? Hex(0xfff09a) : Hex(0xf4b860));
}

void NightLamp(Pen& p, double w, double h, bool on) {
  const double b = h - kFoot;
  if (on) {
    // Works like the floor lamp's glow, but is centred near the moon at y 46 and has radius 50 on
    // the 100 wide canvas.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, 46, 6, w / 2, 46, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(p.cr(), glow);
    cairo_paint(p.cr());
    cairo_pattern_destroy(glow);
  }
  p.RoundRect(w / 2 - 24, b - 16, 48, 16, 6);
  p.Shape(Hex(0x8d5fbf));
  // A smiling moon.
  p.Crescent(w / 2, 48, 30, 16, -8, 24, on ? Hex(0xfff09a) : Hex(0xd8d0a0));
  p.Circle(w / 2 - 14, 44, 2.5);
  p.Fill(kInk);
  p.MoveTo(w / 2 - 18, 60).CurveTo(w / 2 - 14, 64, w / 2 - 10, 63, w / 2 - 6, 60);
  p.Stroke(2.5);
  p.Tube({{w / 2, 76}, {w / 2, b - 16}}, 6, Hex(0x8d5fbf));
}

void Television(Pen& p, double w, double h, bool on) {
  const double b = h - kFoot;
  p.RoundRect(20, b - 70, w - 40, 66, 10);
  p.Shape(kWood);
  // Both cupboard doors go into one path and are painted by the one Shape below. At 260 wide they
  // cover 34 to 120 and 140 to 226.
  p.RoundRect(34, b - 56, w / 2 - 44, 40, 6);
  p.RoundRect(w / 2 + 10, b - 56, w / 2 - 44, 40, 6);
  p.Shape(Hex(0xf28a5a));
  p.RoundRect(10, 10, w - 20, b - 92, 16);
  p.Shape(Hex(0x3a3a48));
  // The screen's outline is built before the branch, and either state then paints that same path,
  // so the screen has the same size on and off.
  p.RoundRect(24, 24, w - 48, b - 120, 8);
  if (on) {
    p.ShapeWith(Hex(0x7fd0ff), [&] {
      p.Circle(w / 2 + 40, 50, 16);
      p.Fill(Hex(0xffd34a));
      p.Smooth({{20, b - 96}, {70, b - 150}, {110, b - 120}, {160, b - 160}, {w, b - 100}});
      p.Fill(Hex(0x4fc36a));
    }, Shade::Flat);
  } else {
    p.Shape(Hex(0x4a4a5a), Shade::Soft);
    p.Gloss(60, 50, 30, 12, 0.35);
  }
}

void Bin(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{14, 30}, {w - 14, 30}, {w - 22, b}, {22, b}});
  p.ShapeWith(Hex(0x4fc36a), [&] { Stripes(p, Hex(0x3fae4a), 0, 0, w, h, 16, 6, true); });
  p.RoundRect(8, 18, w - 16, 16, 6);
  p.Shape(Hex(0x3fae4a));
  p.RoundRect(w / 2 - 14, 8, 28, 12, 5);
  p.Shape(Hex(0x3fae4a));
}

void Mirror(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The frame's half sizes are w / 2 - 6 and b / 2 - 4, and the glass takes 16 more off each,
  // which leaves a rim 16 wide at the sides, top and bottom.
  p.Ellipse(w / 2, b / 2 + 2, w / 2 - 6, b / 2 - 4);
  p.Shape(Hex(0xffc24a));
  p.Ellipse(w / 2, b / 2 + 2, w / 2 - 22, b / 2 - 20);
  p.ShapeWith(Hex(0xcfeeff), [&] {
    p.Poly({{20, 90}, {90, 20}, {120, 20}, {20, 120}});
    p.Fill(WithAlpha(kWhite, 0.6));
  });
  p.Star(w / 2, 14, 12, 5, 5);
  p.Shape(Hex(0xff5c8a));
}

void BathroomSink(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The pedestal starts at y 70 and the tap at y 50, both behind the basin, which spans 48 to 88.
  // Painting the basin after them hides where they join.
  p.Poly({{w / 2 - 22, 70}, {w / 2 + 22, 70}, {w / 2 + 16, b}, {w / 2 - 16, b}});
  p.Shape(kWhite);
  p.Tube({{w / 2, 50}, {w / 2, 20}, {w / 2 + 24, 20}, {w / 2 + 24, 30}}, 8, Hex(0xc9d6e6));
  p.Smooth({{10, 48}, {w - 10, 48}, {w - 24, 88}, {24, 88}});
  p.Shape(kWhite);
  p.Ellipse(w / 2, 50, w / 2 - 24, 8);
  p.Shape(Hex(0x8fd0f8), Shade::Flat);
}

void TowelRail(Pen& p, double w, double h) {
  // There is no floor line here because the rail hangs on a wall. The bar runs at h / 2, which at
  // 60 high is the "snap" point's y of 30.
  for (double x : {16.0, w - 16}) {
    p.RoundRect(x - 8, 6, 16, h - 12, 6);
    p.Shape(Hex(0x9aa6b8));
  }
  p.Tube({{16, h / 2}, {w - 16, h / 2}}, 9, Hex(0xc9d6e6));
}

void Hook(Pen& p, double w, double h) {
  p.RoundRect(8, 6, w - 16, 22, 8);
  p.Shape(Hex(0xf28a5a));
  p.Tube({{w / 2, 24}, {w / 2, h - 16}, {w / 2 + 10, h - 12}}, 6, Hex(0xc9d6e6), true);
}

void Towel(Pen& p, double w, double h, Rgb c) {
  const double b = h - kFoot;
  // The threads start at b - 8 and the cloth, painted afterwards, ends at b - 6, so the cloth
  // covers their upper ends. At 100 wide there are nine, at x 16 to 80. Drawn after the cloth,
  // they would lie on top of its hem.
  for (double x = 16; x <= w - 16; x += 8) p.MoveTo(x, b - 8).LineTo(x, b);
  p.Stroke(3, Darker(c, 0.2));  // the fringe
  p.RoundRect(8, 6, w - 16, b - 12, 10);
  p.ShapeWith(c, [&] {
    Stripes(p, Lighter(c, 0.45), 0, b - 36, w, b - 18, 30, 7);
    p.Rect(0, 6, w, 16);
    p.Fill(Darker(c, 0.12));
  });
}


// ---- tap toys, stackables and the toy basket -----------------------------------------------------

void Radio(Pen& p, double w, double h) {
  const double b = h - kFoot;
  // The aerial starts at y 40, and the body painted later begins at 36, so its foot disappears
  // behind the casing.
  p.MoveTo(w * 0.3, 40).LineTo(w * 0.72, 6);
  p.Stroke(5, Hex(0x9aa6b8));
  p.Circle(w * 0.72, 6, 5);
  p.Shape(Hex(0xe8383d));
  p.RoundRect(8, 36, w - 16, b - 36, 20);
  p.Shape(Hex(0xe8604a));
  // The speaker is sized from the casing's height, b - 36. At 130 high that is 90, so the centre
  // is at 85.5 and the radius 28.8, which keeps it within the casing's 36 to 126.
  p.Circle(w * 0.33, 36 + (b - 36) * 0.55, (b - 36) * 0.32);
  p.ShapeWith(Hex(0x3a3a48), [&] { Dots(p, Hex(0x6a6a7a), 0, 0, w, h, 12, 3); });
  p.RoundRect(w * 0.6, 52, w * 0.3, 24, 6);
  p.Shape(Hex(0xfff4d6), Shade::Flat);
  for (int i = 0; i < 2; ++i) Knob(p, w * 0.66 + i * 30, b - 30, 9);
}

void WallClock(Pen& p, double w, double h) {
  // The face is sized from the width alone; the height only sets how far the pendulum hangs. At
  // 130 by 200 the face is centred at (65, 65) with radius 57, and the weight is centred at y 170.
  const double cx = w / 2, cy = w / 2, r = w / 2 - 8;
  p.RoundRect(cx - 10, cy, 20, h - cy - 30, 8);
  p.Shape(kWoodDark);
  p.Circle(cx, h - 30, 22);
  p.Shape(Hex(0xffd34a));
  p.Circle(cx, cy, r);
  p.Shape(Hex(0x4fa8e8));
  p.Circle(cx, cy, r - 12);
  p.Shape(kWhite, Shade::Flat);
  for (int i = 0; i < 12; ++i) {
    // Angles start at twelve o'clock and run clockwise, because x uses the sine and y the negated
    // cosine. For i = 3 the angle is a quarter turn and the dot falls at (98, 65), the three
    // o'clock place. Every third dot is larger.
    const double a = i * 3.14159265 / 6;
    p.Circle(cx + std::sin(a) * (r - 24), cy - std::cos(a) * (r - 24), i % 3 == 0 ? 5 : 3);
    p.Fill(kInk);
  }
  p.MoveTo(cx, cy).LineTo(cx, cy - r * 0.55);
  p.Stroke(7, kInk);
  p.MoveTo(cx, cy).LineTo(cx + r * 0.42, cy + r * 0.1);
  p.Stroke(5, Hex(0xe8383d));
  p.Circle(cx, cy, 7);
  p.Shape(Hex(0xffd34a));
}

void Curtains(Pen& p, double w, double h, bool open, Rgb c) {
  p.RoundRect(0, 0, w, 24, 12);
  p.Shape(kWoodDark);
  // Closed, each curtain takes half the width, so the two meet in the middle. Open, each takes a
  // fifth: 80 of 400.
  const double half = open ? w * 0.2 : w * 0.5;
  for (int side = 0; side < 2; ++side) {
    const double x0 = side ? w - half : 0, x1 = side ? w : half;
    p.MoveTo(x0, 18).LineTo(x1, 18).LineTo(x1 + (side ? 0 : (open ? -20 : 0)), h - 10);
    p.CurveTo(x1 - (x1 - x0) * 0.3, h, x0 + (x1 - x0) * 0.3, h - 20, x0, h - 10);
    p.Close();
    p.ShapeWith(c, [&] { Stripes(p, Lighter(c, 0.25), 0, 0, w, h, 30, 12, false); });
    if (open) {
      p.RoundRect(x0 + (x1 - x0) * 0.2, h * 0.55, (x1 - x0) * 0.6, 16, 8);
      p.Shape(Hex(0xffd34a));
    }
  }
}

void ToyBasket(Pen& p, double w, double h, bool mask) {
  const double b = h - kFoot, top = h * 0.45;
  // The front's outline is built before the mask test, so the mask and the picture share the same
  // edges. The mask leaves out the rim, which reaches 10 higher. At 150 high the edge is at 67.5,
  // just above the "spawn" point at y 70.
  p.MoveTo(10, top).LineTo(w - 10, top).LineTo(w - 26, b).LineTo(26, b).Close();
  if (mask) {
    p.Fill(kWhite);
    return;
  }
  p.ShapeWith(Hex(0xd49a5a), [&] {
    // The weave lines cross the whole canvas width rather than following the slanted sides. At 150
    // high there are four, from y 83.5 to 137.5, drawn by one Stroke.
    for (double y = top + 16; y < b; y += 18) p.MoveTo(0, y).LineTo(w, y);
    p.Stroke(4, Hex(0xb07a40));
  });
  p.RoundRect(4, top - 10, w - 8, 22, 11);
  p.Shape(Hex(0xe8604a));
}

void Book(Pen& p, double w, double h, Rgb c) {
  const double b = h - kFoot;
  // The cover is 28 thick at 40 high, from y 8 to 36. The "snap" point is at 10, so a stacked book
  // rises by 26 and overlaps the one below by 2, which closes the gap between them.
  p.RoundRect(4, 8, w - 8, b - 8, 6);
  p.Shape(c);
  p.Rect(w - 22, 14, 12, b - 20);
  p.Fill(kWhite);
  p.MoveTo(16, b / 2 + 4).LineTo(w - 34, b / 2 + 4);
  p.Stroke(4, Lighter(c, 0.5));
}

void StackCup(Pen& p, double w, double h, Rgb c) {
  const double b = h - kFoot;
  // The cup narrows from 78 at the top to 54 at the base when 90 wide, so the base of a cup of the
  // same size fits within the 74 wide mouth below it.
  p.MoveTo(6, 8).LineTo(w - 6, 8).LineTo(w - 18, b).LineTo(18, b).Close();
  p.ShapeWith(c, [&] { Dots(p, Lighter(c, 0.35), 0, 0, w, h, 18, 4); });
  p.Ellipse(w / 2, 10, w / 2 - 8, 6);
  p.Shape(Darker(c, 0.25), Shade::Flat);
}

}  // namespace

// Adds one job per picture, each with its canvas size, its painter and the anchors to go with it.
// Canvas sizes appear both in the job and in the painter call and must match, or the anchors drift
// away from the drawing. Every job reference is finished with before the next AddJob call, so
// nothing here relies on older references staying valid as the list grows.
void AddFurniture(JobList& jobs) {
  const double seat = kSeatHeight;
  // Fits only seats whose painter uses b - kSeatHeight unchanged: the chairs, the stool and the
  // bench. The sofa, armchair and toilet shift their seat line by 4 or 10 and write their own y.
  auto sitAt = [&](SpriteJob& j, const char* name, double x) -> SpriteJob& {
    return j.Point(name, x, j.height - kFoot - seat);
  };
  // Marks the middle of the floor line and returns the job, so further points and the note can be
  // chained. Hanging things do without it, and a towel sets its own "floor" point.
  auto stand = [](SpriteJob& j) -> SpriteJob& { return j.Point("floor", j.width / 2.0, j.height - kFoot); };

  // Seats.
  sitAt(stand(AddJob(jobs, "Furniture/Chair", 180, 180,
                     [](Pen& p) { Chair(p, 180, 180, Hex(0xf28a5a), kWood); })),
        "sit", 90)
      .Note("chair; a character's sit anchor goes on \"sit\"");
  sitAt(stand(AddJob(jobs, "Furniture/Chair_Blue", 180, 180,
                     [](Pen& p) { Chair(p, 180, 180, Hex(0x4fa8e8), Hex(0xf4f4f8)); })),
        "sit", 90)
      .Note("kitchen chair");
  sitAt(stand(AddJob(jobs, "Furniture/Stool", 110, 90, [](Pen& p) { Stool(p, 110, 90); })), "sit", 55)
      .Note("stool");
  {
    SpriteJob& j = stand(AddJob(jobs, "Furniture/Sofa", 420, 200, [](Pen& p) { Sofa(p, 420, 200); }));
    for (int i = 0; i < 3; ++i) {
      // Each anchor is the middle of one third of w - 44, the same thirds that Sofa marks with its
      // seams. The + 4 matches the sofa's lowered seat line.
      j.Point("sit" + std::to_string(i), 22 + (i + 0.5) * (420 - 44) / 3.0, 200 - kFoot - seat + 4);
    }
    j.Note("sofa with three seats");
  }
  stand(AddJob(jobs, "Furniture/Armchair", 220, 200, [](Pen& p) { Armchair(p, 220, 200); }))
      .Point("sit", 110, 200 - kFoot - seat + 4)
      .Note("armchair");
  stand(AddJob(jobs, "Bathroom/Toilet", 140, 190, [](Pen& p) { Toilet(p, 140, 190); }))
      .Point("sit", 70, 190 - kFoot - seat + 10)
      .Note("toilet, a seat");
  {
    SpriteJob& j = stand(AddJob(jobs, "Garden/Bench", 320, 150, [](Pen& p) { Bench(p, 320, 150); }));
    sitAt(j, "sit0", 100);
    sitAt(j, "sit1", 220);
    j.Note("garden bench with two seats");
  }

  // Beds: two places; a bed moves a place to posAdulto's or posChaval's height by the sitter's
  // age, and its mask hides what the blanket covers.
  const double bedW = 460, bedH = 300, blanketTop = 168;
  // Used for both the bed and its mask, so the two carry the same points. y grows downwards:
  // posAdulto, at 168 + 46 = 214, puts an adult 18 lower than posChaval at 196, deeper behind the
  // blanket. The places are at x 138 and 322.
  auto bedAnchors = [&](SpriteJob& j) -> SpriteJob& {
    stand(j);
    j.Point("place0", bedW * 0.3, blanketTop + 28).Point("place1", bedW * 0.7, blanketTop + 28);
    j.Point("posChaval", bedW / 2, blanketTop + 28).Point("posAdulto", bedW / 2, blanketTop + 46);
    return j;
  };
  bedAnchors(AddJob(jobs, "Bedroom/Bed", bedW, bedH, [=](Pen& p) {
    Bed(p, bedW, bedH, false, blanketTop, Hex(0x8d5fbf), Hex(0x4fa8e8));
  })).Note("double bed; places place0/place1 at posChaval's height, posAdulto for adults");
  bedAnchors(AddJob(jobs, "Bedroom/BedMask", bedW, bedH, [=](Pen& p) {
    Bed(p, bedW, bedH, true, blanketTop, {}, {});
  })).Note("sprite mask of the bed: the blanket and the bed's front");
  // The child's bed: one place (place0), the same two heights, a mask of its own.
  const double kidW = 300, kidH = 250, kidBlanketTop = 128;
  auto kidAnchors = [&](SpriteJob& j) -> SpriteJob& {
    stand(j);
    j.Point("place0", kidW / 2, kidBlanketTop + 28);
    j.Point("posChaval", kidW / 2, kidBlanketTop + 28).Point("posAdulto", kidW / 2, kidBlanketTop + 46);
    return j;
  };
  kidAnchors(AddJob(jobs, "Bedroom/ChildBed", kidW, kidH, [=](Pen& p) {
    Bed(p, kidW, kidH, false, kidBlanketTop, Hex(0xff7fae), Hex(0xffc62b), 1);
  })).Note("child's bed with one place (place0) at posChaval's height, posAdulto for adults");
  kidAnchors(AddJob(jobs, "Bedroom/ChildBedMask", kidW, kidH, [=](Pen& p) {
    Bed(p, kidW, kidH, true, kidBlanketTop, {}, {}, 1);
  })).Note("sprite mask of the child's bed: the blanket and the bed's front");
  const double tubW = 400, tubH = 200;
  auto tubAnchors = [&](SpriteJob& j) -> SpriteJob& {
    stand(j);
    // Repeats the rim from Bathtub: 200 - 4 - 96 = 100. The places lie 30 below it at 130 and
    // posAdulto at 156, below the top of the mask at 92, so the mask covers a bather from above
    // those points downwards.
    const double rim = tubH - kFoot - 96;
    j.Point("place0", tubW * 0.32, rim + 30).Point("place1", tubW * 0.68, rim + 30);
    j.Point("posChaval", tubW / 2, rim + 30).Point("posAdulto", tubW / 2, rim + 56);
    return j;
  };
  tubAnchors(AddJob(jobs, "Bathroom/Bathtub", tubW, tubH, [=](Pen& p) { Bathtub(p, tubW, tubH, false); }))
      .Note("bathtub full of bubbles; works like a bed with two places");
  tubAnchors(AddJob(jobs, "Bathroom/BathtubMask", tubW, tubH, [=](Pen& p) { Bathtub(p, tubW, tubH, true); }))
      .Note("sprite mask of the bathtub");

  // Holders: entry 0 closed, entry 1 open; shelves are rectangles where dropped items stay.
  for (bool open : {false, true}) {
    const std::string s = open ? "_Open" : "_Closed";
    const double dw = 240, dh = 210, dtop = 20, drow = (dh - kFoot - 16 - dtop) / 3;
    SpriteJob& d = stand(AddJob(jobs, "Furniture/Drawers" + s, dw, dh,
                                [=](Pen& p) { Drawers(p, dw, dh, open); }));
    // Each area starts where the open drawer's dark inside starts, 22 above its row: y 6 for the
    // first and about 62.7 for the second. They are 30 high, 4 more than the 26 of the inside.
    d.Area("shelf0", 14, dtop + 8 - 22, dw - 28, 30).Area("shelf1", 14, dtop + 8 + drow - 22, dw - 28, 30);
    d.Note(open ? "chest of drawers, open: the top two drawers pulled out"
                : "chest of drawers, closed");
    SpriteJob& c = stand(AddJob(jobs, "Bathroom/Cabinet" + s, 180, 220,
                                [=](Pen& p) { Cabinet(p, 180, 220, open); }));
    c.Area("shelf0", 20, 20, 140, 88).Area("shelf1", 20, 116, 140, 84);
    c.Note(open ? "bathroom cabinet, open" : "bathroom cabinet, closed");
    SpriteJob& t = stand(AddJob(jobs, "Playroom/ToyChest" + s, 220, 180,
                                [=](Pen& p) { ToyChest(p, 220, 180, open); }));
    t.Area("shelf0", 20, 50, 180, 40);
    t.Note(open ? "toy chest, lid open" : "toy chest, closed");
  }
  {
    SpriteJob& j = stand(AddJob(jobs, "Furniture/Bookshelf", 220, 300, [](Pen& p) { Bookshelf(p, 220, 300); }));
    const double inner = (300 - kFoot - 8 - 24) / 3;
    // Areas start at x 64, where the third book ends (24 + 2 * 14 + 12), and run to 200, the right
    // edge of the recess. At 300 high each is 76 high.
    for (int i = 0; i < 3; ++i) j.Area("shelf" + std::to_string(i), 64, 18 + i * inner, 136, inner - 12);
    j.Note("open shelves (a holder that never closes); shelf rectangles right of the books");
  }
  {
    // These repeat the wardrobe's canvas and its split, and the two points below repeat the bay
    // edges: (22 + 238) / 2 = 130 and (250 + 378) / 2 = 314.
    const double ww = 400, wh = 440, split = 244;
    SpriteJob& j = stand(AddJob(jobs, "Furniture/Wardrobe", ww, wh, [=](Pen& p) { Wardrobe(p, ww, wh); }));
    const double hangerY = kWardrobeRailY + 22;
    j.Point("adultZone", (22 + split - 6) / 2, hangerY);
    j.Point("childZone", (split + 6 + ww - 22) / 2, hangerY);
    j.Note("wardrobe; a garment whose pivot is on adultZone / childZone hangs on the hanger");
  }

  // Rides.
  stand(AddJob(jobs, "Playroom/Slide", 420, 330, [](Pen& p) { Slide(p, 420, 330); }))
      .Point("sit", 80, 50)
      .Point("ride0", 80, 50)
      .Point("ride1", 200, 150)
      .Point("ride2", 300, 262)
      .Point("ride3", 380, 300)
      .Note("slide; seat at the top (sit), ride0..ride3 the path of the seat");
  stand(AddJob(jobs, "Garden/SwingFrame", 340, 380, [](Pen& p) { SwingFrame(p, 340, 380); }))
      .Point("hook", 170, 24)
      .Note("swing frame; the swing seat's pivot goes on hook");
  // The last two arguments are the pivot as fractions of the canvas, with 1.0 at the top. No
  // "floor" point is set, because the seat hangs from the frame's "hook".
  AddJob(jobs, "Garden/SwingSeat", 130, 300, [](Pen& p) { SwingSeat(p, 130, 300); }, 0.5, 1.0)
      .Point("sit", 65, 300 - kFoot - 22)
      .Note("swing seat with ropes; pivot at the top, swings about it");
  // jumpTop has a negative y because it lies above the canvas, 158 higher than the "sit" point at
  // 68. Code that reads the points must not assume they fall inside the picture.
  stand(AddJob(jobs, "Playroom/Trampoline", 300, 130, [](Pen& p) { Trampoline(p, 300, 130); }))
      .Point("sit", 150, 130 - kFoot - 58)
      .Point("jumpTop", 150, -90)
      .Note("trampoline; jumpTop is how high a ride takes the seat");

  // Toys and decorations.
  stand(AddJob(jobs, "Playroom/Easel", 220, 330, [](Pen& p) { Easel(p, 220, 330); }))
      .Area("board", 26, 32, 168, 156)
      .Note("painting easel; the painting shows in board");
  stand(AddJob(jobs, "Playroom/Piano", 260, 210, [](Pen& p) { Piano(p, 260, 210); }))
      .Note("toy piano, opens the keyboard");
  const Rgb blockColours[] = {Hex(0xe8383d), Hex(0x3f8fe8), Hex(0x4fc36a),
                              Hex(0xffc62b), Hex(0x8d5fbf), Hex(0xff8a3d)};
  const char* blockLabels[] = {"A", "B", "C", "1", "2", "3"};
  for (int i = 0; i < 6; ++i) {
    const Rgb c = blockColours[i];
    const char* l = blockLabels[i];
    // The painter copies the colour and the label pointer. The labels are string literals, so the
    // pointer stays good after this function returns.
    stand(AddJob(jobs, "Playroom/Block_" + std::to_string(i), 74, 78,
                 [c, l](Pen& p) { Block(p, 74, 78, c, l); }))
        .Point("grab", 37, 40)
        .Point("snap", 37, 6)
        .Note("stackable block; the next block's floor goes on snap");
  }
  stand(AddJob(jobs, "Playroom/RCCar", 150, 96, [](Pen& p) { RCCar(p, 150, 96); }))
      .Point("grab", 75, 50)
      .Note("remote-controlled car, facing right (flip it to face left)");
  for (int i = 0; i < 2; ++i) {
    stand(AddJob(jobs, "Playroom/JackInBox_" + std::to_string(i), 110, 200,
                 [i](Pen& p) { JackInBox(p, 110, 200, i == 1); }))
        .Note(i ? "jack-in-the-box, open" : "jack-in-the-box, closed");
  }
  for (int on = 0; on < 2; ++on) {
    const std::string s = on ? "_On" : "_Off";
    stand(AddJob(jobs, "Furniture/Lamp" + s, 150, 330, [on](Pen& p) { FloorLamp(p, 150, 330, on); }))
        .Note(on ? "floor lamp, lit" : "floor lamp, off");
    stand(AddJob(jobs, "Bedroom/NightLamp" + s, 100, 140, [on](Pen& p) { NightLamp(p, 100, 140, on); }))
        .Note(on ? "moon night lamp, lit" : "moon night lamp, off");
    stand(AddJob(jobs, "LivingRoom/TV" + s, 260, 250, [on](Pen& p) { Television(p, 260, 250, on); }))
        .Note(on ? "television, on" : "television, off");
  }
  stand(AddJob(jobs, "Furniture/Bin", 100, 130, [](Pen& p) { Bin(p, 100, 130); }))
      .Point("center", 50, 20)
      .Note("bin; center is its opening");
  stand(AddJob(jobs, "Bathroom/Mirror", 200, 260, [](Pen& p) { Mirror(p, 200, 260); }))
      .Note("mirror on the wall, opens the mirror game");
  stand(AddJob(jobs, "Bathroom/Sink", 170, 210, [](Pen& p) { BathroomSink(p, 170, 210); }))
      .Note("bathroom sink");
  // The pivot is the centre of the canvas, and "snap" at (115, 30) is that same point, on the bar.
  AddJob(jobs, "Bathroom/TowelRail", 230, 60, [](Pen& p) { TowelRail(p, 230, 60); }, 0.5, 0.5)
      .Point("snap", 115, 30)
      .Note("towel rail; a towel's pivot goes on snap");
  AddJob(jobs, "Bathroom/Hook", 50, 80, [](Pen& p) { Hook(p, 50, 80); }, 0.5, 0.5)
      .Point("snap", 25, 62)
      .Note("towel hook");
  const Rgb towels[] = {Hex(0xff8ac0), Hex(0x4fc3e8), Hex(0xffd34a), Hex(0x8fd14f)};
  for (int i = 0; i < 4; ++i) {
    const Rgb c = towels[i];
    // The pivot at the top middle lets the towel hang from a rail's or hook's "snap", while
    // "floor" at y 146 marks the end of the fringe for when it stands on something.
    AddJob(jobs, "Bathroom/Towel_" + std::to_string(i), 100, 150,
           [c](Pen& p) { Towel(p, 100, 150, c); }, 0.5, 1.0)
        .Point("floor", 50, 150 - kFoot)
        .Point("grab", 50, 10)
        .Note("towel; pivot at the top middle, the point that hangs on a rail");
  }
  // Tap toys, things that stack, and the basket that always offers a toy.
  stand(AddJob(jobs, "LivingRoom/Radio", 170, 130, [](Pen& p) { Radio(p, 170, 130); }))
      .Note("radio, a tap toy that dances");
  // The second pivot fraction counts from the bottom: 0.65 of 200 is 130 up, or y 70, which is 5
  // below the centre of the face at 65.
  AddJob(jobs, "Bedroom/WallClock", 130, 200, [](Pen& p) { WallClock(p, 130, 200); }, 0.5, 0.65)
      .Note("wall clock with a pendulum, a tap toy that swings; pivot near the face's middle");
  for (bool open : {false, true}) {
    AddJob(jobs, std::string("Bedroom/Curtains") + (open ? "_Open" : "_Closed"), 400, 330,
           [open](Pen& p) { Curtains(p, 400, 330, open, Hex(0x8d5fbf)); }, 0.5, 1.0)
        .Note(open ? "bedroom curtains, tied back" : "bedroom curtains, drawn; pivot at the top middle");
  }
  // The mask has the same canvas, "floor" and "spawn" as the basket, so it can lie exactly over it
  // with the offered toy between the two.
  for (bool mask : {false, true}) {
    stand(AddJob(jobs, std::string("Playroom/ToyBasket") + (mask ? "Mask" : ""), 200, 150,
                 [mask](Pen& p) { ToyBasket(p, 200, 150, mask); }))
        .Point("spawn", 100, 70)
        .Note(mask ? "sprite mask of the toy basket's front: the toy on offer shows above it"
                   : "toy basket that always offers a toy; the toy's pivot goes on spawn");
  }
  const Rgb bookColours[] = {Hex(0xe8383d), Hex(0x3f8fe8), Hex(0x4fc36a), Hex(0xffc62b)};
  for (int i = 0; i < 4; ++i) {
    const Rgb c = bookColours[i];
    stand(AddJob(jobs, "LivingRoom/Book_" + std::to_string(i), 120, 40,
                 [c](Pen& p) { Book(p, 120, 40, c); }))
        .Point("grab", 60, 20)
        .Point("snap", 60, 10)
        .Note("book lying flat; stacks: the next book's floor goes on snap");
  }
  const Rgb cupColours[] = {Hex(0xff8ac0), Hex(0x4fc3e8), Hex(0xffd34a)};
  for (int i = 0; i < 3; ++i) {
    const Rgb c = cupColours[i];
    // With "floor" at 66 and "snap" at 12, each added cup rises by 54, so its base sits just
    // inside the rim of the one below.
    stand(AddJob(jobs, "Kitchen/StackCup_" + std::to_string(i), 90, 70,
                 [c](Pen& p) { StackCup(p, 90, 70, c); }))
        .Point("grab", 45, 36)
        .Point("snap", 45, 12)
        .Note("stacking cup; the next cup's floor goes on snap");
  }
}

}  // namespace casita::art
