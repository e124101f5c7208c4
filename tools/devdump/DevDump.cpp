/*
 * Loads a device file into a device list, turns each device back into bytes and works on those
 * bytes. A record is thus what the loaded device serializes to, not a slice cut out of the file.
 * ReadDevices copies what it needs into plain DeviceDump values, so its results outlive the list
 * and the editor context. Describe, Compare and Difference::Text use only those copies and can run
 * at any time afterwards.
 */
#include "tools/devdump/DevDump.h"

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace devdump {
namespace {

// Bytes go in pairs: 01 00 02 gives "0100 02". Without the unsigned cast, a byte from 0x80 up
// could be sign-extended and overflow the two-digit cell.
std::string Hex(const std::string& bytes) {
  std::string out;
  char cell[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(cell, sizeof cell, "%02x", static_cast<unsigned char>(bytes[i]));
    if (i > 0 && i % 2 == 0) out += ' ';
    out += cell;
  }
  return out;
}

std::string RecordOf(CNX_DownloadableDevice& device) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    device.SerializeDevice(ar);
    // Closing flushes what the archive still buffers, so it must come before the memory file's
    // data and length are read.
    ar.Close();
  }
  return std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetLength()));
}

}  // namespace

bool ReadDevices(const std::string& path, std::vector<DeviceDump>& out, std::string& why) {
  out.clear();
  // Reading a device file makes the devices as the editor does, which
  // asks its context for preferences: a context of defaults stands in.
  CNX_EditorContextFixture context;
  // Declared before the list, so the list and its devices are destroyed while the context is still
  // in place.
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  std::unique_ptr<CNX_DeviceList> list;
  CString error;
  if (ReadDeviceFile(path.c_str(), list, &error) != kStoredFileOk || !list) {
    why = "cannot read the device file " + path + (error.IsEmpty() ? std::string() : ": " + std::string(error.str()));
    return false;
  }
  int position = 0;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CNX_DownloadableDevice* device = list->GetNextDevice(pos);
    if (device == nullptr) continue;
    DeviceDump d;
    // Counts only the entries kept; a null one leaves no gap in the positions.
    d.position = position++;
    d.id = device->GetDeviceID();
    d.type = device->GetDeviceType();
    d.kind = device->GetDeviceKind();
    DeviceInfo info;
    device->GetDeviceInfo(info);
    // The name column of the router window (the number where it is empty).
    std::string number = info.strNumber.str();
    // Strips the leading blanks: "  12" becomes "12". For a blank number the search gives npos,
    // and the erase empties the string.
    number.erase(0, number.find_first_not_of(' '));
    d.name = info.strType.IsEmpty() ? number : std::string(info.strType.str());
    d.record = RecordOf(*device);
    out.push_back(std::move(d));
  }
  return true;
}

std::string Describe(const DeviceDump& device, bool withBytes) {
  std::ostringstream s;
  char type[16];
  std::snprintf(type, sizeof type, "0x%02X", static_cast<unsigned>(device.type));
  s << "device " << device.id << " type " << type << " kind " << device.kind << " '" << device.name << "' "
    << device.record.size() << " bytes\n";
  if (!withBytes) return s.str();
  for (std::size_t at = 0; at < device.record.size(); at += 16) {
    char offset[24];
    std::snprintf(offset, sizeof offset, "  +%04zx  ", at);
    s << offset << Hex(device.record.substr(at, 16)) << "\n";
  }
  return s.str();
}

std::string Difference::Text() const {
  std::ostringstream s;
  s << "device " << id << " '" << name << "' ";
  // Both runs empty marks a device without a counterpart, and offset then tells the file: 0 the
  // first, 1 the second. A real difference has bytes on at least one side.
  if (first.empty() && second.empty()) return s.str() + (offset == 0 ? "only in the first file" : "only in the second file");
  char at[24];
  std::snprintf(at, sizeof at, "+%04zx", offset);
  s << at << ": " << (first.empty() ? "(none)" : Hex(first)) << " / " << (second.empty() ? "(none)" : Hex(second));
  return s.str();
}

std::vector<Difference> Compare(const std::vector<DeviceDump>& first, const std::vector<DeviceDump>& second) {
  std::map<int, const DeviceDump*> byId;
  // Where an ID occurs twice, emplace keeps the earlier device. The pointers refer into second,
  // which stays unchanged here.
  for (const DeviceDump& d : second) byId.emplace(d.id, &d);
  std::vector<Difference> out;
  std::map<int, bool> seen;
  for (const DeviceDump& a : first) {
    seen[a.id] = true;
    const auto it = byId.find(a.id);
    if (it == byId.end()) {
      out.push_back(Difference{a.id, a.name, 0, "", ""});
      continue;
    }
    const std::string& x = a.record;
    const std::string& y = it->second->record;
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common;) {
      if (x[i] == y[i]) {
        ++i;
        continue;
      }
      // A run: differing bytes with gaps of fewer than 4 equal ones.
      std::size_t end = i + 1, last = i;
      // Differences join while their offsets are less than 4 apart: 10 and 13 make one run, 10 and
      // 14 make two.
      while (end < common && end - last < 4) {
        if (x[end] != y[end]) last = end;
        ++end;
      }
      out.push_back(Difference{a.id, a.name, i, x.substr(i, last + 1 - i), y.substr(i, last + 1 - i)});
      i = last + 1;
    }
    // The shorter record ends at common, so its substr is empty and prints as "(none)".
    if (x.size() != y.size())
      out.push_back(Difference{a.id, a.name, common, x.substr(common), y.substr(common)});
  }
  for (const DeviceDump& b : second)
    if (!seen.count(b.id)) out.push_back(Difference{b.id, b.name, 1, "", ""});
  return out;
}

}  // namespace devdump
