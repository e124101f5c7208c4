// The seed of a new service database: the defined-data lists, the signal
// types each matrix type allows and the alarm category items. The tables
// here are the service's own.
#include <iterator>
#include <string>
#include <vector>

#include "tools/routersvc/ServiceSchema.h"
#include "tools/routersvc/ServiceStore.h"

namespace routersvc {

namespace {

// The signal types, by code.
constexpr const char* kSignalTypes[] = {
    "Analog Video NTSC", "Analog Video PAL", "Analog Video SECAM", "Analog Video Component Red",
    "Analog Video Component Green", "Analog Video Component Blue", "Analog Video SYNC", "Analog Video DS3",
    "Analog Video E3", "Analog Video 140", "SDI 143", "SDI 177", "SDI 270", "SDI 270 Fiber", "SDI 360",
    "SDI ASI 270", "SDI 270 SDTI", "SDI 360 SDTI", "Analog Stereo Audio", "Analog Mono Audio",
    "High Def Serial Video", "High Def Serial Video Fiber", "AES EBU COAX", "AES EBU BALANCED", "Data RS232",
    "Data RS422", "Simulator", "Pulse", "Two Mono Channels", "Timecode", "None", "Data RS232 Auto",
    "Data RS232 DCE", "Data RS232 DTE", "Data RS422 Auto", "Data RS422 Controller", "Data RS422 Device", "Mixed",
    "143 Mb/s", "177 Mb/s", "270 Mb/s", "360 Mb/s", "540 Mb/s", "1.485 Gb/s", "Auto-Pass ASI", "By-Pass HD Slew",
    "Input EQ ON", "Input EQ OFF", "Auto-Pass 177", "By-Pass SDI Slew", "Pallasto",
};

// The device types, by code: display name and category.
struct DeviceType {
  const char* name;
  // WriteSeed stores this in the extra column of the type's entry in list 12. The table uses the
  // values 0 to 6.
  int category;
};
// A row's index is its code, so a row put in or taken out anywhere but at the end shifts the codes
// of the rows after it. "Unknown Device", for example, is row 26 and gets id 26, position 26 and
// extra 4.
constexpr DeviceType kDeviceTypes[] = {
    {"VPX-32x32p", 1},
    {"VPX-Dual 32x1p", 1},
    {"VPX-64x1p", 1},
    {"VPX-32x8p", 1},
    {"VPX-32x1p", 1},
    {"VPX-16x16p", 1},
    {"VPX-Dual 16x1p", 1},
    {"VPX-16x8p", 1},
    {"VPX-16x4p", 1},
    {"VPX-16x1p", 1},
    {"VPX-8x8p", 1},
    {"VPX-8x1p", 1},
    {"VPX-Dual 8x1p", 1},
    {"VPX-5x5p", 1},
    {"VPX-Dual 5x1p", 1},
    {"VPX-4x4p", 1},
    {"VPX-4x1p", 1},
    {"VPX-Dual 4x1p", 1},
    {"VPX-GPI 32x32p", 1},
    {"VPX-GPI 64x64p", 1},
    {"VPX-GPI 32x64p", 1},
    {"VPX-GPI 64x32p", 1},
    {"VPX-GPI 32Ip", 1},
    {"VPX-GPI 64Ip", 1},
    {"VPX-GPI 32Op", 1},
    {"VPX-GPI 64Op", 1},
    {"Unknown Device", 4},
    {"VPX-ANXYp", 1},
    {"Single-Bus", 4},
    {"Multi-Bus", 4},
    {"Matrix", 4},
    {"VPX-ABA-SBp", 1},
    {"VPX-ABA-XYp", 1},
    {"VPX-ABA-MBp", 1},
    {"VPX-ABA2-XYp", 1},
    {"VPX-ABA2-SBp", 1},
    {"VPX-ABA2-MBp", 1},
    {"VPX-16x1p SBA", 1},
    {"Altrivon", 0},
    {"Marl16x", 0},
    {"Sundral", 0},
    {"Corda", 0},
    {"Tornel", 0},
    {"Kelvasta", 0},
    {"VPX-ABA1-XYp", 1},
    {"VPX-ABA1-SBp", 1},
    {"VPX-ABA1-MBp", 1},
    {"Old KMT", 2},
    {"Old Altrivon", 3},
    {"Unknown Router", 0},
    {"KMT NSerial", 2},
    {"Master Control", 5},
    {"Master Control Panel", 5},
    {"VPX-12x2p", 1},
    {"Omenral", 0},
    {"Altrivon Combiner System", 0},
    {"Vestra ABA", 5},
    {"Vestra Master Control System", 5},
    {"KMT", 2},
    {"Gateway", 2},
    {"Ethernet Gateway", 2},
    {"QVS Gateway", 2},
    {"SNMP Gateway", 2},
    {"QVS & SNMP Gateway", 2},
    {"Vestra Frame", 0},
    {"Morvessa", 0},
    {"Generic Router", 0},
    {"VPX-32x2p CS", 1},
    {"VPX-16x2p CS", 1},
    {"Lumo Router Card", 0},
    {"VPX-16x8 CQS", 1},
    {"VPX-16x1 CQX", 1},
    {"Morvessa Lite", 0},
    {"Morvessa Lite with LCP", 0},
    {"Pindral Gateway", 6},
    {"Stravel", 0},
    {"VPX-32x4p", 1},
    {"VPX-32x32 IDE", 1},
    {"VPX-64x1 IDE", 1},
    {"VPX-32x1 IDE", 1},
    {"VPX-16x16 IDE", 1},
    {"VPX-16x1 IDE", 1},
};
// 0x52 is 82 rows. A row added or lost stops the build here, but two rows that changed places
// still pass.
static_assert(std::size(kDeviceTypes) == 0x52, "device types 0x00 to 0x51");

// The signal types each matrix type (0-11) allows, at most 20 each.
const std::vector<int> kAllowedSignalTypes[12] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},                   // Analog Video
    {19},                                             // Analog Mono Audio
    {22, 23},                                         // AES EBU
    {20, 21},                                         // High Definition
    {10, 11, 12, 13, 14, 15, 16, 17},                 // SDI
    {25, 34, 35, 36},                                 // RS422
    {18, 28},                                         // Analog Stereo Audio
    {30},                                             // Undetermined
    {24, 25, 31, 32, 33, 34, 35, 36},                 // Data Router
    {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}, // Multi-Rate Digital
    {18},                                             // Stereo Audio
    {20, 21, 43, 50},                                 // HD 3G
};

// The id is written out because it need not follow from the order: lists 6, 7 and 13 count from 1,
// list 14 from 0.
struct Entry {
  int id;
  const char* name;
};

// Inserts one row of a defined list. The position gives the entry's place in its list and is
// independent of its id.
void AddEntry(CServiceStore& store, int list, int position, int id, const std::string& name, int extra) {
  // The bind numbers count the question marks, not the columns: text is the literal '', so extra
  // is 4 and position is 5.
  store
      .Query("INSERT INTO defined_entries(list, id, name, text, extra, position) VALUES(?, ?, ?, '', ?, ?)")
      .Bind(1, list)
      .Bind(2, id)
      .Bind(3, name)
      .Bind(4, extra)
      .Bind(5, position)
      .Run();
}

// Positions follow the order of the braces, from 0, and extra is 0. In list 7 "SerialXY" gets id 1
// at position 0, and "Demo" gets id 4 at position 3.
void AddList(CServiceStore& store, int list, std::initializer_list<Entry> entries) {
  int position = 0;
  for (const Entry& e : entries) AddEntry(store, list, position++, e.id, e.name, 0);
}

// Adds the items numbered 1 to 32 of one category under one alarm type, each with a fresh id from
// the store.
void AddCategoryItems(CServiceStore& store, const char* category, int alarmType) {
  for (int number = 1; number <= 32; ++number)
    store.Query("INSERT INTO category_items(id, alarm_type, category, number) VALUES(?, ?, ?, ?)")
        .Bind(1, store.NextId())
        .Bind(2, alarmType)
        .Bind(3, std::string(category))
        .Bind(4, number)
        .Run();
}

}  // namespace

// Begins no transaction and catches nothing, so keeping the seed whole when an insert fails is up
// to the caller. The inserts are plain ones, with no check for rows already there: they expect a
// database not yet seeded.
void WriteSeed(CServiceStore& store) {
  AddList(store, 6, {{1, "XY"}});
  AddList(store, 7, {{1, "SerialXY"}, {2, "NetworkXY"}, {3, "Remote"}, {4, "Demo"}});
  // The index serves as both position and id. The codes in kAllowedSignalTypes are these same
  // indexes, so a reordered name table would silently change what each matrix type allows; a name
  // appended at the end disturbs none of them.
  for (int code = 0; code < static_cast<int>(std::size(kSignalTypes)); ++code)
    AddEntry(store, 9, code, code, kSignalTypes[code], 0);
  for (int code = 0; code < static_cast<int>(std::size(kDeviceTypes)); ++code)
    AddEntry(store, 12, code, code, kDeviceTypes[code].name, kDeviceTypes[code].category);
  AddList(store, 13,
          {{1, "Router"},
           {2, "Control Panel"},
           {3, "KMT"},
           {4, "Old Device"},
           {5, "Master Control"},
           {6, "Pindral Device"},
           {7, "Unknown"}});
  AddList(store, 14, {{0, "None"}, {1, "RGB/Stereo"}, {2, "Contiguous"}, {3, "Wild"}});
  // The bound repeats the array's size of 12, and the two must change together. Positions restart
  // at 0 for each type: type 11 gets codes 20, 21, 43 and 50 at positions 0 to 3, where 50 is the
  // last signal type.
  for (int type = 0; type < 12; ++type) {
    int position = 0;
    for (int code : kAllowedSignalTypes[type])
      store.Query("INSERT INTO allowed_signal_types(matrix_type, position, code) VALUES(?, ?, ?)")
          .Bind(1, type)
          .Bind(2, position++)
          .Bind(3, code)
          .Run();
  }
  // This category exists under alarm type 0 alone.
  AddCategoryItems(store, "Device Category", 0);
  // Sixteen alarm types with 32 items each make 512 rows, 544 with the device categories. Alarm
  // type 0 holds the numbers 1 to 32 twice, told apart by the category.
  for (int alarmType = 0; alarmType < 16; ++alarmType) AddCategoryItems(store, "IO Module Type", alarmType);
}

}  // namespace routersvc
