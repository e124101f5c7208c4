/*
 * Edits the four channel gains of a group with a slider and an edit each, keeping the indices of
 * all four groups in m_gains. A slider move is stored at once. Typed text is stored at once only
 * when it is out of range; otherwise it waits until the edit loses the focus. The gains reach the
 * frame in WriteValues, after the effects table that says which groups are present.
 */
#include "editor/ui/families/morvessa/NX_MorvessaTransitionGains.h"

#include <cmath>

#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "platform/core/CNumbers.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaTransitionGains, CNX_MorvessaTransitionPage)

namespace {

using GainsPage = CNX_MorvessaTransitionGains;
constexpr UINT kNoGain = CNX_MorvessaInterface::kNoValue;
// The IDs of kSliders followed by those of kEdits. EnableChannels works from this list, so a
// control missing here would stay enabled for an absent group.
constexpr int kChannelControls[8] = {885, 741, 742, 743, 886, 887, 888, 889};

const DialogTemplate& GainsTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    std::vector<DialogItem> channels;
    static const char* const names[4] = {"Channel 1", "Channel 2", "Channel 3", "Channel 4"};
    for (int c = 0; c < 4; ++c) {
      const int x = 14 + c * 70;
      channels.push_back(LTEXT(names[c], IDC_STATIC, x, 70, 50, 8));
      // A vertical trackbar has position 0 at the top, where the "6dbV" label stands. This is why
      // positions are kMaxGain minus the index.
      channels.push_back(CONTROL("", GainsPage::kSliders[c], TRACKBAR_CLASS, TBS_VERT | TBS_AUTOTICKS | WS_TABSTOP, x + 2, 80,
                                 20, 56));
      channels.push_back(LTEXT("6dbV", IDC_STATIC, x + 24, 82, 24, 8));
      channels.push_back(LTEXT("-INF", IDC_STATIC, x + 24, 126, 24, 8));
      channels.push_back(EDITTEXT(GainsPage::kEdits[c], x, 140, 44, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    return CNX_MorvessaTransitionPage::MakeTemplate(GainsPage::IDD, "Gain", channels);
  }();
  return t;
}

int ChannelOf(const int (&ids)[4], UINT nID) {
  for (int c = 0; c < 4; ++c)
    if (ids[c] == static_cast<int>(nID)) return c;
  return -1;
}

}  // namespace

// Index 128 gives 0 dB, 254 gives 5.95, 64 gives -6.02 and 1 gives -42.14. Index 0 would be the
// logarithm of zero, so callers handle it before coming here.
double GainsPage::Decibels(int nIndex) { return 20.0 * std::log10(nIndex / 128.0); }

CString GainsPage::GainText(int nIndex) {
  if (nIndex == 0) return "-INF";
  CString s;
  s.Format("%0.2f", Decibels(nIndex));
  return s;
}

// Rounds up to the next index: for -6 dB, index 64 (-6.02) is too low and 65 (-5.89) is taken. The
// result is never 0, so muting has to be handled by the caller.
int GainsPage::IndexAtLeast(double dDecibels) {
  for (int i = 1; i <= kMaxGain; ++i)
    if (Decibels(i) >= dDecibels) return i;
  return kMaxGain;
}

CNX_MorvessaTransitionGains::CNX_MorvessaTransitionGains(int nMatrix, CNX_MorvessaRouter* pFrame,
                                                         CNX_MorvessaInterface* pChannel,
                                                         CNX_MorvessaParametricTransition* pTransition)
    : CNX_MorvessaTransitionPage(GainsTemplate(), Kind::kGain, nMatrix, pFrame, pChannel, pTransition) {
  // Until a read fills them, all gains are unknown and show as empty edits instead of as muted.
  for (auto& group : m_gains) group.fill(kNoGain);
  for (int id : kEdits) {
    MapControl(EN_CHANGE, static_cast<UINT>(id), std::function<void()>([this, id] { OnEditChanged(static_cast<UINT>(id)); }));
    MapControl(EN_KILLFOCUS, static_cast<UINT>(id), std::function<void()>([this, id] { OnEditLeft(static_cast<UINT>(id)); }));
  }
}

const int* GainsPage::ChannelIDs(int& nCount) const {
  nCount = 8;
  return kChannelControls;
}

void GainsPage::FillChannels() {
  for (int id : kSliders) {
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(id));
    slider->SetRange(0, kMaxGain);
    slider->SetTicFreq(20);
    slider->SetPos(kMaxGain);
  }
}

void GainsPage::SetEditText(int nChannel, LPCTSTR lpszText) {
  // Setting the text raises EN_CHANGE before the call returns. The flag makes OnEditChanged ignore
  // texts that the page writes itself.
  m_bEditing = TRUE;
  SetText(kEdits[nChannel], lpszText);
  m_bEditing = FALSE;
}

void GainsPage::ShowValues() {
  for (int c = 0; c < 4; ++c) {
    const UINT v = m_gains[static_cast<size_t>(m_nGroup)][static_cast<size_t>(c)];
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(kSliders[c]));
    // An unknown gain puts the slider at the bottom just as a muted one does; only the empty edit
    // tells them apart.
    if (v == kNoGain) {
      SetEditText(c, "");
      slider->SetPos(kMaxGain);
    } else {
      SetEditText(c, GainText(static_cast<int>(v)));
      slider->SetPos(kMaxGain - static_cast<int>(v));
    }
  }
}

void GainsPage::ClearValues() {
  // The stored gains go as well as the controls' contents, so a group that was shown as absent has
  // no gains to bring back until they are read or entered again.
  m_gains[static_cast<size_t>(m_nGroup)].fill(kNoGain);
  for (int c = 0; c < 4; ++c) {
    static_cast<CSliderCtrl*>(GetDlgItem(kSliders[c]))->SetPos(kMaxGain);
    SetEditText(c, "");
  }
}

void GainsPage::OnPresence(BOOL bPresent) {
  if (!bPresent) ClearValues();
  EnableChannels(bPresent);
  // Presence lives in pair 0 of the effects table, not in the gains, and the other pages look for
  // it there.
  SetPairZero(bPresent);
}

void GainsPage::SetGain(int nChannel, int nIndex, BOOL bMoveSlider) {
  UINT& gain = m_gains[static_cast<size_t>(m_nGroup)][static_cast<size_t>(nChannel)];
  // Compared before the new index is stored, so setting the same gain again does not mark the page
  // as modified.
  if (gain != static_cast<UINT>(nIndex)) SetModified();
  gain = static_cast<UINT>(nIndex);
  if (bMoveSlider) static_cast<CSliderCtrl*>(GetDlgItem(kSliders[nChannel]))->SetPos(kMaxGain - nIndex);
}

void GainsPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // For a trackbar the pointer is really the slider's window, not a scroll bar. Messages from no
  // window or from another control go to the base class.
  CWnd* bar = reinterpret_cast<CWnd*>(pScrollBar);
  const int c = bar ? ChannelOf(kSliders, static_cast<UINT>(bar->GetDlgCtrlID())) : -1;
  if (c < 0) {
    CNX_MorvessaTransitionPage::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  // Position 126 gives index 254 - 126 = 128, which is 0 dB.
  const int index = kMaxGain - static_cast<CSliderCtrl*>(bar)->GetPos();
  SetEditText(c, GainText(index));
  SetGain(c, index, FALSE);
}

void GainsPage::OnEditChanged(UINT nID) {
  if (m_bEditing) return;
  const int c = ChannelOf(kEdits, nID);
  CString text;
  GetDlgItemText(static_cast<int>(nID), text);
  // An empty edit, a lone minus sign and "-INF" are left alone so that the user can go on typing.
  if (c < 0 || text.IsEmpty() || text == "-INF" || text == "-") return;
  const double x = CAtof(text);
  // Only values beyond the limits are replaced while typing: -50 lies below -42.14 and becomes
  // "-INF", 7 lies above 5.95 and becomes "5.95". The slider follows when the edit loses the
  // focus.
  if (x < Decibels(1)) {
    SetEditText(c, "-INF");
    SetGain(c, 0, FALSE);
  } else if (x > Decibels(kMaxGain)) {
    SetEditText(c, GainText(kMaxGain));
    SetGain(c, kMaxGain, FALSE);
  }
}

void GainsPage::OnEditLeft(UINT nID) {
  const int c = ChannelOf(kEdits, nID);
  CString text;
  GetDlgItemText(static_cast<int>(nID), text);
  if (c < 0 || text.IsEmpty()) return;
  if (text.CompareNoCase("-INF") == 0) {
    SetGain(c, 0, FALSE);
    static_cast<CSliderCtrl*>(GetDlgItem(kSliders[c]))->SetPos(kMaxGain);
    return;
  }
  const int index = IndexAtLeast(CAtof(text));
  // The edit then shows the gain really stored: typing -6 leaves "-5.89".
  SetEditText(c, GainText(index));
  SetGain(c, index, TRUE);
}

void GainsPage::ReadValues() {
  SetStatus("Querying PGM %d audio gains...Please wait.", m_nOutput);
  int r = 0;
  for (int g = 0; g < 4; ++g) r = m_pChannel->GetAudioGains(m_nMatrix, m_nOutput, g, m_gains[static_cast<size_t>(g)].data());
  SetStatus(r != 0 ? "Failed to retrieve audio gains." : "");
}

void GainsPage::WriteValues(int nOutput) {
  SetStatus("Updating PGM %d audio processing...Please wait.", nOutput);
  // Goes first because ticking or clearing the presence box on this page changes the effects
  // table, not only the gains.
  m_pTransition->WriteEffects(nOutput);
  SetStatus("Setting PGM %d audio gains...Please wait.", nOutput);
  int r = 0;
  // Stops at the first group that fails; the groups after it are not sent.
  for (int g = 0; g < 4 && r == 0; ++g)
    r = m_pChannel->SetAudioGains(m_nMatrix, nOutput, g, m_gains[static_cast<size_t>(g)].data());
  SetStatus(r != 0 ? "Failed to set audio gains." : "");
}
