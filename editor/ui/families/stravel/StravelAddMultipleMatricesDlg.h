// CStravelAddMultipleMatricesDlg: "Add Multiple Matrices", how many
// matrices to make at once and from which level. It needs no frame: the
// caller gives two lists (the Stravel matrix page its free input and output
// slots, the gateway's Probel page its Probel inputs and outputs) and reads
// the number of matrices, the starting level and the same-level flag after
// OK.
//
// With the one-per-matrix flag (the default) each matrix takes at least one
// entry of each list; cleared, each takes two of the first list and one of
// the second, and at most 32 matrices are offered.
#pragma once

#include <memory>

#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CComboBox;

class CStravelAddMultipleMatricesDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelAddMultipleMatricesDlg)
 public:
  static constexpr UINT IDD = 459;
  static constexpr int IDC_LEVEL = 974;
  static constexpr int IDC_COUNT = 975;
  static constexpr int IDC_SAME_LEVEL = 1063;
  static constexpr UINT kHelpTopic = 943;

  explicit CStravelAddMultipleMatricesDlg(CWnd* pParent = nullptr);
  ~CStravelAddMultipleMatricesDlg() override;

  // ---- inputs
  CWordArray m_firstList;
  CWordArray m_secondList;
  int m_nOnePerMatrix = 1;

  // ---- results (after OK)
  int m_nStartingLevel = 0;
  int m_nMatrixCount = 0;
  int m_nSameLevel = 0;

  // For callers that only count: both lists become 0 .. n-1.
  void SetCounts(int nFirst, int nSecond);
  // After OK: what each matrix takes of each list (integer division).
  int GetFirstPerMatrix() const { return PerMatrix(static_cast<int>(m_firstList.GetSize()), m_nMatrixCount); }
  int GetSecondPerMatrix() const { return PerMatrix(static_cast<int>(m_secondList.GetSize()), m_nMatrixCount); }

  // The most matrices the two list sizes allow (below 2: none offered).
  static int MaxMatrices(int nFirst, int nSecond, int nOnePerMatrix);
  // What each matrix gets of a list of n entries for d matrices.
  static int PerMatrix(int n, int d) { return d > 0 ? n / d : 0; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::unique_ptr<CComboBox> m_pCount;
  std::unique_ptr<CComboBox> m_pLevel;
};
