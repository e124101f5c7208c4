/*
 * Implements the GDI device context on top of QPainter. A CDC keeps its pens, colours, mapping and
 * clip in a DcState, and drawing calls ask DcState::Painter() for a painter reset to that state,
 * convert logical to device coordinates and then draw. The target is a bitmap image, a painter
 * lent by a widget, a PDF printer or a display context that only answers questions; for the last
 * one Painter() is null and drawing has no effect. Contexts on the same image share one painter,
 * counted by reference and ended by Release(). Printing needs the order StartDoc, StartPage,
 * drawing, EndPage, EndDoc, since a printer has a painter only while a page is open. The free
 * functions at the end forward handles to the same methods.
 */
#include "platform/ui/DC.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainterPath>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/core/Paths.h"
#include "platform/ui/Dib.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// Everything SaveDC keeps.
struct DcState::Saved {
  // The selected bitmap is not among these fields, so RestoreDC leaves the drawing surface as it
  // is.
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  HPALETTE palette;
  COLORREF textColor, bkColor;
  int bkMode, rop2;
  UINT textAlign;
  int stretchMode, polyFill, charExtra, mapMode;
  CPoint vpOrg, winOrg;
  CSize vpExt, winExt;
  CPoint curPos;
  bool hasClip;
  QRegion clip;
};

namespace {

// One painter for each image in use. Qt allows a single active painter on a paint device, so a
// second context on the same image has to find and share the first one's painter.
std::unordered_map<QImage*, SharedPainter*>& Painters() {
  static std::unordered_map<QImage*, SharedPainter*> map;
  return map;
}

// The 1 by 1 monochrome bitmap that a fresh memory context holds until a real one is selected. It
// is a single object shared by those contexts and marked as stock.
HBITMAP__* DefaultMonoBitmap() {
  static HBITMAP__* b = [] {
    auto* bm = uiqt::NewBitmap(1, 1, true);
    bm->image.fill(Qt::white);
    bm->stock = true;
    return bm;
  }();
  return b;
}

QPainter::CompositionMode Rop2Mode(int rop2) {
  switch (rop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    // R2_COPYPEN comes here, and so do R2_BLACK, R2_WHITE and R2_NOP: the drawing helpers replace
    // the colour for the first two and return early for the last.
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// The screen's logical dots per inch, on the screen GetSystemMetrics
// measures (the active window's, else the primary one); 96 without one.
int ScreenDpi(bool vertical) {
  // An offscreen run skips the screen query and reports 96.
  if (QGuiApplication::instance() && !uiqt::OffscreenPlatform()) {
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) return qRound(vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX());
  }
  return 96;
}

// Dash patterns of cosmetic pens, in pixels on and off.
const std::vector<int>& DashPattern(int style) {
  // Even entries are pixels drawn and odd entries are gaps, so {18, 6} repeats every 24 pixels. An
  // empty pattern means a solid line. The vectors are static because callers get a reference.
  static const std::vector<int> solid;
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dashDot{9, 6, 3, 6};
  static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
  }
}

struct TextLine {
  QString text;
  std::vector<int> underline;  // indexes of prefixed characters
  // Filled in by the last pass of LayoutText, after any ellipsis has changed the text.
  int width = 0;
};

// Removes '&' prefixes ("&&" is a literal '&') and notes what to underline.
QString StripPrefix(const QString& s, std::vector<int>* underline) {
  QString out;
  for (qsizetype i = 0; i < s.size(); ++i) {
    // "&File" gives "File" with index 0 noted, and "A&&B" gives "A&B" with nothing noted. A lone
    // '&' at the very end has no character to prefix and stays in the text.
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&' && underline) underline->push_back(static_cast<int>(out.size()));
    }
    out += s[i];
  }
  return out;
}

int TextWidth(const QFontMetrics& fm, const QString& s, int charExtra) {
  // The extra spacing counts after each character, the last one included: 3 characters with an
  // extra of 2 add 6.
  return fm.horizontalAdvance(s) + charExtra * static_cast<int>(s.size());
}

QString ExpandTabs(const QString& s, const QFontMetrics& fm, int tabWidth, int charExtra) {
  if (!s.contains(u'\t')) return s;
  QString out;
  for (QChar c : s) {
    if (c == u'\t') {
      int w = TextWidth(fm, out, charExtra);
      // The next stop lies strictly beyond the current width. With stops every 40 pixels, a width
      // of 50 goes to (50 / 40 + 1) * 40 = 80, and a width of exactly 80 goes to 120.
      int next = tabWidth > 0 ? (w / tabWidth + 1) * tabWidth : w;
      // Pad with spaces up to the stop, then with hair-thin corrections
      // being unnecessary: a space-accurate stop is close enough for text.
      int space = std::max(1, fm.horizontalAdvance(u' ') + charExtra);
      while (TextWidth(fm, out, charExtra) + space <= next) out += u' ';
      // Rounds to the nearer side. With the stop at 80, a width of 76 and a space of 6, the loop
      // stops since 82 is too far; 76 is below 80 - 3, so one more space is added.
      if (TextWidth(fm, out, charExtra) < next - space / 2) out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

QString Ellipsize(const QFontMetrics& fm, const QString& s, int width, UINT fmt, int charExtra) {
  // Text that fits is returned unchanged, which LayoutText relies on to tell whether anything was
  // cut.
  if (TextWidth(fm, s, charExtra) <= width) return s;
  const QString dots = QStringLiteral("...");
  if (fmt & DT_PATH_ELLIPSIS) {
    // Path form: the last component with its separator is kept whole and the part before it is
    // shortened, as in "C:\lo...\a.txt". If even "...\a.txt" is too wide it is returned all the
    // same.
    qsizetype sep = std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/'));
    if (sep > 0) {
      QString tail = s.mid(sep);
      for (qsizetype n = sep; n >= 0; --n) {
        QString t = s.left(n) + dots + tail;
        if (TextWidth(fm, t, charExtra) <= width) return t;
      }
      return dots + tail;
    }
  }
  for (qsizetype n = s.size(); n >= 0; --n) {
    QString head = s.left(n);
    if (fmt & DT_WORD_ELLIPSIS) {
      // Accepts a cut only beside a space, so whole words remain: "one two three" may end as "one
      // two..." but not as "one tw...". The cut at 0 is let through so that the loop can end on
      // the dots alone.
      if (n < s.size() && n > 0 && s[n] != u' ' && s[n - 1] != u' ') continue;
      head = head.trimmed();
    }
    if (TextWidth(fm, head + dots, charExtra) <= width) return head + dots;
  }
  return dots;
}

// Works in stages: strip the prefixes, split into paragraphs at line ends, expand tabs, wrap at
// width, then add ellipses and measure. The underline indexes are moved along from the stripped
// text to the paragraph and then to the line.
std::vector<TextLine> LayoutText(const QFontMetrics& fm, const QString& raw, int width, UINT fmt, int charExtra) {
  std::vector<int> ul;
  QString text = (fmt & DT_NOPREFIX) ? raw : StripPrefix(raw, (fmt & DT_HIDEPREFIX) ? nullptr : &ul);
  // With DT_TABSTOP the second byte of the format holds the tab size in characters: 0x0400 there
  // gives 4. Zero falls back to 8, so tabWidth is at least 1.
  int tabChars = (fmt & DT_TABSTOP) ? static_cast<int>((fmt >> 8) & 0xFF) : 8;
  if (tabChars <= 0) tabChars = 8;
  int tabWidth = tabChars * std::max(1, fm.averageCharWidth());

  std::vector<QString> paragraphs;
  std::vector<std::vector<int>> paraUl;
  if (fmt & DT_SINGLELINE) {
    QString one;
    std::vector<int> u;
    for (qsizetype i = 0; i < text.size(); ++i) {
      // Line ends are dropped rather than turned into spaces: "a\r\nb" becomes "ab". Underline
      // indexes are therefore taken anew from the length of the text kept so far.
      if (text[i] == u'\r' || text[i] == u'\n') continue;
      for (int k : ul)
        if (k == i) u.push_back(static_cast<int>(one.size()));
      one += text[i];
    }
    paragraphs.push_back(one);
    paraUl.push_back(u);
  } else {
    QString cur;
    std::vector<int> u;
    for (qsizetype i = 0; i < text.size(); ++i) {
      QChar c = text[i];
      if (c == u'\r' || c == u'\n') {
        // A carriage return and a line feed next to each other, in either order, count as one
        // break, while two equal characters such as "\n\n" count as two.
        if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c) ++i;
        paragraphs.push_back(cur);
        paraUl.push_back(u);
        cur.clear();
        u.clear();
        continue;
      }
      for (int k : ul)
        if (k == i) u.push_back(static_cast<int>(cur.size()));
      cur += c;
    }
    // The last paragraph is stored even when empty, so empty text still yields one line and
    // DrawText measures the height of one line for it.
    paragraphs.push_back(cur);
    paraUl.push_back(u);
  }

  std::vector<TextLine> lines;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    QString para = (fmt & DT_EXPANDTABS) ? ExpandTabs(paragraphs[p], fm, tabWidth, charExtra) : paragraphs[p];
    const auto& pu = paraUl[p];
    // Without word wrap, or when the paragraph fits, it becomes one line as it stands. The width
    // of 0 is only a placeholder until the final pass.
    if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE) || TextWidth(fm, para, charExtra) <= width) {
      lines.push_back(TextLine{para, pu, 0});
      continue;
    }
    // Break between words; a word wider than the line stays whole (or is
    // broken by characters for edit-control layout).
    qsizetype start = 0;
    while (start < para.size()) {
      qsizetype end = start, lastBreak = -1;
      while (end < para.size()) {
        // The space is noted before the width is tested, so a word that just fits stays on this
        // line even when the space after it would overflow.
        if (para[end] == u' ') lastBreak = end;
        if (TextWidth(fm, para.mid(start, end - start + 1), charExtra) > width) break;
        ++end;
      }
      if (end >= para.size()) {
        lastBreak = para.size();
      } else if (lastBreak < start || lastBreak == -1) {
        if (fmt & DT_EDITCONTROL) {
          // Takes at least one character, so the loop moves on even when the width is smaller than
          // a single character.
          lastBreak = std::max(end, start + 1);
        } else {
          // Without character breaking, the overlong word runs on past the width to the next
          // space, or to the end of the paragraph.
          lastBreak = para.indexOf(u' ', end);
          if (lastBreak < 0) lastBreak = para.size();
        }
      }
      TextLine line;
      line.text = para.mid(start, lastBreak - start);
      while (line.text.endsWith(u' ')) line.text.chop(1);
      // Keeps the marks that fall on this line and counts them from its start: a mark at 12 in a
      // line that starts at 10 becomes 2.
      for (int k : pu)
        if (k >= start && k < lastBreak) line.underline.push_back(static_cast<int>(k - start));
      lines.push_back(line);
      // The spaces at the break belong to neither line. Skipping them also moves start on when the
      // break was a leading space at start itself, without which the loop would not end.
      start = lastBreak;
      while (start < para.size() && para[start] == u' ') ++start;
    }
  }
  for (auto& l : lines) {
    if (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
      QString e = Ellipsize(fm, l.text, width, fmt, charExtra);
      if (e != l.text) {
        l.text = e;
        // The marks refer to the uncut text and could point into the dots or past the end, so a
        // shortened line is drawn without underlines.
        l.underline.clear();
      }
    }
    l.width = TextWidth(fm, l.text, charExtra);
  }
  return lines;
}

// One pixel-exact line: Bresenham, the end point excluded unless asked.
void PixelLine(std::vector<QPoint>& pts, int x0, int y0, int x1, int y1, bool includeLast) {
  // dy is kept negative, so err holds the sum of both distances and a step may move in x, in y or
  // in both. From (0,0) to (3,1) this gives (0,0), (1,0), (2,1), with the end point (3,1) left
  // out.
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    if (x0 == x1 && y0 == y1) {
      // When both ends are equal, this is the one place that can add a point, so a zero-length
      // line is empty unless includeLast is set.
      if (includeLast) pts.emplace_back(x0, y0);
      break;
    }
    pts.emplace_back(x0, y0);
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// Result of a ternary raster operation on one 32-bit pixel.
inline DWORD Rop3(BYTE rop, DWORD p, DWORD s, DWORD d) {
  // The operation byte is a truth table: bit i is the result where the pattern bit is i & 4, the
  // source bit i & 2 and the destination bit i & 1. For 0xCC the set bits are 2, 3, 6 and 7, just
  // those with i & 2, so the result is the source.
  DWORD r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(rop & (1 << i))) continue;
    DWORD m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= m;
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// DcState

QPainter* DcState::Painter() {
  // Gives the painter ready for one drawing operation, or null when there is nothing to draw on.
  // Callers ask again for each operation, because transform, clip, hints and mix mode are set back
  // to known values here.
  QPainter* p = nullptr;
  switch (target) {
    case Target::Image:
      if (!image) return nullptr;
      // The painter is looked up or made on first use and then kept until Release(). The reference
      // is counted once for each context, not once for each call.
      if (!shared) {
        auto& map = Painters();
        auto it = map.find(image);
        if (it == map.end()) {
          auto* sp = new SharedPainter;
          sp->device = image;
          // If Qt cannot start painting on the image, nothing is entered in the map, and the next
          // call tries again.
          if (!sp->painter.begin(image)) {
            delete sp;
            return nullptr;
          }
          it = map.emplace(image, sp).first;
        }
        shared = it->second;
        ++shared->refs;
      }
      p = &shared->painter;
      break;
    case Target::External: p = external; break;
    case Target::Printer: p = pageOpen ? printPainter.get() : nullptr; break;
    default: return nullptr;
  }
  if (!p || !p->isActive()) return nullptr;
  // Another context may have used the shared painter in between and left its own transform or
  // clip, so both are set outright.
  if (target != Target::External) {
    p->setWorldTransform(QTransform());
    if (hasClip) p->setClipRegion(clip); else p->setClipping(false);
  } else {
    // DcAttachPainter left one saved state on the stack. Popping it brings back the widget's own
    // transform and clip, and saving again keeps it for the next call. A caller that does its own
    // save must restore it before Painter() is called again.
    p->restore();
    p->save();
    // A clip that the widget's painter already had is narrowed, not replaced, so drawing stays
    // inside the area Qt is repainting.
    if (hasClip) p->setClipRegion(clip, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setOpacity(1.0);
  return p;
}

QSize DcState::DeviceSize() const {
  switch (target) {
    case Target::Image: return image ? image->size() : QSize();
    case Target::Printer:
      if (printer) {
        // The size is the printable area in pixels, without the page margins.
        QRect r = printer->pageLayout().paintRectPixels(printer->resolution());
        return r.size();
      }
      return {};
    case Target::External: return external && external->device() ? QSize(external->device()->width(), external->device()->height()) : QSize();
    default: return QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
}

// For targets other than a printer the mapping modes count on 96 dots per inch, whatever ScreenDpi
// reports to GetDeviceCaps.
int DcState::Dpi() const { return target == Target::Printer && printer ? printer->resolution() : 96; }

QTransform DcState::Mapping() const {
  double sx = 1, sy = 1;
  const double dpi = Dpi();
  switch (mapMode) {
    // In the metric, English and twips modes y grows upwards, hence the negative scale. At 300
    // dots per inch MM_LOMETRIC gives 300 / 254, so 254 units of a tenth of a millimetre cover 300
    // pixels.
    case MM_LOMETRIC: sx = dpi / 254.0; sy = -sx; break;
    case MM_HIMETRIC: sx = dpi / 2540.0; sy = -sx; break;
    case MM_LOENGLISH: sx = dpi / 100.0; sy = -sx; break;
    case MM_HIENGLISH: sx = dpi / 1000.0; sy = -sx; break;
    case MM_TWIPS: sx = dpi / 1440.0; sy = -sx; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      // A window extent of 0 would divide by zero, so that axis keeps the scale 1.
      sx = winExt.cx ? static_cast<double>(vpExt.cx) / winExt.cx : 1;
      sy = winExt.cy ? static_cast<double>(vpExt.cy) / winExt.cy : 1;
      if (mapMode == MM_ISOTROPIC) {
        // Both axes take the smaller scale and keep their own signs: scales of 2 and -3 become 2
        // and -2.
        double m = std::min(std::fabs(sx), std::fabs(sy));
        sx = sx < 0 ? -m : m;
        sy = sy < 0 ? -m : m;
      }
      break;
    default: break;
  }
  // Puts the window origin on the viewport origin: device x = vpOrg.x + (x - winOrg.x) * sx. The
  // viewport origin is thus in device units and the window origin in logical ones.
  return QTransform(sx, 0, 0, sy, vpOrg.x - winOrg.x * sx, vpOrg.y - winOrg.y * sy);
}

CPoint DcState::ToDevice(int x, int y) const {
  // Without scaling, integer arithmetic is exact and avoids the transform and its rounding.
  if (PureTranslation()) return CPoint(x - winOrg.x + vpOrg.x, y - winOrg.y + vpOrg.y);
  QPointF p = Mapping().map(QPointF(x, y));
  return CPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

CRect DcState::ToDevice(const RECT& r) const {
  CPoint a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
  CRect out(a, b);
  // Where y grows upwards the mapped top lies below the mapped bottom, so the corners are put in
  // order before the rectangle is used for drawing.
  out.NormalizeRect();
  return out;
}

// Lets go of the drawing surface; selected objects and attributes stay. The image has to live
// until this point, since the last context to leave ends the painter that is still open on it.
void DcState::Release() {
  if (shared) {
    if (--shared->refs == 0) {
      shared->painter.end();
      Painters().erase(shared->device);
      delete shared;
    }
    shared = nullptr;
  }
  // Matches the save made in DcAttachPainter, so the widget gets its painter back as it lent it.
  if (target == Target::External && external) external->restore();
  if (onRelease) {
    // The callback is moved out and cleared first, so a Release() from inside it cannot run it a
    // second time. It still sees the image and target, which are reset after it.
    auto f = std::move(onRelease);
    onRelease = nullptr;
    f();
  }
  image = nullptr;
  external = nullptr;
  overlay = false;
  target = Target::None;
}

namespace uiqt {

DcState* StateOf(CDC* dc) { return dc ? dc->GetState() : nullptr; }

void DcAttachImage(CDC* dc, QImage* image, bool overlay, CWnd* wnd) {
  DcState* st = dc->GetState();
  // Lets go of the former target before the new one is set, because Release() clears these same
  // fields. The image is only pointed to, not owned.
  st->Release();
  st->target = DcState::Target::Image;
  st->image = image;
  st->overlay = overlay;
  st->wnd = wnd;
}

void DcAttachPainter(CDC* dc, QPainter* painter, CWnd* wnd) {
  DcState* st = dc->GetState();
  st->Release();
  st->target = DcState::Target::External;
  st->external = painter;
  st->wnd = wnd;
  // This save must come after Release(), which may restore an earlier painter, and it must stay
  // the one extra state on the stack that Painter() pops and pushes.
  painter->save();
}

void DcDetach(CDC* dc) { dc->GetState()->Release(); }

QColor DeviceColor(const DcState& st, COLORREF c) {
  if (st.IsMono()) {
    // Weighs the channels into a brightness of 0 to 255 and cuts at 128. Pure red gives 255 * 299
    // / 1000 = 76 and turns black; pure green gives 149 and turns white.
    int lum = (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
    return lum >= 128 ? QColor(Qt::white) : QColor(Qt::black);
  }
  return QC(c);
}

// Null unless the context draws on an image, which tells callers that its pixels cannot be read
// back.
const QImage* DcImage(CDC* dc) {
  DcState* st = dc ? dc->GetState() : nullptr;
  return st && st->target == DcState::Target::Image ? st->image : nullptr;
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// Creation

CDC::CDC() : m_pState(new DcState(this)) {
  // The handle is the address of the object itself, which FromHandle casts back. A handle is
  // therefore valid only as long as its CDC lives at that address.
  m_hDC = reinterpret_cast<HDC>(this);
  m_hAttribDC = m_hDC;
  m_pState->pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  m_pState->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  m_pState->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  m_pState->palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

CDC::~CDC() {
  // Must run before the state is deleted: it ends an open document, gives up the shared painter
  // and takes back the selection count of the bitmap.
  DeleteDC();
  delete m_pState;
}

CDC* CDC::FromHandle(HDC hDC) { return reinterpret_cast<CDC*>(hDC); }

CWnd* CDC::GetWindow() const { return m_pState->wnd; }

// The context passed in is not consulted. As with GDI, the new context starts on a 1 by 1
// monochrome bitmap, so a bitmap must be selected before there is a useful area to draw on.
BOOL CDC::CreateCompatibleDC(CDC*) {
  DeleteDC();
  m_pState->memory = true;
  HBITMAP__* b = DefaultMonoBitmap();
  m_pState->bitmap = b;
  // Counts how many contexts hold the bitmap; the matching decrements are in DeleteDC and in
  // SelectObject.
  ++b->selected;
  m_pState->target = DcState::Target::Image;
  m_pState->image = &b->image;
  return TRUE;
}

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR, LPCSTR lpszOutput, const void* lpInitData) {
  DeleteDC();
  if (!lpszDriverName || strcasecmp(lpszDriverName, "DISPLAY") == 0) {
    // A display context has no surface: Painter() returns null for it, while sizes, fonts and
    // attributes can still be asked for.
    m_pState->target = DcState::Target::Info;
    return TRUE;
  }
  m_pState->target = DcState::Target::Printer;
  m_pState->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  m_pState->printer->setOutputFormat(QPrinter::PdfFormat);
  m_pState->printer->setResolution(300);
  m_pState->printer->setPageSize(QPageSize(QPageSize::A4));
  // The orientation is taken only when dmFields marks it as set; otherwise the printer keeps its
  // default.
  if (const auto* dm = static_cast<const DEVMODE*>(lpInitData); dm && (dm->dmFields & DM_ORIENTATION))
    m_pState->printer->setPageOrientation(dm->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
  // Only remembered here; StartDoc uses it when the document names no file of its own.
  m_pState->printOutput = lpszOutput ? lpszOutput : "";
  m_bPrinting = TRUE;
  return TRUE;
}

// Returns the context to an empty state and may be called again without harm, as the creating
// methods do first. The order matters: the document ends while its painter and printer exist, and
// the painter goes before the printer it paints on.
BOOL CDC::DeleteDC() {
  DcState* st = m_pState;
  if (st->inDoc) EndDoc();
  st->Release();
  if (st->bitmap) {
    --st->bitmap->selected;
    st->bitmap = nullptr;
  }
  st->memory = false;
  st->printPainter.reset();
  st->printer.reset();
  m_bPrinting = FALSE;
  return TRUE;
}

// Returns the depth of the stack, counted from 1, which is the number RestoreDC takes for this
// state.
int CDC::SaveDC() {
  DcState* st = m_pState;
  auto s = std::make_shared<DcState::Saved>(DcState::Saved{
      st->pen, st->brush, st->font, st->palette, st->textColor, st->bkColor, st->bkMode, st->rop2, st->textAlign,
      st->stretchMode, st->polyFill, st->charExtra, st->mapMode, st->vpOrg, st->winOrg, st->vpExt, st->winExt,
      st->curPos, st->hasClip, st->clip});
  st->saved.push_back(s);
  return static_cast<int>(st->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
  DcState* st = m_pState;
  int n = static_cast<int>(st->saved.size());
  // A negative number counts back from the latest state and a positive one names a level. With
  // three states saved, -1 gives index 2 and 1 gives index 0; zero and numbers out of range fail
  // without a change.
  int index = nSavedDC < 0 ? n + nSavedDC : nSavedDC - 1;
  if (index < 0 || index >= n) return FALSE;
  // Holds its own reference, because the resize below drops this state from the list along with
  // those saved after it.
  const auto s = st->saved[static_cast<size_t>(index)];
  st->saved.resize(static_cast<size_t>(index));
  st->pen = s->pen;
  st->brush = s->brush;
  st->font = s->font;
  st->palette = s->palette;
  st->textColor = s->textColor;
  st->bkColor = s->bkColor;
  st->bkMode = s->bkMode;
  st->rop2 = s->rop2;
  st->textAlign = s->textAlign;
  st->stretchMode = s->stretchMode;
  st->polyFill = s->polyFill;
  st->charExtra = s->charExtra;
  st->mapMode = s->mapMode;
  st->vpOrg = s->vpOrg;
  st->winOrg = s->winOrg;
  st->vpExt = s->vpExt;
  st->winExt = s->winExt;
  st->curPos = s->curPos;
  st->hasClip = s->hasClip;
  st->clip = s->clip;
  return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const {
  DcState* st = m_pState;
  QSize sz = st->DeviceSize();
  int dpi = st->Dpi();
  // Only a printer describes its own surface. Every other context (the
  // screen's, a window's, a bitmap's in a memory context) describes the
  // display: programs size their windows and fonts by these.
  const bool printer = st->target == DcState::Target::Printer && st->printer;
  const QSize res = printer ? sz : QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const int dpiX = printer ? dpi : ScreenDpi(false);
  const int dpiY = printer ? dpi : ScreenDpi(true);
  switch (nIndex) {
    case HORZRES: return res.width();
    case VERTRES: return res.height();
    // Pixels to millimetres at 25.4 to the inch, in integers: 1920 pixels at 96 give 1920 * 254 /
    // 960 = 508.
    case HORZSIZE: return dpiX ? res.width() * 254 / (dpiX * 10) : 0;
    case VERTSIZE: return dpiY ? res.height() * 254 / (dpiY * 10) : 0;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case BITSPIXEL: return st->IsMono() ? 1 : 32;
    case PLANES: return 1;
    // -1 stands for more colours than the value can express, as GDI reports for deep displays.
    case NUMCOLORS: return st->IsMono() ? 2 : -1;
    case SIZEPALETTE: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case PHYSICALWIDTH:
      // The physical size is the whole sheet with its margins, while HORZRES and VERTRES give the
      // printable part and the offsets below say where that part begins on the sheet.
      if (st->printer) return static_cast<int>(st->printer->pageLayout().fullRectPixels(dpi).width());
      return sz.width();
    case PHYSICALHEIGHT:
      if (st->printer) return static_cast<int>(st->printer->pageLayout().fullRectPixels(dpi).height());
      return sz.height();
    case PHYSICALOFFSETX:
      if (st->printer) return st->printer->pageLayout().paintRectPixels(dpi).left();
      return 0;
    case PHYSICALOFFSETY:
      if (st->printer) return st->printer->pageLayout().paintRectPixels(dpi).top();
      return 0;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Selected objects

CPen* CDC::SelectObject(CPen* pPen) {
  // A missing or wrong object returns null and leaves the selected pen in place. The context
  // stores the handle alone, so the object must outlive its selection; callers put the returned
  // one back.
  if (!pPen || !uiqt::PenOf(pPen->m_hObject)) return nullptr;
  HPEN old = m_pState->pen;
  m_pState->pen = static_cast<HPEN>(pPen->m_hObject);
  return CPen::FromHandle(old);
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  if (!pBrush || !uiqt::BrushOf(pBrush->m_hObject)) return nullptr;
  HBRUSH old = m_pState->brush;
  m_pState->brush = static_cast<HBRUSH>(pBrush->m_hObject);
  return CBrush::FromHandle(old);
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (!pFont || !uiqt::FontOf(pFont->m_hObject)) return nullptr;
  HFONT old = m_pState->font;
  m_pState->font = static_cast<HFONT>(pFont->m_hObject);
  return CFont::FromHandle(old);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // Goes through the handle version, since changing a bitmap also switches the image, the shared
  // painter and the selection counts.
  HGDIOBJ old = SelectObject(pBitmap ? pBitmap->m_hObject : nullptr);
  return old ? CBitmap::FromHandle(static_cast<HBITMAP>(old)) : nullptr;
}

// A region is not kept as a selected object: it becomes the clip, and the result is the kind of
// region instead of the former object.
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  HGDIOBJ old = SelectObject(pObject ? pObject->m_hObject : nullptr);
  return old ? CGdiObject::FromHandle(old) : nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  auto* g = GdiHandle::From(hObject);
  if (!g) return nullptr;
  DcState* st = m_pState;
  switch (g->kind) {
    case GdiKind::Pen: { HGDIOBJ o = st->pen; st->pen = static_cast<HPEN>(hObject); return o; }
    case GdiKind::Brush: { HGDIOBJ o = st->brush; st->brush = static_cast<HBRUSH>(hObject); return o; }
    case GdiKind::Font: { HGDIOBJ o = st->font; st->font = static_cast<HFONT>(hObject); return o; }
    case GdiKind::Palette: { HGDIOBJ o = st->palette; st->palette = static_cast<HPALETTE>(hObject); return o; }
    case GdiKind::Region: {
      CRgn* r = CRgn::FromHandle(static_cast<HRGN>(hObject));
      // The region kind travels in the handle type here, so for a region the result is a small
      // number and must not be used as an object.
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(r)));
    }
    case GdiKind::Bitmap: {
      // Bitmaps can be selected only into memory contexts; window, display and printer contexts
      // refuse them.
      if (!st->memory) return nullptr;
      auto* b = static_cast<HBITMAP__*>(g);
      HBITMAP__* old = st->bitmap;
      // Selecting the bitmap already held changes nothing, so the count is not raised twice.
      if (old == b) return old->AsHandle();
      // The painter of the old image has to be given up before the switch, otherwise drawing would
      // go on into the old bitmap. Release() also clears the target and image, so they are set
      // again below.
      st->Release();
      if (old) --old->selected;
      st->bitmap = b;
      ++b->selected;
      st->target = DcState::Target::Image;
      st->image = &b->image;
      return old ? old->AsHandle() : nullptr;
    }
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ h = ::GetStockObject(nIndex);
  HGDIOBJ old = SelectObject(h);
  return old ? CGdiObject::FromHandle(old) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(m_pState->pen); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle(m_pState->brush); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(m_pState->font); }
CBitmap* CDC::GetCurrentBitmap() const {
  return m_pState->bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(m_pState->bitmap->AsHandle())) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL) {
  if (!pPalette) return nullptr;
  HPALETTE old = m_pState->palette;
  m_pState->palette = static_cast<HPALETTE>(pPalette->m_hObject);
  return CPalette::FromHandle(old);
}

// Colours are drawn directly and no palette entries are mapped, so the count of changed entries is
// 0.
UINT CDC::RealizePalette() { return 0; }

// ---------------------------------------------------------------------------
// Attributes and coordinates

COLORREF CDC::SetTextColor(COLORREF c) { std::swap(c, m_pState->textColor); return c; }
COLORREF CDC::GetTextColor() const { return m_pState->textColor; }
// The swap leaves the former value in the parameter, which is then returned. The other attribute
// setters here work the same way.
COLORREF CDC::SetBkColor(COLORREF c) { std::swap(c, m_pState->bkColor); return c; }
COLORREF CDC::GetBkColor() const { return m_pState->bkColor; }
int CDC::SetBkMode(int m) { std::swap(m, m_pState->bkMode); return m; }
int CDC::GetBkMode() const { return m_pState->bkMode; }
int CDC::SetROP2(int m) { std::swap(m, m_pState->rop2); return m; }
int CDC::GetROP2() const { return m_pState->rop2; }
UINT CDC::SetTextAlign(UINT f) { std::swap(f, m_pState->textAlign); return f; }
UINT CDC::GetTextAlign() const { return m_pState->textAlign; }
int CDC::SetStretchBltMode(int m) { std::swap(m, m_pState->stretchMode); return m; }
int CDC::GetStretchBltMode() const { return m_pState->stretchMode; }
int CDC::SetPolyFillMode(int m) { std::swap(m, m_pState->polyFill); return m; }
int CDC::GetPolyFillMode() const { return m_pState->polyFill; }
int CDC::SetTextCharacterExtra(int n) { std::swap(n, m_pState->charExtra); return n; }

// The extents stay as they are, but Mapping() reads them only in the isotropic and anisotropic
// modes.
int CDC::SetMapMode(int nMapMode) { std::swap(nMapMode, m_pState->mapMode); return nMapMode; }
int CDC::GetMapMode() const { return m_pState->mapMode; }
CPoint CDC::SetViewportOrg(int x, int y) { CPoint o = m_pState->vpOrg; m_pState->vpOrg = CPoint(x, y); return o; }
CPoint CDC::OffsetViewportOrg(int w, int h) { CPoint o = m_pState->vpOrg; m_pState->vpOrg.Offset(w, h); return o; }
CPoint CDC::GetViewportOrg() const { return m_pState->vpOrg; }
CPoint CDC::SetWindowOrg(int x, int y) { CPoint o = m_pState->winOrg; m_pState->winOrg = CPoint(x, y); return o; }
CPoint CDC::OffsetWindowOrg(int w, int h) { CPoint o = m_pState->winOrg; m_pState->winOrg.Offset(w, h); return o; }
CPoint CDC::GetWindowOrg() const { return m_pState->winOrg; }
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize o = m_pState->vpExt;
  // The fixed modes ignore new extents, so a caller must set the mapping mode before the extents.
  // The return value is the present extent either way.
  if (m_pState->mapMode == MM_ISOTROPIC || m_pState->mapMode == MM_ANISOTROPIC) m_pState->vpExt = CSize(cx, cy);
  return o;
}
CSize CDC::GetViewportExt() const { return m_pState->vpExt; }
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize o = m_pState->winExt;
  if (m_pState->mapMode == MM_ISOTROPIC || m_pState->mapMode == MM_ANISOTROPIC) m_pState->winExt = CSize(cx, cy);
  return o;
}
CSize CDC::GetWindowExt() const { return m_pState->winExt; }

void CDC::LPtoDP(LPPOINT pts, int n) const {
  for (int i = 0; i < n; ++i) pts[i] = m_pState->ToDevice(pts[i].x, pts[i].y);
}
void CDC::LPtoDP(LPRECT r) const {
  // The corners are mapped one by one and not put in order, unlike ToDevice for a rectangle, so a
  // mode with y upwards can give a top greater than the bottom.
  CPoint a = m_pState->ToDevice(r->left, r->top), b = m_pState->ToDevice(r->right, r->bottom);
  *r = CRect(a, b);
}
void CDC::LPtoDP(LPSIZE s) const {
  QTransform t = m_pState->Mapping();
  // A size has no position, so only the scale counts, taken without its sign: a height stays
  // positive in modes where y grows upwards.
  s->cx = static_cast<LONG>(std::lround(s->cx * std::fabs(t.m11())));
  s->cy = static_cast<LONG>(std::lround(s->cy * std::fabs(t.m22())));
}
void CDC::DPtoLP(LPPOINT pts, int n) const {
  // Qt returns the identity for a transform that cannot be inverted, as with a viewport extent of
  // 0; the points then come back unchanged.
  QTransform inv = m_pState->Mapping().inverted();
  for (int i = 0; i < n; ++i) {
    QPointF p = inv.map(QPointF(pts[i].x, pts[i].y));
    pts[i] = CPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
  }
}
// Reads the rectangle as two points, left/top and right/bottom, which relies on the four members
// lying in that order without gaps.
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::DPtoLP(LPSIZE s) const {
  QTransform t = m_pState->Mapping();
  // A zero scale would divide by zero; that dimension is left unchanged.
  if (t.m11() != 0) s->cx = static_cast<LONG>(std::lround(s->cx / std::fabs(t.m11())));
  if (t.m22() != 0) s->cy = static_cast<LONG>(std::lround(s->cy / std::fabs(t.m22())));
}

// ---------------------------------------------------------------------------
// Clipping

namespace {
int ClipKind(const DcState& st) {
  // No clip at all counts as one plain rectangle, the whole surface.
  if (!st.hasClip) return SIMPLEREGION;
  if (st.clip.isEmpty()) return NULLREGION;
  return st.clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
QRegion FullArea(const DcState& st) {
  QSize s = st.DeviceSize();
  // Stands for "everything" when an unclipped context is combined with a region. It is at least
  // 32768 units each way, so a small or unknown surface size does not cut the result short.
  return QRegion(0, 0, std::max(s.width(), 1 << 15), std::max(s.height(), 1 << 15));
}
}  // namespace

int CDC::SelectClipRgn(CRgn* pRgn) {
  DcState* st = m_pState;
  auto* r = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  if (!r) {
    st->hasClip = false;
    st->clip = QRegion();
  } else {
    st->hasClip = true;
    // The region is copied, so the CRgn may be changed or deleted afterwards. It is taken in
    // device coordinates, whereas the rectangle methods below map logical ones. A null or invalid
    // region removes the clip.
    st->clip = r->region;
  }
  return ClipKind(*st);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  DcState* st = m_pState;
  if (nMode == RGN_COPY) return SelectClipRgn(pRgn);
  auto* r = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  if (!r) return ERROR_REGION;
  // Without a clip the modes start from the whole area: RGN_DIFF then leaves everything but the
  // region.
  QRegion cur = st->hasClip ? st->clip : FullArea(*st);
  switch (nMode) {
    case RGN_AND: cur = cur.intersected(r->region); break;
    case RGN_OR: cur = cur.united(r->region); break;
    case RGN_XOR: cur = cur.xored(r->region); break;
    case RGN_DIFF: cur = cur.subtracted(r->region); break;
    default: return ERROR_REGION;
  }
  st->hasClip = true;
  st->clip = cur;
  return ClipKind(*st);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  DcState* st = m_pState;
  QRegion r(uiqt::QR(st->ToDevice(CRect(x1, y1, x2, y2))));
  // With no clip yet, the rectangle itself becomes the clip. The clip is stored in device units,
  // so a later change of mapping mode or origin does not move it.
  st->clip = st->hasClip ? st->clip.intersected(r) : r;
  st->hasClip = true;
  return ClipKind(*st);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  DcState* st = m_pState;
  QRegion r(uiqt::QR(st->ToDevice(CRect(x1, y1, x2, y2))));
  st->clip = (st->hasClip ? st->clip : FullArea(*st)).subtracted(r);
  st->hasClip = true;
  return ClipKind(*st);
}

int CDC::GetClipBox(LPRECT lpRect) const {
  DcState* st = m_pState;
  QRect box = st->hasClip ? st->clip.boundingRect() : QRect(QPoint(0, 0), st->DeviceSize());
  CRect r = uiqt::CR(box);
  // The box is handed out in logical units; in modes with y upwards the conversion swaps top and
  // bottom, so it is put in order again.
  DPtoLP(&r);
  r.NormalizeRect();
  if (lpRect) *lpRect = r;
  return ClipKind(*st);
}

BOOL CDC::PtVisible(int x, int y) const {
  CPoint d = m_pState->ToDevice(x, y);
  // Without a clip a point counts as visible even when it lies outside the surface.
  if (!m_pState->hasClip) return TRUE;
  return m_pState->clip.contains(QPoint(d.x, d.y));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const {
  if (!m_pState->hasClip) return TRUE;
  return m_pState->clip.intersects(uiqt::QR(m_pState->ToDevice(*lpRect)));
}

// ---------------------------------------------------------------------------
// Lines and shapes

namespace {

// Draws the pixels of a cosmetic pen, with its dash pattern and the mix mode.
void DrawPenPixels(DcState& st, QPainter* p, const std::vector<QPoint>& pts, int patternStart = 0) {
  HPEN__* pen = uiqt::PenOf(st.pen);
  // Nothing to draw with a null pen or under R2_NOP. The points are already in device pixels, in
  // the order they are drawn, which the dash pattern depends on.
  if (!pen || pen->null || st.rop2 == R2_NOP || pts.empty()) return;
  QColor c = uiqt::DeviceColor(st, pen->log.lopnColor);
  if (st.rop2 == R2_BLACK) c = Qt::black;
  if (st.rop2 == R2_WHITE) c = Qt::white;
  // The bitwise mix modes are kept off overlays and printers; there the pen simply paints over.
  if (!st.overlay && st.target != DcState::Target::Printer) p->setCompositionMode(Rop2Mode(st.rop2));
  const auto& dash = DashPattern(static_cast<int>(pen->log.lopnStyle));
  if (dash.empty()) {
    p->setPen(QPen(c, 0));
    p->drawPoints(pts.data(), static_cast<int>(pts.size()));
  } else {
    int period = 0;
    for (int d : dash) period += d;
    std::vector<QPoint> on, off;
    for (size_t i = 0; i < pts.size(); ++i) {
      // Finds the place in the pattern by the pixel's number along the line. For {3, 3} the period
      // is 6: pixel 4 passes the first run, which ends at 3, and falls in the second, so it is a
      // gap.
      int pos = static_cast<int>((static_cast<int>(i) + patternStart) % period);
      bool draw = false;
      for (size_t k = 0, acc = 0; k < dash.size(); ++k) {
        acc += static_cast<size_t>(dash[k]);
        if (static_cast<size_t>(pos) < acc) { draw = (k % 2) == 0; break; }
      }
      (draw ? on : off).push_back(pts[i]);
    }
    p->setPen(QPen(c, 0));
    if (!on.empty()) p->drawPoints(on.data(), static_cast<int>(on.size()));
    // In opaque mode the gaps get the background colour; in transparent mode they are left
    // untouched.
    if (st.bkMode == OPAQUE && !off.empty()) {
      p->setPen(QPen(uiqt::DeviceColor(st, st.bkColor), 0));
      p->drawPoints(off.data(), static_cast<int>(off.size()));
    }
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool ThinPen(const DcState& st) {
  HPEN__* pen = uiqt::PenOf(st.pen);
  // Pens of width 0 or 1 without scaling are drawn pixel by pixel, which gives exact end points
  // and dashes; the rest goes through Qt's own lines.
  return pen && pen->log.lopnWidth.x <= 1 && st.PureTranslation();
}

QPen QtPen(const DcState& st) {
  HPEN__* pen = uiqt::PenOf(st.pen);
  if (!pen || pen->null) return QPen(Qt::NoPen);
  // Works on a copy, since the pen object may be selected in other contexts and the colour depends
  // on this one: a monochrome target reduces it to black or white.
  QPen qp = pen->pen;
  qp.setColor(uiqt::DeviceColor(st, pen->log.lopnColor));
  return qp;
}

QBrush QtBrush(const DcState& st) {
  HBRUSH__* b = uiqt::BrushOf(st.brush);
  if (!b || b->null) return QBrush(Qt::NoBrush);
  // Recolours a copy in the same way, so the shared brush object is not changed by drawing on a
  // monochrome bitmap.
  QBrush qb = b->brush;
  if (qb.style() == Qt::SolidPattern || qb.style() >= Qt::HorPattern)
    qb.setColor(uiqt::DeviceColor(st, b->log.lbColor));
  return qb;
}

bool HasBrush(const DcState& st) {
  HBRUSH__* b = uiqt::BrushOf(st.brush);
  return b && !b->null;
}

bool HasPen(const DcState& st) {
  HPEN__* p = uiqt::PenOf(st.pen);
  return p && !p->null;
}

// Fills a device rectangle with the selected brush under the mix mode.
void FillDevice(DcState& st, QPainter* p, const QRect& r) {
  if (!HasBrush(st) || r.isEmpty() || st.rop2 == R2_NOP) return;
  if (!st.overlay && st.target != DcState::Target::Printer) p->setCompositionMode(Rop2Mode(st.rop2));
  QBrush b = QtBrush(st);
  // Rop2Mode has no mode for these two, so the colour itself is replaced and painted normally.
  if (st.rop2 == R2_BLACK) b = QBrush(Qt::black);
  if (st.rop2 == R2_WHITE) b = QBrush(Qt::white);
  p->fillRect(r, b);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pState->curPos;
  m_pState->curPos = CPoint(x, y);
  return old;
}

CPoint CDC::GetCurrentPosition() const { return m_pState->curPos; }

BOOL CDC::LineTo(int x, int y) {
  DcState* st = m_pState;
  CPoint from = st->curPos;
  // The position moves even when nothing can be drawn, so a chain of lines stays right on a
  // context without a surface or with a null pen.
  st->curPos = CPoint(x, y);
  QPainter* p = st->Painter();
  if (!p || !HasPen(*st)) return TRUE;
  if (ThinPen(*st)) {
    CPoint a = st->ToDevice(from.x, from.y), b = st->ToDevice(x, y);
    std::vector<QPoint> pts;
    // The end point is left out, as in GDI. In a chain of lines the joint is then drawn once,
    // which matters under R2_XORPEN, where a second pass would erase it.
    PixelLine(pts, a.x, a.y, b.x, b.y, false);
    DrawPenPixels(*st, p, pts);
  } else {
    // The painter gets logical coordinates and maps them itself. The next Painter() call takes
    // this transform off again.
    p->setWorldTransform(st->Mapping());
    p->setPen(QtPen(*st));
    p->drawLine(QPoint(from.x, from.y), QPoint(x, y));
  }
  return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n) {
  if (!pts || n < 2) return FALSE;
  CPoint save = m_pState->curPos;
  MoveTo(pts[0].x, pts[0].y);
  for (int i = 1; i < n; ++i) LineTo(pts[i].x, pts[i].y);
  // Polyline leaves the current position as it found it, while PolylineTo ends on its last point.
  m_pState->curPos = save;
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* pts, int n) {
  for (int i = 0; i < n; ++i) LineTo(pts[i].x, pts[i].y);
  return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n) {
  if (!pts || n < 2) return FALSE;
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  QPolygon poly;
  for (int i = 0; i < n; ++i) {
    CPoint d = st->ToDevice(pts[i].x, pts[i].y);
    poly << QPoint(d.x, d.y);
  }
  // The inside is filled first, so the outline drawn afterwards lies on top of it.
  if (HasBrush(*st) && st->rop2 != R2_NOP) {
    if (!st->overlay && st->target != DcState::Target::Printer) p->setCompositionMode(Rop2Mode(st->rop2));
    p->setPen(Qt::NoPen);
    p->setBrush(QtBrush(*st));
    p->drawPolygon(poly, st->polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (HasPen(*st)) {
    if (uiqt::PenOf(st->pen)->log.lopnWidth.x <= 1) {
      std::vector<QPoint> px;
      for (int i = 0; i < n; ++i) {
        // The modulo joins the last corner to the first. As each edge leaves out its end, a corner
        // is taken once, by the edge that starts there.
        QPoint a = poly[i], b = poly[(i + 1) % n];
        PixelLine(px, a.x(), a.y(), b.x(), b.y(), false);
      }
      // The edges are drawn as one run of pixels, so the dash pattern carries on around the
      // corners.
      DrawPenPixels(*st, p, px);
    } else {
      p->setPen(QtPen(*st));
      p->setBrush(Qt::NoBrush);
      p->drawPolygon(poly);
    }
  }
  return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* pts, const int* counts, int nCount) {
  // Index of the first point of the current polygon: with counts 4 and 3 the polygons start at 0
  // and 4.
  int at = 0;
  for (int i = 0; i < nCount; ++i) {
    Polygon(pts + at, counts[i]);
    at += counts[i];
  }
  return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  CRect r = st->ToDevice(CRect(x1, y1, x2, y2));
  if (r.Width() <= 0 || r.Height() <= 0) return TRUE;
  bool pen = HasPen(*st);
  HPEN__* hp = uiqt::PenOf(st->pen);
  // The border width in device pixels, at least 1 for a visible pen and 0 for a null one.
  int w = pen ? std::max<LONG>(1, hp->log.lopnWidth.x) : 0;
  if (!pen) {
    // A null pen leaves a rectangle one pixel smaller, as on the system.
    FillDevice(*st, p, QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    return TRUE;
  }
  // The fill stays inside the border, so the two do not mix under a raster mode. A rectangle too
  // small for an inside gives an empty one, which FillDevice skips.
  FillDevice(*st, p, QRect(r.left + w, r.top + w, r.Width() - 2 * w, r.Height() - 2 * w));
  if (w == 1) {
    std::vector<QPoint> px;
    // Right and bottom are exclusive, hence the -1. The four runs go clockwise and touch a pixel
    // once: a 3 by 3 rectangle takes 3 on top, 2 on the right, 2 at the bottom and 1 on the left,
    // 8 in all. The tests keep rectangles one pixel high or wide from being drawn twice.
    int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    PixelLine(px, l, t, rr, t, true);
    if (b > t) {
      PixelLine(px, rr, t + 1, rr, b, true);
      if (rr > l) PixelLine(px, rr - 1, b, l, b, true);
      if (b - 1 > t) PixelLine(px, l, b - 1, l, t + 1, true);
    }
    DrawPenPixels(*st, p, px);
  } else {
    p->setBrush(Qt::NoBrush);
    QPen qp = QtPen(*st);
    qp.setWidth(w);
    qp.setJoinStyle(Qt::MiterJoin);
    p->setPen(qp);
    // Qt centres a stroke on its path, so the path is moved in by half the width. For w = 3 and 10
    // pixels across, it starts at 1.5 and is 7 wide, and the stroke covers exactly the 10.
    QRectF rf(r.left + w / 2.0, r.top + w / 2.0, r.Width() - w, r.Height() - w);
    p->drawRect(rf);
  }
  return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  CRect r = st->ToDevice(CRect(x1, y1, x2, y2));
  if (!st->overlay && st->target != DcState::Target::Printer) p->setCompositionMode(Rop2Mode(st->rop2));
  p->setPen(QtPen(*st));
  p->setBrush(QtBrush(*st));
  // The size is one less because Qt's outline reaches one pixel beyond the given width and height.
  // Corner sizes arrive as full ellipse diameters and Qt wants radii, hence the halves.
  p->drawRoundedRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1), x3 / 2.0, y3 / 2.0);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  CRect r = st->ToDevice(CRect(x1, y1, x2, y2));
  if (!st->overlay && st->target != DcState::Target::Printer) p->setCompositionMode(Rop2Mode(st->rop2));
  p->setPen(QtPen(*st));
  p->setBrush(QtBrush(*st));
  // One less for the same reason as in RoundRect: the outline then stays inside the exclusive
  // right and bottom edges.
  p->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return TRUE;
}

namespace {

// Start angle and counter-clockwise span (degrees) of an arc given by two
// radial points, as the system draws arcs (counter-clockwise by default).
void ArcAngles(const CRect& r, CPoint a, CPoint b, double* start, double* span) {
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  // The y difference is negated because device y grows downwards while the angles count
  // counter-clockwise from three o'clock.
  double s = std::atan2(-(a.y - cy), a.x - cx) * 180.0 / M_PI;
  double e = std::atan2(-(b.y - cy), b.x - cx) * 180.0 / M_PI;
  // Brought into the range above 0 up to 360. From 0 to 90 degrees the span is 90; from 90 back to
  // 0 it is -90 + 360 = 270. Equal angles give 360, the whole ellipse.
  double d = e - s;
  while (d <= 0) d += 360.0;
  *start = s;
  *span = d;
}

// The bounding box of an arc, pie or chord in device pixels and its start
// and sweep angles in Qt's sixteenths of a degree.
QRect ArcGeometry(DcState* st, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* start,
                  int* span) {
  CRect r = st->ToDevice(CRect(x1, y1, x2, y2));
  double s, sp;
  // The radial points are mapped first, so the angles are right for the picture as drawn, also in
  // modes with y upwards. 90 degrees becomes 1440 for Qt.
  ArcAngles(r, st->ToDevice(x3, y3), st->ToDevice(x4, y4), &s, &sp);
  *start = static_cast<int>(s * 16);
  *span = static_cast<int>(sp * 16);
  return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

}  // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  int start, span;
  const QRect box = ArcGeometry(st, x1, y1, x2, y2, x3, y3, x4, y4, &start, &span);
  p->setPen(QtPen(*st));
  // An open curve drawn with the pen alone; the brush plays no part, and the current position does
  // not move.
  p->drawArc(box, start, span);
  return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  int start, span;
  const QRect box = ArcGeometry(st, x1, y1, x2, y2, x3, y3, x4, y4, &start, &span);
  p->setPen(QtPen(*st));
  p->setBrush(QtBrush(*st));
  // Closes the arc with two lines to the centre and fills the slice, whereas Chord closes it with
  // one straight line between its ends.
  p->drawPie(box, start, span);
  return TRUE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return TRUE;
  int start, span;
  const QRect box = ArcGeometry(st, x1, y1, x2, y2, x3, y3, x4, y4, &start, &span);
  p->setPen(QtPen(*st));
  p->setBrush(QtBrush(*st));
  p->drawChord(box, start, span);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Fills and frames

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { FillRect(lpRect, pBrush ? static_cast<HBRUSH>(pBrush->m_hObject) : nullptr); }

void CDC::FillRect(LPCRECT lpRect, HBRUSH hBrush) {
  DcState* st = m_pState;
  HBRUSH__* b = uiqt::BrushOf(hBrush);
  if (!b || b->null || !lpRect) return;
  QPainter* p = st->Painter();
  if (!p) return;
  CRect r = st->ToDevice(*lpRect);
  // The brush comes from the caller, and the selected brush and mix mode are not used. The copy
  // takes the colour suited to this target.
  QBrush qb = b->brush;
  if (qb.style() == Qt::SolidPattern || qb.style() >= Qt::HorPattern)
    qb.setColor(uiqt::DeviceColor(*st, b->log.lbColor));
  p->fillRect(uiqt::QR(r), qb);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor) {
  if (!lpRect) return;
  FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, crColor);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
  DcState* st = m_pState;
  // Filling also sets the background colour, as in MFC, even when there is no painter. DrawEdge
  // and DrawFrameControl therefore save it and put it back.
  st->bkColor = crColor;
  QPainter* p = st->Painter();
  if (!p) return;
  CRect r = st->ToDevice(CRect(x, y, x + cx, y + cy));
  // Source mode replaces the pixels outright; an overlay gets normal painting.
  p->setCompositionMode(st->overlay ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  p->fillRect(uiqt::QR(r), uiqt::DeviceColor(*st, crColor));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  if (!lpRect || !pBrush) return;
  CRect r(lpRect);
  if (r.IsRectEmpty()) return;
  // Four filled strips one logical unit thick, inside the rectangle, painted with the given brush
  // instead of the pen.
  FillRect(CRect(r.left, r.top, r.right, r.top + 1), pBrush);
  FillRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), pBrush);
  FillRect(CRect(r.left, r.top, r.left + 1, r.bottom), pBrush);
  FillRect(CRect(r.right - 1, r.top, r.right, r.bottom), pBrush);
}

void CDC::InvertRect(LPCRECT lpRect) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  // An overlay is skipped, as the inversion needs the pixels that are really there. Inverting the
  // same rectangle twice brings the picture back.
  if (!p || !lpRect || st->overlay) return;
  p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->fillRect(uiqt::QR(st->ToDevice(*lpRect)), Qt::black);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  DcState* st = m_pState;
  auto* r = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  if (!r || !pBrush) return FALSE;
  // The rectangles of a QRegion do not overlap, so no part is painted twice. They pass through
  // FillRect and so count as logical coordinates.
  for (const QRect& rc : r->region) FillRect(uiqt::CR(rc), pBrush);
  (void)st;
  return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  auto* r = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  if (!r || !pBrush) return FALSE;
  // The inside is what remains common to the region and its copies shifted left, right, up and
  // down. For a span of 0 to 10 and a width of 2, the copies cover 2 to 12 and -2 to 8, leaving 2
  // to 8 and a frame of 2 on both sides.
  QRegion inner = r->region.intersected(r->region.translated(nWidth, 0)).intersected(r->region.translated(-nWidth, 0))
                      .intersected(r->region.translated(0, nHeight)).intersected(r->region.translated(0, -nHeight));
  QRegion frame = r->region.subtracted(inner);
  for (const QRect& rc : frame) FillRect(uiqt::CR(rc), pBrush);
  return TRUE;
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The top and left lines stop one short, so the top right and bottom left corners belong to the
  // second colour. The background colour is clrBottomRight afterwards.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  if (!lpRect) return FALSE;
  // Works on a copy; the caller's rectangle changes only under BF_ADJUST.
  CRect r(lpRect);
  COLORREF save = m_pState->bkColor;
  // Draws one ring, then shrinks r on the sides drawn, so the next call lands just inside it. The
  // top and left lines give up their last pixel only where a right or bottom line will cover it.
  auto sides = [&](COLORREF tl, COLORREF br) {
    if (nFlags & BF_TOP) FillSolidRect(r.left, r.top, r.Width() - ((nFlags & BF_RIGHT) ? 1 : 0), 1, tl);
    if (nFlags & BF_LEFT) FillSolidRect(r.left, r.top, 1, r.Height() - ((nFlags & BF_BOTTOM) ? 1 : 0), tl);
    if (nFlags & BF_BOTTOM) FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
    if (nFlags & BF_RIGHT) FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
    if (nFlags & BF_TOP) r.top++;
    if (nFlags & BF_LEFT) r.left++;
    if (nFlags & BF_BOTTOM) r.bottom--;
    if (nFlags & BF_RIGHT) r.right--;
  };
  const bool flat = (nFlags & BF_FLAT) != 0, mono = (nFlags & BF_MONO) != 0;
  // The edge value combines an outer and an inner ring; either may be missing and is then skipped
  // without shrinking r.
  UINT outer = nEdge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  UINT inner = nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  if (mono) {
    if (outer) sides(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    if (inner) sides(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
  } else if (flat) {
    if (outer) sides(GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    if (inner) sides(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
  } else {
    if (outer == BDR_RAISEDOUTER)
      sides(GetSysColor((nFlags & BF_SOFT) ? COLOR_3DHILIGHT : COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (outer == BDR_SUNKENOUTER)
      sides(GetSysColor((nFlags & BF_SOFT) ? COLOR_3DDKSHADOW : COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    if (inner == BDR_RAISEDINNER)
      sides(GetSysColor((nFlags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    else if (inner == BDR_SUNKENINNER)
      sides(GetSysColor((nFlags & BF_SOFT) ? COLOR_3DSHADOW : COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  }
  // By now r has shrunk past the rings, so the fill covers only the inside.
  if (nFlags & BF_MIDDLE) FillSolidRect(&r, GetSysColor(mono ? COLOR_WINDOW : COLOR_3DFACE));
  m_pState->bkColor = save;
  if (nFlags & BF_ADJUST) *lpRect = r;
  return TRUE;
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p || !lpRect) return;
  CRect r = st->ToDevice(*lpRect);
  if (r.IsRectEmpty()) return;
  std::vector<QPoint> pts;
  auto dot = [&](int x, int y) {
    // Every second pixel is chosen by its device coordinates, so the dots stay in step around the
    // corners.
    if (((x + y) & 1) == 0) pts.emplace_back(x, y);
  };
  for (int x = r.left; x < r.right; ++x) { dot(x, r.top); if (r.bottom - 1 > r.top) dot(x, r.bottom - 1); }
  // The sides leave out the top and bottom rows, and the tests skip a second edge that falls on
  // the first. A pixel listed twice would cancel itself under the exclusive-or below.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) { dot(r.left, y); if (r.right - 1 > r.left) dot(r.right - 1, y); }
  if (st->overlay || st->target == DcState::Target::Printer) {
    p->setPen(QPen(Qt::black, 0));
  } else {
    // Exclusive-or with white inverts the pixels, so drawing the same rectangle again removes it,
    // as callers of DrawFocusRect expect.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(QPen(Qt::white, 0));
  }
  p->drawPoints(pts.data(), static_cast<int>(pts.size()));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  if (!lpRect) return FALSE;
  CRect r(lpRect);
  COLORREF save = m_pState->bkColor;
  QPainter* p = m_pState->Painter();
  // Fails without a surface, unlike the plain shapes above, which report success.
  if (!p) return FALSE;
  if (nType == DFC_BUTTON && (nState & 0xFF) == DFCS_BUTTONPUSH) {
    CRect e = r;
    DrawEdge(&e, (nState & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  } else if (nType == DFC_BUTTON) {
    bool radio = (nState & 0x0F) == DFCS_BUTTONRADIO;
    int s = std::min(r.Width(), r.Height());
    // A square as large as the shorter side, at the left edge and centred in height: 12 wide and
    // 20 high gives a side of 12, moved down by 4.
    CRect box(r.left, r.top + (r.Height() - s) / 2, r.left + s, r.top + (r.Height() - s) / 2 + s);
    CRect dev = m_pState->ToDevice(box);
    COLORREF face = (nState & (DFCS_INACTIVE | DFCS_PUSHED)) ? GetSysColor(COLOR_3DFACE) : GetSysColor(COLOR_WINDOW);
    if (radio) {
      p->setRenderHint(QPainter::Antialiasing, true);
      p->setPen(QPen(uiqt::QC(GetSysColor(COLOR_3DSHADOW)), 1));
      p->setBrush(uiqt::QC(face));
      p->drawEllipse(QRectF(dev.left + 0.5, dev.top + 0.5, dev.Width() - 1.0, dev.Height() - 1.0));
      if (nState & DFCS_CHECKED) {
        p->setPen(Qt::NoPen);
        p->setBrush(uiqt::QC((nState & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT)));
        // The dot leaves a third of the width free on both sides and so fills the middle third.
        double d = dev.Width() / 3.0;
        p->drawEllipse(QRectF(dev.left + d, dev.top + d, dev.Width() - 2 * d, dev.Height() - 2 * d));
      }
      p->setRenderHint(QPainter::Antialiasing, false);
    } else {
      CRect e = box;
      DrawEdge(&e, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      FillSolidRect(&e, face);
      if (nState & DFCS_CHECKED) {
        // Fetched again because the edge and fill went through Painter() themselves and may have
        // changed its state.
        p = m_pState->Painter();
        CRect in = m_pState->ToDevice(e);
        QPen pen(uiqt::QC((nState & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT)), 2);
        p->setPen(pen);
        QPolygonF tick;
        tick << QPointF(in.left + in.Width() * 0.2, in.top + in.Height() * 0.5)
             << QPointF(in.left + in.Width() * 0.42, in.top + in.Height() * 0.75)
             << QPointF(in.left + in.Width() * 0.8, in.top + in.Height() * 0.25);
        p->drawPolyline(tick);
      }
    }
  } else if (nType == DFC_SCROLL) {
    CRect e = r;
    DrawEdge(&e, (nState & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    p = m_pState->Painter();
    CRect d = m_pState->ToDevice(e);
    // The arrow's half length is a quarter of the shorter side left inside the edge, so it keeps
    // its proportions in a stretched button.
    double cx = d.left + d.Width() / 2.0, cy = d.top + d.Height() / 2.0, a = std::min(d.Width(), d.Height()) / 4.0;
    QPolygonF tri;
    switch (nState & 0x0F) {
      case DFCS_SCROLLUP: tri << QPointF(cx - a, cy + a / 2) << QPointF(cx + a, cy + a / 2) << QPointF(cx, cy - a / 2); break;
      case DFCS_SCROLLDOWN: tri << QPointF(cx - a, cy - a / 2) << QPointF(cx + a, cy - a / 2) << QPointF(cx, cy + a / 2); break;
      case DFCS_SCROLLLEFT: tri << QPointF(cx + a / 2, cy - a) << QPointF(cx + a / 2, cy + a) << QPointF(cx - a / 2, cy); break;
      default: tri << QPointF(cx - a / 2, cy - a) << QPointF(cx - a / 2, cy + a) << QPointF(cx + a / 2, cy); break;
    }
    p->setPen(Qt::NoPen);
    p->setBrush(uiqt::QC((nState & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT)));
    p->drawPolygon(tri);
  }
  m_pState->bkColor = save;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Pixels and blits

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  if (!p) return CLR_INVALID;
  CPoint d = st->ToDevice(x, y);
  QColor c = uiqt::DeviceColor(*st, crColor);
  p->setCompositionMode(st->overlay ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
  p->fillRect(QRect(d.x, d.y, 1, 1), c);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Returns the colour really drawn, which on a monochrome bitmap is black or white.
  return uiqt::CC(c);
}

COLORREF CDC::GetPixel(int x, int y) const {
  const QImage* img = uiqt::DcImage(const_cast<CDC*>(this));
  // Only an image can be read back; a widget's painter, a printer or a display context gives
  // CLR_INVALID, as does a point outside the image.
  if (!img) return CLR_INVALID;
  CPoint d = m_pState->ToDevice(x, y);
  if (!img->valid(d.x, d.y)) return CLR_INVALID;
  return uiqt::CC(QColor(img->pixel(d.x, d.y)));
}

namespace {

// Pattern colour at a device pixel for the context's brush.
struct PatternSource {
  bool solid = true;
  QRgb color = 0;
  QImage texture;
  QRgb At(int x, int y) const {
    if (solid || texture.isNull()) return color;
    int w = texture.width(), h = texture.height();
    // The second modulo keeps negative positions inside the tile: for w = 8, x = -1 gives -1 + 8 =
    // 7. The tiles are anchored at the device origin, so neighbouring fills join without a seam.
    return texture.pixel(((x % w) + w) % w, ((y % h) + h) % h);
  }
};

PatternSource PatternOf(const DcState& st) {
  PatternSource ps;
  HBRUSH__* b = uiqt::BrushOf(st.brush);
  if (!b || b->null) {
    // Without a usable brush the pattern counts as black.
    ps.color = qRgb(0, 0, 0);
    return ps;
  }
  if (b->brush.style() == Qt::TexturePattern) {
    ps.solid = false;
    ps.texture = b->brush.textureImage().convertToFormat(QImage::Format_RGB32);
    return ps;
  }
  ps.color = uiqt::DeviceColor(st, b->log.lbColor).rgb();
  return ps;
}

// The source picture of a blit, converted to the destination's colour
// rules and sized to the destination rectangle.
QImage SourceFor(const DcState& dst, const DcState& src, const QRect& srcRect, const QSize& dstSize, bool mirrorX,
                 bool mirrorY) {
  // Only a context on an image can be a source; otherwise the null image returned makes the blit
  // fail.
  const QImage* img = src.target == DcState::Target::Image ? src.image : nullptr;
  if (!img) return {};
  // The whole of another picture is taken as it stands (shared, not
  // copied): a large picture drawn small then costs its scaling only.
  const bool whole = srcRect == img->rect() && img != dst.image;
  QImage s = (whole ? *img : img->copy(srcRect)).convertToFormat(QImage::Format_RGB32);
  if (s.size() != dstSize || mirrorX || mirrorY) {
    if (mirrorX || mirrorY) s = s.mirrored(mirrorX, mirrorY);
    if (s.size() != dstSize)
      s = s.scaled(dstSize, Qt::IgnoreAspectRatio,
                   dst.stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
  }
  const bool srcMono = src.IsMono(), dstMono = dst.IsMono();
  if (srcMono && !dstMono) {
    // A monochrome source takes its colours from the destination: black pixels become the text
    // colour and the others the background colour.
    QRgb fg = uiqt::QRGB(dst.textColor), bg = uiqt::QRGB(dst.bkColor);
    for (int y = 0; y < s.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(s.scanLine(y));
      for (int x = 0; x < s.width(); ++x) line[x] = (line[x] & 0xFFFFFF) ? bg : fg;
    }
  } else if (!srcMono && dstMono) {
    // The way to make a mask: pixels in the source context's background colour turn white and the
    // rest black. Set that colour on the source before the blit.
    QRgb key = uiqt::QRGB(src.bkColor) & 0xFFFFFF;
    for (int y = 0; y < s.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(s.scanLine(y));
      for (int x = 0; x < s.width(); ++x) line[x] = ((line[x] & 0xFFFFFF) == key) ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  return s;
}

// The source is bit 1 of the table index, so the entries two apart are compared. For 0xF0, 0x3C ^
// 0xF0 = 0xCC, and & 0x33 gives 0: no source. For 0xCC the result is 0x33, so the source matters.
bool UsesSource(BYTE rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }

// Applies a raster operation to a destination rectangle (device
// coordinates) with an optional source picture of the same size.
BOOL RasterOp(DcState& dst, const QRect& dr, const QImage* src, DWORD dwRop) {
  QPainter* p = dst.Painter();
  // An empty rectangle succeeds when there is a surface, and a missing surface fails.
  if (!p || dr.isEmpty()) return p != nullptr;
  BYTE rop = static_cast<BYTE>((dwRop >> 16) & 0xFF);
  // The plain copy needs no destination pixels and is left to Qt, which also makes it the one
  // operation here that an overlay blends.
  if (dwRop == SRCCOPY && src) {
    p->setCompositionMode(dst.overlay ? QPainter::CompositionMode_SourceOver : QPainter::CompositionMode_Source);
    p->drawImage(dr.topLeft(), *src);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return TRUE;
  }
  const QImage* dimg = (dst.target == DcState::Target::Image && !dst.overlay) ? dst.image : nullptr;
  PatternSource pat = PatternOf(dst);
  if (!dimg) {
    // No readable destination (printer, overlay, view painter): the
    // operations that need only source or pattern still draw.
    if (rop == 0xCC && src) p->drawImage(dr.topLeft(), *src);
    else if (rop == 0x33 && src) p->drawImage(dr.topLeft(), src->convertToFormat(QImage::Format_RGB32));
    else if (rop == 0xF0) p->fillRect(dr, QColor(pat.color));
    else if (rop == 0x00) p->fillRect(dr, Qt::black);
    else if (rop == 0xFF) p->fillRect(dr, Qt::white);
    else if (src) p->drawImage(dr.topLeft(), *src);
    return TRUE;
  }
  // The rows are read straight from memory, so the area must lie within the image. The source
  // offsets below are measured from dr, not from the clipped area, to keep the picture in place.
  QRect clipped = dr.intersected(dimg->rect());
  if (clipped.isEmpty()) return TRUE;
  // The result is built apart and then drawn by the painter, so the context's clip still applies
  // and the destination is not changed while it is read.
  QImage out(clipped.size(), QImage::Format_RGB32);
  for (int y = 0; y < clipped.height(); ++y) {
    const auto* dline = reinterpret_cast<const QRgb*>(dimg->constScanLine(clipped.top() + y)) + clipped.left();
    const QRgb* sline = nullptr;
    if (src) {
      int sy = clipped.top() + y - dr.top();
      // Outside the source, the source pixel counts as 0.
      if (sy >= 0 && sy < src->height()) sline = reinterpret_cast<const QRgb*>(src->constScanLine(sy));
    }
    auto* oline = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < clipped.width(); ++x) {
      DWORD d = dline[x] & 0xFFFFFF;
      DWORD s = 0;
      if (sline) {
        int sx = clipped.left() + x - dr.left();
        if (sx >= 0 && sx < src->width()) s = sline[sx] & 0xFFFFFF;
      }
      DWORD pp = pat.At(clipped.left() + x, clipped.top() + y) & 0xFFFFFF;
      oline[x] = 0xFF000000 | (Rop3(rop, pp, s, d) & 0xFFFFFF);
    }
  }
  if (dst.IsMono()) {
    // Combining colours can give other shades, which a monochrome bitmap must not hold, so the
    // result is cut to black or white again.
    for (int y = 0; y < out.height(); ++y) {
      auto* l = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < out.width(); ++x) l[x] = (qGray(l[x]) >= 128) ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->drawImage(clipped.topLeft(), out);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  return TRUE;
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  CRect r = m_pState->ToDevice(CRect(x, y, x + nWidth, y + nHeight));
  return RasterOp(*m_pState, uiqt::QR(r), nullptr, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  BYTE rop = static_cast<BYTE>((dwRop >> 16) & 0xFF);
  CRect dr = m_pState->ToDevice(CRect(x, y, x + nWidth, y + nHeight));
  // Operations on pattern and destination alone work without a source context, so the null test
  // comes after this.
  if (!UsesSource(rop)) return RasterOp(*m_pState, uiqt::QR(dr), nullptr, dwRop);
  if (!pSrcDC) return FALSE;
  CPoint so = pSrcDC->m_pState->ToDevice(xSrc, ySrc);
  // The source size is taken from the mapped destination, so BitBlt does not scale; only the
  // position goes through the source context's mapping.
  QImage s = SourceFor(*m_pState, *pSrcDC->m_pState, QRect(so.x, so.y, dr.Width(), dr.Height()), uiqt::QR(dr).size(),
                       false, false);
  if (s.isNull()) return FALSE;
  return RasterOp(*m_pState, uiqt::QR(dr), &s, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  BYTE rop = static_cast<BYTE>((dwRop >> 16) & 0xFF);
  // Two negative extents cancel out: the picture is mirrored only when the signs of source and
  // destination differ.
  bool mirrorX = (nWidth < 0) != (nSrcWidth < 0), mirrorY = (nHeight < 0) != (nSrcHeight < 0);
  // A negative extent runs back from its point, which it includes.
  auto span = [](int at, int len, int* a, int* b) {
    // With a start of 9 and a length of -10, a = 0 and b = 10, which covers pixels 0 to 9 and
    // includes the start.
    if (len < 0) {
      *a = at + len + 1;
      *b = at + 1;
    } else {
      *a = at;
      *b = at + len;
    }
  };
  int dl, dr_, dt, db;
  span(x, nWidth, &dl, &dr_);
  span(y, nHeight, &dt, &db);
  CRect dr = m_pState->ToDevice(CRect(dl, dt, dr_, db));
  if (!UsesSource(rop)) return RasterOp(*m_pState, uiqt::QR(dr), nullptr, dwRop);
  if (!pSrcDC || nSrcWidth == 0 || nSrcHeight == 0 || dr.IsRectEmpty()) return FALSE;
  int sl, sr_, st, sb;
  span(xSrc, nSrcWidth, &sl, &sr_);
  span(ySrc, nSrcHeight, &st, &sb);
  CRect sr = pSrcDC->m_pState->ToDevice(CRect(sl, st, sr_, sb));
  QImage s = SourceFor(*m_pState, *pSrcDC->m_pState, uiqt::QR(sr), uiqt::QR(dr).size(), mirrorX, mirrorY);
  if (s.isNull()) return FALSE;
  return RasterOp(*m_pState, uiqt::QR(dr), &s, dwRop);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
  if (!pSrcDC) return FALSE;
  const QImage* img = uiqt::DcImage(pSrcDC);
  QPainter* p = m_pState->Painter();
  if (!img || !p) return FALSE;
  CPoint so = pSrcDC->m_pState->ToDevice(xSrc, ySrc);
  QImage s = img->copy(QRect(so.x, so.y, nSrcWidth, nSrcHeight)).convertToFormat(QImage::Format_ARGB32);
  QRgb key = uiqt::QRGB(clrTransparent) & 0xFFFFFF;
  // The key is matched before scaling and made fully transparent. Smoothing is off in Painter(),
  // so scaling does not blend the key colour into the edges.
  for (int y = 0; y < s.height(); ++y) {
    auto* l = reinterpret_cast<QRgb*>(s.scanLine(y));
    for (int x = 0; x < s.width(); ++x)
      if ((l[x] & 0xFFFFFF) == key) l[x] = 0;
  }
  CRect dr = m_pState->ToDevice(CRect(xDest, yDest, xDest + nDestWidth, yDest + nDestHeight));
  p->drawImage(uiqt::QR(dr), s);
  return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return DrawIconEx(x, y, hIcon, 32, 32, 0, nullptr, DI_NORMAL); }

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH hbr, UINT) {
  QPainter* p = m_pState->Painter();
  if (!p || !hIcon) return FALSE;
  const QImage& img = hIcon->image;
  // A width or height of 0 means the image's own size.
  int w = cx ? cx : img.width(), h = cy ? cy : img.height();
  CRect dr = m_pState->ToDevice(CRect(x, y, x + w, y + h));
  if (hbr) FillRect(CRect(x, y, x + w, y + h), hbr);
  // Filling the background went through Painter(), so the painter is fetched again in its clean
  // state.
  p = m_pState->Painter();
  if (img.size() == QSize(dr.Width(), dr.Height())) p->drawImage(dr.left, dr.top, img);
  else p->drawImage(uiqt::QR(dr), img.scaled(dr.Width(), dr.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return TRUE;
}

namespace {

// The embossed grey look of a disabled picture: its shape in the
// highlight colour one pixel down and right, then in the shadow colour.
void DrawDisabled(QPainter* p, const QPoint& at, const QImage& shapeSrc, bool useAlpha) {
  QImage shape(shapeSrc.size(), QImage::Format_ARGB32);
  shape.fill(Qt::transparent);
  QImage light = shape, dark = shape;
  for (int y = 0; y < shapeSrc.height(); ++y) {
    for (int x = 0; x < shapeSrc.width(); ++x) {
      QRgb c = shapeSrc.pixel(x, y);
      // Dark enough pixels form the shape, and light ones count as background. With alpha, a pixel
      // must also be more than half opaque.
      bool on = useAlpha ? qAlpha(c) > 127 && qGray(c) < 192 : qGray(c) < 192;
      if (on) {
        light.setPixel(x, y, uiqt::QC(GetSysColor(COLOR_3DHILIGHT)).rgba());
        dark.setPixel(x, y, uiqt::QC(GetSysColor(COLOR_3DSHADOW)).rgba());
      }
    }
  }
  // The light copy goes first, so the dark one covers it where they overlap and only a light rim
  // shows.
  p->drawImage(at + QPoint(1, 1), light);
  p->drawImage(at, dark);
}

}  // namespace

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH) {
  if (!hIcon) return FALSE;
  if (!(nFlags & DSS_DISABLED)) return DrawIconEx(pt.x, pt.y, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  QPainter* p = m_pState->Painter();
  if (!p) return FALSE;
  QImage img = hIcon->image;
  // The picture keeps its own size unless both dimensions are given.
  if (size.cx && size.cy && img.size() != QSize(size.cx, size.cy)) img = img.scaled(size.cx, size.cy);
  CPoint d = m_pState->ToDevice(pt.x, pt.y);
  DrawDisabled(p, QPoint(d.x, d.y), img, true);
  return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH) {
  auto* b = uiqt::BitmapOf(hBitmap);
  QPainter* p = m_pState->Painter();
  if (!b || !p) return FALSE;
  QImage img = b->image;
  if (size.cx && size.cy && img.size() != QSize(size.cx, size.cy)) img = img.scaled(size.cx, size.cy);
  CPoint d = m_pState->ToDevice(pt.x, pt.y);
  // A plain bitmap has no useful alpha here, so its shape is judged by brightness alone.
  if (nFlags & DSS_DISABLED) DrawDisabled(p, QPoint(d.x, d.y), img, false);
  else p->drawImage(d.x, d.y, img);
  return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush*) {
  return pBitmap ? DrawState(pt, size, static_cast<HBITMAP>(pBitmap->m_hObject), nFlags, nullptr) : FALSE;
}

// ---------------------------------------------------------------------------
// Text

namespace {

// Draws one run of text with its top-left corner at a device point.
void DrawRun(DcState& st, QPainter* p, const QFont& font, int x, int top, const QString& s,
             const std::vector<int>& underline, int escapement) {
  QFontMetrics fm(font);
  int w = TextWidth(fm, s, st.charExtra);
  // Only level text gets a filled background, sized to the run including its extra spacing.
  if (st.bkMode == OPAQUE && escapement == 0)
    p->fillRect(QRect(x, top, w, fm.ascent() + fm.descent()), uiqt::DeviceColor(st, st.bkColor));
  p->setFont(font);
  p->setPen(uiqt::DeviceColor(st, st.textColor));
  if (escapement != 0) {
    p->save();
    p->translate(x, top);
    // Escapement is in tenths of a degree counter-clockwise and Qt turns clockwise, hence the
    // minus: 900 turns the text by -90 degrees, so that it reads upwards.
    p->rotate(-escapement / 10.0);
    p->drawText(QPoint(0, fm.ascent()), s);
    p->restore();
    return;
  }
  if (st.charExtra == 0) {
    p->drawText(QPoint(x, top + fm.ascent()), s);
  } else {
    // Qt would not add the extra spacing, so the characters are placed one at a time, advancing
    // just as TextWidth counts.
    int cx = x;
    for (QChar c : s) {
      p->drawText(QPoint(cx, top + fm.ascent()), QString(c));
      cx += fm.horizontalAdvance(c) + st.charExtra;
    }
  }
  for (int k : underline) {
    if (k < 0 || k >= s.size()) continue;
    int ux = x + TextWidth(fm, s.left(k), st.charExtra);
    int uw = fm.horizontalAdvance(s[k]);
    int uy = top + fm.ascent() + 1;
    p->fillRect(QRect(ux, uy, uw, 1), uiqt::DeviceColor(st, st.textColor));
  }
}

// The font as drawn on this context: logical heights scale with the
// mapping mode on printers and scaled mappings.
QFont DeviceFont(const DcState& st) {
  QFont f = uiqt::QFontOf(st.font);
  if (!st.PureTranslation()) {
    double scale = std::fabs(st.Mapping().m22());
    // Scales the height by the vertical factor without its sign, and keeps at least 1 because Qt
    // needs a positive pixel size.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * scale))));
  }
  return f;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  // A negative count draws nothing here, whereas DrawText takes it to mean up to the end of the
  // string.
  return ExtTextOut(x, y, 0, nullptr, lpszString, static_cast<UINT>(std::max(nCount, 0)), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, const int* lpDx) {
  DcState* st = m_pState;
  QPainter* p = st->Painter();
  // Latin-1 makes one character of one byte, so nCount and the entries of lpDx match the
  // characters one to one.
  QString s = lpszString ? QString::fromLatin1(lpszString, static_cast<qsizetype>(nCount)) : QString();
  s.replace(u'\t', u' ');
  uiqt::NoteDrawnText(s);
  QFont font = DeviceFont(*st);
  QFontMetrics fm(font);
  if (st->textAlign & TA_UPDATECP) {
    x = st->curPos.x;
    y = st->curPos.y;
  }
  int w = TextWidth(fm, s, st->charExtra);
  if (lpDx) {
    // With a spacing array the width is the sum of its entries, which then also decides the
    // alignment.
    w = 0;
    for (UINT i = 0; i < nCount; ++i) w += lpDx[i];
  }
  CPoint d = st->ToDevice(x, y);
  int left = d.x;
  switch (st->textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: left -= w; break;
    case TA_CENTER: left -= w / 2; break;
    default: break;
  }
  int top = d.y;
  // TA_BASELINE contains the bit of TA_BOTTOM, so the whole mask must be compared first; otherwise
  // baseline text would be placed as bottom text.
  if ((st->textAlign & TA_BASELINE) == TA_BASELINE) top -= fm.ascent();
  else if (st->textAlign & TA_BOTTOM) top -= fm.ascent() + fm.descent();
  // The position moves before the painter is checked, so it is right on a context without a
  // surface too. Centred text leaves it where it is.
  if (st->textAlign & TA_UPDATECP) {
    if ((st->textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER)) == TA_LEFT) st->curPos.x += w;
    else if ((st->textAlign & (TA_LEFT | TA_RIGHT | TA_CENTER)) == TA_RIGHT) st->curPos.x -= w;
  }
  if (!p) return TRUE;
  LONG esc = uiqt::FontOf(st->font) ? uiqt::FontOf(st->font)->log.lfEscapement : 0;
  if (lpRect && (nOptions & ETO_OPAQUE)) {
    p->fillRect(uiqt::QR(st->ToDevice(*lpRect)), uiqt::DeviceColor(*st, st->bkColor));
  }
  if (lpRect && (nOptions & ETO_CLIPPED)) {
    p->save();
    p->setClipRect(uiqt::QR(st->ToDevice(*lpRect)), Qt::IntersectClip);
  }
  int saveMode = st->bkMode;
  // The rectangle has been filled already; an opaque run would paint over neighbouring characters
  // again. The mode is put back below.
  if (lpRect && (nOptions & ETO_OPAQUE)) st->bkMode = TRANSPARENT;
  if (lpDx) {
    int cx = left;
    for (UINT i = 0; i < nCount; ++i) {
      DrawRun(*st, p, font, cx, top, s.mid(static_cast<qsizetype>(i), 1), {}, 0);
      cx += lpDx[i];
    }
  } else {
    DrawRun(*st, p, font, left, top, s, {}, esc);
  }
  st->bkMode = saveMode;
  if (lpRect && (nOptions & ETO_CLIPPED)) p->restore();
  return TRUE;
}

namespace {

QString ExpandTabsAt(const QString& s, const QFontMetrics& fm, int nTabs, const int* tabs, int origin, int startX,
                     std::vector<int>* runStarts, std::vector<QString>* runs) {
  QString cur;
  int x = startX;
  int curStart = startX;
  // Splits the text at its tabs into runs with a start position each, returned through runStarts
  // and runs; the string returned is empty.
  int defaultTab = 8 * std::max(1, fm.averageCharWidth());
  for (QChar c : s) {
    if (c == u'\t') {
      runs->push_back(cur);
      runStarts->push_back(curStart);
      x = curStart + fm.horizontalAdvance(cur);
      int next = -1;
      if (nTabs <= 0 || !tabs) {
        int rel = x - origin;
        // The next multiple beyond x, counted from origin: with origin 0 and a tab of 48, x = 50
        // goes to (50 / 48 + 1) * 48 = 96.
        next = origin + (rel / defaultTab + 1) * defaultTab;
      } else if (nTabs == 1) {
        // A single stop repeats at that distance, and at least 1 is used so the division cannot
        // fail.
        int step = std::max(1, tabs[0]);
        int rel = x - origin;
        next = origin + (rel / step + 1) * step;
      } else {
        // With several stops the first one beyond x is taken. Past the last stop a tab is worth
        // one space.
        for (int i = 0; i < nTabs; ++i)
          if (origin + tabs[i] > x) { next = origin + tabs[i]; break; }
        if (next < 0) next = x + fm.horizontalAdvance(u' ');
      }
      cur.clear();
      curStart = next;
    } else {
      cur += c;
    }
  }
  // The text after the last tab is stored even when empty, so there is at least one run.
  runs->push_back(cur);
  runStarts->push_back(curStart);
  return QString();
}

}  // namespace

CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                         const int* lpnTabStopPositions, int nTabOrigin) {
  DcState* st = m_pState;
  QString s = lpszString ? QString::fromLatin1(lpszString, nCount < 0 ? -1 : nCount) : QString();
  QFont font = DeviceFont(*st);
  QFontMetrics fm(font);
  std::vector<int> starts;
  std::vector<QString> runs;
  ExpandTabsAt(s, fm, nTabPositions, lpnTabStopPositions, nTabOrigin, x, &starts, &runs);
  QPainter* p = st->Painter();
  int end = x;
  for (size_t i = 0; i < runs.size(); ++i) {
    uiqt::NoteDrawnText(runs[i]);
    CPoint d = st->ToDevice(starts[i], y);
    if (p) DrawRun(*st, p, font, d.x, d.y, runs[i], {}, 0);
    // Tracks the right end of the latest run, also without a painter, so the size returned is the
    // same whether or not anything is drawn.
    end = starts[i] + fm.horizontalAdvance(runs[i]);
  }
  return CSize(end - x, fm.ascent() + fm.descent());
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, const int* lpnTabStopPositions) const {
  QString s = lpszString ? QString::fromLatin1(lpszString, nCount < 0 ? -1 : nCount) : QString();
  QFontMetrics fm(uiqt::QFontOf(m_pState->font));
  std::vector<int> starts;
  std::vector<QString> runs;
  // Measured from 0 with the stops counted from 0, so the result matches TabbedTextOut when its
  // origin equals its x.
  ExpandTabsAt(s, fm, nTabPositions, lpnTabStopPositions, 0, 0, &starts, &runs);
  int end = runs.empty() ? 0 : starts.back() + fm.horizontalAdvance(runs.back());
  return CSize(end, fm.ascent() + fm.descent());
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (!lpRect) return 0;
  DcState* st = m_pState;
  QString s = lpszString ? QString::fromLatin1(lpszString, nCount < 0 ? -1 : nCount) : QString();
  // Text is laid out in logical units with the font's logical height and
  // drawn with the font scaled to the device. Where y grows upwards (the
  // English and metric mapping modes) lines follow each other downwards on
  // the page, to smaller y, and a measured rectangle's bottom lies below its top.
  QFont font = uiqt::QFontOf(st->font);
  const QFont drawFont = st->PureTranslation() ? font : DeviceFont(*st);
  const int down = (!st->PureTranslation() && st->Mapping().m22() < 0) ? -1 : 1;
  QFontMetrics fm(font);
  const int lineH = fm.ascent() + fm.descent() + ((nFormat & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);
  CRect r(lpRect);
  auto lines = LayoutText(fm, s, r.Width(), nFormat, st->charExtra);
  const int total = lineH * static_cast<int>(lines.size());
  // Only measures: the rectangle takes the width of the widest line and the full height, and
  // nothing is drawn. The return value is the height without a sign.
  if (nFormat & DT_CALCRECT) {
    int maxW = 0;
    for (const auto& l : lines) maxW = std::max(maxW, l.width);
    lpRect->right = lpRect->left + maxW;
    lpRect->bottom = lpRect->top + down * total;
    return total;
  }
  int y = r.top;
  if (nFormat & DT_SINGLELINE) {
    // Vertical placement needs DT_SINGLELINE. With a height of 40 and a line of 16, y starts at
    // 12.
    if (nFormat & DT_VCENTER) y = r.top + (r.Height() - down * lineH) / 2;
    else if (nFormat & DT_BOTTOM) y = r.bottom - down * lineH;
  }
  for (const auto& l : lines) uiqt::NoteDrawnText(l.text);
  QPainter* p = st->Painter();
  if (!p) return total;
  if (!(nFormat & DT_NOCLIP)) {
    CRect clip = st->ToDevice(r);
    clip.NormalizeRect();
    // Narrows a clip already set, so text cannot leave the context's own clip.
    p->setClipRect(uiqt::QR(clip), p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  for (const auto& l : lines) {
    int x = r.left;
    if (nFormat & DT_CENTER) x = r.left + (r.Width() - l.width) / 2;
    else if (nFormat & DT_RIGHT) x = r.right - l.width;
    CPoint d = st->ToDevice(x, y);
    DrawRun(*st, p, drawFont, d.x, d.y, l.text, l.underline, 0);
    y += down * lineH;
  }
  // After the loop y stands one line further on, so for centred or bottom text this is the
  // distance from the top of the rectangle to the bottom of the text: 12 + 16 = 28 in the case
  // above.
  return (nFormat & DT_SINGLELINE) && (nFormat & (DT_VCENTER | DT_BOTTOM)) ? std::abs(y - r.top) : total;
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  QString s = lpszString ? QString::fromLatin1(lpszString, nCount < 0 ? -1 : nCount) : QString();
  // Uses the logical font, not DeviceFont, so the extent is in logical units.
  QFontMetrics fm(uiqt::QFontOf(m_pState->font));
  return CSize(TextWidth(fm, s, m_pState->charExtra), fm.ascent() + fm.descent());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
  if (!lpMetrics) return FALSE;
  uiqt::FillTextMetrics(uiqt::QFontOf(m_pState->font), lpMetrics);
  return TRUE;
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const {
  HFONT__* f = uiqt::FontOf(m_pState->font);
  const char* face = f ? f->log.lfFaceName : "System";
  int n = static_cast<int>(std::strlen(face));
  if (lpszFacename && nCount > 0) {
    // Copies at most nCount - 1 characters and then ends the string. The return value is the full
    // length of the name, even when the copy was cut.
    std::strncpy(lpszFacename, face, static_cast<size_t>(nCount - 1));
    lpszFacename[nCount - 1] = '\0';
  }
  return n;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
  if (!lpBuffer || nLastChar < nFirstChar) return FALSE;
  QFontMetrics fm(uiqt::QFontOf(m_pState->font));
  // Both ends are included, so the buffer needs nLastChar - nFirstChar + 1 entries: 'a' to 'c'
  // fills three.
  for (UINT c = nFirstChar; c <= nLastChar; ++c) lpBuffer[c - nFirstChar] = fm.horizontalAdvance(QChar(c));
  return TRUE;
}

// ---------------------------------------------------------------------------
// Printing

int CDC::StartDoc(const DOCINFO* lpDocInfo) {
  DcState* st = m_pState;
  // Needs a printer context with no document open.
  if (!st->printer || st->inDoc) return -1;
  // The file comes from the document first, then from CreateDC, and failing both from the
  // document's name.
  CString out = lpDocInfo && lpDocInfo->lpszOutput ? CString(lpDocInfo->lpszOutput) : st->printOutput;
  if (out.IsEmpty()) out = DefaultPrintFile(lpDocInfo ? lpDocInfo->lpszDocName : nullptr);
  // Kept so that AbortDoc knows which file to delete, and used again by a later document on this
  // context that names none.
  st->printOutput = out;
  st->printer->setOutputFileName(uiqt::QPath(out));
  if (lpDocInfo && lpDocInfo->lpszDocName) st->printer->setDocName(uiqt::Q(lpDocInfo->lpszDocName));
  st->inDoc = true;
  st->pagesDone = 0;
  return 1;
}

int CDC::StartDoc(LPCSTR lpszDocName) {
  DOCINFO di{};
  di.cbSize = sizeof di;
  di.lpszDocName = lpszDocName;
  return StartDoc(&di);
}

int CDC::StartPage() {
  DcState* st = m_pState;
  if (!st->inDoc || st->pageOpen) return -1;
  // The first page comes with starting the painter; newPage() is needed only from the second on.
  // Calling it here and not in EndPage avoids an empty page at the end.
  if (!st->printPainter) {
    st->printPainter = std::make_unique<QPainter>();
    if (!st->printPainter->begin(st->printer.get())) {
      st->printPainter.reset();
      return -1;
    }
  } else {
    st->printer->newPage();
  }
  st->pageOpen = true;
  return 1;
}

int CDC::EndPage() {
  DcState* st = m_pState;
  if (!st->pageOpen) return -1;
  // Only closes the page for drawing: Painter() returns null until the next StartPage.
  st->pageOpen = false;
  ++st->pagesDone;
  return 1;
}

int CDC::EndDoc() {
  DcState* st = m_pState;
  if (!st->inDoc) return -1;
  // A page left open is closed first, so it still counts in pagesDone. Ending the painter is what
  // completes the PDF.
  if (st->pageOpen) EndPage();
  if (st->printPainter) st->printPainter->end();
  st->printPainter.reset();
  st->inDoc = false;
  return 1;
}

int CDC::AbortDoc() {
  DcState* st = m_pState;
  // The document is ended first so that the file is closed before it is deleted.
  EndDoc();
  if (!st->printOutput.IsEmpty()) std::remove(st->printOutput);
  return 1;
}

// ---------------------------------------------------------------------------
// Free functions

CString DefaultPrintFile(LPCSTR name) {
  // Characters that do not belong in a file name, and spaces, become underscores: "a b:c" gives
  // "a_b_c.pdf". A null or empty name becomes "document".
  CString file = name && *name ? name : "document";
  for (int i = 0; i < file.GetLength(); ++i)
    if (std::strchr("/\\:*?\"<>| ", file[i])) file.SetAt(i, '_');
  return GetDataDir() + "/" + file + ".pdf";
}

HDC CreateCompatibleDC(HDC hdc) {
  // The caller owns the new object and frees it with the DeleteDC function below.
  auto* dc = new CDC;
  dc->CreateCompatibleDC(CDC::FromHandle(hdc));
  return dc->m_hDC;
}

BOOL DeleteDC(HDC hdc) {
  // Meant for handles from CreateCompatibleDC above. The context behind GetScreenDC is shared and
  // must not be passed here.
  delete CDC::FromHandle(hdc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) { return hdc ? CDC::FromHandle(hdc)->SelectObject(h) : nullptr; }
COLORREF SetTextColor(HDC hdc, COLORREF c) { return hdc ? CDC::FromHandle(hdc)->SetTextColor(c) : CLR_INVALID; }
COLORREF SetBkColor(HDC hdc, COLORREF c) { return hdc ? CDC::FromHandle(hdc)->SetBkColor(c) : CLR_INVALID; }
int SetBkMode(HDC hdc, int mode) { return hdc ? CDC::FromHandle(hdc)->SetBkMode(mode) : 0; }
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr) {
  if (!hdc) return 0;
  CDC::FromHandle(hdc)->FillRect(lprc, hbr);
  return 1;
}
int DrawText(HDC hdc, LPCSTR text, int n, LPRECT rc, UINT fmt) {
  return hdc ? CDC::FromHandle(hdc)->DrawText(text, n, rc, fmt) : 0;
}
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return hdc ? CDC::FromHandle(hdc)->BitBlt(x, y, cx, cy, CDC::FromHandle(hdcSrc), x1, y1, rop) : FALSE;
}
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop) {
  return hdcDest ? CDC::FromHandle(hdcDest)->StretchBlt(xDest, yDest, wDest, hDest, CDC::FromHandle(hdcSrc), xSrc,
                                                         ySrc, wSrc, hSrc, rop)
                 : FALSE;
}
int GetDeviceCaps(HDC hdc, int index) {
  // A null handle asks about the screen; the neighbouring functions report failure for one
  // instead.
  if (!hdc) hdc = GetScreenDC();
  return CDC::FromHandle(hdc)->GetDeviceCaps(index);
}
BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int cx, int cy, UINT step, HBRUSH hbr, UINT flags) {
  return hdc ? CDC::FromHandle(hdc)->DrawIconEx(x, y, h, cx, cy, step, hbr, flags) : FALSE;
}
BOOL DrawFocusRect(HDC hdc, const RECT* lprc) {
  if (!hdc) return FALSE;
  CDC::FromHandle(hdc)->DrawFocusRect(lprc);
  return TRUE;
}
BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT flags) {
  return hdc ? CDC::FromHandle(hdc)->DrawEdge(qrc, edge, flags) : FALSE;
}

HDC GetScreenDC() {
  // Made on first use and kept for the rest of the run, so the handle can be fetched again and
  // again without being released.
  static CDC* screen = [] {
    auto* dc = new CDC;
    dc->CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    return dc;
  }();
  return screen->m_hDC;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT, DWORD rop) {
  if (!hdc || !lpbmi || !lpBits) return 0;
  QImage img = uiqt::DibToImage(lpbmi, lpBits);
  if (img.isNull()) return 0;
  // Source coordinates count from the bottom row for bottom-up bitmaps.
  int ySrcTop = lpbmi->bmiHeader.biHeight > 0 ? img.height() - ySrc - SrcHeight : ySrc;
  // The picture is wrapped in a temporary bitmap and memory context, so StretchBlt does the
  // scaling, mirroring and raster operation.
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  HBITMAP__* b = uiqt::BitmapFromImage(img);
  mem.SelectObject(static_cast<HGDIOBJ>(b->AsHandle()));
  BOOL ok = CDC::FromHandle(hdc)->StretchBlt(xDest, yDest, DestWidth, DestHeight, &mem, xSrc, ySrcTop, SrcWidth,
                                             SrcHeight, rop);
  // The context must let go of the bitmap before it is deleted, since it points into the bitmap's
  // image and counts its selection.
  mem.DeleteDC();
  delete b;
  return ok ? SrcHeight : 0;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT cLines,
                      const void* lpvBits, const BITMAPINFO* lpbmi, UINT usage) {
  // An unscaled copy: source and destination have the same size.
  int n = StretchDIBits(hdc, xDest, yDest, static_cast<int>(w), static_cast<int>(h), xSrc, ySrc, static_cast<int>(w),
                        static_cast<int>(h), lpvBits, lpbmi, usage, SRCCOPY);
  return n ? static_cast<int>(cLines) : 0;
}
