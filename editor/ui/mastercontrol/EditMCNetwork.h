// CEditMCNetwork: "   Network   ", the frame's network identity in its
// configuration (host name and address), the gateway and the subnet mask,
// beside the identity under which the editor reaches the frame now (the
// saved network table). The frame's own fields open only on request
// ("Change network IP / Host name of the target frame ?"). OK also gives
// the device the configured host name as its name.
#pragma once

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCNetwork : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCNetwork)
 public:
  static constexpr UINT IDD = 1515;
  static constexpr int IDC_CURRENT_HOST = 657;
  static constexpr int IDC_CURRENT_ADDRESS = 658;
  static constexpr int IDC_CHANGE = 656;
  static constexpr int IDC_HOST = 517;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_GATEWAY_HOST = 521;
  static constexpr int IDC_GATEWAY_ADDRESS = 675;
  static constexpr int IDC_SUBNET_MASK = 676;
  static constexpr int IDC_HOST_LABEL = 661;
  static constexpr int IDC_ADDRESS_LABEL = 660;
  static constexpr int IDC_GATEWAY_LABEL = 662;
  static constexpr int kHelpTopic = 781;
  // Host names keep at most this many characters.
  static constexpr int kHostLimit = 8;

  explicit CEditMCNetwork(CEditVestraMasterControl* pSheet);

  const McNetworkTable& GetNetworkTable() const { return m_table; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowFrameFields(bool bShow);
  void OnChange();
  // Drops the blanks a user typed or pasted into a host name.
  void DropBlanks(int nId);
  CString ReadHost(int nId);

  McNetworkTable m_table{};
};
