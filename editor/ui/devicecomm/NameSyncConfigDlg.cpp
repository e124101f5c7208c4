/*
 * Lets the user tick the devices that synchronise names by themselves, and sends them a
 * configuration file and, if wanted, the logical names. OnInitDialog builds m_records and m_kinds
 * side by side; OnOK then serves the devices whose tick changed, OnSync all listed ones. For each
 * device WriteNamesConfig rewrites the same file and SendToDevice sends it, so these two calls
 * must stay paired. The senders leave a mark in nNotify, and Tell acts on the marks once the
 * transfers are over, before the channel closes.
 */
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"

#include <cstring>
#include <memory>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "engine/RouterEngine.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNameSyncConfigDlg, CDialog)

namespace {

using Dlg = CNameSyncConfigDlg;
constexpr const char* kCaption = "DB Sync Configuration";
constexpr const char* kIncludeNames = "Do you want to include the Logical DB names as part of the devices' update?";
constexpr const char* kDeviceFolder = "devfs:/";

const DialogTemplate& NameSyncTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Dlg::IDD,
      "Configure Name Server & Client",
      300,
      228,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Check the device that you want to enable its name synchronization automation:", IDC_STATIC, 7, 7,
                286, 18),
          LISTBOX(Dlg::IDC_DEVICES, 7, 27, 286, 80,
                  LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
          LTEXT("Connecting Servers:", Dlg::IDC_SERVERS_TITLE, 7, 113, 286, 10),
          CONTROL("", Dlg::IDC_SERVERS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 125,
                  286, 76),
          PUSHBUTTON("Sync...", Dlg::IDC_SYNC, 7, 207, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 187, 207, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 243, 207, 50, 14),
      }};
  return t;
}

Dlg::NamesFileWriter& Writer() {
  // A static inside the function exists from its first use, so the writer can be installed at any
  // point of start-up. Until then it is empty, and WriteNamesFiles reports failure.
  static Dlg::NamesFileWriter fn;
  return fn;
}

// The router link's connection type of the engine (2: IP).
int EngineConnectionType() {
  CCopyDataRelay* pRelay = GetCopyDataRelay();
  CWnd* pMain = pRelay ? pRelay->GetRelayWindow() : nullptr;
  return GetConnectionType(pMain ? pMain->GetSafeHwnd() : 0);
}

// The folder of the database the engine has open, with its separator.
CString DatabaseFolder() {
  char path[1024] = "";
  CString full;
  // The engine's path comes first; the editor's own is used when the engine reports an error or
  // gives an empty path.
  if (::GetDatabasePath(path) >= 0) full = path;
  if (full.IsEmpty()) full = GetEditorContext().GetDatabasePath();
  const int n = full.ReverseFind('/');
  // "/data/site/main.db" gives "/data/site/". A path without a slash gives an empty string, which
  // WriteNamesFiles treats as having no folder.
  return n < 0 ? CString() : full.Left(n + 1);
}

}  // namespace

void CNameSyncConfigDlg::SetNamesFileWriter(NamesFileWriter fn) { Writer() = std::move(fn); }

// Decides whether and how a device takes part. Each kind other than kNotListed is returned only
// after a dynamic_cast to the matching class, and the static_casts in Describe and GetServers rely
// on that. A new kind needs the same check here and a case in each of those switches.
CNameSyncConfigDlg::Kind CNameSyncConfigDlg::KindOf(const CNX_DownloadableDevice& device) {
  if (device.GetDeviceType() == 0x4B && dynamic_cast<const CStravelRouter*>(&device)) return kStravel;
  if (auto* pMorvessa = dynamic_cast<const CNX_MorvessaRouter*>(&device)) {
    // Returns in either case: a Morvessa whose control style is not 2 is not tried as another
    // kind.
    return pMorvessa->GetControlStyle() == 2 ? kMorvessa : kNotListed;
  }
  if (device.IsPindralGateway() && dynamic_cast<const CPindralGateway*>(&device)) return kPindral;
  if (auto* pPanel = dynamic_cast<const CHardControlPanel*>(&device)) {
    // An IDE panel counts with whatever transfer mode it has, an ABA panel only with mode 2.
    if (device.IsIDEPanel()) return kIdePanel;
    if (device.IsABAPanel() && pPanel->GetTransferMode() == 2) return kAbaPanel;
  }
  return kNotListed;
}

// Fills in the name, the number and, on request, the addresses. For a device of kind kNotListed
// the name and number stay untouched, so callers check KindOf first.
void CNameSyncConfigDlg::Describe(CNX_DownloadableDevice& device, CString& strName, int& nNumber,
                                  CStringArray* pAddresses) {
  CStringArray own;
  // A caller without interest in the addresses passes no array; they then land in the local one
  // and are dropped.
  CStringArray& addresses = pAddresses ? *pAddresses : own;
  switch (KindOf(device)) {
    case kStravel:
    case kMorvessa: {
      auto& frame = static_cast<CNX_RouterFrame&>(device);
      frame.GetFrameName(strName);
      nNumber = frame.GetFrameID();
      if (KindOf(device) == kStravel) {
        static_cast<CStravelRouter&>(frame).GetIPAddresses(addresses);
      } else {
        static_cast<CNX_MorvessaRouter&>(frame).GetIPAddresses(addresses);
      }
      break;
    }
    case kPindral: {
      auto& gateway = static_cast<CPindralGateway&>(device);
      nNumber = gateway.GetFrameId();
      strName.Format("Pindral %d", nNumber);
      gateway.GetIpAddresses(addresses);
      break;
    }
    case kIdePanel:
    case kAbaPanel: {
      auto& panel = static_cast<CHardControlPanel&>(device);
      strName = panel.GetPanelName();
      nNumber = panel.GetPanelId();
      panel.GetPanelIpAddresses(addresses);
      break;
    }
    default:
      break;
  }
}

CNameSyncConfigDlg::CNameSyncConfigDlg(CNX_DeviceList& devices, CWnd* pParent)
    : CDialog(NameSyncTemplate(), pParent), m_devices(devices) {}

CNameSyncConfigDlg::~CNameSyncConfigDlg() = default;

BOOL CNameSyncConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Turns the template's plain list box into one with check marks. The owner-draw and has-strings
  // styles in the template are required for that.
  m_list = std::make_unique<CCheckListBox>();
  m_list->SubclassDlgItem(IDC_DEVICES, this);
  m_servers = std::make_unique<CMatrixListCtrl>();
  m_servers->SubclassDlgItem(IDC_SERVERS, this);
  m_servers->SetupColumnsWithTitles({21, 0, 22}, {"ID", "Name", "IP Address"}, {0, 0, 0}, 0);
  m_servers->SetEditable(FALSE);

  for (WORD id : m_deviceIDs) {
    CNX_DownloadableDevice* pDevice = m_devices.FindDeviceByID(id);
    const Kind kind = pDevice ? KindOf(*pDevice) : kNotListed;
    // Ids that match no device, or a device of no supported kind, are left out, so the list can be
    // shorter than the selection.
    if (kind == kNotListed) continue;
    Record record;
    record.nDeviceID = id;
    Describe(*pDevice, record.strName, record.nNumber, &record.addresses);
    const int nItem = m_list->AddString(record.strName);
    // The list box sorts by name, so an item's position says nothing about its record. The device
    // id stored with the item is the link between them, and later steps look devices up through
    // it.
    m_list->SetItemData(nItem, id);
    m_list->SetCheck(nItem, pDevice->GetAutomation() ? 1 : 0);
    // Both vectors grow together, since SendToDevice uses one index for the two.
    m_records.push_back(record);
    m_kinds.push_back(kind);
  }
  CenterWindow(GetParent());
  return TRUE;
}

BOOL CNameSyncConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DEVICES && HIWORD(wParam) == LBN_SELCHANGE) {
    OnSelectDevice();
    return TRUE;
  }
  if (LOWORD(wParam) == IDC_SYNC && HIWORD(wParam) == BN_CLICKED) {
    OnSync();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CNameSyncConfigDlg::GetServers(const CNX_DownloadableDevice& device, CStringArray& out) {
  // Cleared first, so a device without a supported kind yields an empty list and not what the
  // caller had in it before.
  out.RemoveAll();
  switch (KindOf(device)) {
    case kStravel:
      static_cast<const CStravelRouter&>(device).GetNameServers(out);
      break;
    case kMorvessa:
      static_cast<const CNX_MorvessaRouter&>(device).GetNameSyncTargets(out);
      break;
    case kPindral:
      static_cast<const CPindralGateway&>(device).GetNameServers(out);
      break;
    case kIdePanel:
    case kAbaPanel:
      static_cast<const CHardControlPanel&>(device).GetNetworkAddresses(out);
      break;
    default:
      break;
  }
}

// Finds the number of the device that owns an address, searching just the devices listed in this
// dialog; the first match wins. A server outside the list gives 0xFFFF, the largest value that
// still fits the WORD it is stored in by WriteNamesConfig.
int CNameSyncConfigDlg::ServerID(const CString& address) const {
  for (const Record& record : m_records) {
    for (INT_PTR i = 0; i < record.addresses.GetSize(); ++i) {
      if (record.addresses[i] == address) return record.nNumber;
    }
  }
  return 0xFFFF;
}

void CNameSyncConfigDlg::OnSelectDevice() {
  // Emptied before the selection is checked, so without a selection no servers of the previous
  // device stay on view.
  m_servers->DeleteAllItems();
  const int nItem = m_list->GetCurSel();
  if (nItem < 0) return;
  const CNX_DownloadableDevice* pDevice = m_devices.FindDeviceByID(static_cast<int>(m_list->GetItemData(nItem)));
  if (pDevice) {
    CStringArray servers;
    GetServers(*pDevice, servers);
    int nRow = 0;
    for (INT_PTR i = 0; i < servers.GetSize(); ++i) {
      for (const Record& record : m_records) {
        bool bOwned = false;
        for (INT_PTR a = 0; a < record.addresses.GetSize() && !bOwned; ++a) bOwned = record.addresses[a] == servers[i];
        // A server that no listed device owns gets no row. nRow advances only on a match, so rows
        // have no gaps: if the second of three servers is unknown, the other two take rows 0 and
        // 1.
        if (!bOwned) continue;
        CString id;
        id.Format("%d", record.nNumber);
        m_servers->InsertItem(nRow, id);
        m_servers->SetItemText(nRow, 1, record.strName);
        m_servers->SetItemText(nRow, 2, servers[i]);
        ++nRow;
        // One row per server address, even if a second record holds the same one.
        break;
      }
    }
  }
  CString text, title;
  m_list->GetText(nItem, text);
  title.Format("Connecting servers for %s:", static_cast<LPCTSTR>(text));
  SetDlgItemText(IDC_SERVERS_TITLE, title);
}

BOOL CNameSyncConfigDlg::WriteNamesFiles(CString& strNames, CString& strNames8) {
  const CString folder = DatabaseFolder();
  strNames = folder + "names.txt";
  strNames8 = folder + "names8.txt";
  // The && chain stops at the first failure, and one failed file discards both paths. The two are
  // therefore either both set or both empty, which is why the senders test only m_strNamesPath.
  if (!folder.IsEmpty() && Writer() && Writer()(strNames, 16) && Writer()(strNames8, 8)) return TRUE;
  // Files that could not be written are not sent.
  strNames.Empty();
  strNames8.Empty();
  return FALSE;
}

// Opens the link to the devices, or returns null when Connect gives anything but 0; the half-made
// channel is then freed on return. m_strNamesCfgPath is set here, so WriteNamesConfig can only
// follow a successful call.
std::unique_ptr<CNX_DownloadableDeviceInterface> CNameSyncConfigDlg::OpenChannel() {
  auto pChannel = std::make_unique<CNX_DownloadableDeviceInterface>(this);
  pChannel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
  pChannel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  if (pChannel->Connect(nullptr) != 0) return nullptr;
  m_strNamesCfgPath = DatabaseFolder() + "namescfg.xml";
  pChannel->SetCommandFlags(4);
  return pChannel;
}

void CNameSyncConfigDlg::CloseChannel() {
  // OnOK calls this even when no channel could be opened, so a null channel has to be accepted.
  if (!m_pChannel) return;
  m_pChannel->DetachFromEngine();
  m_pChannel.reset();
}

// Writes the configuration for one device over that of the previous one, and returns TRUE only
// when the file was written. A disabled device also gets a full file, with its servers and 0 as
// the first setting.
BOOL CNameSyncConfigDlg::WriteNamesConfig(const CNX_DownloadableDevice& device, BOOL bEnabled) {
  CDeviceXML xml;
  xml.ResetNamesConfig();
  xml.SetNamesConfigSettings(bEnabled ? 1 : 0, 1, 4);
  CStringArray servers;
  GetServers(device, servers);
  CWordArray ids;
  // ids[i] belongs to servers[i], so an unknown server still adds an entry (0xFFFF) to keep the
  // two arrays in step.
  for (INT_PTR i = 0; i < servers.GetSize(); ++i) ids.Add(static_cast<WORD>(ServerID(servers[i])));
  xml.SetNameServers(servers, ids);
  return xml.WriteNamesConfig(m_strNamesCfgPath) == 0;
}

// Fetches the device's login and address, pings it and has the transfer dialog check the login.
// FtpSend uses the host, user and password stored here, so it must follow a successful call for
// the same device.
BOOL CNameSyncConfigDlg::VerifyFtp(int nNumber, const CString& strName) {
  m_strFtpHost.Empty();
  char szUser[64] = {0}, szPassword[64] = {0};
  // The two queries report differently: GetFtpLogin succeeds with 0, GetNetworkSettings with a
  // nonzero value.
  if (m_pChannel->GetFtpLogin(nNumber, szUser, szPassword) != 0) return FALSE;
  char szAddress[20] = {0}, szGateway[20] = {0}, szMask[20] = {0};
  if (!m_pChannel->GetNetworkSettings(nNumber, szAddress, szGateway, szMask)) return FALSE;
  // An address that does not answer ends the check here, before a transfer dialog is opened for
  // it.
  if (!PingAddress(szAddress, 1000)) return FALSE;
  m_strFtpHost = szAddress;
  m_strFtpUser = szUser;
  m_strFtpPassword = szPassword;
  std::memset(szPassword, 0, sizeof szPassword);
  CFTPDialog dlg(this);
  dlg.m_nOperation = CFTPDialog::OP_VERIFY;
  dlg.m_bWarnNoServer = 0;
  dlg.m_strServer = m_strFtpHost;
  dlg.m_strUserName = m_strFtpUser;
  dlg.m_strPassword = m_strFtpPassword;
  dlg.m_strRemoteFolder = kDeviceFolder;
  dlg.m_strTitle.Format("File Transfer for %s", static_cast<LPCTSTR>(strName));
  return dlg.DoModal() == IDOK;
}

BOOL CNameSyncConfigDlg::FtpSend(const CString& strLocal, LPCTSTR lpszRemote, const CString& strName) {
  CFTPDialog dlg(this);
  dlg.m_nOperation = CFTPDialog::OP_SEND;
  dlg.m_bWarnNoServer = 0;
  dlg.m_strServer = m_strFtpHost;
  dlg.m_strUserName = m_strFtpUser;
  dlg.m_strPassword = m_strFtpPassword;
  dlg.m_strRemoteFolder = kDeviceFolder;
  dlg.m_strRemoteFile = lpszRemote;
  dlg.m_strLocalPath = strLocal;
  dlg.m_strTitle.Format("File Transfer for %s", static_cast<LPCTSTR>(strName));
  return dlg.DoModal() == IDOK;
}

BOOL CNameSyncConfigDlg::LinkSend(int nAddress, int nOffset, LPCTSTR lpszRemote, const CString& strLocal,
                                  const CString& strName, LPCTSTR lpszStatus) {
  CNX_DownloadGenericFile dlg(this);
  dlg.SetEditorAddress(m_pChannel->GetDeviceAddress());
  dlg.SetDeviceAddress(nAddress);
  dlg.SetNumberOffset(nOffset);
  dlg.SetRemoteFileName(lpszRemote);
  dlg.SetLocalFileName(strLocal);
  dlg.SetDeviceName(strName);
  dlg.SetCaption(lpszStatus);
  // Success is the dialog's own kSent, not IDOK as with the FTP dialogs.
  return dlg.DoModal() == CNX_DownloadGenericFile::kSent;
}

// Sends by FTP only, so a failed check ends the attempt. An error of the version query is passed
// on unchanged; later failures give -1.
int CNameSyncConfigDlg::SendToStravel(CNX_DownloadableDevice& device, Record& record) {
  m_pChannel->SetCommandFlags(4);
  int nFirst = 0, nSecond = 0;
  const int nVersions = m_pChannel->QueryDeviceVersions(record.nNumber, device.GetTreeIcon(), nFirst, nSecond);
  if (nVersions != 0) return nVersions;
  if (!VerifyFtp(record.nNumber, record.strName)) return -1;
  if (!FtpSend(m_strNamesCfgPath, "namescfg.xml", record.strName)) return -1;
  int nBits = 0x4000;
  // The names are optional: if they are missing or their transfer fails, the device still counts
  // as served. 0x4000 then stays the mark, while 0x4080 adds 0x80 for names that arrived.
  // TellDevices passes the value to NotifyFileLoaded.
  if (!m_strNamesPath.IsEmpty() && FtpSend(m_strNamesPath, "names.txt", record.strName)) nBits = 0x4080;
  record.nNotify = nBits;
  return 0;
}

int CNameSyncConfigDlg::SendToFrame(CNX_DownloadableDevice& device, Record& record) {
  m_pChannel->SetCommandFlags(4);
  int nFirst = 0, nFirmware = 0;
  const int nVersions = m_pChannel->QueryDeviceVersions(record.nNumber, device.GetTreeIcon(), nFirst, nFirmware);
  if (nVersions != 0) return nVersions;
  VerifyFtp(record.nNumber, record.strName);
  // Firmware 551 gets the names8 file, 552 and later the other one. On the device it is called
  // names.txt in both cases.
  const CString names = nFirmware < 552 ? m_strNames8Path : m_strNamesPath;
  const int nAddress = record.nNumber;
  if (!LinkSend(nAddress, 0, "devfs:/namescfg.xml", m_strNamesCfgPath, record.strName,
                "Sending DB-Sync Configuration file")) {
    return -1;
  }
  if (!m_strNamesPath.IsEmpty()) {
    LinkSend(nAddress, 0, "devfs:/names.txt", names, record.strName, "Sending Logical Definition file");
  }
  // -1 marks the device for a reboot in TellDevices, in contrast to the bit values of
  // SendToStravel.
  record.nNotify = -1;
  return 0;
}

int CNameSyncConfigDlg::SendToPanel(CNX_DownloadableDevice& /*device*/, Record& record, Kind kind) {
  // Value 12 applies to QueryPanel alone. The flags return to 4 before the answer is checked, so
  // the early return does not leave 12 set for the next device.
  m_pChannel->SetCommandFlags(12);
  int nFirmware = 0;
  const bool bAnswered = m_pChannel->QueryPanel(record.nNumber, nFirmware);
  m_pChannel->SetCommandFlags(4);
  if (!bAnswered) return -1;
  // An IDE panel with firmware below 780 is addressed 128 above its number: panel 5 is reached at
  // 133 with firmware 779 and at 5 with 780. ABA panels keep their number.
  const int nPanel = record.nNumber + (kind == kIdePanel && nFirmware < 780 ? 128 : 0);
  const BOOL bReachable = VerifyFtp(nPanel, record.strName);
  // FTP needs all three: an IP connection of the engine, a passed check and firmware from 785 on.
  // Any other panel is served over the router link.
  if (EngineConnectionType() == 2 && bReachable && nFirmware > 784) {
    if (!FtpSend(m_strNamesCfgPath, "namescfg.xml", record.strName)) return -1;
    if (!m_strNamesPath.IsEmpty()) FtpSend(m_strNamesPath, "names.txt", record.strName);
  } else {
    // Gives back the shift chosen above: 133 - 5 = 128, or 0 where none was applied.
    const int nOffset = nPanel - record.nNumber;
    if (!LinkSend(nPanel, nOffset, "devfs:/namescfg.txt", m_strNamesCfgPath, record.strName,
                  "Sending DB-Sync Configuration file")) {
      return -1;
    }
    if (!m_strNamesPath.IsEmpty()) {
      LinkSend(nPanel, nOffset, "devfs:/names.txt", m_strNamesPath, record.strName, "Sending Logical Definition file");
    }
  }
  record.nNotify = -1;
  return 0;
}

// Picks the sender by the kind found when the dialog opened. 0 means the configuration file went
// out; OnSync changes the automation setting only on that result.
int CNameSyncConfigDlg::SendToDevice(CNX_DownloadableDevice& device, size_t nRecord) {
  Record& record = m_records[nRecord];
  switch (m_kinds[nRecord]) {
    case kStravel:
      return SendToStravel(device, record);
    case kMorvessa:
    case kPindral:
      return SendToFrame(device, record);
    case kIdePanel:
    case kAbaPanel:
      return SendToPanel(device, record, static_cast<Kind>(m_kinds[nRecord]));
    default:
      return -1;
  }
}

std::vector<int> CNameSyncConfigDlg::TellDevices(CNX_DownloadableDeviceInterface& channel,
                                                 std::vector<Record>& records) {
  std::vector<int> told;
  int nFirst = 0, nSecond = 0;
  // If this query fails, no device is told or rebooted and the returned list is empty.
  if (channel.QueryCaretStatus(nFirst, nSecond) == 0) {
    std::vector<int> reboot;
    int nLast = -1;
    for (size_t i = 0; i < records.size(); ++i) {
      const Record& record = records[i];
      // A mark of 0 means that nothing was sent to this device.
      if (record.nNotify == 0) continue;
      if (record.nNotify == -1) {
        // The device whose number is nFirst stays out of the list and is handed over separately.
        // With records 3, 5 and 9 marked -1 and nFirst 5, the call below gets 5 as nLast and the
        // list 3, 9. Without a match nLast stays -1.
        if (record.nNumber == nFirst) {
          nLast = record.nNumber;
        } else {
          reboot.push_back(record.nNumber);
        }
      } else {
        channel.NotifyFileLoaded(record.nNumber, record.nNotify, "CURRENT");
      }
      told.push_back(record.nDeviceID);
    }
    // Reboots come after the loop, so every notification has gone out before the first device
    // restarts.
    if (nLast >= 0 || !reboot.empty()) channel.RebootDevices(nLast, reboot.data(), static_cast<int>(reboot.size()));
  }
  // Cleared in each case, also after a failed query, so that a second Sync in the same dialog does
  // not act on old marks.
  for (Record& record : records) record.nNotify = 0;
  return told;
}

// Needs an open channel: OnOK checks for one, and OnSync returns early without it.
void CNameSyncConfigDlg::Tell() { TellDevices(*m_pChannel, m_records); }

void CNameSyncConfigDlg::OnOK() {
  // Compares an item's tick with the device's setting as yes or no, and hands the device back.
  // When it returns true, pDevice is not null.
  auto changed = [this](int nItem, CNX_DownloadableDevice*& pDevice) {
    pDevice = m_devices.FindDeviceByID(static_cast<int>(m_list->GetItemData(nItem)));
    return pDevice && (m_list->GetCheck(nItem) != 0) != (pDevice->GetAutomation() != 0);
  };
  bool bAnyChanged = false;
  for (int i = 0; i < m_list->GetCount() && !bAnyChanged; ++i) {
    CNX_DownloadableDevice* pDevice = nullptr;
    bAnyChanged = changed(i, pDevice);
  }
  bool bUpdate = false, bNames = false;
  if (bAnyChanged) {
    bUpdate = ShowMessageBox(this, "Do you wish to update the devices with the new changes?", kCaption,
                             MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (bUpdate) bNames = ShowMessageBox(this, kIncludeNames, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  // Starts without paths, so names that an earlier Sync wrote are not sent unless the user agrees
  // again.
  m_strNamesPath.Empty();
  m_strNames8Path.Empty();
  m_strNamesCfgPath.Empty();
  if (bNames) WriteNamesFiles(m_strNamesPath, m_strNames8Path);
  if (bUpdate) {
    m_pChannel = OpenChannel();
    for (int i = 0; i < m_list->GetCount(); ++i) {
      CNX_DownloadableDevice* pDevice = nullptr;
      // The comparison has to come before SetAutomation, which makes tick and setting equal.
      if (!changed(i, pDevice)) continue;
      pDevice->SetAutomation(m_list->GetCheck(i) ? 1 : 0);
      if (!m_pChannel) continue;
      for (size_t r = 0; r < m_records.size(); ++r) {
        if (m_records[r].nDeviceID != pDevice->GetDeviceID()) continue;
        if (WriteNamesConfig(*pDevice, m_list->GetCheck(i) != 0)) SendToDevice(*pDevice, r);
        break;
      }
    }
    if (m_pChannel) Tell();
    CloseChannel();
  }
  if (bAnyChanged) m_bModified = TRUE;
  CDialog::OnOK();
}

// Serves all listed devices, whether their tick changed or not; an unticked one is sent a
// configuration that switches it off. The dialog stays open afterwards.
void CNameSyncConfigDlg::OnSync() {
  m_strNamesPath.Empty();
  m_strNames8Path.Empty();
  m_strNamesCfgPath.Empty();
  if (ShowMessageBox(this, kIncludeNames, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    WriteNamesFiles(m_strNamesPath, m_strNames8Path);
  }
  m_pChannel = OpenChannel();
  if (!m_pChannel) {
    ShowMessageBox(this, "Unable to establish connection to the routing system.", kCaption, MB_OK);
    return;
  }
  for (int i = 0; i < m_list->GetCount(); ++i) {
    CNX_DownloadableDevice* pDevice = m_devices.FindDeviceByID(static_cast<int>(m_list->GetItemData(i)));
    if (!pDevice) continue;
    for (size_t r = 0; r < m_records.size(); ++r) {
      if (m_records[r].nDeviceID != pDevice->GetDeviceID()) continue;
      const BOOL bChecked = m_list->GetCheck(i) != 0;
      // The order matters: the file is written, then sent, and only a result of 0 lets the setting
      // follow the tick. A device that could not be served keeps its old setting and still counts
      // as changed for OnOK.
      if (WriteNamesConfig(*pDevice, bChecked) && SendToDevice(*pDevice, r) == 0 &&
          bChecked != (pDevice->GetAutomation() != 0)) {
        pDevice->SetAutomation(bChecked ? 1 : 0);
        m_bModified = TRUE;
      }
      break;
    }
  }
  // Follows the whole loop because it may reboot devices, which could break transfers still to
  // come. It uses the channel, so closing comes last.
  Tell();
  CloseChannel();
}
