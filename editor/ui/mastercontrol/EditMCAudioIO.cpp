/*
 * Edits one frame's audio input and embedding settings on a property page. The constructor copies
 * the settings from the frame into members, and OnInitDialog shows them in the controls. The
 * embedding controls write their changes into m_embedMode and m_nEmbedEnabled as they are clicked,
 * while the processing controls are read only in OnOK. Three push-like switches together form one
 * operation code, translated both ways through kOperations. Towards the frame, only the
 * embedded-audio switch is passed on from here, as a hint, at construction and when the page is
 * left.
 */
#include "editor/ui/mastercontrol/EditMCAudioIO.h"

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CEditMCAudioIO, CMcFramePage)

namespace {

using AudioIOPage = CEditMCAudioIO;

// Codes run from 1 and are stored in m_audioIO[4]. The combo is filled with these texts and read
// back by text, so each text must stay unique.
const McCodeText8 kProcessTypes[] = {
    {1, "Auto"},
    {2, "20 Bits Pass LSB as AUX Data"},
    {3, "20 Bits Suppress LSB"},
    {4, "24 Bits Pass LSB as Audio Data"},
};

// The order is shared with the columns of kOperations and with m_nextCheck; changing it in one
// place alone would mix up the switches.
const int kSwitches[3] = {AudioIOPage::IDC_DELETE_EXISTING, AudioIOPage::IDC_EMBED_12, AudioIOPage::IDC_EMBED_34};

// The switches (delete, embed AES 1-2, embed AES 3-4) of codes 0 to 7.
const bool kOperations[8][3] = {{false, false, false}, {false, true, false}, {true, true, false},
                                {true, false, false},  {false, false, true}, {false, true, true},
                                {true, true, true},    {true, false, true}};

const DialogTemplate& AudioIOTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      AudioIOPage::IDD,
      "Audio I/O",
      330,
      214,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Input Processing", IDC_STATIC, 7, 4, 170, 78),
          LTEXT("AES 1", IDC_STATIC, 14, 18, 30, 9),
          AUTORADIOBUTTON("Process *", AudioIOPage::kProcessButtons[0], 48, 17, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Unprocess **", AudioIOPage::kUnprocessButtons[0], 108, 17, 62, 10),
          LTEXT("AES 2", IDC_STATIC, 14, 32, 30, 9),
          AUTORADIOBUTTON("Process", AudioIOPage::kProcessButtons[1], 48, 31, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Unprocess", AudioIOPage::kUnprocessButtons[1], 108, 31, 62, 10),
          LTEXT("AES 3", IDC_STATIC, 14, 46, 30, 9),
          AUTORADIOBUTTON("Process", AudioIOPage::kProcessButtons[2], 48, 45, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Unprocess", AudioIOPage::kUnprocessButtons[2], 108, 45, 62, 10),
          LTEXT("AES 4", IDC_STATIC, 14, 60, 30, 9),
          AUTORADIOBUTTON("Process", AudioIOPage::kProcessButtons[3], 48, 59, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Unprocess", AudioIOPage::kUnprocessButtons[3], 108, 59, 62, 10),
          GROUPBOX("Process Type", IDC_STATIC, 183, 4, 140, 32),
          COMBOBOX(AudioIOPage::IDC_PROCESS_TYPE, 190, 16, 126, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
          GROUPBOX("Word Size", IDC_STATIC, 183, 40, 140, 24),
          AUTORADIOBUTTON("20 Bits", AudioIOPage::IDC_20_BITS, 190, 50, 56, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("24 Bits", AudioIOPage::IDC_24_BITS, 254, 50, 56, 10),
          AUTOCHECKBOX("User Bit Pass      ", AudioIOPage::IDC_USER_BIT_PASS, 190, 68, 120, 10, WS_GROUP | WS_TABSTOP),
          LTEXT("*    Process Refers To Signals Which Are Real Audio", IDC_STATIC, 7, 86, 316, 9),
          LTEXT("**   Unprocess Refers To Signals Which Are Data         Or Non Audio", IDC_STATIC, 7, 96, 316, 9),
          GROUPBOX("Embedded Audio", IDC_STATIC, 7, 108, 316, 100),
          AUTOCHECKBOX("Enable Embedded Audio", AudioIOPage::IDC_ENABLE_EMBEDDED, 14, 120, 140, 10, WS_TABSTOP),
          CHECKBOX("Existing Audio Delete", AudioIOPage::IDC_DELETE_EXISTING, 14, 136, 100, 14, BS_PUSHLIKE | WS_TABSTOP),
          CHECKBOX("Embed AES 1-2    ", AudioIOPage::IDC_EMBED_12, 14, 156, 100, 14, BS_PUSHLIKE | WS_TABSTOP),
          CHECKBOX("Embed AES 3-4    ", AudioIOPage::IDC_EMBED_34, 14, 176, 100, 14, BS_PUSHLIKE | WS_TABSTOP),
          LTEXT("Group", IDC_STATIC, 130, 138, 30, 9),
          LTEXT("1", IDC_STATIC, 170, 138, 20, 9),
          LTEXT("2", IDC_STATIC, 205, 138, 20, 9),
          LTEXT("3", IDC_STATIC, 240, 138, 20, 9),
          LTEXT("4", IDC_STATIC, 275, 138, 20, 9),
          RADIOBUTTON("", AudioIOPage::kGroup12Buttons[0], 168, 158, 12, 10, WS_GROUP),
          RADIOBUTTON("", AudioIOPage::kGroup12Buttons[1], 203, 158, 12, 10),
          RADIOBUTTON("", AudioIOPage::kGroup12Buttons[2], 238, 158, 12, 10),
          RADIOBUTTON("", AudioIOPage::kGroup12Buttons[3], 273, 158, 12, 10),
          RADIOBUTTON("", AudioIOPage::kGroup34Buttons[0], 168, 178, 12, 10, WS_GROUP),
          RADIOBUTTON("", AudioIOPage::kGroup34Buttons[1], 203, 178, 12, 10),
          RADIOBUTTON("", AudioIOPage::kGroup34Buttons[2], 238, 178, 12, 10),
          RADIOBUTTON("", AudioIOPage::kGroup34Buttons[3], 273, 178, 12, 10),
      }};
  return t;
}

}  // namespace

CEditMCAudioIO::CEditMCAudioIO(CEditVestraMasterControl* pSheet) : CMcFramePage(AudioIOTemplate(), pSheet, kHelpTopic) {
  // Without a frame the members keep their zero defaults, and the page still opens.
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetAudioIO(m_audioIO);
    pFrame->GetEmbedMode(m_embedMode);
    m_nEmbedEnabled = pFrame->GetEmbedEnabled();
    // The hint is set at once, so that it matches this frame even if this page is never opened.
    pFrame->SetAudioIOHint(m_nEmbedEnabled);
  }
  MapControl(BN_CLICKED, IDC_ENABLE_EMBEDDED, &CEditMCAudioIO::OnEnableEmbedded);
  // The index is captured by value, because the handler runs long after the loop has ended.
  for (int i = 0; i < 3; ++i) MapControl(BN_CLICKED, kSwitches[i], [this, i] { OnSwitch(i); });
  for (int g = 0; g < 4; ++g) {
    // Buttons are counted from 0 but groups from 1, so button 0 reports group 1.
    MapControl(BN_CLICKED, kGroup12Buttons[g], [this, g] { OnGroup(0, g + 1); });
    MapControl(BN_CLICKED, kGroup34Buttons[g], [this, g] { OnGroup(1, g + 1); });
  }
}

// Searches the table for the row with the same three switches. The eight rows cover each
// combination once, so a match is always found: delete with embed 1-2 gives 2, all three give 6.
// The final return only completes the function.
int CEditMCAudioIO::OperationCode(bool bDelete, bool bEmbed12, bool bEmbed34) {
  for (int nCode = 0; nCode < 8; ++nCode)
    if (kOperations[nCode][0] == bDelete && kOperations[nCode][1] == bEmbed12 && kOperations[nCode][2] == bEmbed34)
      return nCode;
  return 0;
}

void CEditMCAudioIO::OperationSwitches(int nCode, bool& bDelete, bool& bEmbed12, bool& bEmbed34) {
  const bool all[3] = {true, true, true};
  // A negative code is treated like one above 7. Code 5 reads its row and gives no delete, with
  // both pairs embedded.
  const bool* row = nCode >= 0 && nCode < 8 ? kOperations[nCode] : all;
  bDelete = row[0];
  bEmbed12 = row[1];
  bEmbed34 = row[2];
}

void CEditMCAudioIO::EnableEmbedding(BOOL bEnable) {
  for (int nId : kSwitches) GetDlgItem(nId)->EnableWindow(bEnable);
  for (int g = 0; g < 4; ++g) {
    GetDlgItem(kGroup12Buttons[g])->EnableWindow(bEnable);
    GetDlgItem(kGroup34Buttons[g])->EnableWindow(bEnable);
  }
}

// The group buttons are plain radio buttons that do not check themselves, so each change must set
// all four here. A group outside 1 to 4 leaves them all clear.
void CEditMCAudioIO::CheckGroup(const int (&buttons)[4], int nGroup) {
  for (int g = 0; g < 4; ++g) CheckDlgButton(buttons[g], g + 1 == nGroup ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CEditMCAudioIO::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_PROCESS_TYPE));
  for (const McCodeText8& entry : kProcessTypes) pTypes->AddString(entry.text);
  // Each flag is the opposite of what its switch shows. All start as true for unchecked switches,
  // and the loop further down clears those whose switch is shown checked.
  for (bool& next : m_nextCheck) next = true;
  for (int k = 0; k < 4; ++k) {
    // 1 stands for process and 2 for unprocess; with another value neither button is checked.
    CheckDlgButton(kProcessButtons[k], m_audioIO[k] == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kUnprocessButtons[k], m_audioIO[k] == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
  char text[41] = "";
  CNX_VestraMcEditHelper helper;
  // The code is turned into its text and the text into a list position. An unknown code leaves the
  // combo without a selection, which OnOK reads back as 0.
  pTypes->SetCurSel(helper.FindNameByCode(kProcessTypes, 4, m_audioIO[4], text, sizeof(text)) ? pTypes->FindStringExact(-1, text)
                                                                                                : -1);
  CheckDlgButton(IDC_20_BITS, m_audioIO[5] == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_24_BITS, m_audioIO[5] == 2 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_USER_BIT_PASS, m_audioIO[6] != 0 ? BST_CHECKED : BST_UNCHECKED);
  // A stored value that is not a group from 1 to 4 is shown as group 1 for this pair and as group
  // 2 for the other.
  CheckGroup(kGroup12Buttons, m_embedMode[0] >= 2 && m_embedMode[0] <= 4 ? m_embedMode[0] : 1);
  CheckGroup(kGroup34Buttons, m_embedMode[1] == 1 || m_embedMode[1] == 3 || m_embedMode[1] == 4 ? m_embedMode[1] : 2);
  bool checks[3] = {false, false, false};
  OperationSwitches(m_embedMode[2], checks[0], checks[1], checks[2]);
  for (int i = 0; i < 3; ++i) {
    CheckDlgButton(kSwitches[i], checks[i] ? BST_CHECKED : BST_UNCHECKED);
    if (checks[i]) m_nextCheck[i] = false;
  }
  // Disabled first, then enabled only for a value of exactly 1.
  EnableEmbedding(FALSE);
  if (m_nEmbedEnabled == 1) {
    CheckDlgButton(IDC_ENABLE_EMBEDDED, BST_CHECKED);
    EnableEmbedding(TRUE);
  }
  return TRUE;
}

void CEditMCAudioIO::OnEnableEmbedded() {
  const bool bChecked = IsDlgButtonChecked(IDC_ENABLE_EMBEDDED) == BST_CHECKED;
  // Only access to the controls changes; the chosen groups and operation stay in m_embedMode and
  // are there again when embedding is switched back on.
  EnableEmbedding(bChecked ? TRUE : FALSE);
  m_nEmbedEnabled = bChecked ? 1 : 0;
}

// The switches are not automatic check boxes, so the click itself changes nothing on screen. This
// sets the state prepared in m_nextCheck, flips that for the next click, and then recomputes the
// code from all three buttons. With only embed 1-2 on (code 1), a click on delete gives code 2.
// The button must be set before the code is computed, or the code would lag one click behind.
void CEditMCAudioIO::OnSwitch(int nSwitch) {
  CheckDlgButton(kSwitches[nSwitch], m_nextCheck[nSwitch] ? BST_CHECKED : BST_UNCHECKED);
  m_nextCheck[nSwitch] = !m_nextCheck[nSwitch];
  m_embedMode[2] = static_cast<std::uint8_t>(OperationCode(IsDlgButtonChecked(kSwitches[0]) == BST_CHECKED,
                                                           IsDlgButtonChecked(kSwitches[1]) == BST_CHECKED,
                                                           IsDlgButtonChecked(kSwitches[2]) == BST_CHECKED));
}

// Gives the clicked pair its group and moves the other pair away if it holds the same one. With
// the pairs on 1 and 2, choosing 2 for the first sends the second to 1; choosing 1 for the second
// sends the first to 2.
void CEditMCAudioIO::OnGroup(int nPair, int nGroup) {
  const int nOther = 1 - nPair;
  m_embedMode[nPair] = static_cast<std::uint8_t>(nGroup);
  CheckGroup(nPair == 0 ? kGroup12Buttons : kGroup34Buttons, nGroup);
  if (m_embedMode[nOther] == nGroup) {
    m_embedMode[nOther] = static_cast<std::uint8_t>(nGroup == 1 ? 2 : 1);
    CheckGroup(nOther == 0 ? kGroup12Buttons : kGroup34Buttons, m_embedMode[nOther]);
  }
}

BOOL CEditMCAudioIO::OnKillActive() {
  // Read from the button again, so the hint carries what is on screen at the moment of leaving.
  m_nEmbedEnabled = IsDlgButtonChecked(IDC_ENABLE_EMBEDDED) == BST_CHECKED ? 1 : 0;
  if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->SetAudioIOHint(m_nEmbedEnabled);
  return CPropertyPage::OnKillActive();
}

void CEditMCAudioIO::OnOK() {
  // A property page gets its window only when first shown. For a page never opened the controls do
  // not exist, and the values copied from the frame are kept.
  if (GetSafeHwnd()) {
    // Anything but a checked "Process" is stored as 2, also when neither button was checked.
    for (int k = 0; k < 4; ++k) m_audioIO[k] = IsDlgButtonChecked(kProcessButtons[k]) == BST_CHECKED ? 1 : 2;
    auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_PROCESS_TYPE));
    int nCode = 0;
    CString text;
    CNX_VestraMcEditHelper helper;
    helper.GetComboText(pTypes, text);
    // No selection or an unknown text is stored as 0, a code the table does not use.
    if (text.IsEmpty() || !helper.FindCodeByName(kProcessTypes, 4, nCode, text)) nCode = 0;
    m_audioIO[4] = static_cast<std::uint8_t>(nCode);
    m_audioIO[5] = IsDlgButtonChecked(IDC_20_BITS) == BST_CHECKED ? 1 : 2;
    m_audioIO[6] = IsDlgButtonChecked(IDC_USER_BIT_PASS) == BST_CHECKED ? 1 : 0;
  }
  CPropertyPage::OnOK();
}
