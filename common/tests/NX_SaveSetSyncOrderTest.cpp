// A save's new files reach the disk before they replace the old ones: each
// temporary file is synced before it is renamed over its target, and the
// folder is synced after the rename, so a power loss right after a save
// leaves the old file or the whole new one, never an empty one. A kill
// cannot show this, so the test watches the write path's own calls: this
// program's fsync, fdatasync and rename stand in front of the C library's
// and note what they did while a test listens.
#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/NX_SafeFile.h"
#include "common/NX_SaveSet.h"
#include "common/RouterDbFileResult.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

std::mutex g_mutex;
std::vector<std::string>* g_calls = nullptr;

std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("?");
}

void Note(const std::string& call) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  if (g_calls) g_calls->push_back(call);
}

bool Listening() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_calls != nullptr;
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  const int rc = next(fd);
  if (rc == 0 && Listening()) Note("sync " + PathOfDescriptor(fd));
  return rc;
}

extern "C" int fdatasync(int fd) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  const int rc = next(fd);
  if (rc == 0 && Listening()) Note("sync " + PathOfDescriptor(fd));
  return rc;
}

extern "C" int rename(const char* from, const char* to) __THROW {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  const int rc = next(from, to);
  if (rc == 0 && Listening()) {
    std::error_code ec;
    const std::string folder = std::filesystem::canonical(std::filesystem::path(to).parent_path(), ec).string();
    const std::string name = std::filesystem::path(to).filename().string();
    Note("rename " + folder + "/" + std::filesystem::path(from).filename().string() + " " + folder + "/" + name);
  }
  return rc;
}

namespace {

int WriteSafely(const std::string& path, const std::string& bytes) {
  return CNX_SafeFile::WriteWhole(path.c_str(), bytes.data(), bytes.size());
}

class SaveSyncOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::canonical(testenv::MakeTempDir("syncorder")).string();
    for (const char* name : {"demo.da4", "demo.SLV"}) testenv::WriteFile(Path(name), "old");
  }
  void TearDown() override { Listen(nullptr); }

 public:
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }

 protected:
  static void Listen(std::vector<std::string>* calls) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_calls = calls;
  }
  // The calls on this test's folder, in order.
  std::vector<std::string> Run(const std::function<void()>& save) {
    std::vector<std::string> calls;
    Listen(&calls);
    save();
    Listen(nullptr);
    std::vector<std::string> ours;
    for (const std::string& call : calls)
      if (call.find(m_dir) != std::string::npos) ours.push_back(call);
    return ours;
  }
  std::string m_dir;
};

// Where a call is in the list, or npos.
std::size_t IndexOf(const std::vector<std::string>& calls, const std::string& call, std::size_t from = 0) {
  for (std::size_t i = from; i < calls.size(); ++i)
    if (calls[i] == call) return i;
  return std::string::npos;
}

TEST_F(SaveSyncOrderTest, EachNewFileIsSyncedBeforeItReplacesTheOldOneAndTheFolderAfter) {
  struct Case {
    const char* name;
    std::function<void(SaveSyncOrderTest&)> save;
    std::vector<std::string> replaced;  // the targets, in the order they are replaced
  } cases[] = {
      {"one file written whole",
       [](SaveSyncOrderTest& t) { ASSERT_EQ(WriteSafely(t.Path("demo.da4"), "new database"), routerdb::kFileOk); },
       {"demo.da4"}},
      {"a database and its salvo file saved as one set",
       [](SaveSyncOrderTest& t) {
         CNX_SaveSet set(t.Path("demo.da4").c_str(), CNX_SaveSet::kEngineJournal);
         ASSERT_EQ(WriteSafely(t.Path("demo.da4"), "new database"), routerdb::kFileOk);
         ASSERT_EQ(WriteSafely(t.Path("demo.SLV"), "new salvos"), routerdb::kFileOk);
         ASSERT_TRUE(set.Commit());
       },
       {"demo.enginejournal", "demo.da4", "demo.SLV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> calls = Run([&] { c.save(*this); });
    std::size_t last = 0;
    for (const std::string& target : c.replaced) {
      SCOPED_TRACE(target);
      // The rename of a temporary file of the target, after the last one.
      std::size_t renamed = std::string::npos;
      std::string temp;
      for (std::size_t i = last; i < calls.size() && renamed == std::string::npos; ++i) {
        const std::string suffix = " " + Path(target);
        if (calls[i].rfind("rename ", 0) == 0 && calls[i].size() > suffix.size() &&
            calls[i].compare(calls[i].size() - suffix.size(), suffix.size(), suffix) == 0) {
          renamed = i;
          temp = calls[i].substr(7, calls[i].size() - 7 - suffix.size());
        }
      }
      ASSERT_NE(renamed, std::string::npos) << ::testing::PrintToString(calls);
      EXPECT_NE(temp, Path(target));
      const std::size_t synced = IndexOf(calls, "sync " + temp);
      EXPECT_LT(synced, renamed) << "the new file is synced before it replaces the old one\n"
                                 << ::testing::PrintToString(calls);
      const std::size_t folder = IndexOf(calls, "sync " + m_dir, renamed + 1);
      EXPECT_NE(folder, std::string::npos) << "the folder is synced after the rename\n"
                                           << ::testing::PrintToString(calls);
      // The set's journal is lasting before any file of the set replaces
      // its old one.
      if (target == "demo.enginejournal" && folder != std::string::npos) {
        for (std::size_t i = renamed + 1; i < folder; ++i)
          EXPECT_EQ(calls[i].rfind("rename ", 0), std::string::npos)
              << "a file of the set replaced before its journal was synced\n"
              << ::testing::PrintToString(calls);
      }
      last = renamed + 1;
    }
    EXPECT_EQ(testenv::ReadFile(Path("demo.da4")), "new database");
  }
}

}  // namespace
