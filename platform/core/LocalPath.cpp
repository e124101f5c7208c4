#include "platform/core/LocalPath.h"

#include <dirent.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/FilePath.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.empty() ? "." : p.c_str(), &st) == 0;
}

std::string JoinStep(const std::string& folder, std::string_view step) {
  if (folder.empty()) return std::string(step);
  std::string out = folder;
  if (out.back() != '/') out += '/';
  out += step;
  return out;
}

// The entry of a folder whose name equals name but for the case of its
// ASCII letters; the first in byte order when several do. Empty when none.
std::string EntryAnyCase(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return {};
  std::string best;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    if (best.empty() || best.compare(e->d_name) > 0) best = e->d_name;
  }
  closedir(d);
  return best;
}

std::vector<std::string_view> Steps(std::string_view p) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    if (j > i) out.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// The folder a ".." step leads to from an existing one: its parent on disk.
// The text's own parent is kept when it is that folder (so the path keeps
// the spelling it was given), the real parent otherwise (the folder was a
// link). A relative path that has no step left to take keeps the "..".
std::string ParentOf(const std::string& found) {
  if (found == "/") return found;
  if (found.empty() || found == ".." || (found.size() > 2 && found.compare(found.size() - 3, 3, "/..") == 0))
    return JoinStep(found, "..");
  const size_t slash = found.find_last_of('/');
  const std::string lexical = slash == std::string::npos ? std::string() : slash == 0 ? "/" : found.substr(0, slash);
  char real[PATH_MAX];
  char realLexical[PATH_MAX];
  if (!realpath(JoinStep(found, "..").c_str(), real)) return lexical;
  if (realpath(lexical.empty() ? "." : lexical.c_str(), realLexical) && std::strcmp(real, realLexical) == 0)
    return lexical;
  return real;
}

// The path the steps name, each found whatever its case; ".." steps are
// taken on disk (ParentOf). Empty when a step names nothing.
std::string WalkAnyCase(const std::vector<std::string_view>& steps, bool absolute) {
  std::string found = absolute ? "/" : "";
  for (std::string_view step : steps) {
    if (step == ".") continue;
    if (step == "..") {
      found = ParentOf(found);
      continue;
    }
    std::string next = JoinStep(found, step);
    if (!Exists(next)) {
      const std::string entry = EntryAnyCase(found, std::string(step));
      if (entry.empty()) return {};
      next = JoinStep(found, entry);
    }
    found = std::move(next);
  }
  return found.empty() ? std::string(".") : found;
}

CString Shortened(const char* path) {
  CString p = path ? path : "";
  return p.GetLength() > 80 ? p.Left(77) + "..." : p;
}

// The reasons a path is refused, or empty when it is not.
CString RefusalOf(const char* path) {
  CString why;
  if (!path || !*path) {
    why = "No path was given.";
  } else if (IsWindowsDrivePath(path)) {
    why.Format("\"%s\" is a Windows drive path; it names nothing on this machine.", path);
  }
  return why;
}

bool RefuseLong(const CString& path, CString& out, CString* why) {
  if (path.GetLength() <= MaxLocalPathLength()) return false;
  if (why)
    why->Format("The path \"%s\" is longer than the %d characters a path may have here.",
                Shortened(path).GetString(), MaxLocalPathLength());
  out.Empty();
  return true;
}

}  // namespace

int MaxLocalPathLength() { return PATH_MAX - 1; }

bool IsWindowsDrivePath(const char* path) {
  if (!path) return false;
  const unsigned char c = static_cast<unsigned char>(path[0]);
  if (((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && path[1] == ':') return true;
  // A share: two leading separators, at least one of them a backslash (a
  // doubled '/' is an ordinary Linux path).
  return IsPathSeparator(path[0]) && IsPathSeparator(path[1]) && (path[0] == '\\' || path[1] == '\\');
}

namespace {

// The lexically normal form of a path whose only separator is '/'.
std::string NormalOf(const std::string& text) {
  const bool absolute = !text.empty() && text[0] == '/';
  std::vector<std::string_view> kept;
  for (std::string_view step : Steps(text)) {
    if (step == ".") continue;
    if (step == "..") {
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
        continue;
      }
      if (absolute) continue;  // above the root is the root
    }
    kept.push_back(step);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  if (out.empty() && !text.empty()) out = '.';
  return out;
}

}  // namespace

CString LexicallyNormalPath(const char* path) { return CString(NormalOf(NormalizeSeparators(path).str())); }

CString FindFileAnyCase(const char* path) {
  if (!path || !*path) return CString();
  const CString normal = LexicallyNormalPath(path);
  const std::string raw = NormalizeSeparators(path).str();
  const std::vector<std::string_view> rawSteps = Steps(raw);
  const bool climbs = std::find(rawSteps.begin(), rawSteps.end(), "..") != rawSteps.end();
  // Without a ".." the text says where the file is. With one, the folders
  // on disk do (a ".." after a linked folder leads to its target's parent),
  // as long as they exist; a path that does not is taken by its text.
  if (!climbs && Exists(normal.str())) return normal;
  const bool absolute = raw[0] == '/';
  if (climbs) {
    if (std::string found = WalkAnyCase(rawSteps, absolute); !found.empty()) return CString(found);
    const auto firstClimb = std::find(rawSteps.begin(), rawSteps.end(), "..");
    if (!WalkAnyCase({rawSteps.begin(), firstClimb}, absolute).empty()) return CString();
  }
  const std::string text = normal.str();
  return CString(WalkAnyCase(Steps(text), text[0] == '/'));
}

CString MatchFileCase(const char* path) {
  if (!path || !*path) return CString();
  if (CString found = FindFileAnyCase(path); !found.IsEmpty()) return found;
  const CString normal = LexicallyNormalPath(path);
  const SplitPathParts parts = SplitPath(NormalizeSeparators(path));
  if (parts.folder.IsEmpty() || parts.name.IsEmpty() || parts.name == "." || parts.name == "..") return normal;
  const CString folder = FindFileAnyCase(parts.folder);
  return folder.IsEmpty() ? normal : PathJoin(folder, parts.name);
}

CString CompanionFile(const char* path, const char* extension) {
  const SplitPathParts own = SplitPath(NormalizeSeparators(path));
  const SplitPathParts parts = SplitPath(NormalizeSeparators(PathReplaceExtension(path, extension)));
  if (parts.name.IsEmpty() || parts.name == "." || parts.name == "..") return MatchFileCase(PathReplaceExtension(path, extension));
  CString folder = parts.folder.IsEmpty() ? CString() : FindFileAnyCase(parts.folder);
  if (folder.IsEmpty()) folder = LexicallyNormalPath(parts.folder);
  const auto at = [&](const char* name) { return folder.IsEmpty() ? CString(name) : PathJoin(folder, name); };
  if (Exists(at(parts.name).str())) return at(parts.name);
  // The other spellings of the name, in byte order. One whose title is
  // another file's of this kind beside it ("Studio.ics" of "Studio.da4")
  // is that file's, not this one's.
  std::vector<std::string> names;
  std::vector<std::string> entries;
  if (DIR* d = opendir(folder.IsEmpty() ? "." : folder.GetString())) {
    while (dirent* e = readdir(d)) {
      entries.emplace_back(e->d_name);
      if (strcasecmp(e->d_name, parts.name) == 0) names.emplace_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  const auto ownedElsewhere = [&](const std::string& name) {
    const CString title = PathFileTitle(name.c_str());
    if (title == own.title || own.extension.IsEmpty()) return false;
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
      const SplitPathParts other = SplitPath(entry.c_str());
      return other.title == title && other.extension.CompareNoCase(own.extension) == 0;
    });
  };
  for (const std::string& name : names)
    if (!ownedElsewhere(name)) return at(name.c_str());
  return at(parts.name);
}

CString CompanionFolder(const char* path) { return CompanionFile(path, ""); }

CString AbsolutePath(const char* path, CString* why) {
  CString refused = RefusalOf(path);
  if (!refused.IsEmpty()) {
    if (why) *why = refused;
    return CString();
  }
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  const std::string base = ec ? "/" : cwd.string();
  // A file whose name holds a '\' (legal here) is named by the shell as it
  // is: the separator rule of stored paths does not apply to it.
  if (std::strchr(path, '\\')) {
    const std::string given = path[0] == '/' ? std::string(path) : JoinStep(base, path);
    struct stat st;
    if (::lstat(given.c_str(), &st) == 0) {
      CString out(NormalOf(given));
      RefuseLong(out, out, why);
      return out;
    }
  }
  CString full = NormalizeSeparators(path);
  if (!IsAbsolutePath(full)) full = PathJoin(base.c_str(), full);
  CString out = MatchFileCase(full);
  RefuseLong(out, out, why);
  return out;
}

bool ResolveStoredPath(const char* stored, const char* baseFolder, CString& out, CString* why) {
  out.Empty();
  CString refused = RefusalOf(stored);
  if (!refused.IsEmpty()) {
    if (why) *why = refused;
    return false;
  }
  CString full = NormalizeSeparators(stored);
  if (!IsAbsolutePath(full)) {
    const CString base = baseFolder && *baseFolder ? AbsolutePath(baseFolder) : AbsolutePath(".");
    full = PathJoin(base.IsEmpty() ? CString("/") : base, full);
  }
  out = MatchFileCase(full);
  return !RefuseLong(out, out, why);
}

CString AbsoluteFolderOf(const char* file) {
  const CString full = AbsolutePath(file && *file ? file : ".");
  return full.IsEmpty() ? full : PathFolder(full);
}

bool IsSameFile(const char* a, const char* b) {
  const std::string pa = a ? a : "", pb = b ? b : "";
  std::error_code ec;
  if (fs::exists(pa, ec) && fs::exists(pb, ec)) {
    const bool same = fs::equivalent(pa, pb, ec);
    if (!ec) return same;
  }
  auto real = [](const std::string& p) {
    std::error_code e;
    fs::path r = fs::weakly_canonical(fs::absolute(p, e), e);
    return e ? fs::path(p) : r;
  };
  return real(pa) == real(pb);
}

CString PathAsLabel(const char* path) {
  const std::string_view p = path ? path : "";
  std::string out;
  out.reserve(p.size());
  for (size_t i = 0; i < p.size();) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The length of a well-formed sequence, or 0.
    const int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    bool ok = n > 0 && i + static_cast<size_t>(n) <= p.size();
    for (int k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(p[i + k]) & 0xC0) == 0x80;
    if (!ok) return CString(p);  // not UTF-8: a Latin-1 path already
    unsigned cp = c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(p[i + k]) & 0x3F);
    out += cp <= 0xFF ? static_cast<char>(cp) : '?';
    i += static_cast<size_t>(n);
  }
  return CString(out);
}
