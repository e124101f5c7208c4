// "Edit Button Colors" and "Panel Defaults" as the main window's commands
// run them: the colour picks of each row and mode, what is stored after OK
// and Cancel, and the two default function keys of new panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/base/utilities/Preferences.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/ui/paneledit/xylcd/NX_EditButtonColors.h"
#include "editor/ui/paneledit/xylcd/PanelDefaults.h"
#include "editor/widgets/CustomButton.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace colorsdefaults {

constexpr COLORREF kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// The caption colour of a sample (set back as it was).
COLORREF CaptionColor(CCustomButton& button) {
  const COLORREF color = button.SetTextColor(0);
  button.SetTextColor(color);
  return color;
}

class ButtonColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The windows must fit a 1366 x 768 screen.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    m_path = testenv::ArtifactPath("butncolr.dat");
    std::filesystem::remove(m_path);
  }
  void TearDown() override {
    unsetenv("VT_SCREEN_SIZE");
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The command on the table, with the action on the dialog; the file is
  // written by the command's save step.
  bool Run(const std::function<void(CNX_EditButtonColors&)>& action,
           const std::function<void(uitest::ModalScript&)>& more = {}) {
    uitest::ModalScript script;
    script.Dialog(CNX_EditButtonColors::IDD, [&](CDialog& dlg) { action(static_cast<CNX_EditButtonColors&>(dlg)); });
    if (more) more(script);
    return EditButtonColors(m_table, [this] { m_table.SaveFile(m_path.c_str()); });
  }
  CNX_ButtonColor m_table;
  std::string m_path;
};

TEST_F(ButtonColorsTest, PicksSetTheirRowsAndOnlyAChangedTableIsStored) {
  const struct {
    const char* name;
    int mode;                  // 228 key colour, 229 text colour
    int row;                   // -1: no pick
    const char* colour;        // the answer of the colour dialog (null cancels it)
    bool tick;                 // the print check box
    int end;                   // IDOK or IDCANCEL
    bool stored;
    std::vector<int> changed;  // codes whose colour the mode changes
  } cases[] = {
      {"same colour", 228, 7, "00FF00", false, IDOK, false, {}},
      {"functions row", 228, 7, "FF0000", false, IDOK, true, CNX_EditButtonColors::CodesOfRow(7)},
      {"cancelled dialog", 228, 0, "FF0000", false, IDCANCEL, false, {}},
      {"colour dialog cancelled", 228, 0, nullptr, false, IDOK, false, {}},
      {"check box only", 228, -1, nullptr, true, IDOK, true, {}},
      {"no change", 228, -1, nullptr, false, IDOK, false, {}},
      {"text mode", 229, 2, "FF0000", false, IDOK, true, {3, 18, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_table.SetDefaults();
    std::filesystem::remove(m_path);
    const bool bStored = Run(
        [&](CNX_EditButtonColors& dlg) {
          uitest::Click(dlg, c.mode);
          if (c.row >= 0) {
            uitest::Click(dlg, CNX_EditButtonColors::kFirstSample + c.row);
            uitest::Drain();
            CCustomButton* pSample = dlg.GetSample(c.row);
            const bool bPicked = c.colour != nullptr && std::string(c.colour) != "00FF00";
            // Text mode recolours the caption only; the face keeps the key colour.
            EXPECT_EQ(pSample->GetCurrentFaceColor(), bPicked && c.mode == 228 ? kRed : kGreen);
            EXPECT_EQ(CaptionColor(*pSample), bPicked && c.mode == 229 ? kRed : kBlack);
          }
          if (c.tick) uitest::Tick(dlg, CNX_EditButtonColors::IDC_PRINT_COLORS, true);
          if (c.row == 7) {
            EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("button-colors.png").c_str()));
            for (const CString& fault : uitest::LayoutFaults(dlg)) ADD_FAILURE() << fault.GetString();
          }
          uitest::Click(dlg, c.end);
        },
        [&](uitest::ModalScript& script) {
          if (c.row >= 0) script.ColorDialog(c.colour);
        });
    EXPECT_EQ(bStored, c.stored);
    EXPECT_EQ(std::filesystem::exists(m_path), c.stored);
    for (int nCode = 0; nCode < 40; ++nCode) {
      const bool bChanged = std::find(c.changed.begin(), c.changed.end(), nCode) != c.changed.end();
      EXPECT_EQ(m_table.GetKeyColor(nCode), bChanged && c.mode == 228 ? kRed : kGreen) << nCode;
      EXPECT_EQ(m_table.GetTextColor(nCode), bChanged && c.mode == 229 ? kRed : kBlack) << nCode;
    }
    EXPECT_EQ(m_table.UseColorsForKeyCaps() != 0, c.tick);
  }
  // Breakaway and the page and status codes belong to no row.
  for (int nRow = 0; nRow < CNX_EditButtonColors::kRows; ++nRow)
    for (int nCode : CNX_EditButtonColors::CodesOfRow(nRow))
      EXPECT_TRUE(nCode != 14 && (nCode < 34 || nCode > 38)) << nCode;
}

class PanelDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The windows must fit a 1366 x 768 screen.
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    Store("", "");
  }
  void TearDown() override {
    unsetenv("VT_SCREEN_SIZE");
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  static void Store(const char* a, const char* b) {
    const CProfileStore profile(CPreferences::kProfileFile);
    profile.WriteProfileString("Preferences", "FunctionKeyADefault", *a ? a : nullptr);
    profile.WriteProfileString("Preferences", "FunctionKeyBDefault", *b ? b : nullptr);
  }
  static int Stored(const char* key) {
    return static_cast<int>(CProfileStore(CPreferences::kProfileFile).GetProfileInt("Preferences", key, -1));
  }
  static CString Shown(CDialog& dlg, int nId) {
    auto* pList = static_cast<CComboBox*>(dlg.GetDlgItem(nId));
    CString text;
    if (pList->GetCurSel() >= 0) pList->GetLBText(pList->GetCurSel(), text);
    return text;
  }
};

TEST_F(PanelDefaultsTest, TheKeysStartFromThePreferencesAndOkStoresThem) {
  const struct {
    const char* name;
    const char* storedA;
    const char* storedB;
    const char* shownA;
    const char* shownB;
    int pickA, pickB;  // list rows, -1 none
    int end;
    int resultA, resultB;  // stored values after the run, -1 none
  } cases[] = {
      {"nothing stored", "", "", "Enable", "Lock", -1, -1, IDOK, 8, 9},
      {"out of range", "40", "6", "Enable", "Lock", -1, -1, IDCANCEL, 40, 6},
      {"the two Clears", "", "", "Enable", "Lock", 23 - 7, 12 - 7, IDOK, 23, 12},
      {"cancel", "10", "11", "Protect", "Shift", 0, 0, IDCANCEL, 10, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.storedA, c.storedB);
    CPreferences preferences;
    uitest::ModalScript script;
    script.Dialog(CPanelDefaults::IDD, [&](CDialog& dlg) {
      EXPECT_EQ(Shown(dlg, CPanelDefaults::IDC_KEY_A), CString(c.shownA));
      EXPECT_EQ(Shown(dlg, CPanelDefaults::IDC_KEY_B), CString(c.shownB));
      if (c.pickA >= 0) uitest::PickCombo(dlg, CPanelDefaults::IDC_KEY_A, c.pickA);
      if (c.pickB >= 0) uitest::PickCombo(dlg, CPanelDefaults::IDC_KEY_B, c.pickB);
      EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("panel-defaults.png").c_str()));
      for (const CString& fault : uitest::LayoutFaults(dlg)) ADD_FAILURE() << fault.GetString();
      uitest::Click(dlg, c.end);
    });
    EXPECT_EQ(EditPanelDefaults(preferences), c.end == IDOK);
    EXPECT_EQ(Stored("FunctionKeyADefault"), c.resultA);
    EXPECT_EQ(Stored("FunctionKeyBDefault"), c.resultB);
  }
  EXPECT_STREQ(CPanelDefaults::NameOfCode(12), "Clear");
  EXPECT_STREQ(CPanelDefaults::NameOfCode(23), "Clear");
  EXPECT_STREQ(CPanelDefaults::NameOfCode(39), "Chop");
}

}  // namespace colorsdefaults
