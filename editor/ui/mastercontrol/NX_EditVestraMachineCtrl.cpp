/*
 * Lets a page choose a GPO or GPI line or a serial device for the machine-control commands of a
 * source. ShowCommand and OnKindChanged fill the list; AssignGpo and AssignGpi read it back
 * through ReadChoice, turn the control's id into a slot and write the command and the line's
 * function through m_owner. Line numbers are shown from 1 but stored from 0. bChanged is set to
 * true and never cleared here, so the caller must initialize it.
 */
#include "editor/ui/mastercontrol/NX_EditVestraMachineCtrl.h"

#include <cstdlib>

#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"

// Command ids map to slots by their distance from IDC_FIRST_COMMAND. The ids 611 to 614 map
// crosswise in pairs: 611 is slot 8 and 612 slot 7.
int CNX_EditVestraMachineCtrl::CommandSlotOfControl(int nId) {
  if (nId >= IDC_FIRST_COMMAND && nId <= IDC_LAST_COMMAND) return nId - IDC_FIRST_COMMAND;
  switch (nId) {
    case 611:
      return 8;
    case 612:
      return 7;
    case 613:
      return 10;
    case 614:
      return 9;
    default:
      return nId;
  }
}

// The first command of kind 1 or 2 decides the whole row, and commands of another kind show as No.
// With GPO indexes 4 and 6 in the first two commands and none after them, the row begins GPO, 5,
// 7, No.
CString CNX_EditVestraMachineCtrl::RowColumns(const McGpioRef (&commands)[kMcCommandCount], bool bPadDisabled) {
  int nKind = 0;
  for (const McGpioRef& command : commands) {
    if (command.kind == 1 || command.kind == 2) {
      nKind = command.kind;
      break;
    }
  }
  CString columns;
  if (nKind == 0) {
    columns.Format(bPadDisabled ? "\t%s\t\t\t\t\t\t\t" : "\t%s", "Disable");
    return columns;
  }
  columns.Format("\t%s", nKind == 1 ? "GPO" : "SONY (id:)");
  CString part;
  for (const McGpioRef& command : commands) {
    if (command.kind == nKind)
      part.Format("\t%d", nKind == 1 ? command.index + 1 : command.index);
    else
      part.Format("\t%s", "No");
    columns += part;
  }
  return columns;
}

// nSelected counts as the user sees it: a GPO line from 1, a device id from 0, or the none value
// of its kind. Anything else leaves the list without a selection.
void CNX_EditVestraMachineCtrl::FillCommandList(CComboBox* pList, int nKind, int nSelected) {
  CWnd& page = m_owner.OwnerWindow();
  page.SetDlgItemText(IDC_LABEL, nKind == 2 ? "Device Id" : nKind == 1 ? "Source" : "");
  if (pList == nullptr) return;
  pList->ResetContent();
  pList->EnableWindow(TRUE);
  CString text;
  if (nKind == 1) {
    pList->AddString("No Source");
    for (int n = 1; n <= 36; ++n) {
      text.Format("%d", n);
      pList->AddString(text);
    }
    pList->SetCurSel(nSelected == kNoGpo ? 0 : (nSelected >= 1 && nSelected <= 36 ? nSelected : -1));
  } else if (nKind == 2) {
    pList->AddString("None");
    for (int n = 0; n <= 31; ++n) {
      text.Format("%d", n);
      pList->AddString(text);
    }
    // None takes position 0, so device id n sits at n + 1: id 0 selects position 1.
    pList->SetCurSel(nSelected == kNoSerial ? 0 : (nSelected >= 0 && nSelected <= 31 ? nSelected + 1 : -1));
  } else {
    pList->EnableWindow(FALSE);
  }
  pList->Invalidate();
}

void CNX_EditVestraMachineCtrl::OnKindChanged(CComboBox* pKind, CComboBox* pList) {
  CString text;
  CNX_VestraMcEditHelper().GetComboText(pKind, text);
  if (text == "GPO")
    FillCommandList(pList, 1, kNoGpo);
  else if (text == "Disable")
    FillCommandList(pList, 0, 0);
  else if (text == "Serial")
    FillCommandList(pList, 2, kNoSerial);
}

// A stored command picks the list by its own kind; an empty one shows the source's kind with
// nothing assigned. Other kinds leave the list as it is.
void CNX_EditVestraMachineCtrl::ShowCommand(const McGpioRef& command, CComboBox* pKind, CComboBox* pList,
                                             int nSourceKind) {
  static const char* const kKinds[] = {"Disable", "GPO", "Serial"};
  if (pKind && nSourceKind >= 0 && nSourceKind <= 2) pKind->SelectString(-1, kKinds[nSourceKind]);
  switch (command.kind) {
    case 1:
      FillCommandList(pList, 1, command.index + 1);
      break;
    case 2:
      FillCommandList(pList, 2, command.index);
      break;
    case 0:
      FillCommandList(pList, nSourceKind, nSourceKind == 1 ? kNoGpo : nSourceKind == 2 ? kNoSerial : 0);
      break;
    default:
      break;
  }
}

void CNX_EditVestraMachineCtrl::ReadChoice(int nControlId, int& nKind, int& nValue) {
  CWnd& page = m_owner.OwnerWindow();
  CNX_VestraMcEditHelper helper;
  auto* pKind = static_cast<CComboBox*>(page.GetDlgItem(IDC_KIND));
  auto* pList = static_cast<CComboBox*>(page.GetDlgItem(nControlId));
  CString kindText;
  helper.GetComboText(pKind, kindText);
  const bool bKnown = kindText == "Disable" || kindText == "GPO" || kindText == "Serial";
  if (!bKnown || pList == nullptr || pList->GetCurSel() < 0) {
    nKind = 0;
    nValue = 0;
    return;
  }
  nKind = helper.GetControlKind(kindText);
  CString valueText;
  helper.GetComboText(pList, valueText);
  if (valueText == "No Source" || valueText == "None") {
    nValue = -1;
  } else {
    nValue = std::atoi(valueText);
    if (nKind == 1) --nValue;
  }
}

// One device id goes into every command slot of the source. A value of -1 stores empty commands;
// an id above 31 changes nothing.
void CNX_EditVestraMachineCtrl::StoreSerial(int nSource, int nValue, bool& bChanged) {
  McGpioRef command{};
  if (nValue > 31) return;
  if (nValue >= 0) {
    command.kind = 2;
    command.index = static_cast<std::uint16_t>(nValue);
  }
  for (int nSlot = 0; nSlot < kMcCommandCount; ++nSlot) m_owner.SetCommand(nSource, nSlot, command);
  bChanged = true;
}

void CNX_EditVestraMachineCtrl::AssignGpo(int nSource, int nControlId, bool& bChanged) {
  int nKind = 0;
  int nValue = 0;
  ReadChoice(nControlId, nKind, nValue);
  const int nSlot = CommandSlotOfControl(nControlId);
  if (nSlot >= 7) {
    // ReadChoice lowers the number only for kind 1, so for kind 0 it is done here: 5 becomes 4.
    // With no selection, 0 becomes -1 and the line is released below.
    if (nKind == 0 && nValue != -1) --nValue;
    nKind = 1;
  } else {
    if (nKind == 0) return;
    if (nKind == 2) {
      StoreSerial(nSource, nValue, bChanged);
      return;
    }
    if (nKind != 1) return;
  }
  McGpioRef command{};
  if (nValue == -1) {
    m_owner.ReleaseCommandGpo(nSource, nSlot);
    m_owner.SetCommand(nSource, nSlot, command);
    bChanged = true;
    return;
  }
  if (nValue < 0 || nValue >= 36) return;
  int nFunction = 0;
  const bool bGpoPage = m_owner.GetGpoFunction(nValue, nFunction);
  const int nCode = m_owner.GetGpoCode(nSource, nSlot);
  command.kind = 1;
  command.index = static_cast<std::uint16_t>(nValue);
  if (!bGpoPage) {
    // No GPO page in this sheet: the command alone records the line.
    m_owner.SetCommand(nSource, nSlot, command);
    bChanged = true;
    return;
  }
  // The line already has this function, so nothing is written and bChanged stays as it was.
  if (nFunction == nCode) return;
  // Function 0 marks a free line, which is taken without asking.
  if (nFunction != 0) {
    char oldText[48] = "";
    char newText[48] = "";
    m_owner.GpoFunctionText(nFunction, oldText, sizeof(oldText));
    m_owner.GpoFunctionText(nCode, newText, sizeof(newText));
    CString question;
    question.Format("Change GPO output No. %d assignment:\n From old assignment: %s\n to new assignment: %s",
                    nValue + 1, oldText, newText);
    bChanged = true;
    if (m_owner.OwnerWindow().MessageBox(question, "GPO output Assignment Change", MB_YESNO) != IDYES) return;
  }
  // The release comes first, while the slot still holds its old command; then the command and the
  // line's function are written together so that both sides agree.
  m_owner.ReleaseCommandGpo(nSource, nSlot);
  m_owner.SetCommand(nSource, nSlot, command);
  m_owner.AssignGpoFunction(nValue, nCode);
  bChanged = true;
}

// Follows the steps of AssignGpo for GPI lines, but has no serial branch, and a chosen line is not
// stored when the owner cannot give its function.
void CNX_EditVestraMachineCtrl::AssignGpi(int nSource, int nControlId, bool& bChanged) {
  int nKind = 0;
  int nValue = 0;
  ReadChoice(nControlId, nKind, nValue);
  const int nSlot = CommandSlotOfControl(nControlId);
  if (nSlot >= 7) {
    if (nKind == 0 && nValue != -1) --nValue;
    nKind = 1;
  }
  McGpioRef command{};
  if (nValue == -1) {
    m_owner.ReleaseCommandGpi(nSource, nSlot);
    m_owner.SetCommand(nSource, nSlot, command);
    bChanged = true;
    return;
  }
  if (nValue < 0 || nValue >= 36) return;
  int nFunction = 0;
  if (!m_owner.GetGpiFunction(nValue, nFunction)) return;
  const int nCode = m_owner.GetGpoCode(nSource, nSlot);
  command.kind = 1;
  command.index = static_cast<std::uint16_t>(nValue);
  if (nFunction == nCode) return;
  if (nFunction != 0) {
    char oldText[48] = "";
    char newText[48] = "";
    m_owner.GpiFunctionText(nFunction, oldText, sizeof(oldText));
    m_owner.GpiFunctionText(nCode, newText, sizeof(newText));
    CString question;
    question.Format("Change GPI No. %d assignment:\n From old assignment: %s\n to new assignment: %s", nValue + 1,
                    oldText, newText);
    bChanged = true;
    if (m_owner.OwnerWindow().MessageBox(question, "GPI Assignment Change", MB_YESNO) != IDYES) return;
  }
  m_owner.ReleaseCommandGpi(nSource, nSlot);
  m_owner.SetCommand(nSource, nSlot, command);
  m_owner.AssignGpiFunction(nValue, nCode);
  bChanged = true;
}
