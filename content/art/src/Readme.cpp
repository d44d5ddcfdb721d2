// Writes content/art/README.md from the sprite list itself, so the paths and anchors that scene
// authors read are always the ones the generator makes (a test compares the two).
#include "Readme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace casita::art {
namespace {

// Builds the whole Markdown page in memory and then writes it out in one go. WriteReadme starts
// with this fixed text, groups pointers to the jobs by folder, sorts each group by path and emits
// one table per folder. The small helpers turn numbers, anchors and paths into cell text and sort
// order. The text is a raw string, so its line breaks and backquotes reach the page exactly as
// typed, and its last line is the heading under which the tables go.
constexpr const char* kIntro = R"(# The house's art

Every sprite of Casita is drawn by code: `casita_artgen` (sources in `src/`) paints each picture
with cairo and writes it to `${CASITA_ASSET_DIR}/sprites/<path>.png`, with a manifest,
`sprites/manifest.json`, that gives every picture its size, pivot and anchors. The build runs it
(target `art`, part of the default build) whenever the generator changes. Drawing everything takes
about a second and a half on a 15-core machine (`casita_artgen --out DIR` prints the time).

Look at the art with `cmake --build <build> --target contact_sheets`: it writes one sheet per
folder to `<build>/contact_sheets/` (pivots as red crosses, anchors as blue dots, shelf and slot
rectangles in green), `Characters_assembled.png` (three adults and three young characters put
together from body, face, hair and garment, standing with a cup in the hand and sitting on a
chair), `Characters_all.png` and `Assemblies.png` (things placed on each other by their anchors:
beds with their masks, the wardrobe, pans on the hob, towels on rails, stacked blocks...).

![Characters assembled from body, face, hair and garment, standing and seated](character_sheet.png)

## Conventions

- **Scale**: 100 pixels per world unit (`ppu`). A room background is 1920x1080 = 19.2 x 10.8
  units; an adult is about 3 units tall, a young character about 2.2.
- **Pivot**: normalised, origin at the bottom left of the image (`[0.5, 0]` = bottom middle).
  Every picture except full-screen backgrounds has a transparent margin of 6 pixels, so the pivot
  of a thing that stands on the floor is its bottom middle, 6 pixels up from the image's edge
  (for example `[0.5, 0.0769]` on a 78-pixel-high item). Backgrounds, buttons and particles are
  centred. Always place pictures by pivot and anchors, never by the image's edges.
- **Anchors**: in world units relative to the pivot, x to the right, y up. A point is `[x, y]`;
  a rectangle (shelves, boards, display areas) is `[left, bottom, width, height]`.
- **Items** (`Items/item0` ... and every other draggable thing) have `floor` (where they stand:
  depth sorting and falling use it) and `grab` (the point a hand holds).
- **Characters**: every body, hair, face and garment of one age shares one canvas, one pivot and
  one rig: `floor` (the soles), `sit` (the seat point, to put on a seat's `sit`), `hand` (the hand
  that takes items), `hand1` (the other hand), `neck` (where the garment hangs) and `head`. Hair,
  faces and garments are drawn on transparent canvases of the body's size, so they line up when
  drawn at the body's position. Draw the layers in this order: body, face, hair, garment. Adult
  and young bodies use different rigs; their garments and hair are not interchangeable.
- **Garments** have their pivot at the rig's neck (so `grab` = `neck` = `[0, 0]`): a worn
  garment's object sits on the character's neck joint and is drawn in place; its canvas is the
  body's, so it covers the body pixel for pixel in either pose. In the wardrobe, a garment whose
  origin is on `adultZone` / `childZone` hangs on the hanger.
- **Seats**: `sit` (or `sit0`, `sit1`...). Seat tops are 0.66 above the floor, so adults' feet
  rest on the floor and young characters' feet dangle.
- **Beds**: `place0`, `place1` (the two places), `posChaval` and `posAdulto` (the heights of a
  place holding a young character or an adult); the `...Mask` sprite is the sprite mask that
  hides what the blanket covers.
- **Holders**: `shelf0`, `shelf1`... rectangles where dropped items stay; entry 0 of a holder's
  pictures is `_Closed`, entry 1 `_Open`. **Containers**: `slot0`, `slot1`... **Dishes, pans,
  appliances, stackables, towel places**: `snap`.
- **Rooms**: `floorLine`, the y of the floor line relative to the background's centre (the
  room's `zonaFloorAnchor` goes there).
- **Tipping vessels** (jug, watering can, seed bags) tip to the left, so their `spout` is on the
  left, and their pivot is the spout: they turn about it, so the spout stays over the glass or
  pot they pour into (`floor` and `grab` are then below and right of the pivot). Their liquid
  sprites have a bottom pivot, to be placed on the vessel's `liquid` anchor and scaled
  vertically by how full they are.
- **Hand-made pictures**: a PNG at `content/sprites/<path>.png` replaces the generated one when
  the game loads it. Keep 100 pixels per unit and the same pivot; the manifest then records the
  hand-made file's size and `"source": "content"`, and its anchors stay valid.

Manifest format:

```json
{"version": 1, "ppu": 100,
 "sprites": {"Items/item3": {"file": "Items/item3.png", "size": [122, 78],
                             "pivot": [0.5, 0.076923], "ppu": 100,
                             "anchors": {"floor": [0, 0.04], "grab": [0, 0.3]}}}}
```

This file is written by the generator: change the art's sources, then run
`cmake --build <build> --target art_readme`.

## Every sprite
)";

// Rounds to 1/scale and lets %g drop trailing zeros: 0.304 gives "0.3" at the default scale, and
// 0.076923 gives "0.0769" at 1e4. %g keeps six significant digits, so larger values lose decimals
// first.
std::string Num(double v, double scale = 100.0) {
  char buf[32];
  const double r = std::round(v * scale) / scale;
  // A tiny negative such as -0.001 rounds to minus zero, which would print as "-0"; it compares
  // equal to 0.0 and is replaced by plain zero.
  std::snprintf(buf, sizeof buf, "%g", r == 0.0 ? 0.0 : r);
  return buf;
}

// Gives, for example, "floor (0 0.04), grab (0 0.3)"; a rectangle lists its four numbers the same
// way. Without anchors it returns a dash, so the table cell is not left blank.
std::string Anchors(const SpriteJob& j) {
  std::string out;
  for (const Anchor& a : j.anchors) {
    if (!out.empty()) out += ", ";
    out += a.name + " (";
    for (std::size_t i = 0; i < a.values.size(); ++i) out += (i ? " " : "") + Num(a.values[i]);
    out += ")";
  }
  return out.empty() ? "-" : out;
}

// "ADULTO_2" before "ADULTO_10": numbers inside names compare by value.
bool NaturalLess(const std::string& x, const std::string& y) {
  // i and j advance separately, since equal numbers may be written with different lengths.
  std::size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < x.size() && j < y.size()) {
    // Only when both sides are at a digit are the full runs compared as numbers. In "item3" and
    // "item12" the letters match, then 3 < 12 puts item3 first, though '3' sorts after '1' as a
    // character.
    if (digit(x[i]) && digit(y[j])) {
      std::size_t i2 = i, j2 = j;
      while (i2 < x.size() && digit(x[i2])) ++i2;
      while (j2 < y.size() && digit(y[j2])) ++j2;
      // std::stol throws if a run does not fit in a long, so numbers in sprite names must stay
      // within that range.
      const long a = std::stol(x.substr(i, i2 - i)), b = std::stol(y.substr(j, j2 - j));
      if (a != b) return a < b;
      // Equal values skip both runs, leading zeros included. "a03" and "a3" therefore rank as
      // equal, and the stable sort keeps them in job order.
      i = i2, j = j2;
    } else {
      // A digit against a non-digit also lands here and is decided by character code.
      if (x[i] != y[j]) return x[i] < y[j];
      ++i, ++j;
    }
  }
  // At least one name is used up here, so the one with nothing left goes first: "bed" before
  // "bed2". Two names that both ended compare as not less, as std::stable_sort requires.
  return x.size() - i < y.size() - j;
}

std::string FolderOf(const std::string& path) {
  // Without a slash, find returns npos and substr keeps the whole path, so such a sprite forms a
  // folder of its own.
  const std::string f = path.substr(0, path.find('/'));
  // Finding the prefix at position 0 is a starts-with test. All folders with this prefix fall
  // under one shared heading and count as one folder in the total.
  return f.rfind("EXPRESION_", 0) == 0 ? "EXPRESION_b (faces)" : f;
}

}  // namespace

bool WriteReadme(const JobList& jobs, const std::string& file) {
  // The map keeps folders in name order, so sections come out the same whatever order the jobs
  // were added in. The lists hold pointers into jobs, which must stay unchanged until the page is
  // built.
  std::map<std::string, std::vector<const SpriteJob*>> folders;
  for (const SpriteJob& j : jobs) folders[FolderOf(j.path)].push_back(&j);
  for (auto& [folder, list] : folders) {
    // Compares through the pointers, so only pointers move and the caller's list keeps its order.
    std::stable_sort(list.begin(), list.end(),
                     [](const SpriteJob* a, const SpriteJob* b) { return NaturalLess(a->path, b->path); });
  }
  std::ostringstream md;
  md << kIntro;
  // The first number counts sprites, the second the headings that follow, after merging by
  // FolderOf.
  md << "\n" << jobs.size() << " sprites in " << folders.size() << " folders.\n";
  for (auto& [folder, list] : folders) {
    // The blank line after the heading and the row of dashes are what make Markdown read the next
    // lines as a table. The five columns must match the cells written per job.
    md << "\n### " << folder << "\n\n| Path | Size | Pivot | Anchors | What |\n|---|---|---|---|---|\n";
    for (const SpriteJob* j : list) {
      // Pivots are fractions of the picture and get four decimals; two would shift the point
      // visibly on a large one. Notes are copied in as they are, so a pipe or line break in one
      // would split its row.
      md << "| `" << j->path << "` | " << j->width << "x" << j->height << " | " << Num(j->pivotX, 1e4)
         << ", " << Num(j->pivotY, 1e4) << " | " << Anchors(*j) << " | " << j->note << " |\n";
    }
  }
  // Binary mode keeps line ends as a bare newline on every platform, so the bytes do not depend on
  // where the generator runs; trunc replaces the earlier page.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << md.str();
  // If the file could not be opened, the stream is already in a failed state, the write does
  // nothing and the caller gets false.
  return static_cast<bool>(f);
}

}  // namespace casita::art
