// Named kernel objects shared between the suite's processes: mutexes,
// events, page-file mappings and global atoms, with the Windows calls that
// the programs are written against. Names live in the namespace of
// IpcName.h, so parallel test runs never meet. Like on Windows, a named
// object exists while some live process has it open; processes that die are
// accounted for, so a crash leaves nothing behind that a restart trips over.
#pragma once

#include "platform/core/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Longest object name (characters), and how many objects of each kind the
// shared table holds at once.
constexpr int MAX_KERNEL_OBJECT_NAME = 127;
constexpr int MAX_NAMED_MUTEXES = 64;
constexpr int MAX_NAMED_EVENTS = 64;
constexpr int MAX_NAMED_MAPPINGS = 128;
constexpr int MAX_GLOBAL_ATOMS = 512;

// What a HANDLE points to. Other parts of the platform (process handles)
// derive from it so that WaitForSingleObject and CloseHandle take them too.
class CKernelObject {
 public:
  CKernelObject() = default;
  virtual ~CKernelObject();
  CKernelObject(const CKernelObject&) = delete;
  CKernelObject& operator=(const CKernelObject&) = delete;

  // Waits up to realMs real milliseconds (INFINITE allowed); returns one of
  // the WAIT_ codes.
  virtual DWORD Wait(DWORD realMs);

  // Registers the object and returns it as a handle; CloseHandle deletes it.
  HANDLE Publish();
  // The object behind a handle, or null for a handle that is not open.
  static CKernelObject* FromHandle(HANDLE h);
};

// Waits for the object; timeoutMs is program time (scaled by the clock).
DWORD WaitForSingleObject(HANDLE h, DWORD timeoutMs);
BOOL CloseHandle(HANDLE h);

// Mutexes: recursive, owned by a thread; WAIT_ABANDONED (with ownership)
// when the owner died holding it. initialOwner applies only to the process
// that creates the object; an open of an existing one sets
// ERROR_ALREADY_EXISTS. name may be null (an object private to the process).
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attrs, BOOL initialOwner, LPCSTR name);
HANDLE OpenMutex(DWORD access, BOOL inherit, LPCSTR name);
BOOL ReleaseMutex(HANDLE h);

// Events: manual-reset events stay signalled until ResetEvent; auto-reset
// events release one waiter and reset themselves.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attrs, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE OpenEvent(DWORD access, BOOL inherit, LPCSTR name);
BOOL SetEvent(HANDLE h);
BOOL ResetEvent(HANDLE h);

// Page-file mappings (file must be INVALID_HANDLE_VALUE). A new mapping is
// zero-filled; an existing one keeps its size and sets ERROR_ALREADY_EXISTS.
// The object goes away when the last process that opened it closes it or
// dies; views stay valid until unmapped.
HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attrs, DWORD protect, DWORD sizeHigh,
                         DWORD sizeLow, LPCSTR name);
HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCSTR name);
// bytes 0 maps the whole object from the offset.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(LPCVOID view);
// Size in bytes of a mapping object (0 for a bad handle).
ULONGLONG GetFileMappingSize(HANDLE mapping);

// Access and protection words (accepted; every view is read-write).
constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;
constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;
constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// Global atoms: case-insensitive, reference-counted strings shared by all
// processes until the last reference is deleted. "#123" gives the integer
// atom 123. GlobalDeleteAtom returns 0 on success.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// The number of a registered message name (case-insensitive), the same in
// every process: 0xC000 + the name's place in the shared table. Numbers are
// never freed while any process lives. 0 for an empty name or a full table.
UINT RegisterMessageName(LPCSTR name);
// The name behind a registered number; returns its length, 0 if unknown.
int GetRegisteredMessageName(UINT msg, LPSTR buffer, int size);
