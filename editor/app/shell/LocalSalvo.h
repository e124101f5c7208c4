// CLocalSalvo: one salvo of the engine turned into breakaway groups
// (CSalvoEntry): for each destination, the levels that switch the same
// physical source to the same physical destination, in level order. Panel
// downloads send these groups to hardware control panels.
#pragma once

#include <vector>

#include "editor/app/shell/SalvoEntry.h"
#include "platform/core/String.h"

class CNXBitFlag;
class CSadiraDoc;
struct SalvoPoint;

// What a local salvo reads of the open database. The document answers it
// (MakeDocumentSalvoSource); tests give their own.
class ILocalSalvoSource {
 public:
  virtual ~ILocalSalvoSource() = default;
  virtual int GetSalvoCount() const = 0;
  virtual int GetSalvoID(int nPos) const = 0;
  virtual CString GetSalvoName(int nSalvoID) const = 0;
  // Every crosspoint the engine stores for the salvo.
  virtual void GetSalvoCrosspoints(int nSalvoID, std::vector<SalvoPoint>& points) const = 0;
  virtual int GetPhysicalSources(int nLevel) const = 0;
  virtual int GetPhysicalDestinations(int nLevel) const = 0;
  // Both sizes of every level at once: the two calls per level unless the
  // source can ask them together.
  virtual void GetPhysicalSizes(int sources[16], int destinations[16]) const;
  // The router image's logical destinations.
  virtual int GetDestinationCount() const = 0;
  // -2 when the logical object is missing.
  virtual int GetPhysicalSource(int nLevel, int nSource) const = 0;
  virtual int GetPhysicalDestination(int nLevel, int nDestination) const = 0;
  // Valid levels already masked with the enabled levels (empty when missing).
  virtual CNXBitFlag GetSourceLevels(int nSource) const = 0;
  virtual CNXBitFlag GetDestinationLevels(int nDestination) const = 0;
};

// The answers of the document's database.
std::unique_ptr<ILocalSalvoSource> MakeDocumentSalvoSource(const CSadiraDoc& doc);

class CLocalSalvo : public CObject {
 public:
  // Reads through the source, or through the active document's when null.
  explicit CLocalSalvo(const ILocalSalvoSource* pSource = nullptr);
  ~CLocalSalvo() override;
  CLocalSalvo(const CLocalSalvo&) = delete;
  CLocalSalvo& operator=(const CLocalSalvo&) = delete;

  // The id, the engine's name and the groups of every logical destination.
  void Load(int nSalvoID);
  // The same with each level's physical sizes already read of the source: a
  // list reads them once for all its salvos, not once a salvo.
  void Load(int nSalvoID, const int physSources[16], const int physDestinations[16]);
  // Appends the destination's groups.
  void BuildDestinationEntries(int nSalvoID, int nDestination);

  int GetEntryCount() const { return m_entries.GetCount(); }
  // An index outside the list gives the first entry.
  const CSalvoEntry& GetEntry(int nIndex) const { return m_entries.GetAt(nIndex); }
  const CString& GetName() const { return m_strName; }
  int GetID() const { return m_nID; }

  // The groups of one destination from its stored sources (-1 or less: none
  // on that level).
  void BuildEntries(int nDestination, const int stored[16]);
  // Later reads go through the active document again.
  void ForgetSource() { m_pSource = nullptr; }

 private:
  const ILocalSalvoSource* Source() const;

  CString m_strName = "Salvo";
  CSalvoEntryList m_entries;
  int m_nID = 0;
  const ILocalSalvoSource* m_pSource = nullptr;
  std::unique_ptr<ILocalSalvoSource> m_pOwnSource;
  int m_physSources[16] = {};
  int m_physDestinations[16] = {};
  bool m_bCounts = false;
};
