// CNX_DatabaseFileSet: the files a database is made of and the copies the
// backup and the restore make of them. A database <folder>/<title>.da4 owns
// up to eleven files <folder>/<title><extension> and an optional subfolder
// <folder>/<title>/ with any content. No window here: the dialogs show the
// progress lines the callback gets.
#pragma once

#include <functional>

#include "platform/core/String.h"

class CNX_FilePath;

class CNX_DatabaseFileSet {
 public:
  static constexpr int kExtensionCount = 11;
  // The extension every path is set back to after a walk over the table.
  static constexpr int kDatabaseExtension = 5;
  static const char* Extension(int nIndex);
  // Whether an archive cannot be made without the file.
  static bool IsNeededForArchive(int nIndex);

  // Gets the progress line's two texts.
  using Progress = std::function<void(const CString& first, const CString& second)>;

  // TRUE when the database's subfolder holds a file anywhere below it.
  static bool SubfolderHasFiles(const CNX_FilePath& database);
  // TRUE when both paths name one file, however they are spelt ("./"
  // steps, links); paths of files that do not exist yet are compared by
  // their real folders and names.
  static bool IsSameFile(const char* a, const char* b);
  static BOOL FolderExists(const char* folder);

  // Copies the existing files of the set to the target's folder under the
  // target's title, then the subfolder as <target title>/. TRUE when all
  // was copied.
  static BOOL CopySet(const CNX_FilePath& reference, const CNX_FilePath& target, const char* lineFormat,
                      const Progress& progress);
  // What a database saved under a new name takes from the old one before
  // the save writes its own files over them: every existing file of the set
  // but the database file (the engine writes that) and the GPI panel file
  // (the save copies it under its own spelling), then the subfolder,
  // whatever the devices left there. The backup packs the same. TRUE when
  // all was copied.
  static BOOL CopyForNewName(const CNX_FilePath& reference, const CNX_FilePath& target);
  // Copies every file of a set, the needed ones first failing the copy
  // (error holds the system's text), then the subfolder.
  static BOOL RestoreSet(const CNX_FilePath& reference, const CNX_FilePath& target, const Progress& progress,
                         CString& error);
  // Packs the set into <folder>/Backup.zip (replaced when present): the
  // files under their own names, the subfolder's files as
  // <title>/<path>. 0, -1 when a needed file is missing (no archive), or
  // the writer's failure.
  static int ZipSet(const CNX_FilePath& reference, const Progress& progress, const char* targetShown);
  // The archive made by ZipSet.
  static CString ArchivePathOf(const CNX_FilePath& reference);
  // Unpacks a backup archive into the folder, renaming it to the target
  // title: a file directly in the archive gets the title (extension kept),
  // the first folder of a stored path becomes the title. Untrusted
  // archives are refused whole. 0 on success.
  static int ExtractSet(const char* archive, const char* folder, const char* targetTitle, CString& error);
  // Removes the file when it exists; 1 only when the removal failed.
  static int DeleteFileIfPresent(const char* path);
  // Removes every file of a set and its subfolder (what is missing is
  // skipped, failures ignored).
  static void DeleteSet(const CNX_FilePath& database);
};
