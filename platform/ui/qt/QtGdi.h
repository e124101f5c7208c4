// The objects behind the drawing handles (pens, brushes, fonts, bitmaps,
// palettes, regions, icons and cursors), for the layer's own sources.
#pragma once

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <vector>

#include "platform/ui/GdiObject.h"

enum class GdiKind { Pen, Brush, Font, Bitmap, Palette, Region };

// Common part of every drawing handle.
struct GdiHandle {
  explicit GdiHandle(GdiKind k) : kind(k) {}
  virtual ~GdiHandle();
  GdiHandle(const GdiHandle&) = delete;
  GdiHandle& operator=(const GdiHandle&) = delete;

  GdiKind kind;
  bool stock = false;
  // Wrapper handed out by FromHandle; owned by the handle.
  CGdiObject* wrapper = nullptr;

  static GdiHandle* From(HGDIOBJ h) { return static_cast<GdiHandle*>(h); }
  HGDIOBJ AsHandle() { return static_cast<GdiHandle*>(this); }
  // The wrapper for FromHandle, made on first use.
  CGdiObject* Wrapper();
  static void MarkTemporary(CGdiObject* o) { o->m_bTemporary = true; }
};

struct HPEN__ : GdiHandle {
  HPEN__() : GdiHandle(GdiKind::Pen) {}
  LOGPEN log{};
  bool null = false;
  QPen pen;
};

struct HBRUSH__ : GdiHandle {
  HBRUSH__() : GdiHandle(GdiKind::Brush) {}
  LOGBRUSH log{};
  bool null = false;
  QBrush brush;
};

struct HFONT__ : GdiHandle {
  HFONT__() : GdiHandle(GdiKind::Font) {}
  LOGFONT log{};
  QFont font;
};

struct HBITMAP__ : GdiHandle {
  HBITMAP__() : GdiHandle(GdiKind::Bitmap) {}
  // Format_RGB32 (colour) or Format_RGB32 holding only black and white
  // (monochrome), so every raster operation runs on one pixel format.
  QImage image;
  bool mono = false;
  int bitsPixel = 32;
  int selected = 0;  // memory contexts holding it
  CSize dimension;   // SetBitmapDimension's value
};

struct HPALETTE__ : GdiHandle {
  HPALETTE__() : GdiHandle(GdiKind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

struct HRGN__ : GdiHandle {
  HRGN__() : GdiHandle(GdiKind::Region) {}
  QRegion region;
};

// An icon or cursor: colour picture with alpha, and the hot spot.
struct HICON__ {
  QImage image;  // ARGB32
  int hotX = 0;
  int hotY = 0;
  bool isIcon = true;
  bool shared = false;  // stock or resource: never destroyed
  Qt::CursorShape shape = Qt::BitmapCursor;  // standard cursors
  QCursor ToCursor() const;
};

namespace uiqt {

HBITMAP__* NewBitmap(int w, int h, bool mono);
HBITMAP__* BitmapFromImage(const QImage& img);
HPEN__* PenOf(HGDIOBJ h);
HBRUSH__* BrushOf(HGDIOBJ h);
HFONT__* FontOf(HGDIOBJ h);
HBITMAP__* BitmapOf(HGDIOBJ h);
HRGN__* RegionOf(HGDIOBJ h);

QFont FontFromLogFont(const LOGFONT& lf);
// The QFont of a font handle, or of the default GUI font when h is null.
const QFont& QFontOf(HFONT h);
HFONT DefaultGuiFont();

// Windows' text metrics of a font.
void FillTextMetrics(const QFont& font, TEXTMETRIC* tm);
// Dialog base units of a font: average width of the letters A-Z a-z as
// the system computes it, and the cell height.
CSize DialogBaseUnits(const QFont& font);

HICON NewIcon(const QImage& img, bool isIcon = true, int hotX = 0, int hotY = 0);

// Stored device-independent bits as a 32-bit picture, top row first; a
// null image when the data is short or the format unknown.
QImage DibToImage(const BITMAPINFOHEADER* h, const RGBQUAD* colors, int nColors, const BYTE* bits,
                  size_t bitsSize);
QImage DibToImage(const BITMAPINFO* bmi, const void* bits);

}  // namespace uiqt
