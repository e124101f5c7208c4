// CNX_DownloadDevice: "Downloading Devices", the progress dialog that
// downloads a set of devices of the database one after another through
// their family channels: the master-control devices first, then the rest
// in id order. Each device's outcome goes to the device list; downloaded
// frames and panels can be rebooted in a safe order (the panel the editor
// reaches the link through last), and a summary ends the run. Devices that
// take no download (no family channel, or not downloadable) are neither
// sent nor counted; a combiner system brings its member frames in.
#pragma once

#include <vector>

#include <memory>

#include "common/NXTag.h"
#include "platform/ui/Dialog.h"

class CNX_DeviceList;
class CNX_DownloadableDevice;
class CNX_DownloadableDeviceInterface;
class CShowProgress;

class CNX_DownloadDevice : public CDialog {
  DECLARE_DYNAMIC(CNX_DownloadDevice)
 public:
  static constexpr UINT IDD = 423;
  static constexpr int IDC_ABORT = 219;
  static constexpr int IDC_TOTAL_LABEL = 225;
  static constexpr int IDC_CURRENT_LABEL = 236;
  static constexpr int IDC_CURRENT_FRAME = 496;
  static constexpr int IDC_TOTAL_FRAME = 497;
  static constexpr int IDC_COUNT = 498;
  static constexpr int IDC_DEVICE = 499;
  static constexpr int IDC_TYPE = 500;
  static constexpr int IDC_CURRENT_BAR = 200;
  static constexpr int IDC_TOTAL_BAR = 201;
  static constexpr UINT WM_RUN_DOWNLOAD = 1371;
  static constexpr int kIdCount = 1000;
  static constexpr UINT kHelpTopic = 701;
  static constexpr UINT IDS_REMOTE = 62000;
  static constexpr UINT IDS_DEMO = 62001;
  static constexpr UINT IDS_INTERNAL = 62002;
  // Device statuses.
  enum { kNotFound = 1, kOK = 2, kNeedsDownload = 4, kConfigurationErrors = 8, kThreadDownloadFailed = 20 };

  explicit CNX_DownloadDevice(CWnd* pParent = nullptr);
  ~CNX_DownloadDevice() override;

  // Both required: the selected device ids (the caller's) and the list.
  void SetSelection(CNXTag* pSelection) { m_pSelection = pSelection; }
  void SetDeviceList(CNX_DeviceList* pDevices) { m_pDevices = pDevices; }

  // The expanded selection's count of devices that take a download, and
  // how many of them failed, once the run is over.
  int GetDeviceCount() const { return m_nCount; }
  int GetFailedCount() const { return m_nFailed; }
  // One line per device whose download failed or that was not sent: its
  // name, the result, the step its family names and the link it is reached
  // over ("Altrivon ID 5: the download failed (-6: no answer in time) at the
  // stamp, over the router link to 127.0.0.1"); the summary box shows them
  // below its fixed text.
  const std::vector<CString>& GetFailures() const { return m_failures; }
  CShowProgress* GetTotalBar() const { return m_pTotalBar.get(); }
  CShowProgress* GetCurrentBar() const { return m_pCurrentBar.get(); }

  BOOL OnInitDialog() override;
  void OnCancel() override;
  // The message of a failed Connect; none for -2 and results of 0 and more.
  static void ShowConnectError(int nResult);
  static void AddStrings();
  // The summary box's text: the fixed text of the outcome, then a line a
  // failure (the first kShownFailures of them).
  static constexpr int kShownFailures = 12;
  static CString SummaryText(int nFailed, int nCount, const std::vector<CString>& failures);
  // One failure: the device, the step, what the peer did there (without
  // it, the family's result code) and the link.
  static CString FailureLine(const CString& device, int nResult, const CString& step, const CString& peer,
                             const CString& reason = CString());

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ExpandSelection();
  void Layout(int nCount);
  void Run();
  void ShowDevice(const CNX_DownloadableDevice& device);
  static CString DeviceTitle(const CNX_DownloadableDevice& device);
  // Whether the device takes part: a family channel kind and downloadable.
  static bool TakesDownload(const CNX_DownloadableDevice& device);

  CNXTag* m_pSelection = nullptr;
  CNX_DeviceList* m_pDevices = nullptr;
  BOOL m_bDownloading = FALSE;
  std::vector<CString> m_failures;
  CNX_DownloadableDeviceInterface* m_pCurrent = nullptr;
  BOOL m_bAbort = FALSE;
  CNXTag m_masterControl;
  std::unique_ptr<CShowProgress> m_pCurrentBar;
  std::unique_ptr<CShowProgress> m_pTotalBar;
  int m_nCount = 0;
  int m_nFailed = 0;
};
