/*
 * Holds what the backup and restore dialogs share: finding a router server, testing and using its
 * FTP login, filtering typed text and arranging the controls. The server, user, password and
 * remote folder travel in members: ReadRouterServerSettings fills them from a listed device or
 * ReadTypedServerLogin from typed fields, and TestRouterServerLogin and TransferArchive then use
 * them. One of the two readers must therefore succeed first. The layout helpers depend on order
 * too, since PlaceFooter measures whatever ShowItems and ShowServerControls have left visible.
 */
#include "editor/app/mainwnd/NX_BackupRestoreCommonMethods.h"

#include <cstring>

#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/app/shell/NX_DatabaseTransferWnd.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/FtpClient.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"

namespace {

// Compared with GetDeviceType to choose the devices that can act as a router server; the last
// constant is a control style, asked of Morvessa frames alone.
constexpr int kMorvessa = 0x41;
constexpr int kPindral = 0x4A;
constexpr int kStravel = 0x4B;
constexpr int kAdvancedControl = 2;

// The frame administrator word: the FTP password of Morvessa frames and
// Pindral gateways, a site setting.
CString RouterServerPassword() {
  // Read from the profile at each call rather than kept; the last argument serves when the setting
  // is absent.
  return ::GetProfileString("Preferences", "RouterServerPassword", "norvex");
}

// A Stravel frame's FTP login and the first usable address of its ports
// (their FTP addresses, then their configured gateways); FALSE without.
BOOL StravelFtpAccess(const CStravelRouter& frame, CString& address, CString& user, CString& password) {
  // Emptied first because the result is decided by whether an address was found. On FALSE the user
  // and password are emptied as well, so no half-filled login gets out.
  address.Empty();
  user = frame.GetFtpUserName();
  password = frame.GetFtpPassword();
  const CDevicePortSettingsList* ports = frame.GetNetworkPorts();
  if (!user.IsEmpty() && !password.IsEmpty() && ports) {
    const int count = static_cast<int>(ports->GetPorts().size());
    for (int pass = 0; pass < 2 && address.IsEmpty(); ++pass) {
      for (int i = 0; i < count && address.IsEmpty(); ++i) {
        const CString a = pass == 0 ? ports->GetFtpAddress(i) : ports->GetConfigedGateway(i);
        if (!a.IsEmpty() && a != "0.0.0.0") address = a;
      }
    }
  }
  if (!address.IsEmpty()) return TRUE;
  user.Empty();
  password.Empty();
  return FALSE;
}

// The number stored with each list entry and later used to find the device again. A null device or
// one of another class gives -1.
int FrameIdOf(CNX_DownloadableDevice* device) {
  if (auto* gateway = dynamic_cast<CPindralGateway*>(device)) return gateway->GetFrameId();
  if (auto* frame = dynamic_cast<CNX_RouterFrame*>(device)) return frame->GetFrameID();
  return -1;
}

}  // namespace

void CNX_BackupRestoreCommonMethods::FillRouterServerList(CComboBox& list) {
  CNX_DeviceList* devices = m_pDoc ? m_pDoc->GetDeviceList() : nullptr;
  if (!devices) return;
  // The callback returns true on every path, for skipped devices too, so one that is not listed is
  // passed over like any other.
  devices->WalkDevices([&list](CNX_DownloadableDevice* device) {
    CString text;
    const int type = device->GetDeviceType();
    if (type == kMorvessa) {
      auto* frame = dynamic_cast<CNX_MorvessaRouter*>(device);
      // A Morvessa frame is offered only with the advanced control style; Pindral and Stravel
      // devices are not tested for it.
      if (!frame || frame->GetControlStyle() != kAdvancedControl) return true;
      frame->GetFrameName(text);
    } else if (type == kPindral) {
      text.Format("Pindral %d", FrameIdOf(device));
    } else if (type == kStravel) {
      auto* frame = dynamic_cast<CStravelRouter*>(device);
      if (!frame) return true;
      frame->GetFrameName(text);
    } else {
      return true;
    }
    list.AddString(text);
    // The entry is looked up by its text after insertion, since a sorted list may put it anywhere.
    // The frame number goes into its item data, because the text alone does not lead back to a
    // device.
    const int at = list.FindStringExact(-1, text);
    if (at >= 0) list.SetItemData(at, static_cast<DWORD_PTR>(FrameIdOf(device)));
    return true;
  });
  // An empty list is left without a selection, which ReadRouterServerSettings reports and
  // InitServerControls answers by switching to a typed address.
  if (list.GetCount() > 0) list.SetCurSel(0);
}

// Turns the selected entry into a server, login and remote folder. Returns 0 when they are set;
// each return of 1 has already shown its message, so the caller need not add one.
int CNX_BackupRestoreCommonMethods::ReadRouterServerSettings(CWnd* pDlg, CComboBox& list) {
  const int sel = list.GetCurSel();
  if (sel < 0) {
    pDlg->MessageBox("Invalid item selected.", nullptr, MB_ICONERROR);
    return 1;
  }
  const int frameId = static_cast<int>(list.GetItemData(sel));
  CNX_DeviceList* devices = m_pDoc ? m_pDoc->GetDeviceList() : nullptr;
  // The number is looked up under 0 first and under 6 only when that finds nothing, so a device
  // found by the first lookup wins.
  CNX_DownloadableDevice* device = devices ? devices->FindDeviceByNumber(0, frameId) : nullptr;
  if (!device && devices) device = devices->FindDeviceByNumber(6, frameId);
  if (!device) {
    pDlg->MessageBox("No such device found.", nullptr, MB_ICONERROR);
    return 1;
  }
  // Stravel frames carry their own user and password and use the flash folder. The other two take
  // the site-wide password and the device folder.
  if (auto* stravel = dynamic_cast<CStravelRouter*>(device)) {
    m_strRemoteFolder = kFlashFolder;
    if (!StravelFtpAccess(*stravel, m_strServer, m_strUserName, m_strPassword)) {
      pDlg->MessageBox("FTP Settings not defined for this frame.", nullptr, MB_ICONERROR);
      return 1;
    }
    return 0;
  }
  if (auto* morvessa = dynamic_cast<CNX_MorvessaRouter*>(device)) {
    m_strUserName = morvessa->GetFtpLogin();
    CStringArray addresses;
    morvessa->GetIPAddresses(addresses);
    m_strServer = addresses.GetSize() > 0 ? addresses[0] : CString("0.0.0.0");
    m_strPassword = RouterServerPassword();
    m_strRemoteFolder = kDeviceFolder;
  } else if (auto* gateway = dynamic_cast<CPindralGateway*>(device)) {
    m_strUserName = gateway->GetFtpUserName();
    m_strServer = gateway->GetActiveIpAddressText();
    m_strPassword = RouterServerPassword();
    m_strRemoteFolder = kDeviceFolder;
  }
  return 0;
}

// Connects and disconnects without moving a file, to prove the login before any packing is done.
// Returns 0 if the server accepted it, or 1 after telling the user what went wrong.
int CNX_BackupRestoreCommonMethods::TestRouterServerLogin(CWnd* pDlg) {
  CFtpClient ftp;
  ftp.SetServerAddress(m_strServer);
  ftp.SetUserName(m_strUserName);
  ftp.SetPassword(m_strPassword);
  if (ftp.Connect()) {
    ftp.Disconnect();
    return 0;
  }
  // A server that answered refused the login; no answer is no server.
  if (ftp.GetLastReplyCode() != 0)
    pDlg->MessageBox("Router Server authentication not defined correctly for this frame.", nullptr, MB_ICONERROR);
  else
    pDlg->MessageBox("Cannot contact specified router server.", nullptr, MB_ICONERROR);
  return 1;
}

// Zero is excluded by hand because strchr also finds the terminating zero of its list. The
// parameter is unsigned so that bytes above 0x7F compare as large values, not negative ones.
// Letters, digits, spaces, hyphens and underscores pass.
bool CNX_BackupRestoreCommonMethods::IsForbiddenCharacter(unsigned char c) {
  // The warning lists the backtick, the check the apostrophe: both go.
  return c > 0x80 || (c != 0 && std::strchr("/\\,~.!?{}[]|%#@*&^'`=+<>;:$()", c) != nullptr);
}

bool CNX_BackupRestoreCommonMethods::StripForbiddenCharacters(CString& text) {
  bool removed = false;
  // Runs from the end so that a deletion does not shift characters still to be checked. For "A/B?"
  // it removes index 3, then index 1, leaving "AB".
  for (int i = text.GetLength() - 1; i >= 0; --i) {
    if (IsForbiddenCharacter(static_cast<unsigned char>(text[i]))) {
      text.Delete(i);
      removed = true;
    }
  }
  return removed;
}

// Warns and writes the stripped text back, but only if something was removed. Setting an edit's
// text raises another change notification, so a handler that calls this on each change would come
// round once more, find nothing to strip and stop.
void CNX_BackupRestoreCommonMethods::FilterNameEdit(CWnd* pDlg, int nEditId) {
  CWnd* edit = pDlg->GetDlgItem(nEditId);
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  if (!StripForbiddenCharacters(text)) return;
  pDlg->MessageBox(
      "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\nor any "
      "non-printable ASCII characters.",
      "Invalid Name", MB_ICONWARNING);
  edit->SetWindowText(text);
}

int CNX_BackupRestoreCommonMethods::DeleteFileIfPresent(const char* path) {
  return CNX_DatabaseFileSet::DeleteFileIfPresent(path);
}

// Sends or fetches the archive in up to two tries. The first uses the folder chosen with the
// server, or the flash folder if none is set, and keeps errors quiet; the second uses the device
// folder and reports them. With an empty folder that means flash, then device. The user sees no
// error for a first try that the second makes good.
BOOL CNX_BackupRestoreCommonMethods::TransferArchive(CWnd* pDlg, BOOL bSend, const char* localPath) {
  // Each try gets a fresh dialog, so nothing from the failed one carries over.
  auto run = [&](const CString& folder, BOOL bReport) {
    CFTPDialog ftp(pDlg);
    ftp.m_nOperation = bSend ? CFTPDialog::OP_SEND : CFTPDialog::OP_RETRIEVE;
    ftp.m_nTransferType = 0;
    ftp.m_bWarnNoServer = 0;
    ftp.m_strServer = m_strServer;
    ftp.m_strUserName = m_strUserName;
    ftp.m_strPassword = m_strPassword;
    ftp.m_strLocalPath = localPath;
    ftp.m_strRemoteFolder = folder;
    ftp.m_strRemoteFile = kArchiveName;
    ftp.SetReportErrors(bReport);
    if (!bSend) ftp.SetShowComponentErrorText(1);
    return ftp.DoModal() == IDOK;
  };
  BOOL ok = run(m_strRemoteFolder.IsEmpty() ? CString(kFlashFolder) : m_strRemoteFolder, FALSE) ? TRUE : FALSE;
  if (!ok) ok = run(kDeviceFolder, TRUE) ? TRUE : FALSE;
  // The folder counts for one transfer. Another one without new settings starts from the flash
  // folder.
  m_strRemoteFolder.Empty();
  return ok;
}

// Reads and checks everything into locals first, so a refusal leaves the server, user and password
// as they were. The flag for a typed address is set either way.
BOOL CNX_BackupRestoreCommonMethods::ReadTypedServerLogin(CWnd* pDlg, int nAddressId, int nUserId, int nPasswordId,
                                                          const char* failure) {
  CString user, password;
  pDlg->GetDlgItemText(nUserId, user);
  pDlg->GetDlgItemText(nPasswordId, password);
  BYTE a = 0, b = 0, c = 0, d = 0;
  auto* ip = dynamic_cast<CIPAddressCtrl*>(pDlg->GetDlgItem(nAddressId));
  // GetAddress returns how many of the four fields are filled, so anything but 4 is incomplete. If
  // the control is missing the count is 0 and the check below refuses it.
  const int fields = ip ? ip->GetAddress(a, b, c, d) : 0;
  m_bTypedAddress = 1;
  // The bitwise or is zero only when all four numbers are, which is the blank address
  // InitServerControls puts in.
  if (user.IsEmpty() || password.IsEmpty() || fields != 4 || (a | b | c | d) == 0) {
    pDlg->MessageBox(failure, nullptr, MB_ICONERROR);
    return FALSE;
  }
  m_strServer.Format("%d.%d.%d.%d", a, b, c, d);
  m_strUserName = user;
  m_strPassword = password;
  // A typed server is tried in the flash folder first.
  m_strRemoteFolder.Empty();
  return TRUE;
}

// Ids the dialog does not have are skipped, so dialogs with different controls can share the same
// lists.
void CNX_BackupRestoreCommonMethods::ShowItems(CWnd* pDlg, std::initializer_list<int> ids, bool bShow) {
  for (int id : ids)
    if (CWnd* w = pDlg->GetDlgItem(id)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Stacks the dialog under its lowest visible group: first the followers as a block, then the
// buttons, then the window's height. Distances are worked out from the present positions, so
// calling it again without a change in visibility moves nothing.
void CNX_BackupRestoreCommonMethods::PlaceFooter(CDialog* pDlg, std::initializer_list<int> groups,
                                                 std::initializer_list<int> follow,
                                                 std::initializer_list<int> buttons) {
  auto rectOf = [pDlg](int id, CRect& r) {
    CWnd* w = pDlg->GetDlgItem(id);
    if (!w) return false;
    w->GetWindowRect(&r);
    pDlg->ScreenToClient(&r);
    return true;
  };
  // Reads the control's own visible flag, which is right even while the dialog itself is not on
  // screen yet, as during OnInitDialog.
  auto shown = [pDlg](int id) {
    const CWnd* w = pDlg->GetDlgItem(id);
    return w && (w->GetStyle() & WS_VISIBLE) != 0;
  };
  // The rectangle just carries two heights through the unit conversion: 7 units as its top become
  // the gap above the followers, 10 as its bottom the gap above the buttons.
  CRect units(0, 7, 0, 10);
  pDlg->MapDialogRect(&units);
  const int followGap = units.top, buttonGap = units.bottom;
  CRect margin(0, 0, 0, 34);
  pDlg->MapDialogRect(&margin);

  int bottom = -1;
  for (int id : groups) {
    CRect r;
    if (shown(id) && rectOf(id, r) && r.bottom > bottom) bottom = r.bottom;
  }
  // With no group visible there is nothing to measure from, so positions and size stay as they
  // are.
  if (bottom < 0) return;
  // The followers move as one block.
  int blockTop = -1;
  for (int id : follow) {
    CRect r;
    if (rectOf(id, r) && (blockTop < 0 || r.top < blockTop)) blockTop = r.top;
  }
  if (blockTop >= 0) {
    // One shift for the whole block keeps the spacing inside it. In pixels, with bottom 200, a gap
    // of 11 and the block's top at 150, the shift is 61 and the top lands on 211.
    const int shift = bottom + followGap - blockTop;
    int blockBottom = bottom;
    for (int id : follow) {
      CRect r;
      if (!rectOf(id, r)) continue;
      r.OffsetRect(0, shift);
      pDlg->GetDlgItem(id)->MoveWindow(&r);
      if (r.bottom > blockBottom) blockBottom = r.bottom;
    }
    bottom = blockBottom;
  }
  for (int id : buttons) {
    CRect r;
    if (!rectOf(id, r)) continue;
    // Each button's top is brought to the same height and its horizontal place is kept, so the row
    // lines up whatever its earlier position.
    r.OffsetRect(0, bottom + buttonGap - r.top);
    pDlg->GetDlgItem(id)->MoveWindow(&r);
  }
  CRect window, client;
  pDlg->GetWindowRect(&window);
  pDlg->GetClientRect(&client);
  // The caption and borders, added because SetWindowPos takes the outer size. The margin of 34
  // units covers the gap of 10, a button of 14 and 10 below it: a group ending at 102 gives a
  // client height of 136.
  const int frame = window.Height() - client.Height();
  pDlg->SetWindowPos(nullptr, 0, 0, window.Width(), bottom + margin.bottom + frame,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Removes control characters only and says nothing about it. Punctuation that FilterNameEdit
// refuses is legitimate in a password and stays.
void CNX_BackupRestoreCommonMethods::FilterPasswordEdit(CWnd* pDlg, int nEditId) {
  CWnd* edit = pDlg->GetDlgItem(nEditId);
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  bool removed = false;
  for (int i = text.GetLength() - 1; i >= 0; --i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      text.Delete(i);
      removed = true;
    }
  }
  if (removed) edit->SetWindowText(text);
}

void CNX_BackupRestoreCommonMethods::InitServerControls(CWnd* pDlg, const ServerControls& c, CComboBox* pList) {
  // With no router server in the list there is nothing to select, so the dialog starts with a
  // typed address. The box is set from the same flag to keep the two in step.
  m_bSpecifyAddress = !pList || pList->GetCount() == 0 ? 1 : 0;
  pDlg->CheckDlgButton(c.nSpecifyAddress, m_bSpecifyAddress ? BST_CHECKED : BST_UNCHECKED);
  if (auto* ip = dynamic_cast<CIPAddressCtrl*>(pDlg->GetDlgItem(c.nAddress))) ip->SetAddress(0, 0, 0, 0);
}

// Shows one of three states: nothing in PC mode, the address and login fields when an address is
// specified, or the server list otherwise. The check box and the group stay visible in both server
// states.
void CNX_BackupRestoreCommonMethods::ShowServerControls(CWnd* pDlg, const ServerControls& c, bool bPCMode) {
  ShowItems(pDlg, {c.nSpecifyAddress, c.nServerGroup}, !bPCMode);
  const bool typed = !bPCMode && m_bSpecifyAddress;
  ShowItems(pDlg, {c.nAddressLabel, c.nAddress, c.nUserLabel, c.nUser, c.nPasswordLabel, c.nPassword}, typed);
  ShowItems(pDlg, {c.nServerLabel, c.nServerList}, !bPCMode && !m_bSpecifyAddress);
  // Focus follows once the field is visible. The address control is used without a check, so a
  // dialog calling this must have it.
  if (typed) pDlg->GetDlgItem(c.nAddress)->SetFocus();
}

// Opens the progress window and returns the callback that writes its two lines. The format needs
// exactly one %s, for the title. The callback keeps the window's address, so it must not be called
// after the window is destroyed.
CNX_DatabaseFileSet::Progress CNX_BackupRestoreCommonMethods::OpenTransferWindow(CWnd* pDlg,
                                                                                CNX_DatabaseTransferWnd& window,
                                                                                const char* format,
                                                                                const char* title) {
  window.Create(pDlg);
  CString caption;
  caption.Format(format, title);
  window.SetWindowText(caption);
  CNX_DatabaseTransferWnd* target = &window;
  return [target](const CString& first, const CString& second) {
    // SendMessage returns after the window has handled the texts, so pointers into the two strings
    // stay valid for as long as it needs them. Posting the message would not give that.
    target->SendMessage(CNX_DatabaseTransferWnd::kSetTexts, reinterpret_cast<WPARAM>(first.GetString()),
                        reinterpret_cast<LPARAM>(second.GetString()));
  };
}

// Without an application this is FALSE, so m_pApp has to be set before the mode is asked for.
BOOL CNX_BackupRestoreCommonMethods::IsWorkstationMode() const {
  return m_pApp && m_pApp->m_nTrvOperation > 0 ? TRUE : FALSE;
}

// Gives an empty string when there is no application.
CString CNX_BackupRestoreCommonMethods::GetWorkstationConfigName() const {
  return m_pApp ? m_pApp->m_strTrvConfigName : CString();
}
