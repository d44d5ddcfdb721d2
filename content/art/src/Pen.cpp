// The drawing style: shaded fills lit from the top left, one outline width, rounded paths.
// Everything here is pure arithmetic over cairo, so the same calls give the same pixels.
#include "Pen.h"

#include <algorithm>
#include <cmath>

namespace casita::art {

// ---- colours -----------------------------------------------------------------------------------

Rgb Hex(std::uint32_t rgb, double alpha) {
  // Splits 0xRRGGBB into channels from 0 to 1: 0xffa62b gives 1.0, about 0.65 and about 0.17.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// t = 0 gives a and t = 1 gives b. t is not clamped, and alpha is mixed like the colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgb Lighter(Rgb c, double t) {
  Rgb w = kWhite;
  // White takes over the alpha of c, so Mix leaves it unchanged and glass at 0.35 stays at 0.35
  // when shaded.
  w.a = c.a;
  return Mix(c, w, t);
}

Rgb Darker(Rgb c, double t) {
  Rgb ink = kInk;
  ink.a = c.a;
  return Mix(c, ink, t);
}

Rgb WithAlpha(Rgb c, double alpha) {
  c.a = alpha;
  return c;
}

// ---- randomness --------------------------------------------------------------------------------

std::uint64_t Rand::Next() {
  // splitmix64: tiny, fast and identical everywhere.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  // The products overflow on purpose: unsigned arithmetic wraps at 64 bits, the same on every
  // platform.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double Rand::Uniform(double lo, double hi) {
  // Dropping 11 bits leaves 53, as many as a double holds exactly. Dividing by 2 to the 53rd gives
  // a fraction from 0 to just below 1.
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

// Both ends are included: 1 to 6 takes the remainder by 6 and adds 1. hi must not be below lo; at
// lo - 1 the divisor would be zero.
int Rand::Int(int lo, int hi) {
  return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
}

std::uint64_t HashName(const std::string& s) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  // Reading bytes as unsigned keeps those above 127 from being sign-extended, so the hash does not
  // depend on whether char is signed.
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// ---- path builders -----------------------------------------------------------------------------

Pen::Pen(cairo_t* cr) : cr_(cr) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Pen& Pen::Rect(double x, double y, double w, double h) {
  cairo_rectangle(cr_, x, y, w, h);
  return *this;
}

Pen& Pen::RoundRect(double x, double y, double w, double h, double r) {
  // The radius is cut to half the shorter side, so the corner arcs cannot overlap: a box 8 high
  // with r = 6 gets 4.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the last point to the first arc. The
  // straight sides come from cairo joining one arc to the next.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
  return *this;
}

Pen& Pen::Ellipse(double cx, double cy, double rx, double ry) {
  // Scaling by zero would put the cairo context into an error state, after which it draws nothing
  // more.
  if (rx <= 0 || ry <= 0) return *this;
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr_);
  // The points are already transformed when they enter the path. Undoing the scale now keeps a
  // later stroke equally wide all round.
  cairo_restore(cr_);
  return *this;
}

Pen& Pen::Poly(const std::vector<Pt>& pts, bool closed) {
  if (pts.empty()) return *this;
  cairo_move_to(cr_, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
  if (closed) cairo_close_path(cr_);
  return *this;
}

// Makes a curve through every point by turning each Catmull-Rom segment into a Bezier. Fewer than
// three points fall back to straight lines.
Pen& Pen::Smooth(const std::vector<Pt>& pts, bool closed, double tension) {
  const std::size_t n = pts.size();
  if (n < 3) return Poly(pts, closed);
  // Closed curves wrap round: with five points, -1 means 4 and 6 means 1. Open ones repeat their
  // end point.
  auto at = [&](long i) -> Pt {
    if (closed) return pts[static_cast<std::size_t>((i % static_cast<long>(n) + n) % n)];
    return pts[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
  };
  const double k = tension / 6.0;
  cairo_move_to(cr_, pts[0].x, pts[0].y);
  const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
  for (long i = 0; i < segments; ++i) {
    Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // The handle at p1 runs parallel to the line from p0 to p2, and the one at p2 parallel to p1
    // to p3, so neighbouring segments meet without a kink. A tension of 0 gives straight segments.
    cairo_curve_to(cr_, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                   p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr_);
  return *this;
}

Pen& Pen::Capsule(Pt a, Pt b, double ra, double rb) {
  // The two half circles face away from each other along this angle, and cairo adds the sides. If
  // a equals b, atan2 gives 0 and the halves form a circle when the radii match.
  const double ang = std::atan2(b.y - a.y, b.x - a.x);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, b.x, b.y, rb, ang - M_PI / 2, ang + M_PI / 2);
  cairo_arc(cr_, a.x, a.y, ra, ang + M_PI / 2, ang + 3 * M_PI / 2);
  cairo_close_path(cr_);
  return *this;
}

Pen& Pen::Star(double cx, double cy, double rOuter, double rInner, int points, double turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? rOuter : rInner;
    // y grows downwards, so the quarter turn back puts the first tip at the top. Five points make
    // ten corners, 36 degrees apart.
    const double a = turn - M_PI / 2 + i * M_PI / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Poly(pts);
}

Pen& Pen::Heart(double cx, double cy, double s) {
  // Starts at the lower tip, goes up the left side to the notch and mirrors back down the right.
  cairo_move_to(cr_, cx, cy + s * 0.9);
  cairo_curve_to(cr_, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
  cairo_curve_to(cr_, cx + s * 0.9, cy - s * 0.9, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr_);
  return *this;
}

Pen& Pen::MoveTo(double x, double y) {
  cairo_move_to(cr_, x, y);
  return *this;
}
Pen& Pen::LineTo(double x, double y) {
  cairo_line_to(cr_, x, y);
  return *this;
}
Pen& Pen::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
  return *this;
}
Pen& Pen::Close() {
  cairo_close_path(cr_);
  return *this;
}

// ---- drawing -----------------------------------------------------------------------------------

void Pen::SetShade(Rgb fill, Shade shade) {
  if (shade == Shade::Flat) {
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a);
    return;
  }
  double x0, y0, x1, y1;
  // The gradient is fitted to the current path, so SetShade has to run after the path is built and
  // before it is filled.
  cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
  // The minimum of 1 keeps the radial gradient from shrinking to nothing on an empty path.
  const double w = std::max(1.0, x1 - x0), h = std::max(1.0, y1 - y0);
  cairo_pattern_t* pat = nullptr;
  if (shade == Shade::Vertical) {
    pat = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = Lighter(fill, 0.10), bottom = Darker(fill, 0.08);
    cairo_pattern_add_color_stop_rgba(pat, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pat, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  } else {
    // The light sits up and to the left of the shape; the far corner falls into shade.
    const double lx = x0 + w * 0.30, ly = y0 + h * 0.26;
    // On a 100 by 100 shape the light is at (30, 26) and the reach about 116. The far corner is
    // about 102 away, so it gets close to the darkest stop.
    const double reach = std::hypot(w, h) * 0.82;
    pat = cairo_pattern_create_radial(lx, ly, 0, lx, ly, reach);
    Rgb hi = Lighter(fill, 0.30), lo = Darker(fill, 0.20);
    cairo_pattern_add_color_stop_rgba(pat, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(pat, 0.45, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(pat, 1.0, lo.r, lo.g, lo.b, lo.a);
  }
  cairo_set_source(cr_, pat);
  // The context holds its own reference to the pattern, so this one can be released now.
  cairo_pattern_destroy(pat);
}

void Pen::Shape(Rgb fill, Shade shade) {
  SetShade(fill, shade);
  // Keeps the path for Stroke, which then uses it up. The line is centred on the edge, so half of
  // it lies outside the shape.
  cairo_fill_preserve(cr_);
  Stroke(kOutline);
}

void Pen::ShapeWith(Rgb fill, const std::function<void()>& pattern, Shade shade) {
  SetShade(fill, shade);
  cairo_fill_preserve(cr_);
  // cairo_clip uses up the path and the callback builds its own, so the outline needs a copy.
  cairo_path_t* path = cairo_copy_path(cr_);
  cairo_save(cr_);
  cairo_clip(cr_);
  pattern();
  // Ends the clip, which would otherwise cut off the outer half of the outline.
  cairo_restore(cr_);
  // Drops anything the callback left in the path.
  cairo_new_path(cr_);
  cairo_append_path(cr_, path);
  cairo_path_destroy(path);
  Stroke(kOutline);
}

void Pen::Fill(Rgb fill, Shade shade) {
  SetShade(fill, shade);
  cairo_fill(cr_);
}

void Pen::Stroke(double width, Rgb colour, bool round) {
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, colour.a);
  cairo_stroke(cr_);
  // Goes back to the round caps set in the constructor, so a butt stroke does not affect later
  // ones.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

void Pen::Tube(const std::vector<Pt>& pts, double width, Rgb colour, bool smooth) {
  auto path = [&] {
    if (smooth)
      Smooth(pts, false);
    else
      Poly(pts, false);
  };
  path();
  // Ink first, colour on top: kOutline stays visible on both sides. The path is rebuilt for each
  // stroke, since stroking clears it.
  Stroke(width + 2 * kOutline, kInk);
  path();
  Stroke(width, colour);
  // A thin lighter line along the upper edge keeps the tube lit like everything else.
  Save();
  // For a width of 8 the light line moves 1.44 left and 1.76 up and is 2.24 wide, which keeps it
  // inside the tube.
  Translate(-width * 0.18, -width * 0.22);
  path();
  Stroke(std::max(1.0, width * 0.28), Lighter(colour, 0.35));
  Restore();
}

void Pen::Crescent(double cx, double cy, double r, double dx, double dy, double r2, Rgb fill) {
  auto bite = [&] { Circle(cx + dx, cy + dy, r2); };
  cairo_save(cr_);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
  // The clip area plus the bite, under even-odd, leaves everything except the bite.
  Rect(x0, y0, x1 - x0, y1 - y0);
  bite();
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr_);
  // Clipping has used the rule; Shape has to fill the circle with winding again.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  Circle(cx, cy, r);
  Shape(fill);
  cairo_restore(cr_);
  cairo_save(cr_);
  // The second pass clips to the full circle and strokes the bite, which draws only the inner
  // edge.
  Circle(cx, cy, r);
  cairo_clip(cr_);
  bite();
  Outline();
  cairo_restore(cr_);
}

void Pen::Gloss(double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_pattern_t* pat = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, alpha);
  // Fading to zero alpha at the rim hides the ellipse's edge. The path must be empty on entry, or
  // the arc would join on to it.
  cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
  cairo_set_source(cr_, pat);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_pattern_destroy(pat);
  cairo_restore(cr_);
}

namespace {

// Fixed font options: the picture must not depend on the desktop's font settings.
void SetFont(cairo_t* cr, double size) {
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  // Unrounded metrics let the text's width grow evenly with its size.
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

}  // namespace

double Pen::TextAdvance(const std::string& text, double size) {
  cairo_save(cr_);
  SetFont(cr_, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, text.c_str(), &ext);
  cairo_restore(cr_);
  // The advance counts trailing spaces, which the ink width used in Text does not.
  return ext.x_advance;
}

void Pen::Text(const std::string& text, double cx, double cy, double size, Rgb fill,
               bool outline, double outlineWidth) {
  cairo_save(cr_);
  SetFont(cr_, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr_, text.c_str(), &ext);
  // Centres the visible ink, not the advance: with cx = 100, width 40 and bearing 2 the text
  // starts at 78 and its ink spans 80 to 120.
  cairo_move_to(cr_, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr_, text.c_str());
  if (outline) {
    cairo_path_t* path = cairo_copy_path(cr_);
    // Drawn at double width because the fill then covers the inner half. The path is put back for
    // SetShade, which measures it, and for the fill.
    Stroke(outlineWidth * 2, kInk);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
  }
  SetShade(fill, outline ? Shade::Vertical : Shade::Flat);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

}  // namespace casita::art
