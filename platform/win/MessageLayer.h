// The message machinery of one process: the posted queue, timers, the frames
// that arrived from other processes, the replies that nested sends wait for,
// and calls handed over from other threads. The public calls of Messages.h
// and MessageLoop.h are thin wrappers over it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageTransport.h"

// The process's message layer (one, never destroyed).
class CMessageLayer {
 public:
  static CMessageLayer& Get();

  // Starts the endpoint on first use; false when the process has no slot or
  // no socket. Cheap afterwards.
  bool EnsureStarted();
  bool IsStarted() const { return m_started; }
  int PollFd() const { return m_transport.PollFd(); }

  // The message thread is the process's main thread.
  static bool IsMessageThread();

  // Memory the calling thread reads once its next frame comes (see
  // PrefetchOnNextMessage).
  static void PrefetchOnNextFrame(const void* p, std::size_t bytes);

  // Delivery (any thread; see Messages.h).
  LRESULT Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD realTimeoutMs, bool* ok);
  BOOL Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  BOOL Notify(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  BOOL NotifyBatch(HWND hWnd, const NOTIFYRECORD* records, UINT count);
  BOOL QueryWindow(HWND hWnd);

  // Message thread: takes in and handles everything sent (frames of other
  // processes, calls of other threads), without blocking.
  void ServeSent();
  // Message thread: dispatches up to `max` posted messages; returns how many.
  std::size_t DispatchPosted(std::size_t max);
  // Dispatches what was posted when it started; messages that the handlers
  // post wait for the next turn of the loop, after the sent messages that
  // arrived meanwhile (so work that posts itself in slices lets callers in).
  std::size_t DispatchQueuedPosted();
  bool HasPosted();
  // Message thread: fires the timers that are due.
  void FireTimers();
  // Real milliseconds until the next timer is due, -1 for none.
  int NextTimerMs();
  // Message thread: blocks until something arrives or timeoutMs passes
  // (-1: no limit), taking in what arrived.
  void WaitForActivity(int timeoutMs);

  // Descriptor notifications (message thread only).
  BOOL SetReadNotify(int fd, HWND hWnd, UINT msg);
  BOOL KillReadNotify(int fd);

  // Timers.
  UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
  BOOL KillTimer(HWND hWnd, UINT_PTR id);
  void KillTimersOf(HWND hWnd);

  // Quit state.
  void PostQuit(int code);
  bool IsQuitPosted();
  // Takes the posted quit; returns false when none is pending.
  bool ConsumeQuit(int* code);

  // PeekMessage over the posted queue, timers and quit.
  BOOL Peek(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT flags);

  // Called from the Qt side.
  void OnEndpointReady();
  void OnPostedTimer();
  void OnTimerDue();
  // Qt's loop is about to sleep on PollFd: every connection is watched.
  void OnAboutToBlock();

  // At exit: flush what is queued for other processes and close.
  void Shutdown();
  void AfterFork();

 private:
  CMessageLayer() = default;

  // A posted message; copy-data bytes travel with it.
  struct PostedItem {
    HWND hwnd = 0;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    bool copyData = false;
    ULONG_PTR dwData = 0;
    std::vector<char> bytes;
    int readFd = -1;  // the descriptor of a read notification
  };
  // A send or notification from another thread, carried out by the message
  // thread. The caller waits on `done` for sends.
  struct CrossCall;
  struct Timer {
    HWND hwnd = 0;
    UINT_PTR id = 0;
    DWORD realMs = 0;
    std::int64_t dueNs = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t serial = 0;
  };
  struct Pending {
    std::uint32_t seq = 0;
    std::uint64_t connId = 0;
    bool done = false;
    bool noWindow = false;
    LRESULT result = 0;
  };

  // A send's entry, by its sequence number (NextSeq: no two of those wait
  // at once).
  Pending* FindPending(std::uint32_t seq);
  void AddPending(std::uint32_t seq, std::uint64_t connId);
  void ErasePending(std::uint32_t seq);
  LRESULT SendRemote(std::uint8_t type, HWND target, UINT msg, WPARAM wParam, LPARAM lParam,
                     DWORD realTimeoutMs, bool* ok);
  LRESULT WaitReply(std::uint32_t seq, std::uint64_t connId, int slot, DWORD realTimeoutMs, bool* ok);
  // Message thread: reads a connection (a send's, for its reply; an answered
  // caller's, for its next send) until something arrives on it (true) or the
  // time is up (false).
  bool SpinOnConn(std::uint64_t connId, std::int64_t untilNs);
  // The reply to `seq` when it is all that arrived (taken off the queue and
  // its wait ended): what a caller calling back to back mostly finds.
  bool TakeLoneReply(std::uint32_t seq, std::uint64_t connId, LRESULT* result, bool* ok);
  void SendBroadcast(UINT msg, WPARAM wParam, LPARAM lParam);
  BOOL NotifyRemote(HWND target, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT CallOnMessageThread(const std::shared_ptr<CrossCall>& call, DWORD realTimeoutMs, bool* ok);
  // Hands a call to the message thread and wakes it.
  void QueueCross(const std::shared_ptr<CrossCall>& call);
  void RunCrossCall(CrossCall& call);
  void DispatchIncoming();
  void HandleFrame(InFrame& f);
  LRESULT Deliver(HWND target, UINT msg, WPARAM wParam, LPARAM lParam, const InFrame* frame, bool* found);
  void Enqueue(PostedItem&& item);
  void EnqueueBroadcastLocally(UINT msg, WPARAM wParam, LPARAM lParam, const COPYDATASTRUCT* cds);
  void TimersChanged();
  std::uint32_t NextSeq();
  // Takes in what the transport's last poll found: frames stay in
  // m_incoming, readable descriptors become their posted notifications.
  // Takes in what arrives within the time; whether anything did.
  bool Poll(int timeoutMs);
  // A read notification left the queue: its descriptor is watched again
  // (or forgotten when its window is gone).
  void ReadNotifyTaken(int fd);

  bool m_started = false;
  // A wait has just taken in what arrived: the next serving handles it
  // without looking again first. A read of one connection counts only if
  // every connection was looked at (a poll, m_lookedNs) shortly before.
  bool m_justTookIn = false;
  std::int64_t m_lookedNs = 0;
  // When the thread last took in frames (the clock as it looked): a frame's
  // arrival as HandleFrame reckons it, without a look at the clock on the
  // way to its answer.
  std::int64_t m_tookInNs = 0;
  // The connection whose send this thread answered last, and when. A peer
  // that sends again within kAnswerSpinNs of its answer is calling back to
  // back; once that answer is out, the wait that follows first reads that
  // connection for as long, rather than sleeping (m_answerSpin), as a
  // waiting caller does.
  std::uint64_t m_answeredConn = 0;
  std::int64_t m_answeredNs = 0;
  bool m_answerSpin = false;
  std::mutex m_startLock;
  CMessageTransport m_transport;

  std::mutex m_lock;  // posted queue, cross calls, timers, quit
  std::deque<PostedItem> m_posted;
  std::deque<std::shared_ptr<CrossCall>> m_cross;
  // Whether m_cross holds a call: changed with the lock held, as the queue
  // fills and empties, and read without it.
  std::atomic<bool> m_crossQueued{false};
  std::vector<Timer> m_timers;
  UINT_PTR m_nextTimerId = 0x7F000000;
  std::uint64_t m_timerSerial = 0;
  bool m_quit = false;
  int m_quitCode = 0;

  // Message thread only.
  // A descriptor whose readiness is posted to a window; `queued` while its
  // notification waits in the posted queue.
  struct ReadNotify {
    HWND hwnd = 0;
    UINT msg = 0;
    bool queued = false;
  };
  std::unordered_map<int, ReadNotify> m_readNotify;
  std::vector<int> m_readyFds;
  std::deque<InFrame> m_incoming;
  // The replies this thread's sends wait for: a few at most (nested sends,
  // a broadcast's one a process), so a short list in place of a map.
  std::vector<Pending> m_pending;
  std::uint32_t m_seq = 0;
};
