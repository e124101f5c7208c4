// A Stravel XML reader and writer that lets a test run one element writer
// into a document of its own and read the saved text, or run an element
// reader on a document written by hand; and the text of a saved file.
#pragma once

#include <string>

#include "editor/model/families/stravel/StravelXML.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/xml/XmlNode.h"

namespace stravel_test {

class DocumentProbe : public CStravelXML {
 public:
  using CStravelXML::CStravelXML;

  // Runs write with a new root element of that name; the saved text.
  template <class Write>
  std::string Build(LPCTSTR lpszRoot, Write write) {
    CreateDocument();
    const CXmlElement root = CreateElement(lpszRoot);
    write(root);
    m_pDocument->AppendChild(root);
    const std::string path = testenv::MakeTempDir("probe") + "/probe.xml";
    SaveFile(path.c_str());
    ReleaseDocument();
    return testenv::ReadFile(path);
  }

  // Runs read on the root element of the text; its result (-9 when the
  // text does not parse).
  template <class Read>
  int Parse(const std::string& text, Read read) {
    CreateDocument();
    if (LoadText(text.c_str()) != 0) return kParseError;
    const int nResult = read(m_pDocument->GetDocumentElement());
    ReleaseDocument();
    return nResult;
  }
};

// A path in a folder of its own for a document a test writes.
inline std::string DocumentPath(const std::string& name) { return testenv::MakeTempDir("doc") + "/" + name; }

// The text with every line's leading blanks removed, so that tests quote
// elements without the layout's indentation.
inline std::string Flat(const std::string& text) {
  std::string out;
  bool bLineStart = true;
  for (char c : text) {
    if (bLineStart && (c == ' ' || c == '\t')) continue;
    out += c;
    bLineStart = c == '\n';
  }
  return out;
}

// How often the text holds the part.
inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace stravel_test
