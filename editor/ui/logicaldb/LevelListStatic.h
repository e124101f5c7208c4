// CLevelListStatic: the read-only level list of the router main window: one
// row per enabled level with its name and its physical size. The list never
// shows a selection: a row that becomes selected or focused loses that
// state again at once.
#pragma once

#include "platform/ui/ListCtrl.h"

class CLevelListStatic : public CListCtrl {
  DECLARE_DYNAMIC(CLevelListStatic)
 public:
  CLevelListStatic() = default;

  // The two left-aligned columns "Level" (60) and "Size" (80).
  void SetupColumns();
  // A row at the index: the level name and "%dx%d" of the level's physical
  // sources and destinations.
  int AddLevelRow(int nIndex, LPCTSTR lpszName, int nInputs, int nOutputs);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
