// The "I/O Hardware Module" sheet as a user drives it on Morvessa modules:
// which pages a module gets, the rows of the clean-quiet family, what OK
// writes back and when it reports a change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeAlarm.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeByPass.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeGeneral.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeMain.h"
#include "editor/ui/framepages/NX_EditRouterSignalTypeReclocker.h"
#include "editor/widgets/SortedListCtrl.h"
#include "editor/ui/framepages/tests/FramePageTest.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Sheet = CNX_EditRouterSignalTypeMain;
using Destinations = CNX_EditRouterSignalTypeReclocker;
using General = CNX_EditRouterSignalTypeGeneral;
using Alarm = CNX_EditRouterSignalTypeAlarm;

// The caller owns the module and must keep it alive while the sheet works on it; the tests read
// the results back from it after Run returns. Physical and logical size get the same code and port
// counts, so a test varies just the type, the size code and the option.
std::unique_ptr<CNX_Matrix> MakeModule(int nType, int nSizeCode, int nOption) {
  std::unique_ptr<CNX_Matrix> m(CNX_Matrix::CreateMatrix(nType));
  // The table fills both counts by reference. The tests below rely on code 15 giving 16 inputs and
  // 8 outputs, which they see as 16 source rows and 8 re-clocker rows.
  int nInputs = 0, nOutputs = 0;
  CNX_AltrivonTables::GetMatrixSizeFromCode(nSizeCode, nInputs, nOutputs);
  m->GetSize()->SetSizeCode(nSizeCode, nInputs, nOutputs);
  m->GetSize()->SetLogicalSizeCode(nSizeCode, nInputs, nOutputs);
  m->SetComponentCount(1);
  m->SetModuleOption(nOption);
  return m;
}

// Reads the cells from top to bottom as the list shows them now, so after a sort the result is in
// sorted order. The ID must belong to a list control on this page, since the cast is static.
std::vector<std::string> Column(CWnd& page, int id, int column) {
  auto* list = static_cast<CListCtrl*>(page.GetDlgItem(id));
  std::vector<std::string> out;
  for (int r = 0; r < list->GetItemCount(); ++r) out.emplace_back(list->GetItemText(r, column).GetString());
  return out;
}

// Adds rows to the selection: nothing here clears rows that were selected before, so two calls
// with {1} and {0} leave both selected.
void SelectRows(CWnd& page, int id, const std::vector<int>& rows) {
  auto* list = static_cast<CListCtrl*>(page.GetDlgItem(id));
  for (int r : rows) list->SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

// Entries come in index order, so a position in the result is also the index to give PickList.
std::vector<std::string> ListBoxTexts(CWnd& page, int id) {
  auto* box = static_cast<CListBox*>(page.GetDlgItem(id));
  std::vector<std::string> out;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString text;
    box->GetText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Run is modal and its sheet is a local, so a test works on the module before and after the call
// but reaches the sheet and its pages only inside the action.
class HardwareModuleSheetTest : public FramePageTest {
 protected:
  // Opens the sheet on the module; the action drives it and ends it. The
  // extra entries answer the messages the action brings up.
  int Run(CNX_Matrix& matrix, BOOL bEditable, const std::function<void(Sheet&)>& action,
          const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    // The sheet edits the caller's matrix through this pointer. References to its pages end with
    // this call, so an action must not keep them.
    Sheet sheet("I/O Hardware Module", &matrix, bEditable);
    // The entries have to be in place before DoModal, because that call returns only when the
    // sheet is closed. For the same reason each action ends by pressing OK or Cancel.
    uitest::ModalScript script;
    script.Sheet("I/O Hardware Module", [&](CWnd& wnd) {
      EXPECT_TRUE(uitest::LayoutFaults(wnd).empty());
      action(sheet);
    });
    // The default is an empty function, and calling an empty std::function throws, hence the test
    // first.
    if (more) more(script);
    sheet.DoModal();
    // An entry still pending means a scripted window did not come up. This is what makes an
    // expected message compulsory and not merely tolerated.
    EXPECT_EQ(script.Pending(), 0);
    // Read after the sheet has closed, so it covers what the closing button did. The tests compare
    // it with 1 or 0.
    return sheet.IsChanged();
  }
  static void Ok(Sheet& sheet) { sheet.PressButton(PSBTN_OK); }
};

TEST_F(HardwareModuleSheetTest, PagesFollowTheModuleTypeAndOption) {
  // The pages are listed in tab order; the captions are collected by index and compared as a
  // whole, so a missing, extra or moved page fails.
  struct Case {
    int type, size, option;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {0, 9, 0, {"Alarm", "General"}},                              // analog video
      {3, 15, 11, {"Destinations", "Sources", "Alarm"}},            // HD clean-quiet: no General
      {3, 15, 7, {"Destinations", "Sources", "Alarm", "General"}},  // HD re-clocker
      {11, 15, 12, {"Destinations", "Sources", "Alarm", "General"}},
  };
  for (const Case& c : cases) {
    auto m = MakeModule(c.type, c.size, c.option);
    Run(*m, TRUE, [&](Sheet& sheet) {
      std::vector<std::string> pages;
      for (int i = 0; i < sheet.GetPageCount(); ++i) pages.emplace_back(sheet.GetPage(i)->GetCaption().GetString());
      EXPECT_EQ(pages, c.pages) << "type " << c.type << " option " << c.option;
      // The first page with port settings opens, else the alarms.
      EXPECT_EQ(std::string(sheet.GetActivePage()->GetCaption().GetString()), c.pages.size() > 2 && c.type != 0 ? "Destinations" : "Alarm");
      EXPECT_FALSE(uitest::Visible(sheet, ID_APPLY_NOW));
      // Every page fits the screen with nothing cut.
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        // This loop changes the active page, so it has to stay after the check of the page the
        // sheet opens on.
        sheet.SetActivePage(i);
        EXPECT_TRUE(uitest::LayoutFaults(sheet).empty()) << c.pages[static_cast<std::size_t>(i)];
      }
      sheet.PressButton(PSBTN_CANCEL);
    });
  }
}

TEST_F(HardwareModuleSheetTest, CleanQuietModuleReclocksItsProgramOutputsAndAsksForAnAutoTime) {
  auto m = MakeModule(3, 15, 11);
  // Outputs count from 0, so this is the fifth one, shown as PGM 2. Rate 9 reads "270 Mb/s (50
  // Hz)", while output 0, PGM 1, keeps rate 0 and reads "ASI Auto Mode".
  m->SetOutputReclockerRate(4, 9);
  const int nChanged = Run(
      *m, TRUE,
      [&](Sheet& sheet) {
        Destinations& page = *sheet.GetDestinationsPage();
        EXPECT_EQ(Column(page, Destinations::IDC_RECLOCKER_LIST, 0), (std::vector<std::string>{"PGM 1", "PGM 2"}));
        EXPECT_EQ(Column(page, Destinations::IDC_RECLOCKER_LIST, 1),
                  (std::vector<std::string>{"ASI Auto Mode", "270 Mb/s (50 Hz)"}));
        // The AUX rows skip outputs 0 and 4: outputs 1, 2 and 3 are AUX 1 to 3, and outputs 5, 6
        // and 7 are AUX 4 to 6.
        const auto aux = Column(page, Destinations::IDC_SLEW_LIST, 0);
        // An ASSERT, since a shorter list would make aux[3] below read past the end.
        ASSERT_GE(aux.size(), 5u);
        EXPECT_EQ(aux[0], "AUX 1");
        EXPECT_EQ(aux[3], "AUX 4");  // output 5
        EXPECT_EQ(aux.size(), 6u);  // 8 outputs less the two program outputs
        EXPECT_TRUE(uitest::Visible(page, Destinations::IDC_SLEW_GROUP));
        // Selecting PGM 2 shows its rate in the box; a new rate for both.
        SelectRows(page, Destinations::IDC_RECLOCKER_LIST, {1});
        EXPECT_EQ(std::string(uitest::Text(page, Destinations::IDC_RECLOCKER).GetString()), "270 Mb/s (50 Hz)");
        // Row 1 is still selected from the step above, so the rate picked next goes to both
        // program outputs.
        SelectRows(page, Destinations::IDC_RECLOCKER_LIST, {0});
        uitest::PickCombo(page, Destinations::IDC_RECLOCKER, "1.485 Gb/s (1080i - 50 Hz)");
        EXPECT_EQ(Column(page, Destinations::IDC_RECLOCKER_LIST, 1),
                  (std::vector<std::string>{"1.485 Gb/s (1080i - 50 Hz)", "1.485 Gb/s (1080i - 50 Hz)"}));
        Picture(sheet, "hardware_module_clean_quiet.png");
        // The extra entry given to Run below answers the auto-time message with IDOK.
        Ok(sheet);
      },
      [](uitest::ModalScript& script) { script.MessageBox("Tessaline", Destinations::kAutoTimeMessage, IDOK); });
  EXPECT_EQ(nChanged, 1);
  // The picked rate is stored as 10 for both program outputs, 0 and 4. Output 1 is an AUX output
  // and keeps its 0.
  EXPECT_EQ(m->GetOutputReclockerRate(0), 10);
  EXPECT_EQ(m->GetOutputReclockerRate(4), 10);
  EXPECT_EQ(m->GetOutputReclockerRate(1), 0);
}

TEST_F(HardwareModuleSheetTest, ReclockerColumnSortsByRateName) {
  auto m = MakeModule(3, 15, 7);
  // Output 2 has rate 0 as well, which with outputs 4 to 7 makes the five "ASI Auto Mode" rows.
  // They come after the "2.970" row, so the order follows the text and not the stored number,
  // which would put the zeros first.
  const int rates[] = {48, 8, 0, 20};
  for (int i = 0; i < 4; ++i) m->SetOutputReclockerRate(i, rates[i]);
  Run(*m, TRUE, [&](Sheet& sheet) {
    Destinations& page = *sheet.GetDestinationsPage();
    // The cast is to the sorted list class because SortByColumn is called on it directly, without
    // a click on the header.
    auto* list = static_cast<CSortedListCtrl*>(page.GetDlgItem(Destinations::IDC_RECLOCKER_LIST));
    list->SortByColumn(1, TRUE);
    // Outputs 4 to 7 keep rate 0.
    EXPECT_EQ(Column(page, Destinations::IDC_RECLOCKER_LIST, 1),
              (std::vector<std::string>{"2.970 Gb/s (1080p-59.9 Hz)", "ASI Auto Mode", "ASI Auto Mode", "ASI Auto Mode",
                                        "ASI Auto Mode", "ASI Auto Mode", "By Pass", "Delay 270 Mb/s (59.9Hz)"}));
    sheet.PressButton(PSBTN_CANCEL);
  });
}

TEST_F(HardwareModuleSheetTest, SourcesSetByPassAndCableEqOfTheChosenInputs) {
  using Sources = CNX_EditRouterSignalTypeByPass;
  struct Case {
    int type;
    bool cable;
  };
  for (const Case& c : {Case{11, true}, Case{3, false}}) {
    // Type 11 takes option 12 and type 3 takes option 7; both use size code 15 and so have the
    // same 16 inputs.
    auto m = MakeModule(c.type, 15, c.type == 11 ? 12 : 7);
    const int nChanged = Run(*m, TRUE, [&](Sheet& sheet) {
      Sources& page = *sheet.GetSourcesPage();
      // The sheet opens on another page, so this one is brought to the front before its controls
      // are checked and used.
      sheet.SetActivePage(&page);
      EXPECT_EQ(uitest::Visible(page, Sources::IDC_CABLE_GROUP), c.cable) << c.type;
      EXPECT_EQ(uitest::Visible(page, Sources::IDC_CABLE), c.cable) << c.type;
      EXPECT_EQ(Column(page, Sources::IDC_BYPASS_LIST, 0).size(), 16u);
      SelectRows(page, Sources::IDC_BYPASS_LIST, {1, 3});
      uitest::PickCombo(page, Sources::IDC_BYPASS, "ON");
      EXPECT_EQ(Column(page, Sources::IDC_BYPASS_LIST, 1)[3], "ON");
      // For type 3 the cable controls are hidden, so there is nothing to pick and input 0 must end
      // with a cable value of 0.
      if (c.cable) {
        SelectRows(page, Sources::IDC_CABLE_LIST, {0});
        uitest::PickCombo(page, Sources::IDC_CABLE, "127");
      }
      sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(nChanged, 1) << c.type;
    // Rows 1 and 3 are inputs 1 and 3. Input 2 between them must stay as it was, which shows that
    // the choice goes to the selected rows and not to a range.
    EXPECT_TRUE(m->IsInputEQBypassed(1));
    EXPECT_TRUE(m->IsInputEQBypassed(3));
    EXPECT_FALSE(m->IsInputEQBypassed(2));
    EXPECT_EQ(m->GetInputCableEQ(0), c.cable ? 127 : 0);
  }
}

TEST_F(HardwareModuleSheetTest, ModuleOptionAloneIsNoHardwareChange) {
  auto m = MakeModule(3, 15, 7);
  const int nChanged = Run(*m, TRUE, [&](Sheet& sheet) {
    General& page = *sheet.GetGeneralPage();
    sheet.SetActivePage(&page);
    // Size code 15 offers the clean-quiet and bypass options, not 8.
    EXPECT_EQ(ListBoxTexts(page, General::IDC_MODULE_OPTIONS),
              (std::vector<std::string>{"Clean-Quiet Switch", "Re-clocker", "Clean Switch w/ Bypass"}));
    // Index 2 is "Clean Switch w/ Bypass", stored as option 14 in place of 7.
    uitest::PickList(page, General::IDC_MODULE_OPTIONS, 2);
    Ok(sheet);
  });
  // The option is written to the module although the sheet reports no change, so a caller can't
  // learn of a new option from IsChanged.
  EXPECT_EQ(nChanged, 0);
  EXPECT_EQ(m->GetModuleOption(), 14);
}

TEST_F(HardwareModuleSheetTest, TakeDelayIsHeldToItsRange) {
  auto m = MakeModule(0, 9, 0);
  // The arguments are mode, reference, delay and take mode, in the order GetTimingRecord returns
  // them. Mode 2 is what makes the page open with Advance checked and a delay of 100.
  m->SetTimingRecord(2, 0, 100, 0);
  const int nChanged = Run(*m, TRUE, [&](Sheet& sheet) {
    General& page = *sheet.GetGeneralPage();
    sheet.SetActivePage(&page);
    EXPECT_TRUE(uitest::Checked(page, General::IDC_ADVANCE));
    EXPECT_EQ(std::string(uitest::Text(page, General::IDC_TAKE_DELAY).GetString()), "100");
    // rfind from position 0 tests the start of the text; what follows the label is not compared.
    EXPECT_EQ(std::string(uitest::Text(page, General::IDC_SLOT_ID).GetString()).rfind("Slot ID:  ", 0), 0u);
    struct Case {
      const char* typed;
      const char* shown;
    };
    for (const Case& c : {Case{"50000", "44999"}, Case{"-5", "0"}, Case{"1234", "1234"}}) {
      // 50000 is cut to 44999 and -5 is raised to 0, while 1234 lies in the range and stays as
      // typed.
      uitest::Retype(page, General::IDC_TAKE_DELAY, c.typed);
      EXPECT_EQ(std::string(uitest::Text(page, General::IDC_TAKE_DELAY).GetString()), c.shown) << c.typed;
    }
    // Standard lists the time references; Advance brings the delay back.
    uitest::Click(page, General::IDC_STANDARD);
    EXPECT_TRUE(uitest::Enabled(page, General::IDC_TIME_REFERENCE));
    EXPECT_FALSE(uitest::Enabled(page, General::IDC_TAKE_DELAY));
    uitest::PickCombo(page, General::IDC_TIME_REFERENCE, "1920x1080/50I");
    Picture(sheet, "hardware_module_general.png");
    Ok(sheet);
  });
  EXPECT_EQ(nChanged, 1);
  // Starting at -1 makes a value that GetTimingRecord did not fill fail the checks.
  int nMode = -1, nReference = -1, nDelay = -1, nTakeMode = -1;
  m->GetTimingRecord(nMode, nReference, nDelay, nTakeMode);
  EXPECT_EQ(nMode, 1);
  EXPECT_EQ(nReference, 6);
  // The box last held 1234, but with Standard chosen the delay is written as 0.
  EXPECT_EQ(nDelay, 0);
}

TEST_F(HardwareModuleSheetTest, ChosenModuleShowsOnlyTheAlarmsItDefines) {
  auto m = MakeModule(0, 9, 0);
  m->SetAlarmType(1);
  // Alarms count from 0 in the module and from 1 in the list, so alarm 2 is the third row,
  // numbered "3".
  m->SetAlarmEnabled(2, 1);
  const int nChanged = Run(*m, TRUE, [&](Sheet& sheet) {
    Alarm& page = *sheet.GetAlarmPage();
    // "DeviceAlarm.ini" beside the program names four crosspoint alarms.
    EXPECT_EQ(std::string(uitest::Text(page, Alarm::IDC_MODULE).GetString()), "Crosspoint Module");
    EXPECT_EQ(Column(page, Alarm::IDC_ALARMS, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Column(page, Alarm::IDC_ALARMS, 0), (std::vector<std::string>{"Disable", "Disable", "ENABLE", "Disable"}));
    SelectRows(page, Alarm::IDC_ALARMS, {0});
    uitest::Click(page, Alarm::IDC_ENABLE);
    Picture(sheet, "hardware_module_alarms.png");
    uitest::PickCombo(page, Alarm::IDC_MODULE, "Morvessa Frame");  // sub-type 0
    EXPECT_EQ(Column(page, Alarm::IDC_ALARMS, 1).size(), 256u);
    Ok(sheet);
  });
  EXPECT_EQ(nChanged, 1);
  EXPECT_EQ(m->GetAlarmType(), 0);
  EXPECT_TRUE(m->IsAlarmEnabled(0));
  // Alarm 2 was enabled under type 1 and must survive the change to type 0, together with alarm 0
  // enabled on the page.
  EXPECT_TRUE(m->IsAlarmEnabled(2));
}

TEST_F(HardwareModuleSheetTest, NotEditableWritesOnlyTheModuleOption) {
  auto m = MakeModule(3, 13, 0);
  m->SetOutputReclockerRate(0, 3);
  m->SetTimingRecord(2, 0, 100, 0);
  const int nChanged = Run(*m, FALSE, [&](Sheet& sheet) {
    Destinations& dest = *sheet.GetDestinationsPage();
    EXPECT_FALSE(uitest::Enabled(dest, Destinations::IDC_RECLOCKER));
    EXPECT_FALSE(uitest::Enabled(dest, Destinations::IDC_SLEW));
    // Even a value forced into a row is not written.
    SelectRows(dest, Destinations::IDC_RECLOCKER_LIST, {0});
    // This picks by index, not by text.
    uitest::PickCombo(dest, Destinations::IDC_RECLOCKER, 8);
    General& page = *sheet.GetGeneralPage();
    sheet.SetActivePage(&page);
    EXPECT_FALSE(uitest::Enabled(page, General::IDC_ADVANCE));
    EXPECT_FALSE(uitest::Enabled(page, General::IDC_TAKE_DELAY));
    EXPECT_TRUE(uitest::Enabled(page, General::IDC_MODULE_OPTIONS));
    EXPECT_EQ(ListBoxTexts(page, General::IDC_MODULE_OPTIONS), (std::vector<std::string>{"Clean Switch", "Re-clocker"}));
    // Size code 13 gives a shorter list than code 15, and index 0 is "Clean Switch", stored as
    // option 8.
    uitest::PickList(page, General::IDC_MODULE_OPTIONS, 0);
    sheet.SetActivePage(sheet.GetAlarmPage());
    EXPECT_FALSE(uitest::Enabled(*sheet.GetAlarmPage(), Alarm::IDC_ENABLE));
    Ok(sheet);
  });
  EXPECT_EQ(nChanged, 0);
  EXPECT_EQ(m->GetModuleOption(), 8);
  EXPECT_EQ(m->GetOutputReclockerRate(0), 3);
  // The delay must still be the 100 set above.
  int nMode = -1, nReference = -1, nDelay = -1, nTakeMode = -1;
  m->GetTimingRecord(nMode, nReference, nDelay, nTakeMode);
  EXPECT_EQ(nDelay, 100);
}

}  // namespace
