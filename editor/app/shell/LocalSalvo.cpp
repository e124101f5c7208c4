#include "editor/app/shell/LocalSalvo.h"

#include <cstring>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NXBitFlag.h"
#include "common/NX_BulkMappings.h"
#include "common/NX_MemoryMappedFile.h"
#include "common/RouterDbDefs.h"
#include "common/RouterImage.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"

namespace {

constexpr int kNone = -2;
// The engine's answer to GetQuillonPhysicalSize: 16 source sizes, then 16
// destination sizes.
constexpr DWORD kPhysicalSizeBytes = 2 * routerdb::kMaxLevels * sizeof(int);

// The document's answers. The enabled levels are asked of the engine once,
// the rest comes from the router image, so a full-size salvo costs one
// engine request for its crosspoints, not one per destination.
class CDocumentSalvoSource : public ILocalSalvoSource {
 public:
  explicit CDocumentSalvoSource(const CSadiraDoc& doc) : m_doc(doc) {
    CNXBitFlag enabled;
    if (doc.GetLinkState() == 2) doc.GetLevelEnables(enabled);
    m_enabled = enabled.Value();
  }
  int GetSalvoCount() const override { return m_doc.GetLinkState() == 2 ? m_doc.GetSalvoCount() : 0; }
  int GetSalvoID(int pos) const override { return m_doc.GetSalvoID(pos); }
  CString GetSalvoName(int id) const override {
    CString name;
    m_doc.GetSalvoName(id, name);
    return name;
  }
  void GetSalvoCrosspoints(int id, std::vector<SalvoPoint>& points) const override { m_doc.GetSalvoCrosspoints(id, points); }
  int GetPhysicalSources(int level) const override { return m_doc.GetLinkState() == 2 ? m_doc.GetPhysicalSources(level) : 0; }
  int GetPhysicalDestinations(int level) const override {
    return m_doc.GetLinkState() == 2 ? m_doc.GetPhysicalDestinations(level) : 0;
  }
  // One bulk request for the 32 sizes, as the database pull asks them; the
  // calls per level when it is not answered.
  void GetPhysicalSizes(int sources[16], int destinations[16]) const override {
    if (m_doc.GetLinkState() == 2) {
      CNX_MemoryMappedFile* m = CNX_BulkMappings::Acquire("REPMMF_GetQuillonPhysicalSize", kPhysicalSizeBytes);
      const BYTE* view = m ? static_cast<const BYTE*>(m->MapView()) : nullptr;
      if (view && m->GetSize() >= kPhysicalSizeBytes &&
          GetQuillonPhysicalSize(m_doc.GetMainWindowHandle()) == engine::kOk) {
        std::memcpy(sources, view, kPhysicalSizeBytes / 2);
        std::memcpy(destinations, view + kPhysicalSizeBytes / 2, kPhysicalSizeBytes / 2);
        return;
      }
    }
    ILocalSalvoSource::GetPhysicalSizes(sources, destinations);
  }
  int GetDestinationCount() const override { return m_doc.GetRouterImage()->GetDestinationCount(); }
  int GetPhysicalSource(int level, int n) const override { return m_doc.GetPhysicalSource(level, n); }
  int GetPhysicalDestination(int level, int n) const override { return m_doc.GetPhysicalDestination(level, n); }
  CNXBitFlag GetSourceLevels(int n) const override {
    const CLogicalSource* o = m_doc.GetRouterImage()->GetLogicalSource(n);
    return CNXBitFlag(o ? (o->GetValidLevelFlags().Value() & m_enabled) : 0);
  }
  CNXBitFlag GetDestinationLevels(int n) const override {
    const CLogicalDestination* o = m_doc.GetRouterImage()->GetLogicalDestination(n);
    return CNXBitFlag(o ? (o->GetValidLevelFlags().Value() & m_enabled) : 0);
  }

 private:
  const CSadiraDoc& m_doc;
  DWORD m_enabled = 0;
};

}  // namespace

void ILocalSalvoSource::GetPhysicalSizes(int sources[16], int destinations[16]) const {
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    sources[l] = GetPhysicalSources(l);
    destinations[l] = GetPhysicalDestinations(l);
  }
}

std::unique_ptr<ILocalSalvoSource> MakeDocumentSalvoSource(const CSadiraDoc& doc) {
  return std::make_unique<CDocumentSalvoSource>(doc);
}

CLocalSalvo::CLocalSalvo(const ILocalSalvoSource* pSource) : m_pSource(pSource) {}

CLocalSalvo::~CLocalSalvo() = default;

const ILocalSalvoSource* CLocalSalvo::Source() const {
  if (m_pSource) return m_pSource;
  if (!m_pOwnSource) {
    CSadiraApp* app = GetSadiraApp();
    CSadiraDoc* doc = app ? app->GetActiveDocument() : nullptr;
    if (!doc) return nullptr;
    const_cast<CLocalSalvo*>(this)->m_pOwnSource = MakeDocumentSalvoSource(*doc);
  }
  return m_pOwnSource.get();
}

void CLocalSalvo::Load(int nSalvoID) {
  const ILocalSalvoSource* src = Source();
  if (!src) return;
  int sources[routerdb::kMaxLevels], destinations[routerdb::kMaxLevels];
  src->GetPhysicalSizes(sources, destinations);
  Load(nSalvoID, sources, destinations);
}

void CLocalSalvo::Load(int nSalvoID, const int physSources[16], const int physDestinations[16]) {
  const ILocalSalvoSource* src = Source();
  if (!src) return;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    m_physSources[l] = physSources[l];
    m_physDestinations[l] = physDestinations[l];
  }
  m_bCounts = true;
  m_nID = nSalvoID;
  m_strName = src->GetSalvoName(nSalvoID);
  std::vector<SalvoPoint> points;
  src->GetSalvoCrosspoints(nSalvoID, points);
  // The engine lists a destination's levels together, destinations rising;
  // destinations without a stored crosspoint give no group.
  const int destinations = src->GetDestinationCount();
  size_t i = 0;
  while (i < points.size()) {
    const int d = points[i].destination;
    int stored[routerdb::kMaxLevels];
    for (int& s : stored) s = kNone;
    for (; i < points.size() && points[i].destination == d; ++i)
      if (points[i].level >= 0 && points[i].level < routerdb::kMaxLevels) stored[points[i].level] = points[i].source;
    if (d >= 0 && d < destinations) BuildEntries(d, stored);
  }
}

void CLocalSalvo::BuildDestinationEntries(int nSalvoID, int nDestination) {
  const ILocalSalvoSource* src = Source();
  if (!src) return;
  std::vector<SalvoPoint> points;
  src->GetSalvoCrosspoints(nSalvoID, points);
  int stored[routerdb::kMaxLevels];
  for (int& s : stored) s = kNone;
  for (const SalvoPoint& p : points)
    if (p.destination == nDestination && p.level >= 0 && p.level < routerdb::kMaxLevels) stored[p.level] = p.source;
  BuildEntries(nDestination, stored);
}

void CLocalSalvo::BuildEntries(int d, const int storedIn[16]) {
  const ILocalSalvoSource* src = Source();
  if (!src) return;
  if (!m_bCounts) {
    for (int l = 0; l < routerdb::kMaxLevels; ++l) {
      m_physSources[l] = src->GetPhysicalSources(l);
      m_physDestinations[l] = src->GetPhysicalDestinations(l);
    }
    m_bCounts = true;
  }
  const DWORD mask = src->GetDestinationLevels(d).Value() & 0xFFFFu;
  if (mask == 0) return;
  int stored[routerdb::kMaxLevels];
  for (int l = 0; l < routerdb::kMaxLevels; ++l) stored[l] = (mask & (1u << l)) ? storedIn[l] : kNone;

  CNXBitFlag group;
  int curDst = src->GetPhysicalDestination(0, d);
  int curSrc = stored[0] >= 0 ? src->GetPhysicalSource(0, stored[0]) : kNone;
  for (int l = 0; l < routerdb::kMaxLevels; ++l) {
    const int s = stored[l];
    if (!(mask & (1u << l)) || s < 0) continue;
    const int pd = src->GetPhysicalDestination(l, d);
    const int ps = src->GetPhysicalSource(l, s);
    const DWORD both = src->GetSourceLevels(s).Value() & mask;
    if (ps < 0 || ps >= m_physSources[l] || pd < 0 || pd >= m_physDestinations[l] || !(both & (1u << l))) continue;
    if (ps == curSrc && pd == curDst) {
      group.SetBit(l);
      continue;
    }
    // A group is closed only when it switches something: a first pair that
    // no usable level took gives no entry.
    if (curSrc >= 0 && curDst >= 0 && (group.Value() & 0xFFFFu) != 0) {
      m_entries.Add(CSalvoEntry(group, curDst, curSrc));
      group.Clear();
    }
    group.Clear();
    group.SetBit(l);
    curSrc = ps;
    curDst = pd;
  }
  if ((group.Value() & 0xFFFFu) != 0) m_entries.Add(CSalvoEntry(group, curDst, curSrc));
}
