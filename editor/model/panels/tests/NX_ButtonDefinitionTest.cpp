/*
 * Tests a key's function code with its two arguments, and the texts and colours derived from them.
 * The plain tests cover argument defaults, typed setters and the stored record. The KeyContext
 * tests need names, levels and commands to resolve arguments against, so the fixture fills an
 * editor context and keeps it in scope while descriptions, captions and a real button are checked.
 */
#include "editor/model/panels/NX_ButtonDefinition.h"

#include <gtest/gtest.h>

#include "common/NXBitFlag.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/core/Archive.h"

namespace {

// A database of 3 sources, 2 destinations, levels Video and Audio (only
// Audio enabled), two categories, two indexes, one salvo and one command.
class KeyContext : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetSourceNames({"VTR 1", "VTR 2", "CAM 1"});
    ctx.SetDestinationNames({"MON 1", "MON 2"});
    // The second argument is the mask of enabled levels: 0x2 is bit 1, Audio. The breakaway cases
    // below depend on Video being off.
    ctx.SetLevels({"Video", "Audio"}, 0x2);
    ctx.SetLevelColors({RGB(1, 2, 3), RGB(4, 5, 6)});
    ctx.SetCategoryNames({"VTR ", "CAM "});
    ctx.SetIndexNames({"1", "2"});
    ctx.AddLocalSalvo(12, "Morning");
    auto* command = new CNX_CommandString;
    command->SetText("Reset");
    commands.Add(command);
    // The context is given the address of the fixture's own list, so the command must be found
    // through it during each test.
    ctx.SetCommandList(&commands);
  }
  CString Text(const CNX_ButtonDefinition& key) {
    // The seed tells a function code that leaves the text alone from one that sets it to an empty
    // string.
    CString text = "unchanged";
    key.GetDisplayText(text);
    return text;
  }

  CNX_EditorContextFixture ctx;
  CNX_CommandList commands;
  // Declared after ctx and commands, so it is destroyed before them and the scope never outlasts
  // the context it refers to.
  CNX_EditorContextScope scope{ctx};
};

TEST(ButtonDefinition, DefaultsOfSetFunctionCode) {
  struct Case {
    int code, arg1, arg2;
  };
  const Case cases[] = {{0, 0, 0},           {1, 0, 0},           {13, 5, 0},      {14, 0xFFFF, 0},
                        {16, -1, -1},        {27, -1, -1},        {28, -1, -1},    {29, -1, -1},
                        {30, 0xFFFF, 0xFFFF}, {31, 0xFFFF, 0},    {32, 0, 0xFFFF}, {33, 0xFFFF, 0xFFFF},
                        {39, 10, 1},         {38, 0, 0}};
  for (const Case& c : cases) {
    // Starts from 99 in both arguments, so a 0 in the table proves that changing the code
    // overwrites old arguments rather than keeping them.
    CNX_ButtonDefinition key(7, 99, 99);
    key.SetFunctionCode(c.code);
    EXPECT_EQ(key.GetArg1(), c.arg1) << c.code;
    EXPECT_EQ(key.GetArg2(), c.arg2) << c.code;
  }
  // The leading blank belongs to the name and shows up again in the description texts, as in "
  // Salvo: Morning".
  EXPECT_STREQ(CNX_ButtonDefinition::FunctionName(4), " Salvo");
  EXPECT_STREQ(CNX_ButtonDefinition::KeyCapName(5), "Global Salvo");
  EXPECT_STREQ(CNX_ButtonDefinition::KeyCapName(36), "Dest Status");
  EXPECT_STREQ(CNX_ButtonDefinition::FunctionName(40), "");
}

TEST(ButtonDefinition, TypedSettersSwitchTheCodeFirst) {
  CNX_ButtonDefinition key(7, 0, 0);
  key.SetChopRate(25);
  EXPECT_EQ(key.GetFunctionCode(), 39);
  EXPECT_EQ(key.GetChopRate(), 25);
  EXPECT_EQ(key.GetChopDuration(), 1);

  // Arg1 does not hold the plain interval: 3 is kept as 15, and the getter turns it back into 3.
  key.SetPollInterval(3);
  EXPECT_EQ(key.GetArg1(), 15);
  EXPECT_EQ(key.GetPollInterval(), 3);
  key.SetSource(4);
  // The key is now a source key, so the interval getter gives 0 instead of interpreting the
  // source's argument.
  EXPECT_EQ(key.GetPollInterval(), 0);
  EXPECT_EQ(key.GetSource(), 4);

  CNX_ButtonDefinition joy(17, 0, 2);
  joy.SetSource(9);  // stays a joystick source
  EXPECT_EQ(joy.GetFunctionCode(), 17);
  CNX_ButtonDefinition xpt(20, 1, 1);
  // As with the joystick key, code 20 already carries a crosspoint, so the setter keeps it instead
  // of switching to the plain crosspoint code.
  xpt.SetCrosspoint(3, 4);
  EXPECT_EQ(xpt.GetFunctionCode(), 20);

  CNX_ButtonDefinition alarm(31);
  alarm.SetSourceAlarm(6, 1);
  // A negative alarm keeps the earlier one, while the target is still replaced: alarm 6 stays and
  // the target goes from 1 to 7.
  alarm.SetSourceAlarm(-2, 7);
  EXPECT_EQ(alarm.GetAlarm(), 6);
  EXPECT_EQ(alarm.GetAlarmTarget(), 7);
  CNX_ButtonDefinition dest;
  dest.SetDestinationAlarm(3, 5);
  EXPECT_EQ(dest.GetAlarm(), 3);
  EXPECT_EQ(dest.GetAlarmTarget(), 5);

  EXPECT_EQ(CNX_ButtonDefinition().GetCategory(), -1);
  EXPECT_EQ(CNX_ButtonDefinition().GetPage(), -1);
  EXPECT_EQ(CNX_ButtonDefinition().GetParametric(), 0xFFFF);
  // Gives the lowest bit set in both masks: 0x6 & 0xC = 0x4, which is level 2. 0x1 & 0x2 share no
  // bit, hence -1.
  EXPECT_EQ(CNX_ButtonDefinition::FirstCommonLevel(0x6, 0xC), 2);
  EXPECT_EQ(CNX_ButtonDefinition::FirstCommonLevel(0x1, 0x2), -1);
}

TEST(ButtonDefinition, StoredFormReadsBackUnsigned) {
  CNX_ButtonDefinition swap(27);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { swap.Serialize(ar); });
  // Four 16-bit words: schema 1, code 27 and two arguments of -1. The words are read back without
  // sign extension, so -1 returns as 65535, and code that tests for an unset argument must accept
  // both values.
  EXPECT_EQ(bytes, (StoredBytes{1, 0, 27, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  CNX_ButtonDefinition back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetArg1(), 65535);
  EXPECT_EQ(back.GetArg2(), 65535);
  // Uses the key that was read, whose arguments already have the unsigned value that a further
  // trip through the archive reproduces.
  EXPECT_TRUE(StoredRoundTrip(back));
  CNX_ButtonDefinition kept(3, 1, 2);
  // An unknown schema stops after its own two bytes, so code and arguments keep their values.
  EXPECT_EQ(LoadFromBytes({2, 0, 1, 0, 1, 0, 1, 0}, [&](CArchive& ar) { kept.Serialize(ar); }), 2);
  EXPECT_TRUE(kept == CNX_ButtonDefinition(3, 1, 2));
}

TEST_F(KeyContext, DescriptionTexts) {
  struct Case {
    int code, arg1, arg2;
    const char* text;
  };
  // Arguments are resolved against the fixture. Breakaway 0xFFFF meets the enabled mask 0x2 at
  // Audio, while 0x1 meets nothing and gives "None". An invalid category or index drops out
  // together with its label, but one invalid destination of a pair is spelled out; if both are
  // invalid, a single "Invalid Dests" replaces them. The alarm names are empty because the fixture
  // sets none. Codes 38 and 40 don't touch the text.
  const Case cases[] = {
      {1, 0, 2, "Source: CAM 1"},
      {19, 0, 7, "Status-Only Source: Invalid"},
      {2, 1, 0, "Destination: MON 2"},
      {3, 0, 1, "Crosspoint: VTR 2 to MON 1"},
      {4, 12, 0, " Salvo: Morning"},
      {4, 13, 0, " Salvo: Invalid"},
      {6, 0, 0, "Command String: Reset"},
      {6, 1, 0, "Command String: Invalid"},
      {14, 0xFFFF, 0, "Breakaway, Level: Audio"},
      {14, 0x1, 0, "Breakaway, Level: None"},
      {16, 0, 1, "Category: VTR , Index: 2"},
      {16, 5, 1, "Index: 2"},
      {16, 5, 5, ""},
      {26, 2, 0, "Page: 3"},
      {27, 0, 1, "Swap: MON 1 & MON 2"},
      {28, 0xFFFF, 1, "Dual Locks: Invalid & MON 2"},
      {29, 65535, -1, "Dual Protects: Invalid Dests"},
      {30, 1, 0, "Alarm: "},
      {31, 0, 1, "Source: VTR 2, Alarm: "},
      {32, 0, 1, "Dest: MON 1, Alarm: "},
      {7, 0, 0, "Take"},
      {38, 0, 0, "unchanged"},
      {40, 0, 0, "unchanged"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Text(CNX_ButtonDefinition(c.code, c.arg1, c.arg2)), c.text) << c.code;
  // After a store and a read the defaults are 65535 instead of -1, and the text must still treat
  // them as invalid.
  CNX_ButtonDefinition swap(27);
  CNX_ButtonDefinition back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { swap.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_STREQ(Text(back), "Swap: Invalid Dests");
}

TEST_F(KeyContext, CaptionsAndColours) {
  CNX_ButtonColor colors;
  colors.SetKeyColor(7, RGB(9, 9, 9));
  colors.SetTextColor(7, RGB(1, 1, 1));
  CNX_ButtonInitializer init;
  init.SetColorTable(&colors);
  struct Case {
    int code, arg1, arg2;
    const char* caption;
  };
  // Captions are shorter than descriptions and fail differently: an unknown salvo reads "Invalid",
  // an unknown command gives an empty caption, and a breakaway without an enabled level falls back
  // to the key cap name. Category keys put the index on a second line, and that line break stays
  // even when the category is missing.
  const Case cases[] = {{0, 0, 0, ""},          {5, 0, 0, ""},         {1, 0, 1, "VTR 2"},  {3, 0, 2, "CAM 1"},
                        {2, 1, 0, "MON 2"},     {4, 99, 0, "Invalid"}, {6, 0, 0, "Reset"},  {6, 4, 0, ""},
                        {14, 0x1, 0, "Breakaway"}, {14, 0x3, 0, "Audio"}, {16, 1, 0, "CAM \n\r1"},
                        {16, -1, 1, "\n\r2"},   {26, 0, 0, "Page 1"},  {30, 4, 0, "Alarm 5"}, {33, 0, 0, "Param 1"},
                        {7, 0, 0, "Take"},      {23, 0, 0, "Clear"},   {36, 0, 0, "Dest Status"}, {41, 0, 0, ""}};
  for (const Case& c : cases) {
    // Starts non-empty, so the cases that expect "" prove that the caption is cleared.
    CString caption = "x";
    init.GetCaption(CNX_ButtonDefinition(c.code, c.arg1, c.arg2), caption);
    EXPECT_STREQ(caption, c.caption) << c.code;
  }
  const auto take = init.GetButtonLook(7, 0, 0);
  EXPECT_EQ(take.face, RGB(9, 9, 9));
  EXPECT_EQ(take.text, RGB(1, 1, 1));
  // A breakaway key takes its face from the level colours: 0x2 selects Audio, RGB(4, 5, 6), with
  // black text. With 0x1 no enabled level matches, so the face comes from the colour table, where
  // code 14 still has its default.
  const auto audio = init.GetButtonLook(14, 0x2, 0);
  EXPECT_EQ(audio.face, RGB(4, 5, 6));
  EXPECT_EQ(audio.text, 0u);
  const auto none = init.GetButtonLook(14, 0x1, 0);
  EXPECT_EQ(none.face, CNX_ButtonColor::kDefaultKeyColor);
}

TEST_F(KeyContext, InitButtonSetsCaptionAndColours) {
  // The UI has to be initialised before the host window and the button are created.
  uitest::InitUi();
  CTestHost host;
  ASSERT_TRUE(host.Open(200, 100));
  CCustomButton key;
  ASSERT_TRUE(key.Create(nullptr, "old", WS_VISIBLE, CRect(10, 10, 90, 60), &host, 100));
  CNX_ButtonColor colors;
  colors.SetKeyColor(7, RGB(9, 9, 9));
  colors.SetTextColor(7, RGB(1, 1, 1));
  CNX_ButtonInitializer init;
  init.SetColorTable(&colors);
  init.InitButton(&key, 7, 0, 0);
  EXPECT_STREQ(key.GetText(), "Take");
  // Each colour setter returns the previous colour, which is how the test reads it. Reading also
  // overwrites it with 0, so each one can be checked only once.
  EXPECT_EQ(key.SetTextColor(0), RGB(1, 1, 1));
  EXPECT_EQ(key.SetFaceColor(0), RGB(9, 9, 9));
  EXPECT_EQ(key.SetCheckedFaceColor(0), RGB(9, 9, 9));
  // An empty caption (code 0) leaves the text.
  init.InitButton(&key, 0, 0, 0);
  EXPECT_STREQ(key.GetText(), "Take");
}

}  // namespace
