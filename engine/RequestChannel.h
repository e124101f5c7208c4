// The request channel between a client process and the engine host.
//
// Each client process owns one request area: a named page-file mapping
// "REPMMFS_Request.<slot>.<generation>" holding one request slot per nesting
// level (a handler of a notification may itself call the engine while an
// outer request waits). A call writes its arguments into the slot of its
// level, sends "CNXWM_ThisSucks" to the engine window with the request code
// in wParam and the slot's address (process slot, generation, level) in
// lParam, and reads the answer from the same slot once the send returns.
// No request data ever sits in the shared section or in a mapping that two
// processes write, so concurrent callers cannot overwrite each other.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/RequestPayload.h"
#include "engine/SharedSection.h"
#include "platform/core/WinTypes.h"

namespace engine {

constexpr int kRequestLevels = 16;
constexpr uint32_t kRequestArgBytes = 8 * 1024;
constexpr uint32_t kRequestOutBytes = 8 * 1024;
constexpr uint32_t kAreaMagic = 0x41525456;  // "VTRA"

// One request in flight.
struct RequestSlot {
  std::atomic<uint32_t> seq;      // the client's number of the request
  std::atomic<uint32_t> doneSeq;  // set to seq by the host once answered
  int32_t code;
  int32_t result;
  HWND window;
  uint32_t argBytes;
  uint32_t outBytes;
  uint32_t reserved;
  uint8_t args[kRequestArgBytes];
  uint8_t out[kRequestOutBytes];
};

struct RequestArea {
  uint32_t magic;
  uint32_t size;
  ProcessId owner;
  RequestSlot slots[kRequestLevels];
};

// What came back from a request. A short answer (a name, a few numbers)
// is kept inline; a longer one on the heap.
struct Reply {
  bool delivered = false;  // false: no engine, or it died meanwhile
  int result = 0;

  void SetOut(const uint8_t* p, size_t n);
  PayloadReader Reader() const {
    return n_ <= sizeof small_ ? PayloadReader(small_, n_) : PayloadReader(large_.data(), large_.size());
  }

 private:
  uint8_t small_[64];
  size_t n_ = 0;
  std::vector<uint8_t> large_;
};

// The arguments of one request, in the order the host reads them.
struct RequestArgs {
  std::vector<uint8_t> bytes;
  PayloadWriter w{&bytes};
  RequestArgs& Int(int v) {
    w.Int(v);
    return *this;
  }
  RequestArgs& Text(const char* s) {
    w.Text(s);
    return *this;
  }
  RequestArgs& Ints(const int* v, int n) {
    w.Ints(v, n);
    return *this;
  }
};

// Longest text a request carries: a stub refuses a longer one as too long, so
// a caller's unterminated buffer is never read far; the host takes anything
// beyond it as a bad request.
constexpr size_t kMaxRequestText = 1024;

inline bool SentTextTooLong(const char* s) { return s && strnlen(s, kMaxRequestText + 1) > kMaxRequestText; }

// What a stub answers: the host's result, or without a host kNotConnected for
// a call that answers a code and 0 for one that answers a flag or a count.
inline int ReplyCode(const Reply& r) { return r.delivered ? r.result : kNotConnected; }
inline int ReplyOrZero(const Reply& r) { return r.delivered ? r.result : 0; }

// Sends one request to the engine and waits for its answer.
Reply EngineCall(int code, HWND window, const std::vector<uint8_t>& args = {});

// The engine's window when a host runs, else 0.
HWND EngineWindow();

// The name of a client's request area.
std::string RequestAreaName(int slot, uint32_t generation);

// lParam of a request: where its slot lives.
LPARAM PackRequestAddress(int slot, uint32_t generation, int level);
void UnpackRequestAddress(LPARAM lParam, int* slot, uint32_t* generation, int* level);

// The registered number of "CNXWM_ThisSucks".
UINT RequestMessage();

}  // namespace engine
