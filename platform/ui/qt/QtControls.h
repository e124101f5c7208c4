// Helpers shared by the built-in controls, for the layer's own sources.
#pragma once

#include <QPalette>
#include <QStyledItemDelegate>

#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtWnd.h"

class CDC;

namespace uiqt {

// Registration of the built-in classes (one function per control file).
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterComboBoxClass();
void RegisterListBoxClass();
void RegisterScrollBarClass();
void RegisterDialogClass();
void RegisterListCtrlClass();
void RegisterTreeCtrlClass();
void RegisterMultiColumnTreeClass();
void RegisterSpinClass();
void RegisterProgressClass();
void RegisterSliderClass();
void RegisterTabClass();
void RegisterHeaderClass();
void RegisterIPAddressClass();
void RegisterToolTipClass();
void RegisterAnimateClass();

// Asks the parent for a control's colours (WM_CTLCOLOR*) and puts them into
// the widget's palette (text and base/window roles) when they changed.
void ApplyCtlColor(CWnd* ctl, UINT msg, QWidget* target, QPalette::ColorRole textRole,
                   QPalette::ColorRole backRole);

// Sends WM_DRAWITEM for one item to the control's parent (reflected to the
// control's DrawItem when the parent does not draw it).
void SendDrawItem(CWnd* ctl, UINT ctlType, int itemID, UINT action, UINT state, CDC* dc, const RECT& rc,
                  ULONG_PTR itemData);
// WM_MEASUREITEM to the parent; returns the height (and width) asked for.
UINT SendMeasureItem(CWnd* ctl, UINT ctlType, int itemID, ULONG_PTR itemData, UINT defaultHeight,
                     UINT* width = nullptr);

// Item views of list and combo boxes: owner-drawn items go to WM_DRAWITEM,
// others are drawn the system's way (highlight bar, tab stops).
class ItemDelegate : public QStyledItemDelegate {
 public:
  ItemDelegate(WndHook* hook, UINT ctlType, QObject* parent) : QStyledItemDelegate(parent), m_hook(hook), m_type(ctlType) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  bool ownerDraw = false;
  bool variable = false;
  int fixedHeight = 0;      // 0: from the font
  int extent = 0;           // horizontal extent (list boxes)
  std::vector<int> tabs;    // tab stops in pixels
  bool focusRect = true;

 private:
  WndHook* m_hook;
  UINT m_type;
};

// Texts of items compare as the system's list boxes sort them.
int CompareItemText(const QString& a, const QString& b);

// True for a key event that a window's hook on obj has not yet passed on:
// an event filter installed after the hook (an item view's editor filter)
// lets it through and sees it once, when the hook re-sends it.
bool KeyAwaitsHook(QObject* obj, QEvent* e);

}  // namespace uiqt
