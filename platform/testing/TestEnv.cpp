#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace testenv {
namespace {

std::string g_root;
std::string g_ns;
bool g_owner = false;  // this process made the folder and namespace

}  // namespace

const std::string& TempRoot() { return g_root; }

std::string ArtifactPath(const std::string& fileName) {
  const char* env = std::getenv("VT_TEST_ARTIFACTS");
  std::filesystem::path dir = env && *env ? std::filesystem::path(env) : std::filesystem::current_path() / "test-artifacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / fileName).string();
}

std::string MakeTempDir(const std::string& hint) {
  static std::atomic<int> serial{0};
  std::string dir = g_root + "/" + hint + std::to_string(++serial);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string CopyIntoTempDir(const std::string& path) {
  const std::filesystem::path from(path);
  const std::string to = MakeTempDir("copy") + "/" + from.filename().string();
  std::error_code ec;
  std::filesystem::copy_file(from, to, ec);
  return to;
}

void Install() {
  // A test started by another test keeps its parent's namespace and folders,
  // so that the two meet; a test program started by CTest gets new ones.
  const char* inherited = std::getenv("VT_TEST_ROOT");
  if (inherited && *inherited) {
    g_root = inherited;
    const char* ns = std::getenv("VT_IPC_NS");
    g_ns = ns ? ns : "";
    return;
  }
  std::random_device rd;
  g_ns = 't' + std::to_string(getpid()) + "x" + std::to_string(rd() % 100000);
  std::string base = std::filesystem::temp_directory_path().string() + "/vt-test-" + g_ns;
  std::filesystem::create_directories(base + "/config");
  std::filesystem::create_directories(base + "/data");
  std::filesystem::create_directories(base + "/runtime");
  chmod((base + "/runtime").c_str(), 0700);
  g_root = base;
  g_owner = true;
  setenv("VT_TEST_ROOT", base.c_str(), 1);
  setenv("VT_IPC_NS", g_ns.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
  // The programs' private temporary folders (see GetInstanceTempFolder).
  setenv("XDG_RUNTIME_DIR", (base + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef SUITE_LSAN_FILE
  // The programs a test starts (the engine host, the simulators) use the
  // test program's leak suppressions.
  std::string lsan = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
  if (lsan.find("suppressions=") == std::string::npos) {
    if (!lsan.empty()) lsan += ':';
    lsan += "suppressions=" SUITE_LSAN_FILE;
    setenv("LSAN_OPTIONS", lsan.c_str(), 1);
  }
#endif
}

void Cleanup() {
  if (!g_owner) return;  // the test that made them cleans up
  // Shared-memory objects of this namespace: /dev/shm/vt.<ns>.*
  const std::string prefix = "vt." + g_ns + ".";
  if (DIR* d = opendir("/dev/shm")) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) == 0) shm_unlink(("/" + name).c_str());
    }
    closedir(d);
  }
  std::error_code ec;
  if (!g_root.empty()) std::filesystem::remove_all(g_root, ec);
}

}  // namespace testenv
