#include "editor/model/frames/NX_RouterFrame.h"

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RouterFrame, CNX_DownloadableDevice, 1)

namespace {

constexpr int kAltrivonCode = 0x26;
constexpr int kMorvessaCode = 0x41;
constexpr int kStravelCode = 0x4B;
constexpr int kAnalogStereoMatrix = 6;
constexpr int kPartitionContiguous = 2;
constexpr COLORREF kRed = 255;
constexpr COLORREF kGreen = 65280;

struct SizeRow {
  int nHeight;
  int nTypeNumber;
};
constexpr SizeRow kSizes[] = {{1, 1}, {2, 2}, {4, 3}, {6, 5}, {8, 4}, {8, 8}};

}  // namespace

CNX_RouterFrame::CNX_RouterFrame() { SetDefaults(); }

CNX_RouterFrame::CNX_RouterFrame(const CNX_RouterFrame& other) : CNX_DownloadableDevice(other) {
  SetDefaults();
  Copy(other);
}

CNX_RouterFrame::~CNX_RouterFrame() = default;

void CNX_RouterFrame::SetDefaults() {
  m_nFrameID = 0;
  m_strName.Empty();
  m_nControlStyle = 0;
  m_pCards = std::make_unique<CNX_ControlCardManager>();
  m_pConfigured = std::make_unique<CNX_MatrixManager>();
  m_nFrameSize = 4;
  m_nFrameHeight = 8;
  m_pDetected = std::make_unique<CNX_MatrixManager>();
  m_nDetectedFrameSize = 4;
  m_nDetectedFrameHeight = 8;
}

// ---- size codes

int CNX_RouterFrame::SizeCodeToHeight(int nCode) {
  return (nCode >= 0 && nCode < static_cast<int>(std::size(kSizes))) ? kSizes[nCode].nHeight : 8;
}

int CNX_RouterFrame::SizeCodeToFrameTypeNumber(int nCode) {
  return (nCode >= 0 && nCode < static_cast<int>(std::size(kSizes))) ? kSizes[nCode].nTypeNumber : 0;
}

int CNX_RouterFrame::FrameTypeNumberToSizeCode(int nNumber) {
  switch (nNumber) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 8: return 5;
    default: return 4;
  }
}

void CNX_RouterFrame::TrimToHeight(CNX_MatrixManager& matrices, int nHeight) {
  while (matrices.GetCount() > 0 && matrices.GetTotalBoardCount() > nHeight) {
    matrices.RemoveMatrix(matrices.GetCount() - 1);
  }
}

void CNX_RouterFrame::SetFrameSize(int nCode) {
  m_nFrameSize = nCode;
  const int nType = GetDeviceType();
  if (nType != kMorvessaCode && nType != kAltrivonCode) return;
  m_nFrameHeight = SizeCodeToHeight(nCode);
  TrimToHeight(*m_pConfigured, m_nFrameHeight);
}

void CNX_RouterFrame::SetDetectedFrameSize(int nCode) {
  m_nDetectedFrameSize = nCode;
  m_nDetectedFrameHeight = SizeCodeToHeight(nCode);
  if (GetDeviceType() == kStravelCode) return;
  TrimToHeight(*m_pDetected, m_nDetectedFrameHeight);
}

// ---- names

LPCTSTR CNX_RouterFrame::GetFrameTypeName(int nCode) {
  switch (nCode) {
    case 0x26: return "Altrivon";
    case 0x27: return "Marl16x";
    case 0x28: return "Sundral";
    case 0x29: return "Corda";
    case 0x2A: return "Tornel";
    case 0x2B: return "Kelvasta";
    case 0x31: return "Routing Device";
    case 0x36: return "Omenral";
    case 0x40: return "Vestra";
    case 0x41: return "Morvessa";
    case 0x42: return "Generic";
    case 0x45: return "Lumo";
    case 0x48: return "Morvessa Lite";
    case 0x49: return "Morvessa Lite with LCP";
    case 0x4B: return "Stravel";
    default: return "Altrivon";
  }
}

CString CNX_RouterFrame::GetDefaultFrameName(int nCode, int nFrameID) {
  CString name;
  switch (nCode) {
    case 0x26: name = "Altrivon"; break;
    case 0x27: name = "Marl16x"; break;
    case 0x28: name = "Sundral"; break;
    case 0x29: name = "Corda"; break;
    case 0x2A: name = "Tornel"; break;
    case 0x2B: name = "Kelvasta"; break;
    case 0x36: name = "Omenral"; break;
    case 0x40: name = "Vestra Router"; break;
    case 0x41: name.Format("Morvessa %d", nFrameID); break;
    case 0x42: name = "Generic Router"; break;
    case 0x45: name = "Lumo Router"; break;
    case 0x48: name = "Morvessa Lite"; break;
    case 0x49: name = "Morvessa Lite with LCP"; break;
    default: name = "Routing Device"; break;
  }
  return name;
}

bool CNX_RouterFrame::SetFrameName(LPCTSTR lpszName) {
  if (lpszName == nullptr) return false;
  SetFrameName(CString(lpszName));
  return true;
}

void CNX_RouterFrame::SetFrameName(const CString& name) { m_strName = name.Left(kSetNameChars); }

int CNX_RouterFrame::GetFrameName(CString& out) {
  out.Empty();
  if (m_strName.IsEmpty()) {
    m_strName = GetDefaultFrameName(GetDeviceType(), m_nFrameID).Left(kNameFieldChars);
  }
  out = m_strName;
  return 1;
}

// ---- owned parts

void CNX_RouterFrame::SetDetectedMatrixManager(CNX_MatrixManager* pManager) {
  if (pManager == nullptr || pManager == m_pDetected.get()) return;
  m_pDetected.reset(pManager);
}

void CNX_RouterFrame::SetControlCardManager(CNX_ControlCardManager* pManager) {
  if (pManager == nullptr || pManager == m_pCards.get()) return;
  m_pCards.reset(pManager);
}

void CNX_RouterFrame::CopyDetectedToConfigured() {
  SetFrameSize(m_nDetectedFrameSize);
  *m_pConfigured = *m_pDetected;
  for (int i = 0; i < m_pConfigured->GetCount(); ++i) {
    CNX_Matrix* pMatrix = m_pConfigured->GetMatrix(i);
    if (pMatrix == nullptr || pMatrix->GetMatrixType() != kAnalogStereoMatrix) continue;
    pMatrix->SetPartitionType(kPartitionContiguous, false);
    if (CNX_Component* pLeft = pMatrix->GetComponent(0)) {
      pLeft->SetColor(kRed);
      pLeft->SetName("Left");
    }
    if (pMatrix->GetComponentCount() > 1) {
      if (CNX_Component* pRight = pMatrix->GetComponent(1)) {
        pRight->SetColor(kGreen);
        pRight->SetName("Right");
      }
    }
  }
}

// ---- copy and compare

void CNX_RouterFrame::Copy(const CNX_RouterFrame& other) {
  if (this == &other) return;
  CopyDevice(other);
  m_nFrameID = other.m_nFrameID;
  m_pConfigured = std::make_unique<CNX_MatrixManager>();
  *m_pConfigured = *other.m_pConfigured;
  m_pDetected = std::make_unique<CNX_MatrixManager>();
  *m_pDetected = *other.m_pDetected;
  SetFrameSize(other.m_nFrameSize);
  SetDetectedFrameSize(other.m_nDetectedFrameSize);
  m_pCards = std::make_unique<CNX_ControlCardManager>();
  *m_pCards = *other.m_pCards;
  m_strName = other.m_strName;
  m_nControlStyle = other.m_nControlStyle;
  m_snmp = other.m_snmp;
}

BOOL CNX_RouterFrame::IsEqual(const CNX_RouterFrame& other) const {
  return IsEqualDevice(other) && m_nFrameID == other.m_nFrameID && !(*m_pConfigured != *other.m_pConfigured) &&
         m_nFrameSize == other.m_nFrameSize && !(*m_pDetected != *other.m_pDetected) &&
         m_nDetectedFrameSize == other.m_nDetectedFrameSize && !(*m_pCards != *other.m_pCards) &&
         m_strName == other.m_strName && m_nControlStyle == other.m_nControlStyle && !(m_snmp != other.m_snmp);
}

CNX_DownloadableDevice& CNX_RouterFrame::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(&other)) Copy(*pFrame);
  return *this;
}

CNX_RouterFrame& CNX_RouterFrame::operator=(const CNX_RouterFrame& other) {
  Copy(other);
  return *this;
}

BOOL CNX_RouterFrame::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pFrame = dynamic_cast<const CNX_RouterFrame*>(&other);
  return pFrame != nullptr && IsEqual(*pFrame);
}

BOOL CNX_RouterFrame::IsSameFrameType(const CNX_DownloadableDevice& other) const {
  return dynamic_cast<const CNX_RouterFrame*>(&other) != nullptr && other.GetDeviceType() == GetDeviceType();
}

CNX_DownloadableDevice& CNX_RouterFrame::AssignSameType(const CNX_DownloadableDevice& other) {
  if (IsSameFrameType(other)) Copy(static_cast<const CNX_RouterFrame&>(other));
  return *this;
}

BOOL CNX_RouterFrame::IsEqualSameType(const CNX_DownloadableDevice& other) const {
  return IsSameFrameType(other) && IsEqual(static_cast<const CNX_RouterFrame&>(other));
}

BOOL CNX_RouterFrame::HasPartitionedMatrix() const {
  for (int i = 0; i < m_pConfigured->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = m_pConfigured->GetMatrix(i);
    if (pMatrix != nullptr && pMatrix->IsPartitioned()) return TRUE;
  }
  return FALSE;
}

// ---- the rest of the device slots

int CNX_RouterFrame::Download(CNX_DownloadableDeviceInterface*) { return 1; }

WORD CNX_RouterFrame::CalculateCRC() { return 1; }

DeviceInfo& CNX_RouterFrame::GetDeviceInfo(DeviceInfo& info) const {
  info.strType = GetTypeName();
  const CNX_Matrix* pMatrix = m_pConfigured->GetCount() > 0 ? m_pConfigured->GetMatrix(0) : nullptr;
  if (pMatrix == nullptr) {
    info.strSummary.Empty();
    return info;
  }
  const CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
  CString size;
  size.Format("%dx%d", pSize->GetLogicalInputs(), pSize->GetLogicalOutputs());
  // A matrix without components has no level to show: the size alone.
  if (const CNX_Component* pFirst = pMatrix->GetComponent(0)) {
    info.strSummary.Format("L%d: %s", pFirst->GetLevel(), static_cast<LPCTSTR>(size));
  } else {
    info.strSummary = size;
  }
  info.strNumber.Empty();
  info.nKind = 3;
  return info;
}

// ---- the frame record

void CNX_RouterFrame::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << static_cast<WORD>(m_nFrameID);
    m_pConfigured->Serialize(ar);
    m_pDetected->Serialize(ar);
    ar << static_cast<WORD>(m_nFrameSize);
    CNX_DownloadableDevice::SerializeDevice(ar);
    ar << static_cast<WORD>(m_nDetectedFrameSize);
    m_pCards->Serialize(ar);
    WriteText32(ar, m_strName);
    ar << static_cast<LONG>(m_nControlStyle);
    m_snmp.Serialize(ar);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, kSchema, "CNX_RouterFrame")) return;
  WORD wFrameID = 0;
  ar >> wFrameID;
  m_nFrameID = (wFrameID == 0xFFFF) ? -1 : wFrameID;
  m_pConfigured->Serialize(ar);
  if (wSchema >= 2) m_pDetected->Serialize(ar);
  WORD wSize = 0;
  ar >> wSize;
  SetFrameSize(wSize);
  CNX_DownloadableDevice::SerializeDevice(ar);
  if (wSchema >= 3) {
    ar >> wSize;
    SetDetectedFrameSize(wSize);
    m_pCards->Serialize(ar);
  }
  if (wSchema >= 4) ReadText32(ar, m_strName, kNameFieldChars, "CNX_RouterFrame", "name");
  if (wSchema >= 5) {
    LONG nStyle = 0;
    ar >> nStyle;
    m_nControlStyle = nStyle;
  }
  if (wSchema >= 6) m_snmp.Serialize(ar);
}

void CNX_RouterFrame::SerializeWrapped(CArchive& ar, LPCTSTR lpszClass) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(1);
    CNX_RouterFrame::SerializeDevice(ar);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 1, lpszClass)) return;
  CNX_RouterFrame::SerializeDevice(ar);
}

bool CNX_RouterFrame::SaveToService(int nOwner, IDevice* pService) {
  return CNX_DownloadableDevice::SaveToService(nOwner, pService);
}

bool CNX_RouterFrame::ReadFromService(int nOwner, IDevice* pService, int nRowId) {
  CNX_DownloadableDevice::ReadFromService(nOwner, pService, nRowId);
  return false;
}

int CNX_RouterFrame::AddToService(int nOwner, IDevice* pService) {
  return CNX_DownloadableDevice::AddToService(nOwner, pService) == -1 ? -1 : 0;
}

bool CNX_RouterFrame::UpdateInService(int nOwner, IDevice* pService, int nRowId) {
  CNX_DownloadableDevice::UpdateInService(nOwner, pService, nRowId);
  return false;
}

bool CNX_RouterFrame::RemoveFromService(int nOwner, IDevice* pService, int nRowId) {
  return CNX_DownloadableDevice::RemoveFromService(nOwner, pService, nRowId);
}
