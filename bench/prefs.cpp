// Cost of saving a preference: what the frame pays for one SetString + Save() (the commit runs on
// the writer thread; goal <= 20 us), and how long until that save is durable on disk.
// The file lives in $TMPDIR (or /tmp): point TMPDIR at the storage you want to measure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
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

// Waits out one frame: busy (the frame thread computing, as in the game) or asleep (a cold CPU,
// the worst case on machines that park idle cores).
void WaitOneFrame(bool busy) {
  const auto frameEnd = std::chrono::steady_clock::now() + kFrame;
  if (!busy) return std::this_thread::sleep_until(frameEnd);
  while (std::chrono::steady_clock::now() < frameEnd) benchmark::ClobberMemory();
}

// Times `work` once per frame and reports the median, 99th percentile and slowest as well.
template <typename Work>
void TimePerFrame(benchmark::State& state, bool busy, Work&& work) {
  std::vector<double> times;
  for (auto _ : state) {
    WaitOneFrame(busy);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2] * 1e6;
  state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = times.back() * 1e6;
}

// One save per 60 Hz frame, so the writer is idle and Save() has to wake it (range(1): 1 = busy
// frame, 0 = sleeping frame).
void BM_SetStringSavePerFrame(benchmark::State& state) {
  BenchFile file;
  auto store = FilledStore(file, state);
  RecordSaver saver(*store);
  TimePerFrame(state, state.range(1) == 1, [&] { saver.SaveNext(); });
  store->WaitUntilDurable();
}
BENCHMARK(BM_SetStringSavePerFrame)
    ->ArgsProduct({{10, 1000}, {1, 0}})
    ->ArgNames({"entries", "busy"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// For scale: the least any hand-over to a sleeping thread costs on this machine, a bare mutex
// and condition variable wake-up per frame. Save() above pays this plus its own work.
void BM_WakeIdleThreadPerFrame(benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable wake;
  int pending = 0;
  bool stop = false;
  std::thread sleeper([&] {
    std::unique_lock lock(mutex);
    while (!stop) {
      wake.wait(lock, [&] { return stop || pending > 0; });
      pending = 0;
    }
  });
  TimePerFrame(state, state.range(0) == 1, [&] {
    {
      std::lock_guard lock(mutex);
      ++pending;
    }
    wake.notify_one();
  });
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  wake.notify_one();
  sleeper.join();
}
BENCHMARK(BM_WakeIdleThreadPerFrame)->Arg(1)->Arg(0)->ArgName("busy")->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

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
