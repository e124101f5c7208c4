// CNXSourceRowPanel: what the monitoring and quad splitter panels have in
// common. Both show a row of source keys under controls of their own, lay
// themselves out again on every change of the panel file, and size the
// window to their groups, refusing to outgrow the screen.
#pragma once

#include <memory>

#include "control/ui/NXSoftPanel.h"
#include "control/ui/PanelHelpers.h"
#include "control/ui/SourceButtonRow.h"

class CNXFontManager;
class CScrollBar;

class CNXSourceRowPanel : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXSourceRowPanel)

 public:
  static constexpr const char* kTooLargeText =
      "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See "
      "the documentation for instructions on how to set the number of buttons.";

  explicit CNXSourceRowPanel(const char* panelFilePath);
  ~CNXSourceRowPanel() override;

  void OnDatabaseReload() override;
  void OnPartChanged11() override { RequestLayout(); }
  void OnPartChanged12() override { SetPanelTitle(); }
  void OnPartChanged13() override { RequestLayout(); }
  void OnPartChanged14() override { RequestLayout(); }
  void SetPanelTitle();
  void RequestLayout();

  const CSourceButtonRow& GetRow() const { return m_row; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  CSourceButtonRow* GetSourceKeyRow() override { return &m_row; }

  // The panel's own children exist (from creation until close).
  virtual bool IsBuilt() const = 0;
  // Everything again from the database, then a layout.
  virtual void Rebuild() = 0;
  virtual void Layout() = 0;
  // Before and after the keys show the sources of the new scroll offset.
  virtual void OnRowScrolling() {}
  virtual void OnRowScrolled() = 0;

  // Whether a layout may run now.
  bool CanLayout() const { return !m_tooLarge && IsBuilt() && !m_closing; }
  // The end of a layout: the window takes this width and client height,
  // or, when that would not fit on the screen, hides and says so once.
  void FitWindow(int width, int clientHeight);

  CSourceButtonRow m_row;
  std::unique_ptr<CNXFontManager> m_pKeyFonts;
  int m_tooLarge = 0;
  int m_sized = 0;
  int m_inLayout = 0;

 private:
  // Posted by a layout that does not fit on the screen.
  static constexpr UINT WM_PANEL_TOO_LARGE = WM_APP + 216;
  LRESULT OnTooLarge(WPARAM wParam, LPARAM lParam);
};
