/*
 * Asks for one of two edits with a pair of radio buttons and records the choice at each click, so
 * GetChoice works after the window is gone. Cancel does not undo a choice, so the caller must look
 * at how the dialog closed first.
 */
#include "editor/ui/logicaldb/NX_PromptOnDoubleClickStatusName.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_PromptOnDoubleClickStatusName, CNX_LogicalDbDialog)

namespace {

const DialogTemplate& StatusNamePromptTemplate() {
  using namespace dlg;
  using Dlg = CNX_PromptOnDoubleClickStatusName;
  static const DialogTemplate t{
      Dlg::IDD, "What do you want to do?", 220, 92, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Do you want to edit the Status Name or change the Physical Index assigned to this Logical Source?",
                Dlg::IDC_QUESTION, 7, 7, 206, 26),
          AUTORADIOBUTTON("Edit Status Name", Dlg::IDC_EDIT_STATUS_NAME, 20, 38, 150, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Edit Physical Index", Dlg::IDC_EDIT_PHYSICAL_INDEX, 20, 52, 150, 10),
          DEFPUSHBUTTON("OK", IDOK, 50, 71, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 120, 71, 50, 14),
      }};
  return t;
}

}  // namespace

// Topic 0 makes F1 do nothing here, and the template has no Help button.
CNX_PromptOnDoubleClickStatusName::CNX_PromptOnDoubleClickStatusName(CWnd* pParent)
    : CNX_LogicalDbDialog(StatusNamePromptTemplate(), pParent, 0) {
  MapCommand(IDC_EDIT_STATUS_NAME, [this] { m_nChoice = kEditStatusName; });
  MapCommand(IDC_EDIT_PHYSICAL_INDEX, [this] { m_nChoice = kEditPhysicalIndex; });
}

CNX_PromptOnDoubleClickStatusName::~CNX_PromptOnDoubleClickStatusName() = default;

BOOL CNX_PromptOnDoubleClickStatusName::OnInitDialog() {
  CNX_LogicalDbDialog::OnInitDialog();
  // Resets the choice together with the button, so the two agree when the same object is shown
  // again.
  m_nChoice = kEditStatusName;
  // Clears the whole id range before checking one, so the two radio ids must stay adjacent.
  CheckRadioButton(IDC_EDIT_STATUS_NAME, IDC_EDIT_PHYSICAL_INDEX, IDC_EDIT_STATUS_NAME);
  return TRUE;
}
