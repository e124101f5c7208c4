// Handlers of the configurations and their events, the selection of a
// configuration, the defined data, the alarm category items and the salvos.
#include <ctime>
#include <set>

#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceInterface;

namespace {

// The text has a fixed form of 20 characters, so the times sort as text in the order they passed.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

void AddEngineConfiguration(CHandlerTable& t) {
  const ServiceInterface ec = ServiceInterface::kEngineConfiguration;
  t.Add(ec, "SetApplicationName", [](CCallContext& c) { c.State().applicationName = c.Text(0); });
  // Nothing to do, but the operation has a handler and so succeeds.
  t.Add(ec, "PrepareSave", [](CCallContext&) {});
  t.Add(ec, "ReadConfigurations", [](CCallContext& c) {
    CQuery q = c.Store().Query("SELECT id, name, text1, level_count, text2 FROM configurations ORDER BY seq");
    c.AnswerRows(q, {0, 1, 2, 3, 4});
  });
  // Argument 0 is the answered ID column and the names in argument 1 set the number of rows. The
  // new IDs go back in the order of the names, so the caller can pair them by row.
  t.Add(ec, "AddConfigurations", [](CCallContext& c) {
    std::vector<std::int32_t> ids;
    for (std::size_t row = 0; row < c.Rows(1); ++row) {
      if (c.Texts(1)[row].empty()) c.RefuseRow(row + 1, "the name is empty");
      const std::int64_t id = c.Store().NextId();
      CQuery q = c.Store().Query(
          "INSERT INTO configurations(id, name, text1, level_count, integer1, text2, integer2, seq) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
      q.Bind(1, id);
      // Arguments 1 to 6 fill parameters 2 to 7, between the ID and the sequence number that keeps
      // the order for ReadConfigurations.
      c.BindRow(q, 2, row, {1, 2, 3, 4, 5, 6});
      q.Bind(8, c.Store().NextSeq()).Run();
      ids.push_back(static_cast<std::int32_t>(id));
    }
    c.Answer(0, std::move(ids));
  });
  t.Add(ec, "OpenConfiguration", [](CCallContext& c) {
    c.Store().Query("UPDATE configurations SET opened = 1 WHERE id = ?").Bind(1, c.Int(0)).Run();
    // The update itself is the check: no row changed means no such ID.
    if (c.Store().Changes() == 0) c.Refuse("no configuration " + std::to_string(c.Int(0)));
  });
  // Configuration and view come from the arguments, not from the connection's state. The
  // application name does come from the state, so it is empty until SetApplicationName was called
  // on this connection.
  t.Add(ec, "ReportConfigurationEvent", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "INSERT INTO events(configuration, view, code, text, application, time) VALUES(?, ?, ?, ?, ?, ?)");
    q.Bind(1, c.Int(0)).Bind(2, c.Int(1)).Bind(3, c.Int(2)).Bind(4, c.Text(3));
    q.Bind(5, c.State().applicationName).Bind(6, UtcNow()).Run();
  });
}

void AddSetConfiguration(CHandlerTable& t) {
  // The ID is taken without a check; handlers that need it to exist call RequireConfiguration
  // later. The view is reset because it was chosen under the configuration selected before.
  const Handler select = [](CCallContext& c) {
    c.State().configuration = c.Int(0);
    c.State().view = 0;
  };
  for (ServiceInterface iface : {ServiceInterface::kRoutingView, ServiceInterface::kSalvo, ServiceInterface::kAlarm,
                                 ServiceInterface::kDevice})
    t.Add(iface, "SetConfiguration", select);
}

void AddDefinedData(CHandlerTable& t) {
  for (int list = 1; list <= 15; ++list) {
    const std::string name = "ReadList" + std::to_string(list);
    const routerservice::ServiceOperation* op = routerservice::FindOperation(ServiceInterface::kDefinedData, name);
    // The operation's argument count decides how many of the four selected columns are answered:
    // one with two arguments gets id and name only.
    const int columns = op ? static_cast<int>(op->args.size()) : 0;
    // Captured by value, since the handler runs long after the loop has ended.
    t.Add(ServiceInterface::kDefinedData, name, [list, columns](CCallContext& c) {
      CQuery q =
          c.Store().Query("SELECT id, name, text, extra FROM defined_entries WHERE list = ? ORDER BY position");
      q.Bind(1, list);
      std::vector<int> out;
      for (int i = 0; i < columns; ++i) out.push_back(i);
      c.AnswerRows(q, out);
    });
  }
  t.Add(ServiceInterface::kDefinedData, "ReadAllowedSignalTypes", [](CCallContext& c) {
    // The names come from defined list 9. The left join keeps a code that has no entry there, with
    // empty texts in place of NULL.
    CQuery q = c.Store().Query(
        "SELECT a.code, COALESCE(d.name, ''), COALESCE(d.text, '') FROM allowed_signal_types a "
        "LEFT JOIN defined_entries d ON d.list = 9 AND d.id = a.code WHERE a.matrix_type = ? ORDER BY a.position");
    q.Bind(1, c.Int(0));
    c.AnswerRows(q, {1, 2, 3});
  });
}

void AddAlarm(CHandlerTable& t) {
  t.Add(ServiceInterface::kAlarm, "ReadCategoryItems", [](CCallContext& c) {
    CQuery q = c.Store().Query(
        "SELECT number, id FROM category_items WHERE alarm_type = ? AND category = ? ORDER BY number, id");
    q.Bind(1, c.Int(0)).Bind(2, c.Text(1));
    c.AnswerRows(q, {2, 3});
  });
  t.Add(ServiceInterface::kAlarm, "AssignCategoryItems", [](CCallContext& c) {
    c.RequireConfiguration();
    const std::int64_t record = c.Int(0);
    // Row 0 because the record is a single argument, so the refusal names no row.
    c.RequireKind(0, record, {kRecordDevice, kRecordCard, kRecordMatrixCard});
    // All items are checked before the old assignments are touched.
    for (std::size_t row = 0; row < c.Rows(2); ++row) {
      const std::int32_t item = c.Ints(2)[row];
      if (!c.Store().Query("SELECT 1 FROM category_items WHERE id = ?").Bind(1, item).Step())
        c.RefuseRow(row + 1, "item " + std::to_string(item) + " does not exist");
    }
    // Replaces the record's assignments of this item type only; those of other types stay. An
    // empty item column therefore just clears the type.
    c.Store().Query("DELETE FROM category_assignments WHERE record = ? AND item_type = ?")
        .Bind(1, record)
        .Bind(2, c.Text(1))
        .Run();
    for (std::size_t row = 0; row < c.Rows(2); ++row) {
      CQuery q = c.Store().Query(
          "INSERT INTO category_assignments(record, item_type, item, value, seq) VALUES(?, ?, ?, ?, ?)");
      q.Bind(1, record).Bind(2, c.Text(1));
      c.BindRow(q, 3, row, {2, 3});
      q.Bind(5, c.Store().NextSeq()).Run();
    }
  });
}

void AddSalvo(CHandlerTable& t) {
  t.Add(ServiceInterface::kSalvo, "ReadSalvos", [](CCallContext& c) {
    {
      CQuery q = c.Store().Query("SELECT id, name FROM salvos WHERE configuration = ? ORDER BY seq");
      q.Bind(1, c.Configuration());
      c.AnswerRows(q, {0, 1});
    }
    // The crosspoints of all salvos come as one list, each row with its salvo number in argument
    // 2, by which the caller sorts them to the salvos of the first query.
    CQuery q = c.Store().Query(
        "SELECT salvo, level, destination, source FROM salvo_crosspoints WHERE configuration = ? ORDER BY seq");
    q.Bind(1, c.Configuration());
    c.AnswerRows(q, {2, 3, 4, 5});
  });
  // Replaces the configuration's salvos as a set: a salvo left out of the call is deleted.
  // Arguments 0 and 1 are the salvo columns, 2 to 5 the crosspoint columns, and each group counts
  // its rows from 1 in refusals. Both groups are checked in full before anything is deleted.
  t.Add(ServiceInterface::kSalvo, "WriteSalvos", [](CCallContext& c) {
    c.RequireConfiguration();
    // Serves twice: a failed insert shows a repeated number, and the crosspoints below are checked
    // against it.
    std::set<std::int32_t> ids;
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      const std::int32_t id = c.Ints(0)[row];
      if (id < 0 || id > 254) c.RefuseRow(row + 1, "salvo " + std::to_string(id) + " is not 0 to 254");
      if (!ids.insert(id).second) c.RefuseRow(row + 1, "salvo " + std::to_string(id) + " is given twice");
      if (c.Texts(1)[row].size() > 20)
        c.RefuseRow(row + 1, "the name has " + std::to_string(c.Texts(1)[row].size()) + " characters, more than 20");
    }
    struct Range {
      int arg;
      const char* what;
      int low, high;
    };
    // Only the source may be -1: a crosspoint with source -1 passes, while destination -1 is
    // refused as "destination -1 is not 0 to 16382".
    const Range ranges[] = {{3, "level", 0, 15}, {4, "destination", 0, 16382}, {5, "source", -1, 16382}};
    for (std::size_t row = 0; row < c.Rows(2); ++row) {
      // A crosspoint must belong to a salvo of this same call, even if the store already holds one
      // of that number: with salvo 3 sent, a crosspoint of salvo 7 is refused.
      if (!ids.count(c.Ints(2)[row]))
        c.RefuseRow(row + 1, "crosspoint of salvo " + std::to_string(c.Ints(2)[row]) + ", which is not written");
      for (const Range& r : ranges) {
        const std::int32_t v = c.Ints(r.arg)[row];
        if (v < r.low || v > r.high)
          c.RefuseRow(row + 1, std::string(r.what) + " " + std::to_string(v) + " is not " + std::to_string(r.low) +
                                   " to " + std::to_string(r.high));
      }
    }
    c.Store().Query("DELETE FROM salvos WHERE configuration = ?").Bind(1, c.Configuration()).Run();
    // Salvos go in before the crosspoints that name them. The rising sequence numbers make
    // ReadSalvos return both in the order they were sent.
    for (std::size_t row = 0; row < c.Rows(0); ++row) {
      CQuery q = c.Store().Query("INSERT INTO salvos(configuration, id, name, seq) VALUES(?, ?, ?, ?)");
      q.Bind(1, c.Configuration());
      c.BindRow(q, 2, row, {0, 1});
      q.Bind(4, c.Store().NextSeq()).Run();
    }
    for (std::size_t row = 0; row < c.Rows(2); ++row) {
      CQuery q = c.Store().Query(
          "INSERT INTO salvo_crosspoints(configuration, salvo, level, destination, source, seq) "
          "VALUES(?, ?, ?, ?, ?, ?)");
      q.Bind(1, c.Configuration());
      c.BindRow(q, 2, row, {2, 3, 4, 5});
      q.Bind(6, c.Store().NextSeq()).Run();
    }
  });
}

}  // namespace

// Only fills the table; the handlers reach the store later, through the context each call brings.
void AddConfigurationHandlers(CHandlerTable& table) {
  AddEngineConfiguration(table);
  AddSetConfiguration(table);
  AddDefinedData(table);
  AddAlarm(table);
  AddSalvo(table);
}

}  // namespace routersvc
