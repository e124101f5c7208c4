/*
 * Fills the zone list from an XML file through the inherited document and answers lookups by id or
 * by offset, each a linear walk that ends at the first match.
 */
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"

#include "editor/model/families/pindral/documents/XmlChildren.h"

CTimeZoneInformation::~CTimeZoneInformation() { RemoveAll(); }

bool CTimeZoneInformation::Load(LPCTSTR lpszPath) {
  CreateDocument();
  if (LoadFile(lpszPath) != 0) return false;
  const CXmlElement root = m_pDocument->GetDocumentElement();
  // Tested for null first, so that the name is asked of a real element.
  bool bRead = !root.IsNull() && root.GetNodeName() == kRootName;
  if (bRead) {
    bRead = pindral_xml::ForEachChildElement(root, "TimeZone", [&](const CXmlElement& e) {
      int nId = 0, nMinutes = 0;
      CString name;
      if (GetAttributeInt(e, "ID", nId) != 0 || GetAttribute(e, "Name", name) != 0 ||
          GetAttributeInt(e, "Minutes", nMinutes) != 0)
        return false;
      CTimeZone zone;
      zone.SetId(nId);
      zone.SetName(name);
      zone.SetMinutes(nMinutes);
      AddTimeZone(zone);
      return true;
    });
  }
  ReleaseDocument();
  return bRead;
}

BOOL CTimeZoneInformation::FindById(int nId, CTimeZone& zone) const {
  return m_zones.FindIf([&](int, const CTimeZone& z) {
    if (z.GetId() != nId) return false;
    // Written just on a match: after FALSE the caller's zone still holds what it held before.
    zone = z;
    return true;
  });
}

BOOL CTimeZoneInformation::FindByMinutes(int nMinutes, CTimeZone& zone) const {
  return m_zones.FindIf([&](int, const CTimeZone& z) {
    if (z.GetMinutes() != nMinutes) return false;
    zone = z;
    return true;
  });
}
