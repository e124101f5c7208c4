// DiscoverDeviceDlg: "Device Discovery". Its initialisation runs a
// discovery poll of the router link into an empty device list (with the
// poll progress window and its Abort), then sets what answered against the
// database's devices in a checkable list: found, not found, mismatched,
// doubled, and the devices the database lacks. "Add Newly Discovered"
// copies the checked new devices into the database's list. A discovery
// that fails, is aborted or cannot connect ends the dialog at once as
// cancelled, without a message.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CDocument;
class CListCtrl;
class CNX_DeviceList;
class CNX_DownloadableDevice;

class DiscoverDeviceDlg : public CDialog {
  DECLARE_DYNAMIC(DiscoverDeviceDlg)
 public:
  static constexpr UINT IDD = 195;
  static constexpr int IDC_DEVICES = 1001;
  static constexpr UINT kHelpTopic = 65;
  // The list's columns.
  enum Column { kColDevices = 0, kColType, kColID, kColHWVer, kColSWVer, kColStatus };
  // Row backgrounds by their "Status" text.
  static constexpr COLORREF kFoundColor = RGB(0x80, 0xFF, 0x80);
  static constexpr COLORREF kNewColor = RGB(0xFF, 0xFF, 0xFF);
  static constexpr COLORREF kProblemColor = RGB(0xFF, 0x80, 0x80);

  explicit DiscoverDeviceDlg(CWnd* pParent = nullptr);
  ~DiscoverDeviceDlg() override;

  // The database's device list (required): the rows compare with it and
  // the added devices go into it.
  void SetDeviceList(CNX_DeviceList* pDevices) { m_pDevices = pDevices; }
  // The document marked modified when a device is added; may be null.
  void SetDocument(CDocument* pDocument) { m_pDocument = pDocument; }
  // The document's connection kind, handed to the command channel.
  void SetConnectionKind(int nKind) { m_nConnectionKind = nKind; }

  // What the discovery found, less the devices the database already had.
  CNX_DeviceList* GetDiscoveredList() const { return m_pDiscovered.get(); }
  CListCtrl& GetList();
  // The background of a row with this "Status" text.
  static COLORREF GetRowColor(LPCTSTR lpszStatus);

  BOOL OnInitDialog() override;

 protected:
  // "Add Newly Discovered".
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  // The discovery poll into the discovered list; its result (0 failed).
  int RunDiscovery();
  void FillList();
  // A row's texts for a device of a list: "Devices", "Type", "ID".
  int AddRow(const CNX_DownloadableDevice& device, BOOL bCombiner, LPCTSTR lpszStatus, int nSoftware, int nHardware);
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CNX_DeviceList* m_pDevices = nullptr;
  CDocument* m_pDocument = nullptr;
  int m_nConnectionKind = 0;
  std::unique_ptr<CNX_DeviceList> m_pDiscovered;
};
