// The Qt side of the tree controls: what the plain tree and the
// multi-column tree keep beside their QTreeWidget, and the pieces of the
// plain tree's class that the multi-column tree builds on. For the layer's
// own sources.
#pragma once

#include <QPoint>
#include <QTreeWidget>

#include <memory>

#include "platform/ui/Edit.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/qt/QtWnd.h"

class CImageList;

namespace uiqt {

// Item data roles of column 0.
constexpr int kTreeDataRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;
constexpr int kTreeSelImageRole = Qt::UserRole + 2;
constexpr int kTreeStateRole = Qt::UserRole + 3;

struct TreeData {
  QTreeWidget* view = nullptr;
  CImageList* normal = nullptr;
  CImageList* state = nullptr;
  QTreeWidgetItem* drop = nullptr;
  int quiet = 0;
  UINT action = TVC_UNKNOWN;
  QPoint pressPos;
  QTreeWidgetItem* pressItem = nullptr;
  Qt::MouseButton pressButton = Qt::NoButton;
  bool dragArmed = false;
  bool dragStarted = false;
  std::unique_ptr<CEdit> edit;
  // The multi-column tree: several items may be selected (the current
  // item is then not always one of them), and a drag of an item ends with
  // a message to the owner (0: no dragging).
  bool multiColumn = false;
  bool multiSelect = false;
  // The parent keeps no data of its own per item: no TVN_DELETEITEM.
  bool quietDeletes = false;
  UINT dropMessage = 0;
  bool dragging = false;
  QTreeWidgetItem* dragged = nullptr;
  QTreeWidgetItem* dropTarget = nullptr;
};

TreeData* TreeDataOf(const CWnd* w);
inline QTreeWidget* TreeViewOf(const CWnd* w) { return qobject_cast<QTreeWidget*>(w->GetWidget()); }
inline HTREEITEM TreeHandle(QTreeWidgetItem* it) { return reinterpret_cast<HTREEITEM>(it); }
inline QTreeWidgetItem* TreeItemOf(HTREEITEM h) {
  if (h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) return nullptr;
  return reinterpret_cast<QTreeWidgetItem*>(h);
}
// The notification record of an item (handle, data, state, image).
void FillTreeItem(TVITEM* out, QTreeWidgetItem* it);
// Every item of the subtree, the item first.
void CollectTreeItems(QTreeWidgetItem* it, std::vector<QTreeWidgetItem*>* out);
// The plain tree's widget factory and default procedure.
QWidget* CreateTreeWidget(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent);
bool TreeDefaultProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace uiqt
