// Handlers of the panel tables of the device object: key assignments,
// alarms and their entries, parametric sets and their rules, LCD legends,
// pages and their windows, the five SNMP tables and the port options. Each
// table hangs off a parent record (a device, or an alarm, set or page); a
// delete takes parent IDs (repeated IDs do no harm) and removes the rows,
// and the children of rows, with them.
#include <memory>

#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceInterface;

namespace {

// One panel table: its parent column and kind, whether its rows are
// records (an ID column first in writes and reads) and its data columns in
// the order the write operation passes them after the parent.
struct PanelTable {
  std::string table;
  std::string parent;
  int parentKind;
  int rowKind;  // 0: rows without record IDs
  std::vector<std::string> columns;
  std::string insertSql;
  std::string deleteSql;

  // Builds both statements once per table. For "alarms" the insert becomes "INSERT INTO alarms(id,
  // device, alarm_id, name, seq) VALUES(?, ?, ?, ?, ?)". The names go into the SQL as plain text,
  // so they have to come from the literals in Table() and not from call arguments.
  PanelTable(std::string t, std::string p, int pk, int rk, std::vector<std::string> cols)
      : table(std::move(t)), parent(std::move(p)), parentKind(pk), rowKind(rk), columns(std::move(cols)) {
    std::string names = (rowKind ? "id, " : "") + parent, marks = rowKind ? "?, ?" : "?";
    for (const std::string& col : columns) {
      names += ", " + col;
      marks += ", ?";
    }
    insertSql = "INSERT INTO " + table + "(" + names + ", seq) VALUES(" + marks + ", ?)";
    // Record rows are deleted by way of their entries in records, found through the parent. The
    // statement does not name the panel table as its target, so the panel row and its children
    // have to go with the record.
    deleteSql = rowKind ? "DELETE FROM records WHERE id IN (SELECT id FROM " + table + " WHERE " + parent + " = ?)"
                        : "DELETE FROM " + table + " WHERE " + parent + " = ?";
  }
};

// Both ends are included: "value", 1, 3 gives value1, value2, value3. A first above last gives an
// empty list.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// The numbered columns are interrupted by font, text1 and text2 because the list has to follow the
// argument order of the write operation. It comes to 2 + 5 + 1 + 10 + 2 + 15 = 35 columns.
std::vector<std::string> LegendColumns() {
  std::vector<std::string> cols = {"page", "idx"};
  for (const std::string& c : Numbered("i", 1, 5)) cols.push_back(c);
  cols.push_back("font");
  for (const std::string& c : Numbered("i", 6, 15)) cols.push_back(c);
  cols.push_back("text1");
  cols.push_back("text2");
  for (const std::string& c : Numbered("i", 16, 30)) cols.push_back(c);
  return cols;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Finds a table by name in a list built on first use. The entries live until the program ends and
// the unique_ptr keeps each at a fixed address, which the handlers that capture a reference to one
// depend on. A name that is not in the list aborts the process, and since AddTable and AddRead
// look names up, a misspelt one shows while the handlers are being added.
const PanelTable& Table(const char* name) {
  static const std::vector<std::unique_ptr<PanelTable>> tables = [] {
    std::vector<std::unique_ptr<PanelTable>> t;
    auto add = [&t](std::string table, std::string parent, int pk, int rk, std::vector<std::string> cols) {
      t.push_back(std::make_unique<PanelTable>(std::move(table), std::move(parent), pk, rk, std::move(cols)));
    };
    // The order of the column names decides which argument lands in which column, for writes and
    // reads alike, so a name moved here moves the values with it.
    add("key_assignments", "device", kRecordDevice, 0, {"grp", "bank", "idx", "function", "argument1", "argument2"});
    add("alarms", "device", kRecordDevice, kRecordAlarm, {"alarm_id", "name"});
    add("alarm_entries", "alarm", kRecordAlarm, kRecordAlarmEntry, Numbered("value", 1, 9));
    add("parametric_sets", "device", kRecordDevice, kRecordParametricSet, {"set_id", "name"});
    add("parametric_rules", "parametric_set", kRecordParametricSet, kRecordParametricRule,
        Concat(Concat({"rule_id", "kind"}, Numbered("value", 1, 11)), {"parameter_key"}));
    add("lcd_legends", "device", kRecordDevice, 0, LegendColumns());
    add("pages", "device", kRecordDevice, kRecordPage, {"number", "value"});
    add("windows", "page", kRecordPage, kRecordWindow,
        {"value", "kind", "status_level", "controlled_levels", "follow", "destination"});
    add("snmp_agents", "device", kRecordDevice, 0,
        {"permit_any", "port", "authentication_traps", "sys_name", "sys_descr", "sys_location", "sys_contact",
         "version", "worker_threads", "monitor_worker_threads", "not_responding_interval", "sys_object_id",
         "sys_services", "vacm_enable"});
    add("snmp_trap_targets", "device", kRecordDevice, 0,
        {"number", "address", "port", "timeout", "retries", "community", "tag", "version"});
    add("snmp_managers", "device", kRecordDevice, 0, {"number", "address"});
    add("snmp_notify_tags", "device", kRecordDevice, 0, {"number", "tag", "type"});
    add("snmp_communities", "device", kRecordDevice, 0, {"number", "name", "access"});
    add("port_options", "device", kRecordDevice, 0, {"port", "protocol", "number", "value"});
    return t;
  }();
  for (const auto& t : tables)
    if (t->table == name) return *t;
  std::abort();
}

// Removes the rows under each parent listed in argument 0; the parents themselves stay.
void DeleteByParents(CCallContext& c, const PanelTable& t) {
  c.RequireConfiguration();
  for (std::size_t row = 0; row < c.Rows(0); ++row) {
    const std::int64_t parent = c.Ints(0)[row];
    // An ID of kind 0 is passed over without complaint, while one of any other kind still has to
    // be the table's parent kind.
    if (c.KindOf(parent) == 0) continue;
    // Rows are counted from 1 in a refusal, hence row + 1.
    c.RequireKind(row + 1, parent, {t.parentKind});
    c.Store().Query(t.deleteSql.c_str()).Bind(1, parent).Run();
  }
}

// Inserts one row per parent ID sent. For tables of records argument 0 takes the new IDs, so the
// parents are argument 1 and the data starts at 2; otherwise the parents are argument 0 and the
// data starts at 1. "alarms" therefore reads alarm_id and name from arguments 2 and 3.
void WriteRows(CCallContext& c, const PanelTable& t) {
  c.RequireConfiguration();
  const int parentArg = t.rowKind ? 1 : 0;
  const std::vector<int> data = ArgRange(parentArg + 1, static_cast<int>(t.columns.size()));
  std::vector<std::int64_t> ids;
  for (std::size_t row = 0; row < c.Rows(parentArg); ++row) {
    const std::int64_t parent = c.Ints(parentArg)[row];
    c.RequireKind(row + 1, parent, {t.parentKind});
    CQuery q = c.Store().Query(t.insertSql.c_str());
    int index = 1;
    if (t.rowKind) {
      // The record has to exist before the insert, since its ID is the first value of the row.
      const std::int64_t id = c.NewRecord(t.rowKind, parent);
      ids.push_back(id);
      q.Bind(index++, id);
    }
    q.Bind(index++, parent);
    // The index walks the parameters in the order the constructor laid them out. For "alarms" that
    // is 1 for the ID, 2 for the parent, 3 and 4 for the data, and 5 for the sequence number.
    c.BindRow(q, index, row, data);
    index += static_cast<int>(data.size());
    // Reads sort by this number, so rows come back in the order they were written.
    q.Bind(index, c.Store().NextSeq()).Run();
  }
  // The IDs are in the order of the rows sent, so the caller can match them by position and use
  // them as parents for child rows.
  if (t.rowKind) c.Answer(0, WireIds(ids));
}

// A read of the rows of one parent (argument 0), each filter column equal to
// its argument, the selected columns to the out arguments from firstOut on.
struct PanelRead {
  const char* table;
  // Compared with arguments 1, 2 and so on, which is why firstOut is one more than the number of
  // filters.
  std::vector<std::string> filters;
  std::vector<std::string> select;
  int firstOut;
};

void ReadRows(CCallContext& c, const PanelRead& r, const std::string& sql) {
  const PanelTable& t = Table(r.table);
  // A parent that is unknown or of another kind ends the read with nothing answered, not with a
  // refusal.
  if (c.KindOf(c.Int(0)) != t.parentKind) return;
  CQuery q = c.Store().Query(sql.c_str());
  int index = 1;
  // Runs up to and including the filter count because argument 0 is the parent. Two filters bind
  // arguments 0, 1 and 2. The values are taken as integers, so only integer columns can serve as
  // filters.
  for (int arg = 0; arg <= static_cast<int>(r.filters.size()); ++arg) q.Bind(index++, c.Int(arg));
  c.AnswerRows(q, ArgRange(r.firstOut, static_cast<int>(r.select.size())));
}

// Puts the query together once, when the handler is added. ReadKeyAssignmentsOfBank gets "SELECT
// grp, idx, function, argument1, argument2 FROM key_assignments WHERE device = ? AND bank = ?
// ORDER BY seq". The handler holds its own copies of the read and the text, as both end with this
// call.
void AddRead(CHandlerTable& handlers, const char* name, PanelRead read) {
  const PanelTable& t = Table(read.table);
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < read.select.size(); ++i) sql += (i ? ", " : "") + read.select[i];
  sql += " FROM " + t.table + " WHERE " + t.parent + " = ?";
  for (const std::string& f : read.filters) sql += " AND " + f + " = ?";
  sql += " ORDER BY seq";
  handlers.Add(ServiceInterface::kDevice, name, [read, sql](CCallContext& c) { ReadRows(c, read, sql); });
}

void AddTable(CHandlerTable& handlers, const char* deleteName, const char* writeName, const char* table) {
  const PanelTable& t = Table(table);
  // Child tables pass nullptr, since their rows go when the rows of the parent table are deleted.
  // The reference captured here is to an entry of the static list in Table(), so it outlives this
  // call.
  if (deleteName) handlers.Add(ServiceInterface::kDevice, deleteName, [&t](CCallContext& c) { DeleteByParents(c, t); });
  handlers.Add(ServiceInterface::kDevice, writeName, [&t](CCallContext& c) { WriteRows(c, t); });
}

// The columns of a table, with the ID first for record rows.
std::vector<std::string> Selected(const char* table, std::vector<std::string> leaveOut = {}) {
  // The result serves as the select list, and its length decides how many out arguments a read
  // fills.
  const PanelTable& t = Table(table);
  std::vector<std::string> out;
  if (t.rowKind) out.push_back("id");
  for (const std::string& col : t.columns) {
    bool left = false;
    // A read leaves out the column it filters on, because the caller sent that value itself.
    for (const std::string& l : leaveOut) left = left || l == col;
    if (!left) out.push_back(col);
  }
  return out;
}

}  // namespace

// Adds everything under the device interface. Each string list below must fit the argument
// positions of its operation, as nothing here compares the two.
void AddPanelHandlers(CHandlerTable& h) {
  AddTable(h, "DeleteKeyAssignments", "WriteKeyAssignments", "key_assignments");
  AddRead(h, "ReadKeyAssignments", {"key_assignments", {}, Selected("key_assignments"), 1});
  AddRead(h, "ReadKeyAssignmentsOfBank", {"key_assignments", {"bank"}, Selected("key_assignments", {"bank"}), 2});

  AddTable(h, "DeleteAlarms", "WriteAlarms", "alarms");
  AddTable(h, nullptr, "WriteAlarmEntries", "alarm_entries");
  AddRead(h, "ReadAlarms", {"alarms", {}, Selected("alarms"), 1});
  AddRead(h, "ReadAlarmEntries", {"alarm_entries", {}, Selected("alarm_entries"), 1});

  AddTable(h, "DeleteParametricSets", "WriteParametricSets", "parametric_sets");
  AddTable(h, nullptr, "WriteParametricRules", "parametric_rules");
  AddRead(h, "ReadParametricSets", {"parametric_sets", {}, Selected("parametric_sets"), 1});
  AddRead(h, "ReadParametricRules", {"parametric_rules", {}, Selected("parametric_rules"), 1});

  AddTable(h, "DeleteLcdLegends", "WriteLcdLegends", "lcd_legends");
  AddRead(h, "ReadLcdLegendsOfPage", {"lcd_legends", {"page"}, Selected("lcd_legends", {"page"}), 2});
  // Takes no page in spite of its name: it gives the legends of all pages of the device with the
  // page as the first column, while the read above is for one page.
  AddRead(h, "ReadLcdPageLegends", {"lcd_legends", {}, Selected("lcd_legends"), 1});

  AddTable(h, "DeletePages", "WritePages", "pages");
  AddTable(h, nullptr, "WritePageWindows", "windows");
  AddRead(h, "ReadPages", {"pages", {}, Selected("pages"), 1});
  AddRead(h, "ReadPageWindows", {"windows", {}, Selected("windows"), 1});

  AddTable(h, "DeleteSnmpAgents", "WriteSnmpAgents", "snmp_agents");
  // The agent rows of the listed devices, device by device.
  h.Add(ServiceInterface::kDevice, "ReadSnmpAgents", [](CCallContext& c) {
    static const std::string sql = [] {
      const std::vector<std::string> cols = Selected("snmp_agents");
      std::string text = "SELECT ";
      for (std::size_t i = 0; i < cols.size(); ++i) text += (i ? ", " : "") + cols[i];
      return text + " FROM snmp_agents WHERE device = ? ORDER BY seq";
    }();
    // Fourteen columns and no record ID, so the rows go to arguments 1 to 14. The device is not
    // among the columns.
    const std::vector<int> out = ArgRange(1, static_cast<int>(Selected("snmp_agents").size()));
    for (std::int32_t device : c.Ints(0)) {
      // IDs that are not devices are passed over, so the others in the list are still answered.
      if (c.KindOf(device) != kRecordDevice) continue;
      CQuery q = c.Store().Query(sql.c_str());
      q.Bind(1, device);
      // Each device runs its own query into the same out arguments; this is the one read here
      // where several queries share them, and the one that passes true.
      c.AnswerRows(q, out, true);
    }
  });
  AddTable(h, "DeleteSnmpTrapTargets", "WriteSnmpTrapTargets", "snmp_trap_targets");
  AddRead(h, "ReadSnmpTrapTargets", {"snmp_trap_targets", {}, Selected("snmp_trap_targets"), 1});
  AddTable(h, "DeleteSnmpManagers", "WriteSnmpManagers", "snmp_managers");
  AddRead(h, "ReadSnmpManagers", {"snmp_managers", {}, Selected("snmp_managers"), 1});
  AddTable(h, "DeleteSnmpNotifyTags", "WriteSnmpNotifyTags", "snmp_notify_tags");
  AddRead(h, "ReadSnmpNotifyTags", {"snmp_notify_tags", {}, Selected("snmp_notify_tags"), 1});
  AddTable(h, "DeleteSnmpCommunities", "WriteSnmpCommunities", "snmp_communities");
  AddRead(h, "ReadSnmpCommunities", {"snmp_communities", {}, Selected("snmp_communities"), 1});

  AddTable(h, "DeletePortOptions", "WritePortOptions", "port_options");
  // Ports and protocols in the order they were first written.
  h.Add(ServiceInterface::kDevice, "ReadPorts", [](CCallContext& c) {
    if (c.KindOf(c.Int(0)) != kRecordDevice) return;
    // Grouping gives each port once, and the lowest sequence number of its rows places it: rows
    // written for ports 5, 3, 5 give 5, 3.
    CQuery q = c.Store().Query("SELECT port FROM port_options WHERE device = ? GROUP BY port ORDER BY MIN(seq)");
    q.Bind(1, c.Int(0));
    c.AnswerRows(q, {1});
  });
  h.Add(ServiceInterface::kDevice, "ReadPortProtocols", [](CCallContext& c) {
    if (c.KindOf(c.Int(0)) != kRecordDevice) return;
    CQuery q = c.Store().Query(
        "SELECT protocol FROM port_options WHERE device = ? AND port = ? GROUP BY protocol ORDER BY MIN(seq)");
    q.Bind(1, c.Int(0)).Bind(2, c.Int(1));
    c.AnswerRows(q, {2});
  });
  // Device, port and protocol are arguments 0 to 2, so number and value go to 3 and 4.
  AddRead(h, "ReadProtocolOptions", {"port_options", {"port", "protocol"}, {"number", "value"}, 3});
}

}  // namespace routersvc
