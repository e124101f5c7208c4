#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/families/morvessa/NX_MorvessaCQDefaults.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionMain.h"
#include "platform/core/Collections.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaParametricTransition, CNX_MorvessaLivePage)

using TransitionPage = CNX_MorvessaParametricTransition;

const TransitionPage::Side TransitionPage::kVideo = {IDC_VIDEO_TYPE,   IDC_VIDEO_DURATION_LABEL, IDC_VIDEO_ZERO,
                                 IDC_VIDEO_LONGEST, IDC_VIDEO_SLIDER,       IDC_VIDEO_FRAMES_LABEL,
                                 IDC_VIDEO_FRAMES, IDC_VIDEO_SECONDS_LABEL, IDC_VIDEO_SECONDS};
const TransitionPage::Side TransitionPage::kAudio = {IDC_AUDIO_TYPE,   IDC_AUDIO_DURATION_LABEL, IDC_AUDIO_ZERO,
                                 IDC_AUDIO_LONGEST, IDC_AUDIO_SLIDER,       IDC_AUDIO_FRAMES_LABEL,
                                 IDC_AUDIO_FRAMES, IDC_AUDIO_SECONDS_LABEL, IDC_AUDIO_SECONDS};

namespace {

// One side's group of controls, at a left edge and a top (dialog units).
void AddSide(std::vector<DialogItem>& items, const char* title, const TransitionPage::Side& s, int x, int y) {
  using namespace dlg;
  items.push_back(GROUPBOX(title, IDC_STATIC, x, y, 172, 84));
  items.push_back(LTEXT("Transition Type:", IDC_STATIC, x + 6, y + 14, 60, 8));
  items.push_back(COMBOBOX(s.type, x + 68, y + 12, 96, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
  items.push_back(LTEXT("Transition Duration:", s.durationLabel, x + 6, y + 30, 80, 8));
  items.push_back(LTEXT("0", s.zero, x + 6, y + 42, 10, 8));
  items.push_back(CONTROL("", s.slider, TRACKBAR_CLASS, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, x + 16, y + 40, 120,
                          16));
  items.push_back(LTEXT("4.2s", s.longest, x + 138, y + 42, 28, 8));
  items.push_back(LTEXT("Frames:", s.framesLabel, x + 6, y + 64, 34, 8));
  items.push_back(EDITTEXT(s.frames, x + 42, y + 62, 34, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP));
  items.push_back(LTEXT("second:", s.secondsLabel, x + 84, y + 64, 34, 8));
  items.push_back(EDITTEXT(s.seconds, x + 120, y + 62, 34, 12, ES_AUTOHSCROLL | ES_READONLY));
}

const DialogTemplate& TransitionTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    std::vector<DialogItem> items = {
        LTEXT("Matrix ID:", IDC_STATIC, 7, 9, 40, 8),
        COMBOBOX(TransitionPage::IDC_MATRIX_LIST, 50, 7, 60, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        GROUPBOX("Reclocker Settings", TransitionPage::IDC_RECLOCKER_GROUP, 7, 24, 172, 50),
        LTEXT("Output:", IDC_STATIC, 13, 38, 40, 8),
        COMBOBOX(TransitionPage::IDC_OUTPUT, 60, 36, 112, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        LTEXT("Reclocker:", IDC_STATIC, 13, 56, 40, 8),
        COMBOBOX(TransitionPage::IDC_RECLOCKER, 60, 54, 112, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        GROUPBOX("Video && Audio Processing", IDC_STATIC, 185, 24, 168, 50),
        AUTOCHECKBOX("Enable Audio Processing", TransitionPage::IDC_AUDIO_PROCESSING, 192, 38, 150, 10, WS_TABSTOP),
        AUTOCHECKBOX("Audio Follow", TransitionPage::IDC_AUDIO_FOLLOW, 192, 56, 150, 10, WS_TABSTOP),
    };
    AddSide(items, "Video Transition", TransitionPage::kVideo, 7, 80);
    AddSide(items, "Audio Transition", TransitionPage::kAudio, 185, 80);
    for (DialogItem item : {PUSHBUTTON("Advanced...", TransitionPage::IDC_ADVANCED, 7, 172, 62, 14),
                            PUSHBUTTON("Restore Defaults", TransitionPage::IDC_RESTORE_DEFAULTS, 75, 172, 70, 14),
                            PUSHBUTTON("Set", TransitionPage::IDC_SET, 227, 172, 60, 14),
                            PUSHBUTTON("Refresh", TransitionPage::IDC_REFRESH, 293, 172, 60, 14),
                            GROUPBOX("Status", IDC_STATIC, 7, 192, 346, 30),
                            LTEXT("", TransitionPage::IDC_STATUS, 14, 205, 332, 10)})
      items.push_back(item);
    DialogTemplate made;
    made.id = TransitionPage::IDD;
    made.caption = "Transition";
    made.cx = 360;
    made.cy = 228;
    made.style = WS_CHILD | WS_CAPTION;
    made.items = items;
    return made;
  }();
  return t;
}

constexpr const char* kRates[16] = {"Auto",
                                    "Auto",
                                    "143 Mb/s",
                                    "177 Mb/s",
                                    "270 Mb/s (59.9Hz)",
                                    "360 Mb/s",
                                    "540 Mb/s",
                                    "1.485 Gb/s (1080i-59.9Hz)",
                                    "Bypass",
                                    "270 Mb/s (50.0Hz)",
                                    "1.485 Gb/s (1080i-50.0Hz)",
                                    "1.485 Gb/s (1080i-60.0Hz)",
                                    "540 Mb/s (60Hz)",
                                    "1.485 Gb/s (720p-59.9Hz)",
                                    "1.485 Gb/s (720p-50.0Hz)",
                                    "1.485 Gb/s (720p-60.0Hz)"};
constexpr const char* kModes[3] = {"", "Delay ", "Minimum "};
constexpr const char* kTransitions[6] = {"Hard Cut", "Soft Cut", "Cross Fade", "V Fade", "Cut Fade", "Fade Cut"};

// What a reference format allows: the settings of an SDI matrix (type 4),
// those of a high-definition matrix (type 3, empty: the same), the default
// and the frame rate.
struct Format {
  int format;
  std::vector<int> sdi;
  std::vector<int> hd;
  int nDefault;
  int rate;
};
const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {2, {0, 4, 16, 20, 32, 36}, {0, 4, 7, 13, 16, 20, 23, 29, 32, 36, 39, 45}, 4, 30},
      {3, {0, 9, 16, 25, 32, 41}, {0, 9, 10, 16, 25, 26, 32, 41, 42}, 9, 25},
      {4, {0, 11, 16, 27, 32, 43}, {}, 11, 30},
      {5, {0, 7, 16, 23, 32, 39}, {}, 7, 30},
      {6, {0, 10, 16, 26, 32, 42}, {}, 10, 25},
      {14, {0, 15, 16, 31, 32, 47}, {}, 15, 30},
      {15, {0, 13, 16, 29, 32, 45}, {}, 13, 30},
  };
  return formats;
}

constexpr int kSdiType = 4;
constexpr int kHdType = 3;

bool IsDurationType(int nType) { return nType >= 2 && nType <= 5; }

// The program output index of the effects table (0 for output 0, 1 for 4).
int OutputIndex(int nOutput) { return nOutput == 0 ? 0 : (nOutput == 4 ? 1 : -1); }

}  // namespace

// ---------------------------------------------------------------- tables

CString TransitionPage::ReclockerName(int nSetting) {
  if (nSetting < 0 || nSetting > 47) return CString();
  return CString(kModes[nSetting / 16]) + kRates[nSetting % 16];
}

int TransitionPage::ReclockerFrameRate(int nSetting) {
  static const int k30[] = {0, 4, 7, 11, 13, 15, 16, 20, 23, 27, 29, 31, 32, 36, 39, 43, 45, 47};
  static const int k25[] = {9, 10, 14, 25, 26, 30, 41, 42, 46};
  if (std::find(std::begin(k30), std::end(k30), nSetting) != std::end(k30)) return 30;
  if (std::find(std::begin(k25), std::end(k25), nSetting) != std::end(k25)) return 25;
  return 0;
}

void TransitionPage::FullSettings(int nMatrixType, std::vector<int>& settings) {
  if (nMatrixType == kSdiType) settings = {0, 4, 9, 16, 20, 25, 32, 36, 41};
  else if (nMatrixType == kHdType)
    settings = {0, 4, 9, 10, 7, 11, 13, 15, 16, 20, 25, 26, 23, 27, 29, 31, 32, 36, 41, 42, 39, 43, 45, 47};
  else settings = {0};
}

BOOL TransitionPage::OfferedSettings(int nFormat, int nMatrixType, std::vector<int>& settings, int& nDefault, int& nRate) {
  for (const Format& f : Formats()) {
    if (f.format != nFormat) continue;
    nRate = f.rate;
    if (nMatrixType != kSdiType && nMatrixType != kHdType && (nFormat == 2 || nFormat == 3)) {
      settings = {0};
      nDefault = -1;
      return TRUE;
    }
    settings = nMatrixType == kHdType && !f.hd.empty() ? f.hd : f.sdi;
    nDefault = f.nDefault;
    return TRUE;
  }
  FullSettings(nMatrixType, settings);
  nDefault = 0;
  return FALSE;
}

LPCTSTR TransitionPage::TransitionName(int nType) { return nType >= 0 && nType <= 5 ? kTransitions[nType] : ""; }

// ---------------------------------------------------------------- the page

CNX_MorvessaParametricTransition::CNX_MorvessaParametricTransition(CNX_MorvessaRouter* pFrame,
                                                                   CNX_MorvessaInterface* pChannel,
                                                                   int* pResultStatus,
                                                                   std::function<void()> markModified)
    : CNX_MorvessaLivePage(TransitionTemplate(), pFrame, pChannel),
      m_pResultStatus(pResultStatus),
      m_markModified(std::move(markModified)) {
  m_effects.fill(kUnknown);
  MapCommand(IDC_REFRESH, &TransitionPage::Refresh);
  MapCommand(IDC_SET, &TransitionPage::OnSet);
  MapCommand(IDC_RESTORE_DEFAULTS, &TransitionPage::OnRestoreDefaults);
  MapCommand(IDC_ADVANCED, &TransitionPage::OnAdvanced);
  MapCommand(IDC_AUDIO_FOLLOW, &TransitionPage::OnAudioFollow);
  MapCommand(IDC_AUDIO_PROCESSING, &TransitionPage::OnAudioProcessing);
  MapControl(CBN_SELCHANGE, IDC_MATRIX_LIST, &TransitionPage::OnMatrixChosen);
  MapControl(CBN_SELCHANGE, IDC_OUTPUT, &TransitionPage::OnOutputChosen);
  MapControl(CBN_SELCHANGE, IDC_RECLOCKER, &TransitionPage::OnReclockerChosen);
  MapControl(CBN_SELCHANGE, IDC_VIDEO_TYPE, &TransitionPage::OnVideoTypeChosen);
  MapControl(CBN_SELCHANGE, IDC_AUDIO_TYPE, &TransitionPage::OnAudioTypeChosen);
  MapControl(EN_CHANGE, IDC_VIDEO_FRAMES, std::function<void()>([this] { OnFramesEdited(kVideo); }));
  MapControl(EN_CHANGE, IDC_AUDIO_FRAMES, std::function<void()>([this] { OnFramesEdited(kAudio); }));
}

BOOL CNX_MorvessaParametricTransition::OnInitDialog() {
  CNX_MorvessaLivePage::OnInitDialog();
  if (m_pFrame == nullptr || m_pChannel == nullptr) return TRUE;
  FillMatrixList({1, 8, 10, 11, 13, 14});
  FillProgramOutputs();
  CComboBox& video = Combo(IDC_VIDEO_TYPE);
  for (int type = 1; type <= 5; ++type)
    video.SetItemData(video.AddString(type == 1 ? "Cut" : TransitionName(type)), static_cast<DWORD_PTR>(type));
  CComboBox& audio = Combo(IDC_AUDIO_TYPE);
  for (int type = 0; type <= 5; ++type) audio.SetItemData(audio.AddString(TransitionName(type)), static_cast<DWORD_PTR>(type));
  for (const Side* side : {&kVideo, &kAudio}) {
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(side->slider));
    slider->SetRange(1, kMaxFrames);
    slider->SetTicFreq(10);
    static_cast<CEdit*>(GetDlgItem(side->frames))->SetLimitText(4);
    static_cast<CEdit*>(GetDlgItem(side->seconds))->SetLimitText(4);
    ShowDuration(*side, FALSE);
  }
  Enable(IDC_RECLOCKER, FALSE);
  ShowLongestLabels();
  Enable(IDC_AUDIO_FOLLOW, FALSE);
  Enable(IDC_AUDIO_TYPE, FALSE);
  Enable(IDC_ADVANCED, FALSE);
  return TRUE;
}

void CNX_MorvessaParametricTransition::EnableControls(BOOL bEnable) {
  Enable(IDC_MATRIX_LIST, bEnable && Combo(IDC_MATRIX_LIST).GetCount() > 1);
  Enable(IDC_SET, bEnable);
  Enable(IDC_REFRESH, bEnable);
  Enable(IDC_RESTORE_DEFAULTS, bEnable);
  Enable(IDC_ADVANCED, bEnable && IsChecked(IDC_AUDIO_PROCESSING));
}

void CNX_MorvessaParametricTransition::OnOK() {
  AbortRefresh(TRUE);
  CNX_MorvessaLivePage::OnOK();
}

// ---------------------------------------------------------------- effects table

int* CNX_MorvessaParametricTransition::EffectSlot(int nOutput, int nGroup, int nPair) {
  const int o = OutputIndex(nOutput);
  if (o < 0 || nGroup < 0 || nGroup > 3 || nPair < 0 || nPair > 1) return nullptr;
  return &m_effects[static_cast<size_t>(o * 8 + nGroup * 2 + nPair)];
}

int CNX_MorvessaParametricTransition::GetEffect(int nOutput, int nGroup, int nPair) const {
  const int* slot = const_cast<TransitionPage*>(this)->EffectSlot(nOutput, nGroup, nPair);
  return slot ? *slot : kUnknown;
}

BOOL CNX_MorvessaParametricTransition::SetEffect(int nOutput, int nGroup, int nPair, int nValue) {
  int* slot = EffectSlot(nOutput, nGroup, nPair);
  if (slot == nullptr) return FALSE;
  *slot = nValue;
  return TRUE;
}

BOOL CNX_MorvessaParametricTransition::IsGroupPresent(int nOutput, int nGroup) const {
  const int v = GetEffect(nOutput, nGroup, 0);
  return v >= 1 && v <= 6 ? TRUE : FALSE;
}

void CNX_MorvessaParametricTransition::SetAllEffects(BOOL bPresent) { m_effects.fill(bPresent ? 1 : 0); }

BOOL CNX_MorvessaParametricTransition::HasAnyEffect() const {
  return std::any_of(m_effects.begin(), m_effects.end(), [](int v) { return v >= 1 && v <= 6; }) ? TRUE : FALSE;
}

int CNX_MorvessaParametricTransition::ReadEffects(int nOutput) {
  if (OutputIndex(nOutput) < 0 || m_pChannel == nullptr) return -1;
  int result = 0;
  for (int g = 0; g < 4; ++g) {
    UINT values[2] = {CNX_MorvessaInterface::kNoValue, CNX_MorvessaInterface::kNoValue};
    const int r = m_pChannel->GetAudioEffects(m_nMatrix, nOutput, g, values);
    if (r < 0) result = r;
    for (int p = 0; p < 2; ++p) SetEffect(nOutput, g, p, static_cast<int>(values[p]));
  }
  return result;
}

int CNX_MorvessaParametricTransition::WriteEffects(int nOutput) {
  if (OutputIndex(nOutput) < 0 || m_pChannel == nullptr) return -1;
  for (int g = 0; g < 4; ++g) {
    const UINT values[2] = {static_cast<UINT>(GetEffect(nOutput, g, 0)), static_cast<UINT>(GetEffect(nOutput, g, 1))};
    const int r = m_pChannel->SetAudioEffects(m_nMatrix, nOutput, g, values);
    if (r != 0) return r;
  }
  return 0;
}

// ---------------------------------------------------------------- matrix, outputs, reclockers

void CNX_MorvessaParametricTransition::FillProgramOutputs() {
  CComboBox& list = Combo(IDC_OUTPUT);
  list.ResetContent();
  const CNX_Matrix* matrix = Matrix();
  m_programOutputs = matrix ? ProgramOutputs(*matrix) : std::vector<int>();
  m_reclockers.assign(m_programOutputs.size(), 0);
  for (size_t i = 0; i < m_programOutputs.size(); ++i) {
    const int item = list.AddString("PGM " + MorvessaNumber(static_cast<int>(i) + 1));
    list.SetItemData(item, static_cast<DWORD_PTR>(m_programOutputs[i]));
  }
  if (list.GetCount() > 0) list.SetCurSel(0);
}

void CNX_MorvessaParametricTransition::ReadReferenceFormat() {
  SetText(IDC_STATUS, "Querying reference format information...Please wait.");
  m_nFrameRate = 30;
  int nDefault = 0;
  std::vector<int> settings;
  CString status;
  const CNX_Matrix* matrix = Matrix();
  if (matrix == nullptr) {
    settings = {0};
    status = "This frame doesn't have a valid matrix format.";
  } else {
    int format = -1;
    if (m_pChannel->GetReferenceFormat(m_nMatrix, format) != 0) {
      FullSettings(matrix->GetMatrixType(), settings);
      status = "Failed to retrieve reference format information.";
    } else {
      int rate = 30;
      if (OfferedSettings(format, matrix->GetMatrixType(), settings, nDefault, rate)) {
        m_nFrameRate = rate;
      } else {
        ShowMessageBox(this,
                       "Tessaline detected a format that is not support by Clean-Quiet switch.\n\r"
                       "Please choose appropriate reclocker settings for each output.",
                       "Reclocker Settings", MB_OK | MB_ICONQUESTION);
      }
    }
  }
  CComboBox& list = Combo(IDC_RECLOCKER);
  list.ResetContent();
  for (int s : settings) list.SetItemData(list.AddString(ReclockerName(s)), static_cast<DWORD_PTR>(s));
  SelectByData(list, static_cast<DWORD_PTR>(nDefault));
  if (nDefault < 0) list.SetCurSel(-1);
  list.EnableWindow(list.GetCount() > 1 ? TRUE : FALSE);
  ShowLongestLabels();
  SetText(IDC_STATUS, status);
}

void CNX_MorvessaParametricTransition::OnMatrixChosen() {
  const int number = SelectedData(Combo(IDC_MATRIX_LIST));
  if (number < 0) return;
  m_nMatrix = number;
  FillProgramOutputs();
  ReadReferenceFormat();
  Refresh();
}

void CNX_MorvessaParametricTransition::OnOutputChosen() {
  const int output = SelectedData(Combo(IDC_OUTPUT));
  const auto it = std::find(m_programOutputs.begin(), m_programOutputs.end(), output);
  if (it == m_programOutputs.end()) return;
  const int setting = m_reclockers[static_cast<size_t>(it - m_programOutputs.begin())];
  SelectByData(Combo(IDC_RECLOCKER), static_cast<DWORD_PTR>(setting));
  ApplyFrameRate(setting);
}

void CNX_MorvessaParametricTransition::OnReclockerChosen() {
  const int setting = SelectedData(Combo(IDC_RECLOCKER));
  if (setting < 0) return;
  const int output = SelectedData(Combo(IDC_OUTPUT));
  const auto it = std::find(m_programOutputs.begin(), m_programOutputs.end(), output);
  if (output >= 0 && it != m_programOutputs.end()) {
    m_reclockers[static_cast<size_t>(it - m_programOutputs.begin())] = setting;
    m_bReclockerChanged = TRUE;
  }
  ApplyFrameRate(setting);
}

void CNX_MorvessaParametricTransition::ApplyFrameRate(int nSetting) {
  const int rate = ReclockerFrameRate(nSetting);
  if (rate == 0 || rate == m_nFrameRate) return;
  m_nFrameRate = rate;
  for (const Side* side : {&kVideo, &kAudio}) {
    CString frames;
    GetDlgItemText(side->frames, frames);
    if (frames.IsEmpty()) continue;
    CString seconds;
    seconds.Format("%.1f", static_cast<CSliderCtrl*>(GetDlgItem(side->slider))->GetPos() /
                               static_cast<double>(m_nFrameRate));
    SetText(side->seconds, seconds);
  }
  ShowLongestLabels();
}

void CNX_MorvessaParametricTransition::ShowLongestLabels() {
  CString label;
  label.Format("%.1fs", kMaxFrames / static_cast<double>(m_nFrameRate));
  SetText(IDC_VIDEO_LONGEST, label);
  SetText(IDC_AUDIO_LONGEST, label);
}

// ---------------------------------------------------------------- the two sides

void CNX_MorvessaParametricTransition::ShowDuration(const Side& side, BOOL bShow) {
  for (int id : {side.durationLabel, side.zero, side.longest, side.slider, side.framesLabel, side.frames,
                 side.secondsLabel, side.seconds})
    Show(id, bShow);
}

void CNX_MorvessaParametricTransition::ShowDurationForType(const Side& side, int nType) {
  ShowDuration(side, IsDurationType(nType) ? TRUE : FALSE);
}

void CNX_MorvessaParametricTransition::SetFrames(const Side& side, int nFrames) {
  m_bEditing = TRUE;
  static_cast<CSliderCtrl*>(GetDlgItem(side.slider))->SetPos(nFrames);
  SetText(side.frames, MorvessaNumber(nFrames));
  CString seconds;
  seconds.Format("%.1f", nFrames / static_cast<double>(m_nFrameRate));
  SetText(side.seconds, seconds);
  m_bEditing = FALSE;
}

void CNX_MorvessaParametricTransition::ClearSide(const Side& side) {
  m_bEditing = TRUE;
  static_cast<CSliderCtrl*>(GetDlgItem(side.slider))->SetPos(1);
  Combo(side.type).SetCurSel(-1);
  SetText(side.frames, "");
  SetText(side.seconds, "");
  ShowDuration(side, FALSE);
  m_bEditing = FALSE;
}

BOOL CNX_MorvessaParametricTransition::ReadTransition(const Side& side, BOOL bVideo, int& nType, int& nFrames) {
  int fields = 0;
  nType = -1;
  const int r = bVideo ? m_pChannel->GetVideoTransition(m_nMatrix, nType, fields)
                       : m_pChannel->GetAudioTransition(m_nMatrix, nType, fields);
  if (r != 0) {
    ClearSide(side);
    nType = nFrames = -1;
    return FALSE;
  }
  // The video list offers the two cuts as one "Cut".
  SelectByData(Combo(side.type), static_cast<DWORD_PTR>(bVideo && nType == 0 ? 1 : nType));
  ShowDurationForType(side, nType);
  nFrames = std::max(1, fields / 2);
  SetFrames(side, nFrames);
  return TRUE;
}

void CNX_MorvessaParametricTransition::ReadAudioAndEffects(int nVideoType, int nVideoFrames) {
  int type = -1, frames = -1, fields = 0;
  const BOOL ok = m_pChannel->GetAudioTransition(m_nMatrix, type, fields) == 0;
  SetText(IDC_STATUS, "Querying audio processing information...Please wait.");
  ReadEffects(0);
  ReadEffects(4);
  if (!HasAnyEffect()) {
    SetChecked(IDC_AUDIO_PROCESSING, FALSE);
    SetChecked(IDC_AUDIO_FOLLOW, FALSE);
    Enable(IDC_AUDIO_FOLLOW, FALSE);
    ClearSide(kAudio);
    Enable(IDC_AUDIO_TYPE, FALSE);
    return;
  }
  SetChecked(IDC_AUDIO_PROCESSING, TRUE);
  if (!ok) {
    ClearSide(kAudio);
  } else {
    SelectByData(Combo(IDC_AUDIO_TYPE), static_cast<DWORD_PTR>(type));
    frames = std::max(1, fields / 2);
    SetFrames(kAudio, frames);
    ShowDurationForType(kAudio, type);
  }
  const BOOL follow = ok && type == nVideoType && (type < 2 || frames == nVideoFrames);
  Enable(IDC_AUDIO_FOLLOW, TRUE);
  SetChecked(IDC_AUDIO_FOLLOW, follow);
  for (int id : {IDC_AUDIO_TYPE, IDC_AUDIO_SLIDER, IDC_AUDIO_FRAMES, IDC_AUDIO_SECONDS}) Enable(id, !follow);
}

int CNX_MorvessaParametricTransition::GoverningAudioType() {
  return SelectedData(Combo(IsChecked(IDC_AUDIO_FOLLOW) ? IDC_VIDEO_TYPE : IDC_AUDIO_TYPE));
}

void CNX_MorvessaParametricTransition::OnVideoTypeChosen() {
  const int type = SelectedData(Combo(IDC_VIDEO_TYPE));
  ShowDurationForType(kVideo, type);
  if (!IsChecked(IDC_AUDIO_FOLLOW)) return;
  SelectByData(Combo(IDC_AUDIO_TYPE), static_cast<DWORD_PTR>(type));
  ShowDurationForType(kAudio, type);
}

void CNX_MorvessaParametricTransition::OnAudioTypeChosen() {
  ShowDurationForType(kAudio, SelectedData(Combo(IDC_AUDIO_TYPE)));
}

void CNX_MorvessaParametricTransition::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CWnd* bar = reinterpret_cast<CWnd*>(pScrollBar);
  const int id = bar ? bar->GetDlgCtrlID() : 0;
  if (id != IDC_VIDEO_SLIDER && id != IDC_AUDIO_SLIDER) {
    CNX_MorvessaLivePage::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  const int frames = static_cast<CSliderCtrl*>(bar)->GetPos();
  SetFrames(id == IDC_VIDEO_SLIDER ? kVideo : kAudio, frames);
  if (id == IDC_VIDEO_SLIDER && IsChecked(IDC_AUDIO_FOLLOW)) SetFrames(kAudio, frames);
}

void CNX_MorvessaParametricTransition::OnFramesEdited(const Side& side) {
  if (m_bEditing) return;
  CString text;
  GetDlgItemText(side.frames, text);
  if (text.IsEmpty()) return;
  int n = std::atoi(text);
  if (n <= 0 || n > kMaxFrames) {
    n = n <= 0 ? 1 : kMaxFrames;
    m_bEditing = TRUE;
    SetText(side.frames, MorvessaNumber(n));
    m_bEditing = FALSE;
  }
  static_cast<CSliderCtrl*>(GetDlgItem(side.slider))->SetPos(n);
  CString seconds;
  seconds.Format("%.1f", n / static_cast<double>(m_nFrameRate));
  SetText(side.seconds, seconds);
  if (&side == &kVideo && IsChecked(IDC_AUDIO_FOLLOW)) SetFrames(kAudio, n);
}

void CNX_MorvessaParametricTransition::OnAudioFollow() {
  const BOOL follow = IsChecked(IDC_AUDIO_FOLLOW);
  for (int id : {IDC_AUDIO_TYPE, IDC_AUDIO_SLIDER, IDC_AUDIO_FRAMES, IDC_AUDIO_SECONDS}) Enable(id, !follow);
  if (!follow) return;
  CString frames;
  GetDlgItemText(IDC_VIDEO_FRAMES, frames);
  if (!frames.IsEmpty()) SetFrames(kAudio, static_cast<CSliderCtrl*>(GetDlgItem(IDC_VIDEO_SLIDER))->GetPos());
  const int type = SelectedData(Combo(IDC_VIDEO_TYPE));
  if (type < 0) return;
  SelectByData(Combo(IDC_AUDIO_TYPE), static_cast<DWORD_PTR>(type));
  ShowDurationForType(kAudio, type);
}

void CNX_MorvessaParametricTransition::OnAudioProcessing() {
  const BOOL on = IsChecked(IDC_AUDIO_PROCESSING);
  SetAllEffects(on);
  if (on) {
    Enable(IDC_ADVANCED, TRUE);
    Enable(IDC_AUDIO_FOLLOW, TRUE);
    Enable(IDC_AUDIO_TYPE, !IsChecked(IDC_AUDIO_FOLLOW));
    ShowDurationForType(kAudio, GoverningAudioType());
    return;
  }
  Enable(IDC_ADVANCED, FALSE);
  Enable(IDC_AUDIO_FOLLOW, FALSE);
  SetChecked(IDC_AUDIO_FOLLOW, FALSE);
  ClearSide(kAudio);
  Enable(IDC_AUDIO_TYPE, FALSE);
}

void CNX_MorvessaParametricTransition::ShowEffectsState() {
  if (HasAnyEffect()) {
    SetChecked(IDC_AUDIO_PROCESSING, TRUE);
    Enable(IDC_ADVANCED, TRUE);
    Enable(IDC_AUDIO_FOLLOW, TRUE);
    Enable(IDC_AUDIO_TYPE, !IsChecked(IDC_AUDIO_FOLLOW));
    ShowDurationForType(kAudio, GoverningAudioType());
    return;
  }
  SetChecked(IDC_AUDIO_PROCESSING, FALSE);
  SetChecked(IDC_AUDIO_FOLLOW, FALSE);
  Enable(IDC_ADVANCED, FALSE);
  Enable(IDC_AUDIO_FOLLOW, FALSE);
  ClearSide(kAudio);
  Enable(IDC_AUDIO_TYPE, FALSE);
}

// ---------------------------------------------------------------- actions

void CNX_MorvessaParametricTransition::Refresh() {
  if (m_pChannel == nullptr || m_nMatrix < 0) return;
  m_bRefreshing = TRUE;
  LockSheet(FALSE);
  if (m_bReferencePending) {
    ReadReferenceFormat();
    m_bReferencePending = FALSE;
  }
  SetText(IDC_STATUS, "Querying reclocker settings...Please wait.");
  CUIntArray outputs, values;
  for (int o : m_programOutputs) outputs.Add(static_cast<UINT>(o));
  if (m_pChannel->GetOutputReclockers(m_nMatrix, outputs, values) == 0) m_bReclockerChanged = FALSE;
  for (INT_PTR i = 0; i < values.GetSize() && i < static_cast<INT_PTR>(m_reclockers.size()); ++i)
    if (values[i] <= 47) m_reclockers[static_cast<size_t>(i)] = static_cast<int>(values[i]);
  OnOutputChosen();
  SetText(IDC_STATUS, "Querying video transition information...Please wait.");
  int videoType = -1, videoFrames = -1;
  ReadTransition(kVideo, TRUE, videoType, videoFrames);
  SetText(IDC_STATUS, "Querying audio transition information...Please wait.");
  ReadAudioAndEffects(videoType, videoFrames);
  SetText(IDC_STATUS, "");
  LockSheet(TRUE);
  m_bRefreshing = FALSE;
  ++m_nRefreshes;
}

int CNX_MorvessaParametricTransition::WriteSide(const Side& side, BOOL bVideo) {
  const int type = SelectedData(Combo(side.type));
  if (type < 0) return 0;
  int r = bVideo ? m_pChannel->SetVideoTransitionType(m_nMatrix, type)
                 : m_pChannel->SetAudioTransitionType(m_nMatrix, type);
  if (r != 0 || !IsDurationType(type)) return r;
  const int fields = static_cast<CSliderCtrl*>(GetDlgItem(side.slider))->GetPos() * 2;
  return bVideo ? m_pChannel->SetVideoTransitionDuration(m_nMatrix, fields)
                : m_pChannel->SetAudioTransitionDuration(m_nMatrix, fields);
}

void CNX_MorvessaParametricTransition::OnSet() {
  if (m_pChannel == nullptr || m_nMatrix < 0) return;
  LockSheet(FALSE);
  const BOOL advanced = m_pFrame->GetControlStyle() == CNX_MorvessaRouter::kAdvancedStyle;
  BOOL autoTime = FALSE;
  if (m_bReclockerChanged) {
    if (advanced && m_pResultStatus) *m_pResultStatus = 4;
    autoTime = AskYesNo("There have been change(s) to the output's reclocker settings.  Do you want\n\r"
                        "to autotime the input signal to reflect the new reclocker settings?",
                        "Reclocker Settings", MB_ICONQUESTION);
  }
  SetText(IDC_STATUS, "Setting transition information...Please wait.");
  CUIntArray outputs, settings;
  CNX_Matrix* matrix = Matrix();
  for (size_t i = 0; i < m_programOutputs.size(); ++i) {
    if (matrix) matrix->SetOutputReclockerRate(m_programOutputs[i], m_reclockers[i]);
    outputs.Add(static_cast<UINT>(m_programOutputs[i]));
    settings.Add(static_cast<UINT>(m_reclockers[i]));
  }
  BOOL ok = m_pChannel->SetOutputReclockers(m_nMatrix, outputs, settings, autoTime) == 0;
  BOOL updateHardware = FALSE;
  if (ok) {
    updateHardware = m_bReclockerChanged && advanced;
    m_bReclockerChanged = FALSE;
    ok = WriteSide(kVideo, TRUE) == 0;
    if (ok) ok = WriteSide(IsChecked(IDC_AUDIO_FOLLOW) ? kVideo : kAudio, FALSE) == 0;
  }
  SetText(IDC_STATUS, "Updating Audio Processing information...Please wait");
  if (ok) ok = WriteEffects(0) == 0 && WriteEffects(4) == 0;
  if (updateHardware) {
    SetText(IDC_STATUS, "Updating hardware file...Please wait");
    if (m_pChannel->UpdateHardwareFile() == 0) {
      if (m_pResultStatus) *m_pResultStatus = -1;
      if (m_markModified) m_markModified();
    } else {
      ok = FALSE;
    }
  }
  SetText(IDC_STATUS, ok ? "" : "Failed to set transition information.");
  LockSheet(TRUE);
}

void CNX_MorvessaParametricTransition::OnRestoreDefaults() {
  if (m_pChannel == nullptr || m_nMatrix < 0) return;
  CNX_MorvessaCQDefaults question(
      FALSE,
      "This operation will reset the frame to the factory default settings for reclocker and equalizer settings.  "
      "Do you wish to continue?  Note: Alarm settings are not reset by this operation.  Please use the Tolvan "
      "Terminal commands to change the alarm settings.",
      this);
  if (question.DoModal() != IDOK) return;
  LockSheet(FALSE);
  const int style = m_pFrame->GetControlStyle();
  CNX_Matrix* matrix = Matrix();
  if (m_pChannel->RestoreFactoryDefaults(style) == 0 && matrix != nullptr) {
    const int type = matrix->GetMatrixType();
    const bool slew = type == 3 || type == 9;
    CUIntArray inputs, outputs, others, inputZeros, outputZeros, otherZeros;
    const int nInputs = matrix->GetMatrixSize() ? matrix->GetMatrixSize()->GetLogicalInputs() : 0;
    const int nOutputs = matrix->GetMatrixSize() ? matrix->GetMatrixSize()->GetLogicalOutputs() : 0;
    LevelPort found;
    for (int i = 0; i < nInputs; ++i) {
      if (!FindInputLevel(*matrix, i, found)) continue;
      inputs.Add(static_cast<UINT>(i));
      inputZeros.Add(0u);
    }
    for (int o = 0; o < nOutputs; ++o) {
      if (o == 0 || o == 4 || !FindOutputLevel(*matrix, o, found)) continue;
      others.Add(static_cast<UINT>(o));
      otherZeros.Add(0u);
    }
    for (int o : m_programOutputs) {
      outputs.Add(static_cast<UINT>(o));
      outputZeros.Add(0u);
    }
    SetText(IDC_STATUS, "Resetting Input EQ...Please wait.");
    m_pChannel->SetInputEqualizers(m_nMatrix, inputs, inputZeros);
    SetText(IDC_STATUS, "Resetting program output data rate...Please wait");
    m_pChannel->SetOutputReclockers(m_nMatrix, outputs, outputZeros, TRUE);
    if (slew) {
      SetText(IDC_STATUS, "Resetting auxiliary output slew rate...Please wait");
      m_pChannel->SetAuxOutputSlewRates(m_nMatrix, others, otherZeros);
    }
    if (style == CNX_MorvessaRouter::kAdvancedStyle) {
      SetText(IDC_STATUS, "Reconfigure the frame...Please wait.");
      for (int o = 0; o < nOutputs; ++o) {
        if (!FindOutputLevel(*matrix, o, found)) continue;
        if (o == 0 || o == 4) matrix->SetOutputReclockerRate(o, 0);
        else if (slew) matrix->SetOutputSlewSD(o, 0);
      }
      for (INT_PTR i = 0; i < inputs.GetSize(); ++i) matrix->SetInputEQBypass(static_cast<int>(inputs[i]), 0);
      SetText(IDC_STATUS, "Updating hardware file...Please wait");
      if (m_pChannel->UpdateHardwareFile() == 0 && m_markModified) m_markModified();
    }
  }
  SetText(IDC_STATUS, "");
  LockSheet(TRUE);
}

void CNX_MorvessaParametricTransition::OnAdvanced() {
  if (m_pChannel == nullptr) return;
  CNX_MorvessaTransitionMain sheet("Audio Processing Settings", m_nMatrix, m_pFrame, m_pChannel, this, 0);
  sheet.DoModal();
  m_pChannel->SetAbort(FALSE);
  ShowEffectsState();
}
