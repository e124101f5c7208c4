// CNX_CommSettingMain: "Communications Settings", how the engine reaches
// the router system: over a serial port, a dial-up modem, TCP/IP to a
// network gateway with an ordered list of host addresses, or not at all
// (demo). The values are the engine's shared settings, read through the
// document (CCommSettingsHost) when the dialog opens and written back the
// same way when the user confirms a change; the dialog is run modally and
// changes the engine itself.
//
// The host list is edited in the dialog only: every entry has an id (its
// identity in the list box) and its place in the table is the order the
// engine tries the hosts in.
#pragma once

#include <array>
#include <vector>

#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/core/String.h"

class CCommSettingsHost;
class CListBox;

class CNX_CommSettingMain : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CNX_CommSettingMain)
 public:
  static constexpr UINT IDD = 341;
  // Connection type.
  static constexpr int IDC_SERIAL = 735;
  static constexpr int IDC_DIALUP = 736;
  static constexpr int IDC_TCPIP = 238;
  static constexpr int IDC_DEMO = 239;
  // Serial.
  static constexpr int IDC_PORT_FRAME = 752;
  static constexpr int IDC_COM1 = 1060;  // to IDC_COM1 + 3
  static constexpr int IDC_BAUD_FRAME = 146;
  static constexpr int IDC_BAUD_2400 = 1022;
  static constexpr int IDC_BAUD_4800 = 1023;
  static constexpr int IDC_BAUD_9600 = 1024;
  static constexpr int IDC_BAUD_19200 = 1025;
  static constexpr int IDC_BAUD_38400 = 1026;
  static constexpr int IDC_BAUD_57600 = 1028;
  static constexpr int IDC_BAUD_115200 = 1029;
  // Dial-up.
  static constexpr int IDC_PHONE_FRAME = 744;
  static constexpr int IDC_PHONE = 182;
  static constexpr int IDC_MODEM_FRAME = 745;
  static constexpr int IDC_MODEM_STRING = 181;
  static constexpr int IDC_DIAL_FRAME = 746;
  static constexpr int IDC_TONE = 1020;
  static constexpr int IDC_PULSE = 1021;
  static constexpr int IDC_DIALING_FRAME = 747;
  static constexpr int IDC_MAX_RETRIES_LABEL = 748;
  static constexpr int IDC_MAX_RETRIES = 377;
  static constexpr int IDC_MAX_RETRIES_SPIN = 376;
  static constexpr int IDC_WAIT_PERIOD_LABEL = 749;
  static constexpr int IDC_WAIT_PERIOD = 188;
  static constexpr int IDC_WAIT_PERIOD_SPIN = 378;
  static constexpr int IDC_PAUSE_PERIOD_LABEL = 750;
  static constexpr int IDC_PAUSE_PERIOD = 187;
  static constexpr int IDC_PAUSE_PERIOD_SPIN = 379;
  static constexpr int IDC_WAIT_AFTER_LABEL = 751;
  static constexpr int IDC_WAIT_AFTER_CONNECT = 189;
  static constexpr int IDC_WAIT_AFTER_SPIN = 381;
  // TCP/IP.
  static constexpr int IDC_HOSTS_FRAME = 742;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_HOSTS = 1001;
  static constexpr int IDC_ADD = 729;
  static constexpr int IDC_MODIFY = 759;
  static constexpr int IDC_REMOVE = 730;
  static constexpr int IDC_REMOVE_ALL = 758;
  static constexpr int IDC_UP = 731;
  static constexpr int IDC_DOWN = 732;
  static constexpr int IDC_TOTAL = 733;
  static constexpr int IDC_RECONNECT_FRAME = 743;
  static constexpr int IDC_CURRENT_HOST_ONLY = 228;
  static constexpr int IDC_SEARCH_HOSTS = 757;
  static constexpr int IDC_IP_RETRIES = 755;
  static constexpr int IDC_TIMES = 756;
  // Demo.
  static constexpr int IDC_DEMO_FRAME = 753;
  static constexpr int IDC_DEMO_TEXT = 754;
  static constexpr int IDC_HELP_BUTTON = 741;

  // The engine keeps at most this many hosts.
  static constexpr int kMaxHosts = 100;
  // Help topics by connection type (serial, dial-up, TCP/IP, demo).
  static constexpr UINT kHelpTopics[4] = {709, 267, 822, 821};

  // The settings the dialog edits. Connection types: 0 serial, 1 dial-up,
  // 2 TCP/IP, 3 demo. The baud index is the engine's code minus 4 (0 to 6
  // for 2400 to 115200), the port index the port number minus 1. A value
  // outside what a radio group shows stays as it was read unless the user
  // picks a button of that group.
  struct Values {
    int nConnectionType = -1;
    int nPortIndex = -1;
    int nBaudIndex = -1;
    int nIpFailover = -1;
    int nDialMode = -1;
    int nMaxRetries = 0;
    int nPausePeriod = 0;
    int nWaitAfterConnect = 0;
    int nWaitPeriod = 0;
    CString strPhoneNumber;
    CString strModemInit;
    int nIpRetries = 0;
    // The used host entries in search order, first octet first.
    std::vector<std::array<BYTE, 4>> hosts;
    bool operator==(const Values& other) const;
    bool operator!=(const Values& other) const { return !(*this == other); }
  };

  explicit CNX_CommSettingMain(CWnd* pParent = nullptr, CCommSettingsHost* pHost = nullptr);
  ~CNX_CommSettingMain() override;

  // Reads the settings from the document into the members and takes the
  // settings CRC.
  void LoadSettings();
  // CRC-16/ARC over the settings (types and numbers as 32-bit values high
  // byte first, the two texts as their bytes, each host octet as a 32-bit
  // value).
  static WORD ComputeSettingsCrc(const Values& values);
  WORD ComputeSettingsCrc() const { return ComputeSettingsCrc(m_values); }
  WORD GetLoadedSettingsCrc() const { return m_wSettingsCrc; }
  const Values& GetValues() const { return m_values; }

  // "%u.%u.%u.%u".
  static CString FormatHost(const std::array<BYTE, 4>& octets);

  BOOL OnInitDialog() override;
  UINT HelpTopic() const override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  struct HostEntry {
    int nId = -1;
    std::array<BYTE, 4> octets{};
  };

  // Writes the members to the engine between the engine's begin and end of
  // a settings change.
  void ApplySettings();
  void SwitchConnectionType(int nType);
  void ShowGroup(int nType, BOOL bShow);
  // Reads the radio groups into the members (a group with no button
  // checked keeps its value).
  void ReadRadioGroups();

  // ---- the host table
  void ClearHosts();
  // Appends an entry with the lowest free id; its id, -1 when full.
  int AppendHost(const std::array<BYTE, 4>& octets);
  int FindHost(int nId) const;
  void RemoveHost(int nPos);
  void SyncHostValues();
  // Refills the list box in table order and selects the entry with the id.
  void FillHostList(int nSelectId);
  void UpdateTotal();
  void EnableListButtons(BOOL bEnable);
  int SelectedHostId() const;
  BOOL WarnNoSelection() const;
  CListBox& HostList() const;
  CCommSettingsHost& Host() const;

  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnRemoveAll();
  void OnMove(int nDelta);
  void OnHostListFocus();
  void OnFailoverChoice();

  CCommSettingsHost* m_pHost;
  Values m_values;
  // The values as loaded: a confirmation writes only when they changed.
  Values m_loaded;
  WORD m_wSettingsCrc = 0;
  std::array<HostEntry, kMaxHosts> m_hostTable{};
  int m_nHostCount = 0;
  CNX_IDManager m_hostIds;
};
