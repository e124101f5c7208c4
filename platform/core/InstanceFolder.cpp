#include "platform/core/InstanceFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The suite's folder inside the runtime folder ("vantrel-<uid>" in the
// temporary one).
const char kInstanceParent[] = "vantrel";

// A folder that is ours alone: made with mode 0700 when absent, else a real
// folder (not a link) owned by this user that nobody else may enter.
bool PrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

std::mutex g_instanceLock;
// The folders this process made, removed at exit (by this process only: a
// forked child that exits does not take its parent's).
std::vector<std::string> g_instanceFolders;
pid_t g_instanceOwner = 0;

void RemoveInstanceFolders() {
  std::lock_guard<std::mutex> guard(g_instanceLock);
  if (g_instanceOwner != getpid()) return;
  for (const std::string& dir : g_instanceFolders) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    rmdir(dir.substr(0, dir.rfind('/')).c_str());  // the user's "vantrel" folder, once empty
  }
  g_instanceFolders.clear();
}

// Removes the folders of programs that ended without removing their own
// (killed, or ended by a signal): a folder is named by its program's process
// id, and one whose process is gone is nobody's.
void RemoveFoldersOfEndedPrograms(const std::string& base) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.size() > 10) continue;
    bool digits = true;
    for (char c : name) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) continue;
    const long long pid = std::atoll(name.c_str());
    if (pid <= 0 || pid == getpid()) continue;
    if (pid <= 0x7fffffff && kill(static_cast<pid_t>(pid), 0) == 0) continue;
    if (pid <= 0x7fffffff && errno != ESRCH) continue;  // alive, someone else's
    std::error_code removed;
    std::filesystem::remove_all(it->path(), removed);
  }
}

}  // namespace

CString GetInstanceTempFolder() {
  // Read each time: a test points the runtime folder at a folder of its own.
  std::string base;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && PrivateFolder(runtime)) {
    base = std::string(runtime) + "/" + kInstanceParent;
  } else {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    base += '/' + std::string(kInstanceParent) + "-" + std::to_string(getuid());
  }
  if (!PrivateFolder(base)) return CString();
  const std::string dir = base + "/" + std::to_string(getpid());
  std::lock_guard<std::mutex> guard(g_instanceLock);
  if (g_instanceOwner != getpid()) {
    g_instanceOwner = getpid();
    g_instanceFolders.clear();
  }
  for (const std::string& made : g_instanceFolders)
    if (made == dir) return CString(dir);
  RemoveFoldersOfEndedPrograms(base);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // left by a dead process with our id
  if (!PrivateFolder(dir)) return CString();
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(RemoveInstanceFolders);
    std::at_quick_exit(RemoveInstanceFolders);
  }
  g_instanceFolders.push_back(dir);
  return CString(dir);
}

