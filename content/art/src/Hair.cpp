// Hair styles, eleven per age. Each style is drawn in head-relative units (head radii from the
// head's centre), so it sits on the rig's head whatever the body. Hair is a silhouette with the
// face cut out of it: it frames the face and never covers the eyes.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Rig.h"

namespace casita::art {
namespace {

using UV = std::vector<std::pair<double, double>>;

// Keeps the order of the points, which the outlines depend on: a list that runs round a shape in
// head units still runs round it on the canvas.
std::vector<Pt> ToPts(const Rig& r, const UV& uv) {
  std::vector<Pt> pts;
  pts.reserve(uv.size());
  for (auto [u, v] : uv) pts.push_back(r.H(u, v));
  return pts;
}

// A ring of points around (u0, v0) with alternating radii: bumps for curls, spikes for spikes.
UV Ring(double u0, double v0, double ru, double rv, int n, double bump, double from = 0,
        double to = 2 * M_PI) {
  UV pts;
  // A full turn ends where it began, so it takes n points and leaves out the duplicate. A partial
  // arc takes n + 1 so that both ends are present.
  const bool full = std::abs(to - from - 2 * M_PI) < 1e-9;
  const int count = full ? n : n + 1;
  for (int i = 0; i < count; ++i) {
    // Angle 0 is the right-hand side and growing angles climb over the top, because v falls as the
    // sine rises. A `from` larger than `to` runs the arc left to right instead.
    const double a = from + (to - from) * i / n;
    // Odd points are pulled in by the bump share: a radius of 1.45 with bump 0.08 alternates with
    // 1.334. A full ring needs an even n, or two outer points meet where it closes.
    const double k = (i % 2 == 0) ? 1.0 : 1.0 - bump;
    pts.push_back({u0 + std::cos(a) * ru * k, v0 - std::sin(a) * rv * k});
  }
  return pts;
}

// Hairlines: the upper edge of the face opening, left to right.
const UV kHairlineHigh = {{-0.9, 0.15}, {-0.86, -0.35}, {-0.5, -0.58}, {0, -0.63},
                          {0.5, -0.58}, {0.86, -0.35}, {0.9, 0.15}};
// The highest point is off centre at -0.1 and the right side falls away lower, which reads as a
// side parting.
const UV kHairlineSide = {{-0.9, 0.15}, {-0.86, -0.3}, {-0.55, -0.52}, {-0.1, -0.64},
                          {0.3, -0.5}, {0.72, -0.4}, {0.88, -0.2}, {0.9, 0.15}};
// Peaks at the middle, where the hair parts, and slopes down evenly to both temples.
const UV kHairlineCentre = {{-0.86, 0.3}, {-0.8, -0.25}, {-0.45, -0.48}, {0, -0.7},
                            {0.45, -0.48}, {0.8, -0.25}, {0.86, 0.3}};
// Nearly flat at about -0.37, well below the -0.63 of the high hairline, so more forehead is
// covered.
const UV kHairlineFringe = {{-0.86, 0.2}, {-0.84, -0.3}, {-0.5, -0.36}, {0, -0.38},
                            {0.5, -0.36}, {0.84, -0.3}, {0.86, 0.2}};
// The lowest of the shared hairlines; at -0.26 in the middle it still stays above the head's
// centre.
const UV kHairlineBowl = {{-0.86, 0.1}, {-0.84, -0.2}, {0, -0.26}, {0.84, -0.2}, {0.86, 0.1}};

// The face opening: the hairline, then straight down both cheeks to well below the chin.
std::vector<Pt> FaceOpening(const Rig& r, const UV& hairline) {
  // The hairline arrives at the right temple, so the added points go down the right, across and up
  // the left. A hairline listed right to left would make this outline cross itself. The bottom at
  // 3.2 lies below the longest hair here, near 2.0, so long styles are split into two side locks.
  UV uv = hairline;
  uv.push_back({0.84, 0.6});
  uv.push_back({0.84, 3.2});
  uv.push_back({-0.84, 3.2});
  uv.push_back({-0.84, 0.6});
  return ToPts(r, uv);
}

// Fills `outer` minus the face opening, lit, with one outline around what is left.
void HairMass(Pen& p, const Rig& r, const UV& outer, const UV& hairline, Rgb colour,
              bool bumpy = false) {
  // Works in two passes: the first paints the hair and its outer edge with the face masked off,
  // the second draws the edge of the face opening. The outer shape may therefore run straight
  // across the face, as the mask removes that part.
  cairo_t* cr = p.cr();
  const std::vector<Pt> out = ToPts(r, outer);
  const std::vector<Pt> hole = FaceOpening(r, hairline);
  auto outerPath = [&] { p.Smooth(out, true, bumpy ? 0.7 : 1.0); };
  auto holePath = [&] { p.Smooth(hole, true); };
  // A rectangle larger than the canvas plus the opening, under the even-odd rule, counts
  // everything except the opening as inside. Clipping to it protects the face.
  auto notHole = [&] {
    p.Rect(-10, -10, r.w + 20, r.h + 20);
    holePath();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  };

  p.Save();
  notHole();
  p.ClipToPath();
  // The clip has already been taken with the even-odd rule. Going back to winding keeps an outer
  // outline that overlaps itself from being filled with holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  outerPath();
  p.SetShade(colour, Shade::Soft);
  // Preserving the path lets the next stroke outline the same shape; a plain fill would discard
  // it.
  cairo_fill_preserve(cr);
  p.Stroke(kOutline);
  p.Restore();

  // The clip is now the hair itself, so the opening is outlined only where it borders hair.
  // Without it, lines would run down the cheeks to the far end of the opening.
  p.Save();
  outerPath();
  p.ClipToPath();
  holePath();
  p.Stroke(kOutline);
  p.Restore();
}

// Has no face opening, so anything painted this way can cover the face. Callers keep it to the
// sides or top and choose whether it goes before the main hair, to sit behind it, or after.
void Blob(Pen& p, const Rig& r, const UV& uv, Rgb colour, double tension = 1.0) {
  p.Smooth(ToPts(r, uv), true, tension);
  p.Shape(colour);
}

void Strands(Pen& p, const Rig& r, Rgb colour, const std::vector<UV>& lines) {
  // The lines are gathered into one path and stroked once, so the translucent colour does not
  // darken where they cross.
  for (const UV& l : lines) p.Smooth(ToPts(r, l), false);
  p.Stroke(r.headRx * 0.05, WithAlpha(Darker(colour, 0.35), 0.7));
}

// An arc on the left of the crown, with v setting its height: the default runs from -0.70 at its
// outer end to -0.96 at the middle. Taller styles pass a more negative v to keep it near their
// top.
void Shine(Pen& p, const Rig& r, Rgb colour, double v = -0.92) {
  p.Smooth(ToPts(r, {{-0.62, v + 0.22}, {-0.35, v + 0.02}, {0.0, v - 0.04}}), false);
  p.Stroke(r.headRx * 0.1, WithAlpha(Lighter(colour, 0.55), 0.75));
}

void Bobble(Pen& p, const Rig& r, double u, double v, Rgb colour) {
  const Pt c = r.H(u, v);
  p.Circle(c.x, c.y, r.headRx * 0.14);
  p.Shape(colour);
  p.Gloss(c.x - 2, c.y - 2, r.headRx * 0.06, r.headRx * 0.05);
}

void Bow(Pen& p, const Rig& r, double u, double v, Rgb colour) {
  const Pt c = r.H(u, v);
  const double s = r.headRx * 0.26;
  // The loops are mirror images that both start at the centre; the knot painted after them covers
  // the place where they meet.
  for (int side : {-1, 1}) {
    p.Smooth({{c.x, c.y}, {c.x + side * s, c.y - s * 0.75}, {c.x + side * s * 1.2, c.y + s * 0.1},
              {c.x + side * s * 0.9, c.y + s * 0.7}});
    p.Shape(colour);
  }
  p.Circle(c.x, c.y, s * 0.32);
  p.Shape(Lighter(colour, 0.15));
}

// ---- the styles --------------------------------------------------------------------------------

const UV kCapOuter = {{-1.0, 0.32}, {-1.1, -0.2}, {-0.98, -0.72}, {-0.55, -1.12}, {0, -1.2},
                      {0.55, -1.12}, {0.98, -0.72}, {1.1, -0.2}, {1.0, 0.32}, {0, 0.4}};

// The shared cap outline closes across the face at about 0.4, but the opening cuts that part away.
// The main strand starts at the hairline's peak, so it looks like the parting.
void ShortNeat(Pen& p, const Rig& r, Rgb c) {
  HairMass(p, r, kCapOuter, kHairlineSide, c);
  Strands(p, r, c, {{{-0.1, -0.64}, {-0.3, -0.9}, {-0.45, -1.08}}, {{0.3, -0.52}, {0.5, -0.9}}});
  Shine(p, r, c);
}

void LongStraight(Pen& p, const Rig& r, Rgb c) {
  // The outline hangs to about 2.0, and the face opening divides the lower part into a lock on
  // each side.
  HairMass(p, r,
           {{-1.08, 1.95}, {-1.2, 1.0}, {-1.16, 0.0}, {-1.0, -0.72}, {-0.55, -1.14}, {0, -1.22},
            {0.55, -1.14}, {1.0, -0.72}, {1.16, 0.0}, {1.2, 1.0}, {1.08, 1.95}, {0.6, 2.0},
            {0, 1.9}, {-0.6, 2.0}},
           kHairlineCentre, c);
  Strands(p, r, c, {{{-0.98, 0.2}, {-1.02, 1.0}, {-0.98, 1.75}}, {{0.98, 0.2}, {1.02, 1.0},
                    {0.98, 1.75}}, {{0, -0.7}, {-0.2, -1.0}}});
  Shine(p, r, c);
}

void Afro(Pen& p, const Rig& r, Rgb c) {
  // The ring is centred above the head's centre and tops out near -1.62, which is why the shine is
  // moved up to -1.2.
  HairMass(p, r, Ring(0, -0.42, 1.45, 1.2, 26, 0.08), kHairlineHigh, c, true);
  Strands(p, r, c, {{{-0.9, -0.9}, {-0.7, -1.05}}, {{0.5, -1.2}, {0.75, -1.05}},
                    {{-1.2, -0.2}, {-1.25, 0.1}}, {{1.2, -0.3}, {1.25, 0.0}}});
  Shine(p, r, c, -1.2);
}

void BunAt(Pen& p, const Rig& r, Rgb c, double bunV) {
  const Pt tie = r.H(0, bunV + 0.3);
  p.RoundRect(tie.x - r.headRx * 0.26, tie.y - 4, r.headRx * 0.52, 9, 4.5);
  p.Shape(Hex(0xe8405a));
  // A bump of zero makes a plain ellipse. It is painted before the cap, which hides its lower
  // part: with bunV -1.32 it spans -1.70 to -0.94, while the cap's top is at -1.2.
  Blob(p, r, Ring(0, bunV, 0.42, 0.38, 12, 0.0), c);
  Strands(p, r, c, {{{-0.25, bunV - 0.1}, {0.0, bunV - 0.25}, {0.22, bunV - 0.12}}});
  HairMass(p, r, kCapOuter, kHairlineHigh, c);
  Strands(p, r, c, {{{-0.5, -0.58}, {-0.25, -1.0}}, {{0.5, -0.58}, {0.25, -1.0}}});
  Shine(p, r, c);
}

void Ponytail(Pen& p, const Rig& r, Rgb c) {
  // The tail comes first so that the cap covers its root. The tie is painted after the cap because
  // it has to sit on top of the join.
  Blob(p, r, {{0.85, -0.6}, {1.35, -0.55}, {1.6, 0.1}, {1.55, 0.9}, {1.32, 1.45}, {1.22, 0.85},
              {1.15, 0.2}, {0.95, -0.15}},
       c);
  Strands(p, r, c, {{{1.3, -0.3}, {1.45, 0.4}, {1.38, 1.1}}});
  HairMass(p, r, kCapOuter, kHairlineSide, c);
  const Pt tie = r.H(1.12, -0.48);
  p.Circle(tie.x, tie.y, r.headRx * 0.12);
  p.Shape(Hex(0x31b0c9));
  Shine(p, r, c);
}

void SideTufts(Pen& p, const Rig& r, Rgb c) {
  // What is left around the ears, fluffy, with a thin band round the back of the head.
  HairMass(p, r, {{-1.02, 0.42}, {-1.08, 0.0}, {-1.02, -0.45}, {-0.8, -0.62}, {0.8, -0.62},
                  {1.02, -0.45}, {1.08, 0.0}, {1.02, 0.42}, {0, 0.5}},
           {{-0.9, 0.2}, {-0.88, -0.2}, {-0.78, -0.52}, {0, -0.7}, {0.78, -0.52}, {0.88, -0.2},
            {0.9, 0.2}},
           c);
  for (int s : {-1, 1}) Blob(p, r, Ring(s * 0.98, 0.02, 0.24, 0.42, 12, 0.16), c, 0.7);
}

void Bob(Pen& p, const Rig& r, Rgb c) {
  // The ends stop just short of 1.0, level with the chin, and the strands start near the fringe's
  // edge and run upwards.
  HairMass(p, r,
           {{-1.12, 0.9}, {-1.22, 0.2}, {-1.1, -0.58}, {-0.6, -1.12}, {0, -1.22}, {0.6, -1.12},
            {1.1, -0.58}, {1.22, 0.2}, {1.12, 0.9}, {0.85, 0.98}, {0, 0.9}, {-0.85, 0.98}},
           kHairlineFringe, c);
  Strands(p, r, c, {{{-0.4, -0.38}, {-0.45, -0.7}}, {{0.1, -0.38}, {0.1, -0.75}},
                    {{0.55, -0.36}, {0.62, -0.7}}});
  Shine(p, r, c);
}

void Spiky(Pen& p, const Rig& r, Rgb c) {
  UV outer = {{-1.0, 0.32}, {-1.1, -0.15}};
  // Eleven points go from left to right over the head. The six even ones reach out to 1.45 as
  // spikes and the five odd ones drop to 1.08 as the gaps; starting and ending on an even one puts
  // a spike at each side.
  for (int i = 0; i <= 10; ++i) {
    const double a = M_PI * (0.95 - 0.9 * i / 10.0);
    const double k = (i % 2 == 0) ? 1.45 : 1.08;
    outer.push_back({std::cos(a) * k * 0.98, -0.28 - std::sin(a) * k * 0.82});
  }
  outer.push_back({1.1, -0.15});
  outer.push_back({1.0, 0.32});
  outer.push_back({0, 0.4});
  HairMass(p, r, outer, kHairlineHigh, c, true);
  Shine(p, r, c, -1.05);
}

void WavyLong(Pen& p, const Rig& r, Rgb c) {
  // The sides swing between about 1.12 and 1.34 from the head's middle, and these steps become
  // waves once the outline is smoothed.
  HairMass(p, r,
           {{-1.0, 2.0}, {-1.32, 1.55}, {-1.12, 1.1}, {-1.34, 0.6}, {-1.16, 0.05}, {-1.02, -0.72},
            {-0.55, -1.16}, {0, -1.24}, {0.55, -1.16}, {1.02, -0.72}, {1.16, 0.05}, {1.34, 0.6},
            {1.12, 1.1}, {1.32, 1.55}, {1.0, 2.0}, {0, 1.9}},
           kHairlineSide, c);
  Strands(p, r, c, {{{-1.0, 0.3}, {-1.12, 0.8}, {-1.0, 1.3}}, {{1.0, 0.3}, {1.12, 0.8},
                    {1.0, 1.3}}});
  Shine(p, r, c);
}

void ShortCurly(Pen& p, const Rig& r, Rgb c) {
  // The arc starts 0.4 radians below the right side, goes over the top and ends equally far below
  // the left. The added point closes it across the face, where the opening removes it.
  UV outer = Ring(0, -0.28, 1.2, 1.02, 22, 0.15, -0.4, M_PI + 0.4);
  outer.push_back({0, 0.35});
  HairMass(p, r, outer, kHairlineHigh, c, true);
  // Little curls all over.
  for (auto [u, v] : {std::pair{-0.7, -0.75}, {-0.25, -1.0}, {0.25, -0.98}, {0.7, -0.72},
                      {-0.95, -0.25}, {0.95, -0.25}, {0.0, -0.8}}) {
    const Pt q = r.H(u, v);
    // These curls have a fixed size in pixels, while their line width follows the head, so a much
    // larger head would need larger offsets here. They share one path and one stroke.
    p.MoveTo(q.x - 4, q.y + 2).CurveTo(q.x - 4, q.y - 5, q.x + 5, q.y - 5, q.x + 4, q.y + 2);
  }
  p.Stroke(r.headRx * 0.05, WithAlpha(Darker(c, 0.3), 0.8));
}

void HighTop(Pen& p, const Rig& r, Rgb c) {
  UV outer = {{-1.0, 0.3}, {-1.12, -0.4}};
  // Runs from 0.92 pi down to 0.08 pi, so it goes left to right and continues from the left-hand
  // points already in the list. Reversed, the outline would fold over itself.
  UV top = Ring(0, -1.05, 1.12, 0.82, 16, 0.07, M_PI * 0.92, M_PI * 0.08);
  outer.insert(outer.end(), top.begin(), top.end());
  outer.push_back({1.12, -0.4});
  outer.push_back({1.0, 0.3});
  outer.push_back({0, 0.4});
  HairMass(p, r, outer, kHairlineHigh, c, true);
  Shine(p, r, c, -1.55);
}

void Tousled(Pen& p, const Rig& r, Rgb c) {
  // Has a hairline of its own with uneven dips, so locks seem to fall on the forehead. The bumpy
  // setting lowers the smoothing tension, which keeps the tips sharper.
  HairMass(p, r,
           {{-1.0, 0.3}, {-1.1, -0.25}, {-1.02, -0.75}, {-0.8, -1.0}, {-0.6, -1.3}, {-0.35, -1.1},
            {-0.1, -1.36}, {0.15, -1.14}, {0.45, -1.3}, {0.6, -1.08}, {0.98, -0.78},
            {1.1, -0.25}, {1.0, 0.3}, {0, 0.4}},
           {{-0.9, 0.15}, {-0.86, -0.3}, {-0.6, -0.42}, {-0.4, -0.32}, {-0.15, -0.5}, {0.15, -0.38},
            {0.45, -0.52}, {0.86, -0.32}, {0.9, 0.15}},
           c, true);
  Shine(p, r, c);
}

void Pigtails(Pen& p, const Rig& r, Rgb c) {
  // The tails go behind the cap, and the bobbles come after it at the same side positions to cover
  // the joins.
  for (int s : {-1, 1}) {
    Blob(p, r, {{s * 0.95, -0.35}, {s * 1.5, -0.1}, {s * 1.75, 0.5}, {s * 1.62, 1.15},
                {s * 1.4, 0.75}, {s * 1.12, 0.2}},
         c);
    Strands(p, r, c, {{{s * 1.3, 0.05}, {s * 1.5, 0.5}, {s * 1.55, 0.85}}});
  }
  HairMass(p, r, kCapOuter, kHairlineCentre, c);
  Bobble(p, r, -1.05, -0.3, Hex(0xe8405a));
  Bobble(p, r, 1.05, -0.3, Hex(0xe8405a));
  Shine(p, r, c);
}

void Puffs(Pen& p, const Rig& r, Rgb c) {
  HairMass(p, r, {{-1.0, 0.3}, {-1.08, -0.25}, {-0.95, -0.78}, {-0.5, -1.1}, {0, -1.16},
                  {0.5, -1.1}, {0.95, -0.78}, {1.08, -0.25}, {1.0, 0.3}, {0, 0.4}},
           kHairlineCentre, c);
  Strands(p, r, c, {{{0, -0.7}, {0, -1.12}}});
  // Unlike the pigtails, the puffs come after the main hair and sit in front of it, so their full
  // round outlines show.
  for (int s : {-1, 1}) {
    Blob(p, r, Ring(s * 0.84, -1.02, 0.5, 0.48, 14, 0.1), c, 0.7);
    Strands(p, r, c, {{{s * 0.7, -1.25}, {s * 0.9, -1.3}}, {{s * 1.05, -0.95}, {s * 1.1, -0.8}}});
  }
  Shine(p, r, c, -1.0);
}

void BowlCut(Pen& p, const Rig& r, Rgb c) {
  // The lower edge closes at about 0.4 across the face, where the opening removes it, leaving
  // short sides beside the low fringe.
  HairMass(p, r,
           {{-1.06, 0.38}, {-1.14, -0.2}, {-1.0, -0.78}, {-0.55, -1.16}, {0, -1.22}, {0.55, -1.16},
            {1.0, -0.78}, {1.14, -0.2}, {1.06, 0.38}, {0, 0.4}},
           kHairlineBowl, c);
  Strands(p, r, c, {{{-0.5, -0.24}, {-0.55, -0.6}}, {{0, -0.26}, {0, -0.65}},
                    {{0.5, -0.24}, {0.55, -0.6}}});
  Shine(p, r, c);
}

void Headband(Pen& p, const Rig& r, Rgb c) {
  // Paints the complete long style, shine included, and then lays the band over it.
  LongStraight(p, r, c);
  p.Smooth(ToPts(r, {{-0.98, -0.5}, {-0.55, -0.92}, {0, -1.02}, {0.55, -0.92}, {0.98, -0.5}}),
           false);
  // The wide ink stroke leaves an outline on both sides of the coloured one. The two curves must
  // stay identical, so a change to one list of points belongs in the other as well.
  p.Stroke(r.headRx * 0.2 + 2 * kOutline, kInk);
  p.Smooth(ToPts(r, {{-0.98, -0.5}, {-0.55, -0.92}, {0, -1.02}, {0.55, -0.92}, {0.98, -0.5}}),
           false);
  p.Stroke(r.headRx * 0.2, Hex(0xf06aa8));
  Bow(p, r, 0.62, -0.92, Hex(0xf06aa8));
}

void Braids(Pen& p, const Rig& r, Rgb c) {
  for (int s : {-1, 1}) {
    // Links are painted from the bottom up so that each overlaps the one below. Their centres are
    // 0.26 apart and each is 0.34 high, which leaves an overlap of 0.08.
    for (int i = 4; i >= 0; --i) {
      const Pt q = r.H(s * (1.0 + 0.02 * i), 0.25 + i * 0.26);
      p.Ellipse(q.x, q.y, r.headRx * 0.2, r.headRy * 0.17);
      p.Shape(c);
    }
    Bobble(p, r, s * 1.1, 1.55, Hex(0x9bd04a));
  }
  // Painted after the braids so that the cap covers their upper ends.
  HairMass(p, r, kCapOuter, kHairlineCentre, c);
  Strands(p, r, c, {{{0, -0.7}, {0, -1.18}}});
  Shine(p, r, c);
}

void Curly(Pen& p, const Rig& r, Rgb c) {
  // The ends hang lower than in the short curls, 0.75 radians below the sides, or about v 0.66, so
  // the closing point is lowered to 0.8 to match.
  UV outer = Ring(0, -0.1, 1.32, 1.12, 22, 0.1, -0.75, M_PI + 0.75);
  outer.push_back({0, 0.8});
  HairMass(p, r, outer, kHairlineSide, c, true);
  Strands(p, r, c, {{{-1.0, 0.2}, {-1.1, 0.45}}, {{1.05, 0.1}, {1.15, 0.4}},
                    {{-0.3, -1.05}, {-0.1, -1.12}}});
  Shine(p, r, c, -1.05);
}

void HighPonytail(Pen& p, const Rig& r, Rgb c) {
  // The root begins inside the cap's outline and is hidden when the cap is painted; the bow then
  // goes over the place where the tail emerges.
  Blob(p, r, {{0.35, -1.05}, {0.9, -1.48}, {1.45, -1.3}, {1.65, -0.55}, {1.5, 0.3}, {1.3, -0.35},
              {1.12, -0.9}, {0.75, -0.95}},
       c);
  Strands(p, r, c, {{{1.0, -1.25}, {1.35, -1.0}, {1.45, -0.4}}});
  HairMass(p, r, kCapOuter, kHairlineSide, c);
  Bow(p, r, 0.55, -1.12, Hex(0xf2d04a));
  Shine(p, r, c);
}

void Buzz(Pen& p, const Rig& r, Rgb c) {
  HairMass(p, r,
           {{-0.97, 0.12}, {-1.04, -0.38}, {-0.82, -0.86}, {0, -1.08}, {0.82, -0.86},
            {1.04, -0.38}, {0.97, 0.12}, {0, 0.2}},
           {{-0.9, 0.15}, {-0.86, -0.35}, {-0.5, -0.6}, {0, -0.58}, {0.5, -0.6}, {0.86, -0.35},
            {0.9, 0.15}},
           c);
  // Short stubbly hair: fine dots over the cap.
  p.Save();
  // The lower edge of this clip follows the hairline at about -0.6, so dots scattered over the
  // forehead are cut off.
  p.Smooth(ToPts(r, {{-0.95, 0.0}, {-1.0, -0.38}, {-0.8, -0.82}, {0, -1.03}, {0.8, -0.82},
                     {1.0, -0.38}, {0.95, 0.0}, {0.5, -0.62}, {0, -0.6}, {-0.5, -0.62}}));
  p.ClipToPath();
  // A fixed seed keeps the scatter from changing between runs, so the picture can be regenerated
  // without differences.
  Rand rnd(77);
  for (int i = 0; i < 90; ++i) {
    const Pt q = r.H(rnd.Uniform(-1.0, 1.0), rnd.Uniform(-1.05, 0.1));
    p.Circle(q.x, q.y, 1.1);
  }
  // One fill for the 90 dots, so overlapping ones do not turn darker than the rest.
  p.Fill(WithAlpha(Darker(c, 0.4), 0.6));
  p.Restore();
  Shine(p, r, c);
}

// A style's draw pointer has no room for a height, so this wrapper and the next one fix it for
// BunAt.
void Bun(Pen& p, const Rig& r, Rgb c) { BunAt(p, r, c, -1.32); }
void TopKnot(Pen& p, const Rig& r, Rgb c) { BunAt(p, r, c, -1.28); }

// A plain function pointer is enough because the styles carry no state of their own; the colour is
// stored as a packed number and converted when the job draws.
struct Style {
  void (*draw)(Pen&, const Rig&, Rgb);
  std::uint32_t colour;
  const char* name;
};

// The position in the table becomes the number in the job's name, so inserting or moving a row
// renumbers the styles after it. The same holds for the young table.
const Style kAdultStyles[11] = {
    {ShortNeat, 0x6b3e26, "short, brown"},
    {LongStraight, 0xf2c75c, "long straight, blonde"},
    {Afro, 0x2d2224, "afro, black"},
    {Bun, 0xd98c3a, "bun, honey"},
    {Ponytail, 0x4a2c20, "ponytail, dark brown"},
    {SideTufts, 0xc4bdb6, "bald with side tufts, grey"},
    {Bob, 0x26232d, "bob with fringe, black"},
    {Spiky, 0xe0772e, "spiky, ginger"},
    {WavyLong, 0xb5452f, "long wavy, red"},
    {ShortCurly, 0xe6e1dc, "short curls, white"},
    {HighTop, 0xe86aa6, "high top, pink"},
};
const Style kYoungStyles[11] = {
    {Tousled, 0x7a4a2a, "tousled, brown"},
    {Pigtails, 0xf4cf63, "pigtails, blonde"},
    {Puffs, 0x2b2124, "two puffs, black"},
    {BowlCut, 0x4b2e22, "bowl cut, dark brown"},
    {Spiky, 0xe8812f, "spiky, orange"},
    {Headband, 0x8a5a34, "long with a headband, brown"},
    {Braids, 0x2b2124, "braids, black"},
    {Curly, 0xc4492d, "curly, red"},
    {HighPonytail, 0x9a5b2e, "high ponytail with a bow, chestnut"},
    {Buzz, 0x5a4030, "buzz cut, brown"},
    {TopKnot, 0xe8c060, "top knot, blonde"},
};

}  // namespace

// Adds two jobs per number, 22 in total; the limit of 11 must match the size of both tables.
void AddHair(JobList& jobs) {
  for (int h = 0; h < 11; ++h) {
    const Rig& a = RigFor(Age::Adult);
    const Style sa = kAdultStyles[h];
    // The callback holds a copy of the style but only a reference to the rig, so the rig has to
    // outlive the jobs. Unlike the garments, hair passes no pivot and takes the defaults of
    // AddJob.
    AddRigAnchors(AddJob(jobs, "AdultHair/PELO_" + std::to_string(h) + "_ADULTO", a.w, a.h,
                         [sa, &a](Pen& p) { sa.draw(p, a, Hex(sa.colour)); }),
                  a)
        .Note(std::string("adult hair: ") + sa.name);
    const Rig& y = RigFor(Age::Young);
    const Style sy = kYoungStyles[h];
    AddRigAnchors(AddJob(jobs, "YoungHair/PELO_" + std::to_string(h) + "_NINO", y.w, y.h,
                         [sy, &y](Pen& p) { sy.draw(p, y, Hex(sy.colour)); }),
                  y)
        .Note(std::string("young hair: ") + sy.name);
  }
}

}  // namespace casita::art
