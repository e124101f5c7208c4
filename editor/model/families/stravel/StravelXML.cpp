/*
 * Provides the building blocks for writing and reading Parameter, Instance, EnumList and Port
 * elements, and keeps the component rows. The writers attach each new element to its parent
 * through AppendElement and then set its attributes. The readers search the direct children by
 * name and return 0, kMissing or the code of the attribute call that failed. Instance numbers
 * count from 0 in the arrays and from 1 in the document, so writers add 1 and readers take it off
 * again.
 */
#include "editor/model/families/stravel/StravelXML.h"

#include <climits>
#include <cstdlib>

#include "platform/xml/XmlNode.h"

// The frame is only pointed to and not deleted here, so it must outlive its use by this object.
CStravelXML::CStravelXML(CStravelRouter* pFrame) : m_pFrame(pFrame) {}

CStravelXML::~CStravelXML() { RemoveAllComponentRecords(); }

int CStravelXML::AddComponentRecord(const CStravelXMLComponent& row) {
  // The row is copied into its own heap object, so pointers from GetComponentRecordAt stay valid
  // while further rows are added.
  m_rows.push_back(std::make_unique<CStravelXMLComponent>(row));
  return GetComponentRecordCount() - 1;
}

CStravelXMLComponent* CStravelXML::GetComponentRecordAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetComponentRecordCount() ? m_rows[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

int CStravelXML::LoadForReading(LPCTSTR lpszPath) {
  // A document must exist before a file can be loaded into it; if creating it fails, that code is
  // returned and the file is not touched.
  const int nCreated = CreateDocument();
  if (nCreated != 0) return nCreated;
  return LoadFile(lpszPath);
}

int CStravelXML::Done(int nResult) {
  // Lets a reader release the document and return its result in one statement, on success and
  // failure alike.
  ReleaseDocument();
  return nResult;
}

// ---- building elements

CXmlElement CStravelXML::AppendElement(const CXmlNode& parent, LPCTSTR lpszName) {
  CXmlElement element = CreateElement(lpszName);
  // A null result means nothing was attached to the parent, even if the element itself could be
  // created.
  if (element.IsNull() || parent.IsNull() || parent.AppendChild(element).IsNull()) return CXmlElement();
  return element;
}

CXmlElement CStravelXML::WriteParameterInt(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nValue) {
  // An ExtId of 0 is below the limit for writing, so the attribute is left out.
  return WriteParameterExt(parent, nCount, lpszName, 0, nValue);
}

CXmlElement CStravelXML::WriteParameterExt(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nExtId,
                                           int nValue) {
  CXmlElement parameter = AppendElement(parent, "Parameter");
  SetAttribute(parameter, "Name", lpszName != nullptr ? lpszName : "");
  if (nExtId > 0) SetAttributeInt(parameter, "ExtId", nExtId);
  // Since -1 stands for no value, a real -1 can't be stored this way: FindParameterInt later gives
  // 0 in nValue for such a parameter.
  if (nValue != -1) SetAttributeInt(parameter, "Value", nValue);
  if (nCount > 0) SetAttributeInt(parameter, "Count", nCount);
  return parameter;
}

CXmlElement CStravelXML::WriteParameterText(const CXmlNode& parent, int nCount, LPCTSTR lpszName, LPCTSTR lpszValue) {
  CXmlElement parameter = AppendElement(parent, "Parameter");
  SetAttribute(parameter, "Name", lpszName != nullptr ? lpszName : "");
  // Null leaves the attribute out, while an empty text is still written as an empty Value.
  if (lpszValue != nullptr) SetAttribute(parameter, "Value", lpszValue);
  if (nCount > 0) SetAttributeInt(parameter, "Count", nCount);
  return parameter;
}

void CStravelXML::WriteTextInstances(const CXmlNode& parameter, const CWordArray& instances,
                                     const CStringArray& values) {
  // Entries are paired by index and the shorter list sets the end, so a surplus number or value is
  // not written.
  for (INT_PTR i = 0; i < instances.GetSize() && i < values.GetSize(); ++i) {
    CXmlElement instance = AppendElement(parameter, "Instance");
    // The 16-bit number is widened to int before the addition, so 65535 is written as 65536 and
    // does not wrap to 0.
    SetAttributeInt(instance, "Id", instances[i] + 1);
    SetAttribute(instance, "Value", values[i]);
  }
}

void CStravelXML::WriteWordInstances(const CXmlNode& parameter, const CWordArray& instances, const CWordArray& values) {
  for (INT_PTR i = 0; i < instances.GetSize() && i < values.GetSize(); ++i) {
    CXmlElement instance = AppendElement(parameter, "Instance");
    SetAttributeInt(instance, "Id", instances[i] + 1);
    SetAttributeInt(instance, "Value", values[i]);
  }
}

void CStravelXML::WriteDWordInstances(const CXmlNode& parameter, const CWordArray& instances,
                                      const CDWordArray& values) {
  for (INT_PTR i = 0; i < instances.GetSize() && i < values.GetSize(); ++i) {
    CXmlElement instance = AppendElement(parameter, "Instance");
    SetAttributeInt(instance, "Id", instances[i] + 1);
    // Values from 0x80000000 up become negative here; the cast back to DWORD in ReadInstances
    // restores them, so 4294967295 travels as -1.
    SetAttributeInt(instance, "Value", static_cast<int>(values[i]));
  }
}

void CStravelXML::WritePortElements(const CXmlNode& ports) {
  for (const StravelPortEntry& entry : m_ports) {
    CXmlElement port = AppendElement(ports, "Port");
    SetAttribute(port, "Name", entry.strName);
    SetAttribute(port, "Type", entry.strType);
    SetAttribute(port, "Device", entry.strDevice);
    SetAttribute(port, "Enabled", entry.strEnabled);
  }
}

// ---- reading elements

CXmlElement CStravelXML::FindChildWithText(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszAttribute,
                                           LPCTSTR lpszValue) {
  CXmlElement found;
  ForEachChildNamed(parent, lpszName, [&](const CXmlNode& child) {
    CString value;
    // The result is tested as well as the text, so a child that lacks the attribute can't match an
    // empty search value.
    if (GetAttribute(child, lpszAttribute, value) == 0 && value == lpszValue) {
      found = child.AsElement();
      // False ends the walk, so the first match wins over later duplicates.
      return false;
    }
    return true;
  });
  return found;
}

CXmlElement CStravelXML::FindChildWithNumber(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszAttribute,
                                             int nValue) {
  CXmlElement found;
  ForEachChildNamed(parent, lpszName, [&](const CXmlNode& child) {
    int n = 0;
    GetAttributeInt(child, lpszAttribute, n);
    if (n == nValue) {
      found = child.AsElement();
      return false;
    }
    return true;
  });
  return found;
}

int CStravelXML::FindParameterInt(const CXmlNode& parent, LPCTSTR lpszName, int& nValue) {
  nValue = 0;
  const CXmlElement parameter = FindChildWithText(parent, "Parameter", "Name", lpszName != nullptr ? lpszName : "");
  if (parameter.IsNull()) return kMissing;
  int n = 0;
  const int nResult = GetAttributeInt(parameter, "Value", n);
  // The caller's value is set only after a successful read and otherwise stays at the 0 given
  // above.
  if (nResult == 0) nValue = n;
  return nResult;
}

int CStravelXML::FindParameterText(const CXmlNode& parent, LPCTSTR lpszName, CString& strValue) {
  strValue.Empty();
  const CXmlElement parameter = FindChildWithText(parent, "Parameter", "Name", lpszName != nullptr ? lpszName : "");
  if (parameter.IsNull()) return kMissing;
  return GetAttribute(parameter, "Value", strValue);
}

template <class Value, class Values, class Keys, class ReadKey>
int CStravelXML::ReadInstances(const CXmlNode& element, Values& values, Keys& keys, ReadKey readKey) {
  values.RemoveAll();
  keys.RemoveAll();
  CString count;
  // The count only says that instances follow; the elements present are read.
  const int nResult = GetAttribute(element, "Count", count);
  if (nResult != 0) return nResult;
  ForEachChildNamed(element, "Instance", [&](const CXmlNode& instance) {
    long lValue = 0;
    GetAttributeLong(instance, "Value", lValue);
    // The value is cut to the width of the target array: as a WORD, 70000 becomes 4464. One value
    // and one key are added per instance, which keeps both arrays the same length.
    values.Add(static_cast<Value>(lValue));
    keys.Add(readKey(instance));
    return true;
  });
  return 0;
}

int CStravelXML::ReadWordInstances(const CXmlNode& element, CWordArray& values, CWordArray& instances) {
  return ReadInstances<WORD>(element, values, instances, [this](const CXmlNode& instance) {
    int nId = 0;
    GetAttributeInt(instance, "Id", nId);
    // Unsigned arithmetic makes the step below zero well defined: Id 1 gives 0, and Id 0 wraps to
    // 65535.
    return static_cast<WORD>(static_cast<unsigned>(nId) - 1u);
  });
}

int CStravelXML::ReadDWordInstances(const CXmlNode& element, CDWordArray& values, CWordArray& instances) {
  return ReadInstances<DWORD>(element, values, instances, [this](const CXmlNode& instance) {
    int nId = 0;
    GetAttributeInt(instance, "Id", nId);
    // Only the values are 32 bits wide here; the instance numbers stay 16-bit, as in the word
    // form.
    return static_cast<WORD>(static_cast<unsigned>(nId) - 1u);
  });
}

int CStravelXML::ReadNamedWordInstances(const CXmlNode& element, CWordArray& values, CStringArray& names) {
  return ReadInstances<WORD>(element, values, names, [this](const CXmlNode& instance) {
    CString name;
    GetAttribute(instance, "Name", name);
    return name;
  });
}

int CStravelXML::ReadNamedDWordInstances(const CXmlNode& element, CDWordArray& values, CStringArray& names) {
  return ReadInstances<DWORD>(element, values, names, [this](const CXmlNode& instance) {
    CString name;
    GetAttribute(instance, "Name", name);
    return name;
  });
}

int CStravelXML::FindWordEnumList(const CXmlNode& parent, int nId, CWordArray& values, CStringArray& names) {
  const CXmlElement list = FindChildWithNumber(parent, "EnumList", "Id", nId);
  return list.IsNull() ? kMissing : ReadNamedWordInstances(list, values, names);
}

int CStravelXML::FindDWordEnumList(const CXmlNode& parent, int nId, CDWordArray& values, CStringArray& names) {
  const CXmlElement list = FindChildWithNumber(parent, "EnumList", "Id", nId);
  // Use this form for enumerations with values above 65535, which FindWordEnumList would cut to 16
  // bits.
  return list.IsNull() ? kMissing : ReadNamedDWordInstances(list, values, names);
}
