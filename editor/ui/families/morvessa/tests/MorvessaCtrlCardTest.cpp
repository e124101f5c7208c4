// The "Control Card" sheet of a Morvessa frame, driven through the harness
// as a user does: what it shows of the control card, what OK and Cancel
// leave in it, the timeout box's guard, the help topics and the layout on
// the smallest screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardWeb.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Web = CNX_MorvessaCtrlCardWeb;

// The reference cast throws std::bad_cast if the window is some other kind of sheet, so a wrong
// window cannot go unnoticed.
CNX_MorvessaCtrlCardMain& AsSheet(CWnd& w) { return dynamic_cast<CNX_MorvessaCtrlCardMain&>(w); }

CComboBox& Zones(CWnd& w) {
  return *static_cast<CComboBox*>(AsSheet(w).GetTimeServerPage().GetDlgItem(Web::IDC_TIME_ZONE));
}

// An empty text means that no zone is selected. The index is checked first because -1 names no
// row.
CString SelectedZone(CWnd& w) {
  CString text;
  CComboBox& zones = Zones(w);
  if (zones.GetCurSel() >= 0) zones.GetLBText(zones.GetCurSel(), text);
  return text;
}

// Each test starts with a new card holding known values. Run copies the sheet's map name, address
// and frame number into members, because the sheet itself is destroyed when Run returns.
class MorvessaCtrlCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every window must fit the smallest screen the editor supports.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    const BYTE ip[4] = {192, 168, 4, 41};
    m_card.SetIPAddressBytes(ip, FALSE);
    const BYTE server[4] = {10, 1, 2, 3};
    m_card.SetTimeServerAddressBytes(server);
    m_card.SetServerTimeout(4000);
    // The zone is kept in minutes from GMT: 345 is 5 x 60 + 45, which the list shows as GMT+05:45.
    m_card.SetTimeZone(345);
  }
  void TearDown() override {
    // Closes the help windows that the help steps may have opened, so that none lasts into the
    // next test.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    uitest::Drain();
    unsetenv("VT_SCREEN_SIZE");
  }
  // Opens the sheet on the card, hands it to the action; the sheet's result.
  INT_PTR Run(const std::function<void(CWnd&)>& action) {
    CNX_MorvessaCtrlCardMain sheet("Control Card", &m_card, 5, "norvex");
    uitest::ModalScript script;
    // The action has to be registered before DoModal, which returns only once the sheet is closed.
    // The action itself must therefore click OK or Cancel.
    script.Sheet("Control Card", action);
    const INT_PTR result = sheet.DoModal();
    uitest::Drain();
    for (const CString& caption : uitest::VisibleWindows()) EXPECT_STRNE(caption, "Control Card") << "left over";
    // Read after the sheet has closed, so these are the values it ends with, on Cancel as well as
    // on OK.
    m_mapName = sheet.GetMapName();
    m_address = sheet.GetMapNamePage().m_strAddress;
    m_frame = sheet.GetMapNamePage().m_nDeviceAddress;
    return result;
  }

  CWinApp m_app;
  CNX_ControlCard m_card;
  CString m_mapName, m_address;
  // Starts at a number that no test passes to the sheet, so a check for 5 cannot succeed unless
  // Run has filled it.
  int m_frame = -1;
};

// Nothing is edited here, so OK must leave the zone and the timeout as SetUp stored them. In
// between, the test checks the first page, the zone list and the help topics.
TEST_F(MorvessaCtrlCardTest, OpensOnTheTimeServerWithTheCardsValues) {
  EXPECT_EQ(Run([](CWnd& w) {
              CNX_MorvessaCtrlCardMain& sheet = AsSheet(w);
              EXPECT_EQ(sheet.GetActivePage(), &sheet.GetTimeServerPage());
              EXPECT_FALSE(uitest::Visible(w, ID_APPLY_NOW));
              EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
              EXPECT_STREQ(SelectedZone(w), "(GMT+05:45) Kathmandu");
              EXPECT_STREQ(uitest::Text(sheet.GetTimeServerPage(), Web::IDC_TIMEOUT), "4000");
              EXPECT_STREQ(uitest::Text(sheet.GetTimeServerPage(), Web::IDC_TIME_SERVER), "10.1.2.3");
              // The zones in the table's order: the first column, then the second.
              CComboBox& zones = Zones(w);
              ASSERT_EQ(zones.GetCount(), 33);
              const std::pair<int, const char*> rows[] = {
                  {0, "(GMT-12:00) Eniwetok, Kwajalein"},
                  {13, "(GMT) Casablanca, Monrovia; Dublin, Edinburgh, London"},
                  {14, "(GMT+01:00) Amsterdam, Vienna, Paris, West Central Africa"},
                  {15, "(GMT+02:00) Athens, Cairo, Minsk, Helsinki, Jerusalem"},
                  {32, "(GMT+13:00) Nuku'alofa"}};
              for (const auto& row : rows) {
                CString text;
                zones.GetLBText(row.first, text);
                EXPECT_STREQ(text, row.second);
              }
              // The minutes must rise strictly from row to row, which also rules out two rows with
              // one offset. The starting value lies far below the lowest real offset, as GMT-12:00
              // is only -720.
              int previous = -100000;
              for (int i = 0; i < zones.GetCount(); ++i) {
                const int minutes = static_cast<int>(static_cast<INT_PTR>(zones.GetItemData(i)));
                EXPECT_GT(minutes, previous) << i;
                previous = minutes;
              }
              EXPECT_TRUE(uitest::Screenshot(w, testenv::ArtifactPath("morvessa-control-card.png").c_str()));
              // F1 asks the sheet for the active page's topic.
              sheet.GetTimeServerPage().SendMessage(WM_COMMANDHELP, 0, 0);
              // The help state holds the last topic asked for, so it is checked after each
              // request, before the next one replaces it. The topic must change from 930 to 929
              // with the active page.
              EXPECT_EQ(GetHelpState().topic, 930u);
              sheet.SetActivePage(&sheet.GetMapNamePage());
              sheet.GetMapNamePage().SendMessage(WM_COMMANDHELP, 0, 0);
              EXPECT_EQ(GetHelpState().topic, 929u);
              EXPECT_EQ(sheet.GetHelpTopic(), 929u);
              EXPECT_TRUE(uitest::Screenshot(w, testenv::ArtifactPath("morvessa-control-card-names.png").c_str()));
              uitest::Click(w, IDOK);
            }),
            IDOK);
  EXPECT_STREQ(m_mapName, "norvex");
  EXPECT_STREQ(m_address, "192.168.4.41") << "the map-name page reaches the card's programmed address";
  EXPECT_EQ(m_frame, 5);
  EXPECT_EQ(m_card.GetTimeZone(), 345);
  EXPECT_EQ(m_card.GetServerTimeout(), 4000);
}

// Makes two runs on the same card. In the first, the stored zone is missing from the list and the
// timeout box is emptied; OK must leave both stored values alone and still store the new address.
// The second shows that a listed zone and a typed timeout do replace them.
TEST_F(MorvessaCtrlCardTest, OkStoresTheTypedValuesAndKeepsAnUnlistedZoneAndAnEmptyTimeout) {
  m_card.SetTimeZone(15);
  EXPECT_EQ(Run([](CWnd& w) {
              Web& page = AsSheet(w).GetTimeServerPage();
              EXPECT_EQ(Zones(w).GetCurSel(), -1) << "15 minutes is no zone of the list";
              uitest::TypeAddress(page, Web::IDC_TIME_SERVER, "172.16.0.9");
              uitest::Retype(page, Web::IDC_TIMEOUT, "");
              uitest::Click(w, IDOK);
            }),
            IDOK);
  // Zeroed first, so a getter that wrote nothing would fail the comparison.
  BYTE server[4] = {};
  m_card.GetTimeServerAddressBytes(server);
  EXPECT_EQ(std::vector<int>(server, server + 4), (std::vector<int>{172, 16, 0, 9}));
  EXPECT_EQ(m_card.GetTimeZone(), 15);
  EXPECT_EQ(m_card.GetServerTimeout(), 4000);

  EXPECT_EQ(Run([](CWnd& w) {
              Web& page = AsSheet(w).GetTimeServerPage();
              uitest::PickCombo(page, Web::IDC_TIME_ZONE, "(GMT-03:30) Newfoundland");
              uitest::Retype(page, Web::IDC_TIMEOUT, "12500");
              uitest::Click(w, IDOK);
            }),
            IDOK);
  // Newfoundland lies 3 hours 30 minutes behind GMT: -(3 x 60 + 30) = -210.
  EXPECT_EQ(m_card.GetTimeZone(), -210);
  EXPECT_EQ(m_card.GetServerTimeout(), 12500);
}

// Checks two ways into the box. Typed keys are filtered one by one, so "-7x5" leaves 75.
// SetWindowText goes past that filter, and the box must then replace the negative number with 0,
// which is also what OK stores.
TEST_F(MorvessaCtrlCardTest, TimeoutTakesDigitsOnlyAndANegativeNumberBecomesZero) {
  EXPECT_EQ(Run([](CWnd& w) {
              Web& page = AsSheet(w).GetTimeServerPage();
              uitest::Retype(page, Web::IDC_TIMEOUT, "-7x5");
              EXPECT_STREQ(uitest::Text(page, Web::IDC_TIMEOUT), "75") << "typed: digits only";
              // A pasted text reaches the box whole.
              page.GetDlgItem(Web::IDC_TIMEOUT)->SetWindowText("-250");
              uitest::Drain();
              EXPECT_STREQ(uitest::Text(page, Web::IDC_TIMEOUT), "0");
              uitest::Click(w, IDOK);
            }),
            IDOK);
  EXPECT_EQ(m_card.GetServerTimeout(), 0);
}

// The address, the zone and the timeout are all changed to values other than the card's, so
// storing any of them before OK would show up here.
TEST_F(MorvessaCtrlCardTest, CancelLeavesTheCardAsItWas) {
  EXPECT_EQ(Run([](CWnd& w) {
              Web& page = AsSheet(w).GetTimeServerPage();
              uitest::TypeAddress(page, Web::IDC_TIME_SERVER, "1.1.1.1");
              uitest::PickCombo(page, Web::IDC_TIME_ZONE, 0);
              uitest::Retype(page, Web::IDC_TIMEOUT, "99");
              uitest::Click(w, IDCANCEL);
            }),
            IDCANCEL);
  BYTE server[4] = {};
  m_card.GetTimeServerAddressBytes(server);
  EXPECT_EQ(std::vector<int>(server, server + 4), (std::vector<int>{10, 1, 2, 3}));
  EXPECT_EQ(m_card.GetTimeZone(), 345);
  EXPECT_EQ(m_card.GetServerTimeout(), 4000);
  EXPECT_STREQ(m_mapName, "norvex");
}

TEST_F(MorvessaCtrlCardTest, WithoutACardThePageShowsAndStoresNothing) {
  CNX_MorvessaCtrlCardMain sheet("Control Card", nullptr, 3, "ops");
  uitest::ModalScript script;
  script.Sheet("Control Card", [](CWnd& w) {
    EXPECT_EQ(Zones(w).GetCount(), 0);
    EXPECT_STREQ(uitest::Text(AsSheet(w).GetTimeServerPage(), Web::IDC_TIMEOUT), "");
    uitest::Click(w, IDOK);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_STREQ(sheet.GetMapName(), "ops");
  EXPECT_STREQ(sheet.GetMapNamePage().m_strAddress, "0.0.0.0");
}

}  // namespace
