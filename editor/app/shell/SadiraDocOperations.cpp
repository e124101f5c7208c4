// The document's operations on the engine and the logical database: one
// forwarder per engine setting, and the operations that reshape the logical
// database as a whole.
#include <algorithm>
#include <cstring>
#include <functional>

#include "common/NXBitFlag.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/RouterDbDefs.h"
#include "common/RouterImage.h"
#include "comms/Crc16.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/app/shell/LocalSalvo.h"
#include "editor/app/shell/LocalSalvoList.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/widgets/NX_IconsManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr int kLastMirrored = 16382;  // the highest index the image keeps
constexpr int kMaxImageCount = 16383;
constexpr int kIconNoPicture = 158;
constexpr int kMultiviewerKind = 8;  // picture-in-picture outputs of a multiviewer

}  // namespace

BOOL CSadiraDoc::PassSetter(const std::function<void()>& call) {
  if (!CanSet()) return FALSE;
  call();
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::SetSourceField(int n, const std::function<void()>& call,
                                const std::function<void(CLogicalRouterObject&)>& mirror) {
  return PassSetter([&] {
    call();
    if (n > kLastMirrored) return;
    if (auto* o = m_pRouterImage->GetLogicalSource(n)) mirror(*o);
  });
}

BOOL CSadiraDoc::SetDestinationField(int n, const std::function<void()>& call,
                                     const std::function<void(CLogicalRouterObject&)>& mirror) {
  return PassSetter([&] {
    call();
    if (n > kLastMirrored) return;
    if (auto* o = m_pRouterImage->GetLogicalDestination(n)) mirror(*o);
  });
}

// ---- logical sources and destinations

BOOL CSadiraDoc::SetSourceName(int n, LPCSTR name) {
  return SetSourceField(
      n, [&] { ::SetSourceName(n, name ? name : "", Key()); }, [&](CLogicalRouterObject& o) { o.SetName(name); });
}

BOOL CSadiraDoc::SetDestinationName(int n, LPCSTR name) {
  return SetDestinationField(
      n, [&] { ::SetDestinationName(n, name ? name : "", Key()); }, [&](CLogicalRouterObject& o) { o.SetName(name); });
}

BOOL CSadiraDoc::SetPhysicalSource(int level, int n, int physical) {
  return SetSourceField(
      n, [&] { ::SetPhysicalSource(level, n, physical, Key()); }, [&](CLogicalRouterObject& o) { o.SetPhysicalIndex(level, physical); });
}

BOOL CSadiraDoc::SetPhysicalDestination(int level, int n, int physical) {
  return SetDestinationField(
      n, [&] { ::SetPhysicalDestination(level, n, physical, Key()); }, [&](CLogicalRouterObject& o) { o.SetPhysicalIndex(level, physical); });
}

int CSadiraDoc::GetPhysicalSource(int level, int n) const {
  const auto* o = m_pRouterImage->GetLogicalSource(n);
  return o ? o->GetPhysicalIndex(level) : -2;
}

int CSadiraDoc::GetPhysicalDestination(int level, int n) const {
  const auto* o = m_pRouterImage->GetLogicalDestination(n);
  return o ? o->GetPhysicalIndex(level) : -2;
}

int CSadiraDoc::GetLogicalSource(int level, int physical) const {
  return Linked() ? ::GetLogicalSource(level, physical, m_hMainWnd) : 0;
}

int CSadiraDoc::GetLogicalDestination(int level, int physical) const {
  return Linked() ? ::GetLogicalDestination(level, physical, m_hMainWnd) : 0;
}

BOOL CSadiraDoc::SetSourceValidLevels(int n, const CNXBitFlag& levels) {
  int flags[routerdb::kMaxLevels];
  levels.ToArray(flags);
  return SetSourceField(
      n, [&] { ::SetSourceValidLevels(n, flags, Key()); }, [&](CLogicalRouterObject& o) { o.SetValidLevelFlags(levels); });
}

BOOL CSadiraDoc::SetDestinationValidLevels(int n, const CNXBitFlag& levels) {
  int flags[routerdb::kMaxLevels];
  levels.ToArray(flags);
  return SetDestinationField(
      n, [&] { ::SetDestinationValidLevels(n, flags, Key()); }, [&](CLogicalRouterObject& o) { o.SetValidLevelFlags(levels); });
}

BOOL CSadiraDoc::GetSourceValidLevels(int n, CNXBitFlag& levels) const {
  levels.Clear();
  const auto* o = m_pRouterImage->GetLogicalSource(n);
  if (!o) return FALSE;
  CNXBitFlag enabled;
  GetLevelEnables(enabled);
  o->GetValidLevelFlags().And(enabled, levels);
  return TRUE;
}

BOOL CSadiraDoc::GetDestinationValidLevels(int n, CNXBitFlag& levels) const {
  levels.Clear();
  const auto* o = m_pRouterImage->GetLogicalDestination(n);
  if (!o) return FALSE;
  CNXBitFlag enabled;
  GetLevelEnables(enabled);
  o->GetValidLevelFlags().And(enabled, levels);
  return TRUE;
}

BOOL CSadiraDoc::SetSourceIcon(int n, int icon) {
  return SetSourceField(
      n, [&] { ::SetSourceIcon(n, icon, Key()); }, [&](CLogicalRouterObject& o) { o.SetIcon(icon); });
}

BOOL CSadiraDoc::SetDestinationIcon(int n, int icon) {
  return SetDestinationField(
      n, [&] { ::SetDestinationIcon(n, icon, Key()); }, [&](CLogicalRouterObject& o) { o.SetIcon(icon); });
}

HICON CSadiraDoc::IconAt(int icon) const {
  HICON h = m_pIconsManager && icon >= 0 ? m_pIconsManager->ExtractIcon(icon) : nullptr;
  if (!h) h = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kIconNoPicture));
  return h;
}

HICON CSadiraDoc::GetSourceIcon(int n) const {
  const auto* o = m_pRouterImage->GetLogicalSource(n);
  return o ? IconAt(o->GetIcon()) : nullptr;
}

HICON CSadiraDoc::GetDestinationIcon(int n) const {
  const auto* o = m_pRouterImage->GetLogicalDestination(n);
  return o ? IconAt(o->GetIcon()) : nullptr;
}

HICON CSadiraDoc::GetIconByIndex(int icon) const {
  return m_pIconsManager && icon >= 0 ? m_pIconsManager->ExtractIcon(icon) : nullptr;
}

BOOL CSadiraDoc::SetLogicalSources(int count) {
  if (!CanSet()) return FALSE;
  ::SetLogicalSources(count, Key());
  // The image follows the engine up to its full size, so that the next push
  // does not cut the engine back.
  if (count >= 0 && count <= kMaxImageCount) m_pRouterImage->SetLogicalSourceCount(count);
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::SetLogicalDestinations(int count) {
  if (!CanSet()) return FALSE;
  ::SetLogicalDestinations(count, Key());
  if (count >= 0 && count <= kMaxImageCount) m_pRouterImage->SetLogicalDestinationCount(count);
  SetModifiedFlag(TRUE);
  return TRUE;
}

// ---- levels and physical sizes

BOOL CSadiraDoc::GetLevelName(int level, CString& name) const {
  name.Empty();
  if (!Linked()) {
    if (level < 0 || level >= routerdb::kMaxLevels) return FALSE;
    name = m_pRouterImage->GetLevelName(level);
    return TRUE;
  }
  char text[256] = "";
  const int r = ::GetLevelName(level, text, m_hMainWnd);
  if (r < 0) return FALSE;
  name = text;
  return TRUE;
}

BOOL CSadiraDoc::GetLevelEnables(CNXBitFlag& levels) const {
  levels.Clear();
  int flags[routerdb::kMaxLevels] = {};
  if (!GetLevelEnableArray(flags)) return FALSE;
  levels.SetFromArray(flags);
  return TRUE;
}

BOOL CSadiraDoc::GetLevelEnableArray(int enables[16]) const {
  if (!Linked()) return FALSE;
  if (m_bLevelEnablesKept) {
    std::copy(m_nKeptLevelEnables, m_nKeptLevelEnables + routerdb::kMaxLevels, enables);
    return TRUE;
  }
  return ::GetLevelEnables(enables, m_hMainWnd) >= 0 ? TRUE : FALSE;
}

int CSadiraDoc::GetPhysicalSources(int level) const {
  return Linked() ? ::GetPhysicalSources(level, m_hMainWnd) : 16;
}

int CSadiraDoc::GetPhysicalDestinations(int level) const {
  return Linked() ? ::GetPhysicalDestinations(level, m_hMainWnd) : 16;
}

// ---- physical status names, categories and index names

CString CSadiraDoc::GetPhysSourceName(int level, int physical) const {
  char text[256] = "";
  ::GetPhysSourceName(level, physical, text, m_hMainWnd);
  return CString(text);
}

CString CSadiraDoc::GetStatusName(int nLevel, int nPhysical) const {
  if (m_bStatusNamesFromImage && m_pRouterImage) return CString(m_pRouterImage->GetStatusNames().GetName(nLevel, nPhysical));
  return GetPhysSourceName(nLevel, nPhysical);
}

int CSadiraDoc::SetPhysSourceName(int level, int physical, LPCSTR name) {
  const CString wanted = name ? name : "";
  if (GetPhysSourceName(level, physical) == wanted) return 0;
  SetModifiedFlag(TRUE);
  return ::SetPhysSourceName(level, physical, wanted, Key());
}

BOOL CSadiraDoc::IsPhysStatusNameDirty(int level, int physical) const {
  return ::IsPhysStatusNameDirty(level, physical, m_hMainWnd) > 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::SetPhysStatusNameDirty(int level, int physical, BOOL dirty) {
  if ((IsPhysStatusNameDirty(level, physical) ? 1 : 0) == (dirty ? 1 : 0)) return FALSE;
  ::SetPhysStatusNameDirty(level, physical, dirty ? 1 : 0, Key());
  SetModifiedFlag(TRUE);
  return TRUE;
}

int CSadiraDoc::GetCategoryNameCount() const { return ::GetCategoryNameCount(m_hMainWnd); }
int CSadiraDoc::RewindCategoryNames() const { return ::RewindCategoryNames(m_hMainWnd); }
int CSadiraDoc::GetNextCategoryName(void* record) const { return ::GetNextCategoryName(record, m_hMainWnd); }
int CSadiraDoc::GetIndexNameCount() const { return ::GetIndexNameCount(m_hMainWnd); }
int CSadiraDoc::RewindIndexNames() const { return ::RewindIndexNames(m_hMainWnd); }
int CSadiraDoc::GetNextIndexName(void* record) const { return ::GetNextIndexName(record, m_hMainWnd); }

namespace {

// One past the highest id of a name table held in the image.
int IdBound(const CNX_CategoryNameManager& names) {
  int bound = 0;
  CNX_CategoryRecord record{};
  for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
    if (!names.GetNextAt(pos, &record)) break;
    bound = std::max(bound, record.id + 1);
  }
  return bound;
}

// The same over the engine's walk of the table.
int IdBound(int (*rewind)(HWND), int (*next)(void*, HWND), HWND hwnd) {
  int bound = 0;
  CNX_CategoryRecord record{};
  rewind(hwnd);
  while (next(&record, hwnd) == 1) bound = std::max(bound, record.id + 1);
  return bound;
}

}  // namespace

int CSadiraDoc::GetCategoryCount() const {
  if (!Linked()) return IdBound(m_pRouterImage->GetCategoryNames());
  return IdBound(&::RewindCategoryNames, &::GetNextCategoryName, m_hMainWnd);
}

int CSadiraDoc::GetIndexCount() const {
  if (!Linked()) return IdBound(m_pRouterImage->GetIndexNames());
  return IdBound(&::RewindIndexNames, &::GetNextIndexName, m_hMainWnd);
}

BOOL CSadiraDoc::GetCategoryName(int id, CString& name) const {
  name.Empty();
  if (!Linked()) {
    const char* text = m_pRouterImage->GetCategoryNames().GetName(id);
    name = text ? text : "";
    return text ? TRUE : FALSE;
  }
  char text[64] = "";
  if (::GetCategoryName(id, text, m_hMainWnd) < 0) return FALSE;
  name = text;
  return TRUE;
}

BOOL CSadiraDoc::GetIndexName(int id, CString& name) const {
  name.Empty();
  if (!Linked()) {
    const char* text = m_pRouterImage->GetIndexNames().GetName(id);
    name = text ? text : "";
    return text ? TRUE : FALSE;
  }
  char text[64] = "";
  if (::GetIndexName(id, text, m_hMainWnd) < 0) return FALSE;
  name = text;
  return TRUE;
}

int CSadiraDoc::AddIndexName(LPCSTR name) {
  // A panel read from the device file or the router service is made with
  // its model's default keys first, which name index names; the stored
  // keys replace them. Reading the devices must not add those names to the
  // database: a name it has answers its ID, another none.
  if (m_bReadingDevices) {
    const char* wanted = name ? name : "";
    int id = -1;
    if (!Linked()) return m_pRouterImage->GetIndexNames().FindByName(wanted, &id, TRUE) ? id : -1;
    CNX_CategoryRecord record{};
    ::RewindIndexNames(m_hMainWnd);
    while (::GetNextIndexName(&record, m_hMainWnd) == 1)
      if (std::strncmp(record.name, wanted, sizeof record.name) == 0) return record.id;
    return -1;
  }
  if (CNX_IndexNameAdditionsHeld::IsHeld()) return CNX_EditorContext::AddIndexName(name);
  const int before = ::GetIndexNameCount(m_hMainWnd);
  const int r = ::AddIndexName(name ? name : "", Key());
  if (::GetIndexNameCount(m_hMainWnd) != before) SetModifiedFlag(TRUE);
  return r;
}

// ---- communication and engine settings

#define SADIRA_INT_SETTING(Name)                                            \
  BOOL CSadiraDoc::Set##Name(int n) { return PassSetter([&] { ::Set##Name(n, Key()); }); } \
  int CSadiraDoc::Get##Name() const { return Linked() ? ::Get##Name(m_hMainWnd) : 0; }

SADIRA_INT_SETTING(BaudRateCode)
SADIRA_INT_SETTING(MaxRetries)
SADIRA_INT_SETTING(WaitPeriod)
SADIRA_INT_SETTING(PausePeriod)
SADIRA_INT_SETTING(WaitAfterConnect)
#undef SADIRA_INT_SETTING

BOOL CSadiraDoc::SetCommPort(int index) {
  // The engine takes ports 1 to 256; a refused one is answered FALSE.
  int rc = 0;
  if (!PassSetter([&] { rc = ::SetCommPort(index + 1, Key()); })) return FALSE;
  return rc == 0 ? TRUE : FALSE;
}

int CSadiraDoc::GetCommPort() const { return Linked() ? ::GetCommPort(m_hMainWnd) - 1 : 0; }

BOOL CSadiraDoc::SetConnectionType(int type) {
  return PassSetter([&] { ::SetConnectionType(type, Key()); });
}

int CSadiraDoc::GetConnectionType() const { return Linked() ? ::GetConnectionType(m_hMainWnd) : 0; }

BOOL CSadiraDoc::SetDialMode(BOOL rotary) {
  return PassSetter([&] { ::SetDialMode(rotary ? "P" : "T", Key()); });
}

BOOL CSadiraDoc::GetDialMode() const {
  if (!Linked()) return FALSE;
  char text[16] = "";
  ::GetDialMode(text, m_hMainWnd);
  return std::strcmp(text, "T") != 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::SetDemoMode(BOOL demo) {
  return PassSetter([&] { ::SetDemoMode(demo ? 1 : 0, Key()); });
}

BOOL CSadiraDoc::IsDemoMode() const { return Linked() && ::IsDemoMode(m_hMainWnd) ? TRUE : FALSE; }

BOOL CSadiraDoc::SetSystemName(LPCSTR name) {
  if (!CanSet()) return FALSE;
  char current[256] = "";
  if (::GetSystemName(current, m_hMainWnd) < 0) return FALSE;
  const CString wanted = name ? name : "";
  if (wanted == current) return TRUE;
  ::SetSystemName(wanted, Key());
  SetModifiedFlag(TRUE);
  return TRUE;
}

namespace {

template <typename Getter>
BOOL ReadText(bool linked, CString& out, Getter get) {
  out.Empty();
  if (!linked) return FALSE;
  char text[256] = "";
  if (get(text) < 0) return FALSE;
  out = text;
  return TRUE;
}

}  // namespace

BOOL CSadiraDoc::GetSystemName(CString& name) const {
  return ReadText(Linked(), name, [this](char* t) { return ::GetSystemName(t, m_hMainWnd); });
}

BOOL CSadiraDoc::GetPhoneNumber(CString& number) const {
  return ReadText(Linked(), number, [this](char* t) { return ::GetPhoneNumber(t, m_hMainWnd); });
}

BOOL CSadiraDoc::GetModemInitString(CString& text) const {
  return ReadText(Linked(), text, [this](char* t) { return ::GetModemInitString(t, m_hMainWnd); });
}

BOOL CSadiraDoc::SetPhoneNumber(LPCSTR number) {
  return PassSetter([&] { ::SetPhoneNumber(number ? number : "", Key()); });
}

BOOL CSadiraDoc::SetModemInitString(LPCSTR text) {
  return PassSetter([&] { ::SetModemInitString(text ? text : "", Key()); });
}

BOOL CSadiraDoc::GetIpAddressCount(int& count) const {
  count = 0;
  if (!Linked()) return FALSE;
  return ::GetIpAddressCount(&count, m_hMainWnd) >= 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetIpAddress(CString& address, int entry) const {
  return ReadText(Linked(), address, [this, entry](char* t) { return ::GetIpAddress(t, entry, m_hMainWnd) == 0 ? 0 : -1; });
}

BOOL CSadiraDoc::AddIpAddress(LPCSTR address) {
  if (!CanSet()) return FALSE;
  if (::AddIpAddress(address ? address : "", Key()) != 0) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::ClearIpAddresses() {
  if (!CanSet()) return FALSE;
  if (::ClearIpAddresses(Key()) != 0) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::SetIpFailover(BOOL failover) {
  if (!CanSet()) return FALSE;
  if (::SetIpFailover(failover ? 1 : 0, Key()) != 0) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::SetIpRetries(int retries) {
  if (!CanSet()) return FALSE;
  if (::SetIpRetries(retries, Key()) != 0) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::ApplyIpFailover(BOOL failover) {
  if (!CanSet()) return FALSE;
  return ::SetIpFailover(failover ? 1 : 0, Key()) == 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::ApplyIpRetries(int retries) {
  if (!CanSet()) return FALSE;
  return ::SetIpRetries(retries, Key()) == 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetIpFailover(int& failover) const {
  failover = 0;
  return Linked() && ::GetIpFailover(&failover, m_hMainWnd) == 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetIpRetries(int& retries) const {
  retries = 0;
  return Linked() && ::GetIpRetries(&retries, m_hMainWnd) == 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetSoftPanelFont(LOGFONT& lf) const {
  return ::GetSoftPanelFont(&lf, m_hMainWnd) >= 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::GetHardPanelFont(LOGFONT& lf) const {
  return ::GetHardPanelFont(&lf, m_hMainWnd) >= 0 ? TRUE : FALSE;
}

BOOL CSadiraDoc::SetSoftPanelFont(const LOGFONT& lf) {
  ::SetSoftPanelFont(&lf, Key());
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CSadiraDoc::SetHardPanelFont(const LOGFONT& lf) {
  ::SetHardPanelFont(&lf, Key());
  SetModifiedFlag(TRUE);
  return TRUE;
}

int CSadiraDoc::SetAutoSendSettings(BOOL autoSend) { return ::SetAutoSendSettings(autoSend ? 1 : 0); }

// ---- salvos

int CSadiraDoc::GetSalvoCount() const { return ::GetSalvoCount(m_hMainWnd, 1); }
int CSadiraDoc::GetSalvoID(int index) const { return ::GetSalvoID(m_hMainWnd, index, 1); }

BOOL CSadiraDoc::GetSalvoName(int id, CString& name) const {
  name.Empty();
  char text[64] = "";
  if (::GetSalvoName(m_hMainWnd, id, text, 1) < 0) return FALSE;
  name = text;
  return TRUE;
}

int CSadiraDoc::GetSalvoCrosspoint(int id, int level, int destination) const {
  return ::GetSalvoCrosspoint(m_hMainWnd, id, level, destination, 1);
}

void CSadiraDoc::GetSalvoCrosspoints(int id, std::vector<SalvoPoint>& points) const {
  points.clear();
  if (!Linked()) return;
  // The first answer says how many there are; a salvo changed meanwhile is
  // asked again with the room it now needs.
  points.resize(256);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int n = ::GetSalvoCrosspoints(m_hMainWnd, id, points.data(), static_cast<int>(points.size()), 1);
    if (n <= 0) break;
    if (n <= static_cast<int>(points.size())) {
      points.resize(static_cast<size_t>(n));
      return;
    }
    points.resize(static_cast<size_t>(n));
  }
  points.clear();
}

void CSadiraDoc::ReloadLocalSalvos() { m_pLocalSalvos->LoadFromEngine(*MakeDocumentSalvoSource(*this)); }

int CSadiraDoc::GetLocalSalvoCount() const { return m_pLocalSalvos->GetCount(); }

BOOL CSadiraDoc::GetLocalSalvo(int pos, int& id, CString& name) const {
  if (pos < 0 || pos >= m_pLocalSalvos->GetCount()) {
    id = -1;
    name.Empty();
    return FALSE;
  }
  const CLocalSalvo& salvo = m_pLocalSalvos->GetSalvo(pos);
  id = salvo.GetID();
  name = salvo.GetName();
  return TRUE;
}

int CSadiraDoc::GetLocalSalvoEntryCount(int pos) const {
  if (pos < 0 || pos >= m_pLocalSalvos->GetCount()) return 0;
  return m_pLocalSalvos->GetSalvo(pos).GetEntryCount();
}

BOOL CSadiraDoc::GetLocalSalvoEntry(int pos, int entry, DWORD& levels, int& destination, int& source) const {
  levels = 0;
  destination = source = -1;
  if (pos < 0 || pos >= m_pLocalSalvos->GetCount()) return FALSE;
  const CLocalSalvo& salvo = m_pLocalSalvos->GetSalvo(pos);
  if (entry < 0 || entry >= salvo.GetEntryCount()) return FALSE;
  const CSalvoEntry& e = salvo.GetEntry(entry);
  levels = e.GetLevels().Value();
  destination = e.GetDestination();
  source = e.GetSource();
  return TRUE;
}

// ---- whole-database operations

void CSadiraDoc::FitRouterImageToDevices(const ILevelComponentSource& devices) {
  CRouterImage& image = *m_pRouterImage;
  CNXBitFlag enabled = image.GetLevelEnableMask();
  int physSources[routerdb::kMaxLevels], physDestinations[routerdb::kMaxLevels];
  int deviceSources = 0, deviceDestinations = 0;
  for (int level = 0; level < routerdb::kMaxLevels; ++level) {
    const bool on = enabled.TestBit(level) != 0;
    physSources[level] = on ? image.GetPhysicalSourceCount(level) : 2;
    physDestinations[level] = on ? image.GetPhysicalDestinationCount(level) : 1;
    const int usedSources = devices.GetLevelSourceCount(level);
    const int usedDestinations = devices.GetLevelDestinationCount(level);
    deviceSources = std::max(deviceSources, usedSources);
    deviceDestinations = std::max(deviceDestinations, usedDestinations);
    if (usedSources > 0 || usedDestinations > 0) {
      enabled.SetBit(level, 1);
      physSources[level] = std::max(physSources[level], usedSources);
      physDestinations[level] = std::max(physDestinations[level], usedDestinations);
    }
  }
  const int sources = std::min(std::max(deviceSources, image.GetSourceCount()), kMaxImageCount);
  const int destinations = std::min(std::max(deviceDestinations, image.GetDestinationCount()), kMaxImageCount);
  image.SetLevelEnableMask(enabled);
  image.SetLevelCount(routerdb::kMaxLevels);
  image.SetLogicalDestinationCount(destinations, physDestinations);
  image.SetLogicalSourceCount(sources, physSources);
  for (int level = 0; level < routerdb::kMaxLevels; ++level) {
    if (!enabled.TestBit(level)) continue;
    image.SetPhysicalSourceCount(level, physSources[level]);
    image.SetPhysicalDestinationCount(level, physDestinations[level]);
  }
  PushDefinitions();
}

void CSadiraDoc::AddMultiviewerDestinations(const CNX_MatrixManager& matrices) {
  CRouterImage& image = *m_pRouterImage;
  CNXBitFlag enabled = image.GetLevelEnableMask();
  int remembered[routerdb::kMaxLevels];
  for (int level = 0; level < routerdb::kMaxLevels; ++level)
    remembered[level] = enabled.TestBit(level) ? image.GetPhysicalDestinationCount(level) : 1;

  const CNX_Matrix* multiviewer = nullptr;
  for (int i = 0; i < matrices.GetCount(); ++i) {
    const CNX_Matrix* m = matrices.GetMatrix(i);
    if (m && m->GetMatrixSize() && m->GetMatrixSize()->GetMatrixKind() == kMultiviewerKind) multiviewer = m;
  }
  const CNX_Component* component =
      multiviewer && multiviewer->GetComponentCount() == 1 ? multiviewer->GetComponentAt(0) : nullptr;
  if (component && component->GetOutputCount() > 0 && component->GetLevel() >= 0 &&
      component->GetLevel() < routerdb::kMaxLevels) {
    const int level = component->GetLevel();
    const int outputs = component->GetOutputCount();
    const int first = component->ToMatrixOutput(0);
    const int last = component->ToMatrixOutput(outputs - 1);
    CNXBitFlag valid;
    if (last >= 0) {
      valid.SetBit(level, 1);
      if (!enabled.TestBit(level)) {
        enabled.SetBit(level, 1);
        image.SetLevelEnableMask(enabled);
        image.SetLevelCount(routerdb::kMaxLevels);
      }
    }
    const int n = last + 1;
    if (n > remembered[level]) {
      image.SetPhysicalDestinationCount(level, n);
      const int added = std::min(n - remembered[level], outputs);
      for (int j = outputs - added; j < outputs; ++j) {
        if (image.GetDestinationCount() >= kMaxImageCount) break;
        image.AddDestinations(1);
        CLogicalDestination* d = image.GetLogicalDestination(image.GetDestinationCount() - 1);
        if (!d) break;
        d->SetValidLevelFlags(valid);
        for (int l = 0; l < routerdb::kMaxLevels; ++l) d->SetPhysicalIndex(l, -2);
        d->SetPhysicalIndex(level, first + j);
        const int group = j / 32 + 1;
        CString name;
        name.Format(group <= 10 ? "C%dPIP %d" : "C%dPIP%d", group, j % 32 + 1);
        d->SetName(name);
      }
    }
  }
  PushDefinitions();
}

void CSadiraDoc::DefaultPhysStatusNames() {
  for (int level = 0; level < routerdb::kMaxLevels; ++level) {
    const int count = Linked() ? ::GetPhysicalSources(level, m_hMainWnd) : 0;
    for (int physical = 0; physical < count; ++physical) {
      if (IsPhysStatusNameDirty(level, physical)) continue;
      const int logical = ::GetLogicalSource(level, physical, m_hMainWnd);
      CString name;
      if (logical >= 0) {
        if (const auto* o = m_pRouterImage->GetLogicalSource(logical)) name = o->GetName();
      }
      SetPhysSourceName(level, physical, name);
    }
  }
}

WORD CSadiraDoc::ComputeMappingChecksum() const {
  auto crcOf = [](int value) {
    const auto v = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    CCrc16 crc;
    return crc.UpdateBuffer(bytes, sizeof(bytes)) & 0xFFFF;
  };
  std::uint32_t sum = 0;
  for (int d = 0; d < m_pRouterImage->GetDestinationCount(); ++d)
    for (int level = 0; level < routerdb::kMaxLevels; ++level) sum += crcOf(GetPhysicalDestination(level, d));
  for (int s = 0; s < m_pRouterImage->GetSourceCount(); ++s)
    for (int level = 0; level < routerdb::kMaxLevels; ++level) sum += crcOf(GetPhysicalSource(level, s));
  return static_cast<WORD>(sum & 0xFFFF);
}

// ---- small operations

int CSadiraDoc::GetStatusButtonInterval() const {
  return static_cast<int>(::GetProfileInt("Preferences", "StatusButnInterval", 10));
}

int CSadiraDoc::GetScreenSizeClass() const {
  CDC display;
  display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const int width = display.GetDeviceCaps(HORZRES);
  if (width <= 640) return 0;
  if (width <= 800) return 1;
  if (width <= 1024) return 2;
  return 3;
}

int CSadiraDoc::SaveSalvosToService(IRoutingView* view, ISalvo* salvos) {
  return ::SaveSalvos(view, salvos, m_pRouterImage->GetDestinationCount()) ? 1 : 0;
}

int CSadiraDoc::LoadSalvosFromService(IRoutingView* view, ISalvo* salvos) {
  return ::LoadSalvos(view, salvos) ? 1 : 0;
}

BOOL CSadiraDoc::FindDefinedDataId(int nList, LPCTSTR lpszName, int& nId) const {
  DataEntry entry;
  if (!m_pDefinedData || !m_pDefinedData->FindByName(nList, lpszName, entry)) return FALSE;
  nId = entry.m_nId;
  return TRUE;
}

namespace {
// The bridge wrapper of one transfer: the launch's configuration and the
// folder of the open database.
OrmistoDeviceListWrapper MakeDeviceWrapper() {
  CString folder;
  GetDatabaseBasePath(folder);
  const CSadiraApp* app = GetSadiraApp();
  return OrmistoDeviceListWrapper(app ? app->m_nTrvConfigId : 0, folder);
}
}  // namespace

BOOL CSadiraDoc::SaveDevicesToService(IRoutingView* view, IDevice* device, IDefinedData* data, IAlarm* alarm) {
  if (!m_pDeviceList) return FALSE;
  OrmistoDeviceListWrapper wrapper = MakeDeviceWrapper();
  wrapper.SetPulse([this] { PumpServiceTransfer(); });
  return wrapper.SaveDevices(*m_pDeviceList, view, device, data, alarm) ? TRUE : FALSE;
}

BOOL CSadiraDoc::LoadDevicesFromService(IRoutingView* view, IDevice* device, IDefinedData* data) {
  if (!m_pDeviceList) return FALSE;
  OrmistoDeviceListWrapper wrapper = MakeDeviceWrapper();
  wrapper.SetPulse([this] { PumpServiceTransfer(); });
  // The panels are made at their models' defaults before their stored keys
  // replace them, as when the device file is read.
  m_bReadingDevices = TRUE;
  const bool loaded = wrapper.LoadDevices(*m_pDeviceList, view, device, data);
  m_bReadingDevices = FALSE;
  return loaded ? TRUE : FALSE;
}

void CSadiraDoc::PumpServiceTransfer() {
  // The engine host ends when no client answers its pings: a transfer of a
  // large system holds the thread far longer than the host waits. The app
  // is busy meanwhile and refuses its commands.
  PumpMessages();
}

BOOL CSadiraDoc::IsWorkstationInstalled() {
  const CString ini = GetInstallShareDir() + "/QVSShared.ini";
  constexpr const char* kAbsent = "\x01";
  for (const char* key : {"Tessaline", "Trevanor"}) {
    char value[8] = "";
    ::GetPrivateProfileString("QVSShared", key, kAbsent, value, sizeof(value), ini);
    if (std::strcmp(value, kAbsent) != 0) return TRUE;
  }
  return FALSE;
}

CString CSadiraDoc::LookupPropertyValue(const std::vector<CString>& names, const std::vector<int>& ids,
                                        const std::vector<CString>& values, LPCSTR name, int id) {
  const CString wanted = name ? name : "";
  const std::size_t rows = std::min({names.size(), ids.size(), values.size()});
  for (std::size_t i = 0; i < rows; ++i) {
    if (names[i] == wanted && ids[i] == id) return values[i];
  }
  return "0";
}
