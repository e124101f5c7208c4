// CNX_TieLineConnectionSortedList: the thread list of the Meshline page.
// One row per tie-line connection, eight columns: "From Frame", "Level",
// "Level Output", "To Frame", "Level", "Level Input", "Physical OUTs",
// "Physical INs"; the first six sort (frame IDs, levels and port numbers
// as numbers). A port without a name in the logical database shows
// "ERROR" and raises the page's error display: its "Error" window and its
// "Please check the database's Logical Router Size before continue!" text
// are shown, and the error flag stays set.
//
// Each row's item data is a CNX_TieLineConnectionInfo the list owns; it is
// deleted with its row.
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CNX_DeviceList;
class CNX_TieLineConnectionInfo;

class CNX_TieLineConnectionSortedList : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_TieLineConnectionSortedList)
 public:
  static constexpr int kColumnCount = 8;

  CNX_TieLineConnectionSortedList();
  ~CNX_TieLineConnectionSortedList() override;

  void SetErrorWindow(CWnd* pWnd) { m_pErrorWindow = pWnd; }
  void SetErrorMessageWindow(CWnd* pWnd) { m_pErrorMessageWindow = pWnd; }
  void SetDeviceList(CNX_DeviceList* pDeviceList) { m_pDeviceList = pDeviceList; }
  int HasError() const { return m_bError; }

  // The eight columns with their headers, widths shared out over the
  // list's client width.
  void CreateColumns();
  // Appends a row for the connection, which the list takes over; the row.
  int AddRow(CNX_TieLineConnectionInfo* pConnection);
  CNX_TieLineConnectionInfo* GetRowConnection(int nRow) const;
  // Writes the row's texts again from its connection.
  void UpdateRow(int nRow);
  // The text a column shows for a connection (the row's display text); a
  // port without a name raises the error display.
  CString GetCellText(const CNX_TieLineConnectionInfo& connection, int nColumn);

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;

 private:
  void ShowError();
  CString FrameText(int nFrameID) const;

  int m_bError = 0;
  CWnd* m_pErrorWindow = nullptr;
  CWnd* m_pErrorMessageWindow = nullptr;
  CNX_DeviceList* m_pDeviceList = nullptr;
};
