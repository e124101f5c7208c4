/*
 * Keeps the fields that logical sources and destinations share and moves them to and from an
 * archive. Serialize handles the schema word and passes on to StoreRecord or LoadRecord, which
 * take the head first and the physical indexes second, in the same order both ways. The
 * valid-level flags decide which indexes reach the file.
 */
#include "common/LogicalRouterObject.h"

#include <cstring>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

using routerdb::kMaxLevels;
using routerdb::kNameLength;
using routerdb::kNameSlot;

CLogicalRouterObject::CLogicalRouterObject() {
  std::memset(m_name, 0, sizeof(m_name));
  for (auto& p : m_physical) p = routerdb::kUnassigned;
}

char* CLogicalRouterObject::GetName(char* out) const {
  if (out == nullptr) return nullptr;
  const int n = routerdb::CopyBounded(out, kNameLength, m_name);
  return out + n + 1;
}

void CLogicalRouterObject::SetName(const char* text) {
  // The whole slot is rewritten so that equal names compare equal bytewise.
  std::memset(m_name, 0, sizeof(m_name));
  routerdb::CopyBounded(m_name, kNameLength, text);
}

bool CLogicalRouterObject::operator==(const CLogicalRouterObject& other) const {
  // The bytewise name comparison holds only because the constructor and SetName zero the slot's
  // tail. Indexes kept on switched-off levels count too, so two objects can differ here and still
  // store the same bytes.
  return std::memcmp(m_name, other.m_name, sizeof(m_name)) == 0 &&
         std::memcmp(m_physical, other.m_physical, sizeof(m_physical)) == 0 &&
         m_validLevels == other.m_validLevels && m_icon == other.m_icon;
}

void CLogicalRouterObject::StoreHead(CArchive& ar) const {
  ar.Write(m_name, kNameSlot);
  ar << static_cast<LONG>(m_icon);
  ar << static_cast<WORD>(m_validLevels);
}

// The name goes through SetName rather than straight into the slot, which keeps the zeroed tail
// that operator== needs.
void CLogicalRouterObject::LoadHead(CArchive& ar) {
  char name[kNameSlot];
  ar.EnsureRead(name, kNameSlot);
  name[kNameLength] = '\0';
  SetName(name);
  LONG icon = 0;
  WORD valid = 0;
  ar >> icon >> valid;
  m_icon = icon;
  m_validLevels = valid;
}

void CLogicalRouterObject::StorePhysical(CArchive& ar) const {
  // A level switched off after its index was set keeps the index in memory;
  // the file says unassigned there, as the reader expects.
  for (int l = 0; l < kMaxLevels; ++l)
    ar << static_cast<SHORT>(IsValidOnLevel(l) ? m_physical[l] : routerdb::kUnassigned);
}

// Indexes collect in a local array, so a bad one throws before m_physical changes; in LoadRecord
// the head has already been replaced by then.
void CLogicalRouterObject::LoadPhysical(CArchive& ar) {
  std::int16_t physical[kMaxLevels];
  for (auto& p : physical) {
    SHORT v = 0;
    ar >> v;
    if (v < routerdb::kUnassigned || v >= routerdb::kMaxPhysical) AfxThrowArchiveException(CArchiveException::badIndex);
    p = v;
  }
  std::memcpy(m_physical, physical, sizeof(m_physical));
}

void CLogicalRouterObject::StoreRecord(CArchive& ar) const {
  StoreHead(ar);
  StorePhysical(ar);
}

void CLogicalRouterObject::LoadRecord(CArchive& ar, WORD schema) {
  routerdb::CheckSchema(schema, kSchema);
  LoadHead(ar);
  LoadPhysical(ar);
}

void CLogicalRouterObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    StoreRecord(ar);
  } else {
    WORD schema = 0;
    ar >> schema;
    LoadRecord(ar, schema);
  }
}
