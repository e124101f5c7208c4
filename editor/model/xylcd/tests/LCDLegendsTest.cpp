#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// A panel with settable keys; a source key's text is its source's name,
// other keys show "Key <code>".
class PanelFixture : public CNX_LCDKeySource {
 public:
  int type = 0x4E;
  std::map<std::pair<int, int>, ButtonFunctionTriple> keys;
  std::map<int, std::string> sourceNames;

  int GetDeviceType() const override { return type; }
  ButtonFunctionTriple GetButtonFunction(int nBank, int nIndex) const override {
    auto it = keys.find({nBank, nIndex});
    return it == keys.end() ? ButtonFunctionTriple() : it->second;
  }
  CString GetKeyDisplayText(const ButtonFunctionTriple& t) const override {
    if (t.code == 1) {
      auto it = sourceNames.find(t.arg2);
      return it == sourceNames.end() ? CString("") : CString(it->second.c_str());
    }
    return CString(("Key " + std::to_string(t.code)).c_str());
  }
  BOOL GetAlarmName(int nId, CString& name) const override {
    if (nId != 4) return FALSE;
    name = "Fire Alarm";
    return TRUE;
  }
  BOOL GetRuleSetName(int, CString&) const override { return FALSE; }
  int GetSourceIconIndex(int nSource) const override { return 100 + nSource; }
  int GetDestinationIconIndex(int nDestination) const override { return 200 + nDestination; }
};

// A legend record of version 1 or 2, field by field.
StoredBytes OldLegend(int version, int level, const char* colour) {
  return StoreToBytes([&](CArchive& ar) {
    ar << WORD(version);
    for (int v : {2, 5, 1, 0, 3}) ar << WORD(v);  // bank, index, code, arg1, arg2
    ar << CString("Default Font");
    for (int v : {12, 0, 0, 0}) ar << WORD(v);
    for (int i = 0; i < 4; ++i) {
      if (version == 1) ar << WORD(7); else ar << LONG(7);
    }
    ar << WORD(1) << WORD(1) << CString("") << CString("");
    ar << WORD(0) << WORD(0);  // opaque, centre off
    for (int i = 0; i < 2; ++i) {
      if (version == 1) ar << WORD(9); else ar << LONG(9);
    }
    for (int v : {24, 1, 1, 3}) ar << WORD(v);  // icon size, use default, show, index
    ar << WORD(level);
    if (version == 2) ar << CString(colour);
  });
}

PanelLCDDisplayObject LoadLegend(const StoredBytes& bytes) {
  PanelLCDDisplayObject legend;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { legend.Serialize(ar); }, TRUE), LONGLONG(bytes.size()));
  return legend;
}

TEST(LCDLegend, IconMinusOneReadsBack65535) {
  PanelLCDDisplayObject legend;
  EXPECT_EQ(legend.iconIndex, -1);
  PanelLCDDisplayObject back = LoadLegend(StoreToBytes([&](CArchive& ar) { legend.Serialize(ar); }));
  EXPECT_EQ(back.iconIndex, 65535);
  EXPECT_EQ(back.arg1, 65535);
  legend.iconIndex = 3;
  legend.arg1 = legend.arg2 = 0;
  legend.line1 = "VTR";
  legend.line2 = "12";
  legend.CentreLines();  // a load recomputes them with centre text on
  EXPECT_TRUE(StoredRoundTrip(legend));
}

TEST(LCDLegend, OlderVersions) {
  struct Case {
    const char* colour;
    int ig, ir, ag, ar;
  } cases[] = {{"Red", 0, 9, 0, 9}, {"Amber", 9, 9, 9, 9}, {"Green", 9, 0, 9, 0}, {"red", 2, 0, 15, 0}};
  for (const Case& c : cases) {
    PanelLCDDisplayObject legend = LoadLegend(OldLegend(2, 9, c.colour));
    EXPECT_EQ(legend.inactiveGreen, c.ig) << c.colour;
    EXPECT_EQ(legend.inactiveRed, c.ir) << c.colour;
    EXPECT_EQ(legend.activeGreen, c.ag) << c.colour;
    EXPECT_EQ(legend.activeRed, c.ar) << c.colour;
    EXPECT_EQ(legend.line1X, 7);
    EXPECT_EQ(legend.iconX, 9);
  }
  PanelLCDDisplayObject v1 = LoadLegend(OldLegend(1, 6, nullptr));
  EXPECT_EQ(v1.inactiveGreen, 6);
  EXPECT_EQ(v1.activeGreen, 6);
  EXPECT_EQ(v1.inactiveRed, 0);
  EXPECT_EQ(v1.activeRed, 0);
  EXPECT_EQ(v1.iconX, 0);
  EXPECT_EQ(v1.iconY, 0);
  EXPECT_EQ(v1.line1X, 0);
  EXPECT_EQ(v1.line2Y, 0);
  EXPECT_EQ(v1.inverseImage, 1);
  EXPECT_EQ(v1.alarmGreen, 0);
  EXPECT_EQ(v1.alarmRed, 15);

  // Centre text on: positions recomputed after the load.
  PanelLCDDisplayObject centred;
  centred.line1 = "AB";
  centred.line2 = "";
  centred.line1X = 30;
  PanelLCDDisplayObject back = LoadLegend(StoreToBytes([&](CArchive& ar) { centred.Serialize(ar); }));
  EXPECT_EQ(back.line1X, 12);
  EXPECT_EQ(back.line1Y, 8);
  PanelLCDDisplayObject empty;
  back = LoadLegend(StoreToBytes([&](CArchive& ar) { empty.Serialize(ar); }));
  EXPECT_EQ(back.line1X, 5);
  EXPECT_EQ(back.line1Y, 5);
  EXPECT_EQ(back.line2X, 5);
  EXPECT_EQ(back.line2Y, 15);

  // Version 5 reads nothing more (an error when strict).
  PanelLCDDisplayObject unchanged;
  EXPECT_EQ(LoadFromBytes({0x05, 0x00}, [&](CArchive& ar) { unchanged.Serialize(ar); }), 2);
  EXPECT_THROW(LoadFromBytes({0x05, 0x00}, [&](CArchive& ar) { unchanged.Serialize(ar); }, TRUE), CArchiveException);
}

TEST(LCDLegend, BuildForPanel) {
  PanelFixture panel;
  panel.keys[{2, 32}] = {1, 0, 7};
  panel.sourceNames[7] = "  VTR 12 Left ";
  PanelLCDDisplayContainer container;
  container.BuildForPanel(panel);
  EXPECT_EQ(container.GetCount(), 64);
  EXPECT_EQ(container.GetLegend(8)->bank, 2);
  EXPECT_EQ(container.GetLegend(8)->index, 32);
  EXPECT_EQ(container.GetLegend(15)->index, 39);
  const PanelLCDDisplayObject& l8 = *container.GetLegend(8);
  EXPECT_EQ(std::string(l8.line1), "VTR");
  EXPECT_EQ(std::string(l8.line2), "12 Left");
  EXPECT_EQ(l8.iconIndex, 107);
  EXPECT_EQ(l8.line1X, 9);
  EXPECT_EQ(l8.line1Y, 3);
  EXPECT_EQ(l8.line2X, 0);  // 18 - 21 raised to 0
  EXPECT_EQ(l8.line2Y, 13);
  EXPECT_EQ(l8.showIcon, 0);
  EXPECT_EQ(l8.iconX, 6);

  panel.type = 0x4D;
  container.BuildForPanel(panel);
  EXPECT_EQ(container.GetLegend(8)->bank, 2);
  EXPECT_EQ(container.GetLegend(8)->index, 0);
  EXPECT_EQ(container.GetLegend(16)->bank, 1);
  EXPECT_EQ(container.GetLegend(16)->index, 8);

  panel.type = 0x51;
  container.BuildForPanel(panel);
  EXPECT_EQ(container.GetCount(), 16);

  const PanelLCDDisplayObject before = *container.GetLegend(3);
  panel.type = 0x4C;
  container.BuildForPanel(panel);
  EXPECT_EQ(container.GetCount(), 0);
  EXPECT_TRUE(*container.GetLegend(3) == before);

  // An alarm key shows the alarm's name; one-word texts fill line 1 only.
  panel.type = 0x4F;
  panel.keys[{2, 0}] = {30, 4, 0};
  panel.keys[{2, 1}] = {30, 5, 0};
  container.BuildForPanel(panel);
  EXPECT_EQ(std::string(container.GetLegend(0)->line1), "Fire");
  EXPECT_EQ(std::string(container.GetLegend(0)->line2), "Alarm");
  EXPECT_EQ(std::string(container.GetLegend(1)->line1), "Key");
  EXPECT_EQ(std::string(container.GetLegend(1)->line2), "30");
  EXPECT_EQ(container.GetLegend(1)->iconIndex, -1);
}

TEST(LCDLegend, RefreshFollowsSwappedKeys) {
  PanelFixture panel;
  panel.type = 0x4F;
  panel.keys[{2, 0}] = {1, 0, 1};
  panel.keys[{2, 1}] = {1, 0, 2};
  panel.sourceNames = {{1, "CAM 1"}, {2, "CAM 2"}};
  PanelLCDDisplayContainer container;
  container.BuildForPanel(panel);
  container.GetLegend(0)->activeRed = 5;  // a look of its own
  container.GetLegend(1)->activeRed = 9;
  std::swap(panel.keys[{2, 0}], panel.keys[{2, 1}]);
  container.RefreshFromPanel(panel);
  EXPECT_EQ(container.GetLegend(0)->activeRed, 9);
  EXPECT_EQ(container.GetLegend(0)->index, 0);
  EXPECT_EQ(std::string(container.GetLegend(0)->line2), "2");
  EXPECT_EQ(container.GetLegend(1)->activeRed, 5);
  EXPECT_EQ(container.GetLegend(1)->index, 1);

  // A new assignment takes its default text and icon, the look stays.
  panel.keys[{2, 0}] = {2, 3, 0};
  container.RefreshFromPanel(panel);
  EXPECT_EQ(std::string(container.GetLegend(0)->line1), "Key");
  EXPECT_EQ(container.GetLegend(0)->iconIndex, 203);
  EXPECT_EQ(container.GetLegend(0)->activeRed, 9);
}

// A legend of version 4, the container of version 2 and the page records
// written out by hand: words, the class library's texts (a byte of length,
// then the characters) and the positions as dwords.
TEST(LCDContainers, StoredRecordsWrittenOutByHand) {
  using stored_test::ByteBuilder;
  PanelLCDDisplayObject legend;
  legend.bank = 1;
  legend.index = 5;
  legend.code = 2;
  legend.arg1 = 9;
  legend.arg2 = -1;
  legend.fontName = "Arial";
  legend.fontSize = 14;
  legend.bold = 1;
  legend.underline = 1;
  legend.line1X = 3;
  legend.line1Y = 4;
  legend.line2X = 5;
  legend.line2Y = 70000;
  legend.useDefaultText = 0;
  legend.line1 = "CAM";
  legend.line2 = "1";
  legend.opaque = 1;
  legend.centre = 0;
  legend.iconX = 6;
  legend.iconY = -2;
  legend.iconSize = 20;
  legend.useDefaultIcon = 0;
  legend.iconIndex = 3;
  legend.inactiveRed = 1;
  legend.activeRed = 4;
  legend.inverseImage = 0;
  legend.alarmGreen = 7;
  legend.alarmRed = 8;
  const StoredBytes legendBytes = ByteBuilder()
                                      .Words({4, 1, 5, 2, 9, 0xFFFF})  // version, bank, index, code, arguments
                                      .Str8("Arial")
                                      .Words({14, 1, 0, 1})            // size, bold, italic, underline
                                      .I32(3).I32(4).I32(5).I32(70000)  // line positions
                                      .Words({0, 1})                   // use default text, show text
                                      .Str8("CAM").Str8("1")
                                      .Words({1, 0})                   // opaque, centre
                                      .I32(6).I32(-2)                  // icon position
                                      .Words({20, 0, 1, 3})            // icon size, default, shown, index
                                      .Words({2, 1, 15, 4, 0, 7, 8})   // colours, inverse image, alarm colours
                                      .Get();
  PanelLCDDisplayContainer container;
  container.SetCount(1);
  *container.GetLegend(0) = legend;
  container.contrast = 20;
  container.aux1Brightness = 3;
  container.aux1Background = 4;
  container.aux2Brightness = 5;
  container.aux2Background = 6;
  PanelLCDPageButton source, destination;
  source.SetAssignment(1, 0, 4);
  destination.SetAssignment(2, 6, -1);
  PanelLCDPageObject page;
  page.sourceKeys.push_back(source);
  page.destinationKeys.push_back(destination);
  page.destinationKeys.push_back(source);
  page.legends.push_back(legend);
  PanelLCDPageContainer pages;
  pages.AddPage(page);
  const StoredBytes pageBytes = ByteBuilder()
                                    .Words({1, 1, 1, 1, 0, 4})                 // version, 1 source key
                                    .Words({2, 1, 2, 6, 0xFFFF, 1, 1, 0, 4})  // 2 destination keys
                                    .Words({1})                                // 1 legend
                                    .Append(legendBytes)
                                    .Get();
  struct Case {
    const char* what;
    std::function<void(CArchive&)> store;
    StoredBytes expected;
  } cases[] = {
      {"legend", [&](CArchive& ar) { legend.Serialize(ar); }, legendBytes},
      {"container", [&](CArchive& ar) { container.Serialize(ar); },
       ByteBuilder().Words({2, 1, 20}).Append(legendBytes).Words({3, 4, 5, 6}).Get()},
      {"page button", [&](CArchive& ar) { destination.Serialize(ar); }, ByteBuilder().Words({1, 2, 6, 0xFFFF}).Get()},
      {"page", [&](CArchive& ar) { page.Serialize(ar); }, pageBytes},
      {"pages", [&](CArchive& ar) { pages.Serialize(ar); }, ByteBuilder().Words({1, 1}).Append(pageBytes).Get()},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreToBytes(c.store), c.expected) << c.what;
}

TEST(LCDContainers, StorageAndBounds) {
  PanelFixture panel;
  panel.type = 0x4F;
  PanelLCDDisplayContainer container;
  container.BuildForPanel(panel);
  container.aux2Background = 3;
  EXPECT_TRUE(StoredRoundTrip(container));

  // A version-1 container keeps its auxiliary settings.
  PanelLCDDisplayContainer v1;
  v1.aux1Brightness = 4;
  LoadFromBytes({0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}, [&](CArchive& ar) { v1.Serialize(ar); }, TRUE);
  EXPECT_EQ(v1.contrast, 7);
  EXPECT_EQ(v1.aux1Brightness, 4);

  // 65 legends are refused in every mode.
  StoredBytes tooMany = {0x02, 0x00, 0x41, 0x00, 0x10, 0x00};
  tooMany.resize(4000);
  for (BOOL strict : {FALSE, TRUE}) {
    PanelLCDDisplayContainer c;
    EXPECT_THROW(LoadFromBytes(tooMany, [&](CArchive& ar) { c.Serialize(ar); }, strict), CArchiveException);
  }

  // Pages: loads append; counts beyond the bytes are refused.
  PanelLCDPageContainer pages;
  PanelLCDPageObject page;
  PanelLCDPageButton key;
  key.SetAssignment(1, 0, 4);
  page.sourceKeys.push_back(key);
  PanelLCDDisplayObject legend = *container.GetLegend(0);
  legend.arg1 = legend.arg2 = 0;  // -1 would come back as 65535
  legend.iconIndex = 1;
  legend.CentreLines(true);
  page.legends.push_back(legend);
  pages.AddPage(page);
  EXPECT_TRUE(StoredRoundTrip(pages));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { pages.Serialize(ar); });
  LoadFromBytes(bytes, [&](CArchive& ar) { pages.Serialize(ar); }, TRUE);
  EXPECT_EQ(pages.GetPageCount(), 2);
  EXPECT_TRUE(*pages.GetPage(1) == *pages.GetPage(0));
  PanelLCDPageButton defaults;
  EXPECT_TRUE(defaults.GetAssignment() == (ButtonFunctionTriple{0, -1, -1}));
  EXPECT_THROW(LoadFromBytes({0x01, 0x00, 0xFF, 0xFF}, [&](CArchive& ar) { pages.Serialize(ar); }),
               CArchiveException);
  PanelLCDPageObject p;
  EXPECT_THROW(LoadFromBytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x7F},
                             [&](CArchive& ar) { p.Serialize(ar); }),
               CArchiveException);
}

}  // namespace
