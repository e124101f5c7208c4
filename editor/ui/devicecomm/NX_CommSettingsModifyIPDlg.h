// CNX_CommSettingsModifyIPDlg: "Modify Host", the address of one entry of
// the communication settings' host list. The caller gives the entry's id
// and address and reads the new address after OK.
#pragma once

#include <array>

#include "editor/ui/devicecomm/HelpTopicDialog.h"

class CNX_CommSettingsModifyIPDlg : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CNX_CommSettingsModifyIPDlg)
 public:
  static constexpr UINT IDD = 342;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr UINT kHelpTopic = 822;

  CNX_CommSettingsModifyIPDlg(int nId, const std::array<BYTE, 4>& address, CWnd* pParent = nullptr);

  int GetId() const { return m_nId; }
  const std::array<BYTE, 4>& GetAddress() const { return m_address; }

  BOOL OnInitDialog() override;

 protected:
  // Takes only four filled fields that are not all 0.
  void OnOK() override;

 private:
  int m_nId;
  std::array<BYTE, 4> m_address;
};
