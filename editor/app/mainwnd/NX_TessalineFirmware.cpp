// The router window's "&Firmware Upgrade...": the firmware package chosen
// for the selected gateway, Morvessa frame or IDE/ABA panel, the device's
// type checked over the router link, a reachable address and the FTP login
// found, the upgrade dialog run and the device rebooted when it asks.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include <cstdlib>
#include <vector>

#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/comm/transfer/FTPDialogEx.h"
#include "editor/comm/transfer/FtpLoginDialog.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/HardControlPanel.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kCaption = "Firmware Upgrade";
constexpr const char* kNoCommunication = "Failed to establish communication with this %s.";
constexpr const char* kFirmwareTypeMismatch =
    "The expected device type for the device you are attempting to upgrade its\nfirmware is not the same as the "
    "actual device type.  Do you wish to continue?";
constexpr const char* kNotFirmware = "The selected file, %s%s, is not K-VOB-W firmware.";
constexpr const char* kFirmwareType = "K-VOB-W";
constexpr DWORD kPingTimeoutMs = 1000;
// The command flags of the upgrade, and of the panel question.
constexpr WORD kUpgradeFlags = 4;
constexpr WORD kPanelQueryFlags = 12;
// IDE panels answering below this firmware are reached 128 higher.
constexpr int kIdeLinkFirmware = 780;
constexpr int kIdeLinkOffset = 128;

CString Dotted(DWORD dw) {
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
              static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  return text;
}

// A whole decimal number, nothing else.
bool ReadNumber(const CString& text, int& value) {
  if (text.IsEmpty()) return false;
  char* end = nullptr;
  const long n = std::strtol(text.GetString(), &end, 10);
  if (*end != '\0' || n < 0 || n > 0xFFFF) return false;
  value = static_cast<int>(n);
  return true;
}

// What the upgrade knows of its device.
struct FirmwareTarget {
  int nAddress = 0;
  CString strAddress;
  CString strDescription;
  bool bPanel = false;
  bool bIde = false;
};

FirmwareTarget FirmwareTargetOf(const CNX_DownloadableDevice& device) {
  FirmwareTarget t;
  if (const auto* gateway = dynamic_cast<const CPindralGateway*>(&device); gateway && device.GetDeviceType() == 0x4A) {
    t.nAddress = gateway->GetFrameId();
    t.strAddress = gateway->GetActiveIpAddressText();
    t.strDescription = "Pindral frame";
  } else if (const auto* frame = dynamic_cast<const CNX_RouterFrame*>(&device); frame && device.GetDeviceType() == 0x41) {
    t.nAddress = frame->GetFrameID();
    const CNX_ControlCardManager* cards = frame->GetControlCards();
    const CNX_ControlCard* card = cards ? cards->GetCard(0) : nullptr;
    if (card) t.strAddress = Dotted(card->GetIPAddress(TRUE));
    t.strDescription = "Morvessa frame";
  } else if (const auto* panel = dynamic_cast<const CHardControlPanel*>(&device);
             panel && (device.IsIDEPanel() || device.IsABAPanel())) {
    t.nAddress = panel->GetPanelId();
    CStringArray addresses;
    if (panel->GetPanelIpAddresses(addresses) > 0) t.strAddress = addresses[0];
    t.bPanel = true;
    t.bIde = device.IsIDEPanel() != FALSE;
    t.strDescription = t.bIde ? "VPX-IDe panel" : "VPX-ABA panel";
  }
  return t;
}

}  // namespace

BOOL CNX_TessalineMainWnd::ParseFirmwareFileName(const CString& strPath, FirmwareFile& file) {
  file = FirmwareFile();
  file.strPath = strPath;
  if (PathExtension(strPath) != ".zip") return FALSE;
  const CString title = PathFileTitle(strPath);
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    const int bar = title.Find('_', start);
    parts.push_back(bar < 0 ? title.Mid(start) : title.Mid(start, bar - start));
    if (bar < 0) break;
    start = bar + 1;
  }
  file.strType = parts[0];
  if (file.strType.CompareNoCase(kFirmwareType) != 0) return FALSE;
  if (parts.size() < 3 || !ReadNumber(parts[1], file.nMajor) || !ReadNumber(parts[2], file.nMinor)) return FALSE;
  if (parts.size() > 3 && !parts[3].IsEmpty()) file.strExtra.Format(" %s", parts[3].GetString());
  return TRUE;
}

CString CNX_TessalineMainWnd::FirmwareRefusalText(const CString& strPath) {
  CString text;
  text.Format(kNotFirmware, PathFileTitle(strPath).GetString(), PathExtension(strPath).GetString());
  return text;
}

BOOL CNX_TessalineMainWnd::ChooseFirmwareFile(CWnd* pParent, const CString& strDescription, FirmwareFile& file) {
  file = FirmwareFile();
  CString title;
  title.Format("Get Firmware File for %s", strDescription.GetString());
  const CString folder = PathJoin(GetProgramDir(), "Firmware");
  CFileDialog dlg(TRUE, "zip", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Compressed Files (*.zip)|*.zip||",
                  pParent);
  dlg.m_ofn.lpstrTitle = title;
  dlg.m_ofn.lpstrInitialDir = folder;
  if (dlg.DoModal() != IDOK) return FALSE;
  if (ParseFirmwareFileName(dlg.GetPathName(), file)) return TRUE;
  AfxMessageBox(FirmwareRefusalText(dlg.GetPathName()), MB_OK);
  const CString path = file.strPath;
  file = FirmwareFile();
  file.strPath = path;
  return FALSE;
}

void CNX_TessalineMainWnd::OnFirmwareUpgrade() {
  if (RefuseInDemoMode()) return;
  CNX_DownloadableDevice* device = GetSelectedDevice();
  CSadiraDoc* doc = GetSadiraDoc();
  if (!device || !doc) return;
  FirmwareTarget target = FirmwareTargetOf(*device);
  FirmwareFile file;
  if (!ChooseFirmwareFile(this, target.strDescription, file)) return;
  CString failure;
  failure.Format(kNoCommunication, target.strDescription.GetString());

  CNX_DownloadableDeviceInterface channel(this);
  channel.SetDeviceAddress(GetEditorContext().GetPreferenceInt("EditorAddress", 0));
  channel.SetConnectionKind(doc->GetDeviceInterfaceMode());
  channel.SetCommandFlags(kUpgradeFlags);
  if (channel.Connect(nullptr) < 0) {
    MessageBox(failure, kCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  bool mismatch = false;
  if (target.bPanel) {
    int firmware = 0;
    channel.SetCommandFlags(kPanelQueryFlags);
    const bool answered = channel.QueryPanel(target.nAddress, firmware);
    channel.SetCommandFlags(kUpgradeFlags);
    mismatch = !answered;
    if (answered && target.bIde && firmware < kIdeLinkFirmware) target.nAddress += kIdeLinkOffset;
  } else {
    int first = 0, second = 0;
    mismatch = channel.QueryDeviceVersions(target.nAddress, device->GetTreeIcon(), first, second) != 0;
  }
  if (mismatch && MessageBox(kFirmwareTypeMismatch, kCaption, MB_YESNO) != IDYES) {
    channel.DetachFromEngine();
    return;
  }
  char address[24] = "", gateway[24] = "", mask[24] = "";
  CString ftpAddress;
  if (channel.GetNetworkSettings(target.nAddress, address, gateway, mask) && address[0] != '\0' &&
      PingAddress(address, kPingTimeoutMs)) {
    ftpAddress = address;
  } else if (!target.strAddress.IsEmpty() && PingAddress(target.strAddress, kPingTimeoutMs)) {
    ftpAddress = target.strAddress;
  } else {
    MessageBox(failure, kCaption, MB_OK | MB_ICONINFORMATION);
    channel.DetachFromEngine();
    return;
  }
  char user[64] = "", password[64] = "";
  CString strUser, strPassword;
  if (channel.GetFtpLogin(target.nAddress, user, password) >= 0) {
    strUser = user;
    strPassword = password;
  } else {
    CFtpLoginDialog login(this);
    login.m_strUserName = "Norvex";
    login.m_strTitle = "FTP Login for " + ftpAddress;
    if (login.DoModal() != IDOK) {
      channel.DetachFromEngine();
      return;
    }
    strUser = login.m_strUserName;
    strPassword = login.m_strPassword;
  }
  CFTPDialogEx upgrade(this);
  upgrade.m_strAddress = ftpAddress;
  upgrade.m_strUserName = strUser;
  upgrade.m_strPassword = strPassword;
  upgrade.m_strPackagePath = file.strPath;
  upgrade.m_strTitle.Format("Upgrade %s to %d.%d ", target.strDescription.GetString(), file.nMajor, file.nMinor);
  upgrade.m_strTitle += file.strExtra;
  upgrade.DoModal();
  if (upgrade.IsRebootRequested()) channel.RebootDevices(target.nAddress, nullptr, 0);
  channel.DetachFromEngine();
}
