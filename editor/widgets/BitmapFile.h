// Reading a bitmap file (the Windows BMP format) into one packed block: the
// information header (its colour count and image size filled in when the
// file left them 0), the colour table (after the three masks of a bit-field
// image with the plain header) and the pixel bits (image size bytes). The
// editor's bitmap class (CNX_DIBitmap) loads its pictures through it.
//
// Every size the file gives is checked against the file's length, and the
// picture's size against the largest this program draws, before anything is
// allocated, so a damaged or hostile header never allocates more than the
// file could fill. Accepted: the 40-byte information header and its longer
// forms (52, 56, 108 and 124 bytes, kept as the file has them); 1, 4, 8, 16,
// 24 and 32 bits uncompressed, run-length 4 and 8 bits stored bottom-up,
// bit fields of 16 and 32 bits. Refused: the 12-byte core header, more than
// 256 colours, more colours than the bit count can index, an image size
// smaller than its rows. A negative height (top-down bitmap) counts by its
// magnitude; 16-, 24- and 32-bit bitmaps with colour count 0 have no colour
// table.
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
