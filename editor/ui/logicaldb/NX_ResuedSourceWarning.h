// CNX_ResuedSourceWarning: "Resued Source Warning": explains why a level
// cell of the source grid is flagged as reusing a physical source and
// offers to switch that warning off.
#pragma once

#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"
#include "platform/core/String.h"

class CNX_ResuedSourceWarning : public CNX_LogicalDbDialog {
  DECLARE_DYNAMIC(CNX_ResuedSourceWarning)

 public:
  static constexpr UINT IDD = 199;
  static constexpr int IDC_MESSAGE = 372;
  static constexpr int IDC_DISABLE = 348;
  // The message holds at most this many characters.
  static constexpr int kMaxMessage = 503;

  explicit CNX_ResuedSourceWarning(CWnd* pParent = nullptr);
  ~CNX_ResuedSourceWarning() override;

  // Replaces the resource text "Error Message" when the dialog starts.
  void SetMessage(const char* lpszMessage);
  // 1 when "Disable this Warning" was checked at closing.
  int GetDisable() const { return m_bDisable; }

  BOOL OnInitDialog() override;

 private:
  CString m_strMessage;
  int m_bDisable = 0;
};
