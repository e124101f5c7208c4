// CNX_MemoryMappedFile: a named page-file mapping for the engine's bulk
// exchanges ("REPMMF_..."). The name is qualified by the process slot of
// the client that owns the exchange ("s<slot>.<name>"), so two clients
// pulling or pushing at once never share a mapping; the engine host opens
// the client's mapping by giving that client's slot.
//
// A failure is logged and handed to the failure handler, which programs set
// to show their fatal error box; the object then stays closed and MapView
// returns null.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_MemoryMappedFile {
 public:
  // Slot argument meaning "this process".
  static constexpr int kMySlot = -1;

  // Shown (or logged) when a mapping cannot be created, opened or mapped.
  using FailureHandler = void (*)(const char* text);
  static void SetFailureHandler(FailureHandler handler);

  CNX_MemoryMappedFile() = default;
  // Opens this process's mapping of that name, or creates it with size
  // bytes (zero-filled).
  CNX_MemoryMappedFile(const char* name, DWORD size);
  ~CNX_MemoryMappedFile();
  CNX_MemoryMappedFile(const CNX_MemoryMappedFile&) = delete;
  CNX_MemoryMappedFile& operator=(const CNX_MemoryMappedFile&) = delete;

  // Opens or creates the mapping of ownerSlot's process. An existing
  // mapping smaller than size is refused. TRUE when open.
  BOOL Create(const char* name, DWORD size, int ownerSlot = kMySlot);
  // Opens an existing mapping of ownerSlot's process (the host's side);
  // FALSE when there is none.
  BOOL OpenExisting(const char* name, int ownerSlot);

  // The view of the whole mapping, mapped on first use; null on failure.
  void* MapView();
  void UnmapView();
  // Unmaps and closes; the mapping goes away when no process has it open.
  void Close();

  BOOL IsOpen() const { return m_handle != nullptr; }
  // The mapping's real size in bytes (0 when closed): a reader checks its
  // counts against this, never against what the writer claims.
  ULONGLONG GetSize() const;
  const CString& GetQualifiedName() const { return m_qualifiedName; }

  // "s<slot>.<name>"; slot kMySlot means this process's slot.
  static CString QualifiedName(const char* name, int slot = kMySlot);

 private:
  void Fail(const char* what);

  HANDLE m_handle = nullptr;
  void* m_view = nullptr;
  CString m_qualifiedName;
};
