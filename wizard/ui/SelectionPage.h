// CSelectionPage: steps 5 and 6, the buttons a panel shows: the available
// and desired lists of the database's sources (or destinations) and the
// number of buttons visible at once. The two steps differ only in what
// SelectionPageKind says.
#pragma once

#include <vector>

#include "wizard/ui/DualSelectionManager.h"
#include "wizard/ui/WizardPage.h"

struct PanelSettings;

// What differs between the sources step and the destinations step.
struct SelectionPageKind {
  int (*count)(HWND);                   // number of logical entries
  int (*name)(int, char*, HWND);        // name of a 0-based entry
  std::vector<int> PanelSettings::*list;  // the chosen entries
  int PanelSettings::*visible;          // "NumControls" or "NumDestControls"
  int visibleDefaults[3];               // by style when below 2
  UINT idsNoneChosen;
  UINT idsNoneVisible;
  UINT idsTooMany;
  UINT idsFallbackName;                 // an entry without a name
  bool setsButtons;                     // Back and Next on activation
};

class CSelectionPage : public CWizardPage {
  DECLARE_DYNAMIC(CSelectionPage)
 public:
  CSelectionPage(UINT nIDTemplate, const SelectionPageKind& kind);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CDualSelectionManager& GetManager() { return m_manager; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  SelectionPageKind m_kind;
  CDualSelectionManager m_manager;
};
