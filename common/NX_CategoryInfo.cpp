/*
 * Implements one id-and-name entry with its copying, its bulk-exchange record and its archive
 * form. Names enter through SetName, which zeroes the slot first, so no remains of a longer old
 * name reach a record or a file.
 */
#include "common/NX_CategoryInfo.h"

#include <cstring>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_CategoryInfo, CObject, 1)

CNX_CategoryInfo::CNX_CategoryInfo() { std::memset(m_name, 0, sizeof(m_name)); }

CNX_CategoryInfo::CNX_CategoryInfo(int id, const char* name) : m_id(id) { SetName(name); }

CNX_CategoryInfo::CNX_CategoryInfo(const CNX_CategoryInfo& other) : CObject(other), m_id(other.m_id) {
  std::memcpy(m_name, other.m_name, sizeof(m_name));
}

CNX_CategoryInfo& CNX_CategoryInfo::operator=(const CNX_CategoryInfo& other) {
  m_id = other.m_id;
  std::memcpy(m_name, other.m_name, sizeof(m_name));
  return *this;
}

void CNX_CategoryInfo::SetName(const char* name) {
  std::memset(m_name, 0, sizeof(m_name));
  routerdb::CopyBounded(m_name, routerdb::kNameLength, name);
}

void CNX_CategoryInfo::ToRecord(CNX_CategoryRecord& out) const {
  out.id = m_id;
  // The record's field has 24 bytes but the slot fills only 21, so this clears the last three.
  std::memset(out.name, 0, sizeof(out.name));
  std::memcpy(out.name, m_name, sizeof(m_name));
}

bool CNX_CategoryInfo::operator==(const CNX_CategoryInfo& other) const {
  return m_id == other.m_id && std::strcmp(m_name, other.m_name) == 0;
}

void CNX_CategoryInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The id is cut to 16 bits: the default -1 comes back as 65535.
    ar << kSchema << static_cast<WORD>(m_id);
    ar.Write(m_name, routerdb::kNameSlot);
    return;
  }
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kSchema);
  WORD id = 0;
  ar >> id;
  // The members change only after the whole entry has been read, so a failed read leaves the old
  // id and name.
  char name[routerdb::kNameSlot];
  ar.EnsureRead(name, routerdb::kNameSlot);
  name[routerdb::kNameLength] = '\0';
  m_id = id;
  SetName(name);
}
