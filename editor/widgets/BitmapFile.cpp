#include "editor/widgets/BitmapFile.h"

#include <cstring>
#include <memory>

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Dib.h"
#include "platform/ui/UiTypes.h"

namespace {

constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kPlainHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kMaxColors = 256;
constexpr std::size_t kChunk = 32767;

// Information headers read by their size: the plain one and its longer
// versions (the bit-mask, alpha-mask, V4 and V5 forms).
bool IsKnownHeaderSize(DWORD size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

bool IsValidFormat(const BITMAPINFOHEADER& h) {
  switch (h.biCompression) {
    case BI_RGB:
      return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 ||
             h.biBitCount == 24 || h.biBitCount == 32;
    // Run-length images are stored bottom-up only.
    case BI_RLE8: return h.biBitCount == 8 && h.biHeight > 0;
    case BI_RLE4: return h.biBitCount == 4 && h.biHeight > 0;
    case BI_BITFIELDS: return h.biBitCount == 16 || h.biBitCount == 32;
    default: return false;
  }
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
    const ULONGLONG fileSize = file.GetLength();
    file.SeekToBegin();
    BITMAPFILEHEADER fh;
    if (fileSize < kFileHeaderSize + sizeof(DWORD) || file.Read(&fh, kFileHeaderSize) != kFileHeaderSize) return nullptr;
    if (fh.bfType != BITMAP_SIGNATURE) return nullptr;
    // A file shorter than its header says was cut off.
    if (fh.bfSize > fileSize) return nullptr;

    DWORD headerSize = 0;
    if (file.Read(&headerSize, sizeof headerSize) != sizeof headerSize) return nullptr;
    if (headerSize == kCoreHeaderSize || !IsKnownHeaderSize(headerSize)) return nullptr;
    if (kFileHeaderSize + headerSize > fileSize) return nullptr;
    std::vector<BYTE> header(headerSize);
    std::memcpy(header.data(), &headerSize, sizeof headerSize);
    if (!ReadFileInChunks(file, header.data() + sizeof headerSize, headerSize - sizeof headerSize)) return nullptr;
    BITMAPINFOHEADER ih;
    std::memcpy(&ih, header.data(), sizeof ih);

    if (ih.biWidth <= 0 || ih.biHeight == 0 || ih.biHeight == LONG(0x80000000) || !IsValidFormat(ih)) return nullptr;
    const ULONGLONG height = ih.biHeight < 0 ? -static_cast<LONGLONG>(ih.biHeight) : ih.biHeight;
    // Nothing is allocated for a picture larger than any this program shows.
    if (!DibSizeAllowed(ih.biWidth, static_cast<long long>(height))) return nullptr;

    // Colours: the header's count, else a full table for 1, 4 and 8 bits.
    DWORD colors = ih.biClrUsed;
    if (colors == 0 && ih.biBitCount <= 8) colors = 1u << ih.biBitCount;
    if (colors > kMaxColors || (ih.biBitCount <= 8 && colors > (1u << ih.biBitCount))) return nullptr;
    // Bit-field images keep their three masks right behind the plain
    // header; the longer headers hold them inside.
    const DWORD masks = (ih.biCompression == BI_BITFIELDS && headerSize == kPlainHeaderSize) ? 12 : 0;
    const ULONGLONG tableBytes = static_cast<ULONGLONG>(colors) * 4 + masks;
    const ULONGLONG tableEnd = kFileHeaderSize + headerSize + tableBytes;
    if (tableEnd > fileSize) return nullptr;

    // Image size: the header's, else rows padded to 32 bits.
    const ULONGLONG rows = ((static_cast<ULONGLONG>(ih.biBitCount) * ih.biWidth + 31) / 32) * 4 * height;
    ULONGLONG imageSize = ih.biSizeImage;
    const bool compressed = ih.biCompression == BI_RLE4 || ih.biCompression == BI_RLE8;
    if (imageSize == 0) {
      if (compressed) return nullptr;  // nothing tells how long the runs are
      imageSize = rows;
    } else if (!compressed && imageSize < rows) {
      return nullptr;
    }
    const ULONGLONG bitsAt = fh.bfOffBits ? fh.bfOffBits : tableEnd;
    if (bitsAt < tableEnd || bitsAt > fileSize || imageSize > fileSize - bitsAt) return nullptr;

    ih.biClrUsed = colors;
    ih.biSizeImage = static_cast<DWORD>(imageSize);
    std::memcpy(header.data(), &ih, sizeof ih);

    auto block = std::make_unique<BitmapData>(static_cast<std::size_t>(headerSize + tableBytes + imageSize));
    BYTE* p = block->data();
    std::memcpy(p, header.data(), headerSize);
    // The colour table (after the masks of a bit-field image) follows the
    // header directly.
    if (!ReadFileInChunks(file, p + headerSize, static_cast<std::size_t>(tableBytes))) return nullptr;
    file.Seek(static_cast<LONGLONG>(bitsAt), CFile::begin);
    if (!ReadFileInChunks(file, p + headerSize + tableBytes, static_cast<std::size_t>(imageSize))) return nullptr;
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
