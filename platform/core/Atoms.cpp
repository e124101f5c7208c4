/*
 * Keeps two name tables in a shared segment: atoms, which are reference counted and can be freed,
 * and message names, which keep their slot once entered. A name's number is its slot index plus
 * 0xC000, so a number leads straight back to its slot, while a name is found by a linear scan that
 * ignores case. Code that touches the segment holds a nametable::Lock and checks seg() for null
 * first. Message numbers are also cached per process, under a separate mutex.
 */
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/NameTable.h"

namespace {

constexpr ATOM kFirstStringAtom = 0xC000;
constexpr UINT kFirstMessage = 0xC000;

// "#123" names the integer atom 123; returns 0 when the text is not one.
ATOM IntegerAtom(const char* name) {
  // A lone "#" and "#0" both give 0, so zero is never a usable integer atom.
  if (name[0] != '#' || !name[1]) return 0;
  unsigned long v = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    v = v * 10 + static_cast<unsigned long>(*p - '0');
    // Checking after each digit keeps v small, so a long digit string cannot overflow it: "#49151"
    // is the largest accepted, "#49152" is refused.
    if (v >= kFirstStringAtom) return 0;
  }
  return static_cast<ATOM>(v);
}

// The caller must hold the table lock. A slot with refs 0 is free and is skipped whatever its name
// field holds.
int FindAtom(nametable::Segment* seg, const char* name) {
  for (int i = 0; i < MAX_GLOBAL_ATOMS; ++i)
    if (seg->atoms[i].refs && strcasecmp(seg->atoms[i].name, name) == 0) return i;
  return -1;
}

bool ValidAtomName(const char* name) {
  // The length must stay below the field size to leave room for the terminator.
  if (!name || !*name || std::strlen(name) >= static_cast<std::size_t>(nametable::kAtomNameBytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Message numbers never change while this process lives, so a process asks
// the shared table once per name.
struct MessageCache {
  std::mutex lock;
  std::unordered_map<std::string, UINT> numbers;
};

// Allocated once and never deleted, so the cache stays usable while static objects are being
// destroyed at exit.
MessageCache& Cache() {
  static auto* c = new MessageCache;
  return *c;
}

// Folds case so that spellings the table treats as equal share one cache entry. The cast matters
// because tolower is undefined for negative char values.
std::string Folded(const char* name) {
  std::string s = name;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
  if (!ValidAtomName(name)) return 0;
  if (name[0] == '#') {
    ATOM a = IntegerAtom(name);
    if (!a) SetLastError(ERROR_INVALID_PARAMETER);
    return a;
  }
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  if (!seg) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  int i = FindAtom(seg, name);
  if (i >= 0) {
    // The count stops at its maximum; wrapping to 0 would mark a slot in use as free.
    if (seg->atoms[i].refs < 0xFFFFFFFFu) ++seg->atoms[i].refs;
    return static_cast<ATOM>(kFirstStringAtom + i);
  }
  // The free slot is taken under the same lock as the failed search, so two processes cannot enter
  // one name twice.
  for (i = 0; i < MAX_GLOBAL_ATOMS; ++i) {
    if (seg->atoms[i].refs == 0) {
      nametable::CopyName(seg->atoms[i].name, nametable::kAtomNameBytes, name);
      seg->atoms[i].refs = 1;
      return static_cast<ATOM>(kFirstStringAtom + i);
    }
  }
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return 0;
}

ATOM GlobalFindAtom(LPCSTR name) {
  if (!ValidAtomName(name)) return 0;
  if (name[0] == '#') return IntegerAtom(name);
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  int i = seg ? FindAtom(seg, name) : -1;
  if (i < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return static_cast<ATOM>(kFirstStringAtom + i);
}

// Returns 0 on success and the atom itself on failure, the reverse of the other atom calls.
ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom < kFirstStringAtom) return 0;  // integer atoms are never stored
  const int i = atom - kFirstStringAtom;
  if (i >= MAX_GLOBAL_ATOMS) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  if (!seg || seg->atoms[i].refs == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  if (--seg->atoms[i].refs == 0) seg->atoms[i].name[0] = 0;
  return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  if (!buffer || size <= 0 || atom == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name;
  if (atom < kFirstStringAtom) {
    char text[16];
    std::snprintf(text, sizeof text, "#%u", static_cast<unsigned>(atom));
    name = text;
  } else {
    const int i = atom - kFirstStringAtom;
    nametable::Lock lock;
    nametable::Segment* seg = lock.seg();
    if (i >= MAX_GLOBAL_ATOMS || !seg || seg->atoms[i].refs == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    name = seg->atoms[i].name;
  }
  // A long name is cut to size - 1 characters and still terminated: "#123" with size 4 gives "#12"
  // and returns 3.
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = 0;
  return static_cast<UINT>(n);
}

UINT RegisterMessageName(LPCSTR name) {
  if (!name || !*name || std::strlen(name) >= static_cast<std::size_t>(nametable::kNameBytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = Folded(name);
  MessageCache& cache = Cache();
  {
    // This mutex is released before the table lock is taken. Two threads may both miss here, but
    // the second then finds the first one's entry and gets the same number.
    std::lock_guard<std::mutex> guard(cache.lock);
    auto it = cache.numbers.find(key);
    if (it != cache.numbers.end()) return it->second;
  }
  UINT number = 0;
  {
    nametable::Lock lock;
    nametable::Segment* seg = lock.seg();
    if (!seg) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    int freeIndex = -1;
    for (int i = 0; i < nametable::kMaxMessages; ++i) {
      const char* entry = seg->messages[i].name;
      if (!entry[0]) {
        // Remembers the first free slot but scans on, since the name may sit in a later one.
        if (freeIndex < 0) freeIndex = i;
        continue;
      }
      if (strcasecmp(entry, name) == 0) {
        number = kFirstMessage + static_cast<UINT>(i);
        break;
      }
    }
    if (!number) {
      if (freeIndex < 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
      }
      nametable::CopyName(seg->messages[freeIndex].name, nametable::kNameBytes, name);
      number = kFirstMessage + static_cast<UINT>(freeIndex);
    }
  }
  // Reached only with a valid number, so a failed registration is not cached and can be tried
  // again.
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.numbers[key] = number;
  return number;
}

int GetRegisteredMessageName(UINT msg, LPSTR buffer, int size) {
  if (!buffer || size <= 0 || msg < kFirstMessage) return 0;
  const UINT i = msg - kFirstMessage;
  if (i >= static_cast<UINT>(nametable::kMaxMessages)) return 0;
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  if (!seg || !seg->messages[i].name[0]) return 0;
  std::size_t n = std::min(std::strlen(seg->messages[i].name), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, seg->messages[i].name, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}
