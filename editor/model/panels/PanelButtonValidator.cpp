/*
 * Checks the keys of an ABA panel and collects the broken rules as error records. The panel model
 * decides how many key groups there are and how large each is, and the scans here address a key by
 * group and number. ValidateAbaPanel first checks each key by itself while counting function
 * codes, then applies the rules on those counts and on the firmware. It remembers the panel in
 * m_pPanel, which CheckKey needs for Page keys and FindNextKey needs for its search.
 */
#include "editor/model/panels/PanelButtonValidator.h"

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ABAPanelError.h"
#include "editor/model/panels/NX_ButtonDefinition.h"

namespace {

bool IsOneRUModel(int nModel) { return (nModel >= 34 && nModel <= 36) || (nModel >= 42 && nModel <= 44); }
bool IsTwoRUModel(int nModel) { return nModel >= 37 && nModel <= 39; }

}  // namespace

CPanelButtonValidator::CPanelButtonValidator() = default;
CPanelButtonValidator::~CPanelButtonValidator() = default;

// An unlisted model has 0 groups, so loops over its groups do nothing and GetGroupSize gives 0.
int CPanelButtonValidator::GetGroupCount(int nModel) {
  if (IsOneRUModel(nModel)) return 2;
  if (IsTwoRUModel(nModel)) return 3;
  return 0;
}

int CPanelButtonValidator::GetGroupSize(int nModel, int nGroup) {
  if (nGroup < 0 || nGroup >= GetGroupCount(nModel)) return 0;
  if (nGroup == kFixedKeys) return CNX_ABAPanel::kFixedKeys;
  if (nGroup == kIndexKeys) return 12;
  // Only the category group gets here: 36 keys on a 2RU model, 16 on a 1RU model.
  return IsTwoRUModel(nModel) ? 36 : 16;
}

ButtonFunctionTriple CPanelButtonValidator::GetGroupKey(const CNX_ABAPanel* pPanel, int nGroup, int nNumber) {
  switch (nGroup) {
    case kFixedKeys: return pPanel->GetFixedKeyDefinition(nNumber);
    case kCategoryKeys: return pPanel->GetKeyDefinition(nNumber);
    // The second block follows the 36 category keys in the panel's key array, so its keys 0-11 are
    // definitions 36-47.
    case kIndexKeys: return pPanel->GetKeyDefinition(36 + nNumber);
    default: return ButtonFunctionTriple{0, 0, 0};
  }
}

int CPanelButtonValidator::CountPageButtons(const CNX_ABAPanel* pPanel) {
  if (pPanel == nullptr) return 0;
  const int nModel = pPanel->GetPanelModel();
  int nCount = 0;
  for (int g = 0; g < GetGroupCount(nModel); ++g) {
    for (int n = 0; n < GetGroupSize(nModel, g); ++n) {
      if (GetGroupKey(pPanel, g, n).code == CNX_ButtonDefinition::kPage) ++nCount;
    }
  }
  // Window keys lie outside the groups and are stored in pairs, so both halves of each pair are
  // looked at.
  for (int w = 0; w < pPanel->GetPairedKeyCount(); ++w) {
    for (int h = 0; h < 2; ++h) {
      if (pPanel->GetPairedKeyFunction(w, h) == CNX_ButtonDefinition::kPage) ++nCount;
    }
  }
  return nCount;
}

// The start position itself is tested, so a caller continues after a hit by passing its number +
// 1. If that runs past the group, the inner loop is empty and the search moves to the next group:
// on a 2RU model, (1, 36) continues at (2, 0). The start values are passed by value, so resetting
// the results first does not disturb them.
BOOL CPanelButtonValidator::FindKeyWithFunction(const CNX_ABAPanel* pPanel, int nCode, int nStartGroup,
                                                int nStartNumber, int& nGroup, int& nNumber) {
  nGroup = -1;
  nNumber = -1;
  if (pPanel == nullptr) return FALSE;
  const int nModel = pPanel->GetPanelModel();
  for (int g = nStartGroup < 0 ? 0 : nStartGroup; g < GetGroupCount(nModel); ++g) {
    // The start number applies to the start group only; later groups are searched from key 0.
    const int nFirst = g == nStartGroup && nStartNumber > 0 ? nStartNumber : 0;
    for (int n = nFirst; n < GetGroupSize(nModel, g); ++n) {
      if (GetGroupKey(pPanel, g, n).code == nCode) {
        nGroup = g;
        nNumber = n;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CPanelButtonValidator::FindNextKey(int nCode, int nStartGroup, int nStartNumber, int& nGroup,
                                        int& nNumber) const {
  return FindKeyWithFunction(m_pPanel, nCode, nStartGroup, nStartNumber, nGroup, nNumber);
}

void CPanelButtonValidator::AddRecord(int nKind, int nGroup, int nNumber) {
  // Without an error list the rules still decide the result; only the records are dropped.
  if (m_pErrors != nullptr) m_pErrors->AddError(new CNX_ABAPanelError(nKind, nGroup, nNumber));
}

BOOL CPanelButtonValidator::CheckKey(int nGroup, int nNumber, const ButtonFunctionTriple& key) {
  const int nTargets = CheckKeyTargets(nGroup, nNumber, key);
  // A negative answer means the target check did not decide this key; 0 or 1 is already the final
  // result.
  if (nTargets >= 0) return nTargets;
  switch (key.code) {
    case 0:
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
    case 21: case 22: case 23: case 24: case 25:
    case 39:
      return TRUE;
    case CNX_ButtonDefinition::kPage: {
      // A temporary definition is built so that GetPage works out the page from the key's
      // arguments.
      const CNX_ButtonDefinition definition(key.code, key.arg1, key.arg2);
      if (m_pPanel != nullptr && m_pPanel->GetPageManager()->FindPage(definition.GetPage()) != nullptr) return TRUE;
      AddRecord(22, nGroup, nNumber);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

BOOL CPanelButtonValidator::ValidateAbaPanel(CNX_ABAPanel* pPanel) {
  m_nDestinationKeys = 0;
  // Must be set before the key loop, because CheckKey looks up the target of a Page key in this
  // panel.
  m_pPanel = pPanel;
  if (pPanel == nullptr) return FALSE;
  BOOL bResult = TRUE;
  int counts[CNX_ButtonDefinition::kFunctionCount] = {};
  const int nModel = pPanel->GetPanelModel();
  for (int g = 0; g < GetGroupCount(nModel); ++g) {
    for (int n = 0; n < GetGroupSize(nModel, g); ++n) {
      const ButtonFunctionTriple key = GetGroupKey(pPanel, g, n);
      if (!CheckKey(g, n, key)) bResult = FALSE;
      // Keys that failed their own check are counted too; the range test keeps an odd code from
      // writing outside the array.
      if (key.code >= 0 && key.code < CNX_ButtonDefinition::kFunctionCount) ++counts[key.code];
    }
  }
  m_nDestinationKeys = counts[CNX_ButtonDefinition::kDestination];

  if (counts[CNX_ButtonDefinition::kTake] == 0) {
    // A missing Take key has no position to report, hence group and number -1.
    AddRecord(23, -1, -1);
    bResult = FALSE;
  } else if (counts[CNX_ButtonDefinition::kTake] > 1) {
    ReportEach(CNX_ButtonDefinition::kTake, 4);
    bResult = FALSE;
  }
  // Pairs of function code and error kind for functions that may be absent but not repeated.
  static const int kOnlyOne[][2] = {{CNX_ButtonDefinition::kPanelEnable, 5},  {CNX_ButtonDefinition::kLock, 6},
                                    {CNX_ButtonDefinition::kProtect, 7},      {CNX_ButtonDefinition::kShift, 8},
                                    {CNX_ButtonDefinition::kClear, 9},        {CNX_ButtonDefinition::kFollow, 10},
                                    {CNX_ButtonDefinition::kPanelStatus, 11}, {CNX_ButtonDefinition::kScrollUp, 15},
                                    {CNX_ButtonDefinition::kScrollDown, 16}};
  for (const auto& rule : kOnlyOne) {
    if (counts[rule[0]] > 1) {
      ReportEach(rule[0], rule[1]);
      bResult = FALSE;
    }
  }
  const int nFirmware = pPanel->GetFirmwareVersion();
  // A firmware version below 1 skips these rules. They add to the ones above: two Scroll Up keys
  // on an older version are reported under kind 15 and again under kind 20.
  if (nFirmware >= 1 && nFirmware < CNX_ABAPanelError::kKeyFeatureFirmware) {
    static const int kNeedsFirmware[][2] = {{CNX_ButtonDefinition::kSalvo, 17},
                                            {CNX_ButtonDefinition::kCommandString, 18},
                                            {CNX_ButtonDefinition::kPage, 19},
                                            {CNX_ButtonDefinition::kScrollUp, 20},
                                            {CNX_ButtonDefinition::kScrollDown, 21}};
    for (const auto& rule : kNeedsFirmware) {
      if (counts[rule[0]] > 0) {
        ReportEach(rule[0], rule[1]);
        bResult = FALSE;
      }
    }
  }
  return bResult;
}
