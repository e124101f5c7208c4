// CLevelListCtrl: the list of the edit-levels dialog: one row per level
// record with a check box for the level's active state, its name, ID,
// colour and physical size, and the sizes the frames use and the limits.
// A click on a cell of the focused row opens an editor there (the name,
// the ID when IDs may change, the colour, the inputs and outputs); F2 or
// Enter opens the name's, and Tab (Shift+Tab) in an editor takes its edit
// and goes on to the row's next (previous) editable cell. The
// control owns the dialog's working copy of the records and keeps it in
// ascending ID order; sorting the rows by a column header leaves the
// records as they are.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/logicaldb/LevelInfo.h"
#include "platform/ui/ListCtrl.h"

class CLevelListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CLevelListCtrl)
 public:
  enum Column {
    kName = 0,
    kID,
    kColor,
    kInputs,
    kOutputs,
    kActualInputs,
    kActualOutputs,
    kMaxInputs,
    kMaxOutputs,
    kColumns
  };
  static constexpr int kMaxID = 127;
  static constexpr int kMaxName = 8;

  CLevelListCtrl();
  ~CLevelListCtrl() override;

  // The nine columns; whether IDs may be edited.
  void SetupColumns(BOOL bIDsEditable);
  // Every record in ID order (the rows are filled later).
  void SetLevels(const CLevelInfoArray& levels);
  // Inserts a copy after every record with an ID not above its own.
  void InsertLevelSorted(const CLevelInfo& level, BOOL bFill);
  // One row per record, in record order.
  void FillRows();
  void InsertLevelRow(const CLevelInfo& level);
  void GetLevels(CLevelInfoArray& levels) const;
  // 0 for an index outside the records.
  int GetLevelAt(int nIndex, CLevelInfo& level) const;
  void SetLevelAt(int nIndex, const CLevelInfo& level);
  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
  // The limits of every record, and with bClamp the sizes above them.
  void SetMaxInputs(int nMax, BOOL bClamp);
  void SetMaxOutputs(int nMax, BOOL bClamp);
  int GetMaxInputs() const { return m_nMaxInputs; }
  int GetMaxOutputs() const { return m_nMaxOutputs; }
  // "New Level" with the smallest free ID, the full sizes and a colour of
  // three random parts.
  void AddNewLevel();
  // Removes the record of a row and the row; 0 for a row outside.
  int DeleteLevel(int nRow);
  void SortLevelsByID();
  BOOL AreIDsEditable() const { return m_bIDsEditable; }
  // The record a row shows.
  CLevelInfo* RecordOfRow(int nRow) const;
  // After an editor of the cell ended by Tab: the editor of the row's next
  // editable cell (the one before it with bBack), none past the last.
  void EditNextCell(int nRow, int nCol, bool bBack);

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // The cell texts of columns 1 and 3 to 8 of a row, and its Color cell's name.
  void ShowNumbers(int nRow, const CLevelInfo& level);
  // The Color cell's name for a reader.
  void ShowColour(int nRow, const CLevelInfo& level);
  int RowOfRecord(const CLevelInfo* level) const;
  void OpenEditor(int nRow, int nCol);
  // The row whose name F2 or Enter edits now, -1 for none.
  int KeyboardEditRow() const;
  void TakeEdit(const NMLVDISPINFO& info);

  std::vector<std::unique_ptr<CLevelInfo>> m_levels;
  BOOL m_bIDsEditable = FALSE;
  int m_nMaxInputs = 0;
  int m_nMaxOutputs = 0;
};
