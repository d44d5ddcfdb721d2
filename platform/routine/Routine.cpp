// Coroutine promise and the scheduler that resumes routines once per frame.
#include "platform/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace casita {

// ---- promise --------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
  // A faulty routine ends; the game goes on.
  try {
    // Rethrowing the exception in flight lets one place sort it by type. This is valid because the
    // coroutine machinery calls this from inside its own catch block. After the return the
    // coroutine goes to its final suspend, so Resume sees done() and finishes the record.
    throw;
  } catch (const std::exception& e) {
    Log::Write(std::string("routine: ended by an exception: ") + e.what());
  } catch (...) {
    Log::Write("routine: ended by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  // Each overload starts from an empty wait, so a predicate or operation held by the previous wait
  // is let go and cannot outlast it.
  wait = {};
  wait.kind = RoutineWait::Kind::Frame;
  wait.frame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = RoutineWait::Kind::GameTime;
  wait.frame = Time::frameCount;
  // With game time 10 and 0.5 seconds this gives 10.5. Ready compares against it on later frames,
  // so the wait ends on the first frame at or past that time.
  wait.until = static_cast<double>(Time::time) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWait::Kind::RealTime;
  wait.frame = Time::frameCount;
  wait.until = Time::realtimeSinceStartup + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = {};
  wait.kind = RoutineWait::Kind::EndOfFrame;
  wait.frame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Predicate;
  wait.frame = Time::frameCount;
  wait.predicate = std::move(w.predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  auto pred = std::move(w.predicate);
  // There is no separate kind for this wait: the negated condition becomes an ordinary predicate
  // wait.
  return await_transform(WaitUntil{[pred] { return !pred(); }});
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
  wait = {};
  wait.kind = RoutineWait::Kind::Routine;
  wait.frame = Time::frameCount;
  wait.routine = h.id;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  // The child takes its first step inside this call, before the parent's own wait is recorded. If
  // the child cannot start, h keeps id 0, which matches no record, and Ready then treats the wait
  // as already over.
  RoutineHandle h;
  if (scheduler) {
    auto* ownerComponent = static_cast<Component*>(ResolveObject(owner));
    if (ownerComponent) h = scheduler->Start(ownerComponent, std::move(child));
  }
  return await_transform(h);
}

std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  wait = {};
  wait.kind = RoutineWait::Kind::Async;
  wait.frame = Time::frameCount;
  wait.async = std::move(op);
  return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  // Assigning to itself must not destroy the frame it is about to keep. Otherwise the old frame
  // goes first, and the source is emptied so that only one Routine destroys the new one.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// ---- scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (Record& r : records_)
    if (r.handle && !r.running) {
      r.handle.destroy();
      r.handle = nullptr;
    }
  // nextId_ is not reset, so a handle from before the clear cannot match a record made after it.
  records_.clear();
  coroutineFrames_ = 0;
  finishedSinceCompact_ = false;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // From here the coroutine frame belongs to the scheduler, so each path below must either destroy
  // it or put it in a record.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Log::Write("routine: cannot start a routine on an inactive object");
    h.destroy();
    return {};
  }
  // Both fields must be set before the first step, because the body may co_await a child routine
  // at once and that needs them.
  h.promise().scheduler = this;
  h.promise().owner = owner->id();
  Record& r = NewRecord(owner->id());
  r.handle = h;
  // Counted before the step runs: a routine that ends in its first step is finished inside Resume,
  // which counts it down again.
  ++coroutineFrames_;
  const RoutineHandle handle{r.id};
  // The first step runs now, inside the call. `r` stays valid: records are only erased by
  // Compact, which never runs while a routine is being resumed.
  ++passDepth_;
  Resume(r);
  --passDepth_;
  return handle;
}

RoutineHandle RoutineScheduler::Start(Component* owner, FrameStep step) {
  if (!step) return {};
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Log::Write("routine: cannot start a routine on an inactive object");
    return {};
  }
  Record& r = NewRecord(owner->id());
  r.step = step;
  const RoutineHandle handle{r.id};
  // The raised depth holds off Compact, so r stays in place while the step runs. A step that
  // answers false at once still yields a non-null handle, for which IsRunning is false.
  ++passDepth_;
  RunStep(r, *owner);
  --passDepth_;
  return handle;
}

RoutineScheduler::Record& RoutineScheduler::NewRecord(ObjectId owner) {
  Record& r = records_.emplace_back();
  // Ids start at 1 and grow, leaving 0 for the null handle. Appending keeps the records in start
  // order.
  r.id = nextId_++;
  r.owner = owner;
  return r;
}

void RoutineScheduler::RunStep(Record& r, Component& owner) {
  // Stamped before the call, so Ready refuses the step again until a later frame.
  r.stepFrame = Time::frameCount;
  r.running = true;
  const bool more = r.step(owner);
  r.running = false;
  if (!more) {
    r.finished = true;
    finishedSinceCompact_ = true;
  }
}

void RoutineScheduler::Resume(Record& r) {
  // While this is set, Finish only marks the record, since destroying a coroutine that is
  // executing is undefined behaviour. If the routine stops itself, the mark is picked up below
  // once it has suspended.
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (r.handle.done()) r.finished = true;
  if (r.finished) Finish(r);
}

void RoutineScheduler::Finish(Record& r) {
  r.finished = true;
  finishedSinceCompact_ = true;
  // May be called more than once for a record: the handle is cleared on the first destroy, so the
  // frame is freed and counted down once.
  if (r.handle && !r.running) {
    r.handle.destroy();
    r.handle = nullptr;
    --coroutineFrames_;
  }
}

RoutineScheduler::Record* RoutineScheduler::FindRecord(uint64_t id) {
  for (Record& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::FindRecord(uint64_t id) const {
  for (const Record& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Record* r = FindRecord(handle.id)) Finish(*r);  // a running one ends when it suspends
}

void RoutineScheduler::StopAll(ObjectId owner) {
  // A routine that stops its owner's routines from inside itself is only marked here. It runs on
  // to its next suspension, where Resume frees it.
  for (Record& r : records_)
    if (r.owner == owner && !r.finished) Finish(r);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  // A routine that ended gives the same answer before and after Compact erases its record.
  const Record* r = FindRecord(handle.id);
  return r && !r->finished;
}

int RoutineScheduler::Count() const {
  int n = 0;
  for (const Record& r : records_) n += r.finished ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const Record& r, bool endOfFrame) const {
  if (r.step) return !endOfFrame && Time::frameCount > r.stepFrame;
  const RoutineWait& w = r.handle.promise().wait;
  using K = RoutineWait::Kind;
  if (endOfFrame) return w.kind == K::EndOfFrame;
  if (w.kind == K::EndOfFrame) return false;
  if (w.kind == K::Routine) {
    const Record* child = FindRecord(w.routine);
    // A missing record means the routine ended and was erased, or the handle was null. There is no
    // frame test on this path, which lets a waiter go on in the frame its child ends.
    return !child || child->finished;
  }
  // WaitForSeconds{0} begun in frame 7 has its time met at once, but this line holds it until
  // frame 8.
  if (Time::frameCount <= w.frame) return false;  // never in the frame it waited
  switch (w.kind) {
    case K::None:
    case K::Frame: return true;
    case K::GameTime: return static_cast<double>(Time::time) >= w.until;
    case K::RealTime: return Time::realtimeSinceStartup >= w.until;
    case K::Predicate: return !w.predicate || w.predicate();
    case K::Async: return !w.async || w.async->isDone();
    default: return true;
  }
}

void RoutineScheduler::ResumeFrame() {
  ++passDepth_;
  // Routines started during the pass are appended past n. They took their first step inside Start,
  // so they are left for the next frame.
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (r.finished || r.running) continue;
    auto* owner = static_cast<Component*>(ResolveObject(r.owner));
    // The owner is tested before Ready, so a predicate is not called on behalf of an owner that is
    // gone or inactive.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      Finish(r);
      continue;
    }
    if (!Ready(r, false)) continue;
    if (r.step) RunStep(r, *owner);
    else Resume(r);
  }
  // A routine that waits on one which ended in this pass goes on in the same frame.
  for (bool progressed = coroutineFrames_ > 0; progressed;) {
    progressed = false;
    // The size is read afresh each time because a resumed routine may start others. If A waits on
    // B and B on C, and C ends, one sweep in start order resumes B; should B then end, the next
    // sweep resumes A. Sweeps stop when one resumes nothing.
    for (std::size_t i = 0; i < records_.size(); ++i) {
      Record& r = records_[i];
      if (r.finished || r.running || !r.handle || r.handle.promise().wait.kind != RoutineWait::Kind::Routine) continue;
      if (Ready(r, false)) {
        Resume(r);
        progressed = true;
      }
    }
  }
  // The depth must drop before Compact, which returns without erasing while a pass is open.
  --passDepth_;
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Only coroutines wait for the end of the frame (or are ended here when their owner went).
  if (coroutineFrames_ == 0) {
    // Frame steps may have been stopped since the last pass, so their records are still swept
    // here.
    Compact();
    return;
  }
  ++passDepth_;
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    // Frame steps never wait for the end of the frame; one whose owner went is ended by the
    // next frame's pass, before it could run.
    if (r.finished || r.running || r.step) continue;
    if (!ResolveObject(r.owner)) {
      Finish(r);
      continue;
    }
    if (Ready(r, true)) Resume(r);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing from the deque moves records and breaks references held by a pass or a Start further
  // up the call stack, so it waits for the outermost one to end.
  if (passDepth_ > 0 || !finishedSinceCompact_) return;
  std::erase_if(records_, [](const Record& r) { return r.finished && !r.handle; });
  // One that ended while it ran keeps its frame until it suspends; Finish then marks it again.
  finishedSinceCompact_ = false;
}

}  // namespace casita
