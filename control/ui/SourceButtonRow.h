// CSourceButtonRow: the row of source keys with its scroll bar that every
// panel with a source row shares (monitoring, quad splitter, single-bus and
// multi-bus).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "platform/ui/UiTypes.h"

class CControlMap;
class CCustomButton;
class CString;
class CNXFontManager;
class CNXRouterPanel;
class CScrollBar;
class CWnd;

// The keys of the sources a panel shows, one control-map position each from
// the scroll offset on, and the scroll bar under them.
class CSourceButtonRow {
 public:
  static constexpr int kButtons = 32;
  static constexpr UINT kFirstButtonId = 100;
  static constexpr UINT kScrollBarId = 720;

  // Where a key's caption and levels come from; the engine's when unset.
  using NameOf = std::function<CString(int source)>;
  using LevelsOf = std::function<CNXBitFlag(int source)>;

  // buttons keys at most. With liveMap the row reads the panel's control
  // map as it is now (the bus panels' way); without, it keeps the map and
  // its counts of the last Reset.
  explicit CSourceButtonRow(int buttons = kButtons, const std::unique_ptr<CControlMap>* liveMap = nullptr);
  ~CSourceButtonRow();
  CSourceButtonRow(const CSourceButtonRow&) = delete;
  CSourceButtonRow& operator=(const CSourceButtonRow&) = delete;

  // The keys and the bar, hidden, in the panel's placeholder rectangle.
  bool Create(CWnd* parent);
  // The same under the owning panel's own child ids and placeholder.
  bool Create(CWnd* parent, UINT firstId, UINT scrollId, const RECT& placeholder);
  void Destroy();
  void SetSourceInfo(NameOf name, LevelsOf levels);

  CCustomButton* Button(int i) const;
  CScrollBar* ScrollBar() const { return m_pScroll.get(); }
  // Keys in use: the control map's button count (0 without a map).
  int GetCount() const;
  int GetOffset() const { return m_offset; }
  int GetSelected() const { return m_selected; }
  int GetScrollMax() const { return m_scrollMax; }
  // Valid levels of the source on key i (none past the keys).
  CNXBitFlag GetLevels(int i) const;
  // The control-map source of key i (-1 when none).
  int SourceOf(int i) const;

  void SetColours(COLORREF selectedFace, COLORREF selectedText, COLORREF face, COLORREF text);
  // New map: the key count from it, range 0 to (group size - keys), offset 0.
  void Reset(const CControlMap* map);
  // No key is selected.
  void ClearSelection() { m_selected = -1; }
  // Caption, icon, colours and levels of every key from the map.
  void Refresh(CNXRouterPanel& panel);
  // One key's caption, icon and levels again when it shows the source.
  void RefreshSource(CNXRouterPanel& panel, int source);
  // A key was pressed: the selected colours move to it. False when it was
  // the selected one already.
  bool Select(int i);
  // The selected colours move to the key of a control-map position (-1:
  // to no key), whether or not that key is on show.
  void SelectPosition(int position);
  // WM_HSCROLL of the bar; true when the offset changed.
  bool Scroll(UINT code, UINT pos);
  // The offset moved to first, kept within the range; true when it changed.
  bool ScrollTo(int first);
  // On the last key (the first, going back) with sources beyond it, the
  // owner's bar moves one step, as a click on its arrow does, and the key
  // shows the next source: the arrows reach every source of the group.
  // True when it moved.
  bool StepPastEdge(const CWnd* key, bool back);
  // Enables exactly the keys whose levels meet the usable levels; keys
  // already right are left alone.
  void UpdateEnables(const CNXBitFlag& usable);
  // The key showing a source, -1 when none.
  int FindSource(int source) const;
  // Places the keys in rows of perRow (one row when 0); hides the keys
  // beyond the count.
  void PlaceKeys(int x, int y, int width, int height, int perRow = 0);
  // The bar under the keys, shown only when the group has more sources
  // than keys; returns its bottom (the keys' bottom when hidden). With
  // placeHidden a hidden bar still takes its place. A height of 0 is the
  // system's thumb height.
  int PlaceBar(int x, int y, int right, int keysBottom, bool placeHidden = false, int height = 0);
  bool IsBarNeeded() const;
  // One font for every shown key, as large as the captions allow.
  void FitFont(CNXFontManager& fonts, const LOGFONTA& record);

 private:
  const CControlMap* Map() const;
  CString NameOfSource(int source) const;
  CNXBitFlag LevelsOfSource(int source) const;
  int GroupSize() const;
  void Colour(int i);
  // The keys show icons the row owns: the panel's icons are new each time.
  void SetIcon(int i, HICON icon);

  const int m_buttonCount;
  const std::unique_ptr<CControlMap>* const m_liveMap;
  std::vector<std::unique_ptr<CCustomButton>> m_buttons;
  std::vector<HICON> m_icons;
  std::unique_ptr<CScrollBar> m_pScroll;
  const CControlMap* m_pMap = nullptr;
  std::vector<CNXBitFlag> m_levels;
  NameOf m_nameOf;
  LevelsOf m_levelsOf;
  int m_count = 0;
  int m_groupSize = 0;
  int m_offset = 0;
  int m_scrollMax = 0;
  int m_selected = -1;
  COLORREF m_selectedFace = 0, m_selectedText = 0, m_face = 0, m_text = 0;
};
