// Handlers of matrices, matrix cards, matrix ports and record links, cards,
// components with their port links, and tie lines with their remote inputs.
#include <set>
#include <utility>

#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceInterface;

namespace {

// Both bounds are allowed values. The row counts from 0 here and from 1 in the message, so a
// matrix type of 12 in the first row is refused for row 1 as "matrix type 12 is not 0 to 11".
void RequireWithin(CCallContext& c, std::size_t row, std::int64_t value, int low, int high, const char* what) {
  if (value < low || value > high)
    c.RefuseRow(row + 1, std::string(what) + " " + std::to_string(value) + " is not " + std::to_string(low) + " to " +
                             std::to_string(high));
}

// Refuses unless the entry is one of the configuration's level entries of
// the direction (0 inputs, 1 outputs).
void RequireLevelEntry(CCallContext& c, std::size_t row, std::int64_t entry, int direction) {
  // The block the entry would lie in, by its key alone, then its level's
  // configuration: a join would let the planner walk every record of the
  // configuration for each row.
  CQuery q = c.Store().Query(
      "SELECT first_id, count, direction, level FROM level_entry_blocks WHERE first_id <= ? "
      "ORDER BY first_id DESC LIMIT 1");
  // Finds the block with the highest first_id not above the entry. Looking at that one block is
  // enough only while blocks do not overlap.
  q.Bind(1, entry);
  // A block with first id 100 and count 16 covers 100 to 115. Entry 116 also finds this block but
  // fails the test 116 < 116, as does an entry of the other direction.
  if (q.Step() && entry < q.Int(0) + q.Int(1) && q.Int(2) == direction) {
    CQuery level = c.Store().Query("SELECT configuration FROM records WHERE id = ?");
    // The block's level is itself a record, and that record tells which configuration the entry
    // belongs to.
    level.Bind(1, q.Int(3));
    if (level.Step() && level.Int(0) == c.Configuration()) return;
  }
  // No block, an id past its end, the wrong direction and a foreign configuration all end in this
  // one message.
  c.RefuseRow(row + 1, "entry " + std::to_string(entry) + " is not an " + (direction == 0 ? "input" : "output") +
                           " entry of a level");
}

// Runs a read of one record's rows when the record is of the kind (else
// the call answers empty columns).
void ReadOf(CCallContext& c, int kind, const char* sql, std::vector<int> binds, const std::vector<int>& out) {
  // The first element of binds names the argument that holds the record id, so the list must not
  // be empty. That id is also bound to the first place of the SQL.
  if (c.KindOf(c.Int(binds.front())) != kind) return;
  CQuery q = c.Store().Query(sql);
  int index = 1;
  for (int arg : binds) q.Bind(index++, c.Int(arg));
  c.AnswerRows(q, out);
}

// Runs a read over the configuration's records.
void ReadAll(CCallContext& c, const char* sql, std::vector<int> binds, const std::vector<int>& out) {
  // The configuration is bound after the listed arguments, so it must be the last place in the
  // SQL. ReadCardIDs binds arguments 0 and 1 to places 1 and 2, and the configuration to 3; with
  // an empty list it is place 1.
  CQuery q = c.Store().Query(sql);
  int index = 1;
  for (int arg : binds) q.Bind(index++, c.Int(arg));
  q.Bind(index, c.Configuration());
  c.AnswerRows(q, out);
}

// ---- matrices

void AddMatrices(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // Updates known matrices and inserts the others. The ids travel in argument 1, both in and out,
  // because argument 0 is the owning device; argument 5 tells detected matrices (1) from the rest
  // (0).
  t.Add(d, "WriteMatrixRecords", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int64_t device = c.Ints(0)[row];
      c.RequireKind(row + 1, device, {kRecordDevice});
      RequireWithin(c, row, c.Ints(3)[row], 0, 11, "matrix type");
      RequireWithin(c, row, c.Ints(4)[row], 0, 6, "partition type");
      RequireWithin(c, row, c.Ints(5)[row], 0, 1, "set");
      std::int64_t id = c.Ints(1)[row];
      if (c.KindOf(id) == kRecordMatrix) {
        CQuery q = c.Store().Query(
            "UPDATE matrices SET device = ?, idx = ?, type = ?, partition_type = ?, detected = ?, seq = ? "
            "WHERE id = ?");
        // Argument 1 is left out of the list because it is the id, which is bound on its own at
        // the end.
        c.BindRow(q, 1, row, {0, 2, 3, 4, 5});
        q.Bind(6, c.Store().NextSeq()).Bind(7, id).Run();
        // The row may name another device than before. The record's parent has to follow the
        // device column, or the two would disagree about the owner.
        c.SetParent(id, device);
      } else {
        id = c.NewRecord(kRecordMatrix, device);
        CQuery q = c.Store().Query(
            "INSERT INTO matrices(id, device, idx, type, partition_type, detected, seq) VALUES(?, ?, ?, ?, ?, ?, ?)");
        q.Bind(1, id);
        c.BindRow(q, 2, row, {0, 2, 3, 4, 5});
        q.Bind(7, c.Store().NextSeq()).Run();
      }
      ids.push_back(id);
    }
    c.Answer(1, WireIds(ids));
  });
  // Registers the same read under two names, one for each value of the detected column.
  for (const auto& [name, detected] : {std::pair{"ListMatrixRecords", 0}, std::pair{"ListDetectedMatrixRecords", 1}}) {
    // A plain copy for the handler to capture: the loop's bindings are gone by the time it runs,
    // and C++17 does not let a lambda capture a structured binding.
    const int set = detected;
    t.Add(d, name, [set](CCallContext& c) {
      CQuery q = c.Store().Query(
          "SELECT m.id, m.device, m.idx, m.type, m.partition_type FROM matrices m JOIN records r ON r.id = m.id "
          "WHERE m.detected = ? AND r.configuration = ? ORDER BY m.seq");
      q.Bind(1, set).Bind(2, c.Configuration());
      c.AnswerRows(q, {0, 1, 2, 3, 4});
    });
  }
  // Accepts the call and leaves the store as it is.
  t.Add(d, "PassBackMatrixRecords", [](CCallContext&) {});
  t.Add(d, "DeleteMatrixRecords", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordMatrix});
  });
  for (const auto& [name, detected] :
       {std::pair{"ReadDeviceMatrices", 0}, std::pair{"ReadDeviceDetectedMatrices", 1}}) {
    const int set = detected;
    t.Add(d, name, [set](CCallContext& c) {
      // Returns without giving an answer when argument 0 is not a device, as ReadOf does for the
      // other reads of one record.
      if (c.KindOf(c.Int(0)) != kRecordDevice) return;
      CQuery q = c.Store().Query(
          "SELECT id, idx, type, partition_type FROM matrices WHERE device = ? AND detected = ? ORDER BY seq");
      q.Bind(1, c.Int(0)).Bind(2, set);
      c.AnswerRows(q, {1, 2, 3, 4});
    });
  }
}

// ---- matrix cards, ports and record links

void AddPorts(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // The argument lists matrices, not cards. The cards to delete are found through record_links, so
  // a matrix card without a link to the matrix is not reached.
  t.Add(d, "DeleteMatrixCards", [](CCallContext& c) {
    c.RequireConfiguration();
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int64_t matrix = c.Ints(0)[row];
      // A matrix that has no record is skipped, while an id of another kind is refused.
      if (c.KindOf(matrix) == 0) continue;
      c.RequireKind(row + 1, matrix, {kRecordMatrix});
      c.Store()
          .Query(
              "DELETE FROM records WHERE id IN (SELECT l.card FROM record_links l JOIN records r ON r.id = l.card "
              "WHERE l.matrix = ? AND r.kind = ?)")
          .Bind(1, matrix)
          .Bind(2, kRecordMatrixCard)
          .Run();
    }
  });
  // Inserts a new record for each row and does not look for an existing card. Argument 1 is the
  // answer with the ids, which is why the bind list jumps from 0 to 2.
  t.Add(d, "WriteMatrixCards", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int64_t device = c.Ints(0)[row];
      c.RequireKind(row + 1, device, {kRecordDevice});
      const std::int64_t id = c.NewRecord(kRecordMatrixCard, device);
      CQuery q = c.Store().Query(
          "INSERT INTO matrix_cards(id, device, number, slot, width, matrix_type, one1, card_type, version, one2, "
          "seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      c.BindRow(q, 2, row, {0, 2, 3, 4, 5, 6, 7, 8, 9});
      q.Bind(11, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(1, WireIds(ids));
  });
  // Replaces ports by device and matrix in three passes: check the rows and collect the pairs,
  // delete the old ports of each pair, insert the new ones. With the checks first, a refused row
  // comes before the first deletion.
  t.Add(d, "WriteMatrixPorts", [](CCallContext& c) {
    c.RequireConfiguration();
    // A set, so that each pair is deleted once: rows for (5, 9), (5, 9) and (5, -1) give two
    // deletions.
    std::set<std::pair<std::int64_t, std::int64_t>> pairs;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      const std::int64_t device = c.Ints(7)[row], matrix = c.Ints(6)[row], card = c.Ints(5)[row];
      c.RequireKind(row + 1, device, {kRecordDevice});
      // A matrix or card of -1 means none. Such a port belongs to the device directly, and the
      // test of the matrix's device does not apply.
      if (matrix != -1) {
        c.RequireKind(row + 1, matrix, {kRecordMatrix});
        CQuery q = c.Store().Query("SELECT device FROM matrices WHERE id = ?");
        q.Bind(1, matrix);
        if (q.Step() && q.Int(0) != device)
          c.RefuseRow(row + 1, "matrix " + std::to_string(matrix) + " is not a matrix of device " +
                                   std::to_string(device));
      }
      if (card != -1) c.RequireKind(row + 1, card, {kRecordCard, kRecordMatrixCard});
      RequireWithin(c, row, c.Ints(3)[row], 1, 4, "port kind");
      pairs.insert({device, matrix});
    }
    for (const auto& [device, matrix] : pairs) {
      // IS also matches NULL, which "=" does not. With NULL bound, the ports of the device that
      // have no matrix are removed and those of its matrices stay.
      CQuery q = c.Store().Query("DELETE FROM records WHERE id IN (SELECT id FROM ports WHERE device = ? AND matrix IS ?)");
      q.Bind(1, device);
      if (matrix == -1)
        q.BindNull(2);
      else
        q.Bind(2, matrix);
      q.Run();
    }
    std::vector<std::int64_t> ids;
    // A separate loop after the deletions; deleting row by row would remove ports inserted just
    // before for the same pair.
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      const std::int64_t device = c.Ints(7)[row], matrix = c.Ints(6)[row], card = c.Ints(5)[row];
      // The parent is the matrix when there is one, otherwise the device.
      const std::int64_t id = c.NewRecord(kRecordPort, matrix != -1 ? matrix : device);
      CQuery q = c.Store().Query(
          "INSERT INTO ports(id, device, matrix, number, slot, kind, matrix_type, card, seq) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id).Bind(2, device);
      // Stored as NULL and not as -1, so that the deletion above finds these ports again at the
      // next write.
      if (matrix == -1)
        q.BindNull(3);
      else
        q.Bind(3, matrix);
      c.BindRow(q, 4, row, {1, 2, 3, 4});
      if (card == -1)
        q.BindNull(8);
      else
        q.Bind(8, card);
      q.Bind(9, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  t.Add(d, "ReadDevicePorts", [](CCallContext& c) {
    ReadOf(c, kRecordDevice,
           "SELECT id, number, slot, kind, card, matrix_type, matrix FROM ports WHERE device = ? ORDER BY seq", {0},
           {1, 2, 3, 4, 5, 6, 7});
  });
  // Replaces the links of the cards named in the call; links of other cards stay. All rows are
  // checked before the first link is deleted.
  t.Add(d, "WriteRecordLinks", [](CCallContext& c) {
    c.RequireConfiguration();
    std::set<std::int64_t> cards;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      c.RequireKind(row + 1, c.Ints(0)[row], {kRecordCard, kRecordMatrixCard});
      c.RequireKind(row + 1, c.Ints(1)[row], {kRecordMatrix});
      cards.insert(c.Ints(0)[row]);
    }
    // Done once for each card before the inserts. For rows (7, 1) and (7, 2), deleting inside the
    // loop below would drop the first link while writing the second.
    for (std::int64_t card : cards) c.Store().Query("DELETE FROM record_links WHERE card = ?").Bind(1, card).Run();
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      CQuery q = c.Store().Query("INSERT INTO record_links(card, matrix, seq) VALUES(?, ?, ?)");
      c.BindRow(q, 1, row, {0, 1});
      q.Bind(3, c.Store().NextSeq()).Run();
    }
  });
}

// ---- cards

void AddCards(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // Accepts the call and does nothing; WriteCards does not depend on it.
  t.Add(d, "PrepareCardWrite", [](CCallContext&) {});
  // Argument 0 carries the ids in and out, argument 9 is the owning device and argument 10 the
  // detected flag. A row whose id is a card is updated in place, and another row becomes a new
  // card.
  t.Add(d, "WriteCards", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int64_t owner = c.Ints(9)[row];
      c.RequireKind(row + 1, owner, {kRecordDevice});
      RequireWithin(c, row, c.Ints(10)[row], 0, 1, "detected flag");
      std::int64_t id = c.Ints(0)[row];
      if (c.KindOf(id) == kRecordCard) {
        CQuery q = c.Store().Query(
            "UPDATE cards SET number = ?, slot = ?, width = ?, matrix_type = ?, constant = ?, card_type = ?, "
            "version = ?, code = ?, owner = ?, detected = ?, seq = ? WHERE id = ?");
        // The ten columns of arguments 1-10 include owner and detected, so an update can move a
        // card to another device or to the other set.
        c.BindRow(q, 1, row, ArgRange(1, 10));
        q.Bind(11, c.Store().NextSeq()).Bind(12, id).Run();
        // Keeps the record's parent equal to the owner column just written.
        c.SetParent(id, owner);
      } else {
        id = c.NewRecord(kRecordCard, owner);
        CQuery q = c.Store().Query(
            "INSERT INTO cards(id, number, slot, width, matrix_type, constant, card_type, version, code, owner, "
            "detected, seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.Bind(1, id);
        c.BindRow(q, 2, row, ArgRange(1, 10));
        q.Bind(12, c.Store().NextSeq()).Run();
      }
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  t.Add(d, "ReadCards", [](CCallContext& c) {
    // Arguments 0, 1 and 2 are the device, card type and detected flag to match; the seven columns
    // answer arguments 3-9.
    ReadOf(c, kRecordDevice,
           "SELECT id, number, slot, width, matrix_type, constant, version FROM cards WHERE owner = ? "
           "AND card_type = ? AND detected = ? ORDER BY seq",
           {0, 1, 2}, ArgRange(3, 7));
  });
  t.Add(d, "ReadCardIDs", [](CCallContext& c) {
    ReadAll(c,
            "SELECT k.id FROM cards k JOIN records r ON r.id = k.id WHERE k.card_type = ? AND k.detected = ? "
            "AND r.configuration = ? ORDER BY k.seq",
            {0, 1}, {2});
  });
  t.Add(d, "DeleteCards", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordCard});
  });
  // The card records of a code: the detected ones (flag 1), or the
  // configured ones (flag 0), so that no step deletes the other set.
  for (const auto& [suffix, detected] : {std::pair{"", 1}, std::pair{"Configured", 0}}) {
    const int flag = detected;
    // The suffix gives four operations in all: ReadCardsByCode and ReadCardIDsByCode for detected
    // cards, ReadConfiguredCardsByCode and ReadConfiguredCardIDsByCode for the others.
    const std::string byCode = std::string("Read") + suffix + "CardsByCode";
    const std::string idsByCode = std::string("Read") + suffix + "CardIDsByCode";
    t.Add(d, byCode, [flag](CCallContext& c) {
      if (c.KindOf(c.Int(0)) != kRecordDevice) return;
      CQuery q = c.Store().Query(
          "SELECT id, number, slot, width, matrix_type, constant, card_type, version FROM cards WHERE owner = ? "
          "AND code = ? AND detected = ? ORDER BY seq");
      q.Bind(1, c.Int(0)).Bind(2, c.Int(1)).Bind(3, flag);
      c.AnswerRows(q, ArgRange(2, 8));
    });
    // Searches the cards of all devices in the configuration, so argument 0 is the code here,
    // while the read above takes the device first and the code second.
    t.Add(d, idsByCode, [flag](CCallContext& c) {
      CQuery q = c.Store().Query(
          "SELECT k.id FROM cards k JOIN records r ON r.id = k.id WHERE k.code = ? AND k.detected = ? "
          "AND r.configuration = ? ORDER BY k.seq");
      q.Bind(1, c.Int(0)).Bind(2, flag).Bind(3, c.Configuration());
      c.AnswerRows(q, {1});
    });
  }
}

// ---- components and their links

void AddComponents(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  // Updates known components and inserts the others. Argument 1 is the matrix, which becomes the
  // record's parent, and argument 2 the level, where -1 means none.
  t.Add(d, "WriteComponents", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int64_t matrix = c.Ints(1)[row], level = c.Ints(2)[row];
      c.RequireKind(row + 1, matrix, {kRecordMatrix});
      if (level != -1) c.RequireKind(row + 1, level, {kRecordLevel});
      std::int64_t id = c.Ints(0)[row];
      const bool known = c.KindOf(id) == kRecordComponent;
      // Must come before the statement runs, because the id is bound at place 12 for a new
      // component too.
      if (!known) id = c.NewRecord(kRecordComponent, matrix);
      // Both statements take their values in the same order, with seq and id last, so one set of
      // binds serves the two cases. A column added to one must be added to the other at the same
      // place.
      CQuery q = c.Store().Query(
          known ? "UPDATE components SET matrix = ?, level = ?, signal_type = ?, name = ?, colour = ?, idx = ?, "
                  "first_input = ?, input_count = ?, first_output = ?, output_count = ?, seq = ? WHERE id = ?"
                : "INSERT INTO components(matrix, level, signal_type, name, colour, idx, first_input, input_count, "
                  "first_output, output_count, seq, id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      c.BindRow(q, 1, row, ArgRange(1, 10));
      // Has to follow BindRow, which has just put -1 at place 2; this bind replaces it with NULL.
      // The tie line reads turn a missing level back into -1.
      if (level == -1) q.BindNull(2);
      q.Bind(11, c.Store().NextSeq()).Bind(12, id).Run();
      // A new record was given its parent by NewRecord, so just a known one needs it set.
      if (known) c.SetParent(id, matrix);
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  t.Add(d, "ReadComponents", [](CCallContext& c) {
    ReadOf(c, kRecordMatrix,
           "SELECT id, level, signal_type, name, colour, idx, first_input, input_count, first_output, output_count "
           "FROM components WHERE matrix = ? ORDER BY seq",
           {0}, ArgRange(1, 10));
  });
  t.Add(d, "ReadComponentIDs", [](CCallContext& c) {
    ReadOf(c, kRecordMatrix, "SELECT id FROM components WHERE matrix = ? ORDER BY seq", {0}, {1});
  });
  // Direction 0 is input and 1 is output, the same values that the link writes and
  // RequireLevelEntry use. Clearing one side leaves the other side's links in place.
  for (const auto& [name, direction] :
       {std::pair{"ClearComponentInputLinks", 0}, std::pair{"ClearComponentOutputLinks", 1}}) {
    const int dir = direction;
    t.Add(d, name, [dir](CCallContext& c) {
      c.RequireConfiguration();
      for (std::size_t row = 0; row < c.Rows(0); ++row) {
        const std::int64_t component = c.Ints(0)[row];
        // A component that has no record is skipped; another kind of record is refused.
        if (c.KindOf(component) == 0) continue;
        c.RequireKind(row + 1, component, {kRecordComponent});
        c.Store()
            .Query("DELETE FROM component_links WHERE component = ? AND direction = ?")
            .Bind(1, component)
            .Bind(2, dir)
            .Run();
      }
    });
  }
  t.Add(d, "DeleteComponents", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordComponent});
  });
  // The writes add links and keep the existing ones, so a caller that wants to replace them clears
  // the component's links of that direction first.
  for (const auto& [name, direction] :
       {std::pair{"WriteComponentInputLinks", 0}, std::pair{"WriteComponentOutputLinks", 1}}) {
    const int dir = direction;
    t.Add(d, name, [dir](CCallContext& c) {
      c.RequireConfiguration();
      for (std::size_t row = 0; row < c.Rows(0); ++row) {
        c.RequireKind(row + 1, c.Ints(0)[row], {kRecordPort});
        // The direction is checked as well, so an input link cannot name an output entry or the
        // reverse.
        RequireLevelEntry(c, row, c.Ints(1)[row], dir);
        c.RequireKind(row + 1, c.Ints(2)[row], {kRecordComponent});
        CQuery q = c.Store().Query(
            "INSERT INTO component_links(direction, port, level_entry, component, port_index, signal_type, state, "
            "seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
        q.Bind(1, dir);
        // Arguments 0-5 fill places 2-7: port, level entry, component, port index, signal type and
        // state.
        c.BindRow(q, 2, row, ArgRange(0, 6));
        q.Bind(8, c.Store().NextSeq()).Run();
      }
    });
  }
  t.Add(d, "ReadComponentInputs", [](CCallContext& c) {
    // The fifth column is worked out, not stored: with a first input of 17, the link at port index
    // 3 reads as input 20. Changing first_input in WriteComponents therefore renumbers these rows.
    ReadOf(c, kRecordComponent,
           "SELECT l.port_index, p.number, p.slot, p.kind, k.first_input + l.port_index, l.signal_type, l.state "
           "FROM component_links l JOIN ports p ON p.id = l.port JOIN components k ON k.id = l.component "
           "WHERE l.component = ? AND l.direction = 0 ORDER BY l.seq",
           {0}, ArgRange(1, 7));
  });
  t.Add(d, "ReadComponentOutputs", [](CCallContext& c) {
    // Works like the input read but counts from first_output and takes the links of direction 1.
    ReadOf(c, kRecordComponent,
           "SELECT l.port_index, p.number, p.slot, p.kind, k.first_output + l.port_index, l.signal_type, l.state "
           "FROM component_links l JOIN ports p ON p.id = l.port JOIN components k ON k.id = l.component "
           "WHERE l.component = ? AND l.direction = 1 ORDER BY l.seq",
           {0}, ArgRange(1, 7));
  });
}

// ---- tie lines

void AddTieLines(CHandlerTable& t) {
  const ServiceInterface d = ServiceInterface::kDevice;
  t.Add(d, "ClearTieLines", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteRecordsOfKind(kRecordTieLine);
  });
  // Adds a record for each row without replacing earlier ones; ClearTieLines empties the set. Both
  // ends must be components, at arguments 2 and 4, and the new ids answer argument 0.
  t.Add(d, "WriteTieLines", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int64_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      c.RequireKind(row + 1, c.Ints(2)[row], {kRecordComponent});
      c.RequireKind(row + 1, c.Ints(4)[row], {kRecordComponent});
      // A tie line joins two components and has neither as its parent, hence parent 0.
      const std::int64_t id = c.NewRecord(kRecordTieLine, 0);
      CQuery q = c.Store().Query(
          "INSERT INTO tie_lines(id, idx, source_component, source_port, destination_component, destination_port, "
          "thread_timeout, combiner_system, seq) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      c.BindRow(q, 2, row, ArgRange(1, 7));
      q.Bind(9, c.Store().NextSeq()).Run();
      ids.push_back(id);
    }
    c.Answer(0, WireIds(ids));
  });
  // Adds to the remote inputs a tie line already has. Tie line and component are checked; the
  // offset is stored as sent.
  t.Add(d, "WriteTieLineRemoteInputs", [](CCallContext& c) {
    c.RequireConfiguration();
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      c.RequireKind(row + 1, c.Ints(0)[row], {kRecordTieLine});
      c.RequireKind(row + 1, c.Ints(1)[row], {kRecordComponent});
      CQuery q =
          c.Store().Query("INSERT INTO tie_line_remote_inputs(tie_line, component, offset, seq) VALUES(?, ?, ?, ?)");
      c.BindRow(q, 1, row, {0, 1, 2});
      q.Bind(4, c.Store().NextSeq()).Run();
    }
  });
  // What the service derives: frame IDs from the owning devices' addresses,
  // levels from the components' level records, output and input numbers
  // from the components' first output and input plus the stored ports, each
  // connector from the port row linked to that component port (-1 when
  // none). A tie line is written with its thread timeout only: the two
  // ends' timeouts read 0.
  t.Add(d, "ReadTieLines", [](CCallContext& c) {
    // The inner joins need a component, matrix and device at both ends, or the tie line is left
    // out. Levels are left joined, so an end without a level is kept and reads -1. With a first
    // output of 33 and source port 2 the output is 35. If several links share a port index, the
    // one with the lowest seq gives the connector. No argument is bound, so the configuration is
    // the only place.
    ReadAll(c,
            "SELECT t.id, t.idx, '', sd.address, COALESCE(sl.number, -1), sc.first_output + t.source_port, "
            "0, COALESCE((SELECT p.number FROM component_links k JOIN ports p ON p.id = k.port "
            "WHERE k.component = t.source_component AND k.direction = 1 AND k.port_index = t.source_port "
            "ORDER BY k.seq LIMIT 1), -1), "
            "dd.address, COALESCE(dl.number, -1), dc.first_input + t.destination_port, 0, "
            "COALESCE((SELECT p.number FROM component_links k JOIN ports p ON p.id = k.port "
            "WHERE k.component = t.destination_component AND k.direction = 0 "
            "AND k.port_index = t.destination_port ORDER BY k.seq LIMIT 1), -1), "
            "t.thread_timeout, t.combiner_system "
            "FROM tie_lines t JOIN records r ON r.id = t.id "
            "JOIN components sc ON sc.id = t.source_component JOIN matrices sm ON sm.id = sc.matrix "
            "JOIN devices sd ON sd.id = sm.device LEFT JOIN levels sl ON sl.id = sc.level "
            "JOIN components dc ON dc.id = t.destination_component JOIN matrices dm ON dm.id = dc.matrix "
            "JOIN devices dd ON dd.id = dm.device LEFT JOIN levels dl ON dl.id = dc.level "
            "WHERE r.configuration = ? ORDER BY t.seq",
            {}, ArgRange(0, 15));
  });
  t.Add(d, "ReadTieLineRemoteInputs", [](CCallContext& c) {
    // The input number is the component's first input plus the offset: 1 and 4 give 5. The
    // component and offset are answered too, as they were written, and a component without a level
    // reads -1.
    ReadOf(c, kRecordTieLine,
           "SELECT dv.address, COALESCE(lv.number, -1), k.first_input + ri.offset, ri.component, ri.offset "
           "FROM tie_line_remote_inputs ri JOIN components k ON k.id = ri.component "
           "JOIN matrices m ON m.id = k.matrix JOIN devices dv ON dv.id = m.device "
           "LEFT JOIN levels lv ON lv.id = k.level WHERE ri.tie_line = ? ORDER BY ri.seq",
           {0}, ArgRange(1, 5));
  });
}

}  // namespace

// The file's only function with external linkage. It fills the table and touches no store; the
// handlers run later, on the context of each call.
void AddMatrixHandlers(CHandlerTable& table) {
  AddMatrices(table);
  AddPorts(table);
  AddCards(table);
  AddComponents(table);
  AddTieLines(table);
}

}  // namespace routersvc
