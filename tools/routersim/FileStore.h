// The simulator's device file store: a folder per device id (hexadecimal,
// upper case) under the folder of --files, holding what the devices keep.
// It takes the editor's uploads ("J+") and serves its fetches and CRC checks
// ("J-"), and per device can refuse, fall silent or answer wrongly.
//
// Upload ("J+<ea>,<id>,..."; <h> the handle the store gave):
//   "?,0,<size>,<enc>,<name>"      "J+<ea>,<id>,!,0,1,<h>" (refused: "…,!,0,0,<code>")
//   ":,2,<count>,<h>,<data>"       kept, no answer
//   ":,4,0,<h>,<date>,<time>"      kept, no answer
//   "?,1,<crc>,<h>,0"              "J+<ea>,<id>,!,1,1,<h>" when the bytes received
//                                  are the announced size and have that CRC-16/ARC
//                                  (the file is then stored), else "…,!,1,0,<h>"
// Fetch ("J-<ea>,<id>,...", every request ending in its own carriage return):
//   "?,9,0,1,<name>"               "J-<ea>,<id>,!,9,1,<size>" (no file: "…,!,9,0,2")
//   "?,8,0,2,<name>"               "J-<ea>,<id>,!,8,1,<h>", the data packets
//                                  "J-<ea>,<id>,:,2,<count>,<h>,<data>" of at most 62
//                                  characters, then "J-<ea>,<id>,:,8,0,<h>"
//   "?,1,<crc>,<h>,<name>"         "J-<ea>,<id>,!,1,1,<h>" when the device's file has
//                                  that CRC, else "…,!,1,0,5" (no file: "…,!,1,0,2")
// Names are kept below the device's folder ("devfs:/names.txt" is the file
// names.txt in its folder "devfs:"), and so is a name "<volume>:<file>"
// without a slash ("sfs:snapshot.xml" is the file snapshot.xml in the
// folder "sfs:"); a name with a ".." part, a leading "/" or a backslash is
// refused with code 2.
//
// Faults (control command "store <id> <fault>"):
//   none            answers as above
//   refuse <code>   refuses every open, size, transfer and CRC request
//   silent          answers nothing
//   badcrc          the CRC replies say status 0
//   handle          the data packets carry another handle
//   odd             one data packet has an odd number of characters
//   nonhex          one data packet holds characters that are not hexadecimal
//   overrun         the size reply announces one byte fewer than the data
//   count           one data packet's count field differs from its data
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace routersim {

class CFileStore {
 public:
  // The folder that holds a folder per device; empty: no store (the "J+"
  // and "J-" lines are then left to the others).
  void SetRoot(const std::string& root) { m_root = root; }
  // Makes the device's folders (names as in the device's commands); nothing
  // without a store.
  void MakeFolders(int id, const std::vector<std::string>& folders);
  // Copies a file of the device's folder to another name in it (both as
  // in the device's commands); false without a store or such a file.
  bool CopyFile(int id, const std::string& from, const std::string& to) const;
  // "store <id> <fault> [code]"; false for a bad line.
  bool AddLine(std::string_view line);
  // Answers a file transfer line; false when the body is none.
  bool Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict);

 private:
  struct Fault {
    std::string kind = "none";
    int code = 0;
  };
  struct Upload {
    int handle = 0;
    int size = 0;
    std::string name;
    std::string bytes;
    std::string stamp;
  };
  bool HandleUpload(int ea, int id, const std::vector<std::string>& f, std::vector<std::string>& replies,
                    std::string& verdict);
  bool HandleFetch(int ea, int id, const std::vector<std::string>& f, std::vector<std::string>& replies,
                   std::string& verdict);
  // The path of a device file; empty for a name the store refuses.
  std::string PathOf(int id, const std::string& name) const;
  // The same for the names of transfers, where "<volume>:<file>" is a file
  // of the volume's folder.
  std::string FilePathOf(int id, const std::string& name) const;
  Fault FaultOf(int id) const;

  std::string m_root;
  std::map<int, Fault> m_faults;
  // Open uploads by (editor address, device id).
  std::map<std::pair<int, int>, Upload> m_uploads;
  int m_nextHandle = 1;
};

}  // namespace routersim
