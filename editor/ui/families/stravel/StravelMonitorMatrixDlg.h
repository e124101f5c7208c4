// CStravelMonitorMatrixDlg: "Monitor Matrix Properties" of one monitor
// matrix row: level, colour, input and output offsets (at most 8191) of its
// first component, its on-download initial source, and the physical port
// ("IN %d", "OUT %d", "MONITOR %d") that feeds each component input; two
// inputs exchange their ports when one is given the other's. Nothing
// reaches the row before OK. The read-only form shows the same with one
// "OK" button and changes nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CButtonST;
class CMatrixDisplayInfo;
class CMatrixListCtrl;
class CNX_AltrivonMatrixCardManager;

class CStravelMonitorMatrixDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelMonitorMatrixDlg)
 public:
  static constexpr UINT IDD = 449;
  static constexpr int IDC_LEVEL = 437;
  static constexpr int IDC_INPUT_OFFSET = 1041;
  static constexpr int IDC_OUTPUT_OFFSET = 1042;
  static constexpr int IDC_COLOR = 1043;
  static constexpr int IDC_BEST_GUESS = 228;
  static constexpr int IDC_DISCONNECT = 229;
  static constexpr int IDC_FIRST_SOURCE = 230;
  static constexpr int IDC_INPUTS = 1039;
  static constexpr int kMaxOffset = 8191;

  CStravelMonitorMatrixDlg(BOOL bReadOnly, CMatrixDisplayInfo* pRow, CWnd* pParent = nullptr);
  ~CStravelMonitorMatrixDlg() override;

  // The card slots, port counts and running start numbers of the frame's
  // configured input and output cards.
  void SetCards(const CNX_AltrivonMatrixCardManager& cards);
  CMatrixListCtrl& GetInputList() { return *m_pInputs; }
  int GetCardStart(int nSlot, int nSide) const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ComputePhysicalPorts();
  void FillInputList();
  void OnInputOffsetChanged();
  void OnOutputOffsetChanged();
  void OnColor();
  LRESULT OnGetChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputEdited(WPARAM wParam, LPARAM lParam);
  static int ReadOffset(CWnd* pEdit);

  CWordArray m_inSlots, m_inCounts, m_inStarts;
  CWordArray m_outSlots, m_outCounts, m_outStarts;
  std::unique_ptr<CMatrixListCtrl> m_pInputs;
  std::unique_ptr<CButtonST> m_pColor;
  BOOL m_bReadOnly;
  CMatrixDisplayInfo* m_pRow;
  std::vector<int> m_physical;
  COLORREF m_color = 0;
  int m_nInitSource = 2;
  bool m_bClamping = false;
};
