// CNX_RouterRulesDatabase: which matrix types (with their sizes and signal
// types) a router frame may carry for a range of firmware versions. The
// Altrivon rules databases derive from it and are read from the rules
// database files in the program folder; such a file is this record.
//
// Stored record (schema 1 only): w16 1 | CNX_FirmwareVersionsCovered record
// | w16 count | count CNX_AltrivonAllowedMatrixType records, in order.
// Loading replaces the entries. Any other schema word reads nothing more
// and leaves the database as it was (an archive error when the file is
// read).
//
// Two databases are equal when their ranges are equal and their entries
// are equal by content, position by position, so a copy equals its source.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/devices/NX_FirmwareVersionsCovered.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNX_AltrivonAllowedMatrixType;

class CNX_RouterRulesDatabase : public CObject {
 public:
  // A position of the walk: the index of the next entry, -1 at the end.
  using POSITION = int;
  // The largest rules database file the editor reads. Real files hold a few
  // dozen sizes per matrix type; every size read takes a size entry of a few
  // kilobytes, so a damaged file must not be allowed to hold millions.
  static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;

  CNX_RouterRulesDatabase();
  CNX_RouterRulesDatabase(const CNX_RouterRulesDatabase& other);
  ~CNX_RouterRulesDatabase() override;

  void Serialize(CArchive& ar) override;
  virtual int GetCount() const { return static_cast<int>(m_entries.size()); }
  virtual CNX_AltrivonAllowedMatrixType* GetFirst(POSITION& pos) const;
  virtual CNX_AltrivonAllowedMatrixType* GetNext(POSITION& pos) const;
  // Null outside 0..count-1.
  virtual CNX_AltrivonAllowedMatrixType* GetAt(int nIndex) const;
  virtual CNX_RouterRulesDatabase& operator=(const CNX_RouterRulesDatabase& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_RouterRulesDatabase& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_RouterRulesDatabase& other) const { return !IsEqual(other); }

  CNX_RouterRulesDatabase& Copy(const CNX_RouterRulesDatabase& other);
  BOOL IsEqual(const CNX_RouterRulesDatabase& other) const;
  void RemoveAll();
  // Takes the entry over and appends it.
  void AddEntry(CNX_AltrivonAllowedMatrixType* pEntry);

  CNX_FirmwareVersionsCovered& GetFirmwareRange() { return m_range; }
  const CNX_FirmwareVersionsCovered& GetFirmwareRange() const { return m_range; }

  // Reads a rules database file in strict mode into a new database. On
  // success the database goes to *ppDatabase (the caller owns it) and the
  // result is kStoredFileOk; otherwise nothing is handed over, the result is
  // one of the other StoredFileResult codes and *pError (when given) tells
  // what was wrong with the file.
  static int ReadFile(LPCTSTR lpszPath, std::unique_ptr<CNX_RouterRulesDatabase>& database,
                      CString* pError = nullptr);

 private:
  CNX_FirmwareVersionsCovered m_range;
  std::vector<std::unique_ptr<CNX_AltrivonAllowedMatrixType>> m_entries;
};
