// PanelLCDPageObject: one page of an LCD panel: the assignments of its
// source keys (bank 2) and destination keys (bank 1), and its legends.
//
// Stored record: w16 1 | w16 n + source keys | w16 n + destination keys |
// w16 n + legends. A load appends what it reads; another version reads
// nothing more (an archive error in a database file). Counts are checked
// against the bytes left before anything is kept.
#pragma once

#include <string>
#include <vector>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "editor/model/xylcd/PanelLCDPageButton.h"

class CArchive;
class CPanelInterface;

class PanelLCDPageObject {
 public:
  PanelLCDPageObject() = default;
  PanelLCDPageObject(const PanelLCDPageObject&) = default;
  virtual ~PanelLCDPageObject() = default;
  virtual PanelLCDPageObject& operator=(const PanelLCDPageObject& other) = default;
  virtual bool operator==(const PanelLCDPageObject& other) const;
  virtual bool operator!=(const PanelLCDPageObject& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  // The credit flow of a direct LCD download: the lines sent since the
  // panel last gave its credit, that credit and the running sum of every
  // line's whole text.
  struct Credit {
    int nSent = 0;
    int nCredit = 0;
    WORD wSum = 0;
    // Asks the panel again when the lines sent have used the credit; false
    // when the panel then gives no credit (0 or less).
    bool Renew(CPanelInterface& channel);
  };
  // Sends the picture of legend nLegend (its image composed before) in
  // run-length form as "IL" lines numbered nNumber; 0 or -2.
  int SendLegendImage(int nLegend, int nNumber, CPanelInterface& channel) const;
  // The same with the credit flow of a direct download.
  int SendLegendImageCredited(int nLegend, int nNumber, CPanelInterface& channel, Credit& credit) const;
  // The run-length lines of a 432-byte download form, each at most 36
  // characters plus the last run.
  static std::vector<std::string> EncodeImage(const BYTE* pBytes432);

  std::vector<PanelLCDPageButton> sourceKeys;
  std::vector<PanelLCDPageButton> destinationKeys;
  std::vector<PanelLCDDisplayObject> legends;
};
