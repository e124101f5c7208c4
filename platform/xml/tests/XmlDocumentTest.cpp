// The XML DOM: reading a file into the tree, the tree rules, printing in
// TinyXML's layout, the encodings, the depth guard, and safe saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/TestEnv.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Reads in binary mode, so CR LF pairs come back untouched. A path that cannot be opened yields an
// empty string, not an error, so a caller that must tell a missing file from an empty one has to
// check the size.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the path held before. The stream closes when the function returns, so the
// bytes are in the file before the next call opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Repeats the two strings separately: Nested(2) gives "<a><a></a></a>". With "<a/>" as the opening
// and an empty closing string the same loops give siblings at one level instead of depth.
std::string Nested(int depth, const char* open = "<a>", const char* close = "</a>") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(XmlDocumentTest, ReadsTheTreeWithItsKindsTextsAndAttributeOrder) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\"?>\n<!-- note -->\n<Root b=\"2\" a=\"1\">\n"
                          "  <Item Name=\"x &amp; y\"> x <b>y</b> z </Item>\n"
                          "  <![CDATA[raw <text>]]>\n"
                          "  <Item/>\n</Root>\n"))
      << doc.GetParseError();
  // The three nodes are the declaration, the comment and Root. The line breaks between them in the
  // source make no nodes of their own.
  CXmlNodeList top = doc.AsNode().GetChildNodes();
  ASSERT_EQ(top.GetLength(), 3);
  EXPECT_EQ(top.GetItem(0).GetNodeType(), XmlNodeType::Declaration);
  EXPECT_EQ(top.GetItem(1).GetNodeType(), XmlNodeType::Comment);
  EXPECT_STREQ(top.GetItem(1).GetNodeValue(), " note ");

  CXmlElement root = doc.GetDocumentElement();
  ASSERT_FALSE(root.IsNull());
  EXPECT_STREQ(root.GetTagName(), "Root");
  CXmlAttributeMap attrs = root.GetAttributes();
  ASSERT_EQ(attrs.GetLength(), 2);
  // The source writes b before a, against the alphabet, so index 0 tells source order from a
  // sorted map.
  EXPECT_STREQ(attrs.GetName(0), "b");
  EXPECT_STREQ(attrs.GetValue(1), "1");

  // White space between elements is dropped; inside texts it stays.
  CXmlNodeList kids = root.GetChildNodes();
  ASSERT_EQ(kids.GetLength(), 3);
  CXmlElement item = kids.GetItem(0).AsElement();
  CString name;
  EXPECT_TRUE(item.GetAttribute("Name", name));
  EXPECT_STREQ(name, "x & y");
  // Attribute names are case-sensitive. The variable still holds "x & y" from the call before, so
  // the next check shows that a failed lookup empties its output.
  EXPECT_FALSE(item.GetAttribute("name", name));
  EXPECT_STREQ(name, "");
  CXmlNodeList texts = item.GetChildNodes();
  ASSERT_EQ(texts.GetLength(), 3);
  EXPECT_STREQ(texts.GetItem(0).GetNodeValue(), " x ");
  EXPECT_STREQ(texts.GetItem(0).GetNodeName(), "#text");
  // The children are " x ", the element b and " z ". The element's text is gathered through b as
  // well, which puts the "y" in the middle and keeps the outer blanks.
  EXPECT_STREQ(item.GetText(), " x y z ");
  EXPECT_EQ(kids.GetItem(1).GetNodeType(), XmlNodeType::CData);
  EXPECT_STREQ(kids.GetItem(1).GetNodeValue(), "raw <text>");

  EXPECT_EQ(doc.GetElementsByTagName("Item").GetLength(), 2);
  // The star matches Root, both Items and the nested b, which makes four; the CDATA node does not
  // count. Called on an element, as in the next check, the search covers what lies below it and
  // leaves out the element itself.
  EXPECT_EQ(doc.GetElementsByTagName("*").GetLength(), 4);
  EXPECT_EQ(root.GetElementsByTagName("Root").GetLength(), 0);
  EXPECT_TRUE(kids.GetItem(0).GetNextSibling() == kids.GetItem(1));
  EXPECT_TRUE(kids.GetItem(0).GetParentNode() == root);
  EXPECT_TRUE(kids.GetItem(0).GetPreviousSibling().IsNull());
}

TEST(XmlDocumentTest, LoadFailuresLeaveAnEmptyDocumentAndSayWhy) {
  const std::string dir = testenv::MakeTempDir("xml");
  struct Row {
    const char* what;
    const char* text;
  } rows[] = {
      {"empty", ""},
      {"not closed", "<a><b></a>"},
      {"no element", "<!-- only -->"},
      {"two roots", "<a/><b/>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CXmlDocument doc;
    // The good load comes first so that the failing one has a tree to throw away. Without it the
    // emptiness checks below would pass on a document that was never filled.
    ASSERT_TRUE(doc.LoadXml("<ok/>"));
    EXPECT_FALSE(doc.LoadXml(r.text));
    EXPECT_FALSE(doc.GetParseError().IsEmpty());
    EXPECT_TRUE(doc.GetDocumentElement().IsNull());
    EXPECT_FALSE(doc.AsNode().HasChildNodes());
  }
  CXmlDocument doc;
  EXPECT_FALSE(doc.LoadFile((dir + "/missing.xml").c_str()));
  EXPECT_FALSE(doc.LoadFile(dir.c_str()));  // a folder
  // The same document has just failed twice, so this shows that a failure does not stick: the next
  // good load works and clears the error text.
  EXPECT_TRUE(doc.LoadXml("<ok/>"));
  EXPECT_TRUE(doc.GetParseError().IsEmpty());
}

TEST(XmlDocumentTest, TreeRulesRefuseWhatCannotBeWritten) {
  CXmlDocument doc;
  CXmlElement root = doc.CreateElement("Root");
  CXmlElement child = doc.CreateElement("Child");
  CXmlNode text = doc.CreateTextNode("t");
  // Root must hang in the document and Child in Root before the refusals below mean anything: the
  // first needs an existing document element, the third an existing parent chain.
  ASSERT_FALSE(doc.AppendChild(root).IsNull());
  ASSERT_FALSE(root.AppendChild(child).IsNull());

  EXPECT_TRUE(doc.AppendChild(doc.CreateElement("Second")).IsNull()) << "one document element";
  EXPECT_TRUE(doc.AppendChild(doc.CreateTextNode("x")).IsNull()) << "no text at the top";
  // Parents own their children through shared pointers, so a loop in the tree would keep itself
  // alive for good and a walk down it would not end.
  EXPECT_TRUE(child.AppendChild(root).IsNull()) << "no node below itself";
  EXPECT_TRUE(child.AppendChild(child).IsNull());
  EXPECT_TRUE(text.AppendChild(doc.CreateElement("x")).IsNull()) << "texts hold nothing";
  // A null handle is refused on either side, as argument or as parent, and the answer is again a
  // null handle, so calls can be chained and tested once at the end.
  EXPECT_TRUE(root.AppendChild(CXmlNode()).IsNull());
  EXPECT_TRUE(CXmlNode().AppendChild(child).IsNull());
  // The bad names are the empty one, a leading digit, an inner blank, a markup character and a
  // leading hyphen. Attribute names are checked too, and the colon in "x:y" is allowed.
  for (const char* bad : {"", "1a", "a b", "a<b", "-x"}) EXPECT_TRUE(doc.CreateElement(bad).IsNull()) << bad;
  EXPECT_FALSE(child.SetAttribute("a b", "v"));
  EXPECT_FALSE(CXmlElement().SetAttribute("a", "v"));
  EXPECT_TRUE(child.SetAttribute("x:y", "v"));

  // Appending a node that sits elsewhere moves it; removing keeps it usable.
  CXmlElement other = doc.CreateElement("Other");
  ASSERT_FALSE(root.AppendChild(other).IsNull());
  ASSERT_FALSE(child.AppendChild(other).IsNull());
  // Root held Child and Other. After the move Other sits below Child, so Root is down to one
  // child; a node is never in two lists.
  EXPECT_EQ(root.GetChildNodes().GetLength(), 1);
  EXPECT_TRUE(other.GetParentNode() == child);
  CXmlNode removed = child.RemoveChild(other);
  EXPECT_TRUE(removed == other);
  EXPECT_TRUE(other.GetParentNode().IsNull());
  // Other was detached by the call before, so removing it again finds no such child and returns a
  // null handle.
  EXPECT_TRUE(child.RemoveChild(other).IsNull());
  other.SetAttribute("still", "alive");
  ASSERT_FALSE(root.InsertBefore(other, child).IsNull());
  EXPECT_TRUE(root.GetFirstChild() == other);

  // Handles outlive a cleared document.
  doc.Clear();
  // The handle shares ownership of its node, so the name can still be read although the document
  // has let go of the tree.
  EXPECT_STREQ(child.GetTagName(), "Child");
  EXPECT_TRUE(doc.GetDocumentElement().IsNull());
}

TEST(XmlDocumentTest, PrintsInTinyXmlsLayoutAsUtf8WithoutADeclaration) {
  CXmlDocument doc;
  CXmlElement root = doc.CreateElement("Root");
  root.SetAttribute("Name", "a<\"b\">&c");
  CXmlElement leaf = doc.CreateElement("Leaf");
  // Strings in memory are Latin-1, so the last letter is the single byte E9. The printed text
  // below holds it as the two UTF-8 bytes C3 A9.
  leaf.AppendChild(doc.CreateTextNode("caf\xE9"));
  root.AppendChild(leaf);
  root.AppendChild(doc.CreateElement("Empty"));
  doc.AppendChild(root);
  // Each level is indented by four blanks, an element holding nothing but one text stays on one
  // line, and an empty one closes with a blank before the slash.
  EXPECT_STREQ(doc.GetXml(),
               "<Root Name='a&lt;&quot;b&quot;&gt;&amp;c'>\n"  // TinyXML quotes with ' when the value holds a "
               "    <Leaf>caf\xC3\xA9</Leaf>\n"
               "    <Empty />\n"
               "</Root>\n");

  const std::string path = testenv::MakeTempDir("xml") + "/out.xml";
  ASSERT_TRUE(doc.SaveFile(path.c_str()));
  CXmlDocument back;
  ASSERT_TRUE(back.LoadFile(path.c_str()));
  EXPECT_STREQ(back.GetDocumentElement().GetFirstChild().GetText(), "caf\xE9");
  CString name;
  back.GetDocumentElement().GetAttribute("Name", name);
  EXPECT_STREQ(name, "a<\"b\">&c");
  // Printing what was read back must give the same text, which shows that escaping, encoding and
  // layout survive a save and a load together.
  EXPECT_STREQ(back.GetXml(), doc.GetXml());
}

TEST(XmlDocumentTest, EncodingsOfReadTexts) {
  struct Row {
    const char* what;
    const char* xml;
    const char* value;
  } rows[] = {
      {"UTF-8 Latin-1 letter", "<a v=\"\xC3\xA9\"/>", "\xE9"},
      {"beyond Latin-1", "<a v=\"\xE2\x82\xAC!\"/>", "?!"},
      {"character reference", "<a v=\"&#xE9;&#x20AC;\"/>", "\xE9?"},
      {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xE9\"/>", "\xE9"},
      {"byte-order mark", "\xEF\xBB\xBF<a v=\"\xC3\xA9\"/>", "\xE9"},
  };
  // Values arrive with one byte per character. C3 A9 becomes E9, while the three bytes E2 82 AC
  // are one character without a Latin-1 form and become a single "?", so the second row reads
  // "?!".
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(r.xml)) << doc.GetParseError();
    CString v;
    EXPECT_TRUE(doc.GetDocumentElement().GetAttribute("v", v));
    EXPECT_STREQ(v, r.value);
  }
  // A Latin-1 file is written back in Latin-1, with its declaration.
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xE9\"/>"));
  EXPECT_STREQ(doc.GetXml(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<a v=\"\xE9\" />\n");
}

// Bytes TinyXML cannot read safely are refused before it sees them, with
// where they are; a document declared in another encoding keeps its bytes.
TEST(XmlDocumentTest, NulBytesAndBrokenUtf8AreRefusedBeforeTheParser) {
  using namespace std::string_literals;
  // The text is a std::string, and rows with a NUL use the s suffix, because a plain literal would
  // be cut at that byte. Lines and columns in the messages count from 1, and columns count bytes:
  // in "<\xC3\xA9\0" the bracket is column 1, the letter takes 2 and 3, and the NUL is column 4. A
  // broken sequence is reported at its first byte, so a lead byte followed by a NUL is named as
  // the broken sequence in column 2, not as the NUL in column 3.
  struct Row {
    const char* what;
    std::string xml;
    const char* error;  // empty: the document loads
  } rows[] = {
      {"two-byte letter", "<a v=\"\xC3\xA9\"/>", ""},
      {"three and four bytes", "<a v=\"\xE2\x82\xAC\xF0\x9F\x8E\xB5\"/>", ""},
      {"last code point", "<a v=\"\xF4\x8F\xBF\xBF\"/>", ""},
      {"NUL byte", "<a>\n <b/>\0</a>"s, "the document holds a NUL byte (line 2, column 6)"},
      {"NUL between sequences", "<a/>\n<\xC3\xA9\0\xC3\xA9/>"s, "the document holds a NUL byte (line 2, column 4)"},
      {"NUL after a lead byte", "<a/>\n<\xDA\0\xDA/>"s,
       "the document holds a broken UTF-8 sequence (line 2, column 2)"},
      {"cut at the end", "<a v=\"x\"/><\xE1", "the document holds a broken UTF-8 sequence (line 1, column 12)"},
      {"lead before a quote", "<a v=\"\xC3\"/>", "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"lead bytes in a row", "<\xDA\xDA/>", "the document holds a broken UTF-8 sequence (line 1, column 2)"},
      {"cut three-byte", "<a v=\"\xE2\x82\"/>", "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"lone continuation", "<a v=\"\x80\"/>", "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"overlong", "<a v=\"\xC0\xAF\"/>", "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"surrogate", "<a v=\"\xED\xA0\x80\"/>", "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"beyond U+10FFFF", "<a v=\"\xF4\x90\x80\x80\"/>",
       "the document holds a broken UTF-8 sequence (line 1, column 7)"},
      {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xC3\xE9\x80\"/>", ""},
      // Long runs of plain text are checked a word at a time: a fault just
      // after one, and in the last bytes of a text.
      {"NUL after a long run", "<a v=\"0123456789abcdefghij\">\0</a>"s,
       "the document holds a NUL byte (line 1, column 29)"},
      {"lead byte after a long run", "<a v=\"0123456789abcdef\xC3\"/>",
       "the document holds a broken UTF-8 sequence (line 1, column 23)"},
      {"letter after a long run", "<a v=\"0123456789abcdef\xC3\xA9\"/>", ""},
      {"NUL in the last bytes", "<abcdefghij/>\n\0"s, "the document holds a NUL byte (line 2, column 1)"},
      {"NUL in declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>\0"s,
       "the document holds a NUL byte (line 1, column 48)"},
  };
  const std::string dir = testenv::MakeTempDir("xml");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string path = dir + "/doc.xml";
    WriteAll(path, r.xml);
    CXmlDocument doc;
    // The expression !*r.error is true for an empty message, so one column of the table gives both
    // the expected result and the expected text.
    EXPECT_EQ(doc.LoadFile(path.c_str()), !*r.error);
    EXPECT_STREQ(doc.GetParseError(), r.error);
    // A good row's file may be rewritten here, so the text load below takes its input from the row
    // and not from the file.
    EXPECT_EQ(XmlRewriteFile(path.c_str()), !*r.error);
    // A text ends at its first NUL; the rest is refused alike.
    if (r.xml.find('\0') == std::string::npos) {
      // Rows with a NUL stay out because a C string would lose the fault: the declared Latin-1 row
      // would end right after "<a/>" and load.
      EXPECT_EQ(doc.LoadXml(r.xml.c_str()), !*r.error);
      EXPECT_STREQ(doc.GetParseError(), r.error);
    }
    if (*r.error) {
      EXPECT_FALSE(doc.AsNode().HasChildNodes());
    }
  }
  // The document that made TinyXML read past its buffer: lead bytes with
  // NUL bytes after them. As a file and as a text (which ends at its first
  // NUL) it is refused at its first cut sequence.
  const std::string sent = ReadAll(std::string(XML_REGRESSIONS) + "/xml-nul-in-multibyte-name.xml");
  // ReadAll gives an empty string for a missing file, and the load below would fail for that
  // reason too. The size proves that the sample was found and read past its NUL bytes.
  ASSERT_EQ(sent.size(), 263u);
  CXmlDocument doc;
  EXPECT_FALSE(doc.LoadFile(XML_REGRESSIONS "/xml-nul-in-multibyte-name.xml"));
  EXPECT_STREQ(doc.GetParseError(), "the document holds a broken UTF-8 sequence (line 1, column 19)");
  EXPECT_FALSE(doc.LoadXml(sent.c_str()));
  EXPECT_STREQ(doc.GetParseError(), "the document holds a broken UTF-8 sequence (line 1, column 19)");
}

TEST(XmlDocumentTest, DeepNestingIsRefusedBeforeTheParserRecurses) {
  struct Row {
    const char* what;
    std::string xml;
    bool ok;
  } rows[] = {
      {"256 levels", Nested(256), true},
      {"257 levels", Nested(257), false},
      {"300 levels", Nested(300), false},
      {"ends hidden in values", Nested(300, "<a b=\"/>\">", "</a>"), false},
      {"ends hidden in comments", Nested(300, "<a><!-- </a> -->", "</a>"), false},
      {"many siblings", "<r>" + Nested(1000, "<a/>", "") + "</r>", true},
      {"a million levels", Nested(1000000), false},
  };
  // The limit lies between 256 and 257 levels. A value holding "/>" or a comment holding "</a>"
  // must not count as the end of an element, or 300 levels would look shallow. The thousand
  // siblings are two levels deep and load.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CXmlDocument doc;
    EXPECT_EQ(doc.LoadXml(r.xml.c_str()), r.ok) << doc.GetParseError();
  }
  // A built tree keeps the same limit.
  CXmlDocument doc;
  CXmlElement top = doc.CreateElement("a");
  CXmlElement bottom = top;
  // Starts at 1 because top is already the first level, so the chain ends up exactly kMaxDepth
  // elements long.
  for (int i = 1; i < CXmlDocument::kMaxDepth; ++i) {
    CXmlElement e = doc.CreateElement("a");
    ASSERT_FALSE(bottom.AppendChild(e).IsNull()) << i;
    bottom = e;
  }
  EXPECT_TRUE(bottom.AppendChild(doc.CreateElement("a")).IsNull());
  // The limit counts elements: the deepest one takes no further element but still takes a text.
  EXPECT_FALSE(bottom.AppendChild(doc.CreateTextNode("t")).IsNull());
  CXmlElement holder = doc.CreateElement("h");
  // Holder has no parent, yet the chain it would receive is already kMaxDepth long. The check must
  // therefore measure the depth of the subtree being added, not just the place where it goes.
  EXPECT_TRUE(holder.AppendChild(top).IsNull());
}

TEST(XmlDocumentTest, SavingNeverLeavesAHalfWrittenFile) {
  const std::string dir = testenv::MakeTempDir("xml");
  CXmlDocument doc;
  doc.AppendChild(doc.CreateElement("New"));
  // A folder that cannot be written: the save fails, the old file stays.
  const std::string locked = dir + "/locked";
  mkdir(locked.c_str(), 0755);
  WriteAll(locked + "/f.xml", "<Old/>");
  // Takes write permission from the folder and not from the file, so nothing can be created or
  // replaced in it while f.xml keeps its own mode.
  chmod(locked.c_str(), 0555);
  // Root may write whatever the permission bits say, so the refusal can only be expected for
  // another user.
  if (access((locked + "/probe").c_str(), F_OK) != 0 && geteuid() != 0) {
    EXPECT_FALSE(doc.SaveFile((locked + "/f.xml").c_str()));
    EXPECT_EQ(ReadAll(locked + "/f.xml"), "<Old/>");
  }
  // Gives the write permission back, without which f.xml could not be deleted from the folder.
  chmod(locked.c_str(), 0755);
  EXPECT_FALSE(doc.SaveFile((dir + "/no/such/folder/f.xml").c_str()));
  EXPECT_FALSE(doc.SaveFile(dir.c_str()));
  EXPECT_FALSE(doc.SaveFile(""));
}

TEST(XmlDocumentTest, RewriteKeepsTinyXmlsLayoutAndRefusesBadFiles) {
  const std::string dir = testenv::MakeTempDir("xml");
  const std::string good = dir + "/good.xml";
  WriteAll(good, "<a><b   x='1'/>\r\n<c>t</c></a>");
  ASSERT_TRUE(XmlRewriteFile(good.c_str()));
  // The extra blanks, the single quotes and the CR LF between the elements are gone: the output
  // depends on the tree and not on how the input was laid out.
  EXPECT_EQ(ReadAll(good), "<a>\n    <b x=\"1\" />\n    <c>t</c>\n</a>\n");
  const std::string bad = dir + "/bad.xml";
  WriteAll(bad, "<a><b></a>");
  EXPECT_FALSE(XmlRewriteFile(bad.c_str()));
  // The refused file must keep its bytes, so parsing has to succeed before anything is written.
  EXPECT_EQ(ReadAll(bad), "<a><b></a>");
  const std::string deep = dir + "/deep.xml";
  WriteAll(deep, Nested(5000));
  EXPECT_FALSE(XmlRewriteFile(deep.c_str()));
  EXPECT_FALSE(XmlRewriteFile((dir + "/missing.xml").c_str()));
}

// TinyXML's own file save of a text, read as the rewrite reads it.
std::string TinyXmlFileSave(const std::string& text) {
  FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (!in) return "(no stream)";
  // This is a static setting of TinyXML, shared by its documents in the process. It must be set
  // before the parse, or runs of blanks in texts would shrink to one.
  TiXmlBase::SetCondenseWhiteSpace(false);
  TiXmlDocument doc;
  const bool bRead = doc.LoadFile(in, TIXML_DEFAULT_ENCODING);
  fclose(in);
  if (!bRead) return "(does not parse)";
  char* buffer = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  if (!out) return "(no stream)";
  doc.SaveFile(out);
  // The buffer and its size are valid only after the stream is flushed or closed, so the close
  // must come before the string is built. The stream allocated the buffer with malloc, and it is
  // the caller's to free.
  fclose(out);
  std::string printed(buffer, size);
  free(buffer);
  return printed;
}

// The rewrite prints as TinyXML's own file save does: every kind of node,
// mixed content, CDATA, quotes and entities in attributes, control
// characters, line ends of every kind, the declaration, another encoding
// and a byte-order mark; a file that is already so stays the same file.
// The document read from the same text saves the same bytes (but for the
// byte-order mark, which it does not keep).
TEST(XmlDocumentTest, TheRewriteIsTinyXmlsOwnFileSave) {
  const std::string samples[] = {
      "<a><b x='1' y=\"it's\" z='say \"hi\"'/><c>t &amp; &lt;u&gt; &#x41;</c></a>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- top --><r>one<b/>two<c>3</c>"
      "<![CDATA[raw <x>]]><!--in--></r>",
      "<r><only><![CDATA[alone]]></only><e></e><t>\ttab&#x0A;line</t><u a=\"&#x9;&amp;\"/></r>",
      "<!DOCTYPE r><r><?pi data?><deep><deeper><deepest>x</deepest></deeper></deep></r>",
      "\xEF\xBB\xBF<r n=\"\xC3\xA9\">\xC3\xA9t\xC3\xA9</r>",
      "<Pindral Version=\"1.0\"><Inputs><Input Input=\"1\" Level=\"0\"/></Inputs><Outputs/></Pindral>",
      "<r a=\"x\ry\r\nz\">one\r\ntwo\rthree\r\r\n<b/>\r\n</r>\r",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r n=\"\xE9\"><t>\xE9t\xE9</t><u/></r>",
  };
  const std::string dir = testenv::MakeTempDir("xml");
  for (const std::string& sample : samples) {
    SCOPED_TRACE(sample);
    const std::string path = dir + "/sample.xml";
    WriteAll(path, sample);
    ASSERT_TRUE(XmlRewriteFile(path.c_str()));
    const std::string once = TinyXmlFileSave(sample);
    EXPECT_EQ(ReadAll(path), once);
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(sample.c_str())) << doc.GetParseError();
    const std::string saved = dir + "/saved.xml";
    ASSERT_TRUE(doc.SaveFile(saved.c_str()));
    // The rfind from position 0 asks whether the text begins with the byte-order mark; if so, its
    // three bytes are cut from the expected text.
    EXPECT_EQ(ReadAll(saved), once.rfind("\xEF\xBB\xBF", 0) == 0 ? once.substr(3) : once);
    // Again: TinyXML's save of its own save (not the same text where texts
    // and elements mix); the file is replaced only when it changes.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_TRUE(XmlRewriteFile(path.c_str()));
    const std::string twice = TinyXmlFileSave(once);
    EXPECT_EQ(ReadAll(path), twice);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // Writing into the existing file would keep its inode number, while a new file put in its
    // place brings another. The number must therefore stay the same exactly when the second save
    // equals the first.
    EXPECT_EQ(after.st_ino == before.st_ino, twice == once);
  }
}

}  // namespace
