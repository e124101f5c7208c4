/*
 * Checks which context GetEditorContext hands out and how the test fixture answers in its place.
 * The first two tests follow the installed context: the null one by default, then fixtures put in
 * and taken out by nested scopes. The others call a fixture directly, filling it through its
 * setters and reading the values back through the context's getters.
 */
#include "editor/base/support/NX_EditorContext.h"

#include <gtest/gtest.h>

#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

TEST(EditorContext, NullContextAnswersWhenNoneIsInstalled) {
  CNX_EditorContext& ctx = GetEditorContext();
  EXPECT_FALSE(ctx.AreLogicalCountsKnown());
  EXPECT_EQ(ctx.GetSourceCount(), 0);
  // Starts non-empty to show that a failed lookup clears the output instead of leaving the old
  // text.
  CString name = "old";
  EXPECT_FALSE(ctx.GetSourceName(0, name));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(ctx.GetLevelEnables(), 0u);
  // The preference getters return the caller's default, so 7 comes back as 7.
  EXPECT_EQ(ctx.GetPreferenceInt("PanelAlphaScrollView", 7), 7);
  EXPECT_STREQ(ctx.GetPreferenceString("MorvessaFileSysPrefix", "/flash"), "/flash");
  EXPECT_FALSE(ctx.AskYesNo("Continue?", "Question"));
  EXPECT_EQ(ctx.GetCommandList(), nullptr);
}

TEST(EditorContext, ScopeInstallsAndRestores) {
  CNX_EditorContextFixture outer, inner;
  outer.SetLogicalCounts(3, 4);
  {
    CNX_EditorContextScope a(outer);
    EXPECT_EQ(GetEditorContext().GetSourceCount(), 3);
    {
      // Each scope puts back the context it replaced, so scopes must end in reverse order: inner
      // gives way to outer, and outer to the null context.
      CNX_EditorContextScope b(inner);
      EXPECT_EQ(&GetEditorContext(), &inner);
    }
    EXPECT_EQ(&GetEditorContext(), &outer);
  }
  EXPECT_NE(&GetEditorContext(), &outer);
  EXPECT_FALSE(GetEditorContext().AreLogicalCountsKnown());
}

TEST(EditorContextFixture, NamesCountsAndLevels) {
  CNX_EditorContextFixture ctx;
  EXPECT_FALSE(ctx.AreLogicalCountsKnown());
  ctx.SetSourceNames({"VTR 1", "VTR 2"});
  ctx.SetDestinationNames({"Mon"});
  EXPECT_TRUE(ctx.AreLogicalCountsKnown());
  EXPECT_EQ(ctx.GetSourceCount(), 2);
  EXPECT_EQ(ctx.GetDestinationCount(), 1);
  CString name;
  EXPECT_TRUE(ctx.GetSourceName(1, name));
  EXPECT_STREQ(name, "VTR 2");
  // Two names make indexes 0 and 1 valid; 2 is the first one past the end.
  EXPECT_FALSE(ctx.GetSourceName(2, name));
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_FALSE(ctx.GetDestinationName(-1, name));

  // The last argument makes the counts unknown without hiding them: index 5 of 6 destinations
  // still gets a name, built from its number.
  ctx.SetLogicalCounts(5, 6, FALSE);
  EXPECT_FALSE(ctx.AreLogicalCountsKnown());
  EXPECT_TRUE(ctx.GetDestinationName(5, name));
  EXPECT_STREQ(name, "D5");

  // An empty name still counts as a level, hence three levels, but asking for that name fails. The
  // mask 0x5 enables levels 0 and 2.
  ctx.SetLevels({"Video", "Audio", ""}, 0x5);
  EXPECT_EQ(ctx.GetLevelCount(), 3);
  EXPECT_EQ(ctx.GetLevelEnables(), 0x5u);
  EXPECT_TRUE(ctx.GetLevelName(1, name));
  EXPECT_STREQ(name, "Audio");
  EXPECT_FALSE(ctx.GetLevelName(2, name));
  ctx.SetLevelColors({RGB(255, 0, 0)});
  EXPECT_EQ(ctx.GetLevelColor(0), RGB(255, 0, 0));
  // A level without a colour in the list reads as 0.
  EXPECT_EQ(ctx.GetLevelColor(1), 0u);
}

// ID 12 is added twice; the lookup must return the entry added first.
TEST(EditorContextFixture, SalvosFoundByIdFirstInListOrder) {
  CNX_EditorContextFixture ctx;
  ctx.AddLocalSalvo(12, "Morning");
  ctx.AddLocalSalvo(7, "Evening");
  ctx.AddLocalSalvo(12, "Second twelve");
  CString name;
  EXPECT_TRUE(ctx.FindLocalSalvoName(12, name));
  EXPECT_STREQ(name, "Morning");
  EXPECT_TRUE(ctx.FindLocalSalvoName(7, name));
  EXPECT_STREQ(name, "Evening");
  EXPECT_FALSE(ctx.FindLocalSalvoName(3, name));
  EXPECT_TRUE(name.IsEmpty());
}

TEST(EditorContextFixture, PreferencesQuestionsAndMessages) {
  CNX_EditorContextFixture ctx;
  ctx.SetPreference("PanelAlphaScrollView", 1);
  ctx.SetPreference("MorvessaFileSysPrefix", "/mnt/flash");
  EXPECT_EQ(ctx.GetPreferenceInt("PanelAlphaScrollView", 0), 1);
  EXPECT_EQ(ctx.GetPreferenceInt("UseDownloadTimeStamp", 0), 0);
  EXPECT_STREQ(ctx.GetPreferenceString("MorvessaFileSysPrefix", ""), "/mnt/flash");
  EXPECT_STREQ(ctx.GetHostName(), "testhost");
  EXPECT_EQ(ctx.GetHostAddress(), 0x0100007Fu);
  EXPECT_STREQ(ctx.GetDatabaseName(), "TESTDB");

  // The fixture answers no until SetYesNoAnswer, and records each question whatever the answer.
  EXPECT_FALSE(ctx.AskYesNo("Unrecognised panel?", "Warning"));
  ctx.SetYesNoAnswer(TRUE);
  EXPECT_TRUE(ctx.AskYesNo("Again?", "Warning"));
  ASSERT_EQ(ctx.Questions().size(), 2u);
  EXPECT_EQ(ctx.Questions()[0], "Unrecognised panel?");
  ctx.ReportMessage("The web service did not start.", CNX_EditorContext::kWarning);
  ASSERT_EQ(ctx.Messages().size(), 1u);
  EXPECT_EQ(ctx.Messages()[0].kind, CNX_EditorContext::kWarning);
}

}  // namespace
