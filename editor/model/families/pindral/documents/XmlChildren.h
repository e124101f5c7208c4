// Walks over the direct children of a node of the gateway documents. The
// child list is taken once, so that a long list is walked in linear time
// (a sibling step of the tree searches its parent).
#pragma once

#include "platform/core/String.h"
#include "platform/xml/XmlNode.h"

namespace pindral_xml {

// Calls f(element) for each direct child element of the node named exactly
// lpszName (every child element when lpszName is null), in document order;
// stops early and returns false when f returns false.
template <class F>
bool ForEachChildElement(const CXmlNode& node, const char* lpszName, F f) {
  const CXmlNodeList children = node.GetChildNodes();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CXmlNode child = children.GetItem(i);
    if (child.GetNodeType() != XmlNodeType::Element) continue;
    if (lpszName && child.GetNodeName() != lpszName) continue;
    if (!f(child.AsElement())) return false;
  }
  return true;
}

}  // namespace pindral_xml
