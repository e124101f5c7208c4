// The XY panel, the GPIO panel and the unknown-panel placeholder: models,
// defaults, copies, stored records and the factory's codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_UnkownDevice.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Exception.h"

namespace {

using stored_test::DeviceBytes;

// The XY part of a device record: everything after the hard panel's part.
std::size_t XYPartOffset(CXYControlPanel& p) {
  // The qualified call bypasses virtual dispatch and stores the base part alone, so its size is
  // the offset of the XY version word.
  return StoreToBytes([&](CArchive& ar) { p.CHardControlPanel::SerializeDevice(ar); }).size();
}

TEST(XYControlPanel, NewPanel) {
  CXYControlPanel p;
  EXPECT_EQ(p.GetPanelModel(), 1);
  EXPECT_STREQ(p.GetPanelName(), "");
  EXPECT_STREQ(p.GetComment(), "New Panel");
  EXPECT_EQ(p.GetVersionWordA(), 256);
  EXPECT_EQ(p.GetSourceKeyCount(), 32);
  EXPECT_EQ(p.GetDestinationKeyCount(), 32);
  // Key 40 carries source 8, which is 40 - 32. After SetDefaults the same model has source 40
  // there, as a later test shows.
  EXPECT_EQ(p.GetButtonFunction(2, 40), (ButtonFunctionTriple{1, 0, 8}));
  EXPECT_EQ(p.GetNetworkConfig()->GetSystemInfo().GetConfigIpAddress(), 0u);
  EXPECT_EQ(p.GetPanelTraitA(), 1);
  EXPECT_EQ(p.GetPanelTraitB(), 1);
  p.SetWildMapping(1);
  // The wild mapping turns trait B off; it was 1 on the new panel.
  EXPECT_EQ(p.GetPanelTraitB(), 0);
}

TEST(XYControlPanel, SetPanelModel) {
  CXYControlPanel p;
  // The result is the model the panel had before the call, not the new one.
  EXPECT_EQ(p.ChangePanelModel(3), 1);
  EXPECT_EQ(p.GetSourceKeyCount(), 64);
  EXPECT_EQ(p.GetDestinationKeyCount(), 1);
  EXPECT_EQ(p.GetHardwareCode(), 0);
  EXPECT_EQ(p.GetDeviceType(), 0x02);
  EXPECT_EQ(p.ChangePanelModel(57), 3);
  EXPECT_EQ(p.GetHardwareCode(), 37);
  EXPECT_EQ(p.GetDeviceType(), 0x51);
  // A refusal also returns the current model, just as a change would. Only GetPanelModel tells the
  // two apart.
  EXPECT_EQ(p.ChangePanelModel(40), 57);  // not an XY model: nothing changes
  EXPECT_EQ(p.GetPanelModel(), 57);
  EXPECT_EQ(p.GetDeviceType(), 0x51);
}

TEST(XYControlPanel, CommentAndCounters) {
  CXYControlPanel p;
  const char* pszLong = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
  // A refused comment returns the very pointer passed in and leaves the old text. 20 characters
  // are one too many, since the 20-byte field also holds the terminator.
  EXPECT_EQ(p.SetComment(pszLong), pszLong);
  EXPECT_STREQ(p.GetComment(), "New Panel");
  const char* pszShort = "ABCDEFGHIJKLMNOPQRS";
  // On success the pointer is just past the terminator: 19 characters plus the zero make 20.
  EXPECT_EQ(p.SetComment(pszShort), pszShort + 20);
  EXPECT_STREQ(p.GetComment(), pszShort);
  // The setters return the previous value, which is 0 on a new panel.
  EXPECT_EQ(p.SetStoredCrc(0x1234), 0);
  EXPECT_EQ(p.SetHardwareCode(7), 0);
}

TEST(XYControlPanel, FactoryDefaultsOfTheCQSAndCQXModels) {
  CNX_EditorContextFixture ctx;
  ctx.SetLevels({"V", "A1", "A2"}, 0x5);
  // The context must be in place before CreateDevice, because the factory defaults read the
  // enabled levels from it.
  CNX_EditorContextScope scope(ctx);
  RegisterControlPanelClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x46));
  auto* cqs = dynamic_cast<CXYControlPanel*>(device.get());
  ASSERT_NE(cqs, nullptr);
  EXPECT_EQ(cqs->GetPanelModel(), 50);
  // Keys 0-15 are the alarm keys, one for each of the 16 alarms counted below, and keys 25-31
  // match the 7 parametrics. Keys 16-24 between them are left empty.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cqs->GetButtonFunction(2, i).code, 31) << i;
  for (int i = 16; i <= 24; ++i) EXPECT_EQ(cqs->GetButtonFunction(2, i), (ButtonFunctionTriple{0, 0, 0})) << i;
  for (int i = 25; i <= 31; ++i) EXPECT_EQ(cqs->GetButtonFunction(2, i).code, 33) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cqs->GetButtonFunction(1, i), (ButtonFunctionTriple{2, i, 0})) << i;
  EXPECT_EQ(cqs->GetAlarmsManager()->GetCount(), 16);
  EXPECT_EQ(cqs->GetParametricManager()->GetCount(), 7);
  // arg1 of an alarm key is an ID to be looked up in the panel's alarms manager. The parametric
  // keys work the same way through their own manager.
  const CNX_Alarm* pAlarm = cqs->GetAlarmsManager()->FindAlarm(cqs->GetButtonFunction(2, 3).arg1);
  ASSERT_NE(pAlarm, nullptr);
  EXPECT_EQ(std::string(pAlarm->GetName()), "Src Alarm");
  EXPECT_EQ(pAlarm->GetEntry(0)->alarmType, 27);
  EXPECT_EQ(pAlarm->GetEntry(0)->module, 9);
  const CNX_Parametric* pSet = cqs->GetParametricManager()->FindParametric(cqs->GetButtonFunction(2, 26).arg1);
  ASSERT_NE(pSet, nullptr);
  EXPECT_EQ(std::string(pSet->GetName()), "Cross Fade");
  EXPECT_EQ(pSet->GetRuleCount(), 2);
  EXPECT_EQ(cqs->GetValidLevelFlags()->Value(), 0x5u);  // levels as the system enables them

  std::unique_ptr<CNX_DownloadableDevice> device51(CNX_DownloadableDevice::CreateDevice(0x47));
  auto* cqx = dynamic_cast<CXYControlPanel*>(device51.get());
  ASSERT_NE(cqx, nullptr);
  // A code 3 key names a destination in arg1 and a source in arg2: here destination 4 and source
  // 1.
  EXPECT_EQ(cqx->GetButtonFunction(2, 17), (ButtonFunctionTriple{3, 4, 1}));
  // On this model group 1 carries alarm and transition keys as well, where the 0x46 panel has
  // destinations on keys 0-7.
  EXPECT_EQ(cqx->GetButtonFunction(1, 4).code, 30);
  EXPECT_EQ(cqx->GetButtonFunction(1, 7).code, 33);
  EXPECT_EQ(std::string(cqx->GetParametricManager()->FindParametric(cqx->GetButtonFunction(1, 7).arg1)->GetName()),
            "Slow");
}

// The transition keys' rules take their parameter key from the definitions
// the document read: the 'x' parameter of the transition's command in the
// shipped "ParametricInfo.xml"; without definitions the key is 0.
TEST(XYControlPanel, TransitionRulesTakeTheirParameterKeyFromTheDefinitions) {
  // The fixture gets the address of this object, so it is declared outside the loop and outlives
  // each context built there.
  CValidParametricInformation definitions;
  // Load returns 0 on success. ALARMS_RESOURCES has to be a string literal, as it is joined to the
  // file name at compile time.
  ASSERT_EQ(definitions.Load(ALARMS_RESOURCES "/ParametricInfo.xml"), 0);
  RegisterControlPanelClasses();
  const struct {
    const char* what;
    const CValidParametricInformation* definitions;
    int cutKey, slowKey;
  } cases[] = {{"shipped definitions", &definitions, 3, 4}, {"no definitions", nullptr, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own context and scope, so the second one cannot see the definitions of
    // the first.
    CNX_EditorContextFixture ctx;
    ctx.SetValidParametrics(c.definitions);
    CNX_EditorContextScope scope(ctx);
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x46));
    auto* cqs = dynamic_cast<CXYControlPanel*>(device.get());
    ASSERT_NE(cqs, nullptr);
    const CNX_Parametric* pCut = cqs->GetParametricManager()->FindParametric(cqs->GetButtonFunction(2, 25).arg1);
    const CNX_Parametric* pSlow = cqs->GetParametricManager()->FindParametric(cqs->GetButtonFunction(2, 30).arg1);
    ASSERT_NE(pCut, nullptr);
    ASSERT_NE(pSlow, nullptr);
    EXPECT_EQ(std::string(pCut->GetName()), "Cut");
    EXPECT_EQ(std::string(pSlow->GetName()), "Slow");
    // Both rules of a transition carry the same parameter key. The command, 64 for "Cut", does not
    // depend on the definitions; only the key falls back to 0.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(pCut->GetRule(i)->GetParameterId(), c.cutKey) << i;
      EXPECT_EQ(pCut->GetRule(i)->GetCommand(), 64) << i;
      EXPECT_EQ(pSlow->GetRule(i)->GetParameterId(), c.slowKey) << i;
    }
  }
}

TEST(XYControlPanel, StandardDualBusAndModel52Defaults) {
  CXYControlPanel p;
  p.ChangePanelModel(7);
  // A leftover function on key 1, to show that SetDefaults resets that key to {0, 0, 0} on this
  // model.
  p.SetButtonFunction(0, 1, {13, 0, 0});
  p.SetDefaults();
  EXPECT_EQ(p.GetButtonFunction(0, 0), (ButtonFunctionTriple{8, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(0, 1), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(p.GetButtonFunction(2, 40), (ButtonFunctionTriple{1, 0, 8}));

  CXYControlPanel s;
  // SetDefaults renumbers a destination key to its own position, so {2, 9, 9} on key 5 becomes {2,
  // 5, 0}. The code 7 key next to it keeps its arguments.
  s.SetButtonFunction(2, 5, {2, 9, 9});
  s.SetButtonFunction(2, 6, {7, 9, 9});
  s.SetDefaults();
  EXPECT_EQ(s.GetButtonFunction(2, 5), (ButtonFunctionTriple{2, 5, 0}));
  EXPECT_EQ(s.GetButtonFunction(2, 6), (ButtonFunctionTriple{7, 9, 9}));
  EXPECT_EQ(s.GetButtonFunction(2, 40), (ButtonFunctionTriple{1, 0, 40}));
  EXPECT_EQ(s.GetButtonFunction(0, 1), (ButtonFunctionTriple{9, 0, 0}));

  CXYControlPanel m;
  // Gives the panel 34 alarms, so that the later count of 0 shows SetDefaults removing them on
  // model 52.
  m.SetUpAlarmKeys(2, 32, 4);
  EXPECT_EQ(m.GetAlarmsManager()->GetCount(), 34);
  EXPECT_EQ(m.GetAlarmsManager()->FindAlarm(m.GetButtonFunction(1, 3).arg1)->GetEntry(0)->alarmType, 57);
  m.ChangePanelModel(52);
  m.SetDefaults();
  EXPECT_EQ(m.GetAlarmsManager()->GetCount(), 0);
  EXPECT_EQ(m.GetButtonFunction(2, 3), (ButtonFunctionTriple{1, 0, 3}));
}

TEST(XYControlPanel, AssignmentAndComparisonNeedTheSameClass) {
  CXYControlPanel xy;
  CNX_GPIOPanel gpio;
  gpio.SetPanelName("Contacts");
  gpio.ChangeGPIModel(22);
  // The cast picks the base class's assignment. As the two panels are of different classes nothing
  // is copied, not even the name and model that both have.
  static_cast<CNX_DownloadableDevice&>(xy) = gpio;
  EXPECT_STREQ(xy.GetPanelName(), "");
  EXPECT_EQ(xy.GetPanelModel(), 1);
  EXPECT_FALSE(xy.operator==(static_cast<const CNX_DownloadableDevice&>(gpio)));

  CXYControlPanel a;
  a.SetComment("Rack 4");
  a.SetStoredCrc(0x55AA);
  a.SetNamesCRC(0x1111);
  CXYControlPanel b;
  b = a;
  EXPECT_STREQ(b.GetComment(), "Rack 4");
  EXPECT_TRUE(b.operator==(static_cast<const CNX_DownloadableDevice&>(a)));
  // The names CRC takes part in the comparison, so two panels alike in all else differ once it
  // changes.
  b.SetNamesCRC(0x2222);
  EXPECT_FALSE(b.operator==(static_cast<const CNX_DownloadableDevice&>(a)));
}

// The XY part of the device record, version by version.
TEST(XYControlPanel, DeviceRecordVersions) {
  CXYControlPanel p;
  p.SetComment("Studio");
  p.SetStoredCrc(0xABCD);
  p.SetHardwareCode(5);
  p.SetReservedWord(0xFFFF);
  p.SetVersionWordA(0x0203);
  p.SetFirmwareVersion(0x0304);
  p.SetWildMapping(1);
  const std::size_t at = XYPartOffset(p);
  StoredBytes v2 = DeviceBytes(p);
  // 4 bytes for the version and mapping words, 20 for the comment field and 6 for the rest of the
  // body.
  ASSERT_EQ(v2.size(), at + 4 + 20 + 6);
  EXPECT_EQ(v2[at], 2);
  EXPECT_EQ(v2[at + 2], 1);  // the wild mapping's low bits
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&v2[at + 4])), "Studio");

  struct Case {
    WORD version;
    bool readsBody;
    int versionWordA;
  } cases[] = {{1, true, 0x0506}, {2, true, 0x0203}, {0, false, 0x0203}, {3, false, 0x0203}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // The record is put together again: the base part unchanged, a version word with the case's
    // number, then the body of the version 2 record.
    StoredBytes bytes(v2.begin(), v2.begin() + static_cast<long>(at));
    bytes.push_back(static_cast<BYTE>(c.version));
    bytes.push_back(0);
    bytes.insert(bytes.end(), v2.begin() + static_cast<long>(at + 2), v2.end());
    // Version 1 has two more words at its end, low byte first: 0x0506 for version word A and
    // 0x0708 for the firmware version.
    if (c.version == 1) {
      bytes.push_back(0x06);
      bytes.push_back(0x05);
      bytes.push_back(0x08);
      bytes.push_back(0x07);
    }
    CXYControlPanel q;
    // Set to 1 so that a load shows its effect: reading the body leaves the mapping at 0, although
    // the record stores 1, while an unknown version leaves it at 1.
    q.SetWildMapping(1);
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); });
    if (c.readsBody) {
      EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));
      EXPECT_STREQ(q.GetComment(), "Studio");
      EXPECT_EQ(q.GetStoredCrc(), 0xABCD);
      EXPECT_EQ(q.GetReservedWord(), 0xFFFF);
      EXPECT_EQ(q.GetWildMapping(), 0);
      if (c.version == 1) {
        EXPECT_EQ(q.GetFirmwareVersion(), 0x0708);
      }
    } else {
      // For versions 0 and 3 the read stops after the version word and the XY fields keep their
      // constructed values; with TRUE the same bytes throw.
      EXPECT_EQ(reached, static_cast<LONGLONG>(at + 2));
      EXPECT_STREQ(q.GetComment(), "New Panel");
      EXPECT_EQ(q.GetWildMapping(), 1);
      EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { q.SerializeDevice(ar); }, TRUE), CArchiveException);
    }
    // Version word A also comes with the base part. It is 0x0203 even when the XY version is
    // refused, so a refused load still changes the panel; version 1 then overrides it with its own
    // word.
    EXPECT_EQ(q.GetVersionWordA(), c.versionWordA);
  }
}

TEST(XYControlPanel, StoredRecordsRoundTrip) {
  CXYControlPanel p;
  p.ChangePanelModel(53);
  p.SetComment("Round");
  p.SetButtonFunction(2, 1, {31, 4, -1});
  // The device record, the device ID and the full Serialize are separate formats, so each has its
  // own round trip.
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CXYControlPanel(); },
                              [](CXYControlPanel& x, CArchive& ar) { x.SerializeDevice(ar); }));
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CXYControlPanel(); },
                              [](CXYControlPanel& x, CArchive& ar) { x.SerializeDeviceID(ar); }));
  EXPECT_TRUE(StoredRoundTrip(p, [] { return CXYControlPanel(); },
                              [](CXYControlPanel& x, CArchive& ar) { x.Serialize(ar); }));
  const StoredBytes body1 = StoreToBytes([&](CArchive& ar) { p.Serialize(ar); });
  // The last 30 bytes are the size of the XY part, 4 + 20 + 6, as in the device record; 612 bytes
  // come before it.
  EXPECT_EQ(body1.size(), 612u + 30u);
}

TEST(XYControlPanel, LoadTrimsKeysOnlyWhenTheCountsAreKnown) {
  CXYControlPanel p;
  p.SetButtonFunction(2, 2, {1, 0, 20});
  p.SetButtonFunction(1, 3, {2, 9, 0});
  // Stored before any context is in place, so the out-of-range source 20 and destination 9 are in
  // the bytes.
  const StoredBytes bytes = DeviceBytes(p);
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  // FALSE marks the counts as not known. Keys are then kept as stored, since trimming against such
  // counts could wipe good ones.
  ctx.SetLogicalCounts(10, 5, FALSE);
  CXYControlPanel kept;
  LoadFromBytes(bytes, [&](CArchive& ar) { kept.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(kept.GetButtonFunction(2, 2), (ButtonFunctionTriple{1, 0, 20}));
  ctx.SetLogicalCounts(10, 5, TRUE);
  CXYControlPanel trimmed;
  LoadFromBytes(bytes, [&](CArchive& ar) { trimmed.SerializeDevice(ar); }, TRUE);
  // With 10 sources and 5 destinations known, source 20 and destination 9 are cleared to {0, 0,
  // 0}. Source 3 and destination 4, the last valid one, stay.
  EXPECT_EQ(trimmed.GetButtonFunction(2, 2), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(trimmed.GetButtonFunction(2, 3), (ButtonFunctionTriple{1, 0, 3}));
  EXPECT_EQ(trimmed.GetButtonFunction(1, 3), (ButtonFunctionTriple{0, 0, 0}));
  EXPECT_EQ(trimmed.GetButtonFunction(1, 4), (ButtonFunctionTriple{2, 4, 0}));
}

TEST(GPIOPanel, ModelsAndTraits) {
  CNX_GPIOPanel p;
  EXPECT_EQ(p.ChangeGPIModel(26), 1);
  EXPECT_EQ(p.GetSourceKeyCount(), 64);
  EXPECT_EQ(p.GetDestinationKeyCount(), 0);
  EXPECT_EQ(p.GetHardwareCode(), 17);
  EXPECT_EQ(p.GetDeviceType(), 0x17);
  // Model 3 is fine for ChangePanelModel but not a GPIO model, so it is refused here and the
  // current model 26 comes back.
  EXPECT_EQ(p.ChangeGPIModel(3), 26);
  EXPECT_EQ(p.GetPanelModel(), 26);
  EXPECT_EQ(p.GetPanelTraitA(), 0);
  EXPECT_EQ(p.GetPanelTraitB(), 0);
}

TEST(UnknownPanel, Placeholder) {
  RegisterControlPanelClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x1A));
  auto* p = dynamic_cast<CNX_UnkownDevice*>(device.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetPanelModel(), 40);
  EXPECT_EQ(p->GetHardwareCode(), 24);
  EXPECT_FALSE(p->IsDownloadable());
  // Download does nothing for this class: it takes a null channel and returns 0.
  EXPECT_EQ(p->Download(nullptr), 0);
  EXPECT_TRUE(p->IsUnknownDevice());
}

// Every panel code the factory knows makes its class, set up by the type
// table, whose device record round-trips.
TEST(ControlPanelFactory, EveryXYFamilyCode) {
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope(ctx);
  RegisterControlPanelClasses();
  for (int code = 0; code <= 0x51; ++code) {
    // Code 0x1A, the placeholder's, is let through by name whatever IsControlPanelType says of it.
    if (!CNX_DownloadableDevice::IsControlPanelType(code) && code != 0x1A) continue;
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(code));
    auto* xy = dynamic_cast<CXYControlPanel*>(device.get());
    // Codes in the range that make panels of another family, such as 0x38 for the Vestra ABA, are
    // passed over.
    if (xy == nullptr) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(xy->GetDeviceType(), code);
    // The model has to lead back to the code it was made from, so the type table must agree in
    // both directions.
    EXPECT_EQ(CNX_DownloadableDevice::PanelNumberToDeviceType(xy->GetPanelModel()), code);
    const bool bGPI = code >= 0x12 && code <= 0x19;
    EXPECT_EQ(dynamic_cast<CNX_GPIOPanel*>(xy) != nullptr, bGPI);
    if (code >= 0x4D) {
      EXPECT_GT(xy->GetLCDLegends().GetCount(), 0);
      EXPECT_EQ(xy->GetNetworkConfig()->GetPortCount(), 3);
    }
    std::unique_ptr<CNX_DownloadableDevice> fresh(CNX_DownloadableDevice::CreateDevice(code));
    const StoredBytes first = DeviceBytes(*device);
    LoadFromBytes(first, [&](CArchive& ar) { fresh->SerializeDevice(ar); }, TRUE);
    // Comparing stored bytes needs no operator==: whatever the record holds must come back the
    // same after a load into a second, fresh device.
    EXPECT_EQ(DeviceBytes(*fresh), first);
  }
}

}  // namespace

#include <array>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"

namespace {

// A real panel's legend draws the document's icons, which it reaches
// through the editor context: icon 1 (black on its left half) at size 16
// lands at (10, 4) as a black 8 x 16 block; a number past the document's
// icons, -1 and 65535 draw nothing.
TEST(XYControlPanel, LegendsDrawTheDocumentsIcons) {
  CNX_EditorContextFixture context;
  std::vector<COLORREF> white(32 * 32, RGB(255, 255, 255)), halfBlack = white;
  // Pixels lie row by row, 32 to a row, so (x, y) is at y * 32 + x; columns 0-15 become black.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) halfBlack[static_cast<size_t>(y) * 32 + x] = RGB(0, 0, 0);
  context.SetIcons({white, halfBlack});
  CNX_EditorContextScope scope(context);
  CXYControlPanel panel;
  // The panel was given no icons itself; the count of 2 reaches it through the context.
  EXPECT_EQ(panel.GetIconCount(), 2);

  PanelLCDDisplayObject legend;
  legend.showText = 0;
  legend.useDefaultText = 0;
  legend.useDefaultIcon = 0;
  legend.showIcon = 1;
  legend.iconX = 10;
  legend.iconY = 4;
  // Scaling 32 pixels to 16 halves the black half from 16 columns to 8, so it covers x 10-17 and y
  // 4-19.
  legend.iconSize = 16;
  legend.CreateImageBitmap();
  // The download form: two pixels a byte, 0 white and 15 black.
  auto dark = [&legend, &panel](int index) {
    // The lambda changes the shared legend, so each call composes anew over the image of the call
    // before.
    legend.iconIndex = index;
    legend.ComposeImage(panel);
    std::array<BYTE, PanelLCDDisplayObject::kImageBytes> bytes{};
    legend.GetImageBytes(bytes.data());
    std::string picture;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 36; ++x) {
        // An even x is in the low half of the byte, an odd x in the high half. Rows are 36 wide,
        // an even number, so x alone decides. Pixel (11, 4) is number 155, in the high half of
        // byte 77.
        const BYTE b = bytes[static_cast<size_t>(y * 36 + x) / 2];
        picture += ((x % 2 ? b >> 4 : b & 0x0F) == 15) ? '#' : '.';
      }
    return picture;
  };
  std::string expected;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 36; ++x) expected += (x >= 10 && x < 18 && y >= 4 && y < 20) ? '#' : '.';
  EXPECT_EQ(dark(1), expected);
  // Icon 0 exists but is all white, so it too leaves the picture blank. These calls come after
  // dark(1), so they also show that composing clears the black block drawn before.
  for (int index : {0, 2, -1, 65535}) EXPECT_EQ(dark(index), std::string(36 * 24, '.')) << index;
}

}  // namespace
