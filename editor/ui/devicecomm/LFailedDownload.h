// CLFailedDownload: "Download Failures!", the list of the panels whose
// download failed, each with the reason the poll table holds for its
// address. "Try Again" (the OK result) asks the caller to download them
// again; the caller decides what goes.
#pragma once

#include "platform/ui/Dialog.h"

class CNXTag;
class CNX_DeviceList;
class CPanelPollTable;

class CLFailedDownload : public CDialog {
  DECLARE_DYNAMIC(CLFailedDownload)
 public:
  static constexpr UINT IDD = 151;
  static constexpr int IDC_COUNT = 259;
  static constexpr int IDC_CAPTION = 260;
  static constexpr int IDC_PROBLEM_LIST = 1001;
  // The column headings "Name", "ID", "Defn", "H/W", "Qty", "Description".
  static constexpr int IDC_HEADINGS[6] = {1101, 1102, 1103, 1104, 1105, 1106};
  static constexpr UINT kHelpTopic = 719;
  static constexpr UINT IDS_ONE_FAILED = 62025;
  static constexpr UINT IDS_MORE_FAILED = 62026;

  // None is owned; the device list names the panels of the lines.
  CLFailedDownload(const CNXTag& failed, const CPanelPollTable& table, const CNX_DeviceList* pDevices,
                   CWnd* pParent = nullptr);
  ~CLFailedDownload() override;

  BOOL OnInitDialog() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  static void AddStrings();

 private:
  const CNXTag& m_failed;
  const CPanelPollTable& m_table;
  const CNX_DeviceList* m_pDevices;
};
