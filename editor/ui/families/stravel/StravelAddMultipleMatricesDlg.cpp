/*
 * Fills two drop-down lists and turns their selections into a matrix count, a starting level and a
 * same-level flag. The two entry lists (or just their sizes, through SetCounts) and the
 * one-per-matrix flag have to be set before DoModal, because OnInitDialog derives the offered
 * counts from them once. OnOK copies the choices to the public result fields, and the per-matrix
 * getters then divide the list sizes by the stored count.
 */
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"

#include <algorithm>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CStravelAddMultipleMatricesDlg, CDialog)

namespace {

using MultiDlg = CStravelAddMultipleMatricesDlg;

const DialogTemplate& MultipleTemplate() {
  using namespace dlg;
  constexpr DWORD kDrop = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // Built on the first call and kept until the program ends, so the reference handed to the dialog
  // base stays valid.
  static const DialogTemplate t{MultiDlg::IDD,
                                "Add Multiple Matrices",
                                180,
                                82,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("# of Matrices:", IDC_STATIC, 7, 9, 60, 9),
                                    COMBOBOX(MultiDlg::IDC_COUNT, 75, 7, 50, 120, kDrop),
                                    LTEXT("Starting Level:", IDC_STATIC, 7, 27, 60, 9),
                                    COMBOBOX(MultiDlg::IDC_LEVEL, 75, 25, 50, 120, kDrop),
                                    AUTOCHECKBOX("Apply same level to all matrices", MultiDlg::IDC_SAME_LEVEL, 7, 44, 160, 10,
                                                 WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 68, 61, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 123, 61, 50, 14),
                                }};
  return t;
}

}  // namespace

CStravelAddMultipleMatricesDlg::CStravelAddMultipleMatricesDlg(CWnd* pParent)
    : CDialog(MultipleTemplate(), pParent),
      m_pCount(std::make_unique<CComboBox>()),
      m_pLevel(std::make_unique<CComboBox>()) {
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

CStravelAddMultipleMatricesDlg::~CStravelAddMultipleMatricesDlg() = default;

void CStravelAddMultipleMatricesDlg::SetCounts(int nFirst, int nSecond) {
  m_firstList.RemoveAll();
  m_secondList.RemoveAll();
  for (int i = 0; i < nFirst; ++i) m_firstList.Add(static_cast<WORD>(i));
  for (int i = 0; i < nSecond; ++i) m_secondList.Add(static_cast<WORD>(i));
}

// With the flag set the shorter list is the limit: 10 and 6 entries allow 6 matrices. With it
// cleared, 10 and 6 give min(5, 6, 32) = 5, and an odd last entry of the first list is dropped by
// the integer division.
int CStravelAddMultipleMatricesDlg::MaxMatrices(int nFirst, int nSecond, int nOnePerMatrix) {
  if (nOnePerMatrix) return std::min(nFirst, nSecond);
  return std::min({nFirst / 2, nSecond, 32});
}

BOOL CStravelAddMultipleMatricesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pCount->SubclassDlgItem(IDC_COUNT, this);
  m_pLevel->SubclassDlgItem(IDC_LEVEL, this);
  const int n = MaxMatrices(static_cast<int>(m_firstList.GetSize()), static_cast<int>(m_secondList.GetSize()),
                            m_nOnePerMatrix);
  CString text;
  // A limit of 0 or 1 adds no row. The list then has no selection, and OnOK reports a count of 0.
  for (int d = 2; d <= n; ++d) {
    text.Format("%d", d);
    // The number travels as item data because position and value differ: row 0 stands for 2
    // matrices.
    m_pCount->SetItemData(m_pCount->AddString(text), static_cast<DWORD_PTR>(d));
  }
  m_pCount->SetCurSel(m_pCount->GetCount() > 0 ? 0 : -1);
  for (int level = 0; level < 16; ++level) {
    text.Format("%d", level);
    m_pLevel->SetItemData(m_pLevel->AddString(text), static_cast<DWORD_PTR>(level));
  }
  m_pLevel->SetCurSel(0);
  return TRUE;
}

void CStravelAddMultipleMatricesDlg::OnOK() {
  const int count = m_pCount->GetCurSel();
  // A count of 0 is a valid result here: PerMatrix tests for it and returns 0 instead of dividing
  // by it.
  m_nMatrixCount = count >= 0 ? static_cast<int>(m_pCount->GetItemData(count)) : 0;
  const int level = m_pLevel->GetCurSel();
  m_nStartingLevel = level >= 0 ? static_cast<int>(m_pLevel->GetItemData(level)) : 0;
  m_nSameLevel = IsDlgButtonChecked(IDC_SAME_LEVEL) == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
