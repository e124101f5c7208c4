// CNXGroupPanel: what the doctor (and so the VOZ96) and matrix panels have
// in common. Both show the panel file's groups on the levels the router
// enables and the panel selects, reload the same way after an open or a
// database reload, and start over from the control map when the panel
// file changes.
#pragma once

#include "common/NXBitFlag.h"
#include "control/ui/NXSoftPanel.h"

class CNXGroupPanel : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXGroupPanel)

 public:
  explicit CNXGroupPanel(const char* panelFilePath);
  ~CNXGroupPanel() override;

  void OnDatabaseOpened() override;
  void OnDatabaseReload() override;
  void OnPartChanged11() override { Rebuild(); }
  void OnPartChanged12() override { SetPanelTitle(); }
  void OnPartChanged13() override { Rebuild(); }
  void OnPartChanged14() override { Rebuild(); }

 protected:
  BOOL OnEraseBkgnd(CDC* pDC) override;

  // The groups are read again: after the database opened (opening) or
  // after the control map was rebuilt for a changed panel file.
  virtual void OnGroupsRead(bool /*opening*/) {}
  // The panel's own part of a reload; false when it has nothing to show.
  virtual bool ReloadPanel() = 0;
  virtual void LayoutControls() = 0;

  // The image, levels and colours after an open or a reload.
  void Reload();
  void Rebuild();
  void SetPanelTitle();
  // Levels 0-7 of the router that the panel shows (router levels and the
  // panel file's active levels).
  CNXBitFlag ShownLevels() const;

  CNXBitFlag m_routerLevels;
  int m_created = 0;
  int m_opened = 0;
};
