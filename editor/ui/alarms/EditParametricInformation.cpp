/*
 * Edits one parametric rule in a modal dialog: the rule's members set the first selections, and
 * OnOK reads the controls back into them. OnInitDialog fills the frame list, builds the matrix and
 * level tables, loads the parameter definitions and ends in RefreshForParameter. That refresh
 * rebuilds the controls that depend on the parameter, and frame and parameter changes run it
 * again. List items carry their value as item data, and -1 in a member means that nothing is
 * chosen yet. Derived editors change single steps through virtual methods.
 */
#include "editor/ui/alarms/EditParametricInformation.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CEditParametricInformation, CDialog)

namespace {

using RuleEditor = CEditParametricInformation;
using RuleDefinitions = CValidParametricInformation;

constexpr int kRuleMorvessaFrame = 0x41;
constexpr int kRuleStravelFrame = 0x4B;
// Levels are bits 0 to 15 of the level enable mask read in BuildTables.
constexpr int kRuleLevels = 16;
constexpr int kRuleFirstOperator = 1;
// Values stored in the rule for the two program outputs. They are not consecutive: "PGM2" is
// stored as 4, not 1.
constexpr int kRulePgm1 = 0, kRulePgm2 = 4;
// Both names are compared with the names in the loaded definitions, so they must match them letter
// for letter.
constexpr const char* kRuleSourcePresence = "Signal Presence (Source)";
constexpr const char* kRuleDestinationPresence = "Signal Presence (Destination)";

// The controls of the rule editors (386, 384, 383); the control rule
// editor has no Operator label and list.
DialogTemplate RuleEditorTemplate(UINT nID, BOOL bOperator) {
  using namespace dlg;
  // CBS_SORT is left out, so items stay in the order they were added. m_nDefaultFrame, which is a
  // list position, and the "smallest key is last" rule of FillMatrixLevel both rely on this.
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // Three pairs share one place: the Level and Matrix labels, the Output and Input labels, and the
  // value list and value field. The refresh shows one of each pair. The spin control must directly
  // follow the value field, because UDS_AUTOBUDDY ties it to the control before it.
  DialogTemplate t{
      nID, "Edit Parametric Information", 255, 210, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Frame ID", IDC_STATIC, 5, 9, 37, 8),
          COMBOBOX(RuleEditor::IDC_FRAME_ID, 43, 7, 151, 200, kList | WS_GROUP),
          LTEXT("Parameter", RuleEditor::IDC_PARAMETER_LABEL, 5, 33, 37, 8),
          COMBOBOX(RuleEditor::IDC_PARAMETER, 43, 31, 151, 200, kList),
          LTEXT("Level ID", RuleEditor::IDC_LEVEL_LABEL, 5, 57, 37, 8),
          LTEXT("Matrix ID", RuleEditor::IDC_MATRIX_LABEL, 5, 57, 37, 8),
          COMBOBOX(RuleEditor::IDC_MATRIX_LEVEL, 43, 55, 151, 120, kList),
          LTEXT("Output ID", RuleEditor::IDC_OUTPUT_LABEL, 5, 81, 37, 8),
          LTEXT("Input ID", RuleEditor::IDC_INPUT_LABEL, 5, 81, 37, 8),
          COMBOBOX(RuleEditor::IDC_INPUT_OUTPUT, 43, 79, 151, 200, kList),
          LTEXT("Group", RuleEditor::IDC_GROUP_LABEL, 5, 105, 37, 8),
          COMBOBOX(RuleEditor::IDC_GROUP, 43, 103, 151, 120, kList),
          LTEXT("Condition", RuleEditor::IDC_CONDITION_LABEL, 5, 129, 37, 8),
          COMBOBOX(RuleEditor::IDC_CONDITION, 43, 127, 151, 120, kList),
          LTEXT("Value", RuleEditor::IDC_VALUE_LABEL, 5, 153, 37, 8),
          COMBOBOX(RuleEditor::IDC_VALUE_LIST, 43, 151, 151, 120, kList),
          EDITTEXT(RuleEditor::IDC_VALUE, 43, 151, 151, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
          CONTROL("", RuleEditor::IDC_VALUE_SPIN, UPDOWN_CLASS,
                  UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 196, 149, 10, 14),
          LTEXT("", RuleEditor::IDC_UNITS, 198, 155, 50, 8),
          LTEXT("", RuleEditor::IDC_NOTE, 43, 169, 151, 8),
          DEFPUSHBUTTON("OK", IDOK, 198, 7, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 198, 24, 50, 14),
      }};
  if (bOperator) {
    t.items.push_back(LTEXT("Operator", RuleEditor::IDC_OPERATOR_LABEL, 5, 184, 37, 8));
    t.items.push_back(COMBOBOX(RuleEditor::IDC_OPERATOR, 43, 182, 151, 100, kList));
  }
  return t;
}

// AddItem stores an int through unsigned, and this takes the same way back, so a stored -1 is read
// as -1 on 64-bit platforms too.
int RuleItemValue(const CComboBox& combo, int nIndex) { return static_cast<int>(static_cast<unsigned>(combo.GetItemData(nIndex))); }

// The input (output) count of the first component, over the frame's
// matrices in order, that serves the level; -1 when none does.
int RulePortCountOnLevel(const CNX_DownloadableDevice* pDevice, int nLevel, bool bInputs) {
  const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice);
  const CNX_MatrixManager* pMatrices = pFrame ? pFrame->GetMatrixManager() : nullptr;
  // -1 covers a null device, a device that is no router frame and a frame without matrices. It
  // differs from 0, which is a component without ports.
  if (!pMatrices) return -1;
  for (int m = 0; m < pMatrices->GetCount(); ++m) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(m);
    if (!pMatrix) continue;
    for (int c = 0; c < pMatrix->GetComponentCount(); ++c) {
      const CNX_Component* pComponent = pMatrix->GetComponent(c);
      // The first match decides; ports of further components on the same level are not added.
      if (pComponent && pComponent->GetLevel() == nLevel)
        return bInputs ? pComponent->GetInputCount() : pComponent->GetOutputCount();
    }
  }
  return -1;
}

}  // namespace

CEditParametricInformation::CEditParametricInformation(UINT nIDTemplate, BOOL bLogicalOperator, int nConditionType,
                                                       CWnd* pParent)
    : CDialog(RuleEditorTemplate(nIDTemplate, bLogicalOperator), pParent),
      m_bLogicalOperator(bLogicalOperator),
      m_nConditionType(nConditionType) {
  // The handlers run later, on messages, when the object is fully built, so the virtual calls
  // inside them reach the overrides of the derived editors.
  MapControl(CBN_SELCHANGE, IDC_FRAME_ID, [this] { OnFrameChanged(); });
  MapControl(CBN_SELCHANGE, IDC_PARAMETER, [this] { OnParameterChanged(); });
  MapControl(CBN_SELCHANGE, IDC_MATRIX_LEVEL, [this] { OnMatrixLevelChanged(); });
  // Nothing else depends on this choice or on the condition, value, group and operator below, so
  // their handlers only store the value.
  MapControl(CBN_SELCHANGE, IDC_INPUT_OUTPUT, [this] { m_nInputOutput = SelectedValue(IDC_INPUT_OUTPUT); });
  MapControl(CBN_SELCHANGE, IDC_CONDITION, [this] { m_nCondition = SelectedValue(IDC_CONDITION); });
  MapControl(CBN_SELCHANGE, IDC_VALUE_LIST, [this] { m_nValue = SelectedValue(IDC_VALUE_LIST); });
  MapControl(CBN_SELCHANGE, IDC_GROUP, [this] { m_nGroup = SelectedValue(IDC_GROUP); });
  MapControl(CBN_SELCHANGE, IDC_OPERATOR, [this] { m_nLogicalOperator = SelectedValue(IDC_OPERATOR); });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OpenHelp();
    return TRUE;
  });
}

CEditParametricInformation::~CEditParametricInformation() = default;

// ---------------------------------------------------------------------------
// Helpers

CComboBox& CEditParametricInformation::Combo(int nID) const { return *static_cast<CComboBox*>(GetDlgItem(nID)); }

void CEditParametricInformation::ShowItem(int nID, bool bShow) {
  if (CWnd* pItem = GetDlgItem(nID)) pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

bool CEditParametricInformation::IsItemShown(int nID) const {
  const CWnd* pItem = GetDlgItem(nID);
  // Reads the control's own style bit. IsWindowVisible would also ask whether the dialog itself is
  // visible.
  return pItem && (pItem->GetStyle() & WS_VISIBLE) != 0;
}

int CEditParametricInformation::AddItem(CComboBox& combo, LPCTSTR lpszText, int nValue) {
  const int nIndex = combo.AddString(lpszText);
  if (nIndex >= 0) combo.SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<unsigned>(nValue)));
  return nIndex;
}

int CEditParametricInformation::FindValue(const CComboBox& combo, int nValue) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    if (RuleItemValue(combo, i) == nValue) return i;
  }
  return -1;
}

int CEditParametricInformation::SelectedValue(int nID) const {
  const CComboBox& combo = Combo(nID);
  const int nSel = combo.GetCurSel();
  // -1 means no selection, the same mark the members use for an unset value.
  return nSel < 0 ? -1 : RuleItemValue(combo, nSel);
}

// Chooses the item that holds nField, or else the first one, and then writes its value back to
// nField. With values 0 to 3 listed, a field of 5 becomes 0; with an empty list it becomes -1 and
// the selection is cleared.
void CEditParametricInformation::SelectOrFirst(int nID, int& nField) {
  CComboBox& combo = Combo(nID);
  int nIndex = nField == -1 ? -1 : FindValue(combo, nField);
  if (nIndex < 0) {
    nIndex = combo.GetCount() > 0 ? 0 : -1;
    nField = nIndex < 0 ? -1 : RuleItemValue(combo, nIndex);
  }
  combo.SetCurSel(nIndex);
}

const CEditParametricInformation::CParameter* CEditParametricInformation::FindDefinition(int nParameterID) const {
  // -1 is caught before the cast, which would turn it into the key 0xFFFFFFFF.
  return nParameterID == -1 ? nullptr : m_validInfo.GetParameter(static_cast<DWORD>(nParameterID));
}

CNX_DownloadableDevice* CEditParametricInformation::FindFrame(int nFrameID) const {
  return m_pDevices && nFrameID >= 0 ? m_pDevices->FindDeviceByNumber(0, nFrameID) : nullptr;
}

bool CEditParametricInformation::HasSwitchMatrix(const CNX_DownloadableDevice* pDevice) {
  const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(pDevice);
  return pFrame &&
         (pFrame->HasCleanQuietSwitchMatrix() || pFrame->HasCleanSwitchMatrix() || pFrame->HasQuietSwitchMatrix());
}

bool CEditParametricInformation::IsQualifyingFrame(const CNX_DownloadableDevice* pDevice) {
  return pDevice && pDevice->GetDeviceType() == kRuleMorvessaFrame && HasSwitchMatrix(pDevice);
}

void CEditParametricInformation::EnableOkForParameters() {
  GetDlgItem(IDOK)->EnableWindow(Combo(IDC_PARAMETER).GetCount() > 0);
}

void CEditParametricInformation::OpenHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
}

BOOL CEditParametricInformation::OnHelpInfo(HELPINFO*) {
  OpenHelp();
  return TRUE;
}

// ---------------------------------------------------------------------------
// Opening

BOOL CEditParametricInformation::OnInitDialog() {
  // The base call comes first, because the steps below need the controls to exist.
  CDialog::OnInitDialog();
  // Kept before the refresh can change the members; ReadValue compares against both to see whether
  // a duration was left untouched.
  m_nStoredValue = m_nValue;
  m_nOpenedParameter = m_nParameterID;
  // The order counts: SelectInitialFrame needs the filled list and, in the control rule editor,
  // the default frame found while filling it.
  FillFrameList();
  SelectInitialFrame();
  BuildTables();
  // Load gives 0 on success. Otherwise m_parameters stays empty, no parameter is listed and the
  // refresh disables OK.
  if (m_validInfo.Load(GetParametricInfoPath()) == 0) {
    for (POSITION pos = m_validInfo.GetParameterStartPosition(); pos;) {
      DWORD dwKey = 0;
      CParameter parameter;
      m_validInfo.GetNextParameter(pos, dwKey, parameter);
      if (OffersAccess(parameter.GetAccess())) m_parameters.emplace_back(dwKey, parameter.GetName());
    }
    OnDefinitionsLoaded();
    const CParameter* p = FindDefinition(m_nParameterID);
    // A duration is stored as twice the number shown. A stored 9 appears as 4, because the
    // division drops the remainder; ReadValue doubles the number again.
    if (p && p->GetValidValuesType() == RuleDefinitions::kDuration) m_nValue /= 2;
  }
  RefreshForParameter();
  return TRUE;
}

void CEditParametricInformation::FillFrameList() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  for (int nId = 0; nId < kFrameIdCount; ++nId) {
    CNX_DownloadableDevice* pDevice = FindFrame(nId);
    CString text;
    if (!pDevice) {
      // A free frame ID is still offered, as a bare number.
      text.Format("%d", nId);
    } else if (pDevice->GetDeviceType() == kRuleMorvessaFrame || pDevice->GetDeviceType() == kRuleStravelFrame) {
      CString name;
      if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice)) pFrame->GetFrameName(name);
      text.Format("%s [%d]", name.GetString(), nId);
    } else {
      // Devices of other types take up their ID but get no item, so from there on list positions
      // and frame IDs no longer agree.
      continue;
    }
    const int nIndex = AddItem(frames, text, nId);
    // Keeps the position of the first qualifying frame; it stays negative when there is none.
    if (m_nDefaultFrame < 0 && IsQualifyingFrame(pDevice)) m_nDefaultFrame = nIndex;
  }
}

void CEditParametricInformation::SelectInitialFrame() { SelectOrFirst(IDC_FRAME_ID, m_nFrameID); }

void CEditParametricInformation::BuildTables() {
  m_matrices = {{0, "Matrix 0"}, {1, "Matrix 1"}};
  m_levels.clear();
  const DWORD dwEnables = GetEditorContext().GetLevelEnables();
  for (int nLevel = 0; nLevel < kRuleLevels; ++nLevel) {
    // With the mask 0x5, for example, levels 0 and 2 are kept.
    if (!(dwEnables & (1u << nLevel))) continue;
    CString name;
    GetEditorContext().GetLevelName(nLevel, name);
    m_levels[nLevel] = name;
  }
}

BOOL CEditParametricInformation::OffersAccess(int nAccess) const { return nAccess != RuleDefinitions::kWriteOnly; }

void CEditParametricInformation::OnDefinitionsLoaded() {
  CComboBox& operators = Combo(IDC_OPERATOR);
  for (POSITION pos = m_validInfo.GetLogOperatorStartPosition(); pos;) {
    DWORD dwKey = 0;
    RuleDefinitions::CLogOperator op;
    m_validInfo.GetNextLogOperator(pos, dwKey, op);
    AddItem(operators, op.GetName(), op.GetValue());
  }
  // The first rule gets operator value 1 and cannot change it. If the definitions lack that
  // operator, the list stays enabled and the refresh chooses from what there is.
  if (m_bFirstRule) {
    m_nLogicalOperator = kRuleFirstOperator;
    const int nIndex = FindValue(operators, kRuleFirstOperator);
    if (nIndex >= 0) {
      operators.SetCurSel(nIndex);
      operators.EnableWindow(FALSE);
    }
  }
}

// ---------------------------------------------------------------------------
// The lists that follow the frame and the parameter

void CEditParametricInformation::FillParameterList() {
  const CNX_DownloadableDevice* pDevice = FindFrame(m_nFrameID);
  // A frame that qualifies is offered all loaded parameters. Any other choice, a free frame ID
  // included, gets just the two signal presence parameters.
  const bool bAll = pDevice && pDevice->GetDeviceType() == kRuleMorvessaFrame && HasSwitchMatrix(pDevice);
  CComboBox& parameters = Combo(IDC_PARAMETER);
  parameters.ResetContent();
  for (const auto& [dwId, name] : m_parameters) {
    if (bAll || name == kRuleDestinationPresence || name == kRuleSourcePresence) AddItem(parameters, name, static_cast<int>(dwId));
  }
  // Keeps the rule's parameter if this frame offers it; otherwise m_nParameterID moves to the
  // first one listed.
  SelectOrFirst(IDC_PARAMETER, m_nParameterID);
}

void CEditParametricInformation::RefreshForParameter() {
  // Until the frame's parameters are listed the list is empty, and the
  // rule's own parameter stands.
  if (Combo(IDC_PARAMETER).GetCount() > 0) SelectOrFirst(IDC_PARAMETER, m_nParameterID);
  FillParameterList();
  EnableOkForParameters();
  // Looked up only now, since FillParameterList may have changed m_nParameterID.
  const CParameter* p = FindDefinition(m_nParameterID);
  // Without a definition the dependent controls stay as they are.
  if (!p) return;
  ShowValueControls(*p);
  FillGroup(*p);
  FillConditions(*p);
  // Must come before FillInputOutput, whose port count can depend on the chosen level.
  FillMatrixLevel(*p);
  FillInputOutput(*p);
  // The fixed lists of FillInputOutput are filled without choosing an item, so the choice is made
  // here.
  SelectOrFirst(IDC_INPUT_OUTPUT, m_nInputOutput);
  if (m_bLogicalOperator) SelectOrFirst(IDC_OPERATOR, m_nLogicalOperator);
}

void CEditParametricInformation::ShowValueControls(const CParameter& p) {
  const int nType = p.GetValidValuesType();
  if (nType == RuleDefinitions::kRange || nType == RuleDefinitions::kDuration) {
    for (int nID : {IDC_VALUE, IDC_VALUE_SPIN, IDC_UNITS}) ShowItem(nID, true);
    ShowItem(IDC_VALUE_LIST, false);
    SetDlgItemText(IDC_UNITS, p.GetUnits());
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_VALUE_SPIN))->SetRange32(p.GetLow(), p.GetHigh());
    // An unset value starts at the lower limit.
    if (m_nValue == -1) m_nValue = p.GetLow();
    // ReadValue compares this text with the field on OK to tell whether the user changed the
    // number.
    m_strShownValue.Format("%d", m_nValue);
    SetDlgItemText(IDC_VALUE, m_strShownValue);
  } else if (nType == RuleDefinitions::kEnumeration) {
    for (int nID : {IDC_VALUE, IDC_VALUE_SPIN, IDC_UNITS}) ShowItem(nID, false);
    ShowItem(IDC_VALUE_LIST, true);
    CComboBox& values = Combo(IDC_VALUE_LIST);
    values.ResetContent();
    for (POSITION pos = p.GetEnumStartPosition(); pos;) {
      DWORD dwValue = 0;
      CString name;
      p.GetNextEnum(pos, dwValue, name);
      AddItem(values, name, static_cast<int>(dwValue));
    }
    SelectOrFirst(IDC_VALUE_LIST, m_nValue);
  }
}

void CEditParametricInformation::FillGroup(const CParameter& p) {
  CComboBox& groups = Combo(IDC_GROUP);
  const bool bGroups = p.GetIndexCount() > 0;
  ShowItem(IDC_GROUP_LABEL, bGroups);
  ShowItem(IDC_GROUP, bGroups);
  // A parameter without groups keeps no group chosen from another one.
  groups.ResetContent();
  if (!bGroups) {
    m_nGroup = -1;
    return;
  }
  for (POSITION pos = p.GetIndexStartPosition(); pos;) {
    DWORD dwValue = 0;
    CString name;
    p.GetNextIndex(pos, dwValue, name);
    AddItem(groups, name, static_cast<int>(dwValue));
  }
  SelectOrFirst(IDC_GROUP, m_nGroup);
}

void CEditParametricInformation::FillConditions(const CParameter& p) {
  CComboBox& conditions = Combo(IDC_CONDITION);
  conditions.ResetContent();
  int nSmallest = -1;
  DWORD dwSmallest = 0;
  for (int i = 0; i < p.GetOperatorCount(); ++i) {
    const DWORD dwValue = p.GetOperatorAt(i);
    RuleDefinitions::CNumOperator op;
    // Skips operators that have no definition and those of another type, so each editor lists just
    // the conditions of its own kind.
    if (!m_validInfo.FindNumOperator(dwValue, op) || op.GetType() != m_nConditionType) continue;
    const int nIndex = AddItem(conditions, op.GetName(), static_cast<int>(dwValue));
    if (nSmallest < 0 || dwValue < dwSmallest) {
      nSmallest = nIndex;
      dwSmallest = dwValue;
    }
  }
  // An unset condition opens on the operator with the smallest value, not on the first in the
  // list: for 6, 2, 4 it is 2. m_nCondition itself stays -1 until the user chooses or OnOK reads
  // the list.
  if (m_nCondition == -1) conditions.SetCurSel(nSmallest);
  else SelectOrFirst(IDC_CONDITION, m_nCondition);
}

void CEditParametricInformation::FillMatrixLevel(const CParameter& p) {
  // Parameters 1 and 2 are addressed by level, the others by matrix.
  const bool bLevels = p.GetId() == 1 || p.GetId() == 2;
  ShowItem(IDC_LEVEL_LABEL, bLevels);
  ShowItem(IDC_MATRIX_LABEL, !bLevels);
  const std::map<int, CString>& table = bLevels ? m_levels : m_matrices;
  CComboBox& list = Combo(IDC_MATRIX_LEVEL);
  list.ResetContent();
  // Items go in from the largest key to the smallest: levels 0, 2 and 5 are listed as 5, 2, 0.
  for (auto it = table.rbegin(); it != table.rend(); ++it) AddItem(list, it->second, it->first);
  // The smallest key is the last item.
  const int nSmallest = list.GetCount() - 1;
  // The member stays -1 while the list shows the smallest key; FillInputOutputFromFrame then takes
  // the level from the selection.
  if (m_nMatrixLevel == -1) {
    list.SetCurSel(nSmallest);
    return;
  }
  int nIndex = FindValue(list, m_nMatrixLevel);
  // A key that is not listed, such as a level since disabled, falls back to the smallest key.
  // SelectOrFirst would take the first item, which is the largest.
  if (nIndex < 0) {
    nIndex = nSmallest;
    m_nMatrixLevel = nIndex < 0 ? -1 : RuleItemValue(list, nIndex);
  }
  list.SetCurSel(nIndex);
}

bool CEditParametricInformation::ListsFrameInputs(const CParameter& p) const { return p.GetName() == kRuleSourcePresence; }

bool CEditParametricInformation::ListsFrameOutputs(const CParameter& p) const {
  return p.GetName() == kRuleDestinationPresence;
}

bool CEditParametricInformation::FollowsFrame(char cLetter) const {
  return cLetter == 's' || cLetter == 'd' || cLetter == 'e';
}

void CEditParametricInformation::FillInputOutput(const CParameter& p) {
  const char cLetter = p.GetValidArgument();
  CComboBox& list = Combo(IDC_INPUT_OUTPUT);
  if (cLetter == 's') {
    ShowItem(IDC_INPUT_LABEL, true);
    ShowItem(IDC_OUTPUT_LABEL, false);
    ShowItem(IDC_INPUT_OUTPUT, true);
    list.ResetContent();
    if (ListsFrameInputs(p)) {
      FillInputOutputFromFrame();
    } else {
      for (int i = 0; i < 16; ++i) {
        CString text;
        text.Format("Input %d", i + 1);
        // Labels count from 1 and stored values from 0, so "Input 1" is stored as 0 and "Input 16"
        // as 15.
        AddItem(list, text, i);
      }
    }
  } else if (cLetter == 'd' || cLetter == 'e') {
    ShowItem(IDC_OUTPUT_LABEL, true);
    ShowItem(IDC_INPUT_LABEL, false);
    ShowItem(IDC_INPUT_OUTPUT, true);
    list.ResetContent();
    if (ListsFrameOutputs(p)) {
      FillInputOutputFromFrame();
    } else {
      AddItem(list, "PGM1", kRulePgm1);
      AddItem(list, "PGM2", kRulePgm2);
    }
  } else {
    // A parameter with any other letter has no input or output to choose.
    for (int nID : {IDC_INPUT_LABEL, IDC_OUTPUT_LABEL, IDC_INPUT_OUTPUT}) ShowItem(nID, false);
  }
}

void CEditParametricInformation::FillInputOutputFromFrame() {
  const CNX_DownloadableDevice* pDevice = FindFrame(m_nFrameID);
  const bool bSwitch = HasSwitchMatrix(pDevice);
  // The member is -1 until a level is chosen or loaded, so the list's own selection stands in for
  // it.
  const int nKey = m_nMatrixLevel != -1 ? m_nMatrixLevel : SelectedValue(IDC_MATRIX_LEVEL);
  const CParameter* p = FindDefinition(m_nParameterID);
  if (!p) return;
  const char cLetter = p->GetValidArgument();
  CComboBox& list = Combo(IDC_INPUT_OUTPUT);
  if (FollowsFrame(cLetter) && cLetter == 's') {
    list.ResetContent();
    // 512 is used when the frame ID is free or no component of the frame serves the level.
    int nCount = 512;
    // A switch matrix sets the count at 16, whatever its components report.
    if (pDevice && bSwitch) nCount = 16;
    else if (pDevice && RulePortCountOnLevel(pDevice, nKey, true) >= 0) nCount = RulePortCountOnLevel(pDevice, nKey, true);
    for (int i = 0; i < nCount; ++i) {
      CString text;
      text.Format("Input %d", i + 1);
      AddItem(list, text, i);
    }
  } else if (FollowsFrame(cLetter) && (cLetter == 'd' || cLetter == 'e')) {
    list.ResetContent();
    if (bSwitch) {
      AddItem(list, "PGM1", kRulePgm1);
      AddItem(list, "PGM2", kRulePgm2);
    } else {
      const int nPorts = pDevice ? RulePortCountOnLevel(pDevice, nKey, false) : -1;
      // A component with 0 outputs gives an empty list; only -1, for no answer, leads to 512.
      const int nCount = nPorts >= 0 ? nPorts : 512;
      for (int i = 0; i < nCount; ++i) {
        CString text;
        text.Format("Output %d", i + 1);
        AddItem(list, text, i);
      }
    }
  }
  SelectOrFirst(IDC_INPUT_OUTPUT, m_nInputOutput);
}

// ---------------------------------------------------------------------------
// Choices

void CEditParametricInformation::OnFrameChanged() {
  m_nFrameID = SelectedValue(IDC_FRAME_ID);
  // The frame decides which parameters are offered, so this list comes first and the parameter is
  // read from it afterwards.
  FillParameterList();
  m_nParameterID = SelectedValue(IDC_PARAMETER);
  RefreshForParameter();
  // The refresh may have put in a fixed list. This replaces it with the ports of the chosen frame
  // for the letters that FollowsFrame accepts.
  FillInputOutputFromFrame();
}

void CEditParametricInformation::OnParameterChanged() {
  m_nParameterID = SelectedValue(IDC_PARAMETER);
  RefreshForParameter();
}

void CEditParametricInformation::OnMatrixLevelChanged() {
  // Stored before the refill, which uses it as the level to look up.
  m_nMatrixLevel = SelectedValue(IDC_MATRIX_LEVEL);
  FillInputOutputFromFrame();
}

void CEditParametricInformation::ReadValue() {
  // The visible control decides where the value comes from. When neither is shown, m_nValue stays
  // as it was.
  if (IsItemShown(IDC_VALUE)) {
    CString text;
    GetDlgItemText(IDC_VALUE, text);
    // Leading digits; 0 when there are none, and no more than an int holds.
    const long long llValue = std::strtoll(text, nullptr, 10);
    int nValue = static_cast<int>(std::clamp<long long>(llValue, INT_MIN, INT_MAX));
    const CParameter* p = FindDefinition(m_nParameterID);
    if (p) {
      // The limits apply to the number as shown, before a duration is doubled: with a range of 1
      // to 30, a typed 45 becomes 30 and is stored as 60.
      if (nValue < p->GetLow()) nValue = p->GetLow();
      else if (nValue > p->GetHigh()) nValue = p->GetHigh();
      if (p->GetValidValuesType() == RuleDefinitions::kDuration) {
        // An odd stored duration survives an edit that does not touch it. A stored 9 shows as 4
        // and would return as 8, so the unchanged text brings back 9, while a typed 5 gives 10.
        const bool bUntouched = m_nParameterID == m_nOpenedParameter && m_nStoredValue != -1 && text == m_strShownValue;
        nValue = bUntouched ? m_nStoredValue : nValue * 2;
      }
    }
    m_nValue = nValue;
  } else if (IsItemShown(IDC_VALUE_LIST)) {
    m_nValue = SelectedValue(IDC_VALUE_LIST);
  }
}

void CEditParametricInformation::OnOK() {
  m_nCondition = SelectedValue(IDC_CONDITION);
  // Read before ReadValue, which looks up the limits and the value type through m_nParameterID.
  m_nParameterID = SelectedValue(IDC_PARAMETER);
  m_nFrameID = SelectedValue(IDC_FRAME_ID);
  m_nInputOutput = SelectedValue(IDC_INPUT_OUTPUT);
  m_nMatrixLevel = SelectedValue(IDC_MATRIX_LEVEL);
  // The list exists only in editors with a logical operator; Combo would dereference a null
  // pointer in the others.
  if (m_bLogicalOperator) m_nLogicalOperator = SelectedValue(IDC_OPERATOR);
  // For a parameter without groups the hidden list is empty, so this gives -1.
  m_nGroup = SelectedValue(IDC_GROUP);
  ReadValue();
  EndDialog(IDOK);
}
