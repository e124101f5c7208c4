// CWarningDialogEx: the "Tieline Change" warning. A frame edit that would
// remove tie lines lists them here and asks whether to go on: "Yes" ends
// with IDOK (the edit stands), "No" with IDCANCEL (the caller undoes it).
//
//   CWarningDialogEx dlg(pParent);
//   dlg.m_lines.Add("...");                  // the lines, in order
//   if (dlg.DoModal() == IDOK) ...
#pragma once

#include "editor/ui/tielines/TieLineHelpDialog.h"
#include "editor/widgets/TEEditControl.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CWarningDialogEx : public CTieLineHelpDialog {
  DECLARE_DYNAMIC(CWarningDialogEx)
 public:
  static constexpr UINT IDD = 499;
  static constexpr int IDC_LINES = 1243;
  static constexpr int IDC_QUESTION = 1244;
  static constexpr UINT kHelpContext = 726;

  explicit CWarningDialogEx(CWnd* pParent = nullptr);
  ~CWarningDialogEx() override;

  // The lines shown; the caller fills them before DoModal.
  CStringArray m_lines;
  // The text shown: every line followed by "\r\n".
  const CString& GetJoinedText() const { return m_strText; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strText;
  CTEEditControl m_textBox;
};
