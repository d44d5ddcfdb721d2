// Fabric and surface patterns (stripes, dots, checks, little stars and hearts) drawn across a
// region; callers clip them to a shape with Pen::ShapeWith.
#pragma once

#include "Pen.h"

namespace casita::art {

void Stripes(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
             double width, bool vertical = false);
void Dots(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
          double radius);
void Checks(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step);
void Stars(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
           double radius);
void Hearts(Pen& p, Rgb colour, double x0, double y0, double x1, double y1, double step,
            double size);

}  // namespace casita::art
