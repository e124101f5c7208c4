/*
 * Loads an XML document into three maps, for numerical operators, logical operators and
 * parameters, each keyed by an unsigned 32-bit number, and answers lookups and ordered walks over
 * them. Load opens the document and passes it to ReadSections, which hands each section to its own
 * reader; these build an entry from attributes and child elements and then store it under its key.
 * The document is released after reading, so lookups depend on the maps alone. Small templates at
 * the top serve the searches and walks of all the maps.
 */
#include "editor/model/alarms/ValidParametricInformation.h"

#include "platform/xml/XmlNode.h"

namespace {

using Info = CValidParametricInformation;

// Walks over the ordered maps: a position is the address of the entry
// returned next; the one after it is found again by its key, so a walk
// stays valid while the map is not changed.
template <class Map>
POSITION StartOf(const Map& map) {
  // The address of a map entry can serve as a position because std::map does not move its nodes.
  return map.empty() ? nullptr : reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&*map.begin()));
}

template <class Map>
const typename Map::value_type& NextOf(const Map& map, POSITION& pos) {
  // The position must not be null, since it is dereferenced at once; callers stop when it becomes
  // null. With keys 2, 5 and 9 and a position at 5, upper_bound(5) finds 9, so the entry for 5 is
  // returned and the position moves to 9. After 9 it is null.
  const auto* entry = reinterpret_cast<const typename Map::value_type*>(pos);
  const auto next = map.upper_bound(entry->first);
  pos = next == map.end() ? nullptr : reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&*next));
  return *entry;
}

// The result is a copy of the entry; when the key is absent, the caller's variable is left
// untouched.
template <class Map, class Value>
BOOL FindIn(const Map& map, DWORD dwKey, Value& out) {
  const auto it = map.find(dwKey);
  if (it == map.end()) return FALSE;
  out = it->second;
  return TRUE;
}

// The direct child elements of a node named so, in document order.
template <class Fn>
void ForEachChildElement(const CXmlNode& node, LPCTSTR lpszName, Fn fn) {
  for (CXmlNode c = node.GetFirstChild(); !c.IsNull(); c = c.GetNextSibling()) {
    if (c.GetNodeType() == XmlNodeType::Element && c.GetNodeName() == lpszName) fn(c);
  }
}

// The comparison is exact and case-sensitive, and any other text, including an empty one, counts
// as Read. AccessOf falls back to read-only in the same way.
int OperatorType(const CString& text) {
  if (text == "Write") return CNX_NumOperatorLookup::kWrite;
  if (text == "Blink") return CNX_NumOperatorLookup::kBlink;
  return CNX_NumOperatorLookup::kRead;
}

int AccessOf(const CString& text) {
  if (text == "ReadWrite") return Info::kReadWrite;
  if (text == "WriteOnly") return Info::kWriteOnly;
  return Info::kReadOnly;
}

}  // namespace

// ---------------------------------------------------------------------------
// CParameter

DWORD Info::CParameter::GetOperatorAt(int nIndex) const {
  // An index out of range gives 0 instead of failing. As 0 can also be a listed value, loops
  // should be bounded by GetOperatorCount.
  return nIndex >= 0 && nIndex < GetOperatorCount() ? m_operators[static_cast<std::size_t>(nIndex)] : 0;
}

POSITION Info::CParameter::GetIndexStartPosition() const { return StartOf(m_indices); }

void Info::CParameter::GetNextIndex(POSITION& pos, DWORD& dwValue, CString& name) const {
  const auto& entry = NextOf(m_indices, pos);
  dwValue = entry.first;
  name = entry.second;
}

POSITION Info::CParameter::GetEnumStartPosition() const { return StartOf(m_enums); }

void Info::CParameter::GetNextEnum(POSITION& pos, DWORD& dwValue, CString& name) const {
  const auto& entry = NextOf(m_enums, pos);
  dwValue = entry.first;
  name = entry.second;
}

BOOL Info::CParameter::FindIndexName(DWORD dwValue, CString& name) const { return FindIn(m_indices, dwValue, name); }

BOOL Info::CParameter::FindEnumName(DWORD dwValue, CString& name) const { return FindIn(m_enums, dwValue, name); }

// ---------------------------------------------------------------------------
// Lookups and walks

BOOL Info::FindNumOperator(DWORD dwValue, CNumOperator& op) const { return FindIn(m_numOperators, dwValue, op); }

bool Info::FindNumOperator(int nCondition, int& nType) const {
  // The cast matches the way keys are stored: a condition of -1 is looked up as 0xFFFFFFFF.
  const auto it = m_numOperators.find(static_cast<DWORD>(nCondition));
  if (it == m_numOperators.end()) return false;
  nType = it->second.GetType();
  return true;
}

BOOL Info::FindLogOperator(DWORD dwValue, CLogOperator& op) const { return FindIn(m_logOperators, dwValue, op); }

BOOL Info::FindParameter(DWORD dwId, CParameter& parameter) const { return FindIn(m_parameters, dwId, parameter); }

// The pointer refers into the map, so it lasts only as long as that entry, and a later load that
// reads the same ID changes the object behind it.
const Info::CParameter* Info::GetParameter(DWORD dwId) const {
  const auto it = m_parameters.find(dwId);
  return it == m_parameters.end() ? nullptr : &it->second;
}

POSITION Info::GetNumOperatorStartPosition() const { return StartOf(m_numOperators); }

void Info::GetNextNumOperator(POSITION& pos, DWORD& dwKey, CNumOperator& op) const {
  const auto& entry = NextOf(m_numOperators, pos);
  dwKey = entry.first;
  op = entry.second;
}

POSITION Info::GetLogOperatorStartPosition() const { return StartOf(m_logOperators); }

void Info::GetNextLogOperator(POSITION& pos, DWORD& dwKey, CLogOperator& op) const {
  const auto& entry = NextOf(m_logOperators, pos);
  dwKey = entry.first;
  op = entry.second;
}

POSITION Info::GetParameterStartPosition() const { return StartOf(m_parameters); }

void Info::GetNextParameter(POSITION& pos, DWORD& dwKey, CParameter& parameter) const {
  const auto& entry = NextOf(m_parameters, pos);
  dwKey = entry.first;
  parameter = entry.second;
}

// ---------------------------------------------------------------------------
// Reading

int Info::Load(LPCTSTR lpszPath) {
  // The flag is dropped first and set again only after full success. The maps are not emptied
  // here, so a further load merges its entries by key into those already held. ReleaseDocument
  // runs on failure too.
  m_bLoaded = false;
  CreateDocument();
  int nResult = LoadFile(lpszPath);
  if (nResult == 0) nResult = ReadSections();
  ReleaseDocument();
  m_bLoaded = nResult == 0;
  return nResult;
}

// Each section is read before the next one is looked for. A document without "Parameters"
// therefore returns kMissing with both operator maps already filled.
int Info::ReadSections() {
  const CXmlElement root = m_pDocument->GetDocumentElement();
  if (root.IsNull() || root.GetTagName() != "ParametricInformation") return kMissing;
  const CXmlElement numerical = FindElement(root, "NumericalOperators");
  if (numerical.IsNull()) return kMissing;
  ReadNumericalOperators(numerical);
  const CXmlElement logical = FindElement(root, "LogicalOperators");
  if (logical.IsNull()) return kMissing;
  ReadLogicalOperators(logical);
  const CXmlElement parameters = FindElement(root, "Parameters");
  if (parameters.IsNull()) return kMissing;
  ReadParameters(parameters);
  return 0;
}

// A key attribute read as a long decimal number (-1 when missing) and kept
// as its low 32 bits.
DWORD Info::ReadKey(const CXmlNode& node, LPCTSTR lpszName) {
  // The conversion to DWORD wraps negative numbers: "-1" becomes 0xFFFFFFFF, which sorts last in a
  // walk.
  long lValue = 0;
  GetAttributeLong(node, lpszName, lValue);
  return static_cast<DWORD>(lValue);
}

void Info::ReadNumericalOperators(const CXmlNode& section) {
  // One text variable serves several attributes in turn, which relies on a missing attribute
  // leaving it empty. An operator with Value="3" and Type="Write" is stored under key 3 with the
  // type kWrite.
  ForEachChildElement(section, "NumOperator", [this](const CXmlNode& node) {
    CNumOperator op;
    CString text;
    GetAttribute(node, "Name", text);
    op.SetName(text);
    const DWORD dwValue = ReadKey(node, "Value");
    op.SetValue(static_cast<int>(dwValue));
    GetAttribute(node, "Type", text);
    op.SetType(OperatorType(text));
    m_numOperators[dwValue] = op;
  });
}

void Info::ReadLogicalOperators(const CXmlNode& section) {
  ForEachChildElement(section, "LogOperator", [this](const CXmlNode& node) {
    CLogOperator op;
    CString text;
    GetAttribute(node, "Name", text);
    op.SetName(text);
    const DWORD dwValue = ReadKey(node, "Value");
    op.SetValue(static_cast<int>(dwValue));
    m_logOperators[dwValue] = op;
  });
}

void Info::ReadParameters(const CXmlNode& section) {
  ForEachChildElement(section, "Parameter", [this](const CXmlNode& node) {
    CParameter parameter;
    CString text;
    GetAttribute(node, "Name", text);
    parameter.SetName(text);
    const DWORD dwId = ReadKey(node, "ID");
    parameter.SetId(static_cast<int>(dwId));
    parameter.SetCommandCode(static_cast<int>(ReadKey(node, "Command")));
    GetAttribute(node, "ValidArgument", text);
    // The emptiness test guards the access to the first character; without an argument the letter
    // stays 0.
    if (!text.IsEmpty()) parameter.SetValidArgument(text[0]);
    GetAttribute(node, "Type", text);
    parameter.SetAccess(AccessOf(text));

    const CXmlElement validValues = FindElement(node, "ValidValues");
    if (!validValues.IsNull()) {
      GetAttribute(validValues, "Type", text);
      // Besides choosing the branch, this holds the name of the element that carries the bounds.
      // An unknown type gives nullptr, and the parameter then keeps its defaults: enumeration type
      // with no entries.
      const char* bounded = text == "Range" ? "Range" : (text == "Duration" ? "Duration" : nullptr);
      if (text == "Enumeration") {
        parameter.SetValidValuesType(kEnumeration);
        std::vector<DWORD> values;
        std::vector<CString> names;
        ReadNameValueList(validValues, "Enum", values, names);
        for (std::size_t i = 0; i < values.size(); ++i) parameter.AddEnum(values[i], names[i]);
      } else if (bounded) {
        // The type must be settled before text is reused for the units below.
        parameter.SetValidValuesType(text == "Range" ? kRange : kDuration);
        // The search starts at the parameter, not at "ValidValues", because the bounds element
        // stands beside that one. If it is absent, the type is still set and the range stays 0 to
        // 0.
        const CXmlElement bounds = FindElement(node, bounded);
        if (!bounds.IsNull()) {
          int nLow = 0, nHigh = 0;
          GetAttributeInt(bounds, "Low", nLow);
          GetAttributeInt(bounds, "High", nHigh);
          parameter.SetRange(nLow, nHigh);
          GetAttribute(bounds, "Units", text);
          parameter.SetUnits(text);
        }
      }
    }
    const CXmlElement operators = FindElement(node, "ValidOperators");
    if (!operators.IsNull()) {
      std::vector<DWORD> values;
      ReadValueList(operators, "ValidOperator", values);
      // This list keeps the document's order and any duplicates, unlike the index and enumeration
      // maps, where a repeated value replaces the earlier name.
      parameter.SetValidOperators(values);
    }
    const CXmlElement indices = FindElement(node, "Indices");
    if (!indices.IsNull()) {
      std::vector<DWORD> values;
      std::vector<CString> names;
      ReadNameValueList(indices, "Index", values, names);
      for (std::size_t i = 0; i < values.size(); ++i) parameter.AddIndex(values[i], names[i]);
    }
    // Storing comes last because the map takes a copy; later changes to the local object would be
    // lost. A repeated ID replaces the whole earlier parameter, with no merging of its lists.
    m_parameters[dwId] = parameter;
  });
}

int Info::ReadValueList(const CXmlNode& node, LPCTSTR lpszElement, std::vector<DWORD>& values) {
  values.clear();
  ForEachChildElement(node, lpszElement, [&](const CXmlNode& child) { values.push_back(ReadKey(child, "Value")); });
  return static_cast<int>(values.size());
}

// Both vectors grow by one for each matching child, even if an attribute is missing, so values[i]
// always belongs to names[i]. The loops in ReadParameters index both by the size of values and
// depend on this.
int Info::ReadNameValueList(const CXmlNode& node, LPCTSTR lpszElement, std::vector<DWORD>& values,
                            std::vector<CString>& names) {
  values.clear();
  names.clear();
  ForEachChildElement(node, lpszElement, [&](const CXmlNode& child) {
    CString name;
    GetAttribute(child, "Name", name);
    names.push_back(name);
    values.push_back(ReadKey(child, "Value"));
  });
  return static_cast<int>(values.size());
}
