// The writer thread: folds every batch queued since its last commit into one transaction (order
// kept, so the file always holds the state of some Save()), retries a failed commit a few times,
// and keeps failed changes to commit with the next save rather than dropping them.
#include "platform/storage/PrefWriter.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/log/Log.h"

namespace casita {
namespace {

// Waits between the attempts of one commit: a lock held by another connection or a briefly
// busy disk usually clears within these.
constexpr std::array<std::chrono::milliseconds, 2> kRetryDelays = {std::chrono::milliseconds(100),
                                                                  std::chrono::milliseconds(400)};

// Waits between attempts to open a file that is locked by another program: the first, then
// doubling up to the longest.
constexpr std::chrono::milliseconds kFirstOpenDelay(1000);
constexpr std::chrono::milliseconds kLongestOpenDelay(30000);

}  // namespace

PrefWriter::PrefWriter(std::unique_ptr<PrefDatabase> db, std::string path)
    : db_(std::move(db)),
      path_(std::move(path)),
      openDelay_(kFirstOpenDelay),
      nextOpenAttempt_(std::chrono::steady_clock::now()),
      thread_([this] { Run(); }) {}

PrefWriter::~PrefWriter() { Finish(); }

void PrefWriter::Submit(PrefBatch batch) {
  {
    std::lock_guard lock(mutex_);
    // An empty save has nothing to write, unless failed changes are waiting for another try.
    if (batch.Empty() && !stalled_) return;
    queue_.push_back(std::move(batch));
    ++submittedCount_;
  }
  wake_.notify_one();
}

bool PrefWriter::WaitUntilDurable() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = submittedCount_;
  finished_.wait(lock, [&] { return finishedCount_ >= target; });
  return !stalled_;
}

void PrefWriter::Finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PrefWriter::Run() {
  PrefBatch held;  // changes whose commit failed, to go in front of the next ones
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [&] { return stopping_ || !queue_.empty(); };
    // Changes waiting for a locked file wake the writer at its next attempt to open it.
    bool timedOut = false;
    if (!db_ && !held.Empty()) timedOut = !wake_.wait_until(lock, nextOpenAttempt_, ready);
    else wake_.wait(lock, ready);
    if (!timedOut && queue_.empty() && !stalled_) return;  // stopping with everything committed
    std::vector<PrefBatch> taken;
    taken.swap(queue_);
    const std::uint64_t through = submittedCount_;
    const bool wasStalled = stalled_;
    const bool stopping = stopping_;
    lock.unlock();

    for (PrefBatch& batch : taken) held.Append(std::move(batch));
    if (!db_ && !held.Empty() && (stopping || std::chrono::steady_clock::now() >= nextOpenAttempt_)) TryToOpen();
    const bool ok = held.Empty() || (db_ && CommitWithRetries(held));
    if (ok) held = PrefBatch();
    if (ok && wasStalled) Log::Write("prefs: saving to " + path_ + " works again");

    lock.lock();
    stalled_ = !ok;
    finishedCount_ = through;
    finished_.notify_all();
    if (!ok && stopping_ && queue_.empty()) {
      Log::Write("prefs: could not save the last changes to " + path_ + " before closing; they are lost");
      return;
    }
  }
}

bool PrefWriter::TryToOpen() {
  PrefMap unused;  // the session started without the file's entries; it keeps its own
  PrefDatabase::Opened opened = PrefDatabase::Open(path_, unused);
  if (opened.status == PrefDatabase::Status::Ok) {
    db_ = std::move(opened.db);
    Log::Write("prefs: " + path_ + " can be used now; this session's changes are saved there");
    return true;
  }
  nextOpenAttempt_ = std::chrono::steady_clock::now() + openDelay_;
  openDelay_ = std::min(openDelay_ * 2, kLongestOpenDelay);
  return false;
}

bool PrefWriter::CommitWithRetries(const PrefBatch& work) {
  std::string error;
  for (std::size_t attempt = 0;; ++attempt) {
    if (db_->Commit(work, error)) return true;
    if (attempt == kRetryDelays.size()) break;
    std::this_thread::sleep_for(kRetryDelays[attempt]);
  }
  Log::Write("prefs: could not save to " + path_ + " (" + error + "); keeping the changes for the next save");
  return false;
}

}  // namespace casita
