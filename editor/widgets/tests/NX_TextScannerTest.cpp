#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/widgets/CheckSpinEditRange.h"
#include "editor/widgets/NX_TextScanner.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

TEST(ProgramWideScanner, KeywordLeadsTheLineWhateverItsCase) {
  const char text[] = "   panelid=12";
  ScanSetText(text);
  EXPECT_EQ(ScanKeyword("PanelID"), 1);
  EXPECT_STREQ(ScanGetText(), "=12");
  EXPECT_EQ(ScanNext(), '=');
  EXPECT_EQ(ScanPeek(), '1');
}

TEST(ProgramWideScanner, PartOfTheKeywordLeavesTheCursorAfterTheBlanks) {
  const char text[] = "   Panel";
  ScanSetText(text);
  EXPECT_EQ(ScanKeyword("PanelID"), 0);
  EXPECT_STREQ(ScanGetText(), "Panel");
}

TEST(ProgramWideScanner, NextStopsAtTheEnd) {
  const char text[] = "a";
  ScanSetText(text);
  EXPECT_EQ(ScanNext(), 'a');
  EXPECT_EQ(ScanNext(), '\0');
  EXPECT_EQ(ScanNext(), '\0');
  EXPECT_STREQ(ScanGetText(), "");
}

TEST(ProgramWideScanner, CallerNamesScanTheSameCursor) {
  const char text[] = "\tValidLevels 1,2";
  SetScanText(text);
  EXPECT_TRUE(MatchKeyword("validlevels"));
  EXPECT_STREQ(GetScanPosition(), " 1,2");
}

TEST(MatchKeyword, ComparesOnlyTheKeywordsLength) {
  struct Case {
    const char* text;
    const char* keyword;
    int result;
  };
  const Case cases[] = {
      {"EndGPI", "EndGPI", 6},   {"endgpi rest", "EndGPI", 6}, {"EndGPIs", "EndGPI", 6},
      {"End", "EndGPI", 0},      {"", "EndGPI", 0},            {"Contact", "", 0},
      {"Contact", "Contacts", 0}, {"PanelName", "PanelID", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchKeyword(c.text, c.keyword), c.result) << c.text << " / " << c.keyword;
}

TEST(TextScanner, CaseMattersUnlessIgnored) {
  char text[] = "  panelid=3";
  CNX_TextScanner scanner(text);
  EXPECT_EQ(scanner.ScanKeyword("PanelID"), 0);
  EXPECT_STREQ(scanner.GetText(), "panelid=3");
  scanner.SetIgnoreCase(1);
  EXPECT_EQ(scanner.ScanKeyword("PanelID"), 1);
  EXPECT_EQ(scanner.Peek(), '=');
}

TEST(TextScanner, TokensSplitTheTextInPlace) {
  char text[] = "Key 1, 2 ;3";
  CNX_TextScanner scanner(text);
  ASSERT_EQ(scanner.ScanKeyword("Key"), 1);
  scanner.SetDelimiters(" ,;");
  EXPECT_STREQ(scanner.NextToken(), "1");
  EXPECT_STREQ(scanner.NextToken(), "2");
  EXPECT_STREQ(scanner.NextToken(), "3");
  EXPECT_EQ(scanner.NextToken(), nullptr);
  EXPECT_EQ(text[5], '\0');  // the separator after "1" became a terminator
}

TEST(TextScanner, TwoScannersTokenizeAtTheSameTime) {
  char a[] = "a1 a2", b[] = "b1 b2";
  CNX_TextScanner first(a), second(b);
  first.SetDelimiters(" ");
  second.SetDelimiters(" ");
  EXPECT_STREQ(first.NextToken(), "a1");
  EXPECT_STREQ(second.NextToken(), "b1");
  EXPECT_STREQ(first.NextToken(), "a2");
  EXPECT_STREQ(second.NextToken(), "b2");
}

TEST(TextScanner, DelimitersKeepAtMost23Characters) {
  char text[] = "x|y";
  CNX_TextScanner scanner(text);
  // The bar is the 24th character and is dropped.
  scanner.SetDelimiters("abcdefghijklmnopqrstuvw|");
  EXPECT_STREQ(scanner.NextToken(), "x|y");
}

TEST(TextScanner, KeywordTableGivesTheFirstMatchingEntry) {
  const NX_KeywordEntry table[] = {{"Panel", 1}, {"PanelName", 2}, {"Contact", 3}};
  EXPECT_EQ(CNX_TextScanner::FindKeyword("  PanelName=Desk", table, 3), 1);
  EXPECT_EQ(CNX_TextScanner::FindKeyword("Contact 4", table, 3), 3);
  EXPECT_EQ(CNX_TextScanner::FindKeyword("contact 4", table, 3), -1);
  EXPECT_EQ(CNX_TextScanner::FindKeyword("", table, 3), -1);
  EXPECT_EQ(CNX_TextScanner::FindKeyword(nullptr, table, 3), -1);
}

// ---- the value range check

constexpr int kEdit = 10;
constexpr int kSpin = 11;
constexpr int kOther = 12;

class SpinEditRange : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    using namespace dlg;
    const DialogTemplate t(900, "Range", 120, 50, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                           {EDITTEXT(kEdit, 7, 7, 40, 13, ES_AUTOHSCROLL | WS_TABSTOP),
                            CONTROL("", kSpin, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 47, 7,
                                    10, 13),
                            EDITTEXT(kOther, 7, 25, 40, 13, WS_TABSTOP)});
    ASSERT_TRUE(m_dlg.CreateIndirect(t, nullptr));
    m_dlg.SetForegroundWindow();
    m_spin = dynamic_cast<CSpinButtonCtrl*>(m_dlg.GetDlgItem(kSpin));
    m_edit = dynamic_cast<CEdit*>(m_dlg.GetDlgItem(kEdit));
    ASSERT_TRUE(m_spin && m_edit);
    m_spin->SetRange32(1, 10);
    m_spin->SetPos32(5);
    uitest::Drain();
  }
  void TearDown() override { m_dlg.DestroyWindow(); }

  CDialog m_dlg;
  CSpinButtonCtrl* m_spin = nullptr;
  CEdit* m_edit = nullptr;
};

TEST_F(SpinEditRange, ValuesInsideTheRangePassQuietly) {
  for (const char* text : {"1", "5", "10", "7x"}) {
    m_edit->SetWindowText(text);
    const int beeps = BeepCount();
    EXPECT_TRUE(CheckSpinEditRange(m_spin, m_edit)) << text;
    EXPECT_EQ(BeepCount(), beeps) << text;
  }
}

TEST_F(SpinEditRange, ValuesOutsideGoToTheNearerBoundWithTheMessage) {
  struct Case {
    const char* text;
    int corrected;
  };
  // An empty box reads as 0, below the range.
  const Case cases[] = {{"25", 10}, {"11", 10}, {"0", 1}, {"", 1}, {"-4", 1}, {"abc", 1}};
  for (const Case& c : cases) {
    m_spin->SetPos32(5);
    m_edit->SetWindowText(c.text);
    if (CWnd* other = m_dlg.GetDlgItem(kOther)) other->SetFocus();
    const int beeps = BeepCount();
    {
      uitest::ModalScript script;
      script.MessageBox("", "Please enter a value between 1 and 10.", IDOK);
      EXPECT_FALSE(CheckSpinEditRange(m_spin, m_edit)) << c.text;
    }
    EXPECT_EQ(BeepCount(), beeps + 1) << c.text;
    EXPECT_EQ(m_spin->GetPos32(), c.corrected) << c.text;
    EXPECT_EQ(uitest::Text(m_dlg, kEdit), CString(std::to_string(c.corrected).c_str())) << c.text;
    uitest::Drain();
    EXPECT_EQ(CWnd::GetFocus(), m_edit) << c.text;
    int start = -1, end = -1;
    m_edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, m_edit->GetWindowTextLength());
  }
}

TEST(SpinEditRangeArguments, MissingControlsAreRefused) { EXPECT_FALSE(CheckSpinEditRange(nullptr, nullptr)); }

}  // namespace
