/*
 * Holds the operations of the router service as compact text lines and turns them into argument
 * descriptions that can be looked up. On first use the lines are parsed into one table, kept
 * unchanged from then on, with an index by interface and name. The listing and the lookup both
 * read that table, so the pointers and references they hand out stay good while the program runs.
 * A second small table pairs each interface with its name and ProgID and is indexed by the enum's
 * value.
 */
#include "engine/service/ServiceOperations.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace routerservice {

namespace {

using SI = ServiceInterface;

// One line of the table. Shape: one token per argument, separated by
// spaces:
//   n  integer in          s  text in
//   I  integer column in   T  text column in
//   X  integer column in and out (the service answers it anew)
//   Y  text column in and out
//   O  integer column out  U  text column out
// followed by the column's group (a digit, '0' when none is given; '-' for
// none) and '?' when the column may come empty whatever its group holds.
struct Line {
  // Together with the name this is the lookup key, so two interfaces can each have an operation of
  // the same name, as SetConfiguration shows.
  SI iface;
  const char* name;
  // Only borrowed: the text must live at least until the table has been parsed.
  const char* shape;
  // Is -1 when no position is fixed. Lookup goes by name and does not use it.
  int position;
};

// Puts spaces only between the tokens, so the caller adds its own around the result: Repeat("I",
// 3) gives "I I I". A count of zero or less gives an empty text.
std::string Repeat(const char* token, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (!out.empty()) out += ' ';
    out += token;
  }
  return out;
}

// The built shapes are static and declared before the list, because the lines keep their c_str()
// pointers. As locals they would be gone by the time TheTable parses the shapes.
const std::vector<Line>& Lines() {
  // The wide tables pass their columns in one list; their shapes are built.
  static const std::string legendColumns =
      "I I I " + Repeat("I", 5) + " T " + Repeat("I", 10) + " T T " + Repeat("I", 15);
  // Has two integer columns fewer at the front than the written form, 6 instead of 8. Each of the
  // two reading shapes puts two arguments of its own before it, so all three operations have 36
  // arguments: 2 + 6 + 1 + 10 + 2 + 15 when reading.
  static const std::string legendColumnsOut = Repeat("O", 6) + " U " + Repeat("O", 10) + " U U " + Repeat("O", 15);
  static const std::string legendsOfPage = "n n " + legendColumnsOut;
  static const std::string pageLegends = "n O " + legendColumnsOut;
  // The order of the lines is the order AllOperations gives, and the order of tokens in a shape is
  // the order in which values are sent and answered, so moving a token changes the messages.
  // Client and service must agree on both name and shape. Groups let one call carry tables of
  // different lengths: in "I T I1 I1 I1 I1" the first two columns may have 3 rows while the other
  // four have 10.
  static const std::vector<Line> lines = {
      // IEngineConfiguration
      {SI::kEngineConfiguration, "SetApplicationName", "s", -1},
      {SI::kEngineConfiguration, "PrepareSave", "", -1},
      {SI::kEngineConfiguration, "ReadConfigurations", "O U U O U", -1},
      {SI::kEngineConfiguration, "AddConfigurations", "O T T I I T I", -1},
      {SI::kEngineConfiguration, "OpenConfiguration", "n", -1},
      {SI::kEngineConfiguration, "ReportConfigurationEvent", "n n n s", -1},
      // IRoutingView
      {SI::kRoutingView, "SetConfiguration", "n", -1},
      {SI::kRoutingView, "ReadViews", "n O U O O", -1},
      {SI::kRoutingView, "AddViews", "O T I I", -1},
      {SI::kRoutingView, "UpdateViews", "I T I I", -1},
      {SI::kRoutingView, "OpenView", "n s", -1},
      {SI::kRoutingView, "ReadLevels", "O U O O O O", -1},
      {SI::kRoutingView, "ReadLevelInputs", "n O U O O", -1},
      {SI::kRoutingView, "ReadLevelOutputs", "n O U O", -1},
      {SI::kRoutingView, "ReadIcons", "O U O U U", -1},
      {SI::kRoutingView, "AddIcons", "O T T T I I I", -1},
      {SI::kRoutingView, "DeleteIcons", "I", -1},
      {SI::kRoutingView, "WriteViewContent", "n n I1 T1 I1 I1 I1 I1 T2 I2 I2 I2 I3 T4 I4 I4 I5 I6 I6 T6 I6 I7 T7 I8 T8 I9 I9 I9", -1},
      {SI::kRoutingView, "ReadViewContent", "n O O U O O O O U O O O O U O O O O O U O O U O U O O O", -1},
      // ISalvo
      {SI::kSalvo, "SetConfiguration", "n", -1},
      {SI::kSalvo, "ReadSalvos", "O U O O O O", -1},
      {SI::kSalvo, "WriteSalvos", "I T I1 I1 I1 I1", -1},
      // IDefinedData, list 15 first
      {SI::kDefinedData, "ReadList15", "O U U", -1},
      {SI::kDefinedData, "ReadList14", "O U U", -1},
      {SI::kDefinedData, "ReadList13", "O U", -1},
      {SI::kDefinedData, "ReadList12", "O U U O", -1},
      {SI::kDefinedData, "ReadList11", "O U U", -1},
      {SI::kDefinedData, "ReadList10", "O U U", -1},
      {SI::kDefinedData, "ReadList9", "O U U", -1},
      {SI::kDefinedData, "ReadList8", "O U U O", -1},
      {SI::kDefinedData, "ReadList7", "O U", -1},
      {SI::kDefinedData, "ReadList6", "O U", -1},
      {SI::kDefinedData, "ReadList5", "O U U", -1},
      {SI::kDefinedData, "ReadList4", "O U U", -1},
      {SI::kDefinedData, "ReadList3", "O U U", -1},
      {SI::kDefinedData, "ReadList2", "O U U", -1},
      {SI::kDefinedData, "ReadList1", "O U U", -1},
      {SI::kDefinedData, "ReadAllowedSignalTypes", "n O U U", -1},
      // IAlarm
      {SI::kAlarm, "SetConfiguration", "n", -1},
      {SI::kAlarm, "ReadCategoryItems", "n s O O", -1},
      {SI::kAlarm, "AssignCategoryItems", "n s I I", -1},
      // IDevice
      {SI::kDevice, "SetConfiguration", "n", -1},
      {SI::kDevice, "ReadConnections", "O O O O O U U U U O U U", -1},
      {SI::kDevice, "ResetConnections", "", -1},
      {SI::kDevice, "AddConnections", "O I I I I T T T T I T T", -1},
      {SI::kDevice, "UpdateConnections", "I I I I I T T T T I T T", -1},
      {SI::kDevice, "WriteProperties", "I I T I I T I", -1},
      {SI::kDevice, "ReadProperties", "n n n U O O U", -1},
      {SI::kDevice, "DeleteParameters", "n", -1},
      {SI::kDevice, "ReadPropertyArrays", "n Y- X- X- Y-", 70},
      {SI::kDevice, "WritePropertyArrays", "n T I I T", 82},
      {SI::kDevice, "WriteDevices", "X I T T I I T T I I I I", -1},
      {SI::kDevice, "ReadDevices", "O O U U O O U U O O O O", -1},
      {SI::kDevice, "ListDeviceRecords", "O", -1},
      {SI::kDevice, "DeleteDeviceRecords", "I", -1},
      {SI::kDevice, "ListDeviceEntries", "O O U U O O O O O O O O", 46},
      {SI::kDevice, "AddDeviceEntries", "O I T T I? I I I I I I I", 48},
      {SI::kDevice, "UpdateDeviceEntries", "I? I T T I? I I I I I I I", 49},
      {SI::kDevice, "RemoveDeviceEntries", "I", 52},
      {SI::kDevice, "ReadDeviceEntries", "I O U U O O O O O O O O", 54},
      {SI::kDevice, "RemoveRows", "I", 85},
      {SI::kDevice, "ListChildRows", "n n O", 115},
      {SI::kDevice, "RemoveChildRows", "I n", 119},
      {SI::kDevice, "AddChildRows", "O I I I T", -1},
      {SI::kDevice, "WriteMatrixRecords", "I X I I I I", -1},
      {SI::kDevice, "ListMatrixRecords", "O O O O O", -1},
      {SI::kDevice, "ListDetectedMatrixRecords", "O O O O O", -1},
      {SI::kDevice, "PassBackMatrixRecords", "I", -1},
      {SI::kDevice, "DeleteMatrixRecords", "I", -1},
      {SI::kDevice, "ReadDeviceMatrices", "n O O O O", -1},
      {SI::kDevice, "ReadDeviceDetectedMatrices", "n O O O O", -1},
      {SI::kDevice, "DeleteMatrixCards", "I", -1},
      {SI::kDevice, "WriteMatrixCards", "I O I I I I I I T I", -1},
      {SI::kDevice, "WriteMatrixPorts", "O I I I I I I I", -1},
      {SI::kDevice, "ReadDevicePorts", "n O O O O O O O", -1},
      {SI::kDevice, "WriteRecordLinks", "I I", -1},
      {SI::kDevice, "PrepareCardWrite", "I", -1},
      {SI::kDevice, "WriteCards", "X I I I I I I T I I I", -1},
      {SI::kDevice, "ReadCards", "n n n O O O O O O U", -1},
      {SI::kDevice, "ReadCardIDs", "n n O", -1},
      {SI::kDevice, "DeleteCards", "I", -1},
      {SI::kDevice, "ReadCardsByCode", "n n O O O O O O O U", -1},
      {SI::kDevice, "ReadCardIDsByCode", "n O", -1},
      {SI::kDevice, "ReadConfiguredCardsByCode", "n n O O O O O O O U", -1},
      {SI::kDevice, "ReadConfiguredCardIDsByCode", "n O", -1},
      {SI::kDevice, "WriteComponents", "X I I I T I I I I I I", -1},
      {SI::kDevice, "ReadComponents", "n O O O U O O O O O O", -1},
      {SI::kDevice, "ReadComponentIDs", "n O", -1},
      {SI::kDevice, "ClearComponentInputLinks", "I", -1},
      {SI::kDevice, "ClearComponentOutputLinks", "I", -1},
      {SI::kDevice, "DeleteComponents", "I", -1},
      {SI::kDevice, "WriteComponentInputLinks", "I I I I I I", -1},
      {SI::kDevice, "WriteComponentOutputLinks", "I I I I I I", -1},
      {SI::kDevice, "ReadComponentInputs", "n O O O O O O O", -1},
      {SI::kDevice, "ReadComponentOutputs", "n O O O O O O O", -1},
      {SI::kDevice, "DeleteKeyAssignments", "I", -1},
      {SI::kDevice, "WriteKeyAssignments", "I I I I I I I", -1},
      {SI::kDevice, "ReadKeyAssignments", "n O O O O O O", -1},
      {SI::kDevice, "ReadKeyAssignmentsOfBank", "n n O O O O O", -1},
      {SI::kDevice, "DeleteAlarms", "I", -1},
      {SI::kDevice, "WriteAlarms", "O I I T", -1},
      {SI::kDevice, "WriteAlarmEntries", "O I I I I I I I I I I", -1},
      {SI::kDevice, "ReadAlarms", "n O O U", -1},
      {SI::kDevice, "ReadAlarmEntries", "n O O O O O O O O O O", -1},
      {SI::kDevice, "DeleteParametricSets", "I", -1},
      {SI::kDevice, "WriteParametricSets", "O I I T", -1},
      {SI::kDevice, "WriteParametricRules", "O I I T I I I I I I I I I I I I", -1},
      {SI::kDevice, "ReadParametricSets", "n O O U", -1},
      {SI::kDevice, "ReadParametricRules", "n O O U O O O O O O O O O O O O", -1},
      {SI::kDevice, "DeleteLcdLegends", "I", -1},
      {SI::kDevice, "WriteLcdLegends", legendColumns.c_str(), -1},
      {SI::kDevice, "ReadLcdLegendsOfPage", legendsOfPage.c_str(), -1},
      {SI::kDevice, "ReadLcdPageLegends", pageLegends.c_str(), -1},
      {SI::kDevice, "DeletePages", "I", -1},
      {SI::kDevice, "WritePages", "O I I I", -1},
      {SI::kDevice, "ReadPages", "n O O O", -1},
      {SI::kDevice, "WritePageWindows", "O I I I I I I I", -1},
      {SI::kDevice, "ReadPageWindows", "n O O O O O O O", -1},
      {SI::kDevice, "DeleteSnmpAgents", "I", -1},
      {SI::kDevice, "WriteSnmpAgents", "I I I I T T T T T I I I T I I", -1},
      {SI::kDevice, "ReadSnmpAgents", "I O O O U U U U U O O O U O O", -1},
      {SI::kDevice, "DeleteSnmpTrapTargets", "I", -1},
      {SI::kDevice, "WriteSnmpTrapTargets", "I I T I I I I I I", -1},
      {SI::kDevice, "ReadSnmpTrapTargets", "n O U O O O O O O", -1},
      {SI::kDevice, "DeleteSnmpManagers", "I", -1},
      {SI::kDevice, "WriteSnmpManagers", "I I T", -1},
      {SI::kDevice, "ReadSnmpManagers", "n O U", -1},
      {SI::kDevice, "DeleteSnmpNotifyTags", "I", -1},
      {SI::kDevice, "WriteSnmpNotifyTags", "I I T I", -1},
      {SI::kDevice, "ReadSnmpNotifyTags", "n O U O", -1},
      {SI::kDevice, "DeleteSnmpCommunities", "I", -1},
      {SI::kDevice, "WriteSnmpCommunities", "I I T I", -1},
      {SI::kDevice, "ReadSnmpCommunities", "n O U O", -1},
      {SI::kDevice, "DeletePortOptions", "I", -1},
      {SI::kDevice, "WritePortOptions", "I I I I T", -1},
      {SI::kDevice, "ReadPorts", "n O", -1},
      {SI::kDevice, "ReadPortProtocols", "n n O", -1},
      {SI::kDevice, "ReadProtocolOptions", "n n n O U", -1},
      {SI::kDevice, "ClearTieLines", "", -1},
      {SI::kDevice, "WriteTieLines", "O I I I I I I I", -1},
      {SI::kDevice, "WriteTieLineRemoteInputs", "I I I", -1},
      {SI::kDevice, "ReadTieLines", "O O U O O O O O O O O O O O O", -1},
      {SI::kDevice, "ReadTieLineRemoteInputs", "n O O O O O", -1},
  };
  return lines;
}

// Reads a shape from left to right, one ArgSpec per token. An empty shape gives an operation
// without arguments. Spaces are skipped wherever a token may start, so double spaces do no harm,
// but a suffix must follow its letter directly: in "I 4" the 4 would be taken for a token and end
// the program.
std::vector<ArgSpec> ParseShape(const std::string& shape) {
  std::vector<ArgSpec> args;
  std::size_t i = 0;
  while (i < shape.size()) {
    if (shape[i] == ' ') {
      ++i;
      continue;
    }
    // Starts as a single integer sent in, of group '0' and not optional. The switch sets only what
    // differs from that, which is why the cases for sent arguments leave the direction alone.
    ArgSpec a;
    // The index moves past the letter here, so the suffix checks below look at the character after
    // it and must test for the end of the shape first.
    switch (shape[i++]) {
      case 'n': a.kind = ArgKind::kInt; break;
      case 's': a.kind = ArgKind::kText; break;
      case 'I': a.kind = ArgKind::kIntArray; break;
      case 'T': a.kind = ArgKind::kTextArray; break;
      case 'X': a.kind = ArgKind::kIntArray; a.direction = ArgDirection::kInOut; break;
      case 'Y': a.kind = ArgKind::kTextArray; a.direction = ArgDirection::kInOut; break;
      case 'O': a.kind = ArgKind::kIntArray; a.direction = ArgDirection::kOut; break;
      case 'U': a.kind = ArgKind::kTextArray; a.direction = ArgDirection::kOut; break;
      default: std::abort();  // a fault of the table itself
    }
    // The group comes before the question mark. "I4" is an integer column of group '4', "X-" an
    // in-out column bound to no group, and "I?" keeps group '0' but may be empty. Written as
    // "I?4", the 4 would be left over and reach the abort above.
    if (i < shape.size() && (shape[i] == '-' || (shape[i] >= '0' && shape[i] <= '9'))) a.group = shape[i++];
    if (i < shape.size() && shape[i] == '?') {
      a.optional = true;
      ++i;
    }
    args.push_back(a);
  }
  return args;
}

// The index holds positions in the vector, not pointers, because the vector moves its elements as
// it grows.
struct Table {
  std::vector<ServiceOperation> operations;
  std::map<std::pair<int, std::string>, std::size_t, std::less<>> byName;
};

// The table is built once, on the first call from any thread; the language makes other threads
// wait until it is complete. After that it is only read, so no lock is needed. A bad token in any
// line therefore ends the program on the first lookup, not just when that operation is called.
const Table& TheTable() {
  static const Table table = [] {
    Table t;
    for (const Line& line : Lines()) {
      ServiceOperation op;
      op.iface = line.iface;
      op.name = line.name;
      op.position = line.position;
      op.args = ParseShape(line.shape);
      // The size before the push is the index the new operation is about to get, so this must stay
      // ahead of the push_back. It also has to come before the move, which takes op.name away. A
      // name listed twice under one interface would leave the index pointing at the later line.
      t.byName[{static_cast<int>(line.iface), op.name}] = t.operations.size();
      t.operations.push_back(std::move(op));
    }
    return t;
  }();
  return table;
}

struct InterfaceNames {
  const char* name;
  const char* progId;
};
// The rows must stand in the order of the ServiceInterface values, since the enum's value is the
// index. An interface added or moved in the enum needs the same change here and in
// kInterfaceCount.
constexpr InterfaceNames kInterfaces[kInterfaceCount] = {
    {"IEngineConfiguration", "Ormisto.EngineConfiguration"},
    {"IRoutingView", "Ormisto.RoutingView"},
    {"ISalvo", "Ormisto.Salvo"},
    {"IDefinedData", "Ormisto.DefinedData"},
    {"IAlarm", "Ormisto.Alarm"},
    {"IPassThru", "Ormisto.PassThru"},
    {"IDevice", "Ormisto.Device"},
};

}  // namespace

// The value must be one of the enum's own, as the index is not checked; a number from outside has
// to be tested before it is cast.
const char* InterfaceName(ServiceInterface iface) { return kInterfaces[static_cast<int>(iface)].name; }

const char* ProgIdOf(ServiceInterface iface) { return kInterfaces[static_cast<int>(iface)].progId; }

// Compares the exact text, case included. When nothing matches, iface keeps the value it had, so
// the caller must look at the result first.
bool InterfaceOfProgId(std::string_view progId, ServiceInterface& iface) {
  for (int i = 0; i < kInterfaceCount; ++i) {
    if (progId == kInterfaces[i].progId) {
      iface = static_cast<ServiceInterface>(i);
      return true;
    }
  }
  return false;
}

// An in-out argument counts here and in AnsweredCount, so the two can add up to more than the
// arguments: "n Y- X- X- Y-" has 5 arguments, 5 sent and 4 answered, while "O T I I" has 3 sent
// and 1 answered.
std::size_t ServiceOperation::SentCount() const {
  std::size_t n = 0;
  for (const ArgSpec& a : args) n += a.Sent() ? 1 : 0;
  return n;
}

std::size_t ServiceOperation::AnsweredCount() const {
  std::size_t n = 0;
  for (const ArgSpec& a : args) n += a.Answered() ? 1 : 0;
  return n;
}

const std::vector<ServiceOperation>& AllOperations() { return TheTable().operations; }

// The pointer leads into the static table: the caller does not free it and may keep it. The name
// must match exactly, and the same name under another interface is not found.
const ServiceOperation* FindOperation(ServiceInterface iface, std::string_view name) {
  const Table& t = TheTable();
  auto it = t.byName.find(std::make_pair(static_cast<int>(iface), std::string(name)));
  return it == t.byName.end() ? nullptr : &t.operations[it->second];
}

}  // namespace routerservice
