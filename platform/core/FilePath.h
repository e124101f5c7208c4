// Path text helpers. Paths in the suite's stored files and texts were written
// on Windows, so every helper here accepts both '\\' and '/' as separators.
// None of them ever changes the case of a letter (Linux file names are
// case-sensitive), and none of them touches the disk.
//
// Drive letters do not exist on Linux: a leading "C:" gets no special
// meaning. It stays part of the first path component ("C:\\a\\b.txt" has the
// folder "C:\\a"), so a Windows path survives splitting and joining unchanged
// and simply names nothing on this machine.
#pragma once

#include "platform/core/String.h"

// The parts of a path. For "dir\\sub/name.tar.gz": folder "dir\\sub",
// name "name.tar.gz", title "name.tar", extension ".gz".
struct SplitPathParts {
  CString folder;     // without a trailing separator, except a root ("/", "\\")
  CString name;       // last component; empty when the path ends in a separator
  CString title;      // name without its extension
  CString extension;  // from the last '.' of the name, dot included; may be empty
};

inline bool IsPathSeparator(char ch) { return ch == '/' || ch == '\\'; }

SplitPathParts SplitPath(const char* path);

// Shorthands for the parts of SplitPath.
CString PathFolder(const char* path);
CString PathFileName(const char* path);
CString PathFileTitle(const char* path);
CString PathExtension(const char* path);

// Index of the last separator ('/' or '\\'), -1 if none.
int PathLastSeparator(const char* path);

// Joins a folder and a relative name with one '/' between them (none is
// added when the folder already ends in a separator). An empty folder gives
// the name; an absolute name ('/' first) is returned as it is.
CString PathJoin(const char* folder, const char* name);

// Turns every '\\' into '/': the form to hand to the file system.
CString NormalizeSeparators(const char* path);

// True for a path that starts with a separator.
bool IsAbsolutePath(const char* path);

// The same path with another extension (dot included, or "" to drop it).
CString PathReplaceExtension(const char* path, const char* extension);

// Removes trailing separators, keeping a lone root.
CString PathStripTrailingSeparators(const char* path);
