// CPindralMappingProbelMatrixEdit: edits one matrix row of the mapped
// matrices page: name, colour, level, format, size, offsets and which
// Probel input or output each matrix input and output is. A Probel value
// belongs to one matrix at most: taking one another matrix holds makes the
// two exchange values, and the exchanges reach the other rows on OK.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/core/String.h"

class CButtonST;
class CMatrixDisplayInfo;

class CPindralMappingProbelMatrixEdit : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CPindralMappingProbelMatrixEdit)
 public:
  static constexpr UINT IDD = 533;
  static constexpr int IDC_NAME = 1001;
  static constexpr int IDC_COLOR = 1002;
  static constexpr int IDC_LEVEL = 1003;
  static constexpr int IDC_INPUT_COUNT = 1004;
  static constexpr int IDC_OUTPUT_COUNT = 1005;
  static constexpr int IDC_INPUT_OFFSET = 1006;
  static constexpr int IDC_OUTPUT_OFFSET = 1007;
  static constexpr int IDC_FORMAT = 1008;
  static constexpr int IDC_INPUT_PORTS = 1009;
  static constexpr int IDC_OUTPUT_PORTS = 1010;
  static constexpr int IDC_SIZE_LABEL = 1011;

  CPindralMappingProbelMatrixEdit(CMatrixDisplayInfo* pRow, int nProtocol, CWnd* pParent);
  ~CPindralMappingProbelMatrixEdit() override;

  // ---- set by the page before the run
  void SetCaption(LPCTSTR lpsz) { m_strCaption = lpsz; }
  // The page's Probel lists (stored values, ascending by list value).
  void SetProbelLists(const std::vector<WORD>& inputs, const std::vector<WORD>& outputs);
  // The page's rows (the edited one may be among them).
  void SetRows(const std::vector<CMatrixDisplayInfo*>& rows) { m_rows = rows; }

  // After OK: the ids of the other rows whose ports the exchanges changed.
  const std::set<int>& GetModifiedRows() const { return m_modified; }

  // One value exchanged with another matrix: what this matrix gives it (-1
  // nothing), what it takes, where in that matrix, which matrix.
  struct Exchange {
    int give;
    int take;
    int position;
    int rowId;
    CString name;
  };

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // One side's port list, Probel values and exchanges.
  struct Side {
    bool bInputs;
    int countId, offsetId, listId;
    std::vector<WORD> probel;
    std::vector<Exchange> exchanges;
    CMatrixListCtrl list;
    int nShownCount = 0;
  };
  Side& SideOf(int nListId) { return nListId == IDC_INPUT_PORTS ? m_in : m_out; }
  void FillPorts(Side& side);
  void AddPortRow(Side& side, int nPosition, int nOffset, int nValue, bool bTaken);
  CMatrixDisplayInfo* PortAt(Side& side, int nPosition);
  // The other matrix holding the value: its row, and the value's position.
  const CMatrixDisplayInfo* FindHolder(const Side& side, int nValue, int& nPosition) const;
  Exchange* FindTaking(Side& side, int nValue);
  Exchange* FindGiving(Side& side, int nValue);
  void DropTaking(Side& side, int nValue);
  void OnOffsetChange(Side& side);
  void OnCountChange(Side& side);
  void Resize(Side& side);
  void ChooseValue(Side& side, CMatrixDisplayInfo& port, int nValue);
  void ApplyExchanges(Side& side);
  void OnColor();
  LRESULT OnGetChoices(WPARAM wParam, LPARAM lParam);
  LRESULT OnCellEdited(WPARAM wParam, LPARAM lParam);

  CMatrixDisplayInfo* m_pRow;
  int m_nProtocol;
  CString m_strCaption = "Edit Matrix";
  std::vector<CMatrixDisplayInfo*> m_rows;
  COLORREF m_color = 255;
  std::unique_ptr<CButtonST> m_pColor;
  Side m_in{true, IDC_INPUT_COUNT, IDC_INPUT_OFFSET, IDC_INPUT_PORTS, {}, {}, {}, 0};
  Side m_out{false, IDC_OUTPUT_COUNT, IDC_OUTPUT_OFFSET, IDC_OUTPUT_PORTS, {}, {}, {}, 0};
  std::set<int> m_modified;
  bool m_bFilling = false;
};
