/*
 * Makes, caches, converts and frees the handles used for both icons and cursors: one HICON__ type
 * holds the picture, the hot spot, and flags for icon or cursor and for shared. LoadCursor and
 * LoadIcon lead either to a built-in picture or, through the resource table, to a file read by
 * ReadPicture. Both routes end in caches whose handles are marked shared, and DestroyIcon leaves
 * such handles alive. The file and memory loaders bypass those caches and give a new handle per
 * call. SetCursor and GetCursor share one global, which DestroyIcon clears when it frees the
 * handle stored there.
 */
#include "platform/ui/Icons.h"

#include <climits>

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <map>

#include "platform/core/File.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

namespace {

// The handle last given to SetCursor. It is not owned here, so DestroyIcon has to reset it before
// freeing the same handle.
HCURSOR g_cursor = nullptr;

// The number is carried in the pointer value itself, so callers test IS_INTRESOURCE first; for a
// real string this would yield part of its address.
UINT IdOf(LPCSTR name) { return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)); }

// An id without a case, 32512 among them, gets the arrow. It is cached under its own id, so two
// such ids give two different handles.
HICON StandardCursor(UINT id) {
  // Shared for the program's life (never destroyed, as the system's are).
  static auto& cache = *new std::map<UINT, HICON>;
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (id) {
    case 32513: shape = Qt::IBeamCursor; break;
    case 32514: shape = Qt::WaitCursor; break;
    case 32515: shape = Qt::CrossCursor; break;
    case 32516: shape = Qt::UpArrowCursor; break;
    case 32642: shape = Qt::SizeFDiagCursor; break;
    case 32643: shape = Qt::SizeBDiagCursor; break;
    case 32644: shape = Qt::SizeHorCursor; break;
    case 32645: shape = Qt::SizeVerCursor; break;
    case 32646: shape = Qt::SizeAllCursor; break;
    case 32648: shape = Qt::ForbiddenCursor; break;
    case 32649: shape = Qt::PointingHandCursor; break;
    case 32650: shape = Qt::BusyCursor; break;
    case 32651: shape = Qt::WhatsThisCursor; break;
    case 32641: shape = Qt::BlankCursor; break;  // the old "icon" cursor: an empty square
    default: break;
  }
  auto* h = new HICON__;
  h->isIcon = false;
  h->shared = true;
  h->shape = shape;
  // Qt draws the standard shapes itself, so the picture stays fully transparent for them. It still
  // has a valid size, which GetIconInfo and GetIconSize read.
  h->image = QImage(32, 32, QImage::Format_ARGB32);
  h->image.fill(Qt::transparent);
  // This one cursor has its own picture, so the blank shape chosen above is replaced by a bitmap
  // shape. The frame covers pixels 8 to 23 each way, which puts the hot spot 16,16 at its middle.
  if (id == 32641) {
    QPainter p(&h->image);
    p.setPen(Qt::black);
    p.drawRect(8, 8, 15, 15);
    h->shape = Qt::BitmapCursor;
    h->hotX = h->hotY = 16;
  }
  cache[id] = h;
  return h;
}

// The system's box icons, drawn once.
HICON StandardIcon(UINT id) {
  // Shared for the program's life (never destroyed, as the system's are).
  static auto& cache = *new std::map<UINT, HICON>;
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with img before the picture is
    // handed to NewIcon.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    switch (id) {
      case 32513:  // hand / error: a red disc with a white cross
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
        p.setPen(QPen(Qt::white, 3.5));
        p.drawLine(QPointF(10, 10), QPointF(21, 21));
        p.drawLine(QPointF(21, 10), QPointF(10, 21));
        break;
      case 32514:  // question
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
        p.setPen(QColor(0, 0, 255));
        p.drawText(QRect(0, 0, 31, 31), Qt::AlignCenter, QStringLiteral("?"));
        break;
      case 32515: {  // exclamation: a yellow triangle
        QPolygonF tri;
        tri << QPointF(16, 2) << QPointF(30, 29) << QPointF(2, 29);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 0));
        p.drawPolygon(tri);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 6, 32, 24), Qt::AlignCenter, QStringLiteral("!"));
        break;
      }
      case 32516:  // asterisk / information
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
        p.setPen(QColor(0, 0, 255));
        f.setFamily(QStringLiteral("DejaVu Serif"));
        p.setFont(f);
        p.drawText(QRect(0, 0, 31, 31), Qt::AlignCenter, QStringLiteral("i"));
        break;
      default:  // application: a window
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(3, 5, 25, 21);
        p.fillRect(4, 6, 24, 4, QColor(10, 36, 106));
        break;
    }
  }
  HICON h = uiqt::NewIcon(img, true);
  // The cache keeps this pointer, so DestroyIcon must not free it; the flag makes that call
  // succeed without deleting anything.
  h->shared = true;
  cache[id] = h;
  return h;
}

// Returns a null image on failure. hotX and hotY are written just for a ".cur" file whose first 14
// bytes could be read; otherwise they keep the caller's values, which lets LoadCursorFromFile
// detect a missing hot spot.
QImage ReadPicture(const CString& path, int* hotX = nullptr, int* hotY = nullptr) {
  CString lower = path;
  lower.MakeLower();
  // Bitmaps go through CDib first. If it can't read the file or make a bitmap, control falls
  // through to Qt's reader below.
  if (lower.Right(4) == ".bmp") {
    CDib dib;
    if (dib.Read(path)) {
      HBITMAP b = dib.CreateBitmap();
      if (b) {
        // The picture is taken out before DeleteObject, because the bitmap object that holds it is
        // gone afterwards.
        QImage img = uiqt::BitmapOf(b)->image;
        DeleteObject(b);
        return img;
      }
    }
  }
  QImageReader reader(uiqt::QPath(path));
  QImage img = reader.read();
  if (!img.isNull() && hotX && hotY && lower.Right(4) == ".cur") {
    // The hot spot is in the file's directory entry (bytes 10-13).
    FILE* f = OpenRegularStream(path, "rb");
    if (f) {
      unsigned char hdr[14];
      // Both values are stored low byte first: bytes 10 and 0 give 10, bytes 10 and 1 give 10 +
      // 256 = 266. A shorter file leaves both outputs untouched.
      if (std::fread(hdr, 1, 14, f) == 14) {
        *hotX = hdr[10] | (hdr[11] << 8);
        *hotY = hdr[12] | (hdr[13] << 8);
      }
      std::fclose(f);
    }
  }
  return img;
}

// Loads a path once and returns the same handle from then on.
HICON Shared(const CString& path, bool isIcon) {
  // Shared for the program's life (never destroyed, as the system's are).
  static auto& cache = *new std::map<CString, HICON>;
  // The suffix keeps the icon and the cursor made from one path apart, since their handles differ
  // in type and hot spot.
  CString key = path + (isIcon ? "|i" : "|c");
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  HICON h = isIcon ? LoadIconFromFile(path) : LoadCursorFromFile(path);
  // A failed load is not cached, so a later call tries the file again.
  if (h) {
    h->shared = true;
    cache[key] = h;
  }
  return h;
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
  uiqt::EnsureUiApplication();
  if (!hInstance) return IS_INTRESOURCE(lpCursorName) ? StandardCursor(IdOf(lpCursorName)) : nullptr;
  // In the range of the standard ids the program's own resource comes first and the built-in
  // cursor is the fallback. Outside it, a missing resource gives null.
  if (IS_INTRESOURCE(lpCursorName) && IdOf(lpCursorName) >= 32512 && IdOf(lpCursorName) <= 32651) {
    CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Cursor, lpCursorName, true);
    if (path.IsEmpty()) return StandardCursor(IdOf(lpCursorName));
  }
  CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Cursor, lpCursorName, true);
  return path.IsEmpty() ? nullptr : Shared(path, false);
}

// Unlike LoadCursor, a resource id missing from the table gives null here even when it equals a
// standard icon's id.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName) {
  uiqt::EnsureUiApplication();
  if (!hInstance) return IS_INTRESOURCE(lpIconName) ? StandardIcon(IdOf(lpIconName)) : nullptr;
  CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Icon, lpIconName, true);
  return path.IsEmpty() ? nullptr : Shared(path, true);
}

// The handle is new on each call and outside the caches, so whoever receives it releases it with
// DestroyIcon. Shared relies on this when it marks the result as its own.
HICON LoadIconFromFile(LPCSTR lpszPath) {
  if (!lpszPath) return nullptr;
  uiqt::EnsureUiApplication();
  QImage img = ReadPicture(lpszPath);
  if (img.isNull()) return nullptr;
  return uiqt::NewIcon(img, true);
}

HICON LoadIconFromMemory(const void* pData, size_t nBytes) {
  // Qt takes the length as an int, so larger sizes are refused before the cast: 3,000,000,000
  // bytes would turn into a negative length.
  if (!pData || nBytes == 0 || nBytes > static_cast<size_t>(INT_MAX)) return nullptr;
  uiqt::EnsureUiApplication();
  QImage img = QImage::fromData(static_cast<const uchar*>(pData), static_cast<int>(nBytes), "ICO");
  if (img.isNull()) return nullptr;
  return uiqt::NewIcon(img, true);
}

HCURSOR LoadCursorFromFile(LPCSTR lpszPath) {
  if (!lpszPath) return nullptr;
  uiqt::EnsureUiApplication();
  // -1 stands for "no hot spot read". ReadPicture sets both values or neither, so testing hx is
  // enough; a 32 by 32 PNG ends up with 16,16.
  int hx = -1, hy = -1;
  QImage img = ReadPicture(lpszPath, &hx, &hy);
  if (img.isNull()) return nullptr;
  if (hx < 0) {
    hx = img.width() / 2;
    hy = img.height() / 2;
  }
  return uiqt::NewIcon(img, false, hx, hy);
}

HANDLE LoadImage(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  CString path;
  // With LR_LOADFROMFILE the name is a path, and a null name becomes an empty path that fails
  // below. Without it, a type other than bitmap or cursor is looked up as an icon.
  if (fuLoad & LR_LOADFROMFILE) path = name ? name : "";
  else {
    auto kind = type == IMAGE_BITMAP ? CResourceTable::Kind::Bitmap
                : type == IMAGE_CURSOR ? CResourceTable::Kind::Cursor
                                       : CResourceTable::Kind::Icon;
    // Standard pictures are returned from the shared caches at their own 32 by 32 size; cx and cy
    // are not applied to them.
    if (!hInst && type == IMAGE_ICON && IS_INTRESOURCE(name)) return StandardIcon(IdOf(name));
    if (!hInst && type == IMAGE_CURSOR && IS_INTRESOURCE(name)) return StandardCursor(IdOf(name));
    path = CResourceTable::Get().FindFile(kind, name, true);
  }
  if (path.IsEmpty()) return nullptr;
  uiqt::EnsureUiApplication();
  if (type == IMAGE_BITMAP) {
    QImage img = ReadPicture(path);
    if (img.isNull()) return nullptr;
    // Scaling needs both sizes above zero, so giving just one keeps the natural size. The aspect
    // ratio is not kept.
    if (cx > 0 && cy > 0) img = img.scaled(cx, cy);
    return static_cast<GdiHandle*>(uiqt::BitmapFromImage(img));
  }
  HICON h = type == IMAGE_CURSOR ? LoadCursorFromFile(path) : LoadIconFromFile(path);
  // Changing the picture in place is possible because this handle was just made and is in no
  // cache.
  if (h && cx > 0 && cy > 0 && h->image.size() != QSize(cx, cy)) h->image = h->image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return h;
}

// The handle is recorded even when there is no application or no widget to show it on. A widget
// that grabs the mouse goes before the CWnd capture, and a null handle hides the pointer. Returns
// the previous handle so that callers can restore it.
HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR old = g_cursor;
  g_cursor = hCursor;
  if (QCoreApplication::instance()) {
    QWidget* target = QWidget::mouseGrabber();
    if (!target) {
      if (CWnd* cap = CWnd::GetCapture()) target = cap->GetClientWidget();
    }
    if (target) {
      if (hCursor) target->setCursor(hCursor->ToCursor());
      else target->setCursor(Qt::BlankCursor);
    }
  }
  return old;
}

HCURSOR GetCursor() { return g_cursor; }

BOOL DestroyIcon(HICON hIcon) {
  if (!hIcon) return FALSE;
  if (hIcon->shared) return TRUE;
  // Without this, GetCursor would hand out a pointer to freed memory.
  if (g_cursor == hIcon) g_cursor = nullptr;
  delete hIcon;
  return TRUE;
}

BOOL DestroyCursor(HCURSOR hCursor) { return DestroyIcon(hCursor); }

HICON CopyIcon(HICON hIcon) {
  if (!hIcon) return nullptr;
  auto* h = new HICON__(*hIcon);
  // The copy belongs to the caller, so it must not inherit the shared flag; otherwise DestroyIcon
  // would leave a copy of a standard icon in memory.
  h->shared = false;
  return h;
}

BOOL GetIconInfo(HICON hIcon, ICONINFO* info) {
  if (!hIcon || !info) return FALSE;
  info->fIcon = hIcon->isIcon;
  // An icon reports its centre as the hot spot, whatever its hotX and hotY hold.
  info->xHotspot = hIcon->isIcon ? static_cast<DWORD>(hIcon->image.width() / 2) : static_cast<DWORD>(hIcon->hotX);
  info->yHotspot = hIcon->isIcon ? static_cast<DWORD>(hIcon->image.height() / 2) : static_cast<DWORD>(hIcon->hotY);
  // The colour picture with transparent pixels black, and a mask that is
  // white where the icon is transparent (the caller deletes both).
  QImage color = hIcon->image.convertToFormat(QImage::Format_ARGB32);
  QImage mask(color.size(), QImage::Format_RGB32);
  for (int y = 0; y < color.height(); ++y)
    for (int x = 0; x < color.width(); ++x) {
      QRgb c = color.pixel(x, y);
      // Partial transparency is cut at one half: alpha 127 becomes white in the mask and black in
      // the colour picture, alpha 128 becomes black in the mask and keeps its colour.
      bool clear = qAlpha(c) < 128;
      mask.setPixel(x, y, clear ? 0xFFFFFFFF : 0xFF000000);
      if (clear) color.setPixel(x, y, 0xFF000000);
    }
  auto* m = uiqt::BitmapFromImage(mask);
  // The pixels stay in a 32-bit image; these two fields mark the bitmap as monochrome.
  m->mono = true;
  m->bitsPixel = 1;
  info->hbmMask = m;
  info->hbmColor = uiqt::BitmapFromImage(color);
  return TRUE;
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || !info->hbmMask) return nullptr;
  auto* mask = uiqt::BitmapOf(info->hbmMask);
  auto* color = info->hbmColor ? uiqt::BitmapOf(info->hbmColor) : nullptr;
  if (!mask) return nullptr;
  // Without a colour bitmap the mask is its own source: its black pixels become opaque black and
  // the others transparent.
  QImage src = color ? color->image : mask->image;
  QImage img(src.size(), QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // A mask pixel that isn't black means transparent. Pixels beyond a smaller mask count as
      // opaque, and opaque pixels get full alpha: 0x00FF0000 becomes 0xFFFF0000.
      bool clear = mask->image.valid(x, y) && (mask->image.pixel(x, y) & 0xFFFFFF) != 0;
      img.setPixel(x, y, clear ? 0u : (src.pixel(x, y) | 0xFF000000));
    }
  return uiqt::NewIcon(img, info->fIcon != FALSE, static_cast<int>(info->xHotspot), static_cast<int>(info->yHotspot));
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon) {
  // Asks for 32 by 32 whatever the natural size of the picture.
  return DrawIconEx(hDC, x, y, hIcon, 32, 32, 0, nullptr, DI_NORMAL);
}

SIZE GetIconSize(HICON hIcon) {
  if (!hIcon) return SIZE{0, 0};
  return SIZE{hIcon->image.width(), hIcon->image.height()};
}
