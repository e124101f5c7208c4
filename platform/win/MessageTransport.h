// The byte transport between the suite's processes: each process listens on
// one Unix stream socket in the abstract namespace
// ("vt.<ns>.<uid>.p<slot>.<generation>") and connects to a peer on first use.
// Writes never block: what the socket does not take waits in a per-peer
// out-queue that the message thread drains. Only the message thread reads.
// One-way frames that the message thread queues for one peer during one
// turn of its loop are written in one go when the turn ends, which spares
// the receiver a wake-up per frame; other threads' bursts are gathered for a
// fraction of a millisecond. A helper thread writes out what was gathered
// if the loop does not come round soon.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/win/WireFrame.h"

// One frame as it arrived, with the connection it came on (replies go back
// on the same one).
struct InFrame {
  wire::FrameHeader h;
  std::uint64_t connId = 0;
  std::vector<char> payload;
};

// Sockets, connections and their queues of one process.
class CMessageTransport {
 public:
  CMessageTransport();
  ~CMessageTransport();
  CMessageTransport(const CMessageTransport&) = delete;
  CMessageTransport& operator=(const CMessageTransport&) = delete;

  // Starts listening as the given slot; false when the socket cannot be made.
  bool Start(int slot, std::uint32_t generation);
  // Closes every socket (at exit).
  void Stop();
  // In a forked child: forgets the parent's helper thread and locks, then
  // closes the inherited sockets.
  void AfterFork();
  bool IsStarted() const { return m_epoll >= 0; }

  // Readable whenever Poll has something to do; what Qt's notifier watches.
  int PollFd() const { return m_epoll; }

  // Waits up to timeoutMs (0: just look, -1: no limit) and takes in whatever
  // is ready: new callers, frames (appended to `out`), room to write,
  // wake-ups. Message thread only. Returns true if anything happened.
  bool Poll(int timeoutMs, std::deque<InFrame>& out);

  // Takes in what one connection has for us now, without waiting: its
  // frames are appended to `out`. True when anything came (frames, or the
  // connection ended); false when it had nothing yet. Message thread only.
  bool ReadConn(std::uint64_t connId, std::deque<InFrame>& out);
  // Writes out the one-way frames gathered so far, as Poll does before it
  // waits. Message thread only.
  void FlushGathered();
  // A connection ReadConn found empty is left out of the poll set until the
  // thread waits again: Poll takes it back in itself, and whoever sleeps on
  // PollFd otherwise (Qt's loop) calls this first. Message thread only.
  void UnparkAll();

  // Queues a frame to the process in `slot`, connecting on first use.
  // Returns the connection id, 0 when the process cannot be reached. Any
  // thread. header.senderSlot and payloadLen are filled in here.
  std::uint64_t SendToSlot(int slot, wire::FrameHeader& header, const void* payload, std::size_t len);
  // Queues a frame on a known connection (replies). False if it is gone.
  bool SendOnConn(std::uint64_t connId, wire::FrameHeader& header, const void* payload,
                  std::size_t len);

  bool IsConnAlive(std::uint64_t connId);
  // The connection used to send to a slot (0 if none yet).
  std::uint64_t ConnForSlot(int slot);

  // Makes a Poll in progress (or the next one) return; any thread.
  void Wake();

  // While the message thread answers a message sent from connection
  // `connId` (0: none), its one-way frames to that connection wait for the
  // answer, which carries them out at the end of the answer; answers nest,
  // so this returns the connection answered before. Message thread only.
  std::uint64_t AnswerOn(std::uint64_t connId) {
    const std::uint64_t outer = m_answering;
    m_answering = connId;
    return outer;
  }

  // A descriptor of the program that Poll watches beside its own sockets:
  // when it has something to read (or its peer closed it) Poll notes it
  // once, and it stays quiet until WatchFd is called for it again. False
  // when it cannot be watched (not started, a regular file, closed).
  // Message thread only, like Poll.
  bool WatchFd(int fd);
  // Ends the watch; call it before the descriptor is closed.
  void UnwatchFd(int fd);
  // Moves the watched descriptors that Poll found ready to `out`.
  void TakeReadyFds(std::vector<int>& out);

  // Bytes waiting in out-queues.
  std::size_t PendingOutput();
  // Writes out what is queued, waiting at most timeoutMs (at exit).
  void FlushAll(int timeoutMs);

  // Out-queue limit per peer: a peer that lets this much pile up is not
  // reading, and its connection is dropped.
  static constexpr std::size_t kMaxQueuedBytes = 512u * 1024u * 1024u;

 private:
  struct Conn;

  Conn* Find(std::uint64_t id);
  std::uint64_t ConnectLocked(int slot, std::uint32_t generation);
  Conn* AddConnLocked(int fd, bool outgoing);
  bool QueueLocked(Conn& c, wire::FrameHeader& h, const void* payload, std::size_t len);
  void FlushLocked(Conn& c);
  void SetWriteInterestLocked(Conn& c, bool on);
  void ReadLocked(Conn& c, std::deque<InFrame>& out);
  bool ParseLocked(Conn& c, std::deque<InFrame>& out);
  void AcceptLocked();
  void KillLocked(Conn& c, const char* why);
  void FlushDeferredLocked();
  void FlusherMain();
  void FlushGatheredLocked();
  void UnparkAllLocked();
  void UnparkLocked(Conn& c);
  // Reads the parked connections without waiting; true when anything came
  // (frames, or a connection ended).
  bool ReadParkedLocked(std::deque<InFrame>& out);
  // ReadLocked, and whether anything came (frames, or the connection ended).
  bool TakeInLocked(Conn& c, std::deque<InFrame>& out);

  std::mutex m_lock;
  int m_epoll = -1;
  int m_listen = -1;
  int m_wake = -1;
  int m_slot = -1;
  std::uint32_t m_generation = 0;
  std::uint64_t m_nextId = 16;
  std::unordered_map<std::uint64_t, std::unique_ptr<Conn>> m_conns;
  // The connection Find found last: a round trip looks its connection up
  // several times (under m_lock; KillLocked and Stop forget it).
  std::uint64_t m_foundId = 0;
  Conn* m_found = nullptr;
  std::unordered_map<int, std::uint64_t> m_sendConn;  // slot -> connection
  std::vector<int> m_readyFds;  // watched descriptors found ready
  std::vector<std::uint64_t> m_parked;  // connections out of the poll set
  // Gathered bursts: since when something waits, and the thread that
  // writes it out when nobody else does.
  std::int64_t m_deferredSince = 0;
  std::condition_variable m_flushCv;
  std::thread m_flusher;
  bool m_stopFlusher = false;
  // The thread that polls (the message thread): its frames wait for the
  // end of its turn.
  std::thread::id m_pollThread;
  // The connection whose sent message the message thread answers (written
  // and read on the message thread only).
  std::uint64_t m_answering = 0;
};
