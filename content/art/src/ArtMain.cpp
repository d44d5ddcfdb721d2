// casita_artgen: draws every sprite of the house into PNG files and writes the manifest that
// gives each its size, pivot and anchors. Also makes the contact sheets the artists look at.
//
//   casita_artgen --out DIR [--content DIR] [--threads N] [--only PREFIX]
//   casita_artgen --sheets OUTDIR --from DIR
//   casita_artgen --readme FILE
//   casita_artgen --icons DIR --icon-name NAME
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContactSheets.h"
#include "Icon.h"
#include "PngInfo.h"
#include "Readme.h"
#include "Sprite.h"

namespace fs = std::filesystem;

namespace casita::art {
namespace {

// Reads the command line into one set of options and runs a single mode: contact sheets are tried
// first, then icons, then the readme, and otherwise sprites are generated. Generation takes the
// job list, narrows it by prefix if asked, prepares the folders, renders on a pool of threads and
// then writes the manifest. The workers share an atomic index into a job list that must not change
// meanwhile, and a locked list of errors. Bad usage exits with 2, a failed generation with 1.
struct Options {
  std::string out;
  std::string content;  // hand-made sprites that replace generated ones at load time
  std::string only;
  std::string sheets;
  std::string from;
  std::string looks;  // a scene whose HUD records dress the characters' sheet
  std::string readme;
  std::string icons;     // the desktop's icons go here, named iconName
  std::string iconName;
  int threads = 0;
};

// False stands for bad usage: an unknown option, an option without its value, or no mode to run.
bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves `i` onto the value as well, so the loop does not read it as the next option.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    std::string n;
    if (a == "--out") {
      if (!value(o.out)) return false;
    } else if (a == "--content") {
      if (!value(o.content)) return false;
    } else if (a == "--only") {
      if (!value(o.only)) return false;
    } else if (a == "--sheets") {
      if (!value(o.sheets)) return false;
    } else if (a == "--from") {
      if (!value(o.from)) return false;
    } else if (a == "--looks") {
      if (!value(o.looks)) return false;
    } else if (a == "--readme") {
      if (!value(o.readme)) return false;
    } else if (a == "--icons") {
      if (!value(o.icons)) return false;
    } else if (a == "--icon-name") {
      if (!value(o.iconName)) return false;
    } else if (a == "--threads") {
      if (!value(n)) return false;
      // Text that is not a number gives 0, which Generate takes as "choose the count yourself".
      o.threads = std::atoi(n.c_str());
    } else {
      return false;
    }
  }
  // The icon folder and the icon name are only accepted together.
  if (o.icons.empty() != o.iconName.empty()) return false;
  return !o.out.empty() || !o.readme.empty() || !o.icons.empty() || (!o.sheets.empty() && !o.from.empty());
}

// Rounds to steps of 1/scale: 0.123456 at 1e4 becomes 1234.56, then 1235, then 0.1235. A tiny
// negative such as -0.00001 rounds to -0, which compares equal to zero and is returned as plain 0.
double RoundTo(double v, double scale) {
  const double r = std::round(v * scale) / scale;
  return r == 0.0 ? 0.0 : r;  // never write -0
}
double Round4(double v) { return RoundTo(v, 1e4); }

// ---- drawing -----------------------------------------------------------------------------------

std::string Render(const SpriteJob& job, const fs::path& file) {
  // A surface or context that cannot be made comes back from cairo as an object in an error state,
  // not as null, so the status check below catches that too.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
  cairo_t* cr = cairo_create(surface);
  {
    // The block ends the pen's life while the context still exists and before its status is read.
    Pen pen(cr);
    job.draw(pen);
  }
  std::string error;
  // A cairo context keeps its first error, so one check after the drawing covers all the calls
  // made on it.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    error = job.path + ": " + cairo_status_to_string(cairo_status(cr));
  } else {
    cairo_surface_flush(surface);
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) error = file.string() + ": " + cairo_status_to_string(st);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return error;
}

std::vector<std::string> RenderAll(const JobList& jobs, const fs::path& out, int threads) {
  // Big canvases first, so no thread is left with a room background at the end.
  std::vector<const SpriteJob*> order;
  // These point into `jobs`, which must stay unchanged until the threads have been joined.
  for (const SpriteJob& j : jobs) order.push_back(&j);
  std::stable_sort(order.begin(), order.end(), [](const SpriteJob* a, const SpriteJob* b) {
    return a->width * a->height > b->width * b->height;
  });
  std::atomic<std::size_t> next{0};
  std::mutex errorsMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    // The atomic increment hands each index to one thread, and a thread stops at its first index
    // past the end. With 3 jobs and 2 threads, 0 to 2 are drawn, 3 and 4 end the threads, and the
    // counter is left at 5.
    for (std::size_t i = next++; i < order.size(); i = next++) {
      const SpriteJob& job = *order[i];
      std::string e = Render(job, out / (job.path + ".png"));
      if (!e.empty()) {
        std::lock_guard<std::mutex> lock(errorsMutex);
        errors.push_back(std::move(e));
      }
    }
  };
  std::vector<std::thread> pool;
  // `threads` must be at least 1: with none, nothing would be drawn and no error returned.
  // Generate clamps it.
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  // The workers use this function's locals by reference, so all must finish before the errors are
  // read or the function returns.
  for (std::thread& t : pool) t.join();
  // Threads fail in no fixed order; sorting keeps the report the same from run to run.
  std::sort(errors.begin(), errors.end());
  return errors;
}

// ---- manifest ----------------------------------------------------------------------------------

nlohmann::json ManifestEntry(const SpriteJob& job, const std::string& content) {
  nlohmann::json e;
  e["file"] = job.path + ".png";
  int w = job.width, h = job.height;
  if (!content.empty()) {
    // A hand-made picture wins at load time; the entry describes the file that will be loaded.
    const fs::path hand = fs::path(content) / (job.path + ".png");
    int hw = 0, hh = 0;
    if (fs::exists(hand)) {
      if (ReadPngSize(hand.string(), hw, hh)) {
        // Only the size and the source follow the hand-made file; the pivot and anchors below
        // still come from the job.
        w = hw, h = hh;
        e["source"] = "content";
        // A differing size is reported but accepted.
        if (hw != job.width || hh != job.height) {
          std::fprintf(stderr, "artgen: %s is %dx%d, the generated one %dx%d\n",
                       hand.c_str(), hw, hh, job.width, job.height);
        }
      } else {
        std::fprintf(stderr, "artgen: %s is not a readable PNG, ignored\n", hand.c_str());
      }
    }
  }
  e["size"] = {w, h};
  // Pivots to a millionth, so pivot x size lands on the exact pixel for any canvas.
  e["pivot"] = {RoundTo(job.pivotX, 1e6), RoundTo(job.pivotY, 1e6)};
  e["ppu"] = static_cast<int>(kPixelsPerUnit);
  // Made an object explicitly, so a sprite without anchors gets {} and not null.
  nlohmann::json anchors = nlohmann::json::object();
  for (const Anchor& a : job.anchors) {
    nlohmann::json v = nlohmann::json::array();
    for (double x : a.values) v.push_back(Round4(x));
    anchors[a.name] = v;
  }
  e["anchors"] = anchors;
  return e;
}

bool WriteManifest(const JobList& jobs, const fs::path& out, const std::string& content) {
  nlohmann::json m;
  m["version"] = 1;
  m["ppu"] = static_cast<int>(kPixelsPerUnit);
  nlohmann::json sprites = nlohmann::json::object();
  for (const SpriteJob& j : jobs) sprites[j.path] = ManifestEntry(j, content);
  m["sprites"] = sprites;
  std::ofstream f(out / "manifest.json", std::ios::binary | std::ios::trunc);
  f << m.dump() << '\n';
  // A file that could not be opened leaves the stream failed, so this covers that case as well.
  return static_cast<bool>(f);
}

// Files of an earlier run whose sprite no longer exists would otherwise linger without an entry.
void RemoveStale(const JobList& jobs, const fs::path& out) {
  std::set<std::string> wanted;
  for (const SpriteJob& j : jobs) wanted.insert(j.path + ".png");
  std::error_code ec;
  // Collected first and removed afterwards, so the folder does not change under the iterator.
  std::vector<fs::path> stale;
  for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // Other kinds of file, the manifest among them, are left alone.
    if (!it->is_regular_file() || it->path().extension() != ".png") continue;
    // The generic form uses forward slashes on every platform, to match the job paths.
    if (!wanted.count(fs::relative(it->path(), out).generic_string())) stale.push_back(it->path());
  }
  for (const fs::path& p : stale) fs::remove(p, ec);
}

int Generate(const Options& o) {
  const auto start = std::chrono::steady_clock::now();
  JobList jobs = AllJobs();
  // Compares neighbours, so equal paths must stand side by side in the list to be found. Two such
  // jobs would write the same file, perhaps at the same moment.
  for (std::size_t i = 1; i < jobs.size(); ++i) {
    if (jobs[i].path == jobs[i - 1].path) {
      std::fprintf(stderr, "artgen: sprite %s is defined twice\n", jobs[i].path.c_str());
      return 1;
    }
  }
  if (!o.only.empty()) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    std::erase_if(jobs, [&](const SpriteJob& j) { return j.path.rfind(o.only, 0) != 0; });
  }
  const fs::path out(o.out);
  std::error_code ec;
  for (const SpriteJob& j : jobs) fs::create_directories((out / j.path).parent_path(), ec);
  if (ec) {
    std::fprintf(stderr, "artgen: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 1;
  }
  // A narrowed list would make every sprite outside the prefix look stale and delete it.
  if (o.only.empty()) RemoveStale(jobs, out);

  int threads = o.threads > 0 ? o.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may answer 0 when the count is unknown; the clamp turns that into one
  // thread.
  threads = std::clamp(threads, 1, 64);
  const std::vector<std::string> errors = RenderAll(jobs, out, threads);
  for (const std::string& e : errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
  // A run with a prefix keeps the old manifest, since a new one would list only the chosen
  // sprites. Sprites that failed to draw do not hold the manifest back, but the run still returns
  // 1.
  if (o.only.empty() && !WriteManifest(jobs, out, o.content)) {
    std::fprintf(stderr, "artgen: cannot write the manifest\n");
    return 1;
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("artgen: %zu sprites in %.2f s on %d threads\n", jobs.size(), secs, threads);
  return errors.empty() ? 0 : 1;
}

}  // namespace
}  // namespace casita::art

int main(int argc, char** argv) {
  casita::art::Options o;
  if (!casita::art::ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: casita_artgen --out DIR [--content DIR] [--threads N] [--only PREFIX]\n"
                 "       casita_artgen --sheets OUTDIR --from DIR [--looks SCENE]\n"
                 "       casita_artgen --readme FILE\n"
                 "       casita_artgen --icons DIR --icon-name NAME\n");
    return 2;
  }
  int rc = 0;
  if (!o.sheets.empty()) {
    rc = casita::art::MakeContactSheets(o.from, o.sheets, o.looks);
  } else if (!o.icons.empty()) {
    rc = casita::art::WriteIcons(o.icons, o.iconName);
  } else if (!o.readme.empty()) {
    rc = casita::art::WriteReadme(casita::art::AllJobs(), o.readme) ? 0 : 1;
  } else {
    rc = casita::art::Generate(o);
  }
  // Let cairo and fontconfig free their caches, so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  // Comes after cairo's reset, because cairo's font caches can hold fontconfig objects.
  FcFini();
  return rc;
}
