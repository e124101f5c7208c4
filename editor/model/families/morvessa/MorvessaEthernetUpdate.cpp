// The update of a Morvessa frame's Ethernet settings: the programmed
// address, gateway and mask of control card 0 go to the frame over the
// router link and the frame reboots. A frame that serves web users names
// its own address in its web server's configuration, which is fetched by
// FTP, rewritten and sent back first.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/PingAddress.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/morvessa/MorvessaTransferSupport.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/PanelTransfers.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/InstanceFolder.h"

namespace {

constexpr LPCTSTR kWebConfigFolder = "devfs:/apache/conf";
constexpr LPCTSTR kWebConfigName = "httpd.conf";
constexpr LPCTSTR kOldWebConfigName = "oldhttpd.conf";

// Whether a text from the frame is an address of four decimal parts
// (0-255 each); nothing else is pinged or used as an FTP host.
bool IsDottedQuad(const char* text) {
  int parts = 0;
  const char* p = text;
  while (true) {
    int digits = 0, value = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      if (++digits > 3) return false;
      ++p;
    }
    if (digits == 0 || value > 255) return false;
    ++parts;
    if (*p == '\0') return parts == 4;
    if (*p != '.' || parts == 4) return false;
    ++p;
  }
}

CString Dotted(const CNX_ControlCard& card) {
  BYTE b[4] = {};
  card.GetIPAddressBytes(b, FALSE);
  CString text;
  text.Format("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

// A web server line that names the server's address: it begins with "S" or
// "L" and holds "Listen" or "ServerName".
void RemoveIfPresent(const CString& path) { std::remove(path); }

}  // namespace

BOOL CNX_MorvessaRouter::RewriteHttpdConf(LPCTSTR lpszAddress, LPCTSTR lpszOldPath) {
  if (lpszAddress == nullptr || lpszOldPath == nullptr) return FALSE;
  std::ifstream in(lpszOldPath, std::ios::binary);
  if (!in) return FALSE;
  std::ofstream out(static_cast<LPCTSTR>(PathJoin(PathFolder(lpszOldPath), kWebConfigName)),
                    std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  // Whole lines, however long: a line cut in two would break the server's
  // configuration.
  // The address lines are rewritten as a gateway's are.
  std::string line;
  while (std::getline(in, line)) out << CPindralGateway::RewriteWebServerLine(line, lpszAddress) << '\n';
  out.flush();
  return out ? TRUE : FALSE;
}

BOOL CNX_MorvessaRouter::UpdateWebServerAddress(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword) {
  // Staged in this editor's own temporary folder, as a gateway's are: no
  // other update can swap the copies between the fetch and the send.
  const CString folder = GetInstanceTempFolder();
  if (folder.IsEmpty()) return FALSE;
  const CString oldPath = PathJoin(folder, kOldWebConfigName);
  const CString newPath = PathJoin(folder, kWebConfigName);
  morvessa::FrameAccess access;
  access.host = lpszAddress;
  access.user = lpszUser;
  access.password = lpszPassword;
  if (!morvessa::FtpFetch(access, oldPath, kWebConfigFolder, kWebConfigName)) return FALSE;
  const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0);
  if (pCard == nullptr || !RewriteHttpdConf(Dotted(*pCard), oldPath)) return FALSE;
  if (!morvessa::FtpSend(access, newPath, kWebConfigFolder, kWebConfigName)) return FALSE;
  RemoveIfPresent(oldPath);
  RemoveIfPresent(newPath);
  return TRUE;
}

int CNX_MorvessaRouter::UpdateEthernetSettings(CWnd* pParent) {
  CNX_PanelTransfers* pWindows = GetPanelTransfers();
  if (pWindows) pWindows->ShowSettingIP(pParent);
  enum { kCannotOpen, kCannotFind, kProblem, kUpdated } outcome = kCannotOpen;
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  const int nFrame = GetFrameID();
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(GetDeviceType(), pParent));
  if (channel && channel->Connect(nullptr) == 0) {
    channel->SetConnectionKind(GetEditorContext().GetDeviceInterfaceMode());
    channel->SetDeviceAddress(nEditorAddress);
    channel->SetCommandFlags(4);
    auto* pMorvessa = dynamic_cast<CNX_MorvessaInterface*>(channel.get());
    if (pMorvessa) {
      pMorvessa->SetFrameID(nFrame);
      pMorvessa->SetTargetFrameID(nFrame);
    }
    int nFirst = 0, nSecond = 0;
    if (channel->QueryDeviceVersions(nFrame, GetTreeIcon(), nFirst, nSecond) < 0) {
      outcome = kCannotFind;
    } else {
      bool bGoOn = true;
      int nFlag1 = 0, nFlag2 = 0;
      if (GetConnectionType() == 2 && pMorvessa && pMorvessa->QueryWebUserSupport(nFlag1, nFlag2) == 0 &&
          nFlag1 != 0 && nFlag2 != 0) {
        char szUser[64] = {}, szPassword[64] = {};
        char szAddress[64] = {}, szGateway[64] = {}, szMask[64] = {};
        channel->GetFtpLogin(nFrame, szUser, szPassword);
        channel->GetNetworkSettings(nFrame, szAddress, szGateway, szMask);
        if (!IsDottedQuad(szAddress)) {
          bGoOn = false;
        } else if (PingAddress(szAddress, 1000)) {
          bGoOn = UpdateWebServerAddress(szAddress, szUser, szPassword) != FALSE;
        } else {
          CString text;
          text.Format("Morvessa %d has Vistrel information and therefore needs a valid ethernet connection.  The "
                      "Morvessa's active IP address %s is not reachable from this computer.  Correct problem before "
                      "redownloading.",
                      nFrame, szAddress);
          GetEditorContext().ReportMessage(text, CNX_EditorContext::kWarning);
          bGoOn = false;
        }
      }
      outcome = kProblem;
      const CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0);
      if (bGoOn && pCard) {
        const bool bTaken = channel->SetIPAddress(nFrame, pCard->GetIPAddress(FALSE)) == 1 &&
                            channel->SetGateway(nFrame, pCard->GetGatewayAddress(FALSE)) == 1 &&
                            channel->SetSubnetMask(nFrame, pCard->GetNetMask(FALSE)) == 1;
        if (bTaken && channel->RebootDevices(-1, &nFrame, 1) >= 0) outcome = kUpdated;
      }
    }
    channel->SendCarriageReturn(FALSE);
    channel->DetachFromEngine();
  }
  if (pWindows) pWindows->HideSettingIP();
  channel.reset();
  static const LPCTSTR kOutcomes[] = {"Cannot open connection.  Check to see if connected.",
                                      "Cannot find router.  Make sure device is connected and ID is valid.",
                                      "Problem updating information.",
                                      "Ethernet Information is updated.  Router will reboot."};
  GetEditorContext().ReportMessage(kOutcomes[outcome], outcome == kUpdated ? CNX_EditorContext::kInformation
                                                                            : CNX_EditorContext::kError);
  return 0;
}
