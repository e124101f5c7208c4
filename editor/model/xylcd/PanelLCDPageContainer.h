// PanelLCDPageContainer: the pages of an LCD panel, page 1 first.
//
// Stored record: w16 1 | w16 page count | the pages. A load appends the
// pages read to those held (a panel loads into a fresh container); another
// version reads nothing more (an archive error in a database file).
#pragma once

#include <vector>

#include "editor/model/xylcd/PanelLCDPageObject.h"

class CArchive;
class CNX_LCDKeySource;
class CPanelInterface;

// The panel-wide values an LCD download sends after the legends.
struct LCDPanelSettings {
  int contrast = 16;
  int aux1Brightness = 12, aux1Background = 1;
  int aux2Brightness = 12, aux2Background = 1;
  // The panel device's automation flag (the file form's default-text flags).
  int automation = 0;
};

class PanelLCDPageContainer {
 public:
  PanelLCDPageContainer() = default;
  PanelLCDPageContainer(const PanelLCDPageContainer&) = default;
  virtual ~PanelLCDPageContainer() = default;
  virtual PanelLCDPageContainer& operator=(const PanelLCDPageContainer& other) = default;
  virtual bool operator==(const PanelLCDPageContainer& other) const { return m_pages == other.m_pages; }
  virtual bool operator!=(const PanelLCDPageContainer& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // Page 0..count-1; nullptr outside.
  PanelLCDPageObject* GetPage(int nIndex);
  void AddPage(const PanelLCDPageObject& page) { m_pages.push_back(page); }
  void RemoveLastPage() {
    if (!m_pages.empty()) m_pages.pop_back();
  }

  // ---- the LCD download. Every legend is refreshed from the panel's
  // current names (keys) and drawn just before it is sent.
  // The file form: the lines go to the channel (in batch mode for
  // "lcddata.txt"); 0, or -2 when a line could not be passed on.
  int BuildDownloadCommands(const CNX_LCDKeySource& keys, CPanelInterface& channel, const LCDPanelSettings& s);
  // The direct form: "M ?,", "M$" opening, lines within the panel's credit
  // with a keep-alive after every fifth legend, "MQ" closing with the sum;
  // 0 when the panel confirms the sum, else -2. The notify window's
  // "Abort" is disabled meanwhile and enabled again on every path.
  int DownloadToPanel(const CNX_LCDKeySource& keys, CPanelInterface& channel, const LCDPanelSettings& s);
  // The progress steps of a download; sends nothing and changes nothing.
  int CountDownloadSteps() const;

 private:
  std::vector<PanelLCDPageObject> m_pages;
};
