/*
 * Edits working copies of the key sources, their machine commands, the keyer modes and the
 * external keyers' names and lines. Controls show source m_nSource, keyer m_nKeyer and external
 * keyer m_nExternal; StoreSource has to run before ShowSource moves to another source, while names
 * and modes are stored as they change. The machine control helper works on the commands through
 * the owner methods, which pass lookups and assignments on to the GPO and GPI pages. Those pages
 * are reached through the sheet and may be absent. The GPO page calls back into ClearCommand when
 * it frees or binds a line.
 */
#include "editor/ui/mastercontrol/EditMCKeyer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_McGpoCode.h"
#include "editor/ui/mastercontrol/EditMCAudioOver.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditMcGpi.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCKeyer, CMcFramePage)

namespace {

using KeyerPage = CEditMCKeyer;

// Limits both the edit fields and the copies into the name fields.
constexpr int kKeyNameChars = 8;

// The external keyers' lists lie on top of each other in pairs, [0] with [2] and [1] with [3];
// ShowExternalKeyer makes one keyer's two lists visible and hides the others. The command lists
// are laid out by the index that is also the slot number in ShowSource and StoreSource.
const DialogTemplate& KeyerTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      KeyerPage::IDD,
      "   Keyer   ",
      420,
      232,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("No.     Name          Key  Fill   Machine   PLAY STOP CUE MARK BLANK REW  FF", IDC_STATIC, 7, 4, 406, 9),
          LISTBOX(KeyerPage::IDC_ROWS, 7, 14, 406, 44, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Edit Keyer Input:  1", KeyerPage::IDC_CAPTION, 14, 64, 100, 9),
          LTEXT("Source Name", IDC_STATIC, 14, 78, 46, 9),
          EDITTEXT(KeyerPage::IDC_NAME, 62, 76, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Input Matrix", IDC_STATIC, 134, 64, 60, 9),
          LTEXT("Key", IDC_STATIC, 134, 78, 16, 9),
          COMBOBOX(KeyerPage::IDC_KEY, 152, 76, 30, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          LTEXT("Fill", IDC_STATIC, 190, 78, 16, 9),
          COMBOBOX(KeyerPage::IDC_FILL, 208, 76, 30, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          LTEXT("Machine Control", IDC_STATIC, 14, 98, 60, 9),
          LTEXT("Type:", IDC_STATIC, 14, 112, 22, 9),
          COMBOBOX(KeyerPage::IDC_KIND, 38, 110, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("", KeyerPage::IDC_LABEL, 14, 132, 44, 9),
          PUSHBUTTON("PLAY", IDC_STATIC, 90, 98, 42, 11),
          PUSHBUTTON("STOP", IDC_STATIC, 135, 98, 42, 11),
          PUSHBUTTON("CUE", IDC_STATIC, 180, 98, 42, 11),
          PUSHBUTTON("MARK", IDC_STATIC, 225, 98, 42, 11),
          PUSHBUTTON("BLANK", IDC_STATIC, 270, 98, 42, 11),
          PUSHBUTTON("REW", IDC_STATIC, 315, 98, 42, 11),
          PUSHBUTTON("FF", IDC_STATIC, 360, 98, 42, 11),
          COMBOBOX(KeyerPage::kCommandLists[0], 90, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[1], 135, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[2], 180, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[3], 225, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[4], 270, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[5], 315, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(KeyerPage::kCommandLists[6], 360, 112, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Keyer Options", IDC_STATIC, 7, 148, 180, 78),
          AUTORADIOBUTTON("Keyer1", KeyerPage::IDC_KEYER1, 14, 162, 50, 12, WS_GROUP | WS_TABSTOP | BS_PUSHLIKE),
          AUTORADIOBUTTON("Keyer2", KeyerPage::IDC_KEYER2, 70, 162, 50, 12, BS_PUSHLIKE),
          AUTOCHECKBOX("On Air Source Change Lockout", KeyerPage::IDC_LOCKOUT, 14, 182, 160, 10, WS_TABSTOP),
          AUTOCHECKBOX("Shadow", KeyerPage::IDC_SHADOW, 14, 198, 50, 10, WS_DISABLED),
          AUTOCHECKBOX("Border", KeyerPage::IDC_BORDER, 70, 198, 50, 10, WS_DISABLED),
          GROUPBOX("External Keyers", IDC_STATIC, 194, 148, 219, 78),
          COMBOBOX(KeyerPage::IDC_EXTERNAL_KEYERS, 200, 162, 50, 60, CBS_DROPDOWNLIST | WS_DISABLED),
          LTEXT("Name", IDC_STATIC, 258, 164, 22, 9),
          EDITTEXT(KeyerPage::IDC_EXTERNAL_NAME, 282, 162, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED),
          LTEXT("GPI", IDC_STATIC, 200, 184, 20, 9),
          COMBOBOX(KeyerPage::kExternalLists[0], 222, 182, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(KeyerPage::kExternalLists[2], 222, 182, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          LTEXT("GPO", IDC_STATIC, 274, 184, 20, 9),
          COMBOBOX(KeyerPage::kExternalLists[1], 296, 182, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(KeyerPage::kExternalLists[3], 296, 182, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
      }};
  return t;
}

// A name that fills its field has no terminator, so the length is bounded by the field and the
// copy has one zero byte more.
CString KeyName(const McKeySource& source) {
  char name[sizeof(source.name) + 1] = {0};
  std::memcpy(name, source.name, strnlen(source.name, sizeof(source.name)));
  return CString(name);
}

CComboBox* KeyCombo(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId)); }

}  // namespace

// Without a frame the members keep their initial values, but the controls are mapped all the same.
CEditMCKeyer::CEditMCKeyer(CEditVestraMasterControl* pSheet)
    : CMcFramePage(KeyerTemplate(), pSheet, kHelpTopic),
      m_pMachineCtrl(std::make_unique<CNX_EditVestraMachineCtrl>(CNX_EditVestraMachineCtrl::kKeySources,
                                                                  static_cast<CNX_EditVestraMachineCtrl::Owner&>(*this))) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetKeySources(m_sources);
    const DWORD dwModes = pFrame->GetKeyerModes();
    // The modes are copied as raw bytes, and GetKeyerModes copies them back the same way, so an
    // unedited value returns unchanged. Byte [k][0] holds keyer k's effect and byte [k][1] its
    // lockout.
    std::memcpy(m_modes, &dwModes, sizeof(m_modes));
    for (int s = 0; s < kSources; ++s)
      for (int c = 0; c < kMcCommandCount; ++c) m_commands[s][c] = pFrame->GetKeySourceCommand(s, c);
    pFrame->GetExternalKeys(m_externalKeys);
    // Items 0 and 1 are the first external keyer's GPO and GPI, items 2 and 3 the second one's. As
    // command slots they are numbered 7 to 10.
    for (int k = 0; k < 4; ++k) m_special[k] = pFrame->GetVirtualKeyerGpio(0, k);
  }
  MapControl(LBN_SELCHANGE, IDC_ROWS, &CEditMCKeyer::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_KIND, &CEditMCKeyer::OnKindChange);
  // nId is captured by value, so each handler keeps the number of its own list.
  for (int nId : kCommandLists) MapControl(CBN_SELCHANGE, nId, [this, nId] { OnCommandChange(nId); });
  MapControl(BN_CLICKED, IDC_KEYER1, [this] { ShowKeyer(0); });
  MapControl(BN_CLICKED, IDC_KEYER2, [this] { ShowKeyer(1); });
  MapControl(BN_CLICKED, IDC_LOCKOUT, &CEditMCKeyer::OnLockout);
  MapControl(BN_CLICKED, IDC_SHADOW, [this] { OnEffect(1); });
  MapControl(BN_CLICKED, IDC_BORDER, [this] { OnEffect(2); });
  MapControl(EN_CHANGE, IDC_NAME, &CEditMCKeyer::OnNameChange);
  MapControl(CBN_SELCHANGE, IDC_EXTERNAL_KEYERS, &CEditMCKeyer::OnExternalChoice);
  for (int nId : kExternalLists) MapControl(CBN_SELCHANGE, nId, [this, nId] { OnExternalList(nId); });
  MapControl(EN_CHANGE, IDC_EXTERNAL_NAME, &CEditMCKeyer::OnExternalName);
}

CEditMCKeyer::~CEditMCKeyer() = default;

DWORD CEditMCKeyer::GetKeyerModes() const {
  DWORD dw = 0;
  std::memcpy(&dw, m_modes, sizeof(m_modes));
  return dw;
}

// A source or slot out of range gives an empty reference, not an error.
McGpioRef CEditMCKeyer::GetCommand(int nSource, int nSlot) const {
  if (nSource < 0 || nSource >= kSources || nSlot < 0 || nSlot >= kMcCommandCount) return McGpioRef{};
  return m_commands[nSource][nSlot];
}

// Gives the function code under which a slot is entered on the GPO or GPI page; 0 means there is
// none. For source 0 the slots 7, 8, 9 and 10 give 275, 115, 276 and 116. Slots 7 and 9 belong to
// the GPO page, 8 and 10 to the GPI page, so the caller has to search the right one.
int CEditMCKeyer::GetGpoCode(int nSource, int nSlot) const {
  if (nSource < 0 || nSource >= kListed || nSlot < 0 || nSlot > 10) return 0;
  static const int kSpecialBase[4] = {275, 115, 276, 116};
  if (nSlot >= 7) return kSpecialBase[nSlot - 7] + 7 * nSource;
  const int nCode = CNX_McGpoCode::Encode(CNX_McGpoCode::kKeySource, nSource, nSlot);
  return nCode < 0 ? 0 : nCode;
}

// False also covers a valid code of another block, and nSource and nSlot may have been written by
// then. Use them only after true.
bool CEditMCKeyer::DecodeGpoCode(int nCode, int& nSource, int& nSlot) {
  CNX_McGpoCode::Block block = CNX_McGpoCode::kNone;
  if (!CNX_McGpoCode::Decode(nCode, block, nSource, nSlot)) return false;
  return block == CNX_McGpoCode::kKeySource;
}

// Slots 7 to 10 go to m_special, where the source plays no part beyond its range check.
void CEditMCKeyer::SetCommand(int nSource, int nSlot, const McGpioRef& command) {
  if (nSource < 0 || nSource >= kSources || nSlot < 0 || nSlot > 10) return;
  if (nSlot >= 7) {
    m_special[nSlot - 7] = command;
    return;
  }
  m_commands[nSource][nSlot] = command;
  // The preroll holds a second copy of the PLAY command, which has to follow each change.
  if (nSlot == kMcPlay) m_sources[nSource].preroll.command = command;
}

// Despite its name it also assigns: bDisable false stores nValue as the line with kind 1, true
// stores kind 0. The GPO page calls it with 4 and false to bind its fifth line. The other members
// of the reference are kept.
void CEditMCKeyer::ClearCommand(int nSource, int nSlot, int nValue, bool bDisable) {
  if (nSource < 0 || nSource >= kSources || nSlot < 0 || nSlot > 10) return;
  McGpioRef command = nSlot >= 7 ? m_special[nSlot - 7] : m_commands[nSource][nSlot];
  command.index = static_cast<std::uint16_t>(nValue);
  command.kind = bDisable ? 0 : 1;
  SetCommand(nSource, nSlot, command);
}

// Works through the GPO page: the line found is set to 0, and for a key source's command
// AssignFunction then calls ClearCommand on this page, which resets the stored reference as well.
void CEditMCKeyer::ReleaseCommandGpo(int nSource, int nSlot) {
  // Their codes 115 and 116 are machine commands in the GPO numbering, so a search there could
  // free a line that belongs to another source.
  if (nSlot == 8 || nSlot == 10) return;  // the on-air entries are GPI lines
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  int nLine = 0;
  if (pGpo && pGpo->FindFunction(nLine, GetGpoCode(nSource, nSlot))) pGpo->AssignFunction(nLine, 0);
}

// False without a GPO page or for a line out of range; nFunction is then unchanged.
bool CEditMCKeyer::GetGpoFunction(int nIndex, int& nFunction) const {
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  return pGpo != nullptr && pGpo->GetFunction(nIndex, nFunction);
}

void CEditMCKeyer::AssignGpoFunction(int nIndex, int nFunction) {
  if (CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr) pGpo->AssignFunction(nIndex, nFunction);
}

// Cuts the text to the buffer and terminates it; code 0 gives an empty string.
void CEditMCKeyer::GpoFunctionText(int nCode, char* pOut, int nOutSize) const {
  if (!pOut || nOutSize <= 0) return;
  std::snprintf(pOut, static_cast<size_t>(nOutSize), "%s", CEditMCGpo::FunctionText(nCode).GetString());
}

// Counterpart of ReleaseCommandGpo for slots 8 and 10; other slots are ignored.
void CEditMCKeyer::ReleaseCommandGpi(int nSource, int nSlot) {
  if (nSlot != 8 && nSlot != 10) return;
  CEditMcGpi* pGpi = GetSheet() ? GetSheet()->GetGpiPage() : nullptr;
  int nLine = 0;
  if (pGpi && pGpi->FindFunction(nLine, GetGpoCode(nSource, nSlot))) pGpi->AssignFunction(nLine, 0);
}

bool CEditMCKeyer::GetGpiFunction(int nIndex, int& nFunction) const {
  CEditMcGpi* pGpi = GetSheet() ? GetSheet()->GetGpiPage() : nullptr;
  return pGpi != nullptr && pGpi->GetFunction(nIndex, nFunction);
}

void CEditMCKeyer::AssignGpiFunction(int nIndex, int nFunction) {
  if (CEditMcGpi* pGpi = GetSheet() ? GetSheet()->GetGpiPage() : nullptr) pGpi->AssignFunction(nIndex, nFunction);
}

void CEditMCKeyer::GpiFunctionText(int nCode, char* pOut, int nOutSize) const {
  if (!pOut || nOutSize <= 0) return;
  std::snprintf(pOut, static_cast<size_t>(nOutSize), "%s", CEditMcGpi::FunctionText(nCode).GetString());
}

// Maps an item of m_special to its list: even items are GPO lists, odd ones GPI lists. Keyer n
// therefore owns items 2 * n and 2 * n + 1.
int CEditMCKeyer::ListOfSpecial(int nItem) {
  static const int kLists[4] = {612, 611, 614, 613};
  return nItem >= 0 && nItem < 4 ? kLists[nItem] : 0;
}

// Frees both lines of an external keyer, slots 7 and 8 for n = 0, 9 and 10 for n = 1, and then
// empties the references. The lists are refilled only when the page has a window, so it can be
// called before the page was ever opened.
void CEditMCKeyer::ClearExternalKey(int n) {
  if (n < 0 || n > 1) return;
  ReleaseCommandGpo(0, 7 + 2 * n);
  ReleaseCommandGpi(0, 8 + 2 * n);
  m_special[2 * n] = McGpioRef{};
  m_special[2 * n + 1] = McGpioRef{};
  if (GetSafeHwnd()) FillExternalLists();
}

void CEditMCKeyer::FillExternalLists() {
  // References count lines from 0 and the lists get a number from 1: index 4 is passed as 5. Any
  // kind but 1 is passed as no assignment.
  for (int k = 0; k < 4; ++k)
    m_pMachineCtrl->FillCommandList(KeyCombo(*this, ListOfSpecial(k)), 1,
                                    m_special[k].kind == 1 ? m_special[k].index + 1 : CNX_EditVestraMachineCtrl::kNoGpo);
  // The label belongs to the source's command lists.
  SetDlgItemText(IDC_LABEL, KindInUse(m_nSource) == 2 ? "Device Id" : KindInUse(m_nSource) == 1 ? "Source" : "");
}

// The audio-over page decides which external keyers are in use. With both on, the current choice
// stays; with one on, that one becomes current; with none, the controls are disabled and the first
// keyer's lists are shown.
void CEditMCKeyer::RefreshExternalKeyers() {
  CEditMCAudioOver* pOver = GetSheet() ? GetSheet()->GetAudioOverPage() : nullptr;
  CComboBox* pList = KeyCombo(*this, IDC_EXTERNAL_KEYERS);
  pList->ResetContent();
  int nLast = -1;
  CString text;
  for (int n = 0; n < 2; ++n) {
    const bool bOn = pOver && pOver->IsExternalKeyControl(n);
    if (bOn) {
      // Indexes 0 and 1 appear as "Key 3" and "Key 4".
      text.Format("Key %i", n + 3);
      pList->AddString(text);
      nLast = n;
    }
    GetDlgItem(ListOfSpecial(2 * n))->EnableWindow(bOn ? TRUE : FALSE);
    GetDlgItem(ListOfSpecial(2 * n + 1))->EnableWindow(bOn ? TRUE : FALSE);
  }
  const int nCount = pList->GetCount();
  if (nCount == 2) {
    pList->SetCurSel(m_nExternal);
  } else {
    // With one entry the row is 0 whichever keyer it is. If only "Key 4" is on, nLast is 1, so
    // m_nExternal becomes 1 while row 0 is selected.
    pList->SetCurSel(nCount > 0 ? 0 : -1);
    if (nLast >= 0) m_nExternal = nLast;
  }
  pList->EnableWindow(nCount > 0 ? TRUE : FALSE);
  GetDlgItem(IDC_EXTERNAL_NAME)->EnableWindow(nCount > 0 ? TRUE : FALSE);
  ShowExternalKeyer(nLast >= 0 || nCount == 2 ? m_nExternal : 0);
}

void CEditMCKeyer::ShowExternalKeyer(int n) {
  m_nExternal = n;
  for (int m = 0; m < 2; ++m) {
    GetDlgItem(ListOfSpecial(2 * m))->ShowWindow(m == n ? SW_SHOW : SW_HIDE);
    GetDlgItem(ListOfSpecial(2 * m + 1))->ShowWindow(m == n ? SW_SHOW : SW_HIDE);
  }
  char name[10] = {0};
  // The stored name may fill all 8 bytes without a terminator; the zeroed buffer supplies it.
  std::memcpy(name, m_externalKeys[n], strnlen(m_externalKeys[n], 8));
  // Setting the text raises EN_CHANGE; the flag keeps OnExternalName from taking it for typing.
  m_bShowing = true;
  SetDlgItemText(IDC_EXTERNAL_NAME, name);
  m_bShowing = false;
}

void CEditMCKeyer::OnExternalChoice() {
  CString text;
  // Goes by the text because the row does not tell the keyer: "Key 4" is in row 0 when it stands
  // alone.
  CNX_VestraMcEditHelper().GetComboText(KeyCombo(*this, IDC_EXTERNAL_KEYERS), text);
  if (text == "Key 3")
    ShowExternalKeyer(0);
  else if (text == "Key 4")
    ShowExternalKeyer(1);
}

void CEditMCKeyer::OnExternalList(int nId) {
  bool bChanged = false;
  // 611 and 613 are the GPI lists, as in ListOfSpecial; the others are GPO lists.
  if (nId == 611 || nId == 613)
    m_pMachineCtrl->AssignGpi(0, nId, bChanged);
  else
    m_pMachineCtrl->AssignGpo(0, nId, bChanged);
  if (!bChanged) return;
  FillExternalLists();
  RefreshExternalKeyers();
  // The line taken may have belonged to a command of the source shown, so its lists are loaded
  // again too.
  ShowSource(m_nSource);
}

void CEditMCKeyer::OnExternalName() {
  if (m_bShowing) return;
  CString name;
  GetDlgItemText(IDC_EXTERNAL_NAME, name);
  // The whole field is cleared first, so a shorter name leaves no rest of the longer one behind.
  std::memset(m_externalKeys[m_nExternal], 0, sizeof(m_externalKeys[m_nExternal]));
  std::memcpy(m_externalKeys[m_nExternal], name.GetString(),
              std::min<size_t>(static_cast<size_t>(name.GetLength()), kKeyNameChars));
}

McPreroll CEditMCKeyer::GetKeySourcePreroll(int nSource) const {
  return nSource >= 0 && nSource < kSources ? m_sources[nSource].preroll : McPreroll{};
}

void CEditMCKeyer::SetKeySourcePrerollStatus(int nSource, int nStatus) {
  if (nSource >= 0 && nSource < kSources) m_sources[nSource].preroll.status = static_cast<std::uint8_t>(nStatus);
}

void CEditMCKeyer::SetKeySourcePrerollDuration(int nSource, int nSeconds) {
  if (nSource >= 0 && nSource < kSources) m_sources[nSource].preroll.duration = static_cast<std::uint16_t>(nSeconds);
}

// Crosspoints are shown as input numbers from 1: key crosspoints start at 4, so 4 shows as 1 and 7
// as 4, while fill crosspoint 0 shows as 1. The row starts with the source number, which
// OnSelectRow reads back.
CString CEditMCKeyer::RowText(int nSource, const McKeySource& source, const McGpioRef (&commands)[kMcCommandCount]) {
  CString row;
  row.Format("%d\t%s\t%d\t%d", nSource + 1, KeyName(source).GetString(), source.keyCrosspoint - 3,
             source.fillCrosspoint + 1);
  row += CNX_EditVestraMachineCtrl::RowColumns(commands, false);
  return row;
}

// The combo boxes are filled before ShowSource selects in them. Which external keyers are enabled
// is left to OnSetActive.
BOOL CEditMCKeyer::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const int tabs[] = {25, 75, 100, 155, 170, 195, 215, 235, 263, 278, 294};
  static_cast<CListBox*>(GetDlgItem(IDC_ROWS))->SetTabStops(11, tabs);
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(kKeyNameChars);
  static_cast<CEdit*>(GetDlgItem(IDC_EXTERNAL_NAME))->LimitText(kKeyNameChars);
  for (const char* kind : {"Disable", "GPO", "Serial"}) KeyCombo(*this, IDC_KIND)->AddString(kind);
  for (int nId : {static_cast<int>(IDC_KEY), static_cast<int>(IDC_FILL)}) {
    for (const char* n : {"1", "2", "3", "4"}) KeyCombo(*this, nId)->AddString(n);
    KeyCombo(*this, nId)->SetCurSel(0);
  }
  m_nExternal = 0;
  FillExternalLists();
  ShowSource(0);
  ShowKeyer(0);
  return TRUE;
}

// The GPO page may have changed commands through ClearCommand, and the audio-over page its
// external key control, while this page was hidden. Reloading keeps StoreSource from writing old
// selections back.
BOOL CEditMCKeyer::OnSetActive() {
  FillExternalLists();
  RefreshExternalKeyers();
  ShowSource(m_nSource);
  return CPropertyPage::OnSetActive();
}

BOOL CEditMCKeyer::OnKillActive() {
  StoreSource();
  return CPropertyPage::OnKillActive();
}

// The type box serves all slots of a source, so one kind has to stand for them: the last slot with
// kind 1 or 2 decides, and 0 means that none is assigned.
int CEditMCKeyer::KindInUse(int nSource) const {
  int nKind = 0;
  for (const McGpioRef& command : m_commands[nSource])
    if (command.kind == 1 || command.kind == 2) nKind = command.kind;
  return nKind;
}

void CEditMCKeyer::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ROWS));
  pList->ResetContent();
  for (int s = 0; s < kListed; ++s) pList->AddString(RowText(s, m_sources[s], m_commands[s]));
  pList->SetCurSel(m_nSource);
}

void CEditMCKeyer::ShowSource(int nSource) {
  if (!GetSafeHwnd()) return;
  // Set first, since FillList selects the row of m_nSource.
  m_nSource = nSource;
  const McKeySource& source = m_sources[nSource];
  m_bShowing = true;
  SetDlgItemText(IDC_NAME, KeyName(source));
  m_bShowing = false;
  // A crosspoint outside 4 to 7 leaves the box without a selection, and StoreSource then keeps the
  // stored value: 9 gives row 5, which becomes -1.
  const int nKey = source.keyCrosspoint - 4;
  KeyCombo(*this, IDC_KEY)->SetCurSel(nKey >= 0 && nKey < 4 ? nKey : -1);
  KeyCombo(*this, IDC_FILL)->SetCurSel(source.fillCrosspoint < 4 ? source.fillCrosspoint : -1);
  // The external keyers' lists take their own kinds: their label stays.
  const int nKind = KindInUse(nSource);
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot)
    m_pMachineCtrl->ShowCommand(m_commands[nSource][nSlot], KeyCombo(*this, IDC_KIND), KeyCombo(*this, kCommandLists[nSlot]),
                                nKind);
  FillList();
  CString caption;
  caption.Format("Edit Keyer Input: %2d", nSource + 1);
  SetDlgItemText(IDC_CAPTION, caption);
}

// Reads back what ShowSource put into the controls. The name is not read here, since OnNameChange
// has stored it already.
void CEditMCKeyer::StoreSource() {
  if (!GetSafeHwnd()) return;
  McKeySource& source = m_sources[m_nSource];
  const int nKey = KeyCombo(*this, IDC_KEY)->GetCurSel();
  // Reverses ShowSource: row 3 becomes crosspoint 7.
  if (nKey >= 0) source.keyCrosspoint = static_cast<std::uint16_t>(nKey + 4);
  const int nFill = KeyCombo(*this, IDC_FILL)->GetCurSel();
  if (nFill >= 0) source.fillCrosspoint = static_cast<std::uint16_t>(nFill);
  CNX_VestraMcEditHelper helper;
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    McGpioRef command = m_commands[m_nSource][nSlot];
    helper.ReadMachineControl(command, KeyCombo(*this, IDC_KIND), KeyCombo(*this, kCommandLists[nSlot]));
    // A slot that stays unassigned keeps its stored value.
    if (command.kind == 0 && m_commands[m_nSource][nSlot].kind == 0) command = m_commands[m_nSource][nSlot];
    m_commands[m_nSource][nSlot] = command;
  }
  // This loop writes m_commands directly, past SetCommand, so the preroll's copy of PLAY has to be
  // renewed here.
  source.preroll.command = m_commands[m_nSource][kMcPlay];
}

// Both buttons are set because it is also called without a click, from OnInitDialog. The effect is
// held as bits, 1 for shadow and 2 for border; both boxes are hidden.
void CEditMCKeyer::ShowKeyer(int nKeyer) {
  m_nKeyer = nKeyer;
  CheckDlgButton(IDC_KEYER1, nKeyer == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_KEYER2, nKeyer == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_LOCKOUT, m_modes[nKeyer][1] != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SHADOW, (m_modes[nKeyer][0] & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BORDER, (m_modes[nKeyer][0] & 2) != 0 ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_SHADOW)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_BORDER)->ShowWindow(SW_HIDE);
}

void CEditMCKeyer::OnSelectRow() {
  const int nRow = static_cast<CListBox*>(GetDlgItem(IDC_ROWS))->GetCurSel();
  if (nRow < 0) return;
  CString text;
  static_cast<CListBox*>(GetDlgItem(IDC_ROWS))->GetText(nRow, text);
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > kListed) return;
  // Has to come before ShowSource, which changes m_nSource and overwrites the controls being read.
  StoreSource();
  ShowSource(nNumber - 1);
}

// Changing the type drops all commands of the source, since none of them fits the new type's
// lists.
void CEditMCKeyer::OnKindChange() {
  // Every slot is reset, also when the type chosen is the one in use.
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    // Comes before the copy below is taken: releasing the line may reset the stored command
    // through ClearCommand, and an earlier copy would bring the old index back.
    ReleaseCommandGpo(m_nSource, nSlot);
    McGpioRef command = m_commands[m_nSource][nSlot];
    // Commands that hold no GPO line are reset here as well, since the release above does not
    // reach them.
    command.kind = 0;
    SetCommand(m_nSource, nSlot, command);
    m_pMachineCtrl->OnKindChanged(KeyCombo(*this, IDC_KIND), KeyCombo(*this, kCommandLists[nSlot]));
  }
  FillList();
}

void CEditMCKeyer::OnCommandChange(int nId) {
  bool bChanged = false;
  m_pMachineCtrl->AssignGpo(m_nSource, nId, bChanged);
  if (!bChanged) return;
  // The GPO taken may have been an external keyer's, whose list is on this page.
  FillExternalLists();
  ShowSource(m_nSource);
}

// Flips the stored byte without asking the check box. The two agree because ShowKeyer sets the box
// from this byte and a click flips both.
void CEditMCKeyer::OnLockout() { m_modes[m_nKeyer][1] = m_modes[m_nKeyer][1] ? 0 : 1; }

// One effect at a time: with 1 stored, bit 2 replaces it, and bit 2 once more gives 0.
void CEditMCKeyer::OnEffect(int nBit) {
  m_modes[m_nKeyer][0] = static_cast<std::uint8_t>(m_modes[m_nKeyer][0] == nBit ? 0 : nBit);
}

void CEditMCKeyer::OnNameChange() {
  // Text set by ShowSource is not an edit.
  if (m_bShowing) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  McKeySource& source = m_sources[m_nSource];
  // Clearing the whole field first removes the rest of a longer name. The list keeps the old name
  // until FillList runs again.
  std::memset(source.name, 0, sizeof(source.name));
  std::memcpy(source.name, name.GetString(), std::min<size_t>(static_cast<size_t>(name.GetLength()), kKeyNameChars));
}
