// The preference store's writer thread: takes the batches that Save() hands over and commits
// them, oldest first, so that the frame never waits for the disk. Internal to platform/storage.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/PrefDatabase.h"

namespace casita {

class PrefWriter {
 public:
  // Without a database (the file was locked at start), the writer opens `path` itself once it
  // has changes to commit, trying again with a growing wait while the file stays locked.
  PrefWriter(std::unique_ptr<PrefDatabase> db, std::string path);
  ~PrefWriter();  // Finish()
  PrefWriter(const PrefWriter&) = delete;
  PrefWriter& operator=(const PrefWriter&) = delete;

  // Queues one Save()'s changes. Cheap: a lock, a move and a wake-up.
  void Submit(PrefBatch batch);
  // Blocks until everything submitted so far was committed or given up on; true when it all is
  // on disk.
  bool WaitUntilDurable();
  // Commits what is queued, then stops the thread. Later Submit() calls are not allowed.
  void Finish();

 private:
  void Run();
  bool CommitWithRetries(const PrefBatch& work);
  bool TryToOpen();

  std::unique_ptr<PrefDatabase> db_;  // used by the writer thread only
  const std::string path_;
  std::chrono::milliseconds openDelay_;                  // writer thread only
  std::chrono::steady_clock::time_point nextOpenAttempt_;  // writer thread only

  std::mutex mutex_;
  std::condition_variable wake_;      // the writer waits here for work
  std::condition_variable finished_;  // WaitUntilDurable() waits here
  std::vector<PrefBatch> queue_;
  std::uint64_t submittedCount_ = 0;
  std::uint64_t finishedCount_ = 0;   // submitted batches the writer has dealt with
  bool stalled_ = false;              // the last commit failed; its changes are held for retry
  bool stopping_ = false;

  std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace casita
