#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/FrameHelp.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterMatrixOutputLevel, CPropertyPage)

using Page = CNX_EditRouterMatrixOutputLevel;

namespace {

const DialogTemplate& OutputLevelTemplate() {
  using namespace dlg;
  constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  static const DialogTemplate t{Page::IDD,
                                "Output Monitoring",
                                300,
                                170,
                                WS_CHILD | WS_CAPTION,
                                {
                                    GROUPBOX("Output Monitoring Matrix", IDC_STATIC, 7, 7, 286, 156),
                                    LTEXT("", Page::IDC_TYPE_TEXT, 20, 22, 260, 10),
                                    LTEXT("", Page::IDC_SIZE_TEXT, 20, 36, 260, 10),
                                    LTEXT("", Page::IDC_SIGNAL_TEXT, 20, 50, 260, 10),
                                    GROUPBOX("Settings", IDC_STATIC, 20, 68, 260, 84),
                                    LTEXT("Level:", 493, 34, 86, 70, 9),
                                    COMBOBOX(Page::IDC_LEVEL, 110, 84, 60, 120, kList),
                                    LTEXT("Destination:", 494, 34, 106, 70, 9),
                                    COMBOBOX(Page::IDC_DESTINATION, 110, 104, 60, 120, kList),
                                    LTEXT("First Source:", 500, 34, 126, 70, 9),
                                    COMBOBOX(Page::IDC_FIRST_SOURCE, 110, 124, 60, 120, kList),
                                }};
  return t;
}

}  // namespace

CNX_EditRouterMatrixOutputLevel::CNX_EditRouterMatrixOutputLevel() : CPropertyPage(OutputLevelTemplate()) {
  MapControl(CBN_SELCHANGE, IDC_LEVEL, &Page::OnLevelChanged);
  MapControl(CBN_SELCHANGE, IDC_DESTINATION, &Page::OnDestinationChanged);
  MapControl(CBN_SELCHANGE, IDC_FIRST_SOURCE, &Page::OnFirstSourceChanged);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

CNX_EditRouterMatrixOutputLevel::CNX_EditRouterMatrixOutputLevel(CNX_RouterFrame* pFrame)
    : CNX_EditRouterMatrixOutputLevel() {
  m_pFrame = pFrame;
}

CNX_EditRouterMatrixOutputLevel::~CNX_EditRouterMatrixOutputLevel() = default;

BOOL CNX_EditRouterMatrixOutputLevel::OnSetActive() {
  const CNX_MatrixManager* pMatrices = m_pFrame ? m_pFrame->GetMatrixManager() : nullptr;
  m_pMatrix = pMatrices ? pMatrices->GetMatrix(pMatrices->GetSelectedIndex()) : nullptr;
  auto* pLevel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL));
  auto* pDestination = static_cast<CComboBox*>(GetDlgItem(IDC_DESTINATION));
  auto* pSource = static_cast<CComboBox*>(GetDlgItem(IDC_FIRST_SOURCE));
  pLevel->ResetContent();
  pDestination->ResetContent();
  pSource->ResetContent();
  for (int id : {IDC_TYPE_TEXT, IDC_SIZE_TEXT, IDC_SIGNAL_TEXT}) SetDlgItemText(id, "");
  if (!m_pMatrix) return CPropertyPage::OnSetActive();

  framepages::FillLevels(pLevel, framepages::LevelCount(m_pFrame));
  pLevel->SetCurSel(m_pMatrix->GetOutputMonitoringLevel());
  CString text;
  for (int k = 1; k <= kDestinations; ++k) {
    text.Format("%d", k);
    pDestination->AddString(text);
  }
  pDestination->SetCurSel(m_pMatrix->GetOutputMonitoringDestination());
  framepages::FillOffsets(pSource, true);
  pSource->SetCurSel(m_pMatrix->GetOutputMonitoringSourceOffset() / 8);

  text.Format(" Matrix Type:  %s ", CNX_Matrix::GetTypeName(m_pMatrix->GetMatrixType()));
  SetDlgItemText(IDC_TYPE_TEXT, text);
  text.Format(" Matrix Size:  %dx1 ", m_pMatrix->GetMatrixSize()->GetLogicalOutputs());
  SetDlgItemText(IDC_SIZE_TEXT, text);
  const CNX_Component* pFirst = m_pMatrix->GetComponentManager()->GetComponent(0);
  text.Format(" Signal Type:  %s ", pFirst ? CNX_AltrivonTables::SignalTypeName(pFirst->GetSignalType()) : "");
  SetDlgItemText(IDC_SIGNAL_TEXT, text);
  return CPropertyPage::OnSetActive();
}

void CNX_EditRouterMatrixOutputLevel::OnLevelChanged() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_LEVEL))->GetCurSel();
  if (m_pMatrix && sel >= 0) m_pMatrix->SetOutputMonitoringLevel(sel);
}

void CNX_EditRouterMatrixOutputLevel::OnDestinationChanged() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_DESTINATION))->GetCurSel();
  if (m_pMatrix && sel >= 0) m_pMatrix->SetOutputMonitoringDestination(sel);
}

void CNX_EditRouterMatrixOutputLevel::OnFirstSourceChanged() {
  const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_FIRST_SOURCE))->GetCurSel();
  if (m_pMatrix && sel >= 0) m_pMatrix->SetOutputMonitoringSourceOffset(sel * 8);
}
