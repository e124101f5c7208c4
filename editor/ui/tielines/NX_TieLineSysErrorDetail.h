// CNX_TieLineSysErrorDetail: "Error Description", what one issue code of
// the combiner-system error report means and what the user can do about
// it.
#pragma once

#include "editor/ui/tielines/TieLineHelpDialog.h"
#include "platform/core/String.h"

class CNX_TieLineSysErrorDetail : public CTieLineHelpDialog {
  DECLARE_DYNAMIC(CNX_TieLineSysErrorDetail)
 public:
  static constexpr UINT IDD = 334;
  static constexpr int IDC_SOLUTION = 713;
  static constexpr int IDC_PROBLEM = 727;
  static constexpr UINT kHelpContext = 823;

  CNX_TieLineSysErrorDetail(int nIssueCode, CWnd* pParent = nullptr);
  ~CNX_TieLineSysErrorDetail() override;

  // The problem and solution texts of an issue code.
  static CString GetProblemText(int nIssueCode);
  static CString GetSolutionText(int nIssueCode);
  // The issue list's text of a code; empty for codes without one.
  static CString GetIssueText(int nIssueCode);

  BOOL OnInitDialog() override;

 private:
  int m_nIssueCode;
};
