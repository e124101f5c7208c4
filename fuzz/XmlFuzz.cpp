// XML documents: the layer's CXmlDocument reads the text and writes it back
// again, then the editor's CMSXMLUtility reads the same text and walks every
// element the way the editor's readers do (attributes, texts, keyed fields).
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/base/utilities/MSXMLUtility.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNode.h"

namespace {

// The editor's XML utility with its open document in reach.
struct Reader : CMSXMLUtility {
  CXmlDocument* Document() { return m_pDocument.get(); }
};

// Every element below the node, to a bounded count.
void Walk(CMSXMLUtility& xml, const CXmlNode& node, int& budget) {
  for (CXmlNode child = node.GetFirstChild(); child && budget > 0; child = child.GetNextSibling()) {
    --budget;
    CString text;
    xml.GetNodeText(child, text);
    CStringArray names, values;
    const int count = xml.GetAttributes(child, names, values);
    for (int i = 0; i < count; ++i) {
      int number = 0;
      xml.GetAttributeInt(child, names[i], number);
      xml.GetAttributeHex(child, names[i], number);
      xml.GetKeyedInt(values[i], "Color", number);
      char field[32];
      xml.GetKeyedToken(values[i], "Lev", field, sizeof field);
    }
    CArray<int, int> indexed;
    indexed.SetSize(8);
    xml.ReadIndexedValues(child, "Item", "Value", indexed);
    (void)xml.GetChildElement(child, 0);
    Walk(xml, child, budget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    CXmlDocument doc;
    if (doc.LoadXml(text.c_str())) {
      CXmlDocument again;
      again.LoadXml(doc.GetXml());
    }
  }
  Reader xml;
  if (xml.LoadText(text.c_str()) == 0 && xml.Document()) {
    int budget = 10000;
    Walk(xml, xml.Document()->AsNode(), budget);
  }
  return 0;
}
