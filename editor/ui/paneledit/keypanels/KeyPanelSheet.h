// CKeyPanelSheet: what the editor sheets of the 12x2 key panels
// (CNX_EditHD12x2panel) and of the 16x1 SBA panel (CEditSBAPanel) share.
// The sheet edits a working copy of the panel; its pages store every
// accepted change in the copy at once. It keeps the allowed key functions
// of each key kind, the index of the active page (written as "LastTab"
// into the sheet's ini file when it closes), the ID under which the
// database holds the panel, and carries Download (623), Print Key Caps
// (232) and help. The two sheets differ only in the values and pages their
// subclasses give.
#pragma once

#include <memory>
#include <vector>

#include "common/NXTag.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/ui/PropertySheet.h"

class CDC;
class CCustomButton;
class CEdit32Sizes;
class CNXEditButtonFunction;
class CHardControlPanel;
class CKeyPanelLevelsPage;

// The keys of the edited panel, whatever its class.
class KeyPanelKeys {
 public:
  virtual ~KeyPanelKeys() = default;
  virtual CNX_ButtonDefinition GetKey(int nBank, int nKey) const = 0;
  virtual void SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) = 0;
  virtual bool HasBreakawayKey() const = 0;
  virtual void UpdateValidLevels() = 0;
};

// The key kinds whose allowed functions the sheet keeps.
enum class KeyKind { Auxiliary, Breakaway, Crosspoint, Destination, Source };

class CKeyPanelSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CKeyPanelSheet)
 public:
  static constexpr int IDC_DOWNLOAD = 623;
  static constexpr int IDC_PRINT_KEY_CAPS = 232;
  // Posted by the name page after a style change.
  static constexpr UINT WM_REBUILD_PAGES = WM_USER + 175;
  static constexpr UINT kOtherHelpTopic = 722;

  ~CKeyPanelSheet() override;

  CHardControlPanel* GetPanel() const { return m_pPanel; }
  KeyPanelKeys& Keys() const { return *m_pKeys; }
  bool IsSmallSet() const { return m_bSmall; }
  // Takes the index of the page on screen; returns the previous one.
  int SetActivePageIndex(int nUnused = 0);
  int GetActivePageIndex() const { return m_nActivePage; }
  const CNXTag& GetFunctionSet(KeyKind kind) const { return m_functionSets[static_cast<int>(kind)]; }
  void SetNamePresent(bool bPresent) { m_bNamePresent = bPresent; }
  bool IsNamePresent() const { return m_bNamePresent; }
  int GetKnownPanelId() const { return m_nKnownPanelId; }
  // "Edit <model name>: <panel name>" (a sheet may keep a fixed title).
  virtual void UpdateTitle();
  void DisableLevelsList();
  void RefreshLevelsList();
  CEdit32Sizes* GetSizes() const { return m_pSizes.get(); }
  // The key marker in a list's key column.
  void DrawKeyMarker(CDC* pDC, const CRect& rcCell, int nKey, COLORREF color) const;
  // The help topic of a page index.
  virtual UINT GetHelpTopic(int nPage) const = 0;
  virtual int GetLevelsPageIndex() const = 0;
  virtual int GetNamePageIndex() const = 0;
  // The destinations the panel's keys use, for the key-function dialog of
  // the auxiliary and breakaway keys; false when the sheet keeps none.
  virtual bool CollectUsedDestinations(CNXTag& /*used*/) const { return false; }
  // The tab caption of a page index.
  virtual CString GetTabTitle(int nPage) const = 0;
  // The ini file (in the data folder) that keeps "LastTab".
  virtual CString GetIniPath() const = 0;
  // Hands the key-function dialog what the key refers to (its alarm and
  // rule set) before it opens, and settles them after OK into the edited
  // definition; the sheets whose keys refer to nothing leave both alone.
  virtual void PrepareKeyDialog(CNXEditButtonFunction& /*dlg*/, const CNX_ButtonDefinition& /*key*/) {}
  virtual void SettleKeyDialog(CNXEditButtonFunction& /*dlg*/, const CNX_ButtonDefinition& /*former*/,
                               CNX_ButtonDefinition& /*edited*/) {}
  // The name of the alarm or rule set a key refers to (empty when it is
  // gone); false for a key that refers to none, or a sheet that keeps none.
  virtual bool GetKeyReferenceName(const CNX_ButtonDefinition& /*key*/, CString& /*name*/) const { return false; }
  // A key's tooltip: its display text, then the name of what it refers to
  // ("Invalid" when that is gone).
  CString GetKeyToolTip(const CNX_ButtonDefinition& key) const;
  // Gives a key button the name of what the key refers to, where it has one.
  void ShowKeyReferenceName(CCustomButton* pButton, const CNX_ButtonDefinition& key) const;

  BOOL OnInitDialog() override;
  void OnDownload();
  void OnPrintKeyCaps();
  void OnCommandHelp();

 protected:
  CKeyPanelSheet(CHardControlPanel* pPanel, std::unique_ptr<KeyPanelKeys> keys, bool bSmall, CWnd* pParent);
  // Builds the allowed-function sets.
  virtual void SetupFunctionSets() = 0;
  // The value "LastTab" is read through (models clamp it).
  virtual int AdjustLastTab(int nTab) const { return nTab; }
  // The stored "LastTab" (the sheet's ini file).
  virtual int ReadLastTab() const;
  // Before a Download, once the active page is committed: false stops it
  // (the sheet has said why).
  virtual bool CheckBeforeDownload() { return true; }
  // The copy a Download sends on its own (the download then runs for that
  // panel alone); null downloads the database panel at the panel's ID.
  virtual std::unique_ptr<CHardControlPanel> MakeDownloadCopy() const;
  // After the download dialog closed, with the copy it sent (or null).
  virtual void AfterDownload(const CHardControlPanel* /*pSent*/) {}
  // Before Print Key Caps, once a name is given: false stops it (the sheet
  // has said why).
  virtual bool CheckBeforePrint() { return true; }
  // After the key caps were printed (nothing here).
  virtual void AfterPrint() {}
  void SetKnownPanelId(int nPanelId) { m_nKnownPanelId = nPanelId; }
  // Download's steps: bCheck runs the checks before and the level
  // follow-up after; nPanelDownloadMode goes to the channel (1: the LCD
  // legends alone).
  void RunDownload(bool bCheck, int nPanelDownloadMode);
  // Adds a page the sheet owns.
  void AddOwnedPage(CPropertyPage* pPage);
  // Removes and deletes every page from index nFirst on.
  void RemovePagesFrom(int nFirst);
  void SetTabTitles();
  CKeyPanelLevelsPage* GetLevelsPage() const;
  // Records a page index as the one on screen (written as "LastTab").
  void SetRecordedPageIndex(int nPage) { m_nActivePage = nPage; }
  // Commits the active page's pending state before a Download.
  virtual void CommitActivePage();
  void SetFunctionSet(KeyKind kind, std::initializer_list<int> codes);
  CNXTag& FunctionSet(KeyKind kind) { return m_functionSets[static_cast<int>(kind)]; }

 private:
  void LayOutButtons();
  void RestoreLastTab();

  CHardControlPanel* m_pPanel;
  std::unique_ptr<KeyPanelKeys> m_pKeys;
  bool m_bSmall;
  std::vector<std::unique_ptr<CPropertyPage>> m_ownedPages;
  std::unique_ptr<CEdit32Sizes> m_pSizes;
  CNXTag m_functionSets[5];
  int m_nActivePage = 0;
  int m_nKnownPanelId = 0;
  bool m_bNamePresent = false;
  std::vector<std::unique_ptr<CWnd>> m_buttons;
  CString m_strIniPath;
};

// The panel classes' keys through their own banks.
template <class Panel>
class KeyPanelKeysOf : public KeyPanelKeys {
 public:
  explicit KeyPanelKeysOf(Panel* pPanel) : m_pPanel(pPanel) {}
  CNX_ButtonDefinition GetKey(int nBank, int nKey) const override {
    const CNX_ButtonDefinition* p = m_pPanel->GetButtonDefinition(nBank, nKey);
    return p != nullptr ? *p : CNX_ButtonDefinition();
  }
  void SetKey(int nBank, int nKey, const CNX_ButtonDefinition& key) override {
    m_pPanel->SetButtonDefinition(nBank, nKey, key);
  }
  bool HasBreakawayKey() const override { return m_pPanel->HasBreakawayKey() != FALSE; }
  void UpdateValidLevels() override { m_pPanel->UpdateValidLevels(); }

 private:
  Panel* m_pPanel;
};
