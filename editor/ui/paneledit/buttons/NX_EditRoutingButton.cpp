/*
 * Switches a key between three function codes by means of two check boxes of which at most one may
 * be set. Derived editors pass the three codes to the constructor, call AddVariantBoxes while
 * creating controls and LoadVariant while loading values. Loading and clicking share
 * OnVariantClicked, so the boxes and the code are brought into step in one place.
 */
#include "editor/ui/paneledit/buttons/NX_EditRoutingButton.h"

#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditRoutingButton, CNX_EditButtonFuncWnd)

CNX_EditRoutingButton::CNX_EditRoutingButton(int nPlain, int nStatusOnly, int nJoystick)
    : m_nPlain(nPlain), m_nStatusOnly(nStatusOnly), m_nJoystick(nJoystick) {
  MapCommand(IDC_STATUS_ONLY, [this] { OnVariantClicked(IDC_STATUS_ONLY); });
  MapCommand(IDC_JOYSTICK, [this] { OnVariantClicked(IDC_JOYSTICK); });
}

void CNX_EditRoutingButton::AddVariantBoxes() {
  // Check boxes and not radio buttons, because clearing both is how the user returns to the plain
  // code.
  AddButton("Status-Only", IDC_STATUS_ONLY, BS_AUTOCHECKBOX, "StatusOnly");
  AddButton("Joystick Override", IDC_JOYSTICK, BS_AUTOCHECKBOX, "JoystickOverride");
}

void CNX_EditRoutingButton::LoadVariant() {
  const int nCode = m_pDefinition->GetFunctionCode();
  if (nCode == m_nStatusOnly) {
    m_pDialog->CheckDlgButton(IDC_STATUS_ONLY, BST_CHECKED);
    // Setting a box in code sends no click, so the handler is called directly to lock the other
    // box.
    OnVariantClicked(IDC_STATUS_ONLY);
  } else if (nCode == m_nJoystick) {
    m_pDialog->CheckDlgButton(IDC_JOYSTICK, BST_CHECKED);
    OnVariantClicked(IDC_JOYSTICK);
  }
  // Done last, so a variant the panel does not allow is disabled even when it is the key's current
  // one.
  if (!m_allowed.TestBit(m_nStatusOnly)) m_pDialog->GetDlgItem(IDC_STATUS_ONLY)->EnableWindow(FALSE);
  if (!m_allowed.TestBit(m_nJoystick)) m_pDialog->GetDlgItem(IDC_JOYSTICK)->EnableWindow(FALSE);
}

void CNX_EditRoutingButton::OnVariantClicked(UINT nID) {
  if (!m_pDialog) return;
  const UINT nOther = nID == IDC_STATUS_ONLY ? IDC_JOYSTICK : IDC_STATUS_ONLY;
  const int nOwnCode = nID == IDC_STATUS_ONLY ? m_nStatusOnly : m_nJoystick;
  const int nOtherCode = nID == IDC_STATUS_ONLY ? m_nJoystick : m_nStatusOnly;
  // With the codes 3, 20 and 18, checking "Joystick Override" gives 18 and clearing it gives 3
  // again.
  int nCode = m_nPlain;
  // An automatic check box has already changed its state when the click arrives, so this reads the
  // new state.
  if (m_pDialog->IsDlgButtonChecked(nID)) {
    m_pDialog->CheckDlgButton(nOther, BST_UNCHECKED);
    m_pDialog->GetDlgItem(nOther)->EnableWindow(FALSE);
    nCode = nOwnCode;
  } else {
    // Clearing a box frees the other one, but only if its code is allowed.
    m_pDialog->GetDlgItem(nOther)->EnableWindow(m_allowed.TestBit(nOtherCode) ? TRUE : FALSE);
  }
  int nOld = 0, nArg1 = 0, nArg2 = 0;
  // Reads the arguments so that they can be written back with the new code; the old code is not
  // used.
  m_pDefinition->GetFunction(nOld, nArg1, nArg2);
  m_pDefinition->SetFunction(nCode, nArg1, nArg2);
}
