/*
 * Turns a bitmap file into a device bitmap with an optional palette, and draws it whole or with
 * one colour left out. Load has to succeed before Paint or Draw does anything: it fills m_image
 * with header, colour table and pixels, and the palette and bitmap steps read that buffer. Draw
 * composes off screen from the target's pixels, the stretched picture and a monochrome mask kept
 * between calls, so the target receives one finished copy.
 */
#include "editor/widgets/NX_DIBitmap.h"

#include <cstring>

#include "editor/widgets/BitmapFile.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CNX_DIBitmap, CObject)

CNX_DIBitmap::CNX_DIBitmap() = default;

CNX_DIBitmap::CNX_DIBitmap(LPCSTR lpszFileName) : m_strFileName(lpszFileName) {}

CNX_DIBitmap::~CNX_DIBitmap() { Free(); }

// The file name and m_nMaskBuilds survive, so Load can run again on the same object and the build
// count carries on across loads.
void CNX_DIBitmap::Free() {
  delete m_pMask;
  m_pMask = nullptr;
  delete m_pBitmap;
  m_pBitmap = nullptr;
  delete m_pPalette;
  m_pPalette = nullptr;
  m_image.clear();
  m_nBitsOffset = 0;
  m_nWidth = m_nHeight = 0;
  m_rcMask = CRect();
  m_nMaskWidth = m_nMaskHeight = 0;
}

BOOL CNX_DIBitmap::IsLoaded() const { return m_pBitmap != nullptr && m_pBitmap->GetSafeHandle() != nullptr; }

void CNX_DIBitmap::GetSize(CSize& size) const {
  size.cx = m_nWidth;
  size.cy = m_nHeight;
}

BOOL CNX_DIBitmap::Load() {
  Free();
  if (m_strFileName.IsEmpty() || m_strFileName.GetLength() > kMaxFileName) return FALSE;
  // The hourglass shows only while the file is open.
  ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  bool read = ReadImage();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  if (!read) {
    Free();
    return FALSE;
  }
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.data());
  m_nWidth = h->biWidth;
  // A negative height marks rows stored top-down; the drawing code needs the plain size, so -48
  // becomes 48.
  m_nHeight = h->biHeight < 0 ? -h->biHeight : h->biHeight;
  MakePalette();
  if (!MakeDeviceBitmap()) {
    Free();
    return FALSE;
  }
  return TRUE;
}

bool CNX_DIBitmap::ReadImage() {
  BitmapData* data = ReadBitmapFile(m_strFileName);
  if (!data) return false;
  m_image.swap(*data);
  FreeBitmapData(data);
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.data());
  const DWORD masks = (h->biCompression == BI_BITFIELDS && h->biSize == 40) ? 12 : 0;
  // A 40-byte header with 256 colours and no masks puts the pixels at 40 + 0 + 256 * 4 = 1064. A
  // longer header has the masks within its own size, so they add nothing.
  m_nBitsOffset = h->biSize + masks + static_cast<size_t>(h->biClrUsed) * 4;
  return true;
}

void CNX_DIBitmap::MakePalette() {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.data());
  const DWORD colors = h->biClrUsed;
  if (colors == 0) return;
  const DWORD masks = (h->biCompression == BI_BITFIELDS && h->biSize == 40) ? 12 : 0;
  const BYTE* table = m_image.data() + h->biSize + masks;
  // LOGPALETTE already contains one entry, so the block has room for one more than the table
  // needs.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + colors * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(colors > 0xFFFF ? 0xFFFF : colors);
  for (DWORD i = 0; i < lp->palNumEntries; ++i) {
    // The file's table stores blue first and PALETTEENTRY red first, so the entries are copied
    // field by field.
    const auto* q = reinterpret_cast<const RGBQUAD*>(table + i * 4);
    lp->palPalEntry[i] = PALETTEENTRY{q->rgbRed, q->rgbGreen, q->rgbBlue, 0};
  }
  m_pPalette = new CPalette;
  if (!m_pPalette->CreatePalette(lp)) {
    delete m_pPalette;
    m_pPalette = nullptr;
  }
}

bool CNX_DIBitmap::MakeDeviceBitmap() {
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(m_image.data());
  // The layer's drawing reads the plain header followed by masks or
  // colours: give it that form whatever header the file had.
  const DWORD masks = (h->biCompression == BI_BITFIELDS) ? 12 : 0;
  const DWORD colors = h->biClrUsed;
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + masks + static_cast<size_t>(colors) * 4);
  BITMAPINFOHEADER plain;
  // Longer headers begin with the same 40 bytes, so this copy is valid for them too; just the size
  // field has to be corrected.
  std::memcpy(&plain, h, sizeof plain);
  plain.biSize = sizeof(BITMAPINFOHEADER);
  std::memcpy(info.data(), &plain, sizeof plain);
  const BYTE* after = m_image.data() + h->biSize;
  if (masks) {
    // Inside a longer header the masks sit at byte 40; behind a plain one
    // they lead the table.
    std::memcpy(info.data() + sizeof plain, h->biSize > 40 ? m_image.data() + 40 : after, masks);
    if (h->biSize == 40) after += masks;
  }
  if (colors) std::memcpy(info.data() + sizeof plain + masks, after, static_cast<size_t>(colors) * 4);

  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // The palette is selected and realized before the conversion because CreateDIBitmap matches the
  // pixels to colours through the DC it is given.
  CPalette* old = m_pPalette ? screen.SelectPalette(m_pPalette, FALSE) : nullptr;
  if (m_pPalette) screen.RealizePalette();
  // The plain header gives the new bitmap its size, while info describes the format and colours of
  // the source bits.
  HBITMAP hbm = ::CreateDIBitmap(screen.GetSafeHdc(), &plain, CBM_INIT, m_image.data() + m_nBitsOffset,
                                 reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  if (m_pPalette) screen.SelectPalette(old, FALSE);
  if (!hbm) return false;
  m_pBitmap = new CBitmap;
  m_pBitmap->Attach(hbm);
  return true;
}

void CNX_DIBitmap::Paint(CDC* pDC, const CRect& rect, BOOL bStretch) {
  if (!pDC || !IsLoaded()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* oldBitmap = mem.SelectObject(m_pBitmap);
  CPalette* oldMemPalette = nullptr;
  CPalette* oldPalette = nullptr;
  if (m_pPalette) {
    oldMemPalette = mem.SelectPalette(m_pPalette, FALSE);
    mem.RealizePalette();
    // TRUE selects it as a background palette, so drawing does not claim the system palette for
    // this picture.
    oldPalette = pDC->SelectPalette(m_pPalette, TRUE);
    pDC->RealizePalette();
  }
  // This mode drops surplus rows and columns instead of blending them. Blended pixels would no
  // longer equal the background colour exactly, and BuildMask would miss them.
  const int oldMode = pDC->SetStretchBltMode(COLORONCOLOR);
  if (!bStretch || (rect.Width() == m_nWidth && rect.Height() == m_nHeight))
    pDC->BitBlt(rect.left, rect.top, m_nWidth, m_nHeight, &mem, 0, 0, SRCCOPY);
  else
    pDC->StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), &mem, 0, 0, m_nWidth, m_nHeight, SRCCOPY);
  pDC->SetStretchBltMode(oldMode);
  if (m_pPalette) {
    mem.SelectPalette(oldMemPalette, FALSE);
    pDC->SelectPalette(oldPalette, TRUE);
  }
  // A bitmap can be selected into one DC at a time, so m_pBitmap must be released here before the
  // next Paint can use it.
  mem.SelectObject(oldBitmap);
}

void CNX_DIBitmap::RenderInto(CDC* pDC, int w, int h) { Paint(pDC, CRect(0, 0, w, h), TRUE); }

// The picture is rendered at the rectangle's size through the same RenderInto that Draw uses, so
// mask and picture agree pixel for pixel.
void CNX_DIBitmap::BuildMask(CDC* pDC, const CRect& rect) {
  delete m_pMask;
  m_pMask = nullptr;
  m_rcMask = rect;
  m_nMaskWidth = rect.Width();
  m_nMaskHeight = rect.Height();
  ++m_nMaskBuilds;

  CDC colorDC;
  colorDC.CreateCompatibleDC(pDC);
  CBitmap color;
  color.CreateCompatibleBitmap(pDC, m_nMaskWidth, m_nMaskHeight);
  CBitmap* oldColor = colorDC.SelectObject(&color);
  RenderInto(&colorDC, m_nMaskWidth, m_nMaskHeight);
  // The top-left pixel names the background: copied to monochrome, that
  // colour becomes 1 and every other 0.
  colorDC.SetBkColor(colorDC.GetPixel(0, 0));

  CDC maskDC;
  maskDC.CreateCompatibleDC(pDC);
  m_pMask = new CBitmap;
  m_pMask->CreateBitmap(m_nMaskWidth, m_nMaskHeight, 1, 1, nullptr);
  CBitmap* oldMask = maskDC.SelectObject(m_pMask);
  maskDC.BitBlt(0, 0, m_nMaskWidth, m_nMaskHeight, &colorDC, 0, 0, SRCCOPY);
  maskDC.SelectObject(oldMask);
  colorDC.SelectObject(oldColor);
}

void CNX_DIBitmap::Draw(CDC* pDC, const CRect& rect) {
  if (!pDC || !IsLoaded()) return;
  const int w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  // Position counts as well as size: moving the rectangle without resizing it also rebuilds the
  // mask. Load discards the mask through Free.
  if (!m_pMask || rect != m_rcMask) BuildMask(pDC, rect);

  // The target's pixels under the rectangle.
  CDC workDC;
  workDC.CreateCompatibleDC(pDC);
  CBitmap work;
  work.CreateCompatibleBitmap(pDC, w, h);
  CBitmap* oldWork = workDC.SelectObject(&work);
  workDC.BitBlt(0, 0, w, h, pDC, rect.left, rect.top, SRCCOPY);

  CDC imageDC;
  imageDC.CreateCompatibleDC(pDC);
  CBitmap image;
  image.CreateCompatibleBitmap(pDC, w, h);
  CBitmap* oldImage = imageDC.SelectObject(&image);
  RenderInto(&imageDC, w, h);

  CDC maskDC;
  maskDC.CreateCompatibleDC(pDC);
  CBitmap* oldMask = maskDC.SelectObject(m_pMask);

  // (work ^ image) & mask ^ image: the background where the mask is 1,
  // the picture elsewhere.
  workDC.BitBlt(0, 0, w, h, &imageDC, 0, 0, SRCINVERT);
  // A monochrome source turns its 1 bits into the background colour and its 0 bits into the text
  // colour. White keeps a pixel under the AND that follows, black clears it.
  workDC.SetBkColor(RGB(255, 255, 255));
  workDC.SetTextColor(RGB(0, 0, 0));
  workDC.BitBlt(0, 0, w, h, &maskDC, 0, 0, SRCAND);
  // With work 0x0F and image 0x33 the first XOR gives 0x3C. Under a 1 in the mask, 0x3C ^ 0x33
  // restores 0x0F; under a 0, 0 ^ 0x33 gives the picture's 0x33.
  workDC.BitBlt(0, 0, w, h, &imageDC, 0, 0, SRCINVERT);
  pDC->BitBlt(rect.left, rect.top, w, h, &workDC, 0, 0, SRCCOPY);

  maskDC.SelectObject(oldMask);
  imageDC.SelectObject(oldImage);
  workDC.SelectObject(oldWork);
}
