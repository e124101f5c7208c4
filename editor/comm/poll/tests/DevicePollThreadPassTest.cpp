// The thread pass of the device poll without a router: thread files of
// known frames checked against the database, the answers of the file
// dialog turned into thread statuses, broken combiner systems reported and
// their frames released, and combiner systems rebuilt with their missing
// frames through the family's builders (here a small stand-in that hands
// back the test's frames).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_ParsedTieLine.h"
#include "editor/model/pollresults/NX_ParsedTieLineList.h"
#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/pollresults/NX_RemoteInputsAddress.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/link/tests/TraceCapture.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"
#include "platform/testing/TestEnv.h"

namespace {

using tieline_test::Devices;

// Binary mode keeps the CRLF line ends, so files compare byte for byte. A file that cannot be
// opened reads as an empty string and raises no error here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so the poll can read the complete file straight afterwards.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool PathExists(const std::string& path) { return std::ifstream(path).good(); }

// One connection between two frames on the same level at both ends, with equal signal types.
// Tie(1, 0, 2, 0) runs from output 0 of frame 1 to input 0 of frame 2. The caller passes the
// pointer to a connections manager; no test deletes it.
CNX_TieLineConnectionInfo* Tie(int nSource, int nOutput, int nDestination, int nInput, int nLevel = 0) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSource);
  p->SetSourceLevel(nLevel);
  p->SetOutputNumber(nOutput);
  p->SetOutputSignalType(30);
  p->SetDestinationFrameID(nDestination);
  p->SetDestinationLevel(nLevel);
  p->SetInputNumber(nInput);
  p->SetInputSignalType(30);
  p->SetThreadTimeout(60);
  return p;
}

// Gives the frames of the list their tie lines as the editor would.
void Connect(CNX_DeviceList& devices, std::initializer_list<CNX_TieLineConnectionInfo*> ties) {
  // The manager lives only for this call. What remains afterwards is what the commit wrote into
  // the frames, which is what WriteTieLineFile later reads.
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, TRUE);
  // A failed ASSERT leaves only this helper, not the test that called it, and that works just
  // because the helper returns void.
  for (CNX_TieLineConnectionInfo* p : ties) ASSERT_GE(manager.AddConnection(p), 0);
  ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
}

// A control card with thread firmware: the frame carries threads.
void GiveThreadFirmware(CNX_RouterFrame& frame) {
  // Tests leave this call out for a frame the pass must skip: such a frame keeps thread status 0
  // and is neither compared nor asked for a file.
  CNX_ControlCard* pCard = frame.GetControlCardManager()->GetControlCard(0);
  pCard->SetPresent(1);
  pCard->SetActive(1);
  pCard->SetFirmwareVersion(830);
}

// An Altrivon frame with one matrix of the type on level 0.
CNX_AltrivonFrame* AddMember(Devices& devices, int nFrameID, int nSystemID, int nRole, int nMatrixType = 4) {
  auto* pFrame = new CNX_AltrivonFrame;
  // A system ID of -1 means the frame belongs to no combiner system. Role 0 is a Regular frame, 2
  // a primary frame and 3 a combiner frame.
  pFrame->SetFrameID(nFrameID);
  pFrame->SetCombinerSystemID(nSystemID);
  pFrame->SetTieLineMode(nRole);
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nMatrixType);
  auto* pComponent = new CNX_Component;
  pComponent->SetLevel(0);
  // Sixteen inputs counted from the component's first input: 0-15 as built here, 16-31 once a test
  // calls SetFirstInput(16).
  pComponent->SetInputCount(16);
  pComponent->SetOutputCount(16);
  pMatrix->GetComponentManager()->AddComponent(pComponent);
  pFrame->GetMatrixManager()->AddMatrix(pMatrix);
  devices.AddDevice(pFrame);
  return pFrame;
}

// The family's part as a test sets it: switches, names and records by
// frame ID, and frames it hands back for a build.
class TestServices : public CNX_PollThreadServices {
 public:
  // A frame without an entry counts as switched off, so a test names only the frames whose threads
  // are on.
  int GetThreadSwitch(const CNX_TieLineCapableFrame& frame) const override {
    auto it = switches.find(frame.GetFrameID());
    return it != switches.end() ? it->second : 0;
  }
  // An empty name says that the frame reported no thread file, and a new frame is then not asked
  // for one.
  CString GetThreadFileName(const CNX_AltrivonFrame& frame) const override {
    auto it = threadFiles.find(frame.GetFrameID());
    return it != threadFiles.end() ? CString(it->second.c_str()) : CString();
  }
  BOOL GetCombinerRecord(const CNX_AltrivonFrame& frame, CNX_CombinerRecord& record) const override {
    auto it = records.find(frame.GetFrameID());
    // Without an entry the caller's record stays as it was, and FALSE tells the poll that this
    // frame describes no system.
    if (it == records.end()) return FALSE;
    record = it->second;
    return TRUE;
  }
  std::unique_ptr<CNX_AltrivonCombinerSystem> ParseCombinerSystem(LPCTSTR) const override { return nullptr; }

  // The four frame builders differ only in the label they log. The tests read the labels to see
  // which builder the poll chose and in what order it was called.
  BOOL BuildFramesType1(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build("frames type 1", s, p, c);
  }
  BOOL BuildFramesType2(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build("frames type 2", s, p, c);
  }
  BOOL BuildFrames576x120(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p, CNX_AltrivonManager& c) override {
    return Build("frames 576x120", s, p, c);
  }
  BOOL BuildFramesPrimaryCombiner(CNX_AltrivonCombinerSystem& s, CNX_AltrivonManager& p,
                                  CNX_AltrivonManager& c) override {
    return Build("frames primary/combiner", s, p, c);
  }
  // The card builders change nothing and return nothing; their label in the list shows that the
  // poll went on to the cards after the frames were built.
  void BuildCards576x120(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    calls.push_back("cards 576x120");
  }
  void BuildCardsType1And2(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    calls.push_back("cards type 1 and 2");
  }
  void BuildCardsPrimaryCombiner(CNX_AltrivonCombinerSystem&, CNX_AltrivonManager&, CNX_AltrivonManager&) override {
    calls.push_back("cards primary/combiner");
  }

  // All three maps are keyed by frame ID and may be changed between passes, since the poll asks
  // through the services each time.
  std::map<int, int> switches;
  std::map<int, std::string> threadFiles;
  std::map<int, CNX_CombinerRecord> records;
  // How many frames of each side a build hands back (fresh frames named
  // "built").
  int nBuiltPrimary = 0;
  int nBuiltCombiner = 0;
  // FALSE plays a family whose frame build fails.
  BOOL bBuilds = TRUE;
  std::vector<std::string> calls;

 private:
  BOOL Build(const char* pszWhat, CNX_AltrivonCombinerSystem&, CNX_AltrivonManager& primary,
             CNX_AltrivonManager& combiner) {
    // Logged before bBuilds is looked at, so a build that fails still leaves its label.
    calls.push_back(pszWhat);
    if (!bBuilds) return FALSE;
    // With two primary frames and one combiner frame, IDs 900 and 901 go to the primary manager
    // and 902 to the combiner manager. No test looks for these IDs: a built frame found under ID 3
    // therefore shows that the poll gave it the ID from the record.
    for (int i = 0; i < nBuiltPrimary + nBuiltCombiner; ++i) {
      auto* pFrame = new CNX_AltrivonFrame;
      pFrame->SetFrameName("built");
      pFrame->SetFrameID(900 + i);
      (i < nBuiltPrimary ? primary : combiner).AddFrame(pFrame);
    }
    return TRUE;
  }
};

// What a frame reports about its combiner system. The default size of 256 by 256 avoids the 576 by
// 120 layout, which has builders of its own.
CNX_CombinerRecord Record(int nSystemID, std::vector<int> primaries, std::vector<int> combiners, int nSources = 256,
                          int nDests = 256) {
  CNX_CombinerRecord record;
  record.nSystemID = nSystemID;
  record.nSources = nSources;
  record.nDests = nDests;
  record.primaryIDs = std::move(primaries);
  record.combinerIDs = std::move(combiners);
  return record;
}

// Shared ground for the tests: a database called Studio in a fresh directory, an empty device
// list, and a poll wired to the scripted services. A test adds frames, sets the statuses a poll
// would have found, runs one step of the thread pass and reads the statuses back.
class ThreadPass : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("threadpass");
    // The T and P files are looked for beside this path, so the poll and the File helper below
    // must agree on the directory and on the name Studio.
    m_context.SetDatabasePath(m_dir + "/Studio.da4");
    m_context.SetDatabaseName("Studio");
    m_poll.SetThreadServices(&m_services);
  }

  // File("T", 0x2A) gives the database directory followed by /Studio.T2A. The T file is the one
  // written from the database or fetched; the P file is the copy a Stravel frame holds.
  std::string File(const char* pszKind, int nFrameID) const {
    char szName[32];
    std::snprintf(szName, sizeof(szName), "/Studio.%s%X", pszKind, nFrameID);
    return m_dir + szName;
  }
  // Gives null for an ID that is not in the list. The status helpers below use the result
  // unchecked, so the frame has to be added first.
  CNX_DownloadableDevice* Frame(int nFrameID) const {
    return m_devices.FindDeviceByNumber(CNX_DeviceList::kFrames, nFrameID);
  }
  int Status(int nFrameID) const { return m_devices.GetDeviceStatus(Frame(nFrameID)->GetDeviceID()); }
  int ThreadStatus(int nFrameID) const {
    auto* pResult = dynamic_cast<CNX_RouterFramePollResult*>(
        m_devices.GetPollResults()->GetResult(Frame(nFrameID)->GetDeviceID()));
    // -1 means that the device has no router frame result, which keeps it apart from thread status
    // 0, a result with no thread status set.
    return pResult != nullptr ? pResult->GetThreadStatus() : -1;
  }
  // Leaving out the last argument sets the thread status to 0, so a loop over cases also clears
  // what the previous case left behind.
  void SetStatus(int nFrameID, int nStatus, int nThreadStatus = 0) {
    m_devices.SetDeviceStatus(Frame(nFrameID)->GetDeviceID(), nStatus, 1);
    dynamic_cast<CNX_RouterFramePollResult*>(m_devices.GetPollResults()->GetResult(Frame(nFrameID)->GetDeviceID()))
        ->SetThreadStatus(nThreadStatus);
  }

  std::string m_dir;
  CNX_EditorContextFixture m_context;
  // Takes m_context by reference, so it has to be declared after it. Members are destroyed in
  // reverse order, which ends the scope before the context goes.
  CNX_EditorContextScope m_scope{m_context};
  Devices m_devices;
  TestServices m_services;
  CNX_TieLineSysErrorManager m_errors;
  // Declared last because it holds the addresses of m_devices and m_errors, and of m_services from
  // SetUp on. It is therefore destroyed first, while all three still exist.
  CNX_DevicePoll m_poll{&m_devices, &m_errors};
};

// ---- Stravel frames known to the database

TEST_F(ThreadPass, UnchangedStravelFramesAreOKAndNoConnectionIsRebuilt) {
  for (int nFrameID : {1, 2, 3}) {
    auto* pFrame = new CStravelRouter;
    pFrame->SetFrameID(nFrameID);
    tieline_test::AddLevels(*pFrame, {0});
    m_devices.AddDevice(pFrame);
  }
  // A ring of three, so that every frame has a tie line and a thread file with content.
  Connect(m_devices, {Tie(1, 0, 2, 0), Tie(2, 1, 3, 1), Tie(3, 2, 1, 2)});
  // Each frame holds the file the database gives it.
  for (int nFrameID : {1, 2, 3}) {
    CString strPath;
    ASSERT_TRUE(static_cast<CNX_TieLineCapableFrame*>(Frame(nFrameID))->WriteTieLineFile(strPath, TRUE, nullptr));
    // The P file gets exactly the bytes the database would write, so the comparison in the pass
    // finds no difference.
    WriteAll(File("P", nFrameID), ReadAll(strPath.GetString()));
    m_services.switches[nFrameID] = 1;
    SetStatus(nFrameID, 2);
  }
  // A new Stravel frame with threads switched on waits for its file.
  auto* pNew = new CStravelRouter;
  // Frame 4 has neither levels nor a P file. As a new frame it is not compared but put on the list
  // of frames whose threads are still to come.
  pNew->SetFrameID(4);
  m_devices.AddDevice(pNew);
  SetStatus(4, 3);
  m_services.switches[4] = 1;

  m_poll.RunThreadSteps(TRUE);
  for (int nFrameID : {1, 2, 3}) {
    SCOPED_TRACE(nFrameID);
    // 14 is the status for threads that agree with the database, and the device status found by
    // the poll stays untouched.
    EXPECT_EQ(ThreadStatus(nFrameID), 14);
    EXPECT_EQ(Status(nFrameID), 2);
  }
  // Each frame is listed once, though its file matched.
  EXPECT_EQ(m_poll.GetCurrentThreadFrames().GetIDs(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m_poll.GetNewThreadFrames().GetIDs(), (std::vector<int>{4}));
  EXPECT_FALSE(m_poll.GetConnectionsManager()->IsBuilt()) << "frames with current threads keep their connections";
  EXPECT_EQ(m_poll.GetConnectionsManager()->GetConnectionCount(), 0);
  // Nothing was compared for the new frame; 14 here says only that no problem has been found so
  // far.
  EXPECT_EQ(ThreadStatus(4), 14);
}

TEST_F(ThreadPass, StravelThreadFileAgainstTheFramesCopy) {
  struct Case {
    const char* name;
    int threadSwitch;
    const char* pFile;  // nullptr: none; "same": the database's file
    int threadStatus;
  } cases[] = {
      {"same file", 1, "same", 14},
      {"frame holds another file", 1, "TIE LINE CONFIG other", 15},
      // Two files of which one cannot be read never compare equal.
      {"frame's copy missing", 1, nullptr, 15},
      {"threads switched off", 0, "TIE LINE CONFIG other", 14},
  };
  auto* pA = new CStravelRouter;
  pA->SetFrameID(1);
  tieline_test::AddLevels(*pA, {0});
  m_devices.AddDevice(pA);
  auto* pB = new CStravelRouter;
  pB->SetFrameID(2);
  tieline_test::AddLevels(*pB, {0});
  m_devices.AddDevice(pB);
  Connect(m_devices, {Tie(1, 0, 2, 0)});
  CString strExpected;
  pA->WriteTieLineFile(strExpected, TRUE, nullptr);
  // Taken once, before the loop: the database does not change between the cases, so one expected
  // text serves them all.
  const std::string expected = ReadAll(strExpected.GetString());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files go first, so that no case finds a file left by the one before it. That matters
    // most for the case in which the frame's copy is missing.
    std::remove(File("P", 1).c_str());
    std::remove(File("T", 1).c_str());
    if (c.pFile != nullptr) WriteAll(File("P", 1), std::string(c.pFile) == "same" ? expected : c.pFile);
    m_services.switches[1] = c.threadSwitch;
    SetStatus(1, 9);
    // Frame 2 only serves as the far end of the tie line; it is not expected on the list of
    // current frames.
    SetStatus(2, 1);
    m_poll.UploadThreads();
    EXPECT_EQ(ThreadStatus(1), c.threadStatus);
    // This holds for the case with threads switched off as well: the switch decides about the
    // comparison, not about writing the file.
    EXPECT_EQ(ReadAll(File("T", 1)), expected) << "the T file is written from the database";
    // The same poll runs all four cases, and frame 1 is still listed just once.
    EXPECT_EQ(m_poll.GetCurrentThreadFrames().GetIDs(), (std::vector<int>{1}));
  }
}

TEST_F(ThreadPass, MorvessaThreadFileBeforeAndAfterWriting) {
  struct Case {
    const char* name;
    int status, threadSwitch;
    const char* before;  // the T file before the pass; nullptr: none; "same": the database's
    int threadStatus;
    bool current, isNew;
  } cases[] = {
      {"unchanged", 2, 1, "same", 14, true, false},
      {"changed since", 9, 1, "TIE LINE CONFIG older", 15, true, false},
      {"no file before", 2, 1, nullptr, 15, true, false},
      {"threads switched off", 2, 0, "TIE LINE CONFIG older", 14, true, false},
      {"new with threads", 3, 1, nullptr, 14, false, true},
      {"new without threads", 3, 0, nullptr, 14, false, false},
  };
  auto* pFrame = new CNX_MorvessaRouter;
  auto* pOther = new CNX_MorvessaRouter;
  pFrame->SetFrameID(0x11);
  pOther->SetFrameID(0x12);
  for (CNX_MorvessaRouter* p : {pFrame, pOther}) {
    tieline_test::AddLevels(*p, {0});
    m_devices.AddDevice(p);
  }
  // Only pFrame gets the advanced style and the thread firmware; pOther differs from it in nothing
  // else but its ID.
  pFrame->SetControlStyle(CNX_MorvessaRouter::kAdvancedStyle);
  GiveThreadFirmware(*pFrame);
  Connect(m_devices, {Tie(0x11, 0, 0x12, 0)});
  CString strPath;
  pFrame->WriteTieLineFile(strPath, TRUE, nullptr);
  const std::string expected = ReadAll(strPath.GetString());
  SetStatus(0x12, 2);  // without thread firmware: left alone

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(File("T", 0x11).c_str());
    // There is no separate copy from the frame here. The T file found before the pass is compared
    // with the one the pass writes in its place, so its earlier content decides between 14 and 15.
    if (c.before != nullptr) WriteAll(File("T", 0x11), std::string(c.before) == "same" ? expected : c.before);
    m_services.switches[0x11] = c.threadSwitch;
    SetStatus(0x11, c.status);
    m_poll.UploadThreads();
    EXPECT_EQ(ThreadStatus(0x11), c.threadStatus);
    // Contains returns a BOOL, so the bool from the table is turned into TRUE or FALSE before the
    // two are compared.
    EXPECT_EQ(m_poll.GetCurrentThreadFrames().Contains(0x11), c.current ? TRUE : FALSE);
    EXPECT_EQ(m_poll.GetNewThreadFrames().Contains(0x11), c.isNew ? TRUE : FALSE);
    if (c.current) {
      // Checked only for known frames, whose file the pass rewrites from the database. A new frame
      // is not given one here.
      EXPECT_EQ(ReadAll(File("T", 0x11)), expected);
    }
    // Frame 0x12 has a tie line too, but without thread firmware the pass neither gives it a
    // status nor lists it.
    EXPECT_EQ(ThreadStatus(0x12), 0);
    EXPECT_FALSE(m_poll.GetCurrentThreadFrames().Contains(0x12));
  }
}

// ---- Altrivon frames: the file dialog's answers

class ScriptedPoll : public CNX_DevicePoll {
 public:
  using CNX_DevicePoll::CNX_DevicePoll;
  // Takes the place of the file dialog: it keeps the request for the test to inspect and returns
  // the scripted answer. A successful fetch, mode 0 with result 1, also has to leave a file at the
  // output path, as a real transfer would.
  int TransferThreadFile(const ThreadFileTransfer& transfer) override {
    transfers.push_back(transfer);
    if (transfer.nMode == 0 && nResult == 1) WriteAll(transfer.strOutputPath.GetString(), "fetched");
    return nResult;
  }
  int nResult = 1;
  std::vector<ThreadFileTransfer> transfers;
};

TEST_F(ThreadPass, AltrivonAnswersOfTheFileDialog) {
  struct Case {
    int status, role, result;
    int mode, threadStatus;
    bool current, isNew;
  } cases[] = {
      // Known frames: a Regular frame is asked for CRC 0, a thread frame
      // whether its file equals the database's.
      {2, 0, 1, 1, 14, true, false},
      {2, 0, -7, 1, 14, false, false},
      {2, 0, -5, 1, 14, false, false},
      {9, 1, 1, 2, 14, true, false},
      {9, 2, -5, 2, 15, false, false},
      {2, 3, -7, 2, 15, false, false},
      // A new frame's file is fetched.
      {3, 0, 1, 0, 14, false, true},
      {3, 0, -7, 0, 14, false, false},
      {3, 2, 1460, 0, 15, false, false},
  };
  // Set before the polls run; the number has to turn up in every request as the editor address.
  m_context.SetPreference("EditorAddress", 5);
  CNX_AltrivonFrame* pFrame = AddMember(m_devices, 0x2A, -1, 0);
  GiveThreadFirmware(*pFrame);
  // Another name than the open Studio database, so that a fetch has to ask for Origin's file and
  // save it under Studio's name.
  pFrame->SetDatabaseName("Origin");
  m_services.threadFiles[0x2A] = "Origin.T2A";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.role) + "/" + std::to_string(c.result));
    // A new poll for each case, so the recorded transfers and both frame lists start empty. The
    // frame itself is shared and gets its role and status anew below.
    ScriptedPoll poll(&m_devices, &m_errors);
    poll.SetThreadServices(&m_services);
    poll.nResult = c.result;
    pFrame->SetTieLineMode(c.role);
    SetStatus(0x2A, c.status);
    poll.UploadThreads();
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(poll.transfers.size(), 1u);
    const CNX_DevicePoll::ThreadFileTransfer& t = poll.transfers[0];
    EXPECT_EQ(t.nMode, c.mode);
    EXPECT_EQ(t.nEditorAddress, 5);
    EXPECT_EQ(t.nFrameID, 0x2A);
    EXPECT_EQ(t.nCrc, 0);
    if (c.mode == 0) {
      // The request keeps the directory of the open database but takes the file name from the
      // frame; only the output path uses Studio's name.
      EXPECT_EQ(std::string(t.strFile.GetString()), m_dir + "/Origin.T2A");
      EXPECT_EQ(std::string(t.strOutputPath.GetString()), File("T", 0x2A));
      EXPECT_TRUE(poll.GetDatabaseNameFlag()) << "the frame holds another database's threads";
    } else {
      EXPECT_EQ(std::string(t.strFile.GetString()), File("T", 0x2A));
      // A thread frame's file written for the question goes when the
      // answer was not yes.
      if (c.mode == 2) {
        // With {9, 1, 1} the frame said yes and the file stays; with {9, 2, -5} it has to be gone,
        // or it would pass for a file the frame really holds.
        EXPECT_EQ(PathExists(File("T", 0x2A)), c.result == 1);
      }
    }
    // A failed answer does not change a Regular frame's status: {2, 0, -7} stays at 14, while the
    // same answer for a combiner frame, {2, 3, -7}, gives 15. Neither frame is listed as current.
    EXPECT_EQ(ThreadStatus(0x2A), c.threadStatus);
    EXPECT_EQ(poll.GetCurrentThreadFrames().Contains(0x2A), c.current ? TRUE : FALSE);
    EXPECT_EQ(poll.GetNewThreadFrames().Contains(0x2A), c.isNew ? TRUE : FALSE);
    // Removes what a yes or a fetch left behind, so the next case starts without a T file.
    std::remove(File("T", 0x2A).c_str());
  }
}

TEST_F(ThreadPass, AltrivonFramesWithoutThreadsAreNotAsked) {
  ScriptedPoll poll(&m_devices, &m_errors);
  poll.SetThreadServices(&m_services);
  CNX_AltrivonFrame* pOld = AddMember(m_devices, 1, -1, 0);  // no thread firmware
  CNX_AltrivonFrame* pNamed = AddMember(m_devices, 2, -1, 0);
  // Frame 2 passes the firmware check and is turned down one step later, because threadFiles has
  // no entry for it. Frame 1 already stops at the firmware.
  GiveThreadFirmware(*pNamed);
  SetStatus(1, 2);
  SetStatus(2, 3);  // reported no thread file
  poll.UploadThreads();
  EXPECT_TRUE(poll.transfers.empty());
  // The two statuses tell the reasons apart: 0 for a frame that cannot carry threads, 14 for one
  // that can but has no file to fetch.
  EXPECT_EQ(ThreadStatus(1), 0);
  EXPECT_EQ(ThreadStatus(2), 14);
  (void)pOld;
}

// ---- tie lines of the fetched files

// One input list of frame nFrameID fed by nFeeding: nEntries inputs from 5.
std::unique_ptr<CNX_ParsedTieLineList> InputList(int nFeeding, int nEntries) {
  auto pList = std::make_unique<CNX_ParsedTieLineList>();
  pList->SetKind(1);
  pList->SetFrameID(nFeeding);
  pList->SetLevel(0);
  for (int i = 0; i < nEntries; ++i) {
    auto* pEntry = new CNX_ParsedTieLine;
    // Index and number differ on purpose: entry 1 stands for input 6, so mixing the two up would
    // show in the connection.
    pEntry->SetIndex(i);
    pEntry->SetFrameValue(0);
    pEntry->SetNumber(5 + i);
    pEntry->SetTimeout(30);
    // Differs from the 30 beside it and from the 30 in the output file, which lets a test see that
    // a connection takes its thread timeout from the input list.
    pEntry->SetThreadTimeout(90);
    pList->Add(pEntry);
  }
  return pList;
}

// A thread file whose one output section names nNamed with nEntries
// outputs from 4.
std::string OutputFile(int nNamed, int nEntries) {
  // OutputFile(2, 2) announces its section with "TO0:2,0" and then lists "0:2,0,4,30" and
  // "1:2,0,5,30": outputs 4 and 5, both leading to frame or system 2 on level 0. The count in the
  // header has to agree with the lines that follow.
  std::string text = "NORVEX INC\r\nTIE LINE CONFIG V1.3 START\r\nAIP:192.168.0.250\r\nTIX:0\r\nTOX:1\r\nTO0:" +
                     std::to_string(nEntries) + ",0\r\n";
  for (int i = 0; i < nEntries; ++i)
    text += std::to_string(i) + ":" + std::to_string(nNamed) + ",0," + std::to_string(4 + i) + ",30\r\n";
  return text + "\r\n\r\n\r\n\r\nLX:0\r\n\r\n\r\nIX:0\r\n\r\n\r\nG:-1, -1, -1, -1, -1\r\n\r\nZ:TIE LINE CONFIG END\r\n";
}

TEST_F(ThreadPass, InputListsAgainstTheFeedingFramesOutputs) {
  struct Case {
    const char* name;
    int named, outputs, inputs;
    int before;  // thread status of both frames before
    bool found;
    int after;
  } cases[] = {
      {"names the frame", 2, 2, 2, 14, true, 17},
      {"names the frame's combiner system", 600, 2, 2, 14, true, 17},
      {"names another system", 601, 2, 2, 14, false, 18},
      {"names another frame", 3, 2, 2, 14, false, 18},
      {"other count", 2, 3, 2, 14, false, 18},
      {"an external failure stays", 2, 3, 2, 19, false, 19},
      {"a build failure stays", 2, 2, 2, 18, true, 18},
  };
  AddMember(m_devices, 1, -1, 1);
  // As a combiner frame of system 600, frame 2 can be named by its own ID or by the system's. Both
  // spellings have to match.
  AddMember(m_devices, 2, 600, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file belongs to the feeding frame 1; the input list passed to MatchTieLines plays the
    // part of frame 2's file.
    WriteAll(File("T", 1), OutputFile(c.named, c.outputs));
    CNX_DevicePoll poll(&m_devices, &m_errors);
    SetStatus(1, 3, c.before);
    SetStatus(2, 3, c.before);
    // The manager has to be built before the match, which adds its connections to it.
    poll.GetConnectionsManager()->BuildConnections(&m_devices, FALSE);
    EXPECT_EQ(poll.MatchTieLines(2, *InputList(1, c.inputs)), c.found ? TRUE : FALSE);
    // Both ends get the same status. A match turns 14 into 17 and a failure turns it into 18, but
    // an earlier 18 or 19 is not replaced: with 18 before, the connections are added and the
    // status remains 18.
    EXPECT_EQ(ThreadStatus(1), c.after);
    EXPECT_EQ(ThreadStatus(2), c.after);
    // All or nothing: three outputs against two inputs give no connection at all, not two.
    ASSERT_EQ(poll.GetConnectionsManager()->GetConnectionCount(), c.found ? c.inputs : 0);
    if (c.found) {
      // The second connection pairs entry 1 of both lists: outputs start at 4 and inputs at 5, so
      // output 5 leads to input 6.
      const CNX_TieLineConnectionInfo* p = poll.GetConnectionsManager()->GetConnection(1);
      EXPECT_EQ(p->GetSourceFrameID(), 1);
      EXPECT_EQ(p->GetOutputNumber(), 5);
      EXPECT_EQ(p->GetDestinationFrameID(), 2);
      EXPECT_EQ(p->GetInputNumber(), 6);
      EXPECT_EQ(p->GetThreadTimeout(), 90);
      EXPECT_EQ(p->GetCombinerSystemID(), -1) << "the frames share no combiner system";
    }
  }
}

TEST_F(ThreadPass, ATieLineFromAFrameThatDidNotAnswer) {
  struct Case {
    int role, threadStatus;
  } cases[] = {{2, 19}, {3, 18}, {1, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    Devices devices;
    CNX_DevicePoll poll(&devices, &m_errors);
    // Frame 9, the source, is not in the list at all; only the destination frame can take a
    // status.
    AddMember(devices, 2, 600, c.role);
    std::unique_ptr<CNX_ParsedTieLineList> pInputs = InputList(9, 2);
    std::unique_ptr<CNX_ParsedTieLineList> pOutputs = InputList(2, 2);
    // Returns the number of connections added: none, although both lists have two entries and
    // would pair up.
    EXPECT_EQ(poll.AddTieLineConnections(9, *pOutputs, 2, *pInputs), 0);
    auto* pResult = dynamic_cast<CNX_RouterFramePollResult*>(
        devices.GetPollResults()->GetResult(devices.FindDeviceByNumber(CNX_DeviceList::kFrames, 2)->GetDeviceID()));
    // Only a primary frame, role 2, gets 19, the external failure. With roles 1 and 3 the missing
    // source counts as a failed build, 18.
    EXPECT_EQ(pResult->GetThreadStatus(), c.threadStatus);
  }
}

TEST_F(ThreadPass, ARemoteInputComesFromTheReachableFrameThatCarriesIt) {
  // Frame 1 carries inputs 0-15 of level 0, frame 2 inputs 16-31, frame 3
  // inputs 16-31 too but lies out of reach.
  for (auto [id, first] : {std::pair{1, 0}, {2, 16}, {3, 16}}) {
    CNX_AltrivonFrame* pFrame = AddMember(m_devices, id, -1, 1);
    // The component has 16 inputs, so a first input of 16 makes the frame carry 16-31, and input
    // 40 belongs to nobody.
    pFrame->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetFirstInput(first);
  }
  CNX_RemoteInputsAddress reach;
  // Frames 1 and 2 are put within reach and frame 3 is not. Since 2 and 3 carry the same inputs,
  // the answer for input 20 shows whether reach is respected.
  reach.Add(1, 0, 0, 0, 1);
  reach.Add(2, 0, 0, 0, 1);
  struct Case {
    int frame, level, input, found;
  } cases[] = {
      {1, 0, 3, 1},    // the given frame first
      {1, 0, 20, 2},   // then the Altrivon frames in list order, when reachable
      {3, 0, 20, 2},   // the given frame carries it but is out of reach
      {1, 0, 40, -1},  // no frame carries it
      {1, 1, 3, -1},   // nor on that level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + "/" + std::to_string(c.input));
    // The given frame is tried first, but it too has to be reachable: asked for input 20 of frame
    // 3, the search goes on to frame 2. -1 means that no frame qualifies.
    EXPECT_EQ(m_poll.FindRemoteInputFrame(reach, c.frame, c.level, c.input), c.found);
  }
}

TEST_F(ThreadPass, AccessListsBecomeTheConnectionsRemoteInputs) {
  for (auto [id, first] : {std::pair{1, 0}, {2, 16}, {3, 0}}) {
    // Frames 1 and 3 both carry inputs 0-15 and frame 2 carries 16-31. Input 3 has to be credited
    // to the source frame 1 and not to the destination 3.
    CNX_AltrivonFrame* pFrame = AddMember(m_devices, id, -1, 1);
    pFrame->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetFirstInput(first);
  }
  auto* pAccess = new CNX_ParsedRemoteInputs;
  pAccess->SetLevel(0);
  pAccess->AddInput(3);
  pAccess->AddInput(20);
  pAccess->AddInput(40);  // carried by no frame
  const int nAccessID = m_poll.GetParsedAccessLists()->AddList(pAccess);
  ASSERT_GE(nAccessID, 0);
  CNX_TieLineConnectionsManager* pManager = m_poll.GetConnectionsManager();
  pManager->BuildConnections(&m_devices, FALSE);
  // 2 feeds 1, and 1 feeds 3 with the access list.
  ASSERT_GE(pManager->AddConnection(Tie(2, 0, 1, 0)), 0);
  CNX_TieLineConnectionInfo* pToThree = Tie(1, 1, 3, 1);
  // The connection knows its access list only by this ID. BuildRemoteInputAccess looks the list up
  // and turns its inputs into entries per frame.
  pToThree->AddListValue(nAccessID);
  ASSERT_GE(pManager->AddConnection(pToThree), 0);

  m_poll.BuildRemoteInputAccess();

  const CNX_TieLineRemoteInputsList& list = pToThree->GetRemoteInputsList();
  ASSERT_NE(list.FindEntry(1, 0), nullptr);
  // The list 3, 20, 40 is split by carrier: 3 goes to frame 1 and 20 to frame 2, while 40 is
  // dropped.
  ASSERT_EQ(list.FindEntry(1, 0)->GetInputCount(), 1);
  EXPECT_EQ(list.FindEntry(1, 0)->GetInputAt(0), 3);
  ASSERT_NE(list.FindEntry(2, 0), nullptr) << "frame 2 is reached through frame 1";
  ASSERT_EQ(list.FindEntry(2, 0)->GetInputCount(), 1);
  EXPECT_EQ(list.FindEntry(2, 0)->GetInputAt(0), 20);
  // One entry for each source frame and none for input 40, nor for frame 3 itself.
  EXPECT_EQ(list.GetCount(), 2);
  const CNX_TieLinesRemoteInputsAccessManager* pThree =
      static_cast<CNX_TieLineCapableFrame*>(Frame(3))->GetRemoteInputsAccessManager();
  ASSERT_EQ(pThree->GetRemoteInputsListCount(), 1);
  // The remote inputs are kept by the destination frame, and the connection refers to them by ID,
  // so both sides have to name the same list.
  EXPECT_EQ(pToThree->GetRemoteInputsID(), pThree->GetRemoteInputsList(0)->GetID());

  // Without access lists a connection reaches its frames with no inputs.
  const CNX_TieLineRemoteInputsList& plain = pManager->GetConnection(0)->GetRemoteInputsList();
  ASSERT_NE(plain.FindEntry(2, 0), nullptr);
  EXPECT_EQ(plain.FindEntry(2, 0)->GetInputCount(), 0);
}

// ---- combiner systems reported by the new frames

TEST_F(ThreadPass, MembersOfABrokenSystemLeaveIt) {
  struct Member {
    int frameID;
    bool exists;
    int systemID, role, status;
    int issue;
  } members[] = {
      {1, true, 600, 2, 3, 2},    // fits
      {2, true, 700, 2, 2, 21},   // a primary frame of another system
      {3, true, 600, 3, 3, 2},    // fits
      {4, true, 600, 3, 2, 22},   // this system's frame in the wrong role
      {5, true, -1, 0, 2, 22},    // belongs to no system
      {6, false, 0, 0, 0, 1},     // does not answer
  };
  for (const Member& m : members) {
    // Frame 6 is never added to the devices, so the poll knows it from the record alone.
    if (!m.exists) continue;
    AddMember(m_devices, m.frameID, m.systemID, m.role);
    // Starting from 14 makes the reset to 0 checked at the end visible.
    SetStatus(m.frameID, m.status, 14);
  }
  // The combiner frame's record names the system: primaries 1, 2, 4;
  // combiners 3, 5, 6.
  m_services.records[3] = Record(600, {1, 2, 4}, {3, 5, 6});
  m_poll.ReadThreadSystems();  // no new thread files: the frames' records

  ASSERT_EQ(m_errors.GetCount(), 1);
  const CNX_AltrivonCombinerSystem* pSystem = m_errors.GetSystem(0);
  EXPECT_EQ(pSystem->GetSystemID(), 600);
  // 1 marks a broken system; a system whose members all fit is reported with 0.
  EXPECT_EQ(pSystem->GetSysErrorStatus(), 1);
  for (const Member& m : members) {
    SCOPED_TRACE(m.frameID);
    const CNX_TieLineSysErrorMember* pMember = m_errors.FindMember(600, m.frameID);
    ASSERT_NE(pMember, nullptr);
    // Frame 2 names system 700 and gets 21. Frame 4 names the right system but is a combiner frame
    // listed among the primaries, which gives 22, as does frame 5, which names no system.
    EXPECT_EQ(pMember->GetIssueStatus(), m.issue);
    if (!m.exists) {
      EXPECT_EQ(std::string(pMember->GetFrameName().GetString()), "FRAME 6");
      EXPECT_EQ(pMember->GetPollStatus(), 1);
      // The role comes from the record, which lists frame 6 among the combiners; there is no frame
      // to ask.
      EXPECT_EQ(pMember->GetRole(), 3);
      continue;
    }
    EXPECT_EQ(pMember->GetPollStatus(), m.status == 3 ? 2 : m.status) << "a new frame reports as OK";
    auto* pFrame = static_cast<CNX_AltrivonFrame*>(Frame(m.frameID));
    // This applies to the fitting frames 1 and 3 as well: one member with an issue breaks the
    // system, and every frame in it that exists is released to a Regular frame with status 4.
    EXPECT_EQ(pFrame->GetCombinerSystemID(), -1);
    EXPECT_EQ(pFrame->GetTieLineMode(), 0);
    EXPECT_EQ(Status(m.frameID), 4);
    EXPECT_EQ(ThreadStatus(m.frameID), 0);
  }
}

TEST_F(ThreadPass, ASystemOfFittingMembersIsReportedAndKept) {
  for (auto [id, role] : {std::pair{1, 2}, {2, 2}, {3, 3}}) {
    AddMember(m_devices, id, 600, role, 3);
    SetStatus(id, 3, 14);
  }
  m_services.records[3] = Record(600, {1, 2}, {3});
  // A primary frame reports through the new combiner frame's record, not
  // its own (which would name a frame 8 that does not answer).
  m_services.records[1] = Record(600, {1, 2, 8}, {3});
  m_services.records[2] = Record(600, {1, 2, 8}, {3});
  m_poll.CollectSystemErrors();
  ASSERT_EQ(m_errors.GetCount(), 1);
  EXPECT_EQ(m_errors.GetSystem(0)->GetSysErrorStatus(), 0);
  EXPECT_EQ(m_errors.GetSystem(0)->GetSysErrorCount(), 3);
  EXPECT_EQ(m_errors.GetSystem(0)->GetCombFrameType(), 3);
  for (int id : {1, 2, 3}) {
    // With every member fitting, nothing is released: the new frames keep status 3 and their
    // system ID.
    EXPECT_EQ(Status(id), 3);
    EXPECT_EQ(static_cast<CNX_AltrivonFrame*>(Frame(id))->GetCombinerSystemID(), 600);
  }
}

// ---- combiner systems rebuilt from the frames' records

TEST_F(ThreadPass, AMissingCombinerFrameIsBuiltUnderItsID) {
  CNX_AltrivonFrame* p1 = AddMember(m_devices, 1, 600, 2);
  p1->SetFrameName("Left");
  AddMember(m_devices, 2, 600, 2)->SetFrameName("Right");
  AddMember(m_devices, 7, -1, 0);  // not a member
  SetStatus(1, 2, 14);
  SetStatus(2, 9, 15);
  SetStatus(7, 6, 0);
  // Both primaries name combiner frame 3, which is not in the device list. That gap is what the
  // poll has to fill.
  m_services.records[1] = Record(600, {1, 2}, {3});
  m_services.records[2] = Record(600, {1, 2}, {3});
  m_services.nBuiltPrimary = 2;
  // The build returns all three frames of the system, not just the missing one, so the poll has to
  // fit new frames to the two that answered.
  m_services.nBuiltCombiner = 1;

  m_poll.BuildThreadConnections();  // no new thread files: from the records

  ASSERT_TRUE(m_devices.HasCombinerSystem(600));
  EXPECT_EQ(m_services.calls, (std::vector<std::string>{"frames primary/combiner", "cards primary/combiner"}));
  EXPECT_EQ(m_poll.GetMissingCombinerFrames().GetIDs(), (std::vector<int>{3}));
  ASSERT_NE(Frame(3), nullptr);
  // The built frame never answered, so it gets status 1 and no thread status.
  EXPECT_EQ(Status(3), 1);
  EXPECT_EQ(ThreadStatus(3), 0);
  // The frames that answered keep what the poll found and their settings.
  EXPECT_EQ(Status(1), 2);
  EXPECT_EQ(ThreadStatus(1), 14);
  EXPECT_EQ(Status(2), 9);
  EXPECT_EQ(ThreadStatus(2), 15);
  EXPECT_EQ(Status(7), 6);
  // Each frame the builder returns is named "built". Left and Right therefore show that the
  // settings were carried over, and only the missing frame 3 keeps the builder's name.
  EXPECT_EQ(std::string(static_cast<CNX_RouterFrame*>(Frame(1))->GetStoredFrameName().GetString()), "Left");
  EXPECT_EQ(std::string(static_cast<CNX_RouterFrame*>(Frame(2))->GetStoredFrameName().GetString()), "Right");
  EXPECT_EQ(std::string(static_cast<CNX_RouterFrame*>(Frame(3))->GetStoredFrameName().GetString()), "built");
  int nAltrivon = 0;
  m_devices.WalkDevices([&nAltrivon](CNX_DownloadableDevice* p) {
    nAltrivon += p->IsAltrivonFrame() ? 1 : 0;
    // Returning true keeps the walk going to the last device.
    return true;
  });
  // Frames 1, 2, 3 and 7. If the build's frames were added beside the old ones, the count would be
  // higher.
  EXPECT_EQ(nAltrivon, 4) << "each member once, and the frame outside the system";
}

// The system a fetched thread file records, one of whose combiner frames
// did not answer.
TEST_F(ThreadPass, AThreadFilesSystemGetsItsMissingCombinerFrame) {
  {
    // Origin exists only inside this block; the T files it writes to disk are what the poll gets
    // to see.
    Devices origin;
    origin.AddAltrivon(1, {0}, 600, 2);
    origin.AddAltrivon(2, {0}, 600, 2);
    origin.AddAltrivon(3, {0}, 600, 3);
    origin.AddSystem(600, {1, 2}, {3});
    Connect(origin, {Tie(1, 4, 2, 5)});
    // Passed to WriteTieLineFile so that the files also describe system 600, including combiner
    // frame 3.
    const CNX_CombinerSystemFileLookup lookup(&origin);
    for (int id : {1, 2}) {
      CString strPath;
      ASSERT_TRUE(static_cast<CNX_TieLineCapableFrame*>(origin.FindDeviceByNumber(CNX_DeviceList::kFrames, id))
                      ->WriteTieLineFile(strPath, TRUE, &lookup));
    }
  }
  AddMember(m_devices, 1, 600, 2)->SetFrameName("Left");
  AddMember(m_devices, 2, 600, 2)->SetFrameName("Right");
  SetStatus(1, 3);
  SetStatus(2, 3);
  // Stands in for the upload step: with the frames on this list the poll reads their T files. No
  // records are set, so the system can only come from those files.
  m_poll.GetNewThreadFrames().Add(1);
  m_poll.GetNewThreadFrames().Add(2);
  m_services.nBuiltPrimary = 2;
  m_services.nBuiltCombiner = 1;

  m_poll.BuildThreadConnections();

  ASSERT_TRUE(m_devices.HasCombinerSystem(600));
  EXPECT_EQ(m_services.calls, (std::vector<std::string>{"frames primary/combiner", "cards primary/combiner"}));
  EXPECT_EQ(m_poll.GetParsedSystemCount(), 0) << "the parsed systems go at the end";
  ASSERT_NE(Frame(3), nullptr);
  EXPECT_EQ(Status(3), 1);
  EXPECT_EQ(ThreadStatus(3), 0);
  for (auto [id, name] : {std::pair{1, "Left"}, {2, "Right"}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Status(id), 3);
    // The files of both frames are present, so the line from output 4 of frame 1 to input 5 of
    // frame 2 finds its two halves.
    EXPECT_EQ(ThreadStatus(id), 17) << "the tie line between them was matched";
    EXPECT_EQ(std::string(static_cast<CNX_RouterFrame*>(Frame(id))->GetStoredFrameName().GetString()), name);
  }
  EXPECT_EQ(m_poll.GetConnectionsManager()->GetConnectionCount(), 1);
}

TEST_F(ThreadPass, TheSystemsLayoutChoosesTheBuilders) {
  struct Case {
    int matrixType, sources, dests;
    std::vector<std::string> calls;
  } cases[] = {
      {1, 256, 256, {"frames type 1", "cards type 1 and 2"}},
      {2, 256, 256, {"frames type 2", "cards type 1 and 2"}},
      {9, 256, 256, {"frames type 2", "cards type 1 and 2"}},
      {9, 576, 120, {"frames 576x120", "cards 576x120"}},
      {4, 256, 256, {"frames primary/combiner", "cards primary/combiner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matrixType);
    // Devices, poll and services are all local to the case, so the list of calls starts empty and
    // no system 600 exists yet.
    Devices devices;
    CNX_TieLineSysErrorManager errors;
    CNX_DevicePoll poll(&devices, &errors);
    TestServices services;
    poll.SetThreadServices(&services);
    AddMember(devices, 1, 600, 2, c.matrixType);
    AddMember(devices, 2, 600, 2, c.matrixType);
    // One record is enough to describe the system. Matrix type 9 appears twice in the table, and
    // only the size given here separates the 576x120 builders from those for type 2.
    services.records[1] = Record(600, {1, 2}, {3}, c.sources, c.dests);
    services.nBuiltPrimary = 2;
    services.nBuiltCombiner = 1;
    poll.BuildThreadConnections();
    EXPECT_EQ(services.calls, c.calls);
    EXPECT_TRUE(devices.HasCombinerSystem(600));
  }
}

TEST_F(ThreadPass, WithoutTheFamilysBuildersTheFramesReportThreadBuildFailed) {
  // Has to exist before the polls run, since the test reads their trace lines from it.
  TraceCapture trace;
  for (int id : {1, 2}) {
    AddMember(m_devices, id, 600, 2);
    SetStatus(id, 2, 14);
  }
  AddMember(m_devices, 7, -1, 0);
  SetStatus(7, 2, 14);

  // No services registered at all, then services whose build fails.
  CNX_DevicePoll bare(&m_devices, &m_errors);
  // The services given to m_poll in SetUp belong to that poll alone. The bare poll falls back on
  // the registered ones, so this must be null for the first half to test anything.
  ASSERT_EQ(GetPollThreadServices(), nullptr);
  bare.BuildThreadConnections();
  for (int id : {1, 2}) {
    // A system that cannot be built costs its members their thread status, while the device status
    // remains what the poll found.
    EXPECT_EQ(ThreadStatus(id), 18);
    EXPECT_EQ(Status(id), 2);
  }
  // Frame 7 belongs to no system and is not touched by the failure.
  EXPECT_EQ(ThreadStatus(7), 14);
  EXPECT_FALSE(m_devices.HasCombinerSystem(600));
  EXPECT_TRUE(trace.Said("combiner system 600: no family services"));

  // The first half left both frames at 18; they go back to 14 so that the second failure can be
  // seen.
  SetStatus(1, 2, 14);
  SetStatus(2, 9, 14);
  m_services.records[1] = Record(600, {1, 2}, {3});
  m_services.bBuilds = FALSE;
  m_poll.BuildThreadConnections();
  EXPECT_FALSE(m_devices.HasCombinerSystem(600));
  for (int id : {1, 2}) {
    SCOPED_TRACE(id);
    ASSERT_NE(Frame(id), nullptr) << "the frames stay in the list";
    EXPECT_EQ(ThreadStatus(id), 18);
    // A failed build does not release the frames: unlike members of a broken system they keep
    // their system ID.
    EXPECT_EQ(static_cast<CNX_AltrivonFrame*>(Frame(id))->GetCombinerSystemID(), 600);
  }
  EXPECT_EQ(Status(1), 2);
  EXPECT_EQ(Status(2), 9);
  EXPECT_TRUE(trace.Said("combiner system 600: its frames could not be built"));
}

}  // namespace
