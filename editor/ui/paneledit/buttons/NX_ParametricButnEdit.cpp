/*
 * Edits the name of a parametric key and three sorts of rules attached to it: control, monitor and
 * blink. The name is checked and stored on each change of the text. Rules are edited in modal
 * dialogs on a working copy, which is merged into the key's rules only after OK. That needs both
 * the key's rules and the parameter definitions loaded from a program file; without either, the
 * buttons do nothing.
 */
#include "editor/ui/paneledit/buttons/NX_ParametricButnEdit.h"

#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/ui/alarms/EditBlinkingParametricSettingsDialog.h"
#include "editor/ui/alarms/EditControllingParametricSettingsDialog.h"
#include "editor/ui/alarms/EditMonitoringParametricSettingsDialog.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_ParametricButnEdit, CNX_EditButtonFuncWnd)

namespace {

constexpr const char* kParamNameRefusal = "Button name cannot contain ~, \\, or any non-printable ASCII characters.";

// One source shared by all editors, created on first use. It is asked for the list each time a
// rules dialog opens, so no list pointer is kept between dialogs.
std::function<CNX_DeviceList*()>& DeviceListSource() {
  static std::function<CNX_DeviceList*()> source;
  return source;
}

}  // namespace

void CNX_ParametricButnEdit::SetDeviceListSource(std::function<CNX_DeviceList*()> source) {
  DeviceListSource() = std::move(source);
}

CNX_EditButtonFuncWnd* CNX_ParametricButnEdit::Create(int nKind) { return new CNX_ParametricButnEdit(nKind); }

CNX_ParametricButnEdit::CNX_ParametricButnEdit(int nKind)
    : m_pDefinitions(std::make_unique<CValidParametricInformation>()) {
  m_nKind = nKind;
  // Read once for each editor. If loading fails, IsLoaded stays false and EditRules returns early,
  // while the name can still be edited.
  m_pDefinitions->Load(FindProgramFile("ParametricInfo.xml"));
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChanged(); });
  MapCommand(IDC_CONFIGURE, [this] { EditRules(kControl); });
  MapCommand(IDC_MONITOR, [this] { EditRules(kMonitor); });
  MapCommand(IDC_BLINK, [this] { EditRules(kBlink); });
}

CNX_ParametricButnEdit::~CNX_ParametricButnEdit() = default;

void CNX_ParametricButnEdit::CreateControls() {
  AddStatic("Edit Name:", 0xFFFF, "StaticName");
  m_pName = AddEdit(IDC_NAME, "EditName", kNameLimit, 0);
  AddButton("Control", 100, BS_GROUPBOX, "GroupSet", true, false);
  AddStatic("Provides a list of parametric settings to be set when button is pressed.", 0xFFFF, "StaticSet");
  m_pConfigure = AddButton("Configure...", IDC_CONFIGURE, BS_PUSHBUTTON, "BtnSet");
  AddButton("Monitor", 100, BS_GROUPBOX, "GroupMonitor", true, false);
  AddStatic("Provides a list of monitoring parametric conditions.", 0xFFFF, "StaticMonitor");
  m_pMonitor = AddButton("Monitor...", IDC_MONITOR, BS_PUSHBUTTON, "BtnMonitor");
  m_pBlink = AddButton("Blink...", IDC_BLINK, BS_PUSHBUTTON, "BtnBlinkMonitor");
}

void CNX_ParametricButnEdit::LoadValues() {
  if (!m_pRules) return;
  m_strLastName = m_pRules->GetName();
  // SetWindowText sends EN_CHANGE at once; the flag keeps OnNameChanged from treating the loaded
  // name as typing.
  m_bRestoring = true;
  m_pName->SetWindowText(m_strLastName);
  m_bRestoring = false;
}

// The name, then "Configure...", "Blink..." and "Monitor...".
void CNX_ParametricButnEdit::SetTabOrder(CWnd* pAfter, CWnd* pBefore) {
  // Each window is placed behind the one before it without being moved, resized or activated, so
  // only the tab order changes.
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  m_pName->SetWindowPos(pAfter, 0, 0, 0, 0, flags);
  m_pConfigure->SetWindowPos(m_pName, 0, 0, 0, 0, flags);
  m_pBlink->SetWindowPos(m_pConfigure, 0, 0, 0, 0, flags);
  m_pMonitor->SetWindowPos(m_pBlink, 0, 0, 0, 0, flags);
  if (pBefore) pBefore->SetWindowPos(m_pMonitor, 0, 0, 0, 0, flags);
}

// Keeps the last accepted name, so a refused change, such as a pasted text containing ~, is undone
// as a whole and the rules never receive it.
void CNX_ParametricButnEdit::OnNameChanged() {
  if (m_bRestoring || !m_pRules) return;
  CString text;
  m_pName->GetWindowText(text);
  // Codes below 32 are refused too, as the message says.
  if (HasForbiddenNameCharacter(text, true)) {
    ShowMessageBox(m_pDialog, kParamNameRefusal, nullptr, MB_OK | MB_ICONWARNING);
    m_bRestoring = true;
    m_pName->SetWindowText(m_strLastName);
    // Setting the text moves the caret to the start; this puts it back at the end, where typing
    // can go on.
    m_pName->SetSel(m_strLastName.GetLength(), m_strLastName.GetLength());
    m_bRestoring = false;
    return;
  }
  m_strLastName = text.Left(kNameLimit);
  m_pRules->SetName(m_strLastName);
}

// Copies one sort of rules into a working object, runs the matching dialog on it and merges the
// result back. Copy, dialog and merge must be of the same sort, and both the copy and the merge
// take the loaded definitions.
void CNX_ParametricButnEdit::EditRules(RuleSort sort) {
  if (!m_pRules || !m_pDefinitions->IsLoaded()) return;
  // The dialogs change this local object, so Cancel needs no undoing: the copy is dropped when the
  // method returns.
  CNX_Parametric working;
  // With no source installed the dialogs are given a null device list.
  CNX_DeviceList* pDevices = DeviceListSource() ? DeviceListSource()() : nullptr;
  INT_PTR nResult = IDCANCEL;
  switch (sort) {
    case kControl: {
      m_pRules->CopyControlRules(working, *m_pDefinitions);
      CEditControllingParametricSettingsDialog dlg;
      dlg.SetParametric(&working);
      dlg.SetDeviceList(pDevices);
      nResult = dlg.DoModal();
      // Any result other than IDOK leaves the key's rules as they were.
      if (nResult == IDOK) m_pRules->MergeControlRules(working, *m_pDefinitions);
      break;
    }
    // The same sequence for the monitoring conditions; the braces give each case its own dialog
    // object.
    case kMonitor: {
      m_pRules->CopyMonitorRules(working, *m_pDefinitions);
      CEditMonitoringParametricSettingsDialog dlg;
      dlg.SetParametric(&working);
      dlg.SetDeviceList(pDevices);
      nResult = dlg.DoModal();
      if (nResult == IDOK) m_pRules->MergeMonitorRules(working, *m_pDefinitions);
      break;
    }
    // Blink rules have their own copy and merge, so editing them goes through neither the control
    // nor the monitor calls.
    case kBlink: {
      m_pRules->CopyBlinkRules(working, *m_pDefinitions);
      CEditBlinkingParametricSettingsDialog dlg;
      dlg.SetParametric(&working);
      dlg.SetDeviceList(pDevices);
      nResult = dlg.DoModal();
      if (nResult == IDOK) m_pRules->MergeBlinkRules(working, *m_pDefinitions);
      break;
    }
  }
}
