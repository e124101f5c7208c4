/*
 * Loads and saves bitmap files, decodes their stored bits to 32-bit pictures and converts between
 * such bits and bitmap handles. CDib::Read passes the file's bytes to ReadFromMemory, which checks
 * the sizes and fills m_info (header and colour table) and m_bits; the getters read from these
 * two. GetPixel takes simple formats straight from m_bits and leaves the others to Decode, which
 * CreateBitmap uses too. Decode runs DibToImage once and keeps the result in m_decoded until
 * Clear. CreateDIBitmap and GetDIBits work on the caller's own headers, without a CDib.
 */
#include "platform/ui/Dib.h"

#include <QImage>

#include <cstdio>
#include <cstring>

#include "platform/core/File.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

// The shortest header that carries the three bit-field masks itself.
static constexpr DWORD kMaskedHeaderSize = sizeof(BITMAPINFOHEADER) + 12;

namespace uiqt {

namespace {

// A count of 0 in the header stands for the full table of the depth, so 4 bits give 16 colours;
// above 8 bits there is no table. The cap of 256 matches the largest index a byte can hold.
int ColorCountOf(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed != 0) return static_cast<int>(std::min<DWORD>(h.biClrUsed, 256));
  if (h.biBitCount <= 8) return 1 << h.biBitCount;
  return 0;
}

// Expands RLE-compressed rows (the first is the bottom one unless topDown)
// into the picture through the colour table. The picture is filled with
// colour 0 first, so the work beyond that follows the runs, not the size a
// few bytes may claim.
void DecodeRle(const BYTE* src, size_t size, bool rle4, const QRgb* colors, bool topDown, QImage& img) {
  const int width = img.width(), height = img.height();
  img.fill(colors[0]);
  int x = 0, y = 0;
  size_t i = 0;
  QRgb* line = nullptr;
  int lineOf = -1;
  // Pixels outside the picture are dropped, but x still advances, so a run past the right edge
  // cannot spill into the next row. The row pointer is fetched again only when y has changed.
  auto put = [&](BYTE v) {
    if (x < width && y < height) {
      if (lineOf != y) {
        line = reinterpret_cast<QRgb*>(img.scanLine(topDown ? y : height - 1 - y));
        lineOf = y;
      }
      line[x] = colors[v];
    }
    ++x;
  };
  // Each code takes two bytes, so a single byte left at the end is ignored. Rows the data never
  // reaches keep colour 0.
  while (i + 1 < size && y < height) {
    BYTE count = src[i], value = src[i + 1];
    i += 2;
    if (count > 0) {
      // In RLE4 the two halves of the value alternate, high one first: count 5 with value 0xA3
      // gives A, 3, A, 3, A.
      for (int k = 0; k < count; ++k) put(rle4 ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      // The two bytes of the offset must be present as well; data that ends here ends the picture.
      // The move counts in stored rows, so in a bottom-up picture it goes upwards on screen.
      if (i + 1 >= size) break;
      x += src[i];
      y += src[i + 1];
      i += 2;
    } else {  // absolute run
      int n = value;
      if (rle4) {
        // Two pixels share a byte, so 5 pixels take 3 bytes. Absolute runs are padded to an even
        // length, which makes i skip 4 here.
        size_t bytes = static_cast<size_t>((n + 1) / 2);
        for (int k = 0; k < n && i + static_cast<size_t>(k / 2) < size; ++k) {
          BYTE b = src[i + static_cast<size_t>(k / 2)];
          put((k & 1) ? (b & 0x0F) : (b >> 4));
        }
        i += (bytes + 1) & ~size_t{1};
      } else {
        // The test against size stops a run that claims more pixels than there are bytes. Skipping
        // the pad byte (3 pixels take 4 bytes) keeps the next code aligned.
        for (int k = 0; k < n && i + static_cast<size_t>(k) < size; ++k) put(src[i + static_cast<size_t>(k)]);
        i += (static_cast<size_t>(n) + 1) & ~size_t{1};
      }
    }
  }
}

// Position of the lowest set bit: 0x03E0 gives 5. An empty mask must return early, as the loop
// would never find a set bit.
int MaskShift(DWORD mask) {
  int s = 0;
  if (!mask) return 0;
  while (!(mask & 1)) { mask >>= 1; ++s; }
  return s;
}

// Counts the unbroken ones from the lowest set bit up, so 0x7C00 gives 5. Bits above a gap in the
// mask are not counted.
int MaskBits(DWORD mask) {
  mask >>= MaskShift(mask);
  int n = 0;
  while (mask & 1) { mask >>= 1; ++n; }
  return n;
}

// Stretches a channel to 0..255 with rounding, so that the largest value becomes exactly 255: of 5
// bits, 31 gives 255 and 16 gives (16 * 255 + 15) / 31 = 132. Wider channels keep their top eight
// bits, and a channel without a mask is 0.
BYTE Scale(DWORD v, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<BYTE>(v >> (bits - 8));
  DWORD max = (1u << bits) - 1;
  return static_cast<BYTE>((v * 255 + max / 2) / max);
}

}  // namespace

// Converts stored bits to a 32-bit picture (top row first). Returns a null
// image when the data is short or the format unknown.
QImage DibToImage(const BITMAPINFOHEADER* h, const RGBQUAD* colors, int nColors, const BYTE* bits,
                  size_t bitsSize) {
  if (!h || !bits) return {};
  const int w = h->biWidth;
  const bool topDown = h->biHeight < 0;
  const int ht = topDown ? -h->biHeight : h->biHeight;
  const int bpp = h->biBitCount;
  // These limits come before the row arithmetic and the allocation, which both depend on a sane
  // width and height.
  if (w <= 0 || ht <= 0 || w > 32767 || ht > 32767 || !DibSizeAllowed(w, ht)) return {};
  const bool rle = h->biCompression == BI_RLE8 || h->biCompression == BI_RLE4;
  // The format and the size of uncompressed rows are checked before the
  // picture is allocated.
  if (rle) {
    if ((h->biCompression == BI_RLE8 && bpp != 8) || (h->biCompression == BI_RLE4 && bpp != 4)) return {};
  } else if (h->biCompression == BI_BITFIELDS) {
    if (bpp != 16 && bpp != 32) return {};
  } else if (h->biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    return {};
  }
  const DWORD stride = DibRowBytes(w, bpp);
  // The length of RLE data does not follow from the picture's size, so it is exempt here;
  // DecodeRle checks against bitsSize as it goes.
  if (!rle && static_cast<size_t>(stride) * ht > bitsSize) return {};
  // Every index a byte can hold, looked up once: a picture of millions of
  // pixels then costs one load per pixel. Indexes beyond the table are black.
  QRgb colorAt[256];
  for (int i = 0; i < 256; ++i)
    colorAt[i] = i < nColors && colors ? qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue) : qRgb(0, 0, 0);

  if (rle) {
    QImage img(w, ht, QImage::Format_RGB32);
    if (img.isNull()) return {};
    DecodeRle(bits, bitsSize, h->biCompression == BI_RLE4, colorAt, topDown, img);
    return img;
  }

  // Defaults for BI_RGB: five bits per channel at 16 bits per pixel, eight at 32. BI_BITFIELDS
  // replaces them below; the 24-bit and indexed cases don't use masks.
  DWORD rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
  if (bpp == 32) { rMask = 0x00FF0000; gMask = 0x0000FF00; bMask = 0x000000FF; }
  if (h->biCompression == BI_BITFIELDS) {
    // The longer headers hold the masks inside, at byte 40; a plain header
    // has them where the colour table would start.
    const BYTE* m = h->biSize >= kMaskedHeaderSize ? reinterpret_cast<const BYTE*>(h) + sizeof(BITMAPINFOHEADER)
                                                   : reinterpret_cast<const BYTE*>(colors);
    if (!m) return {};
    std::memcpy(&rMask, m, 4);
    std::memcpy(&gMask, m + 4, 4);
    std::memcpy(&bMask, m + 8, 4);
  }
  // Worked out once per picture, since the pixel loop needs them for every pixel.
  const int rs = MaskShift(rMask), gs = MaskShift(gMask), bs = MaskShift(bMask);
  const int rb = MaskBits(rMask), gb = MaskBits(gMask), bb = MaskBits(bMask);

  QImage img(w, ht, QImage::Format_RGB32);
  if (img.isNull()) return {};
  for (int row = 0; row < ht; ++row) {
    const BYTE* src = bits + static_cast<size_t>(stride) * row;
    // The first stored row of a bottom-up picture is the lowest one: with 100 rows, row 0 goes to
    // y 99.
    int y = topDown ? row : ht - 1 - row;
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      switch (bpp) {
        // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
        case 1: line[x] = colorAt[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: line[x] = colorAt[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)]; break;
        case 8: line[x] = colorAt[src[x]]; break;
        case 16: {
          // Put together from bytes, low one first. With the default masks 0x03E0 is pure green:
          // shifted by 5 it is 31, which Scale turns into 255.
          DWORD v = static_cast<DWORD>(src[2 * x] | (src[2 * x + 1] << 8));
          line[x] = qRgb(Scale((v & rMask) >> rs, rb), Scale((v & gMask) >> gs, gb), Scale((v & bMask) >> bs, bb));
          break;
        }
        case 24: line[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 32: {
          DWORD v;
          std::memcpy(&v, src + 4 * x, 4);
          line[x] = qRgb(Scale((v & rMask) >> rs, rb), Scale((v & gMask) >> gs, gb), Scale((v & bMask) >> bs, bb));
          break;
        }
        default: return {};
      }
    }
  }
  return img;
}

// For a packed header whose colour table follows at biSize. The length of the bits is taken from
// biSizeImage, or from the row size when that is 0, so the caller must provide that many bytes. A
// biSizeImage too small for uncompressed rows yields a null image.
QImage DibToImage(const BITMAPINFO* bmi, const void* bits) {
  if (!bmi) return {};
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  const int w = h.biWidth;
  const int ht = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  size_t size = h.biSizeImage ? h.biSizeImage : static_cast<size_t>(DibRowBytes(w, h.biBitCount)) * ht;
  const auto* colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(bmi) + h.biSize);
  return DibToImage(&h, colors, ColorCountOf(h), static_cast<const BYTE*>(bits), size);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CDib

// A decoded picture is kept whole (it is no larger than the QImage a single
// decode makes anyway), so every pixel after the first costs a look-up.
struct CDib::Decoded {
  QImage image;
};

// A failed decode is kept as well, as a null image, so it is not repeated for every pixel; callers
// must test isNull.
const CDib::Decoded& CDib::Decode() const {
  if (!m_decoded) {
    auto decoded = std::make_shared<Decoded>();
    decoded->image = uiqt::DibToImage(GetHeader(), GetColors(), GetColorCount(), GetBits(), m_bits.size());
    m_decoded = std::move(decoded);
  }
  return *m_decoded;
}

// All three go together: a decoded picture left behind would answer for the next file's pixels.
void CDib::Clear() {
  m_info.clear();
  m_bits.clear();
  m_decoded.reset();
}

// The old picture is dropped before anything can fail, so after FALSE the object is empty.
BOOL CDib::Read(LPCSTR lpszPath) {
  Clear();
  if (!lpszPath) return FALSE;
  FILE* f = OpenRegularStream(lpszPath, "rb");
  if (!f) return FALSE;
  std::vector<BYTE> data;
  BYTE buf[32768];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return ReadFromMemory(data.data(), data.size());
}

BOOL CDib::ReadFromMemory(const void* data, size_t size) {
  Clear();
  const BYTE* p = static_cast<const BYTE*>(data);
  if (!p || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return FALSE;
  BITMAPFILEHEADER fh;
  // The headers are copied out because the data need not be aligned: the info header starts at
  // byte 14 of the file.
  std::memcpy(&fh, p, sizeof fh);
  if (fh.bfType != BITMAP_SIGNATURE) return FALSE;
  BITMAPINFOHEADER ih;
  std::memcpy(&ih, p + sizeof fh, sizeof ih);
  if (ih.biSize < sizeof(BITMAPINFOHEADER) || ih.biSize > 1024) return FALSE;
  // A negative height marks a top-down picture and is allowed; zero is not.
  if (ih.biWidth <= 0 || ih.biHeight == 0 || ih.biWidth > 32767 || ih.biHeight > 32767 || ih.biHeight < -32767)
    return FALSE;
  const int ht = ih.biHeight < 0 ? -ih.biHeight : ih.biHeight;
  if (!DibSizeAllowed(ih.biWidth, ht)) return FALSE;
  // Fill in the counts the file may leave at 0, as readers of the format do.
  if (ih.biClrUsed == 0 && ih.biBitCount <= 8) ih.biClrUsed = 1u << ih.biBitCount;
  // Together with the limit on biSize this keeps m_info small: the table takes at most 256 * 4 =
  // 1024 bytes.
  if (ih.biClrUsed > 256) return FALSE;
  // Uncompressed rows need their full size whatever the header says; a
  // smaller size there would leave the last rows outside the bits.
  const bool rle = ih.biCompression == BI_RLE8 || ih.biCompression == BI_RLE4;
  const DWORD rowsBytes = DibRowBytes(ih.biWidth, ih.biBitCount) * static_cast<DWORD>(ht);
  if (ih.biSizeImage == 0 || (!rle && ih.biSizeImage < rowsBytes)) ih.biSizeImage = rowsBytes;
  DWORD tableBytes = ih.biClrUsed * 4;
  // A header shorter than the masked one is followed by the three masks,
  // whatever colour count it gives: twelve bytes, or the file is refused
  // below when it does not hold them.
  if (ih.biCompression == BI_BITFIELDS && ih.biSize < kMaskedHeaderSize && tableBytes < 12) tableBytes = 12;
  size_t headerEnd = sizeof fh + ih.biSize;
  // Has to come before the copies below, which read up to this point of the data.
  if (headerEnd + tableBytes > size) return FALSE;
  m_info.resize(ih.biSize + tableBytes);
  std::memcpy(m_info.data(), p + sizeof fh, ih.biSize);
  // The first copy brings along the extra fields of longer headers; this one then overwrites the
  // start with the corrected counts. In the reverse order the file's own values would return.
  std::memcpy(m_info.data(), &ih, sizeof ih);
  std::memcpy(m_info.data() + ih.biSize, p + headerEnd, tableBytes);
  size_t bitsAt = fh.bfOffBits ? fh.bfOffBits : headerEnd + tableBytes;
  // The offset is compared first, because size - bitsAt is unsigned and would wrap to a huge
  // number if the offset lay beyond the end.
  if (bitsAt > size || size - bitsAt < ih.biSizeImage) {
    Clear();
    return FALSE;
  }
  // Bytes after biSizeImage are ignored, so m_bits.size() equals the size in the stored header.
  m_bits.assign(p + bitsAt, p + bitsAt + ih.biSizeImage);
  return TRUE;
}

// The file header is built anew, with the bits directly after m_info: a 40-byte header and 256
// colours put them at 14 + 40 + 1024 = 1078. A gap the source file had there is not kept. An
// existing file is truncated, and a failed write may leave a partial one.
BOOL CDib::Write(LPCSTR lpszPath) const {
  if (!IsValid() || !lpszPath) return FALSE;
  FILE* f = std::fopen(lpszPath, "wb");
  if (!f) return FALSE;
  BITMAPFILEHEADER fh{};
  fh.bfType = BITMAP_SIGNATURE;
  fh.bfOffBits = static_cast<DWORD>(sizeof fh + m_info.size());
  fh.bfSize = static_cast<DWORD>(fh.bfOffBits + m_bits.size());
  bool ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(m_info.data(), m_info.size(), 1, f) == 1 &&
            (m_bits.empty() || std::fwrite(m_bits.data(), m_bits.size(), 1, f) == 1);
  // fclose stands first so that the file is closed even after a failed write. Its result counts
  // because buffered data may only reach the disk then.
  return std::fclose(f) == 0 && ok;
}

const BITMAPINFO* CDib::GetInfo() const {
  return m_info.empty() ? nullptr : reinterpret_cast<const BITMAPINFO*>(m_info.data());
}

const BITMAPINFOHEADER* CDib::GetHeader() const {
  return m_info.empty() ? nullptr : reinterpret_cast<const BITMAPINFOHEADER*>(m_info.data());
}

// Points into m_info, so it is valid only until the next read or Clear. For bit-field pictures
// with a plain header the three masks lie here, where DibToImage looks for them. When there is no
// table the pointer may be the end of the block; check GetColorCount before reading.
const RGBQUAD* CDib::GetColors() const {
  if (m_info.empty()) return nullptr;
  return reinterpret_cast<const RGBQUAD*>(m_info.data() + GetHeader()->biSize);
}

int CDib::GetColorCount() const {
  if (!IsValid()) return 0;
  const auto* h = GetHeader();
  if (h->biClrUsed) return static_cast<int>(h->biClrUsed);
  return h->biBitCount <= 8 ? 1 << h->biBitCount : 0;
}

int CDib::GetWidth() const { return IsValid() ? GetHeader()->biWidth : 0; }
int CDib::GetHeight() const {
  if (!IsValid()) return 0;
  LONG h = GetHeader()->biHeight;
  return h < 0 ? -h : h;
}
BOOL CDib::IsTopDown() const { return IsValid() && GetHeader()->biHeight < 0; }
int CDib::GetBitCount() const { return IsValid() ? GetHeader()->biBitCount : 0; }

// y counts from the top row whichever way the rows are stored.
COLORREF CDib::GetPixel(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return CLR_INVALID;
  const auto* h = GetHeader();
  // These formats need only a few bytes, so a single query doesn't decode the whole picture.
  // 16-bit, bit-field and RLE pictures go through Decode.
  if (h->biCompression == BI_RGB && h->biBitCount != 16) {
    int row = IsTopDown() ? y : GetHeight() - 1 - y;
    const size_t stride = DibRowBytes(GetWidth(), h->biBitCount);
    if (stride * (static_cast<size_t>(row) + 1) > m_bits.size()) return CLR_INVALID;
    const BYTE* src = m_bits.data() + stride * row;
    const RGBQUAD* colors = GetColors();
    auto idx = [&](int i) -> COLORREF {
      // An index beyond the table is black, the same as in DibToImage, so both ways give one
      // answer.
      if (i >= GetColorCount()) return 0;
      return RGB(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    };
    switch (h->biBitCount) {
      case 1: return idx((src[x >> 3] >> (7 - (x & 7))) & 1);
      case 4: return idx((x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4));
      case 8: return idx(src[x]);
      case 24: return RGB(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      case 32: return RGB(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
      default: break;
    }
  }
  const QImage& img = Decode().image;
  if (img.isNull()) return CLR_INVALID;
  // The decoded picture has its top row first, so y needs no flip. QRgb and COLORREF order red and
  // blue differently, hence the repacking.
  const QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

HBITMAP CDib::CreateBitmap() const {
  if (!IsValid()) return nullptr;
  const QImage& img = Decode().image;
  if (img.isNull()) return nullptr;
  auto* b = uiqt::BitmapFromImage(img);
  // The decoded picture is 32-bit whatever the source was, so a one-bit source has to be marked on
  // the bitmap explicitly.
  if (GetBitCount() == 1) {
    b->mono = true;
    b->bitsPixel = 1;
  }
  return b;
}

// With CBM_INIT, bits and pbmi, both size and pixels come from pbmi; otherwise pbmih only gives
// the size of a new bitmap. The device context and the colour usage are ignored.
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits,
                       const BITMAPINFO* pbmi, UINT) {
  if (!pbmih) return nullptr;
  int w = pbmih->biWidth;
  int h = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
  if (w <= 0 || h <= 0) return nullptr;
  if ((flInit & CBM_INIT) && pjBits && pbmi) {
    QImage img = uiqt::DibToImage(pbmi, pjBits);
    if (img.isNull()) return nullptr;
    return uiqt::BitmapFromImage(img);
  }
  return uiqt::NewBitmap(w, h, false);
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT) {
  auto* b = uiqt::BitmapOf(hbm);
  if (!b || !lpbmi) return 0;
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  const int w = b->image.width(), ht = b->image.height();
  // Without a buffer the call only describes the bitmap as bottom-up 32-bit and returns its
  // height. A caller can size its buffer from biSizeImage and call again.
  if (!lpvBits) {
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = w;
    h.biHeight = ht;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DibRowBytes(w, 32) * static_cast<DWORD>(ht);
    return ht;
  }
  // Depths other than 24 are written as 32-bit. Rows have the bitmap's own width, not the
  // header's, and the buffer must hold this stride for every line copied.
  const int bpp = h.biBitCount == 24 ? 24 : 32;
  const bool topDown = h.biHeight < 0;
  const DWORD stride = DibRowBytes(w, bpp);
  UINT done = 0;
  for (UINT line = start; line < start + cLines && static_cast<int>(line) < ht; ++line, ++done) {
    int y = topDown ? static_cast<int>(line) : ht - 1 - static_cast<int>(line);
    // Relative to start, so the first line asked for lands at the beginning of the buffer.
    auto* dst = static_cast<BYTE*>(lpvBits) + static_cast<size_t>(stride) * (line - start);
    const auto* src = reinterpret_cast<const QRgb*>(b->image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      BYTE* px = dst + x * (bpp / 8);
      // Stored pixels have blue first. The fourth byte of a 32-bit pixel is cleared, while padding
      // after a 24-bit row is left as it was.
      px[0] = static_cast<BYTE>(qBlue(src[x]));
      px[1] = static_cast<BYTE>(qGreen(src[x]));
      px[2] = static_cast<BYTE>(qRed(src[x]));
      if (bpp == 32) px[3] = 0;
    }
  }
  return static_cast<int>(done);
}
