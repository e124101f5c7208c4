// CNX_FilePath: a file path split into drive, folder, name and extension,
// with the fixed length limits of the suite's path fields. Both '/' and '\\'
// separate folders; on Linux the drive is always empty. A setter whose text
// would not fit refuses it, returns 0 and leaves the path as it was, so the
// rebuilt full path always stays below MAX_PATH characters.
#pragma once

#include "platform/core/WinTypes.h"

class CNX_FilePath {
 public:
  static constexpr int kPathSize = 260;  // full path and file name fields
  static constexpr int kDriveSize = 3;
  static constexpr int kPartSize = 256;  // folder, name and extension fields

  CNX_FilePath();
  // Splits a full path of at most 259 characters; a longer one leaves the
  // object empty.
  explicit CNX_FilePath(const char* path);
  ~CNX_FilePath() = default;

  // Fewer than 260 characters, else 0 and nothing changes.
  int SetPath(const char* path);
  // Drive + folder + name + extension (rebuilt on every change).
  const char* GetFullPath() const { return m_full; }

  // The extension with its dot (fewer than 256 characters).
  int SetExtension(const char* ext);
  const char* GetExtension() const { return m_ext; }
  // Takes name and extension of another path or of a bare file name (fewer
  // than 260 characters).
  int SetNameFrom(const char* path);
  // Name and extension.
  const char* GetFileName() const { return m_fileName; }
  // Drive and folder without the trailing separator ("/" stays for the root).
  const char* GetFolderPath() const { return m_folderPath; }
  const char* GetFolder() const { return m_folderPath; }
  // The name without extension.
  const char* GetTitle() const { return m_name; }
  const char* GetDrive() const { return m_drive; }

  // The folder part, with its trailing separator when it has one.
  const char* GetFolderPart() const { return m_folder; }
  // Replaces the folder (fewer than 256 characters). A folder without a
  // trailing separator gets one, so that the name still follows a separator.
  int SetFolder(const char* folder);
  // Appends text to the folder part as it is.
  int AppendToFolder(const char* text);
  // Replaces the name without extension (fewer than 256 characters).
  int SetTitle(const char* title);

  // True when both full paths are the same text.
  bool IsSamePath(const CNX_FilePath& other) const;
  bool IsSamePath(const char* path) const;

  void Clear();

  static bool IsSeparator(char c) { return c == '/' || c == '\\'; }

 private:
  // Length of drive + folder + name + ext if one part were replaced by a
  // text of the given length; the rebuilt path must stay below kPathSize.
  int RebuiltLength(int folderLen, int nameLen, int extLen) const;
  // Refreshes the full path, the file name and the folder path from the parts.
  void Rebuild();

  char m_full[kPathSize];
  char m_fileName[kPathSize];
  char m_folderPath[kPathSize];
  char m_drive[kDriveSize];
  char m_folder[kPartSize];
  char m_name[kPartSize];
  char m_ext[kPartSize];
};
