// KeyButtonRow: the key buttons of a panel editor page with what showing
// them takes: the colour table's initializer, the hard-panel key font
// (made again, smaller, when a legend does not fit) and a tool tip per key
// with its function's text. A page creates its buttons, hands them over
// and refreshes a key whenever its definition changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/WinTypes.h"

class CCustomButton;
class CNX_ButtonDefinition;
class CNX_ButtonInitializer;
class CNXFontManager;
class CToolTipCtrl;
class CWnd;

class KeyButtonRow {
 public:
  KeyButtonRow();
  ~KeyButtonRow();
  KeyButtonRow(const KeyButtonRow&) = delete;
  KeyButtonRow& operator=(const KeyButtonRow&) = delete;

  // A new hidden key of the page, numbered after the keys before it, its
  // legend broken at the first blank.
  CCustomButton* AddNew(CWnd* pPage, unsigned nId, const RECT& rc);
  int GetCount() const { return static_cast<int>(m_keys.size()); }
  CCustomButton* Get(int nKey) const;
  // The key's number as its caption, then the definition's caption, colours
  // and tool tip; with bRepaint the key is painted again, all keys in a new
  // font when its legend does not fit.
  void Refresh(int nKey, const CNX_ButtonDefinition& key, bool bRepaint);
  // The document's hard-panel font, sized for every key.
  void RefitFonts();
  void InvalidateAll();
  // A new tool-tip control over the page with one tool per key.
  void RebuildToolTips(CWnd* pPage, const std::vector<CNX_ButtonDefinition>& keys);
  // Hands the page's messages to the tool tips.
  CToolTipCtrl* GetToolTips() const { return m_pToolTips.get(); }

  // What Refresh does for a key of a page that keeps its own buttons: the
  // number nKey + 1 as caption, the definition's look and tool tip.
  static void ShowKey(CCustomButton& key, int nKey, CNX_ButtonInitializer& initializer, CToolTipCtrl* pToolTips,
                      const CNX_ButtonDefinition& definition);
  // A font manager over the keys, with the document's hard-panel font.
  static std::unique_ptr<CNXFontManager> MakeFonts(const std::vector<CCustomButton*>& keys);

 private:
  std::vector<std::unique_ptr<CCustomButton>> m_keys;
  std::unique_ptr<CNX_ButtonInitializer> m_pInitializer;
  std::unique_ptr<CNXFontManager> m_pFonts;
  std::unique_ptr<CToolTipCtrl> m_pToolTips;
};
