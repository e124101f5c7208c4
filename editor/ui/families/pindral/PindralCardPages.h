// The two card pages of the Pindral configuration sheet: "Control Card"
// (name, frame ID, versions, DIP switches and the network addresses, with
// "Download IP Info", "SNMP..." and "Advanced...") and "Detected Cards"
// (the back panel the gateway reported, drawn by CPindralCardGUI).
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "platform/ui/PropertyPage.h"

class CNX_DownloadableDevice;
class CPindralConfig;

class CPindralCtrlCard : public CPropertyPage {
  DECLARE_DYNCREATE(CPindralCtrlCard)
 public:
  static constexpr UINT IDD = 393;
  static constexpr int IDC_NAME = 950;
  static constexpr int IDC_ID = 437;
  static constexpr int IDC_FIRMWARE = 948;
  static constexpr int IDC_FPGA = 947;
  static constexpr int IDC_DIP_TOP = 946;
  static constexpr int IDC_DIP_MIDDLE = 945;
  static constexpr int IDC_DIP_BOTTOM = 944;
  static constexpr int IDC_CURRENT = 228;
  static constexpr int IDC_PROGRAMMED = 851;
  static constexpr int IDC_IP = 957;
  static constexpr int IDC_GATEWAY = 955;
  static constexpr int IDC_MASK = 953;
  static constexpr int IDC_MAC_LABEL = 951;
  static constexpr int IDC_MAC = 952;
  static constexpr int IDC_DOWNLOAD_IP = 843;
  static constexpr int IDC_SNMP = 842;
  static constexpr int IDC_ADVANCED = 841;
  static constexpr int IDC_WARNING = 1334;
  static constexpr int IDC_NAME_LABEL = 937;
  static constexpr int IDC_FIRST_LABEL = 938;
  static constexpr int IDC_LAST_LABEL = 943;
  static constexpr COLORREF kInUseColor = 0xFF0000;

  CPindralCtrlCard();
  ~CPindralCtrlCard() override;

  void SetModes(int nAddMode, int nGatewayMode) {
    m_nAddMode = nAddMode;
    m_nGatewayMode = nGatewayMode;
  }
  void SetConfig(CPindralConfig* pConfig) { m_pConfig = pConfig; }
  void SetNameText(LPCTSTR lpszName) { m_strName = lpszName; }
  void SetOwner(CNX_DownloadableDevice* pOwner) { m_pOwner = pOwner; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The DIP-switch text of a byte: "1" or "0" from bit 7 down.
  static CString DipText(BYTE by);
  // "%d.%d" of bits 15-8 and 7-0.
  static CString VersionText(int nVersion);

  void OnCurrent();
  void OnProgrammed();
  void OnDownloadIpInfo();
  void OnSnmp();
  void OnAdvanced();

 private:
  void FillSystemInformation();
  void OnIdChanged();
  void ShowWarning(int nId);
  BOOL IsIdInUse(int nId) const;
  void StoreProgrammed();
  void ShowAddresses(DWORD dwIp, DWORD dwGateway, DWORD dwMask, BOOL bEnable);
  DWORD ReadAddress(int nId);
  LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  CComboBoxSuper m_ids;
  CColorStaticST m_warning;
  int m_nAddMode = 0;
  int m_nGatewayMode = 1;
  CPindralConfig* m_pConfig = nullptr;
  // IP address, subnet mask and gateway as the user programmed them.
  DWORD m_dwIp = 0, m_dwMask = 0, m_dwGateway = 0;
  CString m_strName;
  CNX_DownloadableDevice* m_pOwner = nullptr;
};

// The back panel of a gateway: one slot when it reported a back panel.
class CPindralCardGUI : public CNX_HotSpotManager {
  DECLARE_DYNAMIC(CPindralCardGUI)
 public:
  static constexpr UINT kId = 738;
  CPindralCardGUI();
  // Keeps the configuration and rebuilds the hot spots.
  void SetConfig(CPindralConfig* pConfig);
  // "PINDRAL Backpanel" or "Empty Slot", and its colour.
  CString GetSlotDescription(COLORREF& colour) const;

 protected:
  void OnPaint() override;

 private:
  CPindralConfig* m_pConfig = nullptr;
};

class CPindralDetectedCardPage : public CPropertyPage {
  DECLARE_DYNCREATE(CPindralDetectedCardPage)
 public:
  static constexpr UINT IDD = 392;
  static constexpr int IDC_FRAME_TEXT = 467;
  static constexpr int IDC_CARD_TYPE = 514;
  static constexpr int IDC_BACK_PANEL = 516;
  static constexpr int IDC_VERSION = 517;

  CPindralDetectedCardPage();
  void SetConfig(CPindralConfig* pConfig) { m_pConfig = pConfig; }
  BOOL OnInitDialog() override;
  CPindralCardGUI& GetPicture() { return m_picture; }

 private:
  LRESULT OnToolTip(WPARAM wParam, LPARAM lParam);

  CPindralCardGUI m_picture;
  CPindralConfig* m_pConfig = nullptr;
};
