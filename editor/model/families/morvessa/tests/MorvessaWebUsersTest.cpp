// The web users of a Morvessa frame against a recording web-user server:
// the logical database as the server receives it, where the frame's files
// lie for saved, unsaved and read-only databases, the regeneration order
// and checksum, nothing sent without a folder, a failing server call
// skipped, and pending changes marking the frame for a download.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/tests/RecordingWebUsers.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"

namespace {

using morvessa_test::CallsStarting;

// Each test gets its own temporary folder with a database file in it, its own runtime folder, and
// a recording service in place of a real web-user server. Members are destroyed in reverse order,
// so m_scope and m_installed, declared after the context and the service they refer to, go before
// them.
class MorvessaWebUsersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("morvessa-web");
    m_database = m_dir + "/studio.da4";
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the context is given its path.
    std::ofstream(m_database) << "db";
    m_context.SetDatabasePath(m_database);
    m_runtime = std::make_unique<testenv::ScopedRuntimeDir>();
  }
  void TearDown() override {
    m_runtime.reset();
    // The read-only case can leave the database at mode 0444, also when an assertion ends a test
    // early, so the mode is put back before the folder is removed.
    chmod(m_database.c_str(), 0644);
    std::filesystem::remove_all(m_dir);
  }
  // ID 5 gives the key Morvessa_5 seen in the expected calls and paths. Style 2 matters as well:
  // with style 0, UpdateVistrelFiles returns 0 and records no call.
  std::unique_ptr<CNX_MorvessaRouter> Frame() {
    auto frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetFrameID(5);
    frame->SetControlStyle(2);
    return frame;
  }

  std::string m_dir, m_database;
  std::unique_ptr<testenv::ScopedRuntimeDir> m_runtime;
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  morvessa_test::RecordingWebService m_service;
  morvessa_test::WebServiceScope m_installed{m_service};
};

TEST_F(MorvessaWebUsersTest, TheServerReceivesTheLogicalDatabase) {
  m_context.SetSourceNames({"CAM 1", "CAM 2"});
  m_context.SetDestinationNames({"MON 1"});
  // Mask 0x0009 has bits 0 and 3 set, so VIDEO goes out as level 0 and AUDIO as level 3, while x
  // and y at bits 1 and 2 are left out. The level numbers sent later, 0 and 3, are these bit
  // positions and not a running count.
  m_context.SetLevels({"VIDEO", "x", "y", "AUDIO"}, 0x0009);
  m_context.SetCategoryNames({"CAM", "VTR"});
  m_context.SetIndexNames({"1"});
  // The name of status 0 is expected to arrive empty even though one is given here, while that of
  // status 1 arrives as Live. Level 3 has no names set and still sends two empty ones.
  m_context.SetStatusName(0, 0, "Unknown");
  m_context.SetStatusName(0, 1, "Live");
  // -1: not assigned on the level.
  m_context.SetPhysicalSource(0, 0, 4);
  // The context's -1 reaches the server as -2, as in "SetSourcePhysical 0 3 -2".
  m_context.SetPhysicalSource(3, 0, -1);
  m_context.SetPhysicalSource(0, 1, -1);
  m_context.SetPhysicalSource(3, 1, 7);
  m_context.SetPhysicalDestination(0, 0, -1);
  m_context.SetPhysicalDestination(3, 0, 2);
  auto frame = Frame();
  // Calls made while the frame was set up are dropped, so the log holds the push alone.
  m_service.log.calls.clear();
  frame->PushDatabaseToVistrel();
  const std::vector<std::string> expected = {
      "SetFrameKey Morvessa_5",
      "SetDestinationNames MON 1",
      "SetSourceNames CAM 1\nCAM 2",
      "SetLevels VIDEO\n0\nAUDIO\n3",
      "SetCategoryNames CAM\nVTR",
      "SetIndexNames 1",
      "BeginStatusNames 0",
      "AddStatusName 0 []",
      "AddStatusName 0 [Live]",
      "BeginStatusNames 3",
      "AddStatusName 3 []",
      "AddStatusName 3 []",
      "AddSource",
      "SetSourcePhysical 0 0 4",
      "SetSourcePhysical 0 3 -2",
      "AddSource",
      "SetSourcePhysical 1 0 -2",
      "SetSourcePhysical 1 3 7",
      "AddDestination",
      "SetDestinationPhysical 0 0 -2",
      "SetDestinationPhysical 0 3 2",
      "ApplyDatabase",
  };
  // Comparing whole vectors fixes the order too: names and levels first, then statuses, sources
  // and destinations, with ApplyDatabase last.
  EXPECT_EQ(m_service.log.calls, expected);
}

TEST_F(MorvessaWebUsersTest, TheFilesLieBesideASavedDatabaseElseInTheTemporaryFolder) {
  // The database name without its extension becomes a folder next to the database, and the frame
  // key a folder inside that.
  const std::string beside = m_dir + "/studio/Morvessa_5/vistrel.bin";
  // This test's own runtime folder, and in it this program's own folder.
  const std::string folder = m_runtime->Path() + "/vantrel/" + std::to_string(getpid()) + "/TEVistrelTempFiles";
  const std::string temporary = folder + "/Morvessa_5/vistrel.bin";
  // An empty path stands for a database not yet saved. The unsaved and the read-only case expect
  // the same calls and the same file, since in neither can the files go beside the database.
  const struct {
    const char* name;
    std::string database;
    bool bReadOnly;
    std::string file;
    std::vector<std::string> calls;
  } cases[] = {
      {"saved", m_database, false, beside,
       {"SetDatabaseName studio.da4", "SetDatabasePath " + m_database, "SetFrameKey Morvessa_5"}},
      {"unsaved", "", false, temporary,
       {"SetDatabaseName TEVistrelTempFiles", "SetDatabasePath " + folder,
        "SetFrameKey Morvessa_5"}},
      {"read-only", m_database, true, temporary,
       {"SetDatabaseName TEVistrelTempFiles", "SetDatabasePath " + folder,
        "SetFrameKey Morvessa_5"}},
  };
  for (const auto& c : cases) {
    m_context.SetDatabasePath(c.database);
    // The mode is set in each round, so no case depends on what the one before it left.
    chmod(m_database.c_str(), c.bReadOnly ? 0444 : 0644);
    if (c.bReadOnly && access(m_database.c_str(), W_OK) == 0) continue;  // root writes anyway
    auto frame = Frame();
    m_service.log.calls.clear();
    EXPECT_EQ(frame->SetVistrelPaths(FALSE), 0);
    EXPECT_EQ(m_service.log.calls, c.calls) << c.name;
    EXPECT_EQ(std::string(frame->GetWebUserFilePath()), c.file) << c.name;
    // The file has to exist first, or the check after the deletion would pass without anything
    // having been deleted.
    frame->UpdateVistrelFiles(FALSE);
    EXPECT_TRUE(std::filesystem::exists(c.file)) << c.name;
    frame->DeleteVistrelWorkFolder();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(c.file).parent_path())) << c.name;
  }
}

// A frame made anew under the ID of one that was deleted inherits none of
// its web-user files; a frame taken over as it is (a copy, a load) keeps its.
TEST_F(MorvessaWebUsersTest, AFrameMadeAnewDropsTheFilesAnEarlierFrameOfItsIdLeft) {
  const std::filesystem::path folder = m_dir + "/studio/Morvessa_5";
  // Plants a user file and a security file where frame 5 of the saved database keeps its own, as a
  // deleted frame of that ID would leave them.
  const auto leave = [&] {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vistrel.bin") << "old users";
    std::ofstream(folder / "affirm.sec") << "old security";
  };
  CNX_DeviceList list;
  leave();
  auto kept = Frame();
  ASSERT_NE(list.AddDeviceKeepingIDs(kept.get()), nullptr);
  // The pointer is released only once the add is known to have worked; if the ASSERT fails, the
  // frame still belongs to kept.
  kept.release();
  EXPECT_TRUE(std::filesystem::exists(folder / "vistrel.bin"));

  CNX_DeviceList document;
  auto added = Frame();
  // The plain pointer is kept because release() empties added, and the frame is still needed for
  // the lookup below.
  CNX_MorvessaRouter* frame = added.get();
  ASSERT_GE(document.AddNewDevice(added.release()), 0);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(document.FindDeviceByID(frame->GetDeviceID()), frame);
}

TEST_F(MorvessaWebUsersTest, RegenerationWritesTheUserFileThenThePanelsAndTakesItsChecksum) {
  auto frame = Frame();
  // Style 0 first: no server call at all, and both the result and the stored checksum are 0.
  frame->SetControlStyle(0);
  m_service.log.calls.clear();
  EXPECT_EQ(frame->UpdateVistrelFiles(TRUE), 0);
  EXPECT_EQ(frame->GetWebUserChecksum(), 0);
  EXPECT_TRUE(m_service.log.calls.empty());
  frame->SetControlStyle(2);
  EXPECT_EQ(frame->UpdateVistrelFiles(FALSE), 0xBB3D);
  EXPECT_EQ(frame->GetWebUserChecksum(), 0xBB3D);
  // Panel 1 is written last, after panels 2 to 10, and the user file comes before all of them.
  std::vector<std::string> writes = CallsStarting(m_service.log, "Write");
  EXPECT_EQ(writes, (std::vector<std::string>{"WriteUserFile", "WritePanelFile 2", "WritePanelFile 3",
                                              "WritePanelFile 4", "WritePanelFile 5", "WritePanelFile 6",
                                              "WritePanelFile 7", "WritePanelFile 8", "WritePanelFile 9",
                                              "WritePanelFile 10", "WritePanelFile 1"}));
  // Another user file, another checksum.
  m_service.log.userBytes = "12345678";
  EXPECT_NE(frame->UpdateVistrelFiles(FALSE), 0xBB3D);
}

// A server that reports no folder for its files.
class NoFolderServer : public morvessa_test::RecordingWebServer {
 public:
  using RecordingWebServer::RecordingWebServer;
  CString GetVistrelFolder() override { return CString(); }
};

class NoFolderService : public CNX_WebUserService {
 public:
  // Reported as available, so the frame does get a server; only the folder is missing. The null
  // service further down covers having no server.
  BOOL IsAvailable() const override { return TRUE; }
  std::unique_ptr<CNX_WebUserServer> CreateServer() override { return std::make_unique<NoFolderServer>(log); }
  // The log belongs to the service, so it can still be read after the temporary frame is gone.
  morvessa_test::WebUserLog log;
};

TEST_F(MorvessaWebUsersTest, NothingIsSentWithoutAFolderOrAServer) {
  NoFolderService service;
  morvessa_test::WebServiceScope scope(service);
  // No FTP server listens there: a transfer tried would give -2.
  EXPECT_EQ(Frame()->SendVistrelFiles("127.0.0.9", "dev", "secret"), 0);
  // The ten panel files are still written; it is the transfer that does not take place, and the
  // result is 0 rather than the -1 given without a server.
  EXPECT_EQ(CallsStarting(service.log, "WritePanelFile").size(), 10u);
  CNX_NullWebUserService nullService;
  morvessa_test::WebServiceScope none(nullService);
  EXPECT_EQ(Frame()->SendVistrelFiles("127.0.0.9", "dev", "secret"), -1);
}

TEST_F(MorvessaWebUsersTest, AFailingServerCallIsSkippedAndTheRestGoesOn) {
  m_context.SetLevels({"VIDEO"}, 0x0001);
  m_service.log.failing = "SetLevels";
  auto frame = Frame();
  m_service.log.calls.clear();
  frame->PushDatabaseToVistrel();
  // SetCategoryNames follows SetLevels in the push, so finding it once shows that the push went on
  // past the failing call.
  EXPECT_EQ(CallsStarting(m_service.log, "SetCategoryNames").size(), 1u);
  ASSERT_FALSE(m_service.log.calls.empty());
  EXPECT_EQ(m_service.log.calls.back(), "ApplyDatabase");
}

TEST_F(MorvessaWebUsersTest, PendingChangesMarkTheFrameForADownload) {
  CNX_DeviceList list;
  const int nId = list.AddDevice(Frame().release());
  EXPECT_FALSE(list.MarkDevicesNeedingDownload());
  EXPECT_EQ(list.GetDeviceStatus(nId), 0);
  m_service.log.nChanges = 2;
  EXPECT_TRUE(list.MarkDevicesNeedingDownload());
  EXPECT_EQ(list.GetDeviceStatus(nId), CNX_DevicePollResult::NeedsDownload);
  // The database went to the server before it was asked.
  const auto& calls = m_service.log.calls;
  // size() is unsigned, so with fewer than two calls the index below would wrap round to a huge
  // value.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "ApplyDatabase");
  EXPECT_EQ(calls.back(), "CheckForChanges");
}

}  // namespace
