/*
 * Keeps files on disk for simulated devices and plays the device's side of the "J+" upload and
 * "J-" fetch exchanges. Handle checks the line's frame and the silent fault, then hands the split
 * fields to HandleUpload or HandleFetch. An upload lives in memory under its editor and device
 * pair from the open to the CRC request, and reaches the disk only if size and CRC agree. A fetch
 * keeps no state between requests: the file is read afresh for each one. Both directions draw
 * handles from one counter and take every disk path from PathOf, which confines names to the
 * device's folder.
 */
#include "tools/routersim/FileStore.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "comms/Crc16.h"
#include "tools/routersim/TextFields.h"

namespace routersim {
namespace {

// Refusal codes in the replies: the first for a missing file or a name the store does not take,
// the second for a check whose CRC differs.
constexpr int kNoFile = 2;
constexpr int kBadCrc = 5;
// Data characters a fetch packet carries at most.
constexpr std::size_t kPacketChars = 62;

// Serves both directions. The result has at most 16 bits, so a requested CRC above FFFF never
// matches.
unsigned Crc(const std::string& bytes) {
  CCrc16 crc;
  return crc.UpdateBuffer(bytes.data(), bytes.size()) & 0xFFFF;
}

// An empty file succeeds with empty bytes; false means it could not be opened.
bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Makes every folder above the file.
void MakeParents(const std::string& path) {
  // Starts at 1 to skip a leading slash. The mkdir result is ignored because the folder usually
  // exists already; a real failure shows when the file is opened.
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

}  // namespace

// A later line for the same device replaces its fault, and "none" clears it.
bool CFileStore::AddLine(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string word, idText, kind;
  int id = 0;
  // The id is hexadecimal but the refusal code is decimal: "store 10 refuse 12" sets device 16 to
  // answer with "12".
  if (!(in >> word >> idText >> kind) || word != "store" || !Hex(idText, id)) return false;
  Fault fault;
  fault.kind = kind;
  if (kind == "refuse") {
    if (!(in >> fault.code) || fault.code < 0) return false;
  } else if (kind != "none" && kind != "silent" && kind != "badcrc" && kind != "handle" && kind != "odd" &&
             kind != "nonhex" && kind != "overrun" && kind != "count") {
    return false;
  }
  m_faults[id] = fault;
  return true;
}

void CFileStore::MakeFolders(int id, const std::vector<std::string>& folders) {
  if (m_root.empty()) return;
  for (const std::string& folder : folders) {
    const std::string path = PathOf(id, folder);
    // The added slash makes MakeParents create the last folder too, not just those above it.
    if (!path.empty()) MakeParents(path + "/");
  }
}

// Names go through PathOf, not FilePathOf, so a volume needs its slash here. The target's folder
// must exist already; the error code overloads make a failure return false instead of throwing.
bool CFileStore::CopyFile(int id, const std::string& from, const std::string& to) const {
  if (m_root.empty()) return false;
  const std::string source = PathOf(id, from), target = PathOf(id, to);
  std::error_code ec;
  if (source.empty() || target.empty() || !std::filesystem::is_regular_file(source, ec)) return false;
  return std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
}

CFileStore::Fault CFileStore::FaultOf(int id) const {
  auto it = m_faults.find(id);
  return it == m_faults.end() ? Fault{} : it->second;
}

// An empty result means refused, and callers must test for it. They also check that there is a
// root before coming here.
std::string CFileStore::PathOf(int id, const std::string& name) const {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return {};
  for (const std::string& part : Split(name, '/'))
    if (part == ".." || part == ".") return {};
  return m_root + "/" + X(id) + "/" + name;
}

std::string CFileStore::FilePathOf(int id, const std::string& name) const {
  // "<volume>:<file>" without a slash is the file in the volume's folder.
  const std::size_t colon = name.find(':');
  // "sfs:a.xml" becomes "sfs:/a.xml". PathOf runs after the rewrite, so "sfs:.." is seen as a ".."
  // part and refused.
  if (name.find('/') == std::string::npos && colon != std::string::npos && colon + 1 < name.size())
    return PathOf(id, name.substr(0, colon + 1) + "/" + name.substr(colon + 1));
  return PathOf(id, name);
}

bool CFileStore::Handle(const std::string& body, std::vector<std::string>& replies, std::string& verdict) {
  if (m_root.empty() || body.size() < 3 || body[0] != 'J' || (body[1] != '+' && body[1] != '-')) return false;
  std::string line = body.substr(2);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  const auto f = Split(line, ',');
  int ea = 0, id = 0;
  // The handlers read f[2] and f[3] unchecked, so four fields are the minimum.
  if (f.size() < 4 || !Hex(f[0], ea) || !Hex(f[1], id)) return false;
  // Returns true without a reply, so the line counts as taken; a silent device's upload lines are
  // not kept either.
  if (FaultOf(id).kind == "silent") {
    verdict = "file silent";
    return true;
  }
  return body[1] == '+' ? HandleUpload(ea, id, f, replies, verdict) : HandleFetch(ea, id, f, replies, verdict);
}

bool CFileStore::HandleUpload(int ea, int id, const std::vector<std::string>& f, std::vector<std::string>& replies,
                              std::string& verdict) {
  const std::string head = "J+" + X(ea) + "," + X(id) + ",!,";
  const Fault fault = FaultOf(id);
  const auto key = std::make_pair(ea, id);
  // ?,0,<size>,<enc>,<name>: open
  if (f[2] == "?" && f[3] == "0" && f.size() == 7) {
    int size = 0;
    if (!Hex(f[4], size)) return false;
    if (fault.kind == "refuse" || FilePathOf(id, f[6]).empty()) {
      verdict = "file open refused";
      replies.push_back(head + "0,0," + std::to_string(fault.kind == "refuse" ? fault.code : kNoFile));
      return true;
    }
    Upload up;
    up.handle = m_nextHandle++;
    up.size = size;
    up.name = f[6];
    // A new open from the same editor to the same device replaces an unfinished upload, whose
    // handle then no longer matches.
    m_uploads[key] = up;
    verdict = "file open " + f[6];
    replies.push_back(head + "0,1," + X(up.handle));
    return true;
  }
  auto it = m_uploads.find(key);
  int handle = 0;
  // :,2,<count>,<h>,<data>
  if (f[2] == ":" && f[3] == "2" && f.size() == 7) {
    int count = 0;
    // The count is in characters, not bytes: "4A4B" needs count 4 and gives two bytes. A dropped
    // packet gets no reply; the loss shows up at the CRC request.
    if (it == m_uploads.end() || !Hex(f[4], count) || !Hex(f[5], handle) || handle != it->second.handle ||
        count != static_cast<int>(f[6].size()) || f[6].size() % 2) {
      verdict = "file data dropped";
      return true;
    }
    for (std::size_t i = 0; i < f[6].size(); i += 2) {
      int b = 0;
      if (!Hex(f[6].substr(i, 2), b)) {
        verdict = "file data dropped";
        return true;
      }
      it->second.bytes += static_cast<char>(b);
    }
    verdict = "file data";
    return true;
  }
  // :,4,0,<h>,<date>,<time>
  if (f[2] == ":" && f[3] == "4" && f.size() == 8) {
    if (it == m_uploads.end() || !Hex(f[5], handle) || handle != it->second.handle) {
      verdict = "file stamp dropped";
      return true;
    }
    it->second.stamp = f[6] + "," + f[7];
    verdict = "file stamp";
    return true;
  }
  // ?,1,<crc>,<h>,0
  if (f[2] == "?" && f[3] == "1" && f.size() == 7) {
    int crc = 0;
    if (fault.kind == "refuse") {
      verdict = "file crc refused";
      replies.push_back(head + "1,0," + f[5]);
      return true;
    }
    if (it == m_uploads.end() || !Hex(f[4], crc) || !Hex(f[5], handle) || handle != it->second.handle) {
      verdict = "file crc unknown";
      replies.push_back(head + "1,0," + f[5]);
      return true;
    }
    // Copied because the erase invalidates the iterator. The upload ends here whether or not the
    // CRC agrees, so another try needs a new open.
    const Upload up = it->second;
    m_uploads.erase(it);
    bool good = static_cast<int>(up.bytes.size()) == up.size && static_cast<unsigned>(crc) == Crc(up.bytes) &&
                fault.kind != "badcrc";
    if (good) {
      // Written beside and renamed: a reader never sees half a file.
      const std::string path = FilePathOf(id, up.name);
      const std::string part = path + ".part";
      MakeParents(path);
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out.write(up.bytes.data(), static_cast<std::streamsize>(up.bytes.size()));
      out.close();
      // The close comes first so that a failed flush shows in good(); the rename runs only after a
      // complete write.
      good = out.good() && std::rename(part.c_str(), path.c_str()) == 0;
    }
    verdict = good ? "file stored " + up.name : "file crc bad";
    replies.push_back(head + "1," + (good ? "1," : "0,") + X(up.handle));
    return true;
  }
  return false;
}

bool CFileStore::HandleFetch(int ea, int id, const std::vector<std::string>& f, std::vector<std::string>& replies,
                             std::string& verdict) {
  if (f[2] != "?" || f.size() != 7) return false;
  const std::string head = "J-" + X(ea) + "," + X(id) + ",";
  const Fault fault = FaultOf(id);
  int op = 0;
  if (!Hex(f[3], op) || (op != 9 && op != 8 && op != 1)) return false;
  const std::string path = FilePathOf(id, f[6]);
  std::string bytes;
  // The size request reads the whole file as well, and a refused name ends up like a missing file.
  const bool have = !path.empty() && ReadAll(path, bytes);
  const std::string opText = X(op);
  if (fault.kind == "refuse" || !have) {
    verdict = "file " + std::string(op == 9 ? "size" : op == 8 ? "fetch" : "check") + " refused";
    replies.push_back(head + "!," + opText + ",0," + std::to_string(fault.kind == "refuse" ? fault.code : kNoFile));
    return true;
  }
  if (op == 9) {
    verdict = "file size " + f[6];
    int size = static_cast<int>(bytes.size());
    // A 3-byte file is announced as 2. An empty one cannot go lower, so the transfer sends one
    // byte instead.
    if (fault.kind == "overrun") size = size > 0 ? size - 1 : 0;
    replies.push_back(head + "!,9,1," + X(size));
    return true;
  }
  if (op == 1) {
    int crc = 0, handle = 0;
    if (!Hex(f[4], crc) || !Hex(f[5], handle)) return false;
    const bool good = static_cast<unsigned>(crc) == Crc(bytes) && fault.kind != "badcrc";
    verdict = good ? "file check good" : "file check bad";
    replies.push_back(head + "!,1," + (good ? "1," + X(handle) : "0," + std::to_string(kBadCrc)));
    return true;
  }
  // The transfer: the handle, the data, the end.
  const int handle = m_nextHandle++;
  verdict = "file fetch " + f[6];
  replies.push_back(head + "!,8,1," + X(handle));
  std::string hex;
  // The unsigned type matters: a negative char such as F0 would be widened to FFFFFFF0 and cut to
  // "FF".
  for (unsigned char b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%2.2X", b);
    hex += two;
  }
  if (fault.kind == "overrun" && bytes.empty()) hex = "00";
  // Only the data packets carry the altered handle; the opening and closing lines keep the real
  // one.
  const std::string packetHandle = X(fault.kind == "handle" ? handle + 1 : handle);
  // 62 characters are 31 bytes, so a 40-byte file goes out as packets of 62 and 18 characters. An
  // empty file has no data packet, only the opening and closing lines.
  for (std::size_t at = 0, n = 0; at < hex.size(); at += kPacketChars, ++n) {
    std::string data = hex.substr(at, kPacketChars);
    std::string count = X(static_cast<int>(data.size()));
    // The faults spoil the first packet.
    if (n == 0 && fault.kind == "odd") data.pop_back(), count = X(static_cast<int>(data.size()));
    if (n == 0 && fault.kind == "nonhex") data[0] = 'G';
    // The odd fault recounts after dropping a character, so 61 is sent as 61; this one leaves the
    // data whole and announces 64 for 62.
    if (n == 0 && fault.kind == "count") count = X(static_cast<int>(data.size()) + 2);
    replies.push_back(head + ":,2," + count + "," + packetHandle + "," + data);
  }
  replies.push_back(head + ":,8,0," + X(handle));
  return true;
}

}  // namespace routersim
