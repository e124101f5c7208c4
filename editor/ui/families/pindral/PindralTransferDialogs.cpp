/*
 * Runs gateway file transfers through modal dialogs and turns their results into the return values
 * of the transfer interface. Name export and owner lookup go through two callbacks kept in
 * function-local statics, so they are shared by all instances and can be set before or after
 * installation.
 */
#include "editor/ui/families/pindral/PindralTransferDialogs.h"

#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "platform/core/Collections.h"

namespace {

// Empty until a writer is set, which WriteNamesFile tests before calling it.
CPindralTransferDialogs::NamesFileWriter& NamesWriter() {
  static CPindralTransferDialogs::NamesFileWriter writer;
  return writer;
}

CString GatewayName(int nDeviceId) {
  CString name;
  name.Format("Pindral %d", nDeviceId);
  return name;
}

}  // namespace

BOOL CPindralTransferDialogs::FetchDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszDeviceFile,
                                              LPCTSTR lpszLocalPath, LPCTSTR lpszCaption) {
  // "devfs:/sysconfig.xml": the folder, then the file.
  const CString deviceFile(lpszDeviceFile ? lpszDeviceFile : "");
  // The slash at index 6 splits the example into "devfs:/" and "sysconfig.xml". Without a slash
  // the index is -1, so the folder is empty and the whole text is the file name.
  const int nSlash = deviceFile.ReverseFind('/');
  CDownloadFileDlg dlg(deviceFile.Mid(nSlash + 1), nEditorAddress, nDeviceId, 0, 0);
  dlg.SetDeviceFolder(deviceFile.Left(nSlash + 1));
  dlg.SetLocalPath(lpszLocalPath);
  dlg.SetDeviceName(GetDeviceName().IsEmpty() ? GatewayName(nDeviceId) : GetDeviceName());
  dlg.SetCaption(lpszCaption);
  return dlg.DoModal() == IDOK;
}

int CPindralTransferDialogs::SendDeviceFile(int nEditorAddress, int nDeviceId, LPCTSTR lpszLocalPath,
                                            LPCTSTR lpszRemoteName, LPCTSTR lpszCaption) {
  CNX_DownloadGenericFile dlg;
  dlg.SetEditorAddress(nEditorAddress);
  dlg.SetDeviceAddress(nDeviceId);
  dlg.SetLocalFileName(lpszLocalPath);
  dlg.SetRemoteFileName(lpszRemoteName);
  dlg.SetDeviceName(GetDeviceName().IsEmpty() ? GatewayName(nDeviceId) : GetDeviceName());
  dlg.SetCaption(lpszCaption);
  const INT_PTR nResult = dlg.DoModal();
  // Any result other than sent or cancelled is reported as failed.
  if (nResult == CNX_DownloadGenericFile::kSent) return kSent;
  return nResult == CNX_DownloadGenericFile::kCancelled ? kCancelled : kFailed;
}

BOOL CPindralTransferDialogs::WriteNamesFile(LPCTSTR lpszPath, int nLevelCount) {
  return lpszPath && NamesWriter() ? NamesWriter()(lpszPath, nLevelCount) : FALSE;
}

namespace {
CPindralTransferDialogs::DeviceListSource& DeviceLists() {
  static CPindralTransferDialogs::DeviceListSource source;
  return source;
}
}  // namespace

void CPindralTransferDialogs::FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExcludeDeviceId) {
  // The source is asked on every call, so no list pointer is kept between calls. It may also
  // return null.
  CNX_DeviceList* pList = DeviceLists() ? DeviceLists()() : nullptr;
  if (pList != nullptr) {
    pList->FindDevicesOwningNames(addresses, ids, nExcludeDeviceId);
  } else {
    // Keeps one entry per address: three addresses give -1, -1, -1.
    ids.assign(static_cast<size_t>(addresses.GetSize()), -1);
  }
}

void CPindralTransferDialogs::SetDeviceListSource(DeviceListSource source) { DeviceLists() = std::move(source); }

void CPindralTransferDialogs::SetNamesFileWriter(NamesFileWriter writer) { NamesWriter() = std::move(writer); }

void InstallPindralTransferDialogs() {
  // Static because its address is handed to SetPindralTransfers and must outlive this call.
  static CPindralTransferDialogs dialogs;
  InstallFtpTransferDialog();
  SetPindralTransfers(&dialogs);
  RegisterPindralGatewayTransfer();
}
