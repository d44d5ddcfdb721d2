// Repeating patterns on a regular grid (every other row shifted half a step), flat filled so the
// shape's own shading and outline stay on top of them.
#include "Patterns.h"

namespace casita::art {

// Repeats a simple mark over the region from (x0, y0) to (x1, y1), which are corners and not a
// size. Each function gathers its marks in the Pen's path and paints them with one Fill at the
// end, so the path should be empty on entry. Marks may run past the region's edges, so a sharp
// border needs a clip. A step of zero or less would keep the loops from ending.
void Stripes(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
             double width, bool vertical) {
  if (vertical) {
    for (double x = x0; x < x1; x += step) p.Rect(x, y0, width, y1 - y0);
  } else {
    for (double y = y0; y < y1; y += step) p.Rect(x0, y, x1 - x0, width);
  }
  p.Fill(colour);
}

void Dots(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
          double radius) {
  int row = 0;
  for (double y = y0; y < y1 + step; y += step, ++row) {
    // Odd rows start half a step to the left, and the loops run one step too far, so no gap opens
    // at the edges.
    const double shift = (row % 2) ? step / 2 : 0;
    for (double x = x0 - shift; x < x1 + step; x += step) p.Circle(x, y, radius);
  }
  p.Fill(colour);
}

void Checks(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step) {
  int row = 0;
  for (double y = y0; y < y1; y += step, ++row) {
    int col = 0;
    for (double x = x0; x < x1; x += step, ++col) {
      // Cells are never cut: a region 20 wide with step 18 gets two columns, 36 in all.
      if ((row + col) % 2 == 0) p.Rect(x, y, step, step);
    }
  }
  p.Fill(colour);
}

void Stars(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
           double radius) {
  int row = 0;
  for (double y = y0; y < y1 + step; y += step, ++row) {
    const double shift = (row % 2) ? step / 2 : 0;
    for (double x = x0 - shift; x < x1 + step; x += step) p.Star(x, y, radius, radius * 0.45, 5);
  }
  p.Fill(colour);
}

void Hearts(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
            double size) {
  int row = 0;
  for (double y = y0; y < y1 + step; y += step, ++row) {
    const double shift = (row % 2) ? step / 2 : 0;
    for (double x = x0 - shift; x < x1 + step; x += step) p.Heart(x, y, size);
  }
  p.Fill(colour);
}

}  // namespace casita::art
