// The XML utility: every reader on one fixture file, the edge cases of its
// readers as one table, the document states and their codes, and saving.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "editor/base/utilities/MSXMLUtility.h"
#include "platform/testing/TestEnv.h"

namespace {

// Checks the XML utility through its return codes and output values; calls such as LoadFile and
// SaveFile give 0 on success and a named code on failure. The reader tests load the fixture file
// afresh for each test, so elements removed in one are there again in the next. The document tests
// start without a document and follow its states: CreateDocument comes before a load or save, and
// a failed load means creating it again. FixtureReader gives the tests direct access to the
// document, for its root and for appending to it.
const std::string kFixture = std::string(SHELL_TEST_DATA) + "/xmlutility.xml";
const std::string kGolden = std::string(SHELL_TEST_DATA) + "/names_golden.xml";

// Reads in binary, so the golden comparison is byte for byte. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A reader as the editor's formats derive them.
class FixtureReader : public CMSXMLUtility {
 public:
  using CMSXMLUtility::m_parser;
  using CMSXMLUtility::m_pDocument;
  // Needs an open document, so call it only after CreateDocument and, to get a root element, a
  // load.
  CXmlElement Root() const { return m_pDocument->GetDocumentElement(); }
};

class MSXMLUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: LoadFile without a document returns kNoDocument. A failed assertion here
    // also keeps the test body from running.
    ASSERT_EQ(m_xml.CreateDocument(), 0);
    ASSERT_EQ(m_xml.LoadFile(kFixture.c_str()), 0);
  }
  // Searches below the root at any depth, with direct children first, so the root itself is never
  // the result.
  CXmlElement Find(const char* name) { return m_xml.FindElement(m_xml.Root(), name); }
  FixtureReader m_xml;
};

TEST_F(MSXMLUtilityTest, EveryReaderOnTheFixture) {
  CXmlElement root = m_xml.Root();
  int version = 0;
  EXPECT_EQ(m_xml.GetAttributeInt(root, "Version", version), 0);
  EXPECT_EQ(version, 3);

  CXmlElement numbers = Find("Numbers");
  ASSERT_FALSE(numbers.IsNull());
  long big = 0;
  EXPECT_EQ(m_xml.GetAttributeLong(numbers, "Long", big), 0);
  EXPECT_EQ(big, -70000);
  CString name;
  EXPECT_EQ(m_xml.GetAttribute(numbers, "Name", name), 0);
  // The reader hands out the accented letter as the single byte E9, not as its two UTF-8 bytes.
  EXPECT_STREQ(name, "Caf\xE9");
  CString fields;
  m_xml.GetAttribute(numbers, "Fields", fields);
  char color[16];
  EXPECT_EQ(m_xml.GetKeyedToken(fields, "Color", color, sizeof(color)), 0);
  EXPECT_STREQ(color, "5");

  CStringArray names, values;
  // The return value is the number of attributes; names and values run in parallel, one entry for
  // each.
  EXPECT_EQ(m_xml.GetAttributes(numbers, names, values), 5);
  EXPECT_STREQ(names[0], "Int");
  EXPECT_STREQ(values[2], "1F,3");
  // Both arrays still hold the five entries of the call before, so the sizes below show that they
  // are emptied.
  EXPECT_EQ(m_xml.GetAllAttributes(Find("Bare"), names, values), 0);
  EXPECT_EQ(names.GetSize(), 0);
  EXPECT_EQ(values.GetSize(), 0);

  CXmlElement pair = Find("Pair");
  CXmlElement second = m_xml.GetChildElement(pair, 1);
  CString where;
  m_xml.GetAttribute(second, "Where", where);
  EXPECT_STREQ(where, "direct");
  EXPECT_TRUE(m_xml.GetChildElement(pair, 3).IsNull());
  EXPECT_TRUE(m_xml.GetChildElement(Find("Text"), 0).IsNull()) << "a text child is no element";

  CArray<int, int> indexed;
  // The caller sizes the array beforehand; its size is the limit for the indexes accepted, and the
  // reader does not grow it.
  indexed.SetSize(4);
  EXPECT_EQ(m_xml.ReadIndexedValues(Find("Indexed"), "Entry", "Value", indexed), 0);
  EXPECT_EQ(indexed[0], 10);
  EXPECT_EQ(indexed[1], 20);
  EXPECT_EQ(indexed[2], 30);
  EXPECT_EQ(indexed[3], 40);
  CArray<int, int> broken;
  broken.SetSize(2);
  EXPECT_EQ(m_xml.ReadIndexedValues(Find("Broken"), "Entry", "Value", broken), CMSXMLUtility::kBadIndex);
  // The entry read before the bad one stays stored, so a failed call can leave the array partly
  // filled.
  EXPECT_EQ(broken[0], 1);
  CArray<int, int> none;
  // With an array of size zero the same element gives 0, not the bad index code.
  EXPECT_EQ(m_xml.ReadIndexedValues(Find("Broken"), "Entry", "Value", none), 0);

  // Removing the direct children of a name.
  EXPECT_EQ(m_xml.RemoveElements(Find("Indexed"), "Entry"), 4);
  // The one child node left is not a direct "Entry" child; the removal leaves other nodes alone.
  EXPECT_EQ(Find("Indexed").GetChildNodes().GetLength(), 1);
}

// The cases the readers must get right, one row each.
TEST_F(MSXMLUtilityTest, ReaderEdgeCases) {
  // Tells elements of the same name apart by an attribute that says where each one stands.
  auto attr = [](CXmlNode n, const char* a) {
    CString v;
    n.AsElement().GetAttribute(a, v);
    return v;
  };
  // Each row puts the return code and the value into one text, so a single comparison checks both.
  // The functions run later, in the loop, on the fixture's document.
  struct Row {
    const char* what;
    std::function<CString()> run;
    const char* expected;
  } rows[] = {
      {"FindElement: a direct child wins over a deeper match in an earlier sibling",
       [&] { return attr(m_xml.FindElement(Find("Pair"), "X"), "Where"); }, "direct"},
      {"FindElement: deeper matches are found", [&] { return attr(m_xml.FindElement(Find("Holder"), "X"), "Where"); },
       "deep"},
      {"FindElement: case counts", [&] { return attr(m_xml.FindElement(Find("Pair"), "x"), "Where"); }, "lower"},
      {"FindElement: never the parent itself",
       [&] { return attr(m_xml.FindElement(Find("Self"), "Self"), "Where"); }, "inner"},
      {"FindElement: nothing below the innermost",
       [&] { return CString(m_xml.FindElement(m_xml.FindElement(Find("Self"), "Self"), "Self").IsNull() ? "null" : "found"); },
       "null"},
      {"GetNodeText: x, two spaces, z",
       [&] {
         CString t;
         m_xml.GetNodeText(Find("Text"), t);
         return t;
       },
       "x  z"},
      {"GetAttributeInt: 12abc",
       [&] {
         int v = 0;
         CString r;
         // Reading stops at the first character that is no digit, so "12abc" gives 12 and still
         // counts as success.
         const int code = m_xml.GetAttributeInt(Find("Numbers"), "Int", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "0 12"},
      {"GetAttributeInt: missing",
       [&] {
         int v = 0;
         CString r;
         // A missing attribute sets the value to -1, unlike the keyed readers, which leave it as
         // it was.
         const int code = m_xml.GetAttributeInt(Find("Numbers"), "None", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "-8 -1"},
      {"GetAttributeHex: 1F,3",
       [&] {
         int v = 0;
         CString r;
         // Reading stops at the comma: 1F is 1 * 16 + 15 = 31.
         const int code = m_xml.GetAttributeHex(Find("Numbers"), "Hex", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "0 31"},
      {"GetAttributeHex: missing",
       [&] {
         int v = 0;
         CString r;
         const int code = m_xml.GetAttributeHex(Find("Numbers"), "None", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "-8 -1"},
      {"GetAttribute: a node without attributes",
       [&] {
         // Starts with text, so the empty result shows that a missing attribute clears the output.
         CString v = "x";
         CString r;
         const int code = m_xml.GetAttribute(Find("Bare"), "A", v);
         // Format takes variable arguments, so the string must be passed as a plain character
         // pointer.
         r.Format("%d '%s'", code, static_cast<const char*>(v));
         return r;
       },
       "-8 ''"},
      {"GetKeyedInt: AssiLev",
       [&] {
         int v = 0;
         CString r;
         const int code = m_xml.GetKeyedInt("Color=5,AssiLev=2", "AssiLev", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "0 2"},
      {"GetKeyedInt: Lev finds the tail of AssiLev",
       [&] {
         int v = 0;
         CString r;
         // The key is also found inside a longer one: "Lev" matches the end of "AssiLev" and reads
         // its 2. A key that ends another key can therefore pick up the wrong field.
         const int code = m_xml.GetFieldInt("Color=5,AssiLev=2", "Lev", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "0 2"},
      {"GetKeyedInt: a missing key leaves the value",
       [&] {
         int v = 77;
         CString r;
         const int code = m_xml.GetKeyedInt("Color=5,AssiLev=2", "Size", v);
         r.Format("%d %d", code, v);
         return r;
       },
       "-8 77"},
      {"ReadIndexedValues: -11 at index = size, earlier entries stored",
       [&] {
         CArray<int, int> a;
         a.SetSize(3);
         // Marks a slot that must stay unwritten. The entries for indexes 0 and 2 are stored
         // before index 3, equal to the size, ends the call; the one for index 1 is never reached,
         // so the result is 10, -5, 30.
         a[1] = -5;
         CString r;
         const int code = m_xml.ReadIndexedValues(Find("Indexed"), "Entry", "Value", a);
         r.Format("%d %d %d %d", code, a[0], a[1], a[2]);
         return r;
       },
       "-11 10 -5 30"},
  };
  for (const Row& r : rows) EXPECT_STREQ(r.run(), r.expected) << r.what;
}

TEST(MSXMLUtilityKeyedTest, LongFieldsAreCutNeverOverrun) {
  CMSXMLUtility xml;
  // The key "K" matches only the first letter; the reader then skips the other 300 up to the
  // equals sign and takes the value up to the comma.
  const std::string longKey = "K" + std::string(300, 'k') + "=value,x";
  char buffer[8];
  EXPECT_EQ(xml.GetKeyedToken(longKey.c_str(), "K", buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "value");
  const std::string longValue = "K=" + std::string(300, '7');
  EXPECT_EQ(xml.GetFieldString(longValue.c_str(), "K", buffer, sizeof(buffer)), 0);
  // Eight bytes hold seven digits and the terminator. The cut is not reported: the code is still
  // 0.
  EXPECT_STREQ(buffer, "7777777");
  int v = 5;
  // The key is found but has no field. That is success with the number unchanged, while the text
  // reader below gives an empty string; a key not found at all gives -8.
  EXPECT_EQ(xml.GetKeyedInt("Color=5,Key", "Key", v), 0);
  EXPECT_EQ(v, 5) << "a key without a field leaves the value";
  EXPECT_EQ(xml.GetKeyedToken("Color=5,Key", "Key", buffer, sizeof(buffer)), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(MSXMLUtilityDocumentTest, CodesWithoutADocument) {
  FixtureReader xml;
  EXPECT_EQ(xml.LoadFile(kFixture.c_str()), CMSXMLUtility::kNoDocument);
  EXPECT_EQ(xml.LoadText("<a/>"), CMSXMLUtility::kNoDocument);
  EXPECT_EQ(xml.SaveFile("/nonexistent/x.xml"), CMSXMLUtility::kNoDocument);
  EXPECT_EQ(xml.SaveFileUnverified("/nonexistent/x.xml"), CMSXMLUtility::kNoDocument);
  EXPECT_TRUE(xml.CreateElement("a").IsNull());
  EXPECT_EQ(xml.AppendText(CXmlNode(), "t"), CMSXMLUtility::kNoDocument);
  // Setting an attribute on a null element is refused as such, even with no document, so the code
  // differs from the ones above.
  EXPECT_EQ(xml.SetAttribute(CXmlElement(), "a", "1"), CMSXMLUtility::kRefused);

  // A load that does not parse releases the document until the next
  // CreateDocument.
  const std::string dir = testenv::MakeTempDir("xmlutil");
  ASSERT_EQ(xml.CreateDocument(), 0);
  // A file that is not there gives the same code as text that does not parse.
  EXPECT_EQ(xml.LoadFile((dir + "/missing.xml").c_str()), CMSXMLUtility::kParseError);
  EXPECT_FALSE(xml.HasDocument());
  EXPECT_EQ(xml.SaveFile((dir + "/out.xml").c_str()), CMSXMLUtility::kNoDocument);
  ASSERT_EQ(xml.CreateDocument(), 0);
  EXPECT_EQ(xml.LoadText("<a><b></a>"), CMSXMLUtility::kParseError);
  EXPECT_FALSE(xml.HasDocument());
  ASSERT_EQ(xml.CreateDocument(), 0);
  std::string deep;
  // The text is well formed, but 300 nested elements are more than the loader accepts, and it
  // reports them as a parse error.
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  EXPECT_EQ(xml.LoadText(deep.c_str()), CMSXMLUtility::kParseError);
  ASSERT_EQ(xml.CreateDocument(), 0);
  EXPECT_EQ(xml.LoadText("<a/>"), 0);
}

TEST(MSXMLUtilityDocumentTest, ABuiltDocumentSavesAsTheGoldenFile) {
  FixtureReader xml;
  ASSERT_EQ(xml.CreateDocument(), 0);
  // A created element is not yet part of the document; it is saved only because it is appended to
  // the document further down.
  CXmlElement root = xml.CreateElement("Names");
  EXPECT_EQ(xml.SetAttributeInt(root, "Count", 2), 0);
  CXmlElement first = xml.CreateElement("Name");
  EXPECT_EQ(xml.SetAttribute(first, "Id", "1"), 0);
  EXPECT_EQ(xml.AppendText(first, "Caf\xE9 & Bar"), 0);
  root.AppendChild(first);
  CXmlElement second = xml.CreateElement("Name");
  EXPECT_EQ(xml.SetAttributeInt(second, "Id", -2), 0);
  root.AppendChild(second);
  xml.m_pDocument->AppendChild(root);
  // The refused calls come before the save, so the golden comparison also shows that they changed
  // nothing in the document.
  EXPECT_EQ(xml.SetAttribute(second, "bad name", "x"), CMSXMLUtility::kRefused);
  EXPECT_EQ(xml.AppendText(first.GetFirstChild(), "t"), CMSXMLUtility::kRefused) << "a text takes no text";

  const std::string dir = testenv::MakeTempDir("xmlutil");
  const std::string path = dir + "/names.xml";
  ASSERT_EQ(xml.SaveFile(path.c_str()), 0);
  EXPECT_EQ(ReadAll(path), ReadAll(kGolden));
  EXPECT_TRUE(xml.HasDocument()) << "the document stays open";

  // The accented text survives the save and a new load.
  ASSERT_EQ(xml.CreateDocument(), 0);
  ASSERT_EQ(xml.LoadFile(path.c_str()), 0);
  CString text;
  xml.GetNodeText(xml.FindElement(xml.Root(), "Name"), text);
  EXPECT_STREQ(text, "Caf\xE9 & Bar");

  // A folder that cannot be written refuses the save.
  const std::string locked = dir + "/locked";
  mkdir(locked.c_str(), 0555);
  // Some accounts, such as root, may write despite mode 0555; for them the refusal cannot be
  // provoked and the check is skipped.
  if (access(locked.c_str(), W_OK) != 0) {
    EXPECT_EQ(xml.SaveFile((locked + "/names.xml").c_str()), CMSXMLUtility::kRefused);
  }
  // Saving does not create missing folders.
  EXPECT_EQ(xml.SaveFile((dir + "/no/folder/names.xml").c_str()), CMSXMLUtility::kRefused);
  chmod(locked.c_str(), 0755);
}

TEST(MSXMLUtilityDocumentTest, WideToString) {
  CString out = "old";
  // The accented letter is U+00E9 and fits the single byte E9; the euro sign, U+20AC, does not fit
  // and becomes a question mark.
  EXPECT_STREQ(CMSXMLUtility::WideToString(out, L"Caf\u00e9 \u20ac"), "Caf\xE9 ?");
  EXPECT_STREQ(CMSXMLUtility::WideToString(out, nullptr), "");
}

}  // namespace
