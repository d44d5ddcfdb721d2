// What the generator makes: one SpriteJob per picture, with its canvas, pivot, anchors and the
// drawing that fills it. Each art module appends its jobs to a list; the runner draws them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Pen.h"

namespace casita::art {

inline constexpr double kPixelsPerUnit = 100.0;
// Transparent border added around every picture that does not fill its canvas, so soft edges and
// outlines never touch the edge (where texture filtering would cut them).
inline constexpr int kMarginPixels = 6;

// A named point (2 values) or rectangle (4 values: left, bottom, width, height), in world units
// relative to the sprite's pivot, x to the right and y up.
struct Anchor {
  std::string name;
  std::vector<double> values;
};

struct SpriteJob {
  std::string path;        // resource path without extension, e.g. "Items/item3"
  int width = 0, height = 0;
  double pivotX = 0.5;     // normalised, origin at the bottom left of the image
  double pivotY = 0.0;
  std::vector<Anchor> anchors;
  std::function<void(Pen&)> draw;  // draws in pixels, origin top left, y down
  std::string note;        // what it is and how a scene uses it, for the README
  bool bleed = false;      // fills its whole canvas (backgrounds): no transparent margin

  // Anchors are written in the canvas' own pixels (y down) and converted here, so the art
  // code and its anchors share one coordinate system.
  SpriteJob& Point(const std::string& name, double px, double py);
  SpriteJob& Area(const std::string& name, double left, double top, double w, double h);
  SpriteJob& Bleed() {
    bleed = true;
    return *this;
  }
  SpriteJob& Note(std::string text) {
    note = std::move(text);
    return *this;
  }
  double WorldX(double px) const { return (px - pivotX * width) / kPixelsPerUnit; }
  double WorldY(double py) const { return ((height - py) - pivotY * height) / kPixelsPerUnit; }
};

using JobList = std::vector<SpriteJob>;

// A job with a bottom-centre pivot, the usual case for things that stand on the floor.
SpriteJob& AddJob(JobList& jobs, std::string path, int w, int h, std::function<void(Pen&)> draw,
                  double pivotX = 0.5, double pivotY = 0.0);

// The art modules. Each appends every sprite of its part of the house.
void AddCharacters(JobList& jobs);
void AddPets(JobList& jobs);
void AddItems(JobList& jobs);
void AddKitchen(JobList& jobs);
void AddFurniture(JobList& jobs);
void AddGarden(JobList& jobs);
void AddRooms(JobList& jobs);
void AddInterface(JobList& jobs);
void AddIcons(JobList& jobs);

JobList AllJobs();

}  // namespace casita::art
