#include "platform/win/MessageTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/IpcName.h"
#include "platform/core/ProcessTable.h"

namespace {

constexpr std::uint64_t kListenId = 1;
constexpr std::uint64_t kWakeId = 2;
// The epoll tag of a watched descriptor of the program (the descriptor is
// in the low 32 bits); connection ids never come near it.
constexpr std::uint64_t kWatchTag = 1ull << 62;
constexpr std::size_t kHeader = sizeof(wire::FrameHeader);
constexpr std::size_t kReadChunk = 256 * 1024;
// How much one Poll reads from one peer before giving the others a turn.
constexpr std::size_t kReadBudget = 4 * 1024 * 1024;
// Queued output is pushed to the socket once this much has piled up
// behind a full socket; smaller amounts wait for the socket to drain.
constexpr std::size_t kFlushThreshold = 64 * 1024;
// A one-way frame that follows the previous write to the same peer this
// closely is gathered, and gathered frames go out at most this late.
constexpr std::int64_t kBurstNs = 100 * 1000;
constexpr std::int64_t kGatherNs = 200 * 1000;
// An emptied out-queue keeps at most this much of its buffer.
constexpr std::size_t kKeepOutBytes = 256 * 1024;

std::int64_t TransportNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string SocketName(int slot, std::uint32_t generation) {
  char object[32];
  std::snprintf(object, sizeof object, "p%d.%u", slot, static_cast<unsigned>(generation));
  return IpcObjectName(object);
}

socklen_t AbstractAddress(const std::string& name, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  std::size_t n = std::min(name.size(), sizeof addr->sun_path - 1);
  std::memcpy(addr->sun_path + 1, name.data(), n);  // sun_path[0] == 0: abstract
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

}  // namespace

struct CMessageTransport::Conn {
  std::uint64_t id = 0;
  int fd = -1;
  bool outgoing = false;
  bool dead = false;
  bool wantWrite = false;
  bool deferred = false;        // holds a gathered burst
  bool parked = false;          // out of the poll set while the thread reads it itself
  std::int64_t lastWriteNs = 0;  // when a frame last went out directly
  int peerSlot = -1;
  std::uint32_t peerGen = 0;
  std::vector<char> in;
  std::size_t inBegin = 0;
  std::size_t inEnd = 0;
  std::vector<char> out;
  std::size_t outOff = 0;
  std::size_t Pending() const { return out.size() - outOff; }
};

CMessageTransport::CMessageTransport() = default;

CMessageTransport::~CMessageTransport() { Stop(); }

bool CMessageTransport::Start(int slot, std::uint32_t generation) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_epoll >= 0) return true;
  m_slot = slot;
  m_generation = generation;
  m_epoll = epoll_create1(EPOLL_CLOEXEC);
  m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  bool ok = m_epoll >= 0 && m_wake >= 0 && m_listen >= 0;
  if (ok) {
    sockaddr_un addr;
    socklen_t len = AbstractAddress(SocketName(slot, generation), &addr);
    ok = bind(m_listen, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(m_listen, SOMAXCONN) == 0;
    if (!ok) std::fprintf(stderr, "vt: message endpoint: %s\n", std::strerror(errno));
  }
  if (ok) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenId;
    ok = epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &ev) == 0;
    ev.data.u64 = kWakeId;
    ok = ok && epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev) == 0;
  }
  if (!ok) {
    if (m_listen >= 0) ::close(m_listen);
    if (m_wake >= 0) ::close(m_wake);
    if (m_epoll >= 0) ::close(m_epoll);
    m_listen = m_wake = m_epoll = -1;
  }
  return ok;
}

void CMessageTransport::Stop() {
  std::thread flusher;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_stopFlusher = true;
    flusher = std::move(m_flusher);
  }
  m_flushCv.notify_all();
  if (flusher.joinable()) {
    if (flusher.get_id() == std::this_thread::get_id())
      flusher.detach();
    else
      flusher.join();
  }
  std::lock_guard<std::mutex> guard(m_lock);
  m_stopFlusher = false;
  m_deferredSince = 0;
  for (auto& [id, c] : m_conns)
    if (c->fd >= 0) ::close(c->fd);
  m_conns.clear();
  m_foundId = 0;
  m_found = nullptr;
  m_sendConn.clear();
  m_readyFds.clear();
  m_parked.clear();
  if (m_listen >= 0) ::close(m_listen);
  if (m_wake >= 0) ::close(m_wake);
  if (m_epoll >= 0) ::close(m_epoll);
  m_listen = m_wake = m_epoll = -1;
}

void CMessageTransport::AfterFork() {
  // The thread and any lock holder stayed behind in the parent.
  new (&m_lock) std::mutex;
  new (&m_flushCv) std::condition_variable;
  new (&m_flusher) std::thread;
  m_deferredSince = 0;
  m_pollThread = std::thread::id();
  m_answering = 0;
  Stop();
}

CMessageTransport::Conn* CMessageTransport::Find(std::uint64_t id) {
  if (id == m_foundId) return m_found;  // none has id 0
  auto it = m_conns.find(id);
  if (it == m_conns.end()) return nullptr;
  m_foundId = id;
  m_found = it->second.get();
  return m_found;
}

CMessageTransport::Conn* CMessageTransport::AddConnLocked(int fd, bool outgoing) {
  auto c = std::make_unique<Conn>();
  c->id = m_nextId++;
  c->fd = fd;
  c->outgoing = outgoing;
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = c->id;
  if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) {
    ::close(fd);
    return nullptr;
  }
  Conn* raw = c.get();
  m_conns[c->id] = std::move(c);
  return raw;
}

void CMessageTransport::KillLocked(Conn& c, const char* why) {
  if (why && c.Pending() > 0)
    std::fprintf(stderr, "vt: connection to process slot %d dropped (%s), %zu bytes unsent\n",
                 c.peerSlot, why, c.Pending());
  const std::uint64_t id = c.id;
  epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
  ::close(c.fd);
  auto it = m_sendConn.find(c.peerSlot);
  if (it != m_sendConn.end() && it->second == id) m_sendConn.erase(it);
  if (m_foundId == id) {
    m_foundId = 0;
    m_found = nullptr;
  }
  m_conns.erase(id);  // destroys c
}

std::uint64_t CMessageTransport::ConnectLocked(int slot, std::uint32_t generation) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_un addr;
  socklen_t len = AbstractAddress(SocketName(slot, generation), &addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
    // Refused: the process is gone or has no endpoint. A full backlog
    // (EAGAIN) means it has not looked at its socket for a long time.
    ::close(fd);
    return 0;
  }
  Conn* c = AddConnLocked(fd, true);
  if (!c) return 0;
  c->peerSlot = slot;
  c->peerGen = generation;
  wire::FrameHeader hello{};
  hello.magic = wire::kMagic;
  hello.type = wire::kHello;
  hello.senderGen = m_generation;
  hello.wParam = static_cast<std::uint64_t>(getpid());
  if (!QueueLocked(*c, hello, nullptr, 0)) return 0;
  m_sendConn[slot] = c->id;
  return c->id;
}

std::uint64_t CMessageTransport::SendToSlot(int slot, wire::FrameHeader& header, const void* payload,
                                            std::size_t len) {
  ProcessSlotInfo info;
  if (!CProcessTable::GetSlot(slot, &info) || !(info.flags & CProcessTable::kFlagMessageEndpoint))
    return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_epoll < 0) return 0;
  Conn* c = nullptr;
  auto it = m_sendConn.find(slot);
  if (it != m_sendConn.end()) {
    c = Find(it->second);
    if (c && c->peerGen != info.generation) {
      // The slot belongs to a new process now; the old one is gone.
      KillLocked(*c, nullptr);
      c = nullptr;
    }
  }
  if (!c) {
    std::uint64_t id = ConnectLocked(slot, info.generation);
    c = id ? Find(id) : nullptr;
    if (!c) return 0;
  }
  std::uint64_t id = c->id;
  return QueueLocked(*c, header, payload, len) ? id : 0;
}

bool CMessageTransport::SendOnConn(std::uint64_t connId, wire::FrameHeader& header, const void* payload,
                                   std::size_t len) {
  std::lock_guard<std::mutex> guard(m_lock);
  Conn* c = Find(connId);
  return c && QueueLocked(*c, header, payload, len);
}

bool CMessageTransport::IsConnAlive(std::uint64_t connId) {
  std::lock_guard<std::mutex> guard(m_lock);
  return Find(connId) != nullptr;
}

std::uint64_t CMessageTransport::ConnForSlot(int slot) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_sendConn.find(slot);
  return it == m_sendConn.end() ? 0 : it->second;
}

bool CMessageTransport::QueueLocked(Conn& c, wire::FrameHeader& h, const void* payload, std::size_t len) {
  h.magic = wire::kMagic;
  h.senderSlot = static_cast<std::uint16_t>(m_slot);
  h.payloadLen = static_cast<std::uint32_t>(len);
  const std::size_t total = kHeader + len;
  std::size_t written = 0;
  // Someone waits for a send's or query's answer: those go out at once,
  // and with them whatever was gathered before (order is kept).
  const bool urgent = h.type == wire::kSend || h.type == wire::kReply || h.type == wire::kQueryWindow;
  // The message thread's one-way frames wait for the end of its turn (its
  // next Poll), so a round over many peers costs one write per peer however
  // slow it is. Other threads gather only a burst that follows closely.
  const bool turn = !urgent && std::this_thread::get_id() == m_pollThread;
  const std::int64_t now = urgent ? 0 : TransportNowNs();
  if (c.Pending() == 0 && !urgent && (turn || now - c.lastWriteNs < kBurstNs)) {
    const char* hp = reinterpret_cast<const char*>(&h);
    c.out.insert(c.out.end(), hp, hp + kHeader);
    if (len) c.out.insert(c.out.end(), static_cast<const char*>(payload), static_cast<const char*>(payload) + len);
    c.deferred = true;
    c.lastWriteNs = now;
    // The answer to the message this thread answers for that connection
    // goes out at once when the answer ends, and takes these frames with it:
    // no wake-up, no flusher. (Any Poll before then still sends them.)
    if (turn && c.id == m_answering) {
      if (m_deferredSince == 0) m_deferredSince = now;
      return true;
    }
    if (m_deferredSince == 0) {
      m_deferredSince = now;
      // A loop that sleeps in another dispatcher (Qt's) comes round to Poll.
      if (turn) Wake();
    }
    if (!m_flusher.joinable()) m_flusher = std::thread([this] { FlusherMain(); });
    m_flushCv.notify_one();
    return true;
  }
  if (c.Pending() == 0) {
    // Nothing queued: hand it straight to the socket. A frame without a
    // payload (a send, a reply) goes as one buffer: send() spares the
    // kernel the message header and vector that sendmsg() copies in.
    iovec iov[2];
    iov[0].iov_base = &h;
    iov[0].iov_len = kHeader;
    iov[1].iov_base = const_cast<void*>(payload);
    iov[1].iov_len = len;
    msghdr m{};
    m.msg_iov = iov;
    m.msg_iovlen = len ? 2 : 1;
    ssize_t n = len ? sendmsg(c.fd, &m, MSG_DONTWAIT | MSG_NOSIGNAL)
                    : send(c.fd, &h, kHeader, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        KillLocked(c, "write failed");
        return false;
      }
      n = 0;
    }
    // Read after the write, so that an answer does not wait for the clock.
    c.lastWriteNs = TransportNowNs();
    written = static_cast<std::size_t>(n);
    if (written == total) return true;
    c.out.clear();
    c.outOff = 0;
  }
  // Queue what the socket did not take, behind what is already waiting.
  const char* hp = reinterpret_cast<const char*>(&h);
  const char* pp = static_cast<const char*>(payload);
  if (written < kHeader) {
    c.out.insert(c.out.end(), hp + written, hp + kHeader);
    if (len) c.out.insert(c.out.end(), pp, pp + len);
  } else {
    c.out.insert(c.out.end(), pp + (written - kHeader), pp + len);
  }
  if (c.Pending() > kMaxQueuedBytes) {
    std::fprintf(stderr, "vt: process slot %d is not reading its messages\n", c.peerSlot);
    KillLocked(c, "out-queue full");
    return false;
  }
  const std::uint64_t id = c.id;
  if (urgent || c.Pending() >= kFlushThreshold) FlushLocked(c);
  if (!Find(id)) return false;
  if (c.Pending() > 0) SetWriteInterestLocked(c, true);
  return true;
}

void CMessageTransport::FlushLocked(Conn& c) {
  while (c.Pending() > 0) {
    ssize_t n = send(c.fd, c.out.data() + c.outOff, c.Pending(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      KillLocked(c, "write failed");
      return;
    }
    c.outOff += static_cast<std::size_t>(n);
  }
  c.deferred = false;  // what is left waits for the socket to drain
  if (c.Pending() == 0) {
    // A large burst (a whole status resend) does not keep its memory.
    if (c.out.capacity() > kKeepOutBytes)
      std::vector<char>().swap(c.out);
    else
      c.out.clear();
    c.outOff = 0;
    SetWriteInterestLocked(c, false);
  } else if (c.outOff > (1u << 20) && c.outOff * 2 > c.out.size()) {
    c.out.erase(c.out.begin(), c.out.begin() + static_cast<std::ptrdiff_t>(c.outOff));
    c.outOff = 0;
  }
}

void CMessageTransport::SetWriteInterestLocked(Conn& c, bool on) {
  if (c.wantWrite == on) return;
  c.wantWrite = on;
  // A parked connection has no interest to change; one that must wait for
  // room to write goes back into the set.
  if (c.parked) {
    if (on) UnparkLocked(c);
    return;
  }
  epoll_event ev{};
  ev.events = EPOLLIN | (on ? EPOLLOUT : 0u);
  ev.data.u64 = c.id;
  epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &ev);
}

void CMessageTransport::AcceptLocked() {
  for (;;) {
    int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The abstract namespace has no permissions: only our own user may talk.
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
      ::close(fd);
      continue;
    }
    AddConnLocked(fd, false);
  }
}

void CMessageTransport::ReadLocked(Conn& c, std::deque<InFrame>& out) {
  const std::uint64_t id = c.id;
  std::size_t budget = kReadBudget;
  while (budget > 0) {
    if (c.in.size() - c.inEnd < kReadChunk / 4) {
      if (c.inBegin > 0) {
        std::memmove(c.in.data(), c.in.data() + c.inBegin, c.inEnd - c.inBegin);
        c.inEnd -= c.inBegin;
        c.inBegin = 0;
      }
      if (c.in.size() - c.inEnd < kReadChunk / 4) c.in.resize(std::max(c.in.size() * 2, kReadChunk));
    }
    const std::size_t room = c.in.size() - c.inEnd;
    ssize_t n = recv(c.fd, c.in.data() + c.inEnd, room, MSG_DONTWAIT);
    if (n == 0) {
      KillLocked(c, nullptr);  // end of file: the peer closed or died
      return;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) KillLocked(c, nullptr);
      return;
    }
    c.inEnd += static_cast<std::size_t>(n);
    budget -= std::min(budget, static_cast<std::size_t>(n));
    if (!ParseLocked(c, out)) {
      std::fprintf(stderr, "vt: malformed message frame from process slot %d; connection closed\n",
                   c.peerSlot);
      KillLocked(c, nullptr);
      return;
    }
    if (!Find(id)) return;
    // Less than there was room for: the socket is drained for now, and as
    // its readiness is level-triggered, anything later is reported again.
    if (static_cast<std::size_t>(n) < room) return;
  }
}

bool CMessageTransport::ParseLocked(Conn& c, std::deque<InFrame>& out) {
  while (c.inEnd - c.inBegin >= kHeader) {
    wire::FrameHeader h;
    std::memcpy(&h, c.in.data() + c.inBegin, kHeader);
    if (h.magic != wire::kMagic || h.type < wire::kHello || h.type > wire::kLastType ||
        h.payloadLen > wire::kMaxPayload)
      return false;
    if (h.type != wire::kHello && c.peerSlot < 0) return false;  // must introduce itself first
    const std::size_t need = kHeader + h.payloadLen;
    if (c.inEnd - c.inBegin < need) {
      // Make room for the whole frame (bounded by kMaxPayload above).
      if (c.in.size() - c.inBegin < need) {
        std::memmove(c.in.data(), c.in.data() + c.inBegin, c.inEnd - c.inBegin);
        c.inEnd -= c.inBegin;
        c.inBegin = 0;
        if (c.in.size() < need + kReadChunk) c.in.resize(need + kReadChunk);
      }
      break;
    }
    const char* body = c.in.data() + c.inBegin + kHeader;
    c.inBegin += need;
    if (h.type == wire::kHello) {
      if (h.senderSlot >= CProcessTable::kMaxSlots || c.peerSlot >= 0) return false;
      c.peerSlot = h.senderSlot;
      c.peerGen = h.senderGen;
      // Answer this process on the connection it opened, unless we already
      // talk to it on our own: each side keeps one sending connection, so
      // its messages stay in order.
      auto it = m_sendConn.find(c.peerSlot);
      Conn* current = it == m_sendConn.end() ? nullptr : Find(it->second);
      if (!current || current->peerGen != c.peerGen) m_sendConn[c.peerSlot] = c.id;
      continue;
    }
    InFrame f;
    f.h = h;
    f.h.senderSlot = static_cast<std::uint16_t>(c.peerSlot);
    f.connId = c.id;
    if (h.payloadLen) f.payload.assign(body, body + h.payloadLen);
    out.push_back(std::move(f));
  }
  if (c.inBegin == c.inEnd) c.inBegin = c.inEnd = 0;
  return true;
}

void CMessageTransport::FlushDeferredLocked() {
  if (m_deferredSince == 0) return;
  m_deferredSince = 0;
  std::vector<std::uint64_t> ids;
  for (auto& [id, c] : m_conns)
    if (c->deferred) ids.push_back(id);
  for (std::uint64_t id : ids)
    if (Conn* c = Find(id)) {
      FlushLocked(*c);
      if (Conn* still = Find(id); still && still->Pending() > 0) SetWriteInterestLocked(*still, true);
    }
}

void CMessageTransport::FlusherMain() {
  std::unique_lock<std::mutex> lock(m_lock);
  while (!m_stopFlusher) {
    if (m_deferredSince == 0) {
      m_flushCv.wait(lock);
      continue;
    }
    const std::int64_t due = m_deferredSince + kGatherNs;
    const std::int64_t now = TransportNowNs();
    if (now < due) {
      m_flushCv.wait_for(lock, std::chrono::nanoseconds(due - now));
      continue;
    }
    FlushDeferredLocked();
  }
}

bool CMessageTransport::Poll(int timeoutMs, std::deque<InFrame>& out) {
  if (m_epoll < 0) return false;
  // Going to wait (or just looking): what was gathered goes out first.
  // Before a wait the connections read directly are watched again; a look
  // reads them itself, so that a caller that looks between its sends does
  // not take them out and back in each time.
  bool tookIn = false;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    FlushGatheredLocked();
    if (timeoutMs != 0)
      UnparkAllLocked();
    else
      tookIn = ReadParkedLocked(out);
  }
  epoll_event events[64];
  int n = epoll_wait(m_epoll, events, 64, timeoutMs);
  if (n <= 0) return tookIn;
  std::lock_guard<std::mutex> guard(m_lock);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t id = events[i].data.u64;
    if (id == kListenId) {
      AcceptLocked();
    } else if (id == kWakeId) {
      // An eventfd hands over (and clears) its whole count in one read.
      std::uint64_t v;
      while (read(m_wake, &v, sizeof v) < 0 && errno == EINTR) {
      }
    } else if (id & kWatchTag) {
      m_readyFds.push_back(static_cast<int>(id & 0xFFFFFFFFu));
    } else if (Conn* c = Find(id)) {
      if (events[i].events & EPOLLOUT) FlushLocked(*c);
      if (!Find(id)) continue;
      if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) ReadLocked(*c, out);
    }
  }
  return true;
}

bool CMessageTransport::ReadConn(std::uint64_t connId, std::deque<InFrame>& out) {
  std::lock_guard<std::mutex> guard(m_lock);
  Conn* c = Find(connId);
  if (!c) return true;
  if (TakeInLocked(*c, out)) return true;
  // Nothing yet, and the thread is going to look again: while it does, the
  // connection leaves the poll set. A socket in an epoll set wakes that set
  // on every frame that reaches it, and that costs the peer's send as much
  // as a tenth of a round trip. It stays out until the thread next waits
  // (Poll, UnparkAll) or has to wait for room to write.
  if (!c->parked && !c->wantWrite && epoll_ctl(m_epoll, EPOLL_CTL_DEL, c->fd, nullptr) == 0) {
    c->parked = true;
    m_parked.push_back(connId);
  }
  return false;
}

void CMessageTransport::UnparkAll() {
  std::lock_guard<std::mutex> guard(m_lock);
  UnparkAllLocked();
}

void CMessageTransport::UnparkAllLocked() {
  for (std::uint64_t id : m_parked)
    if (Conn* c = Find(id)) UnparkLocked(*c);
  m_parked.clear();
}

bool CMessageTransport::ReadParkedLocked(std::deque<InFrame>& out) {
  bool tookIn = false;
  // A connection that ended meanwhile leaves the list.
  std::size_t kept = 0;
  for (std::uint64_t id : m_parked) {
    Conn* c = Find(id);
    if (!c) continue;
    tookIn = TakeInLocked(*c, out) || tookIn;
    if (Find(id)) m_parked[kept++] = id;
  }
  m_parked.resize(kept);
  return tookIn;
}

bool CMessageTransport::TakeInLocked(Conn& c, std::deque<InFrame>& out) {
  const std::uint64_t id = c.id;
  const std::size_t before = out.size();
  ReadLocked(c, out);
  return out.size() != before || !Find(id);
}

void CMessageTransport::UnparkLocked(Conn& c) {
  if (!c.parked) return;
  c.parked = false;
  epoll_event ev{};
  ev.events = EPOLLIN | (c.wantWrite ? EPOLLOUT : 0u);
  ev.data.u64 = c.id;
  // Back in the set, whatever it holds already is reported by the next
  // wait. A connection that cannot be watched would never be heard again.
  if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, c.fd, &ev) != 0) KillLocked(c, "cannot be watched");
}

void CMessageTransport::FlushGathered() {
  std::lock_guard<std::mutex> guard(m_lock);
  FlushGatheredLocked();
}

void CMessageTransport::FlushGatheredLocked() {
  m_pollThread = std::this_thread::get_id();
  FlushDeferredLocked();
}

void CMessageTransport::Wake() {
  if (m_wake < 0) return;
  std::uint64_t one = 1;
  ssize_t r = write(m_wake, &one, sizeof one);
  (void)r;
}

bool CMessageTransport::WatchFd(int fd) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_epoll < 0 || fd < 0) return false;
  // One-shot: a descriptor that stays readable is reported again only when
  // its owner has had its turn and asks for more.
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLONESHOT;
  ev.data.u64 = kWatchTag | static_cast<std::uint32_t>(fd);
  if (epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &ev) == 0) return true;
  return errno == ENOENT && epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) == 0;
}

void CMessageTransport::UnwatchFd(int fd) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_epoll >= 0 && fd >= 0) epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
  m_readyFds.erase(std::remove(m_readyFds.begin(), m_readyFds.end(), fd), m_readyFds.end());
}

void CMessageTransport::TakeReadyFds(std::vector<int>& out) {
  std::lock_guard<std::mutex> guard(m_lock);
  out.insert(out.end(), m_readyFds.begin(), m_readyFds.end());
  m_readyFds.clear();
}

std::size_t CMessageTransport::PendingOutput() {
  std::lock_guard<std::mutex> guard(m_lock);
  std::size_t total = 0;
  for (auto& [id, c] : m_conns) total += c->Pending();
  return total;
}

void CMessageTransport::FlushAll(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::vector<pollfd> fds;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      std::vector<std::uint64_t> ids;
      for (auto& [id, c] : m_conns)
        if (c->Pending() > 0) ids.push_back(id);
      for (std::uint64_t id : ids)
        if (Conn* c = Find(id)) FlushLocked(*c);
      for (auto& [id, c] : m_conns)
        if (c->Pending() > 0) fds.push_back(pollfd{c->fd, POLLOUT, 0});
    }
    if (fds.empty()) return;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(left.count(), 50)));
  }
}
