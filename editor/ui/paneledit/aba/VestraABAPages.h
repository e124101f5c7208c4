// The pages of the Vestra ABA panel editor (CNX_EditVestraABAPanel):
// - CNX_EditVestraABAPanelButnAssignmentsTab: the ABA assignments page cut
//   down to the Vestra panel: the fourteen keypad keys (position 0-13 on
//   the page, laid out as the panel's keypad, each position showing its key
//   of the model), the database and panel sources and the categories; no
//   destinations, "Panel Scroll Order" fixed at "Logical". Turning a default
//   index key ("0"-"9", "A"-"D") into something else is asked first; the
//   sheet's OK follows whether the panel has a source;
// - CNX_EditVestraABAWndLevelsTab: "Vestra Primary Inputs", the ABA
//   picture page on the Vestra front "Lvlsvs.BMP" with the hot spots of
//   "hsposvs.dat": the sixteen windows (one page, no Page keys), each edited
//   in its window editor, and the keypad, fixed and window keys;
// - CNX_EditVestraABACtrlLevels: the valid levels among the levels 0-7 the
//   database enables (a disabled level is cleared on the panel);
// - CNX_EditVestraABAPanelAddrNameTab: name, panel ID (free IDs below 128
//   and the panel's own) and versions.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABALevels.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"

class CListBox;
class CNX_EditVestraABAPanel;
class CNX_VestraABAPanel;

namespace vestraedit {
// The key of the model a page position shows.
int PositionToKey(int nPosition);
}  // namespace vestraedit

class CNX_EditVestraABAPanelButnAssignmentsTab : public CNX_EditABAPanelButnAssignmentsTab {
  DECLARE_DYNAMIC(CNX_EditVestraABAPanelButnAssignmentsTab)
 public:
  static constexpr const char* kDefaultIndexQuestion =
      "Modifying default indexes ('0' to '9' and 'A'\nto 'D') may cause Vestra View Control inoperable.\nAre you "
      "sure you want to make the change?";
  static constexpr const char* kNoSourceMessage = "At least one source must be assigned";
  static constexpr const char* kNoSourceCaption = "Assigned Sources";
  explicit CNX_EditVestraABAPanelButnAssignmentsTab(CNX_EditVestraABAPanel* pSheet);

 protected:
  CRect KeyRect(int nPosition) const override;
  void SourcesChanged(SourceChange change) override;
  bool ConfirmKeyChange(const ButtonFunctionTriple& before, const ButtonFunctionTriple& after) override;
  bool ShowsDestinations() const override { return false; }
  bool KeepsLogicalScrollOrder() const override { return true; }
  void RecordActiveTab() override;

 private:
  CNX_EditVestraABAPanel* m_pVestraSheet;
};

class CNX_EditVestraABAWndLevelsTab : public CNX_EditABALevels {
  DECLARE_DYNAMIC(CNX_EditVestraABAWndLevelsTab)
 public:
  static constexpr const char* kPositionFile = "hsposvs.dat";
  static constexpr const char* kStatusLevelWarning =
      "Warning: You will NOT be able to edit a Window's Status Level on a VGA display. The Status Level will follow "
      "the lowest Controlled Level. ";

  explicit CNX_EditVestraABAWndLevelsTab(CNX_EditVestraABAPanel* pSheet);
  BOOL OnSetActive() override;
  // The picture file the page shows (empty before the first activation).
  const CString& GetPictureFile() const { return m_strPicture; }

 protected:
  void LoadHotSpotPositions() override;
  void SaveHotSpotPositions() override;
  void LoadPanelPicture() override;

 private:
  CNX_EditVestraABAPanel* m_pVestraSheet;
  int m_nModel = 40;
  CString m_strPicture;
};

class CNX_EditVestraABACtrlLevels : public CKeyPanelLevelsPage {
  DECLARE_DYNAMIC(CNX_EditVestraABACtrlLevels)
 public:
  explicit CNX_EditVestraABACtrlLevels(CNX_EditVestraABAPanel* pSheet);
};

class CNX_EditVestraABAPanelAddrNameTab : public CKeyPanelNamePage {
  DECLARE_DYNAMIC(CNX_EditVestraABAPanelAddrNameTab)
 public:
  static constexpr const char* kIdMessage =
      "The Vestra Frame must be downloaded \nbefore the Vestra ABA for the values to be updated!";
  explicit CNX_EditVestraABAPanelAddrNameTab(CNX_EditVestraABAPanel* pSheet);
  BOOL OnSetActive() override;

 protected:
  void AfterIdChange(int nId) override;
  int GetIdListEnd() const override { return 128; }
};
