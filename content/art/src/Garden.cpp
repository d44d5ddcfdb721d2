// The garden's growing things: six flowers "Flowers/PROP_FLOR_0".. "_5" with a seed bag each,
// the flower pot, the watering can with its water, the tap and the little particles (water
// drops, seeds), and the dog house.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Draws the garden's flowers, seed bags, pot, watering can, tap, particles and dog house as vector
// shapes, and registers each one as a sprite job. AddGarden fills the job list with a name, a
// size, a drawing lambda, named points and a note, and each lambda calls one of the drawing
// functions here. Coordinates run down from the top left, and later shapes cover earlier ones, so
// statement order is the layering. The seed bags reuse the flower drawing for their labels, and
// the can and its water share the window constants.
constexpr double kFoot = 4;
constexpr int kFlowerCount = 6;
// The order must match the cases in Flower, because the same index picks both the drawing and the
// name in the notes. Raising kFlowerCount without adding a name leaves a null pointer here, which
// the notes would turn into a std::string.
const char* kFlowerNames[kFlowerCount] = {"sunflower", "red tulip", "daisy",
                                          "pink rose", "bluebells", "lavender"};

// ---- flowers -----------------------------------------------------------------------------------

void Petals(Pen& p, double cx, double cy, int n, double dist, double rx, double ry, Rgb c,
            double turn = 0) {
  // Petals are spread evenly round the full circle: 12 of them sit 30 degrees apart. Rotating by
  // the same angle points rx outward, so a petal spans dist - rx to dist + rx from the centre. The
  // sunflower's run from 9 to 35, and its disc of radius 18, drawn afterwards, hides the inner
  // ends.
  for (int i = 0; i < n; ++i) {
    const double a = turn + i * 2 * M_PI / n;
    p.Save();
    p.Translate(cx + dist * std::cos(a), cy + dist * std::sin(a));
    p.Rotate(a);
    p.Ellipse(0, 0, rx, ry);
    // The path keeps its turned position after Restore, while the painting in Shape happens in the
    // unrotated coordinates.
    p.Restore();
    p.Shape(c);
  }
}

void StemLeaves(Pen& p, double x, double top, double b) {
  p.Tube({{x, b}, {x - 3, (top + b) / 2}, {x, top}}, 6, Hex(0x4fb34a), true);
  for (int s : {-1, 1}) {
    // Leaves sit at a fraction of the stem height, the left one lower. With top 50 and b 148 they
    // join at y 118.6 and 103.9.
    const double y = b - (b - top) * (s < 0 ? 0.3 : 0.45);
    p.Save();
    p.Translate(x, y);
    // Angles are in radians, and negative ones turn upward since y points down: about -149 degrees
    // leans up and left, -29 up and right.
    p.Rotate(s < 0 ? -2.6 : -0.5);
    p.MoveTo(0, 0).CurveTo(8, -10, 22, -10, 30, 0).CurveTo(22, 10, 8, 10, 0, 0).Close();
    p.Shape(Hex(0x5cc25a));
    p.Restore();
  }
}

void Flower(Pen& p, int n, double w, double h) {
  const double b = h - 2, cx = w / 2;
  switch (n) {
    case 0: {  // sunflower
      StemLeaves(p, cx, 50, b);
      Petals(p, cx, 44, 12, 22, 13, 7, Hex(0xffd23a));
      p.Circle(cx, 44, 18);
      p.ShapeWith(Hex(0x8a5230), [&] { Dots(p, Hex(0x6b3e26), cx - 20, 24, cx + 20, 64, 7, 1.8); });
      break;
    }
    case 1: {  // tulip
      StemLeaves(p, cx, 60, b);
      p.MoveTo(cx - 26, 30).LineTo(cx - 13, 44).LineTo(cx, 24).LineTo(cx + 13, 44).LineTo(cx + 26, 30);
      p.CurveTo(cx + 30, 70, cx - 30, 70, cx - 26, 30).Close();
      p.Shape(Hex(0xf0384a));
      p.Gloss(cx - 10, 44, 5, 10, 0.5);
      break;
    }
    case 2: {  // daisy
      StemLeaves(p, cx, 50, b);
      Petals(p, cx, 44, 10, 20, 14, 6, kWhite);
      p.Circle(cx, 44, 12);
      p.Shape(Hex(0xffc62b));
      break;
    }
    case 3: {  // rose
      StemLeaves(p, cx, 56, b);
      p.Circle(cx, 44, 26);
      p.Shape(Hex(0xff6aa0));
      for (double r : {18.0, 11.0}) {
        p.MoveTo(cx - r, 44).CurveTo(cx - r, 44 - r * 1.2, cx + r, 44 - r * 1.2, cx + r, 44);
        p.Stroke(3, Darker(Hex(0xff6aa0), 0.3));
      }
      p.Circle(cx, 42, 5);
      p.Shape(Hex(0xe04a80), Shade::Flat);
      break;
    }
    case 4: {  // bluebells: a bending stem with three bells
      p.Tube({{cx, b}, {cx - 2, 70}, {cx + 8, 30}, {cx + 22, 20}}, 6, Hex(0x4fb34a), true);
      // Only the first entry spells out std::pair; it gives the list its element type, and the
      // braced entries convert to it.
      for (auto [x, y] : {std::pair{cx + 24, 30.0}, {cx + 10, 48.0}, {cx + 2, 70.0}}) {
        p.MoveTo(x - 13, y + 14).CurveTo(x - 12, y - 10, x + 12, y - 10, x + 13, y + 14);
        p.LineTo(x + 6, y + 10).LineTo(x, y + 15).LineTo(x - 6, y + 10).Close();
        p.Shape(Hex(0x5a8fe8));
      }
      // A short stem whose top is 30 above the foot, used to put both leaves low over the bent
      // stem.
      StemLeaves(p, cx, b - 30, b);
      break;
    }
    // Also catches any index outside 0 to 4. Seven rows of paired buds go down from y 18 to 78,
    // their side offset narrowing from 7 to 5.2.
    default: {  // lavender
      StemLeaves(p, cx, 40, b);
      for (int i = 0; i < 7; ++i) {
        const double y = 18 + i * 10;
        for (int s : {-1, 1}) {
          p.Ellipse(cx + s * (7 - i * 0.3), y, 7, 6);
          p.Shape(Hex(0xa87ae0));
        }
      }
      break;
    }
  }
}

// ---- pots, bags, can, tap ----------------------------------------------------------------------

void FlowerPot(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Poly({{16, 34}, {w - 16, 34}, {w - 26, b}, {26, b}});
  p.Shape(Hex(0xe07a4a));
  p.RoundRect(8, 22, w - 16, 24, 8);
  p.Shape(Hex(0xf08a5a));
  p.Ellipse(w / 2, 26, w / 2 - 18, 6);
  p.Shape(Hex(0x7a4a2a), Shade::Flat);
  p.Heart(w / 2, 72, 10);
  p.Shape(Hex(0xffd34a));
}

void SeedBag(Pen& p, int n, double w, double h) {
  const double b = h - kFoot;
  p.MoveTo(8, 14).LineTo(16, 8).LineTo(24, 14).LineTo(32, 8).LineTo(40, 14).LineTo(48, 8);
  p.LineTo(56, 14).LineTo(64, 8).LineTo(w - 8, 14).LineTo(w - 8, b).LineTo(8, b).Close();
  p.Shape(Hex(0xf4e2c0));
  p.RoundRect(14, 24, w - 28, b - 34, 8);
  p.Shape(kWhite, Shade::Flat);
  p.Save();
  // The 100 by 150 flower shrinks to 44 by 66, so shifting by half of 44 centres it on the bag,
  // within the white label.
  p.Translate(w / 2 - 22, 26);
  p.Scale(0.44, 0.44);
  Flower(p, n, 100, 150);
  p.Restore();
}

// The can's window: the water behind it shows how full it is.
constexpr double kWinX = 66, kWinY = 50, kWinW = 50, kWinH = 44;

void WateringCan(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Tube({{56, 70}, {24, 40}, {14, 22}}, 12, Hex(0x4fc36a));
  p.Ellipse(14, 20, 11, 8);
  p.Shape(Hex(0x3fae4a));
  p.MoveTo(w - 70, 40).CurveTo(w - 60, 0, w - 10, 6, w - 20, 60);
  // The handle is stroked twice along the same curve: this wider pass leaves a rim of kOutline
  // showing on each side of the green one.
  p.Stroke(11 + 2 * kOutline);
  p.MoveTo(w - 70, 40).CurveTo(w - 60, 0, w - 10, 6, w - 20, 60);
  p.Stroke(11, Hex(0x3fae4a));
  p.RoundRect(44, 36, w - 64, b - 36, 18);
  p.RoundRect(kWinX, kWinY, kWinW, kWinH, 10);
  // With the even-odd rule the window rectangle inside the body becomes a hole, so water drawn
  // behind the can shows through. The rule is cairo state that outlasts the shape, hence the
  // switch back to winding afterwards.
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
  p.Shape(Hex(0x4fc36a));
  cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
  p.RoundRect(kWinX, kWinY, kWinW, kWinH, 10);
  p.Fill(WithAlpha(Hex(0xdff2ff), 0.3));
  p.RoundRect(kWinX, kWinY, kWinW, kWinH, 10);
  p.Outline();
}

void CanWater(Pen& p, double w, double h) {
  p.RoundRect(1, 1, w - 2, h - 2, 8);
  p.Fill(Hex(0x4fb3f0));
  p.Rect(1, 1, w - 2, 6);
  p.Fill(Hex(0x8fd8ff));
}

void Tap(Pen& p, double w, double h) {
  p.RoundRect(w / 2 - 30, 4, 60, 30, 10);
  p.Shape(Hex(0xf28a5a));
  p.Tube({{w / 2, 20}, {w / 2 + 34, 20}, {w / 2 + 40, 34}, {w / 2 + 40, h - 14}}, 14, Hex(0xc9d3e0), true);
  // Drawn after the pipe so that it covers the pipe's start.
  p.Circle(w / 2, 18, 12);
  p.Shape(Hex(0x3f8fe8));
}

void WaterDrop(Pen& p, double w, double h) {
  p.MoveTo(w / 2, 2).CurveTo(w - 2, h * 0.55, w - 4, h - 2, w / 2, h - 2);
  p.CurveTo(4, h - 2, 2, h * 0.55, w / 2, 2).Close();
  p.Shape(Hex(0x4fb3f0));
  p.Gloss(w / 2 - 3, h * 0.6, 2.5, 4, 0.8);
}

void Seed(Pen& p, double w, double h) {
  p.Ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 4);
  p.Shape(Hex(0x9a6a3a));
}

void Doghouse(Pen& p, double w, double h) {
  const double b = h - kFoot;
  p.Rect(22, 80, w - 44, b - 80);
  p.ShapeWith(Hex(0xf4b860), [&] { Stripes(p, Hex(0xe0a050), 0, 80, w, b, 24, 3); });
  p.MoveTo(w / 2 - 36, b).LineTo(w / 2 - 36, 130).CurveTo(w / 2 - 36, 96, w / 2 + 36, 96, w / 2 + 36, 130);
  p.LineTo(w / 2 + 36, b).Close();
  p.Shape(Hex(0x4a3a48), Shade::Flat);
  // A chevron-shaped roof band, painted after the walls so that it hides their upper corners.
  p.Poly({{6, 90}, {w / 2, 10}, {w - 6, 90}, {w - 20, 98}, {w / 2, 30}, {20, 98}});
  p.Shape(Hex(0xe8383d));
  p.RoundRect(w / 2 - 30, 58, 60, 20, 6);
  p.Shape(kWhite);
  p.Heart(w / 2, 68, 6);
  p.Shape(Hex(0xff5c8a));
}

}  // namespace

void AddGarden(JobList& jobs) {
  // Marks the ground line, kFoot above the bottom edge and centred, and returns the job so that
  // more points can be chained.
  auto stand = [](SpriteJob& j) -> SpriteJob& { return j.Point("floor", j.width / 2.0, j.height - kFoot); };
  for (int n = 0; n < kFlowerCount; ++n) {
    // The size is given twice, to the job and to the drawing call, and the two must agree.
    // Capturing n by value frees the lambda from the loop variable.
    AddJob(jobs, "Flowers/PROP_FLOR_" + std::to_string(n), 100, 150, [n](Pen& p) { Flower(p, n, 100, 150); })
        .Note(std::string("flower: ") + kFlowerNames[n] + "; pivot at the stem's foot, grows from there");
    // Tipping things turn about their pivot: at the spout, the spout stays over the pot.
    stand(AddJob(jobs, "Garden/SeedBag_" + std::to_string(n), 90, 110, [n](Pen& p) { SeedBag(p, n, 90, 110); },
                 12.0 / 90, (110 - 12) / 110.0))
        .Point("grab", 45, 60)
        .Point("spout", 12, 12)
        .Note(std::string("seed bag of the ") + kFlowerNames[n] + " (seed " + std::to_string(n) +
              "); spout (the pivot) is the corner it pours from when tipped left");
  }
  stand(AddJob(jobs, "Garden/FlowerPot", 130, 120, [](Pen& p) { FlowerPot(p, 130, 120); }))
      .Point("flower", 65, 28)
      .Point("activation", 65, -30)
      .Note("flower pot; the flower's pivot goes on flower, can and seed bag pour near activation");
  stand(AddJob(jobs, "Garden/WateringCan", 180, 130, [](Pen& p) { WateringCan(p, 180, 130); }, 10.0 / 180,
               (130 - 18) / 130.0))
      .Point("grab", 140, 16)
      .Point("spout", 10, 18)
      .Point("liquid", kWinX + kWinW / 2, kWinY + kWinH)
      .Note("watering can, spout on the left (the pivot, it tips about it); its water (drawn behind) has its pivot on liquid");
  // Slightly larger than the 50 by 44 window, at 54 by 46, so the water's edges can stay hidden
  // behind the can's body.
  stand(AddJob(jobs, "Garden/WateringCanWater", static_cast<int>(kWinW) + 4, static_cast<int>(kWinH) + 2,
               [](Pen& p) { CanWater(p, kWinW + 4, kWinH + 2); }))
      .Note("the can's water: pivot at the bottom, scale y = how full");
  AddJob(jobs, "Garden/Tap", 130, 110, [](Pen& p) { Tap(p, 130, 110); }, 0.5, 0.5)
      .Point("water", 105, 104)
      .Point("activation", 95, 110 + 110)
      .Note("garden tap on the wall; water pours from water, a filling can stands at activation");
  AddJob(jobs, "Garden/WaterDrop", 24, 34, [](Pen& p) { WaterDrop(p, 24, 34); }, 0.5, 0.5)
      .Note("water drop particle");
  AddJob(jobs, "Garden/Seed", 16, 20, [](Pen& p) { Seed(p, 16, 20); }, 0.5, 0.5).Note("seed particle");
  stand(AddJob(jobs, "Garden/Doghouse", 220, 220, [](Pen& p) { Doghouse(p, 220, 220); }))
      .Note("dog house");
}

}  // namespace casita::art
