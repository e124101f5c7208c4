// CDoDownload: "Downloading Panels", the progress dialog that downloads
// control panels: every panel of a set of panel addresses, or one given
// panel. Each panel is asked to answer and then downloaded, with up to
// three attempts; the poll table follows every answer. Failed panels are
// listed in the download failure report, whose "Try Again" downloads them
// again. Every panel handled gets its device status: 2 downloaded, 4
// failed, 6 aborted. The dialog closes itself.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CNXTag;
class CNX_DeviceList;
class CNX_DownloadableDeviceInterface;
class CPanelPollTable;
class CControlPanel;
class CHardControlPanel;
class CShowProgress;

class CDoDownload : public CDialog {
  DECLARE_DYNAMIC(CDoDownload)
 public:
  static constexpr UINT IDD = 146;
  static constexpr int IDC_ABORT = 219;
  static constexpr int IDC_COUNT = 221;
  static constexpr int IDC_CURRENT = 223;
  static constexpr int IDC_CURRENT_FRAME = 224;
  static constexpr int IDC_TOTAL_LABEL = 225;
  static constexpr int IDC_TOTAL_FRAME = 226;
  static constexpr int IDC_CURRENT_LABEL = 236;
  static constexpr int IDC_CURRENT_BAR = 200;
  static constexpr int IDC_TOTAL_BAR = 201;
  // The dialog's own messages: the run of the set and of the single panel.
  static constexpr UINT WM_DOWNLOAD_SET = 1171;
  static constexpr UINT WM_DOWNLOAD_SINGLE = 1181;
  static constexpr int kAttempts = 3;
  // The device statuses the run leaves.
  enum { kStatusDownloaded = 2, kStatusFailed = 4, kStatusAborted = 6 };

  // The channel (normally a CPanelInterface), the set, the table and the
  // device list are the caller's. With a single panel the set is not used.
  CDoDownload(CNX_DownloadableDeviceInterface* pChannel, CNXTag* pAddresses, CPanelPollTable* pTable,
              CNX_DeviceList* pDevices, CHardControlPanel* pSingle, CWnd* pParent = nullptr);
  ~CDoDownload() override;

  BOOL OnInitDialog() override;
  void OnCancel() override;
  CShowProgress* GetTotalBar() const { return m_pTotalBar.get(); }
  CShowProgress* GetCurrentBar() const { return m_pCurrentBar.get(); }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The attempts at one panel; true when downloaded. bAborted is set when
  // an attempt was aborted.
  bool DownloadPanel(CControlPanel& panel, int nAddress, bool bSingle, bool& bAborted);
  void RunSet();
  void RunSingle();
  void Layout(int nCount);
  void Begin(int nCount);
  void End();
  // The failure report; true when the user asked to try again.
  bool OfferRetry(const CNXTag& failed);
  void SetStatus(const CControlPanel& panel, int nStatus);

  std::unique_ptr<CShowProgress> m_pTotalBar;
  std::unique_ptr<CShowProgress> m_pCurrentBar;
  CNX_DownloadableDeviceInterface* m_pChannel;
  CNXTag* m_pAddresses;
  CNX_DeviceList* m_pDevices;
  CPanelPollTable* m_pTable;
  BOOL m_bDownloading = FALSE;
  CHardControlPanel* m_pSingle;
  BOOL m_bSingleMode;
  BOOL m_bLaidOut = FALSE;
};
