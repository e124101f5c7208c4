// CEditMCGpo: "  GPO  ", the functions of the frame's 36 general-purpose
// outputs with their polarity and duration. A line carries at most one
// function. A machine-command function binds the command of its source
// (primary inputs, audio-over sources and preview) to the line, and taking
// it away
// releases the command. A working copy of the frame's GPO table; the sheet
// stores it after OK.
#pragma once

#include <vector>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "editor/ui/mastercontrol/NX_VestraMcEditHelper.h"

class CEditMCGpo : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCGpo)
 public:
  static constexpr UINT IDD = 277;
  enum : int {
    IDC_LINES = 1001,
    IDC_FUNCTION = 591,
    IDC_POLARITY = 592,
    IDC_DURATION = 593,
    IDC_GROUP = 653,
  };
  static constexpr int kHelpTopic = 777;
  static constexpr int kLines = CCfgMasterControl::kGpioLines;
  static constexpr std::uint32_t kStayOn = 0xFFFFFFFFu;
  static constexpr std::uint32_t kMaxDuration = 1000;

  explicit CEditMCGpo(CEditVestraMasterControl* pSheet);

  // The 267 GPO functions in list order ("No Assignment" first).
  static const std::vector<McCodeText16>& FunctionTable();
  // A function's text (empty for 0 or a code without one).
  static CString FunctionText(int nCode);
  // A machine command's code: primary inputs, key and audio-over sources
  // and the audio-over preview.
  static bool IsMachineCommand(int nCode);

  const McGpioEntry (&GetGpoTable() const)[kLines] { return m_table; }
  int GetCurrentLine() const { return m_nLine; }
  bool GetFunction(int nLine, int& nCode) const;
  bool FindFunction(int& nLine, int nCode) const;
  // Releases the line's old function on its source's page, then stores
  // the code (up to 300).
  void AssignFunction(int nLine, int nCode);

  static CString RowText(int nLine, const McGpioEntry& entry);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 private:
  void Release(int nCode);
  void Bind(int nLine, int nCode);
  void ClearHolders(int nCode);
  void FillList();
  void ShowLine(int nLine);
  void SaveLine();
  void OnSelectRow();
  void OnFunction();
  void OnPolarity();
  void OnDuration();

  McGpioEntry m_table[kLines] = {};
  int m_nLine = 0;
};
