// Value texts of the panel file: integers (decimal or "0x" hexadecimal),
// the two colour forms and the database path held as a folder and a file
// name. Shared by the wizard's and the control program's readers so that
// both read the same text the same way.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// Integer text as panel files hold it: leading blanks, an optional sign,
// then decimal digits or "0x"/"0X" and hexadecimal digits; reading stops at
// the first other character. Decimal values beyond the int range saturate;
// hexadecimal ones keep their low 32 bits (colours 0x00BBGGRR and above fit).
// FALSE, value untouched, when the text holds no digit at all.
BOOL ParsePanelInt(const char* text, int& value);

// A colour component as the panel files keep it: the number's low 8 bits.
inline BYTE LowByte(long long v) { return static_cast<BYTE>(static_cast<unsigned long long>(v) & 0xFF); }

// "r,g,b" as the lock and protect colours are written.
CString FormatColorTriple(COLORREF color);
// Scans "%d,%d,%d" into the colour, each component kept as its low 8 bits;
// components the text does not give keep the colour's own. Returns how many
// components were read.
int ParseColorTriple(const char* text, COLORREF& color);
// One number in the 0x00BBGGRR layout, written "0x%08X".
CString FormatColorHex(COLORREF color);

// Both separators count in database paths: files written on Windows hold
// '\', ours '/'.

// The [DatabasePath] keys of a database path: "Path" is the text before the
// last separator, "FileName" the rest. A path without a separator gives an
// empty "Path"; a file in the root folder keeps the separator alone as
// "Path" so that the join gives the same path back.
void SplitDatabasePath(const char* databasePath, CString& folder, CString& fileName);

// The database path of the [DatabasePath] keys. A "Path" of ".." alone or
// beginning with ".." and a separator is relative to the panel file's
// folder: one folder up from it, then the rest of "Path". A separator is put
// between folder and name unless the folder already ends in one; it is '\'
// when the folder holds only that kind, otherwise '/'. An empty folder gives
// the file name alone.
CString JoinDatabasePath(const char* folder, const char* fileName, const char* panelPath);
// The folder part of that rule alone: a "Path" of ".." or beginning with
// ".." and a separator taken one folder up from the panel file's folder.
CString ResolveDatabaseFolder(const char* folder, const char* panelPath);
