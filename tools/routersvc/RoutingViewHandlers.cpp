// Handlers of the routing views: views, their levels with the levels'
// input and output entries, the configuration's icons, and the logical
// database a view carries.
//
// A level keeps its record ID across writes of the view's content (levels
// are matched by number), and so do its entries: the entries of a level
// and direction are runs of consecutive record IDs ("level_entry_blocks"),
// numbered from 0; a count that grows adds a run of new IDs for the new
// numbers, one that shrinks drops the IDs of the numbers beyond it.
#include <array>
#include <limits>
#include <map>
#include <set>

#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceInterface;

namespace {

// The limit is also built into the columns p0 to p15 of logical_objects and into the literal 16s
// below, so it cannot be changed here alone.
constexpr int kMaxLevels = 16;
// The highest count, not the highest number: entries are numbered from 0, so the last input or
// source is 16382.
constexpr int kMaxCount = 16383;

// Argument positions of the view content operations.
enum ContentArg {
  // The values count up from 0 and are the argument positions themselves, for the write and the
  // read alike. A member added or moved in the middle shifts all that follow.
  kView = 0,
  kLevelCount,
  kLevelNumbers,
  kLevelNames,
  kLevelColors,
  kLevelEnables,
  kPhysicalSources,
  kPhysicalDestinations,
  kSourceNames,
  kSourceIcons,
  kSourceValid,
  kSourceStatus,
  // Holds 16 values per source, one for each level, source after source; kDestinationPhysical is
  // laid out the same way.
  kSourcePhysical,
  kDestinationNames,
  kDestinationIcons,
  kDestinationValid,
  kDestinationPhysical,
  kStatusLevels,
  kStatusInputs,
  kStatusNames,
  kStatusDirty,
  kCategoryIds,
  kCategoryNames,
  kIndexIds,
  kIndexNames,
  kListLevels,
  kListSources,
  kListValues,
};

// The category names (list 0) and the index names (list 1).
struct NameList {
  int list, ids, names;
};
// The list number is stored in view_names, so swapping the two would make stored categories read
// as indexes.
constexpr NameList kNameLists[] = {{0, kCategoryIds, kCategoryNames}, {1, kIndexIds, kIndexNames}};

// Makes the entries of a level and direction cover numbers 0 to count - 1.
void FitEntries(CCallContext& c, std::int64_t level, int direction, int count) {
  CServiceStore& s = c.Store();
  // The end of the numbers covered so far. With runs 0-7 and 8-11, a count of 10 cuts the second
  // run to 2 entries, a count of 5 cuts the first to 5 and deletes the second, and a count of 16
  // leaves both and adds a run of 4 starting at 12.
  int covered = 0;
  {
    CQuery q = s.Query(
        "SELECT first_id, first_number, count FROM level_entry_blocks WHERE level = ? AND direction = ? "
        "ORDER BY first_number");
    q.Bind(1, level).Bind(2, direction);
    // The runs are copied out first, so the loop that deletes and updates rows does not do so
    // while stepping through the same table.
    std::vector<std::array<std::int64_t, 3>> blocks;
    while (q.Step()) blocks.push_back({q.Int(0), q.Int(1), q.Int(2)});
    for (const auto& b : blocks) {
      const std::int64_t first = b[0], number = b[1], n = b[2];
      // The run starts beyond the last number wanted. A count of 0 gets here for each run and so
      // empties the direction.
      if (number >= count) {
        s.Query("DELETE FROM level_entry_blocks WHERE first_id = ?").Bind(1, first).Run();
      } else if (number + n > count) {
        // Only the length changes; the first ID and first number stay, so the remaining entries
        // keep their IDs.
        s.Query("UPDATE level_entry_blocks SET count = ? WHERE first_id = ?").Bind(1, count - number).Bind(2, first).Run();
        covered = count;
      } else {
        covered = static_cast<int>(number + n);
      }
    }
  }
  if (covered < count) {
    // One consecutive block of IDs for all the missing numbers, which is what lets a single row
    // describe them. Numbers dropped earlier get new IDs here, not their former ones.
    const std::int64_t first = s.ReserveIds(count - covered);
    s.Query("INSERT INTO level_entry_blocks(first_id, level, direction, first_number, count) VALUES(?, ?, ?, ?, ?)")
        .Bind(1, first)
        .Bind(2, level)
        .Bind(3, direction)
        .Bind(4, covered)
        .Bind(5, count - covered)
        .Run();
  }
}

// The entries of a level and direction: IDs, names, numbers.
void AnswerEntries(CCallContext& c, int direction, int idsArg, int namesArg, int numbersArg, int zerosArg) {
  // The level's record ID. If it is not a level, the call ends with none of the out arguments
  // answered.
  const std::int64_t level = c.Int(0);
  if (c.KindOf(level) != kRecordLevel) return;
  std::int64_t view = 0, number = 0;
  {
    CQuery q = c.Store().Query("SELECT view, number FROM levels WHERE id = ?");
    q.Bind(1, level);
    if (!q.Step()) return;
    view = q.Int(0);
    number = q.Int(1);
  }
  // Names are stored by view and level number, not by level record, hence the lookup above. Only
  // inputs have them; for outputs the map stays empty and each name is answered as an empty
  // string.
  std::map<std::int64_t, std::string> statusNames;
  if (direction == 0) {
    CQuery q = c.Store().Query("SELECT input, name FROM status_names WHERE view = ? AND level = ?");
    q.Bind(1, view).Bind(2, number);
    while (q.Step()) statusNames[q.Int(0)] = q.Text(1);
  }
  std::vector<std::int32_t> ids, numbers;
  std::vector<std::string> names;
  CQuery q = c.Store().Query(
      "SELECT first_id, first_number, count FROM level_entry_blocks WHERE level = ? AND direction = ? "
      "ORDER BY first_number");
  q.Bind(1, level).Bind(2, direction);
  while (q.Step()) {
    // Spreads a run out into single entries: first ID 500, first number 8 and count 2 give IDs 500
    // and 501 with numbers 8 and 9.
    for (std::int64_t k = 0; k < q.Int(2); ++k) {
      const std::int64_t n = q.Int(1) + k;
      ids.push_back(static_cast<std::int32_t>(q.Int(0) + k));
      numbers.push_back(static_cast<std::int32_t>(n));
      auto it = statusNames.find(n);
      names.push_back(it == statusNames.end() ? std::string() : it->second);
    }
  }
  // Has to come before the IDs are moved into their answer, because it needs their count. Outputs
  // pass -1 and have no such argument.
  if (zerosArg >= 0) c.Answer(zerosArg, std::vector<std::int32_t>(ids.size(), 0));
  c.Answer(idsArg, std::move(ids));
  c.Answer(namesArg, std::move(names));
  c.Answer(numbersArg, std::move(numbers));
}

// Both bounds are allowed values. An empty list passes.
void CheckRange(CCallContext& c, int arg, int low, int high, const char* what) {
  const std::vector<std::int32_t>& v = c.Ints(arg);
  for (std::size_t row = 0; row < v.size(); ++row)
    if (v[row] < low || v[row] > high)
      c.RefuseRow(row + 1, std::string(what) + " " + std::to_string(v[row]) + " is not " + std::to_string(low) +
                               " to " + std::to_string(high));
}

// Checks the sent content as a whole before WriteContent changes anything. Later steps lean on it:
// the status names use level and input as an index into a fixed-size vector, and the objects read
// 16 physical values each.
void CheckContent(CCallContext& c) {
  const std::int32_t levelCount = c.Int(kLevelCount);
  if (levelCount < 0 || levelCount > kMaxLevels)
    c.Refuse("level count " + std::to_string(levelCount) + " is not 0 to 16");
  CheckRange(c, kLevelNumbers, 0, kMaxLevels - 1, "level");
  // WriteLevels looks numbers up in the levels stored before the call, so a new number sent twice
  // would get two records.
  std::set<std::int32_t> numbers;
  for (std::size_t row = 0; row < c.Rows(kLevelNumbers); ++row)
    if (!numbers.insert(c.Ints(kLevelNumbers)[row]).second)
      c.RefuseRow(row + 1, "level " + std::to_string(c.Ints(kLevelNumbers)[row]) + " is given twice");
  // A count may be 16383 itself, whereas the input and source numbers checked further down stop at
  // 16382.
  CheckRange(c, kPhysicalSources, 0, kMaxCount, "physical source count");
  CheckRange(c, kPhysicalDestinations, 0, kMaxCount, "physical destination count");
  struct Objects {
    int names, physical;
    const char* what;
  };
  for (const Objects& o : {Objects{kSourceNames, kSourcePhysical, "sources"},
                           Objects{kDestinationNames, kDestinationPhysical, "destinations"}}) {
    if (c.Rows(o.names) > static_cast<std::size_t>(kMaxCount))
      c.Refuse(std::to_string(c.Rows(o.names)) + " " + o.what + ", more than 16383");
    // Three sources need 48 physical values. The message counts arrays from 1, so kSourcePhysical,
    // position 12, is reported as array 13.
    if (c.Rows(o.physical) != 16 * c.Rows(o.names))
      c.Refuse("array " + std::to_string(o.physical + 1) + " has " + std::to_string(c.Rows(o.physical)) +
               " values, 16 per one of the " + std::to_string(c.Rows(o.names)) + " " + o.what + " expected");
  }
  CheckRange(c, kStatusLevels, 0, kMaxLevels - 1, "level");
  CheckRange(c, kStatusInputs, 0, kMaxCount - 1, "input");
  CheckRange(c, kListLevels, 0, kMaxLevels - 1, "level");
  CheckRange(c, kListSources, 0, kMaxCount - 1, "source");
}

// Matches the sent levels to the stored ones by number, so a level that stays keeps its record ID
// and, through FitEntries, the IDs of its entries. Levels that were not sent are deleted at the
// end.
void WriteLevels(CCallContext& c, std::int64_t view) {
  CServiceStore& s = c.Store();
  std::map<std::int64_t, std::int64_t> kept;  // number -> level record
  {
    CQuery q = s.Query("SELECT number, id FROM levels WHERE view = ?");
    q.Bind(1, view);
    while (q.Step()) kept[q.Int(0)] = q.Int(1);
  }
  std::set<std::int64_t> written;
  for (std::size_t row = 0; row < c.Rows(kLevelNumbers); ++row) {
    const std::int32_t number = c.Ints(kLevelNumbers)[row];
    written.insert(number);
    std::int64_t id;
    auto it = kept.find(number);
    if (it != kept.end()) {
      id = it->second;
      CQuery q = s.Query(
          "UPDATE levels SET name = ?, colour = ?, enabled = ?, physical_sources = ?, physical_destinations = ? "
          "WHERE id = ?");
      // The row fills parameters 1 to 5 in the order of the SET list, which leaves 6 for the ID.
      c.BindRow(q, 1, row, {kLevelNames, kLevelColors, kLevelEnables, kPhysicalSources, kPhysicalDestinations});
      q.Bind(6, id).Run();
    } else {
      // The view is the parent of the new level record.
      id = c.NewRecord(kRecordLevel, view);
      CQuery q = s.Query(
          "INSERT INTO levels(id, view, number, name, colour, enabled, physical_sources, physical_destinations) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id).Bind(2, view).Bind(3, number);
      // The first three parameters are bound by hand, so the row's values start at 4.
      c.BindRow(q, 4, row, {kLevelNames, kLevelColors, kLevelEnables, kPhysicalSources, kPhysicalDestinations});
      q.Run();
    }
    // Direction 0 stands for inputs, sized by the physical sources, and 1 for outputs, sized by
    // the physical destinations.
    FitEntries(c, id, 0, c.Ints(kPhysicalSources)[row]);
    FitEntries(c, id, 1, c.Ints(kPhysicalDestinations)[row]);
  }
  // The map still holds each level stored before the call, so whatever was not written above is no
  // longer wanted.
  for (const auto& [number, id] : kept)
    if (!written.count(number)) c.DeleteRecord(id);
}

// Runs an insert of many rows a chunk of rows per statement: "head" is the
// statement up to VALUES, "row" one row's parameter list, "tail" what
// follows the rows. bind(query, first parameter, row) binds one row. The
// rows left over after the last full chunk go one statement each.
template <class Bind>
void InsertRows(CServiceStore& s, const std::string& head, const std::string& row, int parameters,
                const std::string& tail, std::size_t rows, Bind&& bind) {
  // The parameters of one statement grow with the chunk: 64 rows of 23 make 1472. Databases limit
  // that number, so a larger chunk or wider row has to stay under it.
  constexpr std::size_t kChunk = 64;
  // The first row follows the head after a space and later ones after a comma, so two rows of "(?,
  // ?)" give "VALUES (?, ?), (?, ?)" and then the tail.
  auto statement = [&](std::size_t n) {
    std::string sql = head;
    for (std::size_t i = 0; i < n; ++i) sql += (i ? ", " : " ") + row;
    return sql + tail;
  };
  std::size_t done = 0;
  if (rows >= kChunk) {
    const std::string sql = statement(kChunk);
    CQuery q = s.Query(sql.c_str());
    // With 150 rows this runs twice and covers 128; the other 22 go one by one below.
    for (; done + kChunk <= rows; done += kChunk) {
      // Each row's parameters follow those of the row before. With 23 per row, the third row of a
      // chunk starts at 2 * 23 + 1 = 47.
      for (std::size_t i = 0; i < kChunk; ++i) bind(q, static_cast<int>(i) * parameters + 1, done + i);
      q.Run();
      // The statement is prepared once and must be reset before it can be bound and run again.
      q.Reset();
    }
  }
  // Without leftover rows, which includes no rows at all, the single-row statement is not
  // prepared.
  if (done == rows) return;
  const std::string sql = statement(1);
  CQuery q = s.Query(sql.c_str());
  for (; done < rows; ++done) {
    bind(q, 1, done);
    q.Run();
    q.Reset();
  }
}

// The objects of a direction overwrite the rows at their positions, which
// rewrites a view's content in place instead of emptying and refilling it;
// rows beyond the count go.
void WriteObjects(CCallContext& c, std::int64_t view, int direction, int names, int icons, int valid, int status,
                  int physical) {
  const std::vector<std::int32_t>& p = c.Ints(physical);
  const std::size_t rows = c.Rows(names);
  // The 23 parameters are view, direction and position, then four object values and 16 physical
  // ones. A position already stored is updated instead of inserted, and the WHERE clause skips
  // rows whose values are all the same, so saving unchanged content leaves them alone. IS NOT also
  // compares nulls, which <> would not. A new column has to be added to the insert list, the SET
  // list and both sides of that comparison.
  InsertRows(c.Store(),
             "INSERT INTO logical_objects(view, direction, position, name, icon, valid_levels, status_levels, p0, "
             "p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15) VALUES",
             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", 23,
             " ON CONFLICT(view, direction, position) DO UPDATE SET name = excluded.name, icon = excluded.icon, "
             "valid_levels = excluded.valid_levels, status_levels = excluded.status_levels, p0 = excluded.p0, "
             "p1 = excluded.p1, p2 = excluded.p2, p3 = excluded.p3, p4 = excluded.p4, p5 = excluded.p5, "
             "p6 = excluded.p6, p7 = excluded.p7, p8 = excluded.p8, p9 = excluded.p9, p10 = excluded.p10, "
             "p11 = excluded.p11, p12 = excluded.p12, p13 = excluded.p13, p14 = excluded.p14, p15 = excluded.p15 "
             "WHERE (name, icon, valid_levels, status_levels, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, "
             "p13, p14, p15) IS NOT (excluded.name, excluded.icon, excluded.valid_levels, excluded.status_levels, "
             "excluded.p0, excluded.p1, excluded.p2, excluded.p3, excluded.p4, excluded.p5, excluded.p6, "
             "excluded.p7, excluded.p8, excluded.p9, excluded.p10, excluded.p11, excluded.p12, excluded.p13, "
             "excluded.p14, excluded.p15)",
             rows, [&](CQuery& q, int at, std::size_t row) {
               // The object's index in the sent arrays is its position, so it is the order of the
               // call that identifies an object.
               q.Bind(at, view).Bind(at + 1, direction).Bind(at + 2, static_cast<std::int64_t>(row));
               c.BindRow(q, at + 3, row, {names, icons, valid});
               // Destinations have no status array and pass -1. Their column is still bound, with
               // 0, since the reused statement has the same parameters for both directions.
               if (status >= 0)
                 c.BindRow(q, at + 6, row, {status});
               else
                 q.Bind(at + 6, 0);
               // Offsets 7 to 22 complete the row of 23. The value of object 2 on level 3 is p[16
               // * 2 + 3], which is p[35].
               for (int level = 0; level < 16; ++level) q.Bind(at + 7 + level, p[16 * row + level]);
             });
  // Positions start at 0, so the first one beyond the sent objects equals their count. When none
  // were sent this removes the whole direction.
  c.Store()
      .Query("DELETE FROM logical_objects WHERE view = ? AND direction = ? AND position >= ?")
      .Bind(1, view)
      .Bind(2, direction)
      .Bind(3, static_cast<std::int64_t>(rows))
      .Run();
}

// Status names replace the view's: of a level and input given twice the
// later name counts. Only what changes is written: rows new or different
// (each with a new sequence number), and the rows of levels and inputs not
// sent go. A full-size view holds some 260000 of them, most of them the same
// from one save to the next.
void WriteStatusNames(CCallContext& c, std::int64_t view) {
  CServiceStore& s = c.Store();
  // With nothing sent there is nothing to compare, so one statement empties the view's names.
  if (c.Rows(kStatusLevels) == 0) {
    s.Query("DELETE FROM status_names WHERE view = ?").Bind(1, view).Run();
    return;
  }
  // What the database holds for one level and input; present tells a stored empty name from no
  // row.
  struct Stored {
    bool present = false;
    std::string name;
    std::int64_t dirty = 0;
  };
  // Levels and inputs are in range (the content was checked).
  const auto key = [](std::int64_t level, std::int64_t input) {
    // Gives each pair its own slot: level 2, input 5 is 2 * 16383 + 5 = 32771. The deletes below
    // turn it back by division and remainder.
    return static_cast<std::size_t>(level * kMaxCount + input);
  };
  // One slot for each possible pair, 16 * 16383 = 262128, so each lookup is a plain index.
  std::vector<Stored> stored(static_cast<std::size_t>(kMaxLevels) * kMaxCount);
  {
    CQuery q = s.Query("SELECT level, input, name, dirty FROM status_names WHERE view = ?");
    q.Bind(1, view);
    while (q.Step()) {
      const std::int64_t level = q.Int(0), input = q.Int(1);
      // Stored rows were not covered by the check of the sent content. One out of range would fall
      // outside the vector or onto another pair's slot, so it is left out of the comparison and
      // also stays in the table.
      if (level < 0 || level >= kMaxLevels || input < 0 || input >= kMaxCount) continue;
      Stored& row = stored[key(level, input)];
      row.present = true;
      row.name = q.Text(2);
      row.dirty = q.Int(3);
    }
  }
  const std::vector<std::int32_t>& levels = c.Ints(kStatusLevels);
  const std::vector<std::int32_t>& inputs = c.Ints(kStatusInputs);
  const std::vector<std::string>& names = c.Texts(kStatusNames);
  const std::vector<std::int32_t>& dirty = c.Ints(kStatusDirty);
  // A later row overwrites an earlier one for the same pair, which makes the last name count. The
  // -1 marks pairs that were not sent.
  std::vector<std::int64_t> latest(stored.size(), -1);  // the row sent last per level and input
  for (std::size_t row = 0; row < c.Rows(kStatusLevels); ++row)
    latest[key(levels[row], inputs[row])] = static_cast<std::int64_t>(row);
  std::vector<std::size_t> changed;
  // Goes by level and input, not by the order sent, so the changed rows get their sequence numbers
  // in that order.
  for (std::size_t k = 0; k < latest.size(); ++k) {
    if (latest[k] < 0) continue;
    const auto row = static_cast<std::size_t>(latest[k]);
    // If the names or flags are shorter than the levels, the comparison takes an empty name and 0
    // for the rest.
    const std::string name = row < names.size() ? names[row] : std::string();
    const std::int64_t flag = row < dirty.size() ? dirty[row] : 0;
    if (!stored[k].present || stored[k].name != name || stored[k].dirty != flag) changed.push_back(row);
  }
  // The list holds indexes of sent rows, so insert row i takes its values from row changed[i].
  // Each pair appears at most once in it.
  InsertRows(s, "INSERT OR REPLACE INTO status_names(view, level, input, name, dirty, seq) VALUES",
             "(?, ?, ?, ?, ?, ?)", 6, "", changed.size(), [&](CQuery& q, int at, std::size_t i) {
               q.Bind(at, view);
               c.BindRow(q, at + 1, changed[i], {kStatusLevels, kStatusInputs, kStatusNames, kStatusDirty});
               q.Bind(at + 5, s.NextSeq());
             });
  // Stored pairs that were not sent. Level and input are worked out from the slot: 32771 / 16383
  // gives 2, with remainder 5.
  for (std::size_t k = 0; k < stored.size(); ++k)
    if (stored[k].present && latest[k] < 0)
      s.Query("DELETE FROM status_names WHERE view = ? AND level = ? AND input = ?")
          .Bind(1, view)
          .Bind(2, static_cast<std::int64_t>(k / kMaxCount))
          .Bind(3, static_cast<std::int64_t>(k % kMaxCount))
          .Run();
}

// Replaces all the content of one view. Levels, objects and status names are compared with what is
// stored and changed in place; the name lists and status lists are simply emptied and filled
// again.
void WriteContent(CCallContext& c) {
  c.RequireConfiguration();
  const std::int64_t view = c.Int(kView);
  c.RequireKind(0, view, {kRecordView});
  // Stands before the first write so that content out of range is found while the view is still as
  // it was.
  CheckContent(c);
  CServiceStore& s = c.Store();
  // ReadViews sorts by this sequence number, so writing a view's content also changes its place in
  // that list.
  s.Query("UPDATE views SET level_count = ?, seq = ? WHERE id = ?")
      .Bind(1, c.Int(kLevelCount))
      .Bind(2, s.NextSeq())
      .Bind(3, view)
      .Run();
  WriteLevels(c, view);
  // Both tables are emptied before the loops below refill them from position 0.
  for (const char* sql : {"DELETE FROM view_names WHERE view = ?", "DELETE FROM status_lists WHERE view = ?"})
    s.Query(sql).Bind(1, view).Run();
  WriteObjects(c, view, 0, kSourceNames, kSourceIcons, kSourceValid, kSourceStatus, kSourcePhysical);
  WriteObjects(c, view, 1, kDestinationNames, kDestinationIcons, kDestinationValid, -1, kDestinationPhysical);
  WriteStatusNames(c, view);
  for (const NameList& l : kNameLists) {
    const int list = l.list, ids = l.ids, names = l.names;
    CQuery q = s.Query("INSERT INTO view_names(view, list, position, id, name) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t row = 0; row < c.Rows(ids); ++row) {
      // The position keeps the order of the call, and ReadContent sorts by it.
      q.Bind(1, view).Bind(2, list).Bind(3, static_cast<std::int64_t>(row));
      c.BindRow(q, 4, row, {ids, names});
      q.Run();
      q.Reset();
    }
  }
  {
    CQuery q = s.Query("INSERT INTO status_lists(view, position, level, source, value) VALUES(?, ?, ?, ?, ?)");
    for (std::size_t row = 0; row < c.Rows(kListLevels); ++row) {
      q.Bind(1, view).Bind(2, static_cast<std::int64_t>(row));
      c.BindRow(q, 3, row, {kListLevels, kListSources, kListValues});
      q.Run();
      q.Reset();
    }
  }
  // The written view becomes the current one, which ReadLevels works on.
  c.State().view = view;
}

void ReadObjects(CCallContext& c, std::int64_t view, int direction, int names, int icons, int valid, int status,
                 int physical) {
  // The counterpart of WriteObjects. The results are picked by column index below, with p0 at 4,
  // so the select list and those indexes have to change together.
  CQuery q = c.Store().Query(
      "SELECT name, icon, valid_levels, status_levels, p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, "
      "p14, p15 FROM logical_objects WHERE view = ? AND direction = ? ORDER BY position");
  q.Bind(1, view).Bind(2, direction);
  std::vector<std::string> n;
  std::vector<std::int32_t> ic, v, st, p;
  while (q.Step()) {
    n.push_back(q.Text(0));
    ic.push_back(static_cast<std::int32_t>(q.Int(1)));
    v.push_back(static_cast<std::int32_t>(q.Int(2)));
    st.push_back(static_cast<std::int32_t>(q.Int(3)));
    // Appends 16 values per object, the same layout the write expects, so an answer can be sent
    // back as it is.
    for (int level = 0; level < 16; ++level) p.push_back(static_cast<std::int32_t>(q.Int(4 + level)));
  }
  c.Answer(names, std::move(n));
  c.Answer(icons, std::move(ic));
  c.Answer(valid, std::move(v));
  // Destinations pass -1 here as well, and the zeros stored for them are not answered.
  if (status >= 0) c.Answer(status, std::move(st));
  c.Answer(physical, std::move(p));
}

// Answers into the same argument positions that WriteContent reads, each list in its stored order.
void ReadContent(CCallContext& c) {
  const std::int64_t view = c.Int(kView);
  // For an ID that is not a view nothing is answered and the current view stays what it was.
  if (c.KindOf(view) != kRecordView) return;
  c.State().view = view;
  CServiceStore& s = c.Store();
  {
    CQuery q = s.Query("SELECT level_count FROM views WHERE id = ?");
    q.Bind(1, view);
    c.AnswerRows(q, {kLevelCount});
  }
  {
    // Gives all stored levels, including those with a number at or above the level count, which
    // ReadLevels leaves out.
    CQuery q = s.Query(
        "SELECT number, name, colour, enabled, physical_sources, physical_destinations FROM levels WHERE view = ? "
        "ORDER BY number");
    q.Bind(1, view);
    c.AnswerRows(q, {kLevelNumbers, kLevelNames, kLevelColors, kLevelEnables, kPhysicalSources,
                     kPhysicalDestinations});
  }
  ReadObjects(c, view, 0, kSourceNames, kSourceIcons, kSourceValid, kSourceStatus, kSourcePhysical);
  ReadObjects(c, view, 1, kDestinationNames, kDestinationIcons, kDestinationValid, -1, kDestinationPhysical);
  {
    CQuery q = s.Query("SELECT level, input, name, dirty FROM status_names WHERE view = ? ORDER BY level, input");
    q.Bind(1, view);
    c.AnswerRows(q, {kStatusLevels, kStatusInputs, kStatusNames, kStatusDirty});
  }
  for (const NameList& l : kNameLists) {
    const int list = l.list, ids = l.ids, names = l.names;
    CQuery q = s.Query("SELECT id, name FROM view_names WHERE view = ? AND list = ? ORDER BY position");
    q.Bind(1, view).Bind(2, list);
    c.AnswerRows(q, {ids, names});
  }
  CQuery q = s.Query("SELECT level, source, value FROM status_lists WHERE view = ? ORDER BY position");
  q.Bind(1, view);
  c.AnswerRows(q, {kListLevels, kListSources, kListValues});
}

}  // namespace

void AddRoutingViewHandlers(CHandlerTable& t) {
  const ServiceInterface rv = ServiceInterface::kRoutingView;
  // The configuration is argument 0 here and is found through the records table, as the view row
  // does not carry it in this query.
  t.Add(rv, "ReadViews", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT v.id, v.name, v.sources, v.destinations FROM views v JOIN records r ON r.id = v.id "
        "WHERE r.configuration = ? ORDER BY v.seq");
    q.Bind(1, c.Int(0));
    c.AnswerRows(q, {1, 2, 3, 4});
  });
  t.Add(rv, "AddViews", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int32_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      // Views are made with parent 0, unlike levels, which are made under their view.
      const std::int64_t id = c.NewRecord(kRecordView, 0);
      CQuery q = c.Store().Query("INSERT INTO views(id, name, sources, destinations, seq) VALUES(?, ?, ?, ?, ?)");
      q.Bind(1, id);
      // Name, sources and destinations take parameters 2 to 4, between the ID and the sequence
      // number.
      c.BindRow(q, 2, row, {1, 2, 3});
      q.Bind(5, c.Store().NextSeq()).Run();
      ids.push_back(static_cast<std::int32_t>(id));
    }
    c.Answer(0, std::move(ids));
  });
  t.Add(rv, "UpdateViews", [](CCallContext& c) {
    c.RequireConfiguration();
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      std::int64_t id = c.Ints(0)[row];
      // An ID that is not a view is no error: the row is added as a new view under a new ID, and
      // the ID sent is not used for it.
      if (c.KindOf(id) == kRecordView) {
        CQuery q = c.Store().Query("UPDATE views SET name = ?, sources = ?, destinations = ?, seq = ? WHERE id = ?");
        c.BindRow(q, 1, row, {1, 2, 3});
        q.Bind(4, c.Store().NextSeq()).Bind(5, id).Run();
      } else {
        id = c.NewRecord(kRecordView, 0);
        CQuery q = c.Store().Query("INSERT INTO views(id, name, sources, destinations, seq) VALUES(?, ?, ?, ?, ?)");
        q.Bind(1, id);
        c.BindRow(q, 2, row, {1, 2, 3});
        q.Bind(5, c.Store().NextSeq()).Run();
      }
    }
  });
  t.Add(rv, "OpenView", [](CCallContext& c) {
    c.RequireConfiguration();
    c.RequireKind(0, c.Int(0), {kRecordView});
    // Later calls that take no view argument, such as ReadLevels, go by this.
    c.State().view = c.Int(0);
  });
  t.Add(rv, "ReadLevels", [](CCallContext& c) {
    // The current view may be unset, or its record may no longer be a view, so both are looked at
    // before the query.
    if (c.State().view <= 0 || c.KindOf(c.State().view) != kRecordView) return;
    // Only numbers below the view's level count are given: with a count of 4, levels 0 to 3, even
    // if higher ones are stored.
    CQuery q = c.Store().Query(
        "SELECT l.id, l.name, l.colour, l.physical_sources, l.physical_destinations, l.number FROM levels l "
        "JOIN views v ON v.id = l.view WHERE l.view = ? AND l.number < v.level_count ORDER BY l.number");
    q.Bind(1, c.State().view);
    c.AnswerRows(q, {0, 1, 2, 3, 4, 5});
  });
  // The level is argument 0; IDs, names and numbers go to 1 to 3. Inputs have a further list of
  // zeros at 4, which outputs lack.
  t.Add(rv, "ReadLevelInputs", [](CCallContext& c) { AnswerEntries(c, 0, 1, 2, 3, 4); });
  t.Add(rv, "ReadLevelOutputs", [](CCallContext& c) { AnswerEntries(c, 1, 1, 2, 3, -1); });
  t.Add(rv, "ReadIcons", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT i.id, i.path, i.number, i.index_text, i.name FROM icons i JOIN records r ON r.id = i.id "
        "WHERE r.configuration = ? ORDER BY i.seq");
    // Uses the configuration of the call's context, where ReadViews takes it from an argument.
    q.Bind(1, c.Configuration());
    c.AnswerRows(q, {0, 1, 2, 3, 4});
  });
  t.Add(rv, "AddIcons", [](CCallContext& c) {
    c.RequireConfiguration();
    std::vector<std::int32_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      const std::int64_t id = c.NewRecord(kRecordIcon, 0);
      // The columns after the ID follow arguments 1 to 6. ReadIcons answers in another order, with
      // path and number ahead of the index text and name.
      CQuery q = c.Store().Query(
          "INSERT INTO icons(id, index_text, name, path, number, constant2, constant3, seq) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      c.BindRow(q, 2, row, {1, 2, 3, 4, 5, 6});
      q.Bind(8, c.Store().NextSeq()).Run();
      ids.push_back(static_cast<std::int32_t>(id));
    }
    c.Answer(0, std::move(ids));
  });
  t.Add(rv, "DeleteIcons", [](CCallContext& c) {
    c.RequireConfiguration();
    c.DeleteListed(0, {kRecordIcon});
  });
  t.Add(rv, "WriteViewContent", WriteContent);
  t.Add(rv, "ReadViewContent", ReadContent);
}

}  // namespace routersvc
