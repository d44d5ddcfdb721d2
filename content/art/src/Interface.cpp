// The interface: title, logo, splash, round buttons (play, sound, home, close, arrows, character
// groups, warps), number pad, rating prompt, palette, brushes, remote control and keyboard keys.
// Buttons have their pivot in the middle and carry no words, so they need no translation.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Drawing code for the interface sprites, and the list of jobs that produces them. AddInterface
// gives AddJob a path, a size and a callback; when the callback runs, it paints through a Pen
// using the helpers above it. Round buttons go through RoundButton, which paints disc and gloss
// and then hands the centre and inner radius to an icon function, so one icon routine serves
// several button sizes. The helpers keep no state of their own: what passes between them is the
// Pen, with its current path and transform. Several tables are tied together by index, so their
// order matters as much as their contents.
const Rgb kGreen = Hex(0x4fc36a), kRed = Hex(0xe8383d), kYellow = Hex(0xffc62b),
          kBlue = Hex(0x3f8fe8), kPink = Hex(0xff6aa0), kPurple = Hex(0x8d5fbf),
          kOrange = Hex(0xff9a2a);

// A round button: coloured disc, white rim, and an icon drawn around the centre.
void RoundButton(Pen& p, double size, Rgb c, const std::function<void(double cx, double cy, double r)>& icon) {
  // The 6 pixels kept free at the edge hold the drop shadow: at size 160 the centre is 80 and r is
  // 74, so the shadow, 4 lower, ends at 158.
  const double cx = size / 2, cy = size / 2, r = size / 2 - 6;
  p.Circle(cx, cy + 4, r);
  p.Fill(WithAlpha(kInk, 0.25));  // a soft drop below, lit from the top left
  p.Circle(cx, cy, r);
  p.Shape(kWhite);
  p.Circle(cx, cy, r - 9);
  p.Shape(c);
  p.Gloss(cx - r * 0.35, cy - r * 0.42, r * 0.32, r * 0.18, 0.6);
  // The icon comes last, over the gloss, and gets the radius of the coloured disc rather than the
  // rim's: 65 on a 160-pixel button. Icon functions size themselves as fractions of that value.
  icon(cx, cy, r - 9);
}

// Points right at angle 0. With y growing downwards a positive angle turns clockwise, so a quarter
// turn points down.
void Arrow(Pen& p, double cx, double cy, double r, double angle) {
  p.Save();
  p.Translate(cx, cy);
  p.Rotate(angle);
  p.Poly({{r * 0.55, 0}, {-r * 0.05, -r * 0.5}, {-r * 0.05, -r * 0.2}, {-r * 0.5, -r * 0.2},
          {-r * 0.5, r * 0.2}, {-r * 0.05, r * 0.2}, {-r * 0.05, r * 0.5}});
  // Cairo fixes path points through the transform in force when they are added, so the arrow stays
  // turned after the restore, while its painting happens in the unrotated frame.
  p.Restore();
  p.Shape(kWhite, Shade::Flat);
}

// Everything is a fraction of s: the roof peaks 0.8 s above the centre, and wall and door both end
// 0.7 s below it. The roof is painted after the wall and overlaps its top by 0.1 s.
void House(Pen& p, double cx, double cy, double s, Rgb wall, Rgb roof) {
  p.Rect(cx - s * 0.6, cy - s * 0.15, s * 1.2, s * 0.85);
  p.Shape(wall);
  p.Poly({{cx - s * 0.85, cy - s * 0.05}, {cx, cy - s * 0.8}, {cx + s * 0.85, cy - s * 0.05}});
  p.Shape(roof);
  p.RoundRect(cx - s * 0.15, cy + s * 0.2, s * 0.3, s * 0.5, s * 0.08);
  p.Shape(Hex(0x8a5a3a));
}

// Paints from back to front: long hair or side bunches, head, fringe, eyes, mouth, moustache. Kind
// 2 gets none of the extras. Measured from the centre, the bunches of kind 3 reach 1.52 r (1.1 +
// 0.42), so callers must leave more room at the sides than the head itself needs.
void Face(Pen& p, double cx, double cy, double r, Rgb skin, Rgb hair, int kind) {
  // Tiny portraits for the selector groups: 0 man, 1 woman, 2 boy, 3 girl.
  if (kind == 1) {
    // The back hair must be painted before the head, which then covers its middle and leaves hair
    // showing around the face.
    p.Smooth({{cx - r * 1.1, cy + r * 1.0}, {cx - r * 1.15, cy - r * 0.4}, {cx, cy - r * 1.2},
              {cx + r * 1.15, cy - r * 0.4}, {cx + r * 1.1, cy + r * 1.0}});
    p.Shape(hair);
  }
  if (kind == 3) {
    for (int s : {-1, 1}) {
      p.Circle(cx + s * r * 1.1, cy - r * 0.1, r * 0.42);
      p.Shape(hair);
    }
  }
  p.Circle(cx, cy, r);
  p.Shape(skin);
  // The fringe is the area between two curves sharing their end points. At the middle the upper
  // one reaches 0.25 * 0.15 + 0.75 * 1.3 = 1.01 r above the centre, just past the top of the head;
  // the lower one comes back at 0.49 r.
  p.MoveTo(cx - r * 0.95, cy - r * 0.15).CurveTo(cx - r * 0.9, cy - r * 1.3, cx + r * 0.9, cy - r * 1.3,
                                                  cx + r * 0.95, cy - r * 0.15);
  p.CurveTo(cx + r * 0.4, cy - r * 0.6, cx - r * 0.4, cy - r * 0.6, cx - r * 0.95, cy - r * 0.15).Close();
  p.Shape(hair);
  for (int s : {-1, 1}) {
    p.Circle(cx + s * r * 0.35, cy + r * 0.05, r * 0.12);
    p.Fill(kInk);
  }
  p.MoveTo(cx - r * 0.3, cy + r * 0.4).CurveTo(cx - r * 0.1, cy + r * 0.6, cx + r * 0.1, cy + r * 0.6,
                                               cx + r * 0.3, cy + r * 0.4);
  // The mouth has a fixed width of 3 pixels, unlike the moustache, whose width follows r, so it
  // looks relatively heavier on a small face.
  p.Stroke(3);
  if (kind == 0) {
    p.MoveTo(cx - r * 0.3, cy + r * 0.3).CurveTo(cx - r * 0.1, cy + r * 0.2, cx + r * 0.1, cy + r * 0.2,
                                                 cx + r * 0.3, cy + r * 0.3);
    p.Stroke(r * 0.14, hair);
  }
}

// The shadow has the panel's size but sits 6 pixels lower, so a strip shows under the bottom edge.
// The coloured field is inset 18 pixels on all four sides, which forms the white rim; content
// should stay between 26 and w - 26, and between 26 and h - 30.
void Panel(Pen& p, double w, double h, Rgb c) {
  p.RoundRect(8, 14, w - 16, h - 20, 40);
  p.Fill(WithAlpha(kInk, 0.25));
  p.RoundRect(8, 8, w - 16, h - 20, 40);
  p.Shape(kWhite);
  p.RoundRect(26, 26, w - 52, h - 56, 28);
  p.Shape(c, Shade::Vertical);
}

// ---- screens -----------------------------------------------------------------------------------

void TitleArt(Pen& p, double w, double h) {
  // The sky alone follows w and h. The rest of the scene uses fixed coordinates for a 1920 by 1080
  // picture, so another size would need a Scale or new numbers.
  p.Rect(0, 0, w, h);
  p.Fill(Hex(0x8fd8ff), Shade::Vertical);
  p.Circle(1700, 160, 100);
  p.Shape(Hex(0xffe066));
  for (auto [cx, cy] : {std::pair{300.0, 200.0}, {1250.0, 140.0}}) {
    // Three circles and a rectangle make one path with a single fill, so no seams show inside the
    // cloud. The rectangle flattens the base at cy + 56.
    p.Circle(cx - 70, cy, 56);
    p.Circle(cx, cy - 34, 74);
    p.Circle(cx + 72, cy, 54);
    p.Rect(cx - 70, cy, 142, 56);
    p.Fill(kWhite);
  }
  // The hills run past the picture on the left, right and bottom (-40, 1980, 1120), which keeps
  // their rounded corners and side edges out of view.
  p.Smooth({{-40, 760}, {500, 600}, {1000, 700}, {1500, 580}, {1980, 700}, {1980, 1120}, {-40, 1120}});
  p.Shape(Hex(0x9be06a));
  p.Smooth({{-40, 880}, {700, 800}, {1300, 860}, {1980, 800}, {1980, 1120}, {-40, 1120}});
  p.Shape(Hex(0x7fd05a));
  // The house, with smiling windows.
  const double hx = 960, hy = 560;
  p.Rect(hx - 330, hy - 80, 660, 420);
  p.ShapeWith(Hex(0xffcfa0), [&] { Stripes(p, Hex(0xf4be8a), hx - 330, hy - 80, hx + 330, hy + 340, 44, 5); });
  // Painted after the wall so that the eaves, at hy - 40, hide the wall's top edge at hy - 80.
  p.Poly({{hx - 400, hy - 40}, {hx, hy - 330}, {hx + 400, hy - 40}});
  p.Shape(Hex(0xe8604a));
  p.RoundRect(hx + 160, hy - 300, 70, 120, 8);
  p.Shape(Hex(0xb8573a));
  for (int s : {-1, 1}) {
    const double wx = hx + s * 190;
    p.RoundRect(wx - 80, hy + 10, 160, 140, 20);
    p.Shape(Hex(0x9fdcff));
    p.MoveTo(wx - 40, hy + 120).CurveTo(wx - 20, hy + 140, wx + 20, hy + 140, wx + 40, hy + 120);
    p.Stroke(6);
    p.Circle(wx - 30, hy + 70, 9);
    p.Circle(wx + 30, hy + 70, 9);
    p.Fill(kInk);
  }
  p.RoundRect(hx - 70, hy + 130, 140, 210, 50);
  p.Shape(Hex(0x4fa8e8));
  p.Circle(hx + 40, hy + 240, 9);
  p.Shape(kYellow);
  p.Heart(hx, hy - 120, 46);
  p.Shape(kPink);
  // Flowers in the grass.
  Rand rnd(21);
  const Rgb petals[] = {kPink, kYellow, kWhite, kPurple, kRed};
  for (int i = 0; i < 40; ++i) {
    const double x = rnd.Uniform(40, 1880), y = rnd.Uniform(900, 1050);
    // Keeps flowers off the house, the door path and the play anchor: x from 581 to 1339 is
    // skipped. The test follows both random draws, so a skipped flower still uses up its numbers,
    // and changing the width of the gap does not move the other flowers.
    if (std::abs(x - 960) < 380) continue;
    // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly.
    for (int k = 0; k < 5; ++k) p.Circle(x + 10 * std::cos(k * 1.2566), y + 10 * std::sin(k * 1.2566), 8);
    p.Fill(petals[i % 5]);
    p.Circle(x, y, 6);
    p.Fill(kOrange);
  }
  // A path from the door.
  p.Smooth({{900, 900}, {1020, 900}, {1180, 1100}, {740, 1100}}, true, 0.5);
  p.Shape(Hex(0xf0d8a0), Shade::Flat);
  // Balloons.
  const Rgb bal[] = {kRed, kYellow, kBlue};
  for (int i = 0; i < 3; ++i) {
    // The middle balloon hangs 60 pixels higher: the three centres are (300, 420), (370, 360) and
    // (440, 420).
    const double bx = 300 + i * 70, by = 420 - (i % 2) * 60;
    p.MoveTo(bx, by + 60).CurveTo(bx - 20, by + 160, bx + 30, by + 220, bx + 60, by + 320);
    p.Stroke(3);
    p.Ellipse(bx, by, 46, 58);
    p.Shape(bal[i]);
    p.Gloss(bx - 16, by - 22, 12, 16);
  }
}

void Logo(Pen& p, double w, double h) {
  // A roof over the name: the game is a little house. Letters bob up and down a little.
  const char* letters[] = {"C", "a", "s", "i", "t", "a"};
  const Rgb colours[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
  const double size = 190, gap = 10;
  // Starts at minus one gap because the loop adds a gap after the last letter too; six letters
  // therefore count five gaps.
  double total = -gap;
  for (const char* l : letters) total += p.TextAdvance(l, size) + gap;
  // The roof is a bent band, not a filled triangle: the outer edge peaks at y 16 and the inner
  // edge returns through y 58. Its width comes from the measured name, so it still fits if the
  // font or the size changes.
  p.Poly({{w / 2 - total / 2 - 40, 140}, {w / 2, 16}, {w / 2 + total / 2 + 40, 140},
          {w / 2 + total / 2, 162}, {w / 2, 58}, {w / 2 - total / 2, 162}});
  p.Shape(Hex(0xe8604a));
  double x = w / 2 - total / 2;
  for (int i = 0; i < 6; ++i) {
    const double adv = p.TextAdvance(letters[i], size);
    p.Save();
    // Moving the origin to the letter's own middle before rotating makes it tilt in place. Odd
    // letters sit at y 266 and lean clockwise, even ones at 250 and lean the other way.
    p.Translate(x + adv / 2, 258 + ((i % 2) ? 8 : -8));
    p.Rotate((i % 2 ? 1 : -1) * 0.06);
    p.Text(letters[i], 0, 0, size, colours[i], true, 9);
    p.Restore();
    // Uses the same advance and gap that were summed into total; if the two differ, the name
    // drifts off the middle of the roof.
    x += adv + gap;
  }
  (void)h;
}

void Splash(Pen& p, double w, double h) {
  // The outer circle has a radius of 0.7 w, 1344 on a 1920-wide picture. The corners are about
  // 1101 from the centre, so they stop short of the full end colour.
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 50, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.72, 0.5);
  cairo_set_source(p.cr(), g);
  cairo_paint(p.cr());
  // Cairo's context holds its own reference to the source, so the one made here can be released as
  // soon as painting is done.
  cairo_pattern_destroy(g);
  House(p, w / 2, h / 2 - 40, 300, Hex(0xffcfa0), Hex(0xe8604a));
  p.Heart(w / 2, h / 2 - 190, 46);
  p.Shape(kPink);
  p.Text("Casita", w / 2, h / 2 + 330, 150, kWhite, true, 9);
}

// ---- icons -------------------------------------------------------------------------------------

void Speaker(Pen& p, double cx, double cy, double r, bool on) {
  p.Poly({{cx - r * 0.55, cy - r * 0.2}, {cx - r * 0.25, cy - r * 0.2}, {cx + r * 0.1, cy - r * 0.55},
          {cx + r * 0.1, cy + r * 0.55}, {cx - r * 0.25, cy + r * 0.2}, {cx - r * 0.55, cy + r * 0.2}});
  p.Shape(kWhite, Shade::Flat);
  if (on) {
    for (int i = 1; i <= 2; ++i) {
      // Sound waves: arcs around the speaker's mouth, opening about 46 degrees above and below the
      // horizontal, at radii 0.28 r and 0.56 r.
      cairo_arc(p.cr(), cx + r * 0.1, cy, r * 0.28 * i, -0.8, 0.8);
      // The ink stroke goes first and is wider by one kOutline in all, so half an outline stays
      // visible on either side of the white stroke that follows on the same arc.
      p.Stroke(r * 0.12 + 2 * kOutline * 0.5, kInk);
      cairo_arc(p.cr(), cx + r * 0.1, cy, r * 0.28 * i, -0.8, 0.8);
      p.Stroke(r * 0.12, kWhite);
    }
  } else {
    // Both bars of the cross go into one path before stroking. If they were finished one after the
    // other, the ink of the second would cut across the white of the first.
    for (int s : {-1, 1}) {
      p.MoveTo(cx + r * 0.3, cy - r * 0.25 * s).LineTo(cx + r * 0.72, cy + r * 0.25 * s);
    }
    p.Stroke(r * 0.14 + kOutline, kInk);
    for (int s : {-1, 1}) {
      p.MoveTo(cx + r * 0.3, cy - r * 0.25 * s).LineTo(cx + r * 0.72, cy + r * 0.25 * s);
    }
    p.Stroke(r * 0.14, kWhite);
  }
}

void Cross(Pen& p, double cx, double cy, double r) {
  // Pass 0 lays the ink, wider by kOutline on either side, and pass 1 the white on top. Both bars
  // belong to the same pass, so they merge cleanly where they meet.
  for (int pass = 0; pass < 2; ++pass) {
    for (int s : {-1, 1}) p.MoveTo(cx - r * 0.42, cy - r * 0.42 * s).LineTo(cx + r * 0.42, cy + r * 0.42 * s);
    p.Stroke(pass ? r * 0.24 : r * 0.24 + 2 * kOutline, pass ? kWhite : kInk);
  }
}

void Tick(Pen& p, double cx, double cy, double r) {
  for (int pass = 0; pass < 2; ++pass) {
    p.MoveTo(cx - r * 0.45, cy).LineTo(cx - r * 0.1, cy + r * 0.35).LineTo(cx + r * 0.5, cy - r * 0.35);
    p.Stroke(pass ? r * 0.24 : r * 0.24 + 2 * kOutline, pass ? kWhite : kInk);
  }
}

void Paw(Pen& p, double cx, double cy, double r) {
  p.Ellipse(cx, cy + r * 0.2, r * 0.36, r * 0.3);
  p.Shape(kWhite, Shade::Flat);
  for (int i = 0; i < 4; ++i) {
    // Spreads the toes over angles -2.4, -1.87, -1.34 and -0.81. Negative angles lie above the
    // centre because y grows downwards, and the fan is close to symmetrical around straight up.
    const double a = -2.4 + i * 0.53;
    p.Ellipse(cx + r * 0.55 * std::cos(a), cy + r * 0.1 + r * 0.55 * std::sin(a), r * 0.14, r * 0.17);
    p.Shape(kWhite, Shade::Flat);
  }
}

void Padlock(Pen& p, double cx, double cy, double r) {
  p.MoveTo(cx - r * 0.3, cy).LineTo(cx - r * 0.3, cy - r * 0.3);
  p.CurveTo(cx - r * 0.3, cy - r * 0.75, cx + r * 0.3, cy - r * 0.75, cx + r * 0.3, cy - r * 0.3);
  p.LineTo(cx + r * 0.3, cy);
  // The shackle is an open line, so its border comes from a wider ink stroke under the grey one.
  // The body, painted later, starts 0.1 r above the ends of the legs and hides them.
  p.Stroke(r * 0.16 + 2 * kOutline, kInk);
  p.MoveTo(cx - r * 0.3, cy).LineTo(cx - r * 0.3, cy - r * 0.3);
  p.CurveTo(cx - r * 0.3, cy - r * 0.75, cx + r * 0.3, cy - r * 0.75, cx + r * 0.3, cy - r * 0.3);
  p.LineTo(cx + r * 0.3, cy);
  p.Stroke(r * 0.16, Hex(0xe6e6ee));
  p.RoundRect(cx - r * 0.5, cy - r * 0.1, r, r * 0.72, r * 0.14);
  p.Shape(kYellow);
  p.Circle(cx, cy + r * 0.2, r * 0.1);
  p.Fill(kInk);
}

// The values of n must keep matching brushBack and brushNames in AddInterface, which use the same
// index. Anything outside 0 to 4 draws the bubbles.
void Brush(Pen& p, int n, double cx, double cy, double r) {
  // Six brushes, told apart by what they draw: a thin line, a round brush, a fat marker, a
  // rainbow, stars and bubbles.
  switch (n) {
    // The first three brushes share an S-shaped stroke that grows from 0.1 r to 0.24 r and 0.46 r
    // wide. The half length shrinks from 0.6 r to 0.5 r to make up for the thicker ends.
    case 0:
      p.MoveTo(cx - r * 0.6, cy + r * 0.3).CurveTo(cx - r * 0.2, cy - r * 0.5, cx + r * 0.2, cy + r * 0.5,
                                                    cx + r * 0.6, cy - r * 0.3);
      p.Stroke(r * 0.1, kInk);
      break;
    case 1:
      p.MoveTo(cx - r * 0.55, cy + r * 0.3).CurveTo(cx - r * 0.2, cy - r * 0.5, cx + r * 0.2, cy + r * 0.5,
                                                     cx + r * 0.55, cy - r * 0.3);
      p.Stroke(r * 0.24, kBlue);
      break;
    case 2:
      p.MoveTo(cx - r * 0.5, cy + r * 0.25).CurveTo(cx - r * 0.2, cy - r * 0.4, cx + r * 0.2, cy + r * 0.4,
                                                     cx + r * 0.5, cy - r * 0.25);
      p.Stroke(r * 0.46, kRed);
      break;
    case 3: {
      const Rgb bands[] = {kRed, kOrange, kYellow, kGreen, kBlue};
      for (int i = 0; i < 5; ++i) {
        // Radii fall from 0.7 r to 0.3 r in steps equal to the stroke width, so neighbouring bands
        // touch without a gap. Angles between 1.1 and 1.9 pi are the upper half here, and the
        // centre is lowered to keep the arch in the middle of the disc.
        cairo_arc(p.cr(), cx, cy + r * 0.45, r * (0.7 - i * 0.1), M_PI * 1.1, M_PI * 1.9);
        p.Stroke(r * 0.1, bands[i], false);
      }
      break;
    }
    case 4:
      // These triples hold the offset across, the offset down and the size, all as fractions of r.
      for (auto [dx, dy, s] : {std::tuple{-0.35, 0.2, 0.3}, {0.3, -0.25, 0.34}, {0.25, 0.4, 0.2}}) {
        p.Star(cx + r * dx, cy + r * dy, r * s, r * s * 0.45, 5);
        p.Shape(kYellow, Shade::Flat);
      }
      break;
    default:
      for (auto [dx, dy, s] : {std::tuple{-0.3, 0.2, 0.28}, {0.3, -0.2, 0.22}, {0.25, 0.38, 0.14}}) {
        p.Circle(cx + r * dx, cy + r * dy, r * s);
        p.Fill(WithAlpha(Hex(0xdff2ff), 0.6));
        p.Circle(cx + r * dx, cy + r * dy, r * s);
        p.Stroke(3, kWhite);
      }
      break;
  }
}

// The case numbers follow the order of kRoomNames and kRoomColours, since AddInterface passes one
// index to all three. A new room needs an entry in both tables and a case here; otherwise it shows
// the flower.
void RoomIcon(Pen& p, int room, double cx, double cy, double r) {
  switch (room) {
    case 0:  // living room: a sofa
      p.RoundRect(cx - r * 0.55, cy - r * 0.3, r * 1.1, r * 0.5, r * 0.12);
      p.Shape(Hex(0x4fa8e8));
      p.RoundRect(cx - r * 0.65, cy, r * 1.3, r * 0.35, r * 0.12);
      p.Shape(Hex(0x3f8fd8));
      break;
    case 1:  // kitchen: a pot with steam
      p.RoundRect(cx - r * 0.45, cy - r * 0.1, r * 0.9, r * 0.55, r * 0.12);
      p.Shape(kRed);
      for (int i = -1; i <= 1; ++i) {
        // The 8-pixel sway of the steam is fixed, while the rest scales with r; on the 150-pixel
        // warp buttons r is 60, so it is about 0.13 r.
        p.MoveTo(cx + i * r * 0.25, cy - r * 0.25).CurveTo(cx + i * r * 0.25 - 8, cy - r * 0.4,
                                                           cx + i * r * 0.25 + 8, cy - r * 0.5,
                                                           cx + i * r * 0.25, cy - r * 0.65);
      }
      p.Stroke(5, kWhite);
      break;
    case 2:  // bathroom: a duck
      p.Ellipse(cx - r * 0.05, cy + r * 0.2, r * 0.5, r * 0.28);
      p.Shape(kYellow);
      p.Circle(cx + r * 0.3, cy - r * 0.2, r * 0.25);
      p.Shape(kYellow);
      p.Poly({{cx + r * 0.5, cy - r * 0.2}, {cx + r * 0.72, cy - r * 0.14}, {cx + r * 0.5, cy - r * 0.06}});
      p.Shape(kOrange);
      break;
    case 3:  // bedroom: the moon
      p.Crescent(cx, cy, r * 0.5, r * 0.25, -r * 0.15, r * 0.4, Hex(0xfff09a));
      break;
    case 4:  // playroom: a ball
      p.Circle(cx, cy, r * 0.5);
      p.ShapeWith(kRed, [&] { Stripes(p, kWhite, cx - r, cy - r * 0.12, cx + r, cy + r, r * 0.5, r * 0.2); });
      break;
    default:  // garden: a flower
      for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        // Neighbouring petals overlap: their centres are 0.35 r apart and two radii make 0.44 r.
        // The yellow middle goes on last, over the point where they meet.
        p.Circle(cx + r * 0.3 * std::cos(a), cy + r * 0.3 * std::sin(a), r * 0.22);
      }
      p.Shape(kPink);
      p.Circle(cx, cy, r * 0.17);
      p.Shape(kYellow);
      break;
  }
}

// The key's body ends 6 pixels above the bottom of the sprite. Black keys have tighter corners and
// leave out the coloured dot.
void Key(Pen& p, double w, double h, Rgb c, bool black) {
  p.RoundRect(6, 4, w - 12, h - 10, black ? 12 : 18);
  p.Shape(c, Shade::Vertical);
  if (!black) {
    p.Circle(w / 2, h - 60, 22);
    p.Shape(Lighter(c, 0.4), Shade::Flat);
  }
  p.Gloss(w * 0.3, 60, w * 0.12, 40, 0.5);
}

void Note(Pen& p, double w, double h) {
  // On the 70 by 90 sprite the head is centred at (27, 70) and the stem runs from y 10 to 70 at x
  // 39 to 45, ending level with the head's centre.
  p.Ellipse(w / 2 - 8, h - 20, 16, 12);
  p.Shape(kYellow);
  p.Rect(w / 2 + 4, 10, 6, h - 30);
  p.Shape(kYellow);
  // The flag is an open curve, drawn twice like the padlock's shackle: a wider stroke for the
  // border, then the yellow one over it.
  p.MoveTo(w / 2 + 8, 12).CurveTo(w / 2 + 24, 20, w / 2 + 24, 34, w / 2 + 18, 44);
  p.Stroke(6 + 2 * kOutline);
  p.MoveTo(w / 2 + 8, 12).CurveTo(w / 2 + 24, 20, w / 2 + 24, 34, w / 2 + 18, 44);
  p.Stroke(6, kYellow);
}

// These names become part of the sprite paths (UI/Warp_Kitchen), so changing one changes the path
// under which the sprite is registered.
const char* kRoomNames[] = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};
const std::uint32_t kRoomColours[] = {0xe8604a, 0x4fc36a, 0x4fc3e8, 0x8d5fbf, 0xffa62b, 0x7fd05a};
// The position in this table is the number in the sprite's path: entry 0 is UI/Color_0. Reordering
// gives existing paths other colours. The loop in AddInterface counts to 12 on its own and must
// change with the table.
const std::uint32_t kPalette[12] = {0xe8383d, 0xff9a2a, 0xffd34a, 0x8fd14f, 0x2fb36b, 0x4fc3e8,
                                    0x3f6fd8, 0x8d5fbf, 0xff6aa0, 0x8a5a3a, 0x3a3a48, 0xffffff};
// Goes into the job's note alone; the path uses the number, so C is MiniGames/KeyWhite_0.
const char* kKeyNames[7] = {"C", "D", "E", "F", "G", "A", "B"};
const std::uint32_t kKeyColours[7] = {0xff6b6b, 0xffa94d, 0xffe066, 0x8ce99a,
                                      0x66d9e8, 0x74c0fc, 0xb197fc};

}  // namespace

// Adds the interface sprites to jobs. The two lambdas below return the new job, so its anchors,
// areas and note are chained in the same statement.
void AddInterface(JobList& jobs) {
  auto centred = [&](const std::string& path, int w, int h, std::function<void(Pen&)> draw) -> SpriteJob& {
    return AddJob(jobs, path, w, h, std::move(draw), 0.5, 0.5);
  };
  auto button = [&](const std::string& path, int size, Rgb c,
                    std::function<void(Pen&, double, double, double)> icon) -> SpriteJob& {
    // Size, colour and icon are copied because this callback is stored in the job and can run
    // after button has returned. The inner lambda may use references, since RoundButton calls it
    // before returning.
    return centred(path, size, size, [=](Pen& p) {
      RoundButton(p, size, c, [&](double cx, double cy, double r) { icon(p, cx, cy, r); });
    });
  };

  // The size appears twice, once for the job and once for the drawing, because the callback
  // receives nothing but the Pen. Change both together, here and in the similar calls below.
  centred("UI/Title", 1920, 1080, [](Pen& p) { TitleArt(p, 1920, 1080); })
      .Bleed()
      .Point("logo", 960, 180)
      .Point("play", 960, 900)
      .Note("title screen; logo and play button go on their anchors");
  centred("UI/Logo", 900, 380, [](Pen& p) { Logo(p, 900, 380); }).Note("the game's name under a roof");
  centred("UI/Splash", 1920, 1080, [](Pen& p) { Splash(p, 1920, 1080); }).Bleed().Note("splash screen");

  button("UI/ButtonPlay", 280, kGreen, [](Pen& p, double cx, double cy, double r) {
    // The points reach 0.55 r to the right but 0.3 r to the left. This puts the triangle's centre
    // of gravity almost on the disc's centre, so it looks centred.
    p.Smooth({{cx - r * 0.3, cy - r * 0.5}, {cx + r * 0.55, cy}, {cx - r * 0.3, cy + r * 0.5}}, true, 0.25);
    p.Shape(kWhite, Shade::Flat);
  })
      .Note("play");
  button("UI/SoundOn", 160, kBlue, [](Pen& p, double cx, double cy, double r) { Speaker(p, cx, cy, r, true); })
      .Note("sound on");
  button("UI/SoundOff", 160, Hex(0x9aa6b8), [](Pen& p, double cx, double cy, double r) { Speaker(p, cx, cy, r, false); })
      .Note("sound off");
  button("UI/ButtonHome", 160, kOrange, [](Pen& p, double cx, double cy, double r) {
    House(p, cx, cy + r * 0.05, r * 0.6, kWhite, kRed);
  }).Note("home: back to the title");
  button("UI/ButtonParental", 140, kPurple, [](Pen& p, double cx, double cy, double r) { Padlock(p, cx, cy, r); })
      .Note("for grown-ups: opens the parental gate");
  button("UI/ButtonClose", 130, kRed, [](Pen& p, double cx, double cy, double r) { Cross(p, cx, cy, r); })
      .Note("close");
  button("UI/ButtonFinish", 160, kGreen, [](Pen& p, double cx, double cy, double r) { Tick(p, cx, cy, r); })
      .Note("done (finish the pizza, accept)");
  button("UI/ButtonReset", 140, Hex(0x9aa6b8), [](Pen& p, double cx, double cy, double r) {
    p.RoundRect(cx - r * 0.4, cy - r * 0.5, r * 0.8, r, r * 0.1);
    p.Shape(kWhite, Shade::Flat);
    p.Poly({{cx + r * 0.1, cy - r * 0.5}, {cx + r * 0.4, cy - r * 0.2}, {cx + r * 0.1, cy - r * 0.2}});
    p.Shape(Hex(0xdfe6ee), Shade::Flat);
  }).Note("a fresh sheet (clear the painting)");
  button("UI/ButtonPets", 160, Hex(0xc98a4b), [](Pen& p, double cx, double cy, double r) { Paw(p, cx, cy, r); })
      .Note("opens the pet carousel");
  button("UI/ButtonCharacters", 160, kPink, [](Pen& p, double cx, double cy, double r) {
    Face(p, cx - r * 0.3, cy + r * 0.1, r * 0.38, Hex(0xf3c29b), Hex(0x6b3e26), 0);
    // Painted second, so the girl's hair overlaps the man's face where the two meet.
    Face(p, cx + r * 0.32, cy + r * 0.05, r * 0.34, Hex(0x9b6140), Hex(0x2b2124), 3);
  }).Note("opens the character selector");
  // The order follows the angle i * pi / 2: 0 is right, then clockwise down, left and up. The
  // names end up in the sprite paths, so names and angles must stay in step.
  const char* dirs[] = {"Right", "Down", "Left", "Up"};
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    button(std::string("UI/Arrow") + dirs[i], 140, kYellow, [a](Pen& p, double cx, double cy, double r) {
      Arrow(p, cx, cy, r, a);
    }).Note(std::string("arrow ") + dirs[i]);
    button(std::string("UI/RCArrow_") + dirs[i], 130, kBlue, [a](Pen& p, double cx, double cy, double r) {
      Arrow(p, cx, cy, r, a);
    }).Note(std::string("remote control arrow ") + dirs[i]);
  }
  // The four anchors lie 120 pixels from the centre (220, 220). Neighbours are therefore about 170
  // apart, and the 130-pixel remote control arrows do not overlap.
  centred("UI/RCPanel", 440, 440, [](Pen& p) {
    p.RoundRect(10, 10, 420, 420, 90);
    p.Shape(Hex(0x3a3a48));
    p.RoundRect(40, 40, 360, 360, 70);
    p.Shape(Hex(0x5a5f73), Shade::Flat);
  }).Point("up", 220, 100).Point("down", 220, 340).Point("left", 100, 220).Point("right", 340, 220)
      .Note("remote control panel; the arrow buttons go on up/down/left/right");

  // The four group tables share the index g, which is also the kind given to Face: 0 man, 1 woman,
  // 2 boy, 3 girl.
  const char* groups[] = {"Men", "Women", "Boys", "Girls"};
  const std::uint32_t groupColours[] = {0x3f8fe8, 0xff6aa0, 0x4fc36a, 0xffa62b};
  const std::uint32_t groupSkins[] = {0xf3c29b, 0xc7864f, 0xfbd9bd, 0x70452f};
  const std::uint32_t groupHair[] = {0x6b3e26, 0xf2c75c, 0xe8812f, 0x2b2124};
  for (int g = 0; g < 4; ++g) {
    const Rgb skin = Hex(groupSkins[g]), hair = Hex(groupHair[g]);
    // The smaller scale for children also makes room for the girl's bunches: 0.56 * 1.52 is 0.85
    // of the disc's radius, where 0.62 would bring them to 0.94.
    const double scale = g < 2 ? 0.62 : 0.56;
    button(std::string("UI/Group_") + groups[g], 170, Hex(groupColours[g]),
           [=](Pen& p, double cx, double cy, double r) { Face(p, cx, cy + r * 0.1, r * scale, skin, hair, g); })
        .Note(std::string("selector group button: ") + groups[g]);
  }
  centred("UI/SelectorPanel", 1920, 340, [](Pen& p) { Panel(p, 1920, 340, Hex(0xfff0c8)); })
      .Note("the selector's panel behind its slots");
  // The character anchor, at y 300, is 8 pixels above the lower edge of the pale inner field (22 +
  // 286 = 308), so the figure stands inside it.
  centred("UI/SelectorSlot", 230, 330, [](Pen& p) {
    p.RoundRect(8, 8, 214, 314, 30);
    p.Shape(Hex(0xffe0a0), Shade::Vertical);
    p.RoundRect(22, 22, 186, 286, 22);
    p.Fill(WithAlpha(kWhite, 0.5));
  }).Point("character", 115, 300).Note("one selector slot; the character's pivot goes on character");
  for (int i = 0; i < 6; ++i) {
    const Rgb c = Hex(kRoomColours[i]);
    button(std::string("UI/Warp_") + kRoomNames[i], 150, c, [i](Pen& p, double cx, double cy, double r) {
      RoomIcon(p, i, cx, cy, r);
    }).Note(std::string("warp button to the ") + kRoomNames[i]);
  }
  // The mirror game's two rows of arrows: a head with big hair beside the hair arrows, a bare
  // smiling face beside the face arrows. Signs, not buttons: a pale disc without a rim.
  auto mirrorSign = [&](const std::string& path, std::function<void(Pen&, double, double, double)> icon) {
    // The icon gets the full disc radius, 60, as there is no rim to subtract. Centred at 66, the
    // disc leaves 6 pixels free all round.
    return centred(path, 132, 132, [=](Pen& p) {
      p.Circle(66, 66, 60);
      p.Shape(Hex(0xfff4dc), Shade::Flat);
      icon(p, 66, 66, 60);
    });
  };
  mirrorSign("UI/MirrorHair", [](Pen& p, double cx, double cy, double r) {
    Face(p, cx, cy + r * 0.12, r * 0.5, Hex(0xf3c29b), Hex(0xe8812f), 1);
  }).Note("mirror game: the sign of the hair arrows");
  mirrorSign("UI/MirrorFace", [](Pen& p, double cx, double cy, double r) {
    p.Circle(cx, cy, r * 0.62);
    p.Shape(Hex(0xfbd9bd));
    for (int side : {-1, 1}) {
      p.Circle(cx + side * r * 0.24, cy - r * 0.12, r * 0.08);
      p.Fill(kInk);
      p.Circle(cx + side * r * 0.38, cy + r * 0.14, r * 0.1);
      p.Fill(WithAlpha(Hex(0xff6aa0), 0.45));
    }
    p.MoveTo(cx - r * 0.26, cy + r * 0.16).CurveTo(cx - r * 0.1, cy + r * 0.4, cx + r * 0.1, cy + r * 0.4,
                                                   cx + r * 0.26, cy + r * 0.16);
    p.Stroke(5);
  }).Note("mirror game: the sign of the face arrows");

  // Parental gate and the rating prompt.
  for (int d = 0; d < 10; ++d) {
    centred("UI/Num_" + std::to_string(d), 150, 150, [d](Pen& p) {
      p.RoundRect(8, 12, 134, 134, 30);
      p.Fill(WithAlpha(kInk, 0.25));
      p.RoundRect(8, 8, 134, 134, 30);
      p.Shape(kWhite);
      // 75 is the middle of the key's face (8 + 134 / 2), not of the face and its shadow together.
      p.Text(std::to_string(d), 75, 75, 84, Hex(0x3f6fd8), false);
    }).Note("number pad key " + std::to_string(d));
  }
  centred("UI/NumPadPanel", 900, 1000, [](Pen& p) {
    Panel(p, 900, 1000, Hex(0xd8ecff));
    // The white box and the display area named below use the same four numbers; move them together
    // or the digits will miss the box. The box ends at y 210 and the keys area starts at 250.
    p.RoundRect(90, 70, 720, 140, 26);
    p.Shape(kWhite, Shade::Flat);
  }).Area("display", 90, 70, 720, 140).Area("keys", 90, 250, 720, 700)
      .Note("parental gate panel; the typed digits show in display, the keys go in keys");
  // The content area ends at x 1340 and y 820, inside the coloured field that Panel draws up to
  // 1374 and 870.
  centred("UI/ParentalPanel", 1400, 900, [](Pen& p) { Panel(p, 1400, 900, Hex(0xeaf6ff)); })
      .Area("content", 60, 60, 1280, 760)
      .Note("parental information panel");
  centred("UI/RatePrompt", 1000, 760, [](Pen& p) {
    Panel(p, 1000, 760, Hex(0xfff0c8));
    p.Heart(500, 190, 80);
    p.Shape(kPink);
    for (int i = 0; i < 5; ++i) {
      // The stars stand at x 220, 360, 500, 640 and 780, with the third under the heart on the
      // card's middle line. The yes and no anchors lie 170 to either side of that line.
      p.Star(220 + i * 140, 380, 52, 24, 5);
      p.Shape(kYellow);
    }
  }).Point("yes", 330, 560).Point("no", 670, 560)
      .Note("rating prompt card; its two round buttons (rate now, not now) go on yes and no");
  centred("UI/Star", 100, 100, [](Pen& p) {
    p.Star(50, 52, 44, 20, 5);
    p.Shape(kYellow);
  }).Note("star");
  button("UI/ButtonRate", 200, kGreen, [](Pen& p, double cx, double cy, double r) {
    p.Star(cx, cy + r * 0.04, r * 0.62, r * 0.28, 5);
    p.Shape(kYellow, Shade::Flat);
  }).Note("rate now: opens the parents' gate in front of the store");

  // Painting: palette colours, the selected ring and six brushes.
  for (int i = 0; i < 12; ++i) {
    const Rgb c = Hex(kPalette[i]);
    centred("UI/Color_" + std::to_string(i), 120, 120, [c](Pen& p) {
      p.Smooth({{60, 10}, {96, 24}, {110, 60}, {94, 98}, {60, 110}, {24, 100}, {10, 62}, {22, 26}});
      p.Shape(c);
      p.Gloss(44, 40, 14, 10);
    }).Note("palette colour " + std::to_string(i) + " (#" + [] (std::uint32_t v) {
      // Six hex digits and the closing zero take 7 of the 8 bytes, as no palette value exceeds
      // ffffff. The zero padding in the format keeps colours with a small red part at six digits.
      char buf[8];
      std::snprintf(buf, sizeof buf, "%06x", v);
      return std::string(buf);
    }(kPalette[i]) + ")");
  }
  centred("UI/ColorSelected", 140, 140, [](Pen& p) {
    p.Circle(70, 70, 62);
    p.Circle(70, 70, 52);
    // Both circles are in one path, and the even-odd rule leaves the inner one empty. The result
    // is a ring 10 pixels wide around a hole 104 across, which clears the roughly 100-pixel colour
    // blob.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    p.Shape(kWhite, Shade::Flat);
    // The fill rule is part of the context's state, so it goes back to Cairo's default for
    // whatever is filled next.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
  }).Note("ring around the selected colour");
  // Backgrounds and names share the index n with the cases in Brush; for instance, 4 pairs the
  // purple disc with the yellow stars.
  const std::uint32_t brushBack[6] = {0xfff0c8, 0xd8ecff, 0xffd8d8, 0xffffff, 0x8d5fbf, 0x4fc3e8};
  const char* brushNames[6] = {"thin line", "round brush", "fat marker", "rainbow", "stars", "bubbles"};
  for (int n = 0; n < 6; ++n) {
    button("UI/Brush_" + std::to_string(n), 150, Hex(brushBack[n]), [n](Pen& p, double cx, double cy, double r) {
      Brush(p, n, cx, cy, r);
    }).Note(std::string("brush ") + std::to_string(n) + ": " + brushNames[n]);
  }
  // The icon does nothing but has to exist: RoundButton calls it without a test, and calling an
  // empty std::function throws.
  button("UI/IngredientButton", 160, Hex(0xfff0c8), [](Pen&, double, double, double) {})
      .Note("empty round button for a pizza ingredient (its topping goes on top)");

  // Keyboard: seven key colours, one per note name, and the black keys.
  for (int k = 0; k < 7; ++k) {
    const Rgb c = Hex(kKeyColours[k]);
    centred("MiniGames/KeyWhite_" + std::to_string(k), 130, 560, [c](Pen& p) { Key(p, 130, 560, c, false); })
        .Note(std::string("white key, note ") + kKeyNames[k]);
  }
  centred("MiniGames/KeyBlack", 84, 340, [](Pen& p) { Key(p, 84, 340, Hex(0x3a3a48), true); })
      .Note("black key");
  centred("UI/Note", 70, 90, [](Pen& p) { Note(p, 70, 90); }).Note("music note particle");
  centred("UI/Fade", 32, 32, [](Pen& p) {
    p.Rect(0, 0, 32, 32);
    p.Fill(kWhite);
  }).Bleed().Note("plain white square for the fade overlay (tint and stretch it)");
  // Paint trails: white so the brush colour tints them; the rainbow is tinted by its own trail.
  centred("Particles/PaintDot", 64, 64, [](Pen& p) {
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    // Opaque up to 0.7 of the radius (21 of 30 pixels), then fading to nothing at the rim. The
    // colour stays white throughout, so the tint does not darken where the dot fades.
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(p.cr(), g);
    cairo_arc(p.cr(), 32, 32, 30, 0, 2 * M_PI);
    cairo_fill(p.cr());
    cairo_pattern_destroy(g);
  }).Note("soft round paint dot for brush trails (tinted by the colour)");
  centred("Particles/PaintStar", 64, 64, [](Pen& p) {
    p.Star(32, 33, 28, 12, 5);
    p.Fill(kWhite);
  }).Note("star for the stars brush (tinted by the colour)");
  centred("Particles/Bubble", 64, 64, [](Pen& p) {
    p.Circle(32, 32, 26);
    // The faint fill lets what lies behind show through; the rim and the gloss, painted over it,
    // are what make the bubble readable.
    p.Fill(WithAlpha(kWhite, 0.35));
    p.Circle(32, 32, 26);
    p.Stroke(4, kWhite);
    p.Gloss(24, 22, 8, 6, 0.95);
  }).Note("bubble for the bubbles brush (tinted by the colour)");
  centred("Particles/RainbowDot", 64, 64, [](Pen& p) {
    // Its trail tints it band after band; a firmer edge than the paint dot keeps the bands crisp.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    // Solid up to 22.5 of 30 pixels, which leaves a fade of 7.5 pixels instead of the paint dot's
    // 9.
    cairo_pattern_add_color_stop_rgba(g, 0.75, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(p.cr(), g);
    cairo_arc(p.cr(), 32, 32, 30, 0, 2 * M_PI);
    cairo_fill(p.cr());
    cairo_pattern_destroy(g);
  }).Note("rainbow brush dot (white: its trail tints it red, orange, yellow, green, blue, purple along the stroke)");
  centred("UI/Sparkle", 70, 70, [](Pen& p) {
    p.Star(35, 35, 30, 9, 4);
    p.Shape(kYellow, Shade::Flat);
  }).Note("sparkle particle");
}

}  // namespace casita::art
