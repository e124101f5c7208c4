// CAdvancedPage5: "Signal Presence Settings": the source indicators and
// the colour sections used when the database's level colours are not.
#pragma once

#include "editor/widgets/ColorButton.h"
#include "wizard/ui/WizardPage.h"

class CListCtrl;

class CAdvancedPage5 : public CWizardPage {
  DECLARE_DYNAMIC(CAdvancedPage5)
 public:
  // The grey both section colours start with.
  static constexpr COLORREF kStartColor = 0x005C5C5C;

  CAdvancedPage5();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The colours the two buttons edit for the next "Add".
  COLORREF m_crPresent = kStartColor;
  COLORREF m_crNotPresent = kStartColor;
  CColorButton m_present;
  CColorButton m_notPresent;

 protected:
  void OnUseLevelColors();
  void OnAdd();
  void OnRemove();
  void OnSectionChanged(NMHDR* pNMHDR, LRESULT* pResult);

 private:
  CListCtrl* Sections() const;
  // Rows numbered from 0, one a section of the wizard's lists.
  void FillSections();
  void AddSectionRow(int row, COLORREF present, COLORREF notPresent);
  // The section controls work only without the database's level colours.
  void EnableSections();
};
