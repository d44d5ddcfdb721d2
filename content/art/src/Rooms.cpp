// The six room backgrounds (1920x1080; the living room and the playroom 2880 wide, to pan; pivot
// at the centre, "floorLine" = the world y of the line where wall meets floor), the doors of each
// room open and closed, and the backgrounds of the four mini-games.
#include <cmath>
#include <string>

#include "Patterns.h"
#include "Sprite.h"

namespace casita::art {
namespace {

// Builds the background, door and mini-game pictures as drawing callbacks that run later, when
// each job is drawn. AddRooms walks parallel tables of names, painters, widths and door colours
// and registers one background and two doors per room, then the mini-game pictures with the
// anchors that scenes place things on. A room painter works from back to front out of shared
// pieces such as Wall, Window and Bunting, so the order of its calls decides what covers what. The
// shared pieces take the room's width from gRoomW, which the job's callback must set before the
// painter runs.
constexpr int kW = 1920, kH = 1080;
constexpr int kWideW = 2880;  // rooms one and a half screens wide, which pan with the finger
// The width of the room being drawn: the wall, floor and bunting span it. Each picture is drawn
// on one thread, so the width is the thread's own.
thread_local int gRoomW = kW;
// Pieces that touch the floor are measured from this line, and it is also the floorLine anchor, so
// moving it shifts walls, skirting, floors, trees and fence together. Heights written as plain
// numbers, such as those of windows and shelves, stay put.
constexpr double kFloorY = 690;  // the wall meets the floor here, pixels from the top

// ---- pieces ------------------------------------------------------------------------------------

void Wall(Pen& p, Rgb c, const std::function<void()>& pattern) {
  // The rectangle is laid down twice, once to fill and once as the clip, so a pattern that
  // overshoots cannot spill onto the floor. An empty pattern is allowed and leaves the wall plain,
  // as the kitchen and the playroom do.
  p.Rect(0, 0, gRoomW, kFloorY);
  p.Fill(c, Shade::Vertical);
  p.Save();
  p.Rect(0, 0, gRoomW, kFloorY);
  p.ClipToPath();
  if (pattern) pattern();
  p.Restore();
}

void Skirting(Pen& p, Rgb c) {
  // Starts and ends 10 px outside the picture so the end outlines stay out of view. It reaches 6
  // px below the floor line, so the floor has to be drawn afterwards to cover that strip.
  p.Rect(-10, kFloorY - 34, gRoomW + 20, 40);
  p.Shape(c, Shade::Vertical);
}

void WoodFloor(Pen& p, Rgb c) {
  p.Rect(0, kFloorY, gRoomW, kH - kFloorY);
  p.Fill(c, Shade::Vertical);
  Rand rnd(11);
  // Six rows of 66 px start 8 px below the wall, at 698, 764 and so on to 1028, and the last runs
  // off the bottom edge at 1080. Each row begins its joints at a fresh random offset, so they do
  // not line up from plank to plank.
  for (int row = 0; row < 6; ++row) {
    const double y = kFloorY + 8 + row * 66;
    p.MoveTo(0, y).LineTo(gRoomW, y);
    for (double x = rnd.Uniform(0, 300); x < gRoomW; x += rnd.Uniform(260, 420)) {
      p.MoveTo(x, y).LineTo(x, y + 66);
    }
  }
  // All the seams are stroked as one path, so the half-transparent colour does not darken where a
  // joint meets a row line.
  p.Stroke(3, WithAlpha(Darker(c, 0.4), 0.5));
}

void TileFloor(Pen& p, Rgb a, Rgb b, double size) {
  p.Rect(0, kFloorY, gRoomW, kH - kFloorY);
  p.Fill(a, Shade::Vertical);
  p.Save();
  p.Rect(0, kFloorY, gRoomW, kH - kFloorY);
  p.ClipToPath();
  // Only the second colour is drawn here; the other squares are the shaded base showing through.
  // The clip keeps the checks from climbing the wall.
  Checks(p, b, 0, kFloorY, gRoomW, kH, size);
  p.Restore();
}

void Window(Pen& p, double x, double y, double w, double h, bool curtains, Rgb curtain,
            bool night = false) {
  // The position and size passed in are those of the glass. The frame adds 14 px on every side,
  // the sill 30 px left and right, and the curtain rod 80 px, so leave that room when placing a
  // window.
  p.RoundRect(x - 14, y - 14, w + 28, h + 28, 16);
  p.Shape(kWhite);
  p.RoundRect(x, y, w, h, 8);
  p.ShapeWith(night ? Hex(0x3b4f9e) : Hex(0x9fdcff), [&] {
    if (night) {
      Stars(p, Hex(0xfff3a0), x, y, x + w, y + h, 70, 7);
      p.Circle(x + w * 0.7, y + h * 0.3, 36);
      p.Fill(Hex(0xfff3a0));
    } else {
      p.Circle(x + w * 0.75, y + h * 0.28, 40);
      p.Fill(Hex(0xffe066));
      for (auto [cx, cy] : {std::pair{x + w * 0.3, y + h * 0.3}, {x + w * 0.55, y + h * 0.5}}) {
        p.Circle(cx, cy, 28);
        p.Circle(cx + 30, cy - 10, 34);
        p.Circle(cx + 62, cy, 26);
        p.Fill(kWhite);
      }
      // The hill's outline runs 20 px past the glass at the sides and bottom, so its rounded ends
      // do not show inside the pane.
      p.Smooth({{x - 20, y + h}, {x + w * 0.3, y + h * 0.72}, {x + w * 0.7, y + h * 0.8},
                {x + w + 20, y + h * 0.68}, {x + w + 20, y + h + 20}});
      p.Fill(Hex(0x8fd86a));
    }
  }, Shade::Flat);
  p.MoveTo(x + w / 2, y).LineTo(x + w / 2, y + h).MoveTo(x, y + h / 2).LineTo(x + w, y + h / 2);
  // The glazing bars are stroked twice along the same lines: first wider by kOutline on each side,
  // then in white at 14 px, which leaves an outline along both edges. Swapping the two strokes
  // would bury the white.
  p.Stroke(14 + 2 * kOutline);
  p.MoveTo(x + w / 2, y).LineTo(x + w / 2, y + h).MoveTo(x, y + h / 2).LineTo(x + w, y + h / 2);
  p.Stroke(14, kWhite);
  p.RoundRect(x - 30, y + h + 8, w + 60, 22, 8);
  p.Shape(kWhite);
  if (!curtains) return;
  p.RoundRect(x - 80, y - 50, w + 160, 20, 10);
  p.Shape(Hex(0xc98a4b));
  for (int s : {0, 1}) {
    // Each curtain is centred 34 px outside its edge of the glass and narrows from 100 px at the
    // top to 60 px at half height, so it overlaps the pane by 16 px at the top and clears it in
    // the middle.
    const double cx = s ? x + w + 34 : x - 34;
    p.Smooth({{cx - 50, y - 40}, {cx + 50, y - 40}, {cx + 30, y + h * 0.5}, {cx + 46, y + h + 40},
              {cx - 46, y + h + 40}, {cx - 30, y + h * 0.5}});
    p.ShapeWith(curtain, [&] { Stripes(p, Lighter(curtain, 0.25), cx - 60, y - 60, cx + 60, y + h + 60, 26, 8, true); });
  }
}

void Frame(Pen& p, double x, double y, double w, double h, Rgb frame,
           const std::function<void()>& picture) {
  p.RoundRect(x, y, w, h, 10);
  p.Shape(frame);
  p.Rect(x + 16, y + 16, w - 32, h - 32);
  p.ShapeWith(Hex(0xfffaf0), [&] {
    p.Save();
    // The callback draws with its origin at the inner top left corner, in an area 32 px smaller
    // each way than the frame. A 250 by 200 frame gives 218 by 168, and callers' coordinates must
    // be worked out from that.
    p.Translate(x + 16, y + 16);
    picture();
    p.Restore();
  }, Shade::Flat);
}

void Clock(Pen& p, double cx, double cy, double r) {
  p.Circle(cx, cy, r);
  p.Shape(Hex(0x4fa8e8));
  p.Circle(cx, cy, r * 0.8);
  p.Shape(kWhite, Shade::Flat);
  for (int i = 0; i < 12; ++i) {
    // The marks are 30 degrees apart, starting at three o'clock. Their distance from the centre
    // follows the radius, but their 3 px size does not.
    const double a = i * M_PI / 6;
    p.Circle(cx + r * 0.66 * std::cos(a), cy + r * 0.66 * std::sin(a), 3);
  }
  p.Fill(kInk);
  p.MoveTo(cx, cy).LineTo(cx, cy - r * 0.55).MoveTo(cx, cy).LineTo(cx + r * 0.4, cy + 6);
  p.Stroke(6);
}

void Bunting(Pen& p, double y, double sag) {
  const Rgb c[] = {Hex(0xe8383d), Hex(0xffd34a), Hex(0x4fc36a), Hex(0x3f8fe8), Hex(0x8d5fbf)};
  p.MoveTo(-10, y).CurveTo(gRoomW * 0.3, y + sag, gRoomW * 0.7, y + sag, gRoomW + 10, y);
  p.Stroke(4);
  // Scales the count with the room so the spacing stays 120 px: 16 pennants at 1920 and 24 at
  // 2880. Multiplying before dividing matters, since this is integer arithmetic.
  const int pennants = 16 * gRoomW / kW;
  for (int i = 0; i < pennants; ++i) {
    const double t = (i + 0.5) / pennants, x = t * gRoomW;
    // This is the height of the cord's Bezier curve at t, whose lowest point is three quarters of
    // sag. With y 40 and sag 80 the middle hangs at 100, and the first pennant of 16, at t = 1/32,
    // at about 47. Changing the cord's control points means changing this formula too.
    const double yy = y + sag * 0.75 * 4 * t * (1 - t) * 1.0;
    p.Poly({{x - 34, yy}, {x + 34, yy}, {x, yy + 70}});
    p.Shape(c[i % 5]);
  }
}

void Rug(Pen& p, double cx, double cy, double rx, double ry, Rgb c) {
  p.Ellipse(cx, cy, rx, ry);
  p.ShapeWith(c, [&] {
    p.Ellipse(cx, cy, rx * 0.78, ry * 0.7);
    p.Stroke(12, Lighter(c, 0.3));
    p.Ellipse(cx, cy, rx * 0.5, ry * 0.42);
    p.Stroke(12, Lighter(c, 0.3));
  });
}

void Shelf(Pen& p, double x, double y, double w) {
  p.RoundRect(x, y, w, 18, 6);
  p.Shape(Hex(0xd49a5a));
}

void Plant(Pen& p, double cx, double b) {
  // Five leaves fan out from one point inside the pot, from -0.9 to 0.9 radians. The pot comes
  // last so that it hides where they join.
  for (int i = -2; i <= 2; ++i) {
    p.Save();
    p.Translate(cx, b - 60);
    p.Rotate(i * 0.45);
    p.MoveTo(0, 0).CurveTo(-26, -50, -10, -110, 0, -130).CurveTo(10, -110, 26, -50, 0, 0).Close();
    p.Shape(Hex(0x4fb34a));
    p.Restore();
  }
  p.Poly({{cx - 40, b - 70}, {cx + 40, b - 70}, {cx + 30, b}, {cx - 30, b}});
  p.Shape(Hex(0xe07a4a));
}

// ---- rooms -------------------------------------------------------------------------------------

void LivingRoom(Pen& p) {
  // For the 2880 wide room this is 480. Things drawn after the translation below keep the
  // coordinates of an ordinary 1920 screen, while walls, floors and whatever stands at the ends
  // use the full width and are drawn outside it.
  const double ox = (gRoomW - kW) / 2.0;  // the middle screen's left edge
  Wall(p, Hex(0xffe7a6), [&] { Stripes(p, Hex(0xfff0c4), 0, 0, gRoomW, kFloorY, 90, 40, true); });
  Skirting(p, Hex(0xd49a5a));
  WoodFloor(p, Hex(0xdca06a));
  p.Save();
  p.Translate(ox, 0);
  Window(p, 780, 150, 360, 300, true, Hex(0xe8604a));
  Frame(p, 260, 170, 250, 200, Hex(0xe8604a), [&] {
    // Fills the whole opening of the 250 by 200 frame, 218 by 168 once its border is taken off.
    // The hill drawn after it runs past those edges on purpose.
    p.Rect(0, 0, 218, 168);
    p.Fill(Hex(0x9fdcff));
    p.Circle(150, 50, 26);
    p.Fill(Hex(0xffd34a));
    p.Smooth({{-10, 168}, {60, 90}, {120, 130}, {230, 80}, {230, 180}});
    p.Fill(Hex(0x6fcf5a));
  });
  Frame(p, 1420, 200, 180, 220, Hex(0x4fa8e8), [&] {
    p.Heart(74, 90, 40);
    p.Fill(Hex(0xff5c8a));
  });
  Clock(p, 1700, 140, 60);
  Rug(p, 960, 900, 600, 120, Hex(0xe8604a));
  p.Restore();
  if (ox > 0) {
    // The ends of a wide room: a second window and a picture.
    Window(p, gRoomW - 420, 170, 260, 260, true, Hex(0xe8604a));
    Frame(p, 120, 220, 200, 160, Hex(0x4fc36a), [&] {
      p.Star(84, 64, 44, 20, 5);
      p.Fill(Hex(0xffd34a));
    });
  }
  // In the wide room the plant moves 300 px to the right, to 410. The pot's base is 26 px below
  // the floor line, so it stands on the boards and not on the skirting.
  Plant(p, 110 + (ox > 0 ? 300 : 0), kFloorY + 26);
  Plant(p, gRoomW - 100, kFloorY + 26);
}

void Kitchen(Pen& p) {
  const double ox = (gRoomW - kW) / 2.0;  // the middle screen's left edge
  Wall(p, Hex(0xc8f0d8), {});
  // The tiled splashback above the worktops.
  p.Rect(0, 400, gRoomW, kFloorY - 400);
  p.ShapeWith(kWhite, [&] {
    // The grid lines are collected into one path and stroked together after both loops. The lower
    // edge of the tiles is covered later by the skirting.
    for (double x = 0; x < gRoomW; x += 60) p.MoveTo(x, 400).LineTo(x, kFloorY);
    for (double y = 400; y < kFloorY; y += 60) p.MoveTo(0, y).LineTo(gRoomW, y);
    p.Stroke(3, Hex(0xb8dcc8));
  }, Shade::Flat);
  p.Save();
  p.Translate(ox, 0);
  Window(p, 820, 100, 300, 240, true, Hex(0xffc62b));
  // The jar shelf sits below the HUD's top row of buttons (they reach 221 px down at the left),
  // so whatever is put on it stays in reach of a finger.
  const double jarShelfY = 340;
  Shelf(p, 260, jarShelfY, 300);
  const Rgb jars[] = {Hex(0xe8383d), Hex(0xffd34a), Hex(0x4fa8e8)};
  for (int i = 0; i < 3; ++i) {
    p.RoundRect(284 + i * 90, jarShelfY - 80, 60, 80, 12);
    p.Shape(WithAlpha(Hex(0xdff2ff), 0.8));
    p.RoundRect(280 + i * 90, jarShelfY - 90, 68, 18, 6);
    p.Shape(jars[i]);
  }
  Shelf(p, 1380, 260, 300);
  for (int i = 0; i < 4; ++i) {
    p.Tube({{1420 + i * 70.0, 180}, {1420 + i * 70.0, 240}}, 6, Hex(0x9aa6b8));
    p.Circle(1420 + i * 70.0, 172, 14);
    p.Shape(Hex(0x9aa6b8));
  }
  Clock(p, 620, 120, 50);
  p.Restore();
  // The ends of a wide kitchen (the cupboard and the fridge stand at the right one): a window.
  if (ox > 0) Window(p, gRoomW - 400, 110, 240, 220, true, Hex(0xffc62b));
  Skirting(p, Hex(0x6fcf9a));
  TileFloor(p, Hex(0xfff4e0), Hex(0xf2c48a), 90);
}

void Bathroom(Pen& p) {
  // The dots, tiles and band here span kW and not gRoomW, so this painter is right only while its
  // kRoomIsWide entry is false. The bedroom and the garden depend on the same thing.
  Wall(p, Hex(0xcfe8ff), [&] { Dots(p, Hex(0xe4f2ff), 0, 0, kW, kFloorY, 70, 10); });
  p.Rect(0, 460, kW, kFloorY - 460);
  p.ShapeWith(Hex(0xeaf6ff), [&] {
    for (double x = 0; x < kW; x += 80) p.MoveTo(x, 460).LineTo(x, kFloorY);
    for (double y = 460; y < kFloorY; y += 80) p.MoveTo(0, y).LineTo(kW, y);
    p.Stroke(3, Hex(0xbcd8f0));
  }, Shade::Flat);
  // The band straddles the top edge of the tiles at 460 and hides their outline, so it has to
  // follow them.
  p.Rect(0, 450, kW, 16);
  p.Shape(Hex(0x4fc3e8), Shade::Flat);
  // A round window and some floating bubbles.
  p.Circle(1500, 230, 140);
  p.Shape(kWhite);
  p.Circle(1500, 230, 116);
  p.ShapeWith(Hex(0x9fdcff), [&] {
    p.Circle(1540, 190, 30);
    p.Fill(Hex(0xffe066));
  }, Shade::Flat);
  Rand rnd(5);
  for (int i = 0; i < 14; ++i) {
    // These ranges keep the bubbles clear of their neighbours: with the largest radius of 40 they
    // reach x 1140 at most, well short of the round window at 1360, and y 440, above the band at
    // 450.
    const double x = rnd.Uniform(60, 1100), y = rnd.Uniform(60, 400), r = rnd.Uniform(14, 40);
    p.Circle(x, y, r);
    p.Stroke(4, WithAlpha(Hex(0x8fc8f0), 0.8));
    p.Gloss(x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.2, 0.9);
  }
  Skirting(p, Hex(0x4fc3e8));
  TileFloor(p, Hex(0xf4fbff), Hex(0xbfe0ff), 80);
}

void Bedroom(Pen& p) {
  Wall(p, Hex(0xe4d4ff), [&] { Stars(p, Hex(0xf2eaff), 0, 0, kW, kFloorY, 110, 16); });
  Window(p, 1300, 140, 320, 280, true, Hex(0x8d5fbf), true);
  Frame(p, 300, 160, 200, 240, Hex(0xffc62b), [&] {
    p.Circle(84, 90, 50);
    p.Fill(Hex(0xffd34a));
    // The second disc has the colour of the picture's paper and bites into the yellow one, leaving
    // a crescent. If the paper colour in Frame changes, this one must follow.
    p.Circle(104, 74, 44);
    p.Fill(Hex(0xfffaf0));
  });
  // The wall clock (a tap toy of the room) hangs where a second picture would, right of this one.
  Bunting(p, 40, 80);
  Skirting(p, Hex(0xb89ae8));
  p.Rect(0, kFloorY, kW, kH - kFloorY);
  p.ShapeWith(Hex(0xf6c0d8), [&] { Dots(p, Hex(0xf9d0e2), 0, kFloorY, kW, kH, 30, 4); }, Shade::Vertical);
}

void Playroom(Pen& p) {
  const double ox = (gRoomW - kW) / 2.0;  // the middle screen's left edge
  Wall(p, Hex(0xbfe8ff), {});
  p.Save();
  p.Translate(ox, 0);
  // A rainbow and clouds painted on the wall.
  const Rgb bands[] = {Hex(0xe8383d), Hex(0xff9a2a), Hex(0xffd34a), Hex(0x4fc36a), Hex(0x3f8fe8),
                       Hex(0x8d5fbf)};
  for (int i = 0; i < 6; ++i) {
    // Each band starts 34 px further in, exactly its stroke width, so the legs touch without gaps.
    // At the top the step is only 30 px, from 240 for the outermost band to 390 for the innermost,
    // so each band slightly overlaps the one before it.
    p.MoveTo(560 + i * 34, 600).CurveTo(560 + i * 34, 120 + i * 40, 1360 - i * 34, 120 + i * 40,
                                        1360 - i * 34, 600);
    p.Stroke(34, bands[i]);
  }
  // The first two clouds sit on the feet of the rainbow and must be drawn after it. The rectangle
  // under the three circles gives each cloud a flat base.
  for (auto [cx, cy] : {std::pair{560.0, 580.0}, {1360.0, 580.0}, {300.0, 200.0}, {1650.0, 160.0}}) {
    p.Circle(cx - 50, cy, 46);
    p.Circle(cx + 10, cy - 24, 60);
    p.Circle(cx + 70, cy, 44);
    p.Rect(cx - 50, cy, 120, 46);
    p.Fill(kWhite);
  }
  p.Restore();
  if (ox > 0) {
    // More sky at the ends of the wide room.
    for (auto [cx, cy] : {std::pair{260.0, 360.0}, {gRoomW - 300.0, 330.0}}) {
      p.Circle(cx - 50, cy, 46);
      p.Circle(cx + 10, cy - 24, 60);
      p.Circle(cx + 70, cy, 44);
      p.Rect(cx - 50, cy, 120, 46);
      p.Fill(kWhite);
    }
    p.Star(gRoomW - 160, 150, 50, 22, 5);
    p.Shape(Hex(0xffd34a));
    p.Star(140, 140, 40, 18, 5);
    p.Shape(Hex(0xff8ac0));
  }
  Bunting(p, 30, 60);
  Skirting(p, Hex(0xffc62b));
  // Foam play mats.
  p.Rect(0, kFloorY, gRoomW, kH - kFloorY);
  p.Fill(Hex(0xffd34a));
  const Rgb mats[] = {Hex(0xff8ac0), Hex(0x6fd0f0), Hex(0x9be06a), Hex(0xffd34a), Hex(0xffa860)};
  int k = 0;
  for (double y = kFloorY; y < kH; y += 130) {
    // Every second row starts half a mat to the left, at -65, like brickwork. The counter k runs
    // on from row to row instead of restarting: the first row of the wide room uses 23 mats, so
    // the next begins with colour 3. Three rows of 130 fill the 390 px of floor exactly.
    for (double x = (static_cast<int>((y - kFloorY) / 130) % 2) * -65; x < gRoomW; x += 130, ++k) {
      p.Rect(x, y, 130, 130);
      p.Fill(mats[k % 5], Shade::Soft);
    }
  }
  for (double y = kFloorY; y < kH; y += 130) p.MoveTo(0, y).LineTo(gRoomW, y);
  p.Stroke(3, WithAlpha(kInk, 0.25));
}

void Garden(Pen& p) {
  p.Rect(0, 0, kW, kFloorY + 40);
  p.Fill(Hex(0x8fd8ff), Shade::Vertical);
  p.Circle(1650, 170, 90);
  p.Shape(Hex(0xffe066));
  for (auto [cx, cy] : {std::pair{400.0, 160.0}, {1000.0, 110.0}, {1350.0, 260.0}}) {
    p.Circle(cx - 60, cy, 50);
    p.Circle(cx, cy - 30, 66);
    p.Circle(cx + 64, cy, 48);
    p.Rect(cx - 60, cy, 124, 50);
    p.Fill(kWhite);
  }
  p.Smooth({{-40, 560}, {400, 420}, {900, 520}, {1400, 400}, {1980, 520}, {1980, 800}, {-40, 800}});
  p.Shape(Hex(0x9be06a));
  // The house's back wall on the left, with the door the scene places.
  p.Rect(-10, 120, 520, kFloorY - 110);
  p.ShapeWith(Hex(0xffcfa0), [&] { Stripes(p, Hex(0xf4be8a), 0, 120, 520, kFloorY, 40, 4); });
  p.Poly({{-30, 140}, {250, 40}, {540, 140}});
  p.Shape(Hex(0xe8604a));
  // Trees and the fence.
  for (auto [x, s] : {std::pair{1180.0, 1.0}, {1780.0, 0.8}}) {
    p.RoundRect(x - 24 * s, kFloorY - 240 * s, 48 * s, 250 * s, 16);
    p.Shape(Hex(0xa8703a));
    p.Circle(x - 70 * s, kFloorY - 280 * s, 90 * s);
    p.Circle(x + 60 * s, kFloorY - 300 * s, 100 * s);
    p.Circle(x, kFloorY - 380 * s, 110 * s);
    p.Shape(Hex(0x4fc36a));
    for (int i = 0; i < 4; ++i) {
      p.Circle(x - 60 * s + i * 40 * s, kFloorY - 320 * s + (i % 2) * 50 * s, 12 * s);
      p.Shape(Hex(0xe8383d));
    }
  }
  // Pickets are 48 px wide with 16 px gaps and begin at 540, just past the house wall, which ends
  // at 510. The rail is drawn after them and so lies across their front.
  for (double x = 540; x < kW; x += 64) {
    p.Poly({{x, kFloorY + 10}, {x, kFloorY - 130}, {x + 24, kFloorY - 156}, {x + 48, kFloorY - 130},
            {x + 48, kFloorY + 10}});
    p.Shape(kWhite, Shade::Vertical);
  }
  p.Rect(530, kFloorY - 110, kW - 520, 22);
  p.Shape(kWhite, Shade::Flat);
  // Grass, with a path and little flowers.
  p.Rect(0, kFloorY, kW, kH - kFloorY);
  p.Fill(Hex(0x7fd05a), Shade::Vertical);
  p.Smooth({{180, kFloorY}, {330, kFloorY}, {520, kH + 20}, {-40, kH + 20}}, true, 0.6);
  p.Shape(Hex(0xf0d8a0), Shade::Flat);
  Rand rnd(3);
  for (int i = 0; i < 70; ++i) {
    const double x = rnd.Uniform(0, kW), y = rnd.Uniform(kFloorY + 20, kH - 10);
    // Skipping tufts in this range keeps most of the path bare. Both random numbers are taken
    // before the test, so changing the range does not shift the other tufts.
    if (x < 560 && x > 100) continue;
    p.MoveTo(x - 8, y).LineTo(x - 4, y - 16).LineTo(x, y).LineTo(x + 4, y - 18).LineTo(x + 8, y);
  }
  p.Stroke(3, Hex(0x5cb84a));
  const Rgb flowers[] = {Hex(0xff5c8a), Hex(0xffd34a), kWhite, Hex(0x8d5fbf)};
  for (int i = 0; i < 24; ++i) {
    // Continues the random sequence of the tufts, so changing their number moves the flowers as
    // well. Starting at 600 keeps the flowers off the path, which is at most 520 wide at the
    // bottom edge.
    const double x = rnd.Uniform(600, kW - 20), y = rnd.Uniform(kFloorY + 30, kH - 20);
    // The angle step of 1.2566 is a fifth of a full turn, giving five evenly spaced petals.
    for (int k = 0; k < 5; ++k) p.Circle(x + 7 * std::cos(k * 1.2566), y + 7 * std::sin(k * 1.2566), 5);
    p.Fill(flowers[i % 4]);
    p.Circle(x, y, 4);
    p.Fill(Hex(0xffa62b));
  }
}

// ---- doors -------------------------------------------------------------------------------------

constexpr int kDoorW = 220, kDoorH = 360;

void Door(Pen& p, Rgb colour, bool open) {
  // The door's foot is 4 px above the canvas bottom, the same height that AddRooms gives to the
  // floor anchor; the two must agree.
  const double b = kDoorH - 4, x0 = 26, x1 = kDoorW - 26, top = 20;
  p.RoundRect(x0 - 18, top - 16, x1 - x0 + 36, b - top + 16, 18);
  p.Shape(kWhite);
  if (open) {
    // The way through is lit; the door stands open against the frame.
    p.RoundRect(x0, top, x1 - x0, b - top, 10);
    cairo_pattern_t* light = cairo_pattern_create_linear(0, top, 0, b);
    cairo_pattern_add_color_stop_rgb(light, 0, 1, 0.96, 0.75);
    cairo_pattern_add_color_stop_rgb(light, 1, 1, 0.86, 0.55);
    cairo_set_source(p.cr(), light);
    // Preserving the path lets the outline that follows use the same shape. The context holds its
    // own reference to the pattern, so ours can be released straight after the fill.
    cairo_fill_preserve(p.cr());
    cairo_pattern_destroy(light);
    p.Outline();
    // The open leaf is seen at an angle: its far edge is 44 px from the hinge side and is
    // shortened by 24 px at the top and 12 px at the bottom.
    p.Poly({{x0, top}, {x0 + 44, top + 24}, {x0 + 44, b - 12}, {x0, b}});
    p.Shape(colour);
    p.Circle(x0 + 34, (top + b) / 2, 7);
    p.Shape(Hex(0xffd34a));
    return;
  }
  p.RoundRect(x0, top, x1 - x0, b - top, 10);
  p.Shape(colour);
  for (int i = 0; i < 2; ++i) {
    p.RoundRect(x0 + 22, top + 26 + i * 160, x1 - x0 - 44, 130, 10);
    p.Shape(Lighter(colour, 0.15));
  }
  // The heart's centre works out at 110, 110, the same spot as the button anchor.
  p.Heart((x0 + x1) / 2, top + 90, 22);
  p.Shape(Hex(0xfff0f4));
  p.Circle(x1 - 22, (top + b) / 2 + 10, 10);
  p.Shape(Hex(0xffd34a));
}

// ---- mini-game backgrounds ---------------------------------------------------------------------

void PaintBackground(Pen& p) {
  p.Rect(0, 0, kW, kH);
  p.Fill(Hex(0xfff0c8), Shade::Vertical);
  p.Save();
  p.Rect(0, 0, kW, kH);
  p.ClipToPath();
  Rand rnd(9);
  const Rgb c[] = {Hex(0xff8ac0), Hex(0x6fd0f0), Hex(0x9be06a), Hex(0xffd34a), Hex(0xffa860)};
  for (int i = 0; i < 26; ++i) {
    p.Circle(rnd.Uniform(0, kW), rnd.Uniform(0, kH), rnd.Uniform(20, 60));
    p.Fill(WithAlpha(c[i % 5], 0.35));
  }
  p.Restore();
  // The easel's board behind the canvas.
  p.RoundRect(230, 110, 1460, 860, 30);
  p.Shape(Hex(0xd49a5a));
}

void PaintCanvas(Pen& p, double w, double h) {
  p.Rect(0, 0, w, h);
  p.Fill(kWhite);
}

void MirrorBackground(Pen& p) {
  p.Rect(0, 0, kW, kH);
  p.ShapeWith(Hex(0xcfe8ff), [&] { Dots(p, Hex(0xe4f2ff), 0, 0, kW, kH, 70, 10); }, Shade::Vertical);
  p.Ellipse(kW / 2.0, kH / 2.0, 470, 520);
  p.Shape(Hex(0xffc24a));
  p.Ellipse(kW / 2.0, kH / 2.0, 420, 470);
  p.ShapeWith(Hex(0xe8f7ff), [&] {
    p.Poly({{600, 300}, {760, 140}, {860, 140}, {600, 420}});
    p.Fill(WithAlpha(kWhite, 0.7));
  });
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    // The stars sit on the outer edge of the gold frame, one every 45 degrees, so these radii must
    // match the frame's ellipse.
    p.Star(kW / 2.0 + 470 * std::cos(a), kH / 2.0 + 520 * std::sin(a), 30, 13, 5);
    p.Shape(i % 2 ? Hex(0xff5c8a) : Hex(0x4fa8e8));
  }
}

void KeyboardBackground(Pen& p) {
  p.Rect(0, 0, kW, kH);
  p.Fill(Hex(0x8d5fbf), Shade::Vertical);
  p.Save();
  p.Rect(0, 0, kW, kH);
  p.ClipToPath();
  for (int i = 0; i < 30; ++i) {
    // Multiplying by large steps and wrapping scatters the notes in a repeatable way without a
    // random generator. For i = 5, x is 1985 % 1920 = 65 and y is 40 + 1055 % 300 = 195. The
    // lowest note ends at 373, just above the panel at 380.
    const double x = (i * 397) % kW, y = 40 + (i * 211) % 300;
    p.Ellipse(x, y + 24, 14, 10);
    p.Fill(WithAlpha(kWhite, 0.25));
    p.Rect(x + 10, y - 16, 5, 40);
    p.Fill(WithAlpha(kWhite, 0.25));
  }
  p.Restore();
  p.RoundRect(40, 380, kW - 80, 660, 40);
  p.Shape(Hex(0xf06aa8));
}

void PizzaBackground(Pen& p) {
  p.Rect(0, 0, kW, kH);
  p.ShapeWith(Hex(0xfff4e0), [&] { Checks(p, Hex(0xffd8d0), 0, 0, kW, kH, 120); }, Shade::Vertical);
  p.Circle(kW / 2.0, kH / 2.0 + 20, 400);
  p.Shape(Hex(0xd49a5a));
  // The handle overlaps the top of the round board by 30 px, so no gap shows between them.
  p.RoundRect(kW / 2.0 - 40, kH / 2.0 - 430, 80, 80, 20);
  p.Shape(Hex(0xd49a5a));
}

// The four tables are read with the same index, so a new room needs an entry at the same place in
// each, and the loop bound in AddRooms must grow too. The names also become part of the sprite
// paths.
const char* kRoomNames[] = {"LivingRoom", "Kitchen", "Bathroom", "Bedroom", "Playroom", "Garden"};
void (*const kRooms[])(Pen&) = {LivingRoom, Kitchen, Bathroom, Bedroom, Playroom, Garden};
const bool kRoomIsWide[] = {true, true, false, false, true, false};
const std::uint32_t kDoorColours[] = {0xe8604a, 0x4fc36a, 0x4fc3e8, 0x8d5fbf, 0xffa62b, 0x3f8fe8};

}  // namespace

void AddRooms(JobList& jobs) {
  for (int i = 0; i < 6; ++i) {
    auto draw = kRooms[i];
    const int w = kRoomIsWide[i] ? kWideW : kW;
    AddJob(jobs, std::string("Rooms/") + kRoomNames[i], w, kH,
           [draw, w](Pen& p) {
             // The width is set when the picture is drawn and not when the job is added, because
             // drawing happens later and possibly on another thread. Putting it back afterwards
             // keeps a wide room from affecting the next picture drawn on the same thread.
             gRoomW = w;
             draw(p);
             gRoomW = kW;
           },
           0.5, 0.5)
        .Bleed()
        .Point("floorLine", w / 2.0, kFloorY)
        .Note(std::string("background of the ") + kRoomNames[i] + "; floorLine is the floor line" +
              (kRoomIsWide[i] ? "; one and a half screens wide, it pans" : ""));
    const Rgb c = Hex(kDoorColours[i]);
    for (bool open : {false, true}) {
      // Doors keep the default bottom-centre pivot and do not bleed, so they receive the
      // transparent margin. Their floor anchor comes out at 0.04 units above the pivot and button
      // at 2.5.
      AddJob(jobs, std::string("Doors/") + kRoomNames[i] + (open ? "_Open" : "_Closed"), kDoorW, kDoorH,
             [c, open](Pen& p) { Door(p, c, open); })
          .Point("floor", kDoorW / 2.0, kDoorH - 4)
          .Point("button", kDoorW / 2.0, 110)
          .Note(std::string("door of the ") + kRoomNames[i] + (open ? ", open" : ", closed") +
                "; button is where its warp button shows");
    }
  }
  AddJob(jobs, "MiniGames/PaintBackground", kW, kH, [](Pen& p) { PaintBackground(p); }, 0.5, 0.5)
      .Bleed()
      .Area("canvas", 260, 140, 1400, 800)
      .Note("painting game background; the canvas goes in canvas");
  AddJob(jobs, "MiniGames/PaintCanvas", 1400, 800, [](Pen& p) { PaintCanvas(p, 1400, 800); }, 0.5, 0.5)
      .Bleed()
      .Note("the blank painting canvas (the initial picture)");
  AddJob(jobs, "MiniGames/MirrorBackground", kW, kH, [](Pen& p) { MirrorBackground(p); }, 0.5, 0.5)
      .Bleed()
      .Point("reflection", kW / 2.0, kH / 2.0 + 330)
      .Note("mirror game background; the reflection's feet go on reflection");
  AddJob(jobs, "MiniGames/KeyboardBackground", kW, kH, [](Pen& p) { KeyboardBackground(p); }, 0.5, 0.5)
      .Bleed()
      .Area("keys", 80, 420, kW - 160, 580)
      .Note("keyboard game background; the keys go in keys");
  AddJob(jobs, "MiniGames/PizzaBackground", kW, kH, [](Pen& p) { PizzaBackground(p); }, 0.5, 0.5)
      .Bleed()
      .Point("base", kW / 2.0, kH / 2.0 + 20)
      .Note("pizza game background; the pizza base goes on base");
}

}  // namespace casita::art
