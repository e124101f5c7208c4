// The Stravel module definitions in memory: class texts, module defaults
// and firmware words, parameter values as shown, the lookups of the
// definitions and the card operations that turn modules into I/O cards.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

namespace {

// The two flags are set after MakeModule in every case, so a caller that leaves them out gets a
// module with MX and TDM both 0. In these tests nType is 1 for an input module and 0 for an output
// module.
CStravelModule Module(int nId, LPCTSTR lpszName, int nClass, int nType, int nMx = 0, int nTdm = 0) {
  CStravelModule m = stravel_test::MakeModule(nId, lpszName, nClass, nType);
  m.SetMXCard(nMx);
  m.SetTDMCard(nTdm);
  return m;
}

// The name is the description with "SV-" in front, so "MX" is listed as "SV-MX" but looked up as
// "MX". Exactly one direction flag is set, and a class text the rule doesn't know leaves the
// submodule without a class.
CStravelSubmodule Submodule(int nProductId, LPCTSTR lpszDescription, bool bInput, LPCTSTR lpszClass) {
  CStravelSubmodule s;
  s.SetProductId(nProductId);
  s.SetName((std::string("SV-") + lpszDescription).c_str());
  s.SetDescription(lpszDescription);
  s.SetInput(bInput ? 1 : 0);
  s.SetOutput(bInput ? 0 : 1);
  s.AddClassFromText(lpszClass);
  return s;
}

}  // namespace

TEST(StravelModuleTest, ClassTextsFollowTheRuleExactly) {
  const struct {
    const char* text;
    // Matching is on the whole text and its case: "SD" gives 2 while "sd" gives 0, and one
    // trailing blank turns "HD/SD" from 8 into 0.
    int nClass;
  } cases[] = {{"HD/SD", 8},  {"SD", 2},       {"sd", 0},        {"Stereo", 9}, {"AES", 4},    {"Video", 1},
               {"3G-SDI", 5}, {"Optical", 10}, {"PALLASTO", 12}, {"hd/sd", 0},  {"HD/SD ", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CStravelModule module;
    // Class 3 is not expected from any text, so a result of 0 proves that an unknown text
    // overwrites the old class instead of leaving it in place.
    module.SetClass(3);
    module.SetClassFromText(c.text);
    EXPECT_EQ(module.GetClass(), c.nClass);
  }
  // A submodule keeps only the classes of texts the rule knows.
  CStravelSubmodule submodule;
  for (const char* text : {"Video", "SD", "Teletext"}) submodule.AddClassFromText(text);
  // The loop starts at 0 because an unknown text maps to class 0 on a module. If "Teletext" were
  // stored that way, FitsClass(0) would answer 1 here.
  for (int nClass = 0; nClass <= 15; ++nClass) {
    EXPECT_EQ(submodule.FitsClass(nClass), nClass == 1 || nClass == 2 ? 1 : 0) << nClass;
  }
}

TEST(StravelModuleTest, NewModuleDefaultsAndTheFirmwareWord) {
  CStravelModule module;
  // A new module is neither input (1) nor output (0) until its type is set.
  EXPECT_EQ(module.GetType(), 15);
  EXPECT_EQ(module.GetMode(), -1);
  EXPECT_EQ(module.GetUpgrade(), 1);
  EXPECT_EQ(module.GetClass(), 0);
  EXPECT_EQ(module.GetFirmwareVersion(), 0);
  // The major version is the high byte and the minor the low byte. Each setter must keep the other
  // byte: 0x0205 becomes 0x0305 with major 3, then 0x0307 with minor 7.
  module.SetFirmwareVersion(0x0205);
  module.SetFirmwareMajor(3);
  EXPECT_EQ(module.GetFirmwareVersion(), 0x0305);
  module.SetFirmwareMinor(7);
  EXPECT_EQ(module.GetFirmwareVersion(), 0x0307);
  // The firmware choice counts in equality.
  CStravelModule copy(module);
  EXPECT_TRUE(copy == module);
  copy.SetSingleFirmwareFile("/fw/sv-hd.pkg");
  EXPECT_FALSE(copy == module);
}

TEST(StravelParameterDefTest, SignExtensionByWidth) {
  // The top bit of the given width is the sign. 0x1F0 is 496 with bit 8 set, so at 9 bits it is
  // 496 - 512 = -16, but at 10 bits the sign bit 9 is clear and the value stays. Widths 0 and 32
  // return the raw value; neither leaves a usable sign bit with room above it to fill. At width
  // 31, bit 30 is copied into bit 31, so 0x40000000 becomes 0xC0000000.
  const struct {
    int nSigned;
    int nSize;
    DWORD dwRaw;
    DWORD dwShown;
  } cases[] = {
      {1, 9, 0x1F0, static_cast<DWORD>(-16)},
      {1, 10, 0x1F0, 0x1F0},
      {1, 32, 0x80000000u, 0x80000000u},
      {0, 9, 0x1F0, 0x1F0},
      {1, 0, 0x1F0, 0x1F0},
      {1, 1, 1, 0xFFFFFFFFu},
      {1, 31, 0x40000000u, 0xC0000000u},
      {1, 12, 0x7FF, 0x7FF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nSize));
    CStravelParameterDef definition;
    definition.SetSigned(c.nSigned);
    definition.SetSize(c.nSize);
    EXPECT_EQ(definition.SignExtend(c.dwRaw), c.dwShown);
  }
}

TEST(StravelParameterDefTest, ValuesAsShown) {
  // Values and names are paired by index, so 25 is shown as "Auto". 26 has no entry and falls back
  // to the number, "2.6 dB".
  CDWordArray values;
  CStringArray names;
  values.Add(25);
  names.Add("Auto");
  const struct {
    // The precision is the number of decimals taken from the integer: -5 with 2 is "-0.05". A
    // negative precision acts like 0, so 7 stays "7". Units follow a name as well as a number, and
    // empty units add no trailing blank.
    int nPrecision;
    const char* units;
    bool bEnumerated;
    int nValue;
    const char* shown;
  } cases[] = {
      {1, "dB", false, 25, "2.5 dB"}, {1, "dB", true, 25, "Auto dB"},   {1, "", true, 25, "Auto"},
      {0, "", false, 25, "25"},       {2, "us", false, -5, "-0.05 us"}, {1, "dB", true, 26, "2.6 dB"},
      {-3, "", false, 7, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    CStravelParameterDef definition;
    definition.SetPrecision(c.nPrecision);
    definition.SetUnits(c.units);
    if (c.bEnumerated) definition.SetEnumeration(values, names);
    EXPECT_EQ(std::string(definition.FormatValue(c.nValue)), c.shown);
  }
}

TEST(StravelModuleHelperTest, ModuleLookups) {
  CStravelModuleHelper helper;
  // The order of the AddModule calls fixes the indexes checked below: ids 1 to 4 sit at indexes 0
  // to 3.
  helper.AddModule(Module(1, "SV-HD-IN-MX", 8, 1, 1));
  CStravelModule dual = Module(2, "SV-HD-DO", 8, 0);
  dual.SetDualOutput(1);
  helper.AddModule(dual);
  helper.AddModule(Module(3, "SV-AES-TDM-IN", 4, 1, 0, 1));
  CStravelModule options = Module(4, "SV-HD-IN-OPT", 8, 1, 1);
  options.SetSupportOptions(1);
  helper.AddModule(options);

  int nIndex = -1;
  // No large-frame HD input: the MX form, whatever its MX flag.
  const CStravelModule* pFound = helper.FindModuleByTraits(8, 0, 0, 1, &nIndex);
  ASSERT_NE(pFound, nullptr);
  EXPECT_EQ(pFound->GetId(), 1);
  EXPECT_EQ(nIndex, 0);
  // Dual-output modules are never the plain module of a class.
  EXPECT_EQ(helper.FindModuleByTraits(8, 0, 0, 0, &nIndex), nullptr);
  // A miss writes the number of modules, here 4, which is one past the last valid index. Callers
  // must test the returned pointer, not look for -1.
  EXPECT_EQ(nIndex, 4);
  EXPECT_EQ(helper.FindModuleByTraits(4, 1, 1, 1)->GetId(), 3);
  EXPECT_EQ(helper.FindModuleByTraits(4, 0, 0, 1), nullptr);
  // The options module: MX flag first, then any.
  EXPECT_EQ(helper.FindModuleByTraitsEx(8, 0, 0, 1, 1, &nIndex)->GetId(), 4);
  EXPECT_EQ(nIndex, 3);
  // Only the last flag differs from the call before, and that is enough to lose module 4. The
  // index goes from 3 to the count again.
  EXPECT_EQ(helper.FindModuleByTraitsEx(8, 0, 0, 1, 0, &nIndex), nullptr);
  EXPECT_EQ(nIndex, 4);
  EXPECT_EQ(helper.FindDualOutputModule(8, 0)->GetId(), 2);
  EXPECT_EQ(helper.FindDualOutputModule(8, 1), nullptr);
  EXPECT_EQ(helper.FindOptionsModule(8, 1, 1)->GetId(), 4);
  // Module names are compared without regard to case.
  EXPECT_EQ(helper.FindModuleByName("sv-aes-tdm-in")->GetId(), 3);

  CWordArray ids, types;
  CStringArray names;
  // Large frames list no MX cards; with dual the dual-output module too.
  EXPECT_EQ(helper.ListMatchingModules(8, 0, 0, 1, ids, names, types), 1);
  EXPECT_EQ(std::string(names[0]), "SV-HD-DO");
  EXPECT_EQ(helper.ListMatchingModules(8, 1, 0, 0, ids, names, types), 2);
  // The arrays still held module 2 from the previous call. Had the new ids been appended, the list
  // would be 2, 1, 4 and ids[1] would be 1, so the call has to empty its output arrays first.
  EXPECT_EQ(ids[1], 4);
  EXPECT_EQ(helper.ListModulesOfClass(8, 1, ids, names, types), 2);
  CPtrList byTraits;
  EXPECT_EQ(helper.ListModulesByTraits(8, 1, 0, byTraits), 2);
}

TEST(StravelModuleHelperTest, MultiviewerModules) {
  CStravelModuleHelper helper;
  // Both start at 0 so that the -1 below can only come from the call, which must write its results
  // even when there are no modules.
  int nMode1 = 0, nMode0 = 0;
  helper.FindMultiviewerModules(nMode1, nMode0);
  EXPECT_EQ(nMode1, -1);
  EXPECT_EQ(nMode0, -1);
  CStravelModule four = Module(56, "SV-PALLASTO", 12, 0);
  four.SetMode(1);
  CStravelModule one = Module(57, "PALLASTO-S", 12, 0);
  one.SetMode(0);
  CStravelModule later = Module(58, "PALLASTO-T", 12, 0);
  later.SetMode(0);
  helper.AddModule(one);
  helper.AddModule(later);
  helper.AddModule(four);
  helper.FindMultiviewerModules(nMode1, nMode0);
  EXPECT_EQ(nMode1, 56);
  // Modules 57 and 58 both have mode 0 and 57 was added first, so the last match wins. A search
  // that stopped at the first match would give 57.
  EXPECT_EQ(nMode0, 58);
  EXPECT_EQ(helper.IsMultiSlotModule(56), 1);
  EXPECT_EQ(helper.IsMultiSlotModule(57), 0);
  // The question is about the given module's own mode, so 57 qualifies although the search above
  // settled on 58. An unknown id such as 99 answers 0.
  EXPECT_EQ(helper.IsModeZeroModule(57), 1);
  EXPECT_EQ(helper.IsModeZeroModule(99), 0);
}

TEST(StravelModuleHelperTest, SubmodulesSyncTypesAndEquality) {
  CStravelModuleHelper helper;
  helper.AddModule(Module(24, "SV-HD-IN", 8, 1));
  helper.AddSubmodule(Submodule(3, "DX", true, "HD/SD"));
  helper.AddSubmodule(Submodule(4, "MX", false, "HD/SD"));
  // The description is matched without regard to case, but class and direction must fit as well:
  // "MX" is an output submodule and "HD/SD" does not cover class 2. A miss returns 0, so 0 cannot
  // serve as a real product id.
  EXPECT_EQ(helper.FindInputSubmodule(8, "dx"), 3);
  EXPECT_EQ(helper.FindInputSubmodule(8, "MX"), 0);
  EXPECT_EQ(helper.FindInputSubmodule(2, "DX"), 0);
  EXPECT_EQ(helper.FindOutputSubmodule(8, "MX"), 4);
  CWordArray ids;
  CStringArray names;
  helper.GetOutputSubmodules(8, ids, names);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(std::string(names[0]), "SV-MX");

  CStravelSyncType sync;
  sync.SetId(4);
  sync.SetName("1080i 59.94");
  sync.SetTimeDelay(0x12C);
  helper.AddSyncType(sync);
  EXPECT_EQ(helper.GetSyncTypeDelay(4), 0x12C);
  EXPECT_EQ(helper.GetSyncTypeDelay(5), 0);
  EXPECT_EQ(helper.GetSyncTypeDelayByName("1080i 59.94"), 0x12C);
  // Sync type names are case-sensitive, unlike module names and submodule descriptions. A miss
  // gives a delay of 0, the same as a sync type that has no delay.
  EXPECT_EQ(helper.GetSyncTypeDelayByName("1080I 59.94"), 0);

  // Equality ignores parameter definitions and statuses and the option
  // cards; assignment copies the definitions but leaves the option cards.
  CStravelModuleHelper other(helper);
  CStravelParameterDef definition;
  definition.SetName("Gain");
  other.AddParameterDef(definition);
  other.AddOptionCard("SV-DX", 3);
  EXPECT_TRUE(other == helper);
  other = helper;
  // The assignment replaced the definition list with the empty one of helper, so "Gain" is gone,
  // while the one option card added to other is still there.
  EXPECT_EQ(other.GetParameterDefCount(), 0);
  EXPECT_EQ(other.GetOptionCardCount(), 1);
  other.AddSubmodule(Submodule(2, "Prescaler", true, "HD/SD"));
  EXPECT_FALSE(other == helper);
  // An index outside the list throws instead of giving a null pointer. Index 0 already counts as
  // outside here, because "Gain" was added to other and not to helper.
  EXPECT_THROW(helper.GetParameterDefAt(0), CInvalidArgException);
  EXPECT_THROW(helper.GetParameterStatusAt(-1), CInvalidArgException);
}

TEST(StravelModuleHelperTest, ParameterStatusesTakeTheirTextsFromTheDefinitions) {
  CStravelModuleHelper helper;
  CStravelParameterDef gain;
  gain.SetName("Gain");
  gain.SetExtId(7);
  gain.SetPrecision(1);
  gain.SetUnits("dB");
  helper.AddParameterDef(gain);
  CDWordArray values;
  values.Add(25);
  // Values are stored as DWORD but shown as signed numbers, so -10 with one decimal has to come
  // back as "-1.0 dB" and not as a huge positive value.
  values.Add(static_cast<DWORD>(-10));
  CStringArray texts;
  CStravelParameterStatus status;
  // The status finds its definition by name without regard to case, so "GAIN" takes precision,
  // units and ext id from "Gain".
  status.SetName("GAIN");
  status.SetValuesAndTexts(values, texts);
  helper.AddParameterStatus(status);
  // The same object is renamed and added again, which works only because the list keeps copies.
  // With a shared object, entry 0 would end up as "Frame Name".
  status.SetName("Unknown");
  helper.AddParameterStatus(status);
  CStringArray textValue;
  textValue.Add("Hall B");
  status.SetName("Frame Name");
  status.SetText(1);
  status.SetValuesAndTexts(values, textValue);
  helper.AddParameterStatus(status);

  // With 0 the texts come from the definitions. With 1, further down, they become the plain
  // numbers, so -10 reads "-10" without decimals or units and the ext id changes from 7 to 1.
  helper.ResolveParameterStatuses(0);
  helper.GetParameterStatusAt(0)->GetTexts(texts);
  ASSERT_EQ(texts.GetSize(), 2);
  EXPECT_EQ(std::string(texts[0]), "2.5 dB");
  EXPECT_EQ(std::string(texts[1]), "-1.0 dB");
  EXPECT_EQ(helper.GetParameterStatusAt(0)->GetExtId(), 7);
  helper.FindParameterStatus("unknown")->GetTexts(texts);
  // A status without a definition still gets one text for each value, here two empty ones, so
  // texts and values stay paired by index.
  ASSERT_EQ(texts.GetSize(), 2);
  EXPECT_EQ(std::string(texts[0]), "");
  helper.ResolveParameterStatuses(1);
  helper.GetParameterStatusAt(0)->GetTexts(texts);
  EXPECT_EQ(std::string(texts[1]), "-10");
  EXPECT_EQ(helper.GetParameterStatusAt(0)->GetExtId(), 1);
  // A text value keeps its text.
  helper.GetParameterStatusAt(2)->GetTexts(texts);
  EXPECT_EQ(std::string(texts[0]), "Hall B");
}

TEST(StravelModuleHelperTest, DetectedModulesBecomeCards) {
  CStravelModuleHelper helper;
  CStravelModule dual = Module(90, "SV-HD-DO", 8, 0);
  dual.SetDualOutput(1);
  dual.SetGroup(2);
  helper.AddModule(dual);
  helper.AddModule(Module(24, "SV-HD-IN", 8, 1));

  CNX_AltrivonMatrixCard detected;
  detected.SetSlot(5);
  detected.SetSlotWidth(2);
  detected.SetNumPhysOuts(16);
  // The module is found by this description in any case. Class, type, id and group then come from
  // the module, while slot width, plug-in options and XML name come from the detected card.
  detected.SetCardClassDescr("sv-hd-do");
  detected.AddPluginOption(4);
  detected.SetXmlName("Slot6");
  CNX_AltrivonMatrixCard card;
  int nDualSlot = 0;
  ASSERT_EQ(helper.FillCardFromDetected(detected, card, &nDualSlot), 1);
  EXPECT_EQ(card.GetBackPanelFlags(), 7);
  // The dual-output card sits in slot 5 and the slot it covers is the one below, 5 - 1 = 4.
  EXPECT_EQ(nDualSlot, 4);
  EXPECT_EQ(card.GetCardClass(), 8);
  EXPECT_EQ(card.GetCardType(), 0);
  EXPECT_EQ(card.GetCardClassID(), 90);
  EXPECT_EQ(card.GetCardGroupID(), 2);
  EXPECT_EQ(card.GetSlotWidth(), 2);
  EXPECT_EQ(card.GetPluginOptionCount(), 1);
  EXPECT_EQ(std::string(card.GetXmlName()), "Slot6");

  // The covered slot below it.
  CNX_AltrivonMatrixCard covered;
  // A service id is set first so that the -1 on the covered card shows it was cleared and not
  // merely never set.
  card.SetServiceID(0, 77);
  CStravelModuleHelper::MakeCoveredSlotCard(card, nDualSlot, covered);
  EXPECT_EQ(covered.GetSlot(), 4);
  EXPECT_EQ(covered.GetBackPanelFlags(), 14);
  EXPECT_EQ(covered.GetNumPhysOuts(), 0);
  EXPECT_EQ(covered.GetCardClassID(), 0);
  EXPECT_EQ(std::string(covered.GetCardClassDescr()), "");
  EXPECT_EQ(covered.GetServiceID(0), -1);
  EXPECT_EQ(covered.GetPluginOptionCount(), 0);
  // The covered card keeps the class but loses id, description, outputs, services and options, and
  // IsRealCard then answers 0 for it.
  EXPECT_EQ(covered.GetCardClass(), 8);
  EXPECT_EQ(CStravelModuleHelper::IsRealCard(covered), 0);
  // Nothing happens for slot -1, and a covered card fills no card.
  CStravelModuleHelper::MakeCoveredSlotCard(detected, -1, covered);
  EXPECT_EQ(covered.GetSlot(), 4);
  CNX_AltrivonMatrixCard untouched;
  untouched.SetSlot(9);
  EXPECT_EQ(CStravelModuleHelper::FillCardFromCard(covered, untouched), 0);
  // A refused FillCardFromCard leaves its target alone, unlike FillCardFromDetected below, which
  // resets the target before it reports 0.
  EXPECT_EQ(untouched.GetSlot(), 9);
  EXPECT_EQ(CStravelModuleHelper::FillCardFromCard(card, untouched), 1);
  EXPECT_EQ(untouched.GetCardClassID(), 90);
  // The back panel flags are not carried over: the source card has 7 and the filled one 0.
  EXPECT_EQ(untouched.GetBackPanelFlags(), 0);

  // A module the definitions do not know leaves the target reset.
  detected.SetCardClassDescr("SV-UNKNOWN");
  EXPECT_EQ(helper.FillCardFromDetected(detected, card, &nDualSlot), 0);
  EXPECT_EQ(nDualSlot, -1);
  EXPECT_EQ(card.GetSlot(), -1);
  EXPECT_EQ(card.GetCardClass(), 15);
  // An input module reports no dual slot.
  detected.SetCardClassDescr("SV-HD-IN");
  EXPECT_EQ(helper.FillCardFromDetected(detected, card, &nDualSlot), 1);
  EXPECT_EQ(nDualSlot, -1);
  EXPECT_EQ(card.GetBackPanelFlags(), 0);
}

// The router service's work card is first a copy of its slot card: the
// fill keeps the work card's module parameters, so the slot card's go on
// with it; a fresh work card gets none from the source.
TEST(StravelModuleHelperTest, AFilledWorkCardKeepsItsOwnModuleParameters) {
  CNX_AltrivonMatrixCard slotCard;
  slotCard.SetSlot(16);
  slotCard.SetCardClass(4);
  slotCard.SetCardType(1);
  slotCard.SetCardClassID(70);
  auto* parameter = new CParameter;
  parameter->SetName("Crosspoint Type");
  parameter->SetIndex(-1);
  parameter->SetValue(0);
  slotCard.GetParameterManager().AddParameter(parameter);

  CNX_AltrivonMatrixCard work;
  work = slotCard;
  // The one parameter came with the assignment above, not from the fill, as the fresh card below
  // shows by ending with none.
  ASSERT_EQ(CStravelModuleHelper::FillCardFromCard(slotCard, work), 1);
  ASSERT_EQ(work.GetParameterManager().GetCount(), 1);
  EXPECT_EQ(std::string(work.GetParameterManager().GetParameter(0)->GetName()), "Crosspoint Type");
  EXPECT_TRUE(work == slotCard);

  CNX_AltrivonMatrixCard fresh;
  ASSERT_EQ(CStravelModuleHelper::FillCardFromCard(slotCard, fresh), 1);
  EXPECT_EQ(fresh.GetParameterManager().GetCount(), 0);
  EXPECT_EQ(fresh.GetCardClassID(), 70);
}

TEST(StravelModuleHelperTest, MultiviewerSlotsTakeTheSlotModule) {
  CNX_AltrivonMatrixCard source;
  source.SetCardClass(12);
  source.SetCardClassID(56);
  source.SetCardGroupID(2);
  source.SetCardClassDescr("SV-PALLASTO");
  source.SetSlot(7);
  source.AddPluginOption(4);
  source.SetServiceID(2, 5);
  CStravelModuleHelper helper;
  // Both later calls write to this same card, so each one has to replace what the call before left
  // in it.
  CNX_AltrivonMatrixCard slot;
  // Without the slot module the card keeps what the source card had.
  helper.MakeMultiviewerSlotCard(source, 5, slot);
  EXPECT_EQ(slot.GetSlot(), 5);
  EXPECT_EQ(slot.GetCardClassID(), 56);
  EXPECT_EQ(std::string(slot.GetCardClassDescr()), "SV-PALLASTO");
  // Option 4 and service 5 belong to the source card alone and are dropped, even while its id and
  // description are taken over.
  EXPECT_EQ(slot.GetPluginOptionCount(), 0);
  EXPECT_EQ(slot.GetServiceID(2), -1);
  CStravelModule slotModule = Module(57, "PALLASTO-S", 12, 0);
  slotModule.SetGroup(9);
  helper.AddModule(slotModule);
  helper.MakeMultiviewerSlotCard(source, 4, slot);
  EXPECT_EQ(slot.GetSlot(), 4);
  EXPECT_EQ(slot.GetCardClassID(), 57);
  EXPECT_EQ(slot.GetCardGroupID(), 9);
  EXPECT_EQ(std::string(slot.GetCardClassDescr()), "PALLASTO-S");
  helper.MakeMultiviewerSlotCard(source, -1, slot);
  // Slot -1 makes the call do nothing, so the card still has slot 4 from the call before.
  EXPECT_EQ(slot.GetSlot(), 4);
}

TEST(StravelModuleHelperTest, PluginOptionsByTheirSubmodules) {
  CStravelModuleHelper helper;
  helper.AddSubmodule(Submodule(3, "Prescaler", true, "HD/SD"));
  helper.AddSubmodule(Submodule(7, "DX", true, "HD/SD"));
  helper.AddSubmodule(Submodule(9, "MX", false, "HD/SD"));
  // With the definitions an option counts by the description of its submodule: 3 is "Prescaler"
  // here and not DX, while 7 is. Without them the option number decides, and the two answers swap.
  // Option 4 has no submodule and matches nothing.
  const struct {
    int nOption;
    int nClassID;
    bool bDX;       // with the definitions
    bool bPlainDX;  // without them
    bool bMX;
  } cases[] = {
      {3, 24, false, true, false},  {7, 24, true, false, false},  {9, 34, false, false, true},
      {4, 34, false, false, false}, {9, 56, false, false, false}, {9, 57, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nOption) + " on " + std::to_string(c.nClassID));
    const CNX_AltrivonMatrixCard card = stravel_test::CardWithOption(c.nClassID, c.nOption);
    // BOOL is an int in which any nonzero value means true, so it is compared with FALSE to get a
    // bool before it is checked against the table.
    EXPECT_EQ(card.HasPluginOptionDX(&helper) != FALSE, c.bDX);
    EXPECT_EQ(card.HasPluginOptionDX() != FALSE, c.bPlainDX);
    // Option 9 counts as MX on class ID 34 but not on 56 or 57, so the card's class ID has a say
    // as well as the option.
    EXPECT_EQ(card.HasPluginOptionMX(&helper) != FALSE, c.bMX);
  }
}
