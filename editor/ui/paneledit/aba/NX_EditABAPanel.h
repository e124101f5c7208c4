// CNX_EditABAPanel: the editor sheet of a single-unit ABA panel (models
// 34-36 and 42-44) on a working copy: "Auxiliary Keys", "Windows +
// Paging", "Assignments" and "Name, ID, Style", in that tab order, with
// the small page templates for layout set 161 (screen-size class 0) and
// the large ones for 202. Beside what every key-panel sheet carries
// (Download, Print Key Caps, help, "LastTab"), it keeps the two key
// function sets of the model: the keys' and that of a disabled window's
// function key.
#pragma once

#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"

class CNX_ABAPanel;
struct ButtonFunctionTriple;

class CNX_EditABAPanel : public CKeyPanelSheet {
  DECLARE_DYNAMIC(CNX_EditABAPanel)
 public:
  static constexpr const char* kIniFile = "EditABA.ini";
  static constexpr int kSmallLayoutSet = 161;
  static constexpr int kLargeLayoutSet = 202;
  enum { kFunctionKeysTab = 0, kLevelsTab = 1, kAssignmentsTab = 2, kNameTab = 3 };

  CNX_EditABAPanel(CNX_ABAPanel* pPanel, bool bSmall, CWnd* pParent = nullptr);
  ~CNX_EditABAPanel() override;

  CNX_ABAPanel* GetABAPanel() const { return m_pABAPanel; }
  int GetLayoutSet() const { return IsSmallSet() ? kSmallLayoutSet : kLargeLayoutSet; }
  const CNXTag& GetKeyFunctionSet() const { return GetFunctionSet(KeyKind::Source); }
  const CNXTag& GetDisabledWindowKeyFunctionSet() const { return GetFunctionSet(KeyKind::Auxiliary); }
  // A page tells the sheet it is the one on screen.
  void SetCurrentTab(int nTab);
  void SetPanelNamed(bool bNamed) { SetNamePresent(bNamed); }
  // Marks what a key names in the panel's used sources and destinations.
  void MarkKeyNamesUsed(const ButtonFunctionTriple& key);
  // After the name page gave the panel another style: title, tab captions
  // and function sets again.
  void OnPanelStyleChanged();
  // The "EditABA.ini" of the data folder (seeded from the shipped copy).
  static CString GetEditABAIniPath();

  UINT GetHelpTopic(int nPage) const override;
  // The first page is the one the sheet activates before "LastTab".
  int GetLevelsPageIndex() const override { return kFunctionKeysTab; }
  int GetNamePageIndex() const override { return kNameTab; }
  CString GetTabTitle(int nPage) const override;
  CString GetIniPath() const override { return GetEditABAIniPath(); }

 protected:
  // The sheet of a larger ABA panel, which adds its own four pages.
  struct OwnPages {};
  CNX_EditABAPanel(CNX_ABAPanel* pPanel, bool bSmall, CWnd* pParent, OwnPages);
  void SetupFunctionSets() override;
  // The page on screen is left and entered again, so that its edits reach
  // the working copy.
  void CommitActivePage() override;
  // "Panel has errors.  Unable to download. " stops a panel with errors.
  bool CheckBeforeDownload() override;

 private:
  CNX_ABAPanel* m_pABAPanel;
};

// A data-folder file of the ABA editors, copied from the one shipped beside
// the program when the data folder has none yet (the shipped one when the
// copy cannot be made).
CString ABAEditorDataFile(const char* pszFile);
