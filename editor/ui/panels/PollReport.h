// CPollReport: the "XY-Bus Poll Report". It polls the control bus behind
// the progress dialog and lists how many panels answered, the new panels
// (added to the database), the panels that need a download and the
// problems found. "Re-Poll" polls again; "Download" downloads the panels
// that need it and polls again. After a first poll with nothing to report
// the report closes itself without showing.
#pragma once

#include "platform/ui/Dialog.h"

class CDocument;
class CNXTag;
class CNX_DeviceList;
class CPanelInterface;
class CPanelPollTable;

class CPollReport : public CDialog {
  DECLARE_DYNAMIC(CPollReport)
 public:
  static constexpr UINT IDD = 126;
  static constexpr int IDC_FOUND_COUNT = 250;
  static constexpr int IDC_NEW_COUNT = 251;
  static constexpr int IDC_PROBLEM_COUNT = 253;
  static constexpr int IDC_FOUND_CAPTION = 254;
  static constexpr int IDC_DOWNLOAD_COUNT = 255;
  static constexpr int IDC_NEW_CAPTION = 256;
  static constexpr int IDC_DOWNLOAD_CAPTION = 257;
  static constexpr int IDC_PROBLEM_CAPTION = 258;
  static constexpr int IDC_DOWNLOAD_LIST = 1013;
  static constexpr int IDC_PROBLEM_LIST = 1014;
  // The column headings over the problems ("Name", "ID", "Defn", "H/W",
  // "Qty", "Description") and over the downloads ("Name", "ID", "Defn").
  static constexpr int IDC_PROBLEM_HEADINGS[6] = {1101, 1102, 1103, 1104, 1105, 1106};
  static constexpr int IDC_DOWNLOAD_HEADINGS[3] = {1111, 1112, 1113};
  static constexpr int IDC_DOWNLOAD = 623;
  static constexpr int IDC_HELP = 4;
  static constexpr int IDC_REPOLL = 6;
  static constexpr UINT kHelpTopic = 730;
  // The report's own message: a poll, once the dialog has been created.
  static constexpr UINT WM_RUN_POLL = 1362;
  // The captions of the counts, each the first of three (none, one, more).
  static constexpr UINT IDS_PANELS_FOUND = 62010;
  static constexpr UINT IDS_NEW_PANELS = 62016;
  static constexpr UINT IDS_PANELS_TO_DOWNLOAD = 62019;
  static constexpr UINT IDS_PROBLEMS = 62022;

  // The table is initialised on the same set; the device list's panels are
  // the database's, and the document is marked modified when panels are
  // added. None is owned.
  CPollReport(CPanelInterface* pChannel, CPanelPollTable* pTable, CNXTag* pAddresses, CNX_DeviceList* pDevices,
              CDocument* pDocument, CWnd* pParent = nullptr);
  ~CPollReport() override;

  // Polls and fills the report (steps of the open report).
  void Poll();
  void OnDownload();
  // The report's strings in the program's table.
  static void AddStrings();

  BOOL OnInitDialog() override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillReport();

  CPanelInterface* m_pChannel;
  CPanelPollTable* m_pTable;
  CNXTag* m_pAddresses;
  CNX_DeviceList* m_pDevices;
  CDocument* m_pDocument;
  BOOL m_bFirstPoll = FALSE;
};
