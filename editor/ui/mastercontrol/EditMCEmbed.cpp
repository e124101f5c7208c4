/*
 * Edits, for each input, whether its audio is embedded or discrete and which of four groups the
 * AES 1-2 and AES 3-4 pairs use. The constructor copies the frame's inputs and embed table, and
 * the handlers change that copy in m_table for the input at m_nInput. After each change the list
 * is rebuilt from the table and the row selected again, since a refill drops the selection. The
 * frame's embed setting and the audio I/O hint decide whether the controls can be used or a notice
 * is shown instead.
 */
#include "editor/ui/mastercontrol/EditMCEmbed.h"

#include <cstdlib>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCEmbed, CMcFramePage)

namespace {

using EmbedPage = CEditMCEmbed;

// The group buttons are plain RADIOBUTTONs, which don't check themselves when clicked. Their marks
// come from CheckGroups, so a handler that changes a group has to call it.
const DialogTemplate& EmbedTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      EmbedPage::IDD,
      "Embedded",
      330,
      214,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("No.              Name              Embed                           AES 1-2                       AES 3-4    ",
                IDC_STATIC, 7, 4, 316, 9),
          LISTBOX(EmbedPage::IDC_INPUTS, 7, 14, 316, 120, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          AUTORADIOBUTTON("Embed", EmbedPage::IDC_EMBED, 14, 142, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Discrete", EmbedPage::IDC_DISCRETE, 14, 156, 60, 10),
          LTEXT("Group", EmbedPage::kGroupLabels[0], 96, 142, 30, 9),
          LTEXT("AES 1-2", EmbedPage::kGroupLabels[1], 96, 156, 36, 9),
          LTEXT("AES 3-4", EmbedPage::kGroupLabels[2], 96, 170, 36, 9),
          LTEXT("1", EmbedPage::kGroupLabels[3], 142, 142, 16, 9),
          LTEXT("2", EmbedPage::kGroupLabels[4], 172, 142, 16, 9),
          LTEXT("3", EmbedPage::kGroupLabels[5], 202, 142, 16, 9),
          LTEXT("4", EmbedPage::kGroupLabels[6], 232, 142, 16, 9),
          RADIOBUTTON("", EmbedPage::kGroup12Buttons[0], 140, 155, 12, 10, WS_GROUP),
          RADIOBUTTON("", EmbedPage::kGroup12Buttons[1], 170, 155, 12, 10),
          RADIOBUTTON("", EmbedPage::kGroup12Buttons[2], 200, 155, 12, 10),
          RADIOBUTTON("", EmbedPage::kGroup12Buttons[3], 230, 155, 12, 10),
          RADIOBUTTON("", EmbedPage::kGroup34Buttons[0], 140, 169, 12, 10, WS_GROUP),
          RADIOBUTTON("", EmbedPage::kGroup34Buttons[1], 170, 169, 12, 10),
          RADIOBUTTON("", EmbedPage::kGroup34Buttons[2], 200, 169, 12, 10),
          RADIOBUTTON("", EmbedPage::kGroup34Buttons[3], 230, 169, 12, 10),
          LTEXT("TO  ENABLE  EMBEDDED  AUDIO,  CHECK  THE ENABLE  EMBEDDED  AUDIO  CHECKBOX  ON  THE AUDIO I/O  PAGE",
                EmbedPage::IDC_NOTICE, 7, 186, 316, 20),
      }};
  return t;
}

// Groups count from 1 while the buttons are indexed from 0: group 3 checks buttons[2] and clears
// the other three.
void CheckGroupOf(CWnd& page, const int (&buttons)[4], int nGroup) {
  for (int g = 0; g < 4; ++g) page.CheckDlgButton(buttons[g], g + 1 == nGroup ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

CEditMCEmbed::CEditMCEmbed(CEditVestraMasterControl* pSheet) : CMcFramePage(EmbedTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetInputs(m_inputs);
    pFrame->GetEmbedTable(m_table);
  }
  MapControl(LBN_SELCHANGE, IDC_INPUTS, &CEditMCEmbed::OnSelectRow);
  MapControl(BN_CLICKED, IDC_EMBED, &CEditMCEmbed::OnEmbed);
  MapControl(BN_CLICKED, IDC_DISCRETE, &CEditMCEmbed::OnDiscrete);
  // Each button passes its own number, g + 1, and the pair it belongs to: 0 for AES 1-2, 1 for AES
  // 3-4. g is captured by value because the handlers run long after the loop has ended.
  for (int g = 0; g < 4; ++g) {
    MapControl(BN_CLICKED, kGroup12Buttons[g], [this, g] { OnGroup(0, g + 1); });
    MapControl(BN_CLICKED, kGroup34Buttons[g], [this, g] { OnGroup(1, g + 1); });
  }
}

// A discrete input gets no group columns, only "NO". The leading number matters beyond display, as
// OnSelectRow reads it back to find the input.
CString CEditMCEmbed::RowText(const McEmbedEntry& entry, const char* name) {
  CString text;
  if (entry.embed == 0)
    text.Format("%d\t%s\t%s", entry.inputNumber, name, "NO");
  else
    text.Format("%d\t%s\t%s\tGroup %i\tGroup %i", entry.inputNumber, name, "YES", entry.groupAes12, entry.groupAes34);
  return text;
}

BOOL CEditMCEmbed::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int tabs[] = {33, 90, 161, 233};
  static_cast<CListBox*>(GetDlgItem(IDC_INPUTS))->SetTabStops(4, tabs);
  m_nInput = 0;
  ShowInput(m_nInput);
  const CNX_MasterControlFrame* pFrame = GetFrame();
  EnableControls(pFrame && pFrame->GetEmbedEnabled() == 1 ? TRUE : FALSE);
  return TRUE;
}

// The page may have been left while the audio I/O setting changed, so the hint is read on each
// activation. A hint of 1 enables the controls and 0 disables them; other values, including the -1
// used without a frame, make no EnableControls call.
BOOL CEditMCEmbed::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  ShowInput(m_nInput);
  const CNX_MasterControlFrame* pFrame = GetFrame();
  const int nHint = pFrame ? pFrame->GetAudioIOHint() : -1;
  if (nHint == 1)
    EnableControls(TRUE);
  else if (nHint == 0)
    EnableControls(FALSE);
  return bResult;
}

// The notice is the reverse of the controls: it is visible exactly when they are disabled by this
// call.
void CEditMCEmbed::EnableControls(BOOL bEnable) {
  for (int nId : {static_cast<int>(IDC_INPUTS), static_cast<int>(IDC_EMBED), static_cast<int>(IDC_DISCRETE)})
    GetDlgItem(nId)->EnableWindow(bEnable);
  for (int g = 0; g < 4; ++g) {
    GetDlgItem(kGroup12Buttons[g])->EnableWindow(bEnable);
    GetDlgItem(kGroup34Buttons[g])->EnableWindow(bEnable);
  }
  GetDlgItem(IDC_NOTICE)->ShowWindow(bEnable ? SW_HIDE : SW_SHOW);
}

// Also renumbers the table, so entry 0 always carries input number 1 whatever the frame supplied.
// This must precede RowText, which prints that number.
void CEditMCEmbed::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INPUTS));
  pList->ResetContent();
  for (int i = 0; i < CCfgMasterControl::kInputs; ++i) {
    m_table[i].inputNumber = static_cast<std::uint16_t>(i + 1);
    // One byte more than the field, so a name that fills it completely still ends in a zero.
    char name[sizeof(m_inputs[i].name) + 1] = {0};
    std::memcpy(name, m_inputs[i].name, strnlen(m_inputs[i].name, sizeof(m_inputs[i].name)));
    pList->AddString(RowText(m_table[i], name));
  }
}

void CEditMCEmbed::Reselect() {
  CNX_VestraMcEditHelper().SelectListItemByNumber(static_cast<CListBox*>(GetDlgItem(IDC_INPUTS)), m_nInput);
}

void CEditMCEmbed::ShowGroupControls(bool bShow) {
  for (int nId : kGroupLabels) GetDlgItem(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  for (int g = 0; g < 4; ++g) {
    GetDlgItem(kGroup12Buttons[g])->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    GetDlgItem(kGroup34Buttons[g])->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  }
}

// Stored groups outside 2 to 4 are shown as group 1, so a value of 0 or 7 checks the first button.
// Only the marks are affected; the table keeps its value.
void CEditMCEmbed::CheckGroups() {
  const McEmbedEntry& entry = m_table[m_nInput];
  CheckGroupOf(*this, kGroup12Buttons, entry.groupAes12 >= 2 && entry.groupAes12 <= 4 ? entry.groupAes12 : 1);
  CheckGroupOf(*this, kGroup34Buttons, entry.groupAes34 >= 2 && entry.groupAes34 <= 4 ? entry.groupAes34 : 1);
}

// Makes an input, counted from 0, the current one and brings the whole page into line with its
// entry. m_nInput is set first because Reselect and CheckGroups read it.
void CEditMCEmbed::ShowInput(int nInput) {
  m_nInput = nInput;
  FillList();
  Reselect();
  // Discrete can be chosen only for indexes 0 to 11, which are inputs 1 to 12.
  GetDlgItem(IDC_DISCRETE)->EnableWindow(nInput < 12 ? TRUE : FALSE);
  const bool bEmbed = m_table[nInput].embed != 0;
  CheckDlgButton(IDC_EMBED, bEmbed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DISCRETE, bEmbed ? BST_UNCHECKED : BST_CHECKED);
  ShowGroupControls(bEmbed);
  CheckGroups();
}

void CEditMCEmbed::OnSelectRow() {
  CWaitCursor wait;
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INPUTS));
  const int nRow = pList->GetCurSel();
  if (nRow < 0) return;
  CString text;
  pList->GetText(nRow, text);
  // atoi stops at the tab after the number, so a row starting with 5 gives 5 and then index 4.
  // Text without a number gives 0 and is rejected by the range check.
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > CCfgMasterControl::kInputs) return;
  ShowInput(nNumber - 1);
}

// Keeps the groups already in the entry. They are checked before the buttons become visible, since
// OnDiscrete changes them without updating the marks.
void CEditMCEmbed::OnEmbed() {
  m_table[m_nInput].embed = 1;
  CheckGroups();
  FillList();
  ShowGroupControls(true);
  Reselect();
  GetDlgItem(IDC_INPUTS)->SetFocus();
}

void CEditMCEmbed::OnDiscrete() {
  m_table[m_nInput].embed = 0;
  // Returns the pairs to groups 1 and 2, so switching back to embedded begins with two different
  // groups.
  m_table[m_nInput].groupAes12 = 1;
  m_table[m_nInput].groupAes34 = 2;
  FillList();
  ShowGroupControls(false);
  Reselect();
  GetDlgItem(IDC_INPUTS)->SetFocus();
}

// Keeps the two pairs in different groups by moving the other pair when both would match. With AES
// 1-2 on 1 and AES 3-4 on 2, choosing 2 for AES 1-2 moves AES 3-4 to 1. Choosing 1 for AES 3-4
// instead moves AES 1-2 to 2.
void CEditMCEmbed::OnGroup(int nPair, int nGroup) {
  McEmbedEntry& entry = m_table[m_nInput];
  std::uint8_t& mine = nPair == 0 ? entry.groupAes12 : entry.groupAes34;
  std::uint8_t& other = nPair == 0 ? entry.groupAes34 : entry.groupAes12;
  mine = static_cast<std::uint8_t>(nGroup);
  if (other == nGroup) other = static_cast<std::uint8_t>(nGroup == 1 ? 2 : 1);
  // Both rows of buttons need refreshing, as the pair that wasn't clicked may have moved too.
  CheckGroups();
  FillList();
  Reselect();
  GetDlgItem(IDC_INPUTS)->SetFocus();
}
