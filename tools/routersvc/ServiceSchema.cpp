/*
 * Supplies the fixed texts the router service's database is built from: the script that creates
 * its tables and indexes, the script that rebuilds one table of a schema 1 database, and the words
 * that stand for record kinds in messages. Each function returns a pointer to a string literal, so
 * the caller must not free it and it stays valid for the whole run. No SQL is executed here.
 * SchemaSql has to run before the seed tables can be filled, while a schema 1 database gets
 * UpgradeFromSchema1Sql instead. Both scripts define defined_entries, and the two definitions must
 * stay alike so that new and upgraded databases match.
 */
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

// Takes a plain int, so a number read from the kind column can be passed without a cast or a range
// check. The result is never null: 4 gives "connection entry", while 0, 20 or any other number
// outside the enum gives "record". The numbers are stored in database files, so renumbering a kind
// would change the meaning of existing rows; the words are stored in no table of the schema.
const char* RecordKindName(int kind) {
  // The switch is on an int and has a default, so compilers don't usually warn about a missing
  // enumerator. A new RecordKind needs its case added here, or messages will call it just
  // "record".
  switch (kind) {
    // The tables logical_objects, status_names, view_names and status_lists refer to views(id),
    // not records(id). The views row must therefore exist before theirs, and they go when it goes.
    case kRecordView: return "view";
    // The view column of levels is a plain number without a foreign key, so a level is deleted
    // along with its view only if its records row has the view's ID as parent. UNIQUE(view,
    // number) refuses a second level of the same number in one view. Each level_entry_blocks row
    // stands for a run of consecutive entry IDs: first_id 100 with count 8 covers 100 to 107, so
    // another block can start at 108. SQLite checks only that first_id is unique, not that blocks
    // don't overlap.
    case kRecordLevel: return "level";
    case kRecordIcon: return "icon";
    case kRecordConnection: return "connection entry";
    // Where a device column refers to records(id), as in key_assignments, SQLite checks only that
    // the ID exists. It would accept the ID of a record of another kind, so the writing code has
    // to check the kind.
    case kRecordDevice: return "device";
    // Kinds 5 and 6 have separate tables, devices and device_entries, and both carry a device_id
    // beside id. Only id matches the records row; device_id is not declared unique, so it can't
    // take the place of id as a key.
    case kRecordDeviceEntry: return "device entry";
    case kRecordChildRow: return "child row";
    case kRecordMatrix: return "matrix";
    case kRecordMatrixCard: return "matrix card";
    case kRecordCard: return "card";
    // Deleting the level's record sets the component's level column to NULL instead of deleting
    // the component, unless the component's parent goes too. Code that reads components must
    // expect that NULL.
    case kRecordComponent: return "component";
    // The card column of ports is cleared in the same way when the card's record goes. The matrix
    // column may be NULL too, but it has no foreign key, so no delete clears it.
    case kRecordPort: return "port";
    case kRecordAlarm: return "alarm";
    case kRecordAlarmEntry: return "alarm entry";
    case kRecordParametricSet: return "parametric set";
    case kRecordParametricRule: return "parametric rule";
    case kRecordPage: return "page";
    case kRecordWindow: return "window";
    // Deleting the record of either component takes the tie_lines row with it, because both
    // columns cascade. The tie line's own records row goes only by its own delete or with its
    // parent or configuration, as cascades run from records to tie_lines and not back.
    case kRecordTieLine: return "tie line";
    default: return "record";
  }
}

// SQLite's ALTER TABLE can't move columns, so the table is built anew under a second name, filled,
// and put in the old one's place. The text opens no transaction and sets no schema version; both
// are left to the caller. Without a transaction, a run that stopped after the DROP would leave the
// only copy in defined_entries_2, and a second run would fail at its CREATE TABLE. When the schema
// changes again, a schema 1 database will need that change as well as this one.
const char* UpgradeFromSchema1Sql() {
  // The copy must come before the DROP, and the RENAME after it, since the name is free only then.
  // The INSERT and the SELECT both list the columns, so values are matched by these lists and not
  // by the old table's layout; with SELECT * a different column order would put values in the
  // wrong columns. The new constraints are checked during the copy: a NULL, or two rows with the
  // same list and position, makes the INSERT fail, and the DROP must not run after that. In
  // SchemaSql no foreign key or separate index depends on defined_entries, so none is recreated.
  return R"sql(
CREATE TABLE defined_entries_2(list INTEGER NOT NULL, position INTEGER NOT NULL, id INTEGER NOT NULL,
  name TEXT NOT NULL, text TEXT NOT NULL, extra INTEGER NOT NULL, PRIMARY KEY(list, position)) WITHOUT ROWID;
INSERT INTO defined_entries_2(list, position, id, name, text, extra)
  SELECT list, position, id, name, text, extra FROM defined_entries;
DROP TABLE defined_entries;
ALTER TABLE defined_entries_2 RENAME TO defined_entries;
)sql";
}

const char* SchemaSql() {
  // Rows go in from the top down: the configuration, the records row, then the row in the kind's
  // own table, because each foreign key is checked when its statement ends. Say record 5 is a view
  // and record 6 a level with parent 5: deleting record 5 removes record 6, both their own rows
  // and the level's entry blocks. Deleting only from levels would leave record 6 in place. A
  // properties row with a NULL owner_record goes only with its configuration, and events has no
  // foreign key, so its rows outlast even that. A category item still assigned can't be deleted.
  return R"SQL(
CREATE TABLE counters(next_id INTEGER NOT NULL, next_seq INTEGER NOT NULL);
INSERT INTO counters VALUES(1, 1);

-- ---- defined data and the other seed tables (not per configuration)
CREATE TABLE defined_entries(list INTEGER NOT NULL, position INTEGER NOT NULL, id INTEGER NOT NULL,
  name TEXT NOT NULL, text TEXT NOT NULL, extra INTEGER NOT NULL, PRIMARY KEY(list, position)) WITHOUT ROWID;
CREATE TABLE allowed_signal_types(matrix_type INTEGER NOT NULL, position INTEGER NOT NULL, code INTEGER NOT NULL,
  PRIMARY KEY(matrix_type, position)) WITHOUT ROWID;
CREATE TABLE category_items(id INTEGER PRIMARY KEY, alarm_type INTEGER NOT NULL, category TEXT NOT NULL,
  number INTEGER NOT NULL);
CREATE INDEX category_items_by_category ON category_items(category, alarm_type);

-- ---- configurations, their events and salvos
CREATE TABLE configurations(id INTEGER PRIMARY KEY, name TEXT NOT NULL, text1 TEXT NOT NULL,
  level_count INTEGER NOT NULL, integer1 INTEGER NOT NULL, text2 TEXT NOT NULL, integer2 INTEGER NOT NULL,
  opened INTEGER NOT NULL DEFAULT 0, seq INTEGER NOT NULL);
CREATE TABLE events(id INTEGER PRIMARY KEY, configuration INTEGER NOT NULL, view INTEGER NOT NULL,
  code INTEGER NOT NULL, text TEXT NOT NULL, application TEXT NOT NULL, time TEXT NOT NULL);
CREATE TABLE salvos(configuration INTEGER NOT NULL REFERENCES configurations(id) ON DELETE CASCADE,
  id INTEGER NOT NULL, name TEXT NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(configuration, id));
CREATE TABLE salvo_crosspoints(configuration INTEGER NOT NULL, salvo INTEGER NOT NULL, level INTEGER NOT NULL,
  destination INTEGER NOT NULL, source INTEGER NOT NULL, seq INTEGER NOT NULL,
  FOREIGN KEY(configuration, salvo) REFERENCES salvos(configuration, id) ON DELETE CASCADE);
CREATE INDEX salvo_crosspoints_by_salvo ON salvo_crosspoints(configuration, salvo);

-- ---- the records of a configuration
CREATE TABLE records(id INTEGER PRIMARY KEY,
  configuration INTEGER NOT NULL REFERENCES configurations(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL, parent INTEGER REFERENCES records(id) ON DELETE CASCADE);
CREATE INDEX records_by_parent ON records(parent);
CREATE INDEX records_by_kind ON records(configuration, kind);

-- ---- routing views: levels with their input and output entries (blocks of
-- consecutive entry IDs), logical objects, status names, name lists, status
-- lists; icons of the configuration
CREATE TABLE views(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, name TEXT NOT NULL,
  sources INTEGER NOT NULL, destinations INTEGER NOT NULL, level_count INTEGER NOT NULL DEFAULT 0,
  seq INTEGER NOT NULL);
CREATE TABLE levels(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, view INTEGER NOT NULL,
  number INTEGER NOT NULL, name TEXT NOT NULL, colour INTEGER NOT NULL, enabled INTEGER NOT NULL,
  physical_sources INTEGER NOT NULL, physical_destinations INTEGER NOT NULL, UNIQUE(view, number));
CREATE TABLE level_entry_blocks(first_id INTEGER PRIMARY KEY,
  level INTEGER NOT NULL REFERENCES levels(id) ON DELETE CASCADE, direction INTEGER NOT NULL,
  first_number INTEGER NOT NULL, count INTEGER NOT NULL);
CREATE INDEX level_entry_blocks_by_level ON level_entry_blocks(level, direction);
CREATE TABLE logical_objects(view INTEGER NOT NULL REFERENCES views(id) ON DELETE CASCADE,
  direction INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, icon INTEGER NOT NULL,
  valid_levels INTEGER NOT NULL, status_levels INTEGER NOT NULL,
  p0 INTEGER NOT NULL, p1 INTEGER NOT NULL, p2 INTEGER NOT NULL, p3 INTEGER NOT NULL, p4 INTEGER NOT NULL,
  p5 INTEGER NOT NULL, p6 INTEGER NOT NULL, p7 INTEGER NOT NULL, p8 INTEGER NOT NULL, p9 INTEGER NOT NULL,
  p10 INTEGER NOT NULL, p11 INTEGER NOT NULL, p12 INTEGER NOT NULL, p13 INTEGER NOT NULL, p14 INTEGER NOT NULL,
  p15 INTEGER NOT NULL, PRIMARY KEY(view, direction, position)) WITHOUT ROWID;
CREATE TABLE status_names(view INTEGER NOT NULL REFERENCES views(id) ON DELETE CASCADE, level INTEGER NOT NULL,
  input INTEGER NOT NULL, name TEXT NOT NULL, dirty INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY(view, level, input)) WITHOUT ROWID;
CREATE TABLE view_names(view INTEGER NOT NULL REFERENCES views(id) ON DELETE CASCADE, list INTEGER NOT NULL,
  position INTEGER NOT NULL, id INTEGER NOT NULL, name TEXT NOT NULL,
  PRIMARY KEY(view, list, position)) WITHOUT ROWID;
CREATE TABLE status_lists(view INTEGER NOT NULL REFERENCES views(id) ON DELETE CASCADE,
  position INTEGER NOT NULL, level INTEGER NOT NULL, source INTEGER NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY(view, position)) WITHOUT ROWID;
CREATE TABLE icons(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, index_text TEXT NOT NULL,
  name TEXT NOT NULL, path TEXT NOT NULL, number INTEGER NOT NULL, constant2 INTEGER NOT NULL,
  constant3 INTEGER NOT NULL, seq INTEGER NOT NULL);

-- ---- connection entries and property rows
CREATE TABLE connections(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, type INTEGER NOT NULL,
  protocol INTEGER NOT NULL, retries INTEGER NOT NULL, next INTEGER NOT NULL, address TEXT NOT NULL,
  port TEXT NOT NULL, baud TEXT NOT NULL, text9 TEXT NOT NULL, integer10 INTEGER NOT NULL, text11 TEXT NOT NULL,
  text12 TEXT NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE properties(configuration INTEGER NOT NULL REFERENCES configurations(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL, owner INTEGER NOT NULL,
  owner_record INTEGER REFERENCES records(id) ON DELETE CASCADE,
  name TEXT NOT NULL, idx INTEGER NOT NULL, value_kind INTEGER NOT NULL, value TEXT NOT NULL,
  constant INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX properties_by_owner ON properties(configuration, kind, owner, constant, seq);
CREATE INDEX properties_by_record ON properties(owner_record);
CREATE TABLE property_arrays(owner INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  position INTEGER NOT NULL, name TEXT NOT NULL, a INTEGER NOT NULL, b INTEGER NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(owner, position)) WITHOUT ROWID;

-- ---- device rows, device entries and their child rows
CREATE TABLE devices(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  device_id INTEGER NOT NULL, name TEXT NOT NULL, name_copy TEXT NOT NULL, kind INTEGER NOT NULL,
  type_code INTEGER NOT NULL, version_a TEXT NOT NULL, firmware TEXT NOT NULL, address INTEGER NOT NULL,
  combiner_system INTEGER NOT NULL, row_flag INTEGER NOT NULL, type_code_copy INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE TABLE device_entries(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  device_id INTEGER NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL, spare INTEGER,
  type_entry INTEGER NOT NULL, version_a INTEGER NOT NULL, firmware INTEGER NOT NULL, number INTEGER NOT NULL,
  owner INTEGER NOT NULL, zero INTEGER NOT NULL, category_entry INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE child_rows(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  parent INTEGER NOT NULL, kind INTEGER NOT NULL, number INTEGER NOT NULL, text TEXT NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX child_rows_by_parent ON child_rows(parent, kind);

-- ---- matrices, matrix cards, cards, ports, components and their links
CREATE TABLE matrices(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  device INTEGER NOT NULL, idx INTEGER NOT NULL, type INTEGER NOT NULL, partition_type INTEGER NOT NULL,
  detected INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX matrices_by_device ON matrices(device, detected);
CREATE TABLE matrix_cards(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  device INTEGER NOT NULL, number INTEGER NOT NULL, slot INTEGER NOT NULL, width INTEGER NOT NULL,
  matrix_type INTEGER NOT NULL, one1 INTEGER NOT NULL, card_type INTEGER NOT NULL, version TEXT NOT NULL,
  one2 INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE cards(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, number INTEGER NOT NULL,
  slot INTEGER NOT NULL, width INTEGER NOT NULL, matrix_type INTEGER NOT NULL, constant INTEGER NOT NULL,
  card_type INTEGER NOT NULL, version TEXT NOT NULL, code INTEGER NOT NULL, owner INTEGER NOT NULL,
  detected INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX cards_by_owner ON cards(owner, card_type, detected);
CREATE INDEX cards_by_code ON cards(code, detected);
CREATE TABLE record_links(card INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  matrix INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE, seq INTEGER NOT NULL);
CREATE INDEX record_links_by_card ON record_links(card);
CREATE INDEX record_links_by_matrix ON record_links(matrix);
CREATE TABLE ports(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, device INTEGER NOT NULL,
  matrix INTEGER, number INTEGER NOT NULL, slot INTEGER NOT NULL, kind INTEGER NOT NULL,
  matrix_type INTEGER NOT NULL, card INTEGER REFERENCES records(id) ON DELETE SET NULL, seq INTEGER NOT NULL);
CREATE INDEX ports_by_device ON ports(device, matrix);
CREATE INDEX ports_by_card ON ports(card);
CREATE TABLE components(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  matrix INTEGER NOT NULL, level INTEGER REFERENCES records(id) ON DELETE SET NULL,
  signal_type INTEGER NOT NULL, name TEXT NOT NULL, colour INTEGER NOT NULL, idx INTEGER NOT NULL,
  first_input INTEGER NOT NULL, input_count INTEGER NOT NULL, first_output INTEGER NOT NULL,
  output_count INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX components_by_matrix ON components(matrix);
CREATE INDEX components_by_level ON components(level);
CREATE TABLE component_links(direction INTEGER NOT NULL,
  component INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE, port_index INTEGER NOT NULL,
  port INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE, level_entry INTEGER NOT NULL,
  signal_type INTEGER NOT NULL, state INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX component_links_by_component ON component_links(component, direction, port_index);
CREATE INDEX component_links_by_port ON component_links(port);

-- ---- tie lines and their remote inputs
CREATE TABLE tie_lines(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, idx INTEGER NOT NULL,
  source_component INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE, source_port INTEGER NOT NULL,
  destination_component INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  destination_port INTEGER NOT NULL, thread_timeout INTEGER NOT NULL, combiner_system INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX tie_lines_by_source ON tie_lines(source_component);
CREATE INDEX tie_lines_by_destination ON tie_lines(destination_component);
CREATE TABLE tie_line_remote_inputs(tie_line INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  component INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE, offset INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX tie_line_remote_inputs_by_tie_line ON tie_line_remote_inputs(tie_line);
CREATE INDEX tie_line_remote_inputs_by_component ON tie_line_remote_inputs(component);

-- ---- alarm category assignments
CREATE TABLE category_assignments(record INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  item_type TEXT NOT NULL, item INTEGER NOT NULL REFERENCES category_items(id), value INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX category_assignments_by_record ON category_assignments(record, item_type);

-- ---- panel tables
CREATE TABLE key_assignments(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  grp INTEGER NOT NULL, bank INTEGER NOT NULL, idx INTEGER NOT NULL, function INTEGER NOT NULL,
  argument1 INTEGER NOT NULL, argument2 INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX key_assignments_by_device ON key_assignments(device, bank);
CREATE TABLE alarms(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, device INTEGER NOT NULL,
  alarm_id INTEGER NOT NULL, name TEXT NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX alarms_by_device ON alarms(device);
CREATE TABLE alarm_entries(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  alarm INTEGER NOT NULL, value1 INTEGER NOT NULL, value2 INTEGER NOT NULL, value3 INTEGER NOT NULL,
  value4 INTEGER NOT NULL, value5 INTEGER NOT NULL, value6 INTEGER NOT NULL, value7 INTEGER NOT NULL,
  value8 INTEGER NOT NULL, value9 INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX alarm_entries_by_alarm ON alarm_entries(alarm);
CREATE TABLE parametric_sets(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  device INTEGER NOT NULL, set_id INTEGER NOT NULL, name TEXT NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX parametric_sets_by_device ON parametric_sets(device);
CREATE TABLE parametric_rules(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE,
  parametric_set INTEGER NOT NULL, rule_id INTEGER NOT NULL, kind TEXT NOT NULL, value1 INTEGER NOT NULL,
  value2 INTEGER NOT NULL, value3 INTEGER NOT NULL, value4 INTEGER NOT NULL, value5 INTEGER NOT NULL,
  value6 INTEGER NOT NULL, value7 INTEGER NOT NULL, value8 INTEGER NOT NULL, value9 INTEGER NOT NULL,
  value10 INTEGER NOT NULL, value11 INTEGER NOT NULL, parameter_key INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX parametric_rules_by_set ON parametric_rules(parametric_set);
CREATE TABLE lcd_legends(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  page INTEGER NOT NULL, idx INTEGER NOT NULL,
  i1 INTEGER NOT NULL, i2 INTEGER NOT NULL, i3 INTEGER NOT NULL, i4 INTEGER NOT NULL, i5 INTEGER NOT NULL,
  font TEXT NOT NULL,
  i6 INTEGER NOT NULL, i7 INTEGER NOT NULL, i8 INTEGER NOT NULL, i9 INTEGER NOT NULL, i10 INTEGER NOT NULL,
  i11 INTEGER NOT NULL, i12 INTEGER NOT NULL, i13 INTEGER NOT NULL, i14 INTEGER NOT NULL, i15 INTEGER NOT NULL,
  text1 TEXT NOT NULL, text2 TEXT NOT NULL,
  i16 INTEGER NOT NULL, i17 INTEGER NOT NULL, i18 INTEGER NOT NULL, i19 INTEGER NOT NULL, i20 INTEGER NOT NULL,
  i21 INTEGER NOT NULL, i22 INTEGER NOT NULL, i23 INTEGER NOT NULL, i24 INTEGER NOT NULL, i25 INTEGER NOT NULL,
  i26 INTEGER NOT NULL, i27 INTEGER NOT NULL, i28 INTEGER NOT NULL, i29 INTEGER NOT NULL, i30 INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX lcd_legends_by_device ON lcd_legends(device, page);
CREATE TABLE pages(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, device INTEGER NOT NULL,
  number INTEGER NOT NULL, value INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX pages_by_device ON pages(device);
CREATE TABLE windows(id INTEGER PRIMARY KEY REFERENCES records(id) ON DELETE CASCADE, page INTEGER NOT NULL,
  value INTEGER NOT NULL, kind INTEGER NOT NULL, status_level INTEGER NOT NULL,
  controlled_levels INTEGER NOT NULL, follow INTEGER NOT NULL, destination INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX windows_by_page ON windows(page);
CREATE TABLE snmp_agents(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  permit_any INTEGER NOT NULL, port INTEGER NOT NULL, authentication_traps INTEGER NOT NULL,
  sys_name TEXT NOT NULL, sys_descr TEXT NOT NULL, sys_location TEXT NOT NULL, sys_contact TEXT NOT NULL,
  version TEXT NOT NULL, worker_threads INTEGER NOT NULL, monitor_worker_threads INTEGER NOT NULL,
  not_responding_interval INTEGER NOT NULL, sys_object_id TEXT NOT NULL, sys_services INTEGER NOT NULL,
  vacm_enable INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX snmp_agents_by_device ON snmp_agents(device);
CREATE TABLE snmp_trap_targets(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  number INTEGER NOT NULL, address TEXT NOT NULL, port INTEGER NOT NULL, timeout INTEGER NOT NULL,
  retries INTEGER NOT NULL, community INTEGER NOT NULL, tag INTEGER NOT NULL, version INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX snmp_trap_targets_by_device ON snmp_trap_targets(device);
CREATE TABLE snmp_managers(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  number INTEGER NOT NULL, address TEXT NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX snmp_managers_by_device ON snmp_managers(device);
CREATE TABLE snmp_notify_tags(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  number INTEGER NOT NULL, tag TEXT NOT NULL, type INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX snmp_notify_tags_by_device ON snmp_notify_tags(device);
CREATE TABLE snmp_communities(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  number INTEGER NOT NULL, name TEXT NOT NULL, access INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE INDEX snmp_communities_by_device ON snmp_communities(device);
CREATE TABLE port_options(device INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  port INTEGER NOT NULL, protocol INTEGER NOT NULL, number INTEGER NOT NULL, value TEXT NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX port_options_by_device ON port_options(device, port, protocol);
)SQL";
}

}  // namespace routersvc
