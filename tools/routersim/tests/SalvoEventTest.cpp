// A salvo event "E <n>" makes the crosspoints the salvo file holds for
// salvo n, reported to everyone as takes are, and read anew at each event;
// a salvo the file does not hold, or no file, makes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "comms/Dialect.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterDbFileResult.h"
#include "tools/routersim/RouterModel.h"

using routersim::CRouterModel;

namespace {

class SalvoEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("routersim-salvo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_dir);
    m_file = (m_dir / "Demo.SLV").string();
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  void WriteSalvo(int id, const std::vector<CNX_SalvoCrosspointRecord>& points) {
    CNX_SalvoRecord s;
    s.id = id;
    s.SetName("S");
    s.crosspoints = points;
    ASSERT_EQ(CNX_SalvoFile::Write(m_file.c_str(), {s}), routerdb::kFileOk);
  }
  // The replies' texts, each marked "*" when it goes to everyone.
  std::vector<std::string> Fire(CRouterModel& model, const std::string& body, std::string& verdict) {
    std::vector<std::string> out;
    for (const routersim::Reply& r : model.Handle(body, verdict)) out.push_back((r.broadcast ? "*" : "") + r.text);
    return out;
  }

  std::filesystem::path m_dir;
  std::string m_file;
};

TEST_F(SalvoEventTest, AnEventMakesTheStoredSalvosCrosspointsAsItIsStoredNow) {
  CRouterModel model(2, 8);
  model.SetSalvoFile(m_file);
  WriteSalvo(3, {{0, 2, 5}, {1, 2, 5}, {0, 4, -1}});
  std::string verdict;
  EXPECT_EQ(Fire(model, "E 3", verdict), (std::vector<std::string>{"*X!0,2,5", "*X!1,2,5", "*X!0,4,FFFF"}));
  EXPECT_EQ(model.Source(0, 2), 5);
  EXPECT_EQ(model.Source(1, 2), 5);
  // Another number: nothing.
  EXPECT_TRUE(Fire(model, "E 4", verdict).empty());
  EXPECT_EQ(verdict, "salvo 4: no such salvo");
  // Edited and saved: the next event fires the edit.
  WriteSalvo(3, {{1, 6, 7}});
  EXPECT_EQ(Fire(model, "E 3", verdict), (std::vector<std::string>{"*X!1,6,7"}));
}

TEST_F(SalvoEventTest, LocksHoldAgainstTheRoutersOwnSalvo) {
  CRouterModel model(1, 8);
  model.SetSalvoFile(m_file);
  WriteSalvo(0, {{0, 1, 3}, {0, 2, 3}});
  std::string verdict;
  Fire(model, norvex::FormatLockCommand('L', 0, 1, 7, true), verdict);
  const std::vector<std::string> out = Fire(model, norvex::FormatSalvoEvent(0), verdict);
  EXPECT_EQ(out, (std::vector<std::string>{norvex::FormatRefusalReport(0, 1, norvex::kRefusedLocked, 7), "*X!0,2,3"}));
  EXPECT_EQ(model.Source(0, 2), 3);
}

TEST_F(SalvoEventTest, WithoutASalvoFileAnEventMakesNothing) {
  CRouterModel model(1, 8);
  std::string verdict;
  EXPECT_TRUE(Fire(model, "E 0", verdict).empty());
  EXPECT_EQ(verdict, "salvo 0: no salvos");
  model.SetSalvoFile(m_file);  // named but not there
  EXPECT_TRUE(Fire(model, "E 0", verdict).empty());
}

}  // namespace
