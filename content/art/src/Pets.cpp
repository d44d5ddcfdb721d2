// The nine pets "MASCOTAS/MASCOTA_0" ... "_8": numbers 2 to 6 are cats, the others dogs. All
// face right (the carousel flips them), share one size and stand on their "floor" anchor.
// Also the carousel they walk through (its panel and the window that shows them) and the pet
// houses whose press opens it, shut and open.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Each painter here issues Pen calls from back to front, so the order of the calls is the depth
// order and moving a block changes what covers what. AddPets queues the jobs with their canvas
// size, a lambda that paints, and anchors in the same canvas pixels the painters use. A pet's
// number picks its row of colours and its scatter of spots, so it comes out the same on each run.
// The carousel panel and its window share their inner rectangle, and the houses share one painter
// with three colour sets and an open flag.
constexpr int kW = 170, kH = 140;
// y grows downward as in cairo, so this is 136 on a 140-pixel canvas, and subtracting from it
// moves up.
constexpr double kFloor = kH - 4;

enum class Ears { Floppy, Pointy, Fluffy };
// The coat decides more than the body pattern: Points also recolours tail, legs, ears and face,
// and Curly also picks the tail's form.
enum class Coat { Plain, Spots, Stripes, Patches, Points, Curly };

// LookFor fills this by position, so a new or moved field means changing every row there. The
// second colour serves for body markings and for dogs' ears.
struct PetLook {
  bool cat;
  Rgb fur, second, belly;
  Coat coat;
  Ears ears;
  Rgb eyes;
  Rgb collar;
  double size;  // 1 = a medium dog
};

PetLook LookFor(int n) {
  switch (n) {
    case 0: return {false, Hex(0xe0aa62), Hex(0xb57a3a), Hex(0xf8dcae), Coat::Plain, Ears::Floppy, kInk, Hex(0xe8383d), 1.0};
    case 1: return {false, Hex(0xfbfbf6), Hex(0x3a3a48), Hex(0xfbfbf6), Coat::Spots, Ears::Floppy, kInk, Hex(0x3f8fe8), 1.05};
    case 2: return {true, Hex(0xf59a3a), Hex(0xd2702a), Hex(0xfbe0b8), Coat::Stripes, Ears::Pointy, Hex(0x4fae4a), Hex(0x3f8fe8), 0.85};
    case 3: return {true, Hex(0x9aa0b0), Hex(0x7a8090), Hex(0xf4f4f8), Coat::Plain, Ears::Pointy, Hex(0xf2b632), Hex(0xff5c8a), 0.85};
    case 4: return {true, Hex(0x3e3848), Hex(0x2e2838), Hex(0x4e4858), Coat::Plain, Ears::Pointy, Hex(0x9bd04a), Hex(0xe8383d), 0.85};
    case 5: return {true, Hex(0xfbfbf6), Hex(0xf59a3a), Hex(0xfbfbf6), Coat::Patches, Ears::Pointy, Hex(0x4fa8e8), Hex(0x8d5fbf), 0.85};
    case 6: return {true, Hex(0xf6e6cc), Hex(0x6b4a35), Hex(0xfbf2e0), Coat::Points, Ears::Pointy, Hex(0x4fa8e8), Hex(0xe8383d), 0.88};
    case 7: return {false, Hex(0xfbfbf6), Hex(0xc98a4b), Hex(0xfbfbf6), Coat::Patches, Ears::Floppy, kInk, Hex(0x4fc36a), 1.0};
    // The default row is pet 8, and it also catches numbers outside 0 to 8, so a look is returned
    // for every n.
    default: return {false, Hex(0xfbe8f0), Hex(0xf0b8d0), Hex(0xfbe8f0), Coat::Curly, Ears::Fluffy, kInk, Hex(0xff5c8a), 0.95};
  }
}

// Expects the body outline to be the pen's current path already. The patterns use coordinates of
// the whole canvas and run past the body; ShapeWith clips them to it.
void Coated(Pen& p, const PetLook& l, Rand& rnd) {
  p.ShapeWith(l.fur, [&] {
    switch (l.coat) {
      case Coat::Spots:
        // The spots gather in one path and a single fill paints them. Centres fall between x 20
        // and 150 and y 30 and 116, so some land partly or wholly off the body and are cut away.
        for (int i = 0; i < 9; ++i) p.Ellipse(rnd.Uniform(20, kW - 20), rnd.Uniform(30, kFloor - 20),
                                              rnd.Uniform(4, 8), rnd.Uniform(4, 7));
        p.Fill(l.second);
        break;
      case Coat::Stripes:
        // Six wavy lines at x = 30, 48, ... 120 run the full canvas height; the clip shortens them
        // to the body.
        for (int i = 0; i < 6; ++i) {
          const double x = 30 + i * 18;
          p.MoveTo(x, 0).CurveTo(x + 6, 40, x - 6, 70, x + 2, kH);
        }
        p.Stroke(6, l.second);
        break;
      case Coat::Patches:
        p.Circle(58, 62, 22);
        p.Circle(96, 80, 14);
        p.Fill(l.second);
        if (l.cat) {
          p.Circle(82, 56, 12);
          p.Fill(Hex(0x3a3a48));
        }
        break;
      case Coat::Curly:
        Dots(p, Lighter(l.second, 0.3), 0, 0, kW, kH, 12, 4);
        break;
      // Plain and Points leave the body bare; for Points the second colour goes on the extremities
      // in DrawPet.
      default:
        break;
    }
  });
}

void DrawPet(Pen& p, int n) {
  const PetLook l = LookFor(n);
  // Seeding from the pet's own name gives each its own repeatable scatter. Only the Spots coat
  // draws numbers from it.
  Rand rnd(HashName("pet" + std::to_string(n)));
  const double s = l.size;
  p.Save();
  // Scale about the feet so every pet stands on the same floor point.
  p.Translate(kW / 2.0, kFloor);
  // Cairo applies the last transform to a point first: shift the feet to the origin, scale, shift
  // back. At size 0.85 a point at y = 136 stays there, while y = 36 becomes 136 - 85 = 51.
  p.Scale(s, s);
  p.Translate(-kW / 2.0, -kFloor);

  // This gives a body centre at y = 94 and a head centre at y = 62 for cats and 58 for dogs. These
  // are sizes before scaling.
  const double bodyY = kFloor - 42, headX = 120, headY = l.cat ? kFloor - 74 : kFloor - 78;
  const Rgb far = Darker(l.fur, 0.12);
  // Tail first, then the far legs, the body, the near legs and the head.
  if (l.cat) {
    // The tail's root at x = 40 lies inside the body ellipse, which spans x 32 to 124, so the body
    // painted later hides the joint.
    p.Tube({{40, bodyY}, {18, bodyY - 14}, {14, bodyY - 44}, {24, bodyY - 60}}, 11,
           l.coat == Coat::Points ? l.second : l.fur, true);
  } else if (l.coat == Coat::Curly) {
    // A thin straight stem, then a pom-pom painted over its tip.
    p.Tube({{40, bodyY - 6}, {26, bodyY - 26}}, 7, l.fur);
    p.Circle(24, bodyY - 32, 12);
    p.Shape(l.fur);
  } else {
    p.Tube({{40, bodyY - 4}, {22, bodyY - 22}, {18, bodyY - 36}}, 10, l.coat == Coat::Patches ? l.second : l.fur, true);
  }
  const Rgb legColour = l.coat == Coat::Points ? l.second : far;
  // The far legs stand 8 to 10 pixels right of the near ones and get a darker tone, which reads as
  // depth. The body covers their tops.
  for (double x : {52.0, 100.0}) {
    p.Capsule({x + 8, bodyY + 6}, {x + 10, kFloor - 7}, 8);
    p.Shape(legColour);
  }
  p.Ellipse(78, bodyY, 46, 26);
  Coated(p, l, rnd);
  // Painted after the coat so it softens the markings under it. The ellipse lies wholly inside the
  // body, so it needs no clip.
  p.Ellipse(82, bodyY + 12, 30, 10);
  p.Fill(WithAlpha(l.belly, 0.9));
  for (double x : {46.0, 94.0}) {
    p.Capsule({x, bodyY + 8}, {x, kFloor - 7}, 9);
    p.Shape(l.coat == Coat::Points ? l.second : l.fur);
    // The paw's centre is 6 above the floor and its radius is 6, so its lower edge meets kFloor
    // exactly.
    p.Ellipse(x + 2, kFloor - 6, 11, 6);
    // Cats 3 and 4 are both Plain, so the test on n is what gives white paws to 3 alone.
    p.Shape(l.coat == Coat::Points ? l.second : (l.coat == Coat::Plain && l.cat && n == 3 ? kWhite : l.fur));
  }
  // Collar.
  p.Capsule({headX - 26, headY + 24}, {headX - 8, headY + 30}, 5);
  p.Shape(l.collar);
  // The tag's centre is about 38 pixels from the head's centre, beyond the head's radius of 30 or
  // 32, so the head painted later leaves it in view.
  p.Circle(headX - 12, headY + 36, 5);
  p.Shape(Hex(0xffd34a));

  // Ears behind the head for cats, hanging beside it for dogs.
  if (l.ears == Ears::Pointy) {
    // Two triangles with smaller pink ones inside, painted before the head so that its circle
    // overlaps their bases.
    for (double dx : {-18.0, 12.0}) {
      p.Poly({{headX + dx - 10, headY - 16}, {headX + dx + 2, headY - 46}, {headX + dx + 14, headY - 18}});
      p.Shape(l.coat == Coat::Points ? l.second : l.fur);
      p.Poly({{headX + dx - 3, headY - 20}, {headX + dx + 2, headY - 36}, {headX + dx + 8, headY - 21}});
      p.Fill(Hex(0xffa8c0));
    }
  }
  p.Circle(headX, headY, l.cat ? 30 : 32);
  // The head gets its own pattern, in head coordinates, clipped to the circle. Plain and spotted
  // pets and the patched cat match no branch and keep a bare head.
  p.ShapeWith(l.fur, [&] {
    if (l.coat == Coat::Points) {
      p.Ellipse(headX + 10, headY + 10, 22, 18);
      p.Fill(l.second);
    } else if (l.coat == Coat::Stripes) {
      for (double dx : {-8.0, 0.0, 8.0}) p.MoveTo(headX + dx, headY - 32).LineTo(headX + dx, headY - 18);
      p.Stroke(5, l.second);
    } else if (l.coat == Coat::Patches && !l.cat) {
      p.Circle(headX - 14, headY - 12, 16);
      p.Fill(l.second);
    } else if (l.coat == Coat::Curly) {
      Dots(p, Lighter(l.second, 0.3), headX - 40, headY - 40, headX + 40, headY + 40, 11, 3.5);
    }
  });
  if (l.ears == Ears::Floppy) {
    p.Smooth({{headX - 22, headY - 26}, {headX - 8, headY - 30}, {headX - 12, headY + 4},
              {headX - 24, headY + 14}, {headX - 32, headY}});
    // Pets 0, 1 and 7 have floppy ears; only 7 reaches the slightly darkened tone.
    p.Shape(l.coat == Coat::Spots ? l.second : (n == 0 ? l.second : Darker(l.second, 0.05)));
  } else if (l.ears == Ears::Fluffy) {
    p.Circle(headX - 22, headY - 2, 15);
    p.Shape(l.second);
    p.Circle(headX, headY - 34, 14);
    p.Shape(l.second);
    p.Circle(headX - 4, headY - 46, 6);
    p.Shape(Hex(0xff5c8a));
  }
  // Face: muzzle, nose, eye, mouth.
  p.Ellipse(headX + 20, headY + 10, l.cat ? 13 : 17, l.cat ? 10 : 13);
  // With Points the muzzle sits on the dark face mask, so it takes a lighter tone of the same
  // colour to stand out.
  p.Shape(l.coat == Coat::Points ? Lighter(l.second, 0.15) : l.belly, Shade::Flat);
  p.Ellipse(headX + 30, headY + 3, l.cat ? 4.5 : 7, l.cat ? 3.5 : 5.5);
  p.Shape(l.cat ? Hex(0xff7a9a) : kInk, Shade::Flat);
  // The pets are seen from the side, so one eye is drawn. Cats get a coloured iris with a narrow
  // slit, dogs a round eye in ink; the white glint after this branch lies on top of both.
  if (l.cat) {
    p.Ellipse(headX + 8, headY - 6, 6, 8);
    p.Fill(l.eyes);
    p.Ellipse(headX + 9, headY - 6, 2.2, 6);
    p.Fill(kInk);
  } else {
    p.Circle(headX + 8, headY - 6, 6);
    p.Fill(l.eyes);
  }
  p.Circle(headX + 6, headY - 9, 2.2);
  p.Fill(kWhite);
  p.MoveTo(headX + 18, headY + 14).CurveTo(headX + 22, headY + 20, headX + 28, headY + 18, headX + 30, headY + 10);
  p.Stroke(2.5);
  if (l.cat) {
    // The whiskers fan out: they start 4 pixels apart and end 8 apart. For i = -1 the line runs
    // from headY + 6 up to headY - 2.
    for (int i = -1; i <= 1; ++i) {
      p.MoveTo(headX + 30, headY + 10 + i * 4).LineTo(headX + 50, headY + 6 + i * 8);
    }
    p.Stroke(1.8, WithAlpha(kInk, 0.7));
  } else {
    // A happy pink tongue.
    p.Ellipse(headX + 24, headY + 22, 5, 7);
    p.Shape(Hex(0xff7a9a), Shade::Flat);
  }
  p.Circle(headX - 8, headY + 10, 6);
  p.Fill(WithAlpha(Hex(0xff8aa0), 0.4));
  p.Restore();
}

// ---- the carousel and the pet houses ------------------------------------------------------------

constexpr int kPanelW = 1100, kPanelH = 300;
// Shared by the panel's opening and the window mask, so both change together and stay aligned.
constexpr double kRim = 26, kInnerR = 28;

// Paw prints scattered over an area, faint, like tracks across the wall of the carousel.
void PawPrints(Pen& p, Rgb c, double x0, double y0, double x1, double y1, int count, Rand& rnd) {
  for (int i = 0; i < count; ++i) {
    // The draws happen in this order, so adding, removing or swapping one rearranges the prints
    // that follow.
    const double cx = rnd.Uniform(x0, x1), cy = rnd.Uniform(y0, y1), r = rnd.Uniform(11, 15);
    p.Ellipse(cx, cy + r * 0.25, r * 0.45, r * 0.38);
    for (int t = 0; t < 4; ++t) {
      // The angles run from -2.5 to -0.85 radians. Their sines are negative and y points down, so
      // the four toes arc above the pad.
      const double a = -2.5 + t * 0.55;
      p.Ellipse(cx + r * 0.7 * std::cos(a), cy + r * 0.1 + r * 0.7 * std::sin(a), r * 0.17, r * 0.21);
    }
    // Pad and toes share one fill, so a translucent colour stays even within a print.
    p.Fill(c);
  }
}

void CarouselPanel(Pen& p) {
  const double w = kPanelW, h = kPanelH;
  // The same rounded shape as the panel but 6 pixels lower, so only a strip of shadow shows
  // beneath it.
  p.RoundRect(8, 14, w - 16, h - 20, 40);
  p.Fill(WithAlpha(kInk, 0.25));
  p.RoundRect(8, 8, w - 16, h - 20, 40);
  p.Shape(kWhite);
  // The inside: a sky-blue wall, paw tracks, a grass strip the pets walk on and a round mat in
  // the middle where the pet shown stands.
  p.RoundRect(kRim, kRim, w - 2 * kRim, h - 2 * kRim - 4, kInnerR);
  // The clip lasts until Restore and trims the wall, prints and grass to the rounded opening, so
  // those shapes may overshoot it.
  p.Save();
  p.ClipToPath();
  p.Rect(kRim, kRim, w - 2 * kRim, h - 2 * kRim);
  p.Fill(Hex(0xcdeeff), Shade::Vertical);
  Rand rnd(HashName("pet carousel"));
  PawPrints(p, WithAlpha(kWhite, 0.7), 60, 50, w - 60, 170, 18, rnd);
  p.Smooth({{kRim, 214}, {w * 0.25, 204}, {w * 0.5, 212}, {w * 0.75, 202}, {w - kRim, 212}, {w - kRim, h},
            {kRim, h}});
  p.Fill(Hex(0x7fd36a), Shade::Vertical);
  for (int i = 0; i < 40; ++i) {
    // Forty tufts have 39 gaps, hence the division: x runs from 38 to 1062, evenly inset on both
    // sides. The remainder makes y cycle through 210, 213 and 216.
    const double x = kRim + 12 + i * ((w - 2 * kRim - 24) / 39.0), y = 210 + (i % 3) * 3;
    p.MoveTo(x - 5, y + 10).LineTo(x, y - 4).LineTo(x + 5, y + 10);
  }
  p.Stroke(3, Hex(0x5ab24e));
  p.Ellipse(w / 2, 252, 120, 20);
  p.Shape(Hex(0xffd34a), Shade::Flat);
  p.Ellipse(w / 2, 252, 92, 13);
  p.Fill(Hex(0xffe58a));
  p.Restore();
  // ClipToPath used up the first path, so it is built again. Outlining after Restore keeps the
  // outer half of the line, which the clip would have cut.
  p.RoundRect(kRim, kRim, w - 2 * kRim, h - 2 * kRim - 4, kInnerR);
  p.Outline();
}

void CarouselWindow(Pen& p) {
  // Must match the panel's opening exactly; the canvas is the same size too, so one lies over the
  // other.
  p.RoundRect(kRim, kRim, kPanelW - 2 * kRim, kPanelH - 2 * kRim - 4, kInnerR);
  p.Fill(kWhite);
}

// The trim colours the curtain only, so it does not appear on an open house.
struct HouseLook {
  Rgb wall, roof, trim;
};

// A little house for pets: walls, a pointed roof with a paw sign, and a round doorway that is
// shut by a curtain or open with a cat and a dog peeking out.
void PetHouse(Pen& p, const HouseLook& l, bool open) {
  // These repeat the 300-pixel canvas and the floor anchor at 292 given in AddPets; change them
  // together.
  const double w = 300, floor = 292;
  p.Ellipse(w / 2, floor - 4, 130, 12);
  p.Fill(WithAlpha(kInk, 0.2));
  p.RoundRect(44, 120, w - 88, floor - 124, 16);
  p.ShapeWith(l.wall, [&] {
    for (int i = 0; i < 6; ++i) p.MoveTo(44, 150 + i * 26).LineTo(w - 44, 150 + i * 26);
    p.Stroke(3, Darker(l.wall, 0.12));
  });
  // The first three points follow the roof's outer edge and the last three return along its
  // underside, closing a bent band.
  p.Smooth({{22, 136}, {w / 2, 22}, {w - 22, 136}, {w - 40, 148}, {w / 2, 58}, {40, 148}}, true, 0.35);
  p.Shape(l.roof);
  p.Circle(w / 2, 96, 26);
  p.Shape(kWhite);
  p.Ellipse(w / 2, 103, 9, 8);
  p.Fill(l.roof);
  for (int i = 0; i < 4; ++i) {
    const double a = -2.45 + i * 0.55;
    p.Ellipse(w / 2 + 14 * std::cos(a), 100 + 14 * std::sin(a), 4, 5);
    p.Fill(l.roof);
  }
  // The doorway: an arch.
  const double dx = w / 2 - 58, dw = 116, top = 162;
  // Only builds the path. Each drawing or clipping call consumes it, so it is called again for the
  // fill, the clip and the final outline.
  auto arch = [&] {
    // The curve's control points sit 18 above top so that its crown comes close to it: sides end
    // at y = 220, controls at 144, and the midpoint is (2 * 220 + 6 * 144) / 8 = 163, with top at
    // 162.
    p.MoveTo(dx, floor - 4).LineTo(dx, top + 58).CurveTo(dx, top - 18, dx + dw, top - 18, dx + dw, top + 58);
    p.LineTo(dx + dw, floor - 4).Close();
  };
  arch();
  p.Shape(open ? Hex(0x3a2a3f) : l.trim, open ? Shade::Flat : Shade::Vertical);
  if (!open) {
    for (int i = 1; i < 4; ++i) {
      const double x = dx + i * dw / 4;
      p.MoveTo(x, top + 8).CurveTo(x - 6, top + 60, x + 6, floor - 60, x, floor - 6);
    }
    p.Stroke(3, Darker(l.trim, 0.18));
    p.Heart(w / 2, top + 62, 30);
    p.Shape(kWhite, Shade::Flat);
    // The shut house ends here, before the Save below, so the pen's state stays balanced.
    return;
  }
  // Open: a cat's ears and eyes on the left, a dog's floppy ear and nose on the right.
  p.Save();
  arch();
  p.ClipToPath();
  const double cy = top + 92;
  p.Poly({{dx + 14, cy - 8}, {dx + 22, cy - 40}, {dx + 36, cy - 14}});
  p.Shape(Hex(0xf59a3a));
  p.Poly({{dx + 40, cy - 14}, {dx + 52, cy - 40}, {dx + 60, cy - 8}});
  p.Shape(Hex(0xf59a3a));
  p.Circle(dx + 37, cy + 12, 28);
  p.Shape(Hex(0xf59a3a));
  // The dog comes after the cat and overlaps it: its left edge is at dx + 54, the cat's right edge
  // at dx + 65.
  p.Circle(dx + 84, cy + 22, 30);
  p.Shape(Hex(0xe0aa62));
  p.Smooth({{dx + 100, cy - 6}, {dx + 116, cy - 2}, {dx + 114, cy + 34}, {dx + 102, cy + 30}});
  p.Shape(Hex(0xb57a3a));
  for (double ex : {dx + 27, dx + 46}) {
    p.Ellipse(ex, cy + 8, 5, 7);
    p.Fill(Hex(0x4fae4a));
    p.Ellipse(ex, cy + 8, 2, 5);
    p.Fill(kInk);
  }
  p.Ellipse(dx + 37, cy + 20, 4, 3);
  p.Fill(Hex(0xff7a9a));
  for (double ex : {dx + 74, dx + 92}) {
    p.Circle(ex, cy + 14, 5);
    p.Fill(kInk);
    p.Circle(ex - 1.5, cy + 12, 1.8);
    p.Fill(kWhite);
  }
  p.Ellipse(dx + 84, cy + 30, 7, 5);
  p.Fill(kInk);
  p.Restore();
  // With the clip gone, the doorway's line is drawn again over the edges where the animals were
  // cut.
  arch();
  p.Outline();
}

// Indexed by pet number, so the order must follow LookFor and the count must cover the loop in
// AddPets.
const char* kPetNames[] = {"golden puppy", "dalmatian",     "orange tabby cat",
                           "grey cat",     "black cat",     "calico cat",
                           "siamese cat",  "beagle",        "pink poodle"};

}  // namespace

void AddPets(JobList& jobs) {
  for (int n = 0; n < 9; ++n) {
    // n is captured by value, so each painter keeps its own number after the loop moves on.
    AddJob(jobs, "MASCOTAS/MASCOTA_" + std::to_string(n), kW, kH, [n](Pen& p) { DrawPet(p, n); })
        .Point("floor", kW / 2.0, kFloor)
        .Point("grab", 80, kFloor - 50)
        .Point("sit", kW / 2.0, kFloor)
        .Note(kPetNames[n]);
  }
  AddJob(jobs, "UI/PetCarousel", kPanelW, kPanelH, CarouselPanel, 0.5, 0.5)
      .Point("walk", kPanelW / 2.0, 250)
      .Note("the pet carousel's panel: pets walk on its grass and the one shown stands on the mat");
  AddJob(jobs, "UI/PetCarouselWindow", kPanelW, kPanelH, CarouselWindow, 0.5, 0.5)
      .Note("mask of the carousel's inside: the pets show only within it");
  const HouseLook living{Hex(0xffc0d8), Hex(0x8d5fbf), Hex(0xff8ab4)};
  const HouseLook garden{Hex(0xe8b877), Hex(0xe8383d), Hex(0x4fa8e8)};
  const HouseLook playroom{Hex(0xbfe8ff), Hex(0x4fc36a), Hex(0xffc62b)};
  for (const auto& [name, look] : {std::pair{"LivingRoom/PetHouse", living}, std::pair{"Garden/PetHouse", garden},
                                   std::pair{"Playroom/PetHouse", playroom}}) {
    for (bool open : {false, true}) {
      // A plain copy, because before C++20 a lambda cannot capture a structured binding such as
      // look.
      const HouseLook l = look;
      AddJob(jobs, std::string(name) + (open ? "_Open" : "_Closed"), 300, 300, [l, open](Pen& p) { PetHouse(p, l, open); })
          .Point("floor", 150, 292)
          .Note(open ? "pet house, open: the carousel is shown" : "pet house, shut: a press opens the pet carousel");
    }
  }
}

}  // namespace casita::art
