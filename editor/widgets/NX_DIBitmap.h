// A picture from a ".bmp" file, drawn plainly or with the colour of its
// top-left pixel transparent (panel, frame and combiner-system pictures).
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/UiTypes.h"

class CBitmap;
class CDC;
class CPalette;

// Loaded once; the transparency mask is rebuilt only when the drawing
// rectangle changes.
class CNX_DIBitmap : public CObject {
  DECLARE_DYNCREATE(CNX_DIBitmap)
 public:
  // Longest file name the object keeps; a longer one never loads.
  static constexpr int kMaxFileName = 263;

  CNX_DIBitmap();
  explicit CNX_DIBitmap(LPCSTR lpszFileName);
  ~CNX_DIBitmap() override;
  CNX_DIBitmap(const CNX_DIBitmap&) = delete;
  CNX_DIBitmap& operator=(const CNX_DIBitmap&) = delete;

  // Reads the file and makes the palette and device bitmap; a bad or short
  // file leaves the object empty and answers FALSE.
  BOOL Load();
  BOOL IsLoaded() const;
  void GetSize(CSize& size) const;
  // Without transparency: stretched into the rectangle, or at its own size
  // at the rectangle's top-left corner.
  void Paint(CDC* pDC, const CRect& rect, BOOL bStretch);
  // Stretched into the rectangle, pixels of the top-left colour transparent.
  void Draw(CDC* pDC, const CRect& rect);

  const CString& GetFileName() const { return m_strFileName; }
  // The information header, colour table and pixel bits as read (empty
  // until loaded); the header's colour count and image size are filled in.
  const std::vector<BYTE>& GetImage() const { return m_image; }
  // The palette of an image with a colour table, else null.
  CPalette* GetPalette() const { return m_pPalette; }
  CBitmap* GetDeviceBitmap() const { return m_pBitmap; }
  // The rectangle the mask was last built for, and how often it was built
  // (a change of rectangle is the only thing that rebuilds it).
  const CRect& GetMaskRect() const { return m_rcMask; }
  int GetMaskBuildCount() const { return m_nMaskBuilds; }

 private:
  void Free();
  // The file image after the file header, or empty for a bad file.
  bool ReadImage();
  void MakePalette();
  bool MakeDeviceBitmap();
  // Draws the device bitmap stretched into a w x h memory bitmap.
  void RenderInto(CDC* pDC, int w, int h);
  void BuildMask(CDC* pDC, const CRect& rect);

  CString m_strFileName;
  std::vector<BYTE> m_image;
  size_t m_nBitsOffset = 0;  // where the pixel bits start in m_image
  CBitmap* m_pBitmap = nullptr;
  CPalette* m_pPalette = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CBitmap* m_pMask = nullptr;
  CRect m_rcMask;
  int m_nMaskWidth = 0;
  int m_nMaskHeight = 0;
  int m_nMaskBuilds = 0;
};
