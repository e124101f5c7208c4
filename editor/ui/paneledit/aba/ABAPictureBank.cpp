/*
 * Gives the picture pages access to one panel's keys, windows and pages by passing calls on to the
 * panel it refers to, which must outlive it. Only the cap on main keys, the walk to a page by
 * number and the ownership handover in ReplaceWindow are worked out here.
 */
#include "editor/ui/paneledit/aba/ABAPictureBank.h"

#include <algorithm>

#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelButtonValidator.h"

namespace {
// The picture pages show the first sixteen main keys.
constexpr int kPictureKeys = 16;
}  // namespace

int ABAPanelPictureBank::GetLevelCount() const { return m_panel.GetLevelCount(); }
// A panel with 40 keys reports 16 and one with 8 reports 8, so a loop up to this count stays
// within the panel's keys.
int ABAPanelPictureBank::GetMainKeyCount() const { return std::min(kPictureKeys, m_panel.GetKeyCount()); }
ButtonFunctionTriple ABAPanelPictureBank::GetMainKey(int nKey) const { return m_panel.GetKeyDefinition(nKey); }
void ABAPanelPictureBank::SetMainKey(int nKey, const ButtonFunctionTriple& key) { m_panel.SetKeyDefinition(nKey, key); }
ButtonFunctionTriple ABAPanelPictureBank::GetFixedKey(int nKey) const { return m_panel.GetFixedKeyDefinition(nKey); }
void ABAPanelPictureBank::SetFixedKey(int nKey, const ButtonFunctionTriple& key) {
  m_panel.SetFixedKeyDefinition(nKey, key);
}
int ABAPanelPictureBank::GetWindowCount() const { return m_panel.GetPairedKeyCount(); }
int ABAPanelPictureBank::GetWindowKeyCount() const { return m_panel.GetPairedKeyCount(); }
ButtonFunctionTriple ABAPanelPictureBank::GetWindowKey(int nWindow, int nHalf) const {
  return m_panel.GetPairedKeyDefinition(nWindow, nHalf);
}
void ABAPanelPictureBank::SetWindowKey(int nWindow, int nHalf, const ButtonFunctionTriple& key) {
  m_panel.SetPairedKeyDefinition(nWindow, nHalf, key);
}
int ABAPanelPictureBank::GetPageCount() const { return m_panel.GetPageCount(); }
void ABAPanelPictureBank::SetPageCount(int nCount) { m_panel.SetPageCount(nCount); }
int ABAPanelPictureBank::CountPageKeys() const { return CPanelButtonValidator::CountPageButtons(&m_panel); }

// Walks the page list from its head, counting from 0, since pages are reached by position only. A
// negative number or one past the last page gives nullptr.
CNX_PageDefinition* ABAPanelPictureBank::Page(int nPage) const {
  CNX_PageManager* pPages = m_panel.GetPageManager();
  int n = 0;
  for (POSITION pos = pPages->GetHeadPosition(); pos != nullptr; ++n) {
    CNX_PageDefinition* pPage = pPages->GetNext(pos);
    if (n == nPage) return pPage;
  }
  return nullptr;
}

// The page keeps ownership. The pointer goes stale once ReplaceWindow has swapped the window out
// and its returned owner is destroyed.
CNX_WindowDefinition* ABAPanelPictureBank::GetWindow(int nPage, int nWindow) const {
  CNX_PageDefinition* pPage = Page(nPage);
  return pPage != nullptr ? pPage->GetWindow(nWindow) : nullptr;
}

std::unique_ptr<CNX_WindowDefinition> ABAPanelPictureBank::ReplaceWindow(int nPage, int nWindow,
                                                                         std::unique_ptr<CNX_WindowDefinition> pWindow) {
  CNX_PageDefinition* pPage = Page(nPage);
  if (pPage == nullptr || pWindow == nullptr) return nullptr;
  // The old window must be fetched before SetWindow overwrites the place. If SetWindow refuses,
  // the page still owns it, so pOld lets go without deleting, while pWindow deletes the new one on
  // return. On success it is the other way round: the page now owns the new window and the caller
  // receives the old one.
  std::unique_ptr<CNX_WindowDefinition> pOld(pPage->GetWindow(nWindow));
  if (!pPage->SetWindow(nWindow, pWindow.get())) {
    pOld.release();
    return nullptr;
  }
  pWindow.release();
  return pOld;
}
