// CNX_EditRoutingButton: what the source and crosspoint editors share, the
// "Status-Only" and "Joystick Override" boxes that switch the key between
// its plain, status-only and joystick codes, keeping its arguments.
#pragma once

#include "editor/ui/paneledit/buttons/NX_EditButtonFuncWnd.h"

class CNX_EditRoutingButton : public CNX_EditButtonFuncWnd {
  DECLARE_DYNAMIC(CNX_EditRoutingButton)
 public:
  static constexpr UINT IDC_SOURCE = 510;
  static constexpr UINT IDC_DESTINATION = 700;
  static constexpr UINT IDC_STATUS_ONLY = 601;
  static constexpr UINT IDC_JOYSTICK = 602;

 protected:
  CNX_EditRoutingButton(int nPlain, int nStatusOnly, int nJoystick);
  void AddVariantBoxes();
  // Sets the box of the definition's code and enables the allowed ones.
  void LoadVariant();

 private:
  void OnVariantClicked(UINT nID);
  int m_nPlain;
  int m_nStatusOnly;
  int m_nJoystick;
};
