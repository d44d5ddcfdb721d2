// Stepped routines on C++20 coroutines. A routine is a member function returning `Routine`:
//
//   Routine ItemController::FallToAnchorZoneAnchor() {
//     while (Above()) { transform().SetPosition(...); co_await NextFrame{}; }
//     Land();
//   }
//   StartCoroutine(FallToAnchorZoneAnchor());   // runs at once up to the first co_await
//
// Awaitables: NextFrame{}, WaitForSeconds{s} (game time), WaitForSecondsRealtime{s},
// WaitForEndOfFrame{}, WaitUntil{pred}, a RoutineHandle or a fresh Routine (waits for it to
// end; a fresh one is started on the same behaviour), and std::shared_ptr<AsyncOperation>.
// A routine is never resumed in the frame in which it waited, except after WaitForEndOfFrame
// (resumed after this frame's drawing) and when the routine it waits on ends.
// Do not start a coroutine lambda with captures: the captures die with the lambda object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/scene/Ref.h"

namespace casita {

class Component;
class RoutineScheduler;

// ---- awaitables -----------------------------------------------------------------------------

struct NextFrame {};
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct WaitForEndOfFrame {};
struct WaitUntil { std::function<bool()> predicate; };
struct WaitWhile { std::function<bool()> predicate; };

// Something that finishes in the background (a scene load, a store request).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
  virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Frame, GameTime, RealTime, EndOfFrame, Predicate, Routine, Async };
  Kind kind = Kind::None;
  int frame = 0;        // frame in which the wait began
  double until = 0;     // game or real time at which it ends
  std::function<bool()> predicate;
  uint64_t routine = 0;
  std::shared_ptr<AsyncOperation> async;
};

// ---- the routine type -----------------------------------------------------------------------

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    ObjectId owner{};

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(RoutineHandle h);
    std::suspend_always await_transform(Routine&& child);
    std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() { Handle h = handle_; handle_ = nullptr; return h; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A frame step: a stepped routine without a coroutine frame, for the many short ones that only
// ever wait for the next frame (a fall). It runs once at once when started and then once in the
// routine step of each later frame, until it answers false; it belongs to its owner as a routine
// does (stopped with the owner's routines, ended when the owner's object is deactivated or the
// owner is destroyed) and is resumed in start order among the routines.
using FrameStep = bool (*)(Component& owner);

// ---- scheduler ------------------------------------------------------------------------------

// Owned by the World; resumes routines in the frame's routine step and at the end of the frame.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  RoutineHandle Start(Component* owner, FrameStep step);
  void Stop(RoutineHandle handle);
  void StopAll(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;

  // The world's frame calls these.
  void ResumeFrame();       // every wait but end-of-frame
  void ResumeEndOfFrame();  // routines waiting for the end of the frame
  void Clear();

 private:
  struct Record {
    uint64_t id = 0;
    ObjectId owner{};
    Routine::Handle handle;  // none for a frame step
    FrameStep step = nullptr;
    int stepFrame = 0;       // frame of a frame step's last call
    bool running = false;
    bool finished = false;
  };
  Record& NewRecord(ObjectId owner);
  void Resume(Record& r);
  void RunStep(Record& r, Component& owner);
  void Finish(Record& r);
  bool Ready(const Record& r, bool endOfFrame) const;
  Record* FindRecord(uint64_t id);
  const Record* FindRecord(uint64_t id) const;
  void Compact();

  // In start order. A deque: a record stays where it is while routines start others during a
  // pass (a reference to it stays valid), and the records of many short falls sit side by side.
  std::deque<Record> records_;
  uint64_t nextId_ = 1;
  int passDepth_ = 0;
  // Records holding a coroutine frame: with none, the passes that only coroutines need (waits on
  // a routine, the end of the frame) have nothing to do among thousands of frame steps.
  std::size_t coroutineFrames_ = 0;
  bool finishedSinceCompact_ = false;  // a record ended since the last Compact
};

}  // namespace casita
