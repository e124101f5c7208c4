// CComboBoxSuper: an owner-drawn combo box whose items each carry their own
// text colour and a caller value; the device pages use it to offer the
// identifiers still free for a device, with those another kind of device
// already uses in blue. Items can also be split into columns.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"

class CComboBoxSuper : public CComboBox {
  DECLARE_DYNAMIC(CComboBoxSuper)
 public:
  static constexpr int kDefaultColumns = 100;
  static constexpr int kDefaultColumnWidth = 50;

  // What the combo box keeps for one item (its data word points to it).
  struct ItemRecord {
    COLORREF crText;
    int nImage = -1;
    std::map<int, CString> columnTexts;
    BOOL bBold = FALSE;
    DWORD_PTR dwUserData = 0;
  };

  CComboBoxSuper();
  ~CComboBoxSuper() override;

  // Resizes the width table (new columns 50 pixels wide) and repaints.
  void SetColumnCount(int nCount);
  int GetColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
  void SetColumnWidth(int nColumn, int nWidth);
  int GetColumnWidth(int nColumn) const;
  // The text a further column shows for an item.
  void SetItemColumnText(int nItem, int nColumn, const char* lpszText);

  // Nothing for an item that does not exist.
  void SetItemUserData(int nItem, DWORD_PTR dwValue);
  // 0 for an item that does not exist.
  DWORD_PTR GetItemUserData(int nItem);
  // Stores the colour and repaints; nothing for an item that does not exist.
  void SetItemTextColor(int nItem, COLORREF crText);
  // The colour an item is drawn in (the window-text colour until set).
  COLORREF GetItemTextColor(int nItem);

  // These free the records of the items they remove.
  int DeleteString(UINT nIndex);
  void ResetContent();

  // The item height is the one the dialog template gives.
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override;

 protected:
  void OnDestroy() override;

 private:
  // The item's record, made on first use; null for an item that does not exist.
  ItemRecord* GetRecord(int nItem);
  void FreeRecord(void* pRecord);
  void FreeAllRecords();

  std::vector<int> m_columnWidths;
  // Every record this combo box made; freed with their items or at the latest
  // with the window.
  std::map<const void*, std::unique_ptr<ItemRecord>> m_records;
};
