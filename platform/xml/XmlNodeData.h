// The tree behind the XML handles (internal to platform/xml).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/String.h"
#include "platform/xml/XmlNode.h"

struct XmlNodeData {
  explicit XmlNodeData(XmlNodeType t) : type(t) {}

  XmlNodeType type;
  CString name;   // elements: the tag name
  CString value;  // texts, CDATA, comments, unknown nodes
  std::vector<std::pair<CString, CString>> attributes;  // elements, in order
  CString version, encoding, standalone;                // the declaration
  std::vector<std::shared_ptr<XmlNodeData>> children;
  std::weak_ptr<XmlNodeData> parent;
};

using NodePtr = std::shared_ptr<XmlNodeData>;

// Makes handles from tree data (the handles' constructors are not public).
struct XmlNodeAccess {
  static CXmlNode Node(std::shared_ptr<XmlNodeData> d) { return CXmlNode(std::move(d)); }
  static const std::shared_ptr<XmlNodeData>& Data(const CXmlNode& n) { return n.m_node; }
};

// True for a valid XML name (see XmlNode.h).
bool IsValidXmlName(const char* name);
