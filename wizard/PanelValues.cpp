/*
 * Turns the value texts of a panel file into integers, colours and absolute database paths, and
 * formats colours back into text. The number readers walk the text by hand and saturate or mask
 * long input instead of refusing it. The path readers trim the two stored keys, resolve the folder
 * against the panel file's own folder and then the name against that result. Nothing is kept
 * between calls; results leave through reference parameters.
 */
#include "wizard/PanelValues.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"

namespace {

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Scans one decimal integer with optional sign at p; advances p past it.
// Fields of the colour texts are plain decimal, as "%d" reads them.
bool ScanDecimal(const char*& p, long long& out) {
  // Works on a copy, so a failed scan leaves p where it was.
  const char* q = p;
  while (*q == ' ' || *q == '\t') ++q;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = (*q++ == '-');
  if (*q < '0' || *q > '9') return false;
  long long v = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    // Past 2^40 further digits are consumed but not added, so v stays below about 1.1e13 and
    // cannot overflow.
    if (v < (1LL << 40)) v = v * 10 + (*q - '0');
  }
  out = negative ? -v : v;
  p = q;
  return true;
}

}  // namespace

BOOL ParsePanelInt(const char* text, int& value) {
  if (!text) return FALSE;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // The digit after the x is checked first: "0x" alone falls through to the decimal branch and
  // reads as 0.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0) {
    std::uint64_t v = 0;
    for (p += 2; HexDigit(*p) >= 0; ++p) v = (v << 4) | static_cast<std::uint64_t>(HexDigit(*p));
    std::uint32_t bits = static_cast<std::uint32_t>(v);
    // Unsigned negation wraps by definition: "-0x1" becomes 0xFFFFFFFF, which is -1 as an int.
    if (negative) bits = 0u - bits;
    value = static_cast<int>(bits);
    return TRUE;
  }
  if (*p < '0' || *p > '9') return FALSE;
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Held at INT_MAX + 1, not INT_MAX, so that "-2147483648" still reaches the smallest int; a
    // positive value loses the extra 1 below.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  value = static_cast<int>(v);
  return TRUE;
}

CString FormatColorTriple(COLORREF color) {
  CString s;
  s.Format("%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
  return s;
}

int ParseColorTriple(const char* text, COLORREF& color) {
  if (!text) return 0;
  // Starting from the colour's own parts keeps those the text lacks: "7" over 255,255,0 gives
  // 7,255,0.
  BYTE parts[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
  const char* p = text;
  int n = 0;
  while (n < 3) {
    long long v = 0;
    if (!ScanDecimal(p, v)) break;
    parts[n++] = LowByte(v);
    if (n < 3) {
      // The number before a wrong separator still counts, so "1;2" returns 1.
      if (*p != ',') break;
      ++p;
    }
  }
  color = RGB(parts[0], parts[1], parts[2]);
  return n;
}

CString FormatColorHex(COLORREF color) {
  CString s;
  s.Format("0x%08X", static_cast<unsigned>(color));
  return s;
}

void SplitDatabasePath(const char* databasePath, CString& folder, CString& fileName) {
  CString path(databasePath);
  int sep = PathLastSeparator(path);
  if (sep < 0) {
    folder.Empty();
    fileName = path;
  } else if (sep == 0) {
    folder = path.Left(1);
    fileName = path.Mid(1);
  } else {
    folder = path.Left(sep);
    fileName = path.Mid(sep + 1);
  }
}

BOOL ResolveDatabaseFolder(const char* folder, const char* panelPath, CString& out, CString* why) {
  CString dir(folder);
  dir.Trim();
  const CString base = AbsoluteFolderOf(panelPath);
  // A panel path that names no folder here (a drive path of its own) gives
  // a relative "Path" nothing to start from: never the current folder.
  if (base.IsEmpty() && !IsAbsolutePath(NormalizeSeparators(dir))) {
    out.Empty();
    CString panelWhy;
    // Called for its reason text; the path it returns is dropped.
    AbsolutePath(panelPath, &panelWhy);
    if (why) *why = panelWhy;
    return FALSE;
  }
  if (dir.IsEmpty()) {
    out = base;
    return TRUE;
  }
  return ResolveStoredPath(dir, base, out, why) ? TRUE : FALSE;
}

BOOL ResolveDatabasePath(const char* folder, const char* fileName, const char* panelPath, CString& out,
                         CString* why) {
  out.Empty();
  CString dir(folder), name(fileName);
  dir.Trim();
  name.Trim();
  if (dir.IsEmpty() && name.IsEmpty()) return TRUE;
  CString resolvedFolder;
  if (!ResolveDatabaseFolder(dir, panelPath, resolvedFolder, why)) return FALSE;
  if (name.IsEmpty()) {
    // A folder alone keeps its separator, so that splitting it again gives
    // the folder and an empty name.
    out = resolvedFolder == "/" ? resolvedFolder : resolvedFolder + "/";
    return TRUE;
  }
  // The name may hold folders of its own: "sub/Studio.da4" is resolved below the folder.
  return ResolveStoredPath(name, resolvedFolder, out, why) ? TRUE : FALSE;
}

CString JoinDatabasePath(const char* folder, const char* fileName, const char* panelPath) {
  CString out;
  ResolveDatabasePath(folder, fileName, panelPath, out);
  return out;
}
