// CMatrixListCtrl: the report list whose rows are matrix rows
// (CMatrixDisplayInfo): matrices, partitions, monitor matrices, ports, I/O
// cards, firmware items or servers, as the owning dialog fills them. The
// owner picks the columns by id (MatrixListColumn) and per column the
// in-place editor a click opens (MatrixListEditor); the list formats every
// cell from its row, writes edited cells back into the row, sorts by a
// header click, colours the cells, and owns the rows.
//
// Messages to and from the owner (the parent window):
//   WM_MATRIXLIST_SORT        posted to itself on a header click: column
//   WM_MATRIXLIST_GETCHOICES  sent to the parent before a drop-down opens:
//                             column id, a CStringList* the parent fills
//   WM_MATRIXLIST_CELLEDITED  sent to the parent after every edit: the
//                             list's id, the NMLVDISPINFO* of the edit
#pragma once

#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/ListCtrl.h"

class CMatrixDisplayInfo;
class CNX_IDManager;

using CMatrixDisplayInfoList = CTypedPtrList<CPtrList, CMatrixDisplayInfo*>;

constexpr UINT WM_MATRIXLIST_SORT = 33787;        // WM_APP + 1019
constexpr UINT WM_MATRIXLIST_GETCHOICES = 33788;  // WM_APP + 1020
constexpr UINT WM_MATRIXLIST_CELLEDITED = 33789;  // WM_APP + 1021

// The columns a list can show.
enum MatrixListColumn : WORD {
  kMatrixColName = 0,
  kMatrixColInputs = 1,
  kMatrixColOutputs = 2,
  kMatrixColFormat = 3,
  kMatrixColColor = 4,
  kMatrixColInputOffset = 5,
  kMatrixColOutputOffset = 6,
  kMatrixColSignal = 7,
  kMatrixColLevel = 8,
  kMatrixColInput = 9,
  kMatrixColOutput = 10,
  kMatrixColPhysical = 11,
  kMatrixColPhysical2 = 12,
  kMatrixColCard = 13,
  kMatrixColMarker = 14,
  kMatrixColPhysicalKind = 15,
  kMatrixColPartition = 16,
  kMatrixColSlot = 17,
  kMatrixColVersion = 18,
  kMatrixColNewVersion = 19,
  kMatrixColType = 20,
  kMatrixColID = 21,
  kMatrixColAddress = 22,
  kMatrixColProbelIn = 23,
  kMatrixColProbelOut = 24,
};

// The editor a click on a column's cell opens.
enum MatrixListEditor : WORD {
  kMatrixEditNone = 0,
  kMatrixEditText = 1,
  kMatrixEditNumber = 2,
  kMatrixEditChoice = 3,
  kMatrixEditColor = 4,
};

class CMatrixListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CMatrixListCtrl)

 public:
  // Row objects held at one time get item ids 0-2047.
  static constexpr int kItemIDs = 2048;
  // The id the in-place editors carry.
  static constexpr UINT kEditorID = 1001;
  // Styles of the three editors.
  static constexpr DWORD kTextEditorStyle = 0x008001C0;
  static constexpr DWORD kDropDownStyle = 0x50A008C3;
  static constexpr DWORD kColorEditorStyle = 0x50800000;
  static constexpr DWORD kNumberOption = 0x2000;

  CMatrixListCtrl();
  // Deletes the shared in-place editors, every row object and the id
  // manager.
  ~CMatrixListCtrl() override;

  // ---- columns: one left-aligned column per id (as many as both arrays
  // hold) with the id's own title or the caller's; the widths share the
  // client width (see the cpp). The extended style gets full-row selection.
  void SetupColumns(const std::vector<WORD>& ids, const std::vector<WORD>& editors, DWORD dwExStyle);
  void SetupColumnsWithTitles(const std::vector<WORD>& ids, const std::vector<CString>& titles,
                              const std::vector<WORD>& editors, DWORD dwExStyle);
  // The column's id; 0xFFFFFFFF outside the columns.
  UINT GetColumnID(int nColumn) const;
  // The fixed title of a column id (empty above 24).
  static CString GetColumnTitle(int nColumnID);
  // The previous value.
  BOOL SetEditable(BOOL bEditable);
  void SetComboVScroll(BOOL bOn);
  void SetComboHScroll(BOOL bOn);
  void SetInvalidChars(LPCTSTR lpszChars);
  const CString& GetInvalidChars() const { return m_strInvalidChars; }
  DWORD GetDropDownStyle() const { return m_dwDropDownStyle; }

  // ---- row objects (the list owns each it is given)
  // Gives the object an item id and keeps it; with bAddRow also shows it
  // and returns its row, else -1.
  int AddInfo(CMatrixDisplayInfo* pInfo, BOOL bAddRow);
  // A row at the end showing the object; its index.
  int InsertRow(CMatrixDisplayInfo* pInfo);
  // Every row again, one per object in the order they were added.
  void RebuildRows();
  // Deletes the object shown in the row, and the row.
  void DeleteRow(int nRow);
  // Deletes the first object of the row id (and the row showing it) and
  // frees its item id.
  void DeleteInfo(int nRowID);
  // Every object and row; every item id free.
  void DeleteAllInfos();
  void DeleteAllRows();
  // Deletes the last object added and the row showing it (its item id is
  // not freed); the row's index, or -1 when no row shows it (nothing
  // changes then).
  int DeleteLastInfo();
  // The same, handing the object back (null when nothing was taken).
  CMatrixDisplayInfo* DetachLastInfo();
  int GetInfoCount() const;
  CMatrixDisplayInfo* GetInfoAt(int nIndex) const;
  POSITION GetHeadPosition() const;
  CMatrixDisplayInfo* GetNextInfo(POSITION& pos) const;
  CMatrixDisplayInfoList& GetInfoList() { return m_rows; }
  CMatrixDisplayInfo* FindInfoByID(int nRowID) const;

  // ---- rows of the view
  CMatrixDisplayInfo* FindRowByID(int nRowID, int& nRow) const;
  CMatrixDisplayInfo* GetSelectedInfo(int& nRow) const;
  CMatrixDisplayInfo* GetFocusedInfo(int& nRow) const;
  void GetSelectedInfos(CMatrixDisplayInfoList& infos) const;
  void RefreshCell(int nRow, int nColumnID);
  int RefreshSelectedCell(int nColumnID);
  void RefreshColumn(int nColumnID);
  // Brings every shown object's counts in line with its port lists and
  // shows a changed count in the "Inputs" and "Outputs" columns.
  void SyncCounts();
  static CString FormatCell(const CMatrixDisplayInfo& info, int nColumnID);

  // ---- sorting
  void SortByColumn(int nColumn, BOOL bAscending);
  // -1, 0 or 1 by the column's key; turned round for a descending sort.
  static int CompareRows(const CMatrixDisplayInfo& a, const CMatrixDisplayInfo& b, int nColumnID, BOOL bAscending);
  BOOL IsNextSortAscending() const { return m_nSortAscending != 0; }

  // ---- editors
  void ShowTextEditor(int nRow, int nColumn, LPCTSTR lpszText);
  void ShowChoiceEditor(int nRow, int nColumn, const CStringList& choices, LPCTSTR lpszText);
  void ShowColorEditor(int nRow, int nColumn, COLORREF color);
  // The cell's rectangle, the list scrolled sideways so the column shows.
  CRect GetCellRect(int nColumn, int nRow);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  LRESULT OnSortMessage(WPARAM wParam, LPARAM lParam);

 private:
  void InsertColumns(const std::vector<WORD>& ids, const std::vector<CString>& titles, const std::vector<WORD>& editors,
                     DWORD dwExStyle);
  int GetEditorKind(int nColumn) const;
  int FindColumn(int nColumnID) const;
  // The row and column under a point of the client area; false for none.
  bool CellAt(CPoint point, int& nRow, int& nColumn) const;
  // x of the column's left side after the list scrolled it into view;
  // nScrolled gets what it scrolled.
  int EnsureColumnVisible(int nColumn, int nRowLeft, int& nScrolled);
  void WriteBack(NMLVDISPINFO& info);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
  // Removes the object from the rows and any view row showing it.
  void DropInfo(CMatrixDisplayInfo* pInfo);
  int FindViewRow(const CMatrixDisplayInfo* pInfo) const;
  static int CompareCallback(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

  CMatrixDisplayInfoList m_rows;
  CNX_IDManager* m_pIDs;
  int m_nSortAscending = 1;
  int m_nEditable = 1;
  std::vector<WORD> m_columnIDs;
  std::vector<WORD> m_editors;
  CString m_strInvalidChars;
  DWORD m_dwTextEditorStyle = kTextEditorStyle;
  DWORD m_dwDropDownStyle = kDropDownStyle;
  DWORD m_dwColorEditorStyle = kColorEditorStyle;
  int m_nSelectionMemo = 0;
  // The sort in progress: its column id and direction.
  int m_nSortColumnID = 0;
  BOOL m_bSortAscending = TRUE;
};
