/*
 * Keeps a path as separate parts and rebuilds the joined texts from them after every accepted
 * change. Each setter measures its text, checks the part's limit and the length of the whole, and
 * only then copies and calls Rebuild. That order is what leaves the object untouched when a setter
 * returns 0.
 */
#include "common/NX_FilePath.h"

#include <cstring>

#include "common/RouterDbDefs.h"

namespace {

int Len(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// The parts of a path text: folder (with its trailing separator), name and
// extension, as offsets into the text.
struct Split {
  int folderLen = 0;  // text[0, folderLen)
  int nameLen = 0;    // text[folderLen, folderLen + nameLen)
  int extLen = 0;     // the rest, from the last dot of the file part
};

// "/db/main.old.da4" gives folder 4, name 8 ("main.old") and extension 4. Only dots behind the
// last separator count, so "/a.b/c" has no extension, while ".cfg" has an empty name and is all
// extension.
Split SplitNxPath(const char* text, int len) {
  Split s;
  int lastSep = -1;
  for (int i = 0; i < len; ++i) {
    if (CNX_FilePath::IsSeparator(text[i])) lastSep = i;
  }
  s.folderLen = lastSep + 1;
  int dot = -1;
  for (int i = len - 1; i >= s.folderLen; --i) {
    if (text[i] == '.') {
      dot = i;
      break;
    }
  }
  if (dot < 0) {
    s.nameLen = len - s.folderLen;
  } else {
    s.nameLen = dot - s.folderLen;
    s.extLen = len - dot;
  }
  return s;
}

// The source needs no terminator after n characters, so it may point into the middle of a path.
// The destination must hold n + 1 bytes; callers check that first.
void CopyPart(char* dst, const char* src, int n) {
  std::memcpy(dst, src, static_cast<std::size_t>(n));
  dst[n] = '\0';
}

}  // namespace

CNX_FilePath::CNX_FilePath() { Clear(); }

CNX_FilePath::CNX_FilePath(const char* path) {
  // SetPath may refuse the text and leave the fields alone, so they must hold empty texts before
  // it runs.
  Clear();
  SetPath(path);
}

void CNX_FilePath::Clear() {
  m_full[0] = m_fileName[0] = m_folderPath[0] = '\0';
  m_drive[0] = m_folder[0] = m_name[0] = m_ext[0] = '\0';
}

int CNX_FilePath::RebuiltLength(int folderLen, int nameLen, int extLen) const {
  return Len(m_drive) + folderLen + nameLen + extLen;
}

int CNX_FilePath::SetPath(const char* path) {
  const int len = routerdb::BoundedLength(path, kPathSize);
  if (len >= kPathSize) return 0;
  const Split s = SplitNxPath(path ? path : "", len);
  if (s.folderLen >= kPartSize || s.nameLen >= kPartSize || s.extLen >= kPartSize) return 0;
  // With the drive empty the three parts add up to len, at most 259, so RebuiltLength is not
  // needed here.
  m_drive[0] = '\0';
  CopyPart(m_folder, path ? path : "", s.folderLen);
  CopyPart(m_name, path ? path + s.folderLen : "", s.nameLen);
  CopyPart(m_ext, path ? path + s.folderLen + s.nameLen : "", s.extLen);
  Rebuild();
  return 1;
}

namespace {

// Appends src to dst (a buffer of size bytes), cutting it if needed.
void Append(char* dst, int size, const char* src) {
  const int cur = Len(dst);
  // Leaves one byte for the terminator: with 200 characters in a buffer of 260, at most 59 more
  // fit.
  routerdb::CopyBounded(dst + cur, size - 1 - cur, src);
}

}  // namespace

void CNX_FilePath::Rebuild() {
  // The setters keep the sum below kPathSize, so nothing is cut here.
  routerdb::CopyBounded(m_full, kPathSize - 1, m_drive);
  Append(m_full, kPathSize, m_folder);
  Append(m_full, kPathSize, m_name);
  Append(m_full, kPathSize, m_ext);

  routerdb::CopyBounded(m_fileName, kPathSize - 1, m_name);
  Append(m_fileName, kPathSize, m_ext);

  routerdb::CopyBounded(m_folderPath, kPathSize - 1, m_drive);
  Append(m_folderPath, kPathSize, m_folder);
  // "/db/" has length 4 and becomes "/db"; "/" has length 1 and stays. Only this copy is trimmed:
  // m_folder keeps its separator for the next rebuild.
  const int n = Len(m_folderPath);
  // A root folder keeps its separator: an empty text would mean "here".
  if (n > 1 && IsSeparator(m_folderPath[n - 1])) m_folderPath[n - 1] = '\0';
}

// The text is taken as it is, without adding a dot: "da4" on the name "main" gives "mainda4".
int CNX_FilePath::SetExtension(const char* ext) {
  const int len = routerdb::BoundedLength(ext, kPartSize);
  if (len >= kPartSize) return 0;
  if (RebuiltLength(Len(m_folder), Len(m_name), len) >= kPathSize) return 0;
  CopyPart(m_ext, ext ? ext : "", len);
  Rebuild();
  return 1;
}

// The folder of the given path is dropped: "/x/b.da4" applied to "/db/a.txt" gives "/db/b.da4". A
// name without a dot clears the old extension.
int CNX_FilePath::SetNameFrom(const char* path) {
  const int len = routerdb::BoundedLength(path, kPathSize);
  if (len >= kPathSize) return 0;
  const Split s = SplitNxPath(path ? path : "", len);
  if (s.nameLen >= kPartSize || s.extLen >= kPartSize) return 0;
  if (RebuiltLength(Len(m_folder), s.nameLen, s.extLen) >= kPathSize) return 0;
  CopyPart(m_name, path ? path + s.folderLen : "", s.nameLen);
  CopyPart(m_ext, path ? path + s.folderLen + s.nameLen : "", s.extLen);
  Rebuild();
  return 1;
}

int CNX_FilePath::SetFolder(const char* folder) {
  const int len = routerdb::BoundedLength(folder, kPartSize);
  if (len >= kPartSize) return 0;
  // The length test keeps an empty text from being read at index -1. An empty folder gets no
  // separator, as that would turn a bare file name into a path from the root.
  const bool addSep = len > 0 && !IsSeparator(folder[len - 1]);
  const int newLen = len + (addSep ? 1 : 0);
  // Needed besides the first test: 255 characters without a trailing separator pass that one but
  // become 256 here.
  if (newLen >= kPartSize) return 0;
  if (RebuiltLength(newLen, Len(m_name), Len(m_ext)) >= kPathSize) return 0;
  CopyPart(m_folder, folder ? folder : "", len);
  if (addSep) {
    m_folder[len] = '/';
    m_folder[len + 1] = '\0';
  }
  Rebuild();
  return 1;
}

// No separator is added: "new" appended to "/db/" with the name "a" gives "/db/newa".
int CNX_FilePath::AppendToFolder(const char* text) {
  const int cur = Len(m_folder);
  const int add = routerdb::BoundedLength(text, kPartSize);
  if (cur + add >= kPartSize) return 0;
  if (RebuiltLength(cur + add, Len(m_name), Len(m_ext)) >= kPathSize) return 0;
  CopyPart(m_folder + cur, text ? text : "", add);
  Rebuild();
  return 1;
}

// A dot in the title stays in the name part, so GetExtension does not change, even if splitting
// the full path again would find one.
int CNX_FilePath::SetTitle(const char* title) {
  const int len = routerdb::BoundedLength(title, kPartSize);
  if (len >= kPartSize) return 0;
  if (RebuiltLength(Len(m_folder), len, Len(m_ext)) >= kPathSize) return 0;
  CopyPart(m_name, title ? title : "", len);
  Rebuild();
  return 1;
}

// Compares byte for byte: upper and lower case differ, and so do '/' and '\\'.
bool CNX_FilePath::IsSamePath(const CNX_FilePath& other) const {
  return std::strcmp(m_full, other.m_full) == 0;
}

bool CNX_FilePath::IsSamePath(const char* path) const { return std::strcmp(m_full, path ? path : "") == 0; }
