// CPindralMappingProbelMatrixView: a read-only table of every Probel input
// and output with the matrix input or output it feeds, its level and the
// matrix, for the rows of the mapped matrices page (with "---" for what no
// matrix uses) or for the map last detected on the gateway.
#pragma once

#include <vector>

#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/core/String.h"
#include "platform/ui/ListCtrl.h"

class CMatrixDisplayInfo;
class CNX_MatrixManager;

class CPindralMappingProbelMatrixView : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CPindralMappingProbelMatrixView)
 public:
  static constexpr UINT IDD = 534;
  static constexpr int IDC_INPUT_MAPS = 1001;
  static constexpr int IDC_OUTPUT_MAPS = 1002;
  static constexpr int IDC_LEVEL_LABEL = 1003;
  enum Mode { kConfigured = 0, kDetected = 1 };

  CPindralMappingProbelMatrixView(int nMode, int nProtocol, CWnd* pParent);

  void SetTitle(LPCTSTR lpsz) { m_strTitle = lpsz; }
  // Configured mode: the page's rows and its Probel lists (stored values).
  void SetRows(const std::vector<const CMatrixDisplayInfo*>& rows, const std::vector<WORD>& inputs,
               const std::vector<WORD>& outputs);
  // Detected mode.
  void SetDetected(const CNX_MatrixManager* pDetected) { m_pDetected = pDetected; }

 protected:
  BOOL OnInitDialog() override;

 private:
  struct Line {
    int value;
    CString port, level, matrix;
  };
  void Fill(CListCtrl& list, bool bInputs);

  int m_nMode;
  int m_nProtocol;
  CString m_strTitle = "Probel Map View";
  std::vector<const CMatrixDisplayInfo*> m_rows;
  std::vector<WORD> m_inputs, m_outputs;
  const CNX_MatrixManager* m_pDetected = nullptr;
  CListCtrl m_inputList, m_outputList;
};
