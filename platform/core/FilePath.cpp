/*
 * Works on path text by position alone, through views over the caller's characters. SplitPath and
 * PathReplaceExtension both take the last separator as the start of the name, and the four part
 * helpers each run a whole SplitPath to keep one field. A null path reads as an empty one
 * throughout.
 */
#include "platform/core/FilePath.h"

#include <string>
#include <string_view>

namespace {

// A string_view must not be built from a null pointer, so null becomes the empty view here.
std::string_view PathView(const char* p) { return p ? std::string_view(p) : std::string_view(); }

}  // namespace

int PathLastSeparator(const char* path) {
  std::string_view p = PathView(path);
  // i stays one above the index it tests, so the unsigned counter can end at 0 without wrapping.
  for (size_t i = p.size(); i > 0; --i) {
    if (IsPathSeparator(p[i - 1])) return static_cast<int>(i - 1);
  }
  return -1;
}

SplitPathParts SplitPath(const char* path) {
  SplitPathParts parts;
  std::string_view p = PathView(path);
  int sep = PathLastSeparator(path);
  std::string_view folder, name;
  if (sep < 0) {
    name = p;
  } else {
    name = p.substr(static_cast<size_t>(sep) + 1);
    // The folder loses its trailing separators, but a path made only of
    // separators keeps one so that the root stays a root.
    size_t end = static_cast<size_t>(sep);
    while (end > 0 && IsPathSeparator(p[end - 1])) --end;
    // "a//b" gives "a". For "/a" end is 0, and the first character is kept as the root.
    folder = end == 0 ? p.substr(0, 1) : p.substr(0, end);
    // "\\\\server\\f": the two leading separators of a share name stay.
    if (p.size() >= 2 && IsPathSeparator(p[0]) && IsPathSeparator(p[1]) &&
        folder.find_first_not_of("/\\") == std::string_view::npos) {
      folder = p.substr(0, 2);
    }
  }
  parts.folder = CString(folder);
  parts.name = CString(name);
  // Only the name is searched, so a dot in a folder never counts. ".profile" has an empty title
  // and the extension ".profile".
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    parts.title = parts.name;
  } else {
    parts.title = CString(name.substr(0, dot));
    parts.extension = CString(name.substr(dot));
  }
  return parts;
}

CString PathFolder(const char* path) { return SplitPath(path).folder; }
CString PathFileName(const char* path) { return SplitPath(path).name; }
CString PathFileTitle(const char* path) { return SplitPath(path).title; }
CString PathExtension(const char* path) { return SplitPath(path).extension; }

CString PathJoin(const char* folder, const char* name) {
  std::string_view f = PathView(folder), n = PathView(name);
  if (f.empty() || (!n.empty() && IsPathSeparator(n[0]))) return CString(n);
  std::string out(f);
  // back() needs a non-empty string, which the return above ensures. An empty name still gets the
  // separator: "a" and "" give "a/".
  if (!IsPathSeparator(out.back())) out += '/';
  out += n;
  return CString(std::move(out));
}

CString NormalizeSeparators(const char* path) {
  std::string out(PathView(path));
  for (char& ch : out) {
    if (ch == '\\') ch = '/';
  }
  return CString(std::move(out));
}

bool IsAbsolutePath(const char* path) { return path && IsPathSeparator(path[0]); }

CString PathReplaceExtension(const char* path, const char* extension) {
  std::string_view p = PathView(path);
  int sep = PathLastSeparator(path);
  size_t nameStart = sep < 0 ? 0 : static_cast<size_t>(sep) + 1;
  size_t dot = p.rfind('.');
  std::string out(p);
  // In "a.b/c" the last dot (1) lies before the name (4), so nothing is cut and ".txt" gives
  // "a.b/c.txt".
  if (dot != std::string_view::npos && dot >= nameStart) out.resize(dot);
  out += PathView(extension);
  return CString(std::move(out));
}

CString PathStripTrailingSeparators(const char* path) {
  std::string_view p = PathView(path);
  // Stopping at 1 keeps the first character even when it is a separator: "//" becomes "/", "a//"
  // becomes "a".
  size_t end = p.size();
  while (end > 1 && IsPathSeparator(p[end - 1])) --end;
  return CString(p.substr(0, end));
}
