/*
 * Holds one mapping handle and at most one view of it, and moves between closed, open and mapped.
 * Create and OpenExisting both close whatever was held before taking the new name, MapView caches
 * its pointer, and Close undoes both steps. Failures on the way go through Fail, which needs the
 * qualified name already stored. The failure handler is shared by the whole process.
 */
#include "common/NX_MemoryMappedFile.h"

#include <atomic>

#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/ProcessTable.h"
#include "platform/core/Trace.h"

namespace {

// Atomic, so one thread may set the handler while another is failing.
std::atomic<CNX_MemoryMappedFile::FailureHandler> g_failureHandler{nullptr};

}  // namespace

void CNX_MemoryMappedFile::SetFailureHandler(FailureHandler handler) { g_failureHandler = handler; }

CNX_MemoryMappedFile::CNX_MemoryMappedFile(const char* name, DWORD size) { Create(name, size); }

CNX_MemoryMappedFile::~CNX_MemoryMappedFile() { Close(); }

// Slot 3 and name "A" give "s3.A"; a null name gives "s3.".
CString CNX_MemoryMappedFile::QualifiedName(const char* name, int slot) {
  if (slot == kMySlot) slot = CProcessTable::MySlot();
  CString qualified;
  qualified.Format("s%d.%s", slot, name ? name : "");
  return qualified;
}

void CNX_MemoryMappedFile::Fail(const char* what) {
  CString text;
  text.Format("%s the memory mapped file %s (error %u)", what, m_qualifiedName.GetString(),
              static_cast<unsigned>(GetLastError()));
  LogLine("routerdb", text);
  if (FailureHandler handler = g_failureHandler.load()) handler(text);
}

BOOL CNX_MemoryMappedFile::Create(const char* name, DWORD size, int ownerSlot) {
  Close();
  m_qualifiedName = QualifiedName(name, ownerSlot);
  if (name == nullptr || *name == '\0' || size == 0) {
    Fail("Cannot create");
    return FALSE;
  }
  // Opens the mapping instead when one of this name already exists, which is why the real size is
  // checked afterwards.
  m_handle = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, m_qualifiedName);
  if (m_handle == nullptr) {
    Fail("Cannot create");
    return FALSE;
  }
  // An older mapping of the same name keeps its size; a smaller one would
  // let the caller write past its end.
  if (GetFileMappingSize(m_handle) < size) {
    Close();
    Fail("Wrong size of");
    return FALSE;
  }
  return TRUE;
}

BOOL CNX_MemoryMappedFile::OpenExisting(const char* name, int ownerSlot) {
  Close();
  m_qualifiedName = QualifiedName(name, ownerSlot);
  m_handle = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, m_qualifiedName);
  if (m_handle == nullptr) {
    Fail("Cannot open");
    return FALSE;
  }
  return TRUE;
}

void* CNX_MemoryMappedFile::MapView() {
  if (m_view) return m_view;
  // A closed object returns null without a second report.
  if (m_handle == nullptr) return nullptr;
  // A length of 0 maps everything up to the end of the mapping.
  m_view = MapViewOfFile(m_handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (m_view == nullptr) Fail("Cannot map");
  return m_view;
}

void CNX_MemoryMappedFile::UnmapView() {
  if (m_view) UnmapViewOfFile(m_view);
  m_view = nullptr;
}

void CNX_MemoryMappedFile::Close() {
  // Clears the view pointer too, so a later MapView cannot return an address that is gone.
  UnmapView();
  if (m_handle) CloseHandle(m_handle);
  m_handle = nullptr;
}

ULONGLONG CNX_MemoryMappedFile::GetSize() const { return m_handle ? GetFileMappingSize(m_handle) : 0; }
