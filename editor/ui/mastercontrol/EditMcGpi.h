// CEditMcGpi: "     GPI     ", the functions of the frame's 36
// general-purpose inputs with their polarity, trigger and inactive state.
// A line carries at most one function; the virtual keyers' on-air
// functions bind the keyer page's entries. A working copy of the frame's GPI
// table; the sheet stores it after OK.
#pragma once

#include <vector>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"

class CEditMcGpi : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMcGpi)
 public:
  static constexpr UINT IDD = 276;
  enum : int {
    IDC_LINES = 1001,
    IDC_FUNCTION = 587,
    IDC_POLARITY = 588,
    IDC_TRIGGER = 589,
    IDC_INACTIVE = 590,
    IDC_GROUP = 654,
  };
  static constexpr int kHelpTopic = 776;
  static constexpr int kLines = CCfgMasterControl::kGpioLines;

  explicit CEditMcGpi(CEditVestraMasterControl* pSheet);

  // The 109 GPI functions in list order ("No Assignment" first).
  static const std::vector<McCodeText16>& FunctionTable();
  // A function's text (empty for 0 or a code without one).
  static CString FunctionText(int nCode);

  const McGpioEntry (&GetGpiTable() const)[kLines] { return m_table; }
  int GetCurrentLine() const { return m_nLine; }
  bool GetFunction(int nLine, int& nCode) const;
  bool FindFunction(int& nLine, int nCode) const;
  // Stores the code (up to 116) on the line.
  void AssignFunction(int nLine, int nCode);

  static CString RowText(int nLine, const McGpioEntry& entry);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

 private:
  void Release(int nCode);
  void FillList();
  void ShowLine(int nLine);
  void SaveLine();
  void OnSelectRow();
  void OnFunction();
  void OnOption();

  McGpioEntry m_table[kLines] = {};
  int m_nLine = 0;
};
