#include "editor/link/BitmapFile.h"

#include <cstring>
#include <memory>

#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;
constexpr WORD kSignature = 0x4D42;  // "BM"
constexpr DWORD kMaxColors = 256;
constexpr std::size_t kChunk = 32767;

template <class T>
T Get(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void Put(BYTE* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace

BOOL ReadFileInChunks(CFile& file, BYTE* pDest, std::size_t nBytes) {
  while (nBytes > 0) {
    const UINT piece = static_cast<UINT>(nBytes < kChunk ? nBytes : kChunk);
    if (file.Read(pDest, piece) != piece) return FALSE;
    pDest += piece;
    nBytes -= piece;
  }
  return TRUE;
}

BitmapData* ReadBitmapFromFile(CFile& file) {
  try {
    const ULONGLONG fileLength = file.GetLength();
    file.SeekToBegin();
    BYTE fileHeader[kFileHeaderSize];
    if (file.Read(fileHeader, kFileHeaderSize) != kFileHeaderSize) return nullptr;
    if (Get<WORD>(fileHeader) != kSignature) return nullptr;
    const DWORD bitsOffset = Get<DWORD>(fileHeader + 10);

    BYTE info[kInfoHeaderSize];
    if (file.Read(info, kInfoHeaderSize) != kInfoHeaderSize) return nullptr;
    if (Get<DWORD>(info) == kCoreHeaderSize) return nullptr;
    const LONG width = Get<LONG>(info + 4);
    const LONG height = Get<LONG>(info + 8);
    const WORD bitCount = Get<WORD>(info + 14);
    DWORD colorsUsed = Get<DWORD>(info + 32);
    DWORD imageSize = Get<DWORD>(info + 20);
    if (width < 0) return nullptr;

    // Colour count: the header's, else a full table for up to 8 bits;
    // 16, 24 and 32 bits have none.
    ULONGLONG colors = colorsUsed;
    if (colorsUsed == 0) colors = bitCount <= 8 ? (1ull << bitCount) : 0;
    if (colors > kMaxColors) return nullptr;
    if (colorsUsed == 0) Put<DWORD>(info + 32, static_cast<DWORD>(colors));

    // Image size: rows padded to 4 bytes, by the height's magnitude.
    ULONGLONG size = imageSize;
    if (size == 0) {
      const ULONGLONG rows = height < 0 ? static_cast<ULONGLONG>(-static_cast<LONGLONG>(height)) : height;
      size = ((static_cast<ULONGLONG>(bitCount) * static_cast<ULONGLONG>(width) + 31) / 32) * 4 * rows;
      if (size > 0xFFFFFFFFull) return nullptr;
      Put<DWORD>(info + 20, static_cast<DWORD>(size));
    }

    // Everything must be in the file before anything is allocated.
    const ULONGLONG tableBytes = colors * 4;
    const ULONGLONG tableEnd = kFileHeaderSize + kInfoHeaderSize + tableBytes;
    if (tableEnd > fileLength) return nullptr;
    const ULONGLONG bitsAt = bitsOffset ? bitsOffset : tableEnd;
    if (bitsAt > fileLength || size > fileLength - bitsAt) return nullptr;

    auto block = std::make_unique<BitmapData>(static_cast<std::size_t>(kInfoHeaderSize + tableBytes + size));
    BYTE* p = block->data();
    std::memcpy(p, info, kInfoHeaderSize);
    if (!ReadFileInChunks(file, p + kInfoHeaderSize, static_cast<std::size_t>(tableBytes))) return nullptr;
    if (bitsOffset) file.Seek(static_cast<LONGLONG>(bitsOffset), CFile::begin);
    if (!ReadFileInChunks(file, p + kInfoHeaderSize + tableBytes, static_cast<std::size_t>(size))) return nullptr;
    return block.release();
  } catch (CException&) {
    return nullptr;
  }
}

BitmapData* ReadBitmapFile(const char* lpszPath) {
  if (!lpszPath) return nullptr;
  CFile file;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
  BitmapData* data = ReadBitmapFromFile(file);
  file.Close();
  return data;
}

void FreeBitmapData(BitmapData* pData) { delete pData; }
