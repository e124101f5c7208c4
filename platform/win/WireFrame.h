// The frames that carry window messages between the suite's processes. A
// connection is a byte stream of frames: a fixed little-endian header, then
// payloadLen bytes. Only the two ends of one build talk to each other (the
// namespace and user keep others out), but every field is still checked on
// arrival, because a peer may die in mid-frame or misbehave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wire {

constexpr std::uint16_t kMagic = 0x5456;  // "VT"

enum FrameType : std::uint8_t {
  kHello = 1,        // first frame of a connection: who is calling
  kPost = 2,         // queued message
  kSend = 3,         // synchronous message: a kReply with the same seq follows
  kSendNotify = 4,   // handled at once, no reply
  kReply = 5,        // result of a kSend or kQueryWindow
  kBroadcast = 6,    // posted to every top-level window of the receiver
  kNotifyBatch = 7,  // payload holds BatchRecord records for one window
  kQueryWindow = 8,  // "does this window exist?": reply lParam 1 or 0
};
constexpr std::uint8_t kLastType = kQueryWindow;

// Header flags.
constexpr std::uint8_t kFlagCopyData = 0x01;  // payload is copy-data bytes, dwData its kind
constexpr std::uint8_t kFlagNoWindow = 0x02;  // reply: the target window does not exist
// kNotifyBatch: every record is the header's msg and the payload holds
// CompactRecord records.
constexpr std::uint8_t kFlagSameMessage = 0x04;

struct FrameHeader {
  std::uint16_t magic;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint16_t senderSlot;
  std::uint16_t reserved;
  std::uint32_t seq;
  std::uint32_t senderTid;
  std::uint32_t target;  // HWND (HWND_BROADCAST for every top-level window)
  std::uint32_t msg;
  std::uint64_t wParam;
  std::int64_t lParam;
  std::uint64_t dwData;
  std::uint32_t payloadLen;
  std::uint32_t senderGen;  // kHello: generation of the sender's slot
};
static_assert(sizeof(FrameHeader) == 56, "wire layout");

// One record of a kNotifyBatch payload.
struct BatchRecord {
  std::uint32_t msg;
  std::uint32_t reserved;
  std::uint64_t wParam;
  std::int64_t lParam;
};
static_assert(sizeof(BatchRecord) == 24, "wire layout");

// One record of a kNotifyBatch payload with kFlagSameMessage: a burst whose
// records share their message and whose values are below 2^32 (a status
// resend: a destination and a packed status) travels in a third of the
// bytes. The values come back zero-extended.
struct CompactRecord {
  std::uint32_t wParam;
  std::uint32_t lParam;
};
static_assert(sizeof(CompactRecord) == 8, "wire layout");

// Hands each record of a kNotifyBatch payload to f(msg, wParam, lParam),
// which returns false to stop. False when the payload is not a whole
// number of records of its layout (nothing is handed over then).
template <class F>
bool ForEachBatchRecord(const FrameHeader& h, const char* payload, std::size_t size, F&& f) {
  if (h.flags & kFlagSameMessage) {
    if (size % sizeof(CompactRecord) != 0) return false;
    for (std::size_t at = 0; at < size; at += sizeof(CompactRecord)) {
      CompactRecord r;
      std::memcpy(&r, payload + at, sizeof r);
      if (!f(h.msg, static_cast<std::uint64_t>(r.wParam), static_cast<std::int64_t>(r.lParam))) break;
    }
    return true;
  }
  if (size % sizeof(BatchRecord) != 0) return false;
  for (std::size_t at = 0; at < size; at += sizeof(BatchRecord)) {
    BatchRecord r;
    std::memcpy(&r, payload + at, sizeof r);
    if (!f(r.msg, r.wParam, r.lParam)) break;
  }
  return true;
}

// Largest payload accepted: copy-data records up to 64 MiB, a little more
// for batches.
constexpr std::uint32_t kMaxPayload = 64u * 1024u * 1024u + 4096u;

}  // namespace wire
