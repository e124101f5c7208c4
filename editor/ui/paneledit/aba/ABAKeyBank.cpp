/*
 * Hands the assignments page and its rules the keys and used-name sets of one panel. Calls go
 * straight to the panel held by reference, so nothing is buffered here and the panel must outlive
 * the bank. Two answers are computed elsewhere on that same panel: the page-button count by
 * CPanelButtonValidator and the Chop verdict by abaedit.
 */
#include "editor/ui/paneledit/aba/ABAKeyBank.h"

#include "common/NXTag.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelButtonValidator.h"
#include "editor/ui/paneledit/aba/ABAEditRules.h"

int ABAPanelKeyBank::GetKeyCount() const { return m_panel.GetKeyCount(); }
ButtonFunctionTriple ABAPanelKeyBank::GetKeyDefinition(int nKey) const { return m_panel.GetKeyDefinition(nKey); }
void ABAPanelKeyBank::SetKeyDefinition(int nKey, const ButtonFunctionTriple& key) { m_panel.SetKeyDefinition(nKey, key); }
int ABAPanelKeyBank::GetKeyCategory(int nKey) const { return m_panel.GetKeyCategory(nKey); }
void ABAPanelKeyBank::SetKeyCategory(int nKey, int nCategory) { m_panel.SetKeyCategory(nKey, nCategory); }
void ABAPanelKeyBank::ClearKey(int nKey) { m_panel.ClearKey(nKey); }
int ABAPanelKeyBank::GetDefaultIndex(int nKey) const { return m_panel.GetDefaultIndex(nKey); }
BOOL ABAPanelKeyBank::IsNameOnKey(const char* pszName) const { return m_panel.IsNameOnKey(pszName); }
CNXTag& ABAPanelKeyBank::GetSourceSet() { return m_panel.GetSourceSet(); }
CNXTag& ABAPanelKeyBank::GetDestinationSet() { return m_panel.GetDestinationSet(); }

// Which argument names what depends on the code: a source key carries its source in arg2, a
// destination key its destination in arg1, a crosspoint key both. A crosspoint with arg1 = 3 and
// arg2 = 7 sets destination bit 3 and source bit 7; other codes set nothing. Bits are added and
// not cleared here, so marks left by a key's earlier definition stay.
void ABAPanelKeyBank::MarkKeyNamesUsed(const ButtonFunctionTriple& key) {
  switch (key.code) {
    case CNX_ButtonDefinition::kSource: m_panel.GetSourceSet().SetBit(key.arg2); break;
    case CNX_ButtonDefinition::kDestination: m_panel.GetDestinationSet().SetBit(key.arg1); break;
    case CNX_ButtonDefinition::kCrosspoint:
      m_panel.GetDestinationSet().SetBit(key.arg1);
      m_panel.GetSourceSet().SetBit(key.arg2);
      break;
    default: break;
  }
}

int ABAPanelKeyBank::GetPanelModel() const { return m_panel.GetPanelModel(); }
int ABAPanelKeyBank::GetLevelCount() const { return m_panel.GetLevelCount(); }
int ABAPanelKeyBank::GetPageCount() const { return m_panel.GetPageCount(); }
void ABAPanelKeyBank::SetPageCount(int nCount) { m_panel.SetPageCount(nCount); }
int ABAPanelKeyBank::CountPageButtons() const { return CPanelButtonValidator::CountPageButtons(&m_panel); }
bool ABAPanelKeyBank::ChopNeedsWarning() const { return abaedit::ChopNeedsWarning(m_panel); }
int ABAPanelKeyBank::GetAlphaScrollView() const { return m_panel.GetAlphaScrollView(); }
void ABAPanelKeyBank::SetAlphaScrollView(int nAlphabetical) { m_panel.SetAlphaScrollView(nAlphabetical); }
