// Sprite jobs: canvas-to-world anchor conversion and the list of everything the house needs.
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
  std::sort(jobs.begin(), jobs.end(),
            [](const SpriteJob& a, const SpriteJob& b) { return a.path < b.path; });
  return jobs;
}

}  // namespace casita::art
