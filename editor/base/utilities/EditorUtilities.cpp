/*
 * Gives the editor its shared helpers for message pumping, file removal, path and name splitting,
 * and small settings files. Writable files go through one lookup that seeds the user's copy on
 * first use. The last-path readers and writers all reach their file that way, so even a first read
 * can create it. The database helpers ask the engine anew on each call.
 */
#include "editor/base/utilities/EditorUtilities.h"

#include <ftw.h>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/NX_CategoryNameManager.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/File.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr const char* kPathsSection = "Paths";
constexpr int kLastPathChars = 260;

// Looks at the entry itself through lstat, so a dangling link still counts as present.
bool Exists(const char* path) {
  struct stat st {};
  return lstat(path, &st) == 0;
}

// Copies a file byte for byte through a temporary beside the target.
bool CopyPlainFile(const char* from, const char* to) {
  FILE* in = OpenRegularStream(from, "rb");
  if (!in) return false;
  // The temporary shares the target's folder, so the final rename puts the finished copy in place
  // in one step and a half-written file never carries the target's name.
  const CString temp = CString(to) + ".seed";
  FILE* out = fopen(temp, "wb");
  bool ok = out != nullptr;
  char buffer[8192];
  size_t n = 0;
  while (ok && (n = fread(buffer, 1, sizeof(buffer), in)) > 0) ok = fwrite(buffer, 1, n, out) == n;
  ok = ok && !ferror(in);
  fclose(in);
  // Closing flushes the last buffered bytes, so its result counts too. It stands before ok so that
  // the stream is closed even after a failure.
  if (out) ok = fclose(out) == 0 && ok;
  ok = ok && rename(temp, to) == 0;
  if (!ok) unlink(temp);
  return ok;
}

// A nonzero return ends the nftw walk at the first entry that cannot be removed.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path) == 0 ? 0 : 1; }

}  // namespace

const char* const kMemoryErrorText =
    "An internal Memory Allocation Error has occurred. Please, try closing some other applications and running this "
    "operation again. If the problem persists, call the Norvex factory for assistance.";

// Message handlers run inside the caller's waiting loop, so program state may have changed when
// this returns.
int PumpEditorMessages() {
  Sleep(1);
  PumpMessages();
  return 0;
}

void ShowMemoryErrorMessage() { AfxMessageBox(kMemoryErrorText, MB_OK | MB_ICONSTOP); }

BOOL DeleteFileOrFolder(LPCTSTR lpszPath, BOOL) {
  if (!lpszPath || !*lpszPath) return FALSE;
  // A trailing separator would make the walk follow a link to a folder.
  CString path(lpszPath);
  while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/') path.Truncate(path.GetLength() - 1);
  if (!Exists(path)) return FALSE;
  // Depth first, links as links: a folder's content goes before the folder.
  nftw(path, RemoveEntry, 32, FTW_DEPTH | FTW_PHYS);
  return Exists(path) ? FALSE : TRUE;
}

void GetPathWithoutExtension(LPCTSTR lpszPath, CString& strOut) {
  strOut = lpszPath ? lpszPath : "";
  // The later of both separator kinds bounds the last part, so a dot in a folder name is no
  // extension: "/a.b/show" has its dot at 2 and its slash at 4 and stays whole.
  const int slash = std::max(strOut.ReverseFind('/'), strOut.ReverseFind('\\'));
  const int dot = strOut.ReverseFind('.');
  if (dot > slash) strOut.Truncate(dot);
}

// Checks the characters from the end back to the last blank and stops at the first one not in the
// list. With "1" and "2" listed, "CAM 12" gives "CAM " and "12"; a text ending in a blank is not
// split.
void SplitTrailingIndex(LPCTSTR lpszText, const CNX_CategoryNameManager* pNames, CString& strStem, CString& strTail) {
  strStem.Empty();
  strTail.Empty();
  const CString text(lpszText ? lpszText : "");
  const int blank = text.ReverseFind(' ');
  bool split = blank >= 0 && blank + 1 < text.GetLength() && pNames != nullptr;
  for (int i = text.GetLength() - 1; split && i > blank; --i) {
    const char one[2] = {text[i], '\0'};
    int id = 0;
    split = pNames->FindByName(one, &id, TRUE) != 0;
  }
  if (split) {
    strStem = text.Left(blank + 1);
    strTail = text.Mid(blank + 1);
  } else {
    strStem = text;
  }
}

CString GetEditorDataFile(const char* lpszName) {
  const CString path = GetUserDataFile(lpszName);
  // An existing user file is never overwritten. A failed copy is not reported: the path is
  // returned either way.
  if (!Exists(path)) {
    const CString shipped = FindProgramFile(lpszName);
    if (shipped != path && Exists(shipped)) CopyPlainFile(shipped, path);
  }
  return path;
}

CString GetLastPathIniPath() { return GetEditorDataFile("lastpath.ini"); }
CString GetButtonColorsPath() { return GetEditorDataFile("butncolr.dat"); }
CString GetEditButtonIniPath() { return GetEditorDataFile("editbutn.ini"); }
CString GetParametricInfoPath() { return FindProgramFile("ParametricInfo.xml"); }
CString GetPindralConfigurationInfoPath() { return FindProgramFile("PindralConfigurationInformation.xml"); }
CString GetTimeZoneInfoPath() { return FindProgramFile("TimeZoneInformation.xml"); }
CString GetUserPanelsFolder() { return GetProgramDir() + "/../userdata/panels"; }

void GetDatabaseBasePath(CString& strOut) {
  char path[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(path);
  GetPathWithoutExtension(path, strOut);
}

void GetDatabaseFileName(CString& strOut) {
  char path[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(path);
  strOut = path;
  const int slash = std::max(strOut.ReverseFind('/'), strOut.ReverseFind('\\'));
  strOut = strOut.Mid(slash + 1);
}

void ReadLastDatabasePath(CString& strOut) {
  char buffer[kLastPathChars + 1] = {};
  GetPrivateProfileString(kPathsSection, "LastDatabase", "", buffer, sizeof(buffer), GetLastPathIniPath());
  strOut = buffer;
}

BOOL WriteLastDatabasePath(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return TRUE;
  return WritePrivateProfileString(kPathsSection, "LastDatabase", lpszPath, GetLastPathIniPath());
}

// Null is stored as an empty value, which makes GetLastBackupPath fall back to the document's
// path.
BOOL WriteLastBackupPath(LPCTSTR lpszPath) {
  return WritePrivateProfileString(kPathsSection, "LastBackup", lpszPath ? lpszPath : "", GetLastPathIniPath());
}

void GetLastBackupPath(CString& strOut, LPCTSTR lpszDocumentPath) {
  strOut = GetPrivateProfileString(kPathsSection, "LastBackup", "", GetLastPathIniPath());
  if (strOut.IsEmpty()) strOut = lpszDocumentPath ? lpszDocumentPath : "";
}

// Bytes compare as unsigned, so those above 127 sort after ASCII. The end of a text counts as 0,
// so "ab" against "ABC" folds to equal letters and then gives -1 because 0 is less than 'c'.
int CompareNoCase(const char* a, const char* b) {
  const auto lower = [](char c) {
    const int u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
  };
  if (!a) a = "";
  if (!b) b = "";
  for (;; ++a, ++b) {
    const int ca = lower(*a), cb = lower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}
