// CNX_LogicalDatabaseDataSource: the cells of a logical grid, read from and
// written to the sheet's working router image. Every logical item takes two
// grid rows (its top row holds the name, the icon and per level the
// physical index; the second row the component numbers of an expanded
// level); the three heading rows carry the grid's title, the level names
// and the component names. Edits of names go through the name assistance
// (categories, indexes and spaces), edits of physical indexes and component
// numbers change the image and keep the error record and the sheet's
// counters up to date. The source and destination grids each have a
// subclass that says what differs.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UiTypes.h"

class CBitmap;
class CImageList;
class CLogicalRouterObject;
class CLogicalSource;
class CNX_CategoryIndexHelper;
class CNX_CategoryNameManager;
class CNX_Component;
class CNX_DropListType;
class CNX_EditDatabasePreferences;
class CNX_IconDropListType;
class CNX_LogicalDatabaseErrors;
class CNX_MatrixSize;
class CRouterImage;
class CUGCtrl;
class ILogicalDatabaseSheet;

class CNX_LogicalDatabaseDataSource : public CUGDataSource {
 public:
  // What a cell is (by column kind and row parity).
  enum Role {
    kNoRole = 0,
    kContinuation = 1,  // the second row of a name or icon block
    kSourceName = 2,
    kDestinationName = 3,
    kIcon = 4,
    kPhysicalIndex = 5,
    kComponent = 6,
  };
  static constexpr int kMaxItems = 16383;
  static constexpr COLORREF kWarningColor = RGB(255, 255, 128);
  static constexpr COLORREF kErrorColor = RGB(255, 0, 0);
  // The reply area of a name completion holds this many bytes.
  static constexpr int kReplySize = 201;

  CNX_LogicalDatabaseDataSource(ILogicalDatabaseSheet* pSheet, CRouterImage* pImage,
                                CNX_LogicalDatabaseErrors* pErrors);
  ~CNX_LogicalDatabaseDataSource() override;

  // ---- the kit's questions
  long GetNumRows() override;
  int GetNumCols() override;
  int GetCell(int col, long row, CUGCell* cell) override;
  int SetCell(int col, long row, CUGCell* cell) override;
  int FindFirst(CString* string, int* col, long* row, long flags) override;
  int FindNext(CString* string, int* col, long* row, int flags) override;
  int OnEditStart(int col, long row, CWnd** edit) override;
  int OnEditFinish(int col, long row, CWnd* edit, LPCSTR string, BOOL cancelFlag) override;
  int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override;

  // ---- own operations
  // The cell types, uniform rows, three heading rows, the preferences'
  // layout, two locked columns and joins.
  virtual void SetupGrid(CUGCtrl* pGrid);
  // The drop lists' notifications (list opening, item chosen); always 1.
  virtual int OnCellTypeNotify(long ID, int col, long row, long msg, long param);
  // Level columns always; the other columns on an item's top row.
  virtual BOOL IsItemTopRow(int col, long row) const;

  // Heading heights, side heading width, row height and column widths from
  // the preferences into the grid.
  void ApplyPreferences();
  // The narrowest a level column may be for what it shows to fit: its
  // component row's numbers and "--------", its component's name in the
  // heading, and its share of the level's physical row and of the level's
  // name, which span the level's columns. 0 without a grid window.
  int GetMinimumLevelColumnWidth(int col);
  // The completion of a name typed in the row's name cell (written into the
  // reply area; empty for none).
  void CompleteName(long nRow, int bDestination, const char* lpszText, char* lpszReply);
  // A category (with its index part and the name being built, which may
  // change with the category's capitalization), and an index.
  void AddCategory(const char* lpszCategory, const char* lpszIndex, CString* pName);
  void AddIndex(const char* lpszIndex);
  // Unassigns every physical index beyond what the frames of its level use.
  void ClearInvalidAssignments();
  virtual void RecheckErrors();
  int GetErrorCount() const;
  int GetWarningCount() const;

  CRouterImage* GetRouterImage() const { return m_pImage; }
  CNX_LogicalDatabaseErrors* GetErrors() const { return m_pErrors; }
  ILogicalDatabaseSheet* GetSheet() const { return m_pSheet; }
  void SetPreferences(CNX_EditDatabasePreferences* pPreferences) { m_pPreferences = pPreferences; }
  CNX_EditDatabasePreferences* GetPreferences() const { return m_pPreferences; }
  // The database's icons, for the icon cells (set before SetupGrid).
  void SetIconImageList(CImageList* pImageList) { m_pImageList = pImageList; }

  // 1 from the start of a cell edit until it is accepted (and after a
  // refused name); the grid and the page read it.
  long GetEditing() const { return m_bEditing; }
  void SetEditing(long bEditing) { m_bEditing = bEditing; }
  int GetCellRole(int col, long row) const;
  int GetDropListTypeID() const { return m_nDropListType; }
  int GetIconTypeID() const { return m_nIconType; }

  // A physical index for an item on a level (0 unassigns; see the sources'
  // "X"), with the higher levels when the preference links them.
  void AssignPhysical(int nItem, int nLevel, int nValue);
  // The component number b of an item's level column.
  void SetComponentPort(int col, long row, int nItem, int nLevel, int nValue);
  // The first other item whose name is byte-equal; -1 when none.
  int FindDuplicateName(int nItem, const char* lpszName) const;
  // The name assistance; stores the final name into the item.
  void ProcessName(int nItem, const char* lpszText);
  // A space between a category and its index run (CAM12 -> CAM 12); FALSE
  // when there is nothing to suggest.
  BOOL SuggestSpace(const char* lpszText, CString& strSuggestion) const;

 protected:
  // ---- what the source and destination grids do differently
  virtual BOOL IsSources() const = 0;
  virtual int ItemCount() const = 0;
  virtual CLogicalRouterObject* Item(int nItem) const = 0;
  virtual int PhysicalCount(int nLevel) const = 0;
  virtual int ErrorMark(int nItem, int nLevel) const = 0;
  virtual int WarningMark(int nItem, int nLevel) const = 0;
  virtual void UpdateErrors(int nItem, const CLogicalRouterObject& previous) = 0;
  virtual int MapPort(const CNX_Component& component, int nPhysical) const = 0;
  virtual int LogicalPorts(const CNX_MatrixSize& size) const = 0;
  virtual void StorePort(CNX_Component& component, int nPhysical, int nPort) = 0;
  virtual int FirstUsed(int nLevel) const = 0;
  virtual const char* HeadingText() const = 0;
  virtual const char* EmptyNameText() const = 0;
  virtual const char* DuplicateNameText() const = 0;
  // The physical index cell's text, colours and marks (the sources add the
  // "X", the status-level mark and the status names).
  virtual void FillPhysicalCell(int nItem, int nLevel, CUGCell* cell);
  // The read value of a physical index cell's text.
  virtual int ParsePhysical(const CString& text) const;
  // The columns a level's top-row block spans when the level is expanded.
  virtual int ExpandedJoinColumns(int nLevel) const;
  // After a name was stored.
  virtual void NameStored() {}

  // The level of a level column, -1 for other columns.
  int LevelOf(int col) const;
  int ColumnKind(int col) const;
  BOOL LevelInUse(int nLevel) const;
  // The item has the level: in use and valid for the item.
  BOOL ItemHasLevel(int nItem, int nLevel) const;
  void PostRedrawRow(long row) const;
  void TellCounts(int nErrorsBefore, int nWarningsBefore) const;

  long m_bEditing = 0;
  CRouterImage* m_pImage;
  ILogicalDatabaseSheet* m_pSheet;
  CNX_CategoryNameManager* m_pCategories;
  CNX_CategoryNameManager* m_pIndexes;
  std::unique_ptr<CNX_CategoryIndexHelper> m_helper;
  CNX_EditDatabasePreferences* m_pPreferences = nullptr;
  std::unique_ptr<CNX_DropListType> m_dropList;
  int m_nDropListType = -1;
  std::unique_ptr<CNX_IconDropListType> m_iconList;
  int m_nIconType = -1;
  CNX_LogicalDatabaseErrors* m_pErrors;
  CImageList* m_pImageList = nullptr;
  COLORREF m_warningColor = kWarningColor;
  COLORREF m_errorColor = kErrorColor;

 private:
  void FillHeading(int col, long row, CUGCell* cell);
  void FillComponentCell(int col, int nItem, int nLevel, CUGCell* cell);
  void JoinLevelCell(int col, long row, int nLevel, CUGCell* cell) const;
  // The component of a level column, with its matrix and part code.
  CNX_Component* ComponentOf(int col, int nLevel, CNX_MatrixSize** ppSize, int* pPart, BOOL* pWild) const;
  // The number a component cell shows (before adding one), -1 for none.
  int ComponentNumber(int col, int nItem, int nLevel) const;
};
