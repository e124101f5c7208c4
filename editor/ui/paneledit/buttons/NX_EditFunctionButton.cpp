/*
 * Offers a fixed set of function codes as one group of radio buttons, and a click stores the
 * button's code in the definition at once. One table drives everything: row i gives the caption,
 * the code and the control ID IDC_FIRST + i. LoadValues needs the buttons that CreateControls
 * made.
 */
#include "editor/ui/paneledit/buttons/NX_EditFunctionButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditFunctionButton, CNX_EditButtonFuncWnd)

namespace {

struct Choice {
  const char* caption;
  int code;
  const char* key;
};

// The row's place sets its control ID: "Window Select" is row 7, so it has ID 707 and sets code
// 22. The row count must equal kChoices; a missing row would be zero-filled and give a button
// without caption or key.
const Choice kChoiceTable[CNX_EditFunctionButton::kChoices] = {
    {"Take", 7, "Take"},
    {"Panel Enable", 8, "PanelEnable"},
    {"Shift", 11, "Shift"},
    {"Clear All", 12, "Clear"},
    {"Back Space", 21, "BackSpace"},
    {"Scroll Up", 24, "ScrollUp"},
    {"Scroll Down", 25, "ScrollDown"},
    {"Window Select", 22, "WindowSelect"},
    {"Window Clear", 23, "WindowClear"},
    {"Page Up", 34, "PageUp"},
    {"Page Down", 35, "PageDown"},
    {"Destination Status", 36, "DestinationStatus"},
    {"Source Status", 37, "SourceStatus"},
};

}  // namespace

CNX_EditFunctionButton::CNX_EditFunctionButton() {
  for (int i = 0; i < kChoices; ++i) {
    // The index is captured by value, since the loop variable is gone when the click arrives.
    MapCommand(IDC_FIRST + i, [this, i] { m_pDefinition->SetFunctionCode(kChoiceTable[i].code); });
  }
}

void CNX_EditFunctionButton::CreateControls() {
  for (int i = 0; i < kChoices; ++i) {
    // WS_GROUP on the first button alone starts the group, so checking one button clears the
    // others.
    AddButton(kChoiceTable[i].caption, IDC_FIRST + i, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
              kChoiceTable[i].key, true, i == 0);
  }
}

void CNX_EditFunctionButton::LoadValues() {
  const int nCode = m_pDefinition->GetFunctionCode();
  for (int i = 0; i < kChoices; ++i) {
    // A code that is not in the table checks no button, and the definition keeps that code until
    // the user clicks one.
    if (kChoiceTable[i].code == nCode) m_pDialog->CheckRadioButton(IDC_FIRST, IDC_FIRST + kChoices - 1, IDC_FIRST + i);
    m_pDialog->GetDlgItem(IDC_FIRST + i)->EnableWindow(m_allowed.TestBit(kChoiceTable[i].code) ? TRUE : FALSE);
  }
}
