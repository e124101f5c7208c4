#include "platform/xml/XmlDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <tinyxml.h>

#include "platform/xml/XmlNodeData.h"

namespace {

// ---- text conversion

bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

std::string Latin1ToUtf8(const CString& text) {
  const std::string_view in = text.view();
  // Plain ASCII, the bulk of every document, is copied as it is.
  const auto high = std::find_if(in.begin(), in.end(), IsHighByte);
  std::string out(in.begin(), high);
  if (high == in.end()) return out;
  out.reserve(in.size() * 2);
  for (unsigned char c : in.substr(static_cast<size_t>(high - in.begin()))) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Characters beyond Latin-1 and broken sequences become '?'.
CString Utf8ToLatin1(const char* text) {
  CString out;
  if (!text) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    const unsigned char c = *p;
    int extra = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++p;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out += '?';
      ++p;
      continue;
    }
    int i = 1;
    for (; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) break;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (i <= extra) {  // cut short: the lead byte alone is replaced
      out += '?';
      ++p;
      continue;
    }
    out += cp <= 0xFF ? static_cast<char>(cp) : '?';
    p += extra + 1;
  }
  return out;
}

bool StartsWithNoCase(const char* p, const char* prefix) { return strncasecmp(p, prefix, strlen(prefix)) == 0; }

// ---- the depth guard

// The deepest element nesting TinyXML's parser would recurse into for the
// text, read the way TinyXML reads it: comments, CDATA sections, unknown
// "<!" and "<?" nodes and declarations are skipped, quoted attribute values
// inside start tags are skipped, "/>" ends an empty element. Where this
// reading and TinyXML's could part (a malformed declaration), it ends the
// skipped node early, which can only count more levels, never fewer.
int NestingDepth(const char* text) {
  int depth = 0, deepest = 0;
  const char* p = text;
  auto skipPast = [&](const char* end) {
    const char* e = strstr(p, end);
    p = e ? e + strlen(end) : p + strlen(p);
  };
  while ((p = strchr(p, '<')) != nullptr) {
    const unsigned char next = static_cast<unsigned char>(p[1]);
    if (strncmp(p, "<!--", 4) == 0) {
      p += 4;
      skipPast("-->");
    } else if (strncmp(p, "<![CDATA[", 9) == 0) {
      p += 9;
      skipPast("]]>");
    } else if (p[1] == '/') {
      if (depth > 0) --depth;
      p += 2;
      skipPast(">");
    } else if ((next < 127 && isalpha(next)) || next >= 127 || next == '_') {
      // A start tag: to its '>' with quoted values skipped; it is empty
      // when a '/' outside the values comes right before the '>'.
      ++p;
      for (p += strcspn(p, "\"'>"); *p == '"' || *p == '\''; p += strcspn(p, "\"'>")) {
        const char* close = strchr(p + 1, *p);
        p = close ? close + 1 : p + strlen(p);
      }
      const bool empty = *p == '>' && p[-1] == '/';
      if (*p) ++p;
      if (!empty && ++depth > deepest) deepest = depth;
    } else {
      // "<?xml", other "<?" and "<!" nodes, and stray '<': to the first '>'.
      ++p;
      skipPast(">");
    }
  }
  return deepest;
}

// ---- the byte guard

// Bytes a UTF-8 sequence starting with the lead byte takes, with the range
// its second byte must fall in (which rules out overlong forms, surrogates
// and code points beyond U+10FFFF); 0 for a byte that cannot start one.
int Utf8Length(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    return 4;
  }
  return 0;
}

// Refuses bytes that TinyXML cannot read safely: a NUL byte (not an XML
// character; TinyXML takes it for the end of the text), and where the text
// is read as UTF-8, a multi-byte sequence that is cut short or malformed
// (TinyXML steps over the whole length a lead byte announces, so a cut one
// before the end carries it past the end of its buffer). The error names
// the line and column of the first such byte.
bool CheckBytes(const std::string& bytes, bool utf8, CString& error) {
  size_t i = 0;
  const char* what = nullptr;
  while (i < bytes.size()) {
    // Plain ASCII without a NUL, the bulk of every document, eight bytes
    // at a time; a word with anything else is looked at byte by byte.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    if (bytes.size() - i >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if (((word | ((word - kOnes) & ~word)) & kHighs) == 0) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) {
      what = "a NUL byte";
      break;
    }
    if (c < 0x80 || !utf8) {
      ++i;
      continue;
    }
    unsigned char low, high;
    const int length = Utf8Length(c, low, high);
    bool ok = length > 0 && i + static_cast<size_t>(length) <= bytes.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      ok = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
    }
    if (!ok) {
      what = "a broken UTF-8 sequence";
      break;
    }
    i += static_cast<size_t>(length);
  }
  if (!what) return true;
  int line = 1;
  size_t lineStart = 0;
  for (size_t k = 0; k < i; ++k) {
    if (bytes[k] == '\n') {
      ++line;
      lineStart = k + 1;
    }
  }
  error.Format("the document holds %s (line %d, column %d)", what, line, static_cast<int>(i - lineStart) + 1);
  return false;
}

// ---- reading

// True when the text declares an encoding other than UTF-8.
bool DeclaresOtherEncoding(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (!StartsWithNoCase(p, "<?xml")) return false;
  const char* end = strstr(p, "?>");
  const std::string decl(p, end ? static_cast<size_t>(end - p) : strlen(p));
  const size_t at = decl.find("encoding");
  if (at == std::string::npos) return false;
  size_t q = decl.find_first_of("\"'", at);
  if (q == std::string::npos) return false;
  const size_t close = decl.find(decl[q], q + 1);
  if (close == std::string::npos) return false;
  const std::string enc = decl.substr(q + 1, close - q - 1);
  return !enc.empty() && strcasecmp(enc.c_str(), "UTF-8") != 0 && strcasecmp(enc.c_str(), "UTF8") != 0;
}

// Parses bytes the way TinyXML's file load does, once they have passed the
// guards: its load ends every line with a line feed (a carriage return, on
// its own or before a line feed, becomes one) and parses the text. Bytes
// without a carriage return are parsed where they are. utf8: the bytes are
// read as UTF-8.
bool ParseBytes(const std::string& bytes, TiXmlDocument& doc, TiXmlEncoding encoding, bool utf8, CString& error) {
  if (bytes.empty()) {
    error = "the document is empty";
    return false;
  }
  if (!CheckBytes(bytes, utf8, error)) return false;
  if (NestingDepth(bytes.c_str()) > CXmlDocument::kMaxDepth) {
    error.Format("elements nest deeper than %d levels", CXmlDocument::kMaxDepth);
    return false;
  }
  std::string normalised;
  const std::string* text = &bytes;
  if (bytes.find('\r') != std::string::npos) {
    normalised.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\r') {
        normalised += bytes[i];
        continue;
      }
      normalised += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    text = &normalised;
  }
  TiXmlBase::SetCondenseWhiteSpace(false);
  doc.Parse(text->c_str(), nullptr, encoding);
  const bool ok = !doc.Error();
  if (!ok) error.Format("%s (line %d, column %d)", doc.ErrorDesc(), doc.ErrorRow(), doc.ErrorCol());
  return ok;
}

bool ReadWholeFile(const char* path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Read in one go through the stream buffer: a character iterator costs
  // a call per byte, which shows in the large documents (matrix maps).
  std::ostringstream whole;
  whole << in.rdbuf();
  bytes = std::move(whole).str();
  return !in.bad();
}

class TreeReader {
 public:
  explicit TreeReader(bool utf8) : m_utf8(utf8) {}
  CString In(const char* s) const { return m_utf8 ? Utf8ToLatin1(s) : CString(s ? s : ""); }

  void ReadChildren(const TiXmlNode& from, const NodePtr& to) const {
    for (const TiXmlNode* n = from.FirstChild(); n; n = n->NextSibling()) {
      NodePtr d;
      switch (n->Type()) {
        case TiXmlNode::TINYXML_ELEMENT: {
          d = std::make_shared<XmlNodeData>(XmlNodeType::Element);
          d->name = In(n->Value());
          for (const TiXmlAttribute* a = n->ToElement()->FirstAttribute(); a; a = a->Next())
            d->attributes.emplace_back(In(a->Name()), In(a->Value()));
          ReadChildren(*n, d);
          break;
        }
        case TiXmlNode::TINYXML_TEXT:
          d = std::make_shared<XmlNodeData>(n->ToText()->CDATA() ? XmlNodeType::CData : XmlNodeType::Text);
          d->value = In(n->Value());
          break;
        case TiXmlNode::TINYXML_COMMENT:
          d = std::make_shared<XmlNodeData>(XmlNodeType::Comment);
          d->value = In(n->Value());
          break;
        case TiXmlNode::TINYXML_DECLARATION: {
          const TiXmlDeclaration* decl = n->ToDeclaration();
          d = std::make_shared<XmlNodeData>(XmlNodeType::Declaration);
          d->version = In(decl->Version());
          d->encoding = In(decl->Encoding());
          d->standalone = In(decl->Standalone());
          break;
        }
        default:
          d = std::make_shared<XmlNodeData>(XmlNodeType::Unknown);
          d->value = In(n->Value());
          break;
      }
      d->parent = to;
      to->children.push_back(d);
    }
  }

 private:
  bool m_utf8;
};

// ---- writing

// The characters TinyXML's encoding changes: the controls, '&', '<', '>'
// and the quotes.
constexpr std::array<bool, 256> kEncodedChars = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 32; ++c) t[static_cast<size_t>(c)] = true;
  for (const unsigned char c : {'&', '<', '>', '"', '\''}) t[c] = true;
  return t;
}();

// TinyXML's encoding of a text onto the end of out; a text without a
// character that it changes is appended as it is.
void AppendEncoded(std::string_view text, std::string& out) {
  for (const char ch : text) {
    if (kEncodedChars[static_cast<unsigned char>(ch)]) {
      TiXmlBase::EncodeString(std::string(text), &out);
      return;
    }
  }
  out += text;
}

enum class PrintKind { Element, Text, CData, Comment, Unknown, Declaration, Nothing };

// A TinyXML tree as the printer reads it: its texts are the file's already.
struct TinyXmlSource {
  using Node = TiXmlNode;
  static PrintKind Kind(const Node& n) {
    switch (n.Type()) {
      case TiXmlNode::TINYXML_ELEMENT: return PrintKind::Element;
      case TiXmlNode::TINYXML_TEXT: return n.ToText()->CDATA() ? PrintKind::CData : PrintKind::Text;
      case TiXmlNode::TINYXML_COMMENT: return PrintKind::Comment;
      case TiXmlNode::TINYXML_UNKNOWN: return PrintKind::Unknown;
      case TiXmlNode::TINYXML_DECLARATION: return PrintKind::Declaration;
      default: return PrintKind::Nothing;
    }
  }
  // The element's tag; the text of any other node.
  static const std::string& Tag(const Node& n) { return n.ValueStr(); }
  static const std::string& Value(const Node& n) { return n.ValueStr(); }
  static std::string_view View(const std::string& s) { return s; }
  static void Raw(const std::string& s, std::string& out) { out += s; }
  static void Encoded(const std::string& s, std::string& out) { AppendEncoded(s, out); }
  template <class F>
  static void ForEachAttribute(const Node& n, F f) {
    for (const TiXmlAttribute* a = n.ToElement()->FirstAttribute(); a; a = a->Next()) f(a->NameTStr(), a->ValueStr());
  }
  template <class F>
  static void ForEachChild(const Node& n, F f) {
    for (const TiXmlNode* c = n.FirstChild(); c; c = c->NextSibling()) f(*c);
  }
  static bool HasChildren(const Node& n) { return n.FirstChild() != nullptr; }
  // The element's child when it has only one.
  static const Node* OnlyChild(const Node& n) { return n.FirstChild() == n.LastChild() ? n.FirstChild() : nullptr; }
  static void PrintDeclaration(const Node& n, int depth, std::string& out) {
    n.ToDeclaration()->Print(nullptr, depth, &out);
  }
};

// The document's own tree as the printer reads it: its texts are Latin-1,
// written as UTF-8 unless the document was read in another encoding.
class DocumentSource {
 public:
  using Node = XmlNodeData;
  explicit DocumentSource(bool utf8) : m_utf8(utf8) {}
  static PrintKind Kind(const Node& n) {
    switch (n.type) {
      case XmlNodeType::Element: return PrintKind::Element;
      case XmlNodeType::Text: return PrintKind::Text;
      case XmlNodeType::CData: return PrintKind::CData;
      case XmlNodeType::Comment: return PrintKind::Comment;
      case XmlNodeType::Unknown: return PrintKind::Unknown;
      case XmlNodeType::Declaration: return PrintKind::Declaration;
      case XmlNodeType::Document:
      case XmlNodeType::None: break;
    }
    return PrintKind::Nothing;
  }
  static const CString& Tag(const Node& n) { return n.name; }
  static const CString& Value(const Node& n) { return n.value; }
  static std::string_view View(const CString& s) { return s.view(); }
  void Raw(const CString& s, std::string& out) const {
    std::string converted;
    out += Written(s, converted);
  }
  void Encoded(const CString& s, std::string& out) const {
    std::string converted;
    AppendEncoded(Written(s, converted), out);
  }
  template <class F>
  static void ForEachAttribute(const Node& n, F f) {
    for (const auto& a : n.attributes) f(a.first, a.second);
  }
  template <class F>
  static void ForEachChild(const Node& n, F f) {
    for (const NodePtr& c : n.children) f(*c);
  }
  static bool HasChildren(const Node& n) { return !n.children.empty(); }
  static const Node* OnlyChild(const Node& n) { return n.children.size() == 1 ? n.children.front().get() : nullptr; }
  void PrintDeclaration(const Node& n, int depth, std::string& out) const {
    const TiXmlDeclaration d(Out(n.version), Out(n.encoding), Out(n.standalone));
    d.Print(nullptr, depth, &out);
  }

 private:
  std::string Out(const CString& s) const { return m_utf8 ? Latin1ToUtf8(s) : s.str(); }
  // The text as the file holds it: as it is, unless a Latin-1 text with a
  // letter beyond ASCII goes into a UTF-8 file (converted into the string
  // given).
  std::string_view Written(const CString& s, std::string& converted) const {
    if (!m_utf8 || std::none_of(s.view().begin(), s.view().end(), IsHighByte)) return s.view();
    converted = Latin1ToUtf8(s);
    return converted;
  }
  bool m_utf8;
};

// TinyXML's print of one node at a depth (TiXmlNode::Print), into the
// string. The declaration prints itself; the rest, attributes included,
// follows TinyXML's own rules piece by piece, so that the text is the one
// its file save writes, without a formatted write for every piece (which
// made the large documents slow). The document's own tree is printed
// straight, without a TinyXML copy of it.
template <class Source>
void PrintNode(const Source& src, const typename Source::Node& node, int depth, std::string& out) {
  const auto indent = [&out](int n) {
    for (int i = 0; i < n; ++i) out += "    ";
  };
  const auto isText = [](PrintKind k) { return k == PrintKind::Text || k == PrintKind::CData; };
  switch (src.Kind(node)) {
    case PrintKind::Element: {
      indent(depth);
      out += '<';
      src.Raw(src.Tag(node), out);
      // As TinyXML prints an attribute (in single quotes when the value
      // holds a double one), encoded straight onto the end of the text.
      src.ForEachAttribute(node, [&](const auto& name, const auto& value) {
        const bool bDouble = src.View(value).find('"') == std::string_view::npos;
        out += ' ';
        src.Encoded(name, out);
        out += bDouble ? "=\"" : "='";
        src.Encoded(value, out);
        out += bDouble ? '"' : '\'';
      });
      // Without children "<a />"; with one text child on one line; else one
      // line a child element, texts run on.
      const auto* only = src.OnlyChild(node);
      if (!src.HasChildren(node)) {
        out += " />";
        break;
      }
      out += '>';
      if (only && isText(src.Kind(*only))) {
        PrintNode(src, *only, depth + 1, out);
      } else {
        src.ForEachChild(node, [&](const typename Source::Node& c) {
          if (!isText(src.Kind(c))) out += '\n';
          PrintNode(src, c, depth + 1, out);
        });
        out += '\n';
        indent(depth);
      }
      out += "</";
      src.Raw(src.Tag(node), out);
      out += '>';
      break;
    }
    case PrintKind::CData:
      out += '\n';
      indent(depth);
      out += "<![CDATA[";
      src.Raw(src.Value(node), out);
      out += "]]>\n";
      break;
    case PrintKind::Text:
      src.Encoded(src.Value(node), out);
      break;
    case PrintKind::Comment:
      indent(depth);
      out += "<!--";
      src.Raw(src.Value(node), out);
      out += "-->";
      break;
    case PrintKind::Unknown:
      indent(depth);
      out += '<';
      src.Raw(src.Value(node), out);
      out += '>';
      break;
    case PrintKind::Declaration:
      src.PrintDeclaration(node, depth, out);
      break;
    case PrintKind::Nothing:
      break;
  }
}

// TinyXML's file save of a document, into memory (a document read with a
// byte-order mark writes it again).
template <class Source>
void PrintDocument(const Source& src, const typename Source::Node& doc, std::string& out,
                   bool bByteOrderMark = false) {
  out.clear();
  if (bByteOrderMark) out += "\xEF\xBB\xBF";
  src.ForEachChild(doc, [&](const typename Source::Node& c) {
    PrintNode(src, c, 0, out);
    out += '\n';
  });
}

// Writes the bytes to a temporary file beside the path and renames it over
// the path, so the file is either the old one or the new one.
bool ReplaceFile(const char* path, const std::string& bytes) {
  if (!path || !*path) return false;
  std::string temp = std::string(path) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat st {};
  const mode_t mode = stat(path, &st) == 0 ? (st.st_mode & 07777) : 0644;
  bool ok = fchmod(fd, mode) == 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

CXmlDocument::CXmlDocument() { Clear(); }

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::Clear() {
  m_root = std::make_shared<XmlNodeData>(XmlNodeType::Document);
  m_utf8 = true;
}

bool CXmlDocument::LoadXml(const char* text) { return LoadBytes(text ? text : ""); }

bool CXmlDocument::LoadBytes(std::string bytes) {
  Clear();
  m_error.Empty();
  // A UTF-8 byte-order mark is not part of the document.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const bool utf8 = !DeclaresOtherEncoding(bytes.c_str());
  TiXmlDocument doc;
  if (!ParseBytes(bytes, doc, utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY, utf8, m_error)) return false;
  int elements = 0;
  for (const TiXmlNode* n = doc.FirstChild(); n; n = n->NextSibling())
    if (n->Type() == TiXmlNode::TINYXML_ELEMENT) ++elements;
  if (elements != 1) {
    m_error = elements == 0 ? "the document has no element" : "the document has more than one top-level element";
    return false;
  }
  m_utf8 = utf8;
  TreeReader(utf8).ReadChildren(doc, m_root);
  return true;
}

bool CXmlDocument::LoadFile(const char* path) {
  std::string bytes;
  if (!path || !ReadWholeFile(path, bytes)) {
    Clear();
    m_error.Format("cannot read the file \"%s\"", path ? path : "");
    return false;
  }
  return LoadBytes(std::move(bytes));
}

CString CXmlDocument::GetXml() const {
  std::string out;
  PrintDocument(DocumentSource(m_utf8), *m_root, out);
  return CString(out);
}

bool CXmlDocument::SaveFile(const char* path) const {
  std::string out;
  PrintDocument(DocumentSource(m_utf8), *m_root, out);
  return ReplaceFile(path, out);
}

CXmlElement CXmlDocument::GetDocumentElement() const {
  for (const NodePtr& c : m_root->children)
    if (c->type == XmlNodeType::Element) return CXmlElement(c);
  return CXmlElement();
}

CXmlNodeList CXmlDocument::GetElementsByTagName(const char* name) const {
  CXmlElement root = GetDocumentElement();
  CXmlNodeList list;
  if (root.IsNull() || !name) return list;
  if (strcmp(name, "*") == 0 || root.GetTagName() == name) list.m_items.push_back(XmlNodeAccess::Data(root));
  CXmlNodeList below = root.GetElementsByTagName(name);
  list.m_items.insert(list.m_items.end(), below.m_items.begin(), below.m_items.end());
  return list;
}

CXmlElement CXmlDocument::CreateElement(const char* name) const {
  if (!IsValidXmlName(name)) return CXmlElement();
  auto d = std::make_shared<XmlNodeData>(XmlNodeType::Element);
  d->name = name;
  return CXmlElement(d);
}

namespace {
CXmlNode MakeTextual(XmlNodeType type, const char* text) {
  auto d = std::make_shared<XmlNodeData>(type);
  d->value = text ? text : "";
  return XmlNodeAccess::Node(d);
}
}  // namespace

CXmlNode CXmlDocument::CreateTextNode(const char* text) const { return MakeTextual(XmlNodeType::Text, text); }
CXmlNode CXmlDocument::CreateCDataSection(const char* text) const { return MakeTextual(XmlNodeType::CData, text); }
CXmlNode CXmlDocument::CreateComment(const char* text) const { return MakeTextual(XmlNodeType::Comment, text); }

bool XmlRewriteFile(const char* path) {
  std::string bytes;
  if (!path || !ReadWholeFile(path, bytes)) return false;
  TiXmlDocument doc;
  CString error;
  // TinyXML picks the encoding itself; the bytes are checked as UTF-8
  // unless the document declares another encoding, as LoadFile reads them.
  if (!ParseBytes(bytes, doc, TIXML_DEFAULT_ENCODING, !DeclaresOtherEncoding(bytes.c_str()), error)) return false;
  std::string out;
  out.reserve(bytes.size() + 64);
  const bool bByteOrderMark = bytes.rfind("\xEF\xBB\xBF", 0) == 0;
  PrintDocument(TinyXmlSource(), doc, out, bByteOrderMark);
  // A file that is already in this layout (the usual case: the editor's own
  // save) is left as it is.
  return out == bytes || ReplaceFile(path, out);
}
