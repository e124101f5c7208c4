// The thread pass against the engine host and the simulator's file store:
// new Altrivon frames that carry threads have their thread files fetched
// through the file dialog, and the tie-line connections of the database
// are rebuilt from those files.
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using tieline_test::Devices;

// Every frame reported a thread file.
class ReportingServices : public CNX_PollThreadServices {
 public:
  int GetThreadSwitch(const CNX_TieLineCapableFrame&) const override { return 1; }
  // A non-empty name marks the frame as holding a thread file; the pass does not ask a new
  // Altrivon frame that reports an empty one. The text itself is not what gets requested: the
  // request names the frame's own database file, such as Origin.T1.
  CString GetThreadFileName(const CNX_AltrivonFrame&) const override { return "threads"; }
  // The frames of this test belong to no combiner system, so no record is offered and the builders
  // below have nothing to build.
  BOOL GetCombinerRecord(const CNX_AltrivonFrame&, CNX_CombinerRecord&) const override { return FALSE; }
  std::unique_ptr<CNX_AltrivonCombinerSystem> ParseCombinerSystem(LPCTSTR) const override { return nullptr; }
  BOOL BuildFramesType1(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    return FALSE;
  }
  BOOL BuildFramesType2(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    return FALSE;
  }
  BOOL BuildFrames576x120(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    return FALSE;
  }
  BOOL BuildFramesPrimaryCombiner(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    return FALSE;
  }
  void BuildCards576x120(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}
  void BuildCardsType1And2(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}
  void BuildCardsPrimaryCombiner(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {}
};

using Tie = std::tuple<int, int, int, int>;  // source frame, output, destination frame, input

// Reduces the connections to plain tuples and sorts them, so that a comparison does not depend on
// the order in which the poll added them. Levels and timeouts are left out. An expected list must
// itself be in ascending order.
std::vector<Tie> Ties(const CNX_TieLineConnectionsManager& manager) {
  std::vector<Tie> out;
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    out.emplace_back(p->GetSourceFrameID(), p->GetOutputNumber(), p->GetDestinationFrameID(), p->GetInputNumber());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Fills both the origin list and the polled list, so the fetched files meet frames of the same
// layout as those that wrote them.
void AddAltrivonFrames(Devices& devices) {
  // 0x1C needs two hex digits with a letter, which shows that file names and requests carry the ID
  // in upper-case hex: T1C, not T28.
  for (int id : {1, 2, 0x1C}) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(id);
    tieline_test::AddLevels(*pFrame, {0});
    devices.AddDevice(pFrame);
    CNX_ControlCard* pCard = pFrame->GetControlCardManager()->GetControlCard(0);
    // A present, active card with thread firmware is what makes the pass consider the frame at
    // all.
    pCard->SetPresent(1);
    pCard->SetActive(1);
    pCard->SetFirmwareVersion(900);
    // The pass asks the frame for files under this name. It differs from the open database,
    // Studio, and that difference is what raises the database name flag checked at the end.
    pFrame->SetDatabaseName("Origin");
  }
}

class ThreadFetch : public DeviceFileTest {};

TEST_F(ThreadFetch, NewAltrivonFramesRebuildTheConnectionsFromTheirFetchedFiles) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  // A ring in which every frame is a source once and a destination once, so each thread file has
  // both an output and an input to match. The order is ascending, as Ties sorts.
  const std::vector<Tie> ties = {{1, 0, 2, 0}, {2, 1, 0x1C, 1}, {0x1C, 2, 1, 2}};

  // The database the frames were last given, with its thread files.
  ::mkdir(DbPath("origin").c_str(), 0755);
  // Has to point at Origin while the files are written; it moves to Studio before the poll, so the
  // two sets never share a name.
  context.SetDatabasePath(DbPath("origin/Origin.da4"));
  Devices origin;
  AddAltrivonFrames(origin);
  {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&origin, TRUE);
    for (auto [src, out, dst, in] : ties) {
      auto* p = new CNX_TieLineConnectionInfo;
      p->SetSourceFrameID(src);
      p->SetSourceLevel(0);
      p->SetOutputNumber(out);
      p->SetDestinationFrameID(dst);
      p->SetDestinationLevel(0);
      p->SetInputNumber(in);
      p->SetThreadTimeout(60);
      ASSERT_GE(manager.AddConnection(p), 0);
    }
    // The commit hands the tie lines to the frames. Without it WriteTieLineFile below would have
    // no connections to write.
    ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
  }
  for (int id : {1, 2, 0x1C}) {
    CString strPath;
    auto* pFrame = static_cast<CNX_TieLineCapableFrame*>(origin.FindDeviceByNumber(CNX_DeviceList::kFrames, id));
    ASSERT_TRUE(pFrame->WriteTieLineFile(strPath, TRUE, nullptr));
    char szName[16];
    std::snprintf(szName, sizeof(szName), "Origin.T%X", id);
    // The simulator now holds, for each frame, the bytes the database wrote, for example
    // Origin.T1C for frame 0x1C.
    PutDeviceFile(id, szName, ReadWholeFile(strPath.GetString()));
  }

  // This poll: every frame answers as new.
  context.SetDatabasePath(DbPath("Studio.da4"));
  context.SetDatabaseName("Studio");
  PutLocalFile("Studio.P1", "the copy last sent to frame 1");
  Start(TcpSettings());
  Devices devices;
  AddAltrivonFrames(devices);
  // Status 3 marks a new frame, whose file is fetched instead of compared.
  for (int id : {1, 2, 0x1C})
    devices.SetDeviceStatus(devices.FindDeviceByNumber(CNX_DeviceList::kFrames, id)->GetDeviceID(), 3, 1);
  ReportingServices services;
  CNX_TieLineSysErrorManager errors;
  CNX_DevicePoll poll(&devices, &errors);
  poll.SetThreadServices(&services);
  {
    uitest::ModalScript script(120000);
    // One dialog is expected for each of the three frames. The empty handler presses nothing and
    // leaves the transfer to the dialog.
    for (int i = 0; i < 3; ++i) script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    poll.RunThreadSteps(TRUE);
  }

  for (int id : {1, 2, 0x1C}) {
    SCOPED_TRACE(id);
    char szName[16];
    std::snprintf(szName, sizeof(szName), "Origin.T%X", id);
    char szHead[32];
    // For frame 0x1C this gives "J-0,1C,?,9,", the start by which its file requests are picked
    // out.
    std::snprintf(szHead, sizeof(szHead), "J-0,%X,?,9,", id);
    const std::string head = szHead;
    const auto sent = Bodies(head);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), head + "0,1," + szName);
    std::snprintf(szName, sizeof(szName), "Studio.T%X", id);
    // Skipping the six letters of "Studio" leaves ".T1C", so the local Studio.T1C is compared with
    // the device's Origin.T1C.
    EXPECT_EQ(ReadWholeFile(DbPath(szName)), DeviceFile(id, std::string("Origin") + (szName + 6)));
    auto* pResult = dynamic_cast<CNX_RouterFramePollResult*>(devices.GetPollResults()->GetResult(
        devices.FindDeviceByNumber(CNX_DeviceList::kFrames, id)->GetDeviceID()));
    EXPECT_EQ(pResult->GetThreadStatus(), 17) << "its tie lines were matched";
    EXPECT_TRUE(static_cast<CNX_TieLineCapableFrame*>(devices.FindDeviceByNumber(CNX_DeviceList::kFrames, id))
                    ->HasTieLines());
  }
  EXPECT_EQ(poll.GetNewThreadFrames().GetIDs(), (std::vector<int>{1, 2, 0x1C}));
  EXPECT_TRUE(poll.GetDatabaseNameFlag());
  EXPECT_EQ(Ties(*poll.GetConnectionsManager()), ties);
  // Each connection reaches its own source frame's level.
  for (int i = 0; i < poll.GetConnectionsManager()->GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = poll.GetConnectionsManager()->GetConnection(i);
    // FindIndex is negative when the source frame at level 0 is not in the list.
    EXPECT_GE(p->GetRemoteInputsList().FindIndex(p->GetSourceFrameID(), 0), 0);
  }

  // "DeleteTieLineDLFiles" is 0: the thread files stay beside the database.
  for (const char* name : {"Studio.T1", "Studio.T2", "Studio.T1C", "Studio.P1"}) {
    struct stat st {};
    EXPECT_EQ(::stat(DbPath(name).c_str(), &st), 0) << name;
  }
}

}  // namespace
