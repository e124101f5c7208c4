// The two-way audio dialog: its texts, OK held back until both ports are
// chosen, the choice it reports in list order, Cancel, and its help topic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ui/TwoWayAudioDlg.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Ids = std::vector<unsigned short>;

// Ports on sources 0, 1, ... and the destinations from firstDestination on.
void AddPorts(CTwoWayAudioDlg& dlg, const std::vector<const char*>& names, int firstDestination) {
  // The position in the names serves as port index and source number. With four ports and a first
  // destination of 4, the sources are 0 to 3 and the destinations 4 to 7, so swapping the two
  // would be noticed.
  for (size_t i = 0; i < names.size(); ++i)
    dlg.AddPort(names[i], static_cast<int>(i), firstDestination + static_cast<int>(i));
}

class TwoWayAudioDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    AddPorts(m_dlg, {"Studio A", "Studio B", "Booth", "Control Room"}, 4);
  }
  CTwoWayAudioDlg m_dlg;
};

TEST_F(TwoWayAudioDlgTest, ShowsItsTextsAndEveryPortInEachBox) {
  // Before any run neither port is chosen, and -1 says so because 0 is a valid port.
  EXPECT_EQ(m_dlg.m_portA, -1);
  EXPECT_EQ(m_dlg.m_portB, -1);
  EXPECT_EQ(m_dlg.m_portCount, 4);
  uitest::ModalScript script;
  // The steps must be handed over before DoModal, which does not return until the dialog has
  // closed. They run while it is open, and the last one has to end it.
  script.Dialog(CTwoWayAudioDlg::IDD, [&](CDialog& d) {
    EXPECT_STREQ(uitest::Text(&d), "Request Bidirectional Take");
    std::vector<std::string> statics;
    // The labels share one id and cannot be looked up by it, so the children are walked in window
    // order. The comparison therefore checks the order of the labels as well as their texts.
    for (CWnd* w = d.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
      if (w->GetDlgCtrlID() == IDC_STATIC) statics.emplace_back(uitest::Text(w).GetString());
    const std::vector<std::string> expected = {"Ports to be switched", "Port A", "Port B",
                                               "Highlight Port A Listeners", "Highlight Port B Listeners"};
    EXPECT_EQ(statics, expected);
    for (int id : {CTwoWayAudioDlg::IDC_PORT_A, CTwoWayAudioDlg::IDC_PORT_B}) {
      auto* box = static_cast<CComboBox*>(uitest::Item(d, id));
      ASSERT_EQ(box->GetCount(), 4);
      CString text;
      box->GetLBText(3, text);
      EXPECT_STREQ(text, "Control Room");
      // Nothing is preselected; this is what keeps OK disabled at the start.
      EXPECT_EQ(box->GetCurSel(), -1);
    }
    for (int id : {CTwoWayAudioDlg::IDC_A_LISTENERS, CTwoWayAudioDlg::IDC_B_LISTENERS}) {
      auto* list = static_cast<CListBox*>(uitest::Item(d, id));
      ASSERT_EQ(list->GetCount(), 4);
      EXPECT_EQ(list->GetSelCount(), 0);
    }
    EXPECT_STREQ(uitest::Text(d, IDOK), "OK");
    EXPECT_STREQ(uitest::Text(d, IDCANCEL), "Cancel");
    EXPECT_TRUE(SavePicture(d, "two_way_audio_dialog.png"));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
}

TEST_F(TwoWayAudioDlgTest, OkWaitsForBothPorts) {
  struct Case {
    int a, b;  // -1: not picked
    bool okEnabled;
  };
  // The last case picks the same port on both sides, which the dialog accepts.
  const Case cases[] = {{-1, -1, false}, {1, -1, false}, {-1, 2, false}, {1, 2, true}, {3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "," + std::to_string(c.b));
    // A fresh dialog for each case keeps the picks of one case out of the next.
    CTwoWayAudioDlg dlg;
    AddPorts(dlg, {"One", "Two", "Three", "Four"}, 0);
    uitest::ModalScript script;
    script.Dialog(CTwoWayAudioDlg::IDD, [&](CDialog& d) {
      EXPECT_FALSE(uitest::Enabled(d, IDOK));
      if (c.a >= 0) uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_A, c.a);
      if (c.b >= 0) uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_B, c.b);
      EXPECT_EQ(uitest::Enabled(d, IDOK), c.okEnabled);
      // Enter presses the default button whatever its state: without both
      // ports it must not end the dialog with a choice.
      d.SendMessage(WM_COMMAND, IDOK);
      // If the command ended the dialog, there is nothing left to cancel. With only one port, as
      // in {1, -1}, it is still open and Cancel closes it, so DoModal returns IDCANCEL.
      if (d.GetSafeHwnd() && d.IsWindowVisible()) uitest::Click(d, IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(result, c.okEnabled ? IDOK : IDCANCEL);
    // The ports are compared only after OK, with the list positions picked above.
    if (c.okEnabled) {
      EXPECT_EQ(dlg.m_portA, c.a);
      EXPECT_EQ(dlg.m_portB, c.b);
    }
  }
}

TEST_F(TwoWayAudioDlgTest, OkReportsThePortsAndTheListenersInListOrder) {
  uitest::ModalScript script;
  script.Dialog(CTwoWayAudioDlg::IDD, [&](CDialog& d) {
    // Port B is picked before port A to show that the order of the two does not matter.
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_B, "Booth");
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_A, "Studio A");
    // Picked out of order, reported in list order.
    uitest::PickList(d, CTwoWayAudioDlg::IDC_A_LISTENERS, 3);
    uitest::PickList(d, CTwoWayAudioDlg::IDC_A_LISTENERS, 1);
    uitest::PickList(d, CTwoWayAudioDlg::IDC_B_LISTENERS, 0);
    EXPECT_TRUE(SavePicture(d, "two_way_audio_dialog_chosen.png"));
    uitest::Click(d, IDOK);
  });
  ASSERT_EQ(m_dlg.DoModal(), IDOK);
  EXPECT_EQ(m_dlg.m_portA, 0);
  EXPECT_EQ(m_dlg.m_portB, 2);
  // Positions 3 and 1 were picked in that order and come back as 1, 3.
  EXPECT_EQ(m_dlg.m_aListeners, (Ids{1, 3}));
  EXPECT_EQ(m_dlg.m_bListeners, (Ids{0}));
  // Sources and destinations run in parallel by port index: Booth is port 2, with source 2 and
  // destination 6.
  EXPECT_EQ(m_dlg.m_portSources, (Ids{0, 1, 2, 3}));
  EXPECT_EQ(m_dlg.m_portDestinations, (Ids{4, 5, 6, 7}));
}

// Uses the same dialog object twice. If the listeners of the first run were kept, the second would
// report 2 twice.
TEST_F(TwoWayAudioDlgTest, ARunAfterOkStartsWithEmptyListeners) {
  for (int run = 0; run < 2; ++run) {
    uitest::ModalScript script;
    script.Dialog(CTwoWayAudioDlg::IDD, [&](CDialog& d) {
      uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_A, 0);
      uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_B, 1);
      uitest::PickList(d, CTwoWayAudioDlg::IDC_A_LISTENERS, 2);
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_EQ(m_dlg.m_aListeners, (Ids{2})) << run;
  }
}

TEST_F(TwoWayAudioDlgTest, F1OpensHelpTopic170) {
  // The application object carries the name that the expected help file below is called by.
  CWinApp app("Pellum");
  uitest::ModalScript script;
  script.Dialog(CTwoWayAudioDlg::IDD, [&](CDialog& d) {
    // The key goes to a control inside the dialog, not to the dialog itself, so the help request
    // has to work from there.
    uitest::Key(uitest::Item(d, CTwoWayAudioDlg::IDC_PORT_A), VK_F1);
    uitest::Click(d, IDCANCEL);
  });
  m_dlg.DoModal();
  // The help state is read once the dialog has closed; the topic must still be on record.
  const HelpState help = HelpShown();
  EXPECT_EQ(help.topic, 170u);
  EXPECT_EQ(help.file, CString("Pellum.chm"));
}

}  // namespace
