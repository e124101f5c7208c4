// Plays another process for the kernel-object tests: reads one command per
// line on stdin, answers one line on stdout. Handles are kept by the name
// the test gave them. Ends at "exit" or end of input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/NameTable.h"
#include "platform/core/InstanceFolder.h"
#include "platform/core/ProcessTable.h"

namespace {

// Mutexes, events and mappings share this one set of names: a later create under a name replaces
// its entry. Looking up an unknown name with [] adds a null handle, and that is what the call then
// receives.
std::map<std::string, HANDLE> g_handles;
// Start address of each mapping's view. "close" erases only the handle, so the entry here outlives
// it.
std::map<std::string, char*> g_views;

// std::endl flushes at once. Stdout on a pipe is block-buffered, so without the flush the test
// would wait for an answer still held in this process.
void Say(const std::string& s) {
  std::cout << s << std::endl;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string cmd, name;
    in >> cmd >> name;
    if (cmd == "exit") return 0;
    if (cmd == "mutex") {
      int owner = 0;
      in >> owner;
      HANDLE h = CreateMutex(nullptr, owner, name.c_str());
      // Read before anything else can change it. Under Win32 rules, creating a name that already
      // exists still gives a handle and sets ERROR_ALREADY_EXISTS, so the answer carries both.
      DWORD err = GetLastError();
      g_handles[name] = h;
      Say(std::string(h ? "ok " : "fail ") + std::to_string(err));
    } else if (cmd == "event") {
      int manual = 0, initial = 0;
      in >> manual >> initial;
      HANDLE h = CreateEvent(nullptr, manual, initial, name.c_str());
      DWORD err = GetLastError();
      g_handles[name] = h;
      Say(std::string(h ? "ok " : "fail ") + std::to_string(err));
    } else if (cmd == "wait") {
      // Without a time the wait is 0, a plain poll. A longer wait holds up the loop: no other
      // command is read until it ends.
      DWORD ms = 0;
      in >> ms;
      Say("wait " + std::to_string(WaitForSingleObject(g_handles[name], ms)));
    } else if (cmd == "release") {
      Say("release " + std::to_string(ReleaseMutex(g_handles[name])));
    } else if (cmd == "set") {
      Say("set " + std::to_string(SetEvent(g_handles[name])));
    } else if (cmd == "close") {
      Say("close " + std::to_string(CloseHandle(g_handles[name])));
      g_handles.erase(name);
    } else if (cmd == "map" || cmd == "openmap") {
      DWORD size = 0;
      in >> size;
      // INVALID_HANDLE_VALUE asks for memory with no file behind it. "openmap" parses a size but
      // does not use it.
      HANDLE h = cmd == "map" ? CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str())
                              : OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
      DWORD err = GetLastError();
      if (!h) {
        Say("fail " + std::to_string(err));
        continue;
      }
      g_handles[name] = h;
      g_views[name] = static_cast<char*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0));
      Say("ok " + std::to_string(err) + " " + std::to_string(GetFileMappingSize(h)));
    } else if (cmd == "write") {
      std::size_t offset = 0;
      std::string text;
      in >> offset >> text;
      // The extra byte is the closing zero, where "read" stops: "write m 8 abc" fills bytes 8 to
      // 11. The text is a single word, as >> ends at a space.
      std::memcpy(g_views[name] + offset, text.c_str(), text.size() + 1);
      Say("written");
    } else if (cmd == "read") {
      std::size_t offset = 0;
      in >> offset;
      Say("read " + std::string(g_views[name] + offset));
    } else if (cmd == "atom-add") {
      Say("atom " + std::to_string(GlobalAddAtom(name.c_str())));
    } else if (cmd == "atom-find") {
      Say("atom " + std::to_string(GlobalFindAtom(name.c_str())));
    } else if (cmd == "message") {
      Say("message " + std::to_string(RegisterMessageName(name.c_str())));
    } else if (cmd == "slot") {
      Say("slot " + std::to_string(CProcessTable::MySlot()) + " " + std::to_string(CProcessTable::LiveProcesses().size()));
    } else if (cmd == "instancetemp") {
      Say("folder " + std::string(GetInstanceTempFolder()));
    } else if (cmd == "lock-names") {
      // Dies (by the test's SIGKILL) holding the table lock.
      static nametable::Lock* held = nullptr;
      // Not deleted anywhere, so the lock stays held while the loop goes on answering.
      held = new nametable::Lock;
      Say(held->seg() ? "locked" : "fail");
    } else {
      Say("unknown " + cmd);
    }
  }
  return 0;
}
