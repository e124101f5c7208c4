// CEditMCPreroll: "   Preroll   ", whether and for how many seconds the
// machine behind an input is started before it goes to air. The page
// keeps no data of its own: it edits the prerolls in the working copies
// of the primary input page (all five prerolls of an input at once), the
// keyer page and the audio-over page, which the sheet stores after OK. Rows of sources
// whose pages the sheet lacks are not listed.
#pragma once

#include <vector>

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCPrmryInput;
class CEditMCAudioOver;
class CEditMCKeyer;

class CEditMCPreroll : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCPreroll)
 public:
  static constexpr UINT IDD = 281;
  enum : int {
    IDC_ROWS = 1001,
    IDC_GROUP = 652,
    IDC_STATUS = 623,
    IDC_DURATION = 622,
    IDC_RESET = 625,
  };
  static constexpr int kHelpTopic = 784;
  static constexpr int kMaxSeconds = 100;

  explicit CEditMCPreroll(CEditVestraMasterControl* pSheet);

  // The name of a row (0-28): primary inputs, keyer inputs, audio-over
  // inputs (row 28 the preview); empty outside.
  static CString RowName(int nRow);
  // A list row of a preroll.
  static CString RowText(const char* name, const McPreroll& preroll);
  int GetCurrentRow() const { return m_nRow; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CEditMCPrmryInput* Inputs() const;
  CEditMCAudioOver* AudioOver() const;
  CEditMCKeyer* Keyer() const;
  // The rows this sheet can edit, in order.
  std::vector<int> Rows() const;
  bool GetRowPreroll(int nRow, McPreroll& out) const;
  void SetRowStatus(int nRow, int nStatus);
  void SetRowDuration(int nRow, int nSeconds);
  void FillList();
  void ShowRow(int nRow);
  void OnSelectRow();
  void OnStatus();
  void OnDuration();
  void OnReset();

  int m_nRow = 0;
  int m_nDuration = 0;
  bool m_bShowing = false;
};
