// The Configured Matrices page's commands on slots that matrices use:
// Assign and Unassign of the selected slots (plain rows and the Pallasto
// set), a row's format from its "Format" cell, the cards' sync and audio
// reference, redundant switching and double density, Change Format with
// the card selection, Dual Output and the cards' Parameter Settings. Each
// keeps the rows, the frame copy's configured cards and the slot nodes in
// step.
#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSubmodule.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelAddMatrix.h"
#include "editor/ui/families/stravel/StravelCardRules.h"
#include "editor/ui/families/stravel/StravelCardSel.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelIOCardPhysicals.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "editor/ui/families/stravel/StravelParameterDlgEx.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

using stravelplugins::HasAnalogVideoOption;
using stravelplugins::HasAudioOption;

// These kinds take the group path of OnAssignCommand, where a change of slots can spread to the
// partner rows of the set.
bool IsPallastoSet(int nKind) { return nKind == 4 || nKind == 5 || nKind == 6 || nKind == 8; }
// Rows of these kinds count audio channels on their inputs, for example 128 or 112 for a slot that
// gives a video row 8 or 7 ports.
bool IsTdmRowKind(int nKind) { return nKind == 2 || nKind == 5; }

// Selected nodes of a column (optionally only the assigned or free ones), in
// panel order.
std::vector<WORD> SelectedSlots(CRNodeListContainer& column, int nAssigned) {
  std::vector<WORD> slots;
  CRNodeListData* list = column.GetListData();
  for (int i = 0; list && i < list->GetCount(); ++i) {
    const CRNodeData* d = list->GetAt(i);
    if (!d->m_nSelected || !d->m_nSelectable) continue;
    // A negative nAssigned takes nodes in both states, 0 just the free ones and 1 just the
    // assigned ones.
    if (nAssigned >= 0 && (d->m_nAssigned != 0) != (nAssigned != 0)) continue;
    slots.push_back(static_cast<WORD>(d->m_nValue));
  }
  return slots;
}

CWordArray SlotArray(const std::vector<WORD>& v) {
  CWordArray a;
  for (WORD w : v) a.Add(w);
  return a;
}

// Keeps the order in which the card delivers its options. OnEditParameters compares two of these
// vectors directly, so the same options in a different order count as different.
std::vector<WORD> OptionsOf(const CNX_AltrivonMatrixCard& card) {
  CWordArray a;
  card.GetPluginOptions(a);
  return std::vector<WORD>(a.GetData(), a.GetData() + a.GetSize());
}

using stravelcards::CoverCard;
using stravelcards::EmptyCard;
using stravelcards::TakeModule;

// A multiviewer group takes four consecutive slots inside one block of 16. Position 12 is the last
// possible start, covering 12 to 15; from 13 the group would run into the next block. Slot 28 is a
// valid start because 28 % 16 is 12.
bool IsMultiviewerStart(int a) { return a % 16 < 13; }

}  // namespace

// ---------------------------------------------------------------------------
// Assign and Unassign

void CStravelMatrixPage::OnAssign() { OnAssignCommand(true); }
void CStravelMatrixPage::OnUnassign() { OnAssignCommand(false); }

// Shared body of both commands. The kind of the current row picks the plain or the group path; the
// offsets, tooltips, crosspoint usage and Add button are brought up to date afterwards, so they
// follow the changed rows and cards. Without a current row nothing happens.
void CStravelMatrixPage::OnAssignCommand(bool bAssign) {
  if (!m_pCurrent) return;
  const bool group = IsPallastoSet(m_pCurrent->GetMatrixKind());
  if (bAssign) group ? AssignGroupSlots() : AssignSlots();
  else group ? UnassignGroupSlots() : UnassignSlots();
  UpdatePallastoOutputOffsets();
  RefreshSlotToolTips();
  UpdateCrosspointUsage();
  EnableAddButton();
}

// Takes the free selected slots into the current row: inputs first, then outputs, then the other
// rows that share an input card changed on the way. For each slot the card is reprogrammed, kept
// or refused, and that choice also decides the port count handed to the row. Node, card and row
// have to change together here, because the later commands read all three.
void CStravelMatrixPage::AssignSlots() {
  CMatrixDisplayInfo& row = *m_pCurrent;
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const bool tdm = row.GetMatrixKind() == 2;
  const bool video = row.IsVideoKind() != 0;
  const int small = SmallFrame();
  const bool dense = m_pFrame->GetRedundantPath() == 1;
  // Analog video and optical rows look up their options module under the HD class. This matters
  // just for the fallback in moduleFor; the first lookup there uses the row's own class.
  const int optionsClass = cls == kStravelClassAnalogVideo || cls == kStravelClassOptical ? kStravelClassHd : cls;
  // Type 1 asks for an input module and type 0 for an output module. A module with exactly the
  // wanted traits wins over an options module. The result can still be null, and then empty slots
  // cannot be filled.
  auto moduleFor = [&](int nType) {
    const CStravelModule* m = helper.FindModuleByTraits(cls, small, tdm ? 1 : 0, nType);
    return m ? m : helper.FindOptionsModule(optionsClass, nType, small);
  };
  const CStravelModule* inModule = moduleFor(1);
  const CStravelModule* outModule = moduleFor(0);

  // Inputs.
  std::vector<WORD> accepted, counts, rejected, retyped;
  // The card becomes the class's first option module in its audio form,
  // with the "DX" plug-in; null when the class has none.
  auto toAudioForm = [&](CNX_AltrivonMatrixCard& card, int nClass, WORD slot) {
    const CStravelModule* x = helper.FindOptionsModule(nClass, 1, small);
    if (!x) return x;
    TakeModule(card, nClass, *x, x->GetAudioInputs(), x->GetAudioOutputs());
    if (const int dx = helper.FindInputSubmodule(nClass, "DX")) card.AddPluginOption(dx);
    // Noted only once the card has really changed, since the loop over the other rows at the end
    // recounts exactly these slots.
    retyped.push_back(slot);
    return x;
  };
  for (WORD s : SelectedSlots(m_pMap->Inputs(), 0)) {
    CNX_AltrivonMatrixCard* card = Card(s, true);
    if (!card) continue;
    // Stays at -1 when no branch below can use the card. The slot is then refused: its card is
    // left unchanged, its node stays free and the row does not get it.
    int count = -1;
    const CStravelModule* q = card->GetCardClassID() > 0 ? FindModule(card->GetCardClassID()) : nullptr;
    if (card->GetCardClassID() < 1) {
      if (inModule) {
        // Options left over from an earlier card would otherwise stay beside those of the new
        // module.
        card->ClearPluginOptions();
        if (tdm && inModule->GetSupportOptions()) {
          TakeModule(*card, cls, *inModule, inModule->GetAudioInputs(), inModule->GetAudioOutputs());
          if (const int dx = helper.FindInputSubmodule(cls, "DX")) card->AddPluginOption(dx);
          // Redundant path 1 lowers the count of an options module: a TDM row gets 112 channels
          // for the slot instead of the module's own number, and a video row gets 7 ports in the
          // branch below.
          count = dense ? 112 : inModule->GetAudioInputs();
        } else {
          TakeModule(*card, cls, *inModule, inModule->GetInputs(), inModule->GetOutputs());
          count = dense && inModule->GetSupportOptions() ? 7 : inModule->GetInputs();
        }
      }
    } else if (!q) {
      // A module the definitions do not know: the slot keeps its card.
    } else if (video) {
      // A video row cannot use a pure TDM audio card as it is. The card becomes an options module
      // of the row's class with the "DX" plug-in, which carries video and keeps the audio
      // available to other rows.
      if (q->IsTdmAudioModule()) {
        if (const CStravelModule* x = toAudioForm(*card, cls, s)) count = dense ? 7 : x->GetInputs();
      } else {
        count = dense && q->GetSupportOptions() ? 7 : q->GetInputs();
      }
    } else if (tdm) {
      if (!q->IsDigitalVideoModule() && !q->IsAnalogVideoModule()) {
        // The card carries no video here. A plain audio card is exchanged for the row's input
        // module when there is one; other cards keep their module and the row counts the inputs
        // they have.
        if (q->IsAudioModule() && inModule) {
          TakeModule(*card, cls, *inModule, inModule->GetInputs(), inModule->GetOutputs());
          count = inModule->GetInputs();
        } else {
          count = q->GetInputs();
        }
      } else {
        // A video card in a TDM row gets its audio form within its own class, so a video row on
        // the same slot keeps its kind of card. An analog video card goes to the HD class instead.
        const int own = q->IsAnalogVideoModule() ? kStravelClassHd : card->GetCardClass();
        if (const CStravelModule* x = toAudioForm(*card, own, s)) count = dense ? 112 : x->GetAudioInputs();
      }
    } else {
      // Rows that are neither video nor TDM take the card unchanged and just count its ports.
      count = dense && q->GetSupportOptions() ? 7 : 8;
    }
    if (count < 0) {
      rejected.push_back(s);
      continue;
    }
    if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nAssigned = 1;
    accepted.push_back(s);
    counts.push_back(static_cast<WORD>(count));
  }
  if (!accepted.empty()) {
    row.UpdateInputBoards(accepted, counts, CStravelTypeHelper(row.GetFormat()).GetInputSignalType(), FALSE, m_pFrame,
                          TRUE);
    // The row's monitor entry follows the same slots; -1 means that the row has none. The last
    // argument is 1 for adding slots and 0 in UnassignSlots for taking them away.
    if (row.GetAuxValue1() != -1) m_pSheet->SetMonitorInputs(row.GetAuxValue1(), SlotArray(accepted), 1);
  }
  for (WORD s : rejected)
    if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nSelected = 0;

  // Outputs.
  std::vector<WORD> outs, outCounts;
  // Runs parallel to outs and outCounts. A carry of 0 marks the covered slot of a dual output
  // pair, which has back panel flags 14; other slots carry 1.
  std::vector<BYTE> carries;
  for (WORD s : SelectedSlots(m_pMap->Outputs(), 0)) {
    CNX_AltrivonMatrixCard* card = Card(s, false);
    if (!card) continue;
    int count = 0;
    BYTE carry = 1;
    if (tdm && card->GetCardClassID() > 0) {
      // A TDM row accepts an output card that is already there without reprogramming it and counts
      // the outputs the card reports.
      count = card->GetNumPhysOuts();
    } else if (outModule) {
      card->SetCardClass(cls);
      if (card->GetBackPanelFlags() == 14) {
        CoverCard(*card, cls);
        count = outModule->GetOutputs();
        carry = 0;
      } else {
        // A TDM row gets here only with an empty slot. A plain row also reprograms a card that is
        // already in place, so options of the former module have to go first.
        card->ClearPluginOptions();
        if (tdm && outModule->GetSupportOptions()) {
          TakeModule(*card, cls, *outModule, outModule->GetAudioInputs(), outModule->GetAudioOutputs());
          if (const int mx = helper.FindOutputSubmodule(cls, "MX")) card->AddPluginOption(mx);
          count = outModule->GetAudioOutputs();
        } else {
          TakeModule(*card, cls, *outModule, outModule->GetInputs(), outModule->GetOutputs());
          count = outModule->GetOutputs();
        }
      }
    } else {
      // Without an output module for the class the slot stays free: neither its node nor the row
      // is touched.
      continue;
    }
    if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nAssigned = 1;
    outs.push_back(s);
    outCounts.push_back(static_cast<WORD>(count));
    carries.push_back(carry);
  }
  if (!outs.empty()) {
    row.UpdateOutputBoards(outs, carries, outCounts, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), FALSE,
                           m_pFrame, TRUE);
    if (row.GetAuxValue1() != -1) m_pSheet->SetMonitorOutputs(row.GetAuxValue1(), SlotArray(outs), 1);
  }

  // Other rows on a retyped input slot count its new ports.
  for (CMatrixDisplayInfo* other : GetRows()) {
    if (other == &row) continue;
    const int kind = other->GetMatrixKind();
    if (kind != 1 && kind != 2 && kind != 4 && kind != 5 && kind != 8) continue;
    std::vector<WORD> slots, again;
    for (WORD s : retyped) {
      int length = 0;
      // A length of 0 means the other row has no ports on this slot, so there is nothing to
      // recount.
      if (other->FindInputBoardRun(s, length) >= 0 && length > 0) {
        slots.push_back(s);
        // One card feeds both kinds of rows. After a slot has been retyped, a video row counts 8
        // ports and a TDM row 128 on it; with redundant path 1 these are 7 and 112.
        again.push_back(static_cast<WORD>(IsTdmRowKind(kind) ? (dense ? 112 : 128) : (dense ? 7 : 8)));
      }
    }
    if (slots.empty()) continue;
    other->UpdateInputBoards(slots, again, CStravelTypeHelper(other->GetFormat()).GetInputSignalType(), FALSE, m_pFrame,
                             TRUE);
    RefreshRowCells(*other);
  }
  // Checked after both columns are finished, so the mark reflects the final cards of the row.
  row.SetMixedFormat(CheckRowCardClasses(row));
  RefreshRowCells(row);
  ShowCardCount(true);
  ShowCardCount(false);
}

// Releases the assigned selected slots of the current row. A card is emptied only when no other
// row uses its slot: an input shared by a video and a TDM row leaves this row but keeps its module
// for the other one.
void CStravelMatrixPage::UnassignSlots() {
  CMatrixDisplayInfo& row = *m_pCurrent;
  std::vector<WORD> ins = SelectedSlots(m_pMap->Inputs(), 1);
  std::vector<WORD> inCounts;
  for (WORD s : ins) {
    CNX_AltrivonMatrixCard* card = Card(s, true);
    // Read before the card may be emptied below, because the row is told how many ports it gives
    // up. A position without a card counts 0.
    inCounts.push_back(static_cast<WORD>(card ? card->GetNumPhysIns() : 0));
    if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nAssigned = d->m_nSelected = 0;
    if (card && !IsSlotUsedByOtherRow(row.GetRowID(), s, true)) EmptyCard(*card);
  }
  if (!ins.empty()) {
    row.UpdateInputBoards(ins, inCounts, CStravelTypeHelper(row.GetFormat()).GetInputSignalType(), TRUE, m_pFrame, TRUE);
    if (row.GetAuxValue1() != -1) m_pSheet->SetMonitorInputs(row.GetAuxValue1(), SlotArray(ins), 0);
  }
  std::vector<WORD> outs = SelectedSlots(m_pMap->Outputs(), 1);
  std::vector<WORD> outCounts;
  std::vector<BYTE> carries;
  for (WORD s : outs) {
    CNX_AltrivonMatrixCard* card = Card(s, false);
    outCounts.push_back(static_cast<WORD>(card ? card->GetNumPhysOuts() : 0));
    // The covered half of a dual output pair goes back with the same carry of 0 that it was
    // assigned with.
    carries.push_back(card && card->GetBackPanelFlags() == 14 ? 0 : 1);
    if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nAssigned = d->m_nSelected = 0;
    if (card && !IsSlotUsedByOtherRow(row.GetRowID(), s, false)) {
      EmptyCard(*card);
      // Cleared in addition to the card, so that the freed slot no longer reads as half of a dual
      // output pair (7 or 14).
      card->SetBackPanelFlags(0);
    }
  }
  if (!outs.empty()) {
    row.UpdateOutputBoards(outs, carries, outCounts, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), TRUE,
                           m_pFrame, TRUE);
    if (row.GetAuxValue1() != -1) m_pSheet->SetMonitorOutputs(row.GetAuxValue1(), SlotArray(outs), 0);
  }
  row.SetMixedFormat(CheckRowCardClasses(row));
  RefreshRowCells(row);
  ShowCardCount(true);
  ShowCardCount(false);
}

// Assigns slots for the rows of the Pallasto set. Output slots are taken in groups of four, input
// slots by the rules of the current row's kind. The audio row is then built if a new input brings
// audio and none exists, and at the end the groups become multiviewer cards listed on the partner
// rows too. Nodes are marked before the rows are updated.
void CStravelMatrixPage::AssignGroupSlots() {
  CMatrixDisplayInfo& row = *m_pCurrent;
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  CMatrixDisplayInfo *video = nullptr, *audio = nullptr, *pips = nullptr;
  FindPallastoRows(video, audio, pips);
  CWordArray outOptions, inOptions;
  CStringArray names;
  helper.GetOutputSubmodules(kStravelClassMultiviewer, outOptions, names);
  const int kind = row.GetMatrixKind();
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const int small = SmallFrame();
  const bool dense = m_pFrame->GetRedundantPath() == 1;
  // The audio row (kind 5) swaps the two trait arguments. If neither this lookup nor the plain one
  // below finds a module, empty input slots are passed over, except on a kind 6 row, which does
  // not need x.
  const CStravelModule* x = helper.FindModuleByTraitsEx(cls, small, kind == 5 ? 1 : 0, kind == 5 ? 0 : 1, 1);
  if (!x) x = helper.FindModuleByTraits(cls, small, 0, 1);

  // Output groups: four free slots from a selected one, within 16.
  std::vector<WORD> groups;
  {
    std::vector<WORD> selected = SelectedSlots(m_pMap->Outputs(), 0), free;
    CRNodeListData* list = m_pMap->Outputs().GetListData();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (list->GetAt(i)->m_nSelectable && !list->GetAt(i)->m_nAssigned)
        free.push_back(static_cast<WORD>(list->GetAt(i)->m_nValue));
    for (WORD a : selected) {
      // A slot already taken by an earlier group starts none of its own: with 0 to 3 selected, 0
      // forms the group and 1, 2 and 3 are skipped.
      if (std::find(groups.begin(), groups.end(), a) != groups.end() || !IsMultiviewerStart(a)) continue;
      auto at = std::find(free.begin(), free.end(), a);
      if (at == free.end() || free.end() - at < 4) continue;
      // Neighbours in the free list need not be neighbours on the panel, so the numbers are
      // compared. From a selected slot 4, free slots 4, 5, 6, 7 make a group, while 4, 5, 7, 8 do
      // not. One selected slot is enough, as the other three just have to be free.
      if (at[1] == a + 1 && at[2] == a + 2 && at[3] == a + 3) groups.insert(groups.end(), at, at + 4);
    }
    for (WORD s : groups)
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nSelected = d->m_nAssigned = 1;
  }

  // Inputs.
  std::vector<WORD> accepted, counts, newModules;
  for (WORD s : SelectedSlots(m_pMap->Inputs(), 0)) {
    CNX_AltrivonMatrixCard* card = Card(s, true);
    if (!card) continue;
    const CStravelModule* t = card->GetCardClassID() > 0 ? FindModule(card->GetCardClassID()) : nullptr;
    // As in AssignSlots, -1 means refused. A card with a module is judged by what it can deliver
    // to this kind of row, an empty position by the module found above.
    int count = -1;
    if (t) {
      if (kind == 4 || kind == 8) {
        // Video rows of the set refuse cards that bring audio alone.
        if (!t->IsTdmAudioModule() && !t->IsAudioModule()) count = dense && t->GetSupportOptions() ? 7 : 8;
      } else if (kind == 5) {
        // The audio row counts 32 for a TDM audio card and 128 for an options card. The latter
        // needs the DX plug-in for it, so option 3 is added unless the card already has it.
        if (t->IsTdmAudioModule()) count = 32;
        else if (t->GetSupportOptions()) {
          count = 128;
          if (!card->HasPluginOptionDX(&helper)) card->AddPluginOption(3);
        }
      } else if (kind == 6 && t->IsDigitalVideoModule() && t->GetSupportOptions()) {
        // A kind 6 row takes one port per slot, and from cards in place it accepts just digital
        // video modules with option support. The "Prescaler" plug-in is added if the card's class
        // has one.
        count = 1;
        if (const int ps = helper.FindInputSubmodule(card->GetCardClass(), "Prescaler")) card->AddPluginOption(ps);
      }
    } else if (card->GetCardClassID() < 1) {
      if (kind == 6) {
        count = 1;
        if (const int ps = helper.FindInputSubmodule(cls, "Prescaler")) card->AddPluginOption(ps);
      } else if (x) {
        count = kind == 5 ? (dense ? 112 : x->GetInputs()) : (dense ? 7 : x->GetInputs());
        TakeModule(*card, cls, *x, x->GetInputs(), x->GetOutputs());
      }
    }
    if (count < 0) continue;
    if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nAssigned = 1;
    accepted.push_back(s);
    counts.push_back(static_cast<WORD>(count));
    // Runs parallel to accepted. A module ID of -1 would turn into 65535 in a WORD, so IDs below 0
    // are stored as 0.
    newModules.push_back(static_cast<WORD>(std::max(0, card->GetCardClassID())));
  }
  const int inSignal = CStravelTypeHelper(row.GetFormat()).GetInputSignalType();
  if (!accepted.empty()) {
    row.UpdateInputBoards(accepted, counts, inSignal, FALSE, m_pFrame, TRUE);
    // The partner row gets the same slots with the same counts: a kind 4 row passes its inputs to
    // the row found as pips, a kind 8 row to the video row. For the other kinds, or when the
    // partner does not exist, only the current row changes.
    CMatrixDisplayInfo* partner = kind == 4 ? pips : (kind == 8 ? video : nullptr);
    if (partner) partner->UpdateInputBoards(accepted, counts, inSignal, FALSE, m_pFrame, TRUE);
  }

  // The Pallasto audio row, when a new input brings audio.
  if (!audio && (video || kind == 6)) {
    // The first accepted input that brings audio is enough. The row built from it takes the
    // accepted slots whose cards have the DX option in one go, and the break keeps a second audio
    // row from being built.
    for (size_t i = 0; i < accepted.size(); ++i) {
      const CStravelModule* m = FindModule(newModules[i]);
      CNX_AltrivonMatrixCard* card = Card(accepted[i], true);
      if (!m || !(m->IsTDMCard() || (card && card->HasPluginOptionDX(&helper)))) continue;
      StravelNewMatrix fill;
      fill.nInputModule = m->GetId();
      for (WORD s : accepted)
        if (CNX_AltrivonMatrixCard* c = Card(s, true); c && c->HasPluginOptionDX(&helper)) fill.inputSlots.push_back(s);
      fill.inputPlugins = {3};
      // The audio row starts with the outputs the video row already has; the new groups are added
      // to it further down.
      if (video) fill.outputSlots = video->GetOutputBoardSlots();
      helper.FindMultiviewerModules(fill.nOutputModule, fill.nSecondOutputModule);
      fill.outputPlugins.assign(outOptions.GetData(), outOptions.GetData() + outOptions.GetSize());
      BuildPallastoAudioRow(fill);
      // Looked up again so that audio points to the row just built. Otherwise the output step
      // below would leave the new row without these groups.
      FindPallastoRows(video, audio, pips);
      break;
    }
  }

  // Output groups become multiviewer cards.
  if (!groups.empty()) {
    int mode1 = -1, mode0 = -1;
    helper.FindMultiviewerModules(mode1, mode0);
    const CStravelModule* main = FindModule(mode1);
    const CStravelModule* extension = FindModule(mode0);
    std::vector<WORD> own, audioCounts, videoCounts;
    for (size_t i = 0; i < groups.size(); ++i) {
      // The groups lie one after another in fours, so the index tells the place within a group.
      // For slots 4 to 7, slots 4, 5 and 6 get the extension module and slot 7 the main module.
      const CStravelModule* m = i % 4 == 3 ? main : extension;
      if (kind != 6)
        if (CNX_AltrivonMatrixCard* card = Card(groups[i], false); card && m) {
          TakeModule(*card, kStravelClassMultiviewer, *m, m->GetAudioInputs(), m->GetAudioOutputs());
          card->SetBackPanelFlags(0);
          card->SetPluginOptions(outOptions);
        }
      const int outputs = m ? m->GetOutputs() : 8;
      // Three counts are kept per slot: own is for the current row, the other two are for the
      // partner rows, depending on whether the partner is the audio row. If the module is not
      // defined, a video count of 8 is used.
      audioCounts.push_back(static_cast<WORD>(kind == 5 ? (extension ? extension->GetAudioOutputs() : 0) : 128));
      videoCounts.push_back(static_cast<WORD>(kind == 5 ? 8 : outputs));
      own.push_back(static_cast<WORD>(kind == 5 ? audioCounts.back() : outputs));
    }
    const std::vector<BYTE> carries(groups.size(), 1);
    const int sig = CStravelTypeHelper::kMultiviewerSignal;
    row.UpdateOutputBoards(groups, carries, own, sig, FALSE, m_pFrame, TRUE);
    for (CMatrixDisplayInfo* other : {video, pips, audio}) {
      // A kind 6 row keeps the groups to itself: it neither programs the cards above nor passes
      // the slots to its partners.
      if (!other || other == &row || kind == 6) continue;
      other->UpdateOutputBoards(groups, carries, other == audio ? audioCounts : videoCounts, sig, FALSE, m_pFrame, TRUE);
    }
  }
  UpdatePallastoOutputOffsets();
  for (CMatrixDisplayInfo* r : GetRows()) RefreshRowCells(*r);
  ShowCardCount(true);
  ShowCardCount(false);
}

// Takes the selected slots out of the whole Pallasto set, whichever of its rows is current,
// because the rows share their cards. The nodes are cleared once at the start; the rows are
// updated one by one after that.
void CStravelMatrixPage::UnassignGroupSlots() {
  const std::vector<WORD> ins = SelectedSlots(m_pMap->Inputs(), 1);
  const std::vector<WORD> outs = SelectedSlots(m_pMap->Outputs(), 1);
  for (WORD s : ins)
    if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nAssigned = d->m_nSelected = 0;
  for (WORD s : outs)
    if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nAssigned = d->m_nSelected = 0;
  // Collected before the loop over the rows and used for each row of the set. The output cards are
  // therefore emptied only after the last row has been updated.
  std::vector<WORD> outCounts;
  std::vector<BYTE> carries;
  for (WORD s : outs) {
    CNX_AltrivonMatrixCard* card = Card(s, false);
    outCounts.push_back(static_cast<WORD>(card ? card->GetNumPhysOuts() : 0));
    carries.push_back(card && card->GetBackPanelFlags() == 14 ? 0 : 1);
  }
  for (CMatrixDisplayInfo* row : GetRows()) {
    if (!IsPallastoSet(row->GetMatrixKind())) continue;
    // Just a kind 4 row reports the port counts of the input cards; the other rows of the set hand
    // in 0 for each slot.
    std::vector<WORD> inCounts(ins.size(), 0);
    if (row->GetMatrixKind() == 4)
      for (size_t i = 0; i < ins.size(); ++i) {
        CNX_AltrivonMatrixCard* card = Card(ins[i], true);
        inCounts[i] = static_cast<WORD>(card ? card->GetNumPhysIns() : 0);
        if (card && !IsSlotUsedByOtherRow(row->GetRowID(), ins[i], true)) EmptyCard(*card);
      }
    row->UpdateInputBoards(ins, inCounts, CStravelTypeHelper(row->GetFormat()).GetInputSignalType(), TRUE, m_pFrame,
                           TRUE);
    row->UpdateOutputBoards(outs, carries, outCounts, CStravelTypeHelper::kMultiviewerSignal, TRUE, m_pFrame, TRUE);
    RefreshRowCells(*row);
  }
  for (WORD s : outs)
    if (CNX_AltrivonMatrixCard* card = Card(s, false)) {
      EmptyCard(*card);
      card->SetBackPanelFlags(0);
    }
  ShowCardCount(true);
  ShowCardCount(false);
}

// ---------------------------------------------------------------------------
// A row's format from its "Format" cell

void CStravelMatrixPage::ChangeRowFormat(CMatrixDisplayInfo& row) {
  // Brings the cards and ports in line with the format already stored in the row. A TDM row (kind
  // 2) is left alone. If the new class has no input module, the method returns before any card or
  // port has changed, so the outputs are not converted on their own either.
  if (row.GetMatrixKind() == 2 || !m_pSheet) return;
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const int small = SmallFrame();
  const int optionsClass = cls == kStravelClassAnalogVideo || cls == kStravelClassOptical ? kStravelClassHd : cls;
  auto moduleFor = [&](int nType) {
    const CStravelModule* m = helper.FindModuleByTraits(cls, small, 0, nType);
    return m ? m : helper.FindOptionsModule(optionsClass, nType, small);
  };
  const CStravelModule* in = moduleFor(1);
  if (!in) return;
  const bool dense = m_pFrame->GetRedundantPath() == 1;
  std::vector<WORD> ins, counts;
  for (WORD s : row.GetInputBoardSlots()) {
    // A card shared with another row keeps its module, since that row still depends on it. The
    // slot is also left out of the port update, so its count stays as it was.
    if (IsSlotUsedByOtherRow(row.GetRowID(), s, true)) continue;
    if (CNX_AltrivonMatrixCard* card = Card(s, true)) {
      TakeModule(*card, cls, *in, in->GetInputs(), in->GetOutputs());
      card->ClearPluginOptions();
    }
    ins.push_back(s);
    counts.push_back(static_cast<WORD>(dense && in->GetSupportOptions() ? 7 : in->GetInputs()));
  }
  row.UpdateInputBoards(ins, counts, CStravelTypeHelper(row.GetFormat()).GetInputSignalType(), FALSE, m_pFrame, TRUE);
  const CStravelModule* out = moduleFor(0);
  // Set when a dual output pair has to be undone because the new module does not support pairs.
  // The output cards are then counted again at the end.
  bool unpaired = false;
  if (out) {
    std::vector<WORD> outs = row.GetOutputBoardSlots(), outCounts;
    std::vector<BYTE> carries;
    const CStravelModule* dual = out->GetSupportDual() ? helper.FindDualOutputModule(cls, small) : nullptr;
    for (WORD s : outs) {
      CNX_AltrivonMatrixCard* card = Card(s, false);
      int count = out->GetOutputs();
      BYTE carry = 1;
      if (card && out->GetSupportDual()) {
        // With dual support an existing pair survives the change of format. Its covered slot (14)
        // stays without ports, its card (7) takes the dual module of the new class, and a single
        // card takes the plain module. If the class has no dual module, the plain one serves for
        // both.
        if (card->GetBackPanelFlags() == 14) {
          CoverCard(*card, cls);
          count = 0;
          carry = 0;
        } else {
          const CStravelModule* m = card->GetBackPanelFlags() == 7 && dual ? dual : out;
          TakeModule(*card, cls, *m, m->GetInputs(), m->GetOutputs());
          count = m->GetOutputs();
        }
      } else if (card) {
        // Without dual support the pair is split and both slots get the plain module with ports of
        // their own. The covered slot lies above its partner, so for a covered slot 4 the partner
        // is slot 5. Its flags are cleared here too, and when slot 5 has its turn it is treated as
        // a single card.
        if (card->GetBackPanelFlags() == 14) {
          card->SetBackPanelFlags(0);
          if (CNX_AltrivonMatrixCard* next = Card(s + 1, false)) next->SetBackPanelFlags(0);
          m_pSheet->ClearDualOutputPair(s, s + 1);
          unpaired = true;
        } else if (card->GetBackPanelFlags() == 7) {
          card->SetBackPanelFlags(0);
        }
        TakeModule(*card, cls, *out, out->GetInputs(), out->GetOutputs());
      }
      outCounts.push_back(static_cast<WORD>(count));
      // A former covered slot is now passed with carry 1 and a full count, which gives it ports in
      // the row again.
      carries.push_back(carry);
    }
    // The ports are built anew from these counts.
    row.UpdateOutputBoards(outs, carries, outCounts, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), TRUE,
                           m_pFrame, FALSE);
    row.UpdateOutputBoards(outs, carries, outCounts, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), FALSE,
                           m_pFrame, TRUE);
  }
  CStravelTypeHelper types(row.GetFormat());
  row.SetPortSignalTypes(types.GetInputSignalType(), types.GetOutputSignalType());
  RefreshRowCells(row);
  RefreshSlotToolTips();
  // Counted once the nodes have their layouts again: the covered slot of an
  // undone pair holds a card of its own now.
  if (unpaired && &row == m_pCurrent) ShowCardCount(false);
}

void CStravelMatrixPage::ChangeGroupFormat(CMatrixDisplayInfo& row) {
  // Applies a new format to the Pallasto rows. Without a fitting input module the cards stay as
  // they are, but the rows still take the format.
  if (!m_pSheet) return;
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  const CStravelModule* in = m_pSheet->GetModuleHelper().FindModuleByTraitsEx(cls, SmallFrame(), 0, 1, 1);
  if (in)
    for (WORD s : row.GetInputBoardSlots())
      if (CNX_AltrivonMatrixCard* card = Card(s, true)) {
        // Only the identity of the module is exchanged. The numbers of physical ports and the
        // plug-in options of the card stay, so the rows need no new port counts.
        card->SetCardClass(cls);
        card->SetCardClassDescr(in->GetName());
        card->SetCardClassIDSyncParameters(in->GetId());
        card->SetCardGroupID(in->GetGroup());
      }
  for (CMatrixDisplayInfo* other : GetRows()) {
    const int kind = other->GetMatrixKind();
    // The audio row (kind 5) keeps its own format. On the other rows just the input signal types
    // are set, as the outputs of the set use the multiviewer signal.
    if (kind != 4 && kind != 6 && kind != 8) continue;
    other->SetFormat(row.GetFormat());
    other->SetInputSignalTypes(CStravelTypeHelper(row.GetFormat()).GetInputSignalType());
    RefreshRowCells(*other);
  }
  RefreshSlotToolTips();
}

// ---------------------------------------------------------------------------
// Card settings

void CStravelMatrixPage::OnSync(int nIndex, bool bAudioRef) {
  // Sets either the audio reference or the sync option on a number of cards. The menu's origin
  // decides which: 4 means the cards of the current row in both columns, 1 an input slot and 2 an
  // output slot. Other origins change nothing.
  if (!m_pFrame) return;
  auto set = [&](int slot, bool input) {
    if (CNX_AltrivonMatrixCard* card = Card(slot, input)) {
      if (bAudioRef) card->SetAudioRef(nIndex);
      else card->SetCardOptionFlags(nIndex);
    }
  };
  if (m_nMenuOrigin == 4) {
    if (!m_pCurrent) return;
    for (WORD s : m_pCurrent->GetOutputBoardSlots()) set(s, false);
    for (WORD s : m_pCurrent->GetInputBoardSlots()) set(s, true);
  } else if (m_nMenuOrigin == 1 || m_nMenuOrigin == 2) {
    const bool input = m_nMenuOrigin == 1;
    if (!m_pClickedNode || !m_pClickedNode->IsSelectable() || !m_pClickedNode->GetNodeData()) return;
    set(m_pClickedNode->GetNodeData()->m_nValue, input);
    // The clicked slot need not belong to the selection, so it is set on its own first. If it is
    // selected as well, it simply gets the same value twice.
    for (WORD s : SelectedSlots(input ? m_pMap->Inputs() : m_pMap->Outputs(), -1)) set(s, input);
  } else {
    return;
  }
  RefreshSlotToolTips();
}

void CStravelMatrixPage::OnRedundancy(UINT nId) {
  if (!m_pFrame) return;
  // ID_SWITCH_NONE clears both settings. Any other ID turns the first one on, and the switch-over
  // is 1 just for ID_SWITCH_NEXT.
  if (nId == ID_SWITCH_NONE) {
    m_pFrame->SetXpointRendEnable(0);
    m_pFrame->SetRedundantSwitchOver(0);
  } else {
    m_pFrame->SetXpointRendEnable(1);
    m_pFrame->SetRedundantSwitchOver(nId == ID_SWITCH_NEXT ? 1 : 0);
    // Redundant switching leaves no room for "8+1".
    if (m_pFrame->GetRedundantPath() == 2) {
      // Path 2 counts ports like a frame without density and path 1 counts 7 or 112 per slot, so
      // the inputs have to be counted again after this step.
      m_pFrame->SetRedundantPath(1);
      ApplyDoubleDensityToInputs();
    }
  }
  RefreshCrosspointNodes();
}

void CStravelMatrixPage::OnDoubleDensity(int nMode) {
  if (!m_pFrame) return;
  const int previous = m_pFrame->GetRedundantPath();
  if (nMode == 2) {
    // The counterpart of the rule in OnRedundancy: choosing mode 2 switches redundant switching
    // off, so the two are not left on together by either command.
    m_pFrame->SetXpointRendEnable(0);
    m_pFrame->SetRedundantSwitchOver(0);
  }
  m_pFrame->SetRedundantPath(nMode);
  // Port counts differ only between mode 1 and the others. Going from 0 to 2 needs no recount,
  // while 0 to 1 or 1 to 2 does. The mode itself is stored in each case.
  const bool changes = nMode == 1 ? previous != 1 : previous == 1;
  if (changes) ApplyDoubleDensityToInputs();
  RefreshCrosspointNodes();
}

// Recounts the input ports of the rows for the density mode now stored in the frame; callers
// therefore set the mode first. The cards themselves are only read.
void CStravelMatrixPage::ApplyDoubleDensityToInputs() {
  const int mode = m_pFrame->GetRedundantPath();
  for (CMatrixDisplayInfo* row : GetRows()) {
    // A kind 6 row counts one port per slot in either mode.
    if (row->GetMatrixKind() == 6) continue;
    const bool tdm = IsTdmRowKind(row->GetMatrixKind());
    std::vector<WORD> slots, counts;
    for (WORD s : row->GetInputBoardSlots()) {
      const CNX_AltrivonMatrixCard* card = Card(s, true);
      const CStravelModule* m = card && card->GetCardClassID() > 0 ? FindModule(card->GetCardClassID()) : nullptr;
      // The mode only affects modules with option support. Slots with other cards, or with none,
      // are left out of the update and keep their ports.
      if (!m || !m->GetSupportOptions()) continue;
      slots.push_back(s);
      // For a module with 8 inputs and 128 audio inputs, mode 1 gives a video row 7 and a TDM row
      // 112; the other modes give 8 and 128.
      counts.push_back(static_cast<WORD>(mode == 1 ? (tdm ? 112 : 7) : (tdm ? m->GetAudioInputs() : m->GetInputs())));
    }
    if (slots.empty()) continue;
    row->UpdateInputBoards(slots, counts, CStravelTypeHelper(row->GetFormat()).GetInputSignalType(), FALSE, m_pFrame,
                           TRUE);
    RefreshRowCells(*row);
  }
  UpdatePallastoOutputOffsets();
  // Comes last because the monitor page shows input ports that the loop above may have renumbered.
  if (m_pSheet && m_pSheet->GetMonitorPage()) m_pSheet->GetMonitorPage()->RefreshInputPortKinds();
}

void CStravelMatrixPage::RefreshCrosspointNodes() {
  // Covers the frame size codes of 128x128, 256x256 and 64x64; for 512x512 (8) nothing is done
  // here.
  if (m_nFrameSize == 6 || m_nFrameSize == 7 || m_nFrameSize == 9) UpdateCrosspointUsage();
}

// ---------------------------------------------------------------------------
// Change Format

void CStravelMatrixPage::OnChangeFormat() {
  // Opens the card selection with the modules and plug-ins of the selected slots as starting
  // values and applies the choice to cards and rows. Assigned and free slots both take part.
  // Nothing is changed before the dialog has ended with OK.
  if (!m_pCurrent || !m_pSheet) return;
  const std::vector<WORD> ins = SelectedSlots(m_pMap->Inputs(), -1);
  const std::vector<WORD> outs = SelectedSlots(m_pMap->Outputs(), -1);
  if (ins.empty() && outs.empty()) return;
  int inModule = -1, outModule = -1;
  std::vector<WORD> inPlugins, outPlugins;
  if (!ins.empty())
    if (const CNX_AltrivonMatrixCard* card = Card(ins.front(), true)) {
      inModule = card->GetCardClassID();
      inPlugins = OptionsOf(*card);
    }
  // Searches for the first output card that has a module. The covered slot of a pair has module ID
  // 0 after AddDualOutput, so with slots 4 and 5 paired the values come from slot 5.
  for (WORD s : outs)
    if (const CNX_AltrivonMatrixCard* card = Card(s, false); card && card->GetCardClassID() > 0) {
      outModule = card->GetCardClassID();
      outPlugins = OptionsOf(*card);
      break;
    }
  const bool pallasto = IsPallastoSet(m_pCurrent->GetMatrixKind());
  int format = m_pCurrent->GetFormat();
  // The input module decides the starting format when inputs are selected. For a Pallasto row with
  // outputs alone selected, nothing is looked up and the row's own format is offered.
  const int lookedUp = !ins.empty() ? inModule : (!pallasto ? outModule : -1);
  if (const CStravelModule* m = FindModule(lookedUp)) format = CStravelTypeHelper::TypeFromCardClass(m->GetClass());

  CStravelCardSel dlg(this);
  dlg.m_pHelper = &m_pSheet->GetModuleHelper();
  dlg.m_nSmallFrame = SmallFrame();
  dlg.m_nTdm = m_pCurrent->GetMatrixKind() == 2 ? 1 : 0;
  dlg.m_nMultiviewer = pallasto ? 1 : 0;
  dlg.m_nCurrentFormat = format;
  dlg.m_nCurrentInputModule = ins.empty() ? -1 : inModule;
  dlg.m_nCurrentOutputModule = outModule;
  dlg.m_currentInputPlugins = inPlugins;
  dlg.m_currentOutputPlugins = outPlugins;
  if (dlg.DoModal() != IDOK) return;
  const int newFormat = dlg.m_nFormat >= 0 ? dlg.m_nFormat : m_pCurrent->GetFormat();
  // The cards come first, then the rows that count their ports. Missing Pallasto rows are added
  // before the last update, so that the new rows get their port counts there as well.
  const bool split = ReprogramSelectedCards(newFormat, dlg.m_nInputModule, dlg.m_nOutputModule, ins, outs,
                                            dlg.m_inputPlugins, dlg.m_outputPlugins);
  UpdateRowPortCounts(newFormat, dlg.m_nInputModule, dlg.m_nOutputModule, ins, outs, dlg.m_inputPlugins,
                      dlg.m_outputPlugins);
  AddPallastoRowsForFormat(dlg.m_nInputModule, ins, dlg.m_inputPlugins);
  UpdatePallastoRowPortCounts(dlg.m_nInputModule, ins, dlg.m_inputPlugins);
  UpdatePallastoOutputOffsets();
  RefreshSlotToolTips();
  // The covered slot counts as a card of its own again once the nodes
  // follow the cards.
  if (split) ShowCardCount(false);
}

bool CStravelMatrixPage::ReprogramSelectedCards(int nFormat, int nInModule, int nOutModule,
                                                const std::vector<WORD>& ins, const std::vector<WORD>& outs,
                                                const std::vector<WORD>& inPlugins,
                                                const std::vector<WORD>& outPlugins) {
  // Puts the chosen modules into the selected cards without touching the rows; UpdateRowPortCounts
  // does that next. The result is true when a dual output pair was split, which tells the caller
  // to count the output cards again.
  const int cls = CStravelTypeHelper(nFormat).GetCardClass();
  CWordArray inOptions = SlotArray(inPlugins), outOptions = SlotArray(outPlugins);
  if (const CStravelModule* in = FindModule(nInModule)) {
    // The audio port numbers of a module apply only if an audio plug-in was chosen and the module
    // supports options. Otherwise its normal numbers are taken.
    const bool audio = HasAudioOption(inPlugins) && in->GetSupportOptions();
    for (WORD s : ins) {
      CNX_AltrivonMatrixCard* card = Card(s, true);
      if (!card || card->GetCardClass() == kStravelClassNoCard) continue;
      TakeModule(*card, cls, *in, audio ? in->GetAudioInputs() : in->GetInputs(),
                 audio ? in->GetAudioOutputs() : in->GetOutputs());
      card->SetPluginOptions(inOptions);
    }
  }
  const CStravelModule* out = FindModule(nOutModule);
  // Without a chosen output module only the inputs are reprogrammed, so no pair can have been
  // split.
  if (!out) return false;
  bool split = false;
  const bool audio = HasAudioOption(outPlugins) && out->GetSupportOptions();
  const int ins2 = audio ? out->GetAudioInputs() : out->GetInputs();
  const int outs2 = audio ? out->GetAudioOutputs() : out->GetOutputs();
  const CStravelModule* dual = m_pSheet->GetModuleHelper().FindDualOutputModule(cls, SmallFrame());
  for (size_t i = 0; i < outs.size(); ++i) {
    CNX_AltrivonMatrixCard* card = Card(outs[i], false);
    if (!card || card->GetCardClass() == kStravelClassNoCard) continue;
    const int flags = card->GetBackPanelFlags();
    if (out->GetSupportDual()) {
      // The module supports pairs, so existing ones are kept: 14 stays covered, and 7 takes the
      // dual module or, if the class has none, remains as it is. The chosen plug-ins go to single
      // cards only.
      if (flags == 14) {
        CoverCard(*card, out->GetClass());
      } else if (flags == 7) {
        if (dual) TakeModule(*card, out->GetClass(), *dual, dual->GetInputs(), dual->GetOutputs());
      } else {
        TakeModule(*card, out->GetClass(), *out, ins2, outs2);
        card->SetPluginOptions(outOptions);
      }
    } else if (out->GetMode() < 0 && card->GetCardClass() != kStravelClassMultiviewer) {
      // Reached for modules with a negative mode on cards outside the multiviewer class.
      // Multiviewer cards keep their module this way, even if they are part of the selection.
      TakeModule(*card, out->GetClass(), *out, ins2, outs2);
      card->SetPluginOptions(outOptions);
      if (flags == 14) {
        card->SetBackPanelFlags(0);
        if (i + 1 < outs.size()) m_pSheet->ClearDualOutputPair(outs[i], outs[i + 1]);
        split = true;
      } else if (flags == 7) {
        card->SetBackPanelFlags(0);
        split = true;
      }
    }
  }
  return split;
}

void CStravelMatrixPage::UpdateRowPortCounts(int nFormat, int nInModule, int nOutModule, const std::vector<WORD>& ins,
                                             const std::vector<WORD>& outs, const std::vector<WORD>& inPlugins,
                                             const std::vector<WORD>& outPlugins) {
  // Updates the ports of the plain rows (kinds 1 and 2) after their cards have been reprogrammed;
  // the Pallasto rows follow in UpdatePallastoRowPortCounts. Inputs and outputs are separate
  // passes, each skipped if no module was chosen or no slot of that column is selected.
  const bool dense = m_pFrame->GetRedundantPath() == 1;
  const CStravelTypeHelper types(nFormat);
  if (const CStravelModule* in = FindModule(nInModule); in && !ins.empty()) {
    for (CMatrixDisplayInfo* row : GetRows()) {
      const int kind = row->GetMatrixKind();
      if (kind != 1 && kind != 2) continue;
      std::vector<WORD> keep, counts, drop;
      for (WORD s : ins) {
        int length = 0;
        if (row->FindInputBoardRun(s, length) < 0) continue;
        int count = -1;
        // A TDM row needs audio. If the new module is no TDM audio module and has no audio option,
        // the count stays at -1 and the slot leaves the row. With the option the slot gives 112
        // channels under redundant path 1, else the module's audio inputs.
        if (kind == 2) {
          if (in->IsTdmAudioModule()) count = in->GetInputs();
          else if (in->GetSupportOptions() && HasAudioOption(inPlugins)) count = dense ? 112 : in->GetAudioInputs();
        } else {
          // Under redundant path 1 an options module gives a kind 1 row 7 ports. A TDM audio
          // module is counted as 8, not with its own number of inputs, which are audio channels.
          count = dense && in->GetSupportOptions() ? 7 : (in->IsTdmAudioModule() ? 8 : in->GetInputs());
        }
        if (count < 0) drop.push_back(s);
        else {
          keep.push_back(s);
          counts.push_back(static_cast<WORD>(count));
        }
      }
      if (keep.empty() && drop.empty()) continue;
      if (!drop.empty())
        row->UpdateInputBoards(drop, std::vector<WORD>(drop.size(), 0), types.GetInputSignalType(), TRUE, m_pFrame, FALSE);
      // The slots to drop are removed beforehand, so this call adds or recounts just those that
      // remain.
      row->UpdateInputBoards(keep, counts, types.GetInputSignalType(), FALSE, m_pFrame, TRUE);
      row->SetMixedFormat(CheckRowCardClasses(*row));
      RefreshRowCells(*row);
    }
  }
  if (const CStravelModule* out = FindModule(nOutModule); out && !outs.empty()) {
    for (CMatrixDisplayInfo* row : GetRows()) {
      const int kind = row->GetMatrixKind();
      if (kind != 1 && kind != 2) continue;
      std::vector<WORD> keep, counts, drop;
      std::vector<BYTE> carries;
      for (WORD s : outs) {
        int length = 0;
        // A slot can be listed in the row without having ports, as the covered slot of a dual
        // output pair is. The two facts are therefore asked separately.
        const bool ports = row->FindOutputBoardRun(s, length) >= 0 && length > 0;
        const bool listed = row->FindOutputBoardSlot(s) >= 0;
        if (!listed) continue;
        int count = -1;
        if (kind == 2 && ports) {
          if (out->IsTdmAudioModule()) count = out->GetOutputs();
          else if (out->GetSupportOptions() && HasAudioOption(outPlugins)) count = out->GetAudioOutputs();
        } else if (kind == 1 && ports) {
          count = out->IsTdmAudioModule() ? 8 : out->GetOutputs();
        } else if (kind == 1 && !out->GetSupportDual()) {
          // A covered slot whose new module knows no pairs gets ports of its own again. If the
          // module does support pairs, the slot is passed over and remains covered.
          count = out->GetOutputs();
        } else {
          continue;
        }
        if (count < 0) drop.push_back(s);
        else {
          keep.push_back(s);
          counts.push_back(static_cast<WORD>(count));
          carries.push_back(1);
        }
      }
      if (keep.empty() && drop.empty()) continue;
      if (!drop.empty())
        row->UpdateOutputBoards(drop, std::vector<BYTE>(drop.size(), 1), std::vector<WORD>(drop.size(), 0),
                                types.GetOutputSignalType(), TRUE, m_pFrame, FALSE);
      row->UpdateOutputBoards(keep, carries, counts, types.GetOutputSignalType(), FALSE, m_pFrame, TRUE);
      row->SetMixedFormat(CheckRowCardClasses(*row));
      RefreshRowCells(*row);
    }
  }
}

void CStravelMatrixPage::AddPallastoRowsForFormat(int nInModule, const std::vector<WORD>& ins,
                                                  const std::vector<WORD>& inPlugins) {
  // The new rows take the video row's format.
  const CStravelModule* in = FindModule(nInModule);
  // Adds the rows of the Pallasto set that the new input module and its plug-ins call for. An
  // analog video option leads to the double density row, an audio option or a TDM card to the
  // audio row. A row that already exists is not built again.
  if (ins.empty() || !in) return;
  bool hasAudio = false, hasDensity = false;
  CMatrixDisplayInfo* video = FindPallastoVideoRow(hasAudio, hasDensity);
  // Only a kind 4 video row is extended here, and only by the changed slots that it lists itself.
  if (!video || video->GetMatrixKind() != 4) return;
  std::vector<WORD> concerned;
  for (WORD s : ins)
    if (video->FindInputBoardSlot(s) >= 0) concerned.push_back(s);
  if (concerned.empty()) return;
  StravelNewMatrix fill;
  fill.nFormat = video->GetFormat();
  fill.inputSlots = concerned;
  fill.inputPlugins = inPlugins;
  fill.outputSlots = video->GetOutputBoardSlots();
  m_pSheet->GetModuleHelper().FindMultiviewerModules(fill.nOutputModule, fill.nSecondOutputModule);
  CWordArray ids;
  CStringArray names;
  m_pSheet->GetModuleHelper().GetOutputSubmodules(kStravelClassMultiviewer, ids, names);
  fill.outputPlugins.assign(ids.GetData(), ids.GetData() + ids.GetSize());
  if (HasAnalogVideoOption(inPlugins) && !hasDensity) BuildDoubleDensityRow(fill, video->GetInputCount());
  if ((HasAudioOption(inPlugins) || in->IsTDMCard()) && !hasAudio) {
    // Filled in for the audio row alone; the double density row above is built before a module is
    // set.
    fill.nInputModule = nInModule;
    BuildPallastoAudioRow(fill);
  }
}

void CStravelMatrixPage::UpdatePallastoRowPortCounts(int nInModule, const std::vector<WORD>& ins,
                                                     const std::vector<WORD>& inPlugins) {
  const CStravelModule* in = FindModule(nInModule);
  if (ins.empty() || !in) return;
  // Collects the changed slots used by rows of the set. A slot listed by both the video and the
  // audio row is entered twice, which is why the loops below look for duplicates.
  std::vector<WORD> concerned;
  for (CMatrixDisplayInfo* row : GetRows()) {
    const int kind = row->GetMatrixKind();
    if (kind != 4 && kind != 5 && kind != 6) continue;
    for (WORD s : ins)
      if (row->FindInputBoardSlot(s) >= 0) concerned.push_back(s);
  }
  if (concerned.empty()) return;
  const bool dense = m_pFrame->GetRedundantPath() == 1;
  std::vector<CMatrixDisplayInfo*> empty;
  for (CMatrixDisplayInfo* row : GetRows()) {
    const int kind = row->GetMatrixKind();
    std::vector<WORD> slots;
    for (WORD s : concerned)
      if (row->FindInputBoardSlot(s) >= 0 && std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
    // A kind 6 row goes on even if it has none of the slots yet, because it may gain them through
    // the new plug-ins.
    if (slots.empty() && kind != 6) continue;
    // The audio row takes its signal type from format 2 instead of its own stored format.
    const int sig = CStravelTypeHelper(kind == 5 ? 2 : row->GetFormat()).GetInputSignalType();
    bool remove = false;
    int count = 0;
    if (kind == 4) {
      // The video row loses slots whose new module delivers TDM audio only.
      remove = in->IsTdmAudioModule() != 0;
      count = dense && in->GetSupportOptions() ? 7 : (in->IsTdmAudioModule() ? 8 : in->GetInputs());
    } else if (kind == 6) {
      // Without an analog video option the slots leave this row; with it they are added or
      // confirmed, one port each.
      remove = !HasAnalogVideoOption(inPlugins);
      count = 1;
      // The slots this change concerns, whether the row has them or not.
      slots.clear();
      for (WORD s : concerned)
        if (std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
    } else if (kind == 5) {
      // Audio can come from a plug-in or from a TDM card. If the new choice has neither, the slots
      // leave the audio row.
      remove = !HasAudioOption(inPlugins) && !in->IsTDMCard();
      count = HasAudioOption(inPlugins) ? in->GetAudioInputs() : in->GetInputs();
    } else {
      continue;
    }
    row->UpdateInputBoards(slots, std::vector<WORD>(slots.size(), static_cast<WORD>(count)), sig, remove ? TRUE : FALSE,
                           m_pFrame, TRUE);
    // Rows of kinds 5 and 6 exist only as long as they have inputs. They are gathered here and
    // deleted after the loop, so that no row disappears while the rows are being walked. A kind 4
    // row stays even when empty.
    if ((kind == 5 || kind == 6) && row->GetInputBoardSlots().empty()) empty.push_back(row);
    else RefreshRowCells(*row);
  }
  DeleteRowsWhere([&empty](const CMatrixDisplayInfo& r) {
    return std::find(empty.begin(), empty.end(), &r) != empty.end();
  });
  UpdateCrosspointUsage();
}

// ---------------------------------------------------------------------------
// Dual Output

void CStravelMatrixPage::OnDualOutput() {
  // Works as a switch on the clicked output slot: a slot that belongs to a pair has its pair
  // removed, a single one is paired with the slot above it. Both directions ask first, unless the
  // user has turned that question off.
  const CString name = m_pCurrent ? m_pCurrent->GetName() : CString("matrix");
  if (!m_pClickedNode || m_nMenuOrigin != 2 || !m_pClickedNode->GetNodeData() || !m_pSheet) return;
  CRNodeData& node = *m_pClickedNode->GetNodeData();
  const int s = node.m_nValue;
  CWinApp* app = AfxGetApp();
  // Layout state 1 is the slot holding the dual card, 2 the covered slot above it, and 0 a single
  // slot.
  if (node.m_nLayoutState == 1 || node.m_nLayoutState == 2) {
    if (!node.m_nAssigned) return;
    if (!m_nDualRemoveWarnOff) {
      const CString question = "Removing dual output will increase the total number of outputs in the " + name +
                               " and the physical references with the matrix's outputs will be reset to include"
                               " the additional outputs.  Are you sure you want to continue?";
      CWarningDlg warn("Matrix Editing", question, this);
      const INT_PTR answer = warn.DoModal();
      m_nDualRemoveWarnOff = warn.GetDontShowAgain();
      // Stored before the answer is checked, so the wish not to be asked again is kept even if the
      // user declines this time.
      if (app) app->WriteProfileInt(CStravelEditSheet::kProfileSection, "DisableDualOutputRemoveWarn", m_nDualRemoveWarnOff);
      if (answer != IDOK && answer != IDYES) return;
    }
    // For a pair on slots 4 and 5, clicking 5 (state 1) gives partner 4, and clicking 4 (state 2)
    // gives partner 5.
    const int partner = node.m_nLayoutState == 1 ? s - 1 : s + 1;
    RemoveDualOutput(s, partner);
    m_pSheet->ClearDualOutputPair(s, partner);
    RefreshSlotToolTips();
    return;
  }
  // The first slot of a block of 16 has no slot above it within its block: for slot 16 the one
  // above would be 15, in the block before.
  if (s % 16 == 0) return;
  const CNX_AltrivonMatrixCard* card = Card(s, false);
  const CStravelModule* module = card ? FindModule(card->GetCardClassID()) : nullptr;
  if (!module || !module->GetSupportDual()) {
    ShowMessageBox(this, kNoDualSupport, "Matrix Editing", MB_OK);
    return;
  }
  const CRNodeData* above = m_pMap->Outputs().FindNodeByValue(s - 1);
  // The slot above must be usable and not already be part of another pair. It may be assigned or
  // free; AddDualOutput handles both cases.
  if (!above || !above->m_nSelectable || above->m_nLayoutState != 0) {
    ShowMessageBox(this, kSlotAboveUnavailable, "Matrix Editing", MB_OK);
    return;
  }
  if (!node.m_nAssigned) return;
  if (!m_nDualAddWarnOff) {
    const CString question = "Adding dual output will decrease the total number of outputs in the " + name +
                             " and the physical references with the matrix's outputs will be reset.  Also, any"
                             " logical database mappings that reference to these lost outputs won't be available."
                             "  Are you sure you want to continue?";
    CWarningDlg warn("Matrix Editing", question, this);
    const INT_PTR answer = warn.DoModal();
    m_nDualAddWarnOff = warn.GetDontShowAgain();
    if (app) app->WriteProfileInt(CStravelEditSheet::kProfileSection, "DisableDualOutputAddWarn", m_nDualAddWarnOff);
    if (answer != IDOK && answer != IDYES) return;
  }
  AddDualOutput(s, s - 1);
  RefreshSlotToolTips();
  ShowCardCount(false);
  if (m_pCurrent) RefreshRowCells(*m_pCurrent);
  m_pSheet->SetDualOutputPair(s, s - 1);
}

// Makes nSlot the dual card and nAbove its covered slot. If the class has no dual module, nSlot
// keeps its plain one but the pair is formed all the same. Without a card object for both slots
// nothing changes.
void CStravelMatrixPage::AddDualOutput(int nSlot, int nAbove) {
  CMatrixDisplayInfo& row = *m_pCurrent;
  CNX_AltrivonMatrixCard* b = Card(nSlot, false);
  CNX_AltrivonMatrixCard* a = Card(nAbove, false);
  if (!a || !b) return;
  const int cls = CStravelTypeHelper(row.GetFormat()).GetCardClass();
  if (const CStravelModule* dual = m_pSheet->GetModuleHelper().FindDualOutputModule(cls, SmallFrame())) {
    b->SetCardClassDescr(dual->GetName());
    b->SetCardClassIDSyncParameters(dual->GetId());
    b->SetCardGroupID(dual->GetGroup());
  }
  // The covered card shares the class of its partner but has no module. With ID 0 it counts as an
  // empty position wherever module IDs are tested for being above 0.
  a->SetCardClass(b->GetCardClass());
  a->SetCardClassDescr("");
  a->SetCardClassIDSyncParameters(0);
  a->SetCardGroupID(0);
  CRNodeData* nodeA = m_pMap->Outputs().FindNodeByValue(nAbove);
  CRNodeData* nodeB = m_pMap->Outputs().FindNodeByValue(nSlot);
  // If the row already lists the slot above, its ports are taken out and the entry stays.
  // Otherwise the slot is added with carry 0 and count 0, so it belongs to the row without
  // supplying outputs.
  if (row.FindOutputBoardSlot(nAbove) >= 0) {
    a->SetNumPhysOuts(0);
    a->SetNumPhysIns(0);
    row.ReplaceOutputBoard(nAbove, -1, 0, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), m_pFrame);
  } else {
    if (nodeA) nodeA->m_nAssigned = 1;
    row.UpdateOutputBoards({static_cast<WORD>(nAbove)}, {0}, {0}, CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(),
                           FALSE, m_pFrame, FALSE);
  }
  // The two slots are one unit from now on, so the covered one takes over the selection state.
  if (nodeA && nodeB) nodeA->m_nSelected = nodeB->m_nSelected;
  SetOutputBackPanel(nSlot, 1);
  SetOutputBackPanel(nAbove, 2);
}

void CStravelMatrixPage::RemoveDualOutput(int nClicked, int nPartner) {
  const CRNodeData* clicked = m_pMap->Outputs().FindNodeByValue(nClicked);
  // Works out the roles before the back panels are reset below, since the layout state is what
  // tells the dual card from the covered slot. With slot 5 in state 1 and slot 4 as partner, pair
  // is 5 and covered is 4, whichever was clicked.
  const int pair = clicked && clicked->m_nLayoutState == 1 ? nClicked : nPartner;
  const int covered = pair == nClicked ? nPartner : nClicked;
  CNX_AltrivonMatrixCard* pairCard = Card(pair, false);
  CNX_AltrivonMatrixCard* coveredCard = Card(covered, false);
  if (!pairCard || !coveredCard) return;
  const CStravelModule* plain =
      m_pSheet->GetModuleHelper().FindModuleByTraits(pairCard->GetCardClass(), SmallFrame(), 0, 0);
  SetOutputBackPanel(pair, 0);
  SetOutputBackPanel(covered, 0);
  if (plain) {
    pairCard->SetCardClassDescr(plain->GetName());
    pairCard->SetCardClassIDSyncParameters(plain->GetId());
    pairCard->SetCardGroupID(plain->GetGroup());
    coveredCard->SetCardClassDescr(plain->GetName());
    coveredCard->SetCardClassIDSyncParameters(plain->GetId());
    coveredCard->SetCardGroupID(plain->GetGroup());
    // AddDualOutput can leave the covered card without ports, so it needs the count of the plain
    // module again.
    coveredCard->SetNumPhysOuts(plain->GetOutputs());
  }
  if (clicked && clicked->m_nAssigned && m_pCurrent && plain) {
    CMatrixDisplayInfo& row = *m_pCurrent;
    // The row regains the covered slot's outputs, now with carry 1. With a plain module of 8
    // outputs, the slot goes from none to 8.
    row.UpdateOutputBoards({static_cast<WORD>(covered)}, {1}, {static_cast<WORD>(plain->GetOutputs())},
                           CStravelTypeHelper(row.GetFormat()).GetOutputSignalType(), FALSE, m_pFrame, TRUE);
  }
  ShowCardCount(false);
  if (m_pCurrent) RefreshRowCells(*m_pCurrent);
}

// ---------------------------------------------------------------------------
// The I/O card physicals (reached by its command only)

void CStravelMatrixPage::OnAssignPhysicals() {
  CStravelIOCardPhysicals dlg(this);
  dlg.DoModal();
}

// "Parameter Settings...": the first selected card's parameters, edited for
// every selected card of the same module and options and copied to the
// others after OK. Output slots that hold no card of their own (an empty
// position or a multiviewer's extension) take no part; with none left
// there is no card to edit.
void CStravelMatrixPage::OnEditParameters() {
  if (!m_pSheet) return;
  static constexpr LPCTSTR kSameType = "Please select modules of the same type.";
  const std::vector<WORD> ins = SelectedSlots(m_pMap->Inputs(), -1);
  std::vector<WORD> slots = SelectedSlots(m_pMap->Outputs(), -1);
  // Inputs and outputs hold different modules, so a selection in both columns is turned down
  // before any card is looked at.
  if (!ins.empty() && !slots.empty()) {
    ShowMessageBox(this, kSameType, kSelectCaption, MB_OK);
    return;
  }
  const CStravelModuleHelper& helper = m_pSheet->GetModuleHelper();
  const bool input = !ins.empty();
  if (input) {
    slots = ins;
  } else {
    // If no extension module is defined, mode0 stays at -1. The test for 0 or more below keeps
    // cards with an ID of -1 from being mistaken for extensions.
    int mode1 = -1, mode0 = -1;
    helper.FindMultiviewerModules(mode1, mode0);
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [&](WORD s) {
                                 const CNX_AltrivonMatrixCard* card = Card(s, false);
                                 return !card || card->GetBackPanelFlags() == 14 ||
                                        (mode0 >= 0 && card->GetCardClassID() == mode0);
                               }),
                slots.end());
  }
  if (slots.empty()) return;
  CNX_AltrivonMatrixCard* reference = Card(slots.front(), input);
  if (!reference) return;
  const std::vector<WORD> options = OptionsOf(*reference);
  for (std::size_t i = 1; i < slots.size(); ++i) {
    const CNX_AltrivonMatrixCard* card = Card(slots[i], input);
    // One card with another module or other options rejects the whole selection, because the
    // parameters of the first card are later copied to the rest as they are.
    if (!card || card->GetCardClassID() != reference->GetCardClassID() || OptionsOf(*card) != options) {
      ShowMessageBox(this, kSameType, kSelectCaption, MB_OK);
      return;
    }
  }
  const CStravelModule* module = helper.FindModule(reference->GetCardClassID());
  if (!module) return;
  std::vector<const CStravelSubmodule*> submodules;
  for (WORD id : options)
    if (const CStravelSubmodule* sub = helper.FindSubmodule(id)) submodules.push_back(sub);
  CStravelParameterDlgEx dlg(this);
  dlg.SetModule(module);
  // The dialog gets the parameters of the first selected card by pointer and not a copy made here,
  // so after OK that card already holds the result.
  dlg.SetParameters(&reference->GetParameterManager());
  dlg.SetSubmodules(submodules);
  dlg.SetParameterFile(reference->GetXmlName());
  dlg.SetSlots(SlotArray(slots));
  if (dlg.DoModal() != IDOK) return;
  for (WORD s : slots) {
    CNX_AltrivonMatrixCard* card = Card(s, input);
    // Passes over the first card itself, positions without a module and a card that reports the
    // same slot number as the first one.
    if (card && card != reference && card->GetCardClassID() > 0 && card->GetSlot() != reference->GetSlot())
      card->GetParameterManager() = reference->GetParameterManager();
  }
}
