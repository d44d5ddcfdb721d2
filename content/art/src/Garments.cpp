// Garments, eight per age, each in a standing and a sitting version. They are cut from the rig's
// own torso, arm and leg shapes, a little wider than the sturdiest body, so they cover any body
// of their age in either pose.
#include <cmath>
#include <functional>
#include <string>

#include "Patterns.h"
#include "Rig.h"

namespace casita::art {
namespace {

// Composes clothes as layers of simple shapes and registers them as drawing jobs, one per garment
// number, age and pose. The helpers measure the rig, lay out a path for a single piece and, in
// most cases, paint it; AdultGarment and YoungGarment call them back to front, so the order of
// calls decides which piece hides which. Nothing is shared between drawings except the read-only
// rig and the constants. A sleeve or trouser length is a fraction of the limb, so bands and cuffs
// have to be given a fraction that suits the piece they trim.
constexpr double kLoose = 3.5;  // how far cloth stands off the skin, pixels

// ---- cuts --------------------------------------------------------------------------------------

// The upper body down to `bottomY`, with a rounded neckline.
void TopPath(Pen& p, const Rig& r, double bottomY, double neckDepth = 9) {
  // The points run down the left side, along the hem, up the right side and end at the dip of the
  // neckline. That order keeps the outline from crossing itself, and neckDepth moves only the last
  // point.
  const double d = kLoose, t = r.torsoTop - 2, sh = r.shoulderHalf, c = r.cx;
  const double nw = r.neckHalf + 3;
  // The hem is at least as wide as the hips and spreads a quarter pixel for each pixel below the
  // waist if that is wider. With waistHalf 40, hipHalf 42 and a hem 18 below the waist, 44.5 beats
  // 42, and the cloth allowance makes it 48.
  const double bh = std::max(r.hipHalf, r.waistHalf + (bottomY - r.waistY) * 0.25) + d;
  p.Smooth({{c - nw, t}, {c - sh * 0.82, t + 1}, {c - sh - d, t + 9}, {c - sh - d - 1, t + 28},
            {c - r.waistHalf - d, r.waistY}, {c - bh, bottomY - 5}, {c - bh + 4, bottomY},
            {c + bh - 4, bottomY}, {c + bh, bottomY - 5}, {c + r.waistHalf + d, r.waistY},
            {c + sh + d + 1, t + 28}, {c + sh + d, t + 9}, {c + sh * 0.82, t + 1}, {c + nw, t},
            {c, t + neckDepth}});
}

// The rig describes the limbs of one side only. Side +1 uses a point as it stands and any other
// value mirrors it, so loops over {-1, 1} paint the mirrored limb first and the rig's own limb
// over it.
Pt Side(const Rig& r, Pt q, int side) { return side > 0 ? q : r.Mirror(q); }

void SleevePath(Pen& p, const Rig& r, int side, double frac) {
  // The start is moved a little off the shoulder joint before mirroring, so both sleeves are
  // shifted symmetrically and overlap the torso piece instead of just touching it.
  const Pt top = Side(r, {r.armTop.x - 5, r.armTop.y - 3}, side);
  const Pt end = Side(r, r.Along(r.armTop, r.hand, frac), side);
  // Half a pixel slimmer than the full allowance at the shoulder and a whole pixel at the end: for
  // armR 10 the radii are 14.5 and 14. The rounded end reaches past the point that frac picks.
  p.Capsule(top, end, r.armR + 1.5 + kLoose - 0.5, r.armR + 1.5 + kLoose - 1);
}

// A band across the end of a sleeve: cuffs, stripes on sports shirts. It is a flat strip set
// square to the arm, so it reads as a hem rather than a ball.
void SleeveBand(Pen& p, const Rig& r, int side, double frac, double width, Rgb colour) {
  // Here frac must match the one given to the sleeve, or the band floats away from its end. The
  // width is a share of the arm's length, so 0.08 on an arm of 100 pixels makes 8 pixels.
  const Pt a = Side(r, r.armTop, side), b = Side(r, r.hand, side);
  const Pt end = Side(r, r.Along(r.armTop, r.hand, frac), side);
  const double len = std::hypot(b.x - a.x, b.y - a.y) * width;
  const double radius = r.armR + 1.5 + kLoose - 0.5;
  // The translation and rotation below are meant for the band alone; the matching Restore keeps
  // them from shifting later pieces.
  p.Save();
  p.Translate(end.x, end.y);
  // Turns the local y axis to point from shoulder to hand. An arm hanging straight down has an
  // angle of pi/2, so the rotation is zero and the strip lies level.
  p.Rotate(std::atan2(b.y - a.y, b.x - a.x) - M_PI / 2);
  // Local y 0 is the sleeve's end point: the strip goes back up the arm by len, and forward by
  // 0.45 of the radius to take in part of the sleeve's rounded end.
  p.RoundRect(-radius, -len, 2 * radius, len + radius * 0.45, 4);
  p.Shape(colour);
  p.Restore();
}

// Spans from 2 below the waist to 8 below the hip line. With the waist at 200 and the hips at 240
// it runs from 202 to 248, low enough to overlap the tops of the legs.
void PelvisPath(Pen& p, const Rig& r) {
  p.RoundRect(r.cx - r.hipHalf - kLoose, r.waistY + 2, 2 * (r.hipHalf + kLoose),
              r.hipY + 8 - r.waistY - 2, 12);
}

// Trousers: `frac` is how far down the leg they reach (1 = the ankle, 0.4 = shorts).
void Trousers(Pen& p, const Rig& r, Pose pose, double frac, Rgb colour,
              const std::function<void()>& pattern = {}) {
  // The same radius serves the standing leg and the seated shin, so a garment keeps its lower leg
  // width when the pose changes.
  const double legR = r.legR + 2 + kLoose;
  // Paints whatever path has just been laid, so it has to follow each path directly. An empty
  // pattern tests false and gives plain cloth.
  auto fill = [&] {
    if (pattern)
      p.ShapeWith(colour, pattern);
    else
      p.Shape(colour);
  };
  if (pose == Pose::Standing) {
    // Legs go first and start 6 pixels above the joint, so that the pelvis painted afterwards
    // covers their rounded tops and joins them into one garment.
    for (int s : {-1, 1}) {
      p.Capsule(Side(r, {r.legTop.x, r.legTop.y - 6}, s),
                Side(r, r.Along(r.legTop, r.ankle, frac), s), legR, legR - 1);
      fill();
    }
    PelvisPath(p, r);
    fill();
    // The seam between the legs.
    p.MoveTo(r.cx, r.hipY - 6).LineTo(r.cx, r.hipY + 6);
    p.Outline();
    return;
  }
  // Seated, the first half of frac belongs to the thigh and the second to the shin: 0.97 gives a
  // shin of 0.94, while shorts at 0.42 skip this block. The cap at 1.0 stops the cloth at the
  // ankle.
  if (frac > 0.5) {
    const double shin = std::min(1.0, (frac - 0.5) / 0.5);
    for (int s : {-1, 1}) {
      p.Capsule(Side(r, r.knee, s), Side(r, r.Along(r.knee, r.sitAnkle, shin), s), legR,
                legR - 1);
      fill();
    }
  }
  // Seated layers go shins, pelvis, thighs, because the lap comes towards the viewer and has to
  // hide the tops of the shins and the lower pelvis.
  PelvisPath(p, r);
  fill();
  for (int s : {-1, 1}) {
    // Thighs are covered as far as the knee whatever frac says, so even the shortest shorts reach
    // the knee in this pose.
    p.Capsule(Side(r, r.thighTop, s), Side(r, r.knee, s), r.thighR + 1.5 + kLoose);
    fill();
    // The fold where the lap turns towards the viewer.
    const Pt k = Side(r, r.knee, s);
    // An arch above the knee's centre, sized by the thigh. For thighR 20 its ends lie 11 pixels
    // above the centre and its crest 15.5, since a cubic curve stays short of its control points.
    p.MoveTo(k.x - r.thighR * 0.7, k.y - r.thighR * 0.55)
        .CurveTo(k.x - r.thighR * 0.2, k.y - r.thighR * 0.85, k.x + r.thighR * 0.2,
                 k.y - r.thighR * 0.85, k.x + r.thighR * 0.7, k.y - r.thighR * 0.55);
    p.Stroke(2.5, WithAlpha(kInk, 0.45));
  }
}

// A skirt from the waist: `len` as a fraction of the standing leg.
void Skirt(Pen& p, const Rig& r, Pose pose, double len, double flare, Rgb colour,
           const std::function<void()>& pattern = {}) {
  // Starts above the waist and a pixel wider than the bodice there. It covers no legs of its own,
  // so a garment that needs legwear paints that beforehand.
  const double top = r.waistY - 2, wh = r.waistHalf + kLoose + 1;
  double hemY, hw;
  if (pose == Pose::Standing) {
    // With legTop at 240, the ankle at 340 and len 0.55, the hem falls at 295.
    hemY = r.legTop.y + (r.ankle.y - r.legTop.y) * len;
    hw = r.hipHalf + kLoose + flare;
  } else {
    // Seated, len is ignored: the cloth drapes just past the centre of the knees, but never ends
    // higher than the bottom of the pelvis piece. The hem is also 4 pixels wider each side to
    // spread over the lap.
    hemY = std::max(r.knee.y + r.thighR * 0.55, r.hipY + 8);
    hw = r.hipHalf + kLoose + flare + 4;
  }
  p.MoveTo(r.cx - wh, top).LineTo(r.cx + wh, top).LineTo(r.cx + hw, hemY - 4);
  // The corners sit 4 pixels above hemY and the curve sags to 2.75 below it in the middle, which
  // gives a rounded hem.
  p.CurveTo(r.cx + hw * 0.5, hemY + 5, r.cx - hw * 0.5, hemY + 5, r.cx - hw, hemY - 4).Close();
  if (pattern)
    p.ShapeWith(colour, pattern);
  else
    p.Shape(colour);
}

// Paints the torso and then both sleeves over it, so the shoulder ends of the sleeves lie on top
// of the body piece. The pattern runs once per piece, three times in all.
void Top(Pen& p, const Rig& r, double bottomY, double sleeve, Rgb colour,
         const std::function<void()>& pattern = {}, double neckDepth = 9) {
  TopPath(p, r, bottomY, neckDepth);
  if (pattern)
    p.ShapeWith(colour, pattern);
  else
    p.Shape(colour);
  for (int s : {-1, 1}) {
    SleevePath(p, r, s, sleeve);
    if (pattern)
      p.ShapeWith(colour, pattern);
    else
      p.Shape(colour);
  }
}

void Buttons(Pen& p, double x, double y0, double y1, int n, Rgb colour, double radius = 3.2) {
  for (int i = 0; i < n; ++i) {
    // Spreads the buttons evenly with one on each end: three between 100 and 140 land at 100, 120
    // and 140. The max keeps a single button from dividing by zero and puts it at y0; n of zero
    // draws none.
    const double y = y0 + (y1 - y0) * i / std::max(1, n - 1);
    p.Circle(x, y, radius);
    p.Shape(colour, Shade::Flat);
  }
}

void Boots(Pen& p, const Rig& r, Pose pose, Rgb colour) {
  // Ankle and shoe must come from the same pose, because the height of the shaft is worked out
  // from the distance between them.
  const Pt ankle = pose == Pose::Standing ? r.ankle : r.sitAnkle;
  const Pt shoe = pose == Pose::Standing ? r.shoe : r.sitShoe;
  for (int s : {-1, 1}) {
    const Pt a = Side(r, ankle, s), f = Side(r, shoe, s);
    // The shaft begins 2.2 leg radii above the ankle and ends level with the shoe's centre, where
    // the foot painted next covers its lower edge.
    p.RoundRect(a.x - r.legR - 4, a.y - r.legR * 2.2, 2 * r.legR + 8, f.y - a.y + r.legR * 2.2, 6);
    p.Shape(colour);
    p.Ellipse(f.x + s * 3, f.y + 1, r.shoeRx + 2, r.shoeRy + 1.5);
    p.Shape(colour);
    // The highlight is offset to the same side on both boots, not mirrored, so the light seems to
    // come from one direction.
    p.Gloss(a.x - 3, a.y - r.legR, 3, 6);
  }
}

void Pocket(Pen& p, double x, double y, double w, double h, Rgb colour) {
  p.RoundRect(x, y, w, h, 4);
  p.Shape(colour, Shade::Flat);
}

// ---- the garments ------------------------------------------------------------------------------

using Draw = std::function<void(Pen&, const Rig&, Pose)>;

// The case numbers are the garment numbers used in job names and in kAdultGarments, so reordering
// cases means reordering that table too. Pattern callbacks capture locals by reference and have to
// run before this function returns.
void AdultGarment(int n, Pen& p, const Rig& r, Pose pose) {
  const double c = r.cx, W = r.w, H = r.h;
  switch (n) {
    case 0: {  // red t-shirt and jeans
      const Rgb denim = Hex(0x3f6fc0);
      Trousers(p, r, pose, 0.97, denim);
      // Painted after the trousers so that the shirt hangs over their waistband; the overalls
      // below reverse this order to tuck the shirt in.
      Top(p, r, r.hipY - 4, 0.42, Hex(0xe2453c));
      p.Star(c, r.chestY + 8, 13, 6, 5);
      p.Shape(Hex(0xffd34a));
      break;
    }
    case 1: {  // yellow dress with white dots
      const Rgb y = Hex(0xffc93c);
      // The pattern is laid over the full canvas from a fixed origin, not from the edge of each
      // piece, so skirt, bodice and sleeves share one grid of dots.
      auto dots = [&] { Dots(p, Hex(0xfff6dc), 0, 0, W, H, 18, 3.5); };
      Skirt(p, r, pose, 0.62, 16, y, dots);
      Top(p, r, r.waistY + 6, 0.3, y, dots);
      // The belt ends at waistY + 6, exactly where the bodice does, and so hides the join with the
      // skirt.
      p.RoundRect(c - r.waistHalf - 4, r.waistY - 4, 2 * r.waistHalf + 8, 10, 5);
      p.Shape(Hex(0xe8405a));
      break;
    }
    case 2: {  // green overalls over a striped shirt
      const Rgb green = Hex(0x4bb36b);
      Top(p, r, r.hipY - 4, 0.86, kWhite,
          [&] { Stripes(p, Hex(0x5a8fe0), 0, 0, W, H, 12, 5); });
      Trousers(p, r, pose, 0.97, green);
      // The bib reaches down to waistY + 8, past the top of the trousers at waistY + 2, so the two
      // green pieces overlap without a gap.
      p.RoundRect(c - 26, r.chestY - 6, 52, r.waistY - r.chestY + 14, 8);
      p.Shape(green);
      Pocket(p, c - 12, r.chestY + 4, 24, 16, Darker(green, 0.15));
      for (int s : {-1, 1}) {
        p.MoveTo(c + s * 20, r.chestY - 4).LineTo(c + s * 30, r.torsoTop + 2);
        // Each strap is stroked twice along the same line, first in ink and wider by two outlines,
        // then in green. An outline's width of ink is left showing on each side.
        p.Stroke(9 + 2 * kOutline, kInk);
        p.MoveTo(c + s * 20, r.chestY - 4).LineTo(c + s * 30, r.torsoTop + 2);
        p.Stroke(9, green);
        p.Circle(c + s * 19, r.chestY - 2, 3.5);
        p.Shape(Hex(0xffd34a), Shade::Flat);
      }
      break;
    }
    case 3: {  // shirt, tie and grey trousers
      Trousers(p, r, pose, 0.97, Hex(0x5b5f73));
      Top(p, r, r.hipY - 6, 0.86, Hex(0xbfe0ff), {}, 14);
      // Runs from 14 to 4 above the hip line, across the shirt hem at 6 above it, so the shirt
      // looks tucked into the belt.
      p.RoundRect(c - r.hipHalf - 4, r.hipY - 14, 2 * r.hipHalf + 8, 10, 4);
      p.Shape(Hex(0x6b4a35));
      p.Poly({{c - 6, r.torsoTop + 6}, {c + 6, r.torsoTop + 6}, {c + 4, r.torsoTop + 14},
              {c + 8, r.waistY - 2}, {c, r.waistY + 8}, {c - 8, r.waistY - 2},
              {c - 4, r.torsoTop + 14}});
      p.Shape(Hex(0xe2453c));
      // The collar points come after the tie because they have to lie over its knot.
      for (int s : {-1, 1}) {
        p.Poly({{c + s * 4, r.torsoTop + 4}, {c + s * 18, r.torsoTop - 1},
                {c + s * 14, r.torsoTop + 14}});
        p.Shape(kWhite, Shade::Flat);
        SleeveBand(p, r, s, 0.86, 0.08, kWhite);
      }
      break;
    }
    case 4: {  // purple jumper with a heart, pink skirt
      Skirt(p, r, pose, 0.55, 12, Hex(0xf48cc0), [&] {
        Stripes(p, Darker(Hex(0xf48cc0), 0.12), 0, 0, W, H, 14, 2.5, true);
      });
      Top(p, r, r.waistY + 18, 0.88, Hex(0x8d5fbf));
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.88, 0.1, Hex(0x7a4fac));
      // The ribbing spans waistY + 10 to waistY + 20 and so covers the jumper's hem at waistY +
      // 18.
      p.RoundRect(c - r.waistHalf - 6, r.waistY + 10, 2 * r.waistHalf + 12, 10, 5);
      p.Shape(Hex(0x7a4fac));
      p.Heart(c, r.chestY + 6, 14);
      p.Shape(Hex(0xff5c8a));
      break;
    }
    case 5: {  // orange hoodie and grey joggers
      const Rgb grey = Hex(0x9aa0b0);
      Trousers(p, r, pose, 0.97, grey);
      // Ankle cuffs belong to the standing pose only. They are centred at 0.9 of the leg, just
      // above the trouser end at 0.97.
      if (pose == Pose::Standing) {
        for (int s : {-1, 1}) {
          const Pt a = Side(r, r.Along(r.legTop, r.ankle, 0.9), s);
          p.Capsule({a.x, a.y - 4}, {a.x, a.y + 4}, r.legR + 5);
          p.Shape(Darker(grey, 0.15));
        }
      }
      Top(p, r, r.hipY, 0.86, Hex(0xff8a3d), {}, 12);
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.86, 0.09, Hex(0xe8702a));
      Pocket(p, c - 26, r.waistY - 6, 52, 22, Hex(0xe8702a));
      for (int s : {-1, 1}) {
        p.MoveTo(c + s * 7, r.torsoTop + 8).LineTo(c + s * 9, r.chestY + 14);
        p.Stroke(3);
        p.Circle(c + s * 9, r.chestY + 16, 3);
        p.Shape(kWhite, Shade::Flat);
      }
      break;
    }
    case 6: {  // chef: white jacket, checked trousers, red scarf
      Trousers(p, r, pose, 0.97, kWhite, [&] { Checks(p, Hex(0x3a3a48), 0, 0, W, H, 10); });
      Top(p, r, r.hipY + 2, 0.86, Hex(0xfbfbf6));
      // Two columns of three, 12 pixels either side of the centre line, give the double-breasted
      // front.
      for (int s : {-1, 1}) Buttons(p, c + s * 12, r.chestY - 4, r.waistY + 10, 3, Hex(0xc9c9d6));
      p.Smooth({{c - 16, r.torsoTop + 2}, {c + 16, r.torsoTop + 2}, {c + 8, r.torsoTop + 16},
                {c, r.torsoTop + 28}, {c - 8, r.torsoTop + 16}});
      p.Shape(Hex(0xe2453c));
      break;
    }
    // Number 7 lands here, as would any other number without a case of its own.
    default: {  // starry pyjamas
      const Rgb navy = Hex(0x3b4f9e);
      auto stars = [&] { Stars(p, Hex(0xffd34a), 0, 0, W, H, 26, 5); };
      Trousers(p, r, pose, 0.97, navy, stars);
      Top(p, r, r.hipY, 0.86, navy, stars, 12);
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.86, 0.08, Hex(0x8fb0ff));
      Buttons(p, c, r.chestY - 6, r.waistY + 8, 4, kWhite);
      break;
    }
  }
}

// Works like AdultGarment but with trims sized for the smaller rig. Its numbering is tied to
// kYoungGarments.
void YoungGarment(int n, Pen& p, const Rig& r, Pose pose) {
  const double c = r.cx, W = r.w, H = r.h;
  switch (n) {
    case 0: {  // striped t-shirt and shorts
      Trousers(p, r, pose, 0.42, Hex(0x3f6fc0));
      Top(p, r, r.hipY - 3, 0.42, kWhite, [&] { Stripes(p, Hex(0xe2453c), 0, 0, W, H, 12, 6); });
      break;
    }
    case 1: {  // pink dress with a heart
      const Rgb pink = Hex(0xf48cc0);
      Skirt(p, r, pose, 0.55, 14, pink);
      Top(p, r, r.waistY + 6, 0.36, pink);
      p.Heart(c, r.chestY + 4, 11);
      p.Shape(Hex(0xe2453c));
      p.RoundRect(c - r.waistHalf - 4, r.waistY - 2, 2 * r.waistHalf + 8, 7, 3.5);
      p.Shape(Hex(0xd6336a));
      for (int s : {-1, 1}) {
        // Each half of the bow is a triangle with its tip on the centre line, painted over the
        // sash so that the tips meet on it.
        p.Poly({{c, r.waistY + 1}, {c + s * 10, r.waistY - 5}, {c + s * 10, r.waistY + 7}});
        p.Shape(Hex(0xd6336a));
      }
      break;
    }
    case 2: {  // denim dungarees over a yellow t-shirt
      const Rgb denim = Hex(0x4f7fd0);
      Top(p, r, r.hipY - 4, 0.42, Hex(0xffd34a));
      // Worn over the t-shirt, so the dungarees come second and hide its hem.
      Trousers(p, r, pose, 0.45, denim);
      p.RoundRect(c - 20, r.chestY - 6, 40, r.waistY - r.chestY + 12, 7);
      p.Shape(denim);
      Pocket(p, c - 9, r.chestY + 2, 18, 12, Darker(denim, 0.15));
      for (int s : {-1, 1}) {
        p.MoveTo(c + s * 15, r.chestY - 4).LineTo(c + s * 23, r.torsoTop + 2);
        p.Stroke(7 + 2 * kOutline, kInk);
        p.MoveTo(c + s * 15, r.chestY - 4).LineTo(c + s * 23, r.torsoTop + 2);
        p.Stroke(7, denim);
        p.Circle(c + s * 15, r.chestY - 2, 3);
        p.Shape(Hex(0xffd34a), Shade::Flat);
      }
      break;
    }
    case 3: {  // football kit with a big number
      const Rgb green = Hex(0x2fb36b);
      // The socks come before the shorts. Standing, they start at 0.55 of the leg; seated, they
      // start at the knee, where the wider shorts leg covers their tops.
      if (pose == Pose::Standing) {
        for (int s : {-1, 1}) {
          p.Capsule(Side(r, r.Along(r.legTop, r.ankle, 0.55), s), Side(r, r.ankle, s),
                    r.legR + 3.5, r.legR + 3);
          p.Shape(green);
        }
      } else {
        for (int s : {-1, 1}) {
          p.Capsule(Side(r, r.knee, s), Side(r, r.sitAnkle, s), r.legR + 3.5, r.legR + 3);
          p.Shape(green);
        }
      }
      Trousers(p, r, pose, 0.4, kWhite);
      Top(p, r, r.hipY - 3, 0.42, green);
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.42, 0.07, kWhite);
      p.Text("7", c, r.chestY + 10, 30, kWhite, true, 2.5);
      break;
    }
    case 4: {  // yellow raincoat and red wellies
      const Rgb yellow = Hex(0xffcf3a);
      Trousers(p, r, pose, 0.97, Hex(0x3f6fc0));
      // The order is trousers, boots, coat: the boots go over the trouser legs, and the coat's
      // skirt falls over whatever it reaches.
      Boots(p, r, pose, Hex(0xe2453c));
      Skirt(p, r, pose, 0.45, 8, yellow);
      Top(p, r, r.waistY + 8, 0.88, yellow, {}, 6);
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.88, 0.1, Darker(yellow, 0.12));
      // The row runs to waistY + 14, beyond the bodice hem at waistY + 8, so it must wait until
      // both halves of the coat are painted.
      Buttons(p, c, r.chestY - 6, r.waistY + 14, 4, Hex(0x3a3a48), 3);
      break;
    }
    case 5: {  // ballet: leotard, tutu and tights
      const Rgb lilac = Hex(0xc7a2f0);
      Trousers(p, r, pose, 0.97, Hex(0xffc9df));
      Top(p, r, r.hipY - 2, 0.3, lilac);
      {
        const double y0 = r.waistY + 2;
        const double y1 = pose == Pose::Standing ? r.hipY + 12 : r.knee.y + 2;
        const double hw = r.hipHalf + 22;
        std::vector<Pt> pts = {{c - r.waistHalf - 4, y0}, {c + r.waistHalf + 4, y0}};
        // Nine hem points run from right to left, because the outline has just reached the right
        // end of the waist. With hw 40 they are 10 pixels apart, and odd ones hang 8 pixels lower
        // than even ones, which makes the frill.
        for (int i = 0; i <= 8; ++i) {
          const double x = c + hw - 2 * hw * i / 8.0;
          pts.push_back({x, y1 + ((i % 2) ? 6 : -2)});
        }
        p.Smooth(pts, true, 0.6);
        p.ShapeWith(Hex(0xffa8d0), [&] { Dots(p, kWhite, 0, 0, W, H, 12, 1.6); });
      }
      p.Star(c, r.chestY + 2, 9, 4, 5);
      p.Shape(Hex(0xffd34a));
      break;
    }
    case 6: {  // pyjamas with moons and stars
      const Rgb lilac = Hex(0x9a86e0);
      auto stars = [&] { Stars(p, Hex(0xfff3a0), 0, 0, W, H, 20, 4); };
      Trousers(p, r, pose, 0.97, lilac, stars);
      Top(p, r, r.hipY, 0.86, lilac, stars, 10);
      for (int s : {-1, 1}) SleeveBand(p, r, s, 0.86, 0.1, Hex(0xffd34a));
      break;
    }
    default: {  // dinosaur t-shirt and jeans
      Trousers(p, r, pose, 0.97, Hex(0x35579e));
      const Rgb green = Hex(0x8fd14f);
      Top(p, r, r.hipY - 3, 0.42, Hex(0xff8a3d));
      // A friendly little dinosaur on the chest.
      const double y = r.chestY + 8;
      p.Smooth({{c - 16, y + 8}, {c - 10, y - 4}, {c + 2, y - 6}, {c + 8, y - 14}, {c + 16, y - 12},
                {c + 15, y - 5}, {c + 8, y - 4}, {c + 10, y + 8}});
      p.Shape(green);
      // The eye is placed relative to the same y as the body, so moving the dinosaur means
      // changing that one value.
      p.Circle(c + 11, y - 11, 1.8);
      p.Fill(kInk);
      break;
    }
  }
}

// Indexed by garment number and used only for the job notes; an entry in the wrong place mislabels
// a garment without changing its picture.
const char* kAdultGarments[8] = {"red t-shirt and jeans", "yellow dotted dress", "green overalls, striped shirt",
                                 "shirt, tie and grey trousers", "purple jumper, pink skirt",
                                 "orange hoodie, grey joggers", "chef's jacket, checked trousers",
                                 "starry pyjamas"};
const char* kYoungGarments[8] = {"striped t-shirt and shorts", "pink dress with a heart",
                                 "denim dungarees, yellow t-shirt", "football kit",
                                 "yellow raincoat and red wellies", "ballet leotard and tutu",
                                 "pyjamas with stars", "dinosaur t-shirt and jeans"};

// A worn garment's object sits on the character's neck joint, so its pivot is the rig's neck; its
// canvas is the body's, so it still covers the body pixel for pixel.
double NeckPivot(const Rig& r) { return (r.h - r.neckJointY) / r.h; }

}  // namespace

// Adds four jobs per number, 32 in total. The limit of 8 has to agree with both name tables and
// with the cases of the two drawing functions.
void AddGarments(JobList& jobs) {
  for (int n = 0; n < 8; ++n) {
    const Rig& a = RigFor(Age::Adult);
    const std::string ap = "AdultClothes/ROPA_ADULTO_" + std::to_string(n);
    // The callback copies n but refers to the rig, which must therefore outlive the jobs. The
    // vertical pivot is measured up from the bottom: a neck at 100 on a canvas 400 high gives
    // 0.75.
    AddRigAnchors(AddJob(jobs, ap, a.w, a.h, [n, &a](Pen& p) { AdultGarment(n, p, a, Pose::Standing); }, 0.5, NeckPivot(a)),
                  a)
        .Point("grab", a.cx, a.neckJointY)
        .Note(std::string("adult garment: ") + kAdultGarments[n]);
    AddRigAnchors(AddJob(jobs, ap + "_SENTADA", a.w, a.h,
                         [n, &a](Pen& p) { AdultGarment(n, p, a, Pose::Sitting); }, 0.5, NeckPivot(a)),
                  a)
        .Point("grab", a.cx, a.neckJointY)
        .Note(std::string("adult garment, sitting: ") + kAdultGarments[n]);
    const Rig& y = RigFor(Age::Young);
    const std::string yp = "YoungClothes/ROPA_NINO_" + std::to_string(n);
    AddRigAnchors(AddJob(jobs, yp, y.w, y.h, [n, &y](Pen& p) { YoungGarment(n, p, y, Pose::Standing); }, 0.5, NeckPivot(y)),
                  y)
        .Point("grab", y.cx, y.neckJointY)
        .Note(std::string("young garment: ") + kYoungGarments[n]);
    // The seated suffix is spelled differently from the adult one, so code that builds these names
    // has to choose it by age.
    AddRigAnchors(AddJob(jobs, yp + "_SENTADO", y.w, y.h,
                         [n, &y](Pen& p) { YoungGarment(n, p, y, Pose::Sitting); }, 0.5, NeckPivot(y)),
                  y)
        .Point("grab", y.cx, y.neckJointY)
        .Note(std::string("young garment, sitting: ") + kYoungGarments[n]);
  }
}

}  // namespace casita::art
