// PanelLCDPageObject: one page of an LCD panel: the assignments of its
// source keys (bank 2) and destination keys (bank 1), and its legends.
//
// Stored record: w16 1 | w16 n + source keys | w16 n + destination keys |
// w16 n + legends. A load appends what it reads; another version reads
// nothing more (an archive error in a database file). Counts are checked
// against the bytes left before anything is kept.
#pragma once

#include <vector>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "editor/model/xylcd/PanelLCDPageButton.h"

class CArchive;

class PanelLCDPageObject {
 public:
  PanelLCDPageObject() = default;
  PanelLCDPageObject(const PanelLCDPageObject&) = default;
  virtual ~PanelLCDPageObject() = default;
  virtual PanelLCDPageObject& operator=(const PanelLCDPageObject& other) = default;
  virtual bool operator==(const PanelLCDPageObject& other) const;
  virtual bool operator!=(const PanelLCDPageObject& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  std::vector<PanelLCDPageButton> sourceKeys;
  std::vector<PanelLCDPageButton> destinationKeys;
  std::vector<PanelLCDDisplayObject> legends;
};
