// PanelLCDDisplayContainer: the legends of an LCD panel being edited (a
// block of 64, of which the first count are in use: 64, 32, 16 or 0 by
// panel model) and the panel-wide LCD settings.
//
// Stored record (version 2): w16 2 | w16 count | w16 contrast | count
// legends | w16 aux 1 brightness, aux 1 background, aux 2 brightness, aux 2
// background. Version 1 has one discarded word after the contrast and no
// auxiliary settings (they keep their values). A count above 64 refuses
// the record; another version reads nothing more (an archive error in a
// database file).
#pragma once

#include <algorithm>
#include <memory>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"

class CArchive;

class PanelLCDDisplayContainer {
 public:
  static constexpr int kLegendCount = 64;

  PanelLCDDisplayContainer() = default;
  PanelLCDDisplayContainer(const PanelLCDDisplayContainer& other) { *this = other; }
  virtual ~PanelLCDDisplayContainer() = default;
  // Count and settings, a fresh block, then the first count legends.
  virtual PanelLCDDisplayContainer& operator=(const PanelLCDDisplayContainer& other);
  // Count, settings and the first count legends.
  virtual bool operator==(const PanelLCDDisplayContainer& other) const;
  virtual bool operator!=(const PanelLCDDisplayContainer& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  // Sets up the legends of a new or re-styled panel by its device type.
  void BuildForPanel(const CNX_LCDKeySource& panel);
  // Brings the legends back in line with the panel's key assignments, each
  // look following its assignment.
  void RefreshFromPanel(const CNX_LCDKeySource& panel);

  int GetCount() const { return m_nCount; }
  void SetCount(int nCount) { m_nCount = nCount; }
  // Legend 0-63 (the block is made when first needed); nullptr outside.
  PanelLCDDisplayObject* GetLegend(int nIndex);
  const PanelLCDDisplayObject* GetLegend(int nIndex) const;

  int contrast = 16;
  int aux1Brightness = 12;
  int aux1Background = 1;
  int aux2Brightness = 12;
  int aux2Background = 1;

 private:
  void NewBlock() { m_legends = std::make_unique<PanelLCDDisplayObject[]>(kLegendCount); }

  std::unique_ptr<PanelLCDDisplayObject[]> m_legends;
  int m_nCount = 0;
};
