/*
 * Implements a device that can be copied, compared and stored, while Download and Edit do no more
 * than report a message through the editor context. Copying and storing handle the one number here
 * and leave the rest to CNX_DownloadableDevice. RegisterDeviceCommClasses hooks the class and the
 * panel interface into their factories, so it has to run before those factories can use them.
 */
#include "editor/model/pollresults/NX_OldDevice.h"

#include "editor/link/PanelInterface.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_OldDevice, CNX_DownloadableDevice, 1)

CNX_OldDevice::CNX_OldDevice() { SetDeviceType(0x1A); }
CNX_OldDevice::CNX_OldDevice(const CNX_OldDevice& other) : CNX_DownloadableDevice(other) { m_nNumber = other.m_nNumber; }
CNX_OldDevice::~CNX_OldDevice() = default;

void CNX_OldDevice::Copy(const CNX_OldDevice& other) {
  if (this == &other) return;
  CopyDevice(other);
  m_nNumber = other.m_nNumber;
}

BOOL CNX_OldDevice::IsEqual(const CNX_OldDevice& other) const {
  return IsEqualDevice(other) && m_nNumber == other.m_nNumber;
}

// A source of another class has no number to give, so only the device part is copied and m_nNumber
// keeps its value.
CNX_DownloadableDevice& CNX_OldDevice::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pOld = dynamic_cast<const CNX_OldDevice*>(&other)) {
    Copy(*pOld);
  } else if (this != &other) {
    CopyDevice(other);
  }
  return *this;
}

CNX_OldDevice& CNX_OldDevice::operator=(const CNX_OldDevice& other) {
  Copy(other);
  return *this;
}

BOOL CNX_OldDevice::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pOld = dynamic_cast<const CNX_OldDevice*>(&other);
  return pOld != nullptr && IsEqual(*pOld);
}

LPCTSTR CNX_OldDevice::GetFamilyName() const {
  switch (GetDeviceType()) {
    case 0x2F: return "KMT";
    case 0x30: return "Altrivon";
    default: return nullptr;
  }
}

DeviceInfo& CNX_OldDevice::GetDeviceInfo(DeviceInfo& info) const {
  // Clears whatever the caller's structure held, since only three fields are filled below.
  info = DeviceInfo();
  LPCTSTR pszFamily = GetFamilyName();
  info.strType = pszFamily ? pszFamily : "Unknown";
  // Pads to three places: 7 becomes two spaces and a 7, while 1000 takes four characters.
  info.strNumber.Format("%3d", m_nNumber);
  info.nKind = 21;
  return info;
}

int CNX_OldDevice::Download(CNX_DownloadableDeviceInterface*) {
  LPCTSTR pszText = GetDeviceType() == 0x2F ? kNoKmtDownload : GetDeviceType() == 0x30 ? kNoAltrivonDownload : nullptr;
  if (pszText) GetEditorContext().ReportMessage(pszText, CNX_EditorContext::kInformation);
  return 0;
}

void CNX_OldDevice::Edit(CWnd*) { GetEditorContext().ReportMessage(kNoEditing, CNX_EditorContext::kInformation); }

// The number comes before the base record in both branches, and a refused schema leaves the base
// record unread as well.
void CNX_OldDevice::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nNumber);
    CNX_DownloadableDevice::SerializeDevice(ar);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, kSchema, kSchema, "CNX_OldDevice")) return;
  WORD wNumber = 0;
  ar >> wNumber;
  m_nNumber = wNumber;
  CNX_DownloadableDevice::SerializeDevice(ar);
}

namespace {
// The object leaves here with the constructor's type code 0x1A, not the code it is registered
// under.
CNX_DownloadableDevice* MakeOldDevice() { return new CNX_OldDevice; }
CNX_DownloadableDeviceInterface* MakePanelInterface(CWnd* pParent) { return new CPanelInterface(pParent); }
}  // namespace

void RegisterDeviceCommClasses() {
  // The static is initialized once, on the first call, so later calls skip the lambda and register
  // nothing twice.
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(0x30, &MakeOldDevice);
    // Interface kind 0: the control panels' channel.
    CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(0, &MakePanelInterface);
    return true;
  }();
  (void)registered;
}
