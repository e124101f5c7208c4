#include "editor/model/panels/HDPanelButtonValidator.h"

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_HDPanelError.h"

CHDPanelButtonValidator::CHDPanelButtonValidator() = default;
CHDPanelButtonValidator::~CHDPanelButtonValidator() = default;

int CHDPanelButtonValidator::GetLastBank() const { return 1; }

int CHDPanelButtonValidator::GetBankSize(int nBank) const { return CNX_HD12x2Panel::GetBankKeyCount(nBank); }

ButtonFunctionTriple CHDPanelButtonValidator::GetKey(int nBank, int nKey) const {
  ButtonFunctionTriple key;
  if (m_pPanel != nullptr) m_pPanel->GetButtonDefinition(nBank, nKey)->GetFunction(key.code, key.arg1, key.arg2);
  return key;
}

bool CHDPanelButtonValidator::LacksDestination(int nDestinationKeys, int nCrosspointKeys) const {
  return nDestinationKeys == 0 && nCrosspointKeys == 0;
}

void CHDPanelButtonValidator::AddRecord(int nType, int nBank, int nKey) {
  if (m_pErrors != nullptr) m_pErrors->AddError(new CNX_HDPanelError(nType, nBank, nKey));
}

BOOL CHDPanelButtonValidator::IsDestinationOnKey(const CNX_HD12x2Panel* pPanel, int nDestination) {
  if (pPanel == nullptr) return FALSE;
  for (int b = 0; b <= 1; ++b) {
    for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(b); ++k) {
      const CNX_ButtonDefinition* pKey = pPanel->GetButtonDefinition(b, k);
      const int nCode = pKey->GetFunctionCode();
      if ((nCode == 2 || nCode == 3 || nCode == 20) && pKey->GetArg1() == nDestination) return TRUE;
    }
  }
  return FALSE;
}

BOOL CHDPanelButtonValidator::CheckPanelKey(int nBank, int nKey, const ButtonFunctionTriple& key) {
  const int nTargets = CheckTargets(nBank, nKey, key, true);
  if (nTargets >= 0) return nTargets;
  switch (key.code) {
    case 0:
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 15:
    case 39:
      return TRUE;
    case 14:
      return CheckBreakaway(nBank, nKey, key);
    case 27: case 28: case 29: {
      // Both rules are tested; one error at most, and the unused destination
      // (Swap 20, Dual Locks 21, Dual Protects 22) wins over the range (17).
      const bool bInRange = IsValidDestination(key.arg1) && IsValidDestination(key.arg2);
      const bool bInUse = IsDestinationOnKey(m_pPanel, key.arg1) && IsDestinationOnKey(m_pPanel, key.arg2);
      if (bInRange && bInUse) return TRUE;
      AddRecord(bInUse ? 17 : key.code - 7, nBank, nKey);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

BOOL CHDPanelButtonValidator::CheckKey(const CNX_HD12x2Panel* pPanel, int nBank, int nKey,
                                       const ButtonFunctionTriple& key) {
  m_pPanel = pPanel;
  m_pCheckedPanel = pPanel;
  return CheckPanelKey(nBank, nKey, key);
}

BOOL CHDPanelButtonValidator::ValidateHDPanel(const CNX_HD12x2Panel* pPanel) {
  m_nDestinationKeys = 0;
  m_pPanel = pPanel;
  m_pCheckedPanel = pPanel;
  if (pPanel == nullptr) return FALSE;
  return Validate();
}
