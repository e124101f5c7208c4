#include "editor/model/devices/NX_DownloadableDevice.h"

#include <array>
#include <map>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_DownloadableDevice, CObject, 1)

namespace {

// What the factory does to a new object after construction.
enum Setup {
  kSetupNone = 0,
  kSetupModel,          // SetPanelModel
  kSetupModelDefaults,  // SetPanelModel, SetDefaults
  kSetupIDE,            // SetPanelModel, SetDefaults, LCD legends, port configuration
  kSetupNoClass,        // the factory makes nothing
};

struct TypeEntry {
  const char* pszName;
  int nCategory;
  int nPanelModel;  // -1: none
  Setup nSetup;
};

// The device type table, indexed by the type code.
constexpr TypeEntry kTypes[CNX_DownloadableDevice::kTypeCount] = {
    {"VPX-32x32p", 1, 1, kSetupModelDefaults},                    // 0x00
    {"VPX-Dual 32x1p", 1, 2, kSetupModelDefaults},                // 0x01
    {"VPX-64x1p", 1, 3, kSetupModelDefaults},                     // 0x02
    {"VPX-32x8p", 1, 4, kSetupModelDefaults},                     // 0x03
    {"VPX-32x1p", 1, 5, kSetupModelDefaults},                     // 0x04
    {"VPX-16x16p", 1, 6, kSetupModelDefaults},                    // 0x05
    {"VPX-Dual 16x1p", 1, 7, kSetupModelDefaults},                // 0x06
    {"VPX-16x8p", 1, 8, kSetupModelDefaults},                     // 0x07
    {"VPX-16x4p", 1, 9, kSetupModelDefaults},                     // 0x08
    {"VPX-16x1p", 1, 10, kSetupModelDefaults},                    // 0x09
    {"VPX-8x8p", 1, 11, kSetupModelDefaults},                     // 0x0A
    {"VPX-8x1p", 1, 12, kSetupModelDefaults},                     // 0x0B
    {"VPX-Dual 8x1p", 1, 13, kSetupModelDefaults},                // 0x0C
    {"VPX-5x5p", 1, 14, kSetupModelDefaults},                     // 0x0D
    {"VPX-Dual 5x1p", 1, 15, kSetupModelDefaults},                // 0x0E
    {"VPX-4x4p", 1, 16, kSetupModelDefaults},                     // 0x0F
    {"VPX-4x1p", 1, 17, kSetupModelDefaults},                     // 0x10
    {"VPX-Dual 4x1p", 1, 18, kSetupModelDefaults},                // 0x11
    {"VPX-GPI 32x32p", 1, 21, kSetupModel},                       // 0x12
    {"VPX-GPI 64x64p", 1, 22, kSetupModel},                       // 0x13
    {"VPX-GPI 32x64p", 1, 23, kSetupModel},                       // 0x14
    {"VPX-GPI 64x32p", 1, 24, kSetupModel},                       // 0x15
    {"VPX-GPI 32Ip", 1, 25, kSetupModel},                         // 0x16
    {"VPX-GPI 64Ip", 1, 26, kSetupModel},                         // 0x17
    {"VPX-GPI 32Op", 1, 27, kSetupModel},                         // 0x18
    {"VPX-GPI 64Op", 1, 28, kSetupModel},                         // 0x19
    {"Unknown Device", 4, -1, kSetupNone},                        // 0x1A
    {"VPX-ANXYp", 1, 30, kSetupNoClass},                          // 0x1B
    {"Single-Bus", 4, 31, kSetupNone},                            // 0x1C
    {"Multi-Bus", 4, 32, kSetupNone},                             // 0x1D
    {"Matrix", 4, 33, kSetupNoClass},                             // 0x1E
    {"VPX-ABA-SBp", 1, 34, kSetupModel},                          // 0x1F
    {"VPX-ABA-XYp", 1, 35, kSetupModel},                          // 0x20
    {"VPX-ABA-MBp", 1, 36, kSetupModel},                          // 0x21
    {"VPX-ABA2-XYp", 1, 37, kSetupModel},                         // 0x22
    {"VPX-ABA2-SBp", 1, 38, kSetupModel},                         // 0x23
    {"VPX-ABA2-MBp", 1, 39, kSetupModel},                         // 0x24
    {"VPX-16x1p SBA", 1, 41, kSetupNone},                         // 0x25
    {"Altrivon", 0, -1, kSetupNone},                              // 0x26
    {"Marl16x", 0, -1, kSetupNone},                               // 0x27
    {"Sundral", 0, -1, kSetupNone},                               // 0x28
    {"Corda", 0, -1, kSetupNone},                                 // 0x29
    {"Tornel", 0, -1, kSetupNone},                                // 0x2A
    {"Kelvasta", 0, -1, kSetupNone},                              // 0x2B
    {"VPX-ABA1-XYp", 1, 42, kSetupModel},                         // 0x2C
    {"VPX-ABA1-SBp", 1, 43, kSetupModel},                         // 0x2D
    {"VPX-ABA1-MBp", 1, 44, kSetupModel},                         // 0x2E
    {"Old KMT", 2, -1, kSetupNone},                               // 0x2F
    {"Old Altrivon", 3, -1, kSetupNone},                          // 0x30
    {"Unknown Router", 0, -1, kSetupNone},                        // 0x31
    {"KMT NSerial", 2, -1, kSetupNone},                           // 0x32
    {"Master Control", 5, -1, kSetupNone},                        // 0x33
    {"Master Control Panel", 5, -1, kSetupNone},                  // 0x34
    {"VPX-12x2p", 1, 45, kSetupNone},                             // 0x35
    {"Omenral", 0, -1, kSetupNone},                               // 0x36
    {"Altrivon Combiner System", 0, -1, kSetupNone},              // 0x37
    {"Vestra ABA", 5, 47, kSetupModel},                           // 0x38
    {"Vestra Master Control System", 5, -1, kSetupNone},          // 0x39
    {"KMT", 2, -1, kSetupNone},                                   // 0x3A
    {"Gateway", 2, -1, kSetupNone},                               // 0x3B
    {"Ethernet Gateway", 2, -1, kSetupNone},                      // 0x3C
    {"QVS Gateway", 2, -1, kSetupNone},                           // 0x3D
    {"SNMP Gateway", 2, -1, kSetupNone},                          // 0x3E
    {"QVS & SNMP Gateway", 2, -1, kSetupNone},                    // 0x3F
    {"Vestra Frame", 0, -1, kSetupNone},                          // 0x40
    {"Morvessa", 0, -1, kSetupNone},                              // 0x41
    {"Generic Router", 0, -1, kSetupNone},                        // 0x42
    {"VPX-32x2p CS", 1, 49, kSetupModelDefaults},                 // 0x43
    {"VPX-16x2p CS", 1, 48, kSetupModelDefaults},                 // 0x44
    {"Lumo Router Card", 0, -1, kSetupNone},                      // 0x45
    {"VPX-16x8 CQS", 1, 50, kSetupModelDefaults},                 // 0x46
    {"VPX-16x1 CQX", 1, 51, kSetupModelDefaults},                 // 0x47
    {"Morvessa Lite", 0, -1, kSetupNone},                         // 0x48
    {"Morvessa Lite with LCP", 0, -1, kSetupNone},                // 0x49
    {"Pindral Gateway", 6, -1, kSetupNone},                       // 0x4A
    {"Stravel", 0, -1, kSetupNone},                               // 0x4B
    {"VPX-32x4p", 1, 52, kSetupModelDefaults},                    // 0x4C
    {"VPX-32x32 IDE", 1, 53, kSetupIDE},                          // 0x4D
    {"VPX-64x1 IDE", 1, 54, kSetupIDE},                           // 0x4E
    {"VPX-32x1 IDE", 1, 55, kSetupIDE},                           // 0x4F
    {"VPX-16x16 IDE", 1, 56, kSetupIDE},                          // 0x50
    {"VPX-16x1 IDE", 1, 57, kSetupIDE},                           // 0x51
};

BOOL InTable(int nCode) { return nCode >= 0 && nCode <= CNX_DownloadableDevice::kLastTypeCode; }

std::array<CNX_DownloadableDevice::Creator, CNX_DownloadableDevice::kTypeCount>& Creators() {
  static std::array<CNX_DownloadableDevice::Creator, CNX_DownloadableDevice::kTypeCount> creators{};
  return creators;
}

}  // namespace

CNX_DownloadableDevice::CNX_DownloadableDevice() = default;
CNX_DownloadableDevice::CNX_DownloadableDevice(const CNX_DownloadableDevice& other) : CObject() { CopyDevice(other); }
CNX_DownloadableDevice::~CNX_DownloadableDevice() = default;

void CNX_DownloadableDevice::Serialize(CArchive&) {}

void CNX_DownloadableDevice::CopyDevice(const CNX_DownloadableDevice& other) {
  m_nDeviceID = other.m_nDeviceID;
  m_nDeviceType = other.m_nDeviceType;
  m_nVersionWordA = other.m_nVersionWordA;
  m_nFirmwareVersion = other.m_nFirmwareVersion;
  m_nNewDevice = other.m_nNewDevice;
  m_nAutomation = other.m_nAutomation;
  m_nServiceRowId = other.m_nServiceRowId;
  m_nProvisional = other.m_nProvisional;
}

BOOL CNX_DownloadableDevice::IsEqualDevice(const CNX_DownloadableDevice& other) const {
  return m_nDeviceID == other.m_nDeviceID && m_nDeviceType == other.m_nDeviceType &&
         m_nVersionWordA == other.m_nVersionWordA && m_nFirmwareVersion == other.m_nFirmwareVersion &&
         m_nNewDevice == other.m_nNewDevice && m_nServiceRowId == other.m_nServiceRowId &&
         m_nProvisional == other.m_nProvisional && m_nAutomation == other.m_nAutomation;
}

CNX_DownloadableDevice& CNX_DownloadableDevice::operator=(const CNX_DownloadableDevice& other) {
  if (this != &other) CopyDevice(other);
  return *this;
}

BOOL CNX_DownloadableDevice::operator==(const CNX_DownloadableDevice& other) const { return IsEqualDevice(other); }

void CNX_DownloadableDevice::SerializeDeviceID(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kIDSchema << static_cast<WORD>(m_nDeviceID);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, kIDSchema, kIDSchema, "CNX_DownloadableDevice", "device ID schema")) return;
  WORD wID = 0;
  ar >> wID;
  m_nDeviceID = wID;
}

void CNX_DownloadableDevice::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nDeviceID) << static_cast<WORD>(m_nDeviceType)
       << static_cast<WORD>(m_nVersionWordA) << static_cast<WORD>(m_nFirmwareVersion)
       << static_cast<WORD>(m_nNewDevice) << static_cast<WORD>(m_nProvisional) << static_cast<LONG>(m_nAutomation);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, kSchema, "CNX_DownloadableDevice")) return;
  WORD w = 0;
  ar >> w;
  m_nDeviceID = w;
  if (wSchema >= 2) {
    ar >> w;
    m_nDeviceType = w;
    ar >> w;
    m_nVersionWordA = w;
    ar >> w;
    m_nFirmwareVersion = w;
  }
  if (wSchema >= 3) {
    ar >> w;
    m_nNewDevice = w;
  }
  if (wSchema >= 4) {
    ar >> w;
    m_nProvisional = w;
  } else {
    m_nProvisional = 0;
  }
  if (wSchema >= 5) {
    LONG nAutomation = 0;
    ar >> nAutomation;
    m_nAutomation = (wSchema == 5) ? 0 : nAutomation;
  }
}

int CNX_DownloadableDevice::Download(CNX_DownloadableDeviceInterface*) { return 0; }

namespace {

std::map<int, CNX_DownloadableDevice::Editor>& InstalledEditors() {
  static std::map<int, CNX_DownloadableDevice::Editor> editors;
  return editors;
}

}  // namespace

void CNX_DownloadableDevice::InstallEditor(int nCode, Editor fnEdit) {
  if (fnEdit) InstalledEditors()[nCode] = std::move(fnEdit);
  else InstalledEditors().erase(nCode);
}

BOOL CNX_DownloadableDevice::IsEditorInstalled(int nCode) {
  return InstalledEditors().count(nCode) ? TRUE : FALSE;
}

void CNX_DownloadableDevice::Edit(CWnd* pParent) {
  const auto it = InstalledEditors().find(m_nDeviceType);
  if (it == InstalledEditors().end()) return;
  // A copy: the editor may install or remove editors while it runs.
  const Editor fn = it->second;
  fn(*this, pParent);
}

BOOL CNX_DownloadableDevice::HasEditor() const { return IsEditorInstalled(m_nDeviceType); }

DeviceInfo& CNX_DownloadableDevice::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  return info;
}

void CNX_DownloadableDevice::SetPanelModel(int) {}
void CNX_DownloadableDevice::SetDefaults() {}
void CNX_DownloadableDevice::BuildLCDLegends() {}
void CNX_DownloadableDevice::SetDefaultPortConfiguration() {}

void CNX_DownloadableDevice::SetFirmwareMajor(int nMajor) {
  m_nFirmwareVersion = ((nMajor << 8) | (m_nFirmwareVersion & 0xFF)) & 0xFFFF;
}
void CNX_DownloadableDevice::SetVersionAMajor(int nMajor) {
  m_nVersionWordA = ((nMajor << 8) | (m_nVersionWordA & 0xFF)) & 0xFFFF;
}
void CNX_DownloadableDevice::SetFirmwareMinor(int nMinor) { m_nFirmwareVersion = (m_nFirmwareVersion & 0xFF00) | nMinor; }
void CNX_DownloadableDevice::SetVersionAMinor(int nMinor) { m_nVersionWordA = (m_nVersionWordA & 0xFF00) | nMinor; }

// ---- predicates

BOOL CNX_DownloadableDevice::IsControlPanelType(int c) {
  return (c >= 0x00 && c <= 0x19) || c == 0x1B || (c >= 0x1F && c <= 0x25) || (c >= 0x2C && c <= 0x2E) ||
         c == 0x35 || c == 0x38 || c == 0x43 || c == 0x44 || c == 0x46 || c == 0x47 || (c >= 0x4C && c <= 0x51);
}

BOOL CNX_DownloadableDevice::IsRouterFrameType(int c) {
  return (c >= 0x26 && c <= 0x2B) || c == 0x31 || c == 0x36 || (c >= 0x40 && c <= 0x42) || c == 0x45 || c == 0x48 ||
         c == 0x49 || c == 0x4B;
}

BOOL CNX_DownloadableDevice::IsABAPanel() const {
  const int c = m_nDeviceType;
  return (c >= 0x1F && c <= 0x24) || (c >= 0x2C && c <= 0x2E);
}
BOOL CNX_DownloadableDevice::IsXYPanel() const {
  const int c = m_nDeviceType;
  return (c >= 0x00 && c <= 0x11) || c == 0x4C;
}
BOOL CNX_DownloadableDevice::IsCQPanel() const { return m_nDeviceType == 0x46 || m_nDeviceType == 0x47; }
BOOL CNX_DownloadableDevice::IsIDEPanel() const { return m_nDeviceType >= 0x4D && m_nDeviceType <= 0x51; }
BOOL CNX_DownloadableDevice::IsGPIPanel() const { return m_nDeviceType >= 0x12 && m_nDeviceType <= 0x19; }

BOOL CNX_DownloadableDevice::IsOfKind(int nKind) const {
  switch (nKind) {
    case 0: return IsRouterFrame();
    case 1: return IsControlPanel();
    case 2: return IsKMTNSerialDevice();
    case 3: return IsOldDevice();
    case 4: return IsUnknownDevice();
    case 5: return IsMasterControlFrame();
    case 6: return IsPindralGateway();
    default: return FALSE;
  }
}

int CNX_DownloadableDevice::GetProtocolDeviceClass() const {
  switch (GetDeviceKind()) {
    case kCategoryRouterFrame:
    case kCategoryMasterControl: return 1;
    case kCategoryControlPanel: return 9;
    case kCategoryTranslator: return (m_nDeviceType >= 0x3B && m_nDeviceType <= 0x3F) ? 10 : 4;
    case kCategoryOldDevice: return 0;
    case kCategoryPindralGateway: return 11;
    default: return 7;
  }
}

// ---- the table

int CNX_DownloadableDevice::GetKindOfType(int nCode) {
  return InTable(nCode) ? kTypes[nCode].nCategory : kCategoryOther;
}

int CNX_DownloadableDevice::GetTreeIcon() const {
  switch (GetDeviceKind()) {
    case kCategoryRouterFrame:
    case kCategoryMasterControl:
      return 1;
    case kCategoryControlPanel:
      return 9;
    case kCategoryTranslator:
      return 4;
    case kCategoryOldDevice:
      return 0;
    case kCategoryPindralGateway:
      return 11;
    default:
      return 7;
  }
}

LPCTSTR CNX_DownloadableDevice::GetDeviceTypeName(int nCode) { return InTable(nCode) ? kTypes[nCode].pszName : nullptr; }

int CNX_DownloadableDevice::DeviceTypeToPanelNumber(int nCode) {
  if (!InTable(nCode) || kTypes[nCode].nPanelModel < 0) return 40;
  return kTypes[nCode].nPanelModel;
}

int CNX_DownloadableDevice::PanelNumberToDeviceType(int nModel) {
  if (nModel == 46) return 0x35;
  if (nModel > 0 && nModel <= 57) {
    for (int nCode = 0; nCode < kTypeCount; ++nCode) {
      if (kTypes[nCode].nPanelModel == nModel) return nCode;
    }
  }
  return 0x1A;
}

// ---- the factory

BOOL CNX_DownloadableDevice::RegisterDeviceClass(int nCode, Creator pfnCreate) {
  if (!InTable(nCode) || kTypes[nCode].nSetup == kSetupNoClass || pfnCreate == nullptr) return FALSE;
  Creators()[static_cast<std::size_t>(nCode)] = pfnCreate;
  return TRUE;
}

BOOL CNX_DownloadableDevice::IsDeviceClassRegistered(int nCode) {
  RegisterDeviceModelClasses();
  return InTable(nCode) && Creators()[static_cast<std::size_t>(nCode)] != nullptr;
}

CNX_DownloadableDevice* CNX_DownloadableDevice::CreateCopy(const CNX_DownloadableDevice& other) {
  CNX_DownloadableDevice* pCopy = nullptr;
  {
    const CNX_IndexNameAdditionsHeld held;
    pCopy = CreateDevice(other.GetDeviceType());
  }
  if (pCopy != nullptr) *pCopy = other;
  return pCopy;
}

CNX_DownloadableDevice* CNX_DownloadableDevice::CreateDevice(int nCode) {
  if (!IsDeviceClassRegistered(nCode)) return nullptr;
  CNX_DownloadableDevice* pDevice = Creators()[static_cast<std::size_t>(nCode)]();
  if (pDevice == nullptr) return nullptr;
  pDevice->SetDeviceType(nCode);
  const TypeEntry& entry = kTypes[nCode];
  switch (entry.nSetup) {
    case kSetupModel:
      pDevice->SetPanelModel(entry.nPanelModel);
      break;
    case kSetupModelDefaults:
      pDevice->SetPanelModel(entry.nPanelModel);
      pDevice->SetDefaults();
      break;
    case kSetupIDE:
      pDevice->SetPanelModel(entry.nPanelModel);
      pDevice->SetDefaults();
      pDevice->BuildLCDLegends();
      pDevice->SetDefaultPortConfiguration();
      break;
    default:
      break;
  }
  return pDevice;
}
