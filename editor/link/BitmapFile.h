// Reading a bitmap file (the Windows BMP format) into one packed block: the
// 40-byte information header (its colour count and image size filled in
// when the file left them 0), the colour table (colour count x 4 bytes) and
// the pixel bits (image size bytes). The editor's panel pictures are drawn
// from such blocks.
//
// Every size the file gives is checked against the file's length before
// anything is allocated, so a damaged or hostile header never allocates
// more than the file could fill. Files with the 12-byte core header are
// refused; 16- and 32-bit bitmaps with colour count 0 have no colour table;
// a negative height (top-down bitmap) counts by its magnitude; more than
// 256 colours in use is refused.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class CFile;

// The packed bitmap; owned by the caller, freed with FreeBitmapData.
using BitmapData = std::vector<BYTE>;

// Opens, reads and closes the file; null when it cannot be opened or is not
// accepted.
BitmapData* ReadBitmapFile(const char* lpszPath);
// Reads a bitmap from the start of an open file; null on any failure.
BitmapData* ReadBitmapFromFile(CFile& file);
// Reads nBytes in pieces of at most 32767 bytes; FALSE as soon as one piece
// comes back short.
BOOL ReadFileInChunks(CFile& file, BYTE* pDest, std::size_t nBytes);
void FreeBitmapData(BitmapData* pData);
