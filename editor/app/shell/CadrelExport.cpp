/*
 * Turns an in-memory picture of the router database into one text, appended section by section to
 * a single string and returned; no file is opened here. Build drives the work: it settles an order
 * of positions for each sortable section, formats each line through Append, and takes the
 * comma-led tails of object and salvo lines from ObjectFields and SalvoFields. Number shifts
 * level, object and physical numbers in one-based mode, while panel addresses and communication
 * values bypass it. Nothing is changed in the data, which the exporter only refers to.
 */
#include "editor/app/shell/CadrelExport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/RouterDbDefs.h"
#include "editor/widgets/SortElement.h"

namespace {

constexpr int kPanelAddresses = 128;
constexpr int kSortWidth = 1024;

// A type outside 0 to 3 gives an empty name, so the ConnectMode line is still written, with
// nothing after its equals sign.
const char* ConnectModeName(int type) {
  switch (type) {
    case 0: return "Serial";
    case 1: return "Modem";
    case 2: return "IP";
    case 3: return "Demo";
    default: return "";
  }
}

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into a stack buffer first and goes to the heap only when the result is longer. vsnprintf
// returns the full length without the terminator, so 511 characters still fit and 512 take the
// second path. A formatting error appends nothing.
void Append(std::string& out, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buffer) {
    out.append(buffer, static_cast<size_t>(n));
    return;
  }
  // One byte more than the text, for the terminator vsnprintf writes; the append below leaves that
  // byte out. The arguments must be started anew because the first pass has used them up.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  out.append(big.data(), static_cast<size_t>(n));
}

// The positions of the names in alphabetical order, case ignored (the
// export's sort table). The table orders the keys only: the lines travel
// by position, so a long line is never cut.
std::vector<int> SortedOrder(const std::vector<const char*>& names) {
  // Each name goes into the table with its own position as text in the second column, and after
  // the sort that column is read back as the order. The names "beta", "Alpha" give 1, 0. The
  // pointers are borrowed, so the strings behind them must stay alive and unchanged during the
  // call.
  std::vector<int> order;
  if (names.empty()) return order;
  SortElement table;
  // The table counts its entries in int, and so do the positions.
  const int count = static_cast<int>(names.size());
  if (table.Allocate(count, kSortWidth) != SortElement::kOk) return order;
  table.SetOption(SortElement::kOptionNoCase);
  // Room for the longest int in decimal, sign and terminator included.
  char number[sizeof "-2147483648"];
  for (int i = 0; i < count; ++i) {
    std::snprintf(number, sizeof number, "%d", i);
    table.SetEntry(i, names[static_cast<size_t>(i)], number, nullptr);
  }
  table.Sort();
  order.reserve(names.size());
  CString text, position;
  for (int i = 0; i < count; ++i) {
    table.GetEntry(i, text, &position);
    order.push_back(std::atoi(position));
  }
  return order;
}

}  // namespace

// Only a reference to the data is kept, so the data must outlive the exporter. The options are
// copied and the level count is brought into range here, since the level loops index arrays with
// it unchecked: a count of 0 becomes 1.
CCadrelExport::CCadrelExport(const CadrelExportData& data, const Options& options) : m_data(data), m_options(options) {
  m_options.levelCount = std::clamp(m_options.levelCount, 1, routerdb::kMaxLevels);
}

int CCadrelExport::ExportedLevels() const {
  int n = 0;
  for (int l = 0; l < m_options.levelCount; ++l)
    if (m_data.levels[l].enabled) ++n;
  return n;
}

int CCadrelExport::GetProgressRange() const {
  // Summed in 64 bits and capped at the largest int on return, so a huge database cannot wrap to a
  // negative range. Two sources, three destinations and one enabled level, with nothing else, give
  // 131 + 36 + 27 + 4 = 198.
  long long range = 131 + 18LL * static_cast<long long>(m_data.sources.size()) +
                    9LL * static_cast<long long>(m_data.destinations.size()) + 4LL * ExportedLevels() +
                    static_cast<long long>(m_data.categories.size() + m_data.indices.size());
  if (m_data.exportSalvos) {
    // Every stored crosspoint of a destination and source of the image.
    for (const auto& s : m_data.salvos)
      for (const auto& x : s.crosspoints)
        if (x.source >= 0 && x.destination >= 0 && x.destination < static_cast<int>(m_data.destinations.size()))
          ++range;
  }
  return static_cast<int>(std::min<long long>(range, 0x7FFFFFFF));
}

CString CCadrelExport::ObjectFields(const CadrelExportData::Object& o) const {
  std::string out;
  // One field per level, enabled or not, and an empty one where the object has no valid number, so
  // that a field's place tells its level. With three levels, bits 0 and 2 valid and physical
  // numbers 4 and 7, one-based, the result is ",5,,8".
  for (int l = 0; l < m_options.levelCount; ++l) {
    if (o.exists && (o.validLevels & (1u << l)))
      Append(out, ",%d", Number(o.physical[l]));
    else
      out += ',';
  }
  return CString(out.c_str());
}

CString CCadrelExport::SalvoFields(const CadrelExportData::Salvo& s, int* listed) const {
  std::vector<CadrelExportData::Crosspoint> points = s.crosspoints;
  // Sorts a copy; crosspoints with the same level and destination keep their stored order.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return a.level != b.level ? a.level < b.level : a.destination < b.destination;
  });
  const int sources = static_cast<int>(m_data.sources.size());
  const int destinations = static_cast<int>(m_data.destinations.size());
  std::string out;
  int n = 0;
  for (const auto& x : points) {
    // The range checks must come before the lookups and the shift below, which use these numbers
    // directly.
    if (x.level < 0 || x.level >= routerdb::kMaxLevels) continue;
    if (x.destination < 0 || x.destination >= destinations || x.source < 0 || x.source >= sources) continue;
    const auto& d = m_data.destinations[static_cast<size_t>(x.destination)];
    const auto& src = m_data.sources[static_cast<size_t>(x.source)];
    if (!d.exists || !src.exists) continue;
    const DWORD bit = 1u << x.level;
    if (!(d.validLevels & bit) || !(src.validLevels & bit)) continue;
    // Physical numbers are written, not the logical positions the salvo stores: level 0,
    // destination 4 and source 9 become ",1-5-10" in one-based mode.
    Append(out, ",%d-%d-%d", Number(x.level), Number(d.physical[x.level]), Number(src.physical[x.level]));
    ++n;
  }
  if (listed) *listed = n;
  return CString(out.c_str());
}

CString CCadrelExport::Build(const std::function<void(const char*)>& status,
                             const std::function<void(int)>& progress) const {
  auto say = [&](const char* text) {
    // Calling an empty std::function throws, so both callbacks are tested before use.
    if (status) status(text);
  };
  // The steps may add up to more than the range (the status lines are not
  // in it): the bar stops at its end.
  const int range = GetProgressRange();
  int position = 6;
  auto advance = [&](int by) {
    position = std::min(position + by, range);
    if (progress) progress(position);
  };
  const int levelCount = m_options.levelCount;
  const bool sorted = m_options.asciiSort != 0;
  std::string out;
  // An estimate that saves reallocations; the string still grows past it when needed.
  out.reserve(64 + m_data.sources.size() * (40 + 6 * static_cast<size_t>(levelCount)) +
              m_data.destinations.size() * (40 + 6 * static_cast<size_t>(levelCount)));

  say("Exporting Router Information . . .");
  // Version and date are constants, so the same data and options give the same text at any time.
  Append(out, "** Tessaline Configuration File **\r\nVersion: %s\r\nDate: 07/04/1776\r\n\r\n", kVersion);
  Append(out, "[Router Info]\r\n%d,%d,%d,%d\r\n", static_cast<int>(m_data.sources.size()),
         static_cast<int>(m_data.destinations.size()), ExportedLevels(), levelCount);

  say("Exporting Level Information . . .");
  out += "\r\n[Router Levels]\r\n";
  {
    // The order holds places in this list of enabled levels, not level numbers. With levels 0, 2
    // and 5 enabled, place 1 stands for level 2.
    std::vector<int> levels;
    std::vector<const char*> names;
    for (int l = 0; l < levelCount; ++l) {
      if (!m_data.levels[l].enabled) continue;
      levels.push_back(l);
      names.push_back(m_data.levels[l].name);
    }
    std::vector<int> order(levels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (sorted) order = SortedOrder(names);
    for (int i : order) {
      const int l = levels[static_cast<size_t>(i)];
      const auto& lv = m_data.levels[l];
      Append(out, "%d,%s,%06X,%d,%d\r\n", Number(l), lv.name.GetString(), static_cast<unsigned>(lv.color),
             lv.physSources, lv.physDestinations);
      advance(4);
    }
  }

  auto objects = [&](const std::vector<CadrelExportData::Object>& list) {
    std::vector<int> order;
    if (sorted) {
      std::vector<const char*> names;
      names.reserve(list.size());
      for (const auto& o : list) names.push_back(o.name);
      order = SortedOrder(names);
    } else {
      order.resize(list.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    }
    for (int i : order) {
      const auto& o = list[static_cast<size_t>(i)];
      // The number is the object's position in the database even when the lines are sorted: "B",
      // "A" come out one-based as 2,A and then 1,B.
      Append(out, "%d,%s", Number(i), o.name.GetString());
      out += ObjectFields(o).GetString();
      out += "\r\n";
      advance(9);
    }
  };
  say("Exporting Logical Sources . . .");
  out += "\r\n[Logical Sources]\r\n";
  objects(m_data.sources);
  say("Exporting Logical Destinations . . .");
  out += "\r\n[Logical Destinations]\r\n";
  objects(m_data.destinations);

  say("Exporting Status Names . . .");
  out += "\r\n[Status Names]\r\n";
  {
    // The enabled level with the most physical sources sets the number of lines; levels with fewer
    // names leave their field empty. Disabled levels do not count here but keep their column.
    int lines = 0;
    for (int l = 0; l < levelCount; ++l)
      if (m_data.levels[l].enabled) lines = std::max(lines, m_data.levels[l].physSources);
    for (int i = 0; i < lines; ++i) {
      Append(out, "%d", Number(i));
      for (int l = 0; l < levelCount; ++l) {
        const auto& names = m_data.levels[l].statusNames;
        const char* name = i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)].GetString() : "";
        out += ',';
        // The comma is already out, so a name of exactly "Unknown" becomes an empty field and
        // later columns stay in place.
        if (std::strcmp(name, "Unknown") != 0) out += name;
      }
      out += "\r\n";
      advance(8);
    }
  }

  say("Exporting Categories . . .");
  out += "\r\n[Categories]\r\n";
  for (const CString& name : m_data.categories) {
    Append(out, "%s\r\n", name.GetString());
    advance(1);
  }
  say("Exporting Indices . . .");
  out += "\r\n[Indices]\r\n";
  for (const CString& name : m_data.indices) {
    Append(out, "%s\r\n", name.GetString());
    advance(1);
  }

  say("Exporting User Groups . . .");
  out += "\r\n[User Groups]\r\n";
  for (int a = 0; a < kPanelAddresses; ++a) {
    // Addresses are written as held, also in one-based mode.
    if (!m_data.panels[a].IsEmpty()) Append(out, "%d,%s\r\n", a, m_data.panels[a].GetString());
    advance(1);
  }

  if (m_data.exportSalvos && !m_data.salvos.empty()) {
    say("Exporting Salvo Definitions . . .");
    out += "\r\n[Salvos]\r\n";
    std::vector<int> order;
    if (sorted) {
      std::vector<const char*> names;
      for (const auto& s : m_data.salvos) names.push_back(s.name);
      order = SortedOrder(names);
    } else {
      for (size_t i = 0; i < m_data.salvos.size(); ++i) order.push_back(static_cast<int>(i));
    }
    for (int i : order) {
      const auto& s = m_data.salvos[static_cast<size_t>(i)];
      int listed = 0;
      const CString fields = SalvoFields(s, &listed);
      // In database order a salvo without a listed crosspoint is left out;
      // the sorted form keeps its name.
      if (listed == 0 && !sorted) continue;
      out += s.name.GetString();
      out += fields.GetString();
      out += "\r\n";
      // Matches what was written: a sorted salvo counts one step, since it may list no crosspoint
      // at all.
      advance(sorted ? 1 : listed);
    }
    if (sorted) out += "\r\n";
  }

  const auto& c = m_data.comm;
  out += "\r\n[Comm Settings]\r\n";
  Append(out, "DemoMode=%d\r\n", c.demoMode);
  Append(out, "ConnectMode=%s\r\n", ConnectModeName(c.connectionType));
  // The port is held from 0 and written from 1 whatever the one-based option says: 0 gives COM1.
  Append(out, "SerialPort=COM%d\r\n", c.commPort + 1);
  Append(out, "SerialBaud=%d\r\n", c.baudRate);
  Append(out, "ModemPhoneNumber=%s\r\n", c.phoneNumber.GetString());
  Append(out, "ModemMaxDialRetries=%d\r\n", c.maxRetries);
  Append(out, "ModemDialMode=%d\r\n", c.dialMode ? 1 : 0);
  Append(out, "ModemString=%s\r\n", c.modemString.GetString());
  Append(out, "ModemWaitAfterConnect=%d\r\n", c.waitAfterConnect);
  Append(out, "ModemWaitPeriod=%d\r\n", c.waitPeriod);
  Append(out, "ModemPausePeriod=%d\r\n", c.pausePeriod);
  Append(out, "IPAddresses=%d\r\n", static_cast<int>(c.ipAddresses.size()));
  Append(out, "IPConnectMode=%d\r\n", c.ipFailover);
  Append(out, "IPConnectRetries=%d\r\n", c.ipRetries);
  // These keys count from 0 in both numbering modes, up to one less than the IPAddresses value
  // above.
  for (size_t i = 0; i < c.ipAddresses.size(); ++i)
    Append(out, "IPAddress%d=%s\r\n", static_cast<int>(i), c.ipAddresses[i].GetString());
  // Only announces the next stage; the caller receives the text and nothing is written to disk
  // here.
  say("Writing File. . .");
  return CString(out.c_str());
}
