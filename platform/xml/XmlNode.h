// Handles into an XML document tree (see XmlDocument.h for the document).
//
// A handle is a counted reference to one node: copying it is cheap, a null
// handle (default constructed, or handed back for "none") answers every
// call with a null handle, an empty text, 0 or false, and a node stays
// alive while any handle to it exists, also after it was removed from its
// tree or its document was cleared. Texts go in and out as the program's
// Latin-1 strings; the document turns them into the file's encoding.
//
// Tree rules (a refused change returns a null handle or false and changes
// nothing):
//   - only elements and the document node hold children;
//   - the document node holds at most one element (the document element),
//     and no texts;
//   - a node is never appended below itself;
//   - no tree grows deeper than CXmlDocument::kMaxDepth nested elements;
//   - names of elements and attributes follow XML's name rules (a letter,
//     '_', ':' or a byte from 0x80 first, then also digits, '-' and '.').
// Appending a node that already sits in a tree moves it. Child lists and
// element lists are snapshots taken when they are asked for.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"

struct XmlNodeData;

enum class XmlNodeType {
  None,         // the null handle
  Document,     // the document node ("#document")
  Element,      // an element (its tag name)
  Text,         // character data ("#text")
  CData,        // a CDATA section ("#cdata-section")
  Comment,      // a comment ("#comment")
  Declaration,  // the <?xml ...?> declaration ("xml")
  Unknown,      // anything else kept as it was read: DOCTYPE, processing instructions
};

class CXmlElement;
class CXmlNodeList;
class CXmlAttributeMap;

// Any node of a tree.
class CXmlNode {
 public:
  CXmlNode() = default;

  bool IsNull() const { return !m_node; }
  explicit operator bool() const { return m_node != nullptr; }
  // The same node (two null handles are equal).
  friend bool operator==(const CXmlNode& a, const CXmlNode& b) { return a.m_node == b.m_node; }

  XmlNodeType GetNodeType() const;
  // Elements: the tag name; the others their fixed names (see XmlNodeType).
  CString GetNodeName() const;
  // Texts, CDATA sections and comments: their text; unknown nodes: what
  // stood between '<' and '>'; elements and the document: empty.
  CString GetNodeValue() const;
  // Sets the text of a text, CDATA or comment node; false for other kinds.
  bool SetNodeValue(const char* value) const;

  // Navigation; null where there is none.
  CXmlNode GetParentNode() const;
  CXmlNode GetFirstChild() const;
  CXmlNode GetLastChild() const;
  CXmlNode GetNextSibling() const;
  CXmlNode GetPreviousSibling() const;
  bool HasChildNodes() const;
  // The direct children in document order (every kind of node).
  CXmlNodeList GetChildNodes() const;

  // Appends the child as the last child (moving it from where it was);
  // the child on success, null when refused (see the tree rules).
  CXmlNode AppendChild(const CXmlNode& child) const;
  // Inserts the child before reference, a child of this node (a null
  // reference appends). The child, or null when refused.
  CXmlNode InsertBefore(const CXmlNode& child, const CXmlNode& reference) const;
  // Takes a direct child out of the tree; the child (now without parent,
  // still usable and appendable elsewhere), or null when it is not a child.
  CXmlNode RemoveChild(const CXmlNode& child) const;

  // This node as an element; null when it is not one.
  CXmlElement AsElement() const;
  // An element's attributes; a null map for every other node.
  CXmlAttributeMap GetAttributes() const;
  // Every text and CDATA below the node, in document order, joined.
  CString GetText() const;

 protected:
  explicit CXmlNode(std::shared_ptr<XmlNodeData> node) : m_node(std::move(node)) {}
  std::shared_ptr<XmlNodeData> m_node;

  friend class CXmlDocument;
  friend class CXmlNodeList;
  friend class CXmlElement;
  friend struct XmlNodeAccess;
};

// An element node.
class CXmlElement : public CXmlNode {
 public:
  CXmlElement() = default;

  CString GetTagName() const { return GetNodeName(); }
  // True and the value when the attribute exists; otherwise false and an
  // empty value.
  bool GetAttribute(const char* name, CString& value) const;
  bool HasAttribute(const char* name) const;
  // Sets (or adds, at the end of the attribute list) an attribute; false
  // for a null element or a name that is not a valid XML name.
  bool SetAttribute(const char* name, const char* value) const;
  // False when there was no such attribute.
  bool RemoveAttribute(const char* name) const;
  // Every element below this one (not itself) with the tag name, compared
  // byte for byte, in document order; "*" matches every element.
  CXmlNodeList GetElementsByTagName(const char* name) const;

 private:
  explicit CXmlElement(std::shared_ptr<XmlNodeData> node) : CXmlNode(std::move(node)) {}
  friend class CXmlNode;
  friend class CXmlDocument;
};

// A list of nodes (a snapshot).
class CXmlNodeList {
 public:
  CXmlNodeList() = default;
  int GetLength() const { return static_cast<int>(m_items.size()); }
  // The node at a zero-based index; null out of range.
  CXmlNode GetItem(int index) const;

 private:
  std::vector<std::shared_ptr<XmlNodeData>> m_items;
  friend class CXmlNode;
  friend class CXmlElement;
  friend class CXmlDocument;
};

// The attributes of one element, in their order in the element (live: it
// shows the element's attributes as they are when asked).
class CXmlAttributeMap {
 public:
  CXmlAttributeMap() = default;
  // A map of no element (the node was not an element).
  bool IsNull() const { return !m_element; }
  int GetLength() const;
  // Name and value of the attribute at a zero-based index; empty out of range.
  CString GetName(int index) const;
  CString GetValue(int index) const;
  // True and the value when the attribute exists.
  bool GetNamedItem(const char* name, CString& value) const;

 private:
  std::shared_ptr<XmlNodeData> m_element;
  friend class CXmlNode;
};
