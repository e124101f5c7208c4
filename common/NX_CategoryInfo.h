// CNX_CategoryInfo: one entry of a name list: an id and a name of at most
// 20 characters. The category and index lists and the download-name list
// keep their entries in it.
#pragma once

#include "common/RouterDbDefs.h"
#include "platform/core/Object.h"

// The 28-byte form of an entry that the engine's bulk exchange and the
// name walks hand out: the id at offset 0, the name at offset 4.
struct CNX_CategoryRecord {
  std::int32_t id;
  char name[24];
};
static_assert(sizeof(CNX_CategoryRecord) == 28, "category records are 28 bytes");

class CNX_CategoryInfo : public CObject {
  DECLARE_SERIAL(CNX_CategoryInfo)
 public:
  static constexpr WORD kSchema = 1;

  CNX_CategoryInfo();
  CNX_CategoryInfo(int id, const char* name);
  CNX_CategoryInfo(const CNX_CategoryInfo& other);
  CNX_CategoryInfo& operator=(const CNX_CategoryInfo& other);

  int GetID() const { return m_id; }
  void SetID(int id) { m_id = id; }
  const char* GetName() const { return m_name; }
  // Copies at most 20 characters.
  void SetName(const char* name);

  // Fills a 28-byte record (the name zero-padded).
  void ToRecord(CNX_CategoryRecord& out) const;

  bool operator==(const CNX_CategoryInfo& other) const;
  bool operator!=(const CNX_CategoryInfo& other) const { return !(*this == other); }

  // u16 schema (1), the id as a u16, the 21-byte name field. Loading
  // refuses schema 0 or a newer one with CArchiveException.
  void Serialize(CArchive& ar) override;

 private:
  int m_id = -1;
  char m_name[routerdb::kNameSlot];
};
