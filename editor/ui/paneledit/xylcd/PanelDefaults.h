// CPanelDefaults: "Panel Defaults", the functions every new hardware panel
// gives its function keys A and B (codes 7-39, by name). The caller sets
// both codes before the run and reads them after OK.
#pragma once

#include "platform/ui/Dialog.h"

class CPreferences;

class CPanelDefaults : public CDialog {
  DECLARE_DYNAMIC(CPanelDefaults)
 public:
  static constexpr UINT IDD = 127;
  static constexpr int IDC_KEY_A = 209, IDC_KEY_B = 208;
  static constexpr int kFirstCode = 7, kLastCode = 39;
  static constexpr UINT kHelpContext = 815;

  explicit CPanelDefaults(CWnd* pParent = nullptr);

  void SetKeyA(int nCode) { m_nKeyA = nCode; }
  void SetKeyB(int nCode) { m_nKeyB = nCode; }
  int GetKeyA() const { return m_nKeyA; }
  int GetKeyB() const { return m_nKeyB; }
  // The name the lists show for a code of 7-39.
  static const char* NameOfCode(int nCode);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  int m_nKeyA = 8;
  int m_nKeyB = 9;
};

// "&Panel Defaults...": the dialog on the preferences' two codes; after OK
// both are stored and the preferences saved. True on OK.
bool EditPanelDefaults(CPreferences& preferences, CWnd* pParent = nullptr);
