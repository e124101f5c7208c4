/*
 * Edits the frame's transition record, its three FTB, Silent and Hold options, the VBI option and
 * the switch for effects. The constructor takes copies from the frame, OnInitDialog and
 * ShowTransition put them into the controls, and ReadControls collects them again on a radio
 * click, on leaving the page and on OK. Rates and abort choices are reached through tables of
 * offsets into the raw record. The effects switch takes a path of its own: OnEnableEffects passes
 * it to the frame as a hint at once and also reaches into the squeeze page.
 */
#include "editor/ui/mastercontrol/EditMCTrans.h"

#include <cstdlib>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCSqueeze.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"

IMPLEMENT_DYNAMIC(CEditMCTrans, CMcFramePage)

namespace {

using TransPage = CEditMCTrans;

// The abort rows: the record byte, "Cut to Start", "Cut to End".
struct AbortRow {
  // Byte offset into McTransition; the byte holds 1 for the start button and 2 for the end button.
  int nOffset;
  int nStart;
  int nEnd;
};
constexpr AbortRow kAbortRows[] = {{20, TransPage::IDC_TAKE_START, TransPage::IDC_TAKE_END},
                                   {21, TransPage::IDC_SILENT_START, TransPage::IDC_SILENT_END},
                                   {22, TransPage::IDC_FTB_START, TransPage::IDC_FTB_END}};
// The rate edits and their record words (byte offset / 2).
constexpr int kRateWords[][2] = {{TransPage::IDC_RATE_SLOW, 0}, {TransPage::IDC_RATE_MED, 1},
                                 {TransPage::IDC_RATE_FAST, 2}, {TransPage::IDC_RATE_CUT, 3},
                                 {TransPage::IDC_RATE_FTB, 8},  {TransPage::IDC_RATE_SILENT, 9}};
// "FTB", "Silent", "Hold" in the order of the options.
constexpr int kOptionBoxes[] = {TransPage::IDC_ENABLE_FTB, TransPage::IDC_ENABLE_SILENT, TransPage::IDC_ENABLE_HOLD};

// These views make the numbers in kAbortRows and kRateWords part of McTransition's layout: words 8
// and 9 are bytes 16 to 19, directly before the abort bytes 20 to 22. Moving a member of the
// record means changing the tables too.
std::uint8_t* Bytes(McTransition& t) { return reinterpret_cast<std::uint8_t*>(&t); }
std::uint16_t* Words(McTransition& t) { return reinterpret_cast<std::uint16_t*>(&t); }

const DialogTemplate& TransTemplate() {
  using namespace dlg;
  // Built once on the first call, so the reference handed to the base class outlives the
  // constructor.
  static const DialogTemplate t{
      TransPage::IDD,
      "Transition",
      330,
      214,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("Transition Rate", IDC_STATIC, 7, 4, 150, 70),
          LTEXT("SLOW", IDC_STATIC, 16, 18, 40, 9),
          EDITTEXT(TransPage::IDC_RATE_SLOW, 60, 16, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
          LTEXT("MED", IDC_STATIC, 16, 31, 40, 9),
          EDITTEXT(TransPage::IDC_RATE_MED, 60, 29, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("FAST", IDC_STATIC, 16, 44, 40, 9),
          EDITTEXT(TransPage::IDC_RATE_FAST, 60, 42, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("CUT", IDC_STATIC, 16, 57, 40, 9),
          EDITTEXT(TransPage::IDC_RATE_CUT, 60, 55, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Fade To Black transition rate", IDC_STATIC, 164, 8, 110, 9),
          EDITTEXT(TransPage::IDC_RATE_FTB, 280, 6, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Silent transition rate", IDC_STATIC, 164, 23, 110, 9),
          EDITTEXT(TransPage::IDC_RATE_SILENT, 280, 21, 40, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
          AUTOCHECKBOX("Silent While FTB", TransPage::IDC_SILENT_WHILE_FTB, 164, 38, 150, 10, WS_TABSTOP),
          AUTOCHECKBOX("Enable Effects", TransPage::IDC_ENABLE_EFFECTS, 164, 52, 150, 10, WS_TABSTOP),
          GROUPBOX("Transition Abort", IDC_STATIC, 7, 78, 190, 58),
          PUSHBUTTON("TAKE", TransPage::IDC_TAKE_LABEL, 14, 89, 40, 12),
          AUTORADIOBUTTON("Cut to Start", TransPage::IDC_TAKE_START, 62, 90, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Cut to End", TransPage::IDC_TAKE_END, 128, 90, 60, 10),
          PUSHBUTTON("SILENT", TransPage::IDC_SILENT_LABEL, 14, 104, 40, 12),
          AUTORADIOBUTTON("Cut to Start", TransPage::IDC_SILENT_START, 62, 105, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Cut to End", TransPage::IDC_SILENT_END, 128, 105, 60, 10),
          PUSHBUTTON("FTB", TransPage::IDC_FTB_LABEL, 14, 119, 40, 12),
          AUTORADIOBUTTON("Cut to Start", TransPage::IDC_FTB_START, 62, 120, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Cut to End", TransPage::IDC_FTB_END, 128, 120, 60, 10),
          GROUPBOX("Audio transition type with video X fade", IDC_STATIC, 7, 140, 190, 28),
          AUTORADIOBUTTON("Follow Video", TransPage::IDC_FOLLOW_VIDEO, 16, 152, 70, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("V Fade", TransPage::IDC_V_FADE, 100, 152, 70, 10),
          GROUPBOX("Enable FTB / Silence / Hold", IDC_STATIC, 204, 78, 118, 58),
          AUTOCHECKBOX("FTB", TransPage::IDC_ENABLE_FTB, 212, 90, 90, 10, WS_TABSTOP | WS_GROUP),
          AUTOCHECKBOX("Silent", TransPage::IDC_ENABLE_SILENT, 212, 104, 90, 10, WS_TABSTOP),
          AUTOCHECKBOX("Hold", TransPage::IDC_ENABLE_HOLD, 212, 118, 90, 10, WS_TABSTOP),
          GROUPBOX("VBI Increase", IDC_STATIC, 204, 140, 118, 40),
          AUTOCHECKBOX("Increase to Line 21", TransPage::IDC_LINE_21, 212, 152, 100, 10, WS_TABSTOP | WS_GROUP),
          LTEXT("Note: Default is Line 20", IDC_STATIC, 212, 166, 100, 9),
          AUTOCHECKBOX("Enable H&&V Wipes", TransPage::IDC_HV_WIPES, 16, 174, 120, 10, WS_DISABLED | WS_TABSTOP),
          AUTOCHECKBOX("Enable BarnDoor Wipes", TransPage::IDC_BARNDOOR_WIPES, 16, 188, 120, 10,
                       WS_DISABLED | WS_TABSTOP),
          AUTOCHECKBOX("", TransPage::IDC_RATE_CHANGE, 16, 200, 10, 10, WS_DISABLED),
          LTEXT("Enable rate change during transition", TransPage::IDC_RATE_CHANGE_TEXT, 30, 201, 150, 9),
      }};
  return t;
}

}  // namespace

CEditMCTrans::CEditMCTrans(CEditVestraMasterControl* pSheet) : CMcFramePage(TransTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetTransition(m_transition);
    m_nEffectsEnabled = pFrame->GetEffectsEnabled();
    pFrame->GetTransitionOptions(m_options);
    m_nVbiOption = pFrame->GetTransitionOption2();
    // Starts the frame's hint at the loaded state; from here on OnEnableEffects keeps the two in
    // step.
    pFrame->SetTransitionHint(m_nEffectsEnabled);
  }
  // The id is captured by value, since the handler runs long after the loop variable is gone. The
  // abort rows below copy their ids for the same reason.
  for (int nId : kRateEdits) MapControl(EN_CHANGE, nId, [this, nId] { OnRateChange(nId); });
  for (const AbortRow& row : kAbortRows) {
    MapControl(BN_CLICKED, row.nStart, [this, id = row.nStart] { OnRadio(id); });
    MapControl(BN_CLICKED, row.nEnd, [this, id = row.nEnd] { OnRadio(id); });
  }
  MapControl(BN_CLICKED, IDC_FOLLOW_VIDEO, [this] { OnRadio(IDC_FOLLOW_VIDEO); });
  MapControl(BN_CLICKED, IDC_V_FADE, [this] { OnRadio(IDC_V_FADE); });
  MapControl(BN_CLICKED, IDC_ENABLE_EFFECTS, &CEditMCTrans::OnEnableEffects);
}

BOOL CEditMCTrans::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  for (int nId : {IDC_RATE_CHANGE, IDC_RATE_CHANGE_TEXT})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(SW_HIDE);
  ShowTransition();
  CheckDlgButton(IDC_ENABLE_EFFECTS, m_nEffectsEnabled == 1 ? BST_CHECKED : BST_UNCHECKED);
  // m_options and kOptionBoxes share one order, FTB, Silent, Hold; ReadControls relies on the same
  // pairing.
  for (int i = 0; i < 3; ++i) CheckDlgButton(kOptionBoxes[i], m_options[i] == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_LINE_21, m_nVbiOption == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Shows only what lives in the transition record, so OnRadio can call it again without touching
// the effects, option and VBI boxes. Filling a rate edit raises EN_CHANGE, so a stored rate
// outside 1 to 300 is corrected on screen by OnRateChange and is stored corrected by the next
// ReadControls.
void CEditMCTrans::ShowTransition() {
  for (const auto& rate : kRateWords) SetDlgItemInt(rate[0], Words(m_transition)[rate[1]], FALSE);
  for (const AbortRow& row : kAbortRows) {
    // A byte that is neither 1 nor 2 leaves both buttons of the row unchecked.
    const int v = Bytes(m_transition)[row.nOffset];
    CheckDlgButton(row.nStart, v == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(row.nEnd, v == 2 ? BST_CHECKED : BST_UNCHECKED);
  }
  CheckDlgButton(IDC_FOLLOW_VIDEO, m_transition.audioTransitionType == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_V_FADE, m_transition.audioTransitionType == 2 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SILENT_WHILE_FTB, m_transition.silentWhileFadeToBlack == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Reads everything except the effects switch, which OnEnableEffects tracks by itself. It needs the
// page's window, so OnOK tests for that first.
void CEditMCTrans::ReadControls() {
  for (const auto& rate : kRateWords) {
    CString text;
    GetDlgItemText(rate[0], text);
    Words(m_transition)[rate[1]] = static_cast<std::uint16_t>(std::atoi(text.Left(10)));
  }
  // A row with neither button checked is stored as 2, "Cut to End".
  for (const AbortRow& row : kAbortRows)
    Bytes(m_transition)[row.nOffset] = IsDlgButtonChecked(row.nStart) == BST_CHECKED ? 1 : 2;
  // Unlike the abort rows, the audio type keeps its previous value when neither button is checked.
  if (IsDlgButtonChecked(IDC_FOLLOW_VIDEO) == BST_CHECKED)
    m_transition.audioTransitionType = 1;
  else if (IsDlgButtonChecked(IDC_V_FADE) == BST_CHECKED)
    m_transition.audioTransitionType = 2;
  m_transition.silentWhileFadeToBlack = IsDlgButtonChecked(IDC_SILENT_WHILE_FTB) == BST_CHECKED ? 1 : 0;
  m_transition.rateChangeDuringTransition = IsDlgButtonChecked(IDC_RATE_CHANGE) == BST_CHECKED ? 1 : 0;
  for (int i = 0; i < 3; ++i) m_options[i] = IsDlgButtonChecked(kOptionBoxes[i]) == BST_CHECKED ? 1 : 0;
  m_nVbiOption = IsDlgButtonChecked(IDC_LINE_21) == BST_CHECKED ? 1 : 0;
}

// Keeps a rate within 1 to 300 on every change. 450 becomes 300, and 0, an empty field or text
// that is not wholly a number becomes 1. A digit string too long for a long comes back from strtol
// as LONG_MAX and so ends at 300 as well.
void CEditMCTrans::OnRateChange(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  char* pEnd = nullptr;
  const long n = std::strtol(text, &pEnd, 10);
  const bool bNumber = !text.IsEmpty() && pEnd && *pEnd == '\0';
  const char* pszNew = nullptr;
  if (bNumber && n > 300)
    pszNew = "300";
  else if (!bNumber || n <= 0)
    pszNew = "1";
  if (!pszNew) return;
  // This raises EN_CHANGE and enters the handler again; "300" and "1" both pass the checks, so the
  // nested call returns without a change. The selection afterwards lets the next digit replace the
  // corrected value instead of being appended to it.
  SetDlgItemText(nId, pszNew);
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(nId))) pEdit->SetSel(0, -1);
}

// The clicked audio type is set first, so it holds even if ReadControls finds neither audio button
// checked. ReadControls must come before ShowTransition, which rewrites the rate edits from the
// record and would otherwise throw away rates typed since the last read.
void CEditMCTrans::OnRadio(int nId) {
  if (nId == IDC_FOLLOW_VIDEO) m_transition.audioTransitionType = 1;
  if (nId == IDC_V_FADE) m_transition.audioTransitionType = 2;
  ReadControls();
  ShowTransition();
}

// Acts at once, without waiting for OK. Switching off clears the enabled byte of every effect in
// the squeeze page's working copy; switching on again sets only the hint and the flag here, so the
// effects must be enabled one by one on that page.
void CEditMCTrans::OnEnableEffects() {
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (IsDlgButtonChecked(IDC_ENABLE_EFFECTS) == BST_CHECKED) {
    if (pFrame) pFrame->SetTransitionHint(1);
    m_nEffectsEnabled = 1;
    return;
  }
  // Both the sheet and the squeeze page are tested; without either, the hint and the flag are
  // still cleared.
  if (CEditVestraMasterControl* pSheet = GetSheet())
    if (CEditMCSqueeze* pSqueeze = pSheet->GetSqueezePage()) pSqueeze->ClearEnabledMarks();
  if (pFrame) pFrame->SetTransitionHint(0);
  m_nEffectsEnabled = 0;
}

BOOL CEditMCTrans::OnKillActive() {
  // Takes the controls over before another page comes up, so the copies are current while this
  // page is hidden.
  ReadControls();
  return CPropertyPage::OnKillActive();
}

void CEditMCTrans::OnOK() {
  // If the page was never shown it has no window, and the values loaded from the frame stay as
  // they are.
  if (GetSafeHwnd()) ReadControls();
  CPropertyPage::OnOK();
}
