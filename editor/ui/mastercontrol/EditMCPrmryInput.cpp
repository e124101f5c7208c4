/*
 * Edits a working copy of a frame's inputs, taken in the constructor and read back through the
 * const getters. One input at a time, m_nInput, is spread over the controls by ShowInput and
 * gathered again by StoreInput, so StoreInput has to run before m_nInput moves on; selecting a row
 * and leaving the page both see to that. Names, background flags, quick selects and follow records
 * enter the copy as they are edited, and the list is rebuilt after each such edit. GPO lines
 * belong to the sheet's GPO page, and the page copes with its absence.
 */
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_McGpoCode.h"
#include "editor/ui/mastercontrol/EditMCGpo.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditMCPrmryInput, CMcFramePage)

namespace {

using InputPage = CEditMCPrmryInput;

// Limit for typed names, applied to the edit control and again when its text is copied into the
// record.
constexpr int kNameChars = 8;

// Built on the first call and shared by later ones. The name edit and the sunken "Follow Dest
// Source" text lie on the same rectangle; ShowInput shows one and hides the other. The background
// lists carry CBS_SORT, and the meaning of their indexes rests on it.
const DialogTemplate& InputTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      InputPage::IDD,
      "Primary Input",
      420,
      232,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("No.  Name        Router  Key1 Key2 Key3 Key4 A/O1 A/O2  Machine  PLAY STOP CUE MARK BLANK REW  FF  Preset",
                IDC_STATIC, 7, 4, 406, 9),
          LISTBOX(InputPage::IDC_INPUTS, 7, 14, 406, 92, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          GROUPBOX("Edit logic source:  1", InputPage::IDC_GROUP, 7, 110, 406, 118),
          LTEXT("Source Name:", IDC_STATIC, 14, 123, 50, 9),
          EDITTEXT(InputPage::IDC_NAME, 66, 121, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Follow Dest Source", InputPage::IDC_FOLLOW_STATIC, 66, 121, 60, 12, SS_SUNKEN),
          AUTOCHECKBOX("Follow Router Source", InputPage::IDC_FOLLOW, 134, 122, 90, 10, WS_TABSTOP),
          COMBOBOX(InputPage::IDC_DESTINATION, 226, 121, 54, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          LTEXT("Preset Quick Select :", IDC_STATIC, 290, 123, 72, 9),
          COMBOBOX(InputPage::IDC_QUICK_SELECT, 364, 121, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Set to Background", IDC_STATIC, 14, 150, 66, 9),
          CTEXT("Key1", IDC_STATIC, 84, 139, 44, 9),
          CTEXT("Key2", IDC_STATIC, 134, 139, 44, 9),
          CTEXT("Key3", IDC_STATIC, 184, 139, 44, 9),
          CTEXT("Key4", IDC_STATIC, 234, 139, 44, 9),
          CTEXT("A/O1", IDC_STATIC, 284, 139, 44, 9),
          CTEXT("A/O2", IDC_STATIC, 334, 139, 44, 9),
          COMBOBOX(InputPage::kBackgroundLists[0], 84, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          COMBOBOX(InputPage::kBackgroundLists[1], 134, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          COMBOBOX(InputPage::kBackgroundLists[2], 184, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          COMBOBOX(InputPage::kBackgroundLists[3], 234, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          COMBOBOX(InputPage::kBackgroundLists[4], 284, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          COMBOBOX(InputPage::kBackgroundLists[5], 334, 149, 44, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
          LTEXT("Machine Control", IDC_STATIC, 14, 170, 60, 9),
          LTEXT("Type:", IDC_STATIC, 14, 184, 22, 9),
          COMBOBOX(InputPage::IDC_KIND, 38, 182, 44, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
          LTEXT("", InputPage::IDC_LABEL, 14, 206, 44, 9),
          PUSHBUTTON("PLAY", IDC_STATIC, 90, 170, 42, 11),
          PUSHBUTTON("STOP", IDC_STATIC, 135, 170, 42, 11),
          PUSHBUTTON("CUE", IDC_STATIC, 180, 170, 42, 11),
          PUSHBUTTON("MARK", IDC_STATIC, 225, 170, 42, 11),
          PUSHBUTTON("BLANK", IDC_STATIC, 270, 170, 42, 11),
          PUSHBUTTON("REW", IDC_STATIC, 315, 170, 42, 11),
          PUSHBUTTON("FF", IDC_STATIC, 360, 170, 42, 11),
          COMBOBOX(InputPage::kCommandLists[0], 90, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[1], 135, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[2], 180, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[3], 225, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[4], 270, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[5], 315, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCommandLists[6], 360, 184, 42, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          COMBOBOX(InputPage::kCrosspointLists[0], 90, 206, 30, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(InputPage::kCrosspointLists[1], 124, 206, 30, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(InputPage::kCrosspointLists[2], 158, 206, 30, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(InputPage::kCrosspointLists[3], 192, 206, 30, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
          COMBOBOX(InputPage::kCrosspointLists[4], 226, 206, 30, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED),
      }};
  return t;
}

// A stored name may fill its array without a closing zero, so strnlen bounds the length and the
// local buffer has one zeroed byte more.
CString NameOf(const McInput& input) {
  char name[sizeof(input.name) + 1] = {0};
  std::memcpy(name, input.name, strnlen(input.name, sizeof(input.name)));
  return CString(name);
}

// Writes a name into the record, at most nMax characters, zero filled.
void PutName(McInput& input, const char* text, int nMax) {
  // Clearing first removes the tail of a longer old name: "CAMERA" written over "INPUT 12" would
  // otherwise still end in "12".
  std::memset(input.name, 0, sizeof(input.name));
  std::memcpy(input.name, text, std::min<size_t>(std::strlen(text), static_cast<size_t>(nMax)));
}

// The cast is unchecked, so nId has to be the id of a combo box on this page.
CComboBox* Combo(CWnd& page, int nId) { return static_cast<CComboBox*>(page.GetDlgItem(nId)); }

// Adds the numbers in ascending order with both ends included. Callers rely on the fixed distance
// between a number and its index in the list.
void FillNumbers(CComboBox* pCombo, int nFirst, int nLast) {
  CString text;
  for (int n = nFirst; n <= nLast; ++n) {
    text.Format("%d", n);
    pCombo->AddString(text);
  }
}

}  // namespace

// Copies the frame's data before any window exists; handlers are registered here, but the controls
// are filled in OnInitDialog. Without a frame the copy stays zeroed.
CEditMCPrmryInput::CEditMCPrmryInput(CEditVestraMasterControl* pSheet)
    : CMcFramePage(InputTemplate(), pSheet, kHelpTopic),
      m_pMachineCtrl(std::make_unique<CNX_EditVestraMachineCtrl>(CNX_EditVestraMachineCtrl::kPrimaryInputs, static_cast<CNX_EditVestraMachineCtrl::Owner&>(*this))) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetInputs(m_inputs);
    McPanelLink link{};
    pFrame->GetPanelLink(link);
    pFrame->GetInputQuickSelects(m_quickSelects);
    pFrame->GetInputBackgroundFlags(m_background);
    for (int i = 0; i < kInputs; ++i) {
      m_follow[i].destination = static_cast<std::uint16_t>(pFrame->GetBuddyWindowDestination(i));
      // Every linked window counts as followed: the frame fills the entries
      // with the buddy panel's destinations, which may be above 255.
      m_follow[i].flag = link.windowDestinations[i] != 0xFFFF ? 1 : 0;
      // A followed input takes the name of its router destination, so the name in the copy can
      // differ from the stored one before anything is edited.
      if (m_follow[i].flag) TakeDestinationName(i);
    }
  }
  MapControl(LBN_SELCHANGE, IDC_INPUTS, &CEditMCPrmryInput::OnSelectRow);
  MapControl(CBN_SELCHANGE, IDC_KIND, &CEditMCPrmryInput::OnKindChange);
  // The id is captured by value because the handler runs long after the loop has ended; the flag
  // index below is captured the same way.
  for (int nId : kCommandLists) MapControl(CBN_SELCHANGE, nId, [this, nId] { OnCommandChange(nId); });
  MapControl(BN_CLICKED, IDC_FOLLOW, &CEditMCPrmryInput::OnFollow);
  for (int f = 0; f < 6; ++f) MapControl(CBN_SELCHANGE, kBackgroundLists[f], [this, f] { OnBackground(f); });
  MapControl(CBN_SELCHANGE, IDC_QUICK_SELECT, &CEditMCPrmryInput::OnQuickSelect);
  MapControl(EN_CHANGE, IDC_NAME, &CEditMCPrmryInput::OnNameChange);
}

CEditMCPrmryInput::~CEditMCPrmryInput() = default;

// Reads the destination from the follow record, which therefore has to be set before the call. If
// no name is found, the input keeps the one it has.
void CEditMCPrmryInput::TakeDestinationName(int nInput) {
  CString name;
  if (!GetEditorContext().GetDestinationName(m_follow[nInput].destination, name)) return;
  PutName(m_inputs[nInput], name.GetString(), 9);
}

// The encoder's negative result becomes 0, the same value that ReleaseCommandGpo assigns to a line
// to free it.
int CEditMCPrmryInput::GetGpoCode(int nInput, int nSlot) const {
  const int nCode = CNX_McGpoCode::Encode(CNX_McGpoCode::kPrimaryInput, nInput, nSlot);
  return nCode < 0 ? 0 : nCode;
}

// A code can also belong to another block. Such a code is refused, and nInput and nSlot keep their
// values because they are written only after the check.
bool CEditMCPrmryInput::DecodeGpoCode(int nCode, int& nInput, int& nSlot) {
  CNX_McGpoCode::Block block = CNX_McGpoCode::kNone;
  int nSource = 0;
  int nStored = 0;
  if (!CNX_McGpoCode::Decode(nCode, block, nSource, nStored) || block != CNX_McGpoCode::kPrimaryInput) return false;
  nInput = nSource;
  nSlot = nStored;
  return true;
}

McGpioRef CEditMCPrmryInput::GetCommand(int nInput, int nSlot) const {
  if (nInput < 0 || nInput >= kInputs || nSlot < 0 || nSlot >= kMcCommandCount) return McGpioRef{};
  return m_inputs[nInput].commands[nSlot];
}

// Each preroll carries its own copy of the Play command, so a change of Play has to reach all of
// them or they would start the machine with the old one.
void CEditMCPrmryInput::SetCommand(int nInput, int nSlot, const McGpioRef& command) {
  if (nInput < 0 || nInput >= kInputs || nSlot < 0 || nSlot >= kMcCommandCount) return;
  m_inputs[nInput].commands[nSlot] = command;
  if (nSlot == kMcPlay)
    for (McPreroll& preroll : m_inputs[nInput].prerolls) preroll.command = command;
}

// Starts from the stored command so that fields other than index and kind survive, then goes
// through SetCommand for the copy into the prerolls. A value of 12 with bDisable false gives kind
// 1 and index 12.
void CEditMCPrmryInput::ClearCommand(int nInput, int nSlot, int nValue, bool bDisable) {
  if (nInput < 0 || nInput >= kInputs || nSlot < 0 || nSlot >= kMcCommandCount) return;
  McGpioRef command = m_inputs[nInput].commands[nSlot];
  command.index = static_cast<std::uint16_t>(nValue);
  command.kind = bDisable ? 0 : 1;
  SetCommand(nInput, nSlot, command);
}

// The line is found by the code of input and slot, not by the index kept in the command, so it
// works whatever the command currently holds.
void CEditMCPrmryInput::ReleaseCommandGpo(int nInput, int nSlot) {
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  int nLine = 0;
  if (pGpo && pGpo->FindFunction(nLine, GetGpoCode(nInput, nSlot))) pGpo->AssignFunction(nLine, 0);
}

bool CEditMCPrmryInput::GetGpoFunction(int nIndex, int& nFunction) const {
  CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr;
  return pGpo != nullptr && pGpo->GetFunction(nIndex, nFunction);
}

void CEditMCPrmryInput::AssignGpoFunction(int nIndex, int nFunction) {
  if (CEditMCGpo* pGpo = GetSheet() ? GetSheet()->GetGpoPage() : nullptr) pGpo->AssignFunction(nIndex, nFunction);
}

// A text that is too long is cut to nOutSize - 1 characters and still ends with a zero.
void CEditMCPrmryInput::GpoFunctionText(int nCode, char* pOut, int nOutSize) const {
  if (!pOut || nOutSize <= 0) return;
  std::snprintf(pOut, static_cast<size_t>(nOutSize), "%s", CEditMCGpo::FunctionText(nCode).GetString());
}

// An index outside the table gives a default preroll rather than an error, so a caller cannot tell
// it from an empty one.
McPreroll CEditMCPrmryInput::GetPreroll(int nInput, int k) const {
  if (nInput < 0 || nInput >= kInputs || k < 0 || k >= 5) return McPreroll{};
  return m_inputs[nInput].prerolls[k];
}

// The status is narrowed to one byte without a check; keeping it in range is up to the caller.
void CEditMCPrmryInput::SetPrerollStatus(int nInput, int k, int nStatus) {
  if (nInput < 0 || nInput >= kInputs || k < 0 || k >= 5) return;
  m_inputs[nInput].prerolls[k].status = static_cast<std::uint8_t>(nStatus);
}

void CEditMCPrmryInput::SetPrerollDuration(int nInput, int k, int nSeconds) {
  if (nInput < 0 || nInput >= kInputs || k < 0 || k >= 5) return;
  m_inputs[nInput].prerolls[k].duration = static_cast<std::uint16_t>(nSeconds);
}

// Columns follow the order of the header text above the list. The 1-based number has to stay
// first, since OnSelectRow reads it back from the row. Destinations are stored from 0 and shown
// from 1, so a stored 4 reads 5.
CString CEditMCPrmryInput::RowText(int nInput, const McInput& input, const FollowRecord& follow,
                                   const std::uint8_t (&background)[6], std::uint16_t quickSelect) {
  CString row;
  CString part;
  if (follow.flag) {
    part.Format("%d", follow.destination + 1);
    row.Format("%d\t%s\t%s", nInput + 1, NameOf(input).GetString(), part.GetString());
  } else {
    row.Format("%d\t%s\t%s", nInput + 1, NameOf(input).GetString(), "No");
  }
  for (std::uint8_t flag : background) {
    part.Format("\t%s", flag == 1 ? "On" : "Off");
    row += part;
  }
  row += CNX_EditVestraMachineCtrl::RowColumns(input.commands, true);
  if (quickSelect == 0)
    part.Format("\t%s", "none");
  else
    part.Format("\t%i", quickSelect);
  row += part;
  return row;
}

BOOL CEditMCPrmryInput::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // List box tab stops are given in dialog units, like the positions in the template, which keeps
  // the columns under the header text at other font sizes.
  const int tabs[] = {18, 65, 95, 116, 137, 158, 179, 200, 223, 263, 278, 294, 310, 327, 344, 360};
  static_cast<CListBox*>(GetDlgItem(IDC_INPUTS))->SetTabStops(16, tabs);
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(kNameChars);
  // The followed destination list is filled once; showing an input only
  // moves its selection.
  CComboBox* pDestination = Combo(*this, IDC_DESTINATION);
  // "None" takes index 0, so destination d sits at index d + 1: destination 0 is the entry "1" and
  // destination 16382 the last entry.
  pDestination->AddString("None");
  FillNumbers(pDestination, 1, 16383);
  for (int nId : kBackgroundLists) {
    // The list sorts its entries, so "Off" lands at index 0 and "On" at index 1 whatever the order
    // of adding. The index thus equals the stored flag, which ShowInput and OnBackground use
    // directly.
    Combo(*this, nId)->AddString("On");
    Combo(*this, nId)->AddString("Off");
  }
  CComboBox* pQuick = Combo(*this, IDC_QUICK_SELECT);
  // With "none" at index 0 and the numbers 1 to 8 behind it, the index is the stored quick select
  // itself.
  pQuick->AddString("none");
  FillNumbers(pQuick, 1, 8);
  for (const char* kind : {"Disable", "GPO", "Serial"}) Combo(*this, IDC_KIND)->AddString(kind);
  // Entry "1" has index 0, so the selection index is the stored crosspoint.
  for (int nId : kCrosspointLists) FillNumbers(Combo(*this, nId), 1, 16);
  m_nInput = 0;
  ShowInput(m_nInput);
  return TRUE;
}

BOOL CEditMCPrmryInput::OnSetActive() {
  const BOOL bResult = CPropertyPage::OnSetActive();
  ShowInput(m_nInput);
  return bResult;
}

// The machine control and crosspoint lists are read as a whole only in StoreInput, so leaving the
// page without this call would lose what they show.
BOOL CEditMCPrmryInput::OnKillActive() {
  StoreInput();
  return CPropertyPage::OnKillActive();
}

void CEditMCPrmryInput::OnOK() {
  // Storing happens when the page is left.
}

// ResetContent also drops the selection, which is why callers follow this with Reselect.
void CEditMCPrmryInput::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INPUTS));
  pList->ResetContent();
  for (int i = 0; i < kInputs; ++i)
    pList->AddString(RowText(i, m_inputs[i], m_follow[i], m_background[i], m_quickSelects[i]));
}

void CEditMCPrmryInput::Reselect() {
  CNX_VestraMcEditHelper().SelectListItemByNumber(static_cast<CListBox*>(GetDlgItem(IDC_INPUTS)), m_nInput);
}

// The kind is kept for each command, while the page shows one for the whole input. The last slot
// with kind 1 or 2 decides: kinds 1, 0, 2 give 2, and a row of zeros gives 0.
int CEditMCPrmryInput::KindInUse(int nInput) const {
  int nKind = 0;
  for (const McGpioRef& command : m_inputs[nInput].commands)
    if (command.kind == 1 || command.kind == 2) nKind = command.kind;
  return nKind;
}

// Overwrites the controls with the input's record and makes it the current one, so pending edits
// have to be stored beforehand. Before the window exists it returns without moving m_nInput.
void CEditMCPrmryInput::ShowInput(int nInput) {
  if (!GetSafeHwnd()) return;
  // Setting the name text raises EN_CHANGE; this flag keeps OnNameChange from writing it back and
  // rebuilding the list halfway through.
  m_bShowing = true;
  m_nInput = nInput;
  const McInput& input = m_inputs[nInput];
  const bool bFollow = m_follow[nInput].flag != 0;
  SetDlgItemText(IDC_NAME, NameOf(input));
  GetDlgItem(IDC_NAME)->EnableWindow(bFollow ? FALSE : TRUE);
  GetDlgItem(IDC_NAME)->ShowWindow(bFollow ? SW_HIDE : SW_SHOW);
  GetDlgItem(IDC_FOLLOW_STATIC)->ShowWindow(bFollow ? SW_SHOW : SW_HIDE);
  const int nDestination = m_follow[nInput].destination;
  // A destination beyond the last entry, 0xFFFF included, falls back to "None".
  Combo(*this, IDC_DESTINATION)->SetCurSel(bFollow && nDestination < 16383 ? nDestination + 1 : 0);
  CheckDlgButton(IDC_FOLLOW, bFollow ? BST_CHECKED : BST_UNCHECKED);
  for (int f = 0; f < 6; ++f) Combo(*this, kBackgroundLists[f])->SetCurSel(m_background[nInput][f] == 1 ? 1 : 0);
  Combo(*this, IDC_QUICK_SELECT)->SetCurSel(m_quickSelects[nInput] <= 8 ? m_quickSelects[nInput] : -1);
  // A crosspoint of 16 or more has no entry and leaves the selector empty.
  for (int x = 0; x < 5; ++x)
    Combo(*this, kCrosspointLists[x])->SetCurSel(input.crosspoints[x] < 16 ? input.crosspoints[x] : -1);
  // Worked out once, so that the lists of all slots are shown for the same kind even if the
  // commands differ.
  const int nKind = KindInUse(nInput);
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot)
    m_pMachineCtrl->ShowCommand(input.commands[nSlot], Combo(*this, IDC_KIND), Combo(*this, kCommandLists[nSlot]), nKind);
  FillList();
  Reselect();
  CString caption;
  caption.Format("Edit logic source: %2d", nInput + 1);
  SetDlgItemText(IDC_GROUP, caption);
  m_bShowing = false;
}

// The way back from the controls to the record of m_nInput. If the window was never created the
// copy is already current and nothing is read.
void CEditMCPrmryInput::StoreInput() {
  if (!GetSafeHwnd()) return;
  McInput& input = m_inputs[m_nInput];
  CString name;
  GetDlgItemText(IDC_NAME, name);
  // While the input follows a destination its name comes from the router, and the hidden edit is
  // not consulted.
  if (m_follow[m_nInput].flag == 0) PutName(input, name.GetString(), kNameChars);
  for (int x = 0; x < 5; ++x) {
    // Selectors without a selection carry their value through unchanged.
    const int nSel = Combo(*this, kCrosspointLists[x])->GetCurSel();
    if (nSel >= 0) input.crosspoints[x] = static_cast<std::uint16_t>(nSel);
  }
  CNX_VestraMcEditHelper helper;
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    // Read into a local first, because the stored command is still needed for the comparison
    // below.
    McGpioRef command = input.commands[nSlot];
    helper.ReadMachineControl(command, Combo(*this, IDC_KIND), Combo(*this, kCommandLists[nSlot]));
    // A slot that stays unassigned keeps its stored value.
    if (command.kind == 0 && input.commands[nSlot].kind == 0) command = input.commands[nSlot];
    input.commands[nSlot] = command;
  }
  // The commands were written straight into the table, past SetCommand, so its copy of Play into
  // the prerolls is repeated here.
  for (McPreroll& preroll : input.prerolls) preroll.command = input.commands[kMcPlay];
}

// The input is taken from the row's text: atoi stops at the tab, so a row beginning with 12
// selects index 11. StoreInput has to come before ShowInput, which refills the controls and moves
// m_nInput; in the other order the edits of the old input would be lost.
void CEditMCPrmryInput::OnSelectRow() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INPUTS));
  const int nRow = pList->GetCurSel();
  if (nRow < 0) return;
  CString text;
  pList->GetText(nRow, text);
  const int nNumber = std::atoi(text);
  if (nNumber < 1 || nNumber > kInputs) return;
  {
    CWaitCursor wait;
    StoreInput();
  }
  ShowInput(nNumber - 1);
}

// A new kind voids the commands of the whole input: each slot gives up its GPO line, loses its
// kind and has its list prepared for the new choice. Picking the kind already in use returns early
// and keeps the commands.
void CEditMCPrmryInput::OnKindChange() {
  CString text;
  CNX_VestraMcEditHelper helper;
  helper.GetComboText(Combo(*this, IDC_KIND), text);
  const int nKind = helper.GetControlKind(text);
  if (nKind == KindInUse(m_nInput)) return;
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) {
    ReleaseCommandGpo(m_nInput, nSlot);
    McGpioRef command = m_inputs[m_nInput].commands[nSlot];
    // Just the kind is cleared, the remaining fields stay. SetCommand carries the cleared Play on
    // to the prerolls.
    command.kind = 0;
    SetCommand(m_nInput, nSlot, command);
    m_pMachineCtrl->OnKindChanged(Combo(*this, IDC_KIND), Combo(*this, kCommandLists[nSlot]));
  }
  FillList();
  Reselect();
}

// AssignGpo changes commands and GPO lines through the Owner interface; the controls are reloaded
// only when it reports a change.
void CEditMCPrmryInput::OnCommandChange(int nId) {
  bool bChanged = false;
  m_pMachineCtrl->AssignGpo(m_nInput, nId, bChanged);
  if (bChanged) ShowInput(m_nInput);
}

// The destination is refreshed before TakeDestinationName, which reads it. Switching following off
// gives input index 2 the name "INPUT 3" and sets the destination to 0xFFFF; switching it on takes
// over the router's name.
void CEditMCPrmryInput::OnFollow() {
  FollowRecord& follow = m_follow[m_nInput];
  follow.flag = IsDlgButtonChecked(IDC_FOLLOW) == BST_CHECKED ? 1 : 0;
  follow.destination = GetFrame() ? static_cast<std::uint16_t>(GetFrame()->GetBuddyWindowDestination(m_nInput)) : 0;
  if (follow.flag == 0) {
    CString name;
    name.Format("INPUT %d", m_nInput + 1);
    PutName(m_inputs[m_nInput], name.GetString(), 9);
    follow.destination = 0xFFFF;
  } else {
    TakeDestinationName(m_nInput);
  }
  ShowInput(m_nInput);
}

// The index is the flag, thanks to the sorted list. Choosing the same entry again returns before
// the list is rebuilt.
void CEditMCPrmryInput::OnBackground(int nFlag) {
  const int nSel = Combo(*this, kBackgroundLists[nFlag])->GetCurSel();
  if (nSel < 0 || nSel == m_background[m_nInput][nFlag]) return;
  m_background[m_nInput][nFlag] = static_cast<std::uint8_t>(nSel);
  ShowInput(m_nInput);
}

// Works from the selected text instead of the index: "none" is stored as 0 and "5" as 5.
void CEditMCPrmryInput::OnQuickSelect() {
  CString text;
  CNX_VestraMcEditHelper().GetComboText(Combo(*this, IDC_QUICK_SELECT), text);
  m_quickSelects[m_nInput] = static_cast<std::uint16_t>(text == "none" ? 0 : std::atoi(text));
  FillList();
  Reselect();
}

// Runs at each keystroke, so the list row follows the typing and the copy holds the name before
// StoreInput is called.
void CEditMCPrmryInput::OnNameChange() {
  if (m_bShowing) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  PutName(m_inputs[m_nInput], name.GetString(), kNameChars);
  FillList();
  Reselect();
}
