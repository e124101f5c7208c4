/*
 * Lets the user pick a poll interval in seconds and stores it in the definition at once. Item
 * index and interval differ by one in both directions, so the list must stay in ascending order
 * from 1 without gaps.
 */
#include "editor/ui/paneledit/buttons/NX_EditPanelStatusButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_EditPanelStatusButton, CNX_EditButtonFuncWnd)

CNX_EditPanelStatusButton::CNX_EditPanelStatusButton() {
  MapControl(CBN_SELCHANGE, IDC_INTERVAL, [this] {
    const int nSel = m_pInterval->GetCurSel();
    // Item 0 is one second, so picking item 9 stores 10. A negative index, no selection, changes
    // nothing.
    if (nSel >= 0) m_pDefinition->SetPollInterval(nSel + 1);
  });
}

void CNX_EditPanelStatusButton::CreateControls() {
  m_pInterval = AddCombo(IDC_INTERVAL, "PollInterval", 0);
  AddStatic("Poll Interval:", 205, "PollIntervalText");
  AddStatic("Seconds", 215, "SecondsText");
}

void CNX_EditPanelStatusButton::LoadValues() {
  for (int n = 1; n <= 30; ++n) {
    CString text;
    text.Format("%2d", n);
    m_pInterval->AddString(text);
  }
  // The reverse step: a stored interval of 10 selects item 9.
  SelectEntry(*m_pInterval, m_pDefinition->GetPollInterval() - 1);
}
