/*
 * Runs Execute on a std::thread and coordinates its start, end and deletion through FLock and
 * FChanged. Whichever of AfterConstruction, Resume or a waiting call comes first starts it; Run
 * then records the end, wakes the waiters and deletes the object if FreeOnTerminate is set.
 */
#include "platform/rtl/Thread.h"

namespace vcl {

TThread::TThread(bool ACreateSuspended) : FSuspendCount(ACreateSuspended ? 1 : 0) {}

void TThread::AfterConstruction() {
  std::lock_guard Guard(FLock);
  if (FSuspendCount == 0 && !FStarted) Start();
}

TThread::~TThread() {
  std::unique_lock Guard(FLock);
  if (!FThread.joinable()) return;
  if (FThread.get_id() == std::this_thread::get_id()) {
    // Freeing itself at the end of Run.
    FThread.detach();
    return;
  }
  FTerminated = true;
  // Run needs FLock to record its end, so joining with the lock held would block forever.
  Guard.unlock();
  FThread.join();
}

void TThread::Start() {
  FStarted = true;
  // The caller holds FLock, which Run must take before it ends, so FThread is assigned before a
  // self-deleting thread compares its id.
  FThread = std::thread([this] { Run(); });
}

void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    // An exception leaving a std::thread function would end the whole process, so it is kept here.
    std::lock_guard Guard(FLock);
    FFatalException = std::current_exception();
  }
  std::unique_lock Guard(FLock);
  FFinished = true;
  FChanged.notify_all();
  if (!FFreeOnTerminate) return;
  FChanged.wait(Guard, [this] { return FWaiters == 0; });
  // The destructor locks FLock again, on this same thread.
  Guard.unlock();
  delete this;
}

void TThread::Resume() {
  std::lock_guard Guard(FLock);
  if (FSuspendCount > 0) --FSuspendCount;
  if (FSuspendCount == 0 && !FStarted) Start();
}

void TThread::Suspend() {
  std::lock_guard Guard(FLock);
  if (FStarted) throw EThread("Cannot suspend a running thread");
  ++FSuspendCount;
}

void TThread::Terminate() noexcept {
  FTerminated = true;
}

bool TThread::Terminated() const noexcept {
  return FTerminated;
}

Integer TThread::StartAndWait(std::unique_lock<std::mutex>& AGuard) {
  if (!FStarted) Start();
  ++FWaiters;
  FChanged.wait(AGuard, [this] { return FFinished; });
  // Copied under the lock: once it is released, a self-freeing thread may delete the object.
  const Integer Result = FReturnValue;
  --FWaiters;
  FChanged.notify_all();
  return Result;
}

Integer TThread::WaitFor() {
  std::unique_lock Guard(FLock);
  if (FStarted && FThread.get_id() == std::this_thread::get_id()) throw EThread("A thread cannot wait for itself");
  if (!FStarted && FSuspendCount > 0) throw EThread("Cannot wait for a suspended thread");
  return StartAndWait(Guard);
}

Integer TThread::TerminateAndWaitFor() {
  std::unique_lock Guard(FLock);
  if (FStarted && FThread.get_id() == std::this_thread::get_id()) throw EThread("A thread cannot wait for itself");
  FTerminated = true;
  // A thread not yet started still runs Execute, with Terminated already true.
  FSuspendCount = 0;
  return StartAndWait(Guard);
}

bool TThread::GetSuspended() const {
  std::lock_guard Guard(FLock);
  return FSuspendCount > 0;
}

bool TThread::GetFinished() const {
  std::lock_guard Guard(FLock);
  return FFinished;
}

Integer TThread::GetReturnValue() const {
  std::lock_guard Guard(FLock);
  return FReturnValue;
}

std::exception_ptr TThread::GetFatalException() const {
  std::lock_guard Guard(FLock);
  return FFatalException;
}

void TThread::SetReturnValue(Integer AValue) {
  std::lock_guard Guard(FLock);
  FReturnValue = AValue;
}

}  // namespace vcl
