// The router service's store, through the client objects: bad input refused
// with the operation's name and the reason and nothing stored; records kept
// over a restart; foreign files and newer schemas refused at start; IDs
// never handed out twice; deletes that take what hangs off a record; reads
// in the order rows were last written; the writes that replace; and the
// values the service derives.
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/testing/TestFiles.h"
#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts rows of the database beside the running service.
std::int64_t CountRows(const std::string& database, const std::string& sql) {
  // Stays -1 when the file can't be opened, the SQL doesn't prepare or no row comes back, so a
  // failed query can't pass for a count of 0.
  sqlite3* db = nullptr;
  std::int64_t n = -1;
  // Read-only: a missing file is an error here rather than a new empty database, and the query
  // can't change what the service holds.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first column of the first row is taken, so the SQL has to be a single-value query
    // such as a count.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int64(stmt, 0);
    // Finalizing a null statement does nothing, so this line also serves when the prepare failed.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return n;
}

// Runs SQL on the file with a read-write connection, creating the file if it is missing; the test
// of foreign files makes its second database this way. The ASSERT macros need the void return
// type, and a failure there leaves this function only, not the test that called it.
void RunSql(const std::string& database, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One property row's columns.
struct PropertyRows {
  // Parallel columns: position i of each makes up row i. They stand in the order in which
  // WriteProperties takes them, and the tests count that call's arrays from 1, so values is array
  // 6 in an error text.
  VARIANT kinds, owners, names, valueKinds, indexes, values, constants;
};

// Builds the seven columns from plain vectors, with an index of 0 for each entry of kinds. The
// lengths are not compared here, so uneven vectors go to the service as they are.
PropertyRows Rows(std::vector<int> kinds, std::vector<int> owners, std::vector<std::string> names,
                  std::vector<int> valueKinds, std::vector<std::string> values, std::vector<int> constants) {
  const std::vector<int> indexes(kinds.size(), 0);
  return {IntColumn(kinds),  IntColumn(owners),   TextColumn(names),   IntColumn(valueKinds),
          IntColumn(indexes), TextColumn(values), IntColumn(constants)};
}

void Write(IDevice* device, const PropertyRows& r) {
  device->WriteProperties(r.kinds, r.owners, r.names, r.valueKinds, r.indexes, r.values, r.constants);
}

// Answers the names under one owner for one object kind and one constant. Rows written with
// another constant don't show: a row written with constant 2 needs the last argument set to 2.
std::vector<std::string> PropertyNames(IDevice* device, int kind, int owner, int constant = 1) {
  VARIANT names, valueKinds, indexes, values;
  device->ReadProperties(kind, owner, constant, &names, &valueKinds, &indexes, &values);
  return TextsOf(names);
}

// Answers the second column, which holds the numbers the tests give their devices, such as 12 and
// 13. The record IDs that WriteDevice returns are in the first column, so the two must not be
// compared with each other.
std::vector<int> DeviceIds(IDevice* device) {
  VARIANT c[12];
  device->ReadDevices(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
  return IntsOf(c[1]);
}

// Answers record IDs, the same values that WriteMatrix returns, for the matrices of all devices in
// the configuration and not of one device.
std::vector<int> MatrixIds(IDevice* device) {
  VARIANT ids, devices, indexes, types, partitions;
  device->ListMatrixRecords(&ids, &devices, &indexes, &types, &partitions);
  return IntsOf(ids);
}

// Writes one component and returns its record ID. The ID column goes in as -1, which asks for a
// new record, and comes back holding the ID given. With a first input of 8, port 1 of the
// component is matrix input 9, which the tie line test relies on.
int WriteComponent(IDevice* device, int matrix, int level, int firstInput, int firstOutput, int signalType) {
  VARIANT ids = IntColumn({-1});
  device->WriteComponents(&ids, IntColumn({matrix}), IntColumn({level}), IntColumn({signalType}),
                          TextColumn({"Comp"}), IntColumn({0xFF}), IntColumn({0}), IntColumn({firstInput}),
                          IntColumn({4}), IntColumn({firstOutput}), IntColumn({4}));
  return IntsOf(ids).at(0);
}

// Port rows of one device and matrix: numbers, slots and kinds; their IDs.
std::vector<int> WritePorts(IDevice* device, int deviceRecord, int matrix, std::vector<int> numbers,
                            std::vector<int> kinds) {
  // The number of rows comes from numbers, and the constant columns are filled to that length;
  // kinds has to be as long, or the call's arrays are uneven.
  const std::size_t n = numbers.size();
  VARIANT ids;
  // All rows share slot 3, one matrix and one device, so a call covers a single device and matrix
  // pair, the unit the service replaces as a whole. The slot comes back later as the board slot of
  // a linked component input.
  device->WriteMatrixPorts(&ids, IntColumn(numbers), IntColumn(std::vector<int>(n, 3)), IntColumn(kinds),
                           IntColumn(std::vector<int>(n, 4)), IntColumn(std::vector<int>(n, -1)),
                           IntColumn(std::vector<int>(n, matrix)), IntColumn(std::vector<int>(n, deviceRecord)));
  return IntsOf(ids);
}

// The text matches the pattern, '%' standing for a run of digits.
bool MatchesWithNumbers(const std::string& text, const std::string& pattern) {
  // Position in the text; the loop below moves p through the pattern, and t runs ahead of it when
  // a '%' takes several digits.
  std::size_t t = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] == '%') {
      // The run takes as many digits as there are and never gives one back. For "has % bytes"
      // against "has 17500000 bytes", t stops at the space after the last 0. A pattern with a
      // digit right after '%' could therefore never match.
      const std::size_t start = t;
      while (t < text.size() && std::isdigit(static_cast<unsigned char>(text[t]))) ++t;
      // At least one digit is required, so a missing number is a mismatch.
      if (t == start) return false;
    } else if (t >= text.size() || text[t++] != pattern[p]) {
      // Reached when the text is used up or its next character differs. The length is tested
      // first, so the text is not indexed past its end.
      return false;
    }
  }
  // The whole text has to be used: an error with anything after the expected words does not match.
  return t == text.size();
}

}  // namespace

// Sets up valid records first, so that each case can break one rule against otherwise real owners.
// It then runs the cases through one loop and reads the store back once at the end, which means a
// row left behind by any of them shows in the final checks.
TEST_F(ServiceTest, RefusalsNameTheOperationAndTheReasonAndStoreNothing) {
  const int configuration = AddConfiguration();
  CComPtr<IDevice> device = DeviceIn(configuration);
  const int frame = WriteDevice(device.get(), 12);
  const int matrix = WriteMatrix(device.get(), frame);
  // An object set to a configuration that isn't there. The refusal is expected at its first write,
  // not at this line.
  CComPtr<IDevice> elsewhere = DeviceIn(42);
  CComPtr<ISalvo> salvos = Create<ISalvo>("Ormisto.Salvo");
  salvos->SetConfiguration(configuration);
  CComPtr<IEngineConfiguration> configurations = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  CComPtr<IAlarm> alarms = Create<IAlarm>("Ormisto.Alarm");
  alarms->SetConfiguration(configuration);
  // The second device gives the port case an owner that exists but does not own the matrix.
  const int otherFrame = WriteDevice(device.get(), 13);
  VARIANT childIds;
  // Makes a child row of kind 1; a later case asks for its removal as kind 2 and must leave it in
  // place.
  device->AddChildRows(&childIds, IntColumn({frame}), IntColumn({1}), IntColumn({0}), TextColumn({"Row"}));
  const int child = IntsOf(childIds).at(0);
  // A salvo of the id and name with one crosspoint of a salvo, level,
  // destination and source.
  const auto writeSalvo = [&](int id, const std::string& name, int salvo, int level, int destination, int source) {
    // The salvo's own id and the salvo its crosspoint names are separate arguments, so a case can
    // make them differ: id 1 with a crosspoint of salvo 2 is refused.
    salvos->WriteSalvos(IntColumn({id}), TextColumn({name}), IntColumn({salvo}), IntColumn({level}),
                        IntColumn({destination}), IntColumn({source}));
  };

  const std::vector<int> five(5, 1);
  // One byte over the limit for a text. The string below it is exactly at the limit, so it passes
  // that check and can be used to exceed the size of the whole call instead.
  const std::string tooLong(4097, 'x');
  const std::string longest(4096, 'x');
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  } cases[] = {
      {"arrays of unequal length",
       [&] {
         // Five IDs and five numbers but four names. Arrays are counted from 1 in parameter order
         // with the ID column first, which makes the names array 3.
         VARIANT ids = IntColumn(std::vector<int>(5, -1));
         device->WriteDevices(&ids, IntColumn(five), TextColumn({"a", "b", "c", "d"}), TextColumn({"a", "b", "c", "d", "e"}),
                              IntColumn(five), IntColumn(five), TextColumn({"", "", "", "", ""}),
                              TextColumn({"", "", "", "", ""}), IntColumn(five), IntColumn(five), IntColumn(five),
                              IntColumn(five));
       },
       "WriteDevices: array 3 has 4 values, array 1 has 5"},
      {"a configuration the service does not hold", [&] { WriteDevice(elsewhere.get(), 3); },
       "WriteDevices: no configuration 42"},
      {"an owner of another kind",
       [&] {
         // The first row is valid and only the second has a matrix as its owner. This shows that
         // rows are counted from 1, and that a good row ahead of a bad one is not kept either, as
         // the check of the matrix IDs at the end proves.
         VARIANT ids = IntColumn({-1, -1});
         device->WriteMatrixRecords(IntColumn({frame, matrix}), &ids, IntColumn({0, 1}), IntColumn({4, 4}),
                                    IntColumn({0, 0}), IntColumn({0, 0}));
       },
       "WriteMatrixRecords row 2: record " + std::to_string(matrix) + " is not a device"},
      {"an object kind outside 5, 6, 11, 14, 17",
       [&] { Write(device.get(), Rows({5, 9}, {frame, frame}, {"A", "B"}, {0, 0}, {"1", "2"}, {1, 1})); },
       "WriteProperties row 2: object kind 9 is not 5, 6, 11, 14 or 17"},
      {"a value kind outside 0-2", [&] { Write(device.get(), Rows({5}, {frame}, {"A"}, {3}, {"1"}, {1})); },
       "WriteProperties row 1: value kind 3 is not 0, 1 or 2"},
      {"a matrix row owned by a device", [&] { Write(device.get(), Rows({14}, {frame}, {"A"}, {0}, {"1"}, {1})); },
       "WriteProperties row 1: owner " + std::to_string(frame) + " of object kind 14 is not a matrix"},
      {"a text over 4096 bytes", [&] { Write(device.get(), Rows({5}, {frame}, {"A"}, {2}, {tooLong}, {1})); },
       "WriteProperties: array 6 holds a text of 4097 bytes, more than 4096"},
      {"more than 1,000,000 rows",
       [&] {
         // Only the first array is over the limit while the others have one value. The expected
         // text names the limit and not the unequal lengths, so the service has to test the size
         // of an array before it compares lengths.
         Write(device.get(), {IntColumn(std::vector<int>(1000001, 5)), IntColumn({frame}), TextColumn({"A"}),
                              IntColumn({0}), IntColumn({0}), TextColumn({"1"}), IntColumn({1})});
       },
       "WriteProperties: array 1 has 1000001 values, more than 1000000"},
      {"a call over 16 MiB",
       [&] {
         // 4200 texts of 4096 bytes are 17,203,200 bytes, over the limit of 16,777,216, while the
         // row count and each text stay within their own limits. The other columns add to the
         // total, so the expected text leaves the exact number open with '%'.
         const std::size_t n = 4200;
         Write(device.get(),
               Rows(std::vector<int>(n, 5), std::vector<int>(n, frame), std::vector<std::string>(n, "A"),
                    std::vector<int>(n, 2), std::vector<std::string>(n, longest), std::vector<int>(n, 1)));
       },
       "WriteProperties: the call has % bytes, more than 16777216"},
      {"a salvo id outside 0-254",
       [&] {
         // The crosspoint columns are empty, so the id is the only thing to refuse; 255 is the
         // first value past the range.
         salvos->WriteSalvos(IntColumn({255}), TextColumn({"S"}), IntColumn({}), IntColumn({}), IntColumn({}),
                             IntColumn({}));
       },
       "WriteSalvos row 1: salvo 255 is not 0 to 254"},
      {"a configuration without a name",
       [&] {
         // One complete row whose only fault is the empty name; the list of configurations read at
         // the end must still hold just the one made at the start.
         VARIANT ids;
         configurations->AddConfigurations(&ids, TextColumn({""}), TextColumn({""}), IntColumn({1}), IntColumn({0}),
                                           TextColumn({""}), IntColumn({0}));
       },
       "AddConfigurations row 1: the name is empty"},
      // What only a client other than the editor asks for: the editor
      // opens the configurations it read, writes salvos as the engine holds
      // them and rows under the records it made.
      {"opening a configuration the service does not hold", [&] { configurations->OpenConfiguration(42); },
       "OpenConfiguration: no configuration 42"},
      {"a salvo name over 20 characters", [&] { writeSalvo(1, std::string(21, 'S'), 1, 0, 0, 0); },
       "WriteSalvos row 1: the name has 21 characters, more than 20"},
      {"a crosspoint of a salvo not written", [&] { writeSalvo(1, "S", 2, 0, 0, 0); },
       "WriteSalvos row 1: crosspoint of salvo 2, which is not written"},
      {"a crosspoint level outside 0-15", [&] { writeSalvo(1, "S", 1, 16, 0, 0); },
       "WriteSalvos row 1: level 16 is not 0 to 15"},
      {"a crosspoint destination outside 0-16382", [&] { writeSalvo(1, "S", 1, 0, 16383, 0); },
       "WriteSalvos row 1: destination 16383 is not 0 to 16382"},
      {"a crosspoint source outside -1 to 16382", [&] { writeSalvo(1, "S", 1, 0, 0, -2); },
       "WriteSalvos row 1: source -2 is not -1 to 16382"},
      {"a category item that does not exist",
       [&] { alarms->AssignCategoryItems(frame, "Alarm", IntColumn({999999}), IntColumn({1})); },
       "AssignCategoryItems row 1: item 999999 does not exist"},
      {"a configuration property of another configuration",
       [&] { Write(device.get(), Rows({17}, {42}, {"A"}, {0}, {"1"}, {1})); },
       "WriteProperties row 1: owner 42 of object kind 17 is not the configuration " + std::to_string(configuration)},
      {"a child row removed as another kind", [&] { device->RemoveChildRows(IntColumn({child}), 2); },
       "RemoveChildRows row 1: child row " + std::to_string(child) + " is of kind 1, not 2"},
      {"a port of another device's matrix", [&] { WritePorts(device.get(), otherFrame, matrix, {1}, {1}); },
       "WriteMatrixPorts row 1: matrix " + std::to_string(matrix) + " is not a matrix of device " +
           std::to_string(otherFrame)},
      {"a port kind outside 1-4", [&] { WritePorts(device.get(), frame, matrix, {1}, {5}); },
       "WriteMatrixPorts row 1: port kind 5 is not 1 to 4"},
  };
  // The cases run in order against the same service, so each one also shows that it still answers
  // after the refusals before it.
  for (const Case& c : cases) {
    // Adds the case's description to any failure message in this pass of the loop.
    SCOPED_TRACE(c.what);
    const std::string error = ErrorOf(c.call);
    // Without a '%' in the expected text this is a comparison for equality, so extra words in an
    // error fail the case as well.
    EXPECT_TRUE(MatchesWithNumbers(error, c.expected)) << error;
  }
  // Nothing of them was stored; the connections still serve.
  EXPECT_THAT(DeviceIds(device.get()), ElementsAre(12, 13));
  // The child row is still there, so the refused removal took nothing away.
  VARIANT children;
  device->ListChildRows(frame, 1, &children);
  EXPECT_THAT(IntsOf(children), ElementsAre(child));
  EXPECT_THAT(MatrixIds(device.get()), ElementsAre(matrix));
  // The case with object kinds 5 and 9 had a valid first row for this very owner. An empty answer
  // shows that the whole call is dropped and not just the row at fault.
  EXPECT_THAT(PropertyNames(device.get(), 5, frame), IsEmpty());
  VARIANT configurationIds, names, texts1, levels, texts2;
  configurations->ReadConfigurations(&configurationIds, &names, &texts1, &levels, &texts2);
  EXPECT_THAT(TextsOf(names), ElementsAre("Studio"));
  // Read straight from the table, without the service's own reads. A query that fails gives -1 and
  // so fails this check too.
  EXPECT_EQ(CountRows(m_service.DatabasePath(), "SELECT count(*) FROM salvos"), 0);
}

// Writes through one client object, ends the service with a signal, starts it again on the same
// directory and reads through a new object. What the second half sees can therefore only come from
// the database file.
TEST_F(ServiceTest, ARestartAfterSigtermKeepsEveryRecordAndDeletedIdsAreNotHandedOutAgain) {
  const int configuration = AddConfiguration();
  // Declared outside the block because the IDs are compared after the restart, while the client
  // object is released at the end of the block, before the service goes away.
  int kept = 0, deleted = 0;
  {
    CComPtr<IDevice> device = DeviceIn(configuration);
    kept = WriteDevice(device.get(), 12, -1, "Studio A");
    deleted = WriteDevice(device.get(), 13);
    // The byte E9 on its own is not valid UTF-8. The value has to come back as the same single
    // byte, neither refused nor converted.
    Write(device.get(), Rows({5}, {kept}, {"FrameName"}, {2}, {"Studio \xE9"}, {1}));
    // Deletes the record made last. If new IDs were taken from the highest one still stored, the
    // next write would get this ID again.
    device->DeleteDeviceRecords(IntColumn({deleted}));
  }
  ::kill(m_service.Pid(), SIGTERM);  // ends it as a stopped session does
  // An exit status of 0 means the service took the signal as a request to end and was not killed
  // by it. The restart below depends on it being gone.
  ASSERT_EQ(m_service.Stop(), 0);
  std::string error;
  // The same directory leads to the same database; an ASSERT, since nothing after it can work
  // without a running service.
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;

  CComPtr<IDevice> device = DeviceIn(configuration);
  VARIANT c[12];
  device->ReadDevices(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
  EXPECT_THAT(IntsOf(c[0]), ElementsAre(kept));
  EXPECT_THAT(TextsOf(c[2]), ElementsAre("Studio A"));
  EXPECT_THAT(TextsOf(c[7]), ElementsAre("2.3"));
  VARIANT names, valueKinds, indexes, values;
  device->ReadProperties(5, kept, 1, &names, &valueKinds, &indexes, &values);
  EXPECT_THAT(TextsOf(values), ElementsAre("Studio \xE9"));
  // The device number 13 may be used again; it is the record ID that has to be new, and higher
  // than the deleted one.
  const int next = WriteDevice(device.get(), 13);
  EXPECT_GT(next, deleted);
}

// Tries three files: one that is not SQLite at all, one that is SQLite with someone else's table,
// and the service's own database marked with a later schema. Each has to end the start with status
// 2 and leave the file's bytes alone.
TEST_F(ServiceTest, AForeignFileOrANewerSchemaIsRefusedAtStartNamingTheFile) {
  // The fixture's service has to be stopped first, because its own database is altered below and
  // then given to a second process.
  ASSERT_EQ(m_service.Stop(), 0);
  const std::string junk = m_dir + "/junk.sqlite";
  ASSERT_TRUE(testenv::WriteFile(junk, "routing notes, not a database\n"));
  const std::string other = m_dir + "/other.sqlite";
  RunSql(other, "CREATE TABLE notes(text TEXT)");
  // One above the schema this service knows, which is the smallest version that counts as newer.
  RunSql(m_service.DatabasePath(), "PRAGMA user_version = 3");
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {junk, "is not a router service database"},
      {other, "is not a router service database"},
      {m_service.DatabasePath(), "has schema 3, newer than this service's 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Taken before the start, so that the comparison after it catches any write, including one
    // made before the file was refused.
    const std::string before = testenv::ReadFile(c.path);
    std::string errorText;
    EXPECT_EQ(RunRouterService({"--db", c.path, "--tcp", "0"}, errorText), 2);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix: the
    // line has to begin with the program's name, the path and the reason, and more may follow.
    EXPECT_EQ(errorText.rfind("routersvc: " + c.path + " " + c.expected, 0), 0u) << errorText;
    EXPECT_EQ(testenv::ReadFile(c.path), before) << "the file is left as it was";
  }
}

// Builds two devices with the same kinds of records, deletes one and checks both sides: everything
// under the first is gone and the second's rows are untouched. The service's reads are checked
// first and then the tables, since a leftover row could be hidden from a read once its owner is
// gone.
TEST_F(ServiceTest, DeletingADeviceDeletesItsMatricesComponentsPortsCardsAndPropertyRows) {
  const int configuration = AddConfiguration();
  CComPtr<IDevice> device = DeviceIn(configuration);
  const int frame = WriteDevice(device.get(), 12), other = WriteDevice(device.get(), 13);
  // The second matrix is written with a different last argument from the first, and the delete has
  // to take both.
  const int matrix = WriteMatrix(device.get(), frame), detected = WriteMatrix(device.get(), frame, 1);
  const int otherMatrix = WriteMatrix(device.get(), other);
  const int component = WriteComponent(device.get(), matrix, -1, 0, 0, 12);
  const int otherComponent = WriteComponent(device.get(), otherMatrix, -1, 0, 0, 12);
  // Two ports with the same number but of kinds 1 and 2, so the delete has more than one row to
  // remove for the pair.
  WritePorts(device.get(), frame, matrix, {0, 0}, {1, 2});
  WritePorts(device.get(), other, otherMatrix, {0}, {1});
  VARIANT cards = IntColumn({-1});
  device->WriteCards(&cards, IntColumn({0}), IntColumn({1}), IntColumn({1}), IntColumn({4}), IntColumn({1}),
                     IntColumn({1}), TextColumn({"258"}), IntColumn({1}), IntColumn({frame}), IntColumn({1}));
  const int card = IntsOf(cards).at(0);
  // One property row for each record that is about to go, plus "F" on the other device's matrix,
  // which has to survive. Components and cards share object kind 6, so only the owner's ID tells
  // their rows apart.
  Write(device.get(), Rows({5, 14, 14, 6, 6, 14}, {frame, matrix, detected, component, card, otherMatrix},
                           {"A", "B", "C", "D", "E", "F"}, {0, 0, 0, 0, 0, 0}, {"1", "2", "3", "4", "5", "6"},
                           {1, 1, 1, 1, 1, 1}));

  // Only the device is named; the matrices, component, card, ports and property rows have to
  // follow from it.
  device->DeleteDeviceRecords(IntColumn({frame}));

  EXPECT_THAT(MatrixIds(device.get()), ElementsAre(otherMatrix));
  const std::vector<std::pair<int, int>> owners = {{5, frame}, {14, matrix}, {14, detected}, {6, component}, {6, card}};
  for (const auto& [kind, owner] : owners)
    EXPECT_THAT(PropertyNames(device.get(), kind, owner), IsEmpty()) << owner;
  EXPECT_THAT(PropertyNames(device.get(), 14, otherMatrix), ElementsAre("F"));
  const std::string& db = m_service.DatabasePath();
  // A comma-separated list for the IN clause below, so one count covers all five deleted records.
  const std::string ids = std::to_string(frame) + "," + std::to_string(matrix) + "," + std::to_string(detected) +
                          "," + std::to_string(component) + "," + std::to_string(card);
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM records WHERE id IN (" + ids + ")"), 0);
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM ports WHERE device = " + std::to_string(frame)), 0);
  // The other device's single port shows that the delete was limited to its own device and did not
  // empty the table.
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM ports WHERE device = " + std::to_string(other)), 1);
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM components WHERE id = " + std::to_string(otherComponent)), 1);
  // The only card written belonged to the deleted device, so the whole table has to be empty.
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM cards"), 0);
}

// Covers the two outcomes of a write that names an ID. A known ID is kept and its row moves to the
// end of the order, while an unknown one gets a fresh ID as if -1 had been passed.
TEST_F(ServiceTest, ReadsAnswerRowsInTheOrderTheyWereLastWrittenAndUnknownIdsAreNew) {
  const int configuration = AddConfiguration();
  CComPtr<IDevice> device = DeviceIn(configuration);
  const int first = WriteDevice(device.get(), 12);
  WriteDevice(device.get(), 13);
  // Writing device 12 again keeps its record ID but makes it the row written last, so the order
  // changes from 12, 13 to 13, 12.
  EXPECT_EQ(WriteDevice(device.get(), 12, first), first);
  EXPECT_THAT(DeviceIds(device.get()), ElementsAre(13, 12));
  // No record has this ID. The service neither refuses it nor takes it over, but stores the row
  // under an ID of its own.
  const int stranger = WriteDevice(device.get(), 14, 999999);
  EXPECT_NE(stranger, 999999);
  EXPECT_THAT(DeviceIds(device.get()), ElementsAre(13, 12, 14));
  // Reads of IDs the service does not hold answer empty columns.
  VARIANT ids = IntColumn({5}), indexes = IntColumn({5}), types, partitions;
  // The ID and index columns go in holding a value, so finding them empty afterwards shows that
  // the call cleared them and did not just leave them alone.
  device->ReadDeviceMatrices(777777, &ids, &indexes, &types, &partitions);
  EXPECT_EQ(ids.vt, VT_EMPTY);
  EXPECT_EQ(indexes.vt, VT_EMPTY);
}

// Each section writes twice and checks that the second write takes the place of the first only
// within its own scope: a constant, a device and matrix pair, a card or the owner of a property
// array.
TEST_F(ServiceTest, TheWritesOfASaveReplaceWhatTheyRewrite) {
  const int configuration = AddConfiguration();
  CComPtr<IDevice> device = DeviceIn(configuration);
  const int frame = WriteDevice(device.get(), 12);
  const int matrix = WriteMatrix(device.get(), frame), second = WriteMatrix(device.get(), frame);
  const std::string& db = m_service.DatabasePath();

  // DeleteParameters removes the configuration's property rows of its
  // constant.
  Write(device.get(), Rows({5, 5}, {frame, frame}, {"A", "B"}, {0, 0}, {"1", "2"}, {1, 2}));
  // Takes the constant and no owner. Row "A" has constant 1 and goes; "B" belongs to the same
  // device but has constant 2 and stays.
  device->DeleteParameters(1);
  EXPECT_THAT(PropertyNames(device.get(), 5, frame, 1), IsEmpty());
  EXPECT_THAT(PropertyNames(device.get(), 5, frame, 2), ElementsAre("B"));

  // WriteMatrixPorts replaces the rows of each device and matrix pair.
  WritePorts(device.get(), frame, matrix, {0, 1}, {1, 1});
  WritePorts(device.get(), frame, second, {0}, {2});
  // Replaces the first matrix's two ports with one. The rows of the second matrix, written in
  // between, must stay, which leaves two rows in total.
  const std::vector<int> again = WritePorts(device.get(), frame, matrix, {5}, {1});
  VARIANT c[7];
  device->ReadDevicePorts(frame, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
  EXPECT_EQ(IntsOf(c[0]).size(), 2u);
  // The replaced row counts as written last, so it comes after the second matrix's port, whose
  // number 0 therefore leads the column below.
  EXPECT_EQ(IntsOf(c[0]).back(), again.at(0));
  EXPECT_THAT(IntsOf(c[1]), ElementsAre(0, 5));
  EXPECT_THAT(IntsOf(c[6]), ElementsAre(second, matrix));

  // WriteRecordLinks replaces the links of each card in the call.
  VARIANT cards = IntColumn({-1});
  // One card under the device, not yet tied to a matrix; the links are written separately below.
  device->WriteMatrixCards(IntColumn({frame}), &cards, IntColumn({0}), IntColumn({1}), IntColumn({1}),
                           IntColumn({4}), IntColumn({1}), IntColumn({1}), TextColumn({"0.0"}), IntColumn({1}));
  const int card = IntsOf(cards).at(0);
  device->WriteRecordLinks(IntColumn({card, card}), IntColumn({matrix, second}));
  // The card was linked to both matrices by a single call. This one names only the second, so the
  // link to the first has to go and one row is left.
  device->WriteRecordLinks(IntColumn({card}), IntColumn({second}));
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM record_links WHERE card = " + std::to_string(card)), 1);
  // Deletes cards by the matrix they are linked to. The card's link to this matrix was replaced
  // above, so it is not found here; only the delete for the second matrix removes it.
  device->DeleteMatrixCards(IntColumn({matrix}));
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM matrix_cards"), 1) << "no longer linked to the first matrix";
  device->DeleteMatrixCards(IntColumn({second}));
  EXPECT_EQ(CountRows(db, "SELECT count(*) FROM matrix_cards"), 0);

  // WritePropertyArrays replaces the set of its row.
  device->WritePropertyArrays(frame, TextColumn({"A", "B", "C"}), IntColumn({0, 0, 0}), IntColumn({0, 0, 0}),
                              TextColumn({"1", "2", "3"}));
  // One entry takes the place of three. Its two numbers differ, 1 and 2, so the check below would
  // notice if the two columns were swapped.
  device->WritePropertyArrays(frame, TextColumn({"D"}), IntColumn({1}), IntColumn({2}), TextColumn({"4"}));
  VARIANT names, a, b, values;
  device->ReadPropertyArrays(frame, &names, &a, &b, &values);
  EXPECT_THAT(TextsOf(names), ElementsAre("D"));
  EXPECT_THAT(IntsOf(b), ElementsAre(2));
}

// First writes a view's content twice and checks that levels and their entries keep their record
// IDs. It then links ports to those entries and joins two components with tie lines, where the
// numbers read back are worked out by the service from the components and links and are not
// written as such.
TEST_F(ServiceTest, LevelsKeepTheirEntriesAndTheServiceDerivesComponentPortsAndTieLines) {
  const int configuration = AddConfiguration();
  CComPtr<IRoutingView> routing = Create<IRoutingView>("Ormisto.RoutingView");
  routing->SetConfiguration(configuration);
  VARIANT views;
  routing->AddViews(&views, TextColumn({"Main"}), IntColumn({2}), IntColumn({1}));
  const int view = IntsOf(views).at(0);
  // Writes the same content each time except for the number of inputs of level 0. Calling it with
  // 3 and then 4 shows what a growing level does to the entries it already has.
  auto writeContent = [&](int videoInputs) {
    const std::vector<int> physical(16, -2);
    // Each source takes 16 physical values, one after the other, so two sources need 32 while the
    // single destination needs 16.
    std::vector<int> two = physical;
    two.insert(two.end(), physical.begin(), physical.end());
    routing->WriteViewContent(view, 2, IntColumn({0, 1}), TextColumn({"Video", "Audio"}), IntColumn({255, 65280}),
                              IntColumn({1, 1}), IntColumn({videoInputs, 2}), IntColumn({2, 2}),
                              TextColumn({"Cam 1", "Cam 2"}), IntColumn({-1, -1}), IntColumn({3, 3}),
                              IntColumn({0, 0}), IntColumn(two), TextColumn({"Mon"}), IntColumn({-1}),
                              IntColumn({3}), IntColumn(physical), IntColumn({0}), IntColumn({1}),
                              TextColumn({"Cam 2"}), IntColumn({1}), IntColumn({}), TextColumn({}), IntColumn({}),
                              TextColumn({}), IntColumn({}), IntColumn({}), IntColumn({}));
  };
  writeContent(3);
  VARIANT levelIds, levelNames, colors, sources, destinations, numbers;
  routing->ReadLevels(&levelIds, &levelNames, &colors, &sources, &destinations, &numbers);
  EXPECT_THAT(TextsOf(levelNames), ElementsAre("Video", "Audio"));
  EXPECT_THAT(IntsOf(numbers), ElementsAre(0, 1));
  // The record ID of level 0. Components and reads of a level take this ID, whereas the tie lines
  // later answer the level's number.
  const int video = IntsOf(levelIds).at(0);
  VARIANT entries, entryNames, entryNumbers, zeros;
  // Level 0 has three inputs, so there are three entries. The content gave a name for input 1
  // only, and the other two come back with empty names rather than being left out.
  routing->ReadLevelInputs(video, &entries, &entryNames, &entryNumbers, &zeros);
  EXPECT_THAT(TextsOf(entryNames), ElementsAre("", "Cam 2", ""));
  EXPECT_THAT(IntsOf(entryNumbers), ElementsAre(0, 1, 2));
  EXPECT_THAT(IntsOf(zeros), ElementsAre(0, 0, 0));
  // Kept for the comparison after the second write; links made to these entries would point
  // nowhere if a rewrite gave them new IDs.
  const std::vector<int> firstEntries = IntsOf(entries);

  writeContent(4);
  VARIANT levelIds2, n2, c2, s2, d2, numbers2;
  routing->ReadLevels(&levelIds2, &n2, &c2, &s2, &d2, &numbers2);
  EXPECT_EQ(IntsOf(levelIds2), IntsOf(levelIds)) << "levels keep their record IDs";
  VARIANT entries2, names2, entryNumbers2, zeros2;
  routing->ReadLevelInputs(video, &entries2, &names2, &entryNumbers2, &zeros2);
  // An ASSERT, because std::equal below takes its length from the first range of three and would
  // read past a shorter second one.
  ASSERT_EQ(IntsOf(entries2).size(), 4u);
  EXPECT_TRUE(std::equal(firstEntries.begin(), firstEntries.end(), IntsOf(entries2).begin()));
  VARIANT outputs, outputNames, outputNumbers;
  routing->ReadLevelOutputs(video, &outputs, &outputNames, &outputNumbers);
  EXPECT_THAT(IntsOf(outputNumbers), ElementsAre(0, 1));

  CComPtr<IDevice> device = DeviceIn(configuration);
  const int source = WriteDevice(device.get(), 12), destination = WriteDevice(device.get(), 13);
  const int sourceMatrix = WriteMatrix(device.get(), source), destinationMatrix = WriteMatrix(device.get(), destination);
  // The component on the source side starts at matrix output 4; the one on the destination side
  // below starts at matrix input 8. Every input and output number checked further on is one of
  // these plus a port index.
  const int out = WriteComponent(device.get(), sourceMatrix, video, 0, 4, 12);
  const int in = WriteComponent(device.get(), destinationMatrix, video, 8, 0, 20);
  // An output port with number 6, and below it an input port with number 9. These numbers reappear
  // as the tie line's connectors.
  const std::vector<int> ports = WritePorts(device.get(), source, sourceMatrix, {6}, {2});
  const std::vector<int> inPorts = WritePorts(device.get(), destination, destinationMatrix, {9}, {1});
  VARIANT outputEntries, oNames, oNumbers;
  routing->ReadLevelOutputs(video, &outputEntries, &oNames, &oNumbers);
  // Ties port 6 to output 1 of the component and to the level's output entry 1. Output 2 gets no
  // link, and the second tie line uses it.
  device->WriteComponentOutputLinks(IntColumn({ports.at(0)}), IntColumn({IntsOf(outputEntries).at(1)}),
                                    IntColumn({out}), IntColumn({1}), IntColumn({12}), IntColumn({2}));
  device->WriteComponentInputLinks(IntColumn({inPorts.at(0)}), IntColumn({IntsOf(entries2).at(1)}),
                                   IntColumn({in}), IntColumn({1}), IntColumn({20}), IntColumn({1}));
  VARIANT c[7];
  // The port and the matrix input are both 9, but by different routes: the first is the number of
  // the linked port, the second is first input 8 plus index 1.
  device->ReadComponentInputs(in, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
  EXPECT_THAT(IntsOf(c[0]), ElementsAre(1));   // index within the component
  EXPECT_THAT(IntsOf(c[1]), ElementsAre(9));   // port
  EXPECT_THAT(IntsOf(c[2]), ElementsAre(3));   // board slot
  EXPECT_THAT(IntsOf(c[3]), ElementsAre(1));   // port kind
  EXPECT_THAT(IntsOf(c[4]), ElementsAre(9));   // matrix input: first input 8 + 1
  EXPECT_THAT(IntsOf(c[5]), ElementsAre(20));  // signal type
  EXPECT_THAT(IntsOf(c[6]), ElementsAre(1));   // state

  VARIANT tieLines;
  // The first line runs from output 1 to input 1, both of which are linked to ports. The second
  // runs from output 2 to input 3, which have no links, so its connectors come back as -1.
  device->WriteTieLines(&tieLines, IntColumn({0, 1}), IntColumn({out, out}), IntColumn({1, 2}), IntColumn({in, in}),
                        IntColumn({1, 3}), IntColumn({30, 45}), IntColumn({-1, 512}));
  // Adds input 2 of the same component to the first tie line; with the first input at 8, it is
  // read back as input number 10.
  device->WriteTieLineRemoteInputs(IntColumn({IntsOf(tieLines).at(0)}), IntColumn({in}), IntColumn({2}));
  VARIANT t[15];
  // The columns come back in one array of 15, unlike the other reads, which take an argument for
  // each column.
  device->ReadTieLines(t);
  EXPECT_THAT(IntsOf(t[3]), ElementsAre(12, 12));   // source frame: the device's address
  EXPECT_THAT(IntsOf(t[4]), ElementsAre(0, 0));     // source level
  EXPECT_THAT(IntsOf(t[5]), ElementsAre(5, 6));     // output number: first output 4 + port
  EXPECT_THAT(IntsOf(t[6]), ElementsAre(0, 0));     // output timeout: none is written
  EXPECT_THAT(IntsOf(t[7]), ElementsAre(6, -1));    // output connector
  EXPECT_THAT(IntsOf(t[8]), ElementsAre(13, 13));   // destination frame
  EXPECT_THAT(IntsOf(t[10]), ElementsAre(9, 11));   // input number: first input 8 + port
  EXPECT_THAT(IntsOf(t[11]), ElementsAre(0, 0));    // input timeout: none is written
  EXPECT_THAT(IntsOf(t[12]), ElementsAre(9, -1));   // input connector
  EXPECT_THAT(IntsOf(t[13]), ElementsAre(30, 45));  // thread timeout
  EXPECT_THAT(IntsOf(t[14]), ElementsAre(-1, 512));
  VARIANT r[5];
  device->ReadTieLineRemoteInputs(IntsOf(tieLines).at(0), &r[0], &r[1], &r[2], &r[3], &r[4]);
  EXPECT_THAT(IntsOf(r[0]), ElementsAre(13));
  EXPECT_THAT(IntsOf(r[2]), ElementsAre(10));
  EXPECT_THAT(IntsOf(r[4]), ElementsAre(2));
}

// The content a view is written with, column by column.
struct ViewColumns {
  // Level numbers, which need not be contiguous; the next field gives the number of inputs for
  // each level at the same position.
  std::vector<int> levels;
  std::vector<int> physicalSources;
  // The lengths of the two name lists also set the number of sources and destinations, from which
  // WriteColumns sizes the remaining columns.
  std::vector<std::string> sourceNames;
  std::vector<std::string> destinationNames;
  // Each status row is a level, an input, a name and a dirty mark at the same position. A level
  // and input pair may occur twice, and then the later row counts.
  std::vector<int> statusLevels, statusInputs;
  std::vector<std::string> statusNames;
  std::vector<int> statusDirty;
};

// Fills in the columns that ViewColumns doesn't hold, from positions and counts alone. Two calls
// with equal columns therefore write equal content into any view, which the comparison of the two
// views depends on.
void WriteColumns(IRoutingView* routing, int view, const ViewColumns& c) {
  const std::size_t n = c.levels.size(), sources = c.sourceNames.size(), destinations = c.destinationNames.size();
  std::vector<int> sourcePhysical, destinationPhysical;
  // Sixteen values for each source, running from -2 to 34 and then starting over. Since 37 is not
  // a multiple of 16, neighbouring sources get different values: source 0 has -2 to 13 and source
  // 1 has 14 to 29. A row stored with another's values would show.
  for (std::size_t i = 0; i < 16 * sources; ++i) sourcePhysical.push_back(static_cast<int>(i % 37) - 2);
  for (std::size_t i = 0; i < 16 * destinations; ++i) destinationPhysical.push_back(static_cast<int>(i % 29) - 2);
  std::vector<int> sourceIcons(sources), valid(sources), status(sources), destinationIcons(destinations),
      destinationValid(destinations);
  for (std::size_t i = 0; i < sources; ++i) {
    // Cycles through -1, 0 and 1; the destinations' icons keep the 0 they were created with.
    sourceIcons[i] = static_cast<int>(i % 3) - 1;
    valid[i] = static_cast<int>(i) & 0xFFFF;
    // The mask keeps the values within 16 bits; at the sizes used here it changes nothing.
    status[i] = static_cast<int>(i * 7) & 0xFFFF;
  }
  for (std::size_t i = 0; i < destinations; ++i) destinationValid[i] = static_cast<int>(i + 1);
  std::vector<std::string> levelNames;
  for (int level : c.levels) levelNames.push_back("L" + std::to_string(level));
  routing->WriteViewContent(view, static_cast<int>(n), IntColumn(c.levels), TextColumn(levelNames),
                            IntColumn(std::vector<int>(n, 255)), IntColumn(std::vector<int>(n, 1)),
                            IntColumn(c.physicalSources), IntColumn(std::vector<int>(n, 8)),
                            TextColumn(c.sourceNames), IntColumn(sourceIcons), IntColumn(valid), IntColumn(status),
                            IntColumn(sourcePhysical), TextColumn(c.destinationNames), IntColumn(destinationIcons),
                            IntColumn(destinationValid), IntColumn(destinationPhysical), IntColumn(c.statusLevels),
                            IntColumn(c.statusInputs), TextColumn(c.statusNames), IntColumn(c.statusDirty),
                            IntColumn({}), TextColumn({}), IntColumn({}), TextColumn({}), IntColumn({}),
                            IntColumn({}), IntColumn({}));
}

// Every column a read of the view's content answers, as text.
std::vector<std::string> ReadColumns(IRoutingView* routing, int view) {
  // One slot for each column the read answers, in the order of its arguments; the test picks the
  // status names out by position 18.
  VARIANT v[27];
  routing->ReadViewContent(view, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                           &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17], &v[18], &v[19], &v[20], &v[21],
                           &v[22], &v[23], &v[24], &v[25], &v[26]);
  std::vector<std::string> out;
  for (const VARIANT& column : v) {
    std::string text;
    // Both readers run on each column, so the code needn't know its type: the one that doesn't fit
    // adds nothing. Each value ends in a comma, which lets a search for ",ST3," find the whole
    // name and not the start of "ST30".
    for (int i : IntsOf(column)) text += std::to_string(i) + ",";
    for (const std::string& t : TextsOf(column)) text += t + ",";
    out.push_back(text);
  }
  return out;
}

// The rows a view keeps, as the database holds them (sequence numbers aside).
std::string StoredRows(const std::string& database, int view) {
  sqlite3* db = nullptr;
  std::string out;
  // A database that can't be opened gives an empty string. Two such strings would compare equal,
  // so the test also counts the lines.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  // Both queries sort by the rows' own keys, so the text doesn't depend on the order in which the
  // rows were stored.
  for (const std::string sql :
       {"SELECT level, input, name, dirty FROM status_names WHERE view = ? ORDER BY level, input",
        "SELECT * FROM logical_objects WHERE view = ? ORDER BY direction, position"}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) continue;
    sqlite3_bind_int(stmt, 1, view);
    // Position 7 is the first character after "SELECT ", so a '*' there marks the query for
    // objects. Its first column is skipped because the view's ID differs between the two views
    // being compared.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // The first column of an object row is its view.
      for (int i = sql[7] == '*' ? 1 : 0; i < sqlite3_column_count(stmt); ++i)
        out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))) + "|";
      out += "\n";
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// A view's content written in chunks of rows, over content written before
// (names changed, rows dropped and added, a name given twice, fewer
// objects), reads back and is stored as the same content written into a
// fresh view.
TEST_F(ServiceTest, ContentWrittenOverOtherContentIsStoredAsWrittenAfresh) {
  const int configuration = AddConfiguration();
  CComPtr<IRoutingView> routing = Create<IRoutingView>("Ormisto.RoutingView");
  routing->SetConfiguration(configuration);
  VARIANT views;
  // Both views get the same sizes, so any difference between them can only come from what was
  // written before.
  routing->AddViews(&views, TextColumn({"Over", "Fresh"}), IntColumn({150, 150}), IntColumn({80, 80}));
  const int over = IntsOf(views).at(0), fresh = IntsOf(views).at(1);

  // Both sizes leave rows after the last full chunk.
  ViewColumns before;
  before.levels = {0, 1, 2};
  // 150 inputs on each of three levels, which makes 450 status rows for the second write to change
  // or drop.
  before.physicalSources = {150, 150, 150};
  for (int i = 0; i < 150; ++i) before.sourceNames.push_back("SRC " + std::to_string(i));
  for (int i = 0; i < 80; ++i) before.destinationNames.push_back("DST " + std::to_string(i));
  for (int level = 0; level < 3; ++level)
    for (int input = 0; input < 150; ++input) {
      before.statusLevels.push_back(level);
      before.statusInputs.push_back(input);
      before.statusNames.push_back("ST" + std::to_string(input));
      before.statusDirty.push_back(0);
    }
  ViewColumns after;
  // Level 1 is gone altogether, and level 2 shrinks to 130 inputs, so rows have to be removed both
  // by level and by input.
  after.levels = {0, 2};
  after.physicalSources = {150, 130};
  // 70 sources instead of 150. Each ninth one, from 0 to 63, is renamed to the same "NEW", so
  // equal names at different positions have to stay separate rows.
  for (int i = 0; i < 70; ++i) after.sourceNames.push_back(i % 9 ? "SRC " + std::to_string(i) : "NEW");
  for (int i = 0; i < 80; ++i) after.destinationNames.push_back("DST " + std::to_string(i));
  for (int level : {0, 2})
    for (int input = 0; input < 130; ++input) {
      after.statusLevels.push_back(level);
      after.statusInputs.push_back(input);
      // Inputs divisible by 5 get a new name and the others keep theirs.
      after.statusNames.push_back(input % 5 ? "ST" + std::to_string(input) : "CHANGED");
      // Was 0 for all rows before. Input 7 keeps the name "ST7" but becomes dirty, so a comparison
      // by name alone would miss that the row changed.
      after.statusDirty.push_back(input % 7 == 0);
    }
  // Level 0 input 3 twice: the later name is kept.
  after.statusLevels.push_back(0);
  // This pair was already added by the loop with the name "ST3", so 261 status rows are sent and
  // 260 are to be stored.
  after.statusInputs.push_back(3);
  after.statusNames.push_back("LATER");
  after.statusDirty.push_back(1);

  WriteColumns(routing.get(), over, before);
  // The write under test: it finds the earlier rows in place, while the same content goes into the
  // empty view on the next line.
  WriteColumns(routing.get(), over, after);
  WriteColumns(routing.get(), fresh, after);
  const std::vector<std::string> read = ReadColumns(routing.get(), over);
  EXPECT_EQ(read, ReadColumns(routing.get(), fresh));
  // Level 0 input 3 reads "LATER"; "ST3" is level 2's alone.
  EXPECT_NE(read.at(18).find(",LATER,"), std::string::npos);
  // The first and the last occurrence are at the same place, so the name is there exactly once.
  EXPECT_EQ(read.at(18).find(",ST3,"), read.at(18).rfind(",ST3,"));
  const std::string stored = StoredRows(m_service.DatabasePath(), over);
  EXPECT_EQ(stored, StoredRows(m_service.DatabasePath(), fresh));
  // One line for each row: 130 status rows on each of two levels, 70 sources and 80 destinations,
  // 410 in all. This also rules out that the two texts above were equal only because both were
  // empty.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 2 * 130 + 70 + 80);
  // Written once more unchanged, nothing changes.
  WriteColumns(routing.get(), over, after);
  // Compared with the text from before the repeated write, so a row added, lost or altered by
  // writing equal content would show.
  EXPECT_EQ(StoredRows(m_service.DatabasePath(), over), stored);
}

}  // namespace routersvc::test
