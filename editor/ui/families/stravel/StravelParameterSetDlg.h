// CStravelParameterSetDlg: "Set Parameter", the value editor of one module
// parameter. Online (from the live parameter window) its "Set" button
// sends the value to the frame at once, to every instance of a parent row;
// offline (from the configuring dialog) "OK" hands the value and its text
// back. An enumerated parameter is chosen from a list, any other typed,
// filtered to a decimal number and clamped to the parameter's range.
#pragma once

#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Dialog.h"

class CParameter;
class CStravelInterface;
class CStravelParameterDef;
class CStravelRouter;

class CStravelParameterSetDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelParameterSetDlg)
 public:
  static constexpr UINT IDD = 486;
  static constexpr int IDC_COMBO = 437;
  static constexpr int IDC_PROMPT = 1186;
  static constexpr int IDC_VALUE = 1187;
  static constexpr int IDC_SET = 1188;
  static constexpr int IDC_UNITS = 1206;
  static constexpr int kOnline = 0;
  static constexpr int kOffline = 1;
  static constexpr LPCTSTR kSetCaption = "Parameter Set";
  static constexpr LPCTSTR kLinkFailed = "Communication connection failed.";

  CStravelParameterSetDlg(int nMode, CStravelRouter* pFrame, CWnd* pParent = nullptr);
  ~CStravelParameterSetDlg() override;

  // ---- what the caller fills before DoModal
  void SetChannel(CStravelInterface* pChannel) { m_pChannel = pChannel; }
  void SetDefinition(const CStravelParameterDef* pDefinition) { m_pDefinition = pDefinition; }
  // The rows to set (not owned): one, or every instance of a parent row.
  void SetTargets(const std::vector<CParameter*>& targets) { m_targets = targets; }
  void SetModule(int nGroup, int nSlotKey, LPCTSTR lpszName);
  void SetCurrentValue(int nValue) { m_nCurrentValue = nValue; }

  // ---- what the caller reads afterwards
  int GetSetStatus() const { return m_nSetStatus; }
  int GetNewValue() const { return m_nNewValue; }
  CString GetNewText() const { return m_strNewText; }

  // A value as the edit shows it: value / 10^Precision with Precision decimals.
  static CString ScaledValueText(int nValue, int nPrecision);
  // A typed decimal number times 10^Precision, the further decimals
  // dropped (toward zero); as far as the text reads as a number.
  static int ScaleTypedValue(LPCTSTR lpszText, int nPrecision);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnSet();
  void OnValueChanged();
  // The value the controls give; false when nothing is chosen or typed.
  bool ReadValue(int& nValue, CString& strText) const;

  CStravelInterface* m_pChannel = nullptr;
  const CStravelParameterDef* m_pDefinition = nullptr;
  std::vector<CParameter*> m_targets;
  int m_nGroup = 0;
  int m_nSlotKey = -1;
  CString m_strModule;
  int m_nCurrentValue = -1;
  int m_nNewValue = -1;
  CString m_strNewText;
  int m_nSetStatus = 0;
  CDWordArray m_enumValues;
  CStringArray m_enumNames;
  int m_nRangeCheck = 0;
  int m_nMode;
  CStravelRouter* m_pFrame;
  bool m_bFiltering = false;
};
