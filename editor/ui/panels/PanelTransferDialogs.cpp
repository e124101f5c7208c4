/*
 * Turns each panel transfer request into an FTP run or a modal dialog and reduces the outcome to
 * TRUE or FALSE. The FTP methods share RunFtp(), while the router link methods fill a dialog and
 * compare what DoModal() returns. The names file writer and the device list source are held in
 * statics outside the object, so they can be set before or after InstallPanelTransferDialogs(). As
 * long as one is unset, the method that needs it takes its fallback.
 */
#include "editor/ui/panels/PanelTransferDialogs.h"

#include <unistd.h>

#include "editor/link/FtpTransfer.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/ui/panels/SettingIPDlg.h"
#include "engine/RouterEngine.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "platform/core/Collections.h"

namespace {

// Built on first use, so a setter that runs early still finds a constructed object. The reference
// serves both for assigning and for calling.
CPanelTransferDialogs::NamesFileWriter& NamesWriter() {
  static CPanelTransferDialogs::NamesFileWriter writer;
  return writer;
}

BOOL RunFtp(FtpTransferRequest::Operation nOperation, const CNX_PanelTransfers::FtpTarget& target,
            LPCTSTR lpszLocalPath, LPCTSTR lpszFolder, LPCTSTR lpszFile, CString* pFailure = nullptr) {
  FtpTransferRequest request;
  request.operation = nOperation;
  request.server = target.host;
  request.user = target.user;
  request.password = target.password;
  request.localPath = lpszLocalPath ? lpszLocalPath : "";
  request.remoteFolder = lpszFolder ? lpszFolder : "";
  request.remoteFile = lpszFile ? lpszFile : "";
  request.pFailure = pFailure;
  return RunFtpTransfer(request, nullptr);
}

}  // namespace

CPanelTransferDialogs::CPanelTransferDialogs() = default;
CPanelTransferDialogs::~CPanelTransferDialogs() = default;

BOOL CPanelTransferDialogs::FtpRetrieve(const FtpTarget& target, LPCTSTR lpszFolder, LPCTSTR lpszFile,
                                        LPCTSTR lpszLocalPath, CString* pFailure) {
  return RunFtp(FtpTransferRequest::kRetrieve, target, lpszLocalPath, lpszFolder, lpszFile, pFailure);
}

BOOL CPanelTransferDialogs::FtpSend(const FtpTarget& target, LPCTSTR lpszLocalPath, LPCTSTR lpszFolder,
                                    LPCTSTR lpszFile, CString* pFailure) {
  return RunFtp(FtpTransferRequest::kSend, target, lpszLocalPath, lpszFolder, lpszFile, pFailure);
}

BOOL CPanelTransferDialogs::FtpVerify(const FtpTarget& target, LPCTSTR lpszFolder) {
  // Verifying names no file on either side, and with no pFailure the caller learns only whether it
  // worked.
  return RunFtp(FtpTransferRequest::kVerify, target, "", lpszFolder, "");
}

BOOL CPanelTransferDialogs::FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile,
                                            LPCTSTR lpszLocalPath, LPCTSTR lpszDeviceName, LPCTSTR lpszText) {
  // "devfs:/sysconfig.xml": the folder, then the file.
  const CString deviceFile(lpszDeviceFile ? lpszDeviceFile : "");
  // For "devfs:/sysconfig.xml" the slash is at 6, so Mid(7) gives "sysconfig.xml" and Left(7)
  // gives "devfs:/". Without a slash nSlash is -1, which makes the whole text the file and leaves
  // the folder empty.
  const int nSlash = deviceFile.ReverseFind('/');
  CDownloadFileDlg dlg(deviceFile.Mid(nSlash + 1), nEditorAddress, nDeviceId, 0, 0);
  dlg.SetDeviceFolder(deviceFile.Left(nSlash + 1));
  dlg.SetLocalPath(lpszLocalPath);
  dlg.SetDeviceName(lpszDeviceName);
  dlg.SetCaption(lpszText);
  return dlg.DoModal() == IDOK;
}

BOOL CPanelTransferDialogs::SendDeviceFile(int nEditorAddress, int nDeviceId, int nOffset, LPCTSTR lpszLocalPath,
                                           LPCTSTR lpszRemoteName, LPCTSTR lpszDeviceName, LPCTSTR lpszText) {
  CNX_DownloadGenericFile dlg;
  dlg.SetEditorAddress(nEditorAddress);
  dlg.SetDeviceAddress(nDeviceId);
  dlg.SetNumberOffset(nOffset);
  dlg.SetLocalFileName(lpszLocalPath);
  dlg.SetRemoteFileName(lpszRemoteName);
  dlg.SetDeviceName(lpszDeviceName);
  dlg.SetCaption(lpszText);
  // This dialog reports success with its own kSent and not with IDOK as the fetch dialog does.
  return dlg.DoModal() == CNX_DownloadGenericFile::kSent;
}

BOOL CPanelTransferDialogs::WriteNamesFile(LPCTSTR lpszPath) {
  char szDatabase[260] = {0};
  GetDatabasePath(szDatabase);
  szDatabase[sizeof(szDatabase) - 1] = '\0';
  // Checked before the unlink, so a call that cannot write anything leaves an existing file alone.
  if (!lpszPath || !szDatabase[0] || !NamesWriter()) return FALSE;
  // The file that is there afterwards tells whether it was written.
  ::unlink(lpszPath);
  NamesWriter()(szDatabase, lpszPath);
  return ::access(lpszPath, R_OK) == 0;
}

namespace {
CPanelTransferDialogs::DeviceListSource& DeviceLists() {
  static CPanelTransferDialogs::DeviceListSource source;
  return source;
}
}  // namespace

void CPanelTransferDialogs::FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) {
  // The source is asked on each call and the pointer is not kept, so the search follows whichever
  // list is current.
  CNX_DeviceList* pList = DeviceLists() ? DeviceLists()() : nullptr;
  if (pList != nullptr) {
    pList->FindDevicesOwningNames(addresses, ids, nExcludeDeviceId);
  } else {
    // Keeps one entry per address and drops what ids held before: three addresses give -1, -1, -1.
    ids.assign(static_cast<size_t>(addresses.GetSize()), -1);
  }
}

void CPanelTransferDialogs::SetDeviceListSource(DeviceListSource source) { DeviceLists() = std::move(source); }

void CPanelTransferDialogs::ShowSettingIP(void* pParent) {
  // On a second call the new window object replaces the old one, whose destructor closes its
  // window. pParent must have been a CWnd* when it became a void*, since the cast back is
  // unchecked.
  m_pSettingIP = std::make_unique<CSettingIPDlg>();
  m_pSettingIP->Show(static_cast<CWnd*>(pParent));
}

void CPanelTransferDialogs::HideSettingIP() { m_pSettingIP.reset(); }

void CPanelTransferDialogs::SetNamesFileWriter(NamesFileWriter writer) { NamesWriter() = std::move(writer); }

void InstallPanelTransferDialogs() {
  // Static because SetPanelTransfers() is given its address, which has to stay valid after this
  // function returns.
  static CPanelTransferDialogs dialogs;
  InstallFtpTransferDialog();
  SetPanelTransfers(&dialogs);
}
