// CNXMatrixPanel: panel style 5, "MatrixPanel". The panel's sources and
// destinations as a grid: one column per source and one row per
// destination of the panel file's groups, a circle in a level's colour
// where that level routes the source to the destination; while a preset is
// pending its crosspoints are marked (a tinted cell, a ring per level). A
// click on a cell, or Space or Return on the keyboard's current cell, takes
// the source to the destination on the chosen levels, with the soft
// panel's lock and protect checks. What does not fit scrolls. A control section at the right
// holds the level buttons, the zoom buttons, the salvo group, the preset
// group (with UseTake) and the active-salvos box. With [BidirectionalRouting]
// enabled, Ctrl+B opens the two-way audio dialog and the panel performs its
// takes.
#pragma once

#include <memory>
#include <vector>

#include "control/ui/NXGroupPanel.h"

class CButton;
class CCustomButton;
class CMatrixGrid;

class CNXMatrixPanel : public CNXGroupPanel {
  DECLARE_DYNAMIC(CNXMatrixPanel)

 public:
  enum : UINT {
    IDC_GRID = 300,
    IDC_LEVEL_GROUP = 202,
    IDC_ZOOM_GROUP = 203,
    IDC_LEVEL_BUTTON = 600,  // + level 0-7
    IDC_ZOOM_IN = 660,
    IDC_ZOOM_OUT = 661,
  };
  // Ctrl + this key opens the two-way audio dialog.
  static constexpr UINT kTwoWayKey = 'B';
  static constexpr int kMaxZoom = 4;
  // The smallest cell drawn; beyond it the grid scrolls.
  static constexpr int kMinCell = 14;

  // Without a path the application's panel file is used.
  explicit CNXMatrixPanel(const char* panelFilePath = nullptr);
  ~CNXMatrixPanel() override;

  // ---- overrides of the panel bases
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnLeaveSalvoEdit() override;

  // ---- operations
  // Takes the source of a grid column to the destination of a grid row on
  // the take levels; 1 when the take went through.
  int TakeCell(int column, int row);
  // Ctrl+B: the two-way audio dialog and, on OK, its takes. Nothing unless
  // [BidirectionalRouting] is enabled with at least two ports.
  void OnTwoWayAudio();
  // The takes of a two-way request, on all levels of the router with the
  // usual checks. Ports outside the list, or naming objects the database
  // does not have, are skipped.
  void TakeTwoWay(int portA, int portB, const std::vector<unsigned short>& aListeners,
                  const std::vector<unsigned short>& bListeners);

  // ---- state
  const CNXBitFlag& GetTakeLevels() const { return m_takeLevels; }
  int GetZoom() const { return m_zoom; }
  CWnd* GetGrid() const;
  // Whether the source names over the columns run upwards (some name does
  // not read across its column), and the height of that row of names.
  bool AreSourceNamesUpward() const;
  int GetSourceHeaderHeight() const;
  CCustomButton* GetLevelButton(int level) const;
  // The cell of a column and row in the grid's client coordinates (empty
  // when it is scrolled out of view).
  CRect GetCellRect(int column, int row) const;
  // Which levels route which source to the destination of a row: -1 where
  // a level routes nothing or is not shown.
  int GetShownSource(int level, int row) const;
  // The source the pending preset takes to a row's destination on a level:
  // -1 without a preset, where it routes nothing, or on a level not shown.
  int GetPendingSource(int level, int row) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnClose() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  bool ReloadPanel() override;
  void LayoutControls() override;

 private:
  friend class CMatrixGrid;
  // The salvo group, the preset group and the active-salvos box (of this
  // height) from y down.
  void PlaceSalvoGroups(int x, int y, int width, int presetHeight, int activeHeight);
  void ApplyGroupVisibility();
  void OnLevelButton(UINT id);
  void ColorLevelCaption(int level);
  void OnZoomIn();
  void OnZoomOut();

  std::unique_ptr<CMatrixGrid> m_grid;
  std::unique_ptr<CButton> m_levelGroup;
  std::unique_ptr<CButton> m_zoomGroup;
  std::unique_ptr<CCustomButton> m_levelButtons[8];
  std::unique_ptr<CCustomButton> m_zoomIn;
  std::unique_ptr<CCustomButton> m_zoomOut;
  CNXBitFlag m_takeLevels;
  int m_zoom = 1;
  int m_laying = 0;
};
