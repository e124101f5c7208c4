// The Qt side of header controls, shared with the list view.
#pragma once

#include <QHeaderView>

#include <vector>

#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/qt/QtWnd.h"

namespace uiqt {

// One header item's own values (Qt keeps the width and the text).
struct HeaderItemData {
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
  int image = -1;
};

// The header: owner-drawn items go to WM_DRAWITEM of the header's parent.
class VtHeaderView : public QHeaderView {
 public:
  VtHeaderView(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {}
  WndHook* hook = nullptr;
  std::vector<HeaderItemData> items;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Connects a header view's signals to HDN_ notifications of its window.
void ConnectHeaderSignals(WndHook* hook, VtHeaderView* h);

// The header view of a header window (null for other windows).
VtHeaderView* HeaderViewOf(const CWnd* w);

}  // namespace uiqt
