// Socket transactions: the address text, the reply frame parsers of both
// transfer modes on blocks as the socket hands them on, and whole
// exchanges with a scripted loopback peer of the test's own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editor/link/NX_CommSocket.h"
#include "editor/link/NX_SocketTransaction.h"
#include "editor/link/NX_SocketTransactionOwner.h"
#include "editor/link/tests/TraceCapture.h"
#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/MessageLoop.h"

namespace {

using Tx = CNX_SocketTransaction;

// The owner in small: a window that counts the reply messages.
class COwner : public CWnd, public CNX_SocketTransactionOwner {
 public:
  explicit COwner(int mode) : m_mode(mode) {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "owner", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~COwner() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  CWnd* GetTransactionWindow() override { return this; }
  int GetTransferMode() override { return m_mode; }
  int replies = 0;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == Tx::WM_TRANSACTION_REPLY && wParam == 0 && lParam == 0) {
      ++replies;
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }

 private:
  int m_mode;
};

// A loopback peer: takes one connection, reads whole blocks and answers
// each with the next script entry, sent as the chunks it lists (a pause
// between them, so each arrives as a block of its own).
class CPeer {
 public:
  CPeer(int blockSize, std::vector<std::vector<std::string>> script)
      : m_block(blockSize), m_script(std::move(script)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(m_listen, 1);
    socklen_t len = sizeof sa;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len);
    m_port = ntohs(sa.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~CPeer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
  }
  int Port() const { return m_port; }
  std::vector<std::string> Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
  }

 private:
  bool Wait(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!m_stop)
      if (::poll(&p, 1, 50) > 0) return true;
    return false;
  }
  void Serve() {
    if (!Wait(m_listen)) return;
    const int fd = ::accept(m_listen, nullptr, nullptr);
    std::string in;
    size_t next = 0;
    while (Wait(fd)) {
      char buf[256];
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
      while (in.size() >= static_cast<size_t>(m_block)) {
        {
          std::lock_guard<std::mutex> lock(m_mutex);
          m_received.push_back(in.substr(0, static_cast<size_t>(m_block)));
        }
        in.erase(0, static_cast<size_t>(m_block));
        if (next < m_script.size()) {
          for (const std::string& chunk : m_script[next]) {
            ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
          ++next;
        }
      }
    }
    ::close(fd);
  }

  int m_block;
  std::vector<std::vector<std::string>> m_script;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::string> m_received;
  std::thread m_thread;
};

constexpr DWORD kLoopback = 0x0100007F;  // 127.0.0.1, low byte first

// A frame of transfer mode 0 with the payload.
std::string Frame(const std::string& payload, char kind = 'W') {
  char length[4];
  std::snprintf(length, sizeof length, "%03d", static_cast<int>(payload.size()));
  return std::string("~") + kind + "1234567" + length + payload + "\\00";
}

std::string Pad(std::string text, size_t n) {
  text.resize(n, '\0');
  return text;
}

class SocketTransactionTest : public ::testing::Test {
 protected:
  // Real time: the three seconds a reply may take are room for a loaded
  // machine, and only the silent peer waits them out.
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(SocketTransactionTest, FormatAddressWritesLowByteFirstOrNothing) {
  struct Row {
    DWORD address;
    int size;
    const char* text;  // null: does not fit
  } rows[] = {
      {0x0100A8C0, 16, "192.168.0.1"}, {0x0100A8C0, 12, "192.168.0.1"}, {0x0100A8C0, 11, nullptr},
      {0xFFFFFFFF, 16, "255.255.255.255"}, {0xFFFFFFFF, 15, nullptr}, {0, 8, "0.0.0.0"},
  };
  for (const Row& r : rows) {
    char buffer[20];
    std::memset(buffer, 'x', sizeof buffer);
    char* out = Tx::FormatAddress(r.address, buffer, r.size);
    if (r.text) {
      EXPECT_EQ(out, buffer);
      EXPECT_STREQ(buffer, r.text);
    } else {
      EXPECT_EQ(out, nullptr);
      EXPECT_EQ(buffer[0], 'x');
    }
  }
}

// The blocks as the socket hands them on, and the frames that reach the
// transaction (post mode: one reply message each).
TEST_F(SocketTransactionTest, ReplyFramesAreCutFromTheBlocks) {
  const std::string good = Frame("abc");
  std::string badLength = "~W1234567200";
  badLength += std::string(120, 'z');
  struct Row {
    const char* what;
    int mode;
    std::vector<std::string> blocks;
    int delivered;
    std::string last;
  } rows[] = {
      {"frame then zero bytes", 0, {Pad(good, 64)}, 1, good},
      {"empty payload", 0, {Frame("")}, 1, Frame("")},
      {"split over two blocks", 0, {Frame(std::string(60, 'p')).substr(0, 64), Pad(Frame(std::string(60, 'p')).substr(64), 64)},
       1, Frame(std::string(60, 'p'))},
      {"no backslash after the payload, then a frame", 0,
       {Pad(std::string("~W1234567003abcX00") + good, 64)}, 1, good},
      {"length not digits", 0, {std::string("~R1234567a1b\\00")}, 1, "~R1234567a1b\\00"},
      {"length 200", 0, {badLength.substr(0, 64), badLength.substr(64)}, 0, ""},
      {"length 200, then a frame", 0, {badLength.substr(0, 64), Pad(good, 64)}, 1, good},
      {"largest payload", 0,
       {Frame(std::string(113, 'L')).substr(0, 64), Frame(std::string(113, 'L')).substr(64, 64)}, 1,
       Frame(std::string(113, 'L'))},
      {"other kind", 0, {Pad("~X1234567003abc\\00", 64)}, 0, ""},
      {"no tilde", 0, {Pad("W1234567003abc\\00", 64)}, 0, ""},
      {"panel frame", 1, {Pad("xx~F12,ok\\00tail", 32)}, 1, "~F12,ok\\00"},
      {"panel frame without its end", 1, {Pad("~F" + std::string(30, 'a'), 32)}, 0, ""},
      {"end beyond 64", 1, {"~F" + std::string(66, 'a') + "\\00"}, 0, ""},
      {"other panel kind", 1, {Pad("~Q12\\00", 32)}, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    COwner owner(r.mode);
    Tx tx;
    tx.SetOwner(&owner);
    tx.SetPostMode(1);
    CNX_CommSocket socket(&tx);
    for (const std::string& b : r.blocks)
      socket.HandleBlock(reinterpret_cast<const BYTE*>(b.data()), static_cast<int>(b.size()));
    PumpMessages();
    EXPECT_EQ(owner.replies, r.delivered);
    BYTE reply[256];
    int length = -1;
    tx.GetReply(reply, &length);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), static_cast<size_t>(length)), r.last);
  }
}

TEST_F(SocketTransactionTest, ExchangesWithAPeer) {
  const std::string reply = Frame(std::string(60, 'r'));
  CPeer peer(64, {{reply.substr(0, 64), Pad(reply.substr(64), 64)}, {Pad(Frame("ok"), 64)}});
  COwner owner(0);
  Tx tx;
  tx.SetOwner(&owner);
  tx.SetAddress(kLoopback);
  tx.SetPort(peer.Port());
  EXPECT_EQ(tx.GetBlockSize(), 64);
  const int beeps = BeepCount();
  TraceCapture trace;
  // Longer than a block: refused before anything goes.
  BYTE data[128] = {0};
  std::memset(data, 'y', 65);
  int length = -1;
  EXPECT_EQ(tx.Transact(data, 65, sizeof(data), &length), Tx::kNoReply);
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_TRUE(trace.Said("request of 65 bytes not sent"));
  // A short request goes as one block padded with zero bytes; the reply
  // comes in two blocks and replaces the data.
  std::memcpy(data, "hello", 5);
  EXPECT_EQ(tx.Transact(data, 5, sizeof(data), &length), Tx::kDone);
  EXPECT_EQ(tx.GetState(), Tx::kConnected);
  ASSERT_EQ(length, static_cast<int>(reply.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), reply.size()), reply);
  // A reply longer than the caller's buffer (17 bytes into 8) is cut to
  // the buffer: nothing past it is written.
  std::memset(data, '#', sizeof(data));
  std::memcpy(data, "again", 5);
  EXPECT_EQ(tx.Transact(data, 5, 8, &length), Tx::kDone);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(data[8], '#');
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 8), Frame("ok").substr(0, 8));
  EXPECT_EQ(peer.Received(), (std::vector<std::string>{Pad("hello", 64), Pad("again", 64)}));
  // The peer says no more: no reply after three seconds.
  const DWORD start = GetTickCount();
  EXPECT_EQ(tx.Transact(data, 5, sizeof(data), &length), Tx::kNoReply);
  // It waited its three seconds (the scaled clock rounds a tick either way).
  EXPECT_GE(GetTickCount() - start + 20, Tx::kWaitMs);
  EXPECT_EQ(owner.replies, 0);
}

TEST_F(SocketTransactionTest, PostModeTellsTheOwner) {
  CPeer peer(32, {{Pad("~P7,done\\00", 32)}});
  COwner owner(1);
  Tx tx;
  tx.SetOwner(&owner);
  tx.SetPostMode(1);
  tx.SetAddress(kLoopback);
  tx.SetPort(peer.Port());
  BYTE data[32] = {'q'};
  int length = -1;
  const int beeps = BeepCount();
  BYTE big[40] = {0};
  EXPECT_EQ(tx.Transact(big, 33, sizeof(big), &length), Tx::kNoReply);
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_EQ(tx.Transact(data, 1, sizeof(data), &length), Tx::kDone);
  EXPECT_EQ(length, -1);
  ASSERT_TRUE(WaitServingMessages([&] { return owner.replies > 0; }, 20000, WAIT_PUMP_ALL));
  BYTE reply[256];
  tx.GetReply(reply, &length);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), static_cast<size_t>(length)), "~P7,done\\00");
  EXPECT_EQ(peer.Received(), std::vector<std::string>{Pad("q", 32)});
}

TEST_F(SocketTransactionTest, NoConnectionGivesTwo) {
  COwner owner(0);
  BYTE data[128] = {0};
  int length = 0;
  {
    // Address 0 and port 0: no connection is tried.
    Tx tx;
    tx.SetOwner(&owner);
    EXPECT_FALSE(tx.HasAddress());
    EXPECT_EQ(tx.Transact(data, 4, sizeof(data), &length), Tx::kNotConnected);
    EXPECT_EQ(tx.GetState(), Tx::kClosed);
  }
  {
    // A bound port nobody listens on refuses the connection.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    Tx tx;
    tx.SetOwner(&owner);
    tx.SetAddress(kLoopback);
    tx.SetPort(ntohs(sa.sin_port));
    EXPECT_EQ(tx.Transact(data, 4, sizeof(data), &length), Tx::kNotConnected);
    EXPECT_EQ(tx.GetState(), Tx::kFailed);
    ::close(fd);
  }
  EXPECT_EQ(owner.replies, 0);
}

}  // namespace
