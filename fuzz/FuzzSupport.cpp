#include "fuzz/FuzzSupport.h"

#include <linux/magic.h>
#include <signal.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

// Where the folder goes: a file system in memory when there is one, as
// every input is written and most readers write their results and sync
// them; a run then costs no disk work at all.
std::string ScratchBase() {
  if (const char* env = std::getenv("VT_FUZZ_SCRATCH"); env && *env) return env;
  struct statfs fs {};
  if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// The folder, removed when the run ends however many inputs it took. A run
// that ended on a finding (an abort) leaves its folder: the next run removes
// the folders of processes that are gone.
struct Scratch {
  std::string dir;
  Scratch() {
    const std::string base = ScratchBase();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("vt-fuzz-", 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + 8, nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
    dir = base + "/vt-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

const std::string& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

std::string WriteScratchNamed(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchDir() + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

std::string WriteScratch(const std::uint8_t* data, std::size_t size, const char* extension) {
  return WriteScratchNamed((std::string("input") + extension).c_str(), data, size);
}

}  // namespace fuzz
