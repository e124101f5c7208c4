// CNX_EditABAPanelButnAssignmentsTab: "Assignments", tab 2 of the ABA panel
// editor: the sixteen main keys and five lists (database destinations,
// panel destinations, database sources, panel sources, categories). The
// user builds the panel by dragging entries onto keys, keys onto keys or
// into the trash, and entries between the database and panel lists, or
// with the Assign/Delete buttons and pop-up menus; a click on a key opens
// the key-function dialog. Panel sources and destinations that no key
// leads to are drawn red and counted as unaccessible. The list orders are
// kept in "EditABA.ini", section "EditButnAssignments".
#pragma once

#include <memory>
#include <vector>

#include "common/NXTag.h"
#include "platform/core/String.h"
#include "editor/ui/paneledit/aba/ABAEditRules.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"

class ABAKeyBank;
class CButton;
class CCustomButton;
class CCustomListBox;
class CNX_ABAPanel;
class CNX_ButtonDefinition;
class CNX_EditABAPanel;
class CKeyPanelSheet;
class KeyButtonRow;
struct ButtonFunctionTriple;
struct DialogTemplate;

class CNX_EditABAPanelButnAssignmentsTab : public CNX_EditPropertyPage {
  DECLARE_DYNAMIC(CNX_EditABAPanelButnAssignmentsTab)
 public:
  static constexpr int kKeys = 16;
  static constexpr int kFirstKeyId = 201;
  static constexpr int IDC_DB_DESTINATIONS = 300, IDC_PANEL_DESTINATIONS = 310, IDC_DB_SOURCES = 320,
                       IDC_PANEL_SOURCES = 330, IDC_CATEGORIES = 340, IDC_TRASH = 350, IDC_DEST_BUTTON = 360,
                       IDC_DEST_GROUP = 361;
  static constexpr UINT kMenuAssignCategory = 32793, kMenuAssignAllCategories = 32794;

  explicit CNX_EditABAPanelButnAssignmentsTab(CNX_EditABAPanel* pSheet);
  ~CNX_EditABAPanelButnAssignmentsTab() override;

  BOOL OnSetActive() override;

  CCustomButton* GetKeyButton(int nKey) const;
  CCustomListBox* GetList(abaedit::DropKind kind) const;
  CCustomButton* GetDestinationButton() const { return m_pDestButton.get(); }
  CCustomButton* GetTrash() const { return m_pTrash.get(); }
  // The text and colour a row of an owner-drawn list shows.
  CString GetRowText(abaedit::DropKind kind, int nRow, COLORREF* pColor = nullptr) const;
  // The logical number (or category) behind a row; -1 for none.
  int GetRowNumber(abaedit::DropKind kind, int nRow) const;
  // The count texts as painted ("%d of %d Assigned", "%d Unaccessible", ...);
  // empty where nothing is painted.
  CString GetDestinationCountText() const;
  CString GetSourceCountText() const;
  CString GetCategoryCountText() const;
  int GetUnreachableSources() const { return m_nUnreachableSources; }
  int GetUnreachableDestinations() const { return m_nUnreachableDestinations; }

  // The commands, as the buttons and menus run them.
  void AssignDestination();
  void AssignAllDestinations();
  void RemoveDestination();
  void RemoveAllDestinations();
  void AssignSource();
  void AssignAllSources();
  void RemoveSource();
  void RemoveAllSources();
  void AssignCategoryToFreeKey();
  void ClearAll();
  void SetDestinationOrder(int nAlphabetical);
  void SetSourceOrder(int nAlphabetical);
  // A drop, as the drag-and-drop messages carry it out (the source index
  // is the dragged key or row).
  abaedit::DropAnswer CheckDrop(abaedit::DropKind source, int nSourceIndex, abaedit::DropKind target,
                                bool bCtrl) const;
  bool PerformDrop(abaedit::DropKind source, int nSourceIndex, abaedit::DropKind target, int nTargetIndex, bool bCtrl);
  void EditKeyFunction(int nKey);
  void RefreshKey(int nKey, bool bRepaint);
  void RefreshAllKeys();
  void RecountAll();
  // The number of rows of the panel source list.
  int GetPanelSourceCount() const { return m_nPanelSources; }

 protected:
  // The page of a larger ABA panel: its own template and number of keys.
  CNX_EditABAPanelButnAssignmentsTab(CNX_EditABAPanel* pSheet, const DialogTemplate& tmpl, int nKeys);
  // The page of another panel, which hands its keys over through a bank.
  CNX_EditABAPanelButnAssignmentsTab(CKeyPanelSheet* pSheet, const DialogTemplate& tmpl, int nKeys,
                                     std::unique_ptr<ABAKeyBank> pKeys);
  // What changed the panel's sources: a source assigned (a button, a
  // double-click, a drop on the list or on a key), the selected one or all
  // of them removed, or a key edited in the key-function dialog.
  enum class SourceChange { Assigned, Removed, RemovedAll, KeyEdited };
  virtual void SourcesChanged(SourceChange /*change*/) {}
  // A key edited in the dialog is stored only when this agrees.
  virtual bool ConfirmKeyChange(const ButtonFunctionTriple& /*before*/, const ButtonFunctionTriple& /*after*/) {
    return true;
  }
  // A panel without destinations shows only the source part.
  virtual bool ShowsDestinations() const { return true; }
  // A panel that always scrolls in logical order shows "Logical", fixed.
  virtual bool KeepsLogicalScrollOrder() const { return false; }
  // The page became the sheet's active one.
  virtual void RecordActiveTab();
  ABAKeyBank& Keys() const { return *m_pBank; }
  // Where a key lies, and the destination button's group box over the
  // hidden panel destination list.
  virtual CRect KeyRect(int nKey) const;
  virtual CRect DestinationGroupRect(CRect rcPanelList) const;
  // Runs first on every activation; true when it changed the panel's
  // destinations, which are then filled and counted again.
  virtual bool TrimDestinations() { return false; }
  CNX_ABAPanel* GetABAPanel() const { return m_pABAPanel; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnPaint() override;

 private:
  // An entry of a list, in the list's order: the text it sorts by (the
  // name, or its number in the logical order) and its number.
  struct Row {
    CString key;
    int number;
  };
  // Sorts the rows as a sorted list box does and gives the list as many.
  void SetRows(abaedit::DropKind kind, std::vector<Row> rows);
  const std::vector<Row>& Rows(abaedit::DropKind kind) const;
  void FirstActivation();
  void CreateControls();
  void LayoutControls();
  void ShowForModel();
  void FillDatabase(bool bDestinations);
  void FillPanel(bool bDestinations);
  void Recount(bool bDestinations);
  void RecountCategories();
  void FillCategories();
  void AssignSelected(bool bDestinations);
  void AssignAll(bool bDestinations);
  void RemoveSelected(bool bDestinations);
  void RemoveAll(bool bDestinations);
  void AssignToKey(bool bDestinations, int nKey, int nNumber);
  void Mark(bool bDestinations, int nNumber, bool bOn);
  void RebuildToolTips();
  CNX_ButtonDefinition KeyAt(int nKey) const;
  // "%d of %d Assigned" and, below, "%d Unaccessible" when there are any.
  static CString CountText(int nPanel, int nDatabase, int nUnreachable);
  abaedit::DropKind KindOfControl(int nId) const;
  bool IsSingleBus() const;
  bool IsMultiBus() const;
  LRESULT OnCheckDropObject(WPARAM wParam, LPARAM lParam);
  LRESULT OnAcceptDropObject(WPARAM wParam, LPARAM lParam);
  LRESULT OnListText(WPARAM wParam, LPARAM lParam);
  LRESULT OnListRightClick(WPARAM wParam, LPARAM lParam);

  CKeyPanelSheet* m_pSheet;
  // Null on a page whose panel is not an ABA panel.
  CNX_ABAPanel* m_pABAPanel;
  std::unique_ptr<ABAKeyBank> m_pBank;
  int m_nKeys;
  CString m_strIni;
  bool m_bFirst = true;
  int m_nDestOrder = 0;
  int m_nSourceOrder = 0;
  CNXTag m_reachableSources;
  CNXTag m_reachableDestinations;
  int m_nDbDestinations = 0, m_nPanelDestinations = 0, m_nUnreachableDestinations = 0;
  int m_nDbSources = 0, m_nPanelSources = 0, m_nUnreachableSources = 0;
  int m_nCategories = 0, m_nCategoryKeys = 0;
  std::unique_ptr<KeyButtonRow> m_pKeys;
  std::unique_ptr<CCustomListBox> m_lists[5];
  std::unique_ptr<CCustomButton> m_pTrash;
  std::unique_ptr<CCustomButton> m_pDestButton;
  std::unique_ptr<CButton> m_pDestGroup;
  CString m_rowText;
  std::vector<Row> m_rows[5];
};
