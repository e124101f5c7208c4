// CNX_EditRouterFirmware: the "Control Card(s)" page of the Altrivon and
// Morvessa frame sheets. On an Altrivon frame it shows what the last poll
// learned of the two control cards ("CPU A", "CPU B"). On a Morvessa frame
// it shows the control card and edits its programmed network settings (IP
// address, gateway, subnet mask), with the frame's SNMP agent, the card's
// advanced settings, the protocol list and an immediate download of the
// network settings.
//
// The programmed addresses live in the page from opening until it is
// left; they reach control card 0 on Back, OK, Finish and Download IP Info.
#pragma once

#include <array>

#include "platform/ui/PropertyPage.h"

class CNX_ControlCard;
class CNX_RouterFrame;

class CNX_EditRouterFirmware : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditRouterFirmware)
 public:
  enum {
    IDD = 415,
    IDC_CPU_B = 506,
    IDC_CPU_A = 507,
    IDC_CURRENT = 228,
    IDC_PROGRAMMED = 851,
    IDC_IP_ADDRESS = 837,
    IDC_GATEWAY = 839,
    IDC_SUBNET_MASK = 840,
    IDC_ADVANCED = 841,
    IDC_SNMP = 842,
    IDC_DOWNLOAD_IP = 843,
    IDC_PROTOCOLS = 1422,
    IDC_MAC_LABEL = 522,
    IDC_MAC = 523,
  };
  // The label and value field of each row, card 0 (left) and card 1.
  struct Row {
    int label0, field0, label1, field1;
  };
  static const Row kRows[8];
  static constexpr int kHelpTopic = 734;
  // Firmware words up to this one (2.80) predate the card report.
  static constexpr int kFirstReportedFirmware = 592;
  static constexpr const char* kNoMaskMessage = "Please enter a valid Subnet Mask address.";
  static constexpr const char* kNoGatewayMessage = "Please enter a valid Gateway address.";
  static constexpr const char* kNoAddressMessage = "Please enter a valid IP address.";

  CNX_EditRouterFirmware();
  explicit CNX_EditRouterFirmware(CNX_RouterFrame* pFrame);

  void SetFrame(CNX_RouterFrame* pFrame) { m_pFrame = pFrame; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  void OnOK() override;

  // A dip switch byte as eight "1" or "0", bit 7 first.
  static CString DipSwitchText(int nByte);
  // A MAC address with "-" after every second character.
  static CString MACText(const CString& mac);

 private:
  using Address = std::array<BYTE, 4>;

  bool IsAltrivon() const;
  bool IsAdvanced() const;
  bool IsWizard() const;
  CNX_ControlCard* Card(int nIndex) const;
  void ShowAltrivonCards();
  void LoadProgrammedAddresses();
  void LabelMorvessaControls();
  void ShowMorvessaCard();
  void ShowAddresses(const Address& ip, const Address& gateway, const Address& mask);
  void ReadAddressFields();
  void StoreProgrammedAddresses();
  // The programmed addresses of card 0 checked in the order mask, gateway,
  // address; false (its message shown) for the first that is 0.
  bool CheckProgrammedAddresses();
  void Show(int nId, bool bShow);
  void Enable(int nId, bool bEnable);

  void OnCurrent();
  void OnProgrammed();
  void OnSNMP();
  void OnAdvanced();
  void OnProtocols();
  void OnDownloadIPInfo();

  CNX_RouterFrame* m_pFrame = nullptr;
  Address m_ip{};
  Address m_mask{};
  Address m_gateway{};
  // The address fields show the programmed values (and may be edited).
  bool m_bShowingProgrammed = false;
};
