// The alarm type catalogue and the reader of "DeviceAlarm.ini": defaults,
// lookups, device and alarm lines, what the reader passes over, where it
// stops, the stored record, and the file shipped beside the program.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/alarms/NX_AlarmDefinitionParser.h"
#include "editor/model/alarms/NX_AlarmDevice.h"
#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "platform/core/Exception.h"

namespace {

// "type/sub-type/name" of every entry in list order.
std::vector<std::string> Entries(const CNX_AlarmDeviceManager& catalogue) {
  std::vector<std::string> out;
  for (POSITION pos = catalogue.GetHeadPosition(); pos;) {
    const CNX_AlarmDevice* p = catalogue.GetNextDevice(pos);
    char text[64];
    std::snprintf(text, sizeof text, "%02X/%d/", p->GetDeviceType(), p->GetSubType());
    out.push_back(text + std::string(p->GetName()));
  }
  return out;
}

// The catalogue is built with its three default entries, so the result shows the text's lines
// applied on top of them. Read must report success even for empty text, because the defaults
// remain.
CNX_AlarmDeviceManager ReadText(const std::string& text) {
  CNX_AlarmDeviceManager catalogue;
  std::istringstream in(text);
  EXPECT_TRUE(CNX_AlarmDefinitionParser().Read(in, &catalogue));
  return catalogue;
}

// The order matters: Entries() is compared as a whole list, and an entry that a file replaces
// leaves its place and reappears at the end.
const std::vector<std::string> kDefaults = {"41/0/Default", "4B/0/Default", "26/0/Default"};

// Alarm numbers count from 0, generated short names from 1. The long name adds one as well when an
// entry matches and holds the number: 0x41 with 255 gives "Alarm Type 256". Past the held range,
// or with no matching entry, it prints the number as passed, so 0x41 with 256 gives "Alarm Type
// 256" too. Type -1 with sub-type 0 yields a module name but still the unshifted long name.
TEST(AlarmCatalogue, DefaultsAndLookupsWithoutAMatchingEntry) {
  const CNX_AlarmDeviceManager catalogue = ReadText("");
  EXPECT_EQ(Entries(catalogue), kDefaults);
  const struct {
    int type, subType, number;
    const char *shortName, *longName, *module;
  } rows[] = {
      {0x41, 0, 0, "Type   1", "Alarm Type   1", "Default"},
      {0x41, 0, 255, "Type 256", "Alarm Type 256", "Default"},
      {0x33, 0, 4, "Type   5", "Alarm Type   4", "Unknown"},
      {-1, 0, 4, "Type   5", "Alarm Type   4", "Default"},
      {-1, 1, 0, "Type   1", "Alarm Type   0", "Unknown"},
      {0x41, 0, 256, "Type 257", "Alarm Type 256", "Default"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.number);
    EXPECT_STREQ(catalogue.GetPortAlarmTypeName(r.type, r.subType, r.number), r.shortName);
    EXPECT_STREQ(catalogue.GetAlarmTypeName(r.type, r.subType, r.number), r.longName);
    EXPECT_STREQ(catalogue.GetModuleName(r.type, r.subType), r.module);
  }
  // A device outside a catalogue uses the same fallback, padded to three places. Its starting type
  // 0x1A is also what a file line gets when its family and model select no other code.
  CNX_AlarmDevice device;
  EXPECT_STREQ(device.GetShortName(256), "Type 257");
  EXPECT_STREQ(device.GetLongName(-1), "Alarm Type  -1");
  EXPECT_EQ(device.GetDeviceType(), 0x1A);
}

// A device line reads as family, model, module, name: "1,10,2,Crosspoint" gives type 0x41,
// sub-type 2. Alarm lines belong to the latest device line. An entry with the same type and
// sub-type is replaced and the new one goes last, so 41/0 moves behind 26/0, whereas 41/2 is added
// beside the default.
TEST(AlarmCatalogue, DeviceAndAlarmLines) {
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> entries;
    // May be nullptr, which makes an empty std::function; the loop tests for that, since calling
    // an empty one throws.
    std::function<void(const CNX_AlarmDeviceManager&)> check;
  } cases[] = {
      {"a Morvessa module replaces the default and goes last",
       "DeviceType=1,10,0,Main\nA3,PSU,Power supply fault\n",
       {"4B/0/Default", "26/0/Default", "41/0/Main"},
       [](const CNX_AlarmDeviceManager& c) {
         // The number after A is the lookup number itself, unshifted: A3 answers lookup 3, while
         // its neighbours 2 and 4 keep their generated names.
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 3), "PSU");
         EXPECT_STREQ(c.GetAlarmTypeName(0x41, 0, 3), "Power supply fault");
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 2), "Type   3");
         EXPECT_STREQ(c.GetAlarmTypeName(0x41, 0, 4), "Alarm Type   5");
       }},
      {"another module adds a second entry", "DeviceType=1,10,2,Crosspoint\n",
       {"41/0/Default", "4B/0/Default", "26/0/Default", "41/2/Crosspoint"}, nullptr},
      {"a line ending after the model: module 0, \"Default\"", "DeviceType=1,15\nA1,Fan\n",
       {"41/0/Default", "26/0/Default", "4B/0/Default"},
       [](const CNX_AlarmDeviceManager& c) { EXPECT_STREQ(c.GetPortAlarmTypeName(0x4B, 0, 1), "Fan"); }},
      {"a line without a model reads model 0", "DeviceType=1\n",
       {"41/0/Default", "4B/0/Default", "26/0/Default", "1A/0/Default"}, nullptr},
      {"family 7 is no family of the table", "DeviceType=7,1,0,Gadget\n",
       {"41/0/Default", "4B/0/Default", "26/0/Default", "1A/0/Gadget"}, nullptr},
      {"families with a code for every model", "DeviceType=4,9,1,A\nDeviceType=10,3,0,B\nDeviceType=9,40\n",
       {"41/0/Default", "4B/0/Default", "26/0/Default", "3A/1/A", "3D/0/B", "51/0/Default"}, nullptr},
      {"an empty name field", "DeviceType=1,6,0,\n", {"41/0/Default", "4B/0/Default", "26/0/"}, nullptr},
      {"empty or missing names keep their texts, 300 is no number",
       "DeviceType=1,10,0,Main\nA3,,Only long\nA4\nA5,Short\nA300,X,Y\nA-1,X,Y\n",
       {"4B/0/Default", "26/0/Default", "41/0/Main"},
       [](const CNX_AlarmDeviceManager& c) {
         // An empty field leaves the generated text alone, so A3 sets just the long name, A5 just
         // the short one, and A4 neither.
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 3), "Type   4");
         EXPECT_STREQ(c.GetAlarmTypeName(0x41, 0, 3), "Only long");
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 4), "Type   5");
         EXPECT_STREQ(c.GetAlarmTypeName(0x41, 0, 4), "Alarm Type   5");
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 5), "Short");
         EXPECT_STREQ(c.GetAlarmTypeName(0x41, 0, 5), "Alarm Type   6");
       }},
      {"comments, blanks before the key, other lines, alarm lines before any device",
       "A1,Early,Early\n*DeviceType=1,15,0,Commented\n\n   DeviceType=1,6,0,Indented\nrubbish\n"
       "DeviceType=1,6,1,Two:Names*\r\nA2=Colon:Star*\r\n",
       {"41/0/Default", "4B/0/Default", "26/0/Indented", "26/1/Two"},
       [](const CNX_AlarmDeviceManager& c) {
         // The A1 line comes before the first device line, so it is dropped instead of landing on
         // the default 41/0 entry.
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 1), "Type   2");
         // Equals sign and colon part the fields as the comma does, and the asterisk ends the
         // text: "A2=Colon:Star*" yields number 2, "Colon" and "Star".
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x26, 1, 2), "Colon");
         EXPECT_STREQ(c.GetAlarmTypeName(0x26, 1, 2), "Star");
       }},
      {"a line over 998 characters ends the reading",
       "DeviceType=1,10,0,Main\nA1,Kept,Kept\nA2," + std::string(996, 'x') + "\nA3,Lost,Lost\n",
       {"4B/0/Default", "26/0/Default", "41/0/Main"},
       [](const CNX_AlarmDeviceManager& c) {
         // The A2 line has 3 + 996 = 999 characters, one over the limit. The names read before it
         // stay, the short A3 line behind it is lost, and Read still reports success.
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 1), "Kept");
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 2), "Type   3");
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 3), "Type   4");
       }},
      {"a line of 998 characters is read",
       "DeviceType=1,10,0,Main\nA2," + std::string(995, 'x') + "\nA3,Read,Read\n",
       {"4B/0/Default", "26/0/Default", "41/0/Main"},
       [](const CNX_AlarmDeviceManager& c) {
         // Here the line has 3 + 995 = 998 characters, so the name arrives uncut and reading goes
         // on to A3.
         EXPECT_EQ(std::string(c.GetPortAlarmTypeName(0x41, 0, 2)), std::string(995, 'x'));
         EXPECT_STREQ(c.GetPortAlarmTypeName(0x41, 0, 3), "Read");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CNX_AlarmDeviceManager catalogue = ReadText(c.file);
    EXPECT_EQ(Entries(catalogue), c.entries);
    if (c.check) c.check(catalogue);
  }
}

TEST(AlarmCatalogue, DistinctDeviceTypesAndRefusedReads) {
  CNX_AlarmDeviceManager catalogue;
  CWordArray types;
  EXPECT_EQ(catalogue.GetDeviceTypes(types), 3);
  ASSERT_EQ(types.GetSize(), 3);
  EXPECT_EQ(types[0], 0x41);
  EXPECT_EQ(types[1], 0x4B);
  EXPECT_EQ(types[2], 0x26);
  // The catalogue takes the device over; nothing here deletes it. Sub-type 1 keeps it apart from
  // the default 0x41 entry.
  auto* second = new CNX_AlarmDevice;
  second->SetDeviceType(0x41);
  second->SetSubType(1);
  catalogue.AddDevice(second);
  // Four entries now share three types. The return value counts the distinct types, while the
  // array has four elements, so the number of types must be taken from the return value.
  EXPECT_EQ(catalogue.GetDeviceTypes(types), 3);
  EXPECT_EQ(types.GetSize(), 4);

  // A failed stream or no catalogue reads nothing; an empty catalogue that
  // reads an empty file says it holds nothing.
  std::istringstream failed("DeviceType=1,10,0,Main\n");
  failed.setstate(std::ios::failbit);
  CNX_AlarmDefinitionParser parser;
  EXPECT_FALSE(parser.Read(failed, &catalogue));
  std::istringstream text("DeviceType=1,10,0,Main\n");
  EXPECT_FALSE(parser.Read(text, nullptr));
  EXPECT_EQ(catalogue.GetCount(), 4);
  EXPECT_FALSE(parser.ReadFile("/nonexistent/DeviceAlarm.ini", &catalogue));
  // This takes the defaults away too. The empty text that ReadText accepts now gives a false
  // result, because the catalogue holds nothing after the reading.
  catalogue.RemoveAllDevices();
  std::istringstream empty("");
  EXPECT_FALSE(parser.Read(empty, &catalogue));
  // The stream is read from its start.
  std::istringstream again("DeviceType=1,10,0,Main\n");
  // Consumes the single line first, so Read can find it only by going back to the beginning.
  std::string skipped;
  std::getline(again, skipped);
  EXPECT_TRUE(parser.Read(again, &catalogue));
  EXPECT_EQ(Entries(catalogue), std::vector<std::string>{"41/0/Main"});
}

TEST(AlarmCatalogue, StoredRecordAndCopies) {
  CNX_AlarmDeviceManager catalogue = ReadText("DeviceType=1,10,4,Main\nA7,Seven,Alarm seven\n");
  EXPECT_TRUE(StoredRoundTrip(catalogue));
  CNX_AlarmDeviceManager loaded;
  stored_test::Load(loaded, stored_test::Store(catalogue), TRUE);
  EXPECT_TRUE(loaded == catalogue);
  EXPECT_STREQ(loaded.GetAlarmTypeName(0x41, 4, 7), "Alarm seven");
  CNX_AlarmDeviceManager copy(catalogue);
  EXPECT_TRUE(copy == catalogue);
  // If both catalogues held the same device objects, this change would show in both and they would
  // still compare equal; the inequality below proves that the copy has its own.
  copy.FindDevice(0x41, 4)->SetShortName(7, "Changed");
  EXPECT_TRUE(copy != catalogue);
  // Another schema reads nothing; a cut record is refused.
  CNX_AlarmDeviceManager untouched;
  StoredBytes other = stored_test::Store(catalogue);
  // The record opens with its schema number, low byte first. Loaded without the strict flag, a
  // foreign schema leaves the defaults in place.
  other[0] = 2;
  stored_test::Load(untouched, other);
  EXPECT_EQ(Entries(untouched), kDefaults);
  StoredBytes cut = stored_test::Store(catalogue);
  cut.resize(cut.size() - 20);
  EXPECT_THROW(stored_test::Load(untouched, cut, TRUE), CArchiveException);
}

TEST(AlarmCatalogue, TheShippedFileNamesTheFramesModules) {
  CNX_AlarmDeviceManager catalogue;
  // ALARMS_RESOURCES must be a string literal, since it is joined to the file name at compile
  // time. ASSERT ends the test if the file can't be read.
  ASSERT_TRUE(CNX_AlarmDefinitionParser().ReadFile(ALARMS_RESOURCES "/DeviceAlarm.ini", &catalogue));
  CWordArray types;
  EXPECT_EQ(catalogue.GetDeviceTypes(types), 3);
  EXPECT_STREQ(catalogue.GetModuleName(0x41, 9), "Master Switch Module");
  EXPECT_STREQ(catalogue.GetPortAlarmTypeName(0x41, 9, 56), "Timing");
  EXPECT_STREQ(catalogue.GetAlarmTypeName(0x4B, 0, 0), "Power supply A fault");
  EXPECT_STREQ(catalogue.GetModuleName(0x26, 0), "Altrivon Frame");
}

}  // namespace
