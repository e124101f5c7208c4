/*
 * Wraps one XML document and turns its operations into result codes, with 0 for success.
 * CreateDocument must come before loading, and a failed load drops the document, so it has to be
 * created again before the next try. The reading methods work on the nodes passed in and do not
 * look at the held document. One parser member serves both the hex and the keyed-text readers,
 * which is why each sets the delimiters it needs before parsing.
 */
#include "editor/base/utilities/MSXMLUtility.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// atoi's reading (leading blanks, a sign, the leading digits), kept within
// the range of an int.
int ReadInt(const char* text) {
  // Text without leading digits gives 0 and "12ab" gives 12. strtol itself stops at the limits of
  // long, and the checks below narrow that to int, so "3000000000" becomes INT_MAX.
  const long v = strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

CMSXMLUtility::CMSXMLUtility() { m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma); }

CMSXMLUtility::~CMSXMLUtility() { ReleaseDocument(); }

// Drops any document held before, including unsaved changes.
int CMSXMLUtility::CreateDocument() {
  ReleaseDocument();
  m_pDocument = std::make_unique<CXmlDocument>();
  return 0;
}

void CMSXMLUtility::ReleaseDocument() { m_pDocument.reset(); }

int CMSXMLUtility::LoadFile(LPCTSTR lpszPath) {
  if (!m_pDocument) return kNoDocument;
  if (m_pDocument->LoadFile(lpszPath)) return 0;
  // After this the other document methods answer kNoDocument, or a null element, until
  // CreateDocument is called.
  ReleaseDocument();
  return kParseError;
}

int CMSXMLUtility::LoadText(LPCTSTR lpszXml) {
  if (!m_pDocument) return kNoDocument;
  if (m_pDocument->LoadXml(lpszXml)) return 0;
  ReleaseDocument();
  return kParseError;
}

int CMSXMLUtility::SaveFileUnverified(LPCTSTR lpszPath) {
  if (!m_pDocument) return kNoDocument;
  return m_pDocument->SaveFile(lpszPath) ? 0 : kRefused;
}

// A failed save returns its own code and skips the second step. kNotVerified therefore means that
// the save succeeded and only the rewrite failed.
int CMSXMLUtility::SaveFile(LPCTSTR lpszPath) {
  const int result = SaveFileUnverified(lpszPath);
  if (result != 0) return result;
  return XmlRewriteFile(lpszPath) ? 0 : kNotVerified;
}

// Has no result code: without a document the caller gets a null element and must test for it.
CXmlElement CMSXMLUtility::CreateElement(LPCTSTR lpszName) {
  return m_pDocument ? m_pDocument->CreateElement(lpszName) : CXmlElement();
}

int CMSXMLUtility::SetAttribute(const CXmlElement& element, LPCTSTR lpszName, LPCTSTR lpszValue) {
  return element.SetAttribute(lpszName, lpszValue) ? 0 : kRefused;
}

int CMSXMLUtility::SetAttributeInt(const CXmlElement& element, LPCTSTR lpszName, int nValue) {
  CString text;
  text.Format("%d", nValue);
  return SetAttribute(element, lpszName, text);
}

// The text node is made by the held document, so one must exist even though the target node is
// passed in. A null result from AppendChild is reported as kRefused.
int CMSXMLUtility::AppendText(const CXmlNode& node, LPCTSTR lpszText) {
  if (!m_pDocument) return kNoDocument;
  return node.AppendChild(m_pDocument->CreateTextNode(lpszText)).IsNull() ? kRefused : 0;
}

int CMSXMLUtility::RemoveElements(const CXmlElement& element, LPCTSTR lpszTagName) {
  const CXmlNodeList found = element.GetElementsByTagName(lpszTagName);
  for (int i = found.GetLength() - 1; i >= 0; --i) element.RemoveChild(found.GetItem(i));
  return found.GetLength();
}

// Tests all direct children before descending, so a match directly under the parent wins over a
// deeper one that stands earlier in the text. Below that it goes child by child, taking the first
// subtree with a match. The parent itself is never tested.
CXmlElement CMSXMLUtility::FindElement(const CXmlNode& parent, LPCTSTR lpszName) {
  if (parent.IsNull() || !lpszName) return CXmlElement();
  // The tree is at most CXmlDocument::kMaxDepth deep, which bounds the
  // recursion. The child list is taken once: a sibling step searches the
  // parent's list, which would make a wide element (a matrix map's inputs)
  // quadratic.
  const CXmlNodeList children = parent.GetChildNodes();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CXmlNode c = children.GetItem(i);
    if (c.GetNodeType() == XmlNodeType::Element && c.GetNodeName() == lpszName) return c.AsElement();
  }
  for (int i = 0; i < children.GetLength(); ++i) {
    CXmlElement found = FindElement(children.GetItem(i), lpszName);
    if (!found.IsNull()) return found;
  }
  return CXmlElement();
}

// The index counts child nodes of every type, so text between elements takes up positions too.
CXmlElement CMSXMLUtility::GetChildElement(const CXmlNode& parent, int nIndex) {
  return parent.GetChildNodes().GetItem(nIndex).AsElement();
}

// Joins only the node's own text pieces, not those inside child elements. Trimming happens once at
// the end: "12 " and " 4" around an element give "12  4", with the inner blanks kept.
void CMSXMLUtility::GetNodeText(const CXmlNode& node, CString& strText) {
  strText.Empty();
  const CXmlNodeList children = node.GetChildNodes();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CXmlNode c = children.GetItem(i);
    if (c.GetNodeType() == XmlNodeType::Text) strText += c.GetNodeValue();
  }
  strText.Trim(" \t\r\n");
}

// The value is emptied first, so a missing attribute leaves no old text. An attribute that is
// present but empty returns 0, so only the code tells the two apart.
int CMSXMLUtility::GetAttribute(const CXmlNode& node, LPCTSTR lpszName, CString& strValue) {
  strValue.Empty();
  const CXmlAttributeMap map = node.GetAttributes();
  if (map.IsNull() || map.GetLength() == 0 || !map.GetNamedItem(lpszName, strValue)) return kMissing;
  return 0;
}

// A missing attribute sets -1, which is also what a stored "-1" gives, so callers must look at the
// result code.
int CMSXMLUtility::GetAttributeInt(const CXmlNode& node, LPCTSTR lpszName, int& nValue) {
  CString text;
  const int result = GetAttribute(node, lpszName, text);
  nValue = result == kMissing ? -1 : ReadInt(text);
  return result;
}

// Keeps the full range of long, unlike GetAttributeInt, which limits the value to int.
int CMSXMLUtility::GetAttributeLong(const CXmlNode& node, LPCTSTR lpszName, long& lValue) {
  CString text;
  const int result = GetAttribute(node, lpszName, text);
  lValue = result == kMissing ? -1 : strtol(text, nullptr, 10);
  return result;
}

int CMSXMLUtility::GetAttributeHex(const CXmlNode& node, LPCTSTR lpszName, int& nValue) {
  CString text;
  const int result = GetAttribute(node, lpszName, text);
  if (result == kMissing) {
    nValue = -1;
    return result;
  }
  char work[kHexAttributeBuffer];
  // strncpy adds no zero when the text fills the space, so the last byte is set by hand. Longer
  // text is cut to the buffer.
  strncpy(work, text, sizeof(work) - 1);
  work[sizeof(work) - 1] = '\0';
  // The keyed readers leave '=' among the shared parser's delimiters, so comma alone is set again
  // here.
  m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma);
  m_parser.GetHexToken(work, nValue);
  return result;
}

// Both arrays are filled together, so the same index gives a name and its value.
int CMSXMLUtility::GetAttributes(const CXmlNode& node, CStringArray& names, CStringArray& values) {
  names.RemoveAll();
  values.RemoveAll();
  const CXmlAttributeMap map = node.GetAttributes();
  for (int i = 0; i < map.GetLength(); ++i) {
    names.Add(map.GetName(i));
    values.Add(map.GetValue(i));
  }
  return static_cast<int>(names.GetSize());
}

// The caller sizes the array beforehand, and an empty array reads nothing and succeeds. With four
// entries, Index 3 is stored and Index 4 returns kBadIndex, as does a missing attribute. Values
// stored before the error remain, entries no element names keep their old value, and a repeated
// index takes the last one.
int CMSXMLUtility::ReadIndexedValues(const CXmlNode& parent, LPCTSTR lpszElement, LPCTSTR lpszAttribute,
                                     CArray<int, int>& values) {
  const INT_PTR size = values.GetSize();
  if (size == 0) return 0;
  const CXmlNodeList children = parent.GetChildNodes();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CXmlNode c = children.GetItem(i);
    if (c.GetNodeType() != XmlNodeType::Element || !lpszElement || c.GetNodeName() != lpszElement) continue;
    int index = 0;
    long value = 0;
    if (GetAttributeInt(c, "Index", index) != 0 || GetAttributeLong(c, lpszAttribute, value) != 0) return kBadIndex;
    if (index < 0 || index >= size) return kBadIndex;
    values[index] = static_cast<int>(value);
  }
  return 0;
}

// The first token read is the key itself and the second is its value: for key "Mute" in
// "Gain=5,Mute=1" the search lands on "Mute=1" and the buffer gets "1". With a null buffer the
// result only tells whether the key was found.
int CMSXMLUtility::GetKeyedToken(LPCTSTR lpszText, LPCTSTR lpszKey, char* lpszBuffer, size_t nBufferSize) {
  m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma | CNX_NorvexPacketParser::kEquals);
  const char* at = (lpszText && lpszKey) ? strstr(lpszText, lpszKey) : nullptr;
  if (!at) return kMissing;
  char field[kKeyFieldBuffer];
  const char* next = m_parser.GetToken(at, field, sizeof(field));
  if (lpszBuffer && nBufferSize > 0) {
    lpszBuffer[0] = '\0';
    m_parser.GetToken(next, lpszBuffer, nBufferSize);
  }
  return 0;
}

int CMSXMLUtility::GetKeyedInt(LPCTSTR lpszText, LPCTSTR lpszKey, int& nValue) {
  m_parser.SetDelimiters(CNX_NorvexPacketParser::kComma | CNX_NorvexPacketParser::kEquals);
  const char* at = (lpszText && lpszKey) ? strstr(lpszText, lpszKey) : nullptr;
  if (!at) return kMissing;
  char field[kKeyFieldBuffer];
  const char* next = m_parser.GetToken(at, field, sizeof(field));
  // A key at the very end of the text has no field: the value stays.
  if (next) {
    long value = 0;
    m_parser.GetDecimalTokenL(next, value);
    // Limits the parsed long to the range of int before narrowing it.
    nValue = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  }
  return 0;
}

// Characters up to 0xFF become one byte of the same value and others become '?', so U+00E9 gives
// the byte E9 and U+20AC a question mark. Null gives an empty text.
CString& CMSXMLUtility::WideToString(CString& strOut, const wchar_t* lpszWide) {
  strOut.Empty();
  if (!lpszWide) return strOut;
  for (const wchar_t* p = lpszWide; *p; ++p)
    strOut += static_cast<unsigned long>(*p) <= 0xFF ? static_cast<char>(*p) : '?';
  return strOut;
}
