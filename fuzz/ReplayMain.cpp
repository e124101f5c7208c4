// Runs a fuzz target's entry point once on every file given, or on every
// file in the folders given: the replay of the seed corpus and the
// regression inputs that the test run does, without libFuzzer.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LsanSuppressions.inc"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fprintf(stderr, "replaying %s (%zu bytes)\n", path.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A replay is a test: its scratch files go to the temporary folder, not
  // to the shared-memory one that fuzzing uses.
  const char* tmp = std::getenv("TMPDIR");
  setenv("VT_FUZZ_SCRATCH", tmp && *tmp ? tmp : "/tmp", 0);
  // The user interface's runtime folder goes into the scratch folder too:
  // without one Qt makes "runtime-<user>" in /tmp and leaves it there.
  const std::string runtime = fuzz::ScratchDir() + "/runtime";
  if (mkdir(runtime.c_str(), 0700) == 0 || errno == EEXIST) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // The readers that draw do it off screen, as in the test programs: a
  // replay needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int files = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path arg(argv[i]);
    std::error_code ec;
    if (std::filesystem::is_directory(arg, ec)) {
      std::vector<std::filesystem::path> paths;
      for (const auto& e : std::filesystem::recursive_directory_iterator(arg, ec))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') paths.push_back(e.path());
      std::sort(paths.begin(), paths.end());
      for (const auto& p : paths) ok = RunFile(p) && ok, ++files;
    } else {
      ok = RunFile(arg) && ok;
      ++files;
    }
  }
  std::fprintf(stderr, "%d inputs replayed\n", files);
  return ok ? 0 : 1;
}
