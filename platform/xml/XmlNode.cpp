/*
 * Works on a tree of shared nodes: a parent owns its children through counted pointers, and a
 * child points back through a weak link that must be locked before use. AppendChild goes through
 * InsertBefore, which asks MayHold before it moves anything, so a refusal leaves both trees
 * untouched. The child list and the parent link have to change together, because sibling lookup
 * and the depth and ancestor checks climb the links while searches and text collection descend the
 * lists.
 */
#include "platform/xml/XmlNode.h"

#include <algorithm>
#include <cstring>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNodeData.h"

namespace {

// The parameter is unsigned so that bytes from 0x80 compare as large numbers; as negative values
// of a signed char they would fail the last test.
bool IsNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Elements from the node up to the top of its tree, the node included.
int DepthOf(const NodePtr& node) {
  int depth = 0;
  // The document node adds nothing to the count, so the document element has depth 1 and an
  // element inside it depth 2.
  for (NodePtr n = node; n; n = n->parent.lock())
    if (n->type == XmlNodeType::Element) ++depth;
  return depth;
}

// Deepest element nesting inside a subtree, the subtree's root included.
int HeightOf(const XmlNodeData& node) {
  int below = 0;
  // A text alone has height 0, an element holding just texts 1, and an element holding such an
  // element 2.
  for (const NodePtr& c : node.children) below = std::max(below, HeightOf(*c));
  return below + (node.type == XmlNodeType::Element ? 1 : 0);
}

bool IsAncestorOrSelf(const NodePtr& candidate, const NodePtr& node) {
  for (NodePtr n = node; n; n = n->parent.lock())
    if (n == candidate) return true;
  return false;
}

// Gives -1 for a null node or one without a parent, and parentOut is then null, so callers must
// test the index before they use the parent. The search is linear in the number of siblings.
int IndexInParent(const NodePtr& node, NodePtr* parentOut = nullptr) {
  NodePtr parent = node ? node->parent.lock() : nullptr;
  if (parentOut) *parentOut = parent;
  if (!parent) return -1;
  auto it = std::find(parent->children.begin(), parent->children.end(), node);
  return it == parent->children.end() ? -1 : static_cast<int>(it - parent->children.begin());
}

// Pass a pointer held outside the parent's child list: erasing shifts or destroys the slots of
// that list, so a reference to one of them would no longer name this node when the parent link is
// reset.
void Detach(const NodePtr& node) {
  NodePtr parent;
  const int index = IndexInParent(node, &parent);
  if (index >= 0) parent->children.erase(parent->children.begin() + index);
  node->parent.reset();
}

// Whether the child may go below the parent (the tree rules of XmlNode.h).
bool MayHold(const NodePtr& parent, const NodePtr& child) {
  if (!parent || !child) return false;
  if (parent->type != XmlNodeType::Element && parent->type != XmlNodeType::Document) return false;
  // Hanging a node below itself or a descendant would close a ring of owning pointers, which would
  // never be freed and would make the recursive walks endless.
  if (child->type == XmlNodeType::Document || IsAncestorOrSelf(child, parent)) return false;
  if (parent->type == XmlNodeType::Document) {
    if (child->type == XmlNodeType::Text || child->type == XmlNodeType::CData) return false;
    // The child itself is left out of the comparison, so the present document element can still be
    // moved among the top-level nodes.
    if (child->type == XmlNodeType::Element)
      for (const NodePtr& c : parent->children)
        if (c->type == XmlNodeType::Element && c != child) return false;
  }
  if (child->type == XmlNodeType::Declaration && parent->type != XmlNodeType::Document) return false;
  // Below an element at depth 255, an element containing another has height 2 and is refused (257
  // > 256), while a text, with height 0, fits even at depth 256.
  return DepthOf(parent) + HeightOf(*child) <= CXmlDocument::kMaxDepth;
}

void CollectElements(const NodePtr& node, const char* name, bool all, std::vector<NodePtr>& out) {
  for (const NodePtr& c : node->children) {
    if (c->type != XmlNodeType::Element) continue;
    // Adding an element before descending into it yields document order. Elements that don't match
    // are searched too, since matches may lie deeper.
    if (all || c->name == name) out.push_back(c);
    CollectElements(c, name, all, out);
  }
}

void CollectText(const XmlNodeData& node, CString& out) {
  for (const NodePtr& c : node.children) {
    if (c->type == XmlNodeType::Text || c->type == XmlNodeType::CData)
      out += c->value;
    else if (c->type == XmlNodeType::Element)
      CollectText(*c, out);
  }
}

}  // namespace

bool IsValidXmlName(const char* name) {
  // An empty name fails here, as its terminator is no valid start; the loop below can therefore
  // begin at the second byte.
  if (!name || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  for (const char* p = name + 1; *p; ++p)
    if (!IsNameChar(static_cast<unsigned char>(*p))) return false;
  return true;
}

// ---------------------------------------------------------------- CXmlNode

XmlNodeType CXmlNode::GetNodeType() const { return m_node ? m_node->type : XmlNodeType::None; }

CString CXmlNode::GetNodeName() const {
  switch (GetNodeType()) {
    case XmlNodeType::Element:
      return m_node->name;
    case XmlNodeType::Document:
      return "#document";
    case XmlNodeType::Text:
      return "#text";
    case XmlNodeType::CData:
      return "#cdata-section";
    case XmlNodeType::Comment:
      return "#comment";
    case XmlNodeType::Declaration:
      return "xml";
    case XmlNodeType::Unknown:
    case XmlNodeType::None:
      break;
  }
  return CString();
}

CString CXmlNode::GetNodeValue() const {
  switch (GetNodeType()) {
    case XmlNodeType::Text:
    case XmlNodeType::CData:
    case XmlNodeType::Comment:
    case XmlNodeType::Unknown:
      return m_node->value;
    default:
      return CString();
  }
}

bool CXmlNode::SetNodeValue(const char* value) const {
  const XmlNodeType t = GetNodeType();
  // Unknown nodes are refused here although GetNodeValue reads them.
  if (t != XmlNodeType::Text && t != XmlNodeType::CData && t != XmlNodeType::Comment) return false;
  m_node->value = value ? value : "";
  return true;
}

// The link doesn't keep the parent alive, so a handle to a child gets null here once nothing else
// holds its former parent.
CXmlNode CXmlNode::GetParentNode() const { return CXmlNode(m_node ? m_node->parent.lock() : nullptr); }

CXmlNode CXmlNode::GetFirstChild() const {
  return CXmlNode(m_node && !m_node->children.empty() ? m_node->children.front() : nullptr);
}

CXmlNode CXmlNode::GetLastChild() const {
  return CXmlNode(m_node && !m_node->children.empty() ? m_node->children.back() : nullptr);
}

CXmlNode CXmlNode::GetNextSibling() const {
  NodePtr parent;
  const int index = IndexInParent(m_node, &parent);
  // The index is tested first because parent is null when it is -1.
  if (index < 0 || index + 1 >= static_cast<int>(parent->children.size())) return CXmlNode();
  return CXmlNode(parent->children[index + 1]);
}

CXmlNode CXmlNode::GetPreviousSibling() const {
  NodePtr parent;
  const int index = IndexInParent(m_node, &parent);
  if (index <= 0) return CXmlNode();
  return CXmlNode(parent->children[index - 1]);
}

bool CXmlNode::HasChildNodes() const { return m_node && !m_node->children.empty(); }

CXmlNodeList CXmlNode::GetChildNodes() const {
  CXmlNodeList list;
  if (m_node) list.m_items = m_node->children;
  return list;
}

CXmlNode CXmlNode::AppendChild(const CXmlNode& child) const { return InsertBefore(child, CXmlNode()); }

CXmlNode CXmlNode::InsertBefore(const CXmlNode& child, const CXmlNode& reference) const {
  if (!MayHold(m_node, child.m_node)) return CXmlNode();
  // A reference equal to the child is refused, because detaching the child would take away the
  // very position to insert at.
  if (reference.m_node && (reference.m_node->parent.lock() != m_node || reference.m_node == child.m_node))
    return CXmlNode();
  Detach(child.m_node);
  auto& kids = m_node->children;
  // The position is looked up after detaching, since the erase may shift it. With children A, B,
  // C, inserting A before C first leaves B, C, then gives B, A, C.
  auto at = reference.m_node ? std::find(kids.begin(), kids.end(), reference.m_node) : kids.end();
  kids.insert(at, child.m_node);
  child.m_node->parent = m_node;
  return child;
}

CXmlNode CXmlNode::RemoveChild(const CXmlNode& child) const {
  if (!m_node || !child.m_node || child.m_node->parent.lock() != m_node) return CXmlNode();
  Detach(child.m_node);
  return child;
}

CXmlElement CXmlNode::AsElement() const {
  return CXmlElement(GetNodeType() == XmlNodeType::Element ? m_node : nullptr);
}

CXmlAttributeMap CXmlNode::GetAttributes() const {
  CXmlAttributeMap map;
  if (GetNodeType() == XmlNodeType::Element) map.m_element = m_node;
  return map;
}

CString CXmlNode::GetText() const {
  CString text;
  if (m_node) CollectText(*m_node, text);
  return text;
}

// ------------------------------------------------------------- CXmlElement

bool CXmlElement::GetAttribute(const char* name, CString& value) const {
  return GetAttributes().GetNamedItem(name, value);
}

bool CXmlElement::HasAttribute(const char* name) const {
  CString ignored;
  return GetAttribute(name, ignored);
}

bool CXmlElement::SetAttribute(const char* name, const char* value) const {
  if (!m_node || !IsValidXmlName(name)) return false;
  // An existing attribute is overwritten where it stands, which keeps its place in the order and
  // avoids a second entry of the same name.
  for (auto& a : m_node->attributes)
    if (a.first == name) {
      a.second = value ? value : "";
      return true;
    }
  m_node->attributes.emplace_back(CString(name), CString(value ? value : ""));
  return true;
}

bool CXmlElement::RemoveAttribute(const char* name) const {
  if (!m_node || !name) return false;
  auto& attrs = m_node->attributes;
  auto it = std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) { return a.first == name; });
  if (it == attrs.end()) return false;
  attrs.erase(it);
  return true;
}

CXmlNodeList CXmlElement::GetElementsByTagName(const char* name) const {
  CXmlNodeList list;
  // The "*" test is made once here and handed down as a flag. A null name gives an empty list.
  if (m_node && name) CollectElements(m_node, name, strcmp(name, "*") == 0, list.m_items);
  return list;
}

// ------------------------------------------------------------- lists, maps

CXmlNode CXmlNodeList::GetItem(int index) const {
  if (index < 0 || index >= GetLength()) return CXmlNode();
  return XmlNodeAccess::Node(m_items[static_cast<size_t>(index)]);
}

// The count is read from the element at each call, so removing an attribute shifts the later
// indexes; a loop that removes by index should run from the end.
int CXmlAttributeMap::GetLength() const { return m_element ? static_cast<int>(m_element->attributes.size()) : 0; }

CString CXmlAttributeMap::GetName(int index) const {
  // A null map has length 0, so this range check also guards the access to m_element.
  if (index < 0 || index >= GetLength()) return CString();
  return m_element->attributes[static_cast<size_t>(index)].first;
}

CString CXmlAttributeMap::GetValue(int index) const {
  if (index < 0 || index >= GetLength()) return CString();
  return m_element->attributes[static_cast<size_t>(index)].second;
}

bool CXmlAttributeMap::GetNamedItem(const char* name, CString& value) const {
  // Cleared before any return, so a failed lookup never leaves the caller's old text in place;
  // GetAttribute relies on this.
  value.Empty();
  if (!m_element || !name) return false;
  for (const auto& a : m_element->attributes)
    if (a.first == name) {
      value = a.second;
      return true;
    }
  return false;
}
