// CNX_MorvessaParametricTransition: "Transition", the page of the live
// settings of a clean-quiet-switch matrix: the reclocker setting of each
// program output (PGM 1 and 2, matrix outputs 0 and 4), the video and
// audio transitions (type and duration, the page working in frames and the
// frame in fields), whether audio processing is on, and the return of the
// frame's reclockers and equalisers to their factory settings. It owns the
// audio effects table of both program outputs, which the audio processing
// sheet ("Advanced...") edits. Reclocker settings are the only values that
// also go into the frame model.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "editor/ui/families/morvessa/NX_MorvessaLivePage.h"

class CNX_MorvessaParametricTransition : public CNX_MorvessaLivePage {
  DECLARE_DYNAMIC(CNX_MorvessaParametricTransition)
 public:
  static constexpr UINT IDD = 375;
  enum : int {
    IDC_RECLOCKER_GROUP = 870,
    IDC_OUTPUT = 611,
    IDC_RECLOCKER = 614,
    IDC_AUDIO_PROCESSING = 928,
    IDC_AUDIO_FOLLOW = 873,
    IDC_VIDEO_TYPE = 612,
    IDC_VIDEO_DURATION_LABEL = 917,
    IDC_VIDEO_ZERO = 919,
    IDC_VIDEO_LONGEST = 897,
    IDC_VIDEO_SLIDER = 874,
    IDC_VIDEO_FRAMES_LABEL = 921,
    IDC_VIDEO_FRAMES = 881,
    IDC_VIDEO_SECONDS_LABEL = 922,
    IDC_VIDEO_SECONDS = 875,
    IDC_AUDIO_TYPE = 613,
    IDC_AUDIO_DURATION_LABEL = 918,
    IDC_AUDIO_ZERO = 920,
    IDC_AUDIO_LONGEST = 898,
    IDC_AUDIO_SLIDER = 876,
    IDC_AUDIO_FRAMES_LABEL = 923,
    IDC_AUDIO_FRAMES = 882,
    IDC_AUDIO_SECONDS_LABEL = 924,
    IDC_AUDIO_SECONDS = 877,
    IDC_ADVANCED = 878,
    IDC_RESTORE_DEFAULTS = 925,
    IDC_SET = 880,
    IDC_REFRESH = 879,
    IDC_STATUS = 892,
  };
  // The value of the effects table that is not known.
  static constexpr int kUnknown = 0xFFFF;
  // Durations run from 1 to 127 frames.
  static constexpr int kMaxFrames = 127;

  CNX_MorvessaParametricTransition(CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel, int* pResultStatus,
                                   std::function<void()> markModified);

  void EnableControls(BOOL bEnable) override;
  UINT HelpContext() const override { return 889; }
  BOOL OnInitDialog() override;
  void OnOK() override;

  void Refresh();
  void OnSet();
  void OnRestoreDefaults();
  void OnAdvanced();

  // ---- the effects table (output 0 or 4, group 0-3, pair 0-1)
  int GetEffect(int nOutput, int nGroup, int nPair) const;
  BOOL SetEffect(int nOutput, int nGroup, int nPair, int nValue);
  BOOL IsGroupPresent(int nOutput, int nGroup) const;
  void SetAllEffects(BOOL bPresent);
  BOOL HasAnyEffect() const;
  int ReadEffects(int nOutput);
  int WriteEffects(int nOutput);

  // ---- tables
  // The name of a reclocker setting (0-47).
  static CString ReclockerName(int nSetting);
  // The frame rate of a setting: 30, 25, or 0 when it leaves the rate.
  static int ReclockerFrameRate(int nSetting);
  // The settings offered for a reference format and matrix type, the
  // default (-1: none selected) and the frame rate; FALSE for a format
  // outside the table (the full list of the type is given then).
  static BOOL OfferedSettings(int nFormat, int nMatrixType, std::vector<int>& settings, int& nDefault, int& nRate);
  static void FullSettings(int nMatrixType, std::vector<int>& settings);
  static LPCTSTR TransitionName(int nType);

  int GetFrameRate() const { return m_nFrameRate; }

  // One side's controls (video or audio).
  struct Side {
    int type, durationLabel, zero, longest, slider, framesLabel, frames, secondsLabel, seconds;
  };
  static const Side kVideo;
  static const Side kAudio;

 protected:
  void OnSecondActivation() override { PostClick(IDC_REFRESH); }
  LPCTSTR BusyText() const override { return "Updating transition parameter status.  Please wait..."; }
  int BusyFocusID() const override { return IDC_AUDIO_FOLLOW; }
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void FillProgramOutputs();
  void ReadReferenceFormat();
  void OnMatrixChosen();
  void OnOutputChosen();
  void OnReclockerChosen();
  void ApplyFrameRate(int nSetting);
  void ShowLongestLabels();
  void ShowDuration(const Side& side, BOOL bShow);
  // Shows the side's duration controls for types 2 to 5 of the type list.
  void ShowDurationForType(const Side& side, int nType);
  void SetFrames(const Side& side, int nFrames);
  void ClearSide(const Side& side);
  // Reads a transition into the side; FALSE when the read failed.
  BOOL ReadTransition(const Side& side, BOOL bVideo, int& nType, int& nFrames);
  void ReadAudioAndEffects(int nVideoType, int nVideoFrames);
  void OnVideoTypeChosen();
  void OnAudioTypeChosen();
  void OnFramesEdited(const Side& side);
  void OnAudioFollow();
  void OnAudioProcessing();
  // The effects table's state shown without reading the frame.
  void ShowEffectsState();
  // The type that governs the audio side (the video type with "Audio
  // Follow"), -1 when none is selected.
  int GoverningAudioType();
  int WriteSide(const Side& side, BOOL bVideo);
  int* EffectSlot(int nOutput, int nGroup, int nPair);

  int* m_pResultStatus;
  std::function<void()> m_markModified;
  std::vector<int> m_programOutputs;
  std::vector<int> m_reclockers;
  BOOL m_bReclockerChanged = FALSE;
  int m_nFrameRate = 30;
  BOOL m_bReferencePending = TRUE;
  BOOL m_bEditing = FALSE;
  std::array<int, 16> m_effects;
};
