// Handlers of the device object's connection entries, property rows and
// property arrays, device rows, and the device table's entries with their
// child rows.
#include <map>

#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceInterface;

namespace {

// ---- connection entries

constexpr const char* kConnectionColumns =
    "type, protocol, retries, next, address, port, baud, text9, integer10, text11, text12";

// Registers the four connection operations. They share one column order: the eleven columns of
// kConnectionColumns are arguments 1-11 of a call, and argument 0 holds the record ids. A column
// added to the list must be added to the SELECT, to the UPDATE and to the bind positions as well.
void AddConnections(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  t.Add(d, "ReadConnections", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT c.id, c.type, c.protocol, c.retries, c.next, c.address, c.port, c.baud, c.text9, c.integer10, "
        "c.text11, c.text12 FROM connections c JOIN records r ON r.id = c.id WHERE r.configuration = ? "
        "ORDER BY c.seq");
    q.Bind(1, c.Configuration());
    // ArgRange takes a first argument and a count, so the twelve selected columns answer arguments
    // 0 to 11.
    c.AnswerRows(q, ArgRange(0, 12));
  });
  t.Add(d, "ResetConnections", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteRecordsOfKind(kRecordConnection);
  });
  // Built once and shared by AddConnections and UpdateConnections. Its 13 places are the id, the
  // eleven columns at 2-12, and seq at 13. Being static, it needs no capture in the handlers and
  // outlives this function.
  static const std::string insert = std::string("INSERT INTO connections(id, ") + kConnectionColumns +
                                    ", seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  t.Add(d, "AddConnections", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    // Rows are counted by argument 1, the first input column, because argument 0 is the answer
    // that carries the new ids.
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      // The record comes first, since its id is the key of the connections row. Parent 0 means
      // that no other record owns it.
      const std::int64_t id = c.NewRecord(kRecordConnection, 0);
      CQuery q = c.Store().Query(insert.c_str());
      q.Bind(1, id);
      c.BindRow(q, 2, row, ArgRange(1, 11));
      q.Bind(13, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  // Updates the rows whose id is a connection and inserts the others under new ids. The handler
  // answers nothing, so the ids of inserted rows are read through ReadConnections.
  t.Add(d, "UpdateConnections", [](CCallContext& c) {
    c.RequireConfiguration();
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      std::int64_t id = c.Ints(0)[row];
      if (c.KindOf(id) == kRecordConnection) {
        CQuery q = c.Store().Query(
            "UPDATE connections SET type = ?, protocol = ?, retries = ?, next = ?, address = ?, port = ?, baud = ?, "
            "text9 = ?, integer10 = ?, text11 = ?, text12 = ?, seq = ? WHERE id = ?");
        c.BindRow(q, 1, row, ArgRange(1, 11));
        // An updated row also takes a new sequence number, so ReadConnections orders it by this
        // write and not by its first insertion.
        q.Bind(12, c.Store().NextSeq()).Bind(13, id).Run();
      } else {
        // The id that was sent is dropped here: the row is stored under the id NewRecord gives,
        // not under the caller's number.
        id = c.NewRecord(kRecordConnection, 0);
        CQuery q = c.Store().Query(insert.c_str());
        q.Bind(1, id);
        c.BindRow(q, 2, row, ArgRange(1, 11));
        q.Bind(13, c.Store().NextSeq()).Run();
      }
    }
  });
}

// ---- property rows and property arrays

// The kind of record a property row's object kind names its owner by; 0
// for the configuration itself (kind 17).
std::vector<int> OwnerKinds(int objectKind) {
  // Object kind 6 covers three record kinds, so an owner fits when it matches one of the list. An
  // empty list fits no owner; WriteProperties therefore handles kind 17 before it asks here.
  switch (objectKind) {
    case 5: return {kRecordDevice};
    case 6: return {kRecordCard, kRecordMatrixCard, kRecordComponent};
    case 11: return {kRecordConnection};
    case 14: return {kRecordMatrix};
    default: return {};
  }
}

void AddProperties(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // Adds property rows without removing earlier ones; DeleteParameters does the clearing.
  // Arguments 0 and 1 name the owner, and 2-6 are the name, value kind, index, value and constant.
  t.Add(d, "WriteProperties", [](CCallContext& c) {
    c.RequireConfiguration();
    // Remembers the owners that have passed, so many properties of one owner cost one KindOf
    // lookup. The object kind is part of the key because the same id may fit one kind and not
    // another.
    std::map<std::pair<int, std::int64_t>, bool> checked;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const int kind = c.Ints(0)[row];
      const std::int64_t owner = c.Ints(1)[row];
      const int valueKind = c.Ints(3)[row];
      if (kind != 5 && kind != 6 && kind != 11 && kind != 14 && kind != 17)
        c.RefuseRow(row + 1, "object kind " + std::to_string(kind) + " is not 5, 6, 11, 14 or 17");
      if (valueKind < 0 || valueKind > 2)
        c.RefuseRow(row + 1, "value kind " + std::to_string(valueKind) + " is not 0, 1 or 2");
      // The configuration is checked by comparing ids, as its id is not looked up as a record.
      if (kind == 17) {
        if (owner != c.Configuration())
          c.RefuseRow(row + 1, "owner " + std::to_string(owner) + " of object kind 17 is not the configuration " +
                                   std::to_string(c.Configuration()));
      } else if (!checked[{kind, owner}]) {
        const std::vector<int> kinds = OwnerKinds(kind);
        const int ownerKind = c.KindOf(owner);
        bool fits = false;
        for (int k : kinds) fits = fits || k == ownerKind;
        if (!fits) {
          std::string names;
          // Joins the accepted kinds with " or ", so a refused owner of object kind 6 is reported
          // with all three names.
          for (int k : kinds) names += std::string(names.empty() ? "" : " or ") + RecordKindName(k);
          c.RefuseRow(row + 1, "owner " + std::to_string(owner) + " of object kind " + std::to_string(kind) +
                                   " is not a " + names);
        }
        checked[{kind, owner}] = true;
      }
      CQuery q = c.Store().Query(
          "INSERT INTO properties(configuration, kind, owner, owner_record, name, value_kind, idx, value, constant, "
          "seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, c.Configuration()).Bind(2, kind).Bind(3, owner);
      // The owner column holds the id in both cases, while owner_record is filled just for owners
      // that are records and stays NULL for the configuration.
      if (kind == 17)
        q.BindNull(4);
      else
        q.Bind(4, owner);
      // Arguments 2-6 land on places 5-9, from name to constant, which leaves place 10 for seq.
      c.BindRow(q, 5, row, {2, 3, 4, 5, 6});
      q.Bind(10, c.Store().NextSeq()).Run();
    }
  });
  t.Add(d, "ReadProperties", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT name, value_kind, idx, value FROM properties WHERE configuration = ? AND kind = ? AND owner = ? "
        "AND constant = ? ORDER BY seq");
    // Arguments 0, 1 and 2 are the object kind, owner and constant to match; the four columns
    // found answer arguments 3-6.
    q.Bind(1, c.Configuration()).Bind(2, c.Int(0)).Bind(3, c.Int(1)).Bind(4, c.Int(2));
    c.AnswerRows(q, {3, 4, 5, 6});
  });
  // Clears by constant across the whole configuration, whatever the owner or object kind of the
  // rows.
  t.Add(d, "DeleteParameters", [](CCallContext& c) {
    c.RequireConfiguration();
    c.Store()
        .Query("DELETE FROM properties WHERE configuration = ? AND constant = ?")
        .Bind(1, c.Configuration())
        .Bind(2, c.Int(0))
        .Run();
  });
  t.Add(d, "ReadPropertyArrays", [](CCallContext& c) {
    const int kind = c.KindOf(c.Int(0));
    // An id of another kind is answered with four empty columns here, whereas WritePropertyArrays
    // refuses it.
    if (kind != kRecordDeviceEntry && kind != kRecordChildRow && kind != kRecordDevice) {
      for (int arg = 1; arg <= 4; ++arg) c.Answer(arg, std::vector<std::int32_t>());
      return;
    }
    CQuery q = c.Store().Query("SELECT name, a, b, value FROM property_arrays WHERE owner = ? ORDER BY position");
    q.Bind(1, c.Int(0));
    c.AnswerRows(q, {1, 2, 3, 4});
  });
  t.Add(d, "WritePropertyArrays", [](CCallContext& c) {
    c.RequireConfiguration();
    const std::int64_t owner = c.Int(0);
    // Row 0 is passed because the owner is a single argument and belongs to no row; row checks
    // elsewhere pass row + 1.
    c.RequireKind(0, owner, {kRecordDeviceEntry, kRecordChildRow, kRecordDevice});
    // The write replaces the owner's whole set. A call with no rows therefore leaves the owner
    // without property arrays.
    c.Store().Query("DELETE FROM property_arrays WHERE owner = ?").Bind(1, owner).Run();
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      CQuery q =
          c.Store().Query("INSERT INTO property_arrays(owner, position, name, a, b, value) VALUES(?, ?, ?, ?, ?, ?)");
      // The row index becomes the position, so ReadPropertyArrays returns the rows in the order
      // they were sent, starting at 0.
      q.Bind(1, owner).Bind(2, static_cast<std::int64_t>(row));
      c.BindRow(q, 3, row, {1, 2, 3, 4});
      q.Run();
    }
  });
}

// ---- device rows

void AddDevices(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // Argument 0 is both input and answer: it brings the ids the caller knows and returns the ids in
  // use. A row whose id is a device keeps it, and another row gets a new one at the same index.
  t.Add(d, "WriteDevices", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      std::int64_t id = c.Ints(0)[row];
      if (c.KindOf(id) == kRecordDevice) {
        CQuery q = c.Store().Query(
            "UPDATE devices SET device_id = ?, name = ?, name_copy = ?, kind = ?, type_code = ?, version_a = ?, "
            "firmware = ?, address = ?, combiner_system = ?, row_flag = ?, type_code_copy = ?, seq = ? WHERE id = ?");
        // The UPDATE puts the eleven columns at places 1-11 and the id last, while the INSERT
        // below starts with the id and shifts the columns to 2-12.
        c.BindRow(q, 1, row, ArgRange(1, 11));
        q.Bind(12, c.Store().NextSeq()).Bind(13, id).Run();
      } else {
        id = c.NewRecord(kRecordDevice, 0);
        CQuery q = c.Store().Query(
            "INSERT INTO devices(id, device_id, name, name_copy, kind, type_code, version_a, firmware, address, "
            "combiner_system, row_flag, type_code_copy, seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.Bind(1, id);
        c.BindRow(q, 2, row, ArgRange(1, 11));
        q.Bind(13, c.Store().NextSeq()).Run();
      }
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  t.Add(d, "ReadDevices", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT d.id, d.device_id, d.name, d.name_copy, d.kind, d.type_code, d.version_a, d.firmware, d.address, "
        "d.combiner_system, d.row_flag, d.type_code_copy FROM devices d JOIN records r ON r.id = d.id "
        "WHERE r.configuration = ? ORDER BY d.seq");
    q.Bind(1, c.Configuration());
    c.AnswerRows(q, ArgRange(0, 12));
  });
  t.Add(d, "ListDeviceRecords", [](CCallContext& c) {
    // Uses the filter and order of ReadDevices, so the ids line up with the rows of that call as
    // long as nothing is written in between.
    CQuery q = c.Store().Query(
        "SELECT d.id FROM devices d JOIN records r ON r.id = d.id WHERE r.configuration = ? ORDER BY d.seq");
    q.Bind(1, c.Configuration());
    c.AnswerRows(q, {0});
  });
  t.Add(d, "DeleteDeviceRecords", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordDevice});
  });
}

// ---- device entries of the device table and their child rows

bool IsDefined(CCallContext& c, int list, std::int64_t id) {
  // Step returns true when a row was found, so the query serves as an existence test. CheckEntry
  // uses list 12 for device types and list 13 for categories.
  return c.Store().Query("SELECT 1 FROM defined_entries WHERE list = ? AND id = ?").Bind(1, list).Bind(2, id).Step();
}

// Columns 2-12 of an entry (arguments 1-11) are checked against the
// defined data they name.
void CheckEntry(CCallContext& c, std::size_t row) {
  // Two columns are looked up: argument 5, the type, and argument 11, the category. The others are
  // stored as they were sent.
  const std::int32_t type = c.Ints(5)[row];
  const std::int32_t category = c.Ints(11)[row];
  if (!IsDefined(c, 12, type)) c.RefuseRow(row + 1, "device type " + std::to_string(type) + " is not defined");
  if (!IsDefined(c, 13, category))
    c.RefuseRow(row + 1, "device category " + std::to_string(category) + " is not defined");
}

// The order is binding: column n answers argument n in both reads, and ReadDeviceEntries picks out
// name and description as columns 2 and 3.
constexpr const char* kEntryColumns =
    "e.id, e.device_id, e.name, e.description, e.spare, e.type_entry, e.version_a, e.firmware, e.number, e.owner, "
    "e.zero, e.category_entry";

void AddEntries(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  t.Add(d, "ListDeviceEntries", [](CCallContext& c) {
    static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                   " FROM device_entries e JOIN records r ON r.id = e.id WHERE r.configuration = ? "
                                   "ORDER BY e.seq";
    CQuery q = c.Store().Query(sql.c_str());
    q.Bind(1, c.Configuration());
    c.AnswerRows(q, ArgRange(0, 12));
  });
  t.Add(d, "AddDeviceEntries", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      // Checked before NewRecord, so a refused row has not created a record of its own.
      CheckEntry(c, row);
      const std::int64_t id = c.NewRecord(kRecordDeviceEntry, 0);
      CQuery q = c.Store().Query(
          "INSERT INTO device_entries(id, device_id, name, description, spare, type_entry, version_a, firmware, "
          "number, owner, zero, category_entry, seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      c.BindRow(q, 2, row, ArgRange(1, 11));
      q.Bind(13, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  t.Add(d, "UpdateDeviceEntries", [](CCallContext& c) {
    c.RequireConfiguration();
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      CheckEntry(c, row);
      const std::int32_t deviceId = c.Ints(1)[row];
      // The entry is found by its device id, not by a record id. If several entries share the
      // device id, the one with the lowest seq is updated.
      CQuery find = c.Store().Query(
          "SELECT e.id FROM device_entries e JOIN records r ON r.id = e.id WHERE r.configuration = ? "
          "AND e.device_id = ? ORDER BY e.seq LIMIT 1");
      find.Bind(1, c.Configuration()).Bind(2, deviceId);
      // The read of column 0 below needs a found row, so it depends on RefuseRow not returning.
      if (!find.Step()) c.RefuseRow(row + 1, "no entry of device " + std::to_string(deviceId));
      const std::int64_t id = find.Int(0);
      CQuery q = c.Store().Query(
          "UPDATE device_entries SET device_id = ?, name = ?, description = ?, spare = ?, type_entry = ?, "
          "version_a = ?, firmware = ?, number = ?, owner = ?, zero = ?, category_entry = ?, seq = ? WHERE id = ?");
      // Argument 1 is also the value the entry was found by, so device_id is written back
      // unchanged.
      c.BindRow(q, 1, row, ArgRange(1, 11));
      q.Bind(12, c.Store().NextSeq()).Bind(13, id).Run();
    }
  });
  t.Add(d, "RemoveDeviceEntries", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordDeviceEntry});
  });
  t.Add(d, "ReadDeviceEntries", [](CCallContext& c) {
    static const std::string sql = std::string("SELECT ") + kEntryColumns +
                                   " FROM device_entries e JOIN records r ON r.id = e.id WHERE e.id = ? "
                                   "AND r.configuration = ?";
    // Index 0 stays unused so that a column number serves directly as vector index and argument
    // number; argument 0 itself holds the requested ids.
    std::vector<std::vector<std::int32_t>> ints(12);
    std::vector<std::vector<std::string>> texts(12);
    for (std::int32_t id : c.Ints(0)) {
      CQuery q = c.Store().Query(sql.c_str());
      q.Bind(1, id).Bind(2, c.Configuration());
      // An id that is no entry of this configuration is skipped. The answer columns may then be
      // shorter than the id list, but they stay equal in length to one another.
      if (!q.Step()) continue;
      for (int col = 1; col < 12; ++col) {
        if (col == 2 || col == 3)
          texts[col].push_back(q.Text(col));
        else
          ints[col].push_back(q.IsNull(col) ? -1 : static_cast<std::int32_t>(q.Int(col)));
      }
    }
    // Runs even when no id was found, so each of arguments 1-11 gets an answer, if need be an
    // empty one.
    for (int col = 1; col < 12; ++col) {
      if (col == 2 || col == 3)
        c.Answer(col, std::move(texts[col]));
      else
        c.Answer(col, std::move(ints[col]));
    }
  });
  t.Add(d, "RemoveRows", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordDeviceEntry, kRecordChildRow});
  });
  t.Add(d, "ListChildRows", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT k.id FROM child_rows k JOIN records r ON r.id = k.id WHERE k.parent = ? AND k.kind = ? "
        "AND r.configuration = ? ORDER BY k.seq");
    q.Bind(1, c.Int(0)).Bind(2, c.Int(1)).Bind(3, c.Configuration());
    c.AnswerRows(q, {2});
  });
  t.Add(d, "RemoveChildRows", [](CCallContext& c) {
    c.RequireConfiguration();
    const std::int32_t kind = c.Int(1);
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int32_t id = c.Ints(0)[row];
      // An id without a record is passed over, so a repeated removal is no error; an existing
      // record of another kind is refused by the next line.
      if (c.KindOf(id) == 0) continue;
      c.RequireKind(row + 1, id, {kRecordChildRow});
      CQuery q = c.Store().Query("SELECT kind FROM child_rows WHERE id = ?");
      q.Bind(1, id);
      // The caller names the kind it means to remove. With kind 3 given and child row 40 stored as
      // kind 2, the call is refused with "child row 40 is of kind 2, not 3".
      if (q.Step() && q.Int(0) != kind)
        c.RefuseRow(row + 1, "child row " + std::to_string(id) + " is of kind " + std::to_string(q.Int(0)) +
                                 ", not " + std::to_string(kind));
      c.DeleteRecord(id);
    }
  });
  t.Add(d, "AddChildRows", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      const std::int32_t parent = c.Ints(1)[row];
      c.RequireKind(row + 1, parent, {kRecordDeviceEntry, kRecordDevice});
      // The parent is given to the record as well as to the child_rows column, which ListChildRows
      // filters by.
      const std::int64_t id = c.NewRecord(kRecordChildRow, parent);
      CQuery q =
          c.Store().Query("INSERT INTO child_rows(id, parent, kind, number, text, seq) VALUES(?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      c.BindRow(q, 2, row, {1, 2, 3, 4});
      q.Bind(6, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
}

}  // namespace

// The one function here visible outside the file. It only registers the handlers; their bodies run
// when an operation is called.
void AddDeviceHandlers(CHandlerTable& table) {
  AddConnections(table);
  AddProperties(table);
  AddDevices(table);
  AddEntries(table);
}

}  // namespace routersvc
