/*
 * Adapts the shared rule editor to control rules, whose parameter and input lists do not depend on
 * the frame. The parameter list is therefore filled once, when the definitions are loaded, and a
 * frame change only switches the editing controls on or off. The template has no operator list, so
 * the overrides here never touch that control.
 */
#include "editor/ui/alarms/EditControllingParametricInformation.h"

#include "editor/model/alarms/NX_NumOperatorLookup.h"
#include "platform/ui/ComboBox.h"

IMPLEMENT_DYNAMIC(CEditControllingParametricInformation, CEditParametricInformation)

CEditControllingParametricInformation::CEditControllingParametricInformation(CWnd* pParent)
    : CEditParametricInformation(IDD, FALSE, CNX_NumOperatorLookup::kWrite, pParent) {}

CEditControllingParametricInformation::~CEditControllingParametricInformation() = default;

BOOL CEditControllingParametricInformation::OffersAccess(int nAccess) const {
  return nAccess == CValidParametricInformation::kReadWrite || nAccess == CValidParametricInformation::kWriteOnly;
}

void CEditControllingParametricInformation::SelectInitialFrame() {
  CComboBox& frames = Combo(IDC_FRAME_ID);
  int nIndex = -1;
  // m_nDefaultFrame is a position in the list, while m_nFrameID is the value stored with an item.
  // The two differ once FillFrameList has left out an ID: without device 3, frame 4 stands at
  // position 3.
  if (m_nFrameID == -1) nIndex = m_nDefaultFrame;
  else nIndex = FindValue(frames, m_nFrameID);
  if (nIndex < 0 && frames.GetCount() > 0) nIndex = 0;
  frames.SetCurSel(nIndex);
  m_nFrameID = SelectedValue(IDC_FRAME_ID);
}

// The writable parameters, whatever frame is chosen.
void CEditControllingParametricInformation::OnDefinitionsLoaded() {
  // Replaces the base step, which fills the operator list. That control is absent here, and Combo
  // would dereference a null pointer for it.
  CComboBox& parameters = Combo(IDC_PARAMETER);
  for (const auto& [dwId, name] : m_parameters) AddItem(parameters, name, static_cast<int>(dwId));
}

void CEditControllingParametricInformation::RefreshForParameter() {
  CComboBox& parameters = Combo(IDC_PARAMETER);
  // Nothing to choose: the refresh ends here and only Cancel is left.
  if (parameters.GetCount() == 0) {
    EnableEditing(false);
    return;
  }
  int nIndex = m_nParameterID == -1 ? -1 : FindValue(parameters, m_nParameterID);
  // A new rule, or one whose parameter is not offered, falls back to the first parameter.
  if (nIndex < 0) nIndex = 0;
  parameters.SetCurSel(nIndex);
  m_nParameterID = SelectedValue(IDC_PARAMETER);
  if (const CParameter* p = FindDefinition(m_nParameterID)) {
    ShowValueControls(*p);
    FillGroup(*p);
    FillConditions(*p);
    FillMatrixLevel(*p);
    FillInputOutput(*p);
    // FillInputOutput leaves the fixed list without a selection, so the rule's input or output is
    // chosen here.
    SelectOrFirst(IDC_INPUT_OUTPUT, m_nInputOutput);
  }
  EnableEditing(m_nDefaultFrame >= 0);
}

void CEditControllingParametricInformation::OnFrameChanged() {
  m_nFrameID = SelectedValue(IDC_FRAME_ID);
  if (const CNX_DownloadableDevice* pDevice = FindFrame(m_nFrameID)) EnableEditing(IsQualifyingFrame(pDevice));
}

void CEditControllingParametricInformation::OnMatrixLevelChanged() {
  // The base version would refill the inputs from the frame; here they are fixed and only the
  // choice is stored.
  m_nMatrixLevel = SelectedValue(IDC_MATRIX_LEVEL);
}

void CEditControllingParametricInformation::EnableEditing(bool bEnable) {
  const BOOL b = bEnable && Combo(IDC_PARAMETER).GetCount() > 0;
  // The frame list and Cancel are not in this set, so another frame can still be chosen while
  // editing is off.
  for (int nID : {IDC_PARAMETER, IDC_MATRIX_LEVEL, IDC_INPUT_OUTPUT, IDC_CONDITION, IDC_VALUE_LIST, IDC_GROUP,
                  IDC_PARAMETER_LABEL, IDC_MATRIX_LABEL, IDC_LEVEL_LABEL, IDC_INPUT_LABEL, IDC_GROUP_LABEL,
                  IDC_CONDITION_LABEL, IDC_VALUE_LABEL, IDOK}) {
    if (CWnd* pItem = GetDlgItem(nID)) pItem->EnableWindow(b);
  }
}
