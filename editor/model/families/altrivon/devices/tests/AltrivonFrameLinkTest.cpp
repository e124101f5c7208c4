// The Altrivon frame against the engine host and a simulated frame: a
// model downloaded, detected by the frame and polled back; CRCs that keep
// a side; the combiner-system members; the download's preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielines/NX_TieLineSystemLookup.h"

namespace frame_link {

using Channel = CNX_DownloadableDeviceInterface;

// Frames 5 and 6 differ in firmware, 0334 against 0333, on which combiner capability and tie-line
// downloads turn. Frame 7 lists its members as system, role and frame ID in hexadecimal, out of
// order and with two entries that must be dropped.
constexpr char kLinkFrames[] =
    "altrivon 5 fw=0334 slots=3 card=2,4,1,Elev,6,0,Back,1,0,5,0,Input,HD32,3,2,7,2,1,0,Sub1,1,1,Sub2,1,2D,2E\n"
    "altrivon 6 fw=0333\n"
    "altrivon 7 fw=0334 system=Sys1,1,1,4 header=4,0,1,2,3,4,2\n"
    "altrivon 7 member=4,1,9 member=4,1,3 member=4,1,7 member=5,1,8 member=4,0,258 member=4,0,11\n";

// Writes a CRC the way the simulator's control lines take it, in hexadecimal without a prefix:
// 0xBEEF becomes "BEEF".
std::string X(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
  return buf;
}

class AltrivonFrameLinkTest : public PanelLinkTest {
 protected:
  AltrivonFrameLinkTest() : m_scope(m_context), m_rules(ProgramFolder().c_str()) {}
  // Takes the folder of the running test program from the Linux link /proc/self/exe, so the rules
  // are looked for there whatever the working directory is.
  static std::string ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  }
  void SetUp() override {
    PanelLinkTest::SetUp();
    UseFixedWaits(2, 3);
  }
  void TearDown() override {
    m_frame.reset();
    // The provider installed by Start is a member of this fixture. Leaving it in place would keep
    // a pointer to an object that ends with the test.
    SetRulesDatabaseProvider(m_previousRules);
    Channel::SetWaitSettings(Channel::WaitSettings());
    PanelLinkTest::TearDown();
  }
  void Start() {
    StartPanelLink(kLinkFrames);
    if (HasFatalFailure()) return;
    RegisterAltrivonDeviceClasses();
    // The provider in use before is kept so that TearDown can put it back.
    m_previousRules = SetRulesDatabaseProvider(&m_rules);
    m_frame.reset(static_cast<CNX_AltrivonInterface*>(
        Channel::CreateInterface(CNX_AltrivonInterface::kInterfaceKind, m_relay.get())));
    ASSERT_NE(m_frame, nullptr);
    ASSERT_EQ(m_frame->Connect(m_channel.get()), 0);
    m_frame->SetDeviceAddress(1);
    m_frame->SetCommandFlags(4);
  }
  // A frame of ID 5, 8 RU, with one SDI matrix 64 x 64 (one component of
  // level 2 on its ports 0-7) and the control card the simulator reports.
  static std::unique_ptr<CNX_AltrivonFrame> Model(int nFrameID = 5) {
    auto frame = std::make_unique<CNX_AltrivonFrame>();
    frame->SetFrameID(nFrameID);
    frame->SetFrameSize(4);
    frame->SetFrameName(CString("Studio A"));
    CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
    int in = 0, out = 0;
    // Turns size code 43 into its input and output counts. The physical and the logical size get
    // the same values.
    CNX_MatrixSize::LookupCatalogue(43, in, out);
    matrix->GetMatrixSize()->SetSizeCode(43, in, out);
    matrix->GetMatrixSize()->SetLogicalSizeCode(43, in, out);
    auto* component = new CNX_Component;
    component->SetName("Main");
    component->SetLevel(2);
    component->SetInputCount(8);
    component->SetOutputCount(8);
    // Inputs run upwards and outputs downwards, 0 to 7 and 7 to 0, so a poll that mixed up the two
    // lists or their order would show. The round trip checks that output 0 is on port 7.
    for (int i = 0; i < 8; ++i) {
      component->SetInputPort(i, i);
      component->SetOutputPort(i, 7 - i);
    }
    matrix->GetComponentManager()->AddComponent(component);
    frame->GetConfiguredMatrixManager()->AddMatrix(matrix);
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(0);
    // The version 0x0334 is the firmware frame 5 reports; a model meant for frame 6 has to have it
    // changed.
    card->SetStatus(1, 1, 1, 0, 0x0334, 0);
    frame->GetControlCardManager()->SetControlCard(0, card);
    return frame;
  }
  // Gives the simulator the CRC a download of the model computes.
  void PresetConfigurationCRC(CNX_AltrivonFrame& model) {
    // The simulated frame answers with the CRC it was given and does not work one out, so without
    // this step a download of the configuration ends in -2. The stamp time and flag are set on a
    // copy, which leaves the caller's model as it was.
    CNX_AltrivonFrame copy(model);
    copy.SetDownloadTime(CNX_AltrivonFrame::DefaultDownloadTime());
    copy.SetConfigurationFlag(0);
    // The CRC goes to the frame selected on the interface, so the model's own ID is set first.
    m_frame->SetFrameID(model.GetFrameID());
    ASSERT_TRUE(m_frame->SetConfigurationCRC(copy.CalculateCRC()));
  }
  std::vector<std::string> Lines() const { return Sent("T,"); }
  std::vector<std::string> LinesSince(std::size_t n) const {
    // The start is held to the number of lines, so a count beyond the end gives an empty list and
    // not an iterator past it.
    const std::vector<std::string> all = Lines();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end());
  }
  // The matrices as the frame checks them: each matrix's CRC and its
  // components' CRCs, in order.
  static std::vector<unsigned> Crcs(const CNX_MatrixManager& list) {
    std::vector<unsigned> out;
    for (int i = 0; i < list.GetCount(); ++i) {
      out.push_back(list.GetMatrix(i)->CalculateCRC());
      for (int j = 0; j < list.GetMatrix(i)->GetComponentCount(); ++j)
        out.push_back(list.GetMatrix(i)->GetComponent(j)->CalculateCRC());
    }
    return out;
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  CNX_AltrivonRulesFactory m_rules;
  CNX_RulesDatabaseProvider* m_previousRules = nullptr;
  std::unique_ptr<CNX_AltrivonInterface> m_frame;
};

// The order matters: the CRC is preset before the download, detection runs on what was downloaded,
// and the CRCs of detected matrices and cards are given before the poll, which takes over a side
// when its CRC fits.
TEST_F(AltrivonFrameLinkTest, ADownloadedModelPollsBackOnBothSides) {
  Start();
  if (HasFatalFailure()) return;
  auto model = Model();
  PresetConfigurationCRC(*model);
  ASSERT_EQ(model->Download(m_frame.get()), 0);
  EXPECT_EQ(model->GetConfigurationFlag(), 0);
  ASSERT_TRUE(m_sim.Control("altrivon 5 detect"));
  // The frame's CRCs of what it detected: the model's own.
  CNX_AltrivonFrame detected(*model);
  *detected.GetDetectedMatrixManager() = *model->GetConfiguredMatrixManager();
  // The detected CRC is worked out from a copy of the model whose detected side is filled from the
  // configured one, as the frame should have detected just what was sent.
  ASSERT_TRUE(m_sim.Control("altrivon 5 crc53=" + X(detected.CalculateDetectedCRC())));
  // The model holds no cards, so they are read from the frame first and their CRC is handed back
  // to it. The poll then reads the same cards and arrives at the same number.
  CNX_AltrivonFrame cards;
  cards.SetFrameID(5);
  ASSERT_TRUE(cards.UploadCards(*m_frame));
  ASSERT_TRUE(m_sim.Control("altrivon 5 crc54=" + X(cards.CalculateCardsCRC())));

  CNX_AltrivonFrame polled;
  polled.SetFrameID(5);
  polled.SetDatabaseName(model->GetDatabaseName());
  EXPECT_EQ(polled.Poll(*m_frame), 0);
  EXPECT_EQ(polled.GetConfigurationFlag(), 1);
  EXPECT_EQ(polled.GetFrameSize(), 4);
  EXPECT_EQ(polled.GetDownloadTime(), CNX_AltrivonFrame::DefaultDownloadTime());
  EXPECT_STREQ(polled.GetStoredFrameName(), "Studio A");
  // Two numbers are expected, one for the matrix and one for its single component. Both sides of
  // the polled frame must give the same two.
  const std::vector<unsigned> expected = Crcs(*model->GetConfiguredMatrixManager());
  EXPECT_EQ(expected.size(), 2u);
  EXPECT_EQ(Crcs(*polled.GetConfiguredMatrixManager()), expected);
  EXPECT_EQ(Crcs(*polled.GetDetectedMatrixManager()), expected);
  const CNX_Component& read = *polled.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0);
  EXPECT_STREQ(read.GetName(), "Main");
  EXPECT_EQ(read.GetOutputPort(0), 7);
  ASSERT_NE(polled.GetCardManager()->GetCard(2), nullptr);
  EXPECT_STREQ(polled.GetCardManager()->GetCard(2)->GetCardTypeDescr(), "HD32");
  EXPECT_EQ(polled.GetCardManager()->GetCard(2)->GetVersion(), 0x0207);

  // A wrong configuration CRC keeps the configured side as it was.
  m_frame->SetFrameID(5);
  ASSERT_TRUE(m_frame->SetConfigurationCRC(0x1234));
  // This frame has no configured matrices of its own. The poll refuses the frame's configured side
  // because of the CRC but still returns 0, and the empty side is filled from the detected one.
  CNX_AltrivonFrame kept;
  kept.SetFrameID(5);
  kept.SetFrameSize(2);
  kept.SetDownloadTime(1000);
  kept.SetDatabaseName("old.da4");
  EXPECT_EQ(kept.Poll(*m_frame), 0);
  EXPECT_EQ(kept.GetConfiguredMatrixManager()->GetCount(), 1);  // copied from the detected side
  // This one has a configured matrix, so nothing may be filled in. Size 2, time 1000, the old
  // database name and level 9 all differ from what the frame holds, and each must survive the
  // poll.
  CNX_AltrivonFrame kept2(*model);
  kept2.SetFrameSize(2);
  kept2.SetDownloadTime(1000);
  kept2.SetDatabaseName("old.da4");
  kept2.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0)->SetLevel(9);
  EXPECT_EQ(kept2.Poll(*m_frame), 0);
  EXPECT_EQ(kept2.GetFrameSize(), 2);
  EXPECT_EQ(kept2.GetDownloadTime(), 1000);
  EXPECT_STREQ(kept2.GetDatabaseName(), "old.da4");
  EXPECT_EQ(kept2.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0)->GetLevel(), 9);
  EXPECT_EQ(kept2.GetConfigurationFlag(), 0);
}

TEST_F(AltrivonFrameLinkTest, CombinerMembersAndCapability) {
  Start();
  if (HasFatalFailure()) return;
  CNX_AltrivonFrame frame;
  frame.SetFrameID(7);
  // Of the six entries of frame 7, role 1 gives the primaries 9, 3 and 7, kept in rising order as
  // 3, 7, 9, and role 0 gives the combiner 11 hexadecimal. Frame 8 is dropped because its entry
  // names system 5 and not 4.
  ASSERT_TRUE(frame.QueryCombinerSystem(*m_frame));
  CString text;
  frame.GetSystemText(text);
  EXPECT_STREQ(text, "Sys1");
  EXPECT_EQ(frame.GetCombinerSystemID(), 4);
  std::vector<int> primaries, combiners;
  for (int i = 0; i < frame.GetPrimaryIDCount(); ++i) primaries.push_back(frame.GetPrimaryFrameID(i));
  for (int i = 0; i < frame.GetCombinerIDCount(); ++i) combiners.push_back(frame.GetCombinerFrameID(i));
  // Another system's member and ID 600 (258 hexadecimal) are not kept.
  EXPECT_EQ(primaries, (std::vector<int>{3, 7, 9}));
  EXPECT_EQ(combiners, (std::vector<int>{0x11}));
  EXPECT_EQ(frame.GetTieLineMode(), 2);

  struct Case {
    int id;
    BOOL capable;
  } cases[] = {{5, TRUE}, {6, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CNX_AltrivonFrame f;
    f.SetFrameID(c.id);
    EXPECT_EQ(f.IsFrameCombinerCapable(*m_frame), c.capable);
  }
  // A data router is never combiner capable, and asks nothing.
  CNX_AltrivonFrame router;
  router.SetFrameID(5);
  router.GetConfiguredMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(8));
  // The count is taken before the call so that the unchanged total shows the refusal came from the
  // model alone, without a line to the frame.
  const std::size_t before = Lines().size();
  EXPECT_FALSE(router.IsFrameCombinerCapable(*m_frame));
  EXPECT_EQ(Lines().size(), before);
}

TEST_F(AltrivonFrameLinkTest, HardwareChangesReadOnlyTheChangedSides) {
  Start();
  if (HasFatalFailure()) return;
  auto model = Model();
  PresetConfigurationCRC(*model);
  ASSERT_EQ(model->Download(m_frame.get()), 0);
  ASSERT_TRUE(m_sim.Control("altrivon 5 detect"));
  // The simulated frame needs the CRC of its detected matrices here too, as the upload below has
  // to accept that side.
  CNX_AltrivonFrame detected(*model);
  *detected.GetDetectedMatrixManager() = *model->GetConfiguredMatrixManager();
  ASSERT_TRUE(m_sim.Control("altrivon 5 crc53=" + X(detected.CalculateDetectedCRC())));
  // Only the detected matrices changed.
  CNX_AltrivonFrame frame(*model);
  // The 1 marks the detected side as changed; the two values of 2 leave the control cards and the
  // matrix cards unread.
  frame.SetChangeFlags(1, 2, 2);
  const std::size_t before = Lines().size();
  EXPECT_EQ(frame.UploadHardwareChanges(*m_frame), 0);
  const std::vector<std::string> lines = LinesSince(before);
  // Checked as a fatal assertion because front and back below need at least one line.
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) {
    // No control card or matrix card query went out.
    EXPECT_EQ(l.find(",25,?,"), std::string::npos) << l;
    EXPECT_EQ(l.find(",17,?,"), std::string::npos) << l;
  }
  // Command 5 opens the exchange and command 6 closes it, whatever is read in between.
  EXPECT_EQ(lines.front(), "T,1,5,5,:,");
  EXPECT_EQ(lines.back(), "T,1,5,6,:,");
  EXPECT_EQ(Crcs(*frame.GetDetectedMatrixManager()), Crcs(*model->GetConfiguredMatrixManager()));
  // A completed upload puts the change flag back to 0.
  EXPECT_EQ(frame.GetDetectedChange(), 0);
}

// The blocks share one context, interface and simulator, so each preference is put back to 0
// before the next block relies on its default.
TEST_F(AltrivonFrameLinkTest, DownloadPreferencesAndResults) {
  Start();
  if (HasFatalFailure()) return;
  {
    SCOPED_TRACE("no configuration download: only the thread report of a data router");
    m_context.SetPreference("NoDownloadConfig", 1);
    CNX_AltrivonFrame router;
    router.SetFrameID(5);
    router.GetConfiguredMatrixManager()->AddMatrix(CNX_Matrix::CreateMatrix(8));
    const std::size_t before = Lines().size();
    EXPECT_EQ(router.Download(m_frame.get()), 0);
    // With the configuration left out, neither a begin line nor a CRC query goes out, so no CRC
    // has to be preset here.
    EXPECT_EQ(LinesSince(before), (std::vector<std::string>{"T,1,5,80,:,3,,"}));
    m_context.SetPreference("NoDownloadConfig", 0);
  }
  {
    SCOPED_TRACE("the stamp time: fixed, or the clock's");
    // Two equal models downloaded one after the other: with the fixed time their CRCs must agree,
    // although the downloads happen at different moments.
    auto a = Model(), b = Model();
    EXPECT_EQ(a->Download(m_frame.get()), -2);  // the frame's CRC differs
    EXPECT_STREQ(m_frame->GetFailedStep(), "the configuration CRC check");
    // A frame that answered every query: the two CRCs say what differs.
    const std::string reason = m_frame->GetFailureReason().GetString();
    // No CRC was preset, so the simulator still holds FFFF. Only the start of the reason is
    // compared, since the model's own CRC follows it.
    EXPECT_EQ(reason.rfind("the frame holds CRC FFFF, the configuration ", 0), 0u) << reason;
    const WORD first = a->CalculateCRC();
    EXPECT_EQ(b->Download(m_frame.get()), -2);
    EXPECT_EQ(b->CalculateCRC(), first);
    m_context.SetPreference("UseDownloadTimeStamp", 1);
    a->SetDownloadTime(0);
    EXPECT_EQ(a->Download(m_frame.get()), -2);
    // The stamp time is part of the CRC, so the same model no longer gives the earlier number.
    EXPECT_NE(a->CalculateCRC(), first);
    m_context.SetPreference("UseDownloadTimeStamp", 0);
  }
  {
    SCOPED_TRACE("tie lines on firmware without Meshline");
    auto model = Model(6);
    // The model's control card is brought in line with frame 6, since Model gives each card
    // version 0x0334.
    model->GetControlCardManager()->GetControlCard(0)->SetFirmwareVersion(0x0333);
    model->SetTieLineMode(2);
    PresetConfigurationCRC(*model);
    EXPECT_EQ(model->Download(m_frame.get()), -3);
    ASSERT_FALSE(m_context.Messages().empty());
    EXPECT_EQ(m_context.Messages().back().text,
              "Unable to download thread configuration because this Altrivon firmware doesn't support Meshline.");
    model->SetTieLineMode(0);
    // The CRC preset under mode 2 still fits with mode 0, so the mode is not part of it, and the
    // download goes through once no tie lines are wanted.
    EXPECT_EQ(model->Download(m_frame.get()), 0);
  }
  {
    SCOPED_TRACE("a tie-line transfer that does not end");
    // The tie-line file goes beside the database.
    m_context.SetDatabasePath(DbPath("live.da4"));
    // The transfer dialog's outcomes: cancelled (2) and failed (3); only a
    // failure says so, with what the frame did below the fixed text, and
    // the step names the file.
    struct Case {
      const char* name;
      int nTransfer;
      const char* message;  // null: none
      const char* step;
      const char* reason;
    } cases[] = {{"cancelled", 2, nullptr, "the tie lines", ""},
                 {"failed", 3, "Thread File Transfer Error!\n\nFrame 5 refused to open \"live.T5\" (code 5)",
                  "sending the tie-line file \"live.T5\"", "Frame 5 refused to open \"live.T5\" (code 5)"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      auto model = Model();
      model->SetTieLineMode(2);
      // A completed download leaves the flag at 0, so starting from 1 shows that a broken-off one
      // does not touch it.
      model->SetConfigurationFlag(1);
      PresetConfigurationCRC(*model);
      // The sender is a lambda without captures, so it can reach only static variables. These
      // outlive a case and are set anew at the start of each.
      static int calls = 0, outcome = 0;
      static std::string sent;
      calls = 0;
      outcome = c.nTransfer;
      sent.clear();
      const auto old =
          CNX_AltrivonFrame::SetFileSender([](int, int nFrameID, LPCTSTR, LPCTSTR lpszPath, CString& strFailure) {
            ++calls;
            sent = std::to_string(nFrameID) + " " + std::filesystem::path(lpszPath).filename().string();
            if (outcome == 3) strFailure = "Frame 5 refused to open \"live.T5\" (code 5)";
            return outcome;
          });
      // Messages pile up in the context over the whole test; only those after this count belong to
      // the case.
      const std::size_t nMessages = m_context.Messages().size();
      EXPECT_EQ(model->Download(m_frame.get()), -2);
      CNX_AltrivonFrame::SetFileSender(old);
      EXPECT_EQ(calls, 1);
      // The file name is the database's with the frame ID in its ending: live.da4 and frame 5 give
      // live.T5.
      EXPECT_EQ(sent, "5 live.T5");
      EXPECT_STREQ(m_frame->GetFailedStep(), c.step);
      EXPECT_STREQ(m_frame->GetFailureReason(), c.reason);
      EXPECT_EQ(model->GetConfigurationFlag(), 1);
      std::vector<std::string> shown;
      for (std::size_t i = nMessages; i < m_context.Messages().size(); ++i)
        shown.push_back(m_context.Messages()[i].text);
      // An expected message must be the only one, and a cancelled transfer must show none at all.
      EXPECT_EQ(shown, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
  }
  {
    SCOPED_TRACE("a combiner member's tie-line file carries the system lent to the download");
    m_context.SetDatabasePath(DbPath("live.da4"));
    // Knows a single system, 512, with frame 5 as its primary, which is the frame Model builds.
    // Other IDs are answered with FALSE.
    struct OneSystem : CNX_TieLineSystemLookup {
      BOOL FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& system) const override {
        if (nSystemID != 512) return FALSE;
        system.nSystemID = 512;
        system.nNumSources = 32;
        system.nNumDests = 16;
        system.primaryFrames = {5};
        system.strName = "Combiner System 1";
        return TRUE;
      }
    } systems;
    static std::string file;
    const auto old = CNX_AltrivonFrame::SetFileSender([](int, int, LPCTSTR, LPCTSTR lpszPath, CString&) {
      // The content is taken while the sender runs, when the file is ready to go. The 2 returned
      // afterwards counts as cancelled, so nothing is transferred.
      std::ifstream in(lpszPath, std::ios::binary);
      file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return 2;
    });
    // Only the tie lines: the file is what this case looks at.
    m_context.SetPreference("NoDownloadConfig", 1);
    // The same download runs without and with the lent systems, so the difference in the file can
    // come only from the lookup.
    for (const bool bLent : {false, true}) {
      SCOPED_TRACE(bLent ? "lent" : "none");
      auto model = Model();
      model->SetTieLineMode(3);
      model->SetCombinerSystemID(512);
      // Null lends nothing. The earlier lookup is put back in each round, because systems is a
      // local object that must not stay installed beyond this block.
      const CNX_TieLineSystemLookup* previous = CNX_AltrivonFrame::SetTieLineSystems(bLent ? &systems : nullptr);
      // The static text is emptied so that the file of the round before cannot pass for this one.
      file.clear();
      // The result is not looked at: the sender reports a cancelled transfer in both rounds, and
      // only the file counts.
      model->Download(m_frame.get());
      CNX_AltrivonFrame::SetTieLineSystems(previous);
      // Each condition must equal bLent: without a lookup the file says SYSTEM NOT FOUND, and with
      // it the file carries ID 512 and the counts of 32 sources and 16 destinations.
      EXPECT_EQ(file.find("SYSTEM NOT FOUND") == std::string::npos, bLent) << file;
      EXPECT_EQ(file.find("G:512, ") != std::string::npos && file.find(", 32, 16, ") != std::string::npos, bLent)
          << file;
    }
    m_context.SetPreference("NoDownloadConfig", 0);
    CNX_AltrivonFrame::SetFileSender(old);
  }
}

}  // namespace frame_link
