/*
 * Lists the engine's salvos as copy sources and turns a press of Overwrite or Merge into a source
 * id and an action, which the caller reads once the dialog has ended. The engine window and the
 * target must be set before it opens, because OnInitDialog uses both to build the list. Both
 * buttons go through Close, which falls back to OnCancel when no row is selected.
 */
#include "control/ui/NXCopySalvo.h"

#include "engine/RouterEngine.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"

IMPLEMENT_DYNAMIC(CNXCopySalvo, CDialog)

namespace {

const DialogTemplate& CopySalvoTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CNXCopySalvo::IDD,
                                "Copy Salvo",
                                180,
                                130,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Copy Salvo From:", IDC_STATIC, 7, 7, 100, 8),
                                    LISTBOX(CNXCopySalvo::IDC_SOURCE_LIST, 7, 18, 110, 66,
                                            LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                                    LTEXT("Copy Salvo To:", IDC_STATIC, 7, 90, 100, 8),
                                    LTEXT("", CNXCopySalvo::IDC_TARGET_NAME, 7, 101, 110, 10),
                                    DEFPUSHBUTTON("Overwrite", CNXCopySalvo::IDC_OVERWRITE, 123, 18, 50, 14),
                                    PUSHBUTTON("Merge", CNXCopySalvo::IDC_MERGE, 123, 36, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 123, 54, 50, 14),
                                }};
  return t;
}

}  // namespace

CNXCopySalvo::CNXCopySalvo(CWnd* pParent) : CDialog(CopySalvoTemplate(), pParent) {
  MapCommand(IDC_OVERWRITE, &CNXCopySalvo::OnOverwrite);
  MapCommand(IDC_MERGE, &CNXCopySalvo::OnMerge);
}

BOOL CNXCopySalvo::OnInitDialog() {
  CDialog::OnInitDialog();
  // The results are reset here so that a reused dialog object does not report its previous answer.
  m_source = -1;
  m_action = kActionCancel;
  m_ids.clear();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_LIST));
  const int count = GetSalvoCount(m_engineWindow, 1);
  for (int i = 0; i < count; ++i) {
    const int id = GetSalvoID(m_engineWindow, i, 1);
    // The index i is a position, not a salvo id. With ids 4, 6 and 9 and target 6, the list and
    // m_ids both hold 4 and 9, and row 1 stands for 9.
    if (id < 0 || id == m_target) continue;
    char name[32] = "";
    GetSalvoName(m_engineWindow, id, name, 1);
    if (list) list->SetItemData(list->AddString(name), static_cast<DWORD_PTR>(id));
    m_ids.push_back(id);
  }
  if (list && list->GetCount() > 0) list->SetCurSel(0);
  char target[32] = "";
  if (m_target >= 0) GetSalvoName(m_engineWindow, m_target, target, 1);
  if (CWnd* label = GetDlgItem(IDC_TARGET_NAME)) label->SetWindowText(target);
  return TRUE;
}

void CNXCopySalvo::Close(int action) {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_SOURCE_LIST));
  const int at = list ? list->GetCurSel() : -1;
  // Nothing to copy from: the buttons act as Cancel.
  if (at < 0) {
    OnCancel();
    return;
  }
  // The id is taken from the row before the dialog ends, as the list box goes with the window.
  m_source = static_cast<int>(list->GetItemData(at));
  m_action = action;
  EndDialog(IDOK);
}

void CNXCopySalvo::OnCancel() {
  // m_source stays -1 on this path, since only a Close with a selected row sets it.
  m_action = kActionCancel;
  CDialog::OnCancel();
}
