// CNX_MorvessaParametricCS: "Clean Switch", the page of the live settings
// that shows, per input of a clean-switch (or clean-quiet-switch) matrix of
// a running frame, whether the input takes part in auto timing, its level,
// its vertical and horizontal timing, whether it is in time and whether
// its signal is present. "Enable" and "Disable" mark the selected rows;
// "Auto Timing" writes the marks and, when the user wants it, runs the
// frame's auto timing; "Bypass Router" switches the frame's processing off
// and on. Every value is read from the frame; nothing is stored.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"
#include "editor/ui/families/morvessa/NX_MorvessaSrcTimingSortedList.h"

class CNX_MorvessaSourceTiming;

class CNX_MorvessaParametricCS : public CNX_MorvessaLivePage {
  DECLARE_DYNAMIC(CNX_MorvessaParametricCS)
 public:
  static constexpr UINT IDD = 373;
  enum : int {
    IDC_STATUS_GROUP = 859,
    IDC_STATUS = 860,
    IDC_ROWS = 856,
    IDC_ENABLE = 844,
    IDC_DISABLE = 1001,
    IDC_AUTO_TIMING = 857,
    IDC_REFRESH = 858,
    IDC_BYPASS = 1424,
  };
  // The pause before the refresh that follows auto timing, and after a
  // bypass change (program milliseconds).
  static constexpr int kAutoTimingPause = 5000;
  static constexpr int kBypassPause = 100;

  CNX_MorvessaParametricCS(CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel, BOOL bCleanQuiet);
  ~CNX_MorvessaParametricCS() override;

  void EnableControls(BOOL bEnable) override;
  UINT HelpContext() const override { return m_bCleanQuiet ? 970 : 971; }
  BOOL OnInitDialog() override;
  void OnOK() override;

  void Refresh();
  CNX_MorvessaSrcTimingSortedList& GetList() { return m_list; }

 protected:
  void OnSecondActivation() override { PostClick(IDC_REFRESH); }
  LPCTSTR BusyText() const override { return "Updating clean switch parameter status.  Please wait..."; }

 private:
  void BuildRows();
  void OnMatrixChosen();
  void SetIncluded(int nIncluded);
  void OnAutoTiming();
  void OnBypass();
  void Redraw() { m_list.UpdateAllRows(); }

  BOOL m_bCleanQuiet;
  BOOL m_bBypassInUse = FALSE;
  std::vector<std::unique_ptr<CNX_MorvessaSourceTiming>> m_rows;
  CNX_MorvessaSrcTimingSortedList m_list;
};
