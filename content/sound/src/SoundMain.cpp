// casita_soundgen: renders every clip of the game into <out>/<resource path>.wav, in parallel.
// Run by the build (target `sound`); `--list` prints the paths, `--report` the level of each clip.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "Catalogue.h"
#include "Mastering.h"
#include "Wav.h"

using namespace casita::sound;

namespace {

// Renders the catalogue's clips on a pool of threads and reports the outcome once they have all
// finished. Workers claim clip indices from a shared atomic counter, and each clip is made,
// mastered, measured and written to disk by one worker, which stores the outcome in that clip's
// own slot. The main thread reads the slots only after joining the pool, so they need no lock.
struct Result {
  bool ok = false;
  std::string error;
  double seconds = 0, loudnessDb = 0, peakDb = 0;
  int channels = 0;
};

Result Render(const ClipSpec& spec, const std::string& outDir) {
  // Seeding from the path gives each clip its own random sequence, independent of which thread
  // renders it or in what order.
  Rng rng = Rng::FromName(spec.path);
  Buffer buffer = spec.make(rng);
  Master(buffer, spec.kind == ClipKind::Music ? kMusicLoudnessDb : kEffectLoudnessDb);
  Result r;
  r.seconds = static_cast<double>(buffer.frames) / kSampleRate;
  // Measured after mastering, so the report shows the finished clip rather than the raw render.
  r.loudnessDb = LoudnessDb(buffer);
  r.peakDb = PeakDb(buffer);
  r.channels = buffer.channels;
  r.ok = WriteWav16(outDir + "/" + spec.path + ".wav", buffer, r.error);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Casita sound generator"};
  std::string outDir;
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  bool list = false, report = false;
  app.add_option("--out", outDir, "folder that receives <resource path>.wav");
  app.add_option("--threads", threads, "number of rendering threads")->check(CLI::Range(1u, 256u));
  app.add_flag("--list", list, "print the resource path of every clip and stop");
  app.add_flag("--report", report, "print length, loudness and peak of every clip");
  CLI11_PARSE(app, argc, argv);

  const std::vector<ClipSpec> clips = Catalogue();
  if (list) {
    for (const ClipSpec& c : clips) std::printf("%s\n", c.path.c_str());
    return 0;
  }
  // Checked here rather than marked as required in the parser, so that `--list` works without a
  // folder.
  if (outDir.empty()) {
    std::fprintf(stderr, "soundgen: --out is required\n");
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  std::vector<Result> results(clips.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands out each index once. `results` already has its full size, so no
    // slot moves while workers write.
    for (std::size_t i = next++; i < clips.size(); i = next++) results[i] = Render(clips[i], outDir);
  };
  std::vector<std::thread> pool;
  // No more workers than clips: 8 threads and 3 clips start 3.
  for (unsigned t = 0; t < std::min<std::size_t>(threads, clips.size()); ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int failures = 0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Result& r = results[i];
    if (!r.ok) {
      std::fprintf(stderr, "soundgen: %s\n", r.error.c_str());
      ++failures;
    } else if (report) {
      std::printf("%-28s %6.2f s  %d ch  loudness %6.1f dB  peak %5.1f dBFS\n", clips[i].path.c_str(), r.seconds,
                  r.channels, r.loudnessDb, r.peakDb);
    }
  }
  std::printf("soundgen: %zu clips in %.2f s on %u threads\n", clips.size() - failures, elapsed, threads);
  // Exit codes: 0 when every clip was written, 1 when one or more failed, 2 above for a missing
  // folder.
  return failures == 0 ? 0 : 1;
}
