// The game's icon: a little house on a green hill under a sunny sky, on a rounded tile. One
// drawing serves the window (the sprite UI/AppIcon) and the desktop's menu: PNGs at the usual
// sizes of the hicolor theme and a scalable SVG (casita_artgen --icons DIR --icon-name NAME).
#include "Icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>

#include "Sprite.h"

namespace casita::art {
namespace {

namespace fs = std::filesystem;

// The drawing is made on a 128-unit square and scaled: outlines stay in proportion, about 1.5
// pixels at 48 px and 16 at 512, the bold line of the rest of the house's art.
constexpr double kIconUnits = 128.0;
constexpr int kWindowIconPixels = 256;

const Rgb kSky = Hex(0x8fd3ff), kHill = Hex(0x6fce5a), kSun = Hex(0xffc62b), kWall = Hex(0xffcfa0),
          kRoof = Hex(0xe8604a), kDoor = Hex(0x8a5a3a), kGlass = Hex(0xcdeeff), kHeart = Hex(0xff6aa0);

void Tile(Pen& p) {
  p.RoundRect(4, 4, 120, 120, 28);
  p.Shape(kSky, Shade::Vertical);
  // The sun and the hill stay inside the tile's rounded corners.
  p.Save();
  p.RoundRect(6, 6, 116, 116, 26);
  p.ClipToPath();
  p.Circle(100, 28, 14);
  p.Shape(kSun);
  p.Ellipse(64, 132, 86, 36);
  p.Shape(kHill);
  p.Restore();
  p.RoundRect(4, 4, 120, 120, 28);
  p.Outline();
}

void House(Pen& p) {
  p.Rect(82, 30, 12, 26);  // the chimney, half hidden by the roof
  p.Shape(Hex(0xc0504a));
  p.Rect(34, 58, 60, 46);
  p.Shape(kWall);
  p.Poly({{24, 62}, {64, 26}, {104, 62}});
  p.Shape(kRoof);
  p.RoundRect(56, 76, 18, 28, 5);
  p.Shape(kDoor);
  p.Circle(70, 91, 1.8);
  p.Fill(kWall);
  p.RoundRect(40, 68, 12, 12, 2);
  p.Shape(kGlass, Shade::Flat);
  p.MoveTo(46, 68).LineTo(46, 80).MoveTo(40, 74).LineTo(52, 74);
  p.Stroke(2.5);
  p.Heart(64, 46, 9);
  p.Shape(kHeart);
}

// Draws the icon filling a square of `pixels`.
void DrawIcon(Pen& p, double pixels) {
  p.Save();
  p.Scale(pixels / kIconUnits, pixels / kIconUnits);
  Tile(p);
  House(p);
  p.Restore();
}

std::string WritePng(int pixels, const fs::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
  cairo_t* cr = cairo_create(surface);
  {
    Pen pen(cr);
    DrawIcon(pen, pixels);
  }
  std::string error;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (error.empty()) {
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(st);
  }
  cairo_surface_destroy(surface);
  return error;
}

std::string WriteSvg(const fs::path& file) {
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kIconUnits, kIconUnits);
  cairo_t* cr = cairo_create(surface);
  {
    Pen pen(cr);
    DrawIcon(pen, kIconUnits);
  }
  std::string error;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  cairo_surface_finish(surface);  // the file is complete only once the surface is finished
  if (error.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    error = cairo_status_to_string(cairo_surface_status(surface));
  cairo_surface_destroy(surface);
  return error;
}

}  // namespace

void AddIcons(JobList& jobs) {
  AddJob(jobs, "UI/AppIcon", kWindowIconPixels, kWindowIconPixels,
         [](Pen& p) { DrawIcon(p, kWindowIconPixels); }, 0.5, 0.5)
      .Bleed()
      .Note("the game's icon: the window's, and the menu's in every size (casita_artgen --icons)");
}

int WriteIcons(const std::string& dir, const std::string& name) {
  int failures = 0;
  auto report = [&](const fs::path& file, const std::string& error) {
    if (error.empty()) return;
    std::fprintf(stderr, "artgen: %s: %s\n", file.c_str(), error.c_str());
    ++failures;
  };
  std::error_code ec;
  for (const int pixels : kIconSizes) {
    const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
    const fs::path folder = fs::path(dir) / "hicolor" / size / "apps";
    fs::create_directories(folder, ec);
    report(folder / (name + ".png"), WritePng(pixels, folder / (name + ".png")));
  }
  const fs::path scalable = fs::path(dir) / "hicolor" / "scalable" / "apps";
  fs::create_directories(scalable, ec);
  report(scalable / (name + ".svg"), WriteSvg(scalable / (name + ".svg")));
  return failures == 0 ? 0 : 1;
}

}  // namespace casita::art
