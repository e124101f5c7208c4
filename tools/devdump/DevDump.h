// The records of a device file (".dev"), one per device in file order,
// as the device file holds them, for a developer at a terminal (devdump)
// and for the tests that compare two device files byte for byte: each
// record with its device's ID, type, kind and name, and the differences of
// two files device by device.
#pragma once

#include <string>
#include <vector>

namespace devdump {

// One device's record.
struct DeviceDump {
  int position = 0;  // in the file's order, from 0
  int id = -1;       // the device ID
  int type = 0;
  int kind = 0;
  std::string name;
  std::string record;  // the bytes the device file holds for it
};

// The devices of a device file; false (and why, naming the file) when it
// cannot be read.
bool ReadDevices(const std::string& path, std::vector<DeviceDump>& out, std::string& why);

// "device <id> type 0x<type> kind <k> '<name>' <n> bytes", then the record
// in lines of 16 bytes ("  +0000  01 00 ...").
std::string Describe(const DeviceDump& device, bool withBytes);

// One difference of two records: a run of differing bytes of the device
// of that ID, from offset to offset + count ("" bytes where one record
// ends before).
struct Difference {
  int id = -1;
  std::string name;
  std::size_t offset = 0;
  std::string first, second;  // the bytes of the run in each record
  // "device 4 'Altrivon 4' +0851: 0000 0000 / 0800 0a00" (bytes in hex);
  // a device in one file only reads "device 4 'Altrivon 4' only in the
  // first file".
  std::string Text() const;
};

// The differences of the second file's devices from the first's, matched
// by device ID: runs of differing bytes (runs closer than 4 bytes joined),
// the tail of the longer record, and devices in one file only.
std::vector<Difference> Compare(const std::vector<DeviceDump>& first, const std::vector<DeviceDump>& second);

}  // namespace devdump
