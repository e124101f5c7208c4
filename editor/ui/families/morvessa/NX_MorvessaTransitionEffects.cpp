/*
 * Lets the user choose an effect for each of the two channel pairs of a group, with the transition
 * page's effects table as the only store. A choice changes just the table; WriteValues sends it to
 * the frame. ReadValues fetches both program outputs in one go, so a change of output needs no new
 * read and only shows the group again.
 */
#include "editor/ui/families/morvessa/NX_MorvessaTransitionEffects.h"

#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaTransitionEffects, CNX_MorvessaTransitionPage)

namespace {

using EffectsPage = CNX_MorvessaTransitionEffects;
constexpr int kPairs[2] = {EffectsPage::IDC_PAIR_1, EffectsPage::IDC_PAIR_2};
// Indexed by effect code. Code 0 has no name, and EffectName gives the same empty text for codes
// outside 1 to 6.
constexpr const char* kEffectNames[7] = {"",
                                     "None",
                                     "Swap Left and Right",
                                     "Mix Left and Right",
                                     "Copy Left to Right",
                                     "Copy Right to Left",
                                     "Mute Channel"};

const DialogTemplate& EffectsTemplate() {
  using namespace dlg;
  static const DialogTemplate t = CNX_MorvessaTransitionPage::MakeTemplate(
      EffectsPage::IDD, "Effects",
      {LTEXT("Channel 1 && 2:", IDC_STATIC, 14, 76, 70, 8),
       COMBOBOX(EffectsPage::IDC_PAIR_1, 90, 74, 150, 90, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
       LTEXT("Channel 3 && 4:", IDC_STATIC, 14, 98, 70, 8),
       COMBOBOX(EffectsPage::IDC_PAIR_2, 90, 96, 150, 90, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP)});
  return t;
}

}  // namespace

LPCTSTR EffectsPage::EffectName(int nEffect) { return nEffect >= 1 && nEffect <= 6 ? kEffectNames[nEffect] : ""; }

CNX_MorvessaTransitionEffects::CNX_MorvessaTransitionEffects(int nMatrix, CNX_MorvessaRouter* pFrame,
                                                             CNX_MorvessaInterface* pChannel,
                                                             CNX_MorvessaParametricTransition* pTransition)
    : CNX_MorvessaTransitionPage(EffectsTemplate(), Kind::kEffects, nMatrix, pFrame, pChannel, pTransition) {
  // One handler serves both lists, which works because their IDs (890 and 891) are adjacent.
  MapControlRange(CBN_SELCHANGE, IDC_PAIR_1, IDC_PAIR_2, &EffectsPage::OnEffectChosen);
}

const int* EffectsPage::ChannelIDs(int& nCount) const {
  nCount = 2;
  return kPairs;
}

void EffectsPage::FillChannels() {
  for (int id : kPairs) {
    CComboBox& list = Combo(id);
    // "Mix Left and Right" (3) is not offered.
    for (int effect : {1, 2, 4, 5, 6}) list.SetItemData(list.AddString(EffectName(effect)), static_cast<DWORD_PTR>(effect));
  }
}

void EffectsPage::ShowValues() {
  // A code without an entry in the list, such as 3, has nothing to select here.
  for (int p = 0; p < 2; ++p) SelectByData(Combo(kPairs[p]), static_cast<DWORD_PTR>(m_pTransition->GetEffect(m_nOutput, m_nGroup, p)));
}

void EffectsPage::ClearValues() {
  for (int id : kPairs) Combo(id).SetCurSel(-1);
}

void EffectsPage::OnPresence(BOOL bPresent) {
  if (bPresent) {
    // Ticking the box puts 1 ("None") into pair 0 and leaves pair 1 as the table has it. Clearing
    // the box puts 0 into pair 0, which is no effect code but marks the group as absent.
    m_pTransition->SetEffect(m_nOutput, m_nGroup, 0, 1);
    EnableChannels(TRUE);
    SelectByData(Combo(IDC_PAIR_1), 1);
    SelectByData(Combo(IDC_PAIR_2), static_cast<DWORD_PTR>(m_pTransition->GetEffect(m_nOutput, m_nGroup, 1)));
  } else {
    m_pTransition->SetEffect(m_nOutput, m_nGroup, 0, 0);
    EnableChannels(FALSE);
    ClearValues();
  }
}

void EffectsPage::OnEffectChosen(UINT nID) {
  const int effect = SelectedData(Combo(static_cast<int>(nID)));
  // With nothing selected there is no code to store, so the table and the modified mark stay as
  // they are.
  if (effect < 0) return;
  m_pTransition->SetEffect(m_nOutput, m_nGroup, nID == IDC_PAIR_1 ? 0 : 1, effect);
  SetModified();
}

void EffectsPage::ReadValues() {
  SetStatus("Querying audio effect information...Please wait.");
  const int r0 = m_pTransition->ReadEffects(0);
  const int r4 = m_pTransition->ReadEffects(4);
  SetStatus(r0 != 0 && r4 != 0 ? "Failed to retrieve audio effects." : "");
}

void EffectsPage::WriteValues(int nOutput) {
  // Takes the matrix output, not the program number: SetStatus converts it for the text, so output
  // 4 reads as PGM 2.
  SetStatus("Setting PGM %d audio effects...Please wait.", nOutput);
  SetStatus(m_pTransition->WriteEffects(nOutput) != 0 ? "Failed to set audio effects." : "");
}
