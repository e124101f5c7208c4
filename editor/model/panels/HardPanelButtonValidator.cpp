/*
 * Checks a hardware panel's key assignments against per-key rules, model rules and LCD page rules,
 * and reports what breaks them as numbered records. ValidateHardPanel drives the check: one pass
 * over the banks tests each key and tallies the function codes, and nearly all later rules read
 * that tally instead of the keys. Broken rules do not stop the run, so a single call can gather
 * several records. The searches that go back from a code to key positions depend on the panel
 * pointer stored at the start of the run.
 */
#include "editor/model/panels/HardPanelButtonValidator.h"

#include <vector>

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_XYPanelError.h"
#include "editor/model/panels/PanelModelInfo.h"

namespace {

// The kind a second key of the function raises, in the order they are reported.
const int kOnlyOne[][2] = {{CNX_ButtonDefinition::kTake, 4},    {CNX_ButtonDefinition::kPanelEnable, 5},
                           {CNX_ButtonDefinition::kLock, 6},    {CNX_ButtonDefinition::kProtect, 7},
                           {CNX_ButtonDefinition::kShift, 8},   {CNX_ButtonDefinition::kClear, 9},
                           {CNX_ButtonDefinition::kFollow, 10}, {CNX_ButtonDefinition::kPanelStatus, 11}};

// Builds a bit mask from both key lists of the page, so the order and number of page keys do not
// matter. A page with two page-up keys and one page-down key gives 1 | 2 = 3, which is
// kBothPageKeys.
int PageState(const PanelLCDPageObject& page) {
  int nState = CHardPanelButtonValidator::kNoPageKey;
  for (const auto* pKeys : {&page.sourceKeys, &page.destinationKeys}) {
    for (const PanelLCDPageButton& button : *pKeys) {
      const int nCode = button.GetAssignment().code;
      if (nCode == CNX_ButtonDefinition::kPageUp) nState |= CHardPanelButtonValidator::kPageUpKey;
      if (nCode == CNX_ButtonDefinition::kPageDown) nState |= CHardPanelButtonValidator::kPageDownKey;
    }
  }
  return nState;
}

}  // namespace

CHardPanelButtonValidator::CHardPanelButtonValidator() = default;
CHardPanelButtonValidator::~CHardPanelButtonValidator() = default;

// The panel must not be null here. A bank outside 0 to 2 has no keys, and the result is capped at
// kKeyCount whatever the model tables say.
int CHardPanelButtonValidator::GetBankKeyCount(const CHardControlPanel* pPanel, int nBank) {
  const CPanelModelInfo info;
  const int nModel = pPanel->GetPanelModel();
  int nCount = 0;
  switch (nBank) {
    case 0: nCount = 2; break;
    // A panel set to 4 destination keys overrides the model's count; any other setting is ignored
    // in favour of the model.
    case 1: nCount = pPanel->GetDestinationKeyCount() == 4 ? 4 : info.GetDestinationKeyCount(nModel); break;
    case 2: nCount = info.GetSourceKeyCount(nModel); break;
    default: break;
  }
  return nCount > CControlPanel::kKeyCount ? CControlPanel::kKeyCount : nCount;
}

// The start position is included in the search, so a caller stepping through matches must pass the
// index after the last hit.
BOOL CHardPanelButtonValidator::FindKeyWithFunction(const CHardControlPanel* pPanel, int nCode, int nStartBank,
                                                    int nStartIndex, int& nBank, int& nIndex) {
  nBank = -1;
  nIndex = -1;
  if (pPanel == nullptr) return FALSE;
  for (int b = nStartBank < 0 ? 0 : nStartBank; b <= 2; ++b) {
    // The start index holds for the start bank only. From (1, 3) the search covers bank 1 from key
    // 3, then bank 2 from key 0. A negative start bank begins at (0, 0) and drops the start index.
    const int nFirst = b == nStartBank && nStartIndex > 0 ? nStartIndex : 0;
    for (int i = nFirst; i < GetBankKeyCount(pPanel, b); ++i) {
      if (pPanel->CControlPanel::GetButtonFunction(b, i).code == nCode) {
        nBank = b;
        nIndex = i;
        return TRUE;
      }
    }
  }
  return FALSE;
}

// Searches the panel of the current run; before ValidateHardPanel has stored one, the pointer is
// null and nothing is found.
BOOL CHardPanelButtonValidator::FindNextKey(int nCode, int nStartBank, int nStartIndex, int& nBank,
                                            int& nIndex) const {
  return FindKeyWithFunction(m_pPanel, nCode, nStartBank, nStartIndex, nBank, nIndex);
}

void CHardPanelButtonValidator::AddRecord(int nKind, int nBank, int nIndex) {
  // Without an error list the record is dropped, but the callers still return their verdict.
  if (m_pErrors != nullptr) m_pErrors->AddError(new CNX_XYPanelError(nKind, nBank, nIndex));
}

BOOL CHardPanelButtonValidator::CheckKey(int nBank, int nIndex, const ButtonFunctionTriple& key) {
  const int nTargets = CheckKeyTargets(nBank, nIndex, key);
  // A result of zero or more is already the verdict. A negative one leaves the decision to the
  // code list below: 39 passes, while 38 fails without a record being added here.
  if (nTargets >= 0) return nTargets;
  switch (key.code) {
    case 0:
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
    case 30: case 31: case 32: case 33: case 34: case 35: case 36: case 37:
    case 39:
      return TRUE;
    default:
      return FALSE;
  }
}

// Tests the key of each page the walk leaves, not of the page it arrives at. With three pages in
// states 2, 2, 0, going down from 0 to 2 succeeds, but going down from 2 to 0 fails because page 2
// has no page-down key. Bad arguments give FALSE, even when both pages are equal.
BOOL CHardPanelButtonValidator::IsPageReachable(int nFrom, int nTo, int nPageCount, const int* pStates,
                                                int nDirection) {
  if (nPageCount <= 0 || pStates == nullptr || nFrom < 0 || nFrom >= nPageCount || nTo < 0 || nTo >= nPageCount)
    return FALSE;
  int nPage = nFrom;
  // Each step moves to another page; after a full round the walk has seen them all.
  for (int nSteps = 0; nPage != nTo; ++nSteps) {
    if (nSteps >= nPageCount) return FALSE;
    if (nDirection == kGoingDown) {
      if ((pStates[nPage] & kPageDownKey) == 0) return FALSE;
      nPage = nPage + 1 < nPageCount ? nPage + 1 : 0;
    } else {
      if ((pStates[nPage] & kPageUpKey) == 0) return FALSE;
      nPage = nPage > 0 ? nPage - 1 : nPageCount - 1;
    }
  }
  return TRUE;
}

BOOL CHardPanelButtonValidator::IsOnSomePage(CHardControlPanel* pPanel, int nCode) {
  PanelLCDPageContainer& pages = pPanel->GetLCDPages();
  for (int p = 0; p < pages.GetPageCount(); ++p) {
    const PanelLCDPageObject* pPage = pages.GetPage(p);
    for (const auto* pKeys : {&pPage->sourceKeys, &pPage->destinationKeys}) {
      for (const PanelLCDPageButton& button : *pKeys) {
        if (button.GetAssignment().code == nCode) return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CHardPanelButtonValidator::CheckPagesReachable(CHardControlPanel* pPanel) {
  for (int k = 0; k < 2; ++k) {
    const int nCode = pPanel->CControlPanel::GetButtonFunction(0, k).code;
    // One page key in bank 0 is enough, in either direction, because paging wraps round and so
    // passes every page.
    if (nCode == CNX_ButtonDefinition::kPageUp || nCode == CNX_ButtonDefinition::kPageDown) return TRUE;
  }
  PanelLCDPageContainer& pages = pPanel->GetLCDPages();
  const int nCount = pages.GetPageCount();
  std::vector<int> states(static_cast<std::size_t>(nCount));
  for (int p = 0; p < nCount; ++p) states[static_cast<std::size_t>(p)] = PageState(*pages.GetPage(p));
  for (int i = 0; i < nCount; ++i) {
    for (int j = 0; j < nCount; ++j) {
      // Trying each direction alone is enough, since turning back only revisits pages. States 2, 1
      // pass: page 0 goes down to 1, and page 1 goes up to 0. States 2, 0 fail, as page 1 has no
      // way out.
      if (!IsPageReachable(i, j, nCount, states.data(), kGoingDown) &&
          !IsPageReachable(i, j, nCount, states.data(), kGoingUp)) {
        AddRecord(26, 0, 0);
        return FALSE;
      }
    }
  }
  return TRUE;
}

BOOL CHardPanelButtonValidator::ValidateHardPanel(CHardControlPanel* pPanel) {
  m_nDestinationKeys = 0;
  // Must be set before any rule reports, because FindNextKey reads it.
  m_pPanel = pPanel;
  if (pPanel == nullptr) return FALSE;
  BOOL bResult = TRUE;
  // Reports every key of the code as the kind; the check then fails.
  auto report = [&](int nCode, int nKind) {
    ReportEach(nCode, nKind);
    bResult = FALSE;
  };

  if (pPanel->GetValidLevelFlags()->Value() == 0) {
    AddRecord(27, 0, 0);
    bResult = FALSE;
  }

  int counts[CNX_ButtonDefinition::kFunctionCount] = {};
  for (int b = 0; b <= 2; ++b) {
    for (int i = 0; i < GetBankKeyCount(pPanel, b); ++i) {
      const ButtonFunctionTriple key = pPanel->CControlPanel::GetButtonFunction(b, i);
      if (!CheckKey(b, i, key)) bResult = FALSE;
      // The range test keeps an unknown code from writing outside the array; such a key has still
      // gone through CheckKey.
      if (key.code >= 0 && key.code < CNX_ButtonDefinition::kFunctionCount) ++counts[key.code];
    }
  }
  // Alarm variants count as their plain function, so a lone destination alarm key satisfies the
  // rules that need a destination.
  const int S = counts[CNX_ButtonDefinition::kSource] + counts[CNX_ButtonDefinition::kSourceAlarm];
  const int D = counts[CNX_ButtonDefinition::kDestination] + counts[CNX_ButtonDefinition::kDestinationAlarm];
  const int X = counts[CNX_ButtonDefinition::kCrosspoint];
  const int V = counts[CNX_ButtonDefinition::kSalvo] + counts[CNX_ButtonDefinition::kGlobalSalvo];
  const int C = counts[CNX_ButtonDefinition::kCommandString];
  const int H = counts[CNX_ButtonDefinition::kShift];
  const int U = counts[CNX_ButtonDefinition::kPageUp];
  const int W = counts[CNX_ButtonDefinition::kPageDown];
  const int DS = counts[CNX_ButtonDefinition::kDestinationStatus];
  const int SS = counts[CNX_ButtonDefinition::kSourceStatus];
  m_nDestinationKeys = D;

  const CPanelModelInfo info;
  const int nModel = pPanel->GetPanelModel();
  if (nModel == 51) {
    // On this model a crosspoint key also serves lock and protect, but source keys still need a
    // destination.
    if (D == 0 && X == 0) {
      if (counts[CNX_ButtonDefinition::kLock] > 0) report(CNX_ButtonDefinition::kLock, 1);
      if (counts[CNX_ButtonDefinition::kProtect] > 0) report(CNX_ButtonDefinition::kProtect, 2);
    }
    if (D == 0 && S > 0 && counts[CNX_ButtonDefinition::kSource] > 0) report(CNX_ButtonDefinition::kSource, 3);
  } else if (info.IsIDEPanelModel(nModel)) {
    if (U > 1) report(CNX_ButtonDefinition::kPageUp, 19);
    if (W > 1) report(CNX_ButtonDefinition::kPageDown, 20);
    if (DS > 1) report(CNX_ButtonDefinition::kDestinationStatus, 21);
    if (SS > 1) report(CNX_ButtonDefinition::kSourceStatus, 22);
    if (D == 0) {
      if (counts[CNX_ButtonDefinition::kLock] > 0) report(CNX_ButtonDefinition::kLock, 1);
      if (counts[CNX_ButtonDefinition::kProtect] > 0) report(CNX_ButtonDefinition::kProtect, 2);
    }
    const int N = pPanel->GetLCDPages().GetPageCount();
    // Only the bank keys count in this block. A panel with exactly one page goes through this
    // block and the next.
    if (N <= 1) {
      if (DS > 0 && D == 0) report(CNX_ButtonDefinition::kDestinationStatus, 24);
      if (SS > 0 && S == 0) report(CNX_ButtonDefinition::kSourceStatus, 25);
      if (D == 0 && S > 0 && counts[CNX_ButtonDefinition::kSource] > 0) report(CNX_ButtonDefinition::kSource, 3);
    }
    if (N > 0) {
      // The pages are searched only when the banks have no such key.
      const BOOL bHasDest = D > 0 || IsOnSomePage(pPanel, CNX_ButtonDefinition::kDestination);
      const BOOL bHasSrc = S > 0 || IsOnSomePage(pPanel, CNX_ButtonDefinition::kSource);
      const BOOL bHasShift = H > 0 || IsOnSomePage(pPanel, CNX_ButtonDefinition::kShift);
      if (U + W == 0) {
        AddRecord(18, 0, 0);
        bResult = FALSE;
      }
      // Fires when salvo or command string keys sit in the banks but shift is found only on an LCD
      // page. A panel with no shift at all passes this rule.
      if ((V > 0 || C > 0) && H == 0 && bHasShift) {
        AddRecord(23, 0, 0);
        bResult = FALSE;
      }
      if (DS > 0 && !bHasDest) report(CNX_ButtonDefinition::kDestinationStatus, 24);
      if (SS > 0 && !bHasSrc) report(CNX_ButtonDefinition::kSourceStatus, 25);
      if (!bHasDest && bHasSrc && counts[CNX_ButtonDefinition::kSource] > 0) report(CNX_ButtonDefinition::kSource, 3);
      if (!CheckPagesReachable(pPanel)) bResult = FALSE;
    }
  } else if (D == 0) {
    if (counts[CNX_ButtonDefinition::kLock] > 0) report(CNX_ButtonDefinition::kLock, 1);
    if (counts[CNX_ButtonDefinition::kProtect] > 0) report(CNX_ButtonDefinition::kProtect, 2);
    if (counts[CNX_ButtonDefinition::kSource] > 0) report(CNX_ButtonDefinition::kSource, 3);
  }

  // Separate from the model branches above, so one lock key can be reported both as kind 1 and as
  // kind 15.
  if (info.IsDualBusPanelModel(nModel)) {
    if (counts[CNX_ButtonDefinition::kLock] > 0) report(CNX_ButtonDefinition::kLock, 15);
    if (counts[CNX_ButtonDefinition::kProtect] > 0) report(CNX_ButtonDefinition::kProtect, 16);
    if (counts[CNX_ButtonDefinition::kTake] > 0) report(CNX_ButtonDefinition::kTake, 17);
  }
  for (const auto& rule : kOnlyOne) {
    // Applies to every model. Two take keys break the rule as kind 4; a single one passes.
    if (counts[rule[0]] > 1) report(rule[0], rule[1]);
  }
  return bResult;
}
