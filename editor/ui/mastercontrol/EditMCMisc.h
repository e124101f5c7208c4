// CEditMCMisc: "Misc", the frame's eight quick selects (six elements each:
// Keyer 1, Keyer 2, Audio Over 1, Audio Over 2, Transition, Aux Bus), the
// switch that lets automation fire them, and the id of the buddy Vestra
// ABA panel (set on that panel, only shown here). The checks of the
// current row are stored on a row change and on OK.
#pragma once

#include <cstdint>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/GdiObject.h"

class CEditMCMisc : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCMisc)
 public:
  static constexpr UINT IDD = 279;
  enum : int {
    IDC_QUICK_SELECTS = 1001,
    IDC_ELEMENTS = 4200,
    IDC_PANEL_ID = 437,
    IDC_AUTOMATION = 781,
  };
  static constexpr int kHelpTopic = 779;
  // The names of the six elements, in the records' order.
  static const char* const kElementNames[6];

  explicit CEditMCMisc(CEditVestraMasterControl* pSheet);

  const std::uint8_t (&GetQuickSelects() const)[CCfgMasterControl::kQuickSelects][6] { return m_quickSelects; }
  int GetBuddyPanelId() const { return m_nBuddyPanelId; }
  int GetMiscValue() const { return m_nMiscValue; }
  int GetMiscOption() const { return m_nMiscOption; }
  void GetMiscPair(DWORD& dwFirst, DWORD& dwSecond) const {
    dwFirst = m_dwPair[0];
    dwSecond = m_dwPair[1];
  }
  int GetCurrentRow() const { return m_nRow; }
  CCheckListBox& GetElementList() { return m_elements; }
  // A row of list 1001: its number and 'Y' or 'N' per element.
  static CString RowText(int nRow, const std::uint8_t (&elements)[6]);

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  // The element list draws an element's picture and name beside its box.
  class ElementList : public CCheckListBox {
   public:
    explicit ElementList(CEditMCMisc& page) : m_page(page) {}
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

   private:
    CEditMCMisc& m_page;
  };

  void ShowRow(int nRow);
  void StoreChecks();
  void OnRowClick();

  std::uint8_t m_quickSelects[CCfgMasterControl::kQuickSelects][6] = {};
  int m_nBuddyPanelId = 0;
  int m_nMiscValue = 0;
  int m_nMiscOption = 0;
  DWORD m_dwPair[2] = {0, 0};
  int m_nRow = 0;
  CFont m_boldFont;
  CFont m_normalFont;
  ElementList m_elements{*this};
};
