#include "editor/ui/logicaldb/NX_SortByDialog.h"

#include "common/RouterImage.h"
#include "editor/model/logicaldb/CompareNaturalNames.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_SortByDialog, CNX_LogicalDbDialog)

namespace {

using SortDlg = CNX_SortByDialog;

const DialogTemplate& SortByTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      SortDlg::IDD, "Print Database", 200, 100, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Sort By", IDC_STATIC, 7, 7, 130, 86),
          AUTORADIOBUTTON("Logical Index", SortDlg::IDC_LOGICAL_INDEX, 14, 20, 110, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Logical Name", SortDlg::IDC_LOGICAL_NAME, 14, 34, 110, 10),
          AUTORADIOBUTTON("Physical Index on Level", SortDlg::IDC_PHYSICAL_INDEX, 14, 48, 110, 10),
          COMBOBOX(SortDlg::IDC_LEVELS, 24, 62, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
          DEFPUSHBUTTON("OK", IDOK, 143, 7, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 143, 25, 50, 14),
          PUSHBUTTON("Help", CNX_LogicalDbDialog::IDC_HELP_BUTTON, 143, 43, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_SortByDialog::CNX_SortByDialog(const CRouterImage* pImage, CWnd* pParent, int nPreselectedChoice)
    : CNX_LogicalDbDialog(SortByTemplate(), pParent, kHelpTopic),
      m_pImage(pImage),
      m_nPreselectedChoice(nPreselectedChoice),
      m_nChoice(nPreselectedChoice) {
  MapCommand(IDC_LOGICAL_INDEX, [this] { OnChoice(0); });
  MapCommand(IDC_LOGICAL_NAME, [this] { OnChoice(1); });
  MapCommand(IDC_PHYSICAL_INDEX, [this] { OnChoice(2); });
}

CNX_SortByDialog::~CNX_SortByDialog() = default;

BOOL CNX_SortByDialog::OnInitDialog() {
  CNX_LogicalDbDialog::OnInitDialog();
  auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LEVELS));
  if (!list) return TRUE;

  // The enabled levels in natural name order: each goes before the first
  // item that does not sort before it.
  const CNXBitFlag enabled = m_pImage ? m_pImage->GetLevelEnableFlags() : CNXBitFlag();
  for (int level = 0; level < 16; ++level) {
    if (!enabled.TestBit(level)) continue;
    char name[32] = {};
    m_pImage->GetLevelName(level, name);
    int at = 0;
    CString other;
    for (const int count = list->GetCount(); at < count; ++at) {
      list->GetLBText(at, other);
      if (CompareNaturalNames(other, name) >= 0) break;
    }
    const int index = list->InsertString(at, name);
    if (index >= 0) list->SetItemData(index, static_cast<DWORD_PTR>(level));
  }

  // The physical order is kept only when the preselected level is enabled.
  int button = IDC_LOGICAL_INDEX;
  m_nChoice = 0;
  if (m_nPreselectedChoice == 1) {
    button = IDC_LOGICAL_NAME;
    m_nChoice = 1;
  } else if (m_nPreselectedChoice == 2 && enabled.TestBit(m_nLevel)) {
    button = IDC_PHYSICAL_INDEX;
    m_nChoice = 2;
  }
  CheckRadioButton(IDC_LOGICAL_INDEX, IDC_PHYSICAL_INDEX, button);
  list->EnableWindow(m_nChoice == 2);

  int selected = 0;
  for (int i = 0; i < list->GetCount(); ++i)
    if (static_cast<int>(list->GetItemData(i)) == m_nLevel) selected = i;
  list->SetCurSel(list->GetCount() ? selected : -1);
  return TRUE;
}

void CNX_SortByDialog::OnChoice(int nChoice) {
  m_nChoice = nChoice;
  EnableItem(IDC_LEVELS, nChoice == 2);
}

void CNX_SortByDialog::OnOK() {
  if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_LEVELS))) {
    const int selected = list->GetCurSel();
    if (selected >= 0) m_nLevel = static_cast<int>(list->GetItemData(selected));
  }
  CNX_LogicalDbDialog::OnOK();
}
