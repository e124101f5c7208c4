// The Configured Matrices page's commands that make and delete matrices:
// "Add..." / "Add Matrix...", "Add Multiple Matrices...", "Add Pallasto
// PIPs", "Delete" and "Delete All", with the row builders and the cards
// of the slots they program and reset. Everything happens on the page's
// rows and the frame copy's configured cards; OK writes the rows.
#include <algorithm>
#include <array>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelCardClasses.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelAddMatrix.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/ui/families/stravel/StravelCardRules.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/ui/MessageBox.h"

namespace {

using stravelplugins::HasAnalogVideoOption;
using stravelplugins::HasAudioOption;

// Index 0 is "B" because the row's initial component takes the place of the first channel. The
// fifteen letters, which skip E, match the largest case in BuildMatrixRow: 8 stereo pairs or 16
// mono channels both add 15 components.
constexpr const char* kChannelLetters[15] = {"B", "C", "D", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"};
// Read with the same index as kChannelLetters, so channel B takes entry 0. Reordering one table
// means reordering the other.
constexpr COLORREF kChannelColours[16] = {0xFF0000, 0xFFFF,   0xFF00FF, 0x800000, 0x80FF00, 0x8000,   0xFFFF00, 0xA0E1,
                                          0x800080, 0xC387C3, 0x8700,   0xC300C3, 0xC38700, 0x87C3,   0xFF,     0xFF00};
// Counted from 1 as the builders name them.
constexpr COLORREF kAudioColours[17] = {0,        0xFF,     0xFF00,   0xFF0000, 0xFFFF,   0xFF00FF,
                                        0x800000, 0x80FF00, 0x8000,   0xFFFF00, 0xA0E1,   0x800080,
                                        0xC387C3, 0x80,     0x808000, 0x808080, 0x80FF80};
// Signal type given to both the inputs and the outputs of the extra AES and Pallasto audio
// components.
constexpr int kAudioChannelSignal = 22;

// The kinds that form one Pallasto set, as the builders below assign them: 4 for the video row, 5
// for audio, 6 for double density and 8 for PIPs. The rows of a set share slots, which is why slot
// checks and deletion treat them together.
bool IsPallasto(int nKind) { return nKind == 4 || nKind == 5 || nKind == 6 || nKind == 8; }
int InputSignal(int nFormat) { return CStravelTypeHelper(nFormat).GetInputSignalType(); }
int OutputSignal(int nFormat) { return CStravelTypeHelper(nFormat).GetOutputSignalType(); }

// Adds one more component to a row and hands the allocated object to the row's component manager.
// Its port counts start at zero, and the builders call this before they pass the slots to
// UpdateInputBoards and UpdateOutputBoards.
void AddComponent(CMatrixDisplayInfo& row, LPCTSTR lpszName, COLORREF colour, int nLevel, int nFirstIn, int nFirstOut,
                  int nInType, int nOutType) {
  auto* c = new CNX_Component;
  c->SetName(lpszName);
  c->SetColor(colour);
  c->SetLevel(nLevel);
  c->SetFirstInput(nFirstIn);
  c->SetFirstOutput(nFirstOut);
  c->SetInputCount(0);
  c->SetOutputCount(0);
  c->SetSignalTypes(nInType, nOutType);
  row.GetComponentManager()->AddComponent(c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Small helpers of the commands

int CStravelMatrixPage::IOSlotCount() const { return CStravelSlotMap::LayoutFor(m_nFrameSize).nIOSlots; }

// A negative id or a page without a sheet gives null. The callers take null as "no module on this
// side" and leave the cards or slots of that side alone.
const CStravelModule* CStravelMatrixPage::FindModule(int nId) const {
  return m_pSheet && nId >= 0 ? m_pSheet->GetModuleHelper().FindModule(nId) : nullptr;
}

// Looks the card up in the frame copy, so changes made through the pointer stay in that copy until
// OK. Null when the page has no frame, so callers test the result.
CNX_AltrivonMatrixCard* CStravelMatrixPage::Card(int nSlot, bool bInput) const {
  return m_pFrame ? m_pFrame->GetConfiguredCards()->FindCard(nSlot, bInput ? CStravelRouter::kInputCard
                                                                              : CStravelRouter::kOutputCard)
                  : nullptr;
}

// The row belongs to nobody until AddRow passes it to the list, so a builder has to do its checks
// for an early return before it calls this. Without a sheet the row id is -1.
CMatrixDisplayInfo* CStravelMatrixPage::NewRow(LPCTSTR lpszName) {
  auto* row = new CMatrixDisplayInfo;
  row->InitSingleComponent(lpszName);
  row->SetRowID(m_pSheet ? m_pSheet->AllocateRowId() : -1);
  return row;
}

// Called once the row has its slots and its cards are programmed, because the mixed-format flag is
// worked out here from the row as it stands. Returns the list index, which the commands pass on to
// AfterRowsChanged.
int CStravelMatrixPage::AddRow(CMatrixDisplayInfo* pRow) {
  pRow->SetMixedFormat(CheckRowCardClasses(*pRow));
  return m_pList->AddInfo(pRow, TRUE);
}

// Copies the row's slots into the linked monitor matrix, so it has to run after the board updates.
// The id it gets back is kept in AuxValue1, where the delete commands look for it; -1 there means
// that no monitor matrix is linked.
void CStravelMatrixPage::LinkMonitor(CMatrixDisplayInfo& row, int nLink) {
  if (!nLink || !m_pSheet) return;
  CWordArray ins, outs;
  for (WORD s : row.GetInputBoardSlots()) ins.Add(s);
  for (WORD s : row.GetOutputBoardSlots()) outs.Add(s);
  row.SetAuxValue1(m_pSheet->CreateLinkedMonitorMatrix(row.GetRowID(), ins, outs));
}

// Clears selection and focus on each row first, as SelectRow is only asked for the new row and
// earlier selections could otherwise remain.
void CStravelMatrixPage::SelectOnlyRow(int nRow) {
  for (int i = 0; i < m_pList->GetItemCount(); ++i) m_pList->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SelectRow(nRow);
}

// Finds the list line by comparing the stored row pointer, so it still works after lines have
// moved through deletions.
void CStravelMatrixPage::RefreshRowCells(CMatrixDisplayInfo& row) {
  for (int i = 0; i < m_pList->GetItemCount(); ++i)
    if (reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i)) == &row)
      for (UINT column : {kMatrixColName, kMatrixColInputs, kMatrixColOutputs, kMatrixColFormat, kMatrixColPartition})
        m_pList->RefreshCell(i, static_cast<int>(column));
}

// Common last step of the add and delete commands. A negative nSelect means there is no row to
// show: the selection is left as it is, while tooltips, crosspoint usage and buttons are still
// brought up to date.
void CStravelMatrixPage::AfterRowsChanged(int nSelect) {
  RefreshSlotToolTips();
  if (nSelect >= 0) {
    SelectOnlyRow(nSelect);
    ShowCurrentRow();
  }
  UpdateCrosspointUsage();
  EnableAddButton();
  EnableRowButtons();
}

// Goes from the last line to the first, since deleting a line moves the later ones up and a
// forward loop would skip the line after each deletion.
void CStravelMatrixPage::DeleteRowsWhere(const std::function<bool(const CMatrixDisplayInfo&)>& pred) {
  for (int i = m_pList->GetItemCount() - 1; i >= 0; --i) {
    auto* row = reinterpret_cast<CMatrixDisplayInfo*>(m_pList->GetItemData(i));
    if (!row || !pred(*row)) continue;
    // Dropped before the deletion so that m_pCurrent is not left pointing at a row that has gone.
    if (row == m_pCurrent) m_pCurrent = nullptr;
    m_pList->DeleteRow(i);
  }
}

// ---------------------------------------------------------------------------
// Bookkeeping the builders use

void CStravelMatrixPage::GetFreeSlotsForDialog(CWordArray& inputs, CWordArray& outputs, CStringArray& names) const {
  // Starts from the page's general free lists and then strikes out the slots held by rows. The
  // names are passed through unchanged.
  GetFreeSlots(inputs, outputs, names);
  // Unlike the enabling test, every slot of a row is used here.
  auto mark = [](CWordArray& list, const std::vector<WORD>& used) {
    // Backwards because RemoveAt shifts the entries behind it; the test `i-- > 0` visits size-1
    // down to 0 and does nothing for an empty list.
    for (INT_PTR i = list.GetSize(); i-- > 0;)
      if (std::find(used.begin(), used.end(), list[i]) != used.end()) list.RemoveAt(i);
  };
  for (const CMatrixDisplayInfo* row : GetRows()) {
    mark(inputs, row->GetInputBoardSlots());
    mark(outputs, row->GetOutputBoardSlots());
  }
}

// Any one member of the set is enough, so an audio or PIP row left on its own still counts as a
// multiviewer being present.
bool CStravelMatrixPage::HasPallastoRow() const {
  for (const CMatrixDisplayInfo* row : GetRows())
    if (IsPallasto(row->GetMatrixKind())) return true;
  return false;
}

// Each result is null when no row has that kind, and the last one wins if there are several.
// Double-density rows are not reported.
void CStravelMatrixPage::FindPallastoRows(CMatrixDisplayInfo*& pVideo, CMatrixDisplayInfo*& pAudio,
                                          CMatrixDisplayInfo*& pPips) const {
  pVideo = pAudio = pPips = nullptr;
  for (CMatrixDisplayInfo* row : GetRows()) {
    if (row->GetMatrixKind() == 4) pVideo = row;
    if (row->GetMatrixKind() == 5) pAudio = row;
    if (row->GetMatrixKind() == 8) pPips = row;
  }
}

// Returns the video row if there is one, otherwise an audio or double-density row that can stand
// for the set, otherwise null. The two flags are set from all rows, whichever row is returned.
CMatrixDisplayInfo* CStravelMatrixPage::FindPallastoVideoRow(bool& bHasAudio, bool& bHasDensity) const {
  bHasAudio = bHasDensity = false;
  CMatrixDisplayInfo* found = nullptr;
  for (CMatrixDisplayInfo* row : GetRows()) {
    const int kind = row->GetMatrixKind();
    if (kind == 5) bHasAudio = true;
    if (kind == 6) bHasDensity = true;
    // A video row replaces whatever was found, while kinds 5 and 6 replace anything except a video
    // row. Kinds in the order 5, 4, 6 return the 4; kinds 5, 6 return the 6, the later one.
    if (kind == 4 || ((kind == 5 || kind == 6) && (!found || found->GetMatrixKind() != 4))) found = row;
  }
  return found;
}

// Tells whether a card must stay because another row still needs it. The id has to belong to a row
// still in the list, as the row's kind is looked up there; with an unknown id, each row counts as
// another row.
bool CStravelMatrixPage::IsSlotUsedByOtherRow(int nRowId, int nSlot, bool bInput) const {
  const CMatrixDisplayInfo* self = nullptr;
  for (const CMatrixDisplayInfo* row : GetRows())
    if (row->GetRowID() == nRowId) self = row;
  // Only video and double-density rows look past the rest of their set, because deleting either
  // one removes the whole set. For an audio or PIP row the other members do count, so deleting it
  // leaves the cards it shares with the video row programmed.
  const bool pallastoSet = self && (self->GetMatrixKind() == 4 || self->GetMatrixKind() == 6);
  for (const CMatrixDisplayInfo* row : GetRows()) {
    if (row->GetRowID() == nRowId || (pallastoSet && IsPallasto(row->GetMatrixKind()))) continue;
    const std::vector<WORD>& slots = bInput ? row->GetInputBoardSlots() : row->GetOutputBoardSlots();
    if (std::find(slots.begin(), slots.end(), static_cast<WORD>(nSlot)) != slots.end()) return true;
  }
  return false;
}

// Places the outputs of the Pallasto rows again after their output slots have changed, by the same
// arithmetic as the builders. The PIP row is left out, as its first output does not depend on the
// number of output slots.
void CStravelMatrixPage::UpdatePallastoOutputOffsets() {
  const int small = m_nFrameSize == 9 ? 1 : 0;
  CMatrixDisplayInfo* video = nullptr;
  CMatrixDisplayInfo* density = nullptr;
  for (CMatrixDisplayInfo* row : GetRows()) {
    const int kind = row->GetMatrixKind();
    if (kind != 4 && kind != 5 && kind != 6) continue;
    // Counts the I/O slots that are not output slots of this row, one fewer in frame size 9. With
    // 16 I/O slots and 2 output slots in another frame size that is 14, so video starts at output
    // 14 * 8 = 112 and audio at 14 * 128 = 1792.
    const int groups = IOSlotCount() - static_cast<int>(row->GetOutputBoardSlots().size()) - small;
    row->SetFirstOutput(groups * (kind == 5 ? 128 : 8));
    row->ApplyFirstOutput(TRUE);
    if (kind == 4) video = row;
    if (kind == 6) density = row;
  }
  // The double-density inputs are numbered straight after the video inputs, so a change in the
  // video row's input count moves them. Nothing is applied when the offset is already right.
  if (video && density && density->GetFirstInput() != video->GetInputCount()) {
    density->SetFirstInput(video->GetInputCount());
    density->ApplyFirstInput(FALSE);
  }
}

// Modes 1 and 2 give the same flags, 7 and 14, that ProgramCardsForNewMatrix sets on the two cards
// of a dual-output pair. Any other mode clears them, and a slot without a card is ignored.
void CStravelMatrixPage::SetOutputBackPanel(int nSlot, int nMode) {
  if (CNX_AltrivonMatrixCard* p = Card(nSlot, false)) p->SetBackPanelFlags(nMode == 1 ? 7 : (nMode == 2 ? 14 : 0));
}

// ---------------------------------------------------------------------------
// Cards of a new matrix

namespace {
void ProgramCard(CNX_AltrivonMatrixCard& card, int nClass, const CStravelModule& module, int nIns, int nOuts,
                 const std::vector<WORD>& plugins) {
  stravelcards::TakeModule(card, nClass, module, nIns, nOuts, plugins);
}
}  // namespace

// Programs the configured cards for the dialog's result and takes their slots out of the map's
// choice. OnAddMatrix runs it before the row builders, because AddRow checks the card classes of
// the finished row.
void CStravelMatrixPage::ProgramCardsForNewMatrix(const StravelNewMatrix& m) {
  if (!m_pFrame) return;
  const int cls = CStravelTypeHelper(m.nFormat).GetCardClass();
  const CStravelModule* in = FindModule(m.nInputModule);
  if (!m.inputSlots.empty() && in) {
    // The audio port counts apply only if the chosen plugins include audio and the module supports
    // options; either one alone leaves the normal counts.
    const bool audio = HasAudioOption(m.inputPlugins) && in->GetSupportOptions();
    for (WORD s : m.inputSlots) {
      CNX_AltrivonMatrixCard* card = Card(s, true);
      // Only empty slots are programmed. A card that already has a class keeps its module, and its
      // node stays as it was.
      if (!card || card->GetCardClass() != kStravelClassNoCard) continue;
      ProgramCard(*card, cls, *in, audio ? in->GetAudioInputs() : in->GetInputs(),
                  audio ? in->GetAudioOutputs() : in->GetOutputs(), m.inputPlugins);
      if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nSelectable = 0;
    }
  }
  const CStravelModule* out = FindModule(m.nOutputModule);
  const CStravelModule* second = FindModule(m.nSecondOutputModule);
  if (!m.outputSlots.empty() && out) {
    const bool audio = HasAudioOption(m.outputPlugins) && out->GetSupportOptions();
    for (size_t i = 0; i < m.outputSlots.size(); ++i) {
      const WORD s = m.outputSlots[i];
      CNX_AltrivonMatrixCard* card = Card(s, false);
      if (!card || card->GetCardClass() != kStravelClassNoCard) continue;
      if (out->GetDualOutput()) {
        // Dual-output modules take slots in pairs: the odd position holds the module and the even
        // one before it is only covered. Slots 8 and 9 give a covered card in 8 with flags 14 and
        // the module in 9 with flags 7. BuildMatrixRow relies on the same order when it marks
        // which slots carry outputs.
        if (i % 2 == 1) {
          ProgramCard(*card, out->GetClass(), *out, audio ? out->GetAudioInputs() : out->GetInputs(),
                      audio ? out->GetAudioOutputs() : out->GetOutputs(), m.outputPlugins);
          card->SetBackPanelFlags(7);
        } else {
          stravelcards::CoverCard(*card, out->GetClass());
          card->ClearPluginOptions();
          card->SetBackPanelFlags(14);
        }
      } else if (out->GetMode() >= 0 && second) {
        // In each run of four slots the first three take the second module and the fourth takes
        // the output module. The position in the list decides this, not the slot number, so the
        // order of outputSlots matters.
        const CStravelModule& module = i % 4 == 3 ? *out : *second;
        ProgramCard(*card, kStravelClassMultiviewer, module, module.GetAudioInputs(), module.GetAudioOutputs(),
                    m.outputPlugins);
        card->SetBackPanelFlags(0);
      } else {
        ProgramCard(*card, out->GetClass(), *out, audio ? out->GetAudioInputs() : out->GetInputs(),
                    audio ? out->GetAudioOutputs() : out->GetOutputs(), m.outputPlugins);
        card->SetBackPanelFlags(0);
      }
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) d->m_nSelectable = 0;
    }
  }
  RefreshSlotToolTips();
}

// Empties the row's cards and frees their nodes. It has to run while the row is still in the list:
// it reads the row's slots, and IsSlotUsedByOtherRow finds the row's kind by its id.
void CStravelMatrixPage::UnprogramMatrixCards(const CMatrixDisplayInfo& row) {
  for (bool input : {true, false}) {
    for (WORD s : input ? row.GetInputBoardSlots() : row.GetOutputBoardSlots()) {
      // A shared slot is skipped whole, card and node alike, so the other row keeps its module.
      if (IsSlotUsedByOtherRow(row.GetRowID(), s, input)) continue;
      if (CNX_AltrivonMatrixCard* card = Card(s, input)) {
        stravelcards::EmptyCard(*card);
        if (!input) card->SetBackPanelFlags(0);
      }
      CRNodeListContainer& column = input ? m_pMap->Inputs() : m_pMap->Outputs();
      if (CRNodeData* d = column.FindNodeByValue(s)) {
        d->m_nSelected = d->m_nAssigned = 0;
        d->m_nSelectable = 1;
        d->m_nLayoutState = 0;
      }
    }
  }
  if (row.GetAuxValue1() != -1 && m_pSheet) m_pSheet->RemoveLinkedMonitorMatrix(row.GetAuxValue1());
}

// ---------------------------------------------------------------------------
// Row builders

int CStravelMatrixPage::BuildMatrixRow(const StravelNewMatrix& m) {
  // Builds the row of an ordinary or TDM matrix in a fixed order: levels and offsets, then extra
  // channel components, then slots, then the list. Returns the index of the new line.
  CMatrixDisplayInfo* row = NewRow(m.strName);
  std::array<bool, 16> used{};
  const bool table = m.nBreakAudio != 0;
  // Levels used by components of existing rows are collected only when audio is broken away.
  // Otherwise the table stays empty and levels are simply counted on, even if other rows use them.
  if (table)
    for (const CMatrixDisplayInfo* r : GetRows())
      for (int c = 0; c < r->GetComponentManager()->GetCount(); ++c) {
        const int level = r->GetComponentManager()->GetComponent(c)->GetLevel();
        if (level >= 0 && level < 16) used[static_cast<size_t>(level)] = true;
      }
  // The first free level after the current one (wrapping); the current
  // level plus one when none is free.
  auto nextLevel = [&](int current) {
    if (table)
      for (int k = 1; k <= 16; ++k) {
        const int level = (current + k) % 16;
        if (!used[static_cast<size_t>(level)]) {
          used[static_cast<size_t>(level)] = true;
          return level;
        }
      }
    // Reached without the table, or when all 16 levels are taken. The remainder wraps 15 round to
    // 0.
    return (current + 1) % 16;
  };
  int level = std::clamp(m.nLevel, 0, 15);
  if (table) {
    if (!used[static_cast<size_t>(level)]) {
      used[static_cast<size_t>(level)] = true;
    } else {
      int found = -1;
      // The wanted level is taken, so the next free one is used, wrapping past 15. If 3 and 4 are
      // in use and 3 was asked for, the row gets 5; if all 16 are in use it gets 0.
      for (int k = 1; k < 16 && found < 0; ++k)
        if (!used[static_cast<size_t>((level + k) % 16)]) found = (level + k) % 16;
      if (found >= 0) used[static_cast<size_t>(found)] = true;
      level = found >= 0 ? found : 0;
    }
  }
  row->SetLevel(level);
  row->SetFirstInput(m.nInputOffset);
  row->SetFirstOutput(m.nOutputOffset);
  // At this point the row has only its initial component. The channels added below get their own
  // level and the same offsets through AddComponent.
  row->ApplyLevel();
  row->ApplyFirstInput(FALSE);
  row->ApplyFirstOutput(FALSE);
  row->SetMatrixKind(m.nMatrixType);
  row->SetFormat(m.nFormat);
  const bool tdm = m.nMatrixType == StravelNewMatrix::kTdm;
  if (tdm) {
    int current = level;
    int letter = 0;
    // Adds the next lettered channel. With bNext it moves on to a new level first; without it the
    // channel stays on the level of the one before.
    auto channel = [&](bool bNext) {
      if (bNext) current = nextLevel(current);
      CString name;
      name.Format("Channel %s", kChannelLetters[letter]);
      AddComponent(*row, name, kChannelColours[letter], current, m.nInputOffset, m.nOutputOffset,
                   CMatrixDisplayInfo::kNewInputSignalType, CMatrixDisplayInfo::kNewOutputSignalType);
      ++letter;
    };
    if (m.nAudioType == StravelNewMatrix::kStereo) {
      // The initial component and channel B form the first pair, and each further pair adds two.
      // Two pairs from level 0, with only nBreakPairs set and no table, put B on 0 and both C and
      // D on 1. With nBreakChannels each channel gets a level of its own.
      const int pairs = std::clamp(m.nIndependent, 1, 8);
      channel(m.nBreakChannels != 0);
      for (int n = 2; n <= pairs; ++n) {
        channel(m.nBreakPairs != 0 || m.nBreakChannels != 0);
        channel(m.nBreakChannels != 0);
      }
      row->SetPartitionType(m.nBreakChannels ? 5 : (m.nBreakPairs ? 6 : 1));
    } else if (m.nAudioType == StravelNewMatrix::kMono) {
      // The initial component is the first mono channel, so n channels add n - 1 components. A
      // single channel adds none and leaves the partition type untouched.
      const int channels = std::clamp(m.nIndependent, 1, 16);
      for (int n = 2; n <= channels; ++n) channel(m.nBreakChannels != 0);
      if (channels > 1) row->SetPartitionType(m.nBreakChannels ? 5 : 1);
    }
  }
  const int mode = m_pFrame ? m_pFrame->GetRedundantPath() : 0;
  if (const CStravelModule* in = FindModule(m.nInputModule); in && !m.inputSlots.empty()) {
    int ports = in->GetInputs();
    // The order of the tests matters, as the audio form of a TDM matrix goes first. In redundant
    // path mode 1 a slot gives 112 ports for audio and 7 for other option modules; a TDM card in a
    // matrix that is not TDM counts 8.
    if (tdm && in->GetSupportOptions() && HasAudioOption(m.inputPlugins)) ports = mode == 1 ? 112 : in->GetAudioInputs();
    else if (!tdm && in->IsTDMCard()) ports = 8;
    else if (!tdm && in->GetSupportOptions() && mode == 1) ports = 7;
    row->UpdateInputBoards(m.inputSlots, std::vector<WORD>(m.inputSlots.size(), static_cast<WORD>(ports)),
                           InputSignal(m.nFormat), FALSE, m_pFrame, TRUE);
  }
  if (const CStravelModule* out = FindModule(m.nOutputModule); out && !m.outputSlots.empty()) {
    int ports = out->GetOutputs();
    if (tdm && out->GetSupportOptions() && HasAudioOption(m.outputPlugins)) ports = out->GetAudioOutputs();
    else if (!tdm && out->IsTDMCard()) ports = 8;
    std::vector<BYTE> carries(m.outputSlots.size(), 1);
    // The even positions of a dual-output module are the covered cards, so they are marked as
    // carrying no outputs. Slots 8 and 9 give the marks 0 and 1.
    if (out->GetDualOutput())
      for (size_t i = 0; i < carries.size(); i += 2) carries[i] = 0;
    row->UpdateOutputBoards(m.outputSlots, carries, std::vector<WORD>(m.outputSlots.size(), static_cast<WORD>(ports)),
                            OutputSignal(m.nFormat), FALSE, m_pFrame, TRUE);
  }
  const int index = AddRow(row);
  // The row is already in the list here, but the pointer is still good and the link reads the
  // slots set above.
  LinkMonitor(*row, m.nLinkMonitor);
  return index;
}

void CStravelMatrixPage::AddAudioRowSlots(CMatrixDisplayInfo& row, const StravelNewMatrix& m) {
  // Option modules carry their audio form: 112 ports in "7+1".
  const int mode = m_pFrame ? m_pFrame->GetRedundantPath() : 0;
  // Shared by the AES and Pallasto audio rows, whose format is 2. A side with no module or no
  // slots is left without boards.
  if (const CStravelModule* in = FindModule(m.nInputModule); in && !m.inputSlots.empty()) {
    const int ports = in->GetSupportOptions() ? (mode == 1 ? 112 : in->GetAudioInputs()) : in->GetInputs();
    row.UpdateInputBoards(m.inputSlots, std::vector<WORD>(m.inputSlots.size(), static_cast<WORD>(ports)),
                          InputSignal(2), FALSE, m_pFrame, TRUE);
  }
  if (const CStravelModule* out = FindModule(m.nOutputModule); out && !m.outputSlots.empty())
    row.UpdateOutputBoards(m.outputSlots, std::vector<BYTE>(m.outputSlots.size(), 1),
                           std::vector<WORD>(m.outputSlots.size(), static_cast<WORD>(out->GetAudioOutputs())),
                           CStravelTypeHelper::kMultiviewerSignal, FALSE, m_pFrame, TRUE);
}

// Adds the companion audio row of an ordinary matrix, but only when both sides have the audio
// option. Otherwise it returns -1 before any row has been allocated.
int CStravelMatrixPage::BuildAesRow(const StravelNewMatrix& m) {
  if (!HasAudioOption(m.inputPlugins) || !HasAudioOption(m.outputPlugins)) return -1;
  CMatrixDisplayInfo* row = NewRow("AES 1A");
  row->SetLevel(1);
  row->ApplyLevel();
  row->SetMatrixKind(2);
  row->SetFormat(2);
  static constexpr const char* kDigits[] = {"1", "2", "3", "4", "5"};
  // The row's own component is AES 1A on level 1, so the nine added here complete five pairs. For
  // i = 0 the name is 1B on level 2, for i = 1 it is 2A on level 3, and i = 8 ends with 5B on
  // level 10.
  for (int i = 0; i < 9; ++i) {
    CString name;
    // AES 1B, then 2A, 2B ... 5B.
    const bool b = i % 2 == 0;
    name.Format(b ? "AES %sB" : "AES %sA", kDigits[b ? i / 2 : (i + 1) / 2]);
    AddComponent(*row, name, kAudioColours[2 + i], 2 + i, m.nInputOffset, 0, kAudioChannelSignal, kAudioChannelSignal);
  }
  row->SetPartitionType(5);
  AddAudioRowSlots(*row, m);
  return AddRow(row);
}

// Builds the video row and, with it, the PIP row on the same slots. The index returned is that of
// the video row, so that is the one the command selects.
int CStravelMatrixPage::BuildPallastoVideoRow(const StravelNewMatrix& m, int& nInputCount) {
  CMatrixDisplayInfo* row = NewRow("Pallasto V");
  const int small = m_nFrameSize == 9 ? 1 : 0;
  // The outputs are placed by the slots in front of them, 8 for each. With 16 I/O slots and 2
  // output slots the first output is 112, or 104 in frame size 9, which counts one slot fewer.
  row->SetFirstOutput((IOSlotCount() - static_cast<int>(m.outputSlots.size()) - small) * 8);
  row->ApplyFirstOutput(FALSE);
  row->SetMatrixKind(4);
  row->SetFormat(m.nFormat);
  const int mode = m_pFrame ? m_pFrame->GetRedundantPath() : 0;
  if (const CStravelModule* in = FindModule(m.nInputModule); in && !m.inputSlots.empty()) {
    const int ports = mode == 1 && in->GetSupportOptions() ? 7 : in->GetInputs();
    row->UpdateInputBoards(m.inputSlots, std::vector<WORD>(m.inputSlots.size(), static_cast<WORD>(ports)),
                           InputSignal(m.nFormat), FALSE, m_pFrame, TRUE);
  }
  if (const CStravelModule* out = FindModule(m.nOutputModule); out && !m.outputSlots.empty())
    row->UpdateOutputBoards(m.outputSlots, std::vector<BYTE>(m.outputSlots.size(), 1),
                            std::vector<WORD>(m.outputSlots.size(), static_cast<WORD>(out->GetOutputs())),
                            CStravelTypeHelper::kMultiviewerSignal, FALSE, m_pFrame, TRUE);
  // Has to be read after the input boards are set. BuildDoubleDensityRow uses it as its first
  // input, so its inputs follow the video inputs.
  nInputCount = row->GetInputCount();
  const int index = AddRow(row);
  BuildPallastoPipRow(&m, *row);
  LinkMonitor(*row, m.nLinkMonitor);
  return index;
}

// pMatrix is null when the PIP row is added to a video row that already exists. The modules are
// then unknown and each slot is taken to have 8 ports.
void CStravelMatrixPage::BuildPallastoPipRow(const StravelNewMatrix* pMatrix, const CMatrixDisplayInfo& video) {
  CMatrixDisplayInfo* row = NewRow("Pallasto PIPs");
  const CNX_Component* first = video.GetComponentManager()->GetComponent(0);
  // Keeps the PIPs on the level of the video row's first component, or on 0 if it has none.
  row->SetLevel(first ? first->GetLevel() : 0);
  row->ApplyLevel();
  // Starts behind all I/O slots: with 16 slots that is 128, which is where two video output slots
  // of 8 starting at 112 end.
  row->SetFirstOutput((IOSlotCount() - (m_nFrameSize == 9 ? 1 : 0)) * 8);
  row->ApplyFirstOutput(FALSE);
  row->SetMatrixKind(8);
  row->SetFormat(video.GetFormat());
  const CStravelModule* in = pMatrix ? FindModule(pMatrix->nInputModule) : nullptr;
  const CStravelModule* out = pMatrix ? FindModule(pMatrix->nOutputModule) : nullptr;
  const std::vector<WORD>& ins = video.GetInputBoardSlots();
  const std::vector<WORD>& outs = video.GetOutputBoardSlots();
  row->UpdateInputBoards(ins, std::vector<WORD>(ins.size(), static_cast<WORD>(in ? in->GetInputs() : 8)),
                         InputSignal(video.GetFormat()), FALSE, m_pFrame, TRUE);
  row->UpdateOutputBoards(outs, std::vector<BYTE>(outs.size(), 1),
                          std::vector<WORD>(outs.size(), static_cast<WORD>(pMatrix ? (out ? out->GetOutputs() : 8) : 8)),
                          CStravelTypeHelper::kMultiviewerSignal, FALSE, m_pFrame, TRUE);
  AddRow(row);
}

// Returns -1 and adds nothing unless the input plugins include analog video. The row uses the same
// slots as the video row.
int CStravelMatrixPage::BuildDoubleDensityRow(const StravelNewMatrix& m, int nFirstInput) {
  if (!HasAnalogVideoOption(m.inputPlugins)) return -1;
  CMatrixDisplayInfo* row = NewRow("DoubleDensity");
  row->SetFirstInput(nFirstInput);
  row->SetFirstOutput((IOSlotCount() - static_cast<int>(m.outputSlots.size()) - (m_nFrameSize == 9 ? 1 : 0)) * 8);
  row->ApplyFirstInput(FALSE);
  row->ApplyFirstOutput(FALSE);
  row->SetMatrixKind(6);
  row->SetFormat(m.nFormat);
  // Each input slot adds one port here. If the video row has 16 inputs, the first input of this
  // row is 16, and two input slots fill 16 and 17.
  row->UpdateInputBoards(m.inputSlots, std::vector<WORD>(m.inputSlots.size(), 1), InputSignal(m.nFormat), FALSE,
                         m_pFrame, TRUE);
  const CStravelModule* out = FindModule(m.nOutputModule);
  row->UpdateOutputBoards(m.outputSlots, std::vector<BYTE>(m.outputSlots.size(), 1),
                          std::vector<WORD>(m.outputSlots.size(), static_cast<WORD>(out ? out->GetOutputs() : 8)),
                          CStravelTypeHelper::kMultiviewerSignal, FALSE, m_pFrame, TRUE);
  return AddRow(row);
}

int CStravelMatrixPage::BuildPallastoAudioRow(const StravelNewMatrix& m) {
  const CStravelModule* in = FindModule(m.nInputModule);
  // A TDM input card is accepted without the audio option; with neither there is no audio row and
  // the result is -1.
  if (!HasAudioOption(m.inputPlugins) && !(in && in->IsTDMCard())) return -1;
  CMatrixDisplayInfo* row = NewRow("Pallasto A");
  row->SetLevel(1);
  row->ApplyLevel();
  // Same placement as the video row but with 128 outputs for each slot: 14 slots in front give
  // 1792, and frame size 9 takes off 128.
  const int firstOut =
      (IOSlotCount() - static_cast<int>(m.outputSlots.size())) * 128 - (m_nFrameSize == 9 ? 128 : 0);
  row->SetFirstOutput(firstOut);
  row->ApplyFirstOutput(FALSE);
  row->SetMatrixKind(5);
  row->SetFormat(2);
  static constexpr const char* kLetters[] = {"A", "B", "C", "D", "F", "G", "H", "I"};
  // Makes eight pairs on levels 1 to 8. The row itself is "Pallasto A", so the first pass adds
  // only "Pallasto A2"; the second adds "Pallasto B" and "Pallasto B2" on level 2. With the row's
  // own component that makes 16.
  for (int k = 1; k <= 8; ++k) {
    CString name;
    if (k > 1) {
      name.Format("Pallasto %s", kLetters[k - 1]);
      AddComponent(*row, name, kAudioColours[k], k, m.nInputOffset, firstOut, kAudioChannelSignal, kAudioChannelSignal);
    }
    name.Format("Pallasto %s2", kLetters[k - 1]);
    AddComponent(*row, name, kAudioColours[k], k, m.nInputOffset, firstOut, kAudioChannelSignal, kAudioChannelSignal);
  }
  // The type that BuildMatrixRow also sets when only the pairs are broken, matching the two
  // components on each level.
  row->SetPartitionType(6);
  AddAudioRowSlots(*row, m);
  return AddRow(row);
}

// Programs the cards and adds the row for one matrix of "Add Multiple Matrices...". The modules
// are looked up by traits instead of being chosen by the user, and a side with no matching module
// gets neither cards nor slots, though the row is still added.
int CStravelMatrixPage::AddMatrixOfMultiple(LPCTSTR lpszName, int nLevel, const std::vector<WORD>& inputs,
                                            const std::vector<WORD>& outputs) {
  CMatrixDisplayInfo* row = NewRow(lpszName);
  row->SetLevel(nLevel);
  row->ApplyLevel();
  row->SetMatrixKind(1);
  row->SetFormat(9);
  const int cls = CStravelTypeHelper(9).GetCardClass();
  const CStravelModuleHelper* helper = m_pSheet ? &m_pSheet->GetModuleHelper() : nullptr;
  const CStravelModule* in = helper ? helper->FindModuleByTraits(cls, SmallFrame(), 0, 1) : nullptr;
  const CStravelModule* out = helper ? helper->FindModuleByTraits(cls, SmallFrame(), 0, 0) : nullptr;
  if (in) {
    // Cards are programmed here without testing for an empty card, so the caller has to pass slots
    // from its free lists.
    for (WORD s : inputs) {
      if (CNX_AltrivonMatrixCard* card = Card(s, true)) ProgramCard(*card, cls, *in, in->GetInputs(), in->GetOutputs(), {});
      if (CRNodeData* d = m_pMap->Inputs().FindNodeByValue(s)) d->m_nSelectable = 0;
    }
    row->UpdateInputBoards(inputs, std::vector<WORD>(inputs.size(), static_cast<WORD>(in->GetInputs())), 46, FALSE,
                           m_pFrame, TRUE);
  }
  if (out) {
    for (WORD s : outputs) {
      if (CNX_AltrivonMatrixCard* card = Card(s, false)) {
        ProgramCard(*card, cls, *out, out->GetInputs(), out->GetOutputs(), {});
        card->SetBackPanelFlags(0);
      }
      if (CRNodeData* d = m_pMap->Outputs().FindNodeByValue(s)) {
        d->m_nSelectable = 0;
        d->m_nLayoutState = 0;
      }
    }
    row->UpdateOutputBoards(outputs, std::vector<BYTE>(outputs.size(), 1),
                            std::vector<WORD>(outputs.size(), static_cast<WORD>(out->GetOutputs())), 44, FALSE,
                            m_pFrame, TRUE);
  }
  return AddRow(row);
}

// ---------------------------------------------------------------------------
// The commands

void CStravelMatrixPage::OnAddMatrix() {
  // Does nothing without a frame or when the list already holds kMaxRows rows.
  if (!m_pFrame || m_pList->GetItemCount() >= kMaxRows) return;
  CStravelAddMatrix dlg(SmallFrame(), this);
  if (m_pSheet) dlg.SetModuleHelper(&m_pSheet->GetModuleHelper());
  CWordArray inputs, outputs;
  CStringArray names, monitors;
  GetFreeSlotsForDialog(inputs, outputs, names);
  dlg.SetFreeSlots(inputs, outputs);
  dlg.SetMatrixNames(names);
  if (m_pSheet && m_pSheet->GetMonitorPage()) m_pSheet->GetMonitorPage()->GetMonitorMatrixNames(monitors);
  dlg.SetMonitorNames(monitors);
  // A matrix needs at least one free output slot; without one the command ends before the dialog
  // opens.
  if (outputs.GetSize() == 0) return;
  dlg.SetMultiviewerPresent(HasPallastoRow() ? 1 : 0);
  if (dlg.DoModal() != IDOK) return;
  // The result lives inside the dialog object, so the reference is good only while dlg is in
  // scope.
  const StravelNewMatrix& m = dlg.GetResult();
  ProgramCardsForNewMatrix(m);
  int index;
  if (m.nMatrixType == StravelNewMatrix::kMultiView) {
    int inputsOfVideo = 0;
    index = BuildPallastoVideoRow(m, inputsOfVideo);
    // The double-density and audio rows depend on the plugins chosen. Their -1 for "not added" is
    // ignored, because the selection goes to the video row.
    BuildDoubleDensityRow(m, inputsOfVideo);
    BuildPallastoAudioRow(m);
  } else {
    index = BuildMatrixRow(m);
    BuildAesRow(m);
  }
  AfterRowsChanged(index);
}

void CStravelMatrixPage::OnAddMultipleMatrices() {
  if (!m_pFrame) return;
  CStravelAddMultipleMatricesDlg dlg(this);
  CWordArray inputs, outputs;
  CStringArray names;
  GetFreeSlotsForDialog(inputs, outputs, names);
  // Two matrices are the least this command makes, and each needs an input and an output slot.
  if (inputs.GetSize() < 2 || outputs.GetSize() < 2) {
    ShowMessageBox(this, kNotEnoughIO, "Add Matrix", MB_OK | MB_ICONWARNING);
    return;
  }
  dlg.m_firstList.Copy(inputs);
  dlg.m_secondList.Copy(outputs);
  if (dlg.DoModal() != IDOK || dlg.m_nMatrixCount < 2) return;
  const int d = dlg.m_nMatrixCount;
  // The first name that no row has, searched from the row count plus one.
  int number = static_cast<int>(names.GetSize()) + 1;
  // After each clash the whole name list is searched again with the next number. With rows "Matrix
  // 1", "Matrix 2" and "Matrix 4" the search starts at 4, finds it taken and settles on 5.
  for (bool taken = true; taken;) {
    taken = false;
    CString candidate;
    candidate.Format("Matrix %d", number);
    for (INT_PTR i = 0; i < names.GetSize() && !taken; ++i) taken = names[i] == candidate;
    if (taken) ++number;
  }
  const int perIn = CStravelAddMultipleMatricesDlg::PerMatrix(static_cast<int>(inputs.GetSize()), d);
  const int perOut = CStravelAddMultipleMatricesDlg::PerMatrix(static_cast<int>(outputs.GetSize()), d);
  int level = dlg.m_nStartingLevel;
  int last = -1;
  for (int k = 0; k < d; ++k) {
    // Each matrix takes the next run of slots: with 3 for each, matrix k = 1 gets entries 3, 4 and
    // 5. Slots beyond the last full share stay free.
    std::vector<WORD> ins(inputs.GetData() + k * perIn, inputs.GetData() + (k + 1) * perIn);
    std::vector<WORD> outs(outputs.GetData() + k * perOut, outputs.GetData() + (k + 1) * perOut);
    CString name;
    name.Format("Matrix %d", number + k);
    last = AddMatrixOfMultiple(name, level, ins, outs);
    // Levels go up one for each matrix and stop at 15, so three matrices starting at 14 get 14, 15
    // and 15.
    if (!dlg.m_nSameLevel && level < 15) ++level;
  }
  AfterRowsChanged(last);
}

void CStravelMatrixPage::OnAddPallastoPips() {
  CMatrixDisplayInfo *video = nullptr, *audio = nullptr, *pips = nullptr;
  FindPallastoRows(video, audio, pips);
  // Needs a video row to copy slots, format and level from, and allows only one PIP row.
  if (!video || pips) return;
  BuildPallastoPipRow(nullptr, *video);
}

void CStravelMatrixPage::OnDeleteMatrix() {
  int index = -1;
  CMatrixDisplayInfo* row = m_pList->GetSafeHwnd() ? m_pList->GetSelectedInfo(index) : nullptr;
  if (!row) {
    ShowMessageBox(this, kSelectMatrix, kDeleteCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (ShowMessageBox(this, kDeleteQuestion, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Must come before DeleteRow, as it needs both the row's slots and its place in the list.
  UnprogramMatrixCards(*row);
  // Saved now because the row must not be read once it has been deleted, and the kind decides
  // below whether the set goes too.
  const int kind = row->GetMatrixKind();
  if (row == m_pCurrent) m_pCurrent = nullptr;
  m_pList->DeleteRow(index);
  // The video and double-density rows take the rest of the Pallasto set.
  if (kind == 4 || kind == 6) DeleteRowsWhere([](const CMatrixDisplayInfo& r) { return IsPallasto(r.GetMatrixKind()); });
  m_pCurrent = nullptr;
  m_pMap->ReleaseRowSlots(true);
  for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  // Shows the first remaining row, or passes -1 when the list has become empty.
  AfterRowsChanged(m_pList->GetItemCount() > 0 ? 0 : -1);
}

void CStravelMatrixPage::OnDeleteAllMatrices() {
  if (ShowMessageBox(this, kDeleteAllQuestion, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The linked monitor matrices go first, while the rows that hold their ids still exist.
  for (const CMatrixDisplayInfo* row : GetRows())
    if (row->GetMatrixKind() != 5 && row->GetMatrixKind() != 6 && row->GetAuxValue1() != -1 && m_pSheet)
      m_pSheet->RemoveLinkedMonitorMatrix(row->GetAuxValue1());
  if (m_pFrame) {
    // Works through the slots, not the rows, so a configured card is emptied even if no row lists
    // it.
    for (int s = 0; s < IOSlotCount(); ++s)
      for (bool input : {true, false}) {
        CNX_AltrivonMatrixCard* card = Card(s, input);
        if (!card || card->GetCardClass() == kStravelClassNoCard) continue;
        stravelcards::EmptyCard(*card);
        if (!input) card->SetBackPanelFlags(0);
        CRNodeListContainer& column = input ? m_pMap->Inputs() : m_pMap->Outputs();
        if (CRNodeData* d = column.FindNodeByValue(s)) {
          d->m_nSelectable = 1;
          d->m_nSelected = d->m_nAssigned = 0;
          d->m_nLayoutState = 0;
        }
      }
  }
  // Every node is free again, whatever its card held.
  for (CRNodeListContainer* column : {&m_pMap->Inputs(), &m_pMap->Outputs()}) {
    CRNodeListData* list = column->GetListData();
    // The null test is in the loop condition, so a column without list data is passed over.
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CRNodeData* d = list->GetAt(i);
      d->m_nSelectable = 1;
      d->m_nSelected = d->m_nAssigned = 0;
    }
  }
  // Cleared before the list drops its rows, so the page does not keep a pointer to one of them.
  m_pCurrent = nullptr;
  m_pList->DeleteAllInfos();
  for (int id : {IDC_ROW_NAME, IDC_OUTPUT_COUNT, IDC_INPUT_COUNT}) SetDlgItemText(id, "");
  AfterRowsChanged(-1);
}
