// The valid parametric definitions: what a document loads into the three
// tables, what a failed load keeps, attribute defaults, walks, and the
// definitions shipped beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/alarms/ValidParametricInformation.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using Info = CValidParametricInformation;

// The static counter gives every document of the process its own file name, ParametricInfo1.xml,
// ParametricInfo2.xml and so on, so one case cannot read another's text. A failed write is
// recorded but does not stop the test; the path is returned all the same and the load result shows
// the rest.
std::string WriteDocument(const std::string& text) {
  static int s_count = 0;
  const std::string path = testenv::MakeTempDir("pi") + "/ParametricInfo" + std::to_string(++s_count) + ".xml";
  EXPECT_TRUE(testenv::WriteFile(path, text));
  return path;
}

// An empty argument still leaves its section element in the document. That matters to the cases
// below: an empty section loads with result 0, while a missing LogicalOperators element gives -8.
std::string Sections(const std::string& numerical, const std::string& logical, const std::string& parameters) {
  return "<ParametricInformation><NumericalOperators>" + numerical + "</NumericalOperators><LogicalOperators>" +
         logical + "</LogicalOperators><Parameters>" + parameters + "</Parameters></ParametricInformation>";
}

// Each row holds a document, the result Load must give and a check of what the object then holds.
// A null check means that the result and IsLoaded say enough.
TEST(ValidParametricInformation, DocumentsAndWhatTheyLoad) {
  const struct {
    const char* what;
    std::string text;
    int result;
    std::function<void(const Info&)> check;
  } cases[] = {
      {"three empty sections", Sections("", "", ""), 0,
       [](const Info& i) {
         EXPECT_EQ(i.GetNumOperatorCount() + i.GetLogOperatorCount() + i.GetParameterCount(), 0);
         // An empty table has a null start position, which is what lets the usual loop over a
         // POSITION run zero times without asking for the count first.
         EXPECT_EQ(i.GetNumOperatorStartPosition(), nullptr);
         EXPECT_EQ(i.GetLogOperatorStartPosition(), nullptr);
         EXPECT_EQ(i.GetParameterStartPosition(), nullptr);
       }},
      {"duplicates keep the second; types by their exact names",
       Sections(R"(<NumOperator Name="A" Value="3" Type="Blink"/><NumOperator Name="B" Value="3" Type="Write"/>)"
                R"(<NumOperator Name="C" Value="4" Type="write"/><Other Value="9"/>)",
                R"(<LogOperator Name="AND" Value="1"/>)",
                R"(<Parameter Name="First" ID="2"/><Parameter Name="Second" ID="2" Type="WriteOnly"/>)"),
       0,
       [](const Info& i) {
         Info::CNumOperator op;
         // The type of the second argument picks the overload: a CNumOperator receives the whole
         // entry, an int receives the type alone.
         ASSERT_TRUE(i.FindNumOperator(DWORD(3), op));
         EXPECT_STREQ(op.GetName(), "B");
         EXPECT_EQ(op.GetType(), 1);
         ASSERT_TRUE(i.FindNumOperator(DWORD(4), op));
         // "write" in lower case is not the name "Write", so the operator loads with type 0
         // instead of 1 and is not refused.
         EXPECT_EQ(op.GetType(), 0);
         // Three NumOperator elements leave two entries, because B replaces A under the value 3.
         // The element named Other is passed over, which is why the search for 9 below fails.
         EXPECT_EQ(i.GetNumOperatorCount(), 2);
         // Starting from -1 shows up a find that reports success without writing the type.
         int type = -1;
         EXPECT_TRUE(i.FindNumOperator(3, type));
         EXPECT_EQ(type, 1);
         EXPECT_FALSE(i.FindNumOperator(9, type));
         Info::CParameter p;
         ASSERT_TRUE(i.FindParameter(2, p));
         EXPECT_STREQ(p.GetName(), "Second");
         EXPECT_EQ(p.GetAccess(), Info::kWriteOnly);
         EXPECT_EQ(i.GetParameterCount(), 1);
       }},
      {"attribute defaults",
       Sections("", "",
                R"(<Parameter Name="Plain" ID="5" ValidArgument="dex" Type="Read Only"><ValidValues Type="Range"/>)"
                R"(<Range High="9"/></Parameter><Parameter ID="6" ValidArgument=""/>)"
                R"(<Parameter ID="7"><ValidValues Type="Duration"/><Duration Low="2" High="8" Units="s"/>)"
                R"(<ValidOperators><ValidOperator Value="4"/><ValidOperator Value="1"/><ValidOperator/></ValidOperators>)"
                R"(<Indices><Index Name="One" Value="1"/><Index Name="Zero" Value="0"/></Indices></Parameter>)"),
       0,
       [](const Info& i) {
         const Info::CParameter* p = i.GetParameter(5);
         ASSERT_NE(p, nullptr);
         // Only the first letter of ValidArgument counts: "dex" gives 'd'.
         EXPECT_EQ(p->GetValidArgument(), 'd');
         EXPECT_EQ(p->GetAccess(), Info::kReadOnly);
         EXPECT_EQ(p->GetCommandCode(), -1);
         EXPECT_EQ(p->GetValidValuesType(), Info::kRange);
         // The Range element names High alone, so Low keeps its default of -1 while High is 9.
         EXPECT_EQ(p->GetLow(), -1);
         EXPECT_EQ(p->GetHigh(), 9);
         EXPECT_STREQ(p->GetUnits(), "");
         const Info::CParameter* q = i.GetParameter(6);
         ASSERT_NE(q, nullptr);
         // An empty ValidArgument gives 0 and no letter. This parameter also has no ValidValues
         // element, which makes it an enumeration with no entries.
         EXPECT_EQ(q->GetValidArgument(), 0);
         EXPECT_STREQ(q->GetName(), "");
         EXPECT_EQ(q->GetValidValuesType(), Info::kEnumeration);
         EXPECT_EQ(q->GetEnumCount(), 0);
         EXPECT_EQ(q->GetEnumStartPosition(), nullptr);
         const Info::CParameter* r = i.GetParameter(7);
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(r->GetValidValuesType(), Info::kDuration);
         EXPECT_EQ(r->GetLow(), 2);
         EXPECT_STREQ(r->GetUnits(), "s");
         // Operators keep the order of the document, 4 before 1. An element without a Value still
         // takes a place in the list and reads as 0xFFFFFFFF, the 32-bit pattern of -1.
         ASSERT_EQ(r->GetOperatorCount(), 3);
         EXPECT_EQ(r->GetOperatorAt(0), 4u);
         EXPECT_EQ(r->GetOperatorAt(1), 1u);
         EXPECT_EQ(r->GetOperatorAt(2), 0xFFFFFFFFu);
         std::vector<std::string> names;
         for (POSITION pos = r->GetIndexStartPosition(); pos;) {
           DWORD value = 0;
           CString name;
           r->GetNextIndex(pos, value, name);
           names.push_back(std::to_string(value) + "=" + name.GetString());
         }
         // Indices, unlike operators, are walked by ascending value: One=1 stands first in the
         // document, yet 0=Zero comes out first.
         EXPECT_EQ(names, (std::vector<std::string>{"0=Zero", "1=One"}));
       }},
      {"a missing LogicalOperators fails but keeps the numerical operators",
       R"(<ParametricInformation><NumericalOperators><NumOperator Name="Equal" Value="0"/></NumericalOperators>)"
       R"(<Parameters><Parameter ID="1"/></Parameters></ParametricInformation>)",
       -8,
       [](const Info& i) {
         // The load gets as far as the numerical operators and keeps them. The document does have
         // a Parameters section, but the failure at LogicalOperators leaves that table empty.
         EXPECT_EQ(i.GetNumOperatorCount(), 1);
         EXPECT_EQ(i.GetParameterCount(), 0);
       }},
      {"another document element", "<Parametrics>" + Sections("", "", "") + "</Parametrics>", -8, nullptr},
      {"sections anywhere below the document element",
       "<ParametricInformation><Group>" + Sections("", R"(<LogOperator Name="OR" Value="2"/>)", "") +
           "</Group></ParametricInformation>",
       0, [](const Info& i) { EXPECT_EQ(i.GetLogOperatorCount(), 1); }},
      {"not well-formed", "<ParametricInformation>", -9, nullptr},
  };
  for (const auto& c : cases) {
    // The ASSERT lines in a check leave only its lambda, so the loop goes on to the next row; the
    // trace names the row a failure belongs to.
    SCOPED_TRACE(c.what);
    Info info;
    EXPECT_FALSE(info.IsLoaded());
    EXPECT_EQ(info.Load(WriteDocument(c.text).c_str()), c.result);
    // IsLoaded follows the result alone: after -8 it is FALSE even where some operators were kept.
    EXPECT_EQ(info.IsLoaded(), c.result == 0 ? TRUE : FALSE);
    if (c.check) c.check(info);
  }
  Info missing;
  // For a file that is not there the test asks only for a nonzero result and does not fix which
  // one.
  EXPECT_NE(missing.Load("/nonexistent/ParametricInfo.xml"), 0);
  EXPECT_FALSE(missing.IsLoaded());
}

// The shipped definitions reach every branch of the rule editors.
TEST(ValidParametricInformation, TheShippedDefinitions) {
  Info info;
  ASSERT_EQ(info.Load(ALARMS_RESOURCES "/ParametricInfo.xml"), 0);
  std::vector<int> types(3, 0);
  for (POSITION pos = info.GetNumOperatorStartPosition(); pos;) {
    DWORD key = 0;
    Info::CNumOperator op;
    info.GetNextNumOperator(pos, key, op);
    // The type is used directly as an index, so it has to lie between 0 and 2; a further operator
    // type needs a longer vector here.
    ++types[static_cast<std::size_t>(op.GetType())];
  }
  EXPECT_GT(types[0], 0);
  EXPECT_GT(types[1], 0);
  EXPECT_GT(types[2], 0);
  Info::CLogOperator first;
  EXPECT_TRUE(info.FindLogOperator(1, first));
  std::vector<bool> letters(128), valueTypes(3), accesses(3);
  bool withIndices = false, withoutIndices = false;
  std::vector<std::string> signalPresence;
  std::vector<int> xCommands;
  DWORD previous = 0;
  for (POSITION pos = info.GetParameterStartPosition(); pos;) {
    DWORD key = 0;
    Info::CParameter p;
    info.GetNextParameter(pos, key, p);
    // Starting from 0 and comparing strictly asks three things of the walk: IDs ascend, none comes
    // twice, and the first is above 0.
    EXPECT_LT(previous, key);
    previous = key;
    letters[static_cast<std::size_t>(p.GetValidArgument())] = true;
    valueTypes[static_cast<std::size_t>(p.GetValidValuesType())] = true;
    accesses[static_cast<std::size_t>(p.GetAccess())] = true;
    (p.GetIndexCount() ? withIndices : withoutIndices) = true;
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    if (std::string(p.GetName()).rfind("Signal Presence", 0) == 0) signalPresence.push_back(p.GetName().GetString());
    if (p.GetValidArgument() == 'x') xCommands.push_back(p.GetCommandCode());
  }
  for (char c : {'s', 'd', 'e', 'x'}) EXPECT_TRUE(letters[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(valueTypes, std::vector<bool>(3, true));
  EXPECT_EQ(accesses, std::vector<bool>(3, true));
  EXPECT_TRUE(withIndices && withoutIndices);
  // Comparing the whole vector fixes both names, their order by ID, and that no third parameter
  // begins with the same words.
  EXPECT_EQ(signalPresence, (std::vector<std::string>{"Signal Presence (Source)", "Signal Presence (Destination)"}));
  EXPECT_NE(std::find(xCommands.begin(), xCommands.end(), 64), xCommands.end());
  EXPECT_NE(std::find(xCommands.begin(), xCommands.end(), 65), xCommands.end());
}

}  // namespace
