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

// The database path of the [DatabasePath] keys as a path on this machine.
// "Path" and "FileName" may use either separator; a relative "Path" (".."
// steps included) is taken against the absolute folder of the panel file,
// and an empty one means that folder. The file is found whatever its case.
// Empty, and TRUE, when both keys are empty. FALSE, out empty and the
// reason in *why, for a Windows drive path ("C:\\Router") or a path longer
// than the system's limit: never resolved against the current folder, never
// cut.
BOOL ResolveDatabasePath(const char* folder, const char* fileName, const char* panelPath, CString& out,
                         CString* why = nullptr);
// The same path, or "" when it is refused.
CString JoinDatabasePath(const char* folder, const char* fileName, const char* panelPath);
// The folder part of that rule alone: "Path" as an absolute folder (the
// panel file's own for an empty one); FALSE as above.
BOOL ResolveDatabaseFolder(const char* folder, const char* panelPath, CString& out, CString* why = nullptr);
