// CNX_BulkMappings: a client's "REPMMF_..." mappings, kept for the whole
// engine session (CloseEngineSession lets them go). A full-size database
// moves megabytes through them; a mapping made afresh for every call costs
// a page fault per page on both sides, while a kept one is already mapped.
// A call that needs more than a kept mapping holds gets a larger one in its
// place.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_MemoryMappedFile;

class CNX_BulkMappings {
 public:
  // The mapping of that name, at least size bytes (never less than 4),
  // with its first size bytes zeroed as a new mapping's are, and mapped;
  // null when it cannot be made (the mapping's own failure handler has
  // been told). It stays valid until the next Acquire of the same name or
  // ReleaseAll; any thread.
  static CNX_MemoryMappedFile* Acquire(const char* name, DWORD size);
  // The same without zeroing what a kept mapping holds, for an answer whose
  // length the engine's reply gives: only the bytes it wrote are read, and
  // a salvo's megabyte of room is not cleared for its hundred crosspoints.
  static CNX_MemoryMappedFile* AcquireForAnswer(const char* name, DWORD size);
  // Closes every kept mapping (at the end of a session, and in tests).
  static void ReleaseAll();

 private:
  static CNX_MemoryMappedFile* Take(const char* name, DWORD size, bool zeroed);
};
