// CMSXMLUtility: the base of every XML reader and writer of the editor. It
// owns one document at a time (platform/xml's DOM), creates, loads and saves
// it, and offers the element, attribute and text operations the derived
// formats are built with. Derived classes also use the document and the
// tokenizer directly.
//
// Nothing raises: operations give the result codes below, and those that
// hand back a node give a null handle when there is no document or nothing
// matches. Texts are the program's (Latin-1); files are UTF-8.
//
// To read: CreateDocument, LoadFile, m_pDocument->GetDocumentElement(),
// FindElement and the readers, ReleaseDocument. To write: CreateDocument,
// CreateElement for the root and its children, SetAttribute(Int),
// AppendText, append the children (CXmlNode::AppendChild) and finally the
// root (m_pDocument->AppendChild), SaveFile, ReleaseDocument.
#pragma once

#include <cstddef>
#include <memory>

#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/xml/XmlDocument.h"

class CMSXMLUtility {
 public:
  // Result codes (0 is success).
  static constexpr int kMissing = -8;      // the attribute, or the key of a keyed text, is missing
  static constexpr int kParseError = -9;   // the file or text does not parse (or nests too deeply); the document is released
  static constexpr int kNoDocument = -10;  // no document: none created, or released
  static constexpr int kBadIndex = -11;    // an indexed entry lacks an attribute or its index is out of range
  static constexpr int kRefused = -12;     // a write was refused: no node came back, a bad name, a save that could not be written
  static constexpr int kNotVerified = -13; // reading the saved file back or rewriting it failed

  // Working buffers: the key's field of a keyed text, an attribute read as
  // hexadecimal. Longer texts are cut to one less than these.
  static constexpr int kKeyFieldBuffer = 100;
  static constexpr int kHexAttributeBuffer = 256;

  CMSXMLUtility();
  virtual ~CMSXMLUtility();
  CMSXMLUtility(const CMSXMLUtility&) = delete;
  CMSXMLUtility& operator=(const CMSXMLUtility&) = delete;

  // ---- document life
  // Drops any open document and starts an empty one; 0.
  int CreateDocument();
  void ReleaseDocument();
  bool HasDocument() const { return m_pDocument != nullptr; }
  // 0 when the file (or text) parsed; -9 when it did not (a missing file
  // included), and the document is released; -10 without a document.
  int LoadFile(LPCTSTR lpszPath);
  int LoadText(LPCTSTR lpszXml);
  // Saves, then reads the file back and writes it again in TinyXML's layout.
  // 0; -10 without a document; -12 when the file cannot be written; -13
  // when the read-back or the rewrite failed. The document stays open.
  int SaveFile(LPCTSTR lpszPath);
  // The save alone: 0, -10 or -12.
  int SaveFileUnverified(LPCTSTR lpszPath);

  // ---- building
  // A new element of the open document, not yet in the tree; null without a
  // document or for a name that is not a valid XML name.
  CXmlElement CreateElement(LPCTSTR lpszName);
  // 0, or -12 for a null element or a bad attribute name.
  int SetAttribute(const CXmlElement& element, LPCTSTR lpszName, LPCTSTR lpszValue);
  // The integer as "%d"; SetAttribute's result.
  int SetAttributeInt(const CXmlElement& element, LPCTSTR lpszName, int nValue);
  // Appends a text node as the node's last child: 0; -10 without a
  // document; -12 when the node takes no text.
  int AppendText(const CXmlNode& node, LPCTSTR lpszText);
  // Removes the elements of a tag name below the element (the last found
  // first); those that are not direct children stay. Returns how many were
  // found.
  int RemoveElements(const CXmlElement& element, LPCTSTR lpszTagName);

  // ---- reading
  // The first element below the parent (never the parent) named exactly
  // so: the direct children in document order first, then the same search
  // inside each child in turn.
  CXmlElement FindElement(const CXmlNode& parent, LPCTSTR lpszName);
  // The child at a zero-based index when it is an element; otherwise null.
  CXmlElement GetChildElement(const CXmlNode& parent, int nIndex);
  // The node's direct text children joined (not CDATA, not the texts of
  // child elements), trimmed of white space at both ends.
  void GetNodeText(const CXmlNode& node, CString& strText);
  // 0 and the value; -8 (and an empty value) when the node has no such
  // attribute.
  int GetAttribute(const CXmlNode& node, LPCTSTR lpszName, CString& strValue);
  // The value read as a decimal number (leading digits); -1 on -8.
  int GetAttributeInt(const CXmlNode& node, LPCTSTR lpszName, int& nValue);
  int GetAttributeLong(const CXmlNode& node, LPCTSTR lpszName, long& lValue);
  // The value up to its first comma read as hexadecimal; -1 on -8.
  int GetAttributeHex(const CXmlNode& node, LPCTSTR lpszName, int& nValue);
  // Names and values of the node's attributes in their order; the count.
  int GetAttributes(const CXmlNode& node, CStringArray& names, CStringArray& values);
  // For each direct child element named lpszElement: its "Index" and the
  // attribute lpszAttribute; stores the value at that index of the array
  // (whose size the caller sets). -11 at the first entry missing either
  // attribute or with an index outside the array (earlier entries stay
  // stored); 0 otherwise, and at once for an empty array.
  int ReadIndexedValues(const CXmlNode& parent, LPCTSTR lpszElement, LPCTSTR lpszAttribute,
                        CArray<int, int>& values);

  // ---- keyed texts ("Color=5,AssiLev=2")
  // The field after the first occurrence of the key anywhere in the text
  // (a plain substring: "Lev" finds the tail of "AssiLev=2"), into a buffer
  // of nBufferSize bytes (cut to fit). -8 when the key does not occur. A key
  // with no field after it gives an empty text.
  int GetKeyedToken(LPCTSTR lpszText, LPCTSTR lpszKey, char* lpszBuffer, size_t nBufferSize);
  // The same field read as a decimal number; on -8 the value is unchanged.
  int GetKeyedInt(LPCTSTR lpszText, LPCTSTR lpszKey, int& nValue);

  // A wide text as the program's text (characters beyond Latin-1 as '?');
  // null gives an empty text. Returns strOut.
  static CString& WideToString(CString& strOut, const wchar_t* lpszWide);

  // ---- the names other parts of the editor use
  int GetFieldInt(LPCTSTR lpszText, LPCTSTR lpszKey, int& nValue) { return GetKeyedInt(lpszText, lpszKey, nValue); }
  int GetFieldString(LPCTSTR lpszText, LPCTSTR lpszKey, char* lpszBuffer, size_t nBufferSize) {
    return GetKeyedToken(lpszText, lpszKey, lpszBuffer, nBufferSize);
  }
  int GetAllAttributes(const CXmlNode& node, CStringArray& names, CStringArray& values) {
    return GetAttributes(node, names, values);
  }

 protected:
  // The open document; null before CreateDocument, after ReleaseDocument
  // and after a load that did not parse.
  std::unique_ptr<CXmlDocument> m_pDocument;
  // Splits keyed texts and numbers; set to the comma at construction. Every
  // user sets the delimiters it needs before each use.
  CNX_NorvexPacketParser m_parser;
};
