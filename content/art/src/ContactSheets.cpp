// Contact sheets for looking at the art: one sheet per folder (faces, hair and garments drawn
// over a faint body so their fit shows), pivots as red crosses and anchors as blue dots; and
// the assembled-character sheet, where each character also sits on a chair and holds a cup.
#include "ContactSheets.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Pen.h"

namespace fs = std::filesystem;

namespace casita::art {
namespace {

// ---- loading -----------------------------------------------------------------------------------

struct Entry {
  std::string path;
  int w = 0, h = 0;
  // Shares of the picture's size, x from the left and y from the bottom; the defaults mean the
  // middle of the lower edge.
  double pivotX = 0.5, pivotY = 0;
  // Offsets from the pivot in units of 100 pixels, with y pointing up. Two numbers are a point;
  // four are a rectangle given by its lower left corner, width and height.
  std::map<std::string, std::vector<double>> anchors;
};

// Reads the manifest once and the pictures on first use. It owns the surfaces it hands out, so
// callers must not destroy them or use them after the library is gone.
class Library {
 public:
  explicit Library(fs::path dir) : dir_(std::move(dir)) {}
  ~Library() {
    // Pictures that failed to load are kept as null, which cairo_surface_destroy ignores.
    for (auto& [k, s] : images_) cairo_surface_destroy(s);
  }
  // A copy would hold the same surface pointers and destroy them a second time.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Load() {
    std::ifstream f(dir_ / "manifest.json");
    if (!f) return false;
    // The last argument turns exceptions off, so a broken file comes back as a discarded value and
    // is reported like a missing one.
    nlohmann::json m = nlohmann::json::parse(f, nullptr, false);
    if (m.is_discarded() || !m.contains("sprites")) return false;
    for (auto& [key, e] : m["sprites"].items()) {
      Entry en;
      en.path = key;
      en.w = e["size"][0];
      en.h = e["size"][1];
      en.pivotX = e["pivot"][0];
      en.pivotY = e["pivot"][1];
      for (auto& [name, v] : e["anchors"].items()) en.anchors[name] = v.get<std::vector<double>>();
      entries_[key] = en;
    }
    return true;
  }

  // The pointer stays good for as long as the library does: map nodes don't move, and nothing is
  // added after Load. The groups in MakeContactSheets rely on this.
  const Entry* Find(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Entry>& Entries() const { return entries_; }

  cairo_surface_t* Image(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ / (path + ".png")).c_str());
    // Cairo reports a missing or damaged PNG through the status of the surface it returns, not
    // through null, so the status has to be asked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
    }
    // A failure is remembered too, so a missing picture is looked for on disk only once however
    // often it is placed.
    images_[path] = s;
    return s;
  }

 private:
  fs::path dir_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, cairo_surface_t*> images_;
};

// Draws `path` with its pivot at sheet pixel (x, y), scaled by s.
void Place(cairo_t* cr, Library& lib, const std::string& path, double x, double y, double s = 1,
           double alpha = 1) {
  const Entry* e = lib.Find(path);
  cairo_surface_t* img = lib.Image(path);
  // A sprite that is unknown or has no picture is left out without a message, and the rest of the
  // sheet still gets drawn.
  if (!e || !img) return;
  cairo_save(cr);
  // Moves to the picture's top left corner. The pivot counts from the bottom while cairo counts
  // from the top, hence 1 - pivotY: a 200 by 100 picture with pivot (0.5, 0) placed at (300, 400)
  // starts at (200, 300).
  cairo_translate(cr, x - e->pivotX * e->w * s, y - (1 - e->pivotY) * e->h * s);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, img, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Sheet pixel of an anchor of `path` whose pivot sits at (x, y).
bool AnchorAt(Library& lib, const std::string& path, const std::string& name, double x, double y,
              double s, double& ax, double& ay) {
  // On failure ax and ay keep what they held, and some callers count on that for their defaults.
  // Called with x and y at 0 it gives the plain offset from the pivot, which callers subtract to
  // find where a pivot must go.
  const Entry* e = lib.Find(path);
  if (!e) return false;
  auto it = e->anchors.find(name);
  if (it == e->anchors.end() || it->second.size() < 2) return false;
  // Anchors point up and the sheet counts down, so y is subtracted: anchor (0.5, 1.2) of a sprite
  // at (300, 400) and scale 1 lies at (350, 280).
  ax = x + it->second[0] * 100 * s;
  ay = y - it->second[1] * 100 * s;
  return true;
}

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  // Squares at the right and lower edges may reach past the area, and the clip cuts them off.
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.9);
  for (double yy = y; yy < y + h; yy += 16) {
    // Odd rows start one square further right, which turns columns into a checkerboard; the step
    // of 32 leaves every second square in the background colour.
    for (double xx = x + (static_cast<int>((yy - y) / 16) % 2) * 16; xx < x + w; xx += 32) {
      cairo_rectangle(cr, xx, yy, 16, 16);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double y, double size) {
  Pen p(cr);
  p.Text(text, cx, y, size, Hex(0x303040), false);
}

void Marks(cairo_t* cr, const Entry& e, double x, double y, double s) {
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
  cairo_move_to(cr, x - 7, y);
  cairo_line_to(cr, x + 7, y);
  cairo_move_to(cr, x, y - 7);
  cairo_line_to(cr, x, y + 7);
  cairo_stroke(cr);
  for (auto& [name, v] : e.anchors) {
    if (v.size() < 2) continue;
    const double ax = x + v[0] * 100 * s, ay = y - v[1] * 100 * s;
    // A rectangle anchor grows upwards from its corner, so its height is taken off y: {-0.5, 0, 1,
    // 2} at (300, 400) and scale 1 covers 250 to 350 across and 200 to 400 down.
    if (v.size() >= 4) {
      cairo_set_source_rgba(cr, 0.1, 0.6, 0.2, 0.9);
      cairo_rectangle(cr, ax, ay - v[3] * 100 * s, v[2] * 100 * s, v[3] * 100 * s);
      cairo_stroke(cr);
    } else {
      cairo_set_source_rgba(cr, 0.1, 0.3, 0.95, 0.9);
      cairo_arc(cr, ax, ay, 3.5, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// "item2" before "item10": numbers inside names compare by value.
bool NaturalLess(const Entry* a, const Entry* b) {
  const std::string &x = a->path, &y = b->path;
  std::size_t i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    // The casts matter: isdigit is undefined for a negative char, which a non-ASCII letter in a
    // name can be.
    if (std::isdigit(static_cast<unsigned char>(x[i])) && std::isdigit(static_cast<unsigned char>(y[j]))) {
      std::size_t i2 = i, j2 = j;
      while (i2 < x.size() && std::isdigit(static_cast<unsigned char>(x[i2]))) ++i2;
      while (j2 < y.size() && std::isdigit(static_cast<unsigned char>(y[j2]))) ++j2;
      // Whole runs of digits are compared, so 2 comes before 10. Runs of equal value but different
      // length, such as 07 and 7, count as the same and the comparison goes on behind them.
      const long nx = std::stol(x.substr(i, i2 - i)), ny = std::stol(y.substr(j, j2 - j));
      if (nx != ny) return nx < ny;
      i = i2, j = j2;
      continue;
    }
    if (x[i] != y[j]) return x[i] < y[j];
    ++i, ++j;
  }
  // One name has run out, and the one with less left comes first. Names that match to the end give
  // false both ways, as a sort needs.
  return x.size() - i < y.size() - j;
}

std::string GroupOf(const std::string& path) {
  // Without a slash, find returns npos and substr keeps the whole path, so such a sprite forms a
  // group named after itself.
  const std::string folder = path.substr(0, path.find('/'));
  // Faces have a folder for each character; here they come together in one group, and WriteSheet
  // recognises it by this name.
  if (folder.rfind("EXPRESION_", 0) == 0) return "Faces";
  return folder;
}

// The body drawn faintly under hair, faces and garments so their fit can be judged.
std::string GhostFor(const std::string& path) {
  const std::string folder = path.substr(0, path.find('/'));
  // The shortened ending matches both _SENTADO and _SENTADA, since the garments of adults and
  // children end differently.
  const bool sitting = path.find("_SENTAD") != std::string::npos;
  if (folder == "AdultHair") return "AdultChars/ADULTO_1";
  if (folder == "YoungHair") return "YoungChars/NINO_13";
  if (folder == "AdultClothes") return sitting ? "AdultChars/ADULTO_1_SENTADO" : "AdultChars/ADULTO_1";
  if (folder == "YoungClothes") return sitting ? "YoungChars/NINO_13_SENTADO" : "YoungChars/NINO_13";
  if (folder.rfind("EXPRESION_", 0) == 0) {
    // Skips the ten letters of EXPRESION_ and reads the character's number, so a face is shown on
    // its own body and not on a stock one.
    const int b = std::atoi(folder.c_str() + 10);
    return b < 12 ? "AdultChars/ADULTO_" + std::to_string(b) : "YoungChars/NINO_" + std::to_string(b);
  }
  return {};
}

// Faces are judged on the head, so their sheet shows heads only, larger, one body per row.
bool WriteFaceSheet(const std::vector<const Entry*>& list, Library& lib, const fs::path& file) {
  const double cell = 150, zoom = 1.25;
  // Ten columns hold the five faces of two characters side by side.
  const int cols = 10;
  // Rounds up so a part-filled last row still gets its space: 120 faces take 12 rows, 121 take 13.
  const int rows = static_cast<int>((list.size() + cols - 1) / cols);
  const int W = static_cast<int>(cols * cell), H = static_cast<int>(rows * cell);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Entry& e = *list[i];
    const double x0 = (i % cols) * cell, y0 = (i / cols) * cell;
    Checker(cr, x0 + 3, y0 + 3, cell - 6, cell - 6);
    double hx = 0, hy = 0;
    if (!AnchorAt(lib, e.path, "head", 0, 0, zoom, hx, hy)) continue;
    // hx and hy are the head's offset from the pivot at this zoom; taking them off the cell's
    // centre puts the head there. A sprite without a head anchor leaves an empty cell.
    const double px = x0 + cell / 2 - hx, py = y0 + cell / 2 - hy;
    cairo_save(cr);
    cairo_rectangle(cr, x0 + 3, y0 + 3, cell - 6, cell - 6);
    // An adult body at this zoom is over 450 pixels high in a cell of 150, so without the clip it
    // would run into the rows below.
    cairo_clip(cr);
    // Face and body are drawn on the same rig, so one pivot position fits both.
    Place(cr, lib, GhostFor(e.path), px, py, zoom);
    Place(cr, lib, e.path, px, py, zoom);
    cairo_restore(cr);
    Label(cr, e.path.substr(e.path.find('/') + 1), x0 + cell / 2, y0 + cell - 12, 11);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

bool WriteSheet(const std::vector<const Entry*>& list, Library& lib, const fs::path& file) {
  // The list holds a single group, so its first entry is enough to tell whether these are faces.
  if (!list.empty() && GroupOf(list.front()->path) == "Faces") return WriteFaceSheet(list, lib, file);
  int maxDim = 0;
  for (const Entry* e : list) maxDim = std::max({maxDim, e->w, e->h});
  // The same limit by which MakeContactSheets splits its groups, so a list is either big or small
  // throughout.
  const bool big = maxDim > 700;
  const double cellW = big ? 500 : 260, imgH = big ? 300 : 300, labelH = 34;
  const int cols = big ? 3 : 6;
  const int rows = static_cast<int>((list.size() + cols - 1) / cols);
  const int W = static_cast<int>(cols * cellW), H = static_cast<int>(rows * (imgH + labelH));
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Entry& e = *list[i];
    const double x0 = (i % cols) * cellW, y0 = (i / cols) * (imgH + labelH);
    Checker(cr, x0 + 4, y0 + 4, cellW - 8, imgH - 8);
    // Shrinks to fit with a margin of 10 on each side but never enlarges. A 240 by 362 body in a
    // small cell gets min(1, 240/240, 280/362), about 0.77.
    const double s = std::min({1.0, (cellW - 20) / e.w, (imgH - 20) / e.h});
    const double left = x0 + (cellW - e.w * s) / 2, top = y0 + (imgH - e.h * s) / 2;
    // Place and Marks expect the pivot, so the centred top left corner is converted into it here.
    const double px = left + e.pivotX * e.w * s, py = top + (1 - e.pivotY) * e.h * s;
    const std::string ghost = GhostFor(e.path);
    const bool face = GroupOf(e.path) == "Faces";
    if (!ghost.empty()) {
      // Line the ghost body up by the neck, which every rig sprite shares.
      double gx = px, gy = py, nx, ny;
      if (AnchorAt(lib, e.path, "neck", px, py, s, nx, ny) &&
          AnchorAt(lib, ghost, "neck", 0, 0, s, gx, gy)) {
        // nx, ny is where the sprite's neck lies on the sheet and gx, gy the ghost's neck offset,
        // so the difference is the ghost's pivot.
        gx = nx - gx, gy = ny - gy;
      } else {
        gx = px, gy = py;
      }
      Place(cr, lib, ghost, gx, gy, s, face ? 1.0 : 0.4);
    }
    Place(cr, lib, e.path, px, py, s);
    // Goes on after the sprite, otherwise the picture would hide its own pivot and anchors.
    Marks(cr, e, px, py, s);
    const std::string name = e.path.substr(e.path.find('/') + 1);
    Label(cr, name + "  " + std::to_string(e.w) + "x" + std::to_string(e.h), x0 + cellW / 2,
          y0 + imgH + labelH / 2, 13);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

// ---- assembled characters ----------------------------------------------------------------------

struct Look {
  // Numbers that DrawCharacter builds into file names. An id below 12 also selects the adult
  // folders for hair and garment.
  int id, hair, garment, face;
};

void DrawCharacter(cairo_t* cr, Library& lib, const Look& l, bool sitting, double x, double y) {
  const bool adult = l.id < 12;
  const std::string n = std::to_string(l.id);
  const std::string body = adult ? "AdultChars/ADULTO_" + n : "YoungChars/NINO_" + n;
  const std::string hair = adult ? "AdultHair/PELO_" + std::to_string(l.hair) + "_ADULTO"
                                 : "YoungHair/PELO_" + std::to_string(l.hair) + "_NINO";
  std::string garment = adult ? "AdultClothes/ROPA_ADULTO_" + std::to_string(l.garment)
                              : "YoungClothes/ROPA_NINO_" + std::to_string(l.garment);
  // The seated garments of adults and children have different endings in their file names.
  if (sitting) garment += adult ? "_SENTADA" : "_SENTADO";
  const std::string face = "EXPRESION_" + n + "/CHAR_" + n + "_" + std::to_string(l.face);
  // Layer order of the character template: body, face, hair, then the garment in front.
  Place(cr, lib, sitting ? body + "_SENTADO" : body, x, y);
  Place(cr, lib, face, x, y);
  Place(cr, lib, hair, x, y);
  // A garment's pivot is the neck: it is drawn on the body's neck joint, as in the game.
  double nx, ny;
  // The standing body's neck is used for both poses, since AddRigAnchors gives them the same
  // points. Without that anchor the character is drawn with no garment.
  if (AnchorAt(lib, body, "neck", x, y, 1, nx, ny)) Place(cr, lib, garment, nx, ny);
}

void DrawSeated(cairo_t* cr, Library& lib, const Look& l, double chairX, double floorY) {
  // The chair stands on the floor; the character's sit anchor goes onto the chair's.
  double sx, sy, cx, cy;
  const std::string body = l.id < 12 ? "AdultChars/ADULTO_" + std::to_string(l.id)
                                     : "YoungChars/NINO_" + std::to_string(l.id);
  if (!AnchorAt(lib, "Furniture/Chair", "sit", chairX, floorY, 1, sx, sy)) return;
  Place(cr, lib, "Furniture/Chair", chairX, floorY);
  if (!AnchorAt(lib, body, "sit", 0, 0, 1, cx, cy)) return;
  // The chair's seat minus the body's own sit offset gives the body's pivot. The character comes
  // after the chair and so sits in front of it.
  DrawCharacter(cr, lib, l, true, sx - cx, sy - cy);
}

void DrawHeld(cairo_t* cr, Library& lib, const Look& l, const std::string& item, double x,
              double y) {
  const std::string body = l.id < 12 ? "AdultChars/ADULTO_" + std::to_string(l.id)
                                     : "YoungChars/NINO_" + std::to_string(l.id);
  double hx, hy, gx, gy;
  if (!AnchorAt(lib, body, "hand", x, y, 1, hx, hy)) return;
  if (!AnchorAt(lib, item, "grab", 0, 0, 1, gx, gy)) return;
  // Brings the item's grab point onto the hand on the right of the picture, the one the rig stores
  // unmirrored.
  Place(cr, lib, item, hx - gx, hy - gy);
}

bool CharacterSheet(Library& lib, const fs::path& file, const std::vector<Look>& looks,
                    bool withSeats, int perRow) {
  const double colW = 250, rowH = 400;
  // With seats each look takes two columns, standing and seated. Three looks in a row then need 3
  // * 2 * 250 + 40 = 1540 pixels.
  const int pairs = withSeats ? 2 : 1;
  const int rows = static_cast<int>((looks.size() + perRow - 1) / perRow);
  const int W = static_cast<int>(perRow * pairs * colW + 40), H = static_cast<int>(rows * rowH + 20);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(bg, 0, 1.0, 0.96, 0.86);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.98, 0.88, 0.78);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  // The context holds its own reference to the gradient, so ours can be released before the sheet
  // is finished.
  cairo_pattern_destroy(bg);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const int row = static_cast<int>(i / perRow), col = static_cast<int>(i % perRow);
    // The floor lies 30 above the lower edge of the row: 390 for the first and 790 for the second.
    const double floorY = 20 + (row + 1) * rowH - 30;
    cairo_set_source_rgb(cr, 0.85, 0.72, 0.58);
    cairo_rectangle(cr, 0, floorY - 8, W, 30);
    cairo_fill(cr);
    const double x = 20 + (col * pairs + 0.5) * colW;
    DrawCharacter(cr, lib, looks[i], false, x, floorY);
    DrawHeld(cr, lib, looks[i], "Items/item18", x, floorY);
    if (withSeats) DrawSeated(cr, lib, looks[i], x + colW, floorY);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}


// ---- assemblies: things placed on each other by their anchors ---------------------------------

// Where the pivot of `child` must go so that its `childAnchor` meets `parentAnchor` of `parent`
// (whose pivot is at px, py). "pivot" names the pivot itself.
bool Meet(Library& lib, const std::string& parent, const std::string& parentAnchor, double px,
          double py, const std::string& child, const std::string& childAnchor, double& cx,
          double& cy) {
  // These starting values are the answer for "pivot": the parent's own position and no offset for
  // the child. If the parent's anchor is at (350, 280) and the child's offset is (20, -30), the
  // child's pivot goes to (330, 310).
  double ax = px, ay = py, bx = 0, by = 0;
  if (parentAnchor != "pivot" && !AnchorAt(lib, parent, parentAnchor, px, py, 1, ax, ay)) return false;
  if (childAnchor != "pivot" && !AnchorAt(lib, child, childAnchor, 0, 0, 1, bx, by)) return false;
  cx = ax - bx;
  cy = ay - by;
  return true;
}

void PlaceOn(cairo_t* cr, Library& lib, const std::string& parent, const std::string& parentAnchor,
             double px, double py, const std::string& child, const std::string& childAnchor,
             double* outX = nullptr, double* outY = nullptr) {
  double cx, cy;
  // A pair that can't be joined is reported and left out, and the sheet goes on. The output
  // pointers are written only when the child has been placed.
  if (!Meet(lib, parent, parentAnchor, px, py, child, childAnchor, cx, cy)) {
    std::fprintf(stderr, "artgen: cannot place %s on %s.%s\n", child.c_str(), parent.c_str(),
                 parentAnchor.c_str());
    return;
  }
  Place(cr, lib, child, cx, cy);
  if (outX) *outX = cx;
  if (outY) *outY = cy;
}

// Draws a liquid scaled vertically about its pivot, as the game's level markers do.
void PlaceScaledY(cairo_t* cr, Library& lib, const std::string& path, double x, double y, double sy) {
  cairo_save(cr);
  // With the origin moved to the pivot before scaling, the pivot's line stays put and the liquid
  // only sinks towards it; 0.6 shows it at 60 percent of its height.
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, sy);
  Place(cr, lib, path, 0, 0);
  cairo_restore(cr);
}

// A seated character in a bed: drawn only where the bed's mask does not cover it.
void InBed(cairo_t* cr, Library& lib, const Look& l, const std::string& bed, const std::string& mask,
           const std::string& place, double bx, double by) {
  double px, py, sx, sy;
  const std::string body = l.id < 12 ? "AdultChars/ADULTO_" + std::to_string(l.id)
                                     : "YoungChars/NINO_" + std::to_string(l.id);
  if (!AnchorAt(lib, bed, place, bx, by, 1, px, py)) return;
  double hy = 0, tmp;
  // The place on the bed gives only the x, while the height comes from an anchor that depends on
  // age; tmp takes the x that isn't needed.
  if (!AnchorAt(lib, bed, l.id < 12 ? "posAdulto" : "posChaval", bx, by, 1, tmp, hy)) return;
  if (!AnchorAt(lib, body, "sit", 0, 0, 1, sx, sy)) return;
  // The character gets a layer of its own, because DEST_OUT erases whatever is already there and
  // would otherwise cut a hole in the bed and the background. The checks that return early all
  // come before this line, so the group is always closed again.
  cairo_push_group(cr);
  DrawCharacter(cr, lib, l, true, px - sx, hy - sy);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  Place(cr, lib, mask, bx, by);
  // Closing the group also restores the state saved when it was opened, so the erasing operator is
  // gone when the layer is painted.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

bool AssemblySheet(Library& lib, const fs::path& file) {
  const int W = 1900, H = 1300;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 1.0, 0.95, 0.86);
  cairo_paint(cr);
  // The two floor lines. Things in the first row stand at y = 600 and those in the second at 1250,
  // and the strip begins 6 pixels higher so that feet overlap it.
  for (double fy : {600.0, 1250.0}) {
    cairo_set_source_rgb(cr, 0.85, 0.72, 0.58);
    cairo_rectangle(cr, 0, fy - 6, W, 40);
    cairo_fill(cr);
  }
  // Row 1: bed with an adult and a child, wardrobe with garments, sofa, a pet on a chair.
  Place(cr, lib, "Bedroom/Bed", 260, 600);
  // The braces give body, hair, garment and face; face 3 is the sleepy one. The mask must belong
  // to the same bed and stand at the same spot, or the blanket's edge won't match.
  InBed(cr, lib, {4, 9, 7, 3}, "Bedroom/Bed", "Bedroom/BedMask", "place0", 260, 600);
  InBed(cr, lib, {20, 6, 6, 3}, "Bedroom/Bed", "Bedroom/BedMask", "place1", 260, 600);
  Place(cr, lib, "Furniture/Wardrobe", 740, 600);
  PlaceOn(cr, lib, "Furniture/Wardrobe", "adultZone", 740, 600, "AdultClothes/ROPA_ADULTO_3", "pivot");
  PlaceOn(cr, lib, "Furniture/Wardrobe", "childZone", 740, 600, "YoungClothes/ROPA_NINO_2", "pivot");
  Place(cr, lib, "Furniture/Sofa", 1200, 600);
  const Look sofa[] = {{6, 6, 4, 0}, {17, 4, 7, 1}, {10, 8, 5, 2}};
  for (int i = 0; i < 3; ++i) {
    double x, y;
    const std::string body = sofa[i].id < 12 ? "AdultChars/ADULTO_" + std::to_string(sofa[i].id)
                                             : "YoungChars/NINO_" + std::to_string(sofa[i].id);
    // The sofa numbers its seats sit0 to sit2, and the loop index picks both the seat and the
    // character.
    if (Meet(lib, "Furniture/Sofa", "sit" + std::to_string(i), 1200, 600, body, "sit", x, y)) {
      DrawCharacter(cr, lib, sofa[i], true, x, y);
    }
  }
  Place(cr, lib, "Furniture/Chair_Blue", 1560, 600);
  PlaceOn(cr, lib, "Furniture/Chair_Blue", "sit", 1560, 600, "MASCOTAS/MASCOTA_2", "sit");
  Place(cr, lib, "Garden/SwingFrame", 1760, 600);
  double seatX, seatY;
  PlaceOn(cr, lib, "Garden/SwingFrame", "hook", 1760, 600, "Garden/SwingSeat", "pivot", &seatX, &seatY);
  {
    double x, y;
    if (Meet(lib, "Garden/SwingSeat", "sit", seatX, seatY, "YoungChars/NINO_14", "sit", x, y)) {
      DrawCharacter(cr, lib, {14, 10, 0, 1}, true, x, y);
    }
  }
  // Row 2: kitchen and garden pieces put together by their snap points.
  const double f = 1250;
  Place(cr, lib, "Kitchen/Hob", 140, f);
  double panX, panY;
  PlaceOn(cr, lib, "Kitchen/Hob", "snap", 140, f, "Kitchen/Pan", "floor", &panX, &panY);
  PlaceOn(cr, lib, "Kitchen/Pan", "snap", panX, panY, "Items/item5", "floor");
  Place(cr, lib, "Kitchen/Cooker", 360, f);
  PlaceOn(cr, lib, "Kitchen/Cooker", "snap", 360, f, "Items/item7", "floor");
  Place(cr, lib, "Kitchen/Oven_Open", 560, f);
  PlaceOn(cr, lib, "Kitchen/Oven_Open", "snap", 560, f, "Items/item13", "floor");
  Place(cr, lib, "Kitchen/Plate", 740, f);
  PlaceOn(cr, lib, "Kitchen/Plate", "snap", 740, f, "Items/item0", "floor");
  Place(cr, lib, "Kitchen/Tray", 740, f - 160);
  const char* trayFood[] = {"Items/item9", "Items/item10", "Items/item16", "Items/item5"};
  for (int i = 0; i < 4; ++i) PlaceOn(cr, lib, "Kitchen/Tray", "slot" + std::to_string(i), 740, f - 160, trayFood[i], "floor");
  double lx, ly;
  // The jug and the can turn about their spouts: stand them on their floor points.
  double jx = 900, jy = f, cx = 1130, cy = f;
  // Parent and child are the same sprite here: asking its floor point to meet its pivot position
  // yields the pivot that stands it on the floor. If there is no floor anchor, the starting values
  // remain.
  Meet(lib, "Kitchen/Jar", "pivot", 900, f, "Kitchen/Jar", "floor", jx, jy);
  Meet(lib, "Garden/WateringCan", "pivot", 1130, f, "Garden/WateringCan", "floor", cx, cy);
  Place(cr, lib, "Kitchen/Jar", jx, jy);
  if (AnchorAt(lib, "Kitchen/Jar", "liquid", jx, jy, 1, lx, ly)) PlaceScaledY(cr, lib, "Kitchen/JarLiquid", lx, ly, 0.6);
  // Painted a second time so that the liquid lies between two copies of the jar and is seen
  // through the front one. The glass below is handled the same way.
  Place(cr, lib, "Kitchen/Jar", jx, jy);
  Place(cr, lib, "Kitchen/Glass", 990, f);
  if (AnchorAt(lib, "Kitchen/Glass", "liquid", 990, f, 1, lx, ly)) PlaceScaledY(cr, lib, "Kitchen/GlassLiquid", lx, ly, 0.7);
  Place(cr, lib, "Kitchen/Glass", 990, f);
  if (AnchorAt(lib, "Garden/WateringCan", "liquid", cx, cy, 1, lx, ly)) {
    PlaceScaledY(cr, lib, "Garden/WateringCanWater", lx, ly, 0.5);
  }
  Place(cr, lib, "Garden/WateringCan", cx, cy);
  Place(cr, lib, "Garden/FlowerPot", 1300, f);
  PlaceOn(cr, lib, "Garden/FlowerPot", "flower", 1300, f, "Flowers/PROP_FLOR_0", "pivot");
  Place(cr, lib, "Garden/FlowerPot", 1430, f);
  PlaceOn(cr, lib, "Garden/FlowerPot", "flower", 1430, f, "Flowers/PROP_FLOR_3", "pivot");
  Place(cr, lib, "Bathroom/TowelRail", 1600, f - 260);
  PlaceOn(cr, lib, "Bathroom/TowelRail", "snap", 1600, f - 260, "Bathroom/Towel_1", "pivot");
  Place(cr, lib, "Bathroom/Hook", 1720, f - 260);
  PlaceOn(cr, lib, "Bathroom/Hook", "snap", 1720, f - 260, "Bathroom/Towel_0", "pivot");
  double bx = 1820, by = f;
  Place(cr, lib, "Playroom/Block_0", bx, by);
  for (int i = 1; i < 4; ++i) {
    const std::string below = "Playroom/Block_" + std::to_string(i - 1);
    double nx, ny;
    PlaceOn(cr, lib, below, "snap", bx, by, "Playroom/Block_" + std::to_string(i), "floor", &nx, &ny);
    bx = nx, by = ny;
  }
  // A character on the slide's top.
  Place(cr, lib, "Playroom/Slide", 1540, f);
  {
    double x, y;
    if (Meet(lib, "Playroom/Slide", "sit", 1540, f, "YoungChars/NINO_18", "sit", x, y)) {
      DrawCharacter(cr, lib, {18, 1, 5, 1}, true, x, y);
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

// ---- sample rooms: furniture and people at their real sizes on a background --------------------

// Places sprite `path` so that its floor anchor (or pivot) stands at world (x, y) of a room whose
// background pivot is at the sheet's centre; world y 0 is the background's centre.
void Stand(cairo_t* cr, Library& lib, const std::string& path, double x, double y, double s) {
  // The centre of a 1920 by 1080 room at this scale. At 0.5, world (2, -1.5) for a sprite without
  // a floor offset comes to 480 + 100 = 580 across and 270 + 75 = 345 down.
  const double cx = 960 * s, cy = 540 * s;
  double fx = 0, fy = 0;
  const Entry* e = lib.Find(path);
  if (!e) return;
  auto it = e->anchors.find("floor");
  // The offset is taken off the target, so that the floor point and not the pivot lands there.
  if (it != e->anchors.end()) fx = it->second[0], fy = it->second[1];
  Place(cr, lib, path, cx + (x - fx) * 100 * s, cy - (y - fy) * 100 * s, s);
}

void StandCharacter(cairo_t* cr, Library& lib, const Look& l, double x, double y, double s) {
  cairo_save(cr);
  // DrawCharacter works at full size only, so the whole drawing is scaled and the position is
  // given in the room's full-size pixels.
  cairo_scale(cr, s, s);
  // The 0.04 sets the pivot 4 full-size pixels lower than asked.
  DrawCharacter(cr, lib, l, false, 960 + x * 100, 540 - (y - 0.04) * 100);
  cairo_restore(cr);
}

struct Prop {
  const char* path;
  double x, dy;  // world x, and height relative to the room's floor line
};
struct Person {
  Look look;
  double x, dy;
};
struct SampleRoom {
  const char* name;
  std::vector<Prop> props;
  std::vector<Person> people;
};

bool RoomSamples(Library& lib, const fs::path& file) {
  const double s = 0.5;
  const int W = static_cast<int>(1920 * s), H = static_cast<int>(1080 * s);
  // Props are painted in the order listed and people after them, so whatever stands nearer the
  // viewer should come later. A negative dy means lower on the picture, in front of the floor
  // line.
  const std::vector<SampleRoom> rooms = {
      {"Kitchen",
       {{"Kitchen/Fridge_Closed", -7.6, 0}, {"Kitchen/Cupboard_Open", -5.2, 0}, {"Kitchen/Hob", -2.8, 0},
        {"Kitchen/Oven_Closed", -0.6, 0}, {"Doors/Kitchen_Closed", 7.8, 0}, {"Kitchen/PizzaStation", 5.4, 0},
        {"Furniture/Chair_Blue", 1.8, -1.2}, {"MASCOTAS/MASCOTA_0", 0.2, -3.0}},
       {{{8, 4, 1, 0}, -3.5, -1.6}, {{13, 0, 7, 1}, 3.4, -2.4}}},
      {"LivingRoom",
       {{"Furniture/Lamp_On", -7.8, 0}, {"Furniture/Sofa", -4.8, 0}, {"LivingRoom/TV_On", 4.6, 0},
        {"Doors/LivingRoom_Open", 7.8, 0}, {"Playroom/Piano", 1.8, 0}, {"MASCOTAS/MASCOTA_4", -3.8, -3.2}},
       {{{1, 0, 3, 0}, -1.4, -1.8}, {{6, 6, 1, 1}, 0.4, -2.2}, {{18, 1, 1, 4}, 2.4, -2.8}}},
      {"Bedroom",
       {{"Furniture/Wardrobe", -6.8, 0}, {"Bedroom/Bed", -1.2, 0}, {"Bedroom/NightLamp_On", 1.9, 0},
        {"Furniture/Drawers_Closed", 4.6, 0}, {"Doors/Bedroom_Closed", 7.8, 0}},
       {{{21, 7, 6, 3}, 2.6, -2.4}}},
      {"Garden",
       {{"Doors/Garden_Closed", -7.4, 0}, {"Garden/SwingFrame", 0.4, 0}, {"Garden/Doghouse", 6.8, 0},
        {"Garden/FlowerPot", -4.6, -0.4}, {"Garden/FlowerPot", -3.2, -0.4}, {"Playroom/Trampoline", 4.0, -1.0},
        {"Garden/WateringCan", -1.0, -3.0}, {"MASCOTAS/MASCOTA_7", 5.6, -3.0}},
       {{{5, 7, 5, 0}, -2.0, -2.0}, {{16, 4, 3, 1}, 2.4, -2.6}}},
  };
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W * 2, H * 2);
  cairo_t* cr = cairo_create(sheet);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const SampleRoom& r = rooms[i];
    cairo_save(cr);
    // Rooms fill a grid two wide: 0 and 1 on top, 2 and 3 below. The sheet has space for exactly
    // four.
    cairo_translate(cr, (i % 2) * W, (i / 2) * H);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    Place(cr, lib, std::string("Rooms/") + r.name, W / 2.0, H / 2.0, s);
    double fl = -1.5;
    // The second number of the room's floorLine anchor is its height, to which each dy is added: a
    // line at -1.5 and a dy of -1.2 give -2.7. The value above applies when the library has no
    // such room.
    if (const Entry* e = lib.Find(std::string("Rooms/") + r.name)) fl = e->anchors.at("floorLine")[1];
    for (const Prop& p : r.props) Stand(cr, lib, p.path, p.x, fl + p.dy, s);
    for (const Person& p : r.people) StandCharacter(cr, lib, p.look, p.x, fl + p.dy, s);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}
// The looks of the character records of the first GameHudController in a scene file: body,
// hair, garment and face of each, in id order. Empty when the file has none.
std::vector<Look> SceneLooks(const std::string& file) {
  std::vector<Look> looks;
  std::ifstream in(file);
  if (!in) return looks;
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  if (scene.is_discarded()) return looks;
  // A stack in place of recursion. The pointers lead into scene, which must stay alive and
  // unchanged while the walk goes on.
  std::vector<const nlohmann::json*> todo;
  if (scene.contains("objects") && scene["objects"].is_array())
    for (const auto& o : scene["objects"]) todo.push_back(&o);
  // Ends after the first object that yields any records, so lists from several controllers are
  // never mixed.
  while (!todo.empty() && looks.empty()) {
    const nlohmann::json& o = *todo.back();
    todo.pop_back();
    // The key is spelled this way in the lookup and must match the scene's text exactly. A field
    // that a record lacks counts as 0.
    if (o.contains("components") && o["components"].is_array())
      for (const auto& c : o["components"])
        if (c.value("type", std::string()) == "GameHudController" && c.contains("chararacters"))
          for (const auto& r : c["chararacters"])
            looks.push_back({r.value("bodyType", 0), r.value("hairId", 0), r.value("attachedClothes", 0), r.value("faceType", 0)});
    if (o.contains("children") && o["children"].is_array())
      for (const auto& ch : o["children"]) todo.push_back(&ch);
  }
  return looks;
}

}  // namespace

// Returns 0 when everything was written and 1 otherwise. Only a manifest that can't be read stops
// the work early; later failures are counted, so one bad sheet doesn't cost the others.
int MakeContactSheets(const std::string& from, const std::string& outDir, const std::string& looksScene) {
  Library lib(from);
  if (!lib.Load()) {
    std::fprintf(stderr, "artgen: no manifest in %s\n", from.c_str());
    return 1;
  }
  std::error_code ec;
  // With an error code nothing is thrown. If the folder can't be made, writing the sheets fails
  // and is counted there.
  fs::create_directories(outDir, ec);
  std::map<std::string, std::vector<const Entry*>> groups;
  for (auto& [k, e] : lib.Entries()) groups[GroupOf(k)].push_back(&e);
  // The map delivers names in plain text order, with item10 ahead of item2. The stable sort leaves
  // names that compare equal in that order, so the sheets come out the same each time.
  for (auto& [g, list] : groups) std::stable_sort(list.begin(), list.end(), NaturalLess);
  int failures = 0;
  for (auto& [g, list] : groups) {
    // Screen-sized pictures get a sheet of their own, so small ones stay legible.
    std::vector<const Entry*> small, large;
    for (const Entry* e : list) (std::max(e->w, e->h) > 700 ? large : small).push_back(e);
    if (!small.empty() && !WriteSheet(small, lib, fs::path(outDir) / (g + ".png"))) ++failures;
    // The suffix is used only when a group has both kinds; a group of nothing but large pictures
    // keeps the plain name.
    const std::string bigName = small.empty() ? g + ".png" : g + "_large.png";
    if (!large.empty() && !WriteSheet(large, lib, fs::path(outDir) / bigName)) ++failures;
  }
  const std::vector<Look> six = {{0, 0, 0, 0}, {7, 1, 1, 1}, {3, 2, 2, 4},
                                 {12, 0, 0, 0}, {19, 1, 1, 1}, {15, 2, 3, 4}};
  if (!CharacterSheet(lib, fs::path(outDir) / "Characters_assembled.png", six, true, 3)) ++failures;
  if (!AssemblySheet(lib, fs::path(outDir) / "Assemblies.png")) ++failures;
  if (!RoomSamples(lib, fs::path(outDir) / "RoomSamples.png")) ++failures;
  // Every character as the house's records dress it, standing with a cup and seated; without
  // a scene, every body with a spread of hair, garments and faces.
  std::vector<Look> all = looksScene.empty() ? std::vector<Look>() : SceneLooks(looksScene);
  // A scene without records counts as a failure, but the spread below still fills the sheet, so
  // there is something to look at.
  if (!looksScene.empty() && all.empty()) {
    std::fprintf(stderr, "artgen: no character records in %s\n", looksScene.c_str());
    ++failures;
  }
  if (all.empty())
    for (int id = 0; id < 24; ++id) all.push_back({id, (id * 7) % 11, (id * 5) % 8, id % 5});
  // Six looks a row, each standing and seated, make a sheet 3040 pixels wide; 24 characters fill
  // four rows.
  if (!CharacterSheet(lib, fs::path(outDir) / "Characters_all.png", all, true, 6)) ++failures;
  std::printf("artgen: contact sheets in %s\n", outDir.c_str());
  return failures ? 1 : 0;
}

}  // namespace casita::art
