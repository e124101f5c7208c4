/*
 * Keeps equal-sized ARGB pictures in a vector behind an HIMAGELIST handle and draws them by index.
 * Create must come before the adding calls, which cut bitmaps into cells and turn masked or keyed
 * pixels transparent through Masked, so Draw needs no mask later. A CImageList normally owns its
 * list and deletes it, unless Detach gives the handle away. FromHandle instead makes a non-owning
 * wrapper that belongs to the list, and the two destructors cut the links between them so that
 * neither object is freed twice.
 */
#include "platform/ui/ImageList.h"

#include <QPainter>

#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

struct HIMAGELIST__ {
  int cx = 16;
  int cy = 16;
  std::vector<QImage> images;  // ARGB32
  COLORREF bk = CLR_NONE;
  // The object made by FromHandle, or null. The list owns it, not the other way round.
  CImageList* wrapper = nullptr;
  ~HIMAGELIST__() {
    if (wrapper) {
      // The handle is cleared first because the wrapper's destructor calls DeleteImageList, which
      // would otherwise come back to this list while it is being destroyed.
      wrapper->m_hImageList = nullptr;
      delete wrapper;
    }
  }
};

namespace {

// Returns an ARGB copy with the transparent pixels set to 0. Where the mask covers a pixel it
// alone decides, with anything but black meaning transparent; the key colour is tried just for
// pixels without a mask.
QImage Masked(const QImage& src, const QImage* mask, COLORREF key, bool useKey) {
  QImage out = src.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      bool clear = false;
      if (mask && mask->valid(x, y)) clear = (mask->pixel(x, y) & 0xFFFFFF) != 0;
      else if (useKey) clear = (out.pixel(x, y) & 0xFFFFFF) == (uiqt::QRGB(key) & 0xFFFFFF);
      if (clear) out.setPixel(x, y, 0);
    }
  return out;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

// Repeated calls for one list return the same object. It lasts no longer than the list, so callers
// shouldn't keep it after the list is deleted.
CImageList* CImageList::FromHandle(HIMAGELIST h) {
  if (!h) return nullptr;
  if (!h->wrapper) {
    h->wrapper = new CImageList;
    h->wrapper->m_hImageList = h;
  }
  return h->wrapper;
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  // A list already held is released first, so calling Create again starts empty. The flags and the
  // initial and grow counts have no effect here.
  DeleteImageList();
  m_hImageList = new HIMAGELIST__;
  m_hImageList->cx = cx;
  m_hImageList->cy = cy;
  return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int, COLORREF crMask) {
  CBitmap bmp;
  // The bitmap is loaded before the old list is dropped, so a missing resource leaves the object
  // as it was. The strip's height becomes the picture height.
  if (!bmp.LoadBitmap(nBitmapID)) return FALSE;
  CSize s = bmp.GetSize();
  if (!Create(cx, s.cy, ILC_MASK, 0, 0)) return FALSE;
  return Add(&bmp, crMask) >= 0;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  HIMAGELIST h = m_hImageList;
  // The handle is cleared before anything is deleted, so a second call finds null and returns
  // FALSE.
  m_hImageList = nullptr;
  if (h->wrapper == this) {
    h->wrapper = nullptr;
    return TRUE;  // a wrapper never owns the list
  }
  delete h;
  return TRUE;
}

// The caller takes over the list, and this object's destructor no longer frees it.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  auto* b = pbmImage ? uiqt::BitmapOf(pbmImage->m_hObject) : nullptr;
  if (!m_hImageList || !b) return -1;
  auto* m = pbmMask ? uiqt::BitmapOf(pbmMask->m_hObject) : nullptr;
  int first = static_cast<int>(m_hImageList->images.size());
  int cx = m_hImageList->cx;
  // Cuts whole cells from left to right: with cx 16, a width of 50 gives cells at 0, 16 and 32,
  // and the last two columns are dropped. The x == 0 test lets a bitmap narrower than one cell
  // still add one picture.
  for (int x = 0; x + cx <= b->image.width() || x == 0; x += cx) {
    QImage part = b->image.copy(x, 0, cx, m_hImageList->cy);
    // The mask is cut at the same x, so each cell keeps its own part of it.
    QImage maskPart = m ? m->image.copy(x, 0, cx, m_hImageList->cy) : QImage();
    m_hImageList->images.push_back(Masked(part, m ? &maskPart : nullptr, 0, false));
    if (b->image.width() < cx) break;
  }
  return first;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  auto* b = pbmImage ? uiqt::BitmapOf(pbmImage->m_hObject) : nullptr;
  if (!m_hImageList || !b) return -1;
  int first = static_cast<int>(m_hImageList->images.size());
  int cx = m_hImageList->cx;
  for (int x = 0; x + cx <= b->image.width() || x == 0; x += cx) {
    QImage part = b->image.copy(x, 0, cx, m_hImageList->cy);
    // CLR_NONE turns the key off, and the pixels keep the alpha they came with.
    m_hImageList->images.push_back(Masked(part, nullptr, crMask, crMask != CLR_NONE));
    if (b->image.width() < cx) break;
  }
  return first;
}

int CImageList::Add(HICON hIcon) {
  if (!m_hImageList || !hIcon) return -1;
  QImage img = hIcon->image;
  // Icons of another size are stretched to the cell, because the rest of the code counts on one
  // size for the whole list.
  if (img.size() != QSize(m_hImageList->cx, m_hImageList->cy))
    img = img.scaled(m_hImageList->cx, m_hImageList->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  m_hImageList->images.push_back(img.convertToFormat(QImage::Format_ARGB32));
  return static_cast<int>(m_hImageList->images.size()) - 1;
}

BOOL CImageList::Remove(int nImage) {
  if (!m_hImageList) return FALSE;
  auto& v = m_hImageList->images;
  if (nImage == -1) {
    v.clear();
    return TRUE;
  }
  if (nImage < 0 || static_cast<size_t>(nImage) >= v.size()) return FALSE;
  // Later pictures move down by one: after removing 1 of 0 to 3, the old 2 and 3 are 1 and 2, so
  // indexes kept elsewhere need adjusting.
  v.erase(v.begin() + nImage);
  return TRUE;
}

int CImageList::Replace(int nImage, HICON hIcon) {
  if (!m_hImageList || !hIcon) return -1;
  // Index -1 appends, and the result is then the new picture's index.
  if (nImage == -1) return Add(hIcon);
  auto& v = m_hImageList->images;
  if (nImage < 0 || static_cast<size_t>(nImage) >= v.size()) return -1;
  v[static_cast<size_t>(nImage)] =
      hIcon->image.scaled(m_hImageList->cx, m_hImageList->cy).convertToFormat(QImage::Format_ARGB32);
  return nImage;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  auto* b = pbmImage ? uiqt::BitmapOf(pbmImage->m_hObject) : nullptr;
  if (!m_hImageList || !b) return FALSE;
  auto& v = m_hImageList->images;
  if (nImage < 0 || static_cast<size_t>(nImage) >= v.size()) return FALSE;
  auto* m = pbmMask ? uiqt::BitmapOf(pbmMask->m_hObject) : nullptr;
  // Takes the top left cell of the bitmap. The mask is passed whole, since Masked visits just the
  // pixels of that cell.
  v[static_cast<size_t>(nImage)] = Masked(b->image.copy(0, 0, m_hImageList->cx, m_hImageList->cy),
                                          m ? &m->image : nullptr, 0, false);
  return TRUE;
}

int CImageList::GetImageCount() const { return m_hImageList ? static_cast<int>(m_hImageList->images.size()) : 0; }

BOOL CImageList::SetImageCount(UINT uNewCount) {
  if (!m_hImageList) return FALSE;
  QImage blank(m_hImageList->cx, m_hImageList->cy, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it must be filled before it serves as padding. Growing
  // appends such blanks; shrinking drops pictures from the end.
  blank.fill(Qt::transparent);
  m_hImageList->images.resize(uNewCount, blank);
  return TRUE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* p) const {
  if (!m_hImageList || !p || nImage < 0 || nImage >= GetImageCount()) return FALSE;
  *p = IMAGEINFO{};
  // Each picture is stored by itself and not in a strip, so the rectangle starts at 0,0 for every
  // index and both bitmap handles stay null.
  p->rcImage = CRect(0, 0, m_hImageList->cx, m_hImageList->cy);
  return TRUE;
}

BOOL CImageList::GetImageSize(int& cx, int& cy) const {
  if (!m_hImageList) return FALSE;
  cx = m_hImageList->cx;
  cy = m_hImageList->cy;
  return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr) {
  if (!m_hImageList) return CLR_NONE;
  // After the swap cr holds the old colour. CLR_NONE is also the result when there is no list.
  std::swap(cr, m_hImageList->bk);
  return cr;
}

COLORREF CImageList::GetBkColor() const { return m_hImageList ? m_hImageList->bk : CLR_NONE; }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  if (!m_hImageList || !pDC || nImage < 0 || nImage >= GetImageCount()) return FALSE;
  DcState* st = uiqt::StateOf(pDC);
  QPainter* p = st->Painter();
  if (!p) return FALSE;
  QImage img = m_hImageList->images[static_cast<size_t>(nImage)];
  // The point is converted to device coordinates, while the picture keeps its own pixel size.
  CPoint d = st->ToDevice(pt.x, pt.y);
  if (m_hImageList->bk != CLR_NONE && !(nStyle & ILD_TRANSPARENT))
    p->fillRect(QRect(d.x, d.y, img.width(), img.height()), uiqt::QC(m_hImageList->bk));
  p->drawImage(d.x, d.y, img);
  if (nStyle & (ILD_BLEND50 | ILD_BLEND25)) {
    // Selected pictures are dimmed with the highlight colour.
    QImage tint = img;
    QPainter tp(&tint);
    // SourceIn scales the fill by the alpha already in the picture, so the highlight covers the
    // visible shape and leaves transparent pixels clear. The tint is a separate copy, and the
    // stored picture is unchanged.
    tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor c = uiqt::QC(GetSysColor(COLOR_HIGHLIGHT));
    // 128 of 255 is about half and 64 about a quarter; if both flags are set, the half blend wins.
    c.setAlpha((nStyle & ILD_BLEND50) ? 128 : 64);
    tp.fillRect(tint.rect(), c);
    // Painting on tint has to end before it is drawn as a source.
    tp.end();
    p->drawImage(d.x, d.y, tint);
  }
  return TRUE;
}

HICON CImageList::ExtractIcon(int nImage) {
  if (!m_hImageList || nImage < 0 || nImage >= GetImageCount()) return nullptr;
  return uiqt::NewIcon(m_hImageList->images[static_cast<size_t>(nImage)]);
}
