#pragma once
// TThread: a worker thread in the platform's shape. A descendant overrides Execute, which runs on the
// new thread; Execute looks at Terminated() to learn that it is asked to stop, and sets its exit value
// with SetReturnValue.
//
// Starting: C++ builds the descendant after the base, so no thread may run Execute from TThread's
// constructor. A thread created not suspended starts in AfterConstruction, which vcl::NewThread calls
// once the object is complete (or at the first Resume or WaitFor, whichever comes first).
//
// Suspension counts: a thread created suspended has the count 1 and starts running Execute when Resume
// brings the count to 0. POSIX offers no safe way to stop a running thread at an arbitrary point, so
// Suspend is refused (EThread) once Execute has started.
//
// FreeOnTerminate: the object deletes itself when Execute has returned. WaitFor stays safe on such a
// thread while it waits: the deletion waits for every WaitFor under way to return.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/Export.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

VCL_EXCEPTION(EThread, Exception, "Thread error")

class LOMA_PLATFORM_API TThread {
 public:
  explicit TThread(bool ACreateSuspended);
  // A started thread is asked to terminate and waited for; a thread never started never runs. A
  // descendant whose Execute uses its own members stops the thread in its own destructor (Terminate,
  // WaitFor): they are gone by the time this destructor runs.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts a thread created not suspended; does nothing otherwise or when it runs already.
  void AfterConstruction();
  // Lowers the suspension count; at 0 a thread not yet started starts. Resuming a thread that is not
  // suspended does nothing.
  void Resume();
  // Raises the suspension count of a thread that has not started; EThread once it has.
  void Suspend();
  // Sets Terminated; Execute decides when to stop.
  void Terminate() noexcept;
  // Blocks until Execute has returned and gives the exit value. EThread when called from the thread
  // itself or for a thread that is suspended and was never started (it would never end); a thread
  // created not suspended and not started yet starts first.
  Integer WaitFor();

  // Terminate, Resume until the count is 0, then WaitFor, as one step: a thread that frees itself
  // cannot end and vanish between the three.
  Integer TerminateAndWaitFor();

  bool GetSuspended() const;
  bool GetFreeOnTerminate() const noexcept { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool AValue) noexcept { FFreeOnTerminate = AValue; }
  bool GetFinished() const;
  Integer GetReturnValue() const;
  // The exception that left Execute, if any (the thread's own error; WaitFor does not raise it).
  std::exception_ptr GetFatalException() const;

 protected:
  virtual void Execute() = 0;
  bool Terminated() const noexcept;
  void SetReturnValue(Integer AValue);

 private:
  void Start();  // with FLock held
  // With FLock held in AGuard: starts the thread if it has not started, waits until Execute has
  // returned and gives the return value.
  Integer StartAndWait(std::unique_lock<std::mutex>& AGuard);
  void Run();

  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::thread FThread;
  int FSuspendCount;
  bool FStarted = false;
  bool FFinished = false;
  int FWaiters = 0;
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<bool> FTerminated{false};
  Integer FReturnValue = 0;
  std::exception_ptr FFatalException;
};

// Creates a T (a TThread descendant) from AArgs and starts it unless it was created suspended.
template <class T, class... TArgs>
T* NewThread(TArgs&&... AArgs) {
  T* Thread = new T(std::forward<TArgs>(AArgs)...);
  Thread->AfterConstruction();
  return Thread;
}

}  // namespace vcl
