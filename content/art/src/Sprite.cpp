// Sprite jobs: canvas-to-world anchor conversion, the transparent margin every picture gets, and
// the list of everything the house needs, sorted by path.
#include "Sprite.h"

#include <algorithm>

namespace casita::art {

SpriteJob& SpriteJob::Point(const std::string& name, double px, double py) {
  anchors.push_back({name, {WorldX(px), WorldY(py)}});
  return *this;
}

SpriteJob& SpriteJob::Area(const std::string& name, double left, double top, double w, double h) {
  anchors.push_back({name, {WorldX(left), WorldY(top + h), w / kPixelsPerUnit, h / kPixelsPerUnit}});
  return *this;
}

SpriteJob& AddJob(JobList& jobs, std::string path, int w, int h, std::function<void(Pen&)> draw,
                  double pivotX, double pivotY) {
  SpriteJob job;
  job.path = std::move(path);
  job.width = w;
  job.height = h;
  job.pivotX = pivotX;
  job.pivotY = pivotY;
  job.draw = std::move(draw);
  jobs.push_back(std::move(job));
  return jobs.back();
}

namespace {

// Grows the canvas by the margin on every side. Anchors are relative to the pivot and the pivot
// moves with the drawing, so only size and normalised pivot change.
void AddMargin(SpriteJob& j) {
  if (j.bleed) return;
  const double px = j.pivotX * j.width + kMarginPixels;
  const double py = j.pivotY * j.height + kMarginPixels;
  j.width += 2 * kMarginPixels;
  j.height += 2 * kMarginPixels;
  j.pivotX = px / j.width;
  j.pivotY = py / j.height;
  j.draw = [draw = std::move(j.draw)](Pen& p) {
    p.Save();
    p.Translate(kMarginPixels, kMarginPixels);
    draw(p);
    p.Restore();
  };
}

}  // namespace

JobList AllJobs() {
  JobList jobs;
  AddCharacters(jobs);
  AddPets(jobs);
  AddItems(jobs);
  AddKitchen(jobs);
  AddFurniture(jobs);
  AddGarden(jobs);
  AddRooms(jobs);
  AddInterface(jobs);
  AddIcons(jobs);
  for (SpriteJob& j : jobs) AddMargin(j);
  std::sort(jobs.begin(), jobs.end(),
            [](const SpriteJob& a, const SpriteJob& b) { return a.path < b.path; });
  return jobs;
}

}  // namespace casita::art
