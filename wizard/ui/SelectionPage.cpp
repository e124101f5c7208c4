/*
 * Runs both list-picking steps from one body of code, with the differences read from m_kind.
 * OnInitDialog fills the dual-list manager from the stored choice and the engine, OnCommand gives
 * the manager the first look at control messages, and OnWizardNext copies its selected keys back
 * into the settings. Keys are the zero-based entry numbers.
 */
#include "wizard/ui/SelectionPage.h"

#include <set>

#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WinApp.h"
#include "wizard/PanelSettings.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CSelectionPage, CWizardPage)

CSelectionPage::CSelectionPage(UINT nIDTemplate, const SelectionPageKind& kind)
    : CWizardPage(nIDTemplate), m_kind(kind) {}

BOOL CSelectionPage::OnInitDialog() {
  CLumbrixSheet* sheet = GetSheet();
  const std::vector<int>& chosen = sheet->m_settings.*m_kind.list;
  int count = 0;
  {
    CWaitCursor wait;
    const bool attached = sheet->AttachEngine(this);
    // Without an engine the count is 0: nothing is offered as available, but the entries already
    // chosen are still listed under fallback names.
    count = attached ? m_kind.count(0) : 0;
    auto nameOf = [&](int index) {
      char name[50] = {};
      if (attached) m_kind.name(index, name, 0);
      CString text(name);
      // Numbers shown to the user start at 1, so index 4 of the sources becomes "Source 5".
      if (text.IsEmpty()) text.Format(WizardString(m_kind.idsFallbackName), index + 1);
      return text;
    };
    // An entry listed twice in the file is offered once.
    std::set<int> taken;
    for (int index : chosen)
      if (taken.insert(index).second) m_manager.AddSelected(nameOf(index), static_cast<DWORD>(index));
    for (int i = 0; i < count; ++i)
      if (!taken.count(i)) m_manager.AddAvailable(nameOf(i), static_cast<DWORD>(i));
    if (attached) sheet->DetachEngine(this);
  }
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_VISIBLE_SPIN))) spin->SetRange32(0, count);
  m_manager.Initialize(this, IDC_AVAILABLE, IDC_DESIRED, IDC_MOVE, IDC_MOVE_ALL, IDC_REMOVE, IDC_REMOVE_ALL, IDC_TOP,
                       IDC_UP, IDC_DOWN, IDC_BOTTOM, IDC_SORT_ID, IDC_SORT_NAME);
  return CWizardPage::OnInitDialog();
}

BOOL CSelectionPage::OnSetActive() {
  if (m_kind.setsButtons) SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  const BOOL result = CWizardPage::OnSetActive();
  PanelSettings& s = GetSheet()->m_settings;
  int& visible = s.*m_kind.visible;
  if (visible < 2) {
    // The style indexes visibleDefaults, so it is tested first; an unknown one gives 1. A stored 0
    // for sources with the multi-bus style becomes 8.
    const bool known = s.panelStyle >= WIZARD_STYLE_SINGLE_BUS && s.panelStyle <= WIZARD_STYLE_MATRIX;
    visible = known ? m_kind.visibleDefaults[s.panelStyle] : 1;
    SetDlgItemInt(IDC_VISIBLE, static_cast<UINT>(visible));
  }
  return result;
}

void CSelectionPage::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VISIBLE, GetSheet()->m_settings.*m_kind.visible);
}

BOOL CSelectionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_manager.OnCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CWizardPage::OnCommand(wParam, lParam);
}

LRESULT CSelectionPage::OnWizardNext() {
  if (!UpdateData(TRUE)) return -1;
  PanelSettings& s = GetSheet()->m_settings;
  const std::vector<DWORD>& keys = m_manager.GetSelectedKeys();
  const int visible = s.*m_kind.visible;
  if (keys.empty()) {
    Report(m_kind.idsNoneChosen, IDS_CAPTION_ERROR);
    return -1;
  }
  if (visible < 1) {
    Report(m_kind.idsNoneVisible, IDS_CAPTION_ERROR);
    return -1;
  }
  if (visible > kMaxComfortableVisible) {
    CString text;
    text.Format(WizardString(m_kind.idsTooMany), kMaxComfortableVisible);
    // Only a warning: OK goes on with the large number, Cancel stays on the page.
    if (ReportText(text, IDS_CAPTION_WARNING, MB_OKCANCEL) == IDCANCEL) return -1;
  }
  std::vector<int>& list = s.*m_kind.list;
  // Reached only when the checks have passed, so a refused Next leaves the stored list as it was.
  list.assign(keys.begin(), keys.end());
  return CWizardPage::OnWizardNext();
}
