// The one way a program replaces a file it owns: the bytes go to a
// temporary file beside the target ("<target>.tmp<16 hex digits>"), are
// synced to the disk, and the temporary file is renamed over the target;
// the folder is synced after the rename. A crash, a kill or a power loss
// then leaves the old file or the new one, never a part of either.
//
// The new file is the old one's as the file system keeps it: a symbolic
// link is written through (its target is replaced, the link stays), the
// old file's mode and group are kept, and a file the user may not write
// (or that has no write bit, root's too) is refused by name, although the folder would let the rename replace it.
#pragma once

#include <cstddef>

#include "platform/core/String.h"

// The file a write of target replaces: the end of its chain of symbolic
// links (a dangling link's target is made), or target itself.
CString SafeWriteTarget(const char* target);

// True for an existing file that a write does not replace: one without any
// write bit (read-only, as the attribute is on Windows, for root too) or
// one this user may not write. Writers that keep going without the file
// (a panel file's remembered choices) skip it; SafeWriteWhole refuses it.
bool IsReadOnlyFile(const char* path);
// The refusal of a read-only file ("cannot write <path>: Permission
// denied"), or empty when a write may replace it.
CString WhyNotWritable(const char* path);

// Makes an empty file readable and writable by its owner alone (0600) where
// none is, so that what is written into it later keeps that mode; an
// existing file is left as it is. False when none could be made.
bool MakeOwnerOnlyFileIfMissing(const char* path);

// A fresh temporary name beside the target that no other writer picks.
CString SafeTempNameFor(const char* target);

// True when the file name (no folder) is one SafeTempNameFor made; target
// gets the name it was made for ("demo.dev" of "demo.dev.tmp43f30b95f5d5e78b").
bool IsSafeTempName(const char* fileName, CString* target = nullptr);

// Writes the bytes to a new temporary file beside the target (beside a
// link's target) with the mode and group of the file it will replace (a
// file that is not there yet gets the umask's mode, or 0600 for ownerOnly:
// a file that holds passwords or their hashes), and syncs it; temp gets
// its path. A target the user may not write is refused
// ("cannot write <target>: Permission denied"). On failure the temporary file is removed and why says
// which file and what the system answered.
bool WriteSafeTemp(const char* target, const void* data, std::size_t size, CString& temp, CString* why = nullptr,
                   bool ownerOnly = false);

// Renames a synced temporary file over its target and syncs the folder.
bool ReplaceWithSafeTemp(const char* temp, const char* target, CString* why = nullptr);

// Both steps: the target holds the bytes, or is untouched.
bool SafeWriteWhole(const char* target, const void* data, std::size_t size, CString* why = nullptr,
                    bool ownerOnly = false);

// Syncs a folder, so the renames and removals in it survive a power loss.
bool SyncFolder(const char* folder);
