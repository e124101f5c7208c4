// How a path from the command line, a stored file or a dialog becomes a path
// on this machine, and how a file is found whatever the case of its name.
// The suite's files were made on Windows, where the case of a name does not
// matter, "..\\x" and "C:\\x" mean something and paths are short; on Linux
// every one of those is a rule of its own, and this is the one place that
// keeps them. Every reader and writer of a file goes through here.
//
//   - A file is found whatever the case of any part of its path
//     (FindFileAnyCase). A file the programs write keeps the name it already
//     has when one exists under another spelling, and is otherwise written in
//     the spelling the caller gives (MatchFileCase): one file per name,
//     never "DEMO.DEV" and "DEMO.dev" side by side.
//   - A path from the command line is made absolute once, against the
//     current folder, where it is parsed (AbsolutePath).
//   - A path stored in a file is resolved against the absolute folder of the
//     file that holds it: '\\' is a separator, "." and ".." are steps
//     (ResolveStoredPath).
//   - A ".." is taken as the file system takes it, against the real folder
//     before it, whenever that folder exists: after a linked folder it leads
//     to the parent of the link's target, not back over the link's name.
//   - A companion file found under another spelling belongs to this file
//     only while no other file of this kind beside it has that spelling
//     (CompanionFile): "studio.da4" never takes "Studio.ics" from a
//     "Studio.da4" in the same folder.
//   - A Windows drive path ("C:\\x", "C:x") or share ("\\\\server\\x") names
//     nothing here: it is refused by name, never taken relative to the
//     current folder.
//   - Paths are never cut: one longer than the system's limit is refused.
//   - Two paths name one file when the file system says so (links, "./"
//     steps), not when their texts match (IsSameFile).
#pragma once

#include "platform/core/String.h"

// The longest path the system opens, terminator excluded.
int MaxLocalPathLength();

// True for "C:", "C:\\x", "C:x" and "\\\\server\\share": Windows forms
// that have no meaning on this machine.
bool IsWindowsDrivePath(const char* path);

// The same path with '\\' turned into '/', "." steps and doubled
// separators dropped and ".." steps taken against the folder before them
// (a ".." above the root stays at the root; a relative path keeps the ".."
// it cannot take). Touches no disk.
CString LexicallyNormalPath(const char* path);

// The existing file or folder that the path names, compared without regard
// to the case of any part that does not exist as spelt: "db/DEMO.DEV" finds
// "db/demo.dev" and "DB/Demo.Dev". The exact spelling wins when it exists;
// among other spellings the first in byte order does, so the answer never
// depends on the order of a folder. A ".." step is taken on disk when the
// folder before it exists (by its text otherwise). Empty when nothing
// matches.
CString FindFileAnyCase(const char* path);

// The path to read or write for a file that the caller spells as given:
// the existing file whatever its case (FindFileAnyCase), else the path as
// given (its folders in the spelling they exist under).
CString MatchFileCase(const char* path);

// A companion file of another one, named after it with another extension
// ("<database>.dev"; "" for a folder of its name): the exact spelling when
// it exists, else the first other spelling in byte order that is not the
// companion of another file beside it with this file's extension ("Studio.ics"
// is Studio.da4's while "Studio.da4" exists), else the name as spelt in its
// folder's real spelling.
CString CompanionFile(const char* path, const char* extension);

// The folder named after a file, beside it ("<folder>/<title>" of a
// database, its work folder), found as CompanionFile finds a companion.
CString CompanionFolder(const char* path);

// A path given on a command line or typed by a user: '\\' and '/' both
// separate, unless the path names an existing file as given (a '\\' is a
// legal byte of a name here: "a\\b.pan" is that file), a relative path is
// taken against the current folder, the result is lexically normal. Empty,
// with the reason in *why, for an empty path, a Windows drive path or one
// longer than the system's limit.
CString AbsolutePath(const char* path, CString* why = nullptr);

// A path stored in a file (a panel file's database folder, an ini file's log
// file): '\\' and '/' both separate, a relative path is taken against
// baseFolder (itself made absolute), the result is lexically normal and
// found whatever its case (MatchFileCase). False, with the reason in *why
// ("\"C:\\Router\" is a Windows drive path; it names nothing on this
// machine."), for an empty path, a Windows drive path or one longer than the
// system's limit; out is then empty.
bool ResolveStoredPath(const char* stored, const char* baseFolder, CString& out, CString* why = nullptr);

// The absolute folder of a file (the current folder's form when the path
// has none).
CString AbsoluteFolderOf(const char* file);

// True when both paths name one file, however they are spelt ("./" steps,
// symbolic links, relative or absolute). Paths of files that do not exist
// (yet) are compared by their real folders and names.
bool IsSameFile(const char* a, const char* b);

// A path as a label, a menu or a message shows it: texts on screen are in
// the router's code page (Latin-1) while paths are the file system's UTF-8
// bytes, so "Studio \xc3\x9c" becomes "Studio \xdc"; a character beyond
// Latin-1 shows as '?'. Bytes that are not UTF-8 are kept as they are. For
// showing only: the result may name no file.
CString PathAsLabel(const char* path);
