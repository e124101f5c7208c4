/*
 * Implements the gateway device: its configuration, the configured and detected matrix managers,
 * and an optional server object for its web users. Transfers, the add dialog and the merge window
 * are hooks installed from outside, each with a fallback when none is set. Web work follows one
 * path: BindWebObject derives the device's folder from its key, FeedWebObject hands over the
 * logical database, then files are written or compared. Without a server object the web methods do
 * nothing or give an empty result. Storing the device through SerializeDevice also regenerates its
 * web files.
 */
#include "editor/model/families/pindral/PindralGateway.h"

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"

IMPLEMENT_SERIAL(CPindralGateway, CNX_DownloadableDevice, VERSIONABLE_SCHEMA | CPindralGateway::kSchema)

namespace {

constexpr LPCTSTR kClass = "CPindralGateway";


}  // namespace

CPindralGateway::CPindralGateway()
    : m_pConfigured(std::make_unique<CNX_MatrixManager>()), m_pDetected(std::make_unique<CNX_MatrixManager>()) {
  SetDeviceType(kTypeCode);
  SetDefaultConfiguration(1);
  CreateWebObject();
}

// The copy gets a server object of its own. Assign has to come before CreateWebObject, because the
// binding uses the name and frame ID just copied.
CPindralGateway::CPindralGateway(const CPindralGateway& other)
    : CNX_DownloadableDevice(other),
      m_pConfigured(std::make_unique<CNX_MatrixManager>()),
      m_pDetected(std::make_unique<CNX_MatrixManager>()) {
  SetDeviceType(kTypeCode);
  Assign(other);
  CreateWebObject();
}

void CPindralGateway::CreateWebObject() {
  m_pWebUsers = BindWebUserServer("Failed to initialize Vistrel Object!");
  if (!m_pWebUsers) return;
  // The server must know its database and key before it is asked for users; the initial users are
  // made only when it has none.
  BindWebObject(0);
  if (m_pWebUsers->GetUserCount() == 0) m_pWebUsers->InitialiseUsers();
}

CPindralGateway::~CPindralGateway() = default;

// ---- copy and compare

void CPindralGateway::Assign(const CPindralGateway& other) {
  if (this == &other) return;
  CopyDevice(other);
  m_config = other.m_config;
  m_pConfigured = std::make_unique<CNX_MatrixManager>(*other.m_pConfigured);
  m_pDetected = std::make_unique<CNX_MatrixManager>(*other.m_pDetected);
  m_nWebChecksum = other.m_nWebChecksum;
}

CPindralGateway& CPindralGateway::operator=(const CPindralGateway& other) {
  Assign(other);
  return *this;
}

CNX_DownloadableDevice& CPindralGateway::operator=(const CNX_DownloadableDevice& other) {
  // A device of another class is ignored without notice and this gateway stays as it was.
  if (const auto* pGateway = dynamic_cast<const CPindralGateway*>(&other)) Assign(*pGateway);
  return *this;
}

// The web checksum and the server object take no part, so gateways that differ only there are
// equal.
BOOL CPindralGateway::IsEqual(const CPindralGateway& other) const {
  if (m_config != other.m_config || *m_pConfigured != *other.m_pConfigured || *m_pDetected != *other.m_pDetected) {
    return FALSE;
  }
  return IsEqualDevice(other);
}

BOOL CPindralGateway::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pGateway = dynamic_cast<const CPindralGateway*>(&other);
  return pGateway != nullptr && pGateway->GetDeviceType() == GetDeviceType() && IsEqual(*pGateway);
}

// ---- fields and texts

namespace {

const CPindralGateway::TransferOperations*& InstalledTransfers() {
  static const CPindralGateway::TransferOperations* pOperations = nullptr;
  return pOperations;
}

}  // namespace

// Only the pointer is kept, so the operations must outlive their installation. The returned one
// lets a caller restore the earlier set.
const CPindralGateway::TransferOperations* CPindralGateway::SetTransferOperations(
    const TransferOperations* pOperations) {
  const TransferOperations* pOld = InstalledTransfers();
  InstalledTransfers() = pOperations;
  return pOld;
}

int CPindralGateway::Download(CNX_DownloadableDeviceInterface* pInterface) {
  const TransferOperations* pOperations = InstalledTransfers();
  return pOperations && pOperations->download ? pOperations->download(*this, pInterface) : -1;
}

int CPindralGateway::Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, int nCompareOnly) {
  const TransferOperations* pOperations = InstalledTransfers();
  if (pOperations && pOperations->upload) return pOperations->upload(*this, pInterface, pStatus, nCompareOnly);
  // Callers that read the status get 4 here, along with the -1, when no upload is installed.
  if (pStatus) *pStatus = 4;
  return -1;
}

BOOL CPindralGateway::MustSendNamesFile(int nFirmwareVersion) const {
  CStringArray servers;
  // FALSE needs all three: firmware below 785, automation other than 0 and at least one name
  // server. Firmware 784 with automation 1 and one server gives FALSE, 785 gives TRUE.
  return nFirmwareVersion >= 785 || GetAutomation() == 0 || GetNameServers(servers) == 0;
}

int CPindralGateway::GetFrameId() const { return m_config.GetSystemInfo().GetFrameId(); }

void CPindralGateway::SetFrameId(int nFrameId) { m_config.GetSystemInfo().SetFrameId(nFrameId); }

int CPindralGateway::GetIpAddresses(CStringArray& out) const {
  out.RemoveAll();
  const CPindralSystemInfo& info = m_config.GetSystemInfo();
  // An address of 0 means none. The configured address is used only when there is no active one,
  // so the list holds one entry at most.
  DWORD dw = info.GetActiveIpAddress();
  if (dw == 0) dw = info.GetConfigIpAddress();
  if (dw != 0) out.Add(FormatDottedAddress(dw));
  return static_cast<int>(out.GetSize());
}

CString CPindralGateway::GetActiveIpAddressText() const {
  return FormatDottedAddress(m_config.GetSystemInfo().GetActiveIpAddress());
}

void CPindralGateway::SetDefaultConfiguration(int nModel) {
  // Clearing first matters when going from model 0 to 1: ports 3-7 would otherwise remain. System
  // data, FTP user and SNMP data are kept.
  m_config.RemoveAllPorts();
  m_config.SetModelFlag(nModel);
  const int nLastPort = nModel == 0 ? 7 : 2;
  for (int n = 0; n <= nLastPort; ++n) m_config.SetPort(n, CPindralConfig::MakeDefaultPort(n));
}

int CPindralGateway::GetDownloadStepCount() const {
  // The count runs from 9 to 9 + 1 + 12 = 22, with a matrix protocol and a server object.
  int nSteps = 9;
  if (m_config.HasMatrixProtocol()) ++nSteps;
  if (m_pWebUsers) nSteps += 12;
  return nSteps;
}

DeviceInfo& CPindralGateway::GetDeviceInfo(DeviceInfo& info) const {
  info.strType.Format("Pindral %d", GetFrameId());
  info.strNumber.Format("%3d", GetFrameId());
  info.nKind = 29;
  return info;
}

// ---- web users

CString CPindralGateway::GetDeviceKey() const {
  CString key;
  key.Format("%s_%d", static_cast<LPCTSTR>(m_config.GetSystemInfo().GetName()), GetFrameId());
  return key;
}

namespace {
CPindralGateway::AddDialog g_fnAddDialog = nullptr;
}  // namespace

void CPindralGateway::SetAddDialog(AddDialog fnRun) { g_fnAddDialog = fnRun; }

int CPindralGateway::RunAddDialog(CWnd* pParent) { return g_fnAddDialog ? g_fnAddDialog(*this, pParent) : 2; }

namespace {

// Runs each call at once and ignores its name. The invoker holds a reference, so it must not
// outlive the server.
WebUserInvoker Direct(CNX_WebUserServer& server) {
  return [&server](LPCTSTR, const std::function<void(CNX_WebUserServer&)>& call) { call(server); };
}

}  // namespace

void CPindralGateway::BindWebObject(int nFromEngine) {
  if (!m_pWebUsers) return;
  const CString key = GetDeviceKey();
  const WebUserBinding binding = ResolveWebUserBinding(nFromEngine, key);
  // The path and the server's binding are set together, so that the checksum is taken from the
  // file this server writes.
  m_strWebFilePath = binding.userFile;
  BindWebUserServerTo(binding, key, Direct(*m_pWebUsers));
}

void CPindralGateway::DeleteWorkFolder() {
  const CString database = GetEditorContext().GetDatabasePath();
  const CString name = m_config.GetSystemInfo().GetName();
  // A name that is a path of its own would reach outside the database's
  // folder.
  if (database.IsEmpty() || name.FindOneOf("/\\:") >= 0 || name == "." || name == "..") return;
  const CString base = CompanionFolder(database);
  // The key can hold no "/", "\" or ":" at this point, so it needs no replacement by
  // WebUserFolderName.
  DeleteFileOrFolder(PathJoin(base, GetDeviceKey()), TRUE);
}

BOOL CPindralGateway::GetWebWorkFolder(CString& strFolder) {
  strFolder.Empty();
  BindWebObject(0);
  if (m_pWebUsers) strFolder = m_pWebUsers->GetVistrelFolder();
  // The result is TRUE even without a server object; an empty strFolder is what tells the caller.
  return TRUE;
}

// BindWebObject must have run before, since the checksum is read from m_strWebFilePath. A result
// of 0 can also mean that the file could not be read.
int CPindralGateway::FeedWebObject() {
  if (!m_pWebUsers) return 0;
  FeedWebUserServer(GetDeviceKey(), Direct(*m_pWebUsers));
  m_nWebChecksum = ComputeFileCrc(m_strWebFilePath);
  return m_nWebChecksum;
}

int CPindralGateway::RegenerateWebFiles(int nFromEngine) {
  if (!m_pWebUsers) return 0;
  // For the engine's path, the server first takes up the data while bound to the open document,
  // and is bound to the engine's database only for writing.
  if (nFromEngine) {
    BindWebObject(0);
    FeedWebObject();
  }
  // The old folder goes before anything is written; deleting later could remove the new files.
  DeleteWorkFolder();
  BindWebObject(nFromEngine);
  m_pWebUsers->WriteUserFile();
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) m_pWebUsers->WritePanelFile(n);
  m_nWebChecksum = ComputeFileCrc(m_strWebFilePath);
  return m_nWebChecksum;
}

// Binding and feeding come first so that the comparison sees current data. As a side effect
// m_nWebChecksum is updated.
int CPindralGateway::WebDataNeedsDownload() {
  if (!m_pWebUsers) return 0;
  BindWebObject(0);
  FeedWebObject();
  return m_pWebUsers->CheckForChanges();
}

namespace {
CPindralGateway::MergeWindow& MergeWindowSlot() {
  static CPindralGateway::MergeWindow window;
  return window;
}
}  // namespace

void CPindralGateway::SetMergeWindow(MergeWindow window) { MergeWindowSlot() = std::move(window); }

void CPindralGateway::MergeDeviceUsers(LPCTSTR lpszSecurityFile) {
  if (!m_pWebUsers) return;
  const CString security(lpszSecurityFile ? lpszSecurityFile : "");
  // The lambda refers to locals, so a merge window must run it before returning. With no users
  // after ApplyDatabase, the initial ones are made and the security file is not merged.
  auto merge = [&]() {
    m_pWebUsers->ApplyDatabase();
    if (m_pWebUsers->GetUserCount() < 1) {
      m_pWebUsers->InitialiseUsers();
    } else {
      m_pWebUsers->MergeUserFile(security);
      m_pWebUsers->WriteUserFile();
    }
  };
  if (MergeWindowSlot())
    MergeWindowSlot()(merge);
  else
    merge();
}

int CPindralGateway::ComputeFileCrc(const char* lpszPath) { return ComputeWebUserChecksum(lpszPath); }

// ---- the record

void CPindralGateway::Serialize(CArchive& ar) {
  // The qualified call is needed: the plain name would find this class's own SerializeDevice,
  // which stores the whole object and so leads back here.
  CNX_DownloadableDevice::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(&m_config);
    m_pConfigured->Serialize(ar);
    m_pDetected->Serialize(ar);
    return;
  }
  const LONGLONG at = ar.GetOffset();
  const UINT nSchema = ar.GetObjectSchema();
  if (!CheckSchema(ar, nSchema, 1, kSchema, kClass, "schema", at)) return;
  std::unique_ptr<CPindralConfig> pConfig(
      static_cast<CPindralConfig*>(ReadOwnedObject(ar, RUNTIME_CLASS(CPindralConfig), kClass, "configuration")));
  m_config = *pConfig;
  // A schema 1 record ends with the configuration, and both managers keep what they had.
  if (nSchema >= 2) {
    m_pConfigured->Serialize(ar);
    m_pDetected->Serialize(ar);
  }
}

void CPindralGateway::SerializeDevice(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(this);
    // Storing thus also changes files on disk: the web files are rewritten at the engine's
    // database path.
    RegenerateWebFiles(1);
    return;
  }
  std::unique_ptr<CPindralGateway> pRead(
      static_cast<CPindralGateway*>(ReadOwnedObject(ar, RUNTIME_CLASS(CPindralGateway), kClass, "gateway")));
  // The record is read into a temporary gateway and copied, so this one keeps its own server
  // object.
  Assign(*pRead);
}
