/*
 * Edits the audio-over inputs and the preview input on a property page, one row at a time. The
 * constructor copies sources, commands and external key flags from the frame into members. ShowRow
 * moves a row from the members to the controls and StoreRow moves it back, so the current row must
 * be stored before another is shown. The list is rebuilt from the members on each display.
 * Machine-control commands are tied to GPO lines held by the sheet's GPO page, with
 * CNX_EditVestraMachineCtrl working through this page as its owner. The PLAY command is also kept
 * in the source's preroll, and both copies have to change together.
 */
#include "editor/ui/mastercontrol/EditMCAudioOver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_McGpoCode.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditMCKeyer.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCAudioOver, CMcFramePage)

namespace {

using OverPage = CEditMCAudioOver;

// Limits both typing in the edit field and the copy into the record.
constexpr int kOverNameChars = 8;

const DialogTemplate& OverTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      OverPage::IDD,
      "Audio Over",
      420,
      232,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("No.     Name            Cross Point     Machine   PLAY STOP CUE MARK BLANK REW  FF", IDC_STATIC, 7, 4, 406, 9),
          LISTBOX(OverPage::IDC_ROWS, 7, 14, 406, 84, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Edit Audio Over Input:  1", OverPage::IDC_GROUP, 7, 102, 406, 96),
          LTEXT("Source Name", IDC_STATIC, 14, 116, 46, 9),
          EDITTEXT(OverPage::IDC_NAME, 62, 114, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Cross Point", IDC_STATIC, 134, 116, 40, 9),
          COMBOBOX(OverPage::IDC_CROSSPOINT, 176, 114, 36, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          AUTOCHECKBOX("On Air Source Change Lock out", OverPage::IDC_LOCKOUT, 224, 115, 130, 10, WS_TABSTOP),
          LTEXT("Machine Control", IDC_STATIC, 14, 136, 60, 9),
          LTEXT("Type:", IDC_STATIC, 14, 150, 22, 9),
          COMBOBOX(OverPage::IDC_KIND, 38, 148, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("", OverPage::IDC_LABEL, 14, 172, 44, 9),
          PUSHBUTTON("PLAY", IDC_STATIC, 90, 136, 42, 11),
          PUSHBUTTON("STOP", IDC_STATIC, 135, 136, 42, 11),
          PUSHBUTTON("CUE", IDC_STATIC, 180, 136, 42, 11),
          PUSHBUTTON("MARK", IDC_STATIC, 225, 136, 42, 11),
          PUSHBUTTON("BLANK", IDC_STATIC, 270, 136, 42, 11),
          PUSHBUTTON("REW", IDC_STATIC, 315, 136, 42, 11),
          PUSHBUTTON("FF", IDC_STATIC, 360, 136, 42, 11),
          COMBOBOX(OverPage::kCommandLists[0], 90, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[1], 135, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[2], 180, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[3], 225, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[4], 270, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[5], 315, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(OverPage::kCommandLists[6], 360, 150, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          AUTOCHECKBOX("Use Audio Over 1 for External key control", OverPage::IDC_EXTERNAL_KEY1, 14, 206, 180, 10, WS_TABSTOP),
          AUTOCHECKBOX("Use Audio Over 2 for External key control", OverPage::IDC_EXTERNAL_KEY2, 214, 206, 180, 10, WS_TABSTOP),
      }};
  return t;
}

CString OverName(const McAudioOverSource& source) {
  // A name that fills its field has no terminator. The extra zero byte supplies one, and strnlen
  // keeps the read inside the field.
  char name[sizeof(source.name) + 1] = {0};
  std::memcpy(name, source.name, strnlen(source.name, sizeof(source.name)));
  return CString(name);
}

CComboBox* OverCombo(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId)); }

}  // namespace

CEditMCAudioOver::CEditMCAudioOver(CEditVestraMasterControl* pSheet)
    : CMcFramePage(OverTemplate(), pSheet, kHelpTopic),
      m_pMachineCtrl(std::make_unique<CNX_EditVestraMachineCtrl>(CNX_EditVestraMachineCtrl::kAudioOver,
                                                                  static_cast<CNX_EditVestraMachineCtrl::Owner&>(*this))) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetAudioOverSources(m_sources);
    pFrame->GetAudioOverPreview(m_preview);
    for (int r = 0; r < kSources; ++r)
      for (int c = 0; c < kMcCommandCount; ++c) m_commands[r][c] = pFrame->GetAudioOverCommand(r, c);
    // The preview commands share the array with the sources, under the row index kPreviewRow.
    for (int c = 0; c < kMcCommandCount; ++c) m_commands[kPreviewRow][c] = pFrame->GetAudioOverPreviewCommand(c);
    const WORD wOptions = pFrame->GetExternalKeyOptions();
    // The two flags are packed in one word, low byte first: 0x0100 switches on the second flag
    // only.
    std::memcpy(m_externalKey, &wOptions, sizeof(m_externalKey));
  }
  MapControl(LBN_SELCHANGE, IDC_ROWS, &CEditMCAudioOver::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_KIND, &CEditMCAudioOver::OnKindChange);
  // The handler gets the control ID, not the slot number, since AssignGpo takes the ID.
  for (int nId : kCommandLists) MapControl(CBN_SELCHANGE, nId, [this, nId] { OnCommandChange(nId); });
  MapControl(EN_CHANGE, IDC_NAME, &CEditMCAudioOver::OnNameChange);
  MapControl(BN_CLICKED, IDC_EXTERNAL_KEY1, [this] { OnExternalKey(0); });
  MapControl(BN_CLICKED, IDC_EXTERNAL_KEY2, [this] { OnExternalKey(1); });
}

CEditMCAudioOver::~CEditMCAudioOver() = default;

void CEditMCAudioOver::SetExternalKeyControl(int n, bool bOn) {
  if (n < 0 || n >= 2) return;
  m_externalKey[n] = bOn ? 1 : 0;
  // Before the window exists only the flag is stored; OnSetActive shows it later.
  if (GetSafeHwnd()) CheckDlgButton(n == 0 ? IDC_EXTERNAL_KEY1 : IDC_EXTERNAL_KEY2, bOn ? BST_CHECKED : BST_UNCHECKED);
}

McGpioRef CEditMCAudioOver::GetCommand(int nRow, int nSlot) const {
  // kPreviewRow is itself a valid row, hence the comparison with > and not >=. A bad row or slot
  // gives an empty reference.
  if (nRow < 0 || nRow > kPreviewRow || nSlot < 0 || nSlot >= kMcCommandCount) return McGpioRef{};
  return m_commands[nRow][nSlot];
}

// The preview row is encoded in a block of its own with source 0, not as a further audio-over
// source. A code that cannot be formed is returned as 0, the value ReleaseCommandGpo uses to clear
// a line.
int CEditMCAudioOver::GetGpoCode(int nRow, int nSlot) const {
  const int nCode = nRow == kPreviewRow ? CNX_McGpoCode::Encode(CNX_McGpoCode::kPreview, 0, nSlot)
                                        : CNX_McGpoCode::Encode(CNX_McGpoCode::kAudioOver, nRow, nSlot);
  return nCode < 0 ? 0 : nCode;
}

// Reverses GetGpoCode. Codes of other blocks are refused, and nRow and nSlot are written only on
// success.
bool CEditMCAudioOver::DecodeGpoCode(int nCode, int& nRow, int& nSlot) {
  CNX_McGpoCode::Block block = CNX_McGpoCode::kNone;
  int nSource = 0;
  int nStored = 0;
  if (!CNX_McGpoCode::Decode(nCode, block, nSource, nStored)) return false;
  if (block != CNX_McGpoCode::kAudioOver && block != CNX_McGpoCode::kPreview) return false;
  nRow = block == CNX_McGpoCode::kPreview ? kPreviewRow : nSource;
  nSlot = nStored;
  return true;
}

void CEditMCAudioOver::SetCommand(int nRow, int nSlot, const McGpioRef& command) {
  if (nRow < 0 || nRow > kPreviewRow || nSlot < 0 || nSlot >= kMcCommandCount) return;
  m_commands[nRow][nSlot] = command;
  // Keeps the preroll's copy of PLAY in step. A write straight to m_commands has to do this
  // itself, as StoreRow does.
  if (nSlot == kMcPlay) Source(nRow).preroll.command = command;
}

void CEditMCAudioOver::ClearCommand(int nRow, int nSlot, int nValue, bool bDisable) {
  if (nRow < 0 || nRow > kPreviewRow || nSlot < 0 || nSlot >= kMcCommandCount) return;
  // Starts from the stored command, so only index and kind change. Going through SetCommand also
  // updates the preroll when the slot is PLAY.
  McGpioRef command = m_commands[nRow][nSlot];
  command.index = static_cast<std::uint16_t>(nValue);
  command.kind = bDisable ? 0 : 1;
  SetCommand(nRow, nSlot, command);
}

// Finds the line by the code of this row and slot, not by the command's own index, and sets its
// function to 0. Nothing happens without a GPO page or when no line carries the code.
void CEditMCAudioOver::ReleaseCommandGpo(int nRow, int nSlot) {
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  int nLine = 0;
  if (pGpo && pGpo->FindFunction(nLine, GetGpoCode(nRow, nSlot))) pGpo->AssignFunction(nLine, 0);
}

bool CEditMCAudioOver::GetGpoFunction(int nIndex, int& nFunction) const {
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  return pGpo != nullptr && pGpo->GetFunction(nIndex, nFunction);
}

void CEditMCAudioOver::AssignGpoFunction(int nIndex, int nFunction) {
  if (CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr) pGpo->AssignFunction(nIndex, nFunction);
}

void CEditMCAudioOver::GpoFunctionText(int nCode, char* pOut, int nOutSize) const {
  if (!pOut || nOutSize <= 0) return;
  // A text longer than the buffer is cut, and the result is terminated in either case.
  std::snprintf(pOut, static_cast<size_t>(nOutSize), "%s", CEditMCGpo::FunctionText(nCode).GetString());
}

McPreroll CEditMCAudioOver::GetSourcePreroll(int nRow) const {
  if (nRow < 0 || nRow > kPreviewRow) return McPreroll{};
  return Source(nRow).preroll;
}

void CEditMCAudioOver::SetSourcePrerollStatus(int nRow, int nStatus) {
  // The status is cut to one byte, so 256 would be stored as 0; a row out of range is ignored.
  if (nRow >= 0 && nRow <= kPreviewRow) Source(nRow).preroll.status = static_cast<std::uint8_t>(nStatus);
}

void CEditMCAudioOver::SetSourcePrerollDuration(int nRow, int nSeconds) {
  // Cut to 16 bits: the longest duration that survives is 65535 seconds.
  if (nRow >= 0 && nRow <= kPreviewRow) Source(nRow).preroll.duration = static_cast<std::uint16_t>(nSeconds);
}

CString CEditMCAudioOver::RowText(int nRow, const McAudioOverSource& source,
                                  const McGpioRef (&commands)[kMcCommandCount]) {
  CString row;
  // Row and cross point are stored from 0 and shown from 1. The number must stay first in the
  // text, because OnSelectRow reads it back from there.
  row.Format("%d\t%s\t%d", nRow + 1, OverName(source).GetString(), source.crosspoint + 1);
  row += CNX_EditVestraMachineCtrl::RowColumns(commands, false);
  return row;
}

BOOL CEditMCAudioOver::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int tabs[] = {25, 75, 135, 195, 215, 238, 265, 290, 310, 330};
  static_cast<CListBox*>(GetDlgItem(IDC_ROWS))->SetTabStops(10, tabs);
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(kOverNameChars);
  // The combos are filled before ShowRow runs, as it selects entries in them.
  for (const char* kind : {"Disable", "GPO", "Serial"}) OverCombo(*this, IDC_KIND)->AddString(kind);
  CString text;
  // List position equals the stored cross point: stored 0 is the entry "1", stored 8 is "9".
  for (int n = 1; n <= 9; ++n) {
    text.Format("%d", n);
    OverCombo(*this, IDC_CROSSPOINT)->AddString(text);
  }
  OverCombo(*this, IDC_CROSSPOINT)->SetCurSel(0);
  ShowRow(0);
  return TRUE;
}

BOOL CEditMCAudioOver::OnSetActive() {
  // Redraws from the members, so commands changed through SetCommand or ClearCommand while another
  // page was up appear now.
  ShowRow(m_nRow);
  CheckDlgButton(IDC_EXTERNAL_KEY1, m_externalKey[0] == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EXTERNAL_KEY2, m_externalKey[1] == 1 ? BST_CHECKED : BST_UNCHECKED);
  return CPropertyPage::OnSetActive();
}

BOOL CEditMCAudioOver::OnKillActive() {
  // Must run before the page is left, as the next OnSetActive overwrites the controls from the
  // members.
  StoreRow();
  return CPropertyPage::OnKillActive();
}

// The last slot with kind 1 or 2 decides: kinds 1, 0, 2 followed by zeros give 2. A row with no
// assigned slot gives 0.
int CEditMCAudioOver::KindInUse(int nRow) const {
  int nKind = 0;
  for (const McGpioRef& command : m_commands[nRow])
    if (command.kind == 1 || command.kind == 2) nKind = command.kind;
  return nKind;
}

void CEditMCAudioOver::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ROWS));
  pList->ResetContent();
  for (int r = 0; r <= kPreviewRow; ++r) pList->AddString(RowText(r, Source(r), m_commands[r]));
  // Clearing the list also drops its selection, so the row is selected again. Selecting from code
  // sends no LBN_SELCHANGE, so this does not lead back into OnSelectRow.
  pList->SetCurSel(m_nRow);
}

void CEditMCAudioOver::ShowRow(int nRow) {
  if (!GetSafeHwnd()) return;
  // Set before the rest, because FillList selects this row.
  m_nRow = nRow;
  const McAudioOverSource& source = Source(nRow);
  // Setting the text raises EN_CHANGE. The flag keeps OnNameChange from taking the name back into
  // the record while it is only being displayed.
  m_bShowing = true;
  SetDlgItemText(IDC_NAME, OverName(source));
  m_bShowing = false;
  // A cross point of 9 or more has no entry and shows as no selection; StoreRow then leaves the
  // stored value alone.
  OverCombo(*this, IDC_CROSSPOINT)->SetCurSel(source.crosspoint < 9 ? source.crosspoint : -1);
  CheckDlgButton(IDC_LOCKOUT, source.settingB != 0 ? BST_CHECKED : BST_UNCHECKED);
  // One type combo serves all slots, so a single kind is worked out for the row and passed along
  // with each command.
  const int nKind = KindInUse(nRow);
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot)
    m_pMachineCtrl->ShowCommand(m_commands[nRow][nSlot], OverCombo(*this, IDC_KIND), OverCombo(*this, kCommandLists[nSlot]),
                                nKind);
  FillList();
  CString caption;
  caption.Format("Edit Audio Over Input: %2d", nRow + 1);
  SetDlgItemText(IDC_GROUP, caption);
}

void CEditMCAudioOver::StoreRow() {
  // Without a window there is nothing to read, and the members already hold the latest values.
  if (!GetSafeHwnd()) return;
  McAudioOverSource& source = Source(m_nRow);
  TakeName();
  const int nCrosspoint = OverCombo(*this, IDC_CROSSPOINT)->GetCurSel();
  if (nCrosspoint >= 0) source.crosspoint = static_cast<std::uint16_t>(nCrosspoint);
  source.settingB = IsDlgButtonChecked(IDC_LOCKOUT) == BST_CHECKED ? 1 : 0;
  CNX_VestraMcEditHelper helper;
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    // The controls are read into a copy, so the stored command is still there to compare with.
    McGpioRef command = m_commands[m_nRow][nSlot];
    helper.ReadMachineControl(command, OverCombo(*this, IDC_KIND), OverCombo(*this, kCommandLists[nSlot]));
    // A slot that stays unassigned keeps its stored value.
    if (command.kind == 0 && m_commands[m_nRow][nSlot].kind == 0) command = m_commands[m_nRow][nSlot];
    m_commands[m_nRow][nSlot] = command;
  }
  // The loop writes m_commands directly, past SetCommand, so the preroll's PLAY copy is refreshed
  // here.
  source.preroll.command = m_commands[m_nRow][kMcPlay];
  m_externalKey[0] = IsDlgButtonChecked(IDC_EXTERNAL_KEY1) == BST_CHECKED ? 1 : 0;
  m_externalKey[1] = IsDlgButtonChecked(IDC_EXTERNAL_KEY2) == BST_CHECKED ? 1 : 0;
}

void CEditMCAudioOver::OnSelectRow() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ROWS));
  const int nIndex = pList->GetCurSel();
  if (nIndex < 0) return;
  CString text;
  pList->GetText(nIndex, text);
  // atoi stops at the tab after the number: a text starting with "3" and a tab gives 3, which is
  // row 2.
  const int nNumber = std::atoi(text);
  if (nNumber < 1) return;
  // The old row is saved first, since ShowRow changes m_nRow and overwrites the controls.
  StoreRow();
  ShowRow(std::min(nNumber - 1, static_cast<int>(kPreviewRow)));
}

void CEditMCAudioOver::OnKindChange() {
  // Every slot is reset, also when the type chosen is the one in use.
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    ReleaseCommandGpo(m_nRow, nSlot);
    McGpioRef command = m_commands[m_nRow][nSlot];
    // Only the kind is cleared; the index stays in the command. Passing through SetCommand clears
    // the preroll's copy for PLAY too.
    command.kind = 0;
    SetCommand(m_nRow, nSlot, command);
    m_pMachineCtrl->OnKindChanged(OverCombo(*this, IDC_KIND), OverCombo(*this, kCommandLists[nSlot]));
  }
  // The handler changed the members only, so the list texts have to be rebuilt to match.
  FillList();
}

void CEditMCAudioOver::OnCommandChange(int nId) {
  bool bChanged = false;
  m_pMachineCtrl->AssignGpo(m_nRow, nId, bChanged);
  // The row is redrawn only if AssignGpo reports a change through the flag, which starts out
  // false.
  if (bChanged) ShowRow(m_nRow);
}

void CEditMCAudioOver::TakeName() {
  McAudioOverSource& source = Source(m_nRow);
  CString name;
  GetDlgItemText(IDC_NAME, name);
  // Zeroed first, so that a shorter name leaves no tail of the old one: "AB" over "NEWS" would
  // otherwise read "ABWS". At 8 characters the copy has no terminator, which OverName allows for.
  std::memset(source.name, 0, sizeof(source.name));
  std::memcpy(source.name, name.GetString(), std::min<size_t>(static_cast<size_t>(name.GetLength()), kOverNameChars));
}

void CEditMCAudioOver::OnNameChange() {
  // Taken at once, so that a row redrawn after a machine-control change
  // keeps what was typed.
  if (!m_bShowing) TakeName();
}

// The check box toggles itself before the click arrives, so an unchecked state here means it was
// just switched off.
void CEditMCAudioOver::OnExternalKey(int n) {
  // Taken away, the external keyer (Key 3 or Key 4) loses its lines at
  // once; the flags are stored with the current row.
  if (IsDlgButtonChecked(n == 0 ? IDC_EXTERNAL_KEY1 : IDC_EXTERNAL_KEY2) == BST_CHECKED) return;
  if (CEditMCKeyer* pKeyer = GetSheet() ? GetSheet()->GetKeyerPage() : nullptr) pKeyer->ClearExternalKey(n);
}
