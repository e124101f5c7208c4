// CTimeZoneInformation: the time zones offered for a gateway's clock, read
// from "TimeZoneInformation.xml" beside the editor (GetTimeZoneFilePath):
//   TimeZoneInformation / TimeZone  ID Name Minutes
// Other children of the root are passed over. The list is kept by id in
// the seventeen-bucket walk order (IdBucketMap.h); a zone of an id already
// held replaces it. Everyone who crosses between a zone id and the minutes
// of a device file walks the list in that order and takes the first match,
// so the order decides between zones of equal offsets.
//
// Each user makes one on the stack, loads it, walks it only when the load
// said TRUE, and drops it; nothing writes the file.
#pragma once

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/pindral/documents/IdBucketMap.h"
#include "editor/model/families/pindral/documents/TimeZone.h"

class CTimeZoneInformation : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kRootName = "TimeZoneInformation";

  CTimeZoneInformation() = default;
  ~CTimeZoneInformation() override;

  // Reads the file's zones into the list (zones held before stay). TRUE
  // when the list was read completely; FALSE for a file that is missing or
  // does not parse, another root (letter case counts) or a zone without
  // one of its three attributes (the zones before it stay added).
  bool Load(LPCTSTR lpszPath);

  int GetCount() const { return m_zones.GetCount(); }
  POSITION GetStartPosition() const { return m_zones.GetStartPosition(); }
  void GetNextTimeZone(POSITION& rPosition, CTimeZone& zone) const {
    int nId = 0;
    m_zones.GetNextAssoc(rPosition, nId, zone);
  }
  void AddTimeZone(const CTimeZone& zone) { m_zones.SetAt(zone.GetId(), zone); }
  void RemoveAll() { m_zones.RemoveAll(); }

  // The first zone in walk order with that id (minutes); FALSE when none.
  BOOL FindById(int nId, CTimeZone& zone) const;
  BOOL FindByMinutes(int nMinutes, CTimeZone& zone) const;

 private:
  CIdBucketMap<CTimeZone> m_zones;
};
