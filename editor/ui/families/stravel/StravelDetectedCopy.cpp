// The matrix page's copy of the detected matrices: every detected matrix
// becomes a configured row, and the configured cards of its slots take the
// detected card where it serves the row, or a module of the definitions
// where it does not (too few inputs, the wrong half of a dual-output pair,
// a Pallasto set that wants its options).
#include <algorithm>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelCardRules.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"

namespace {

bool CopyIsPallastoKind(int nKind) { return nKind == 4 || nKind == 5 || nKind == 6 || nKind == 8; }

// Kinds 4, 6, 8, and WB rows of a video format.
bool CopyIsVideoCardRow(const CMatrixDisplayInfo& row) {
  const int kind = row.GetMatrixKind();
  return kind == 4 || kind == 6 || kind == 8 || (kind == 1 && row.GetFormat() != 2 && row.GetFormat() != 6);
}

// How many ports of the row sit on a slot (inputs or outputs).
int CopyPortsOnSlot(const std::vector<WORD>& boards, int nSlot) {
  return static_cast<int>(std::count(boards.begin(), boards.end(), static_cast<WORD>(nSlot)));
}

// The configured card takes the detected one whole; the version is the
// frame's to report, never the configuration's.
void CopyDetectedCard(CNX_AltrivonMatrixCard& card, const CNX_AltrivonMatrixCard& detected) {
  card = detected;
  card.SetVersion(0);
}

void AddInputOption(CNX_AltrivonMatrixCard& card, const CStravelModuleHelper& helper, int nClass, LPCTSTR lpszOption) {
  const int id = helper.FindInputSubmodule(nClass, lpszOption);
  if (id > 0) card.AddPluginOption(id);
}

}  // namespace

void CStravelMatrixPage::CopyDetectedMatrices(const std::vector<const CMatrixDisplayInfo*>& rows) {
  if (!m_pFrame || !m_pSheet || !m_pList->GetSafeHwnd()) return;
  for (const CMatrixDisplayInfo* detected : rows) {
    if (!detected || detected->GetCardIndex() != -1) continue;
    auto* row = new CMatrixDisplayInfo(*detected);
    // Ids are the sheet's: one a row has already (or none) gives way to a
    // new one, so that no two rows become one matrix on OK.
    const std::vector<CMatrixDisplayInfo*> existing = GetRows();
    const int id = row->GetRowID();
    const bool taken = id < 0 || std::any_of(existing.begin(), existing.end(),
                                             [id](const CMatrixDisplayInfo* r) { return r->GetRowID() == id; });
    if (taken) row->SetRowID(m_pSheet->AllocateRowId());
    else m_pSheet->ReserveRowId(id);
    CopyDetectedInputCards(*row);
    CopyDetectedOutputCards(*row);
    row->SetMixedFormat(CheckRowCardClasses(*row));
    m_pList->AddInfo(row, TRUE);
    if (detected->GetAuxValue1() != -1) LinkMonitor(*row, 1);
  }
  RefreshSlotToolTips();
  m_pMap->Outputs().RedrawAll();
  m_pMap->Outputs().UpdateAllImages();
  m_pMap->Outputs().ApplyLayoutAll();
  m_pMap->Inputs().RedrawAll();
  m_pMap->Inputs().UpdateAllImages();
  SelectOnlyRow(0);
  m_pList->SetFocus();
  ShowCurrentRow();
  UpdateCrosspointUsage();
  EnableAddButton();
  EnableRowButtons();
}

void CStravelMatrixPage::CopyDetectedInputCards(const CMatrixDisplayInfo& row) {
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  const CNX_AltrivonMatrixCardManager& detectedCards = *m_pFrame->GetDetectedCards();
  const int kind = row.GetMatrixKind();
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const int small = SmallFrame();
  const CStravelModule* defaultModule = helper.FindModuleByTraits(cls, small, kind == 2 ? 1 : 0, 1);
  if (CopyIsPallastoKind(kind))
    if (const CStravelModule* p = helper.FindModuleByTraitsEx(cls, small, 0, 1, 1)) defaultModule = p;
  auto takeDefault = [&](CNX_AltrivonMatrixCard& card, int nPorts) {
    if (!defaultModule) return;
    const bool wide = defaultModule->GetInputs() < nPorts;
    stravelcards::TakeModule(card, cls, *defaultModule, wide ? defaultModule->GetAudioInputs() : defaultModule->GetInputs(),
                             wide ? defaultModule->GetAudioOutputs() : defaultModule->GetOutputs());
    if (defaultModule->GetSupportOptions()) {
      if (kind == 5) AddInputOption(card, helper, cls, "DX");
      if (kind == 6) AddInputOption(card, helper, cls, "Prescaler");
    }
  };
  // Programs the card with an option-taking module and adds its option.
  auto takeOptions = [&](CNX_AltrivonMatrixCard& card, const CStravelModule& module, int nClass, bool bAudioCounts,
                         LPCTSTR lpszOption) {
    stravelcards::TakeModule(card, nClass, module, bAudioCounts ? module.GetAudioInputs() : module.GetInputs(),
                             bAudioCounts ? module.GetAudioOutputs() : module.GetOutputs());
    AddInputOption(card, helper, module.GetClass(), lpszOption);
  };
  for (WORD slot : row.GetInputBoardSlots()) {
    CNX_AltrivonMatrixCard* card = Card(slot, true);
    if (!card) continue;
    const int ports = CopyPortsOnSlot(row.GetInputBoards(), slot);
    const CNX_AltrivonMatrixCard* detected = detectedCards.FindCard(slot, CStravelRouter::kInputCard);
    if (card->GetCardClassID() < 1) {
      if (!detected || detected->GetCardClass() == kStravelClassNoCard) {
        takeDefault(*card, ports);
      } else {
        CopyDetectedCard(*card, *detected);
        // A module the definitions lack gives too few inputs as well.
        const CStravelModule* module = FindModule(detected->GetCardClassID());
        if (!module || module->GetInputs() < ports) takeDefault(*card, ports);
      }
    } else if (const CStravelModule* q = FindModule(card->GetCardClassID())) {
      const bool options = q->GetSupportOptions() != 0;
      const int ownClass = q->IsAnalogVideoModule() ? 8 : card->GetCardClass();
      if (kind == 5) {
        if (options) {
          AddInputOption(*card, helper, card->GetCardClass(), "DX");
        } else if (q->IsDigitalVideoModule() || q->IsAnalogVideoModule()) {
          if (const CStravelModule* v = helper.FindOptionsModule(ownClass, 1, small))
            takeOptions(*card, *v, v->GetClass(), true, "DX");
        }
      } else if (kind == 6) {
        if (options) {
          AddInputOption(*card, helper, card->GetCardClass(), "Prescaler");
        } else if (q->IsTdmAudioModule()) {
          if (const CStravelModule* v = helper.FindOptionsModule(cls, 1, small))
            takeOptions(*card, *v, v->GetClass(), true, "Prescaler");
        } else {
          const CStravelModule* v = helper.FindOptionsModule(card->GetCardClass(), 1, small);
          if (!v) v = helper.FindOptionsModule(8, 1, small);
          if (v) takeOptions(*card, *v, v->GetClass(), false, "Prescaler");
        }
      } else if (CopyIsVideoCardRow(row)) {
        if (!options && q->IsTdmAudioModule()) {
          if (const CStravelModule* v = helper.FindOptionsModule(cls, 1, small)) takeOptions(*card, *v, cls, true, "DX");
          else stravelcards::TakeModule(*card, q->GetClass(), *q, q->GetInputs(), q->GetOutputs());
        }
      } else if (kind == 2) {
        if (!options && (q->IsDigitalVideoModule() || q->IsAnalogVideoModule())) {
          if (const CStravelModule* v = helper.FindOptionsModule(ownClass, 1, small))
            takeOptions(*card, *v, v->GetClass(), true, "DX");
        } else if (q->IsAudioModule() && defaultModule) {
          stravelcards::TakeModule(*card, cls, *defaultModule, defaultModule->GetInputs(), defaultModule->GetOutputs());
        }
      }
    }
    if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(slot)) {
      d->m_nSelectable = 1;
      d->m_strCaption = card->GetCardClassName();
      if (CStravelSlotMap::MatchesDetected(*card, detectedCards, CStravelRouter::kInputCard)) d->m_byImageFlags &= ~0x02;
      else d->m_byImageFlags |= 0x02;
    }
  }
}

void CStravelMatrixPage::CopyDetectedOutputCards(const CMatrixDisplayInfo& row) {
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  const CNX_AltrivonMatrixCardManager& detectedCards = *m_pFrame->GetDetectedCards();
  const int kind = row.GetMatrixKind();
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const int small = SmallFrame();
  const bool pallasto = CopyIsPallastoKind(kind);
  int mode1 = -1, mode0 = -1;
  helper.FindMultiviewerModules(mode1, mode0);
  const CStravelModule* wide = FindModule(mode1);
  const CStravelModule* narrow = FindModule(mode0);
  std::vector<WORD> viewerOptions;
  if (pallasto && narrow) {
    CWordArray ids;
    CStringArray names;
    helper.GetOutputSubmodules(narrow->GetClass(), ids, names);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) viewerOptions.push_back(ids[i]);
  }
  const std::vector<WORD>& slots = row.GetOutputBoardSlots();
  int running = 3;
  for (size_t i = 0; i < slots.size(); ++i) {
    const WORD slot = slots[i];
    const int ports = CopyPortsOnSlot(row.GetOutputBoards(), slot);
    const bool fourth = i % 4 == 3;
    const CNX_AltrivonMatrixCard* detected = detectedCards.FindCard(slot, CStravelRouter::kOutputCard);
    CNX_AltrivonMatrixCard* card = Card(slot, false);
    if (card && card->GetCardClass() == kStravelClassNoCard) {
      const int detectedModule = detected ? detected->GetCardClassID() : -1;
      if (pallasto) {
        if (detected && ((detectedModule == mode1 && fourth) || (detectedModule == mode0 && !fourth))) {
          CopyDetectedCard(*card, *detected);
        } else if (const CStravelModule* m = fourth ? wide : narrow) {
          stravelcards::TakeModule(*card, m->GetClass(), *m, m->GetAudioInputs(), m->GetAudioOutputs(), viewerOptions);
          card->SetBackPanelFlags(0);
        }
      } else if (ports > 0) {
        const bool previousHasPorts = i > 0 && CopyPortsOnSlot(row.GetOutputBoards(), slots[i - 1]) > 0;
        const CStravelModule* module = detected && detected->GetCardClass() != kStravelClassNoCard
                                           ? FindModule(detectedModule)
                                           : nullptr;
        const bool dual = module && module->GetDualOutput() != 0;
        if (module && (i == 0 || (!previousHasPorts && dual) || (previousHasPorts && !dual))) {
          CopyDetectedCard(*card, *detected);
        } else if (i == 0 || previousHasPorts) {
          if (const CStravelModule* m = helper.FindModuleByTraits(cls, small, kind == 2 ? 1 : 0, 0)) {
            stravelcards::TakeModule(*card, cls, *m, m->GetInputs(), m->GetOutputs());
            card->SetBackPanelFlags(0);
          }
        } else if (const CStravelModule* m = helper.FindDualOutputModule(cls, small)) {
          stravelcards::TakeModule(*card, cls, *m, m->GetInputs(), m->GetOutputs());
          card->SetBackPanelFlags(7);
        }
      } else {
        stravelcards::CoverCard(*card, cls);
        card->ClearPluginOptions();
        card->SetBackPanelFlags(14);
      }
    }
    CRNodeData* d = m_pMap->Outputs().FindNodeByValue(slot);
    if (!d) continue;
    d->m_nSelectable = 0;
    if (pallasto) {
      d->m_nLayoutState = fourth ? 6 : running++;
      if (fourth) running = 3;
      d->m_strCaption = " ";
      d->m_byImageFlags = 0;
      if (!fourth) continue;
    } else {
      d->m_nLayoutState = 0;
      if (card && card->GetBackPanelFlags() == 14) {
        d->m_nLayoutState = 2;
        d->m_strCaption = " ";
        d->m_byImageFlags = 0;
        continue;
      }
      if (card && card->GetBackPanelFlags() == 7) d->m_nLayoutState = 1;
    }
    if (!card) continue;
    if (CStravelSlotMap::MatchesDetected(*card, detectedCards, CStravelRouter::kOutputCard)) d->m_byImageFlags &= ~0x02;
    else d->m_byImageFlags |= 0x02;
    if (detectedCards.IsCardUsable(slot, CStravelRouter::kOutputCard)) d->m_byImageFlags |= 0x01;
    else d->m_byImageFlags &= ~0x01;
    d->m_strCaption = card->GetCardClassName();
  }
}
