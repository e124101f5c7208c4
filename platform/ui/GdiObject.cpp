/*
 * Models Windows GDI objects (pens, brushes, fonts, bitmaps, palettes, regions) on top of Qt. A
 * handle points to a GdiHandle record that holds the Windows description beside the Qt object
 * drawn with; the global create functions make such records and the global DeleteObject frees
 * them. The CGdiObject classes hold one handle in m_hObject and delete it when they go, unless
 * they are temporary wrappers, which the handle owns instead. Stock objects and system colour
 * brushes come from one shared table built on first use, and their stock flag keeps them from
 * being deleted. System colours and most metrics are fixed values, while screen sizes are asked
 * from Qt on each call.
 */
#include "platform/ui/GdiObject.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygon>
#include <QScreen>
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/ui/Bitmap.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

// ---------------------------------------------------------------------------
// Handles

GdiHandle::~GdiHandle() {
  // The wrapper belongs to its handle and dies with it. Its m_hObject is cleared first, so that
  // its destructor finds no handle to delete a second time.
  if (wrapper) {
    wrapper->m_hObject = nullptr;
    delete wrapper;
  }
}

// Makes the wrapper on the first request and keeps it, so repeated FromHandle calls on one handle
// give the same object. It is marked temporary, which stops its destructor and its DeleteObject
// from freeing the handle it only refers to.
CGdiObject* GdiHandle::Wrapper() {
  if (!wrapper) {
    switch (kind) {
      case GdiKind::Pen: wrapper = new CPen; break;
      case GdiKind::Brush: wrapper = new CBrush; break;
      case GdiKind::Font: wrapper = new CFont; break;
      case GdiKind::Bitmap: wrapper = new CBitmap; break;
      case GdiKind::Palette: wrapper = new CPalette; break;
      case GdiKind::Region: wrapper = new CRgn; break;
    }
    wrapper->m_hObject = AsHandle();
    MarkTemporary(wrapper);
  }
  return wrapper;
}

// A shape other than Qt::BitmapCursor names one of Qt's built-in cursors and needs no picture;
// otherwise the image is used with its hot spot.
QCursor HICON__::ToCursor() const {
  if (shape != Qt::BitmapCursor) return QCursor(shape);
  return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

namespace uiqt {

// Paths go through Qt's file name encoding, not a text encoding, so that CPath can turn the result
// back into the bytes the file system expects. A null path gives a null QString.
QString QPath(const char* path) { return path ? QFile::decodeName(QByteArray(path)) : QString(); }

CString CPath(const QString& path) {
  const QByteArray b = QFile::encodeName(path);
  return CString(b.constData(), static_cast<int>(b.size()));
}

// Turns each line break into a single '\n'. Two break characters count as one break only when they
// differ: "\r\n" and "\n\r" give one, while "\n\n" stays two and "\r\r\n" gives two.
QString NormaliseLineBreaks(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    if (c == u'\r' || c == u'\n') {
      // Skips the second half of a mixed pair; without the test for a different character, empty
      // lines would be lost.
      if (i + 1 < s.size() && (s[i + 1] == u'\r' || s[i + 1] == u'\n') && s[i + 1] != c) ++i;
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

// This and the next four functions check the kind before the cast, since a handle carries no
// static type. A handle of another kind gives null, so callers need only one test for both a
// missing and a mismatched object.
HPEN__* PenOf(HGDIOBJ h) {
  auto* g = GdiHandle::From(h);
  return g && g->kind == GdiKind::Pen ? static_cast<HPEN__*>(g) : nullptr;
}
HBRUSH__* BrushOf(HGDIOBJ h) {
  auto* g = GdiHandle::From(h);
  return g && g->kind == GdiKind::Brush ? static_cast<HBRUSH__*>(g) : nullptr;
}
HFONT__* FontOf(HGDIOBJ h) {
  auto* g = GdiHandle::From(h);
  return g && g->kind == GdiKind::Font ? static_cast<HFONT__*>(g) : nullptr;
}
HBITMAP__* BitmapOf(HGDIOBJ h) {
  auto* g = GdiHandle::From(h);
  return g && g->kind == GdiKind::Bitmap ? static_cast<HBITMAP__*>(g) : nullptr;
}
HRGN__* RegionOf(HGDIOBJ h) {
  auto* g = GdiHandle::From(h);
  return g && g->kind == GdiKind::Region ? static_cast<HRGN__*>(g) : nullptr;
}

HBITMAP__* NewBitmap(int w, int h, bool mono) {
  auto* b = new HBITMAP__;
  // Sizes are raised to at least 1 because a QImage with a zero side is a null image that cannot
  // be painted on. Monochrome bitmaps get 32-bit pixels too; only mono and bitsPixel remember the
  // requested depth.
  b->image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  b->image.fill(mono ? Qt::black : Qt::black);
  b->mono = mono;
  b->bitsPixel = mono ? 1 : 32;
  return b;
}

// Makes a bitmap that holds its own 32-bit copy of the picture.
HBITMAP__* BitmapFromImage(const QImage& img) {
  auto* b = new HBITMAP__;
  b->image = img.convertToFormat(QImage::Format_RGB32);
  // The depth is read from the source image, because the converted one is 32 bits deep whatever it
  // came from.
  b->mono = img.depth() == 1;
  b->bitsPixel = b->mono ? 1 : 32;
  return b;
}

HICON NewIcon(const QImage& img, bool isIcon, int hotX, int hotY) {
  auto* h = new HICON__;
  // Unlike bitmaps, icons keep an alpha channel, which carries their transparent parts.
  h->image = img.convertToFormat(QImage::Format_ARGB32);
  h->isIcon = isIcon;
  h->hotX = hotX;
  h->hotY = hotY;
  return h;
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// Fonts

namespace {

// One font substitution: from is compared without regard to case, to is the family handed to Qt.
struct FaceMap {
  const char* from;
  const char* to;
};

// The Windows font names and the bundled face with the nearest
// metrics. Anything unknown falls back to DejaVu Sans.
const FaceMap kFaces[] = {
    {"MS Sans Serif", "DejaVu Sans Condensed"},
    {"Microsoft Sans Serif", "DejaVu Sans Condensed"},
    {"MS Shell Dlg", "DejaVu Sans Condensed"},
    {"MS Shell Dlg 2", "DejaVu Sans Condensed"},
    {"Tahoma", "DejaVu Sans Condensed"},
    {"Helv", "DejaVu Sans Condensed"},
    {"System", "DejaVu Sans Condensed"},
    {"Segoe UI", "DejaVu Sans Condensed"},
    {"Arial Narrow", "DejaVu Sans Condensed"},
    {"DejaVu Sans Condensed", "DejaVu Sans Condensed"},
    {"Arial", "DejaVu Sans"},
    {"Arial Black", "DejaVu Sans"},
    {"Helvetica", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Trebuchet MS", "DejaVu Sans"},
    {"Small Fonts", "DejaVu Sans"},
    {"DejaVu Sans", "DejaVu Sans"},
    {"Courier", "DejaVu Sans Mono"},
    {"Courier New", "DejaVu Sans Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Fixedsys", "DejaVu Sans Mono"},
    {"Terminal", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"},
    {"DejaVu Sans Mono", "DejaVu Sans Mono"},
    {"Times New Roman", "DejaVu Serif"},
    {"Times", "DejaVu Serif"},
    {"MS Serif", "DejaVu Serif"},
    {"Georgia", "DejaVu Serif"},
    {"Garamond", "DejaVu Serif"},
    {"DejaVu Serif", "DejaVu Serif"},
};

// Em height over cell height of the DejaVu faces (ascent 1901 plus
// descent 483 in a 2048-unit em).
constexpr double kEmPerCell = 2048.0 / 2384.0;

// The record starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the face name stays
// terminated even when it has to be cut.
LOGFONT MakeLogFont(int height, int weight, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

}  // namespace

// With a null pFamilies this only counts the families and ignores nMax, so a caller can size the
// array and call again. Otherwise it fills at most nMax records and returns how many it wrote.
int EnumInstalledFontFamilies(LOGFONT* pFamilies, int nMax) {
  if (!QCoreApplication::instance()) uiqt::EnsureUiApplication();
  // A family several foundries make comes as "Name [Foundry]": one name.
  QStringList families;
  // The loop takes each family by value because the name may be shortened.
  for (QString family : QFontDatabase::families()) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']'))) family.truncate(bracket);
    families.append(family);
  }
  families.sort(Qt::CaseInsensitive);
  // Cutting off the foundry can leave the same name several times, so duplicates are dropped after
  // the cut, not before.
  families.removeDuplicates();
  int n = 0;
  for (const QString& family : families) {
    // Private families are those the system keeps for its own use. They are skipped before n is
    // raised, so the counting call and the filling call agree.
    if (QFontDatabase::isPrivateFamily(family)) continue;
    if (pFamilies != nullptr) {
      if (n >= nMax) break;
      LOGFONT& lf = pFamilies[n];
      lf = LOGFONT{};
      lf.lfWeight = 400;
      const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
      // A family counts as a symbol font only when Symbol is its sole writing system; a text font
      // that also has symbols stays ANSI_CHARSET.
      const bool bSymbols = !systems.isEmpty() && systems.size() == 1 && systems.front() == QFontDatabase::Symbol;
      lf.lfCharSet = bSymbols ? SYMBOL_CHARSET : ANSI_CHARSET;
      const QByteArray name = family.toUtf8();
      std::strncpy(lf.lfFaceName, name.constData(), LF_FACESIZE - 1);
    }
    ++n;
  }
  return n;
}

// Takes the first table entry that matches, ignoring case. A null or empty name gets the fallback
// face too, so callers need not handle a failed lookup.
CString MapFontFace(const char* faceName) {
  if (faceName && *faceName) {
    for (const auto& f : kFaces)
      if (strcasecmp(f.from, faceName) == 0) return f.to;
  }
  return "DejaVu Sans";
}

// A negative height is the character height in pixels without internal leading, so this asks for
// an 11-pixel em. The DEFAULT_GUI_FONT stock object is built from this record.
void GetDefaultGuiLogFont(LOGFONT* lf) {
  *lf = MakeLogFont(-11, FW_NORMAL, "MS Sans Serif");
}

namespace uiqt {

// Builds the Qt font that stands for a Windows font description. The face is mapped first, then
// the size, weight and style are set, and the width comes last because it is measured against the
// otherwise finished font.
QFont FontFromLogFont(const LOGFONT& lf) {
  // One byte longer than the field and zeroed, so the name is terminated even if lfFaceName is
  // filled to its last byte.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  QString family = Q(MapFontFace(face));
  // Pitch and family choose a face only when no name was given; a named face wins over them. The
  // roman test comes second, so it decides when both apply.
  if (!face[0] && (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) family = "DejaVu Sans Mono";
  if (!face[0] && (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) family = "DejaVu Serif";
  QFont f(family);
  int px;
  // The sign of lfHeight selects its meaning: negative is the em height and is used as it is,
  // positive is the cell height and is scaled down to an em, and zero takes the default of 11
  // pixels.
  if (lf.lfHeight < 0) {
    px = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    // A cell height of 16 gives 16 * 0.859 = 13.7, rounded to a 14-pixel em.
    px = std::max(1, static_cast<int>(lf.lfHeight * kEmPerCell + 0.5));
  } else {
    px = 11;
  }
  f.setPixelSize(px);
  // Weight 0 means "don't care" and becomes normal. The clamp keeps odd values within the hundreds
  // scale that Qt shares with Windows.
  int w = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(w, 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  // Without font merging Qt does not borrow missing glyphs from other families, so text keeps the
  // metrics of the chosen face.
  QFont::StyleStrategy strategy = QFont::NoFontMerging;
  if (lf.lfQuality == NONANTIALIASED_QUALITY)
    strategy = static_cast<QFont::StyleStrategy>(strategy | QFont::NoAntialias);
  f.setStyleStrategy(strategy);
  // lfWidth asks for an average character width, expressed here as a stretch percentage of the
  // natural width of 'x'. With a natural width of 6 and lfWidth 9 the stretch is 150. The clamp is
  // the range setStretch accepts.
  if (lf.lfWidth > 0) {
    QFontMetrics fm(f);
    int natural = fm.horizontalAdvance(QLatin1Char('x'));
    if (natural > 0) f.setStretch(std::clamp(static_cast<int>(lf.lfWidth * 100 / natural), 1, 4000));
  }
  return f;
}

HFONT DefaultGuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The reference points into the font's handle record and is good only while that handle exists. A
// null handle, or one that is not a font, falls back to the default GUI font, which is never
// deleted.
const QFont& QFontOf(HFONT h) {
  if (auto* f = FontOf(h)) return f->font;
  return FontOf(DefaultGuiFont())->font;
}

// Fills the Windows text metrics from what Qt measures for the font, clearing the record first so
// that fields not set here read as zero.
void FillTextMetrics(const QFont& font, TEXTMETRIC* tm) {
  QFontMetrics fm(font);
  *tm = TEXTMETRIC{};
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  tm->tmHeight = fm.ascent() + fm.descent();
  // pixelSize() is -1 for a font sized in points. The full height stands in then, which makes the
  // internal leading zero.
  int px = font.pixelSize() > 0 ? font.pixelSize() : tm->tmHeight;
  // Internal leading is the part of the cell above the em size: a height of 17 with a 14-pixel em
  // leaves 3.
  tm->tmInternalLeading = std::max(0, static_cast<int>(tm->tmHeight) - px);
  tm->tmExternalLeading = std::max(0, fm.leading());
  tm->tmAveCharWidth = fm.horizontalAdvance(QLatin1Char('x'));
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = font.weight();
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = font.italic() ? 1 : 0;
  tm->tmUnderlined = font.underline() ? 1 : 0;
  tm->tmStruckOut = font.strikeOut() ? 1 : 0;
  // The system's pitch bit is set for variable-pitch fonts.
  bool fixed = font.family().contains(QLatin1String("Mono"));
  // Fixed pitch is recognised by "Mono" in the family name, which the face that MapFontFace gives
  // for fixed-pitch names contains.
  tm->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 0x01) | 0x06 | (fixed ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = ANSI_CHARSET;
}

// Gives the average letter width and the height on which dialog units are based.
CSize DialogBaseUnits(const QFont& font) {
  QFontMetrics fm(font);
  int ext = fm.horizontalAdvance(QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The string has 52 letters, so ext / 26 is twice the average width, and adding 1 before halving
  // rounds it. An extent of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
  return CSize((ext / 26 + 1) / 2, fm.ascent() + fm.descent());
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// Stock objects, system colours and metrics

namespace {

// Indexed directly by the COLOR_ constants, so the order and the unused slot must stay. The system
// brushes are made from the same entries, and the bounds checks below rely on the count of 31.
const COLORREF kSysColors[31] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // (unused slot 25)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// Indexed by the stock object and system colour numbers. Slots that Stocks() does not fill stay
// null, and GetStockObject returns them that way.
struct StockTable {
  HGDIOBJ objects[20] = {};
  HBRUSH sysBrushes[31] = {};
};

// The log part keeps the request exactly as given, for GetObject to report, while the Qt pen holds
// the form that is drawn.
HPEN__* MakePen(int style, int width, COLORREF color) {
  auto* p = new HPEN__;
  p->log.lopnStyle = static_cast<UINT>(style);
  p->log.lopnWidth = POINT{width, 0};
  p->log.lopnColor = color;
  // The style value can also carry cap, join and type flags; only the line pattern is compared
  // here.
  int s = style & PS_STYLE_MASK;
  p->null = s == PS_NULL;
  Qt::PenStyle qs = Qt::SolidLine;
  switch (s) {
    case PS_DASH: qs = Qt::DashLine; break;
    case PS_DOT: qs = Qt::DotLine; break;
    case PS_DASHDOT: qs = Qt::DashDotLine; break;
    case PS_DASHDOTDOT: qs = Qt::DashDotDotLine; break;
    case PS_NULL: qs = Qt::NoPen; break;
    default: break;
  }
  // Widths of 0 and 1 both mean a line one pixel wide. Width 0 with the cosmetic flag keeps it so
  // under any scaling of the painter; wider pens scale with it.
  p->pen = QPen(uiqt::QC(color), width <= 1 ? 0 : width, qs, Qt::SquareCap, Qt::MiterJoin);
  if (width <= 1) p->pen.setCosmetic(true);
  return p;
}

// Makes null, hatched and plain colour brushes; a style that is neither null nor hatched becomes a
// solid fill. Brushes with a picture are built in CBrush::CreatePatternBrush instead.
HBRUSH__* MakeBrush(UINT style, COLORREF color, ULONG_PTR hatch) {
  auto* b = new HBRUSH__;
  b->log.lbStyle = style;
  b->log.lbColor = color;
  b->log.lbHatch = hatch;
  switch (style) {
    case BS_NULL:
      b->null = true;
      b->brush = QBrush(Qt::NoBrush);
      break;
    case BS_HATCHED: {
      // Horizontal lines are the starting value, so HS_HORIZONTAL needs no case and an unknown
      // hatch number is drawn the same way.
      Qt::BrushStyle hs = Qt::HorPattern;
      switch (static_cast<int>(hatch)) {
        case HS_VERTICAL: hs = Qt::VerPattern; break;
        case HS_FDIAGONAL: hs = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: hs = Qt::BDiagPattern; break;
        case HS_CROSS: hs = Qt::CrossPattern; break;
        case HS_DIAGCROSS: hs = Qt::DiagCrossPattern; break;
        default: break;
      }
      b->brush = QBrush(uiqt::QC(color), hs);
      break;
    }
    default:
      b->brush = QBrush(uiqt::QC(color));
      break;
  }
  return b;
}

// The description is stored unmapped: a font asked for as "MS Sans Serif" reports that name from
// GetLogFont even though it is drawn with DejaVu Sans Condensed.
HFONT__* MakeFont(const LOGFONT& lf) {
  auto* f = new HFONT__;
  f->log = lf;
  f->font = uiqt::FontFromLogFont(lf);
  return f;
}

template <class T>
HGDIOBJ Stock(T* obj) {
  // With this flag set, DeleteObject reports success but leaves the object alone, so shared
  // objects survive callers that delete them.
  obj->stock = true;
  return obj->AsHandle();
}

// Gives the shared table of stock objects and system brushes, building it on the first call.
StockTable& Stocks() {
  // Fonts need the application (made here for programs that draw first).
  if (!QCoreApplication::instance()) uiqt::EnsureUiApplication();
  // A local static is built once, even with several threads. The table is never freed, so its
  // handles stay good until the program ends. Nothing inside the initialiser may ask for a stock
  // object, since that would enter the same initialisation again.
  static StockTable* table = [] {
    auto* t = new StockTable;
    t->objects[WHITE_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(255, 255, 255), 0));
    t->objects[LTGRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(192, 192, 192), 0));
    t->objects[GRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(128, 128, 128), 0));
    t->objects[DKGRAY_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(64, 64, 64), 0));
    t->objects[BLACK_BRUSH] = Stock(MakeBrush(BS_SOLID, RGB(0, 0, 0), 0));
    t->objects[NULL_BRUSH] = Stock(MakeBrush(BS_NULL, 0, 0));
    t->objects[WHITE_PEN] = Stock(MakePen(PS_SOLID, 0, RGB(255, 255, 255)));
    t->objects[BLACK_PEN] = Stock(MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
    t->objects[NULL_PEN] = Stock(MakePen(PS_NULL, 0, 0));
    LOGFONT gui;
    GetDefaultGuiLogFont(&gui);
    t->objects[DEFAULT_GUI_FONT] = Stock(MakeFont(gui));
    t->objects[SYSTEM_FONT] = Stock(MakeFont(MakeLogFont(16, FW_BOLD, "System")));
    t->objects[ANSI_VAR_FONT] = Stock(MakeFont(MakeLogFont(-11, FW_NORMAL, "MS Sans Serif")));
    // Some stock numbers share one record with another, so their handles compare equal.
    t->objects[DEVICE_DEFAULT_FONT] = t->objects[SYSTEM_FONT];
    t->objects[ANSI_FIXED_FONT] = Stock(MakeFont(MakeLogFont(13, FW_NORMAL, "Courier New")));
    t->objects[OEM_FIXED_FONT] = Stock(MakeFont(MakeLogFont(12, FW_NORMAL, "Terminal")));
    t->objects[SYSTEM_FIXED_FONT] = Stock(MakeFont(MakeLogFont(15, FW_NORMAL, "Fixedsys")));
    auto* pal = new HPALETTE__;
    // Twenty zeroed entries, so GetEntryCount on the default palette gives 20.
    pal->entries.assign(20, PALETTEENTRY{});
    t->objects[DEFAULT_PALETTE] = Stock(pal);
    t->objects[DC_BRUSH] = t->objects[WHITE_BRUSH];
    t->objects[DC_PEN] = t->objects[BLACK_PEN];
    // One brush for each system colour. The flag is set directly because the array holds HBRUSH
    // values and not the general handle that Stock() returns.
    for (int i = 0; i < 31; ++i) {
      auto* b = MakeBrush(BS_SOLID, kSysColors[i], 0);
      b->stock = true;
      t->sysBrushes[i] = b;
    }
    return t;
  }();
  return *table;
}

}  // namespace

// The range is checked before Stocks() is called, so a bad index neither builds the table nor
// starts the application. A good index can do both on its first use.
HGDIOBJ GetStockObject(int nIndex) {
  if (nIndex < 0 || nIndex >= 20) return nullptr;
  return Stocks().objects[nIndex];
}

// An index out of range gives 0, which is the same value as black, so the result cannot tell a
// failure apart.
COLORREF GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= 31) return 0;
  return kSysColors[nIndex];
}

// Returns the shared brush of the colour, the same handle on each call. Callers do not own it.
HBRUSH GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= 31) return nullptr;
  return Stocks().sysBrushes[nIndex];
}

namespace {

// Off screen there is no screen to ask: the windows measure against
// 1920 x 1080, or the size VT_SCREEN_SIZE gives ("1366x768").
QSize OffscreenSize() {
  QSize size(1920, 1080);
  if (const char* env = std::getenv("VT_SCREEN_SIZE")) {
    int w = 0, h = 0;
    char tail = 0;
    // The trailing %c detects extra text: "1366x768" converts two values and is taken, while
    // "1366x768px" converts three and is ignored. Sizes outside 320 x 200 to 16384 x 16384 are
    // ignored as well, leaving the default.
    if (std::sscanf(env, "%dx%d%c", &w, &h, &tail) == 2 && w >= 320 && h >= 200 && w <= 16384 && h <= 16384)
      size = QSize(w, h);
  }
  return size;
}

// The whole screen and its work area (without the desktop's panels).
struct ScreenArea {
  QSize full;
  QSize work;
};

// The result is not cached, because the active window may move to another screen or the panels may
// change.
ScreenArea CurrentScreen() {
  // The instance is tested first because OffscreenPlatform() remembers its first answer, and
  // before an application exists there is no platform name to ask for.
  if (QGuiApplication::instance() && !uiqt::OffscreenPlatform()) {
    // The window being laid out lives on the active window's screen when
    // there is one, else on the primary screen.
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) return {screen->geometry().size(), screen->availableGeometry().size()};
  }
  const QSize full = OffscreenSize();
  // Off screen a strip of 30 pixels is taken from the height as if a task bar were there: 1080
  // leaves a work area of 1050.
  return {full, QSize(full.width(), full.height() - 30)};
}

}  // namespace

// Screen metrics follow the current screen. The others are constants of a classic Windows layout,
// which keeps layouts the same on every desktop. An index not listed gives 0.
int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: return CurrentScreen().full.width();
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return CurrentScreen().full.height();
    case SM_CXMAXIMIZED: case SM_CXFULLSCREEN: return CurrentScreen().work.width();
    case SM_CYMAXIMIZED: return CurrentScreen().work.height();
    // The client height of a maximised window: the work area less the 19 pixels of SM_CYCAPTION. A
    // 1080-pixel screen off screen gives 1050 - 19 = 1031.
    case SM_CYFULLSCREEN: return CurrentScreen().work.height() - 19;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 16;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYMENU: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CMONITORS: return 1;
    default: return 0;
  }
}

// Frees a handle together with its temporary wrapper, so pointers obtained from FromHandle must
// not be used afterwards. Deleting a stock object succeeds without effect.
BOOL DeleteObject(HGDIOBJ hObject) {
  auto* g = GdiHandle::From(hObject);
  if (!g) return FALSE;
  if (g->stock) return TRUE;
  // A bitmap that is still selected stays alive and the call fails, since drawing would otherwise
  // go on into freed memory.
  if (auto* b = uiqt::BitmapOf(hObject); b && b->selected > 0) return FALSE;
  delete g;
  return TRUE;
}

// Copies the Windows description of an object, chosen by its kind, and returns the number of
// bytes. Regions have no such description and give 0.
int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject) {
  auto* g = GdiHandle::From(hObject);
  if (!g) return 0;
  // A null buffer asks for the full size. Otherwise at most nCount bytes are written, so a short
  // buffer gets the beginning of the record.
  auto copy = [&](const void* src, int size) {
    if (!lpObject) return size;
    int n = std::min(size, nCount);
    std::memcpy(lpObject, src, static_cast<size_t>(n));
    return n;
  };
  switch (g->kind) {
    case GdiKind::Pen: return copy(&static_cast<HPEN__*>(g)->log, sizeof(LOGPEN));
    case GdiKind::Brush: return copy(&static_cast<HBRUSH__*>(g)->log, sizeof(LOGBRUSH));
    case GdiKind::Font: return copy(&static_cast<HFONT__*>(g)->log, sizeof(LOGFONT));
    case GdiKind::Bitmap: {
      auto* b = static_cast<HBITMAP__*>(g);
      BITMAP bm{};
      bm.bmWidth = b->image.width();
      bm.bmHeight = b->image.height();
      bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      bm.bmPlanes = 1;
      // Describes rows as Windows lays them out, not as the QImage stores them. Monochrome rows
      // are padded to 16 bits: a width of 17 gives (32 / 16) * 2 = 4 bytes, while at 32 bits it
      // gives 68.
      bm.bmWidthBytes = b->mono ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
      return copy(&bm, sizeof(BITMAP));
    }
    case GdiKind::Palette: {
      // For a palette the data is only its entry count in a WORD; the colours are read with
      // GetPaletteEntries.
      WORD n = static_cast<WORD>(static_cast<HPALETTE__*>(g)->entries.size());
      return copy(&n, sizeof(WORD));
    }
    case GdiKind::Region: return 0;
  }
  return 0;
}

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return MakePen(nPenStyle, nWidth, crColor); }
HBRUSH CreateSolidBrush(COLORREF crColor) { return MakeBrush(BS_SOLID, crColor, 0); }
HBRUSH CreateHatchBrush(int nIndex, COLORREF crColor) {
  return MakeBrush(BS_HATCHED, crColor, static_cast<ULONG_PTR>(nIndex));
}
// A null description gives a null handle, which Attach then turns into FALSE.
HFONT CreateFontIndirect(const LOGFONT* lpLogFont) { return lpLogFont ? MakeFont(*lpLogFont) : nullptr; }
HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto* r = new HRGN__;
  // A rectangle without area, such as one whose right edge lies left of its left edge, becomes an
  // empty region.
  r->region = QRegion(uiqt::QR(CRect(x1, y1, x2, y2).IsRectEmpty() ? CRect() : CRect(x1, y1, x2, y2)));
  return r;
}

// ---------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject() {
  // A temporary wrapper does not own its handle and must leave it. An owned stock handle may pass
  // through here too, as the global DeleteObject spares it.
  if (!m_bTemporary) DeleteObject();
}

// The result belongs to the handle: callers must not delete it, nor keep it longer than the handle
// lives.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  auto* g = GdiHandle::From(hObject);
  return g ? g->Wrapper() : nullptr;
}

// Takes over a handle, after which the destructor frees it. A handle already held is not freed
// here, which is why methods such as CreatePen call DeleteObject first. A null handle fails and
// leaves the object unchanged.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  m_hObject = hObject;
  return TRUE;
}

// Gives up the handle without freeing it; the caller becomes responsible for it.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

// Fails when there is no handle or when this is a temporary wrapper, which then keeps its handle.
// An owned handle is detached before it is deleted, so a second call finds nothing and returns
// FALSE.
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  if (m_bTemporary) return FALSE;
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}

// The object then holds a shared handle. Deleting the object later only drops it, because of the
// stock flag.
BOOL CGdiObject::CreateStockObject(int nIndex) {
  return Attach(::GetStockObject(nIndex));
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }

// Returns the Windows object type numbers, which are written out since GdiKind is a separate
// enumeration. Without a handle the result is 0.
UINT CGdiObject::GetObjectType() const {
  auto* g = GdiHandle::From(m_hObject);
  if (!g) return 0;
  switch (g->kind) {
    case GdiKind::Pen: return 1;      // OBJ_PEN
    case GdiKind::Brush: return 2;    // OBJ_BRUSH
    case GdiKind::Palette: return 5;  // OBJ_PAL
    case GdiKind::Font: return 6;     // OBJ_FONT
    case GdiKind::Bitmap: return 7;   // OBJ_BITMAP
    case GdiKind::Region: return 8;   // OBJ_REGION
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Pens, brushes, fonts

CPen* CPen::FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }

// Frees the pen held so far, so one CPen can be created again and again without leaking.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  DeleteObject();
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
  if (!lpLogPen) return FALSE;
  // Windows keeps the pen width in the x part of a POINT, and MakePen stores it there too, so a
  // record from GetLogPen can be passed back in.
  return CreatePen(static_cast<int>(lpLogPen->lopnStyle), lpLogPen->lopnWidth.x, lpLogPen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  DeleteObject();
  return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
  DeleteObject();
  return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  auto* bmp = pBitmap ? uiqt::BitmapOf(pBitmap->m_hObject) : nullptr;
  // The bitmap is checked before the old brush is deleted, so a failed call leaves the current
  // brush in place.
  if (!bmp) return FALSE;
  DeleteObject();
  auto* b = new HBRUSH__;
  b->log.lbStyle = BS_PATTERN;
  // The brush takes the picture as it is now. Later drawing on the bitmap, or its deletion, does
  // not change the brush.
  b->brush = QBrush(bmp->image);
  return Attach(b->AsHandle());
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  if (!lpLogBrush) return FALSE;
  DeleteObject();
  return Attach(MakeBrush(lpLogBrush->lbStyle, lpLogBrush->lbColor, lpLogBrush->lbHatch));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) {
  DeleteObject();
  // Makes a separate brush of the colour instead of attaching the shared one from
  // GetSysColorBrush, so this object really owns it. An index out of range gives black.
  return Attach(::CreateSolidBrush(GetSysColor(nIndex)));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }

CFont* CFont::FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (!lpLogFont) return FALSE;
  DeleteObject();
  return Attach(::CreateFontIndirect(lpLogFont));
}

// Packs the arguments into a LOGFONT and goes on as CreateFontIndirect does. A null face name
// leaves the name empty, and then the pitch and family choose the face.
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// nPointSize is in tenths of a point. It travels in lfHeight unconverted, because
// CreatePointFontIndirect expects it there and does the conversion.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = nPointSize;
  if (lpszFaceName) std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
  if (!lpLogFont) return FALSE;
  // Works on a copy, so the caller's record keeps its size in points. For 9 points, 90 * 96 / 720
  // = 12, stored as -12 for a 12-pixel em; MulDiv rounds, so 85 becomes -11.
  LOGFONT lf = *lpLogFont;
  // Tenths of a point at 96 pixels per inch, as a character height.
  lf.lfHeight = -MulDiv(lpLogFont->lfHeight, 96, 720);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }

// ---------------------------------------------------------------------------
// Palettes and regions

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
  return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) {
  if (!lpLogPalette) return FALSE;
  DeleteObject();
  auto* p = new HPALETTE__;
  // Copies the colours, so the caller's record may go afterwards. The record must really be
  // followed by palNumEntries entries, as the count is taken at its word.
  p->entries.assign(lpLogPalette->palPalEntry, lpLogPalette->palPalEntry + lpLogPalette->palNumEntries);
  return Attach(p->AsHandle());
}

int CPalette::GetEntryCount() const {
  auto* g = GdiHandle::From(m_hObject);
  return g && g->kind == GdiKind::Palette ? static_cast<int>(static_cast<HPALETTE__*>(g)->entries.size()) : 0;
}

// Copies the entries that exist from nStartIndex on and returns their number: with 20 entries, a
// start of 15 and a request for 10 the result is 5. A start past the end gives 0, and a null array
// only counts.
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const {
  auto* g = GdiHandle::From(m_hObject);
  if (!g || g->kind != GdiKind::Palette) return 0;
  auto& e = static_cast<HPALETTE__*>(g)->entries;
  UINT n = 0;
  for (UINT i = nStartIndex; i < e.size() && n < nNumEntries; ++i, ++n)
    if (lpPaletteColors) lpPaletteColors[n] = e[i];
  return n;
}

// Overwrites existing entries and never makes the palette longer: with 20 entries, a start of 18
// and 5 colours, only 2 are stored and 2 is returned.
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
  auto* g = GdiHandle::From(m_hObject);
  if (!g || g->kind != GdiKind::Palette || !lpPaletteColors) return 0;
  auto& e = static_cast<HPALETTE__*>(g)->entries;
  UINT n = 0;
  for (UINT i = nStartIndex; i < e.size() && n < nNumEntries; ++i, ++n) e[i] = lpPaletteColors[n];
  return n;
}

namespace {

// Gives the region kind that the CRgn methods return. Empty is tested first, since an empty region
// has no rectangle and would otherwise count as complex.
int RegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

CRgn* CRgn::FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  DeleteObject();
  return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

// lpRect is read without a test and must not be null.
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  return CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  DeleteObject();
  auto* r = new HRGN__;
  // The rectangle is the box that bounds the ellipse.
  r->region = QRegion(uiqt::QR(CRect(x1, y1, x2, y2)), QRegion::Ellipse);
  return Attach(r->AsHandle());
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
  return CreateEllipticRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  // Fewer than three points enclose no area. The check comes before DeleteObject, so a bad call
  // keeps the old region.
  if (!lpPoints || nCount < 3) return FALSE;
  DeleteObject();
  QPolygon poly;
  for (int i = 0; i < nCount; ++i) poly << QPoint(lpPoints[i].x, lpPoints[i].y);
  auto* r = new HRGN__;
  // The modes differ where the outline crosses itself: winding also fills areas that are enclosed
  // twice, even-odd leaves them open. Any mode other than WINDING is taken as even-odd.
  r->region = QRegion(poly, nMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return Attach(r->AsHandle());
}

// Changes the shape inside the existing handle, so everyone holding that handle sees the new
// region. Without a region it does nothing; it does not create one.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
  if (auto* r = uiqt::RegionOf(m_hObject)) r->region = QRegion(uiqt::QR(CRect(x1, y1, x2, y2)));
}

// Writes the combination into this object, which must already hold a region. It may also be one of
// the sources, because the Qt operations build a new region before it is assigned. On ERROR_REGION
// the old shape remains.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
  auto* dst = uiqt::RegionOf(m_hObject);
  auto* a = pRgn1 ? uiqt::RegionOf(pRgn1->m_hObject) : nullptr;
  auto* b = pRgn2 ? uiqt::RegionOf(pRgn2->m_hObject) : nullptr;
  if (!dst || !a) return ERROR_REGION;
  // A copy needs only the first source, so it is handled before the second one is required.
  if (nCombineMode == RGN_COPY) {
    dst->region = a->region;
    return RegionKind(dst->region);
  }
  if (!b) return ERROR_REGION;
  switch (nCombineMode) {
    case RGN_AND: dst->region = a->region.intersected(b->region); break;
    case RGN_OR: dst->region = a->region.united(b->region); break;
    case RGN_XOR: dst->region = a->region.xored(b->region); break;
    // The order matters for a difference: (0, 0, 10, 10) less (4, 4, 6, 6) leaves a frame around a
    // hole, reported as COMPLEXREGION.
    case RGN_DIFF: dst->region = a->region.subtracted(b->region); break;
    default: return ERROR_REGION;
  }
  return RegionKind(dst->region);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }

// Compares the covered areas, not the handles. If either side has no region the answer is FALSE,
// even when both lack one.
BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
  auto* a = uiqt::RegionOf(m_hObject);
  auto* b = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  return a && b && a->region == b->region;
}

// Moves the region in place and returns its kind, which moving does not change.
int CRgn::OffsetRgn(int x, int y) {
  auto* r = uiqt::RegionOf(m_hObject);
  if (!r) return ERROR_REGION;
  r->region.translate(x, y);
  return RegionKind(r->region);
}

// Stores the smallest rectangle around the whole region. With a null lpRect it only reports the
// kind.
int CRgn::GetRgnBox(LPRECT lpRect) const {
  auto* r = uiqt::RegionOf(m_hObject);
  if (!r) return ERROR_REGION;
  if (lpRect) *lpRect = uiqt::CR(r->region.boundingRect());
  return RegionKind(r->region);
}

BOOL CRgn::PtInRegion(int x, int y) const {
  auto* r = uiqt::RegionOf(m_hObject);
  return r && r->region.contains(QPoint(x, y));
}

// TRUE as soon as any part of the rectangle overlaps the region; it need not lie wholly inside.
BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
  auto* r = uiqt::RegionOf(m_hObject);
  return r && lpRect && r->region.intersects(uiqt::QR(*lpRect));
}

namespace uiqt {

// The answer is fixed by the first call, so that call must come after the application has been
// created and knows its platform.
bool OffscreenPlatform() {
  static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  return offscreen;
}

void RaiseWindow(QWidget* w) {
  // Child widgets are raised on every platform, since their order inside the parent is Qt's own
  // matter. Top-level windows are raised only where a real window system orders them.
  if (w && (!w->isWindow() || !OffscreenPlatform())) w->raise();
}

void GrabMouse(QWidget* w) {
  // Offscreen, the layer's own capture routing is all there is.
  if (w && !OffscreenPlatform()) w->grabMouse();
}

}  // namespace uiqt
