// CNX_DiagnosticModeDlg: the ranges, pace and kind of the panel's
// diagnostic take sequence. The caller fills the fields (1-based numbers)
// before the modal run and reads them after OK.
#pragma once

#include "platform/ui/Dialog.h"

class CNX_DiagnosticModeDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_DiagnosticModeDlg)

 public:
  static constexpr UINT IDD = 152;
  enum : int {
    IDC_FIRST_DEST = 1190,
    IDC_LAST_DEST = 1191,
    IDC_FIRST_SOURCE = 1192,
    IDC_LAST_SOURCE = 1193,
    IDC_INTERVAL = 1194,
    IDC_MODE = 1195,
  };

  explicit CNX_DiagnosticModeDlg(CWnd* pParent = nullptr);

  int m_firstDestination = 1;
  int m_lastDestination = 1;
  int m_firstSource = 1;
  int m_lastSource = 1;
  int m_interval = 1000;
  int m_options = 0;
  // 0 take sweeps, 1 diagonal, 2 anti-diagonal, 3 every crosspoint in
  // turn, 4 random sources, 5 random sources and destinations.
  int m_mode = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
