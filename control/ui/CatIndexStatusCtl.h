// CCatIndexStatusCtl: the category-and-index selector of the control
// program's boxes. Each row is a label beside a list of named items with a
// value each; a choice in a row reaches the parent as WM_COMMAND with the
// selector's id and the list's CBN_SELCHANGE code.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

class CComboBox;
class CFont;
class CStatic;

class CCatIndexStatusCtl : public CWnd {
  DECLARE_DYNAMIC(CCatIndexStatusCtl)

 public:
  // Ids of the row children: label 1000 + row, list 1100 + row.
  enum : UINT { IDC_ROW_LABEL = 1000, IDC_ROW_LIST = 1100 };

  CCatIndexStatusCtl();
  ~CCatIndexStatusCtl() override;

  // Before creation: the number of rows and the font of their controls.
  void SetRowCount(int rows);
  int GetRowCount() const { return m_rowCount; }
  void CreateRowControls(const char* fontName, int pointSize);
  // The part of the width the labels take (0 to 1; other values are kept
  // at the nearest end).
  void SetSplitRatio(double ratio);
  double GetSplitRatio() const { return m_split; }
  // Mode 0 shows label and list; any other mode gives the list the whole row.
  void SetMode(int mode, BOOL refresh = TRUE);
  int GetMode() const { return m_mode; }

  void SetRowLabel(int row, const char* text);
  CString GetRowLabel(int row) const;
  // Adds an item; returns its index in the row, -1 for a row that does not exist.
  int AddItem(int row, const char* name, int value);
  int GetItemCount(int row) const;
  // The value of the row's current item; -1 when none is chosen.
  int GetValue(int row) const;
  // Chooses the first item with this value; FALSE when the row has none.
  BOOL SelectValue(int row, int value);
  // Text shown in the row: chooses the item of that name, or shows the
  // text without a chosen item when no item has it.
  void SetText(int row, const char* text);
  CString GetText(int row) const;
  void Clear(int row);
  void EnableRow(int row, BOOL enable);
  BOOL IsRowEnabled(int row) const;
  CComboBox* GetRowList(int row) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row;
  void BuildRows();
  void Arrange();
  Row* RowAt(int row) const;

  int m_rowCount = 1;
  double m_split = 0.33;
  int m_mode = 0;
  CString m_fontName = "MS Sans Serif";
  int m_pointSize = 8;
  std::unique_ptr<CFont> m_font;
  std::vector<std::unique_ptr<Row>> m_rows;
};
