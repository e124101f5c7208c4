/*
 * Edits the command a key sends: the key holds only an index, while the name, format and text
 * belong to a command in a shared list reached through installed callbacks. Load selects the key's
 * command and OnSelect fills the controls from it; adding and deleting change the list and then
 * run Load again. Edits go directly into the shared command, so they reach whatever else uses it.
 * Texts set by code go through SetEditText, which silences the change handlers; RunPreformatted
 * deliberately does not, so that its result gets stored.
 */
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/ui/paneledit/buttons/PreformattedCommandDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditCommandButton, CNX_EditButtonFuncWnd)

namespace {

constexpr const char* kNameRefusal = "Button name cannot contain ~, \\, or any non-printable ASCII characters.";
constexpr const char* kCommandRefusal = "Button commands cannot contain ~, \\, or any non-printable ASCII characters.";
constexpr const char* kDuplicateName = "That Command Name already exists.  Please use a unique name for this command.";
constexpr const char* kHexRefusal = "Command Invalid.  Hex Values Only. (1-9, A-F)";

// One set of callbacks serves every editor of this class. It is created empty on first use, so
// both callbacks are tested before they are called.
CNX_EditCommandButton::CommandListAccess& Access() {
  static CNX_EditCommandButton::CommandListAccess access;
  return access;
}

// Lowercase letters fail, while empty text and an odd number of digits pass: "1F3" is accepted and
// "1f" is not.
bool IsHexText(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char ch = text[i];
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))) return false;
  }
  return true;
}

}  // namespace

void CNX_EditCommandButton::SetCommandListAccess(CommandListAccess access) { Access() = std::move(access); }

CNX_EditCommandButton::CNX_EditCommandButton() {
  MapControl(CBN_SELCHANGE, IDC_COMMAND, [this] { OnSelect(); });
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChanged(); });
  MapControl(EN_KILLFOCUS, IDC_NAME, [this] { OnNameKillFocus(); });
  MapControl(EN_CHANGE, IDC_TEXT, [this] { OnTextChanged(); });
  MapCommand(IDC_ADD, [this] { OnAdd(); });
  MapCommand(IDC_DELETE, [this] { OnDelete(); });
  MapCommand(IDC_ASCII, [this] { OnFormat(0); });
  MapCommand(IDC_HEX, [this] { OnFormat(1); });
  MapCommand(IDC_FORMATTED, [this] { OnFormat(2); });
}

CNX_CommandList* CNX_EditCommandButton::List() const { return Access().list ? Access().list() : nullptr; }

// Looks the command up again on each call, as adding or deleting can change what m_nIndex refers
// to. Callers must expect null when there is no list or the index is outside it.
CNX_CommandString* CNX_EditCommandButton::Current() const {
  CNX_CommandList* pList = List();
  return pList && m_nIndex >= 0 && m_nIndex < pList->GetCount() ? pList->GetCommand(m_nIndex) : nullptr;
}

void CNX_EditCommandButton::CreateControls() {
  AddButton("Select Command", 100, BS_GROUPBOX, "CommandSelectionGroupBox", true, false);
  m_pCommands = AddCombo(IDC_COMMAND, "CommandSelection", 0);
  AddButton("Add Command", IDC_ADD, BS_PUSHBUTTON, "AddCommand");
  AddButton("Delete Command", IDC_DELETE, BS_PUSHBUTTON, "DeleteCommand");
  AddButton("Command Properties", 100, BS_GROUPBOX, "PropertieGroupBox", true, false);
  m_pName = AddEdit(IDC_NAME, "EditName", kNameLimit, 0);
  AddStatic("Edit Name:", 210, "EditNameText");
  // WS_GROUP starts the radio group here. The other two buttons stay out of the tab order, since
  // the arrow keys move within a group.
  AddButton("ASCII", IDC_ASCII, BS_AUTORADIOBUTTON | WS_GROUP, "ASCII");
  AddButton("Hex", IDC_HEX, BS_AUTORADIOBUTTON, "Hex", true, false);
  AddButton("Formatted", IDC_FORMATTED, BS_AUTORADIOBUTTON, "Formatted", true, false);
  // Added without the show flag, like its label, because ShowFormat decides whether they are
  // visible.
  m_pText = AddEdit(IDC_TEXT, "EditCommand", 58, 0, false);
  m_pTextLabel = AddStatic("Edit Command:", 215, "EditCommandText", false);
}

void CNX_EditCommandButton::LoadValues() { Load(); }

void CNX_EditCommandButton::PlaceMore(CIniControlLayout&) {
  // Placement leaves the text box and its label hidden, so their visibility is set once more for
  // the current format.
  if (Current()) ShowFormat();
}

// Setting the text sends EN_CHANGE before the call returns, so the flag needs to cover only this
// one call.
void CNX_EditCommandButton::SetEditText(CEdit& edit, const CString& text) {
  m_bQuiet = true;
  edit.SetWindowText(text);
  m_bQuiet = false;
}

void CNX_EditCommandButton::Load() {
  CNX_CommandList* pList = List();
  const int nCount = pList ? pList->GetCount() : 0;
  m_nIndex = m_pDefinition->GetCommandString();
  // An index outside the list falls back to 0, and OnSelect below stores it in the key: with 5
  // commands, a key holding 7 becomes 0. With an empty list nothing gets selected and the key
  // keeps its number.
  if (m_nIndex < 0 || m_nIndex >= nCount) m_nIndex = 0;
  FillList();
  for (int i = 0; i < m_pCommands->GetCount(); ++i) {
    // Matches by item data and not by position, since the list box may order the names differently
    // from the command list.
    if (static_cast<int>(m_pCommands->GetItemData(i)) == m_nIndex) {
      m_pCommands->SetCurSel(i);
      OnSelect();
      break;
    }
  }
  Enable();
}

void CNX_EditCommandButton::FillList() {
  CNX_CommandList* pList = List();
  m_pCommands->SetRedraw(FALSE);
  m_pCommands->ResetContent();
  for (int i = 0; pList && i < pList->GetCount(); ++i) {
    const int nItem = m_pCommands->AddString(pList->GetCommand(i)->GetText());
    m_pCommands->SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  m_pCommands->SetCurSel(-1);
  m_pCommands->SetRedraw(TRUE);
}

void CNX_EditCommandButton::Enable() {
  const BOOL bAny = List() && List()->GetCount() > 0 ? TRUE : FALSE;
  // The Add button is left out so that a first command can be made when the list is empty.
  for (UINT nID : {IDC_COMMAND, IDC_DELETE, IDC_NAME, IDC_ASCII, IDC_HEX, IDC_FORMATTED, IDC_TEXT})
    m_pDialog->GetDlgItem(static_cast<int>(nID))->EnableWindow(bAny);
}

void CNX_EditCommandButton::ShowFormat() {
  CNX_CommandString* pCommand = Current();
  if (!pCommand) return;
  const int nFormat = pCommand->GetCommandId();
  // The three radio ids have to be consecutive in format order, because the format is added to
  // IDC_ASCII. A format outside 0-2 checks ASCII.
  m_pDialog->CheckRadioButton(IDC_ASCII, IDC_FORMATTED, IDC_ASCII + (nFormat >= 0 && nFormat <= 2 ? nFormat : 0));
  ShowControl(m_pText, nFormat != 2);
  ShowControl(m_pTextLabel, nFormat != 2);
}

CString CNX_EditCommandButton::ShownText() const {
  CNX_CommandString* pCommand = Current();
  if (!pCommand) return CString();
  return pCommand->GetCommandId() == 1 ? CString(pCommand->GetHexText()) : CString(pCommand->GetAsciiText());
}

// The remembered text is what OnTextChanged puts back when it refuses an entry, so it must be
// renewed whenever another text is shown.
void CNX_EditCommandButton::ShowText() {
  m_strLastText = ShownText();
  SetEditText(*m_pText, m_strLastText);
}

void CNX_EditCommandButton::OnSelect() {
  const int nSel = m_pCommands->GetCurSel();
  if (nSel < 0) return;
  // Set before Current is called, which reads m_nIndex to find the command.
  m_nIndex = static_cast<int>(m_pCommands->GetItemData(nSel));
  m_pDefinition->SetCommandString(m_nIndex);
  CNX_CommandString* pCommand = Current();
  if (!pCommand) return;
  m_strLastName = pCommand->GetText();
  SetEditText(*m_pName, m_strLastName);
  if (pCommand->GetCommandId() == 0) m_pText->LimitText(kAsciiLimit);
  else if (pCommand->GetCommandId() == 1) m_pText->LimitText(kHexLimit);
  ShowText();
  ShowFormat();
}

// Checks each change but stores nothing in the command; the name is taken over only when the box
// loses the focus.
void CNX_EditCommandButton::OnNameChanged() {
  if (m_bQuiet) return;
  CString text;
  m_pName->GetWindowText(text);
  if (HasForbiddenNameCharacter(text)) {
    ShowMessageBox(m_pDialog, kNameRefusal, nullptr, MB_OK | MB_ICONWARNING);
    SetEditText(*m_pName, m_strLastName);
    return;
  }
  m_strLastName = text;
}

// A new name is stored when no other command has it (letter case aside).
void CNX_EditCommandButton::OnNameKillFocus() {
  CNX_CommandString* pCommand = Current();
  const int nSel = m_pCommands->GetCurSel();
  if (!pCommand || nSel < 0) return;
  CString name;
  m_pName->GetWindowText(name);
  name = name.Left(kNameLimit);
  CString selected;
  m_pCommands->GetLBText(nSel, selected);
  if (name == selected) return;
  if (m_pCommands->FindStringExact(-1, name) < 0) {
    pCommand->SetText(name);
    // The command index is lost with the deleted entry, so it is saved first and attached to the
    // new one. InsertString keeps the entry at its old position.
    const DWORD_PTR data = m_pCommands->GetItemData(nSel);
    m_pCommands->DeleteString(static_cast<UINT>(nSel));
    const int nItem = m_pCommands->InsertString(nSel, name);
    m_pCommands->SetItemData(nItem, data);
    m_pCommands->SetCurSel(nItem);
    if (Access().modified) Access().modified();
    return;
  }
  ShowMessageBox(m_pDialog, kDuplicateName, nullptr, MB_OK | MB_ICONINFORMATION);
  m_strLastName = selected;
  SetEditText(*m_pName, selected);
  m_pName->SetFocus();
  m_pName->SetSel(0, -1);
}

void CNX_EditCommandButton::OnTextChanged() {
  if (m_bQuiet) return;
  CNX_CommandString* pCommand = Current();
  if (!pCommand) return;
  CString text;
  m_pText->GetWindowText(text);
  if (HasForbiddenNameCharacter(text)) {
    ShowMessageBox(m_pDialog, kCommandRefusal, nullptr, MB_OK | MB_ICONWARNING);
    SetEditText(*m_pText, m_strLastText);
    return;
  }
  // The box holds at most 60 characters: all of them are the text.
  text = text.Left(kHexLimit);
  // Text equal to the stored one, as after a rewrite by the dialog that changes nothing, does not
  // count as a modification.
  if (text == ShownText()) return;
  const int nFormat = pCommand->GetCommandId();
  if (nFormat == 1) {
    if (!IsHexText(text)) {
      ShowMessageBox(m_pDialog, kHexRefusal, nullptr, MB_OK);
      SetEditText(*m_pText, m_strLastText);
      return;
    }
    pCommand->SetHexText(text);
  } else if (!pCommand->SetAsciiText(text)) {
    return;  // longer than 30 characters: not stored
  }
  m_strLastText = text;
  if (Access().modified) Access().modified();
}

void CNX_EditCommandButton::OnFormat(int nFormat) {
  CNX_CommandString* pCommand = Current();
  if (!pCommand) return;
  // Leaving the Formatted kind empties the text that was built for it. This branch does not run
  // when switching between ASCII and Hex.
  if (pCommand->GetCommandId() == 2 && nFormat != 2) pCommand->SetAsciiText("");
  // The new format must be set before ShowText and ShowFormat, as both read it back from the
  // command.
  pCommand->SetCommandId(nFormat);
  if (Access().modified) Access().modified();
  m_pText->LimitText(nFormat == 0 ? kAsciiLimit : kHexLimit);
  ShowText();
  ShowFormat();
  if (nFormat == 2) RunPreformatted();
}

void CNX_EditCommandButton::RunPreformatted() {
  CString text;
  m_pText->GetWindowText(text);
  CPreformattedCommandDialog dlg(m_pDialog);
  CPreformattedCommandDialog::Parse(text, dlg.m_nDeviceId, dlg.m_bEnhanced, dlg.m_nSlot);
  const int nDevice = dlg.m_nDeviceId;
  const BOOL bEnhanced = dlg.m_bEnhanced;
  const int nSlot = dlg.m_nSlot;
  // On cancel the values parsed earlier are restored, as the dialog may have changed its members.
  // The text is still rewritten from them below, so a command switched to Formatted always passes
  // through Format.
  if (dlg.DoModal() != IDOK) {
    dlg.m_nDeviceId = nDevice;
    dlg.m_bEnhanced = bEnhanced;
    dlg.m_nSlot = nSlot;
  }
  // The change notification stores the text.
  m_pText->SetWindowText(CPreformattedCommandDialog::Format(dlg.m_nDeviceId, dlg.m_bEnhanced, dlg.m_nSlot));
}

void CNX_EditCommandButton::OnAdd() {
  CNX_CommandList* pList = List();
  if (!pList) return;
  // The count before adding is the index of the new command: with 3 commands it gets index 3 and
  // the name "New Command 3".
  const int nIndex = pList->GetCount();
  auto* pCommand = new CNX_CommandString;
  CString name;
  name.Format("New Command %d", nIndex);
  pCommand->SetText(name);
  pList->Add(pCommand);
  // Has to precede Load, which reads the index from the key to select the new command.
  m_pDefinition->SetCommandString(nIndex);
  Load();
}

// Keys of other panels keep their command indexes.
void CNX_EditCommandButton::OnDelete() {
  CNX_CommandList* pList = List();
  if (!pList || !Current()) return;
  pList->RemoveAt(m_nIndex);
  // The key returns to the first command. If the list is now empty, Load selects nothing and
  // disables the property controls.
  m_pDefinition->SetCommandString(0);
  Load();
}
