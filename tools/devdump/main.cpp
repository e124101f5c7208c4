// devdump: the device records of a device file (".dev"), or the
// differences of two.
//
//   devdump FILE          each device: ID, type, kind, name, record size
//   devdump --bytes FILE  the same with each record in hexadecimal
//   devdump FIRST SECOND  the runs of bytes in which the second file's
//                         records differ from the first's, device by
//                         device (matched by device ID)
//
// Exit status: 0 read (or the two files hold the same records), 1 the two
// differ, 2 a file cannot be read or the usage is wrong.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/devdump/DevDump.h"

int main(int argc, char** argv) {
  bool bytes = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--bytes") == 0) {
      bytes = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: devdump [--bytes] FILE | devdump FIRST SECOND\n");
      return 0;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty() || files.size() > 2 || (bytes && files.size() != 1)) {
    std::fprintf(stderr, "usage: devdump [--bytes] FILE | devdump FIRST SECOND\n");
    return 2;
  }
  std::vector<std::vector<devdump::DeviceDump>> read(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string why;
    if (!devdump::ReadDevices(files[i], read[i], why)) {
      std::fprintf(stderr, "devdump: %s\n", why.c_str());
      return 2;
    }
  }
  if (files.size() == 1) {
    for (const devdump::DeviceDump& d : read[0]) std::fputs(devdump::Describe(d, bytes).c_str(), stdout);
    return 0;
  }
  const std::vector<devdump::Difference> differences = devdump::Compare(read[0], read[1]);
  for (const devdump::Difference& d : differences) std::printf("%s\n", d.Text().c_str());
  return differences.empty() ? 0 : 1;
}
