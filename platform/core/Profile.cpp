#include "platform/core/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"

namespace {

// Larger files are not ini files; refusing them keeps a stray path from
// pulling a disk image into memory.
constexpr size_t kMaxIniBytes = 64u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Latin1ToLower(a[i]) != Latin1ToLower(b[i])) return false;
  }
  return true;
}

std::string_view View(const char* p) { return p ? std::string_view(p) : std::string_view(); }

// One line of an ini file. The raw text is what gets written back, so a
// line nobody changes comes out exactly as it went in.
struct IniLine {
  enum Kind : unsigned char { kOther, kSection, kKey };
  std::string raw;
  Kind kind = kOther;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed, quotes kept
};

IniLine ParseLine(std::string raw, bool inSection) {
  IniLine line;
  std::string_view text = TrimBlanks(raw);
  if (!text.empty() && text[0] == '[') {
    text.remove_prefix(1);
    size_t close = text.find(']');
    line.kind = IniLine::kSection;
    line.name = std::string(TrimBlanks(text.substr(0, close)));
  } else if (inSection && !text.empty() && text[0] != ';' && text[0] != '#') {
    size_t eq = text.find('=');
    if (eq != std::string_view::npos) {
      std::string_view name = TrimBlanks(text.substr(0, eq));
      if (!name.empty()) {
        line.kind = IniLine::kKey;
        line.name = std::string(name);
        line.value = std::string(TrimBlanks(text.substr(eq + 1)));
      }
    }
  }
  line.raw = std::move(raw);
  return line;
}

IniLine MakeKeyLine(std::string_view key, std::string_view value) {
  IniLine line;
  line.kind = IniLine::kKey;
  line.name = std::string(key);
  line.value = std::string(TrimBlanks(value));
  line.raw.reserve(key.size() + value.size() + 1);
  line.raw.append(key).append("=").append(value);
  return line;
}

IniLine MakeSectionLine(std::string_view name) {
  IniLine line;
  line.kind = IniLine::kSection;
  line.name = std::string(name);
  line.raw = "[" + line.name + "]";
  return line;
}

std::string LowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Latin1ToLower(c);
  return out;
}

}  // namespace

namespace profile_detail {

// An ini file in memory: its lines in order, and for the reads an index of
// its sections and keys (the first of duplicates), so that a file of many
// thousand keys is read in linear time.
struct IniDoc {
  std::vector<IniLine> lines;
  bool crlf = false;  // the file's own line-end style, kept on rewrite

  // Lower-case section name to its first header; lower-case "section\nkey"
  // to the key's first line in that section. Built once for a document
  // that is only read (BuildIndex); edits work on the lines alone.
  std::unordered_map<std::string, size_t> sectionIndex;
  std::unordered_map<std::string, size_t> keyIndex;
  bool indexed = false;

  static constexpr size_t npos = static_cast<size_t>(-1);

  void BuildIndex() {
    sectionIndex.clear();
    keyIndex.clear();
    std::string section;
    bool firstOfName = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const IniLine& l = lines[i];
      if (l.kind == IniLine::kSection) {
        section = LowerName(l.name);
        firstOfName = sectionIndex.emplace(section, i).second;
      } else if (l.kind == IniLine::kKey && firstOfName) {
        keyIndex.emplace(section + '\n' + LowerName(l.name), i);
      }
    }
    indexed = true;
  }

  static IniDoc Parse(std::string_view text) {
    IniDoc doc;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool inSection = false;
    bool first = true;
    while (!text.empty()) {
      size_t nl = text.find('\n');
      std::string_view piece = text.substr(0, nl);
      text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
      bool hadCr = !piece.empty() && piece.back() == '\r';
      if (hadCr) piece.remove_suffix(1);
      if (first && nl != std::string_view::npos) doc.crlf = hadCr;
      first = false;
      IniLine line = ParseLine(std::string(piece), inSection);
      if (line.kind == IniLine::kSection) inSection = true;
      doc.lines.push_back(std::move(line));
    }
    return doc;
  }

  std::string Serialize() const {
    std::string out;
    size_t total = 0;
    for (const IniLine& l : lines) total += l.raw.size() + 2;
    out.reserve(total);
    const char* eol = crlf ? "\r\n" : "\n";
    for (const IniLine& l : lines) out.append(l.raw).append(eol);
    return out;
  }

  size_t FindSection(std::string_view name) const {
    if (indexed) {
      auto it = sectionIndex.find(LowerName(name));
      return it == sectionIndex.end() ? npos : it->second;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == IniLine::kSection && EqualNoCase(lines[i].name, name)) return i;
    }
    return npos;
  }

  // One past the last line of the section whose header is at `header`.
  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != IniLine::kSection) ++i;
    return i;
  }

  size_t FindKey(size_t header, std::string_view key) const {
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey && EqualNoCase(lines[i].name, key)) return i;
    }
    return npos;
  }

  const IniLine* Lookup(std::string_view section, std::string_view key) const {
    if (indexed) {
      std::string name = LowerName(section);
      name += '\n';
      name += LowerName(key);
      auto it = keyIndex.find(name);
      return it == keyIndex.end() ? nullptr : &lines[it->second];
    }
    size_t s = FindSection(section);
    if (s == npos) return nullptr;
    size_t k = FindKey(s, key);
    return k == npos ? nullptr : &lines[k];
  }

  std::vector<std::string_view> SectionNames() const {
    std::vector<std::string_view> names;
    std::unordered_set<std::string> seen;
    for (const IniLine& l : lines) {
      if (l.kind == IniLine::kSection && seen.insert(LowerName(l.name)).second) names.push_back(l.name);
    }
    return names;
  }

  // The keys of a section (the first of duplicates only).
  std::vector<const IniLine*> SectionKeys(std::string_view section) const {
    std::vector<const IniLine*> keys;
    size_t s = FindSection(section);
    if (s == npos) return keys;
    size_t end = SectionEnd(s);
    std::unordered_set<std::string> seen;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey && seen.insert(LowerName(lines[i].name)).second) keys.push_back(&lines[i]);
    }
    return keys;
  }

  bool SetValue(std::string_view section, std::string_view key, std::string_view value) {
    size_t s = FindSection(section);
    if (s == npos) {
      lines.push_back(MakeSectionLine(section));
      lines.push_back(MakeKeyLine(key, value));
      return true;
    }
    size_t k = FindKey(s, key);
    if (k != npos) {
      // An equal value leaves the line as it is; a new one is written with
      // the spelling the key has in the file.
      if (lines[k].value == TrimBlanks(value)) return false;
      lines[k] = MakeKeyLine(lines[k].name, value);
      return true;
    }
    // A new key goes after the section's last key, ahead of any blank lines
    // or comments that separate it from the next section.
    size_t end = SectionEnd(s);
    size_t at = s + 1;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey) at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), MakeKeyLine(key, value));
    return true;
  }

  bool DeleteKey(std::string_view section, std::string_view key) {
    size_t s = FindSection(section);
    if (s == npos) return false;
    size_t k = FindKey(s, key);
    if (k == npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
  }

  bool DeleteSection(std::string_view section) {
    size_t s = FindSection(section);
    if (s == npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(s)));
    return true;
  }

  // Replaces every key of the section by the given lines, which go right
  // after the header; comments and blank lines of the section stay.
  void ReplaceSection(std::string_view section, std::vector<IniLine> entries) {
    size_t s = FindSection(section);
    if (s == npos) {
      lines.push_back(MakeSectionLine(section));
      for (IniLine& e : entries) lines.push_back(std::move(e));
      return;
    }
    size_t end = SectionEnd(s);
    std::vector<IniLine> rest;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind != IniLine::kKey) rest.push_back(std::move(lines[i]));
    }
    for (IniLine& r : rest) entries.push_back(std::move(r));
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                 std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  }
};

}  // namespace profile_detail

namespace {

using profile_detail::IniDoc;

// A value as the program sees it: a matching pair of quotes goes.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool ReadAll(int fd, std::string& out) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > kMaxIniBytes) return false;
  out.clear();
  out.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (out.size() + static_cast<size_t>(n) > kMaxIniBytes) return false;
    out.append(chunk, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// ---- the read cache
//
// A parsed file is reused while the file keeps its identity (device, inode,
// size, modification and change times). A file modified within the last
// second before it was read is never trusted from the cache: time stamps
// are coarser than writes, so two writes in one tick could look alike.

struct CacheEntry {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  std::shared_ptr<const IniDoc> doc;
  unsigned long long lastUse = 0;
};

std::mutex g_cacheLock;
std::unordered_map<std::string, CacheEntry>* g_cache = new std::unordered_map<std::string, CacheEntry>;
unsigned long long g_useCounter = 0;
constexpr size_t kCacheFiles = 32;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Matches(const CacheEntry& e, const struct stat& st) {
  return e.dev == st.st_dev && e.ino == st.st_ino && e.size == st.st_size && SameTime(e.mtime, st.st_mtim) &&
         SameTime(e.ctime, st.st_ctim);
}

void InvalidateCache(const std::string& path) {
  std::lock_guard<std::mutex> g(g_cacheLock);
  g_cache->erase(path);
}

std::shared_ptr<const IniDoc> LoadDoc(const std::string& path) {
  static const auto empty = std::make_shared<const IniDoc>();
  if (path.empty()) return empty;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return empty;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return empty;
  }
  {
    std::lock_guard<std::mutex> g(g_cacheLock);
    auto it = g_cache->find(path);
    if (it != g_cache->end() && Matches(it->second, st)) {
      it->second.lastUse = ++g_useCounter;
      close(fd);
      return it->second.doc;
    }
  }
  std::string text;
  bool ok = ReadAll(fd, text);
  close(fd);
  if (!ok) return empty;
  auto parsed = std::make_shared<IniDoc>(IniDoc::Parse(text));
  parsed->BuildIndex();
  std::shared_ptr<const IniDoc> doc = std::move(parsed);

  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  bool settled = st.st_mtim.tv_sec + 1 < now.tv_sec && st.st_ctim.tv_sec + 1 < now.tv_sec;
  if (settled) {
    std::lock_guard<std::mutex> g(g_cacheLock);
    if (g_cache->size() >= kCacheFiles && g_cache->find(path) == g_cache->end()) {
      auto oldest = g_cache->begin();
      for (auto it = g_cache->begin(); it != g_cache->end(); ++it) {
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
      }
      g_cache->erase(oldest);
    }
    CacheEntry& e = (*g_cache)[path];
    e.dev = st.st_dev;
    e.ino = st.st_ino;
    e.size = st.st_size;
    e.mtime = st.st_mtim;
    e.ctime = st.st_ctim;
    e.doc = doc;
    e.lastUse = ++g_useCounter;
  }
  return doc;
}

// ---- the locked rewrite

std::string TempPathFor(const std::string& path) { return path + ".~tmp"; }

// The file a write replaces: a symbolic link is followed, so that the link
// survives and its target changes.
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string out = real;
      std::free(real);
      return out;
    }
  }
  return path;
}

// Runs one read-modify-write of an ini file under an exclusive lock on the
// file itself. The lock belongs to the inode, and a finished write replaces
// the inode, so a writer that waited checks afterwards that it still holds
// the file the name refers to and starts over if not. `change` edits the
// document and says whether anything changed; `create` says whether a
// missing file is to be made (deleting from a missing file changes nothing).
// The new text is flushed to disk before the rename, so that after a power
// failure the name holds the old text or the new one; the folder itself is
// not synced, since losing the rename only brings back the old file and
// syncing it would double the cost of every single-key write.
template <class Change>
BOOL ModifyIniFile(const CString& resolved, bool create, Change&& change) {
  if (resolved.IsEmpty()) return FALSE;
  const std::string path = WriteTarget(resolved.str());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
      if (!create) return TRUE;
      fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
      created = fd >= 0;
    }
    if (fd < 0) return FALSE;
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd);
        return FALSE;
      }
    }
    struct stat held, named;
    if (fstat(fd, &held) != 0) {
      close(fd);
      return FALSE;
    }
    if (stat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
      close(fd);  // replaced while we waited: lock the new file
      continue;
    }

    std::string text;
    if (!ReadAll(fd, text)) {
      close(fd);
      return FALSE;
    }
    IniDoc doc = IniDoc::Parse(text);
    if (!change(doc)) {
      close(fd);
      return TRUE;
    }

    const std::string temp = TempPathFor(path);
    // A temporary left by a crashed writer is stale: we hold the lock.
    unlink(temp.c_str());
    int tfd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = tfd >= 0;
    if (ok) {
      fchmod(tfd, held.st_mode & 07777);
      ok = WriteAll(tfd, doc.Serialize()) && fsync(tfd) == 0;
      ok = (close(tfd) == 0) && ok;
      ok = ok && rename(temp.c_str(), path.c_str()) == 0;
      if (!ok) unlink(temp.c_str());
    }
    // An empty file this call made for nothing goes again. Waiting writers
    // notice that the name no longer refers to what they locked.
    if (!ok && created && held.st_size == 0) unlink(path.c_str());
    InvalidateCache(resolved.str());
    InvalidateCache(path);
    close(fd);
    return ok ? TRUE : FALSE;
  }
  return FALSE;
}

// A name that could not be read back as written is refused.
bool ValidName(std::string_view name, bool isSection) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (isSection ? c == ']' : c == '=') return false;
  }
  if (!isSection && (name[0] == ';' || name[0] == '#' || name[0] == '[')) return false;
  return true;
}

// One key, one line: whatever follows a line break is dropped.
std::string_view OneLine(std::string_view v) {
  size_t cut = v.find_first_of("\r\n");
  return cut == std::string_view::npos ? v : v.substr(0, cut);
}

// Copies a string the Windows way: truncated to size - 1, always ended.
DWORD CopyString(std::string_view s, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  size_t n = s.size() < size - 1 ? s.size() : size - 1;
  if (n) std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies a list of strings, each ended by '\0', the list by one more. When
// it does not fit, the last string that fits in part is cut and the list
// ends there; the count is then size - 2.
template <class List, class Text>
DWORD CopyList(const List& items, Text&& text, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  size_t pos = 0;
  for (const auto& item : items) {
    std::string s = text(item);
    if (pos + s.size() + 2 > size) {
      size_t room = pos + 2 <= size ? size - 2 - pos : 0;
      if (room) std::memcpy(buffer + pos, s.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, s.data(), s.size());
    pos += s.size();
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  if (pos == 0) buffer[1] = '\0';
  return static_cast<DWORD>(pos);
}

long long ParseProfileInt(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  unsigned long long n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    n = n * 10 + static_cast<unsigned>(v[i] - '0');
    if (n > 0xFFFFFFFFull) n &= 0xFFFFFFFFull;  // wraps like a 32-bit register
  }
  return negative ? -static_cast<long long>(n) : static_cast<long long>(n);
}

}  // namespace

CString ResolveProfilePath(const char* fileName) {
  if (!fileName || !*fileName) return CString();
  if (PathLastSeparator(fileName) < 0) return PathJoin(GetConfigDir(), fileName);
  return NormalizeSeparators(fileName);
}

CString ProfileTempPath(const char* path) {
  return CString(TempPathFor(WriteTarget(ResolveProfilePath(path).str())));
}

// ---- the Windows calls

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  if (!section) {
    return CopyList(doc->SectionNames(), [](std::string_view n) { return std::string(n); }, buffer, size);
  }
  if (!key) {
    return CopyList(doc->SectionKeys(TrimBlanks(section)), [](const IniLine* l) { return l->name; }, buffer,
                    size);
  }
  if (const IniLine* line = doc->Lookup(TrimBlanks(section), TrimBlanks(key)))
    return CopyString(Unquote(line->value), buffer, size);
  // Windows drops the default's trailing blanks.
  std::string_view def = View(defaultValue);
  while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
  return CopyString(def, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName) {
  CString value;
  if (!GetPrivateProfileValue(section, key, value, fileName) || value.IsEmpty())
    return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseProfileInt(value.view()));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  if (!fileName || !*fileName) return FALSE;
  if (!section) return !key && !value ? TRUE : FALSE;  // a flush request: nothing is buffered
  std::string_view sec = TrimBlanks(section);
  if (!ValidName(sec, true)) return FALSE;
  CString path = ResolveProfilePath(fileName);
  if (!key) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteSection(sec); });
  std::string_view k = TrimBlanks(key);
  if (!ValidName(k, false)) return FALSE;
  if (!value) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteKey(sec, k); });
  std::string_view v = OneLine(value);
  return ModifyIniFile(path, true, [&](IniDoc& doc) { return doc.SetValue(sec, k, v); });
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  std::vector<const IniLine*> keys;
  if (section) {
    size_t s = doc->FindSection(TrimBlanks(section));
    if (s != IniDoc::npos) {
      size_t end = doc->SectionEnd(s);
      for (size_t i = s + 1; i < end; ++i) {
        if (doc->lines[i].kind == IniLine::kKey) keys.push_back(&doc->lines[i]);
      }
    }
  }
  return CopyList(keys, [](const IniLine* l) { return l->name + "=" + l->value; }, buffer, size);
}

BOOL WritePrivateProfileSection(const char* section, const char* data, const char* fileName) {
  if (!fileName || !*fileName || !section) return FALSE;
  std::string_view sec = TrimBlanks(section);
  if (!ValidName(sec, true)) return FALSE;
  CString path = ResolveProfilePath(fileName);
  if (!data) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteSection(sec); });
  std::vector<IniLine> entries;
  for (const char* p = data; *p; p += std::strlen(p) + 1) {
    std::string_view entry = OneLine(p);
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) {
      entries.push_back(ParseLine(std::string(entry), true));
      continue;
    }
    std::string_view k = TrimBlanks(entry.substr(0, eq));
    if (!ValidName(k, false)) return FALSE;
    entries.push_back(MakeKeyLine(k, entry.substr(eq + 1)));
  }
  return ModifyIniFile(path, true, [&](IniDoc& doc) {
    doc.ReplaceSection(sec, std::move(entries));
    return true;
  });
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* fileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

// ---- the same for C++ callers

BOOL GetPrivateProfileValue(const char* section, const char* key, CString& value, const char* fileName) {
  if (!section || !key) return FALSE;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  const IniLine* line = doc->Lookup(TrimBlanks(section), TrimBlanks(key));
  if (!line) return FALSE;
  value = CString(Unquote(line->value));
  return TRUE;
}

CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const char* fileName) {
  CString value;
  if (GetPrivateProfileValue(section, key, value, fileName)) return value;
  std::string_view def = View(defaultValue);
  while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
  return CString(def);
}

std::vector<CString> GetPrivateProfileSectionNameList(const char* fileName) {
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  std::vector<CString> out;
  for (std::string_view n : doc->SectionNames()) out.emplace_back(n);
  return out;
}

std::vector<CString> GetPrivateProfileKeyList(const char* section, const char* fileName) {
  std::vector<CString> out;
  if (!section) return out;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  for (const IniLine* l : doc->SectionKeys(TrimBlanks(section))) out.emplace_back(l->name);
  return out;
}

// ---- many reads of one file

CProfileSnapshot::CProfileSnapshot(const char* fileName) : m_doc(LoadDoc(ResolveProfilePath(fileName).str())) {}
CProfileSnapshot::~CProfileSnapshot() = default;

BOOL CProfileSnapshot::GetValue(const char* section, const char* key, CString& value) const {
  if (!section || !key) return FALSE;
  const IniLine* line = m_doc->Lookup(TrimBlanks(section), TrimBlanks(key));
  if (!line) return FALSE;
  value = CString(Unquote(line->value));
  return TRUE;
}

CString CProfileSnapshot::GetString(const char* section, const char* key, const char* defaultValue,
                                    DWORD size) const {
  CString value;
  if (!GetValue(section, key, value)) {
    std::string_view def = View(defaultValue);
    while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
    value = CString(def);
  }
  if (size != 0 && static_cast<DWORD>(value.GetLength()) > size - 1) value = value.Left(static_cast<int>(size - 1));
  return value;
}

UINT CProfileSnapshot::GetInt(const char* section, const char* key, INT defaultValue) const {
  CString value;
  if (!GetValue(section, key, value) || value.IsEmpty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseProfileInt(value.view()));
}

std::vector<CString> CProfileSnapshot::GetKeyList(const char* section) const {
  std::vector<CString> out;
  if (!section) return out;
  for (const IniLine* l : m_doc->SectionKeys(TrimBlanks(section))) out.emplace_back(l->name);
  return out;
}

// ---- the application profile

void CProfileStore::SetProgramName(const char* program) {
  m_fileName = CString(program) + ".profile.ini";
}

void CProfileStore::SetFileName(const char* fileName) { m_fileName = fileName; }

CString CProfileStore::GetFilePath() const { return ResolveProfilePath(m_fileName); }

UINT CProfileStore::GetProfileInt(const char* section, const char* key, int defaultValue) const {
  if (m_fileName.IsEmpty()) return static_cast<UINT>(defaultValue);
  return GetPrivateProfileInt(section, key, defaultValue, m_fileName);
}

CString CProfileStore::GetProfileString(const char* section, const char* key, const char* defaultValue) const {
  if (m_fileName.IsEmpty()) return CString(defaultValue);
  return GetPrivateProfileString(section, key, defaultValue, m_fileName);
}

BOOL CProfileStore::WriteProfileInt(const char* section, const char* key, int value) const {
  CString text;
  text.Format("%d", value);
  return WriteProfileString(section, key, text);
}

BOOL CProfileStore::WriteProfileString(const char* section, const char* key, const char* value) const {
  if (m_fileName.IsEmpty()) return FALSE;
  return WritePrivateProfileString(section, key, value, m_fileName);
}

BOOL CProfileStore::GetProfileBinary(const char* section, const char* key, std::vector<BYTE>& data) const {
  data.clear();
  CString text;
  if (m_fileName.IsEmpty() || !GetPrivateProfileValue(section, key, text, m_fileName)) return FALSE;
  std::string_view hex = text.view();
  if (hex.empty() || hex.size() % 2 != 0) return FALSE;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  data.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      data.clear();
      return FALSE;
    }
    data.push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return TRUE;
}

BOOL CProfileStore::GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes) const {
  if (ppData) *ppData = nullptr;
  if (pBytes) *pBytes = 0;
  if (!ppData || !pBytes) return FALSE;
  std::vector<BYTE> data;
  if (!GetProfileBinary(section, key, data)) return FALSE;
  *ppData = new BYTE[data.size()];
  std::memcpy(*ppData, data.data(), data.size());
  *pBytes = static_cast<UINT>(data.size());
  return TRUE;
}

BOOL CProfileStore::WriteProfileBinary(const char* section, const char* key, const BYTE* pData,
                                       UINT nBytes) const {
  if (!pData && nBytes) return FALSE;
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(static_cast<size_t>(nBytes) * 2);
  for (UINT i = 0; i < nBytes; ++i) {
    text += kHex[pData[i] >> 4];
    text += kHex[pData[i] & 0x0F];
  }
  return WriteProfileString(section, key, text.c_str());
}

CProfileStore& AppProfile() {
  static CProfileStore* store = [] {
    auto* s = new CProfileStore;
    // Until the program names itself, its executable's name stands in.
    CString title = PathFileTitle(GetProgramPath());
    if (!title.IsEmpty()) s->SetProgramName(title);
    return s;
  }();
  return *store;
}

void SetProfileProgramName(const char* program) { AppProfile().SetProgramName(program); }
void SetProfileFileName(const char* fileName) { AppProfile().SetFileName(fileName); }

UINT GetProfileInt(const char* section, const char* key, int defaultValue) {
  return AppProfile().GetProfileInt(section, key, defaultValue);
}
CString GetProfileString(const char* section, const char* key, const char* defaultValue) {
  return AppProfile().GetProfileString(section, key, defaultValue);
}
BOOL WriteProfileInt(const char* section, const char* key, int value) {
  return AppProfile().WriteProfileInt(section, key, value);
}
BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return AppProfile().WriteProfileString(section, key, value);
}
BOOL GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes) {
  return AppProfile().GetProfileBinary(section, key, ppData, pBytes);
}
BOOL WriteProfileBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes) {
  return AppProfile().WriteProfileBinary(section, key, pData, nBytes);
}
