// Image lists: equal-sized pictures with transparency, added from bitmaps
// (with a mask bitmap or a mask colour) or icons, drawn by index (normal,
// transparent, blended 50 % for selection or cut).
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/UiTypes.h"

class CBitmap;
class CDC;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;

struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;
};

class CImageList : public CObject {
  DECLARE_DYNAMIC(CImageList)
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT(google-explicit-constructor)
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  static CImageList* FromHandle(HIMAGELIST h);

  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // A strip bitmap of the resource table cut into pictures cx wide.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL DeleteImageList();
  HIMAGELIST Detach();

  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  // Pixels of crMask are transparent; a strip wider than the size adds
  // several pictures. Returns the first index, -1 on failure.
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Remove(int nImage);
  int Replace(int nImage, HICON hIcon);
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  int GetImageCount() const;
  BOOL SetImageCount(UINT uNewCount);
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
  BOOL GetImageSize(int& cx, int& cy) const;
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  // A new icon of one picture (the caller destroys it).
  HICON ExtractIcon(int nImage);
};
