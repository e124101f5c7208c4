// Conversions between the layer's values and Qt's, for the layer's own
// sources only (this header includes Qt).
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/core/String.h"
#include "platform/ui/Geometry.h"

namespace uiqt {

// Texts are Latin-1 bytes in the suite; characters beyond Latin-1 become '?'.
inline QString Q(const char* s) { return s ? QString::fromLatin1(s) : QString(); }
inline QString Q(const CString& s) { return QString::fromLatin1(s.GetString(), s.GetLength()); }
inline CString C(const QString& s) {
  QByteArray b = s.toLatin1();
  return CString(b.constData(), static_cast<int>(b.size()));
}

// Paths cross as the file system's bytes (UTF-8 here), whatever the
// router's code page: a file chosen in a dialog under "Studio \xc3\x9c" comes
// back as the bytes that name it.
QString QPath(const char* path);
inline QString QPath(const CString& path) { return QPath(path.GetString()); }
CString CPath(const QString& path);

inline QRect QR(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline CRect CR(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
inline QPoint QP(const POINT& p) { return QPoint(p.x, p.y); }
inline CPoint CP(const QPoint& p) { return CPoint(p.x(), p.y()); }

inline QColor QC(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF CC(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}
inline QRgb QRGB(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Line breaks as the system's text drawing sees them: CR LF and LF CR are
// one break, a lone CR or LF is one break.
QString NormaliseLineBreaks(const QString& s);

}  // namespace uiqt

class QWidget;

namespace uiqt {

// Qt's offscreen platform (tests) can neither raise windows nor grab the
// mouse; these do what the platform can and stay quiet otherwise.
bool OffscreenPlatform();
void RaiseWindow(QWidget* w);
void GrabMouse(QWidget* w);

// The scroll code (SB_LINEUP ... SB_BOTTOM; trackbars number theirs alike)
// of one of Qt's slider actions; false for an action that has none.
bool ScrollCodeOfAction(int action, UINT& code);

}  // namespace uiqt
