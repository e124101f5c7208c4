// The state behind a device context, and the ways the layer points a
// context at a surface (window picture, bitmap, painter of an owner-draw
// record, printed page). For the layer's own sources.
#pragma once

#include <QImage>
#include <QPrinter>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <functional>

#include <memory>
#include <vector>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtGdi.h"


// One QPainter per painted image, shared by every context that draws on
// that image at the same time (Qt allows only one painter per device).
struct SharedPainter {
  QImage* device = nullptr;
  QPainter painter;
  int refs = 0;
  DcState* lastUser = nullptr;
};

struct DcState {
  enum class Target { None, Info, Image, External, Printer };

  explicit DcState(CDC* owner) : dc(owner) {}

  CDC* dc;
  Target target = Target::None;
  CWnd* wnd = nullptr;
  // Image target: a window's picture, a transparent overlay over a control
  // that Qt paints, or the bitmap selected into a memory context.
  QImage* image = nullptr;
  bool overlay = false;
  SharedPainter* shared = nullptr;
  // External target: the painter of a view's item (owner-draw records).
  QPainter* external = nullptr;
  // Memory context.
  bool memory = false;
  HBITMAP__* bitmap = nullptr;
  // Printer.
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> printPainter;
  CString printOutput;
  bool inDoc = false;
  bool pageOpen = false;
  int pagesDone = 0;
  // Called when the context lets go of its surface (window contexts show
  // what was drawn outside WM_PAINT).
  std::function<void()> onRelease;

  // Attributes.
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HPALETTE palette = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = 0;
  int stretchMode = BLACKONWHITE;
  int polyFill = ALTERNATE;
  int charExtra = 0;
  int mapMode = MM_TEXT;
  CPoint vpOrg, winOrg;
  CSize vpExt{1, 1}, winExt{1, 1};
  CPoint curPos;
  bool hasClip = false;
  QRegion clip;  // device coordinates

  struct Saved;
  std::vector<std::shared_ptr<Saved>> saved;

  // The painter for this context with the context's clip applied and an
  // identity transform (device coordinates); null when there is no surface.
  QPainter* Painter();
  // Device size of the surface.
  QSize DeviceSize() const;
  int Dpi() const;
  bool IsMono() const { return memory && bitmap && bitmap->mono; }
  // Mapping from logical to device coordinates.
  QTransform Mapping() const;
  bool PureTranslation() const { return mapMode == MM_TEXT; }
  CPoint ToDevice(int x, int y) const;
  CRect ToDevice(const RECT& r) const;
  void Release();
};

namespace uiqt {

DcState* StateOf(CDC* dc);
// Points a context at an image (a window picture or an overlay) or at a
// painter that someone else began.
void DcAttachImage(CDC* dc, QImage* image, bool overlay, CWnd* wnd);
void DcAttachPainter(CDC* dc, QPainter* painter, CWnd* wnd);
// Lets go of the surface; the context keeps its attributes.
void DcDetach(CDC* dc);
// Colour used for a COLORREF on a context (monochrome surfaces have only
// black and white: the background colour maps to white, all else to black).
QColor DeviceColor(const DcState& st, COLORREF c);
// The picture a context draws on (null for painters and printers).
const QImage* DcImage(CDC* dc);

}  // namespace uiqt
