/*
 * Keeps the web users, panel configurations and logical database of one frame in memory and stores
 * them as tab-separated text in that frame's folder. The setters fill one shared Data record,
 * UserFileBytes turns it into lines, and WriteUserFile stores these as "vistrel.bin" with the
 * salted login hashes beside them in "affirm.sec". ApplyDatabase goes the other way, but brings
 * back the users, panels and assignments alone; the names and physical numbers come from the
 * setters. The key, path and database name must be set before anything touches the disk, as they
 * make the folder. DownloadStepB stores a CRC of the user file text, which CheckForChanges later
 * compares with a fresh one.
 */
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"

#include <strings.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "comms/Crc16.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"

namespace {

// Borrowed, not owned: whoever installs it keeps it alive. While it is null, adding and renaming
// configurations do nothing.
CNX_WebPanelPrompts* g_pPrompts = nullptr;

// Kinds run from 1 to 10 and index the arrays directly, so those have kKinds + 1 slots and slot 0
// stays empty.
constexpr int kKinds = 10;
// Stands for "no physical number": it fills new rows, and is written for a name that has no row at
// all.
constexpr int kNone = -2;
constexpr char kTempName[] = "TEVistrelTempFiles";
constexpr char kDefaultPrefix[] = "Panel Default";
const char* const kStyleLabels[kKinds + 1] = {"",      "Index", "16x1", "16x4",  "16x8", "16x16",
                                              "32x1", "32x4",  "32x8", "32x16", "32x32"};

// ---- SHA-256 of the logins (FIPS 180-4)
std::string Sha256Hex(const std::string& text) {
  static const std::uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::string m = text;
  // The length is taken from the text before padding, in bits, as the last eight bytes of the
  // padded message need it.
  const std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
  // Padding adds 0x80, then zeros up to 56 bytes modulo 64, then the 8-byte length. "abc" has 3
  // bytes, becomes 4, is filled to 56 and ends at 64: one block. A 56-byte text is already at 57
  // after the 0x80, so it is filled to 120 and ends at 128: two blocks.
  m += static_cast<char>(0x80);
  while (m.size() % 64 != 56) m += '\0';
  // The highest byte goes first, as the standard wants the length big-endian.
  for (int i = 7; i >= 0; --i) m += static_cast<char>((bits >> (i * 8)) & 0xFF);
  auto rotr = [](std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  for (std::size_t block = 0; block < m.size(); block += 64) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      w[i] = 0;
      // The cast matters where char is signed: a byte such as 0x80 would otherwise widen to
      // 0xffffff80 and overwrite the bytes already shifted in.
      for (int j = 0; j < 4; ++j) w[i] = (w[i] << 8) | static_cast<unsigned char>(m[block + i * 4 + j]);
    }
    for (int i = 16; i < 64; ++i) {
      const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const std::uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    // The block's result is added to the state it started from, which carries the hash over to the
    // next block.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
  }
  char out[65];
  // Size 9 leaves room for the terminating null, which the next group of eight digits overwrites;
  // the last one lands in out[64].
  for (int i = 0; i < 8; ++i) std::snprintf(out + i * 8, 9, "%08x", h[i]);
  return std::string(out, 64);
}

// Two 32-bit random numbers as 16 hex digits. The zero padding keeps the length fixed, and hex
// digits can't clash with the tabs and line breaks that separate fields.
std::string NewSalt() {
  std::random_device random;
  char out[17];
  std::snprintf(out, sizeof out, "%08x%08x", random(), random());
  return out;
}

// A name as a field: tabs and line breaks become blanks.
std::string Field(const std::string& text) {
  std::string out = text;
  for (char& ch : out)
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  return out;
}

// Lets the setters take a null pointer as an empty text, since a std::string can't be built from
// null.
std::string Str(LPCTSTR lpsz) { return lpsz ? std::string(lpsz) : std::string(); }

// The lines of a list text: an empty text has none.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t at = 0;
  // A text that ends in a line break gives one last empty line: "A\nB\n" makes "A", "B" and "".
  // The file readers pass over it because its first field matches no tag.
  for (;;) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Unlike SplitLines this gives at least one field, even for an empty line, so callers may read
// f[0] without a check. Empty fields are kept: "a\t\tb" makes three, which lets the readers tell a
// line's form by its field count.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = line.find('\t', at);
    out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// Puts breaks between the names and none at the end, so that splitting the text again gives no
// extra empty name.
CString JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '\n';
    text += names[i];
  }
  return text.c_str();
}

// Fails when the file can't be opened and then leaves bytes as they were. An empty file counts as
// read; the callers' header comparison turns it away.
bool ReadFile(const CString& path, std::string& bytes) {
  std::ifstream in(static_cast<LPCTSTR>(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// ownerOnly: the users' password hashes, made readable by the user alone
// when the file is new.
bool WriteFile(const CString& path, const std::string& bytes, bool ownerOnly = false) {
  // The frame's folder may not exist before the first write, so it is made first.
  if (!CreateFolderPath(PathFolder(path))) return false;
  return SafeWriteWhole(path, bytes.data(), bytes.size(), nullptr, ownerOnly);
}

// Reads leading digits as std::stoi does, so "12x" gives 12. A text without a number, or one too
// large for an int, throws there and gives the default, so a damaged field doesn't stop the
// reading of a file.
int ToInt(const std::string& text, int nDefault) {
  try {
    return std::stoi(text);
  } catch (...) {
    return nDefault;
  }
}

bool ValidKind(int nKind) { return nKind >= 1 && nKind <= kKinds; }

// Makes a quoted script literal. Quotes and backslashes get a backslash, and control characters
// become blanks because a raw line break would end the literal: a"b is written as "a\"b".
std::string JsString(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (static_cast<unsigned char>(ch) < 0x20) {
      out += ' ';
      continue;
    }
    if (ch == '<') {
      out += "\\x3c";  // keeps "</script>" out of the page
      continue;
    }
    out += ch;
  }
  return out + "\"";
}

}  // namespace

// Returns the former prompts so that a caller can put them back when it is done.
CNX_WebPanelPrompts* SetWebPanelPrompts(CNX_WebPanelPrompts* pPrompts) {
  CNX_WebPanelPrompts* pOld = g_pPrompts;
  g_pPrompts = pPrompts;
  return pOld;
}

// All the state of one server object. Users are keyed by name, and an assignment refers to its
// user and its configuration by name, so deleting or renaming either must also update the assigned
// map.
struct CNX_LocalWebUserServer::Data {
  struct User {
    // The same defaults are used when a number in a file can't be read. Group 1 is the one counted
    // as administrator.
    int group = 2, timeout = 60, panel = -1;
    std::string salt, hash;
    std::string password;  // the clear text, this session only
  };
  std::string key, path, name;
  std::vector<std::string> destinations, sources, indexes, categories;
  // Pairs of level number and name, in the order SetLevels received them. That order also fixes
  // the order of the physical numbers in the SOURCE and DESTINATION lines.
  std::vector<std::pair<int, std::string>> levels;
  // Indexed by level number, not by position in the levels list.
  std::vector<std::string> status[kLevels];
  // Row i belongs to name i of the matching list, and the column is the level number. There may be
  // fewer rows than names.
  std::vector<std::array<int, kLevels>> sourcePhysical, destinationPhysical;
  std::map<std::string, User> users;
  std::vector<std::string> configurations[kKinds + 1];
  std::string defaults[kKinds + 1];
  // (kind, user) to the configuration assigned.
  std::map<std::pair<int, std::string>, std::string> assigned;

  // With the temporary name the path is itself the base folder; otherwise the path is taken as a
  // database file and the base is its companion folder.
  CString Base() const {
    if (name == kTempName) return path.c_str();
    return CompanionFolder(path.c_str());
  }
  CString Folder() const { return PathJoin(Base(), key.c_str()); }
  // Lies beside the frame's folder, not in it: for key "K" the files are in "K" and the record is
  // "K.sent".
  CString SentRecord() const { return PathJoin(Base(), (key + ".sent").c_str()); }
  // Makes a new salt at each call, so setting the same password twice gives two different hashes.
  // The salt stands before the password in the hashed text, and a check of a login has to join
  // them in that order.
  void SetPassword(User& user, const std::string& password) {
    user.password = password;
    user.salt = NewSalt();
    user.hash = Sha256Hex(user.salt + password);
  }
  // Ignores case, so "Ann" and "ann" are one login, though the map itself would hold both; hence
  // the walk through all entries. The pointer leads to the map's own key and is good until that
  // entry is erased or the map replaced.
  const std::string* FindUser(const std::string& who) const {
    for (const auto& [n, u] : users)
      if (strcasecmp(n.c_str(), who.c_str()) == 0) return &n;
    return nullptr;
  }
  // Doesn't check nKind, so callers must test ValidKind first. Names are compared with case.
  bool HasConfiguration(int nKind, const std::string& config) const {
    for (const std::string& c : configurations[nKind])
      if (c == config) return true;
    return false;
  }
  // Seven fields to a user line, the last two being salt and hash. ApplyDatabase and MergeUserFile
  // depend on this order and count.
  std::string Affirm() const {
    std::string out = "AFFIRM\t1\n";
    for (const auto& [n, u] : users) {
      out += "USER\t" + Field(n) + "\t" + std::to_string(u.group) + "\t" + std::to_string(u.timeout) + "\t" +
             std::to_string(u.panel) + "\t" + u.salt + "\t" + u.hash + "\n";
    }
    return out;
  }
};

CNX_LocalWebUserServer::CNX_LocalWebUserServer() : m_p(std::make_unique<Data>()) {}
CNX_LocalWebUserServer::~CNX_LocalWebUserServer() = default;

std::unique_ptr<CNX_WebUserServer> CNX_LocalWebUserService::CreateServer() {
  return std::make_unique<CNX_LocalWebUserServer>();
}

const char* CNX_LocalWebUserServer::PanelFileName(int nKind) {
  static const char* const names[kKinds + 1] = {"",           "indexconf.js", "16x1conf.js",  "16x4conf.js",
                                                "16x8conf.js", "16x16conf.js", "32x1conf.js",  "32x4conf.js",
                                                "32x8conf.js", "32x16conf.js", "32x32conf.js"};
  return ValidKind(nKind) ? names[nKind] : "";
}

// ---- where it lives

void CNX_LocalWebUserServer::SetFrameKey(LPCTSTR lpszKey) {
  // The key becomes part of the folder's path and of the DEVICE line, so it is cleaned here once
  // and written later as it is.
  m_p->key = Field(static_cast<LPCTSTR>(WebUserFolderName(lpszKey)));
}
void CNX_LocalWebUserServer::SetDatabasePath(LPCTSTR lpszPath) { m_p->path = Str(lpszPath); }
void CNX_LocalWebUserServer::SetDatabaseName(LPCTSTR lpszName) { m_p->name = Str(lpszName); }
CString CNX_LocalWebUserServer::GetVistrelFolder() { return m_p->path.empty() ? CString() : m_p->Folder(); }

// ---- the logical database

void CNX_LocalWebUserServer::SetDestinationNames(LPCTSTR lpsz) {
  m_p->destinations = SplitLines(Str(lpsz));
  // The rows belonged to the old names. Set the names first, then call AddDestination once for
  // each, then SetDestinationPhysical; setting the names later would lose the rows.
  m_p->destinationPhysical.clear();
}
void CNX_LocalWebUserServer::SetSourceNames(LPCTSTR lpsz) {
  m_p->sources = SplitLines(Str(lpsz));
  m_p->sourcePhysical.clear();
}
void CNX_LocalWebUserServer::SetLevels(LPCTSTR lpsz) {
  const std::vector<std::string> lines = SplitLines(Str(lpsz));
  m_p->levels.clear();
  // Lines come in pairs, name then number: "Video\n0\nAudio\n1" gives (0, Video) and (1, Audio). A
  // last name without a number is dropped, as is a number outside 0 to kLevels - 1; other code
  // indexes arrays with these numbers unchecked.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const int nLevel = ToInt(lines[i + 1], -1);
    if (nLevel >= 0 && nLevel < kLevels) m_p->levels.emplace_back(nLevel, lines[i]);
  }
}
void CNX_LocalWebUserServer::SetIndexNames(LPCTSTR lpsz) { m_p->indexes = SplitLines(Str(lpsz)); }
void CNX_LocalWebUserServer::SetCategoryNames(LPCTSTR lpsz) { m_p->categories = SplitLines(Str(lpsz)); }
// Needed before a level's names are sent again, since AddStatusName appends to what is there.
void CNX_LocalWebUserServer::BeginStatusNames(int nLevel) {
  if (nLevel >= 0 && nLevel < kLevels) m_p->status[nLevel].clear();
}
void CNX_LocalWebUserServer::AddStatusName(int nLevel, LPCTSTR lpsz) {
  if (nLevel >= 0 && nLevel < kLevels) m_p->status[nLevel].push_back(Str(lpsz));
}
void CNX_LocalWebUserServer::AddSource() {
  // Adds a row with no physical number on any level, so levels that are never set are written as
  // kNone.
  std::array<int, kLevels> none;
  none.fill(kNone);
  m_p->sourcePhysical.push_back(none);
}
void CNX_LocalWebUserServer::SetSourcePhysical(int nSource, int nLevel, int nPhysical) {
  // The row must have been added before: with two AddSource calls, nSource may be 0 or 1, and
  // other values are ignored.
  if (nSource >= 0 && static_cast<std::size_t>(nSource) < m_p->sourcePhysical.size() && nLevel >= 0 &&
      nLevel < kLevels)
    m_p->sourcePhysical[static_cast<std::size_t>(nSource)][static_cast<std::size_t>(nLevel)] = nPhysical;
}
void CNX_LocalWebUserServer::AddDestination() {
  std::array<int, kLevels> none;
  none.fill(kNone);
  m_p->destinationPhysical.push_back(none);
}
void CNX_LocalWebUserServer::SetDestinationPhysical(int nDestination, int nLevel, int nPhysical) {
  if (nDestination >= 0 && static_cast<std::size_t>(nDestination) < m_p->destinationPhysical.size() &&
      nLevel >= 0 && nLevel < kLevels)
    m_p->destinationPhysical[static_cast<std::size_t>(nDestination)][static_cast<std::size_t>(nLevel)] = nPhysical;
}

// ---- files

std::string CNX_LocalWebUserServer::UserFileBytes() const {
  const Data& d = *m_p;
  std::string out;
  out.reserve(64 * (d.sources.size() + d.destinations.size()) + 4096);
  // The first line is the mark that ApplyDatabase compares byte for byte, so the two must change
  // together.
  out += "VISTREL\t1\nDEVICE\t" + d.key + "\n";
  for (const auto& [n, name] : d.levels) out += "LEVEL\t" + std::to_string(n) + "\t" + Field(name) + "\n";
  auto rows = [&](const char* tag, const std::vector<std::string>& names,
                  const std::vector<std::array<int, kLevels>>& physical) {
    char number[16];
    for (std::size_t i = 0; i < names.size(); ++i) {
      out += tag;
      out += '\t';
      out += std::to_string(i);
      out += '\t';
      out += Field(names[i]);
      out += '\t';
      bool bFirst = true;
      for (const auto& level : d.levels) {
        // A name without a row gets kNone on all levels. With levels 0 and 1, and source 3 named
        // "Cam" having 7 on level 0 alone, the line is SOURCE, 3, Cam and "7,-2", parted by tabs.
        const int n = i < physical.size() ? physical[i][static_cast<std::size_t>(level.first)] : kNone;
        std::snprintf(number, sizeof number, bFirst ? "%d" : ",%d", n);
        out += number;
        bFirst = false;
      }
      out += '\n';
    }
  };
  rows("SOURCE", d.sources, d.sourcePhysical);
  rows("DESTINATION", d.destinations, d.destinationPhysical);
  for (const std::string& c : d.categories) out += "CATEGORY\t" + Field(c) + "\n";
  for (const std::string& c : d.indexes) out += "INDEX\t" + Field(c) + "\n";
  for (const auto& level : d.levels)
    for (const std::string& s : d.status[level.first])
      out += "STATUS\t" + std::to_string(level.first) + "\t" + Field(s) + "\n";
  // Hashes stay out of this text; they go to "affirm.sec" alone. The maps give their entries in
  // sorted order, so equal tables give equal bytes, which the CRC comparison needs.
  for (const auto& [n, u] : d.users)
    out += "USER\t" + Field(n) + "\t" + std::to_string(u.group) + "\t" + std::to_string(u.timeout) + "\t" +
           std::to_string(u.panel) + "\n";
  for (int k = 1; k <= kKinds; ++k)
    for (const std::string& c : d.configurations[k])
      out += "PANEL\t" + std::to_string(k) + "\t" + Field(c) + "\t" + (c == d.defaults[k] ? "1" : "0") + "\n";
  // The configuration comes before the user here, the reverse of the map's key and value;
  // ApplyDatabase reads the fields in this order.
  for (const auto& [ku, c] : d.assigned)
    out += "ASSIGN\t" + std::to_string(ku.first) + "\t" + Field(c) + "\t" + Field(ku.second) + "\n";
  out += "END\n";
  return out;
}

void CNX_LocalWebUserServer::WriteUserFile() {
  if (m_p->path.empty()) return;
  WriteFile(PathJoin(m_p->Folder(), "vistrel.bin"), UserFileBytes(), true);
  WriteFile(PathJoin(m_p->Folder(), "affirm.sec"), m_p->Affirm(), true);
}

void CNX_LocalWebUserServer::WritePanelFile(int nPanel) {
  if (m_p->path.empty() || !ValidKind(nPanel)) return;
  const Data& d = *m_p;
  // The script is made of plain variables: the style, its default, the list of configurations, and
  // pairs of user and configuration such as [["ann", "Studio"]].
  std::string out = "// Web panel configurations of the " + std::string(kStyleLabels[nPanel]) + " style.\n";
  out += "var panelStyle = " + JsString(kStyleLabels[nPanel]) + ";\n";
  out += "var panelDefault = " + JsString(d.defaults[nPanel]) + ";\n";
  out += "var panelConfigurations = [";
  for (std::size_t i = 0; i < d.configurations[nPanel].size(); ++i)
    out += (i ? ", " : "") + JsString(d.configurations[nPanel][i]);
  out += "];\nvar panelAssignments = [";
  bool bFirst = true;
  for (const auto& [ku, c] : d.assigned) {
    // The map holds the assignments of all kinds; the flag rather than an index sets the commas,
    // as skipped entries must not leave one.
    if (ku.first != nPanel) continue;
    out += (bFirst ? "[" : ", [") + JsString(ku.second) + ", " + JsString(c) + "]";
    bFirst = false;
  }
  out += "];\n";
  WriteFile(PathJoin(d.Folder(), PanelFileName(nPanel)), out);
}

void CNX_LocalWebUserServer::ApplyDatabase() {
  Data& d = *m_p;
  if (d.path.empty()) return;
  std::string bytes;
  // Without a file that begins with the mark nothing is changed, and the tables in memory stay.
  if (!ReadFile(PathJoin(d.Folder(), "vistrel.bin"), bytes) || bytes.compare(0, 10, "VISTREL\t1\n") != 0) return;
  // The tables are built aside and moved in at the end, since the old users are still needed below
  // to recover clear passwords.
  std::map<std::string, Data::User> users;
  std::vector<std::string> configurations[kKinds + 1];
  std::string defaults[kKinds + 1];
  std::map<std::pair<int, std::string>, std::string> assigned;
  for (const std::string& line : SplitLines(bytes)) {
    const std::vector<std::string> f = SplitTabs(line);
    // Lines with another tag or field count are passed over, so the SOURCE, LEVEL and similar
    // lines of the same file do no harm.
    if (f[0] == "USER" && f.size() == 5 && !f[1].empty()) {
      Data::User& u = users[f[1]];
      u.group = ToInt(f[2], 2);
      u.timeout = ToInt(f[3], 60);
      u.panel = ToInt(f[4], -1);
    } else if (f[0] == "PANEL" && f.size() == 4 && ValidKind(ToInt(f[1], 0))) {
      const int k = ToInt(f[1], 0);
      configurations[k].push_back(f[2]);
      if (f[3] == "1") defaults[k] = f[2];
    } else if (f[0] == "ASSIGN" && f.size() == 4 && ValidKind(ToInt(f[1], 0))) {
      assigned[{ToInt(f[1], 0), f[3]}] = f[2];
    }
  }
  // The logins: a user keeps the clear password of this session while its
  // hash is still the one on disk.
  std::string affirm;
  if (ReadFile(PathJoin(d.Folder(), "affirm.sec"), affirm)) {
    for (const std::string& line : SplitLines(affirm)) {
      const std::vector<std::string> f = SplitTabs(line);
      if (f[0] != "USER" || f.size() != 7) continue;
      auto it = users.find(f[1]);
      // "affirm.sec" only adds to users found in "vistrel.bin"; a login known to it alone isn't
      // brought in.
      if (it == users.end()) continue;
      it->second.salt = f[5];
      it->second.hash = f[6];
      auto old = d.users.find(f[1]);
      if (old != d.users.end() && old->second.hash == f[6]) it->second.password = old->second.password;
    }
  }
  // This replaces the whole user table, so users added since the last write are gone.
  d.users = std::move(users);
  for (int k = 0; k <= kKinds; ++k) {
    d.configurations[k] = std::move(configurations[k]);
    d.defaults[k] = std::move(defaults[k]);
  }
  d.assigned = std::move(assigned);
}

void CNX_LocalWebUserServer::InitialiseUsers() {
  // Makes an administrator only when there are no users at all. It belongs after ApplyDatabase,
  // which would replace a user made before it with those on disk.
  if (!m_p->users.empty()) return;
  // The first administrator's password is a setting, to be changed on the
  // web users page.
  const CString password = GetProfileString("Preferences", "VistrelDefaultPassword", "admin");
  Data::User& admin = m_p->users["admin"];
  admin.group = 1;
  m_p->SetPassword(admin, static_cast<LPCTSTR>(password));
}

int CNX_LocalWebUserServer::GetUserCount() { return static_cast<int>(m_p->users.size()); }

int CNX_LocalWebUserServer::CheckForChanges() {
  std::string record;
  const std::string bytes = UserFileBytes();
  CCrc16 crc;
  crc.UpdateBuffer(bytes.data(), bytes.size());
  if (!ReadFile(m_p->SentRecord(), record)) {
    // Nothing was ever recorded as sent, so having a user or a panel configuration is itself a
    // change; an empty set of tables is not.
    bool bAny = !m_p->users.empty();
    for (int k = 1; k <= kKinds; ++k) bAny = bAny || !m_p->configurations[k].empty();
    return bAny ? 1 : 0;
  }
  // The record is the CRC in decimal with a line break, which std::stoi ignores.
  return ToInt(record, -1) == static_cast<int>(crc.GetValue()) ? 0 : 1;
}

void CNX_LocalWebUserServer::DownloadStepA() { WriteUserFile(); }

void CNX_LocalWebUserServer::DownloadStepB() {
  if (m_p->path.empty()) return;
  // The CRC is taken from the tables in memory, not from the file step A wrote. An edit between
  // the two steps would be recorded as sent without being in that file.
  const std::string bytes = UserFileBytes();
  CCrc16 crc;
  crc.UpdateBuffer(bytes.data(), bytes.size());
  WriteFile(m_p->SentRecord(), std::to_string(crc.GetValue()) + "\n");
}

// Takes logins from another "affirm.sec" file. Names already here win, whatever their case, and
// among repeated names in the file the first wins. Salt and hash are copied as they stand, so the
// old passwords go on working, but the clear text stays empty.
void CNX_LocalWebUserServer::MergeUserFile(LPCTSTR lpszPath) {
  std::string affirm;
  if (!lpszPath || !ReadFile(lpszPath, affirm) || affirm.compare(0, 9, "AFFIRM\t1\n") != 0) return;
  for (const std::string& line : SplitLines(affirm)) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f[0] != "USER" || f.size() != 7 || f[1].empty() || m_p->FindUser(f[1])) continue;
    Data::User& u = m_p->users[f[1]];
    u.group = ToInt(f[2], 2);
    u.timeout = ToInt(f[3], 60);
    u.panel = ToInt(f[4], -1);
    u.salt = f[5];
    u.hash = f[6];
  }
}

// ---- users

CString CNX_LocalWebUserServer::GetUserNames() {
  std::vector<std::string> names;
  for (const auto& entry : m_p->users) names.push_back(entry.first);
  return JoinNames(names);
}

CString CNX_LocalWebUserServer::GetOtherUserNames() { return CString(); }

BOOL CNX_LocalWebUserServer::GetUser(LPCTSTR lpszName, CString& password, int& nGroup, int& nTimeout,
                                     int& nPanelId) {
  auto it = m_p->users.find(Str(lpszName));
  if (it == m_p->users.end()) return FALSE;
  // Empty for a user whose password wasn't set in this session, as only the hash is kept on disk.
  password = it->second.password.c_str();
  nGroup = it->second.group;
  nTimeout = it->second.timeout;
  nPanelId = it->second.panel;
  return TRUE;
}

void CNX_LocalWebUserServer::AddUser(LPCTSTR lpszName, LPCTSTR lpszPassword, int nGroup, int nTimeout, short,
                                     int nPanelId) {
  // Cleaned before the lookup, because the cleaned name is the one stored and written: "Ann\tB" is
  // looked up and kept as "Ann B".
  const std::string name = Field(Str(lpszName));
  if (name.empty() || m_p->FindUser(name)) return;
  Data::User& u = m_p->users[name];
  u.group = nGroup;
  u.timeout = nTimeout;
  u.panel = nPanelId;
  m_p->SetPassword(u, Str(lpszPassword));
}

void CNX_LocalWebUserServer::UpdateUser(LPCTSTR lpszName, LPCTSTR lpszPassword, int nGroup, int nTimeout,
                                        int nPanelId) {
  const std::string* pName = m_p->FindUser(Str(lpszName));
  if (!pName) return;
  Data::User& u = m_p->users[*pName];
  u.group = nGroup;
  u.timeout = nTimeout;
  u.panel = nPanelId;
  // A user loaded from disk has an empty clear password, and GetUser hands that out. When it comes
  // back unchanged the hash must stay, or saving a new timeout would wipe the login. A user
  // without a hash gets one even if the passwords match.
  if (u.password != Str(lpszPassword) || u.hash.empty()) m_p->SetPassword(u, Str(lpszPassword));
}

void CNX_LocalWebUserServer::DeleteUser(LPCTSTR lpszName) {
  const std::string* pName = m_p->FindUser(Str(lpszName));
  if (!pName) return;
  // A copy, because pName points into the entry that is about to be erased.
  const std::string name = *pName;
  // Must come before the erase, as it looks the user up and does nothing for an unknown one.
  RemoveUserFromAllPanelConfigurations(name.c_str());
  m_p->users.erase(name);
}

int CNX_LocalWebUserServer::HasSeveralAdministrators() {
  int n = 0;
  for (const auto& entry : m_p->users) n += entry.second.group == 1 ? 1 : 0;
  return n > 1 ? 1 : 0;
}

int CNX_LocalWebUserServer::IsAdministrator(LPCTSTR lpszName) {
  const std::string* pName = m_p->FindUser(Str(lpszName));
  return pName && m_p->users[*pName].group == 1 ? 1 : 0;
}

// ---- panel configurations

CString CNX_LocalWebUserServer::GetDefaultPanelConfiguration(int nKind) {
  return ValidKind(nKind) ? CString(m_p->defaults[nKind].c_str()) : CString();
}

CString CNX_LocalWebUserServer::GetPanelConfigurationNames(int nKind) {
  return ValidKind(nKind) ? JoinNames(m_p->configurations[nKind]) : CString();
}

void CNX_LocalWebUserServer::AssignPanelConfiguration(int nKind, LPCTSTR lpszName, LPCTSTR lpszUser) {
  const std::string* pUser = m_p->FindUser(Str(lpszUser));
  if (!ValidKind(nKind) || !pUser) return;
  const std::string config = Str(lpszName);
  const std::pair<int, std::string> key{nKind, *pUser};
  // A "Panel Default" entry gives the user the style's default.
  if (config.compare(0, sizeof kDefaultPrefix - 1, kDefaultPrefix) == 0)
    m_p->assigned.erase(key);
  else if (m_p->HasConfiguration(nKind, config))
    m_p->assigned[key] = config;
}

void CNX_LocalWebUserServer::RemoveUserFromAllPanelConfigurations(LPCTSTR lpszUser) {
  const std::string* pUser = m_p->FindUser(Str(lpszUser));
  if (!pUser) return;
  for (int k = 1; k <= kKinds; ++k) m_p->assigned.erase({k, *pUser});
}

BOOL CNX_LocalWebUserServer::IsPanelConfigurationAssigned(int nKind, LPCTSTR lpszName, LPCTSTR lpszUser) {
  const std::string* pUser = m_p->FindUser(Str(lpszUser));
  if (!pUser) return FALSE;
  auto it = m_p->assigned.find({nKind, *pUser});
  return it != m_p->assigned.end() && it->second == Str(lpszName);
}

int CNX_LocalWebUserServer::AddPanelConfiguration() {
  // The kind the prompt starts with; the prompt may change it, so it is checked afterwards.
  int nKind = 2;
  CString name;
  if (!g_pPrompts || !g_pPrompts->AskNewConfiguration(nKind, name)) return 0;
  name.Trim();
  const std::string config = Field(static_cast<LPCTSTR>(name));
  if (!ValidKind(nKind) || config.empty() || m_p->HasConfiguration(nKind, config)) return 0;
  m_p->configurations[nKind].push_back(config);
  return 1;
}

void CNX_LocalWebUserServer::DeletePanelConfiguration(int nKind, LPCTSTR lpszName) {
  if (!ValidKind(nKind)) return;
  const std::string config = Str(lpszName);
  auto& list = m_p->configurations[nKind];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it != config) continue;
    list.erase(it);
    break;
  }
  // The default and the assignments refer to the configuration by name, so they go with it; its
  // users are then left without an assignment for this kind.
  if (m_p->defaults[nKind] == config) m_p->defaults[nKind].clear();
  for (auto it = m_p->assigned.begin(); it != m_p->assigned.end();)
    it = it->first.first == nKind && it->second == config ? m_p->assigned.erase(it) : std::next(it);
}

void CNX_LocalWebUserServer::SetDefaultPanelConfiguration(int nKind, LPCTSTR lpszName) {
  if (!ValidKind(nKind)) return;
  const std::string config = Str(lpszName);
  // An empty name is allowed and removes the default.
  if (config.empty() || m_p->HasConfiguration(nKind, config)) m_p->defaults[nKind] = config;
}

void CNX_LocalWebUserServer::EditPanelConfiguration(int nKind, LPCTSTR lpszName) {
  const std::string old = Str(lpszName);
  // The kind is tested first because HasConfiguration indexes an array with it.
  if (!ValidKind(nKind) || !m_p->HasConfiguration(nKind, old) || !g_pPrompts) return;
  CString name(old.c_str());
  if (!g_pPrompts->AskConfigurationName(nKind, name)) return;
  name.Trim();
  const std::string config = Field(static_cast<LPCTSTR>(name));
  // A name already used in this kind is refused, since two equal names could no longer be told
  // apart by the default and the assignments.
  if (config.empty() || config == old || m_p->HasConfiguration(nKind, config)) return;
  for (std::string& c : m_p->configurations[nKind])
    if (c == old) c = config;
  // Both kinds of reference follow the new name, so the renamed configuration stays the default
  // and keeps its users. Assignments of other kinds may hold the same name and are left alone.
  if (m_p->defaults[nKind] == old) m_p->defaults[nKind] = config;
  for (auto& [ku, c] : m_p->assigned)
    if (ku.first == nKind && c == old) c = config;
}
