// The house's drawing style in one place: a thin layer over cairo that fills shapes with a soft
// top-left light, strokes them with the one outline width every sprite shares, and builds the
// rounded paths (capsules, smooth blobs) the art is made of.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace casita::art {

// ---- colours -----------------------------------------------------------------------------------

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

Rgb Hex(std::uint32_t rgb, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards the ink colour
Rgb WithAlpha(Rgb c, double alpha);

inline const Rgb kInk = Hex(0x3a2a3f);    // the outline colour of every sprite
inline const Rgb kWhite = Hex(0xffffff);
inline constexpr double kOutline = 4.0;   // outline width, pixels at 100 px per world unit

// ---- geometry ----------------------------------------------------------------------------------

struct Pt {
  double x = 0, y = 0;
};

// How a filled shape is lit. Soft: radial light from the top left, a darker lower right.
// Vertical: a gentle top-to-bottom fall-off for large flat areas (walls, floors). Flat: none.
enum class Shade { Soft, Vertical, Flat };

// Small deterministic generator: the same seed gives the same scatter of dots or tufts on
// every machine, whatever thread draws the sprite.
class Rand {
 public:
  explicit Rand(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
  std::uint64_t Next();
  double Uniform(double lo, double hi);
  int Int(int lo, int hi);  // inclusive
 private:
  std::uint64_t state_;
};

std::uint64_t HashName(const std::string& s);

// ---- the pen -----------------------------------------------------------------------------------

class Pen {
 public:
  explicit Pen(cairo_t* cr);
  cairo_t* cr() const { return cr_; }

  // Path builders: they add to the current path and draw nothing.
  Pen& Rect(double x, double y, double w, double h);
  Pen& RoundRect(double x, double y, double w, double h, double r);
  Pen& Ellipse(double cx, double cy, double rx, double ry);
  Pen& Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
  Pen& Poly(const std::vector<Pt>& pts, bool closed = true);
  // Catmull-Rom curve through the points, as Bezier segments; closed shapes wrap around.
  Pen& Smooth(const std::vector<Pt>& pts, bool closed = true, double tension = 1.0);
  // A round-ended limb from a to b, radius ra at a and rb at b.
  Pen& Capsule(Pt a, Pt b, double ra, double rb);
  Pen& Capsule(Pt a, Pt b, double r) { return Capsule(a, b, r, r); }
  Pen& Star(double cx, double cy, double rOuter, double rInner, int points, double turn = 0);
  Pen& Heart(double cx, double cy, double size);
  Pen& MoveTo(double x, double y);
  Pen& LineTo(double x, double y);
  Pen& CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  Pen& Close();

  // Drawing: each consumes the current path.
  void Shape(Rgb fill, Shade shade = Shade::Soft);                  // shaded fill + outline
  void ShapeWith(Rgb fill, const std::function<void()>& pattern,    // fill, pattern clipped
                 Shade shade = Shade::Soft);                        // to it, then outline
  void Fill(Rgb fill, Shade shade = Shade::Flat);                   // no outline
  void Stroke(double width, Rgb colour = kInk, bool round = true);  // line only
  void Outline() { Stroke(kOutline); }

  // An outlined thick line (a rope, a handle, a stem): ink underneath, colour on top.
  void Tube(const std::vector<Pt>& pts, double width, Rgb colour, bool smooth = false);
  // A crescent moon: the disc (cx, cy, r) minus the disc (cx + dx, cy + dy, r2), outlined once.
  void Crescent(double cx, double cy, double r, double dx, double dy, double r2, Rgb fill);
  // A soft white gloss spot, the light's reflection on round things.
  void Gloss(double cx, double cy, double rx, double ry, double alpha = 0.55);
  // Centred bold text with an outline; size in pixels.
  void Text(const std::string& text, double cx, double cy, double size, Rgb fill,
            bool outline = true, double outlineWidth = kOutline);
  // How far `text` advances at `size`, in pixels (same font as Text).
  double TextAdvance(const std::string& text, double size);

  void Save() { cairo_save(cr_); }
  void Restore() { cairo_restore(cr_); }
  void Translate(double x, double y) { cairo_translate(cr_, x, y); }
  void Rotate(double radians) { cairo_rotate(cr_, radians); }
  void Scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
  void ClipToPath() { cairo_clip(cr_); }
  void NewPath() { cairo_new_path(cr_); }
  // Makes the lit fill of `fill` the current source, fitted to the current path's extents.
  void SetShade(Rgb fill, Shade shade);

 private:
  cairo_t* cr_;
};

}  // namespace casita::art
