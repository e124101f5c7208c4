/*
 * Carries a call from this process to the engine window and brings the answer back. EngineCall
 * finds the window, gets the request area from MyArea, fills the slot of the current nesting level
 * and sends a message whose lParam names that slot. Once the send returns, the slot's sequence
 * numbers show whether this request was answered. g_callMutex is held throughout, so threads of
 * one process take turns.
 */
#include "engine/RequestChannel.h"

#include <pthread.h>

#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/EngineLog.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/ProcessTable.h"
#include "platform/win/Messages.h"

namespace engine {

namespace {

// The stub's per-process lock: recursive, so that a notification handler
// may call the engine while an outer call of the same thread waits.
std::recursive_mutex g_callMutex;
// Index of the next free slot in the area, changed only under g_callMutex.
int g_level = 0;

struct AreaHandle {
  HANDLE mapping = nullptr;
  RequestArea* area = nullptr;
  int slot = -1;
  uint32_t generation = 0;
};
AreaHandle g_area;

// A forked child has a process slot of its own and makes an area of its
// own: the fork forgets the parent's (its mapping stays, as the child's
// copy of the parent's memory does).
void ForgetAreaInChild() { g_area = AreaHandle{}; }

// Creates the area at the first call and keeps it; a failure leaves g_area empty, so the next call
// tries again. Must run under g_callMutex.
RequestArea* MyArea() {
  if (g_area.area) return g_area.area;
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, ForgetAreaInChild); });
  const int slot = CProcessTable::MySlot();
  if (slot < 0) {
    EngineLog("engine: no process slot, requests cannot be sent");
    return nullptr;
  }
  const uint32_t gen = CProcessTable::MyGeneration();
  const std::string name = RequestAreaName(slot, gen);
  HANDLE h = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                               static_cast<DWORD>(sizeof(RequestArea)), name.c_str());
  if (!h) {
    EngineLog("engine: cannot create the request area %s", name.c_str());
    return nullptr;
  }
  auto* area = static_cast<RequestArea*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  // An existing mapping of this name keeps its own size, so the size is checked before the header
  // is written.
  if (!area || GetFileMappingSize(h) < sizeof(RequestArea)) {
    EngineLog("engine: cannot map the request area %s", name.c_str());
    if (area) UnmapViewOfFile(area);
    CloseHandle(h);
    return nullptr;
  }
  area->magic = kAreaMagic;
  area->size = sizeof(RequestArea);
  area->owner = CurrentProcessId();
  g_area = AreaHandle{h, area, slot, gen};
  return area;
}

}  // namespace

std::string RequestAreaName(int slot, uint32_t generation) {
  return "REPMMFS_Request." + std::to_string(slot) + "." + std::to_string(generation);
}

LPARAM PackRequestAddress(int slot, uint32_t generation, int level) {
  // Bits 0-7 hold the level, bits 8-23 the slot, and the generation starts at bit 24: slot 3,
  // generation 2, level 1 give 0x02000301. A full 32-bit generation reaches bit 55, so LPARAM must
  // be 64 bits wide.
  const uint64_t v = (static_cast<uint64_t>(generation) << 24) |
                     (static_cast<uint64_t>(slot & 0xFFFF) << 8) |
                     static_cast<uint64_t>(level & 0xFF);
  return static_cast<LPARAM>(v);
}

void UnpackRequestAddress(LPARAM lParam, int* slot, uint32_t* generation, int* level) {
  const auto v = static_cast<uint64_t>(lParam);
  *level = static_cast<int>(v & 0xFF);
  *slot = static_cast<int>((v >> 8) & 0xFFFF);
  *generation = static_cast<uint32_t>(v >> 24);
}

UINT RequestMessage() {
  static const UINT msg = RegisterWindowMessage(kMsgRequest);
  return msg;
}

HWND EngineWindow() {
  SharedSection* s = Section();
  return s ? s->runningEngineWindow.load(std::memory_order_acquire) : 0;
}

Reply EngineCall(int code, HWND window, const std::vector<uint8_t>& args) {
  Reply reply;
  const HWND engine = EngineWindow();
  if (!engine) return reply;
  if (args.size() > kRequestArgBytes) {
    EngineLog("engine: request %d has %zu argument bytes, more than %u", code, args.size(),
              kRequestArgBytes);
    return reply;
  }
  std::lock_guard<std::recursive_mutex> guard(g_callMutex);
  RequestArea* area = MyArea();
  if (!area) return reply;
  if (g_level >= kRequestLevels) {
    EngineLog("engine: requests nested more than %d deep; request %d refused", kRequestLevels, code);
    return reply;
  }
  // An outer call waiting at level 0 keeps its slot; a call made by a handler meanwhile gets level
  // 1.
  const int level = g_level++;
  RequestSlot& slot = area->slots[level];
  const uint32_t seq = slot.seq.load(std::memory_order_relaxed) + 1;
  slot.code = code;
  slot.window = window;
  slot.result = 0;
  slot.outBytes = 0;
  slot.argBytes = static_cast<uint32_t>(args.size());
  if (!args.empty()) std::memcpy(slot.args, args.data(), args.size());
  slot.doneSeq.store(0, std::memory_order_relaxed);
  // Stored last with release order, so a host that loads this seq with acquire sees the fields
  // written above.
  slot.seq.store(seq, std::memory_order_release);
  // The host writes the answer just before it replies: its lines are read
  // from the host's cache while the reply is taken in.
  PrefetchOnNextMessage(&slot, offsetof(RequestSlot, args));
  PrefetchOnNextMessage(slot.out, 64);

  SendMessage(engine, RequestMessage(), static_cast<WPARAM>(code),
              PackRequestAddress(g_area.slot, g_area.generation, level));
  --g_level;

  if (slot.doneSeq.load(std::memory_order_acquire) != seq) return reply;  // the host died
  reply.delivered = true;
  reply.result = slot.result;
  // A count beyond the out buffer is taken as 0: delivered stays true, but a reader's first Int or
  // Text fails.
  const uint32_t n = slot.outBytes <= kRequestOutBytes ? slot.outBytes : 0;
  reply.SetOut(slot.out, n);
  return reply;
}

void Reply::SetOut(const uint8_t* p, size_t n) {
  n_ = n;
  // Up to 64 bytes stay inline and 65 go to large_; n_ tells Reader which one to use.
  if (n <= sizeof small_) {
    if (n) std::memcpy(small_, p, n);
  } else {
    large_.assign(p, p + n);
  }
}

}  // namespace engine
