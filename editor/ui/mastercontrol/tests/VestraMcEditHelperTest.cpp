#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

const McCodeText16 kWide[] = {{39, "Play VTR 1"}, {275, "Key 3 On"}, {39, "Second entry"}};
const McCodeText8 kNarrow[] = {{1, "Process"}, {2, "Unprocess"}, {4, "24 Bit"}};

TEST(VestraMcEditHelper, CodeTables) {
  CNX_VestraMcEditHelper helper;
  char text[41] = "unchanged";
  EXPECT_TRUE(helper.FindNameByCode(kWide, 3, 39, text, sizeof text));
  EXPECT_STREQ(text, "Play VTR 1");  // the first entry with the code
  EXPECT_TRUE(helper.FindNameByCode(kWide, 3, 275, text, 6));
  EXPECT_STREQ(text, "Key 3");  // cut to the room given
  std::strcpy(text, "unchanged");
  EXPECT_FALSE(helper.FindNameByCode(kWide, 3, 40, text, sizeof text));
  EXPECT_STREQ(text, "unchanged");
  EXPECT_FALSE(helper.FindNameByCode(kWide, 2, 39 + 0x10000, text, sizeof text));
  EXPECT_TRUE(helper.FindNameByCode(kNarrow, 3, 4, text, sizeof text));
  EXPECT_STREQ(text, "24 Bit");

  int code = -1;
  EXPECT_TRUE(helper.FindCodeByName(kNarrow, 3, code, "Unprocess"));
  EXPECT_EQ(code, 2);
  code = -1;
  EXPECT_FALSE(helper.FindCodeByName(kNarrow, 3, code, "unprocess"));
  EXPECT_FALSE(helper.FindCodeByName(kNarrow, 3, code, "Process "));
  EXPECT_EQ(code, -1);

  EXPECT_EQ(helper.GetControlKind("Disable"), 0);
  EXPECT_EQ(helper.GetControlKind("GPO"), 1);
  EXPECT_EQ(helper.GetControlKind("Serial"), 2);
  EXPECT_EQ(helper.GetControlKind("gpo"), 0);
  EXPECT_EQ(helper.GetControlKind(""), 0);
}

class VestraMcEditHelperControls : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300),
                                  nullptr, 0));
    ASSERT_TRUE(m_kind.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &m_parent, 1));
    ASSERT_TRUE(m_value.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(100, 0, 200, 200), &m_parent, 2));
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 200), &m_parent, 3));
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(100, 30, 200, 50), &m_parent, 4));
    for (const char* kind : {"Disable", "GPO", "Serial"}) m_kind.AddString(kind);
  }
  void TearDown() override { m_parent.DestroyWindow(); }

  void Choose(const char* kind, std::initializer_list<const char*> values, int nValue) {
    m_kind.SelectString(-1, kind);
    m_value.ResetContent();
    for (const char* value : values) m_value.AddString(value);
    m_value.SetCurSel(nValue);
  }

  CNX_VestraMcEditHelper m_helper;
  CWnd m_parent;
  CComboBox m_kind;
  CComboBox m_value;
  CListBox m_list;
  CEdit m_edit;
};

TEST_F(VestraMcEditHelperControls, ReadMachineControl) {
  struct Row {
    const char* pszKind;
    std::initializer_list<const char*> values;
    int nValue;
    McGpioRef expected;
  };
  const Row rows[] = {
      {"GPO", {"No Source", "1", "12"}, 2, {1, 0, 11}},  // the shown GPO number - 1
      {"GPO", {"No Source", "1", "12"}, 0, {0, 0, 0}},   // "No Source": kind 0, the line number
      {"Serial", {"None", "3"}, 1, {2, 0, 3}},           // the serial device id
      {"Serial", {"None", "3"}, 0, {0, 0, 77}},          // "None": kind 0, index kept
      {"Disable", {"5"}, 0, {0, 0, 77}},
  };
  for (const Row& row : rows) {
    Choose(row.pszKind, row.values, row.nValue);
    McGpioRef ref{9, 0, 77};
    m_helper.ReadMachineControl(ref, &m_kind, &m_value);
    EXPECT_EQ(ref.kind, row.expected.kind) << row.pszKind << " " << row.nValue;
    EXPECT_EQ(ref.index, row.expected.index) << row.pszKind << " " << row.nValue;
  }
  Choose("GPO", {"7", "8"}, 1);
  EXPECT_EQ(m_helper.GetComboNumber(&m_value), 8);
  CString text;
  m_helper.GetComboText(&m_kind, text);
  EXPECT_STREQ(text, "GPO");
  m_value.SetCurSel(-1);
  EXPECT_EQ(m_helper.GetComboNumber(&m_value), 0);
}

TEST_F(VestraMcEditHelperControls, ListSelectionAndEditUndo) {
  for (const char* line : {"1 Studio A", "2 Studio B", "12 Remote", "3 Line"}) m_list.AddString(line);
  m_helper.SelectListItemByNumber(&m_list, 1);
  EXPECT_EQ(m_list.GetCurSel(), 1);
  m_helper.SelectListItemByNumber(&m_list, 11);
  EXPECT_EQ(m_list.GetCurSel(), 2);
  m_helper.SelectListItemByNumber(&m_list, 0);
  EXPECT_EQ(m_list.GetCurSel(), 0);

  m_edit.SetWindowText("FRAME12");
  m_helper.DropLastCharacter(&m_edit, 9);
  CString text;
  m_edit.GetWindowText(text);
  EXPECT_STREQ(text, "FRAME1");
  m_edit.SetWindowText("");
  m_helper.DropLastCharacter(&m_edit, 9);
  m_edit.GetWindowText(text);
  EXPECT_STREQ(text, "");
}

}  // namespace
