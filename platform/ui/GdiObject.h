// Drawing objects: pens, brushes, fonts, palettes and regions, each owning
// one handle. Deleting the object deletes its handle; stock objects are
// never deleted. The handles live in the layer's own tables (over Qt), so
// they mean something only inside this process.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CBitmap;

// Base of every drawing object: one handle, owned unless the object is a
// temporary wrapper made by FromHandle.
class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT(google-explicit-constructor)

  // A wrapper for a handle made elsewhere; it lives as long as the handle
  // and never deletes it.
  static CGdiObject* FromHandle(HGDIOBJ hObject);

  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
  int GetObject(int nCount, LPVOID lpObject) const;
  UINT GetObjectType() const;
  BOOL UnrealizeObject() { return m_hObject != nullptr; }

 private:
  friend struct GdiHandle;
  bool m_bTemporary = false;
};

// A line style: solid, dashed or null, a width and a colour.
class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  static CPen* FromHandle(HPEN hPen);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT(google-explicit-constructor)

  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
  int GetLogPen(LOGPEN* pLogPen) const;
};

// A fill: solid colour, hatch, pattern bitmap or null.
class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
  explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT(google-explicit-constructor)

  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
  BOOL CreatePatternBrush(CBitmap* pBitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
  BOOL CreateSysColorBrush(int nIndex);
  int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

// A font made from a LOGFONT. The Windows font names map to the bundled
// DejaVu faces, so text metrics are the same on every machine:
// "MS Sans Serif", "MS Shell Dlg", "Tahoma", "Helv", "System" and
// "Microsoft Sans Serif" become DejaVu Sans Condensed (its 11-pixel size has
// the 6 x 13 dialog base units of the Windows 8-point dialog font);
// "Arial", "Helvetica", "Verdana" DejaVu Sans; "Courier New", "Courier",
// "Lucida Console", "Fixedsys" DejaVu Sans Mono; "Times New Roman" and
// other serif faces DejaVu Serif. A negative height is the character (em)
// height in pixels, a positive one the cell height.
class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  CFont() = default;
  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT(google-explicit-constructor)

  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename);
  // nPointSize in tenths of a point, at the screen's 96 pixels per inch.
  BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, class CDC* pDC = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, class CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const;
};

// A colour table (kept for the code that builds and selects palettes; the
// screen is true-colour, so selecting one changes no colour).
class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  CPalette() = default;
  static CPalette* FromHandle(HPALETTE hPalette);
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }  // NOLINT(google-explicit-constructor)

  BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const;
  UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors);
};

// An area of pixels, for clipping and hit tests.
class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  CRgn() = default;
  static CRgn* FromHandle(HRGN hRgn);
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT(google-explicit-constructor)

  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
  void SetRectRgn(int x1, int y1, int x2, int y2);
  void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
  int CopyRgn(const CRgn* pRgnSrc);
  BOOL EqualRgn(const CRgn* pRgn) const;
  int OffsetRgn(int x, int y);
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT lpRect) const;
};

// ---------------------------------------------------------------------------
// The free functions over handles.

HGDIOBJ GetStockObject(int nIndex);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject);
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor);
HFONT CreateFontIndirect(const LOGFONT* lpLogFont);
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);

// The system's colours and metrics: fixed tables (the classic grey scheme),
// so drawings are the same everywhere. The screen's size is the real
// screen's when there is a display; off screen it is 1920 x 1080, or what
// VT_SCREEN_SIZE says ("1366x768"), so that a test can try a small screen.
COLORREF GetSysColor(int nIndex);
// A stock brush of a system colour; never delete it.
HBRUSH GetSysColorBrush(int nIndex);
int GetSystemMetrics(int nIndex);

// The bundled face that one of the Windows font names stands for.
CString MapFontFace(const char* faceName);
// The dialog font of the system ("MS Sans Serif", 8 points).
void GetDefaultGuiLogFont(LOGFONT* lf);
// The installed font families, each once and sorted by face name, as the
// screen's device context enumerates them: the face name and the
// character set (SYMBOL_CHARSET for a font of symbols only, else
// ANSI_CHARSET), weight 400. Returns how many were written; pFamilies
// null counts them.
int EnumInstalledFontFamilies(LOGFONT* pFamilies, int nMax);
