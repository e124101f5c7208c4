/*
 * Edits the network values of one port in its record and can send them to the frame at once. The
 * same three address controls show either the current or the programmed values, so typed values
 * must reach the record before the view changes. The sheet's mode picks the first view, and a port
 * with a switch can have all its settings greyed. A download works from the record, not from the
 * controls: it stores, checks, asks, sends, and then brings the host's address table into line.
 * Setup must run before the page is created.
 */
#include "editor/ui/devicecomm/DevicePortSettingsPortPage.h"

#include <functional>
#include <memory>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/widgets/InfoDlg.h"
#include "editor/widgets/WarningDlg.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CDevicePortSettingsPortPage, CPropertyPage)

namespace {

using PortPage = CDevicePortSettingsPortPage;

constexpr const char* kStravelSection = "Stravel";
// A missing entry reads as 0, so the warning is shown until the user turns it off.
constexpr const char* kWarningOffKey = "DisableIPAddressWarn";
constexpr const char* kIncompleteText =
    "\nThe FTP port settings are incomplete for this device."
    " Please note that incomplete settings will prevent Tessaline from"
    " sending matrix configurations to the device.";
constexpr const char* kChangeHostText =
    "You are changing the IP of one of the ports in your communication settings list.\n"
    "If you continue, Tessaline will adjust your communication settings to reflect this change.\n\n";
constexpr const char* kDisconnectText =
    "WARNING: Any open Vantrel Panels or Meshline Manager sessions will\n"
    "be disconnected from the Router system.\n\n"
    "To re-establish connection to the router system, it will be necessary to close\n"
    "and re-start the affected Vantrel panels and Meshline Manager sessions.\n\n";
constexpr const char* kContinueText = "Do you wish to continue?";

// The three address controls in the order of the record's values.
constexpr int kAddressControls[3] = {PortPage::IDC_IP_ADDRESS, PortPage::IDC_GATEWAY, PortPage::IDC_SUBNET};
// The MAC label is left out because ApplySwitch treats it separately, depending on the view.
constexpr int kAddressLabels[3] = {PortPage::IDC_IP_LABEL, PortPage::IDC_GATEWAY_LABEL, PortPage::IDC_SUBNET_LABEL};

const DialogTemplate& PortSettingsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PortPage::IDD,
      "Port Settings",
      250,
      140,
      WS_CHILD | WS_CAPTION,
      {
          AUTOCHECKBOX("Check to modify network settings for this port.", PortPage::IDC_SWITCH, 10, 5, 230, 10),
          GROUPBOX("Network Settings", IDC_STATIC, 7, 19, 236, 114, WS_GROUP),
          AUTORADIOBUTTON("Current", PortPage::IDC_CURRENT, 18, 32, 60, 10, WS_TABSTOP | WS_GROUP),
          AUTORADIOBUTTON("Programmed", PortPage::IDC_PROGRAMMED, 90, 32, 70, 10, WS_TABSTOP),
          LTEXT("IP Address:", PortPage::IDC_IP_LABEL, 18, 52, 58, 10),
          CONTROL("", PortPage::IDC_IP_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 80, 50, 100, 13),
          LTEXT("Gateway:", PortPage::IDC_GATEWAY_LABEL, 18, 70, 58, 10),
          CONTROL("", PortPage::IDC_GATEWAY, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 80, 68, 100, 13),
          LTEXT("Subnet:", PortPage::IDC_SUBNET_LABEL, 18, 88, 58, 10),
          CONTROL("", PortPage::IDC_SUBNET, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 80, 86, 100, 13),
          LTEXT("MAC Address:", PortPage::IDC_MAC_LABEL, 18, 106, 58, 10),
          EDITTEXT(PortPage::IDC_MAC, 80, 104, 100, 12, ES_READONLY | ES_AUTOHSCROLL | WS_GROUP),
          PUSHBUTTON("Download", PortPage::IDC_DOWNLOAD, 186, 104, 50, 14, WS_GROUP),
      }};
  return t;
}

// A control shown or hidden, enabled or not.
void ShowPortControl(CWnd& page, int nId, BOOL bShow) { page.GetDlgItem(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
void EnablePortControl(CWnd& page, int nId, BOOL bEnable) { page.GetDlgItem(nId)->EnableWindow(bEnable); }

}  // namespace

CDevicePortSettingsPortPage::CDevicePortSettingsPortPage() : CPropertyPage(PortSettingsTemplate()) {
  MapCommand(IDC_CURRENT, &CDevicePortSettingsPortPage::OnCurrent);
  MapCommand(IDC_PROGRAMMED, &CDevicePortSettingsPortPage::OnProgrammed);
  MapCommand(IDC_SWITCH, &CDevicePortSettingsPortPage::OnSwitch);
  MapCommand(IDC_DOWNLOAD, &CDevicePortSettingsPortPage::OnDownload);
}

// The record is not copied: edits go straight into the caller's entry, which must outlive the
// page. nPortIndex counts from 0, so index 1 is reported to the user as ENET 2. Without
// bSwitchAvailable the check box is hidden and the port counts as switched on.
void CDevicePortSettingsPortPage::Setup(CNX_DownloadableDevice* pFrame, LPCTSTR lpszCaption, int nPortIndex,
                                        CDevicePortSettings* pRecord, BOOL bSwitchAvailable) {
  m_pFrame = pFrame;
  m_strTabCaption = lpszCaption;
  m_strCaption = lpszCaption;  // the tab's text
  m_nPortIndex = nPortIndex;
  m_pRecord = pRecord;
  m_bSwitchAvailable = bSwitchAvailable;
}

int CDevicePortSettingsPortPage::GetMode() const {
  const auto* sheet = dynamic_cast<const CDevicePortSettingsEditSheet*>(GetParentSheet());
  // Outside its own sheet the page behaves as for an existing frame.
  return sheet ? sheet->GetMode() : 1;
}

CStravelRouter* CDevicePortSettingsPortPage::Frame() const { return dynamic_cast<CStravelRouter*>(m_pFrame); }

BOOL CDevicePortSettingsPortPage::IsSwitchOn() const {
  // The check box is consulted only where the port has one, since a hidden box says nothing about
  // the port.
  return !m_bSwitchAvailable || IsDlgButtonChecked(IDC_SWITCH) == BST_CHECKED;
}

CString CDevicePortSettingsPortPage::FormatMac(const CString& text) {
  CString out = text;
  // Working from the back keeps the earlier positions valid: "0011AABBCCDD" first becomes
  // "0011AABBCC-DD" and ends as "00-11-AA-BB-CC-DD". A shorter text gets only the dashes that fall
  // inside it, so "0011AA" gives "00-11-AA" with none at the end.
  for (int at : {10, 8, 6, 4, 2})
    if (at < out.GetLength()) out.Insert(at, '-');
  return out;
}

BOOL CDevicePortSettingsPortPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  if (m_pRecord == nullptr) return TRUE;
  if (m_bSwitchAvailable) {
    CheckDlgButton(IDC_SWITCH, m_pRecord->GetEnabledState() == 1 ? BST_CHECKED : BST_UNCHECKED);
  } else {
    ShowPortControl(*this, IDC_SWITCH, FALSE);
  }
  // OnDownload reads this id back as the port number it sends to the frame.
  m_pRecord->SetConfigedPortID(m_nPortIndex);
  // An existing frame opens on its current values. A frame being added opens on the programmed
  // ones and cannot switch to "Current".
  if (GetMode() == 1) {
    CheckDlgButton(IDC_CURRENT, BST_CHECKED);
    ShowValues(TRUE);
    ShowPortControl(*this, IDC_DOWNLOAD, FALSE);
  } else {
    CheckDlgButton(IDC_PROGRAMMED, BST_CHECKED);
    ShowValues(FALSE);
    EnablePortControl(*this, IDC_CURRENT, FALSE);
    ShowPortControl(*this, IDC_DOWNLOAD, TRUE);
  }
  // Has to follow ShowValues, which enables controls as it fills them and would undo the greying.
  if (!IsSwitchOn()) ApplySwitch();
  if (GetMode() == 0) static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_IP_ADDRESS))->SetFieldFocus(1);
  m_bWarningOff = static_cast<int>(::GetProfileInt(kStravelSection, kWarningOffKey, 0));
  const CString current = m_pRecord->GetCurrentIPAddress();
  // This is the address OnDownload looks for in the host's table. An empty or all-zero current
  // address identifies nothing there, so the programmed one takes its place.
  m_strOldAddress = current.IsEmpty() || current == "0.0.0.0" ? m_pRecord->GetConfigedIPAddress() : current;
  return TRUE;
}

BOOL CDevicePortSettingsPortPage::OnSetActive() {
  if (m_pRecord != nullptr && GetMode() == 0) m_pRecord->SetConfigedFlagB(0);
  return CPropertyPage::OnSetActive();
}

void CDevicePortSettingsPortPage::ShowValues(BOOL bCurrent) {
  if (m_pRecord == nullptr) return;
  addressfields::Octets octets;
  if (bCurrent) {
    const CString values[3] = {m_pRecord->GetCurrentIPAddress(), m_pRecord->GetCurrentGateway(),
                               m_pRecord->GetCurrentSubnet()};
    for (int i = 0; i < 3; ++i) {
      // A value that does not read as an address leaves its control alone.
      if (values[i].IsEmpty() || !addressfields::ParseStrict(values[i], octets)) continue;
      addressfields::Show(*this, kAddressControls[i], octets);
      EnablePortControl(*this, kAddressControls[i], FALSE);
    }
    const CString mac = m_pRecord->GetCurrentMACAddress();
    if (!mac.IsEmpty()) SetDlgItemText(IDC_MAC, FormatMac(mac));
    // The MAC address is for reading only and belongs to the current view; the programmed view
    // hides it.
    EnablePortControl(*this, IDC_MAC, FALSE);
    ShowPortControl(*this, IDC_MAC, TRUE);
    EnablePortControl(*this, IDC_MAC_LABEL, TRUE);
    ShowPortControl(*this, IDC_MAC_LABEL, TRUE);
    return;
  }
  if (!addressfields::ParseStrict(m_pRecord->GetConfigedIPAddress(), octets)) octets = {};
  addressfields::Show(*this, IDC_IP_ADDRESS, octets);
  EnablePortControl(*this, IDC_IP_ADDRESS, TRUE);
  const CString values[2] = {m_pRecord->GetConfigedGateway(), m_pRecord->GetConfigedSubnet()};
  for (int i = 0; i < 2; ++i) {
    if (!addressfields::ParseStrict(values[i], octets)) continue;
    // The values here start with the gateway while the controls start with the IP address, hence
    // the offset: i = 0 fills IDC_GATEWAY and i = 1 fills IDC_SUBNET.
    addressfields::Show(*this, kAddressControls[i + 1], octets);
    EnablePortControl(*this, kAddressControls[i + 1], TRUE);
  }
  ShowPortControl(*this, IDC_MAC_LABEL, FALSE);
  ShowPortControl(*this, IDC_MAC, FALSE);
}

// Copies the three controls into the record, touching only the texts that differ. With bMark FALSE
// the values are stored without raising the changed flags. The caller must make sure the controls
// hold programmed values at that moment.
void CDevicePortSettingsPortPage::StoreProgrammedValues(BOOL bMark) {
  if (m_pRecord == nullptr) return;
  CString texts[3];
  for (int i = 0; i < 3; ++i) {
    addressfields::Octets octets;
    addressfields::Read(*this, kAddressControls[i], octets);
    texts[i].Format("%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
  }
  bool changed = false;
  if (texts[0] != m_pRecord->GetConfigedIPAddress()) {
    m_pRecord->SetConfigedIPAddress(texts[0]);
    changed = true;
  }
  if (texts[1] != m_pRecord->GetConfigedGateway()) {
    m_pRecord->SetConfigedGateway(texts[1]);
    changed = true;
  }
  if (texts[2] != m_pRecord->GetConfigedSubnet()) {
    m_pRecord->SetConfigedSubnet(texts[2]);
    changed = true;
  }
  if (bMark && changed) {
    // The record and the frame each carry a flag of their own, and both are raised together.
    m_pRecord->SetChangedFlag(1);
    if (CStravelRouter* frame = Frame()) frame->SetNetworkSettingsChanged(1);
  }
}

void CDevicePortSettingsPortPage::OnProgrammed() {
  // Reloads from the record, where OnCurrent left the values typed earlier.
  ShowValues(FALSE);
  ShowPortControl(*this, IDC_DOWNLOAD, TRUE);
  EnablePortControl(*this, IDC_DOWNLOAD, TRUE);
}

void CDevicePortSettingsPortPage::OnCurrent() {
  // Must come before ShowValues, which overwrites the shared controls; the typed values would be
  // lost otherwise.
  StoreProgrammedValues(FALSE);
  ShowValues(TRUE);
  ShowPortControl(*this, IDC_DOWNLOAD, FALSE);
}

void CDevicePortSettingsPortPage::OnSwitch() {
  // ShowValues enables what it fills, so ApplySwitch runs second and has the last word on what is
  // greyed.
  ShowValues(IsDlgButtonChecked(IDC_CURRENT) == BST_CHECKED);
  ApplySwitch();
}

void CDevicePortSettingsPortPage::ApplySwitch() {
  const BOOL current = IsDlgButtonChecked(IDC_CURRENT) == BST_CHECKED;
  // Switched off, everything is greyed, the two view buttons included, so the view stays as it
  // was. The download button is hidden in the current view and only greyed in the programmed one.
  if (!IsSwitchOn()) {
    for (int id : {IDC_CURRENT, IDC_PROGRAMMED, IDC_IP_ADDRESS, IDC_GATEWAY, IDC_SUBNET, IDC_MAC})
      EnablePortControl(*this, id, FALSE);
    for (int id : kAddressLabels) EnablePortControl(*this, id, FALSE);
    if (current) {
      ShowPortControl(*this, IDC_DOWNLOAD, FALSE);
      EnablePortControl(*this, IDC_MAC_LABEL, FALSE);
    } else {
      EnablePortControl(*this, IDC_DOWNLOAD, FALSE);
      ShowPortControl(*this, IDC_MAC, FALSE);
    }
    return;
  }
  for (int id : kAddressLabels) EnablePortControl(*this, id, TRUE);
  // The address controls are not enabled in this view, because current values are shown but not
  // edited.
  if (current) {
    EnablePortControl(*this, IDC_CURRENT, TRUE);
    EnablePortControl(*this, IDC_PROGRAMMED, TRUE);
    EnablePortControl(*this, IDC_MAC_LABEL, TRUE);
    return;
  }
  for (int id : kAddressControls) EnablePortControl(*this, id, TRUE);
  ShowPortControl(*this, IDC_MAC_LABEL, FALSE);
  ShowPortControl(*this, IDC_MAC, FALSE);
  ShowPortControl(*this, IDC_DOWNLOAD, TRUE);
  EnablePortControl(*this, IDC_DOWNLOAD, TRUE);
  EnablePortControl(*this, IDC_PROGRAMMED, TRUE);
  // Only an existing frame may go back to its current values; a frame being added stays on
  // "Programmed".
  EnablePortControl(*this, IDC_CURRENT, GetMode() == 1);
}

BOOL CDevicePortSettingsPortPage::CheckComplete() {
  bool complete = true;
  for (int id : kAddressControls) {
    addressfields::Octets octets;
    if (!addressfields::ReadFilled(*this, id, octets) || addressfields::IsZero(octets)) complete = false;
  }
  if (complete) {
    if (CStravelRouter* frame = Frame()) frame->SetNetworkSettingsChanged(1);
    return TRUE;
  }
  // The user's choice is kept in the profile and so holds for later pages too. Once the warning is
  // off, incomplete settings end a download without a message.
  if (!m_bWarningOff) {
    CWarningDlg warning(m_strTabCaption, kIncompleteText, this);
    warning.m_bYesNo = 0;
    warning.DoModal();
    m_bWarningOff = warning.GetDontShowAgain();
    ::WriteProfileInt(kStravelSection, kWarningOffKey, m_bWarningOff);
  }
  return FALSE;
}

void CDevicePortSettingsPortPage::OnDownload() {
  if (m_pRecord == nullptr) return;
  // Everything below sends from the record, so the typed values go there first. They stay there
  // even if the user answers No or a step fails.
  StoreProgrammedValues(FALSE);
  if (!CheckComplete()) return;

  CCommSettingsHost& host = GetCommSettingsHost();
  m_hostTexts.RemoveAll();
  int nCount = 0;
  host.GetIpAddressCount(nCount);
  int nMatched = -1;
  for (int i = 0; i < nCount; ++i) {
    CString text;
    host.GetIpAddress(text, i);
    m_hostTexts.Add(text);
    if (text == m_strOldAddress) nMatched = i;
  }
  if (nMatched >= 0) {
    CString question = kChangeHostText;
    // The warning about open sessions is added only from two engine clients upwards.
    if (GetClientCount(host.GetEngineKey()) >= 2) question += kDisconnectText;
    question += kContinueText;
    if (ShowMessageBox(this, question, "Warning", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  }

  CInfoDlg info(this);
  info.SetTitle(m_strTabCaption + " Frame Communication Settings");
  info.SetText("Initializing...");
  // The window is modeless so that the steps can run and change its text while it is up. Every way
  // out from here on must therefore destroy it.
  info.Create(CInfoDlg::IDD, this);
  info.ShowWindow(SW_SHOW);
  if (m_pFrame == nullptr || m_pFrame->GetDeviceType() != CStravelRouter::kTypeCode) {
    info.DestroyWindow();
    return;
  }
  CString strResult;
  UINT nIcon = MB_ICONWARNING;
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, this));
  // Connect reports success with 0, unlike the sending calls below, where a nonzero result means
  // success.
  if (!channel || channel->Connect(nullptr) != 0) {
    strResult = "Unable to connect to the frame.";
  } else {
    // Runs one sending call under its progress text. On failure it replaces the result text and
    // icon and returns false, which ends the && chain, so a refused gateway means that neither
    // subnet nor address is sent.
    auto step = [&](LPCTSTR lpszText, const std::function<int()>& send, LPCTSTR lpszFailure) {
      info.SetText(lpszText);
      if (send()) return true;
      strResult = lpszFailure;
      nIcon = MB_ICONWARNING;
      return false;
    };
    channel->SetCommandFlags(4);
    channel->SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
    const int nFrameId = Frame() ? Frame()->GetFrameID() : 0;
    if (auto* stravel = dynamic_cast<CStravelInterface*>(channel.get())) stravel->SetFrameId(nFrameId);
    // The success message is prepared in advance, and the first failing step overwrites it.
    strResult.Format("Successfully updated IP settings for ENET %d.", m_nPortIndex + 1);
    nIcon = MB_ICONINFORMATION;
    const int nPort = m_pRecord->GetConfigedPortID();
    // Gateway and subnet go first: a frame that refuses one of them keeps
    // the address it is reached at.
    const bool done =
        step(
            "Setting frame gateway. Please wait...",
            [&] { return channel->SetPortGatewayText(nFrameId, m_pRecord->GetConfigedGateway(), nPort); },
            "Failed to set frame gateway. Network address may be in an undesireable state. Please check the "
            "card edge.") &&
        step(
            "Setting frame subnet. Please wait...",
            [&] { return channel->SetPortSubnetMaskText(nFrameId, m_pRecord->GetConfigedSubnet(), nPort); },
            "Failed to set frame subnet. Network address may be in an undesireable state. Please check the "
            "card edge.");
    bool addressSet = false;
    if (done) {
      addressSet = step(
          "Setting frame IP address. Please wait...",
          [&] { return channel->SetPortIPAddressText(nFrameId, m_pRecord->GetConfigedIPAddress(), nPort); },
          "Failed to set frame IP address.");
      // After a success the port answers under the new address, so the next download has to search
      // the host's table for that one.
      if (addressSet)
        m_strOldAddress = m_pRecord->GetConfigedIPAddress();
      else
        m_pRecord->CopyConfiguredToCurrent();
    }
    channel->DetachFromEngine();
    channel.reset();
    if (addressSet) {
      // Must precede RewriteHostTable, which takes the new table entry from the record's current
      // address.
      m_pRecord->CopyConfiguredToCurrent();
      if (nMatched >= 0) RewriteHostTable(nMatched);
      host.SetModifiedFlag(TRUE);
    }
  }
  // Releases a channel that could not connect; after a full run it is already empty. The progress
  // window then closes before the result is shown.
  channel.reset();
  info.DestroyWindow();
  ShowMessageBox(this, strResult, nullptr, MB_OK | nIcon);
}

// Replaces one address in the host's table and leaves the others in their order. It relies on
// m_hostTexts as OnDownload just filled it, with nMatched a valid index into it. With index 1
// matched, {A, B, C} is cleared and added again as {A, new, C}.
void CDevicePortSettingsPortPage::RewriteHostTable(int nMatched) {
  CCommSettingsHost& host = GetCommSettingsHost();
  host.ClearIpAddresses();
  m_hostTexts[nMatched] = m_pRecord->GetCurrentIPAddress();
  for (INT_PTR i = 0; i < m_hostTexts.GetSize(); ++i) host.AddIpAddress(m_hostTexts[i]);
  host.UpdateConnectionPanes();
}

void CDevicePortSettingsPortPage::OnOK() {
  if (m_pRecord == nullptr || !UpdateData(TRUE)) return;
  if (m_bSwitchAvailable) {
    m_pRecord->SetEnabledState(IsDlgButtonChecked(IDC_SWITCH) == BST_CHECKED ? 1 : 0);
    // A port switched off keeps only that state; what the address controls show is not stored.
    if (!IsSwitchOn()) return;
  }
  // The controls hold the programmed values only while "Programmed" is
  // chosen; "Current" stored them when it was chosen.
  if (IsDlgButtonChecked(IDC_PROGRAMMED) == BST_CHECKED) StoreProgrammedValues(TRUE);
  m_pRecord->SetEnabled(m_bSwitchAvailable ? 1 : 0);
}
