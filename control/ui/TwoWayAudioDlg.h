// CTwoWayAudioDlg: the modal "Request Bidirectional Take" dialog of the
// matrix panel. The operator picks two ports, A and B, that are to hear
// each other, and the ports that listen to A and to B. A port is a named
// pair of a logical source and a logical destination from the panel file.
// The dialog only collects the choice; the panel performs the takes.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CTwoWayAudioDlg : public CDialog {
  DECLARE_DYNAMIC(CTwoWayAudioDlg)

 public:
  static constexpr UINT IDD = 209;
  enum : int {
    IDC_PORT_A = 177,
    IDC_PORT_B = 178,
    IDC_B_LISTENERS = 179,
    IDC_A_LISTENERS = 180,
  };
  static constexpr DWORD kHelpContext = 170;

  explicit CTwoWayAudioDlg(CWnd* pParent = nullptr);

  // Before DoModal: one port (its name, logical source and destination).
  // The arrays stay the same length, so the count always matches them.
  void AddPort(const char* name, int source, int destination);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Filled by the caller.
  std::vector<CString> m_portNames;
  std::vector<unsigned short> m_portSources;
  std::vector<unsigned short> m_portDestinations;
  int m_portCount = 0;
  // The choice, read on OK (-1: none).
  int m_portA = -1;
  int m_portB = -1;
  std::vector<unsigned short> m_aListeners;
  std::vector<unsigned short> m_bListeners;

 private:
  void OnPortAChange();
  void OnPortBChange();
  void UpdateOk();
  // The listeners chosen in one list, in list order.
  void ReadListeners(int listId, std::vector<unsigned short>& out);
};
