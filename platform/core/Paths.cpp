#include "platform/core/Paths.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/FilePath.h"

#ifndef VT_INSTALL_PREFIX
#define VT_INSTALL_PREFIX "/usr/local"
#endif

namespace {

const char kSuiteFolder[] = "vantrel";

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (the XDG
// rules say a relative one is to be ignored), else the default below $HOME.
std::string XdgBase(const char* var, const char* homeRelative) {
  const char* v = std::getenv(var);
  if (v && v[0] == '/') return v;
  return HomeDir() + "/" + homeRelative;
}

bool IsDir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Copies a path with the Windows return rules of the folder queries.
UINT CopyOut(const std::string& s, char* buffer, UINT size) {
  if (!buffer || size <= s.size()) {
    if (buffer && size > 0) buffer[0] = '\0';
    return static_cast<UINT>(s.size() + 1);
  }
  std::memcpy(buffer, s.data(), s.size());
  buffer[s.size()] = '\0';
  return static_cast<UINT>(s.size());
}

std::string ExecutablePath() {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return buf;
    }
    if (buf.size() > 65536) return {};
    buf.resize(buf.size() * 2);
  }
}

}  // namespace

BOOL CreateFolderPath(const char* path) {
  if (!path || !*path) return FALSE;
  std::string p = NormalizeSeparators(path).str();
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      std::string part = p.substr(0, i);
      if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return IsDir(p) ? TRUE : FALSE;
    }
  }
  return IsDir(p) ? TRUE : FALSE;
}

CString GetProgramPath() { return CString(ExecutablePath()); }

CString GetProgramDir() {
  if (const char* v = std::getenv("VT_PROGRAM_DIR"); v && *v) return PathStripTrailingSeparators(v);
  std::string exe = ExecutablePath();
  if (exe.empty()) return CString(".");
  return PathFolder(exe.c_str());
}

namespace {

// Makes the folders of a user's base folder that are missing, readable by
// the user alone: what the suite keeps there (its settings, the frames'
// logins) is nobody else's. Folders that exist keep their modes.
void MakePrivateFolders(const std::string& dir) {
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i != dir.size() && dir[i] != '/') continue;
    const std::string part = dir.substr(0, i);
    if (!IsDir(part)) mkdir(part.c_str(), 0700);
  }
}

}  // namespace

CString GetConfigDir() {
  std::string dir = XdgBase("XDG_CONFIG_HOME", ".config") + "/" + kSuiteFolder;
  MakePrivateFolders(dir);
  return CString(dir);
}

CString GetDataDir() {
  std::string dir = XdgBase("XDG_DATA_HOME", ".local/share") + "/" + kSuiteFolder;
  MakePrivateFolders(dir);
  return CString(dir);
}

CString GetCommonDataDir() {
  if (const char* v = std::getenv("VT_COMMON_DATA_DIR"); v && *v) return PathStripTrailingSeparators(v);
  return CString(XdgBase("XDG_DATA_HOME", ".local/share") + "/" + kSuiteFolder + "/common");
}

CString GetInstallShareDir() {
  if (const char* v = std::getenv("VT_SHARE_DIR"); v && *v) return PathStripTrailingSeparators(v);
  // A relocated install keeps bin/ and share/ side by side.
  std::string besideBin = GetProgramDir().str() + "/../share/" + kSuiteFolder;
  if (IsDir(besideBin)) return CString(besideBin);
  return CString(std::string(VT_INSTALL_PREFIX) + "/share/" + kSuiteFolder);
}

CString FindProgramFile(const char* name) {
  CString inProgram = PathJoin(GetProgramDir(), NormalizeSeparators(name));
  if (Exists(inProgram.str())) return inProgram;
  CString inShare = PathJoin(GetInstallShareDir(), NormalizeSeparators(name));
  if (Exists(inShare.str())) return inShare;
  return inProgram;
}

CString FindDataFile(const char* name) {
  std::string dir = XdgBase("XDG_DATA_HOME", ".local/share") + "/" + kSuiteFolder;
  CString inData = PathJoin(dir.c_str(), NormalizeSeparators(name));
  if (Exists(inData.str())) return inData;
  return FindProgramFile(name);
}

CString GetUserConfigFile(const char* name) { return PathJoin(GetConfigDir(), NormalizeSeparators(name)); }

CString GetUserDataFile(const char* name) { return PathJoin(GetDataDir(), NormalizeSeparators(name)); }

UINT GetWindowsDirectory(char* buffer, UINT size) { return CopyOut(GetConfigDir().str(), buffer, size); }

CString GetModulePathOf(const void* address) {
  if (!address) return GetProgramPath();
  Dl_info info{};
  if (dladdr(address, &info) == 0) return CString();
  // Shared libraries are known by the absolute path the loader opened; the
  // main program only by the name it was started with, so it is asked for
  // by the kernel's path instead.
  if (!info.dli_fname || info.dli_fname[0] != '/') return GetProgramPath();
  return CString(info.dli_fname);
}

CString GetModuleDirOf(const void* address) { return PathFolder(GetModulePathOf(address)); }

DWORD GetModuleFileName(const void* module, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string path = GetModulePathOf(module).str();
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    return size;
  }
  std::memcpy(buffer, path.data(), path.size());
  buffer[path.size()] = '\0';
  return static_cast<DWORD>(path.size());
}

DWORD GetTempPath(DWORD size, char* buffer) {
  std::string dir = EnvOr("TMPDIR", "/tmp");
  if (dir.empty() || dir.back() != '/') dir += '/';
  return CopyOut(dir, buffer, size);
}
