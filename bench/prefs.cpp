// Cost of saving a preference: what the frame pays for one SetString + Save() (the commit runs on
// the writer thread; goal <= 20 us), and how long until that save is durable on disk.
// The file lives in $TMPDIR (or /tmp): point TMPDIR at the storage you want to measure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/PrefStore.h"

namespace casita {
namespace {

// One record as an item writes it when it settles.
constexpr int kRecordVariants = 256;
// One frame at 60 Hz.
constexpr std::chrono::microseconds kFrame{16667};

class BenchFile {
 public:
  BenchFile()
      : path_((std::filesystem::temp_directory_path() /
               ("casita-bench-prefs-" + std::to_string(::getpid()) + ".sqlite3")).string()) {
    Remove();
  }
  ~BenchFile() { Remove(); }
  const std::string& Path() const { return path_; }

 private:
  void Remove() const {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
};

// Writes the next of a few item records and saves, as an item does when it settles.
class RecordSaver {
 public:
  explicit RecordSaver(PrefStore& store) : store_(store) {
    for (int i = 0; i < kRecordVariants; ++i) records_.push_back(std::to_string(i) + "#1.25#-3.5#0#4.75#-1.5");
  }
  void SaveNext() {
    store_.SetString("AAA7", records_[next_++ % records_.size()]);
    store_.Save();
  }

 private:
  PrefStore& store_;
  std::vector<std::string> records_;
  std::size_t next_ = 0;
};

// A store already holding `entries` other keys, all on disk.
std::unique_ptr<PrefStore> FilledStore(const BenchFile& file, benchmark::State& state) {
  auto store = PrefStore::Open(file.Path());
  if (store->IsInMemory()) state.SkipWithError("cannot open the bench file");
  for (int64_t i = 0; i < state.range(0); ++i) store->SetString("AAA" + std::to_string(i), "0#0#0#0#0#0");
  store->Save();
  store->WaitUntilDurable();
  return store;
}

// Back to back, so the writer is always busy: the worst the frame side sees.
void BM_SetStringSave(benchmark::State& state) {
  BenchFile file;
  auto store = FilledStore(file, state);
  RecordSaver saver(*store);
  for (auto _ : state) saver.SaveNext();
  store->WaitUntilDurable();  // outside the timed loop
}
BENCHMARK(BM_SetStringSave)->Arg(10)->Arg(1000)->ArgName("entries")->Unit(benchmark::kMicrosecond);

// One save per 60 Hz frame, so the writer is idle and Save() has to wake it. state.range(1) says
// what the frame thread does between saves: 1 = busy with the frame (what the game does), 0 =
// asleep (a cold CPU, the worst case on machines that park idle cores). Reports the slowest too.
void BM_SetStringSavePerFrame(benchmark::State& state) {
  BenchFile file;
  auto store = FilledStore(file, state);
  RecordSaver saver(*store);
  const bool busyFrame = state.range(1) == 1;
  std::vector<double> times;
  for (auto _ : state) {
    const auto frameEnd = std::chrono::steady_clock::now() + kFrame;
    if (busyFrame)
      while (std::chrono::steady_clock::now() < frameEnd) benchmark::ClobberMemory();
    else
      std::this_thread::sleep_until(frameEnd);
    const auto start = std::chrono::steady_clock::now();
    saver.SaveNext();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  store->WaitUntilDurable();
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = times.back() * 1e6;
}
BENCHMARK(BM_SetStringSavePerFrame)
    ->ArgsProduct({{10, 1000}, {1, 0}})
    ->ArgNames({"entries", "busy"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// From SetString to the commit being on disk (synchronous=FULL: includes the fsync).
void BM_SetStringSaveUntilDurable(benchmark::State& state) {
  BenchFile file;
  auto store = FilledStore(file, state);
  RecordSaver saver(*store);
  for (auto _ : state) {
    saver.SaveNext();
    if (!store->WaitUntilDurable()) state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_SetStringSaveUntilDurable)->Arg(10)->Arg(1000)->ArgName("entries")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace casita

BENCHMARK_MAIN();
