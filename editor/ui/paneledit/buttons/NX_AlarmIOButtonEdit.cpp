/*
 * Edits an alarm key straight in its definition and alarm list, so each accepted selection or name
 * change is stored at once. The kind decides which target is selected and shown: a source, a
 * destination, or neither for a plain alarm. CreateControls has to run first, since the other
 * steps work through the control pointers it stores. m_bRestoring, shared by LoadValues and
 * OnNameChanged, marks text set by the program so that it is not taken for typing.
 */
#include "editor/ui/paneledit/buttons/NX_AlarmIOButtonEdit.h"

#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/alarms/NX_AlarmEditingDlg.h"
#include "editor/ui/paneledit/buttons/ButtonFunctionKinds.h"
#include "editor/widgets/IconCombo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_AlarmIOButtonEdit, CNX_EditButtonFuncWnd)

namespace {

using Kinds = CButtonFunctionKinds;
constexpr const char* kAlarmNameRefusal = "Button name cannot contain ~, \\, or any non-printable ASCII characters.";

}  // namespace

CNX_AlarmIOButtonEdit::CNX_AlarmIOButtonEdit(int nKind) {
  m_nKind = nKind;
  MapControl(CBN_SELCHANGE, IDC_SOURCE, [this] { OnSourceChanged(); });
  MapControl(CBN_SELCHANGE, IDC_DESTINATION, [this] { OnDestinationChanged(); });
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChanged(); });
  MapCommand(IDC_CONFIGURE, [this] { OnConfigure(); });
}

void CNX_AlarmIOButtonEdit::CreateControls() {
  m_pDestinations = AddIconCombo(IDC_DESTINATION, "DestinationSelect");
  m_pDestinationLegend = AddStatic("Destination", 65535, "DestLegend");
  m_pSources = AddIconCombo(IDC_SOURCE, "SourceSelect");
  m_pSourceLegend = AddStatic("Source", 65535, "SourceLegend");
  AddButton("Alarm Properties", 100, BS_GROUPBOX, "AlarmGroupBox", true, false);
  AddStatic("Edit Name:", 210, "StaticText");
  m_pName = AddEdit(IDC_NAME, "NameText", kNameLimit, 0);
  AddButton("Configure...", IDC_CONFIGURE, BS_PUSHBUTTON, "Config");
}

void CNX_AlarmIOButtonEdit::LoadValues() {
  // Both lists must be filled before SelectEntry runs, as it checks the index against the number
  // of rows and would otherwise clear the selection.
  FillDestinations(*m_pDestinations);
  FillSources(*m_pSources);
  if (m_pAlarmList) {
    // SetWindowText raises EN_CHANGE just as typing does. The flag keeps OnNameChanged from
    // checking the stored name and writing it back while loading.
    m_bRestoring = true;
    m_pName->SetWindowText(m_pAlarmList->GetName());
    m_bRestoring = false;
    m_strLastName = m_pAlarmList->GetName();
  }
  if (m_nKind == Kinds::kSourceAlarm) {
    m_nSource = m_pDefinition->GetAlarmTarget();
    SelectEntry(*m_pSources, m_nSource);
  } else if (m_nKind == Kinds::kDestinationAlarm) {
    m_nDestination = m_pDefinition->GetAlarmTarget();
    SelectEntry(*m_pDestinations, m_nDestination);
  }
}

// Only the list of the kind's target shows.
void CNX_AlarmIOButtonEdit::ShowControls() {
  const bool bSource = m_nKind == Kinds::kSourceAlarm;
  const bool bDestination = m_nKind == Kinds::kDestinationAlarm;
  ShowControl(m_pSources, bSource);
  ShowControl(m_pSourceLegend, bSource);
  ShowControl(m_pDestinations, bDestination);
  ShowControl(m_pDestinationLegend, bDestination);
}

void CNX_AlarmIOButtonEdit::OnSourceChanged() {
  const int nSel = m_pSources->GetCurSel();
  // A negative index means that no row is selected, and the definition is left alone. Otherwise
  // the row index is the source number, because FillSources adds one row per source in order.
  if (nSel < 0) return;
  m_nSource = nSel;
  m_pDefinition->SetSourceAlarm(-2, nSel);
}

void CNX_AlarmIOButtonEdit::OnDestinationChanged() {
  const int nSel = m_pDestinations->GetCurSel();
  if (nSel < 0) return;
  m_nDestination = nSel;
  m_pDefinition->SetDestinationAlarm(-2, nSel);
}

void CNX_AlarmIOButtonEdit::OnNameChanged() {
  if (m_bRestoring || !m_pAlarmList) return;
  CString text;
  m_pName->GetWindowText(text);
  if (HasForbiddenNameCharacter(text)) {
    ShowMessageBox(m_pDialog, kAlarmNameRefusal, nullptr, MB_OK | MB_ICONWARNING);
    // With the flag set, the EN_CHANGE of this restore is ignored. A name loaded from the list is
    // not checked, so one with a refused character would otherwise bring the message up again.
    m_bRestoring = true;
    m_pName->SetWindowText(m_strLastName);
    m_pName->SetSel(m_strLastName.GetLength(), m_strLastName.GetLength());
    m_bRestoring = false;
    return;
  }
  // The box holds at most its limit; all of it is the name.
  m_strLastName = text.Left(kNameLimit);
  m_pAlarmList->SetName(m_strLastName);
}

void CNX_AlarmIOButtonEdit::OnConfigure() {
  if (!m_pAlarmList) return;
  // Loaded anew on each click. It must outlive the dialog, which is given its address.
  CNX_AlarmDeviceManager catalogue;
  CNX_AlarmDefinitionParser::LoadProgramCatalogue(catalogue);
  CString title;
  switch (m_nKind) {
    case Kinds::kAlarm: title.Format("Edit Alarm: %s", m_pAlarmList->GetName().GetString()); break;
    case Kinds::kSourceAlarm: title.Format("Edit Source Alarm: %s", m_pAlarmList->GetName().GetString()); break;
    case Kinds::kDestinationAlarm:
      title.Format("Edit Destination Alarm: %s", m_pAlarmList->GetName().GetString());
      break;
    default: title = "Edit Alarm"; break;
  }
  // The dialog works on the live list, so a copy is taken first and written back for any result
  // but OK. Assigning into the same object keeps other pointers to the list valid.
  CNX_AlarmInfoList before(*m_pAlarmList);
  CNX_AlarmEditingDlg dlg(title, m_pAlarmList, &catalogue, nullptr);
  if (dlg.DoModal() != IDOK) *m_pAlarmList = before;
}
