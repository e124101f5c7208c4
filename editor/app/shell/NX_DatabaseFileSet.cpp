#include "editor/app/shell/NX_DatabaseFileSet.h"


#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/NX_FilePath.h"
#include "editor/link/ArchiveUnpack.h"
#include "editor/link/ZipArchiveWriter.h"
#include "platform/core/LocalPath.h"

namespace fs = std::filesystem;

namespace {

// The GPI panel file: the save carries it under the spelling it writes.
constexpr int kPanelFileExtension = 2;
constexpr int kDatabaseFileIndex = CNX_DatabaseFileSet::kDatabaseExtension;

const char* const kExtensions[CNX_DatabaseFileSet::kExtensionCount] = {
    ".cmn", ".dev", ".gpi", ".nms", ".slv", ".da4", ".mln", ".ics", ".ofx", ".sgs", ".dgs"};
const bool kNeeded[CNX_DatabaseFileSet::kExtensionCount] = {true,  true,  false, true,  true, true,
                                                             false, false, false, false, false};

// The path of a file of the set spelt with the extension given (the
// table's when none is), before any look at the disk.
CString SpeltFileOf(const CNX_FilePath& database, int nIndex, const char* spelling = nullptr) {
  CString folder = database.GetFolderPath();
  if (folder.IsEmpty() || folder.Right(1) != "/") folder += "/";
  return folder + database.GetTitle() + (spelling ? spelling : kExtensions[nIndex]);
}

// A file of the set. The engine spells some extensions in capitals
// (".SLV", ".CMN") where the table has small letters, and a set copied from
// Windows may be "DEMO.DEV": the file that exists under any spelling is the
// set's, unless it is another database's of the folder ("Studio.ics" of
// "Studio.da4" is not "studio.da4"'s). A file not there yet is spelt as given
// (a target named after its source), else as the table has it.
CString FileOf(const CNX_FilePath& database, int nIndex, const char* spelling = nullptr) {
  const CString own = SpeltFileOf(database, kDatabaseFileIndex, kExtensions[kDatabaseFileIndex]);
  return CompanionFile(own, spelling ? spelling : kExtensions[nIndex]);
}

// The work folder of the database: "<title>/" beside it, found whatever its
// case as the other files of the set are ("demo/" of "Demo.Da4"), unless
// another database of the folder owns that spelling.
CString SubfolderOf(const CNX_FilePath& database) {
  return CompanionFolder(SpeltFileOf(database, kDatabaseFileIndex, kExtensions[kDatabaseFileIndex]));
}

// The extension of a set's file as it is spelled.
CString SpellingOf(const CString& file) {
  const int dot = file.ReverseFind('.');
  return dot >= 0 ? file.Mid(dot) : CString();
}

// Copies a folder's tree into another (made when missing), overwriting.
bool CopyTree(const CString& from, const CString& to) {
  std::error_code ec;
  fs::create_directories(to.GetString(), ec);
  if (ec) return false;
  fs::copy(from.GetString(), to.GetString(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, ec);
  return !ec;
}

bool CopyOne(const CString& from, const CString& to, CString* error) {
  std::error_code ec;
  fs::copy_file(from.GetString(), to.GetString(), fs::copy_options::overwrite_existing, ec);
  if (ec && error) *error = ec.message().c_str();
  return !ec;
}

bool Exists(const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(path.GetString(), ec);
}

}  // namespace

const char* CNX_DatabaseFileSet::Extension(int nIndex) {
  return nIndex >= 0 && nIndex < kExtensionCount ? kExtensions[nIndex] : "";
}

bool CNX_DatabaseFileSet::IsNeededForArchive(int nIndex) {
  return nIndex >= 0 && nIndex < kExtensionCount && kNeeded[nIndex];
}

bool CNX_DatabaseFileSet::SubfolderHasFiles(const CNX_FilePath& database) {
  std::error_code ec;
  const fs::path folder = SubfolderOf(database).GetString();
  if (!fs::is_directory(folder, ec)) return false;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

bool CNX_DatabaseFileSet::IsSameFile(const char* a, const char* b) { return ::IsSameFile(a, b); }

BOOL CNX_DatabaseFileSet::FolderExists(const char* folder) {
  std::error_code ec;
  return fs::is_directory(folder ? folder : "", ec) ? TRUE : FALSE;
}

BOOL CNX_DatabaseFileSet::CopySet(const CNX_FilePath& reference, const CNX_FilePath& target,
                                  const char* lineFormat, const Progress& progress) {
  std::error_code ec;
  fs::create_directories(target.GetFolderPath(), ec);
  bool ok = true;
  for (int i = 0; i < kExtensionCount && ok; ++i) {
    const CString from = FileOf(reference, i);
    if (!Exists(from)) continue;
    if (progress && lineFormat) {
      CString line;
      line.Format(lineFormat, (CString(reference.GetTitle()) + kExtensions[i]).GetString());
      progress(line, target.GetFullPath());
    }
    ok = CopyOne(from, FileOf(target, i, SpellingOf(from)), nullptr);
  }
  if (ok && SubfolderHasFiles(reference)) ok = CopyTree(SubfolderOf(reference), SubfolderOf(target));
  return ok ? TRUE : FALSE;
}

BOOL CNX_DatabaseFileSet::CopyForNewName(const CNX_FilePath& reference, const CNX_FilePath& target) {
  if (IsSameFile(reference.GetFullPath(), target.GetFullPath())) return TRUE;
  // A folder that is not there stays so: the save itself says it failed.
  if (!FolderExists(target.GetFolderPath())) return FALSE;
  bool ok = true;
  for (int i = 0; i < kExtensionCount; ++i) {
    if (i == kDatabaseExtension || i == kPanelFileExtension) continue;
    const CString from = FileOf(reference, i);
    if (Exists(from)) ok = CopyOne(from, FileOf(target, i, SpellingOf(from)), nullptr) && ok;
  }
  if (SubfolderHasFiles(reference)) ok = CopyTree(SubfolderOf(reference), SubfolderOf(target)) && ok;
  return ok ? TRUE : FALSE;
}

BOOL CNX_DatabaseFileSet::RestoreSet(const CNX_FilePath& reference, const CNX_FilePath& target,
                                     const Progress& progress, CString& error) {
  for (int i = 0; i < kExtensionCount; ++i) {
    if (progress) {
      CString line;
      line.Format("Transfer %s file to:", (CString(reference.GetTitle()) + kExtensions[i]).GetString());
      progress(line, target.GetFullPath());
    }
    CString why;
    const CString from = FileOf(reference, i);
    if (!CopyOne(from, FileOf(target, i, SpellingOf(from)), &why) && kNeeded[i]) {
      error = why;
      return FALSE;
    }
  }
  if (SubfolderHasFiles(reference) && !CopyTree(SubfolderOf(reference), SubfolderOf(target))) {
    error = "The database folder could not be copied.";
    return FALSE;
  }
  return TRUE;
}

void CNX_DatabaseFileSet::DeleteSet(const CNX_FilePath& database) {
  for (int i = 0; i < kExtensionCount; ++i) {
    // Every spelling goes, not only the first one found.
    const CString spelt = SpeltFileOf(database, i);
    for (CString file = FindFileAnyCase(spelt); !file.IsEmpty() && DeleteFileIfPresent(file) == 0;
         file = FindFileAnyCase(spelt)) {
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(SubfolderOf(database).GetString(), ec);
}

CString CNX_DatabaseFileSet::ArchivePathOf(const CNX_FilePath& reference) {
  CString folder = reference.GetFolderPath();
  if (folder.IsEmpty() || folder.Right(1) != "/") folder += "/";
  return folder + "Backup.zip";
}

int CNX_DatabaseFileSet::ZipSet(const CNX_FilePath& reference, const Progress& progress, const char* targetShown) {
  CZipArchiveWriter writer;
  for (int i = 0; i < kExtensionCount; ++i) {
    const CString file = FileOf(reference, i);
    if (Exists(file)) {
      if (progress) {
        CString line;
        line.Format("Adding file, %s to :", (CString(reference.GetTitle()) + kExtensions[i]).GetString());
        progress(line, targetShown ? targetShown : "");
      }
      writer.AddFileToProcess(file);
    } else if (kNeeded[i]) {
      return -1;
    }
  }
  const CString archive = ArchivePathOf(reference);
  if (DeleteFileIfPresent(archive) != 0) return CZipArchiveWriter::kWriteFailed;
  writer.SetArchivePath(archive);
  writer.SetRecurse(false);
  writer.SetKeepFolderNames(false);
  int result = writer.Create();
  if (result == CZipArchiveWriter::kOk && SubfolderHasFiles(reference)) {
    // The subfolder's files are stored as "<title>/<path inside it>": the
    // writer hands the hook the full path without its leading slashes, and
    // only that subfolder's own path is cut, however the folders above it
    // are named (a database "Studio" may well sit in ".../Studio/").
    const std::string subfolder = SubfolderOf(reference).GetString();
    std::string prefix = subfolder + "/";
    prefix.erase(0, prefix.find_first_not_of('/'));
    const std::string title = std::string(reference.GetTitle()) + "/";
    writer.SetFilesToProcess({subfolder + "/*"});
    writer.SetRecurse(true);
    writer.SetKeepFolderNames(true);
    writer.SetRenameHook([prefix, title](std::string& stored) {
      if (stored.compare(0, prefix.size(), prefix) == 0) stored.replace(0, prefix.size(), title);
    });
    result = writer.Create();
  }
  return result;
}

int CNX_DatabaseFileSet::ExtractSet(const char* archive, const char* folder, const char* targetTitle,
                                    CString& error) {
  const std::string title = targetTitle ? targetTitle : "";
  return UnpackArchive(archive, folder, error, [&title](const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
      const size_t dot = name.rfind('.');
      const std::string own = dot == std::string::npos ? name : name.substr(0, dot);
      return own == title ? name : title + (dot == std::string::npos ? "" : name.substr(dot));
    }
    return title + name.substr(slash);
  });
}

int CNX_DatabaseFileSet::DeleteFileIfPresent(const char* path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path ? path : "", ec))) return 0;
  return fs::remove(path, ec) && !ec ? 0 : 1;
}
