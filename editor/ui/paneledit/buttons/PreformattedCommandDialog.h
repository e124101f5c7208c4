// CPreformattedCommandDialog: "Preformatted Command", where a Formatted
// command's text is built from a device id, its slot and the enhanced
// resource card box, and the text's format and reading back.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CPreformattedCommandDialog : public CDialog {
  DECLARE_DYNAMIC(CPreformattedCommandDialog)
 public:
  static constexpr UINT IDD = 275;
  static constexpr int IDC_COMMAND = 611;
  static constexpr int IDC_DEVICE_ID = 821;
  static constexpr int IDC_DEVICE_SPIN = 822;
  static constexpr int IDC_SLOT = 437;
  static constexpr int IDC_ENHANCED = 820;
  static constexpr int kMaxDeviceId = 127;

  explicit CPreformattedCommandDialog(CWnd* pParent = nullptr);

  // "g:R,0,%3X,%X,%X,%X,%04X" of the values.
  static CString Format(int nDeviceId, BOOL bEnhanced, int nSlot);
  // Reads a text of that form back; FALSE (and device 0, upper slot, no
  // enhanced card) when it does not match.
  static BOOL Parse(const CString& text, int& nDeviceId, BOOL& bEnhanced, int& nSlot);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nDeviceId = 0;
  BOOL m_bEnhanced = FALSE;
  // 0 "Upper", 1 "Lower".
  int m_nSlot = 0;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
};
