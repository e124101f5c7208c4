/*
 * Implements the static control class on a plain QWidget, drawn entirely by PaintStatic.
 * RegisterStaticClass hands the window layer the callbacks for creation, text, messages and the
 * step after creation. The picture handles live in a StaticData behind the window's state, filled
 * either by SetStaticText, which loads a picture named by the text, or by the STM_ messages, and
 * read again when painting. The CStatic methods hold no state of their own: they send those
 * messages, so a caller of the class and a sender of raw messages take the same path through
 * StaticImageProc and then StaticProc.
 */
#include "platform/ui/Static.h"

#include <QWidget>

#include "platform/core/LocalPath.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// Both handles may be set at once, but the style decides which one is painted: an icon set on an
// SS_BITMAP static is stored and returned, not drawn.
struct StaticData {
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
};

// Makes the data on first use, so callers never get null. The cast holds only because the windows
// of this class keep nothing but a StaticData in that slot.
StaticData* StaticDataOf(CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<StaticData>();
  return static_cast<StaticData*>(st->data.get());
}

DWORD StaticTypeOf(CWnd* w) { return w->GetState()->style & SS_TYPEMASK; }

// The kinds of static that show their text, and those that show a picture.
bool ShowsText(DWORD style) {
  switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return true;
    default: return false;
  }
}
// SS_ICON and SS_BITMAP are values within the type mask, not separate bits, so they are compared
// after masking; testing them with & would match other types too.
bool IsPicture(DWORD style) {
  const DWORD t = style & SS_TYPEMASK;
  return t == SS_ICON || t == SS_BITMAP;
}

QWidget* CreateStatic(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setFocusPolicy(Qt::NoFocus);
  // Without SS_NOTIFY the mouse goes through to what lies under it.
  if (!(cs.style & SS_NOTIFY)) w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  // Assistive technology reads texts as labels and knows pictures as such.
  if (ShowsText(static_cast<DWORD>(cs.style))) uiqt::SetAccessibleRole(w, QAccessible::StaticText);
  else if (IsPicture(static_cast<DWORD>(cs.style))) uiqt::SetAccessibleRole(w, QAccessible::Graphic);
  (void)hook;
  return w;
}

// The text has two uses: for text kinds it is the label and the accessible name, for picture kinds
// it names a resource to load. A failed load leaves the earlier picture in place, and an empty
// text loads nothing.
void SetStaticText(CWnd* w, const CString& text) {
  WndState* st = w->GetState();
  st->text = text;
  if (ShowsText(st->style)) uiqt::SetAccessibleText(w->GetWidget(), PathAsLabel(text), (st->style & SS_NOPREFIX) != 0);
  DWORD t = st->style & SS_TYPEMASK;
  // An icon or bitmap static names its picture in its text ("#id" or a name).
  if ((t == SS_ICON || t == SS_BITMAP) && !text.IsEmpty()) {
    // The copy must outlive the lookups below, because res points into it unless the name is a
    // number.
    CString name = text;
    LPCSTR res = name;
    UINT id = 0;
    // "#101" becomes atoi("101") = 101 and goes to the loader as an integer resource; "LOGO" stays
    // a string name.
    if (name[0] == '#') {
      id = static_cast<UINT>(std::atoi(name.Mid(1)));
      res = MAKEINTRESOURCE(id);
    }
    if (t == SS_ICON) {
      if (HICON h = LoadIcon(AfxGetResourceHandle(), res)) StaticDataOf(w)->icon = h;
    } else {
      CString path = CResourceTable::Get().FindFile(CResourceTable::Kind::Bitmap, res, true);
      if (!path.IsEmpty()) {
        CBitmap bmp;
        // Detach takes the handle away from bmp, whose destructor would otherwise delete the
        // bitmap that is now kept in the data.
        if (bmp.LoadFromFile(path)) StaticDataOf(w)->bitmap = static_cast<HBITMAP>(bmp.Detach());
      }
    }
  }
  if (QWidget* q = w->GetWidget()) q->update();
}

// Gives the widget the size of its picture, so a 32 by 32 icon makes a 32 by 32 control whatever
// rectangle was asked for. SS_CENTERIMAGE and SS_REALSIZEIMAGE keep the given size. Without a
// picture of the kind the style names, nothing changes, so clearing an icon does not shrink the
// control.
void FitToPicture(CWnd* w) {
  WndState* st = w->GetState();
  if (st->style & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)) return;
  QWidget* q = st->widget;
  if (!q) return;
  StaticData* d = StaticDataOf(w);
  if (StaticTypeOf(w) == SS_ICON && d->icon) q->resize(d->icon->image.size());
  if (StaticTypeOf(w) == SS_BITMAP && d->bitmap)
    if (auto* b = uiqt::BitmapOf(d->bitmap)) q->resize(b->image.size());
}

// Paints in a fixed order: owner-draw hands over everything at once, then the parent is asked for
// colours, then rectangles, frames and etched lines finish early. What is left gets the parent's
// background, an optional sunken edge, and at last its icon, bitmap or text.
void PaintStatic(CWnd* w) {
  WndState* st = w->GetState();
  CPaintDC dc(w);
  CRect rc;
  w->GetClientRect(&rc);
  const DWORD t = st->style & SS_TYPEMASK;
  if (t == SS_OWNERDRAW) {
    uiqt::SendDrawItem(w, ODT_STATIC, 0, ODA_DRAWENTIRE, w->IsWindowEnabled() ? 0 : ODS_DISABLED, &dc, rc, 0);
    return;
  }
  // Must come before any text is drawn: the parent may set the text colour on this DC as well as
  // return a brush. The brush is used further down, for icons, bitmaps and text; the rectangles
  // and frames ignore it.
  CWnd* parent = w->GetParent();
  HBRUSH brush = nullptr;
  if (parent)
    brush = reinterpret_cast<HBRUSH>(
        parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), static_cast<LPARAM>(w->m_hWnd)));
  switch (t) {
    case SS_BLACKRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: {
      CBrush b(GetSysColor(COLOR_WINDOWFRAME));
      dc.FrameRect(&rc, &b);
      return;
    }
    case SS_GRAYFRAME: {
      CBrush b(GetSysColor(COLOR_BTNSHADOW));
      dc.FrameRect(&rc, &b);
      return;
    }
    case SS_WHITEFRAME: {
      CBrush b(GetSysColor(COLOR_WINDOW));
      dc.FrameRect(&rc, &b);
      return;
    }
    // An etched line takes two pixels at the top of the control, however tall it is; the vertical
    // one likewise takes two at the left.
    case SS_ETCHEDHORZ: {
      CRect r(rc.left, rc.top, rc.right, rc.top + 2);
      dc.DrawEdge(&r, EDGE_ETCHED, BF_TOP);
      return;
    }
    case SS_ETCHEDVERT: {
      CRect r(rc.left, rc.top, rc.left + 2, rc.bottom);
      dc.DrawEdge(&r, EDGE_ETCHED, BF_LEFT);
      return;
    }
    case SS_ETCHEDFRAME: dc.DrawEdge(&rc, EDGE_ETCHED, BF_RECT); return;
    default: break;
  }
  // With no parent or no brush returned the background is not filled, and what lies behind shows
  // through.
  if (brush) dc.FillRect(&rc, brush);
  CRect inner = rc;
  // BF_ADJUST shrinks inner by the edge just drawn, so picture and text stay clear of it.
  if (st->style & SS_SUNKEN) dc.DrawEdge(&inner, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  StaticData* d = StaticDataOf(w);
  if (t == SS_ICON) {
    if (d->icon) {
      QSize s = d->icon->image.size();
      int x = inner.left, y = inner.top;
      // Centring in a 100 pixel wide area puts a 32 pixel icon 34 from the left. In a 20 pixel
      // area the offset is -6, so the icon loses both sides evenly.
      if (st->style & SS_CENTERIMAGE) {
        x = inner.left + (inner.Width() - s.width()) / 2;
        y = inner.top + (inner.Height() - s.height()) / 2;
      }
      dc.DrawIconEx(x, y, d->icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
    return;
  }
  if (t == SS_BITMAP) {
    if (auto* b = uiqt::BitmapOf(d->bitmap)) {
      CDC mem;
      mem.CreateCompatibleDC(&dc);
      HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(b->AsHandle()));
      int x = inner.left, y = inner.top;
      if (st->style & SS_CENTERIMAGE) {
        x = inner.left + (inner.Width() - b->image.width()) / 2;
        y = inner.top + (inner.Height() - b->image.height()) / 2;
      }
      dc.BitBlt(x, y, b->image.width(), b->image.height(), &mem, 0, 0, SRCCOPY);
      // The old object goes back before mem is destroyed, so the bitmap is not left selected in a
      // dying DC.
      mem.SelectObject(old);
    }
    return;
  }
  // Builds the DrawText flags from the style. SS_SIMPLE replaces the starting value instead of
  // adding to it, so it gets neither tab expansion nor word wrap.
  UINT fmt = DT_EXPANDTABS;
  switch (t) {
    case SS_CENTER: fmt |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: fmt |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: fmt |= DT_LEFT; break;
    case SS_SIMPLE: fmt = DT_LEFT | DT_SINGLELINE; break;
    default: fmt |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (st->style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
  // DrawText centres vertically only with DT_SINGLELINE, so word wrap has to go. SS_CENTER with
  // SS_CENTERIMAGE ends as one line, centred both ways.
  if (st->style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // SS_WORDELLIPSIS is the two other ellipsis bits together, so it serves as the mask and also as
  // one of the values compared.
  switch (st->style & SS_WORDELLIPSIS) {
    case SS_ENDELLIPSIS: fmt |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: fmt |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: fmt |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  dc.SetBkMode(TRANSPARENT);
  // Set after the parent's answer to WM_CTLCOLORSTATIC, so a disabled label is grey even when the
  // parent chose a colour.
  if (!w->IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
  // A label that shows a path shows its characters, not its UTF-8 bytes.
  dc.DrawText(PathAsLabel(st->text), &inner, fmt);
}

// Returns true when the message is dealt with and result is set, false to leave it to the caller.
// The image messages never reach it, as StaticImageProc answers them first.
bool StaticProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (msg) {
    case WM_PAINT:
      PaintStatic(w);
      *result = 0;
      return true;
    // The old handle is read into result before it is overwritten; it is the sender's answer and
    // is not destroyed here. A null wParam clears the icon.
    case STM_SETICON: {
      StaticData* d = StaticDataOf(w);
      *result = reinterpret_cast<LRESULT>(d->icon);
      d->icon = reinterpret_cast<HICON>(wParam);
      FitToPicture(w);
      if (QWidget* q = w->GetWidget()) q->update();
      return true;
    }
    case STM_GETICON:
      *result = reinterpret_cast<LRESULT>(StaticDataOf(w)->icon);
      return true;
    // The message counts as handled even without SS_NOTIFY; the parent is just not told.
    case WM_LBUTTONUP:
      if (w->GetState()->style & SS_NOTIFY) uiqt::NotifyParent(w, STN_CLICKED);
      *result = 0;
      return true;
    case WM_LBUTTONDBLCLK:
      if (w->GetState()->style & SS_NOTIFY) uiqt::NotifyParent(w, STN_DBLCLK);
      *result = 0;
      return true;
    default:
      return false;
  }
}

// STM_SETIMAGE / STM_GETIMAGE carry the kind in wParam and the handle in lParam.
bool StaticImageProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == STM_SETIMAGE) {
    StaticData* d = StaticDataOf(w);
    // Any kind other than IMAGE_BITMAP is treated as an icon, in both the set and the get.
    if (wParam == IMAGE_BITMAP) {
      *result = reinterpret_cast<LRESULT>(d->bitmap);
      d->bitmap = reinterpret_cast<HBITMAP>(lParam);
    } else {
      *result = reinterpret_cast<LRESULT>(d->icon);
      d->icon = reinterpret_cast<HICON>(lParam);
    }
    FitToPicture(w);
    if (QWidget* q = w->GetWidget()) q->update();
    return true;
  }
  if (msg == STM_GETIMAGE) {
    *result = wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(StaticDataOf(w)->bitmap)
                                     : reinterpret_cast<LRESULT>(StaticDataOf(w)->icon);
    return true;
  }
  return StaticProc(w, msg, wParam, lParam, result);
}

// Sizes the control to a picture that is set by now, since SetStaticText only repaints and leaves
// the size alone.
void StaticAfterCreate(CWnd* w, const CREATESTRUCT&) { FitToPicture(w); }

}  // namespace

namespace uiqt {

void RegisterStaticClass() {
  WndClass c;
  c.name = WC_STATIC;
  c.style = CS_DBLCLKS;
  c.create = CreateStatic;
  // The outer procedure, not StaticProc: registering the inner one would leave STM_SETIMAGE and
  // STM_GETIMAGE unanswered.
  c.proc = StaticImageProc;
  c.setText = SetStaticText;
  c.qtPaints = true;  // drawn on the overlay: a null brush leaves the parent visible
  c.qtMouse = false;
  c.makeObject = [] { return static_cast<CWnd*>(new CStatic); };
  c.afterCreate = StaticAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the icon shown before, or null if there was none. Going through the message also refits
// and repaints the control.
HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
// The const_cast is there because SendMessage is not const; the query itself changes no picture.
HBITMAP CStatic::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(const_cast<CStatic*>(this)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}
