// The picture scaler: reads picture files into bitmaps and resizes bitmaps
// by area averaging, for the icons made from picture files.
#pragma once

#include <vector>

#include "platform/ui/UiTypes.h"

// An image of 24-bit pixels (blue, green, red), top row first, each row
// padded to a multiple of 4 bytes.
struct NX_ScaleImage {
  WORD width = 0;
  WORD height = 0;
  int stride = 0;
  std::vector<BYTE> bits;

  // Sizes the buffer for the dimensions (all pixels 0).
  void Allocate(WORD w, WORD h);
  BYTE* Pixel(int x, int y) { return bits.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3; }
  const BYTE* Pixel(int x, int y) const {
    return bits.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
  }
};

// Resamples src into dst (whose size is already set) by area averaging:
// each destination pixel is the area-weighted mean of the source pixels it
// covers, rounded. FALSE for an empty image on either side.
BOOL ResampleImage(const NX_ScaleImage& src, NX_ScaleImage& dst);

// A bitmap of the picture in the file (BMP, JPEG, GIF, PNG), or null when
// the file cannot be read or its picture is not a bitmap (icon and cursor
// files). The caller deletes it.
HBITMAP LoadPictureFile(const char* lpszPath);

// A new bitmap of the given size with the picture resampled; null when the
// source cannot be read, a size is 0 or above 65535, or the result would
// have more than 16 million pixels. The source stays the
// caller's; the caller deletes the result.
HBITMAP ScaleBitmap(HBITMAP hSource, int nWidth, int nHeight);
