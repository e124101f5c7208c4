/*
 * Keeps a table of chosen matrix inputs, four audio groups by four channels, for one program
 * output at a time, and moves it between the frame and four drop-down lists. A read fills the
 * whole table, while showing, clearing and choosing touch the current group's row alone. A write
 * sends the transition page's effects first and the table after them.
 */
#include "editor/ui/families/morvessa/NX_MorvessaTransitionSources.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaTransitionSources, CNX_MorvessaTransitionPage)

namespace {

using SourcesPage = CNX_MorvessaTransitionSources;
constexpr UINT kNoSource = CNX_MorvessaInterface::kNoValue;

const DialogTemplate& SourcesTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    std::vector<DialogItem> channels;
    static const char* const names[4] = {"Channel 1:", "Channel 2:", "Channel 3:", "Channel 4:"};
    for (int c = 0; c < 4; ++c) {
      channels.push_back(LTEXT(names[c], IDC_STATIC, 14, 76 + c * 20, 50, 8));
      channels.push_back(COMBOBOX(SourcesPage::kLists[c], 70, 74 + c * 20, 130, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    }
    return CNX_MorvessaTransitionPage::MakeTemplate(SourcesPage::IDD, "Source", channels);
  }();
  return t;
}

}  // namespace

CNX_MorvessaTransitionSources::CNX_MorvessaTransitionSources(int nMatrix, CNX_MorvessaRouter* pFrame,
                                                             CNX_MorvessaInterface* pChannel,
                                                             CNX_MorvessaParametricTransition* pTransition)
    : CNX_MorvessaTransitionPage(SourcesTemplate(), Kind::kSource, nMatrix, pFrame, pChannel, pTransition) {
  for (auto& group : m_sources) group.fill(kNoSource);
  // The list IDs are 890, 891, 613 and 614, so one range cannot cover them. Each call maps two
  // adjacent IDs, the lower one first.
  MapControlRange(CBN_SELCHANGE, static_cast<UINT>(kLists[2]), static_cast<UINT>(kLists[3]), &SourcesPage::OnSourceChosen);
  MapControlRange(CBN_SELCHANGE, static_cast<UINT>(kLists[0]), static_cast<UINT>(kLists[1]), &SourcesPage::OnSourceChosen);
}

const int* SourcesPage::ChannelIDs(int& nCount) const {
  nCount = 4;
  return kLists;
}

void SourcesPage::FillChannels() {
  const CNX_Matrix* matrix = Matrix();
  const int nInputs = matrix && matrix->GetMatrixSize() ? matrix->GetMatrixSize()->GetLogicalInputs() : 0;
  for (int n = 0; n < nInputs; ++n) {
    LevelPort found;
    // Inputs that FindInputLevel rejects get no entry, so a row's position cannot stand for its
    // input. The item data carries the number instead: n = 6 reads "Group 2 - Channel 3" and
    // stores 6.
    if (!FindInputLevel(*matrix, n, found)) continue;
    CString text;
    text.Format("Group %d - Channel %d", n / 4 + 1, n % 4 + 1);
    for (int id : kLists) Combo(id).SetItemData(Combo(id).AddString(text), static_cast<DWORD_PTR>(n));
  }
}

void SourcesPage::ShowValues() {
  for (int c = 0; c < 4; ++c) SelectByData(Combo(kLists[c]), m_sources[static_cast<size_t>(m_nGroup)][static_cast<size_t>(c)]);
}

void SourcesPage::ClearValues() {
  m_sources[static_cast<size_t>(m_nGroup)].fill(kNoSource);
  for (int id : kLists) Combo(id).SetCurSel(-1);
}

// An absent group loses its sources at once. Made present again, it starts from kNoSource until
// the user chooses or a refresh reads the frame.
void SourcesPage::OnPresence(BOOL bPresent) {
  if (!bPresent) ClearValues();
  EnableChannels(bPresent);
  SetPairZero(bPresent);
}

void SourcesPage::OnSourceChosen(UINT nID) {
  int c = 0;
  while (c < 4 && kLists[c] != static_cast<int>(nID)) ++c;
  const int source = c < 4 ? SelectedData(Combo(kLists[c])) : -1;
  if (source < 0) return;
  UINT& value = m_sources[static_cast<size_t>(m_nGroup)][static_cast<size_t>(c)];
  // Choosing the same input again does not mark the page as modified, but the first choice after
  // kNoSource does.
  if (value != static_cast<UINT>(source)) SetModified();
  value = static_cast<UINT>(source);
}

void SourcesPage::ReadValues() {
  SetStatus("Querying PGM %d audio sources...Please wait.", m_nOutput);
  int r = 0;
  for (int g = 0; g < 4; ++g)
    r = m_pChannel->GetAudioSources(m_nMatrix, m_nOutput, g, m_sources[static_cast<size_t>(g)].data());
  SetStatus(r != 0 ? "Failed to retrieve audio sources." : "");
}

void SourcesPage::WriteValues(int nOutput) {
  SetStatus("Updating PGM %d audio processing...Please wait.", nOutput);
  m_pTransition->WriteEffects(nOutput);
  SetStatus("Setting PGM %d audio sources...Please wait.", nOutput);
  int r = 0;
  // Stops at the first error: if group 2 fails, groups 0 and 1 are already written and group 3 is
  // not sent.
  for (int g = 0; g < 4 && r == 0; ++g)
    r = m_pChannel->SetAudioSources(m_nMatrix, nOutput, g, m_sources[static_cast<size_t>(g)].data());
  SetStatus(r != 0 ? "Failed to set audio sources." : "");
}
