#include "editor/model/panels/SBAPanelButtonValidator.h"

#include "common/NXBitFlag.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_SBAPanelError.h"

namespace {

}  // namespace

CSBAPanelButtonValidator::CSBAPanelButtonValidator() = default;
CSBAPanelButtonValidator::~CSBAPanelButtonValidator() = default;

int CSBAPanelButtonValidator::GetLastBank() const { return 2; }

int CSBAPanelButtonValidator::GetBankSize(int nBank) const { return CNX_16x1SBA::GetBankKeyCount(nBank); }

ButtonFunctionTriple CSBAPanelButtonValidator::GetKey(int nBank, int nKey) const {
  ButtonFunctionTriple key;
  if (m_pPanel != nullptr) m_pPanel->GetButtonDefinition(nBank, nKey)->GetFunction(key.code, key.arg1, key.arg2);
  return key;
}

bool CSBAPanelButtonValidator::LacksDestination(int nDestinationKeys, int /*nCrosspointKeys*/) const {
  return nDestinationKeys == 0;
}

void CSBAPanelButtonValidator::AddRecord(int nType, int nBank, int nKey) {
  if (m_pErrors != nullptr) m_pErrors->AddError(new CNX_SBAPanelError(nType, nBank, nKey));
}

BOOL CSBAPanelButtonValidator::FindNextKey(int nCode, int nStartBank, int nStartKey, int& nBank, int& nKey) const {
  nBank = -1;
  nKey = -1;
  for (int b = nStartBank < 0 ? 0 : nStartBank; b <= GetLastBank(); ++b) {
    for (int k = b == nStartBank && nStartKey > 0 ? nStartKey : 0; k < GetBankSize(b); ++k) {
      if (GetKey(b, k).code == nCode) {
        nBank = b;
        nKey = k;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CSBAPanelButtonValidator::FindKeyWithFunction(const CNX_16x1SBA* pPanel, int nCode, int nFirstBank,
                                                   int nFirstKey, int& nBank, int& nKey) {
  CSBAPanelButtonValidator check;
  check.m_pPanel = pPanel;
  if (pPanel == nullptr) {
    nBank = -1;
    nKey = -1;
    return FALSE;
  }
  return check.FindNextKey(nCode, nFirstBank, nFirstKey, nBank, nKey);
}

int CSBAPanelButtonValidator::CheckTargets(int nBank, int nKey, const ButtonFunctionTriple& key, bool bOneRecord) {
  switch (key.code) {
    case 1: case 17: case 19:
      if (IsValidSource(key.arg2)) return TRUE;
      AddRecord(16, nBank, nKey);
      return FALSE;
    case 2:
      if (IsValidDestination(key.arg1)) return TRUE;
      AddRecord(17, nBank, nKey);
      return FALSE;
    case 3: case 18: case 20: {
      const bool bDestination = IsValidDestination(key.arg1);
      const bool bSource = IsValidSource(key.arg2);
      if (!bDestination) AddRecord(17, nBank, nKey);
      if (!bSource && (bDestination || !bOneRecord)) AddRecord(16, nBank, nKey);
      return bDestination && bSource;
    }
    case 4:
      if (IsLocalSalvo(key.arg1)) return TRUE;
      AddRecord(18, nBank, nKey);
      return FALSE;
    case 6:
      return IsCommandString(key.arg1);
    default:
      return -1;
  }
}

BOOL CSBAPanelButtonValidator::CheckBreakaway(int nBank, int nKey, const ButtonFunctionTriple& key) {
  const CNXBitFlag mask(static_cast<DWORD>(key.arg1));
  for (int l = 0; l < 8; ++l) {
    if (mask.TestBit(l) && m_pCheckedPanel != nullptr && m_pCheckedPanel->IsValidLevel(l)) return TRUE;
  }
  AddRecord(19, nBank, nKey);
  return FALSE;
}

BOOL CSBAPanelButtonValidator::CheckPanelKey(int nBank, int nKey, const ButtonFunctionTriple& key) {
  const int nTargets = CheckTargets(nBank, nKey, key, false);
  if (nTargets >= 0) return nTargets;
  switch (key.code) {
    case 0:
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 15:
    case 39:
      return TRUE;
    case CNX_ButtonDefinition::kBreakaway:
      return CheckBreakaway(nBank, nKey, key);
    default:
      // The functions the panel does not have.
      return FALSE;
  }
}

BOOL CSBAPanelButtonValidator::CheckKey(const CNX_16x1SBA* pPanel, int nBank, int nKey,
                                        const ButtonFunctionTriple& key) {
  m_pPanel = pPanel;
  m_pCheckedPanel = pPanel;
  return CheckPanelKey(nBank, nKey, key);
}

BOOL CSBAPanelButtonValidator::Validate() {
  BOOL bResult = TRUE;
  int counts[CNX_ButtonDefinition::kFunctionCount] = {};
  for (int b = 0; b <= GetLastBank(); ++b) {
    for (int k = 0; k < GetBankSize(b); ++k) {
      const ButtonFunctionTriple key = GetKey(b, k);
      if (!CheckPanelKey(b, k, key)) bResult = FALSE;
      if (key.code >= 0 && key.code < CNX_ButtonDefinition::kFunctionCount) ++counts[key.code];
    }
  }
  const int S = counts[CNX_ButtonDefinition::kSource];
  const int D = counts[CNX_ButtonDefinition::kDestination];
  const int X = counts[CNX_ButtonDefinition::kCrosspoint];
  const int T = counts[CNX_ButtonDefinition::kTake];
  const int L = counts[CNX_ButtonDefinition::kLock];
  const int P = counts[CNX_ButtonDefinition::kProtect];
  const int B = counts[CNX_ButtonDefinition::kBreakaway];
  const int F = counts[CNX_ButtonDefinition::kFollow];
  m_nDestinationKeys = D;
  // Reports every key of the code as the type; the check then fails.
  auto report = [&](int nCode, int nType) {
    ReportEach(nCode, nType);
    bResult = FALSE;
  };
  const bool bNoDestination = LacksDestination(D, X);
  if (bNoDestination && L > 0) report(CNX_ButtonDefinition::kLock, 1);
  if (bNoDestination && P > 0) report(CNX_ButtonDefinition::kProtect, 2);
  if (D == 0 && S > 0) report(CNX_ButtonDefinition::kSource, 3);
  if (counts[CNX_ButtonDefinition::kSalvo] == 0 && counts[CNX_ButtonDefinition::kCommandString] == 0 &&
      counts[CNX_ButtonDefinition::kShift] > 0)
    report(CNX_ButtonDefinition::kShift, 5);
  if (T == 0 && counts[CNX_ButtonDefinition::kClear] > 0) report(CNX_ButtonDefinition::kClear, 6);
  if (X == 0 && (D == 0 || S == 0) && T > 0) report(CNX_ButtonDefinition::kTake, 4);
  if (B != 2 && F > 0) report(CNX_ButtonDefinition::kFollow, 7);
  if (T > 1) report(CNX_ButtonDefinition::kTake, 8);
  if (counts[CNX_ButtonDefinition::kPanelEnable] > 1) report(CNX_ButtonDefinition::kPanelEnable, 9);
  if (L > 1) report(CNX_ButtonDefinition::kLock, 10);
  if (P > 1) report(CNX_ButtonDefinition::kProtect, 11);
  if (counts[CNX_ButtonDefinition::kShift] > 1) report(CNX_ButtonDefinition::kShift, 12);
  if (counts[CNX_ButtonDefinition::kClear] > 1) report(CNX_ButtonDefinition::kClear, 13);
  if (F > 1) report(CNX_ButtonDefinition::kFollow, 14);
  if (counts[CNX_ButtonDefinition::kPanelStatus] > 1) report(CNX_ButtonDefinition::kPanelStatus, 15);
  return bResult;
}

BOOL CSBAPanelButtonValidator::ValidateSBAPanel(const CNX_16x1SBA* pPanel) {
  m_nDestinationKeys = 0;
  m_pPanel = pPanel;
  m_pCheckedPanel = pPanel;
  if (pPanel == nullptr) return FALSE;
  return Validate();
}
