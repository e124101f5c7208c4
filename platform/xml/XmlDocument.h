// CXmlDocument: a small XML DOM over TinyXML. TinyXML parses and prints;
// the tree in between is the suite's own (XmlNode.h), so that nodes are
// counted references that outlive their removal, and the rules of the tree
// are checked where nodes are added.
//
// Encoding: the program's texts are Latin-1. A document read from a file
// or text that declares no encoding, or declares UTF-8, is UTF-8: its texts
// reach the program as Latin-1, characters beyond Latin-1 as '?'. One that
// declares another encoding keeps its bytes as they are (they are taken as
// Latin-1) and is written back the same way.
// A new document is written as UTF-8 without a declaration of its own.
//
// Layout: saving prints the tree as TinyXML's own file save does (four
// spaces per level, an element holding one text printed on one line, a line
// end after each top-level node), so a file read and saved again keeps
// TinyXML's layout. White space is kept as it was read; texts that are
// white space only between elements are dropped when reading.
//
// Untrusted input: a file or text is refused before TinyXML sees it when its
// elements nest deeper than kMaxDepth (TinyXML's parser recurses once per
// level), when it holds a NUL byte, or when it is read as UTF-8 and holds a
// cut-short or malformed multi-byte sequence (TinyXML would read past the
// end of its buffer).
//
// Typical use:
//   CXmlDocument doc;
//   if (!doc.LoadFile(path)) ...;                 // doc.GetParseError() says why
//   CXmlElement root = doc.GetDocumentElement();
//   CXmlNodeList items = root.GetElementsByTagName("Item");
//   for (int i = 0; i < items.GetLength(); ++i) {
//     CString value;
//     items.GetItem(i).AsElement().GetAttribute("Name", value);
//   }
// and to build one:
//   CXmlDocument doc;
//   CXmlElement root = doc.CreateElement("Root");
//   CXmlElement item = doc.CreateElement("Item");
//   item.SetAttribute("Name", "One");
//   item.AppendChild(doc.CreateTextNode("text"));
//   root.AppendChild(item);
//   doc.AppendChild(root);
//   doc.SaveFile(path);
#pragma once

#include <memory>
#include <string>

#include "platform/core/String.h"
#include "platform/xml/XmlNode.h"

class CXmlDocument {
 public:
  // Deepest element nesting a document may have.
  static constexpr int kMaxDepth = 256;

  // An empty document (no nodes), written as UTF-8.
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Drops every node (handles the caller holds stay valid) and the
  // encoding read from a file.
  void Clear();

  // Replaces the tree by the file's or the text's. False when the file is
  // missing or unreadable, the text is not well-formed XML, nests too
  // deeply or holds bytes refused above; the document is then empty and
  // GetParseError says why.
  bool LoadFile(const char* path);
  bool LoadXml(const char* text);
  // Why the last load failed; empty after a load that worked.
  CString GetParseError() const { return m_error; }

  // Writes the document to the path (through a temporary file in the same
  // folder renamed over it, so the file is never half written). False when
  // it cannot be written; an existing file then stays as it was.
  bool SaveFile(const char* path) const;
  // The text SaveFile writes.
  CString GetXml() const;

  // The document node (parent of the top-level nodes).
  CXmlNode AsNode() const { return CXmlNode(m_root); }
  // The one top-level element, or null.
  CXmlElement GetDocumentElement() const;
  // Appends a top-level node (the document element, a comment...).
  CXmlNode AppendChild(const CXmlNode& child) const { return AsNode().AppendChild(child); }
  // Every element of the document with the tag name, in document order.
  CXmlNodeList GetElementsByTagName(const char* name) const;

  // New nodes, not yet in the tree. CreateElement gives null for a name that
  // is not a valid XML name.
  CXmlElement CreateElement(const char* name) const;
  CXmlNode CreateTextNode(const char* text) const;
  CXmlNode CreateCDataSection(const char* text) const;
  CXmlNode CreateComment(const char* text) const;

 private:
  bool LoadBytes(std::string bytes);

  std::shared_ptr<XmlNodeData> m_root;
  // False when the file declared an encoding other than UTF-8.
  bool m_utf8 = true;
  CString m_error;
};

// Reads a file back with TinyXML (encoding left to its detection) and, when
// that succeeds, writes it again as TinyXML's file save would (through a
// temporary file and a rename); a file that is already so is left alone.
// False when either step fails; the file is then left as it was.
bool XmlRewriteFile(const char* path);
